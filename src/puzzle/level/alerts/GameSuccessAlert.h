#pragma once
// The won level's rewards: the star (or on a first try the tulips) as the main reward, the coins earned
// with the bonus moves below, and once a video that doubles those coins. A tap flies every reward into its
// counter on the popup's own top strip, lets the counters count up, slides everything away and then reports
// the dismissal.

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "framework/animation/AnimationType.h"
#include "framework/assets/AddressableRes.h"
#include "framework/pools/PrefabFile.h"
#include "framework/rewards/Reward.h"
#include "framework/scenes/SceneType.h"
#include "framework/sound/SoundTypes.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class AlertRole;
class BaseUIPanel;
class CoinPanel;
class CollectAnimation;
class StarPanel;
class TulipPanel;

class GameSuccessAlert : public LevelAlert {
  public:
    static constexpr const char* kNormal = AddressableRes::AlertPrefab_GameSuccess;
    static constexpr const char* kFirstTry = AlertPrefabAddress(AlertType::GameSuccessFirstTry);
    // Places of the layout with the video on offer (bottom-anchored y of the coins row and of the hint text).
    static constexpr float kBonusYWithVideo = 350.0f;
    static constexpr float kBonusY = 255.0f;
    static constexpr float kTapYWithVideo = 80.0f;
    static constexpr float kTapY = 95.0f;
    static constexpr float kTextYWithVideo = 15.0f;
    static constexpr float kTextY = -30.0f;
    static constexpr float kRewardScaleWithVideo = 0.85f;
    static constexpr float kRewardYWithVideo = -300.0f;
    static constexpr float kRewardY = -330.0f;
    // The bonus row: three items sit closer together than two.
    static constexpr float kRowSpacingThree = 75.0f;
    static constexpr float kRowSpacing = 100.0f;
    static constexpr float kCountUpSeconds = 0.6f;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kLightSeconds = 0.55f;
    // The screen width the panel and its figure need, and the least the panel shrinks to.
    static constexpr float kFitWidth = 1980.0f;
    static constexpr float kLeastScale = 0.8f;
    static constexpr float kRoleX = -710.0f;
    static constexpr float kPadFlightScale = 0.85f;

    // The show: the main reward at once, then the title, the row, the hint and the tap line.
    static constexpr float kTitleDelay = 0.15f;
    static constexpr float kBonusDelay = 0.3f;
    static constexpr float kTapDelay = 0.4f;
    static constexpr float kInfoDelay = 0.7f;
    // From the opening until the tap line has faded in and the rewards have been on screen a moment, a tap
    // (one meant for the level's skip button or its board) does not take the summary away.
    static constexpr float kReadSeconds = 1.6f;
    // The dismissal, in real time from the tap: flights at once, the panel away, the counters, the strip, the end.
    static constexpr float kHideAt = 0.15f;
    static constexpr float kCountAt = 0.5f;
    static constexpr float kStripOutAt = 1.0f;
    static constexpr float kDismissAt = 1.3f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kLandLinger = 0.15f;
    static constexpr float kSubTargetShowDelay = 0.05f;
    static constexpr float kSubTargetStartScale = 0.6f;
    static constexpr float kMainStarEndScale = 0.25f;
    static constexpr float kMainTulipEndScale = 0.35f;
    static constexpr int kFlyingCoins = 5;
    static constexpr float kCoinStagger = 0.05f;
    // The merge energy's flight: five icons a little larger than the row's, its landing sound just before they
    // arrive, and the counter counting up over 0.2 s as they land.
    static constexpr int kFlyingEnergy = 5;
    static constexpr float kEnergyIconScale = 1.1f;
    static constexpr float kEnergyLandSoundAt = 0.45f;
    static constexpr float kEnergyCountSeconds = 0.2f;
    static constexpr const char* kEnergyRow = "Container/Bonus/BonusEnergy";
    static constexpr const char* kEnergyPanel = "TopUI/EnergyPanel";

    // `rewards` are the level's grants, still on their way to the counters. `showVideoButton`: the coins may be
    // doubled by a video (see OfferDoubleCoins).
    static GameSuccessAlert* Create(std::shared_ptr<lb::GameData> gameData, std::vector<RewardPtr> rewards,
                                    bool showVideoButton = false);
    // The praise under the reward: a player's first win, the first stars and coins they earn, says what they are
    // for where the player goes back to (a broken room's tasks take tulips, the home's take stars); every later
    // win is praised.
    static const char* InfoKeyFor(const lb::GameData* gameData, lb::SceneType goBackScene);
    // The popup from another template: a won treasure-challenge round has one of its own.
    static GameSuccessAlert* CreateAt(std::string_view address, std::shared_ptr<lb::GameData> gameData,
                                      std::vector<RewardPtr> rewards, bool showVideoButton);
    // Whether the double-coins video is offered for this win: a main level that paid coins, videos active for
    // the player, a watch allowed today and a video ready. When only the video is missing, one is asked for.
    static bool OfferDoubleCoins(const lb::GameData* gameData);

    void Init() override;
    void OnAlertClicked() override;
    void CloseButtonAction() override { OnAlertClicked(); }
    void AlertDidDismiss() override;
    void OnRecycle() override;
    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void VideoButtonAction();
    int ShownCoins() const;
    bool IsVideoOffered() const { return _showVideoButton; }
    bool DidDoubleCoins() const { return _doubled; }
    // The merge energy the level paid, as the row shows it (the collect event's multiple, twice when doubled); 0
    // while the merge board is locked and on a magic-challenge level, which pay none.
    int ShownEnergy() const { return _energyReward; }
    // A main level that is not a bonus level: the tulips belong to its rewards.
    bool IsFirstTryCollect() const;
    // The tulips are the main reward: a main level won at its first try.
    bool IsTulipMainReward() const;
    float FitScale() const { return _fitScale; }

    // The flights of the dismissal, one per reward; each answers how many icons it sent.
    int CollectStarAction();
    int CollectTulipAction();
    int CollectCoinAction();
    int CollectEnergyAction();

    Event<> OnGameSuccessAlertDidDismiss;
    // The energy icons have landed on the strip's energy counter: the merge mode counts it up by this amount.
    Event<int> OnEnergyLanded;

  protected:
    void LoadResources() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    bool OnKeyBackClicked() override;
    // Sets a built popup up for the won attempt: its rewards, texts, the other features' panels and its fit.
    void Setup(std::shared_ptr<lb::GameData> gameData, std::vector<RewardPtr> rewards, bool showVideoButton);
    // The rewards are shown on the counters from the moment they leave the popup.
    void LandRewards();
    // From now on a tap dismisses the popup.
    void SetReadable(bool readable) { _readable = readable; }

    Handle<AlertRole> _role;
    Handle<BaseUIPanel> _topUI;

  private:
    struct Flight {
        AnimationType kind = AnimationType::None;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        float delay = 0.0f;
        float startScale = 1.0f;
        float endScale = 1.0f;
        Ease scaleEase = Ease::InSine;
        bool onCurve = true;  // the popup's flight curve, else out cubic
        bool linear = false;  // a straight pace along the path, whatever onCurve says
        bool hiddenUntilStart = false;
        bool scaleNode = false;    // the whole node (a tulip with its count), not only its icon
        float matchSize = 0.0f;    // when set, the scales count from the icon drawn at this width
        float targetWidth = 0.0f;  // when set, the icon ends drawn at this width (its target icon's)
        SoundEffect landing = SoundEffect::None;
    };

    void Reload();
    void BalanceInfoLines();
    void ReloadEnergy();
    void BindParts();
    void FitResolution();
    void DoubleCoins();
    void PlayDoubleAnimation(int from, int to);
    void PopIn(const char* path, float delay);
    int CollectStarAsMainTarget();
    int CollectStarAsSubTarget();
    int CollectTulipAsMainTarget();
    int CollectTulipAsSubTarget();
    CollectAnimation* Fly(const Flight& flight);
    // The main reward leaves from where it stands at its own size; a row's reward leaves small from its icon.
    Flight MainTargetFlight(AnimationType kind, const char* reward, glm::vec2 to, float endScale) const;
    Flight SubTargetFlight(AnimationType kind, const char* row, glm::vec2 to) const;
    glm::vec2 WorldOf(const char* path) const;
    float FlightScale() const;

    std::shared_ptr<lb::GameData> _gameData;
    std::vector<RewardPtr> _rewards;
    Handle<CoinPanel> _coinPanel;
    Handle<StarPanel> _starPanel;
    Handle<TulipPanel> _tulipPanel;
    float _fitScale = 1.0f;
    float _infoWidth = 0.0f;  // the praise's box as drawn, before its lines are evened out
    int _energyReward = 0;
    bool _landed = false;
    bool _showVideoButton = false;
    bool _doubled = false;
    bool _counting = false;
    bool _readable = false;
};

}  // namespace lb
