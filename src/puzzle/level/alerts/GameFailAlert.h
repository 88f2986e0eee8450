#pragma once
// After a lost or abandoned level: the goals that were left and a retry with a fresh attempt, or closing
// back to the lobby. Retrying needs a life, as starting from the lobby does.

#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class AlertRole;

class GameFailAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/GameFailAlert/GameFailAlert";
    // The sheet and the figure beside it need this width; narrower screens shrink both.
    static constexpr float kFitWidth = 1880.0f;
    static constexpr float kRoleX = -710.0f;
    static constexpr float kLeastRoleScale = 0.8f;

    // `gameData` is the fresh attempt a retry plays; without `canRetry` only closing is offered.
    static GameFailAlert* Create(std::shared_ptr<lb::GameData> gameData, bool canRetry);
    void RetryAction();
    void CloseButtonAction() override;
    void OnRecycle() override;
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    Event<> OnGameFailAlertDidDismiss;
    Event<std::shared_ptr<lb::GameData>> OnGameFailAlertDidRetry;

  private:
    void FitResolution();

    std::shared_ptr<lb::GameData> _gameData;
    Handle<AlertRole> _roleNode;
    float _fitScale = 1.0f;
};

}  // namespace lb
