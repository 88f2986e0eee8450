#pragma once
// The short banner of a won level: it comes up by itself, stands 2.5 s and goes, with no tap needed.

#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class LevelCompletedAlert final : public LevelAlert {
  public:
    static constexpr const char* kNormal = AlertPrefabAddress(AlertType::LevelCompleted);
    static constexpr const char* kHard = AlertPrefabAddress(AlertType::LevelCompletedHard);
    static constexpr const char* kSuperHard = AlertPrefabAddress(AlertType::LevelCompletedSuperHard);
    static constexpr const char* kFirstTry = AlertPrefabAddress(AlertType::LevelCompletedOneShot);
    static constexpr float kShownAfter = 1.0f;
    static constexpr float kShadowOutAfter = 1.1f;
    static constexpr float kDismissAfter = 0.4f;

    static const char* TemplateFor(const lb::GameData& gameData);
    static LevelCompletedAlert* Create(const lb::GameData& gameData);
    void Init() override;
    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    bool OnKeyBackClicked() override { return true; }
};

}  // namespace lb
