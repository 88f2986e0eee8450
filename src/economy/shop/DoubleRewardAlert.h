#pragma once
// After a free-coins video: the won coins rise out of an opening gift, and a second video doubles them.
// Closing (either claim button, the close button, a tap outside or the back key) lands the coins once, the
// doubled amount when the second video was watched, and hands their position to the shop's coin flight.

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/rewards/Reward.h"
#include "services/ads/VideoAdAlert.h"

namespace lb {

class AlertVideoButton;

class DoubleRewardAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_DoubleRewardAlert;
    static constexpr float kLabelRestY = 126.0f;
    static constexpr float kDoubleDelay = 0.1f;

    // `reward` is the very handle the grant returned: the coin counter waits for it.
    static DoubleRewardAlert* Create(const RewardPtr& reward);

    void ClaimButtonAction();
    void VideoButtonAction();
    void CloseButtonAction() override { ClaimButtonAction(); }
    void OnAlertClickedOutside() override { ClaimButtonAction(); }
    void LoadResources() override;
    void AlertDidShow() override;

    const RewardPtr& GetReward() const { return _reward; }
    bool IsDoubled() const { return _doubled; }
    bool IsClaimed() const { return _claimed; }

    // The world position of the coins label and the popup's container scale, as the coins leave.
    Event<glm::vec2, float> OnCollectCoinAction;

  protected:
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;

  private:
    void Init(const RewardPtr& reward);
    void PrizeBoxOpenAnimation();
    void CoinsDoubleAnimation();
    void SetCoinsText();

    RewardPtr _reward;
    Handle<AlertVideoButton> _videoButton;
    Handle<Object> _prizeBox;
    Handle<Object> _coinsLabel;
    Handle<Object> _claimButton1;
    Handle<Object> _claimButton2;
    TweenRef _coinsSequence;
    TimerHandle _doubleCoroutine;
    bool _doubled = false;
    bool _claimed = false;
};

}  // namespace lb
