/*
 * Fills the Christmas and autumn sale popups from the sale record and passes a tapped product to
 * the purchase path shared with the other holiday sales. Each alert's Init finds its panels,
 * initialises them and subscribes to their OnPurchaseProduct; a panel finds its product through
 * its index and raises that event when tapped. Index and reward line come from the template fields
 * registered at the end and must be set before a panel's Init reads them. Prices are written
 * during set-up and again whenever HandlePricesCompleted runs.
 */
#include "events/challenges/holiday/lobby/ChristmasSaleAlert.h"

#include "economy/shop/ShopRows.h"
#include "engine/template/ComponentRegistry.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"
#include "services/store/IAPManager.h"
#include "services/store/IAPProduct.h"

namespace lb {

namespace {

using holiday_sale::CatalogueProduct;
using holiday_sale::Find;

}  // namespace

// ---- SaleSlotPanel

void SaleSlotPanel::InitSlot(Object& self, const char* pricePath, float livesIconScale, float livesLabelScale,
                             float iconScale, float labelScale) {
    events::HolidaySaleData* sale = holiday_sale::Sale();
    _product = CatalogueProduct(sale ? sale->GetIAPProductID(_index) : 0);
    // Read only here: a panel keeps this bought state until InitSlot runs again, even if the sale
    // record changes meanwhile.
    _isBought = sale && sale->IsBought(_index);
    // Found before the early return, because InitBuyState shows or hides this text even for a slot
    // without a product.
    _priceText = Find<VTText>(&self, pricePath);
    if (!_product) {
        return;
    }
    if (DiscountNode* badge = Find<DiscountNode>(&self, "DiscountNode").Get()) {
        badge->Reload(_product->Discount());
    }
    // A product without coins leaves the bag's label as the template has it.
    if (VTText* coins = Find<VTText>(&self, "CoinBag/Coins").Get();
        coins && _product->GetRewardCount(RewardType::Coins) > 0) {
        coins->SetTextString(std::to_string(_product->GetRewardCount(RewardType::Coins)));
    }
    // The order differs from this method's parameters: RewardLineScales takes the general icon and
    // label scales first and those for lives last. All four are floats, so a mix-up would still
    // compile.
    ReloadRewardLines(self.Find("Rewards"), _rewardNode, _product.get(),
                      RewardLineScales{iconScale, labelScale, livesIconScale, livesLabelScale});
    ReloadSlotPrice();
}

void SaleSlotPanel::ReloadSlotPrice() {
    // A bought slot is skipped, so prices that arrive late leave its text alone.
    if (_product && !_isBought && _priceText) {
        _priceText->SetTextString(_product->Price());
    }
}

void SaleSlotPanel::RaisePurchase() {
    // A slot whose product was not found stays silent when tapped, so listeners are not handed a
    // null product.
    if (_product) {
        OnPurchaseProduct.Raise(_product);
    }
}

// ---- ChristmasSalePanel

void ChristmasSalePanel::Init() {
    InitSlot(GetObject(), "PricePlate/PriceText", 1.0f, 1.0f, 1.0f, 1.0f);
    InitBuyState();
    OnClickedEvent.Add(this, &ChristmasSalePanel::BuyAction);
}

// Switches the panel between its two looks: once bought, the masks and the bought text show, the
// price hides and the panel, being its own button, is disabled. It relies on InitSlot having set
// both _isBought and _priceText.
void ChristmasSalePanel::InitBuyState() {
    Object& self = GetObject();
    for (const char* name : {"TagMask", "PanelMask", "PricePlate/BoughtText"}) {
        if (Object* part = self.Find(name)) {
            part->SetActive(_isBought);
        }
    }
    if (_priceText) {
        _priceText->GetObject().SetActive(!_isBought);
    }
    SetEnabled(!_isBought);
}

void ChristmasSalePanel::BuyAction() {
    // BuyAction is public and can be called without a click, so the disabled button alone would
    // not stop a second purchase.
    if (!_isBought) {
        RaisePurchase();
    }
}

// ---- AutumnSalePanel

void AutumnSalePanel::Init() {
    // The scales are, in order, lives icon, lives label, other icons and other labels; only the
    // lives label shrinks and only the other icons grow. There is no bought look to set up here,
    // as the first purchase ends this sale.
    InitSlot(GetObject(), "BuyButton/PriceText", 1.0f, kLivesLabelScale, kIconScale, 1.0f);
    if (VTButton* buy = Find<VTButton>(&GetObject(), "BuyButton").Get()) {
        buy->OnClickedEvent.Add(this, &AutumnSalePanel::BuyAction);
    }
}

// ---- ChristmasSaleAlert

ChristmasSaleAlert* ChristmasSaleAlert::Create() {
    return BuildAlert<ChristmasSaleAlert>(holiday_sale::kChristmasAddress,
                                          {holiday_sale::kChristmasAtlas, holiday_sale::kCoinShopAtlas,
                                           holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas},
                                          [](ChristmasSaleAlert& alert) { alert.Init(); });
}

// Differs from the overload above only in building into the given world; the atlas lists of the
// two must be kept alike.
ChristmasSaleAlert* ChristmasSaleAlert::Create(World& world) {
    return BuildAlert<ChristmasSaleAlert>(world, holiday_sale::kChristmasAddress,
                                          {holiday_sale::kChristmasAtlas, holiday_sale::kCoinShopAtlas,
                                           holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas},
                                          [](ChristmasSaleAlert& alert) { alert.Init(); });
}

void ChristmasSaleAlert::LoadResources() {
    LoadSaleAtlases({holiday_sale::kChristmasAtlas});
}

void ChristmasSaleAlert::Init() {
    VTAlertBase::Init();
    LoadWebpTexture("Bg");
    LoadWebpTexture("Role");
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _salePanel1 = Find<ChristmasSalePanel>(c, "SalePanel1");
    _salePanel2 = Find<ChristmasSalePanel>(c, "SalePanel2");
    // A panel missing from the template is skipped, and the other one still works.
    for (ChristmasSalePanel* panel : {_salePanel1.Get(), _salePanel2.Get()}) {
        if (panel) {
            panel->Init();
            panel->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& p) { OnPurchaseProduct(p); });
        }
    }
    InitCountDown();
}

// Answers yes for piggy bank products too, not just for the sale's own.
bool ChristmasSaleAlert::ForwardsPending(int32_t id) const {
    return IAPProductRanges::IsPiggyBank(id) || IAPProduct::IsChristmasSale(static_cast<IAPProductID>(id));
}

void ChristmasSaleAlert::HandlePricesCompleted() {
    for (ChristmasSalePanel* panel : {_salePanel1.Get(), _salePanel2.Get()}) {
        if (panel) {
            panel->ReloadPrice();
        }
    }
}

// ---- AutumnSaleAlert

AutumnSaleAlert* AutumnSaleAlert::Create() {
    return BuildAlert<AutumnSaleAlert>(holiday_sale::kAutumnAddress,
                                       {holiday_sale::kAutumnAtlas, holiday_sale::kCoinShopAtlas,
                                        holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas},
                                       [](AutumnSaleAlert& alert) { alert.Init(); });
}

AutumnSaleAlert* AutumnSaleAlert::Create(World& world) {
    return BuildAlert<AutumnSaleAlert>(world, holiday_sale::kAutumnAddress,
                                       {holiday_sale::kAutumnAtlas, holiday_sale::kCoinShopAtlas,
                                        holiday_sale::kRewardAtlas, holiday_sale::kCountDownAtlas},
                                       [](AutumnSaleAlert& alert) { alert.Init(); });
}

void AutumnSaleAlert::LoadResources() {
    LoadSaleAtlases({holiday_sale::kAutumnAtlas});
}

void AutumnSaleAlert::Init() {
    VTAlertBase::Init();
    LoadWebpTexture("Bg");
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    const char* names[] = {"SalePanel1", "SalePanel2", "SalePanel3"};
    for (int k = 0; k < 3; ++k) {
        // The array counts from 0 and the names from 1, so _salePanels[0] holds SalePanel1. Which
        // product a panel sells depends on its own index field, not on k.
        _salePanels[k] = Find<AutumnSalePanel>(c, names[k]);
        if (AutumnSalePanel* panel = _salePanels[k].Get()) {
            panel->Init();
            panel->OnPurchaseProduct.Add(this, [this](const IAPProductPtr& p) { OnPurchaseProduct(p); });
        }
    }
    InitCountDown();
    _buyAllPrice = Find<VTText>(c, "BuyAllButton/PriceLabel");
    _buyAllText = Find<VTText>(c, "BuyAllText");
    if (VTButton* buyAll = Find<VTButton>(c, "BuyAllButton").Get()) {
        buyAll->OnClickedEvent.Add(this, &AutumnSaleAlert::BuyAllButtonAction);
    }
    // Must follow the lookup of _buyAllPrice, since this call writes the price of the bundle that
    // no panel shows.
    HandlePricesCompleted();
    events::HolidaySaleData* sale = holiday_sale::Sale();
    // Slots 1 to 3 belong to the panels; slot 4 is the product that buys them all. If it is not
    // found, the text is still written, with a discount of 0.
    IAPProductPtr all = CatalogueProduct(sale ? sale->GetIAPProductID(4) : 0);
    if (_buyAllText) {
        _buyAllText->SetTextString(holiday_sale::BuyAllText(all ? all->Discount() : 0));
    }
}

void AutumnSaleAlert::BuyAllButtonAction() {
    events::HolidaySaleData* sale = holiday_sale::Sale();
    // No panel holds the fourth product, so it is looked up afresh at the tap.
    OnPurchaseProduct(CatalogueProduct(sale ? sale->GetIAPProductID(4) : 0));
}

bool AutumnSaleAlert::ForwardsPending(int32_t id) const {
    return IAPProductRanges::IsPiggyBank(id) || IAPProduct::IsAutumnSale(static_cast<IAPProductID>(id));
}

void AutumnSaleAlert::HandlePricesCompleted() {
    for (const Handle<AutumnSalePanel>& panel : _salePanels) {
        if (panel) {
            panel->ReloadPrice();
        }
    }
    events::HolidaySaleData* sale = holiday_sale::Sale();
    IAPProductPtr all = CatalogueProduct(sale ? sale->GetIAPProductID(4) : 0);
    // The text keeps its earlier content when the product is not found.
    if (_buyAllPrice && all) {
        _buyAllPrice->SetTextString(all->Price());
    }
}

namespace {

// Constructing these constants is what registers the components, so they are needed although
// nothing else here refers to them. The strings are the names under which templates reach the
// classes, operations and fields, and renaming one means changing the templates as well.
const ComponentRegistrar<ChristmasSaleAlert> kChristmas("ChristmasSaleAlert",
                                                        [](ComponentFields<ChristmasSaleAlert>& f) {
                                                            f.Operation("CloseButtonAction",
                                                                        &ChristmasSaleAlert::CloseButtonAction);
                                                        });
const ComponentRegistrar<AutumnSaleAlert> kAutumn("AutumnSaleAlert", [](ComponentFields<AutumnSaleAlert>& f) {
    f.Operation("CloseButtonAction", &AutumnSaleAlert::CloseButtonAction);
});
const ComponentRegistrar<ChristmasSalePanel> kChristmasPanel(
    "ChristmasSalePanel", [](ComponentFields<ChristmasSalePanel>& f) {
        // A panel whose template sets no index keeps the default of 1 and so shows the first
        // slot's product.
        f.Field("index", &ChristmasSalePanel::SetIndex).Field("rewardNode", &ChristmasSalePanel::SetRewardNode);
    });
const ComponentRegistrar<AutumnSalePanel> kAutumnPanel("AutumnSalePanel", [](ComponentFields<AutumnSalePanel>& f) {
    f.Field("index", &AutumnSalePanel::SetIndex).Field("rewardNode", &AutumnSalePanel::SetRewardNode);
});

}  // namespace
}  // namespace lb
