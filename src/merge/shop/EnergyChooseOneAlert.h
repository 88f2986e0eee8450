#pragma once
// The choose-one energy offer: three packs of merge energy and the bundle of all three for real money, for
// the 24 hours of the offer's window, with the time left and the bundle's discount. A merge pack bought here
// closes the popup, which then hands the transaction to the scene (OnPurchaseCompleted) for its claim popup.
// The energy shop shows the offer as a panel of its own (EnergyChooseOnePanel) while the window is open.

#include <array>
#include <memory>
#include <string>

#include "data/app/IAPTransaction.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopRows.h"
#include "economy/shop/ShopStoreLink.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/assets/AddressableRes.h"
#include "framework/localization/VTLanguage.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"
#include "merge/shop/MergePurchaseFlow.h"
#include "services/store/IAPProduct.h"

namespace lb::merge {

class EnergyChooseOneData;

// One pack of the offer: its energy, its discount badge and the store price on its buy button.
class EnergyChooseOneProductPanel final : public ProductPanel {
  public:
    void Reload(IAPProductID id) override;
    void UpdateCoinsLabel() override;

  private:
    Handle<DiscountNode> _discountNode;
};

// The offer's panel inside the energy shop: the bundle's discount, the time left and a button that opens it.
class EnergyChooseOnePanel final : public VTNode {
  public:
    static constexpr float kBadgeTilt = 4.0f;
    static constexpr float kBadgeSeconds = 1.0f;

    void Init(std::shared_ptr<EnergyChooseOneData> data);
    void ShowTapLight();
    void StopAnimation();
    TimePanel* GetTimePanel() const { return _timePanel.Get(); }
    VTButton* GetButton() const { return _getButton.Get(); }

  private:
    Handle<DiscountNode> _discountNode;
    Handle<TimePanel> _timePanel;
    Handle<VTButton> _getButton;
    Handle<Object> _tapLight;
    TweenRef _discountSeq;
};

class EnergyChooseOneAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MergeEnergyChooseOne;
    static constexpr const char* kAtlas = "MergeScene/EnergyChooseOneAlert.png";
    static constexpr const char* kInfoKey = "ChooseOne.info_2";
    static constexpr float kBaseWidth = 1800.0f;
    static constexpr int kPaySceneChooseOne = 61;
    static constexpr std::array<IAPProductID, 4> kProducts{
        IAPProductID::EnergyChooseOne1, IAPProductID::EnergyChooseOne2, IAPProductID::EnergyChooseOne3,
        IAPProductID::EnergyChooseOne4};

    static EnergyChooseOneAlert* Create();
    static EnergyChooseOneAlert* Create(std::shared_ptr<EnergyChooseOneData> data);

    // The energy drawn in a line of text beside an amount.
    static constexpr const char* kEnergySign = "<sprite=Kit-Icon-Energy>";
    // The bundle's discount as the info line shows it: tenths in the Chinese languages (30 % off is 7).
    static std::string DiscountText(int discount, VTLanguageType language);

    void OnPurchaseProduct(const IAPProductPtr& product);
    const IAPTransactionPtr& Transaction() const { return _purchases.Held(); }
    EnergyChooseOneProductPanel* Panel(int index) const;
    VTAlertBase* OpenPurchaseAlert() const { return _purchases.OpenResult(); }

    // Raised after the popup has closed following a merge purchase made in it.
    Event<const IAPTransactionPtr&> OnPurchaseCompleted;

    void LoadResources() override;
    float AlertContainerScale() const override { return _fitScale; }
    void AlertDidShow() override;
    void AlertDidDismiss() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnRecycle() override;
    void OnDestroy() override;
    void HandlePurchaseCompleted(const IAPTransactionPtr& transaction);
    void HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code);

  private:
    void Init(std::shared_ptr<EnergyChooseOneData> data);
    void FitResolution();
    void StartAnimation();
    void StopAnimation();
    void RequestPricesCompleted() override;

    std::array<Handle<EnergyChooseOneProductPanel>, 4> _panels;
    Handle<BaseUIPanel> _topUIPanel;
    Handle<TimePanel> _timePanel;
    Handle<VTText> _offText;
    Handle<Object> _arrow;
    TweenRef _arrowSeq;
    std::shared_ptr<EnergyChooseOneData> _data;
    MergePurchaseFlow _purchases{*this};
    float _fitScale = 1.0f;
    ShopStoreLink _store;
};

}  // namespace lb::merge
