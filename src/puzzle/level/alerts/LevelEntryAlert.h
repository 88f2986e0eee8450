#pragma once
// What the popups before a level share: the attempt's record, the lives check of play and retry, the fit of
// the sheet and the figure or boards beside it to narrow screens, and the report that the player starts.
// The lobby opens the right one for a level through Create.

#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"

namespace lb {

class Bubble;
class LevelTag;

class LevelEntryAlert : public LevelAlert {
  public:
    // The sheet (960) and a figure or board on either side (460 each) need this width.
    static constexpr float kContainerWidth = 960.0f;
    static constexpr float kAdditionalWidth = 460.0f;
    static constexpr float kFitWidth = kContainerWidth + 2.0f * kAdditionalWidth;
    static constexpr const char* kLevelTagPath = "Container/LevelTag";
    static constexpr const char* kTargetIcon = "LevelTag-MultiplyTarget-Icon";
    static constexpr float kBubbleY = -180.0f;

    // The bonus start popup for a bonus level, the single-attempt one for a one-shot level, else the level
    // start popup.
    static LevelEntryAlert* Create(std::shared_ptr<lb::GameData> gameData);
    // 1 on a screen as wide as kFitWidth, else the share of it, to two decimals (ties to even).
    static float FitScaleFor(float fitWidth);

    const std::shared_ptr<lb::GameData>& GetGameData() const { return _gameData; }
    float AlertContainerScale() const override { return _fitScale; }
    float FitScale() const { return _fitScale; }
    // The attempt's sticker was drawn as this popup opened (its tag turns over to show it).
    bool StickerJustDrawn() const { return _stickerJustDrawn; }

    // The level's multiplier tag, when the template has one.
    LevelTag* GetLevelTag();
    Bubble* GetLevelTagBubble() const;
    // A tap on a shown tag explains it in a bubble below; the next tap hides the bubble, the one after shows it
    // again.
    virtual void LevelTagAction();

    // The player starts the level.
    Event<std::shared_ptr<lb::GameData>> OnGameStartAlertDidPlay;

  protected:
    // Unlimited lives or a life on show.
    static bool HasLives();
    // A magic challenge's level is played on the challenge's own lives, never on the main ones.
    bool PlaysOnMainLives() const;
    virtual void FitResolution();
    // While the sticker event runs, on a main or treasure level: the sticker a win pays, drawn when none
    // waits, recorded on the attempt.
    virtual void InitStickerEventContent();
    // Which of the other features' panels this popup shows (LevelPopupPanels.h).
    virtual LevelPopupKind PanelKind() const { return LevelPopupKind::Start; }
    // Whether the level's items count more and by how much; a tag without reason to show is hidden.
    virtual void CheckLevelTag() {}
    // `type` is the level's collect-event theme.
    void ShowLevelTag(int type, int multiply);
    void HideLevelTag();
    void StopLevelTag();
    void HideLevelTagBubble();
    void LoadResources() override;
    void DismissAlert() override;
    void OnRecycle() override;

    std::shared_ptr<lb::GameData> _gameData;
    Handle<Bubble> _bubble;
    Handle<LevelTag> _levelTag;
    int _levelTagTarget = 0;
    float _fitScale = 1.0f;
    bool _stickerJustDrawn = false;
};

}  // namespace lb
