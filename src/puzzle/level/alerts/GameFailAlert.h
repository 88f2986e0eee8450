#pragma once
// After a lost or abandoned level: the goals that were left and a retry with a fresh attempt, or closing
// back to the lobby. Retrying needs a life, as starting from the lobby does.

#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class GameFailAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/GameFailAlert/GameFailAlert";

    // `gameData` is the fresh attempt a retry plays; without `canRetry` only closing is offered.
    static GameFailAlert* Create(std::shared_ptr<lb::GameData> gameData, bool canRetry);
    void RetryAction();
    void CloseButtonAction() override;
    void OnRecycle() override;

    Event<> OnGameFailAlertDidDismiss;
    Event<std::shared_ptr<lb::GameData>> OnGameFailAlertDidRetry;

  private:
    std::shared_ptr<lb::GameData> _gameData;
};

}  // namespace lb
