#pragma once
// Offered when a level runs out of moves: more moves (and, later in the table, specials) for coins, or
// giving up. The n-th offer of a level takes the n-th row of the price table. Closing gives up; a tap
// outside does nothing, so the level never stays failed without an answer.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "puzzle/level/PlayOnCfg.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class PlayOnAlert final : public LevelAlert {
  public:
    static constexpr const char* kBase = "Alert/PlayOnAlert/PlayOnAlert";

    static PlayOnAlert* Create(std::shared_ptr<lb::GameData> gameData, int index);
    void Init() override;
    void PlayOnAction();
    void CloseButtonAction() override;
    void OnRecycle() override;
    const PlayOnOffer& Offer() const { return _offer; }
    int Index() const { return _index; }

    Event<int, std::vector<PlayOnType>, int> OnPlayOnAlertDidPlayOn;
    Event<> OnPlayOnAlertDidGiveUp;

  private:
    void ShowOffer();

    std::shared_ptr<lb::GameData> _gameData;
    PlayOnOffer _offer;
    int _index = 1;
};

}  // namespace lb
