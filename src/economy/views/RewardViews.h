#pragma once
// The views of won rewards: RewardNode draws one reward (an icon with its count, or a number with an hour or
// minute mark for timed rewards); RewardAlert is the base of the popups that present won rewards: a gift
// flies in on an arc and opens, the rewards pop up in one or two rows, and a tap (or the back key) hands the
// nodes to the caller, once, and closes the popup.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class World;

class RewardNode : public VTNode {
  public:
    static constexpr const char* kAddress = AddressableRes::CommonPrefab_RewardNode;
    static constexpr const char* kAtlas = "Common/Reward.png";  // the reward pictures
    static constexpr const char* kSmall1 = AddressableRes::CommonPrefab_SmallRewardNode1;
    static constexpr const char* kSmall2 = AddressableRes::CommonPrefab_SmallRewardNode2;
    static constexpr const char* kSmall3 = AddressableRes::CommonPrefab_SmallRewardNode3;
    static constexpr float kHideCountSeconds = 0.2f;
    static constexpr int kMinutesPerHour = 60;

    static RewardNode* Create(World& world, const RewardPtr& reward) { return Build(world, kAddress, reward); }
    static RewardNode* CreateSmall1(World& world, const RewardPtr& reward) { return Build(world, kSmall1, reward); }
    static RewardNode* CreateSmall2(World& world, const RewardPtr& reward) { return Build(world, kSmall2, reward); }
    static RewardNode* CreateSmall3(World& world, const RewardPtr& reward) { return Build(world, kSmall3, reward); }

    void OnDestroy() override;
    virtual void Init();
    // A null reward changes nothing. The node holds the same reward object its grant made.
    virtual void Reload(const RewardPtr& reward, bool showCount);
    virtual void ReloadIcon();
    virtual void ReloadCount();
    virtual void HiddenCountAction();
    virtual void UpdatedLanguage();

    const RewardPtr& GetReward() const { return _reward; }
    RewardType Type() const { return _reward ? _reward->Type() : RewardType::None; }
    int Count() const { return _reward ? _reward->Count() : 0; }
    const std::string& IconPrefixString() const { return _iconPrefixString; }
    void SetIconPrefixString(std::string_view prefix) { _iconPrefixString = prefix; }
    float CountOffset() const { return _countOffset; }
    void SetCountOffset(float offset) { _countOffset = offset; }
    VTText* CountLabel() const { return _countLabel.Get(); }
    VTText* HourLabel() const { return _hourLabel.Get(); }
    VTText* MinuteLabel() const { return _minuteLabel.Get(); }
    Object* Unlimited() const { return _unlimited.Get(); }
    VTImage* Icon() const { return _icon.Get(); }

    // Hands each node the grant of its type, in order, so that the node's landing releases the counter that
    // waits for that grant; nodes without a matching grant keep their reward.
    static void AdoptGrants(const std::vector<Handle<RewardNode>>& nodes, std::vector<RewardPtr> grants);
    // The count text of a reward, as the node writes it ("500", "x2", or the number of hours or minutes).
    static std::string CountText(const Reward& reward);
    static bool IsTimed(RewardType type);

  private:
    static RewardNode* Build(World& world, const char* address, const RewardPtr& reward);

    RewardPtr _reward;
    Handle<VTImage> _icon;
    Handle<VTText> _countLabel;
    Handle<VTText> _hourLabel;
    Handle<VTText> _minuteLabel;
    Handle<Object> _unlimited;
    bool _init = false;
    std::string _iconPrefixString;
    float _countOffset = 4.0f;
};

class RewardAlert : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Common/Game/RewardAlert.prefab";
    static constexpr const char* kTitleKey = "Common.YourRewards";
    static constexpr const char* kTapKey = "Common.TapToContinue";
    static constexpr float kTitleY = 320.0f;
    static constexpr float kNodeGap = 50.0f;
    static constexpr float kRowY = 125.0f;
    static constexpr int kMaxPerRow = 6;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kShowSeconds = 1.9f;
    static constexpr float kRewardsAt = 1.5f;
    static constexpr float kTapAt = 1.6f;
    static constexpr float kDismissSeconds = 0.35f;

    // A popup of this base built from its template; null (and a report) when it cannot be built.
    template <class T = RewardAlert>
    static T* CreateAt(World& world, std::string_view address);

    // The popup set-up, the rewards laid out, the gift placed where it comes from (container space).
    virtual void Init(std::vector<RewardPtr> rewards, glm::vec2 position);
    using VTAlertBase::Init;
    void InitRewards();
    // Where reward i of n stands, its neighbours `spacing` apart, rows centred on the container.
    static glm::vec2 RowPlace(int i, int n, float spacing);
    float AlertContainerScale() const override;
    virtual float AnimationOriginalSale() const { return 0.3f; }
    // The fly-in: the end point and the two control points of one cubic segment.
    virtual std::vector<glm::vec2> GetShowPaths() const;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    // A tap anywhere claims, outside the sheet too: the base would close it without the claim.
    void OnAlertClicked() override;
    void OnAlertClickedOutside() override {}
    bool OnKeyBackClicked() override;
    // Hands the nodes to the listeners once, then closes.
    void ClaimRewards();
    bool DidClaim() const { return _didClaim; }

    const std::vector<RewardPtr>& Rewards() const { return _rewards; }
    std::vector<RewardNode*> RewardNodes() const;

    // The nodes (weak: a flight may take them) and the scale they are drawn at.
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  protected:
    Handle<Object> _skeletonGraphic;
    Handle<Object> _shineAniamtion;
    Handle<Object> _particle;
    Handle<Object> _rewardTitle;
    Handle<VTNode> _rewardContainer;
    Handle<RewardNode> _rewardNode;
    Handle<Object> _tapToContinue;
    std::vector<RewardPtr> _rewards;
    std::vector<Handle<RewardNode>> _rewardNodes;

  private:
    void PopIn(Object* target, float delay);
    bool _didClaim = false;
};

template <class T>
T* RewardAlert::CreateAt(World& world, std::string_view address) {
    return BuildAlert<T>(world, address);
}

}  // namespace lb
