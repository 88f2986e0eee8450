#pragma once
// The welcome-back gift: a title, the gift's rewards in a row between two characters, and a tap anywhere (or
// the back key) that hands the reward nodes to the lobby, once, and closes.

#include <vector>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class RewardNode;
class World;

class WelcomeBackAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_WelcomeBackAlert;
    static constexpr const char* kAtlas = "Alert/WelcomeBackAlert.png";
    static constexpr float kDesignWidth = 1800.0f;
    static constexpr float kMinScale = 0.8f;
    static constexpr float kCharacterX = 700.0f;
    static constexpr float kRewardScale = 0.9f;
    static constexpr float kRewardGap = 40.0f;
    static constexpr float kShownAfter = 0.65f;
    static constexpr float kDismissedAfter = 0.3f;

    static WelcomeBackAlert* Create(World& world);

    void Init() override;
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // A tap anywhere claims, outside the sheet too: the base would close it without the claim.
    void OnAlertClicked() override;
    void OnAlertClickedOutside() override {}
    bool OnKeyBackClicked() override;

    // The scale of the popup for a fit width: 1 from 1800 on, else the fit width over 1800 (two decimals), at
    // least 0.8, below which the characters hide.
    static float FitScale(float fitWidth, bool* showCharacters);

    const std::vector<RewardPtr>& Rewards() const { return _rewardList; }
    std::vector<RewardNode*> RewardNodes() const;
    bool DidClaim() const { return _didClaim; }

    // The nodes (weak: the lobby's flights take them) and the scale they are drawn at.
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    void FitResolution();
    void Claim();

    Handle<Object> _shineAniamtion;
    Handle<Object> _tapToContinue;
    Handle<Object> _message;
    Handle<Object> _title;
    Handle<Object> _rewardsLayoutGroup;
    Handle<Object> _leftCharacter;
    Handle<Object> _rightCharacter;
    std::vector<RewardPtr> _rewardList;
    std::vector<Handle<RewardNode>> _rewards;
    bool _showCharacters = true;
    bool _didClaim = false;
};

}  // namespace lb
