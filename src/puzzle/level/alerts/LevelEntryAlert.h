#pragma once
// What the popups before a level share: the attempt's record, the lives check of play and retry, the fit of
// the sheet and the figure or boards beside it to narrow screens, and the report that the player starts.
// The lobby opens the right one for a level through Create.

#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class LevelEntryAlert : public LevelAlert {
  public:
    // The sheet (960) and a figure or board on either side (460 each) need this width.
    static constexpr float kContainerWidth = 960.0f;
    static constexpr float kAdditionalWidth = 460.0f;
    static constexpr float kFitWidth = kContainerWidth + 2.0f * kAdditionalWidth;

    // The bonus start popup for a bonus level, else the level start popup.
    static LevelEntryAlert* Create(std::shared_ptr<lb::GameData> gameData);
    // 1 on a screen as wide as kFitWidth, else the share of it, to two decimals (ties to even).
    static float FitScaleFor(float fitWidth);

    const std::shared_ptr<lb::GameData>& GetGameData() const { return _gameData; }
    float AlertContainerScale() const override { return _fitScale; }
    float FitScale() const { return _fitScale; }

    // The player starts the level.
    Event<std::shared_ptr<lb::GameData>> OnGameStartAlertDidPlay;

  protected:
    // Unlimited lives or a life on show.
    static bool HasLives();
    virtual void FitResolution();
    // While the sticker event runs, on a main or treasure level: the sticker a win pays, drawn when none
    // waits, recorded on the attempt.
    virtual void InitStickerEventContent();
    void OnRecycle() override;

    std::shared_ptr<lb::GameData> _gameData;
    float _fitScale = 1.0f;
};

}  // namespace lb
