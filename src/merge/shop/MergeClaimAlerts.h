#pragma once
// The merge mode's full-screen reward popups: the rewards of a bought merge product still to be handed out
// (ClaimMergeSaleRewardAlert) and the reward view they are built from (MergeRewardNode, which also draws board
// items). A tap hands the views to the scene, once; the popups grant nothing themselves.

#include <memory>
#include <string>
#include <vector>

#include "economy/views/RewardViews.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/animation/AnimationPools.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"
#include "merge/core/config/MergeReward.h"

namespace lb {
class World;
}

namespace lb::merge {

class MergeRewardNode final : public RewardNode {
  public:
    static constexpr const char* kAddress = AddressableRes::MergePrefab_RewardNode;
    static constexpr float kPictureDrop = 20.0f;
    static constexpr float kOtherIconScale = 0.7f;

    static MergeRewardNode* Create(World& world, const MergeReward& reward, bool showCount);
    // Shows another reward in the same view (the album's rank cards are built from a template holding one).
    void Reload(const MergeReward& reward, bool showCount);

    void ReloadIcon() override;
    void ReloadCount() override;
    const MergeReward& GetMergeReward() const { return _mergeReward; }
    // The energy and picture marks are the album's.
    static constexpr const char* kAlbumAtlas = "MergeScene/ProgressAlbumAlert.png";
    static constexpr const char* kAlbumIconPrefix = "ProgressAlbumAlert-";
    // The sprite a reward shows: the item's picture, the energy or picture mark, or the common reward icon.
    static std::string IconName(const MergeReward& reward, const std::string& prefix);
    // The count as the node writes it: plain numbers, hours or minutes for timed rewards, empty for the rest.
    static std::string CountText(const MergeReward& reward);

  private:
    MergeReward _mergeReward;
};

// The shared body of the claim popups: reward rows (one row up to five, else two 80 above and below), a
// shine, a tap line and a container fitted to narrow screens.
class MergeRewardsAlert : public VTAlertBase {
  public:
    static constexpr int kOneRowMax = 5;
    static constexpr float kRowShift = 80.0f;
    static constexpr float kNodeScale = 1.1f;
    static constexpr float kNodeGap = 40.0f;
    static constexpr float kShowSeconds = 0.65f;
    static constexpr float kDismissSeconds = 0.3f;
    static constexpr float kBaseWidth = 1800.0f;
    static constexpr float kMinScale = 0.8f;

    const std::vector<Handle<MergeRewardNode>>& Rewards() const { return _rewards; }
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClickedOutside() override {}
    bool OnKeyBackClicked() override { return true; }
    void OnRecycle() override;

    // Raised with the views and twice the container's horizontal scale.
    Event<std::vector<Handle<MergeRewardNode>>, float> OnClaimRewards;

  protected:
    void InitRewards(const std::vector<MergeReward>& rewards);
    // Hands the views over once.
    void RaiseClaim();

  private:
    std::vector<Handle<MergeRewardNode>> _rewards;
    float _fitScale = 1.0f;
    bool _didClaim = false;
};

class ClaimMergeSaleRewardAlert final : public MergeRewardsAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MergeClaimSaleReward;

    static ClaimMergeSaleRewardAlert* Create(const std::vector<MergeReward>& rewards, int productID);
    int ProductID() const { return _productID; }
    void LoadResources() override;
    void OnAlertClicked() override;

  private:
    void Init(const std::vector<MergeReward>& rewards, int productID);
    int _productID = 0;
};

// Every still unclaimed rank reward of the album at once, under the animated reward title of the player's
// language. Any way it closes hands the views over, once.
class MergeClaimAllAlert final : public MergeRewardsAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/MergeClaimAllAlert.prefab";
    static constexpr float kRewardTitleY = 350.0f;
    static constexpr float kMessageDelay = 0.05f;
    static constexpr const char* kRewardTitleClip = "Show";

    static MergeClaimAllAlert* Create(const std::vector<MergeReward>& rewards);
    void LoadResources() override;
    using MergeRewardsAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void AlertDidDismiss() override;
    void OnRecycle() override;
    void OnAlertClicked() override;
    // The title taken from the animation pool while the popup shows, else null.
    AnimationNode* RewardTitle() const { return _rewardTitle.Get(); }

  private:
    void Init(const std::vector<MergeReward>& rewards);
    void ShowRewardTitle();
    void ReturnRewardTitle();

    Handle<AnimationNode> _rewardTitle;
};

}  // namespace lb::merge
