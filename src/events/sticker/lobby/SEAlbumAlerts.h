#pragma once
// The popups the sticker album opens over itself: the rules, the box of a completed set with its rewards, and
// the grand reward of a full album (a profile avatar and frame).

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "economy/views/RewardViews.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "events/sticker/lobby/StickerAddresses.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/HelpAlert.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class VTSkeletonGraphic;
class World;

class SEHelpAlert final : public HelpAlert {
  public:
    static constexpr const char* kAddress = StickerAddresses::AlertPrefab_SEHelpAlert;
    static SEHelpAlert* Create(World& world);
    void Init() override;
};

// The rewards of a set, brought in by its box flying from its row to the middle.
class SERewardAlert final : public RewardAlert {
  public:
    static constexpr const char* kAddress = StickerAddresses::AlertPrefab_SERewardAlert;
    static SERewardAlert* Create(World& world, std::vector<RewardPtr> rewards, float x, float y, int setID);
    void Init(std::vector<RewardPtr> rewards, glm::vec2 position, int setID);
    std::vector<glm::vec2> GetShowPaths() const override;
    int SetID() const { return _setID; }

  private:
    int _setID = 0;
};

class SEGrandRewardAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = StickerAddresses::AlertPrefab_SEGrandRewardAlert;
    static constexpr float kPadScale = 0.85f;
    static constexpr float kShineWait = 2.0f;
    static constexpr float kShineFade = 1.0f;
    static constexpr float kTitleDelay = 0.2f;
    static constexpr float kTapDelay = 0.1f;
    static constexpr float kShownAfter = 1.0f;
    static constexpr float kDismissSeconds = 0.35f;

    static SEGrandRewardAlert* Create(World& world, int avatarID, int frameID);
    void Init(int avatarID, int frameID);
    float AlertContainerScale() const override;
    virtual float AnimationOriginalSale() const { return 0.3f; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;
    void OnAlertClickedOutside() override {}
    bool OnKeyBackClicked() override;
    bool DidClaim() const { return _didClaim; }
    bool IsFading() const { return _fadeSequence.IsActive(); }

    Event<> OnClaimRewards;

  private:
    Handle<Object> _avatar;
    Handle<Object> _frame;
    Handle<VTSkeletonGraphic> _firework;
    Handle<Object> _shineAniamtion;
    Handle<Object> _rewardTitle;
    Handle<Object> _rewardContainer;
    Handle<Object> _tapToContinue;
    TweenRef _fadeSequence;
    bool _didClaim = false;
};

}  // namespace lb
