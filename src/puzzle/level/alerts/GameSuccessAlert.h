#pragma once
// The won level's rewards: the star (or on a first try the tulips) as the main reward, the coins earned
// with the bonus moves below. A tap lands every reward on its counter and then reports the dismissal.

#include <memory>
#include <vector>

#include "data/Reward.h"
#include "engine/core/Event.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class GameSuccessAlert final : public LevelAlert {
  public:
    static constexpr const char* kNormal = "Alert/GameSuccessAlert/GameSuccessAlert.prefab";
    static constexpr const char* kFirstTry = "Alert/GameSuccessAlert/GameSuccessAlertFirstTry.prefab";
    static constexpr float kLandSeconds = 1.0f;

    // `rewards` are the level's grants, still on their way to the counters.
    static GameSuccessAlert* Create(std::shared_ptr<lb::GameData> gameData, std::vector<RewardPtr> rewards);
    void Init() override;
    void OnAlertClicked() override;
    void CloseButtonAction() override { OnAlertClicked(); }
    void AlertDidDismiss() override;
    void OnRecycle() override;
    int ShownCoins() const;

    Event<> OnGameSuccessAlertDidDismiss;

  private:
    void Reload();
    void LandRewards();

    std::shared_ptr<lb::GameData> _gameData;
    std::vector<RewardPtr> _rewards;
    bool _landed = false;
};

}  // namespace lb
