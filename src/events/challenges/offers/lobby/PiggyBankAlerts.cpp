/*
 * Runs the piggy bank's screens on one shared record, which they ask offer_lobby for whenever they
 * need it. Coins go in when the save popup is initialised, the main popup shows how full the bank
 * is and starts the store purchase, and the reward popup pays the coins out on its tap. Record and
 * save are updated before the coins are seen to move, so the animations only show what has already
 * happened. Template parts are looked up by path into handles, and a part that is missing is
 * skipped.
 */
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/UserData.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/RewardViews.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/core/VTScheduler.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr const char* kOpen = "Open";
constexpr const char* kIdle = "Idle";
constexpr const char* kSaveCoins = "SaveCoins";
constexpr float kPopSeconds = 0.3f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kHideFadeSeconds = 0.15f;
constexpr float kHideScaleSeconds = 0.25f;
constexpr float kAddLabelX = 480.0f;
constexpr float kBubbleRestY = 250.0f;

// A missing root, path or component all give an empty handle, so callers need a single test before
// use.
template <class T>
Handle<T> Find(Object* root, const char* path) {
    Object* o = root ? root->Find(path) : nullptr;
    return Handle<T>(o ? o->Get<T>() : nullptr);
}

Object* ContainerOf(const VTAlertBase& alert) {
    return alert.Container() ? &alert.Container()->GetObject() : nullptr;
}

void SetText(Object* root, const char* path, const std::string& text) {
    if (VTText* label = Find<VTText>(root, path).Get()) {
        label->SetTextString(text);
    }
}

// Adds the opacity group when the object has none, so it works on template parts that were never
// faded before.
void SetAlpha(Object& o, float alpha) {
    o.GetOrAdd<OpacityGroup>().SetAlpha(alpha);
}

// Grows from nothing while it fades in (real time).
void PopIn(const Handle<Object>& part, float delay) {
    if (!part) {
        return;
    }
    // Scale and alpha drop to zero at once, not after the delay, so the part stays invisible while
    // it waits for its turn.
    part->SetActive(true);
    part->SetLocalScale2D(glm::vec2(0.0f));
    SetAlpha(*part, 0.0f);
    ScaleTo(part, 1.0f, kPopSeconds).Ease(Ease::OutBack).Delay(delay).RealTime();
    FadeTo(part, 1.0f, kFadeSeconds).Ease(Ease::OutSine).Delay(delay).RealTime();
}

// The coins in plain digits with the coin where the shop's counts have it: before them, or after them in Arabic.
std::string PlainCoinsText(int coins) {
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        return std::to_string(coins) + " " + kCoinSign;
    }
    return std::string(kCoinSign) + " " + std::to_string(coins);
}

void FadeOut(const Handle<Object>& part, float seconds) {
    if (part) {
        FadeTo(part, 0.0f, seconds).Ease(Ease::OutSine).RealTime();
    }
}

}  // namespace

// The minimum sits at the middle of the bar whatever the amounts are, so each half has its own
// scale. With a minimum of 1000 and a capacity of 3000, 500 coins give 0.25, 1000 give 0.5 and
// 2000 give 0.75. With no minimum and no coins the bar is empty.
float PiggyProgress(int coins, int minCoins, int maxCoins) {
    float value = 0.0f;
    if (coins > minCoins && maxCoins > minCoins) {
        value = 0.5f + 0.5f * static_cast<float>(coins - minCoins) / static_cast<float>(maxCoins - minCoins);
    } else if (coins > minCoins) {
        value = 1.0f;  // past a minimum that is also the capacity
    } else if (minCoins > 0) {
        value = 0.5f * static_cast<float>(coins) / static_cast<float>(minCoins);
    }
    // Coins beyond the capacity would pass the end: 3500 in the same example gives 1.125, which is
    // cut to 1.
    return std::clamp(value, 0.0f, 1.0f);
}

// --- PBMainButton ---

void PBMainButton::Init() {
    Object& self = GetObject();
    _okLabel = Handle<Object>(self.Find("OKLabel"));
    _priceLabel = Find<VTText>(&self, "PriceLabel");
    _priceLabelDisable = Find<VTText>(&self, "PriceLabelDisable");
    _image = Handle<Object>(self.Find("NormalImage"));
    _disabledImage = Handle<Object>(self.Find("DisabledImage"));
}

// Both labels get the text, including the hidden one, so switching between the enabled and
// disabled look needs no new price.
void PBMainButton::UpdatePrice(const std::string& text) {
    for (VTText* label : {_priceLabel.Get(), _priceLabelDisable.Get()}) {
        if (label) {
            label->SetTextString(text);
        }
    }
}

// Sets every part on each call, so the button can go from one look to another without leftovers of
// the last. The two pictures exclude each other; the labels are chosen by the caller.
void PBMainButton::Show(bool enabled, bool ok, bool price, bool disabledPrice) {
    if (_image) {
        _image->SetActive(enabled);
    }
    if (_disabledImage) {
        _disabledImage->SetActive(!enabled);
    }
    if (_okLabel) {
        _okLabel->SetActive(ok);
    }
    if (_priceLabel) {
        _priceLabel->GetObject().SetActive(price);
    }
    if (_priceLabelDisable) {
        _priceLabelDisable->GetObject().SetActive(disabledPrice);
    }
}

void PBMainButton::SetPurchasable() {
    Show(true, false, true, false);
}

void PBMainButton::SetUnpurchasable() {
    Show(false, false, false, true);
}

void PBMainButton::SetIsNewPig() {
    Show(true, true, false, false);
}

bool PBMainButton::IsPriceShown() const {
    return _priceLabel && _priceLabel->GetObject().ActiveSelf();
}

bool PBMainButton::IsOkShown() const {
    return _okLabel && _okLabel->ActiveSelf();
}

// --- PBBuyTip ---

void PBBuyTip::Init(int minCoins) {
    // With no minimum to name, the bubble keeps the text its template came with.
    if (minCoins == 0) {
        return;
    }
    if (auto* info = Find<VTLocalizedText>(&GetObject(), "Info").Get()) {
        info->SetLocalizedFormat("PiggyBank.collectInfo_2", LocalizedFileTag::Game, minCoins);
    }
}

// Running tweens are killed first: a hide still under way ends by deactivating the bubble, which
// would take away the one just shown.
void PBBuyTip::ShowAction() {
    Handle<Object> self(&GetObject());
    KillTweens(this);
    _shown = true;
    self->SetActive(true);
    self->SetLocalScale2D(glm::vec2(0.0f));
    SetAlpha(*self, 0.0f);
    ScaleTo(self, 1.0f, kPopSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(self, 1.0f, kFadeSeconds).Ease(Ease::OutSine).RealTime();
}

// The shown flag flips at once rather than when the tweens end, so a tap during the closing opens
// the bubble again. The object is switched off by the scale tween, the longer of the two at 0.25 s
// against 0.15 s for the fade.
void PBBuyTip::HiddenAction() {
    Handle<Object> self(&GetObject());
    KillTweens(this);
    _shown = false;
    FadeTo(self, 0.0f, kHideFadeSeconds).Ease(Ease::OutSine).RealTime();
    ScaleTo(self, 0.0f, kHideScaleSeconds).Ease(Ease::OutSine).RealTime().Then(this, [self] {
        if (self) {
            self->SetActive(false);
        }
    });
}

// --- PBMainAlert ---

PBMainAlert* PBMainAlert::Create(events::PiggyBankState state) {
    return BuildAlert<PBMainAlert>(kAddress, {kAtlas}, [state](PBMainAlert& alert) { alert.Init(state); });
}

PBMainAlert* PBMainAlert::Create(World& world, events::PiggyBankState state) {
    return BuildAlert<PBMainAlert>(world, kAddress, {kAtlas}, [state](PBMainAlert& alert) { alert.Init(state); });
}

void PBMainAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

// Fills the popup from the record as it stands now: first the ordinary look for any amount of
// coins, then the changes for a new pig on top. Without a container or a record it stops early and
// leaves the template as it is.
void PBMainAlert::Init(events::PiggyBankState state) {
    VTAlertBase::Init();
    _state = state;
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    IAPManager* store = IAPManager::Instance();
    // The product stays null without a record or a store; the price is then blank, the badge
    // hidden, and Buy does nothing.
    _product = piggy && store ? store->GetProduct(static_cast<IAPProductID>(piggy->GetActiveProductID())) : nullptr;
    Object* c = ContainerOf(*this);
    if (!c || !piggy) {
        return;
    }
    const int coins = piggy->CurrentCoins();
    const int minCoins = piggy->MinCoins();
    const int maxCoins = piggy->MaxCoins();
    _bar = Find<Slider>(c, "Progress/Bar");
    if (_bar) {
        _bar->SetInteractable(false);
        // The bar is for display only: it takes no input, and its value is set without telling
        // listeners.
        _bar->SetValueSilently(PiggyProgress(coins, minCoins, maxCoins));
    }
    SetText(c, "Progress/Min/Label", std::to_string(minCoins));
    SetText(c, "Progress/Max/Label", std::to_string(maxCoins));
    // The badge says nothing for a product without a discount.
    if (auto* badge = Find<DiscountNode>(c, "DiscountNode").Get()) {
        const int discount = _product ? _product->Discount() : 0;
        badge->GetObject().SetActive(discount > 0);
        if (discount > 0) {
            badge->Reload(discount);
        }
    }
    auto* info = Find<VTLocalizedText>(c, "Info").Get();
    if (info) {
        // Three texts follow the coins: still below what can be bought, which names the minimum;
        // buyable but not full; and full.
        if (!piggy->IsPurchasable()) {
            info->SetLocalizedFormat("PiggyBank.collectInfo_1", LocalizedFileTag::Game, minCoins);
        } else {
            info->SetLocalized(piggy->IsFull() ? "PiggyBank.collectInfo_4" : "PiggyBank.collectInfo_3",
                               LocalizedFileTag::Game);
        }
    }
    if (VTImage* pig = Find<VTImage>(c, "Pig").Get()) {
        pig->SetAtlasName("PBMainAlert-Pig-" + std::to_string(piggy->PiggyID()));
    }
    const bool showCoins = coins > 0 && state != events::PiggyBankState::NewPig;
    if (Object* current = c->Find("CurrentCoins")) {
        current->SetActive(showCoins);
        SetText(current, "Count", CoinsText(coins));
    }
    // Looked up and initialised once, so a repeated Init keeps the same button and only refreshes
    // its price and look.
    if (!_mainButton) {
        _mainButton = Find<PBMainButton>(c, "MainButton");
        if (_mainButton) {
            _mainButton->Init();
        }
    }
    if (_mainButton) {
        _mainButton->UpdatePrice(_product ? _product->Price() : std::string());
        if (piggy->IsPurchasable()) {
            _mainButton->SetPurchasable();
        } else {
            _mainButton->SetUnpurchasable();
        }
    }
    // Has to come last, because it overrides the info text, the button and the badge set above. A
    // new pig has nothing to sell yet, so progress and discount go and the button shows its OK
    // label instead of a price.
    if (state == events::PiggyBankState::NewPig) {
        if (Object* progress = c->Find("Progress")) {
            progress->SetActive(false);
        }
        if (info) {
            info->SetLocalized("PiggyBank.unlockInfo", LocalizedFileTag::Game);
        }
        if (_mainButton) {
            _mainButton->SetIsNewPig();
        }
        if (Object* badge = c->Find("DiscountNode")) {
            badge->SetActive(false);
        }
    }
}

float PBMainAlert::Progress() const {
    return _bar ? _bar->Value() : 0.0f;
}

// Prices may arrive from the store after the popup was built. Only the text is refreshed; whether
// the button is enabled depends on the coins, not on the price.
void PBMainAlert::HandlePricesCompleted() {
    if (_mainButton && _product) {
        _mainButton->UpdatePrice(_product->Price());
    }
}

// One button serves three cases: it closes the popup for a new pig, explains the minimum while the
// coins are too few, and otherwise buys. A piggy bank that is purchasable but answers no to CanBuy
// ignores the tap. Taps before the popup is fully shown or while it closes are dropped.
void PBMainAlert::BuyAction() {
    if (!IsEnabled() || !IsDidShow() || IsDismissing()) {
        return;
    }
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    if (_state == events::PiggyBankState::NewPig) {
        CloseButtonAction();
    } else if (!piggy || !piggy->IsPurchasable()) {
        ShowTipAction();
    } else if (piggy->CanBuy()) {
        Buy(_product, TAPayScene::PiggyBank);
    }
}

// Works as a toggle, so a second tap hides the bubble. The bubble is looked up and given its
// minimum on first use and then kept.
void PBMainAlert::ShowTipAction() {
    if (_buyTip && _buyTip->IsShown()) {
        _buyTip->HiddenAction();
        return;
    }
    if (!_buyTip) {
        _buyTip = Find<PBBuyTip>(ContainerOf(*this), "BuyTip");
        events::PiggyBankData* piggy = offer_lobby::PiggyBank();
        if (_buyTip) {
            _buyTip->Init(piggy ? piggy->MinCoins() : 0);
        }
    }
    if (_buyTip) {
        _buyTip->ShowAction();
    }
}

// A tap elsewhere in the popup puts the bubble away and does nothing more.
void PBMainAlert::OnAlertClickedInside() {
    if (_buyTip && _buyTip->IsShown()) {
        _buyTip->HiddenAction();
    }
}

void PBMainAlert::HelpButtonAction() {
    // Same guard as for buying, so help can't be pushed over a popup that is still opening or
    // already closing.
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        PushAlert(PBHelpAlert::Create(GetWorld()));
    }
}

// --- PBRewardAlert ---

PBRewardAlert* PBRewardAlert::Create() {
    return BuildAlert<PBRewardAlert>(kAddress, {kAtlas}, [](PBRewardAlert& alert) { alert.Init(); });
}

PBRewardAlert* PBRewardAlert::Create(World& world) {
    return BuildAlert<PBRewardAlert>(world, kAddress, {kAtlas}, [](PBRewardAlert& alert) { alert.Init(); });
}

void PBRewardAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void PBRewardAlert::Init() {
    VTAlertBase::Init();
    // The tap is the payment: nothing else closes it.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    Object* c = ContainerOf(*this);
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    // This amount is for the label only; the tap reads the record again for what it pays.
    _coins = piggy ? piggy->CurrentCoins() : 0;
    if (!c) {
        return;
    }
    _shine = Handle<Object>(c->Find("PiggyShine"));
    _piggyBankAnimation = Find<Skeleton>(c, "PiggyBank");
    _tapToContinue = Handle<Object>(c->Find("TapToContinue"));
    _coinsCount = Handle<Object>(c->Find("CoinsCount"));
    _title = Handle<Object>(c->Find("Title"));
    SetText(c, "CoinsCount/Label", CoinsText(_coins));
    SetText(c, "Title/TitleLabel",
            VTLocalizedText::GetLocalizedString(RewardAlert::kTitleKey, LocalizedFileTag::Common));
    SetText(c, "TapToContinue", VTLocalizedText::GetLocalizedString("Common.TapToContinue", LocalizedFileTag::Common));
    // Hidden here because the entrance pops them in one by one; otherwise they would be seen
    // before the piggy bank has opened.
    for (const Handle<Object>& part : {_title, _tapToContinue, _coinsCount, _shine}) {
        if (part) {
            part->SetActive(false);
        }
    }
}

// Replaces the base entrance, so it has to bring up the shadow and report AlertDidShow itself.
// That report comes at the end of the sequence, and until then the tap that pays is ignored.
void PBRewardAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    if (Skeleton* skeleton = _piggyBankAnimation.Get()) {
        skeleton->SetRealTime(true);
        if (piggy) {
            skeleton->SetSkin(piggy->GetPiggyAnimationSkin());
        }
        skeleton->SetAnimation(kOpen, false);
    }
    PopIn(_shine, 0.0f);
    PopIn(_title, kTitleAt);
    PopIn(_tapToContinue, kCoinsAt);
    PopIn(_coinsCount, kCoinsAt);
    // One step after another: the piggy appears, breaks open, and once the coins are out the tap pays them.
    Sequence(this)
        .AppendInterval(kShowSound)
        .Then([] { SoundManager::PlayEffect(SoundEffect::PiggyBankShow); })
        .AppendInterval(kOpenSound)
        .Then([] { SoundManager::PlayEffect(SoundEffect::PiggyBankOpen); })
        .AppendInterval(kShownAfterOpen)
        .Then([this] { AlertDidShow(); })
        .RealTime();
}

// Pays the coins once and closes. The paid flag stops a second tap, and the record must still be
// active and purchased, so a popup left over from a claim already made pays nothing but can still
// be closed.
void PBRewardAlert::OnAlertClicked() {
    if (!IsDidShow() || IsDismissing() || _paid) {
        return;
    }
    _paid = true;
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    UserData* user = offer_lobby::Player();
    if (piggy && user && piggy->IsActive() && piggy->IsPurchased()) {
        // Read before DidClaimRewards, which changes the record this amount comes from.
        const int coins = piggy->CurrentCoins();
        // Asked before the grant, which is told whether the coins will fly; the event is raised
        // further down only in that case.
        const bool flies = !OnCollectCoinAction.IsEmpty();
        RewardPtr granted =
            coins > 0 ? user->AddReward(std::make_shared<Reward>(RewardType::Coins, coins), flies) : nullptr;
        // Locked again and the waiting order dropped in the same save, so the coins are paid once.
        piggy->DidClaimRewards();
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->DidClaimPiggyBankReward();
        }
        DataManager::SaveUserData();
        if (coins > 0) {
            TAManager::CoinsChanged(TAEventCoins(TACoinBonus::Pay, coins));
        }
        if (flies && granted) {
            // The flight starts from the container's centre point, or from the origin when there
            // is no container, and carries the reward the grant returned rather than a new one.
            const glm::vec2 from = Container() ? Container()->GetObject().WorldPosition() : glm::vec2(0.0f);
            OnCollectCoinAction.Raise(granted, from, AlertContainerScale());
        }
    }
    // Outside the condition on purpose of the options set in Init: the back key and outside taps
    // are off, so this tap is the way out even when nothing was paid.
    Dismiss();
}

void PBRewardAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    for (const Handle<Object>& part : {_title, _tapToContinue, _coinsCount, _shine}) {
        FadeOut(part, DismissActionDuration);
    }
    if (_piggyBankAnimation) {
        FadeOut(Handle<Object>(&_piggyBankAnimation->GetObject()), DismissActionDuration);
    }
    // The base animation isn't used here, so this timer is what reports the end of the dismissal.
    // It runs on real time like the fades, so a paused game clock can't hold the popup open.
    Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

// --- PBSaveCoinsAlert ---

bool PBSaveCoinsAlert::IsDue(int levelType, bool coinsLevel) {
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    constexpr int kMain = 1;
    constexpr int kOneShot = 4;
    // Level types 1 and 4 count, and only when the level is not a coins level; type 2, for
    // example, is never due. The bank must also still be able to take coins: active, not bought
    // and waiting to be claimed, and not full.
    return piggy && (levelType == kMain || levelType == kOneShot) && !coinsLevel && piggy->IsActive() &&
           !piggy->IsPurchased() && !piggy->IsFull();
}

PBSaveCoinsAlert* PBSaveCoinsAlert::Create(World& world, int coins) {
    return BuildAlert<PBSaveCoinsAlert>(world, kAddress, {kAtlas},
                                        [coins](PBSaveCoinsAlert& alert) { alert.Init(coins); });
}

void PBSaveCoinsAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

// Does the actual saving as well as the set-up, so it must run once for each award: a second call
// would add the coins again.
void PBSaveCoinsAlert::Init(int coins) {
    VTAlertBase::Init();
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    // Negative inputs count as zero, so the bank never loses coins here. 20 coins with a
    // multiplier of 3 add 60.
    _addCoins = piggy ? std::max(0, coins) * std::max(0, piggy->Multiply()) : 0;
    Object* c = ContainerOf(*this);
    // The parts are looked up on the first Init only; a reused popup keeps its handles.
    if (c && !_piggyBankAnimation) {
        _piggyBankAnimation = Find<Skeleton>(c, "PiggyBank");
        _shine = Handle<Object>(c->Find("PiggyShine"));
        _bubble = Handle<Object>(c->Find("CurrentCoins"));
        _count = Find<VTText>(c, "CurrentCoins/Count");
        _addLabel = Handle<Object>(c->Find("AddCoins"));
    }
    _coinsBefore = piggy ? piggy->CurrentCoins() : 0;
    if (_count) {
        _count->SetTextString(CoinsText(_coinsBefore));
    }
    if (_addLabel) {
        if (VTText* text = _addLabel->Get<VTText>()) {
            text->SetTextString("+" + std::to_string(_addCoins));
        }
        // Half the label's width is added to the fixed offset, so a centred label starts at 480
        // whatever its digits: 120 wide gives x = 540.
        _addLabel->SetLocalPosition2D({_addLabel->SizeDelta().x * 0.5f + kAddLabelX, _addLabel->LocalPosition2D().y});
    }
    // Saved before anything moves: closing the game now loses nothing.
    if (piggy && _addCoins > 0) {
        piggy->AddCurrentCoins(_addCoins);
        DataManager::SaveUserData();
    }
    // Read back from the record instead of adding up, so the counter ends on what the bank really
    // holds.
    _coinsAfter = piggy ? piggy->CurrentCoins() : _coinsBefore;
    // A popup used before was left faded by its dismissal, so the container's opacity and scale
    // and the skeleton's opacity are restored.
    if (Container()) {
        SetAlpha(Container()->GetObject(), 1.0f);
        Container()->GetObject().SetLocalScale2D(glm::vec2(AlertContainerScale()));
    }
    if (_piggyBankAnimation) {
        SetAlpha(_piggyBankAnimation->GetObject(), 1.0f);
    }
}

// Plays by itself from start to close, with no tap needed: the piggy bank appears, the bubble and
// the added amount pop in, the amount fades, the bubble counts up, and the sequence dismisses the
// popup. With both labels present, the saving sound comes about 1.12 s in and the count starts at
// about 1.7 s.
void PBSaveCoinsAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    if (Skeleton* skeleton = _piggyBankAnimation.Get()) {
        skeleton->SetRealTime(true);
        if (piggy) {
            skeleton->SetSkin(piggy->GetPiggyAnimationSkin());
        }
        skeleton->SetAnimation(kSaveCoins, false);
    }
    if (_shine) {
        _shine->SetActive(false);
    }
    // Invisible and at zero size until their step at 0.3 s.
    for (const Handle<Object>& part : {_bubble, _addLabel}) {
        if (part) {
            SetAlpha(*part, 0.0f);
            part->SetLocalScale2D(glm::vec2(0.0f));
        }
    }
    // Reported at the start, since this popup waits for no input and the sequence closes it.
    AlertDidShow();
    // Local copies for the steps below, so each callback holds a handle it can test rather than
    // reaching through the popup.
    Handle<Object> shine = _shine;
    Handle<Object> bubble = _bubble;
    Handle<Object> add = _addLabel;
    Handle<VTText> count = _count;
    const int target = _coinsAfter;
    const int from = _coinsBefore;
    SequenceBuilder s = Sequence(this);
    s = s.AppendInterval(0.1f).Then([] { SoundManager::PlayEffect(SoundEffect::PiggyBankShow); });
    s = s.AppendInterval(0.2f).Then([shine] {
        if (shine) {
            shine->SetActive(true);
        }
    });
    // An empty step for the joins to attach to, so the fades, scales and the move all begin
    // together after the shine appears.
    s = s.AppendInterval(0.0f);
    for (const Handle<Object>& part : {bubble, add}) {
        if (part) {
            s = s.Join(FadeTo(part, 1.0f, 0.167f).Ease(Ease::Linear));
            s = s.Join(ScaleTo(part, 1.1f, 0.167f).Ease(Ease::InOutSine));
        }
    }
    if (bubble) {
        s = s.Join(MoveYTo(bubble, kBubbleRestY, 0.167f).Ease(Ease::InOutSine));
    }
    // After the first growth to 1.1 the parts swing through 0.95 and 1.05 and come to rest at 1.0,
    // in half a second.
    const float steps[][2] = {{0.95f, 0.166f}, {1.05f, 0.167f}, {1.0f, 0.167f}};
    for (const auto& step : steps) {
        bool first = true;
        for (const Handle<Object>& part : {bubble, add}) {
            if (!part) {
                continue;
            }
            TweenBuilder t = ScaleTo(part, step[0], step[1]).Ease(Ease::InOutSine);
            // The first part present opens the step and the other joins it, so both swing
            // together, and one missing part doesn't disturb the timing of the other.
            s = first ? s.Append(t) : s.Join(t);
            first = false;
        }
    }
    s = s.AppendInterval(0.15f).Then([] { SoundManager::PlayEffect(SoundEffect::PiggyBankSave); });
    s = s.AppendInterval(0.183f);
    // The added amount fades out before the count begins, so it is gone by the time the bubble's
    // number grows.
    if (add) {
        s = s.Append(FadeTo(add, 0.0f, 0.2f).Ease(Ease::Linear));
    }
    s = s.AppendInterval(0.2f);
    if (count) {
        s = s.Append(FloatTo(
            this, [from] { return static_cast<float>(from); },
            [count](const float& v) {
                if (count) {
                    // Adding a half before the cut rounds to the nearest coin, so 99.6 reads 100.
                    count->SetTextString(CoinsText(static_cast<int>(v + 0.5f)));
                }
            },
            static_cast<float>(target), kCountSeconds));
    }
    // The count runs inside the last second, which ends with the close.
    s.AppendInterval(count ? kCloseAt - kCountSeconds : kCloseAt).Then([this] { Dismiss(); }).RealTime();
}

void PBSaveCoinsAlert::PlayDismissAnimation(AlertAnimation animation) {
    // The base dismissal still runs here; the shine and the skeleton get fades of their own beside
    // it, the shine ending 0.1 s earlier.
    VTAlertBase::PlayDismissAnimation(animation);
    if (_shine) {
        FadeTo(_shine, 0.0f, DismissActionDuration - 0.1f).RealTime();
    }
    if (_piggyBankAnimation) {
        FadeTo(Handle<Object>(&_piggyBankAnimation->GetObject()), 0.0f, DismissActionDuration).RealTime();
    }
}

// --- PBHelpAlert ---

PBHelpAlert* PBHelpAlert::Create() {
    return BuildAlert<PBHelpAlert>(kAddress, {AddressableRes::SpriteAtlas_PBMainAlert},
                                   [](PBHelpAlert& alert) { alert.Init(); });
}

PBHelpAlert* PBHelpAlert::Create(World& world) {
    return BuildAlert<PBHelpAlert>(world, kAddress, {AddressableRes::SpriteAtlas_PBMainAlert},
                                   [](PBHelpAlert& alert) { alert.Init(); });
}

// The base sets up the general help layout; only the fourth tip and the arrows beyond its own are
// looked up here.
void PBHelpAlert::Init() {
    HelpAlert::Init();
    Object* c = ContainerOf(*this);
    if (!c) {
        return;
    }
    _tipTitle4 = Find<VTLocalizedText>(c, "TipTitle_4");
    _tipNode4 = Handle<Object>(c->Find("TipNode_4"));
    _arrow3 = Handle<Object>(c->Find("Arrow_3"));
    _arrow4 = Handle<Object>(c->Find("Arrow_4"));
}

// Shows the four tips as a chain, node, arrow, next node, with 0.15 s between neighbours. The
// delays are all counted from the start, so inserting a step means moving the later ones and the
// closing times too.
void PBHelpAlert::PlayShowAnimation(AlertAnimation /*animation*/) {
    BeginEntrance();
    constexpr glm::vec2 kTipTitleRise{0.0f, 20.0f};
    if (_title) {
        AnimationExtensions::DelayShowActionWithMove(*_title, 0.15f, {0.0f, 200.0f});
    }
    if (_info) {
        AnimationExtensions::DelayShowAction(*_info, 0.3f);
    }
    // The first three titles follow their node by 0.15 s (node 2 at 0.3, title 2 at 0.45), while
    // the fourth comes together with its node at 0.9.
    for (const auto& [title, delay] : {std::pair{_tipTitle1, 0.15f}, std::pair{_tipTitle2, 0.45f},
                                       std::pair{_tipTitle3, 0.75f}, std::pair{_tipTitle4, 0.9f}}) {
        if (title) {
            AnimationExtensions::DelayShowActionWithMove(*title, delay, kTipTitleRise);
        }
    }
    if (_tapToContinue) {
        AnimationExtensions::DelayShowAction(*_tapToContinue, kTapToContinueAt);
    }
    Pop(_tipNode1, 0.0f, {0.0f, 0.0f});
    Pop(_arrow1, 0.15f, {-100.0f, 50.0f});
    Pop(_tipNode2, 0.3f, {-150.0f, 250.0f});
    Pop(_arrow2, 0.45f, {100.0f, 50.0f});
    Pop(_tipNode3, 0.6f, {200.0f, -50.0f});
    Pop(_arrow3, 0.75f, {100.0f, -50.0f});
    Pop(_tipNode4, 0.9f, {150.0f, -250.0f});
    Pop(_arrow4, kLastArrowAt, {-100.0f, -50.0f});
    // Input opens only after the whole chain has had its time, so an early tap can't cut the
    // entrance short.
    AcceptInputAfter(kShowSeconds);
}

// --- PiggyBankButton ---

PiggyBankButton* PiggyBankButton::Create(World& world) {
    return BuildFromTemplate<PiggyBankButton>(world, nullptr, kAddress, {},
                                              [](PiggyBankButton& button) { button.Init(); });
}

// Reads the record afresh each time, so running it again brings the bubble, title and picture up
// to date; the part handles are kept from the first run.
void PiggyBankButton::Init() {
    MainButtonBase::Init();
    Object& self = GetObject();
    if (!_coinsBubble) {
        _coinsBubble = Handle<Object>(self.Find("CoinsBubble"));
        _coinsLabel = Find<VTText>(&self, "CoinsBubble/Coins");
        _fullText = Handle<Object>(self.Find("CoinsBubble/Full"));
    }
    events::PiggyBankData* piggy = offer_lobby::PiggyBank();
    const int coins = piggy ? piggy->CurrentCoins() : 0;
    const bool full = piggy && piggy->IsFull();
    // An empty bank shows no bubble. A full one shows the full text in place of the number.
    if (_coinsBubble) {
        _coinsBubble->SetActive(full || coins > 0);
    }
    if (_fullText) {
        _fullText->SetActive(full);
    }
    if (_coinsLabel) {
        _coinsLabel->GetObject().SetActive(!full);
        // Inside this class the name CoinsText means the member that reads the label back, which
        // hides the free function used by the popups.
        _coinsLabel->SetTextString(PlainCoinsText(coins));
    }
    // The title is the piggy bank's name in the game's texts.
    if (VTText* title = Find<VTText>(&self, kTitleLabel).Get()) {
        title->SetTextString(VTLocalizedText::GetLocalizedString("PiggyBank.title", LocalizedFileTag::Game));
        ShowTitleLabel();
    }
    // The shared button base has a time label and a reminder; the piggy bank uses neither.
    HiddenTimeLabel();
    HiddenReminder();
    if (VTImage* picture = Find<VTImage>(&self, "NormalImage/Picture").Get(); picture && piggy) {
        // Pictures are named for 1 to 4, so other IDs take the nearest: 0 uses 1 and 7 uses 4.
        picture->SetAtlasName("MainLayer-MainButton-PiggyBank" + std::to_string(std::clamp(piggy->PiggyID(), 1, 4)));
    }
}

bool PiggyBankButton::IsBubbleShown() const {
    return _coinsBubble && _coinsBubble->ActiveSelf();
}

bool PiggyBankButton::IsFullShown() const {
    return _fullText && _fullText->ActiveSelf();
}

std::string PiggyBankButton::CoinsText() const {
    return _coinsLabel ? _coinsLabel->TextString() : std::string();
}

namespace {

// These objects register the classes during static initialisation. The strings are the names under
// which templates find a component, its fields and its button operations, so renaming a method is
// free but changing a string needs the templates changed with it.
const ComponentRegistrar<PBMainButton> kPBMainButton("PBMainButton", [](ComponentFields<PBMainButton>& f) {
    f.Field("onClick", &PBMainButton::SetOperation);
});
const ComponentRegistrar<PBBuyTip> kPBBuyTip("PBBuyTip");
const ComponentRegistrar<PBMainAlert> kPBMainAlert("PBMainAlert", [](ComponentFields<PBMainAlert>& f) {
    f.Field("type", &PBMainAlert::SetType)
        .Operation("BuyAction", &PBMainAlert::BuyAction)
        .Operation("HelpButtonAction", &PBMainAlert::HelpButtonAction)
        .Operation("ShowTipAction", &PBMainAlert::ShowTipAction)
        .Operation("CloseButtonAction", &PBMainAlert::CloseButtonAction);
});
const ComponentRegistrar<PBRewardAlert> kPBRewardAlert("PBRewardAlert");
const ComponentRegistrar<PBSaveCoinsAlert> kPBSaveCoinsAlert("PBSaveCoinsAlert",
                                                             [](ComponentFields<PBSaveCoinsAlert>& f) {
                                                                 f.Field("type", &PBSaveCoinsAlert::SetType);
                                                             });
const ComponentRegistrar<PBHelpAlert> kPBHelpAlert("PBHelpAlert", [](ComponentFields<PBHelpAlert>& f) {
    f.Field("ScaleCurve", &PBHelpAlert::ScaleCurve);
});
const ComponentRegistrar<PiggyBankButton> kPiggyBankButton("PiggyBankButton",
                                                           offer_lobby::ButtonFields<PiggyBankButton>);

}  // namespace
}  // namespace lb
