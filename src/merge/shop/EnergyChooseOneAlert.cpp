/*
 * Runs the choose-one energy offer, both as a popup with four buy panels and as a smaller panel
 * inside the energy shop. A tap on a pack goes from its panel to OnPurchaseProduct and on to the
 * store; the result comes back through the store listeners into the purchase flow, which holds a
 * completed transaction. Once the popup has closed, AlertDidDismiss passes that transaction to the
 * subscribers. Listening lasts from the end of Init to the start of the dismissal, and recycling
 * clears the held purchase and subscribers for the next use.
 */
#include "merge/shop/EnergyChooseOneAlert.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"
#include "services/store/IAPProduct.h"

namespace lb::merge {

namespace {

// Pairs of offset and seconds. The offsets count from the arrow's resting x, not from the previous
// leg, and the last is 0 so that the loop restarts without a jump. One round takes 1.3 seconds of
// movement plus the 1 second rest.
constexpr float kArrowLegs[][2] = {{-23.0f, 0.4f}, {9.0f, 0.3f}, {-7.0f, 0.3f}, {0.0f, 0.3f}};
constexpr float kArrowRest = 1.0f;
constexpr float kLightSeconds = 0.4f;

// Accepts a null root, since the popup's container may be absent; the result is then an empty
// handle.
template <class T>
Handle<T> ComponentIn(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

// Gives 0 when the store or the bundle product isn't available, which callers treat as no discount
// and hide the badge or text.
int BundleDiscount() {
    IAPManager* store = IAPManager::Instance();
    IAPProductPtr bundle = store ? store->GetProduct(IAPProductID::EnergyChooseOne4) : nullptr;
    return bundle ? bundle->Discount() : 0;
}

// Null without a data manager, a user or pay data; the popup can still be built with a null offer,
// and its count-down is then not started.
std::shared_ptr<EnergyChooseOneData> CurrentOffer() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user && user->PayData() ? user->PayData()->EnergyChooseOneData() : nullptr;
}

// The offer's time left on a count-down, which lets the record go with the player.
void StartOfferCountdown(TimePanel* panel, const std::shared_ptr<EnergyChooseOneData>& data) {
    if (!panel || !data) {
        return;
    }
    panel->Init();
    // The panel keeps the callback, so a shared pointer here would keep the record alive as long
    // as the panel. Once the record is gone the count-down reads 0.
    std::weak_ptr<EnergyChooseOneData> offer = data;
    panel->OnGetRemainSeconds = [offer] {
        auto record = offer.lock();
        return record ? record->GetRemainSeconds() : 0;
    };
    panel->StartUpdateTime();
}

}  // namespace

// ---- a pack ----

void EnergyChooseOneProductPanel::Reload(IAPProductID id) {
    // The base call comes first because the discount below is read from _product. A missing
    // product counts as discount 0, and the badge is switched both ways since a panel may be
    // reloaded with another product.
    ProductPanel::Reload(id);
    if (!_discountNode) {
        _discountNode = ComponentIn<DiscountNode>(&GetObject(), "DiscountNode");
    }
    if (_discountNode) {
        const int discount = _product ? _product->Discount() : 0;
        _discountNode->GetObject().SetActive(discount > 0);
        if (discount > 0) {
            _discountNode->Reload(discount);
        }
    }
}

// Puts the pack's merge energy, after the energy sign, where a product panel has its coin amount.
// Without a label or product the text stays as it was.
void EnergyChooseOneProductPanel::UpdateCoinsLabel() {
    if (!CoinsLabel() || !_product) {
        return;
    }
    CoinsLabel()->SetTextString(std::string(EnergyChooseOneAlert::kEnergySign) + " " +
                                CommonUtil::NumberFormatting(_product->GetRewardCount(RewardType::MergeEnergy)));
}

// ---- the panel inside the energy shop ----

void EnergyChooseOnePanel::Init(std::shared_ptr<EnergyChooseOneData> data) {
    Object& self = GetObject();
    _discountNode = ComponentIn<DiscountNode>(&self, "DiscountNode");
    _timePanel = ComponentIn<TimePanel>(&self, "TimePanel");
    _getButton = ComponentIn<VTButton>(&self, "GetButton");
    _tapLight = Handle<Object>(self.Find("TapLight"));
    const int discount = BundleDiscount();
    if (_discountNode) {
        _discountNode->GetObject().SetActive(discount > 0);
        if (discount > 0) {
            _discountNode->Reload(discount);
        }
    }
    StartOfferCountdown(_timePanel.Get(), data);
    // The check lets Init run again without stacking a second sway on the badge. One round tilts
    // it to 4 degrees and back to 0 in 2 seconds, ending where it began.
    if (_discountNode && !_discountSeq.IsActive()) {
        Handle<Object> badge(&_discountNode->GetObject());
        _discountSeq = Sequence(this)
                           .Append(RotateTo(badge, kBadgeTilt, kBadgeSeconds).Ease(Ease::InOutSine))
                           .Append(RotateTo(badge, 0.0f, kBadgeSeconds).Ease(Ease::InOutSine))
                           .Loops(-1)
                           .RealTime();
    }
}

void EnergyChooseOnePanel::ShowTapLight() {
    if (!_tapLight) {
        return;
    }
    _tapLight->SetActive(true);
    // Starts from fully transparent, so the fade is seen even if the light was left visible.
    // GetOrAdd supplies the opacity group when the template has none.
    _tapLight->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    FadeTo(_tapLight, 1.0f, kLightSeconds).RealTime();
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

// Stops the badge at its current tilt and fades the light out in 0.2 seconds, half the time it
// took to appear. Clearing the sequence lets a later Init start the sway anew.
void EnergyChooseOnePanel::StopAnimation() {
    if (_discountSeq.IsActive()) {
        _discountSeq.Kill();
        _discountSeq = {};
    }
    if (_tapLight) {
        FadeTo(_tapLight, 0.0f, kLightSeconds / 2.0f).RealTime();
    }
    if (_timePanel) {
        _timePanel->DismissInAlert(0.4f);
    }
}

// ---- the popup ----

EnergyChooseOneAlert* EnergyChooseOneAlert::Create() {
    return Create(CurrentOffer());
}

EnergyChooseOneAlert* EnergyChooseOneAlert::Create(std::shared_ptr<EnergyChooseOneData> data) {
    // The callback captures data by reference and moves from it, so it has to run once, before
    // Create returns.
    return BuildAlert<EnergyChooseOneAlert>(kAddress, {kAtlas, CoinShopAlert::kAtlas, TimePanel::kAtlas},
                                            [&](EnergyChooseOneAlert& alert) { alert.Init(std::move(data)); });
}

// The same three atlases that Create lists; a new atlas belongs in both places.
void EnergyChooseOneAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(CoinShopAlert::kAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

std::string EnergyChooseOneAlert::DiscountText(int discount, VTLanguageType language) {
    int shown = discount;
    if (language == VTLanguageType::SimpleChinese || language == VTLanguageType::TraditionalChinese) {
        // Integer division drops the remainder, so a discount of 35 gives 10 - 3 = 7, the same as
        // 30. Other languages show the percentage unchanged.
        shown = 10 - discount / 10;
    }
    return std::to_string(shown);
}

void EnergyChooseOneAlert::Init(std::shared_ptr<EnergyChooseOneData> data) {
    VTAlertBase::Init();
    _data = std::move(data);
    // Drops a transaction left from an earlier showing, which would otherwise be raised when this
    // one closes.
    _purchases.ClearHeld();
    Object& self = GetObject();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    // The order must match kProducts, because the same index picks the panel and its product.
    // Index 3 is the bundle.
    static constexpr const char* kPanels[] = {"Packs/Panel1", "Packs/Panel2", "Packs/Panel3", "Packs/PanelAll"};
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        _panels[i] = ComponentIn<EnergyChooseOneProductPanel>(c, kPanels[i]);
        if (EnergyChooseOneProductPanel* panel = _panels[i].Get()) {
            panel->Init();
            panel->Reload(kProducts[i]);
            // Cleared before adding, so an Init on a reused panel doesn't leave two handlers and
            // start two purchases from one tap.
            panel->OnPurchaseProduct.Clear();
            panel->OnPurchaseProduct.Add(this, &EnergyChooseOneAlert::OnPurchaseProduct);
        }
    }
    _offText = ComponentIn<VTText>(c, "Packs/PanelAll/OffText");
    if (_offText && _panels[3]) {
        const std::string number = DiscountText(BundleDiscount(), VTLanguageManager::CurrentGameLanguage());
        _offText->SetTextString(VTLocalizedText::GetLocalizedStringFormat(kInfoKey, LocalizedFileTag::Merge, number));
        _offText->GetObject().SetActive(BundleDiscount() > 0);
    }
    _topUIPanel = ComponentIn<BaseUIPanel>(&self, "TopUI");
    if (_topUIPanel) {
        _topUIPanel->Init();
    }
    _timePanel = ComponentIn<TimePanel>(c, "TimePanel");
    StartOfferCountdown(_timePanel.Get(), _data);
    _arrow = Handle<Object>(c ? c->Find("Packs/Arrow") : nullptr);
    StartAnimation();
    FitResolution();
    // Listening starts last because the callbacks reach into the panels set up above. They capture
    // this, so the link has to be stopped before the popup goes away.
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode code) { HandlePurchaseFailed(p, code); },
                         [this] { RequestPricesCompleted(); },
                         {}});
}

// The scale is rounded to hundredths and stays at 1 from kBaseWidth up: a width of 1500 gives
// 83.3, so 0.83. The top bar sits outside the container and needs the scale set separately.
void EnergyChooseOneAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    _fitScale = width < kBaseWidth ? std::round(width / kBaseWidth * 100.0f) / 100.0f : 1.0f;
    if (Container()) {
        Container()->SetScale(_fitScale);
    }
    if (_topUIPanel) {
        _topUIPanel->SetUIPanelScale(_fitScale);
    }
}

void EnergyChooseOneAlert::StartAnimation() {
    // Also protects the resting position read below: taken in the middle of a sway, it would shift
    // the arrow's path.
    if (!_arrow || _arrowSeq.IsActive()) {
        return;
    }
    const float a = _arrow->AnchoredPosition().x;
    auto sequence = Sequence(this);
    for (const auto& leg : kArrowLegs) {
        sequence.Append(MoveXTo(_arrow, a + leg[0], leg[1]).Ease(Ease::InOutSine));
    }
    _arrowSeq = sequence.AppendInterval(kArrowRest).Loops(-1).RealTime();
}

void EnergyChooseOneAlert::StopAnimation() {
    if (_arrowSeq.IsActive()) {
        _arrowSeq.Kill();
        _arrowSeq = {};
    }
    if (_arrow) {
        KillTweens(_arrow.Get());
    }
    if (_timePanel) {
        _timePanel->DismissInAlert(1.0f);
    }
}

// Null both for an index outside 0 to 3 and for a panel the template didn't provide.
EnergyChooseOneProductPanel* EnergyChooseOneAlert::Panel(int index) const {
    return index >= 0 && index < static_cast<int>(_panels.size()) ? _panels[index].Get() : nullptr;
}

// Taps are ignored while the popup is disabled or without a product or store. The outcome isn't
// known on return; it arrives later in HandlePurchaseCompleted or HandlePurchaseFailed.
void EnergyChooseOneAlert::OnPurchaseProduct(const IAPProductPtr& product) {
    IAPManager* store = IAPManager::Instance();
    if (!IsEnabled() || !product || !store) {
        return;
    }
    store->Purchase(product, std::make_shared<TAEventPay>(product.get(), static_cast<TAPayScene>(kPaySceneChooseOne)));
}

void EnergyChooseOneAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    _purchases.Completed(transaction);
}

void EnergyChooseOneAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    _purchases.Failed(product, code);
}

void EnergyChooseOneAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    _purchases.CheckPending();
}

void EnergyChooseOneAlert::AlertDidDismiss() {
    // A copy of the pointer is kept because a handler may recycle the popup, and OnRecycle clears
    // the held transaction.
    IAPTransactionPtr bought = _purchases.Held();
    Handle<EnergyChooseOneAlert> self(this);
    if (bought) {
        OnPurchaseCompleted.Raise(bought);
    }
    // A handler may also destroy the popup. The handle is then empty, and the base class must not
    // be called on a dead object.
    if (self) {
        VTAlertBase::AlertDidDismiss();
    }
}

void EnergyChooseOneAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_topUIPanel) {
        _topUIPanel->ShowUI(true);
    }
}

void EnergyChooseOneAlert::PlayDismissAnimation(AlertAnimation animation) {
    // Ends the listening before the closing motion starts, so store callbacks don't reach a popup
    // that is on its way out.
    _store.Stop();
    StopAnimation();
    if (_topUIPanel) {
        _topUIPanel->HiddenUI(true);
    }
    VTAlertBase::PlayDismissAnimation(animation);
}

// Prices can arrive after the panels were filled, so the price labels alone are refreshed, not the
// whole packs.
void EnergyChooseOneAlert::RequestPricesCompleted() {
    for (const auto& panel : _panels) {
        if (panel) {
            panel->UpdatePriceLabel();
        }
    }
}

// The instance may be used again, so neither the last purchase nor the last scene's subscribers
// may carry over.
void EnergyChooseOneAlert::OnRecycle() {
    VTAlertBase::OnRecycle();
    _purchases.ClearHeld();
    OnPurchaseCompleted.Clear();
}

void EnergyChooseOneAlert::OnDestroy() {
    // Covers a popup destroyed without a dismissal, whose store callbacks would still point at it.
    // After a normal close this is a second Stop.
    _store.Stop();
    VTAlertBase::OnDestroy();
}

namespace {
// The names are the ones templates refer to: the type field is set from the prefab, and its close
// button can call CloseButtonAction. The two panel classes below bind nothing, as their children
// are found by path.
const ComponentRegistrar<EnergyChooseOneAlert> kEnergyChooseOneAlert(
    "EnergyChooseOneAlert", [](ComponentFields<EnergyChooseOneAlert>& f) {
        f.Field("type", &EnergyChooseOneAlert::SetType)
            .Operation("CloseButtonAction", &EnergyChooseOneAlert::CloseButtonAction);
    });
const ComponentRegistrar<EnergyChooseOneProductPanel> kEnergyChooseOneProductPanel(
    "EnergyChooseOneProductPanel", [](ComponentFields<EnergyChooseOneProductPanel>&) {});
const ComponentRegistrar<EnergyChooseOnePanel> kEnergyChooseOnePanel("EnergyChooseOnePanel",
                                                                     [](ComponentFields<EnergyChooseOnePanel>&) {});
}  // namespace

}  // namespace lb::merge
