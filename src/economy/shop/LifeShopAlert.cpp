/*
 * Runs the popup where lives are regained by coins, by a video or by buying unlimited time.
 * UpdatedLives picks one of three states and lays out the pieces for it, and a one-second timer
 * calls it again when the lives change. Store answers arrive through _store, which is released
 * while the coin shop is open inside and taken up again when that closes. Purchases that cannot be
 * presented at once wait in the app's pending list, which is checked when the popup has appeared
 * and after each purchase popup closes. Most steps check for absent nodes or player data and then
 * do less.
 */
#include "economy/shop/LifeShopAlert.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr float kShineTurnSeconds = 8.0f;
// The refill button's x when the video button stands next to it; alone it sits at 0.
constexpr float kRefillBesideVideoX = -200.0f;
constexpr int32_t kCoinConsumeRefillLives = 1;
constexpr int32_t kVideoSceneFreeLife = 4;

// Where the pieces stand in each state (design units of the sheet).
struct StateLayout {
    float lifeLabelY;
    float lifeIconY;
    float infoY;
    const char* infoKey;
    // Also decides whether the one-second countdown runs.
    bool showTime;
    // Also decides whether the video button is considered at all.
    bool showRefill;
    bool showPlay;
};
constexpr StateLayout kUnlimitedLayout{8.0f, 55.0f, -205.0f, "LifeStore.tip_3", true, false, true};
constexpr StateLayout kFullLayout{-4.0f, 55.0f, -205.0f, "LifeStore.tip_1", false, false, true};
constexpr StateLayout kRefillingLayout{-4.0f, 110.0f, -85.0f, "LifeStore.tip_2", true, true, false};

void Show(const Handle<Object>& o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

void SetKey(Object* o, const char* key) {
    if (VTText* text = o ? o->Get<VTText>() : nullptr) {
        text->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Game));
    }
}

// Used for both the button's label and the charge. No config, or a negative setting, gives 0.
int32_t RefillPrice() {
    DataConfig* config = DataConfig::Instance();
    return config ? std::max(config->GetGameCfg().RefillLifeCoins, 0) : 0;
}

}  // namespace

LifeShopAlert* LifeShopAlert::Create(TAPayScene payScene) {
    // The same three atlases are loaded in LoadResources; a change to one list belongs in the
    // other.
    return BuildAlert<LifeShopAlert>(kAddress, {kAtlas, CoinShopAlert::kAtlas, kVideoAtlas},
                                     [&](auto& alert) { alert.Init(payScene); });
}

void LifeShopAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(CoinShopAlert::kAtlas);
    LoadSpriteAtlas(kVideoAtlas);
}

float LifeShopAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? kPadScale : 1.0f;
}

void LifeShopAlert::Init(TAPayScene payScene) {
    VTAlertBase::Init();
    _payScene = payScene;
    _didClickPlay = false;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Stays null without a user, and the lives, video and refill steps then return early.
    _livesData = user ? user->LivesData() : nullptr;
    Object& self = GetObject();
    if (Object* role = self.Find("AlertRoleWebp")) {
        _roleImage = Handle<AlertRole>(role->Get<AlertRole>());
        if (_roleImage) {
            _roleImage->Init();
            _roleImage->SetScale(
                AlertContainerScale(),
                AlertContainerScale() * (VTDeviceUtil::IsPadResolution() ? AlertRoleScaleForPad : 1.0f));
        }
    }
    if (Object* top = self.Find("TopUI")) {
        _topUIPanel = Handle<Object>(top);
        if (VTDeviceUtil::IsPadResolution()) {
            top->SetLocalScale2D(glm::vec2(kPadTopScale));
        }
        if (Object* coins = top->Find("CoinPanel")) {
            _coinPanel = Handle<CoinPanel>(coins->Get<CoinPanel>());
            if (_coinPanel) {
                _coinPanel->Init();
                // Coins are hidden when there is nothing to refill. With a maximum of 5, five
                // lives hide the panel and four show it. This is decided once here; UpdatedLives
                // doesn't revisit it.
                const bool hide = _livesData && (_livesData->IsInUnlimitedReal() ||
                                                 _livesData->DispalyLives() > LivesData::MaxLives() - 1);
                coins->SetActive(!hide);
            }
        }
    }
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    auto find = [&](const char* path) { return Handle<Object>(c ? c->Find(path) : nullptr); };
    auto text = [&](const char* path) {
        Object* o = c ? c->Find(path) : nullptr;
        return Handle<VTText>(o ? o->Get<VTText>() : nullptr);
    };
    _lifeShine = find("LifeShine");
    _shineAnimation = find("LifeShine/ShineAnimation");
    _lifeIcon = find("LifeIcon");
    _lifeLabel = text("LifeIcon/LifeLabel");
    _infoNode = find("Info");
    _infoLabel = text("Info/InfoLabel");
    _timeLabel = text("Info/TimeLabel");
    _refillButton = find("RefillButton");
    if (Object* video = c ? c->Find("VideoButton") : nullptr) {
        _videoButton = Handle<LifeVideoButton>(video->Get<LifeVideoButton>());
    }
    _playButton = find("PlayButton");
    _unlimitedLivesPanel = Handle<Object>(self.Find("UnlimitedLivesPanel"));
    if (Object* price = self.Find("UnlimitedLivesPanel/BuyButton/PriceLabel")) {
        _unlimitedLifePrice = Handle<VTText>(price->Get<VTText>());
    }
    // The inner function lets a missing container, node or text all end as null, so one check
    // covers the three.
    if (VTText* count = c ? [&] {
            Object* o = c->Find("RefillButton/Refill/CoinCount");
            return o ? o->Get<VTText>() : nullptr;
        }()
                          : nullptr) {
        count->SetTextString(CoinsText(RefillPrice()));
    }
    SetKey(c ? c->Find("PlayButton/ButtonTitle") : nullptr, "LifeStore.play");
    SetKey(c ? c->Find("TitlePlate/TitleLabel") : nullptr, "LifeStore.title");
    SetKey(c ? c->Find("RefillButton/Refill/Title") : nullptr, "LifeStore.refill");
    SetKey(self.Find("UnlimitedLivesPanel/Label"), "LifeStore.unlimited");
    IAPManager* store = IAPManager::Instance();
    // Null when there is no store; the price text is then left alone and BuyUnlimitedLifeAction
    // does nothing.
    _unlimitedLifeProduct = store ? store->GetProduct(IAPProductID::UnlimitedLives2HR) : nullptr;
    UpdatedUnlimitedLifePrice();
    // Needs the handles bound above, since it places and fills them at once.
    UpdatedLives();
    ListenToStore();
}

// Called from Init and again when the inner coin shop closes. The third callback refreshes the
// price, which may arrive after the popup was built.
void LifeShopAlert::ListenToStore() {
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode code) { HandlePurchaseFailed(p, code); },
                         [this] { UpdatedUnlimitedLifePrice(); },
                         {}});
}

void LifeShopAlert::UpdatedUnlimitedLifePrice() {
    if (_unlimitedLifeProduct && _unlimitedLifePrice) {
        _unlimitedLifePrice->SetTextString(_unlimitedLifeProduct->Price());
    }
}

void LifeShopAlert::UpdatedLives() {
    // StartUpdateLifeTime does nothing while a timer runs, so the old one has to go before the new
    // state can start its own.
    StopUpdateLifeTime();
    if (!_livesData) {
        return;
    }
    const int lives = _livesData->DispalyLives();
    const bool unlimited = _livesData->IsDisplayInUnlimited();
    // Unlimited time wins over the count. With a maximum of 5 and no unlimited time, five lives
    // mean Full and four mean Refilling.
    _state = unlimited ? State::Unlimited : lives > LivesData::MaxLives() - 1 ? State::Full : State::Refilling;
    const StateLayout& layout = _state == State::Unlimited ? kUnlimitedLayout
                                : _state == State::Full    ? kFullLayout
                                                           : kRefillingLayout;
    if (_lifeLabel) {
        _lifeLabel->SetTextString(unlimited ? "\u221E" : std::to_string(lives));
        _lifeLabel->SetAnchoredPositionY(layout.lifeLabelY);
    }
    // The shine sits behind the same spot as the icon, so both take the same height and keep their
    // own x.
    for (const Handle<Object>& o : {_lifeShine, _lifeIcon}) {
        if (o) {
            o->SetAnchoredPosition({o->AnchoredPosition().x, layout.lifeIconY});
        }
    }
    if (_infoNode) {
        _infoNode->SetAnchoredPosition({_infoNode->AnchoredPosition().x, layout.infoY});
    }
    if (_infoLabel) {
        _infoLabel->SetTextString(VTLocalizedText::GetLocalizedString(layout.infoKey, LocalizedFileTag::Game));
    }
    Show(_timeLabel ? Handle<Object>(&_timeLabel->GetObject()) : Handle<Object>(), layout.showTime);
    Show(_refillButton, layout.showRefill);
    Show(_playButton, layout.showPlay);
    // Must be set before the countdown starts below: its first tick runs at once and compares
    // against this value, and an old one would send it straight back here.
    _currentLives = lives;
    if (layout.showRefill) {
        // This call may also move the refill button, depending on whether a video is offered.
        UpdateVideoButton(true);
    } else if (_videoButton) {
        _videoButton->GetObject().SetActive(false);
    }
    if (layout.showTime) {
        StartUpdateLifeTime();
    }
}

void LifeShopAlert::UpdateVideoButton(bool autoCacheVideo) {
    if (!_livesData || !_videoButton) {
        return;
    }
    // Lives may have filled up since the last layout. UpdatedLives then hides this button and, as
    // neither of those states shows the refill, doesn't call back here.
    if (_livesData->IsDisplayInUnlimited() || _livesData->DispalyLives() >= LivesData::MaxLives()) {
        UpdatedLives();
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    AdData* ads = user ? user->AdData().get() : nullptr;
    VideoAdData* record = ads ? ads->LifeStoreVideoAdData().get() : nullptr;
    // Without the ad service or the player's record no video is offered; the refill stands alone.
    const bool offered = record && AdManager::Instance();
    _videoButton->GetObject().SetActive(offered);
    if (_refillButton) {
        // Centred when alone, 200 to the left when the video button is there too.
        _refillButton->SetAnchoredPosition({offered ? kRefillBesideVideoX : 0.0f, _refillButton->AnchoredPosition().y});
    }
    if (!offered) {
        SetLoadingVideoAd(false);
        return;
    }
    if (ads->IsVideoAdsActive() && record->IsActive()) {
        // Runs before the remaining count is read, so a reset that is due counts straight away.
        record->CheckResetWatchedCount();
        if (record->GetRemainCount() > 0) {
            RefreshVideoButton(_videoButton.Get(), autoCacheVideo);
            return;
        }
        Diagnostics::Log(LogLevel::Info, "life shop: no videos left today");
    }
    // Reached when video ads are inactive or none remain: the button stays visible but cannot be
    // pressed.
    _videoButton->ShowWatchTitle();
    _videoButton->SetEnabled(false);
}

void LifeShopAlert::VideoAction() {
    // The Full and Unlimited states take no extra life, so a press outside Refilling is ignored.
    if (IsEnabled() && !VideoPlaying() && _state == State::Refilling) {
        ShowVideoAd();
    }
}

void LifeShopAlert::ClaimVideoAdReward() {
    // Placed ahead of the checks, so it runs even when no life can be given.
    EnableMenuForVideoAd();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    VideoAdData* record = user && user->AdData() ? user->AdData()->LifeStoreVideoAdData().get() : nullptr;
    if (!record || !_livesData) {
        return;
    }
    // The record is told of the watch before its count is read for the report.
    record->DidWatchCompleted();
    TAManager::VideoAdCompleted(
        TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneFreeLife), record->WatchedCount()));
    _livesData->Add(1, false, true);
    // Follows both changes, so the watched video and the new life are saved together.
    DataManager::SaveUserData();
    // The new life can change the state: going from 4 to a maximum of 5 hides the refill and video
    // buttons and shows Play.
    UpdatedLives();
}

// Swaps the life icon along with the button's own state, so a switched-off button also looks
// switched off.
void LifeVideoButton::SetEnabled(bool enabled) {
    AlertVideoButton::SetEnabled(enabled);
    if (Object* icon = GetObject().Find(kLifeIcon); icon && icon->Get<VTImage>()) {
        icon->Get<VTImage>()->SetAtlasName(enabled ? "LifeShopAlert-life_1" : "LifeShopAlert-life_2");
    }
}

void LifeShopAlert::StartUpdateLifeTime() {
    // Both UpdatedLives and PlayShowAnimation ask for the countdown; this keeps the second request
    // from adding another timer.
    if (_updateTimeCoroutine.IsRunning()) {
        return;
    }
    // Fills the label now instead of a second from now.
    UpdateLifeTime();
    // The update above can itself move the popup to Full, which has no countdown.
    if (_state == State::Full) {
        return;
    }
    _updateTimeCoroutine = GetWorld().Timers().Every(
        this, 1.0f, [this] { UpdateLifeTime(); }, kRepeatForever, Clock::Real);
}

void LifeShopAlert::StopUpdateLifeTime() {
    _updateTimeCoroutine.Stop();
    _updateTimeCoroutine = {};
}

void LifeShopAlert::UpdateLifeTime() {
    if (!_livesData || !_timeLabel || _state == State::Full) {
        return;
    }
    // Brings the lives up to date first, so the comparison below sees a life that has just come
    // back.
    _livesData->UpdateLives();
    const bool unlimited = _state == State::Unlimited;
    // In unlimited time the change to look for is the end of the window; otherwise it is a count
    // that differs from the one laid out.
    const bool changed = unlimited ? !_livesData->IsDisplayInUnlimited() : _livesData->DispalyLives() != _currentLives;
    if (changed) {
        // A life came back or the window ended: lay the shop out for its new state.
        UpdatedLives();
        return;
    }
    const double seconds = unlimited ? _livesData->GetDisplayUnlimitedTime() : _livesData->GetDisplayNextLivesTime();
    _timeLabel->SetTextString(
        CommonUtil::TimeFormatting(static_cast<long long>(std::ceil(std::max(seconds, 0.0))), true));
}

void LifeShopAlert::RefillAction() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // An open coin shop also blocks the refill, so one press cannot open a second shop.
    if (!IsEnabled() || !user || !_livesData || _coinShop) {
        return;
    }
    const int32_t price = RefillPrice();
    // When the coins cannot be taken, the coin shop opens on top and the lives stay as they are.
    if (!user->CoinData()->Use(price, true)) {
        OpenCoinShopInside();
        return;
    }
    // A tick after the refill would see the new count and lay the popup out as Full while it is
    // closing.
    StopUpdateLifeTime();
    _livesData->Refill(true);
    // One save covers the coins spent and the lives gained.
    DataManager::SaveUserData();
    // Only the number is updated; the buttons keep their places while the popup leaves.
    if (_lifeLabel) {
        _lifeLabel->SetTextString(std::to_string(_livesData->DispalyLives()));
    }
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeRefillLives), price));
    // Raised before the dismissal begins, while the popup is still in place.
    OnLifeShopAlertDidRefill.Raise();
    DismissAlert();
}

void LifeShopAlert::OpenCoinShopInside() {
    CoinShopAlert* shop = CoinShopAlert::Create(_payScene, nullptr, false);
    // Returns before anything is detached, so a shop that fails to open leaves this popup
    // listening as before.
    if (!shop) {
        return;
    }
    // The coin shop takes the store's and the videos' answers while it is open.
    _store.Stop();
    RemoveAdListener();
    _coinShop = Handle<CoinShopAlert>(shop);
    // What is bought in the inner shop is presented by this popup, with the rewards the
    // transaction already carries.
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& transaction) {
        if (transaction) {
            ShowPurchaseAlert(static_cast<IAPProductID>(transaction->ProductID), true, transaction->GrantedRewards);
        }
    });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // Cleared first, because RefillAction and CheckPendingTransactions hold back while it is
        // set.
        _coinShop = {};
        if (_coinPanel) {
            _coinPanel->UpdatedCoinsImmediately();
        }
        // If this popup is leaving as well, it must not start listening again: Dismiss has already
        // let go of the store.
        if (!IsDismissing()) {
            ListenToStore();
            AddAdListener();
            // Only a button on display is refreshed; in the other states it stays hidden.
            if (_videoButton && _videoButton->GetObject().ActiveSelf()) {
                UpdateVideoButton(true);
            }
        }
    });
    shop->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void LifeShopAlert::BuyUnlimitedLifeAction() {
    IAPManager* store = IAPManager::Instance();
    if (!IsEnabled() || !store || !_unlimitedLifeProduct) {
        return;
    }
    // The outcome comes back through HandlePurchaseCompleted or HandlePurchaseFailed, not from
    // this call.
    store->Purchase(_unlimitedLifeProduct, std::make_shared<TAEventPay>(_unlimitedLifeProduct.get(), _payScene));
}

void LifeShopAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    // Set before the dismissal, so the choice is known by the time the popup starts to close.
    _didClickPlay = true;
    DismissAlert();
}

void LifeShopAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    const int32_t id = transaction->ProductID;
    // Such purchases are queued rather than dropped: the popup isn't fully shown yet, another
    // purchase popup is open, or the product is of a kind not presented here.
    if (!IsDidShow() || _purchaseAlert || IAPProductRanges::IsMysterGift(id) || IAPProductRanges::IsMergeProduct(id)) {
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->AddPendingTransaction(transaction);
        }
        return;
    }
    // A listener may destroy this popup while handling the event. The handle is then empty, and
    // the dismissal is skipped.
    Handle<LifeShopAlert> self(this);
    OnPurchaseCompleted.Raise(transaction);
    if (self) {
        DismissAlert();
    }
}

void LifeShopAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    // Only a purchase the player cancelled opens the failure popup from here; other codes change
    // nothing on screen.
    if (product && code == VTIAPErrorCode::UserCancelled && !_purchaseAlert) {
        ShowPurchaseAlert(product->ID(), false, {});
    }
}

void LifeShopAlert::ShowPurchaseAlert(IAPProductID id, bool success, std::vector<RewardPtr> granted) {
    _purchaseAlert = Handle<PurchaseAlert>(PurchaseAlert::ShowInside(*this, id, success, std::move(granted), [this] {
        // Cleared before the pending check below, which would otherwise see a purchase popup still
        // open and stop.
        _purchaseAlert = {};
        if (_coinPanel) {
            _coinPanel->UpdatedCoins();
        }
        UpdatedLives();
        // Takes the next waiting purchase, so several queued ones appear one after another, each
        // when the one before it closes.
        CheckPendingTransactions();
    }));
}

void LifeShopAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    // All of these come before the take, so a purchase that cannot be shown yet stays in the list.
    if (!purchases || _purchaseAlert || _coinShop || IsDismissing() || !IsDidShow()) {
        return;
    }
    IAPTransactionPtr next = purchases->TakeFirstPendingTransaction();
    if (!next) {
        return;
    }
    // A piggy bank purchase goes to the listeners and closes this popup instead of being presented
    // in it. The handle guards against a listener destroying the popup.
    if (IAPProductRanges::IsPiggyBank(next->ProductID)) {
        Handle<LifeShopAlert> self(this);
        OnPurchaseCompleted.Raise(next);
        if (self) {
            DismissAlert();
        }
        return;
    }
    ShowPurchaseAlert(static_cast<IAPProductID>(next->ProductID), true, next->GrantedRewards);
}

void LifeShopAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    // Presents purchases that came in while the popup was still appearing. It follows the base
    // call because the check requires IsDidShow().
    CheckPendingTransactions();
}

void LifeShopAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_roleImage) {
        _roleImage->ShowInAlert();
    }
    if (_topUIPanel) {
        SlideTopBar(_topUIPanel.Get(), true);
    }
    if (_shineAnimation) {
        // Ends an earlier turn and returns to 0, so showing again doesn't stack two rotations.
        KillTweens(_shineAnimation.Get());
        _shineAnimation->SetRotation(0.0f);
        // As an angle, -360 equals 0, so Beyond360 is what makes this a full turn. It takes 8 s at
        // an even speed and repeats without end.
        RotateTo(_shineAnimation, -360.0f, kShineTurnSeconds, RotateMode::Beyond360)
            .Ease(Ease::Linear)
            .Loops(-1)
            .RealTime();
    }
    // Init may have started the countdown already, in which case this does nothing.
    if (_state != State::Full) {
        StartUpdateLifeTime();
    }
}

void LifeShopAlert::PlayDismissAnimation(AlertAnimation animation) {
    if (_roleImage) {
        _roleImage->DismissInAlert();
    }
    if (_topUIPanel) {
        SlideTopBar(_topUIPanel.Get(), false);
    }
    // Keeps a tick from rearranging the popup while it slides away.
    StopUpdateLifeTime();
    VTAlertBase::PlayDismissAnimation(animation);
}

void LifeShopAlert::Dismiss(AlertAnimation animation) {
    // Ignored while the popup is still appearing or already leaving, so repeated taps close it
    // once.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    // From here on store answers no longer reach this popup.
    _store.Stop();
    VTAlertBase::Dismiss(animation);
}

bool LifeShopAlert::IsTouchInside(glm::vec2 world) const {
    if (VTAlertBase::IsTouchInside(world)) {
        return true;
    }
    // This panel is found from the popup's root, not its container, so it needs its own test;
    // without it a tap there could count as a tap outside. A hidden panel doesn't count.
    const Object* panel = _unlimitedLivesPanel.Get();
    return panel && panel->ActiveInHierarchy() && panel->LocalRect().Contains(panel->WorldToLocal(world));
}

void LifeShopAlert::OnRecycle() {
    // Subscribers are removed as well, so the next use of this object doesn't call those of the
    // last one.
    VideoAdAlert::OnRecycle();
    OnLifeShopAlertDidRefill.Clear();
    OnPurchaseCompleted.Clear();
}

void LifeShopAlert::OnDestroy() {
    // Stopped before the base clean-up, because the store callbacks use this object.
    _store.Stop();
    VideoAdAlert::OnDestroy();
}

namespace {
const ComponentRegistrar<LifeShopAlert> kLifeShopAlert("LifeShopAlert", [](ComponentFields<LifeShopAlert>& f) {
    f.Field("type", &LifeShopAlert::SetType)
        .Operation("CloseButtonAction", &LifeShopAlert::CloseButtonAction)
        .Operation("RefillAction", &LifeShopAlert::RefillAction)
        .Operation("BuyUnlimitedLifeAction", &LifeShopAlert::BuyUnlimitedLifeAction)
        .Operation("PlayAction", &LifeShopAlert::PlayAction)
        .Operation("VideoAction", &LifeShopAlert::VideoAction);
});
// A separate registration, because Init looks this component up on the VideoButton node by its own
// type.
const ComponentRegistrar<LifeVideoButton> kLifeVideoButton("LifeVideoButton", [](ComponentFields<LifeVideoButton>& f) {
    f.Field("onClick", &LifeVideoButton::SetOperation);
});
}  // namespace

}  // namespace lb
