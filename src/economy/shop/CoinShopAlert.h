#pragma once
// The coin shop: bundles and coin packs from the store's catalogue with their store prices, a free-coins
// video row once videos exist, and a button that expands to every pack. The store grants a purchase; the
// shop then closes and hands the transaction to whoever opened it, which shows the result.

#include <memory>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "economy/shop/DoubleRewardAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "services/ads/VideoAdAlert.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class CoinPanel;
class CoinShopPanel;
class FreeCoinsPanel;
class GameData;
class MoreOfferPanel;
class ProductPanel;
enum class IAPProductID : int32_t;

class CoinShopAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_CoinShop;
    static constexpr const char* kAtlas = "Alert/CoinShopAlert/CoinShopAlert.png";
    static constexpr const char* kTitleKey = "CoinsStore.title";
    static constexpr const char* kVideoAtlas = "Common/VideoAd.png";
    static constexpr float kFlyingCoinScale = 0.8f;
    static constexpr const char* kFlyingCoinSprite = "Kit-Icon-Coin";
    static constexpr float kHeavyShadowOpacity = 0.9f;
    static constexpr float kLightShadowOpacity = 0.7f;
    static constexpr float kShowReportSeconds = 0.3f;
    static constexpr float kShowStep = 0.06f;
    static constexpr float kShowTail = 0.25f;
    static constexpr float kDismissStep = 0.015f;
    static constexpr float kDismissTail = 0.195f;
    static constexpr float kPadScale = 0.8f;
    static constexpr float kSideMargin = 40.0f;
    static constexpr float kContentMargin = 50.0f;
    static constexpr float kMinSheetWidth = 1000.0f;

    // Null when the template does not build. `gameData` is the level being played, or null in the lobby.
    static CoinShopAlert* Create(TAPayScene payScene, std::shared_ptr<GameData> gameData, bool isHeavyShadow);

    void MorePanelAction();
    void FreeCoinsVideoAction();
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    // Five coins fly from a won reward (world point, its popup's scale) into the shop's coin counter.
    void CollectCoinAction(glm::vec2 position, float scale);
    glm::vec2 CollectCoinPosition() const;
    DoubleRewardAlert* OpenDoubleRewardAlert() const { return _doubleRewardAlert.Get(); }
    // The transaction that closed the shop, or null.
    const IAPTransactionPtr& PurchaseTransaction() const { return _purchaseTransaction; }
    const std::vector<IAPProductID>& BundleProductIds() const { return _bundleProductIDs; }
    const std::vector<IAPProductID>& CoinsProductIds() const { return _coinsProductIds; }
    std::vector<ProductPanel*> ActiveBundlePanels() const;
    std::vector<ProductPanel*> ActiveCoinsPanels() const;
    bool IsFreeCoinsShown() const { return _showFreeCoins; }
    // The running offer's row in front of the bundles, or null.
    ProductPanel* OfferPanel() const;
    // Videos play for the player, the free-coins video is unlocked, and a video has loaded at least once here.
    static bool FreeCoinsVideoAvailable();
    bool IsExpanded() const { return _expanded; }
    PurchaseAlert* OpenPurchaseAlert() const { return _purchaseAlert.Get(); }
    TAPayScene PayScene() const { return _payScene; }

    // Raised after the shop has finished closing because of a completed purchase.
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

    void OnRecycle() override;
    void OnDestroy() override;
    void LoadResources() override;
    float AlertShadowOpacity() const override { return _isHeavyShadow ? kHeavyShadowOpacity : kLightShadowOpacity; }
    float AlertContainerScale() const override { return 1.0f; }
    using VideoAdAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void AlertDidShow() override;
    void AlertDidDismiss() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    // From the purchase service.
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);
    void HandlePricesCompleted();

  private:
    void Init(TAPayScene payScene, std::shared_ptr<GameData> gameData, bool isHeavyShadow);
    void InitProductIds();
    void InitOfferPanel();
    void FindRows();
    void FitProducts();
    void RoloadBundleProducts();
    void RoloadCoinsProductPanels();
    void ReloadList(std::vector<Handle<ProductPanel>>& rows, const std::vector<IAPProductID>& ids, Object* container,
                    const char* rowTemplate, const char* missingText);
    void Purchase(const IAPProductPtr& product);
    void ShowPurchaseAlert(IAPProductID id, bool success, std::vector<RewardPtr> granted);
    void CheckPendingTransactions();
    void CloseWith(const IAPTransactionPtr& transaction);
    // In list order: every row that takes part in the show.
    std::vector<CoinShopPanel*> ShownBundleRows() const;
    std::vector<CoinShopPanel*> ShownCoinRows() const;
    float ShowAllProductPanel();
    float DismissAllProductPanel();
    void LayoutContent();
    // The popup the shop opens inside (a continue offer, a life shop) keeps its own coin counter in a top bar:
    // it slides away while the shop's counter stands, so one counter shows at a time.
    void SlideHostTopBar(bool in);

    std::vector<IAPProductID> _bundleProductIDs;
    std::vector<IAPProductID> _coinsProductIds;
    Handle<Object> _productsContent;
    Handle<Object> _bundlesContainer;
    Handle<Object> _coinsContainer;
    std::vector<Handle<ProductPanel>> _bundlePanels;
    std::vector<Handle<ProductPanel>> _coinsPanels;
    Handle<MoreOfferPanel> _morePanel;
    Handle<ProductPanel> _offerPanel;
    Handle<Object> _freeCoinsPanel;
    Handle<DoubleRewardAlert> _doubleRewardAlert;
    Handle<Object> _topUIPanel;
    Handle<CoinPanel> _coinPanel;
    Handle<Object> _noAdsBanner;
    Handle<Object> _hostTopBar;
    Handle<PurchaseAlert> _purchaseAlert;
    TAPayScene _payScene = TAPayScene::Unknow;
    std::shared_ptr<GameData> _gameData;
    IAPTransactionPtr _purchaseTransaction;
    bool _isHeavyShadow = false;
    bool _showFreeCoins = false;
    bool _showSpecialOffer = false;
    bool _showPiggyBank = false;
    bool _expanded = false;
    ShopStoreLink _store;
};

}  // namespace lb
