#pragma once
// Between the lobby and a level: the level's number and goals and the three pre-level boosters to choose
// (locked below their level, free while taught or unlimited). Play needs a life; the chosen boosters go
// into the attempt's record and are taken from stock only when the level places them.

#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "puzzle/level/BoosterType.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class BoosterButton;

class GameStartAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/GameStartAlert/GameStartAlert";

    static GameStartAlert* Create(std::shared_ptr<lb::GameData> gameData);
    void PlayAction();
    void BoosterButtonAction(BoosterButton* button);
    // Fills the record's pre-level boosters from the chosen buttons.
    void CheckUsePreBooster();
    void OnRecycle() override;
    BoosterButton* GetBoosterButton(BoosterType type) const;
    const std::shared_ptr<lb::GameData>& GetGameData() const { return _gameData; }

    // The player starts the level; without a listener the popup starts it itself.
    Event<std::shared_ptr<lb::GameData>> OnGameStartAlertDidPlay;

  private:
    void LoadResources() override;
    void Reload();
    void DidPlay();
    void ShowNote(const std::string& text);

    std::shared_ptr<lb::GameData> _gameData;
    std::map<BoosterType, Handle<BoosterButton>> _boosterButtons;
};

}  // namespace lb
