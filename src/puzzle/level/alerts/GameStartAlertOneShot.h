#pragma once
// The start popup of a single-attempt level: the level's sheet with a ribbon that says there is one chance,
// the three stars a win pays and a bullseye badge that stamps down as the popup settles. The first time a
// player meets one, a two-step lesson explains the ribbon and stars, then the multiplier tag; the boosters'
// own lesson does not run here.

#include <memory>

#include "engine/core/Handle.h"
#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/GameStartAlert.h"

namespace lb {

class GuideContent;
class VTSkeletonGraphic;

class GameStartAlertOneShot final : public GameStartAlert {
  public:
    static constexpr const char* kAddress = AlertPrefabAddress(AlertType::GameStartOneShot);
    static constexpr const char* kTitlePath = "Container/OneShotTitle";
    static constexpr const char* kStarsPath = "Container/OneShotStars";
    static constexpr const char* kBadgePath = "Container/OneShotIcon";
    static constexpr const char* kShinePath = "Container/AlertShine";
    static constexpr const char* kFirstText = "Level_OneShot_1";
    static constexpr const char* kSecondText = "Level_OneShot_2";
    // Where the lesson's text box stands on the sheet at each step, before the popup's scale.
    static constexpr glm::vec2 kFirstTextAt{-120.0f, -225.0f};
    static constexpr glm::vec2 kSecondTextAt{-230.0f, 200.0f};
    static constexpr float kShotLead = 0.1f;

    static GameStartAlertOneShot* Create(std::shared_ptr<lb::GameData> gameData);

    // 0 without a lesson, else the step on show (1: ribbon and stars, 2: the multiplier tag).
    int GuideStep() const { return _guideLayer ? _oneShotGuideStep : 0; }
    GuideContent* GuideText() const;
    void LevelTagAction() override;
    void DismissAlert() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnRecycle() override;

  protected:
    void InitVariantContent() override;
    void CheckGuide() override;
    void DismissGuide() override;

  private:
    // Puts the lifted parts back on the sheet in their places and removes the lesson's layer.
    void EndGuide();
    void ShowGuideText(glm::vec2 at, const char* key);
    // Moves a part of the sheet above the lesson's shade, where it stood on screen.
    void Lift(const Handle<Object>& part);
    // Back among the sheet's children at `index`, where it stood on screen.
    void PutBack(const Handle<Object>& part, int index);
    void PutBackRibbon();

    Handle<Object> _oneShotTitle;
    Handle<Object> _oneShotStars;
    Handle<Object> _levelTagNode;
    Handle<VTSkeletonGraphic> _alertShine;
    Handle<VTSkeletonGraphic> _oneShotIcon;
    Handle<GuideContent> _guideContent;
    int _oneShotGuideStep = 0;
    // Where each lifted part stood among the sheet's children.
    int _titleIndex = 0;
    int _starsIndex = 0;
    int _tagIndex = 0;
};

}  // namespace lb
