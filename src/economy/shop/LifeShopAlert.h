#pragma once
// The life shop: the lives and the time to the next one, a refill for coins (the coin shop opens inside it
// when they do not suffice), two hours of unlimited lives from the store, and, once lives are full or
// unlimited, a play button whose press the opener reads after the shop has closed.

#include <memory>

#include "data/app/IAPTransaction.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "engine/time/Scheduler.h"
#include "framework/assets/AddressableRes.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdAlert.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class AlertRole;

class CoinPanel;
class CoinShopAlert;
class LivesData;
class PurchaseAlert;
enum class IAPProductID : int32_t;

// The video button of the life shop: its heart turns grey while it cannot be pressed.
class LifeVideoButton final : public AlertVideoButton {
  public:
    static constexpr const char* kLifeIcon = "LifeIcon";
    void SetEnabled(bool enabled) override;
};

class LifeShopAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_LifeShop;
    static constexpr const char* kAtlas = AddressableRes::SpriteAtlas_LifeShopAlert;
    static constexpr const char* kVideoAtlas = "Common/VideoAd.png";
    static constexpr float kPadScale = 0.75f;
    static constexpr float kPadTopScale = 0.8f;

    enum class State { Unlimited, Full, Refilling };

    static LifeShopAlert* Create(TAPayScene payScene);

    void RefillAction();
    void BuyUnlimitedLifeAction();
    void PlayAction();
    void UpdatedLives();
    void UpdatedUnlimitedLifePrice();
    void VideoAction();

    bool DidClickPlay() const { return _didClickPlay; }
    State CurrentState() const { return _state; }
    bool IsCountingDown() const { return _updateTimeCoroutine.IsRunning(); }
    CoinShopAlert* OpenCoinShop() const { return _coinShop.Get(); }
    PurchaseAlert* OpenPurchaseAlert() const { return _purchaseAlert.Get(); }
    TAPayScene PayScene() const { return _payScene; }

    Event<> OnLifeShopAlertDidRefill;
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

    // Taken without effect while a video plays, so that the life it pays is not lost with the shop.
    bool OnKeyBackClicked() override { return VideoPlaying() || VideoAdAlert::OnKeyBackClicked(); }
    void OnRecycle() override;
    void OnDestroy() override;
    void LoadResources() override;
    float AlertContainerScale() const override;
    using VideoAdAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void AlertDidShow() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    bool IsTouchInside(glm::vec2 world) const override;

    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);

  private:
    void Init(TAPayScene payScene);
    void ListenToStore();
    void StartUpdateLifeTime();
    void StopUpdateLifeTime();
    void UpdateLifeTime();
    void ShowPurchaseAlert(IAPProductID id, bool success, std::vector<RewardPtr> granted);
    void CheckPendingTransactions();
    void OpenCoinShopInside();

    TAPayScene _payScene = TAPayScene::Unknow;
    std::shared_ptr<LivesData> _livesData;
    int _currentLives = 0;
    State _state = State::Full;
    TimerHandle _updateTimeCoroutine;
    Handle<Object> _topUIPanel;
    Handle<AlertRole> _roleImage;
    Handle<CoinPanel> _coinPanel;
    Handle<Object> _lifeShine;
    Handle<Object> _shineAnimation;
    Handle<Object> _lifeIcon;
    Handle<VTText> _lifeLabel;
    Handle<Object> _infoNode;
    Handle<VTText> _infoLabel;
    Handle<VTText> _timeLabel;
    Handle<Object> _refillButton;
    Handle<LifeVideoButton> _videoButton;
    Handle<Object> _playButton;
    Handle<Object> _unlimitedLivesPanel;
    Handle<VTText> _unlimitedLifePrice;
    IAPProductPtr _unlimitedLifeProduct;
    Handle<PurchaseAlert> _purchaseAlert;
    Handle<CoinShopAlert> _coinShop;
    bool _didClickPlay = false;
    ShopStoreLink _store;
};

}  // namespace lb
