#pragma once
// The Christmas sale (two products, each panel a buy button of its own, covered once bought) and the autumn sale
// (three bundles and one that buys them all, ended by the first purchase): popups of their own with the same
// purchase path as the other holiday sales.

#include <memory>
#include <vector>

#include "engine/template/Operation.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"

namespace lb {

class DiscountNode;
class TimePanel;
class VTText;
class VTUILabel;
class World;
namespace events {
class HolidaySaleData;
}

namespace holiday_sale {
inline constexpr const char* kChristmasAddress = "Alert/ChristmasSaleAlert/ChristmasSaleAlert.prefab";
inline constexpr const char* kAutumnAddress = "Alert/AutumnSaleAlert/AutumnSaleAlert.prefab";
}  // namespace holiday_sale

// What the Christmas and autumn panels share: the slot's product, its discount, its coins and reward lines.
class SaleSlotPanel {
  public:
    virtual ~SaleSlotPanel() = default;
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    void SetRewardNode(TemplateRef line) { _rewardNode = std::move(line); }
    const IAPProductPtr& Product() const { return _product; }
    bool IsBought() const { return _isBought; }

    Event<const IAPProductPtr&> OnPurchaseProduct;

  protected:
    // The slot's product and bought state, its badge, coins, reward lines and price (the text at `pricePath`).
    void InitSlot(Object& self, const char* pricePath, float livesIconScale, float livesLabelScale, float iconScale,
                  float labelScale);
    void ReloadSlotPrice();
    void RaisePurchase();

    IAPProductPtr _product;
    bool _isBought = false;
    int _index = 1;
    TemplateRef _rewardNode;
    Handle<VTText> _priceText;
};

// The whole panel is its buy button.
class ChristmasSalePanel final : public VTButton, public SaleSlotPanel {
  public:
    void Init();
    void ReloadPrice() { ReloadSlotPrice(); }
    void BuyAction();

  private:
    void InitBuyState();
};

class AutumnSalePanel final : public VTNode, public SaleSlotPanel {
  public:
    static constexpr float kLivesLabelScale = 0.636f;
    static constexpr float kIconScale = 1.1f;

    void Init();
    void ReloadPrice() { ReloadSlotPrice(); }
    void BuyAction() { RaisePurchase(); }
};

class ChristmasSaleAlert final : public HolidaySaleAlertBase {
  public:
    static ChristmasSaleAlert* Create();
    static ChristmasSaleAlert* Create(World& world);

    void LoadResources() override;
    ChristmasSalePanel* SalePanel(int index) const { return index == 1 ? _salePanel1.Get() : _salePanel2.Get(); }

  protected:
    bool ForwardsPending(int32_t productId) const override;
    void HandlePricesCompleted() override;

  private:
    void Init();

    Handle<ChristmasSalePanel> _salePanel1;
    Handle<ChristmasSalePanel> _salePanel2;
};

class AutumnSaleAlert final : public HolidaySaleAlertBase {
  public:
    static AutumnSaleAlert* Create();
    static AutumnSaleAlert* Create(World& world);

    void LoadResources() override;
    void BuyAllButtonAction();
    AutumnSalePanel* SalePanel(int index) const {
        return index >= 1 && index <= 3 ? _salePanels[index - 1].Get() : nullptr;
    }
    VTText* BuyAllPrice() const { return _buyAllPrice.Get(); }

  protected:
    bool ForwardsPending(int32_t productId) const override;
    void HandlePricesCompleted() override;

  private:
    void Init();

    Handle<AutumnSalePanel> _salePanels[3];
    Handle<VTText> _buyAllText;
    Handle<VTText> _buyAllPrice;
};

}  // namespace lb
