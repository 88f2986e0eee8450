#pragma once
// Asked when the player leaves a level after a move: go on playing, or give up and lose a life. A tap
// outside the popup does nothing, so the level is never left paused without an answer.

#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class QuitLevelAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/QuitLevelAlert/QuitLevelAlert";

    static QuitLevelAlert* Create(std::shared_ptr<lb::GameData> gameData);
    void Init() override;
    void PlayOnAction();
    void QuitAction();
    void CloseButtonAction() override { PlayOnAction(); }
    void OnRecycle() override;

    Event<> OnQuitLevelAlertDidPlayOn;
    Event<> OnQuitLevelAlertDidQuit;

  private:
    std::shared_ptr<lb::GameData> _gameData;
};

}  // namespace lb
