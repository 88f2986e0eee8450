#pragma once
// The won level's rewards: the star (or on a first try the tulips) as the main reward, the coins earned
// with the bonus moves below, and once a video that doubles those coins. A tap lands every reward on its
// counter and then reports the dismissal.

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
    // Places of the layout with the video on offer (bottom-anchored y of the coins row and of the hint text).
    static constexpr float kBonusYWithVideo = 290.0f;
    static constexpr float kBonusY = 220.0f;
    static constexpr float kTapYWithVideo = 46.0f;
    static constexpr float kTapY = 80.0f;
    static constexpr float kTextYWithVideo = -10.0f;
    static constexpr float kTextY = -30.0f;
    static constexpr float kRewardScaleWithVideo = 0.85f;
    static constexpr float kRewardYWithVideo = -300.0f;
    static constexpr float kRewardY = -330.0f;
    static constexpr float kCountUpSeconds = 0.6f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kLightSeconds = 0.55f;

    // `rewards` are the level's grants, still on their way to the counters. `showVideoButton`: the coins may be
    // doubled by a video (see OfferDoubleCoins).
    static GameSuccessAlert* Create(std::shared_ptr<lb::GameData> gameData, std::vector<RewardPtr> rewards,
                                    bool showVideoButton = false);
    // Whether the double-coins video is offered for this win: a main level that paid coins, videos active for
    // the player, a watch allowed today and a video ready. When only the video is missing, one is asked for.
    static bool OfferDoubleCoins(const lb::GameData* gameData);

    void Init() override;
    void OnAlertClicked() override;
    void CloseButtonAction() override { OnAlertClicked(); }
    void AlertDidDismiss() override;
    void OnRecycle() override;
    void VideoButtonAction();
    int ShownCoins() const;
    bool IsVideoOffered() const { return _showVideoButton; }
    bool DidDoubleCoins() const { return _doubled; }

    Event<> OnGameSuccessAlertDidDismiss;

  protected:
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    bool OnKeyBackClicked() override;

  private:
    void Reload();
    void LandRewards();
    void DoubleCoins();
    void PlayDoubleAnimation(int from, int to);

    std::shared_ptr<lb::GameData> _gameData;
    std::vector<RewardPtr> _rewards;
    bool _landed = false;
    bool _showVideoButton = false;
    bool _doubled = false;
    bool _counting = false;
};

}  // namespace lb
