#pragma once
// The chest reward popup: a chest flies in from where it stood on screen, opens, and its rewards fan out
// above it; a tap anywhere hands the reward nodes to the caller, which flies them to its counters, and closes
// it. It only shows rewards: granting them is the caller's business.
#include <initializer_list>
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

class RewardNode;
class Skeleton;

class CERewardAlert3 : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_CERewardAlert3;
    static constexpr const char* kAtlas = "Alert/RewardChest.png";
    static constexpr float kChestRestY = -180.0f;
    static constexpr float kChestStartScale = 0.3f;
    static constexpr float kFlySeconds = 0.4f;
    static constexpr float kRewardsAt = 1.4f;
    static constexpr float kShownAfterRewards = 0.6f;
    static constexpr float kTapToContinueAt = 1.6f;
    static constexpr float kFanRadius = 756.0f;
    static constexpr float kFanRest = 746.0f;
    static constexpr float kFanDrop = 450.0f;

    static CERewardAlert3* Create(std::vector<RewardPtr> rewards, glm::vec2 position, int chestID, float fitScale);
    // A popup of this kind from its own template (another feature's chest), whose root holds T.
    template <class T>
    static T* CreateAt(std::string_view address, std::initializer_list<std::string_view> atlases,
                       std::vector<RewardPtr> rewards, glm::vec2 position, int chestID, float fitScale) {
        return BuildAlert<T>(address, atlases,
                             [&](T& alert) { alert.Init(std::move(rewards), position, chestID, fitScale); });
    }
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position, int chestID, float fitScale);

    float AlertContainerScale() const override;
    // The size the chest leaves its button at, relative to the popup.
    float FitScale() const { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;
    void LoadResources() override;
    void ShowRewards();

    const std::vector<Handle<RewardNode>>& RewardNodes() const { return _rewardNodes; }
    bool Claimed() const { return _claimed; }

    // The reward nodes and the scale they have on screen; raised once, on the tap that closes the popup.
    Event<std::vector<Handle<RewardNode>>, float> OnClaimRewards;

  protected:
    // The chest's skin by its number.
    virtual std::string ChestSkin(int chestID) const;

  private:
    void InitRewards();

    Handle<Skeleton> _chestAniamtion;
    Handle<Object> _tapToContinue;
    glm::vec2 _position{0.0f};
    float _fitScale = 1.0f;
    std::vector<RewardPtr> _rewards;
    std::vector<Handle<RewardNode>> _rewardNodes;
    bool _claimed = false;
};

}  // namespace lb
