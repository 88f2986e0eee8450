/*
 * Shows how a purchase ended and, when the popup goes, lets the bought rewards appear in the
 * displayed balances. Init sets picture, texts and marks from the product ID and the result; the
 * free functions choose between this popup and a piggy payout and show the choice inside a host
 * alert. The close button and the dismiss animation both call LandRewards, and _landed lets only
 * the first call do the work. If ClaimProductRewards has a listener, the landing is handed to it;
 * otherwise the coin, life and star data are told directly.
 */
#include "economy/shop/PurchaseAlert.h"

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTRawImageWebp.h"
#include "services/ads/AlertVideoButton.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr float kShineTurnSeconds = 6.0f;

// Both ends are inclusive, so a single product has first equal to last.
struct IconRange {
    int first;
    int last;
    const char* address;
};

// Products that share one picture.
constexpr IconRange kSharedIcons[] = {
    {1, 6, "Webp/ProductIcon/Coins.bytes"},
    {22, 22, "Webp/ProductIcon/UnlimitedLives.bytes"},
    {31, 34, "Webp/ProductIcon/SpecialOffer.bytes"},
    {41, 41, "Webp/ProductIcon/PiggyBank_1.bytes"},
    {42, 42, "Webp/ProductIcon/PiggyBank_2.bytes"},
    {43, 43, "Webp/ProductIcon/PiggyBank_3.bytes"},
    {44, 44, "Webp/ProductIcon/PiggyBank_4.bytes"},
    {51, 58, "Webp/ProductIcon/SpecialOffer.bytes"},
    {61, 72, "Webp/ProductIcon/SpecialOffer.bytes"},
    {73, 73, "Webp/ProductIcon/EnergyChooseOne_1.bytes"},
    {74, 74, "Webp/ProductIcon/EnergyChooseOne_2.bytes"},
    {75, 76, "Webp/ProductIcon/EnergyChooseOne_3.bytes"},
    {80, 80, "Webp/ProductIcon/SpecialOffer.bytes"},
    {101, 115, "Webp/ProductIcon/SpecialOffer.bytes"},
};

// A missing node or one without a text is passed over, so a template may leave the label out.
void SetKey(Object* o, const char* key) {
    if (VTText* text = o ? o->Get<VTText>() : nullptr) {
        text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game));
    }
}

}  // namespace

// Packages are tested first and have a picture each, named by their number. Other products go
// through the table: 33 lies within 31 to 34 and gets the special offer picture. An ID found in
// neither gives an empty string, on which Init leaves the template's picture alone.
std::string PurchaseAlert::ProductIconAddress(IAPProductID id) {
    const int v = static_cast<int>(id);
    if (v >= static_cast<int>(IAPProductID::Package_1) && v <= static_cast<int>(IAPProductID::Package_6)) {
        return "Webp/ProductIcon/Bundle_" + std::to_string(v) + ".bytes";
    }
    for (const IconRange& range : kSharedIcons) {
        if (v >= range.first && v <= range.last) {
            return range.address;
        }
    }
    return {};
}

PurchaseAlert* PurchaseAlert::Create(IAPProductID id, bool success, std::vector<RewardPtr> granted) {
    // The lambda holds references to the arguments and moves the rewards out, so it relies on
    // BuildAlert running it before returning, and no more than once.
    return BuildAlert<PurchaseAlert>(kAddress, {kAtlas},
                                     [&](auto& alert) { alert.Init(id, success, std::move(granted)); });
}

// A transaction stands for success here; a failed purchase has to use the other overload with
// `success` false.
PurchaseAlert* PurchaseAlert::Create(const IAPTransaction& transaction) {
    return Create(static_cast<IAPProductID>(transaction.ProductID), true, transaction.GrantedRewards);
}

PiggyPayoutPopup::Make PiggyPayoutPopup::Get() {
    const Make* make = Registered<PiggyPayoutPopup, int, Make>::Find(0, "piggy payout popup");
    return make ? *make : nullptr;
}

// A piggy product falls back to the ordinary popup twice over: when no payout maker is registered,
// and when the maker returns null.
VTAlertBase* CreatePurchaseResult(const IAPTransaction& transaction) {
    if (IAPProductRanges::IsPiggyBank(transaction.ProductID)) {
        if (PiggyPayoutPopup::Make make = PiggyPayoutPopup::Get()) {
            if (VTAlertBase* payout = make()) {
                return payout;
            }
        }
    }
    return PurchaseAlert::Create(transaction);
}

namespace {

// A result shown over `host` (inside it); `closed` runs once it has gone.
template <class T>
T* ShowOver(VTAlertBase& host, T* alert, std::function<void()> closed) {
    // With no alert, `closed` is dropped without being called. A caller that waits for it must
    // check the result for null.
    if (!alert) {
        return nullptr;
    }
    // Subscribed before the alert is shown, so no dismissal can come ahead of the listener.
    // `closed` may be empty.
    alert->OnAlertDidDismiss.Add(&host, [closed = std::move(closed)](VTAlertBase*) {
        if (closed) {
            closed();
        }
    });
    alert->ShowInNode(&host.GetObject(), AlertAnimation::ScaleUp);
    return alert;
}

}  // namespace

VTAlertBase* ShowPurchaseResultInside(VTAlertBase& host, const IAPTransaction& transaction,
                                      std::function<void()> closed) {
    return ShowOver(host, CreatePurchaseResult(transaction), std::move(closed));
}

// Unlike ShowPurchaseResultInside, this shows a PurchaseAlert even for a piggy product, and it can
// report a failure.
PurchaseAlert* PurchaseAlert::ShowInside(VTAlertBase& host, IAPProductID id, bool success,
                                         std::vector<RewardPtr> granted, std::function<void()> closed) {
    return ShowOver(host, Create(id, success, std::move(granted)), std::move(closed));
}

void PurchaseAlert::Init(IAPProductID id, bool success, std::vector<RewardPtr> granted) {
    VTAlertBase::Init();
    _productID = id;
    _purchaseResult = success;
    _granted = std::move(granted);
    // The result fields are set before the container is looked up, so LandRewards has what it
    // needs even when Init returns early below.
    _landed = false;
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    if (!c) {
        return;
    }
    _shineAnimation = Handle<Object>(c->Find("Shine/ShineAnimation"));
    if (const std::string icon = ProductIconAddress(id); !icon.empty()) {
        if (Object* o = c->Find("ProductIcon"); o && o->Get<VTRawImageWebp>()) {
            o->Get<VTRawImageWebp>()->ReloadWebpTextureSync(icon);
        }
    }
    SetKey(c->Find("TitlePlate/TitleLabel"), success ? "IAP.PurchasedSuccessTitle" : "IAP.PurchasedCancelledTitle");
    SetKey(c->Find("Info/InfoLabel"), success ? "IAP.PurchasedSuccess" : "IAP.PurchasedCancelled");
    // Both marks are set each time, so exactly one shows whatever state the template left them in.
    if (Object* mark = c->Find("Info/Success")) {
        mark->SetActive(success);
    }
    if (Object* mark = c->Find("Info/Fail")) {
        mark->SetActive(!success);
    }
}

// A failed purchase lands nothing, and a second call does nothing.
void PurchaseAlert::LandRewards() {
    if (_landed || !_purchaseResult) {
        return;
    }
    // Set before anything is raised or notified: a listener that dismisses this popup leads back
    // here and must find the work done.
    _landed = true;
    IAPManager* store = IAPManager::Instance();
    IAPProductPtr product = store ? store->GetProduct(_productID) : nullptr;
    if (!ClaimProductRewards.IsEmpty()) {
        // The listener takes over the whole landing, so the balances below are neither changed nor
        // notified from here. It receives the granted rewards, or the product's own list when none
        // were handed over; with no product either, the list is empty.
        ClaimProductRewards.Raise(_granted.empty() && product ? product->Rewards() : _granted);
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return;
    }
    if (!_granted.empty()) {
        // Each reward is offered to all three balances without a look at its type.
        for (const RewardPtr& reward : _granted) {
            user->CoinData()->DidDisplayTempReward(reward);
            user->LivesData()->DidDisplayTempReward(reward);
            user->StarData()->DidDisplayTempReward(reward);
        }
    } else if (product) {
        // A purchase handed on from the queue after a restart carries no handles: its kinds are landed whole.
        for (const RewardPtr& reward : product->Rewards()) {
            // A null reward becomes None and matches no branch. For a product with coins and
            // unlimited lives, the coin and life displays are cleared and the stars are left
            // alone.
            const RewardType t = reward ? reward->Type() : RewardType::None;
            if (t == RewardType::Coins) {
                user->CoinData()->ClearTempDisplay();
            } else if (t == RewardType::Life || t == RewardType::UnlimitedLives) {
                user->LivesData()->ClearTempDisplay();
            } else if (t == RewardType::Star) {
                user->StarData()->ClearTempDisplay();
            }
        }
    }
    // Notified once everything has landed, so listeners never see a half-updated set. All three
    // are told, even those that did not change.
    user->CoinData()->NotifyUpdatedCoins();
    user->LivesData()->NotifyUpdatedLives();
    user->StarData()->NotifyUpdatedStars();
}

void PurchaseAlert::CloseButtonAction() {
    // A second press during the dismissal is ignored.
    if (!IsEnabled() || IsDismissing()) {
        return;
    }
    // Landed before the dismissal starts; the call from PlayDismissAnimation then finds _landed
    // set and returns.
    LandRewards();
    DismissAlert();
}

void PurchaseAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_shineAnimation) {
        // Starting from 0 makes the turn a full circle: 360 degrees in 6 seconds, or 60 a second.
        // Linear easing keeps the speed even where one loop meets the next, Beyond360 keeps the
        // full turn from being cut to the shortest way, and -1 repeats it without end.
        _shineAnimation->SetRotation(0.0f);
        RotateTo(_shineAnimation, -360.0f, kShineTurnSeconds, RotateMode::Beyond360)
            .Ease(Ease::Linear)
            .Loops(-1)
            .RealTime();
    }
}

void PurchaseAlert::PlayDismissAnimation(AlertAnimation animation) {
    // The shine fades with the container; a popup that ends without the button still lands its rewards.
    LandRewards();
    VTAlertBase::PlayDismissAnimation(animation);
}

namespace {
const ComponentRegistrar<PurchaseAlert> kPurchaseAlert("PurchaseAlert", [](ComponentFields<PurchaseAlert>& f) {
    // The string is the name under which the close action is registered, so renaming it also
    // affects templates that refer to it.
    f.Field("type", &PurchaseAlert::SetType).Operation("CloseButtonAction", &PurchaseAlert::CloseButtonAction);
});
}  // namespace

}  // namespace lb
