#pragma once
// The collect event's reward popups besides the chest (CERewardAlert3): one reward that flies out of the
// event's bar, grows in the middle and waits for a tap (CERewardAlert1), and the rewards of several ranks won
// in one run in one or two rows (CERewardAlert2); and the grand prize's picture that slides in beside the
// event's start popup. They only show rewards: the record has paid them. A tap hands the nodes to the caller.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTNode.h"

namespace lb {

class RewardNode;
class VTRawImageWebp;
class VTSkeletonGraphic;

class CERewardAlert1 final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/CollectEvent/CERewardAlert1.prefab";
    static constexpr float kFlySeconds = 0.4f;
    static constexpr float kFlyScale = 1.5f;
    static constexpr float kShownAfter = 0.8f;

    static CERewardAlert1* Create(std::vector<RewardPtr> rewards, glm::vec2 position, float fitScale);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position, float fitScale);
    float AlertContainerScale() const override;
    // The size the reward leaves the bar at, relative to the popup.
    float FitScale() const { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    TagRewardNode* Node() const { return _rewardNode.Get(); }
    bool Claimed() const { return _claimed; }

    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    Handle<VTSkeletonGraphic> _shineAniamtion;
    Handle<Object> _rewardTitle;
    Handle<Object> _tapToContinue;
    Handle<TagRewardNode> _rewardNode;
    std::vector<RewardPtr> _rewards;
    glm::vec2 _position{0.0f};
    float _fitScale = 1.0f;
    bool _claimed = false;
};

class CERewardAlert2 final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/CollectEvent/CERewardAlert2.prefab";
    static constexpr float kRowY = 125.0f;
    static constexpr float kGap = 50.0f;

    static CERewardAlert2* Create(std::vector<RewardPtr> rewards);
    virtual void Init(std::vector<RewardPtr> rewards);
    using VTAlertBase::Init;
    virtual float AnimationOriginalSale() const { return 0.3f; }
    float AlertContainerScale() const override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;
    // Where reward i of n stands, in units of a node's width plus the gap: x, and the row's y.
    static glm::vec2 Place(int i, int n);

    const std::vector<Handle<RewardNode>>& RewardNodes() const { return _rewardNodes; }
    bool Claimed() const { return _claimed; }

    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  private:
    void InitRewards();

    Handle<VTSkeletonGraphic> _shineAniamtion;
    Handle<Object> _rewardTitle;
    Handle<Object> _rewardContainer;
    Handle<Object> _rewardNode;
    Handle<Object> _tapToContinue;
    std::vector<RewardPtr> _rewards;
    std::vector<Handle<RewardNode>> _rewardNodes;
    bool _claimed = false;
};

// The grand prize beside an event's popup: it slides in from beyond its side with the popup and out again.
class CEGrandPrize final : public VTNode {
  public:
    void Init();
    void ShowInAlert();
    void DismissInAlert();
    void SetScale(float alertScale, float roleScale);
    float RestX() const { return _positionX_1; }
    float AwayX() const { return _positionX_2; }

  private:
    float _showDuration = 0.5f;
    float _dismissDuration = 0.25f;
    float _positionX_1 = 0.0f;
    float _positionX_2 = 0.0f;
};

}  // namespace lb
