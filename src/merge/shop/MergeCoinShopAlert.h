#pragma once
// The merge coin shop: two flash sales from the store (energy and board items, drawn again every six hours),
// the two daily deals (a daily box, and an energy box also for a video) and six daily items for coins, with
// their six-hour countdown and a refresh for 400 coins or a video. The popup charges coins and raises what
// was bought; the scene puts the items into the board's storage and lowers the counts.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopStoreLink.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/shop/MergePurchaseFlow.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdAlert.h"
#include "services/store/IAPProduct.h"

namespace lb {
class VideoAdData;
}

namespace lb::merge {

// The refresh's video button: its small icon turns grey while it cannot be pressed.
class MergeCoinRefreshVideoButton final : public VTButton {
  public:
    static constexpr const char* kIcon = "MergeCoinShopAlert-SmallVideoIcon";
    static constexpr const char* kIconGrey = "MergeCoinShopAlert-SmallVideoIcon_Grey";
    void SetEnabled(bool enabled) override;
};

// The energy box's video button.
class MergeCoinDealVideoButton final : public AlertVideoButton {
  public:
    std::string GetVideoIconAtlas(bool enabled) const override {
        return enabled ? "MergeCoinShopAlert-VideoIcon" : "MergeCoinShopAlert-VideoIcon_Grey";
    }
};

// One reward of a flash sale: an item (with its information button) or the sale's energy, and the amount.
class FlashProductPanel final : public VTNode {
  public:
    void Init(const MergeReward& reward);
    void InfoButtonAction();
    Event<ItemID, ItemLevel> OnClickedInfoButton;

  private:
    ItemID _itemID = ItemID::None;
    ItemLevel _itemLevel = kNoLevel;
};

// One flash sale: its rewards in a row, the store price and the time left.
class FlashSalePanel final : public VTNode {
  public:
    static constexpr const char* kProductAddress = "Merge/GameAlert/MergeCoinShop/FlashProductPanel.prefab";
    void Init(IAPProductID id);
    void UpdatePriceLabel();
    void BuyAction();
    void PlayShowAnimation(float delay);
    void PlayDismissAnimation();
    TimePanel* GetTimePanel() const { return _timePanel.Get(); }
    const IAPProductPtr& Product() const { return _product; }
    int ShownRewardCount() const { return static_cast<int>(_productPanels.size()); }

    Event<ItemID, ItemLevel> OnClickedInfoButton;
    Event<const IAPProductPtr&> OnPurchaseProduct;

  private:
    std::vector<Handle<FlashProductPanel>> _productPanels;
    IAPProductPtr _product;
    Handle<VTText> _priceLabel;
    Handle<TimePanel> _timePanel;
};

// One daily deal or daily item: its picture, purchases left, the price (or free, or a video) and sold out.
class DailyItemPanel final : public VTNode {
  public:
    static constexpr const char* kLeftKey = "Store.Info_7";
    static constexpr float kClaimRise = 120.0f;
    static constexpr float kClaimSeconds = 0.8f;

    // The refresh: the picture and the price scale by the template's curves over 0.6 s (progress 0 to 1 in,
    // scale out), so that both are small when the shop puts the new item in at 0.3 s.
    static constexpr float kRefreshSeconds = 0.6f;
    static constexpr float kCoverFadeSeconds = 0.3f;

    void Init(ItemCfgPtr item, int count, int slot, bool showVideo, bool isRare, bool loadBg);
    void Reload(int count);
    // The rare card, its label and its sold-out cover, or the plain ones.
    void ShowBackground(bool rare);
    void PlayRefreshAnimation();
    void PlayClaimedAnimation();
    void KillSequence();
    void BuyAction();
    void InfoAction();

    bool IsSoldOut() const;
    bool IsVideoShown() const;
    const ItemCfgPtr& Item() const { return _itemCfg; }
    MergeCoinDealVideoButton* VideoButton() const { return _videoButton.Get(); }
    VTImage* ItemImage() const { return _itemImage.Get(); }
    Object* CoinButton() const { return _coinButton.Get(); }
    bool IsRareShown() const;
    const CurvePtr& ItemImageScaleCurve() const { return _itemImageScaleCurve; }
    const CurvePtr& PriceLabelScaleCurve() const { return _priceLabelScaleCurve; }
    void SetItemImageScaleCurve(CurvePtr curve) { _itemImageScaleCurve = std::move(curve); }
    void SetPriceLabelScaleCurve(CurvePtr curve) { _priceLabelScaleCurve = std::move(curve); }

    Event<const ItemCfgPtr&, int> OnClickBuyButton;
    Event<const ItemCfgPtr&> OnClickInfoButton;

  private:
    void Bind();

    Handle<VTImage> _itemImage;
    Handle<VTText> _leftText;
    Handle<Object> _bg;
    Handle<Object> _rareBg;
    Handle<VTImage> _outStackNode;
    Handle<Object> _coinButton;
    Handle<Object> _coinIcon;
    Handle<VTText> _priceLabel;
    Handle<MergeCoinDealVideoButton> _videoButton;
    Handle<Object> _rareText;
    Handle<Object> _freeText;
    CurvePtr _itemImageScaleCurve;
    CurvePtr _priceLabelScaleCurve;
    TweenRef _refreshTween;
    ItemCfgPtr _itemCfg;
    int _index = 0;
    bool _showVideo = false;
    bool _isRare = false;
};

class MergeCoinShopAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = "Merge/GameAlert/MergeCoinShop/MergeCoinShopAlert.prefab";
    static constexpr const char* kAtlas = "MergeScene/MergeCoinShopAlert.png";
    static constexpr const char* kItemsAtlas = "MergeScene/Items.png";
    static constexpr int kRefreshPrice = 400;
    static constexpr int kItemSlots = 6;
    static constexpr int kConsumeShopBuyItem = 22;
    static constexpr int kConsumeShopRefresh = 25;
    static constexpr int kPayItemToMainStore = 54;
    static constexpr int kPayRefreshToMainStore = 57;
    static constexpr int kPayCoinPanelToMainStore = 59;
    static constexpr int kVideoRefreshStore = 42;
    static constexpr int kVideoDailyEnergyBox = 43;
    static constexpr float kDealClaimDelay = 0.1f;
    static constexpr std::array<IAPProductID, 2> kFlashSaleIDs{IAPProductID::FlashSale1, IAPProductID::FlashSale2};
    static constexpr std::array<ItemID, 2> kDailyDealItemIDs = MergeCoinShopData::DailyDealItems;

    static MergeCoinShopAlert* Create(std::shared_ptr<MergeCoinShopData> record, TAPayScene payScene);

    void ReloadDailyDealPanel(int slot);
    void ReloadDailyItemPanel(int slot);
    void RefreshAction();
    void RefreshVideoAction();
    void DailyDealVideoAction();

    lb::CoinPanel* GetCoinPanel() const { return _coinPanel.Get(); }
    const IAPTransactionPtr& PurchaseTransaction() const { return _purchases.Held(); }
    FlashSalePanel* FlashPanel(int slot) const;
    DailyItemPanel* DealPanel(int slot) const;
    DailyItemPanel* ItemPanel(int slot) const;
    Object* ProductsNode() const { return _productsNode.Get(); }
    Object* ProductsContent() const { return _productsContent.Get(); }
    CoinShopAlert* OpenCoinShop() const { return _coinShop.Get(); }
    // The information popup of a shown item, inside the shop (one at a time).
    void ShowInfoAlert(const ItemCfgPtr& row);
    VTAlertBase* OpenInfoAlert() const { return _infoAlert.Get(); }

    Event<const ItemCfgPtr&, int> OnBoughtItem;
    Event<const ItemCfgPtr&, int> OnGotDeal;
    Event<> OnRefreshDeal;
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

    void LoadResources() override;
    float AlertShadowOpacity() const override { return 0.9f; }
    float AlertContainerScale() const override { return 1.0f; }
    using VideoAdAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void AlertDidShow() override;
    void AlertDidDismiss() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    void OnRecycle() override;
    void OnDestroy() override;
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);
    // The deal day is checked once a second; a new server-local day resets the deals.
    void StartUpdateDealPanelTime();

  private:
    void Init(std::shared_ptr<MergeCoinShopData> record, TAPayScene payScene);
    // The top bar docked; on a tablet-shaped screen the bar at the popups' tablet scale and the sheet as wide as
    // the screen, its sections in a window dragged sideways.
    void FitResolution();
    void BuildRows();
    void InitDealPanel(int slot);
    void InitItemPanel(int slot, bool loadBg = true);
    void BuyItem(const ItemCfgPtr& item, int slot);
    void BuyDeal(const ItemCfgPtr& item, int slot);
    void OnPurchaseProduct(const IAPProductPtr& product);
    void StartVideo(bool offered, bool& watching);
    // Coins paid (nothing for a free price), counted and saved; short of them, the coin shop opens over this one.
    // Charges the coins and saves them, with the claim of the goods they buy when given.
    bool Pay(int price, int consume, int payScene, const Goods* goods = nullptr);
    void AutoRefreshItemPanel();
    void PlayRefreshAnimation();
    // The refreshes' later steps, kept so that a closing shop stops them (a finished one leaves its list).
    static void KeepStep(std::vector<TimerHandle>& steps, TimerHandle step);
    void KillRefreshSequences();
    void DealTimerDidFinished();
    void RefreshSalePanel();
    void ShowCoinShopAlert(int payScene);
    void ListenToStore();
    bool DealVideoReady() const;

    Handle<CoinShopAlert> _coinShop;
    Handle<VTAlertBase> _infoAlert;
    MergePurchaseFlow _purchases{*this, [this] { return static_cast<bool>(_coinShop); },
                                 [this] {
                                     if (_coinPanel) {
                                         _coinPanel->UpdatedCoinsImmediately();
                                     }
                                 }};
    std::array<Handle<FlashSalePanel>, 2> _flashSalePanels;
    std::array<Handle<DailyItemPanel>, 2> _dailyDealPanels;
    std::array<Handle<DailyItemPanel>, kItemSlots> _dailyItemPanels;
    TAPayScene _payScene = TAPayScene::Unknow;
    std::shared_ptr<MergeCoinShopData> _coinShopData;
    std::shared_ptr<VideoAdData> _refreshVideoAdData;
    std::shared_ptr<VideoAdData> _dailyEnergyBoxAdData;
    bool _showDealVideoButton = false;
    bool _watchingDealVideo = false;
    bool _showRefreshVideoButton = false;
    bool _watchingRefreshVideo = false;
    Handle<BaseUIPanel> _topUIPanel;
    Handle<lb::CoinPanel> _coinPanel;
    Handle<Object> _productsNode;
    Handle<Object> _productsContent;
    Handle<Object> _dailyDealsNode;
    Handle<Object> _dailyItemsNode;
    Handle<VTText> _refreshPriceLabel;
    Handle<TimePanel> _dailyItemPanel;
    Handle<MergeCoinRefreshVideoButton> _refreshVideoButton;
    TimerHandle _timer;
    std::vector<TimerHandle> _dailyItemRefreshSequence;
    std::vector<TimerHandle> _dailyDealRefreshSequence;
    bool _waitingOnlineTime = false;
    ShopStoreLink _store;
};

}  // namespace lb::merge
