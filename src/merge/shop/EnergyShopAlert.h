#pragma once
// The energy shop: playing a level for energy, the choose-one offer while its window is open, 100 energy for
// coins (the first claim free, then the day's doubling price) and 15 for a rewarded video. The shop charges
// the coins and counts the claims; the scene adds the energy and flies it (OnDidPurchaseEnergy).

#include <memory>
#include <string>
#include <vector>

#include "data/app/IAPTransaction.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopRows.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/BaseUIPanel.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/shop/EnergyChooseOneAlert.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/VideoAdAlert.h"

namespace lb::merge {

class MergeTime;

// The shop's video button: its own loading title beside the icon while no video is ready.
class MergeAlertVideoButton final : public AlertVideoButton {
  public:
    static constexpr const char* kEnabledIcon = "EnergyShopAlert-VideoIcon";
    static constexpr const char* kLoadingTitle = "LoadingTitle";
    static constexpr float kLoadingIconX = -120.0f;
    static constexpr float kWatchIconX = -84.0f;

    std::string GetVideoIconAtlas(bool enabled) const override;
    void ShowLoadingTitle() override;
    void ShowWatchTitle() override;

  private:
    void PlaceIcon(float x);
};

// The coin offer of the shop: 100 energy for the price on its button, or the free text in its place.
class EnergyProductPanel final : public ProductPanel {
  public:
    void Init() override;
    void UpdatePrice(int price);
    bool IsFree() const;

  private:
    Handle<Object> _icon;
    Handle<VTText> _price;
    Handle<Object> _free;
};

class EnergyShopAlert final : public VideoAdAlert {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MergeEnergyShop;
    static constexpr const char* kAtlas = "MergeScene/EnergyShopAlert.png";
    static constexpr const char* kItemsAtlas = "MergeScene/Items.png";
    static constexpr const char* kVideoAtlas = "Common/VideoAd.png";
    static constexpr int kCoinEnergy = EnergyShopData::CoinEnergy;
    static constexpr int kVideoEnergy = EnergyShopData::VideoEnergy;
    static constexpr float kBaseWidth = 1600.0f;
    static constexpr float kChooseOneBaseWidth = 1800.0f;
    static constexpr float kPanelStep = 0.1f;
    static constexpr float kPanelPopSeconds = 0.2f;
    static constexpr float kPanelGap = 36.0f;
    static constexpr int kCoinConsumeFillEnergy = 21;
    static constexpr int kVideoSceneFreeEnergy = 41;
    static constexpr int kPaySceneEnergyShop = 53;

    static EnergyShopAlert* Create();
    // Loads the shop's pictures and holds them while `holder` lives (the merge scene, built under its loading
    // screen), so that opening the shop neither decodes nor uploads them.
    static void HoldPictures(Object& holder);

    // Button actions.
    void PlayAction();
    void ChooseOnePanelAction();
    void BuyAction();
    void AdAction();

    void SetScale(float scale);
    void SetOpacity(float opacity) override;
    using VideoAdAlert::AddAdListener;
    using VideoAdAlert::RemoveAdListener;
    // The popup's video and store listeners, taken away while another shop is open over it.
    void AddListener();
    void RemoveListener();

    int GetPrice() const;
    BaseUIPanel* PanelContainer() const { return _panelContainer.Get(); }
    EnergyProductPanel* CoinPanel() const { return _coinPanel.Get(); }
    EnergyChooseOnePanel* ChooseOnePanel() const { return _chooseOnePanel.Get(); }
    MergeAlertVideoButton* VideoButton() const { return _videoButton.Get(); }
    bool IsShowingChooseOnePanel() const { return _showingChooseOnePanel; }
    CoinShopAlert* OpenCoinShop() const { return _coinShop.Get(); }
    // Seconds until the next video may be watched: to local midnight once today's videos are used up.
    int64_t GetVideoRemainSeconds() const;

    Event<> OnDidPlay;
    Event<int> OnDidPurchaseEnergy;
    Event<> OnPurchaseCompleted;
    Event<> OnEnterChooseOneAlert;

    void LoadResources() override;
    float AlertContainerScale() const override { return _fitScale; }
    using VideoAdAlert::Dismiss;
    void Dismiss(AlertAnimation animation) override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnAlertClickedOutside() override;
    void UpdateVideoButton(bool autoCacheVideo) override;
    void ClaimVideoAdReward() override;
    void OnRecycle() override;
    void OnDestroy() override;

  private:
    void Init();
    void FitResolution();
    void LayOutPanels();
    std::vector<Object*> ShownPanels() const;
    void ShowPanel(Object* panel);
    void DismissPanel(Object* panel);
    void InitVideoButton();
    void OpenCoinShopInside();
    void ShowPurchaseAlert(const IAPTransactionPtr& transaction);
    void CheckPendingTransactions();
    void ListenToStore();
    EnergyShopData* ShopData() const;
    MergeTime* Time() const;

    Handle<Object> _playPanel;
    Handle<EnergyChooseOnePanel> _chooseOnePanel;
    Handle<EnergyProductPanel> _coinPanel;
    Handle<Object> _adPanel;
    Handle<MergeAlertVideoButton> _videoButton;
    Handle<BaseUIPanel> _topUI;
    Handle<Object> _title;
    Handle<Object> _tapToContinue;
    Handle<Object> _dialogue;
    Handle<BaseUIPanel> _panelContainer;
    Handle<VTAlertBase> _purchaseAlert;
    Handle<CoinShopAlert> _coinShop;
    std::shared_ptr<EnergyShopData> _energyShopData;
    float _fitScale = 1.0f;
    bool _showingChooseOnePanel = false;
    ShopStoreLink _store;
};

}  // namespace lb::merge
