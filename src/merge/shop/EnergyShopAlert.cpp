/*
 * Sells merge energy from a popup that lays its offers side by side: a level to play, a limited
 * choose-one offer, energy for coins and energy for a video. Create builds the popup and runs
 * Init, which binds the parts by path, reads the user's shop data and then sizes the row. The
 * button actions registered at the bottom start the work; a coin purchase or a finished video
 * records the claim and the payment, saves the user data, closes the popup and raises
 * OnDidPurchaseEnergy. While the coin shop is open on top, the ad and store listeners are taken
 * away, and _coinShop blocks the actions that would clash with it. Store transactions that can't
 * be shown at once are queued with the user's purchases.
 */
#include "merge/shop/EnergyShopAlert.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/MergeOrders.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/PopupPictures.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/save/MergeServices.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/shop/EnergyChooseOneAlert.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/analytics/TAManager.h"

namespace lb::merge {

namespace {

constexpr float kDismissScale = 0.7f;
constexpr float kSidePadding = 70.0f;
constexpr float kDayLength = 86400.0f;

// Null before the DataManager exists as well as when there is no current user, so callers test one
// pointer for both cases.
std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

Handle<Object> FindIn(Object* root, const char* path) {
    return Handle<Object>(root ? root->Find(path) : nullptr);
}

template <class T>
Handle<T> ComponentIn(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

}  // namespace

// ---- the video button ----

std::string MergeAlertVideoButton::GetVideoIconAtlas(bool enabled) const {
    return enabled ? kEnabledIcon : kIconGrey;
}

// Moves the icon sideways only; its height stays as the template set it.
void MergeAlertVideoButton::PlaceIcon(float x) {
    if (Object* icon = GetObject().Find(kVideoIcon)) {
        icon->SetAnchoredPosition({x, icon->AnchoredPosition().y});
    }
}

void MergeAlertVideoButton::ShowLoadingTitle() {
    // The base runs first so that the visibility and icon place set below have the last word.
    // ShowWatchTitle keeps the same order and undoes each of these steps.
    AlertVideoButton::ShowLoadingTitle();
    if (Object* loading = GetObject().Find(kLoadingTitle)) {
        loading->SetActive(true);
    }
    if (VTText* title = ButtonTitle()) {
        title->GetObject().SetActive(false);
    }
    PlaceIcon(kLoadingIconX);
}

void MergeAlertVideoButton::ShowWatchTitle() {
    AlertVideoButton::ShowWatchTitle();
    if (Object* loading = GetObject().Find(kLoadingTitle)) {
        loading->SetActive(false);
    }
    if (VTText* title = ButtonTitle()) {
        title->GetObject().SetActive(true);
    }
    PlaceIcon(kWatchIconX);
}

// ---- the coin offer ----

void EnergyProductPanel::Init() {
    ProductPanel::Init();
    Object& self = GetObject();
    _icon = FindIn(&self, "Button/Price/Icon");
    _price = ComponentIn<VTText>(&self, "Button/Price/PriceLabel");
    _free = FindIn(&self, "Button/Free");
}

void EnergyProductPanel::UpdatePrice(int price) {
    // A price of 0 or less counts as free. The icon and the price label both sit under
    // "Button/Price", so switching the icon's parent hides the two together and leaves the free
    // text in their place.
    const bool free = price < 1;
    if (_icon) {
        _icon->Parent()->SetActive(!free);
    }
    if (_price) {
        _price->SetTextString(std::to_string(price));
    }
    if (_free) {
        _free->SetActive(free);
    }
}

bool EnergyProductPanel::IsFree() const {
    // Reads the answer back from the free text that UpdatePrice switched, so it follows what the
    // button shows and is false until Init has found that text.
    return _free && _free->ActiveSelf();
}

// ---- the shop ----

EnergyShopAlert* EnergyShopAlert::Create() {
    // The atlases named here are the same five as in HoldPictures and LoadResources. A new atlas
    // has to go into all three lists, or one route to the popup goes without it.
    return BuildAlert<EnergyShopAlert>(kAddress,
                                       {kAtlas, kItemsAtlas, CoinShopAlert::kAtlas, kVideoAtlas, TimePanel::kAtlas},
                                       [](EnergyShopAlert& alert) { alert.Init(); });
}

void EnergyShopAlert::HoldPictures(Object& holder) {
    holder.GetOrAdd<PopupPictures>().Hold({kAtlas, kItemsAtlas, CoinShopAlert::kAtlas, kVideoAtlas, TimePanel::kAtlas},
                                          {});
}

void EnergyShopAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kItemsAtlas);
    LoadSpriteAtlas(CoinShopAlert::kAtlas);
    LoadSpriteAtlas(kVideoAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

EnergyShopData* EnergyShopAlert::ShopData() const {
    return _energyShopData.get();
}

// Null without a user or merge data. Callers then skip whatever depends on the day: resetting the
// video count, recording a paid claim, counting down to midnight.
MergeTime* EnergyShopAlert::Time() const {
    auto user = User();
    return user && user->MergeData() ? user->MergeData()->Time() : nullptr;
}

// The order matters: the daily check comes before the price and the video button read the shop
// data, and the choose-one flag is settled before the layout and the fit, which both depend on it.
void EnergyShopAlert::Init() {
    VTAlertBase::Init();
    Object& self = GetObject();
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _playPanel = FindIn(c, "Panels/PlayPanel");
    _chooseOnePanel = ComponentIn<EnergyChooseOnePanel>(c, "Panels/ChooseOnePanel");
    _coinPanel = ComponentIn<EnergyProductPanel>(c, "Panels/CoinPanel");
    _adPanel = FindIn(c, "Panels/AdPanel");
    _videoButton = ComponentIn<MergeAlertVideoButton>(c, "Panels/AdPanel/VideoButton");
    _title = FindIn(c, "TitlePlate");
    _dialogue = FindIn(c, "Dialogue");
    _tapToContinue = FindIn(&self, "TapToContinue");
    _topUI = ComponentIn<BaseUIPanel>(&self, "TopUI");
    _panelContainer = ComponentIn<BaseUIPanel>(&self, "TopUI/PanelContainer");
    if (_topUI) {
        _topUI->Init();
    }
    if (_coinPanel) {
        _coinPanel->Init();
    }
    auto user = User();
    _energyShopData = user && user->AdData() ? user->AdData()->MergeEnergyShopData() : nullptr;
    if (EnergyShopData* shop = ShopData(); shop && Time()) {
        shop->CheckResetWatchedCount(*Time());
    }
    if (_coinPanel) {
        // A first claim is passed as 0, which UpdatePrice turns into the free text. BuyAction
        // makes the same IsFirstClaim test, so the label and the charge agree.
        _coinPanel->UpdatePrice(ShopData() && ShopData()->IsFirstClaim() ? 0 : GetPrice());
    }
    InitVideoButton();
    auto offer = user && user->PayData() ? user->PayData()->EnergyChooseOneData() : nullptr;
    // Decided once per Init. An offer that runs out while the popup is open keeps its panel, so
    // the row doesn't have to be laid out again under the player's finger.
    _showingChooseOnePanel = offer && offer->IsActive() && _chooseOnePanel;
    if (_chooseOnePanel) {
        _chooseOnePanel->GetObject().SetActive(_showingChooseOnePanel);
        if (_showingChooseOnePanel) {
            _chooseOnePanel->Init(offer);
        }
    }
    LayOutPanels();
    FitResolution();
    // Asks for the server's time only when there is none yet and no request is under way.
    if (!VTDateOnline::IsUpdated() && !VTDateOnline::IsUpdating()) {
        VTDateOnline::UpdateServerTime(VTDateOnline::kDefaultTimeout);
    }
    ListenToStore();
}

// The order of this list is the order on screen from left to right, and also the order in which
// PlayShowAnimation pops the panels in. Parts that are missing, and the choose-one panel when it
// isn't offered, take no place.
std::vector<Object*> EnergyShopAlert::ShownPanels() const {
    std::vector<Object*> panels;
    for (Object* panel :
         {_playPanel.Get(), _showingChooseOnePanel && _chooseOnePanel ? &_chooseOnePanel->GetObject() : nullptr,
          _coinPanel ? &_coinPanel->GetObject() : nullptr, _adPanel.Get()}) {
        if (panel) {
            panels.push_back(panel);
        }
    }
    return panels;
}

void EnergyShopAlert::LayOutPanels() {
    const std::vector<Object*> panels = ShownPanels();
    if (panels.empty() || !Container()) {
        return;
    }
    // The first panel's width stands for all of them. Three panels 400 wide make a row of 3 * 400
    // + 2 * 36 = 1272 and a container of 1272 + 140 = 1412; the centres start at -636 + 200 = -436
    // and step by 436, giving -436, 0 and 436.
    const float width = panels.front()->SizeDelta().x;
    const float row = static_cast<float>(panels.size()) * width + static_cast<float>(panels.size() - 1) * kPanelGap;
    Object& container = Container()->GetObject();
    container.SetSizeDelta({row + 2.0f * kSidePadding, container.SizeDelta().y});
    float x = -row / 2.0f + width / 2.0f;
    for (Object* panel : panels) {
        panel->SetAnchoredPosition({x, panel->AnchoredPosition().y});
        x += width + kPanelGap;
    }
}

void EnergyShopAlert::FitResolution() {
    // The fourth panel makes the row wider, so the choose-one layout is measured against a larger
    // base width.
    const float base = _showingChooseOnePanel ? kChooseOneBaseWidth : kBaseWidth;
    const float width = VTDeviceUtil::GetFitWinWidth();
    // Shrinks on narrow windows, never enlarges, and rounds to hundredths: a width of 1200 gives
    // 0.75 against 1600 and 0.67 against 1800. The result is kept because PlayShowAnimation sets
    // the container's scale again through AlertContainerScale.
    _fitScale = width < base ? std::round(width / base * 100.0f) / 100.0f : 1.0f;
    if (Container()) {
        Container()->SetScale(_fitScale);
    }
}

// Scales the top bar's panels and leaves the container alone, whose scale belongs to
// FitResolution.
void EnergyShopAlert::SetScale(float scale) {
    for (BaseUIPanel* panel : {_panelContainer.Get(), _topUI.Get()}) {
        if (panel) {
            panel->SetUIPanelScale(scale);
        }
    }
}

void EnergyShopAlert::SetOpacity(float opacity) {
    if (Container()) {
        Container()->SetOpacity(opacity);
    }
    // The tap hint is found under the popup itself and not under the container, so the container's
    // opacity doesn't reach it and it is set separately.
    for (const Handle<Object>& part : {_tapToContinue}) {
        if (VTNode* node = part ? part->Get<VTNode>() : nullptr) {
            node->SetOpacity(opacity);
        }
    }
    if (_panelContainer) {
        _panelContainer->SetOpacity(opacity);
    }
}

void EnergyShopAlert::ListenToStore() {
    _store.Listen(this, {[this](const IAPTransactionPtr& t) {
                             if (!t) {
                                 return;
                             }
                             // A purchase made in the coin shop opened over this one: its result shows here.
                             if (!IsDidShow() || _purchaseAlert || IAPProductRanges::IsMysterGift(t->ProductID) ||
                                 IAPProductRanges::IsMergeProduct(t->ProductID)) {
                                 // Queued instead of dropped when the popup isn't fully shown,
                                 // when another result is already open, or when the product is a
                                 // mystery gift or a merge product, which this popup doesn't
                                 // present on arrival.
                                 if (auto purchases = DataManager::SharedAppPurchase()) {
                                     purchases->AddPendingTransaction(t);
                                 }
                                 return;
                             }
                             ShowPurchaseAlert(t);
                         },
                         {},
                         {},
                         {}});
}

void EnergyShopAlert::AddListener() {
    AddAdListener();
    ListenToStore();
}

// Pairs with AddListener. OpenCoinShopInside calls it so that the coin shop on top handles its own
// purchases, and Dismiss calls it before closing.
void EnergyShopAlert::RemoveListener() {
    RemoveAdListener();
    _store.Stop();
}

int EnergyShopAlert::GetPrice() const {
    return ShopData() ? ShopData()->GetPrice() : 0;
}

int64_t EnergyShopAlert::GetVideoRemainSeconds() const {
    EnergyShopData* shop = ShopData();
    MergeTime* time = Time();
    // Zero means there is nothing to wait for: videos remain, or the data is missing.
    // UpdateVideoButton tells these two apart and disables the button in the second case.
    if (!shop || !time || shop->GetRemainCount() > 0) {
        return 0;
    }
    const double now = time->Now();
    const double local = now + time->LocalOffset(now);
    // Seconds since local midnight, found by taking whole days off the local time. At 80000.5
    // seconds into the day, 86400 - 80000.5 = 6399.5, which rounds up to 6400, so the countdown
    // doesn't end before the day does.
    const double intoDay = local - std::floor(local / kDayLength) * kDayLength;
    return static_cast<int64_t>(std::ceil(kDayLength - intoDay));
}

void EnergyShopAlert::InitVideoButton() {
    MergeAlertVideoButton* button = _videoButton.Get();
    if (!button) {
        return;
    }
    button->SetWatchLocalized("EnergyShop.watch", LocalizedFileTag::Merge);
    button->OnGetRemainSeconds = [this] { return GetVideoRemainSeconds(); };
    // Cleared before adding, so that running Init again on the same button leaves one handler and
    // not two.
    button->OnUpdateTimeFinished.Clear();
    button->OnUpdateTimeFinished.Add(this, [this] {
        if (_videoButton) {
            _videoButton->StopUpdateTime();
            _videoButton->HiddenTimeLabel();
        }
        // The wait has run out, so the new day's count is checked and the button offered again
        // without reopening the shop.
        UpdateVideoButton(true);
    });
    if (GetVideoRemainSeconds() < 1) {
        button->HiddenTimeLabel();
        UpdateVideoButton(true);
    } else {
        button->ShowTimeLabel();
        button->StartUpdateTime();
        // Disabled for as long as the countdown runs; OnUpdateTimeFinished leads back to
        // UpdateVideoButton, which decides what the button shows next.
        button->SetEnabled(false);
    }
}

void EnergyShopAlert::UpdateVideoButton(bool autoCacheVideo) {
    MergeAlertVideoButton* button = _videoButton.Get();
    if (!button) {
        return;
    }
    auto user = User();
    AdData* ads = user ? user->AdData().get() : nullptr;
    EnergyShopData* shop = ShopData();
    if (ads && shop && ads->IsVideoAdsActive() && Time()) {
        // Checked on every refresh and not just in Init, because the popup may stay open past
        // midnight and the remaining count read next must belong to the current day.
        shop->CheckResetWatchedCount(*Time());
        if (shop->GetRemainCount() > 0) {
            button->HiddenTimeLabel();
            RefreshVideoButton(button, autoCacheVideo);
            return;
        }
    }
    // Reached without a user, shop data, merge time, active video ads or videos left for the day:
    // the watch title stays visible on a disabled button.
    button->ShowWatchTitle();
    button->SetEnabled(false);
}

void EnergyShopAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    OnDidPlay.Raise();
}

void EnergyShopAlert::ChooseOnePanelAction() {
    if (!IsEnabled()) {
        return;
    }
    OnEnterChooseOneAlert.Raise();
}

void EnergyShopAlert::BuyAction() {
    EnergyShopData* shop = ShopData();
    auto user = User();
    // An open coin shop blocks a second press, which would otherwise try to charge again or stack
    // another coin shop.
    if (!IsEnabled() || !shop || !user || _coinShop) {
        return;
    }
    // The payment is saved under its claim before the scene hands the energy out into the merge save.
    if (shop->IsFirstClaim()) {
        // The free claim takes no coins, sends no coin event and doesn't call OnDidClaimed, so it
        // goes through without the merge time.
        shop->OnDidClaimFree();
        PayForMergeGoods(*user, {Goods::Kind::Energy, kCoinEnergy});
        DataManager::SaveUserData();
        // Closing may destroy the popup. The handle empties in that case, and the event, a member
        // of the popup, isn't touched.
        Handle<EnergyShopAlert> self(this);
        DismissAlert();
        if (self) {
            OnDidPurchaseEnergy.Raise(kCoinEnergy);
        }
        return;
    }
    // Read once, before OnDidClaimed changes the claim record, so that the amount charged and the
    // amount reported are the same.
    const int price = GetPrice();
    // When the coins can't be taken, no claim is recorded and no energy is paid; the player gets
    // the coin shop and has to press buy again afterwards.
    if (!user->CoinData()->Use(price, true)) {
        OpenCoinShopInside();
        return;
    }
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeFillEnergy), price));
    if (MergeTime* time = Time()) {
        shop->OnDidClaimed(*time);
        shop->CheckResetWatchedCount(*time);
    }
    PayForMergeGoods(*user, {Goods::Kind::Energy, kCoinEnergy});
    DataManager::SaveUserData();
    Handle<EnergyShopAlert> self(this);
    DismissAlert();
    if (self) {
        OnDidPurchaseEnergy.Raise(kCoinEnergy);
    }
}

void EnergyShopAlert::OpenCoinShopInside() {
    CoinShopAlert* shop = CoinShopAlert::Create(static_cast<TAPayScene>(kPaySceneEnergyShop), nullptr, false);
    if (!shop) {
        return;
    }
    // Comes after the null test, so a coin shop that couldn't be created leaves this popup
    // listening as before.
    RemoveListener();
    _coinShop = Handle<CoinShopAlert>(shop);
    if (_topUI) {
        _topUI->HiddenUI(true);
    }
    // The popup is made transparent and not closed, since the coin shop is shown inside its node
    // and the player returns to it.
    SetOpacity(0.0f);
    // Brought back as the coin shop begins to close, so the shop beneath is visible again by the
    // time it has gone.
    shop->OnAlertWillDismiss.Add(this, [this](VTAlertBase*) {
        if (_topUI) {
            _topUI->ShowUI(true);
        }
        SetOpacity(1.0f);
    });
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& transaction) {
        // Merge products are left out here, in line with the store listener, which doesn't present
        // them on arrival either.
        if (transaction && !IAPProductRanges::IsMergeProduct(transaction->ProductID)) {
            ShowPurchaseAlert(transaction);
        }
    });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // Emptied before anything else, because BuyAction, OnAlertClickedOutside and
        // CheckPendingTransactions all refuse to act while it is set.
        _coinShop = {};
        // If this popup is itself closing, Dismiss has already removed the listeners, and adding
        // them again would leave them on a popup that is going away.
        if (IsDismissing()) {
            return;
        }
        // Raised whenever the coin shop closes, bought or not, so a handler can't take it as proof
        // of a purchase.
        OnPurchaseCompleted.Raise();
        AddListener();
        UpdateVideoButton(true);
        DataManager::SaveUserData();
    });
    shop->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void EnergyShopAlert::ShowPurchaseAlert(const IAPTransactionPtr& transaction) {
    // One result at a time; a transaction without a product has nothing to show.
    if (!transaction || transaction->ProductID == 0 || _purchaseAlert) {
        return;
    }
    _purchaseAlert = Handle<VTAlertBase>(ShowPurchaseResultInside(*this, *transaction, [this] {
        // Emptied before CheckPendingTransactions, which returns at once while a result is open.
        // In the other order the queue would stop after the first result.
        _purchaseAlert = {};
        OnPurchaseCompleted.Raise();
        CheckPendingTransactions();
    }));
}

void EnergyShopAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _purchaseAlert || _coinShop || IsDismissing()) {
        return;
    }
    // Takes a single transaction. The closing callback of its result comes back here, so queued
    // ones appear one after another.
    if (IAPTransactionPtr next = purchases->TakeFirstPendingTransaction()) {
        ShowPurchaseAlert(next);
    }
}

void EnergyShopAlert::AdAction() {
    // A press while a video is loading or playing is ignored, so one wait can't start two ads.
    if (!IsEnabled() || VideoPlaying() || IsLoadingVideoAd()) {
        return;
    }
    ShowVideoAd();
}

void EnergyShopAlert::ClaimVideoAdReward() {
    EnableMenuForVideoAd();
    EnergyShopData* shop = ShopData();
    MergeTime* time = Time();
    if (!shop || !time) {
        return;
    }
    // The watch is counted and the energy paid before the save, so both reach storage together.
    // The analytics call further down then reports a count that includes this video.
    shop->DidWatchCompleted(*time);
    if (auto user = User()) {
        PayForMergeGoods(*user, {Goods::Kind::Energy, kVideoEnergy});
    }
    DataManager::SaveUserData();
    if (_videoButton) {
        _videoButton->SetEnabled(false);
        // Above zero when this was the day's last video, and the countdown starts at once.
        // Otherwise the button just stays disabled while the popup closes.
        if (GetVideoRemainSeconds() > 0) {
            _videoButton->ShowTimeLabel();
            _videoButton->StartUpdateTime();
        }
    }
    TAManager::VideoAdCompleted(
        TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneFreeEnergy), shop->WatchedCount()));
    Handle<EnergyShopAlert> self(this);
    // The reward may arrive while the popup is already closing. The second dismissal is skipped,
    // but the event is still raised so that the energy is handed out.
    if (!IsDismissing()) {
        DismissAlert();
    }
    if (self) {
        OnDidPurchaseEnergy.Raise(kVideoEnergy);
    }
}

void EnergyShopAlert::OnAlertClickedOutside() {
    // Taps that land outside while the coin shop or a purchase result lies on top must not close
    // the shop under it.
    if (IsEnabled() && !_coinShop && !_purchaseAlert) {
        DismissAlert();
    }
}

void EnergyShopAlert::Dismiss(AlertAnimation animation) {
    // Tested before the listeners are removed, so a refused call during the opening or closing
    // animation leaves the popup listening.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    RemoveListener();
    VTAlertBase::Dismiss(animation);
}

void EnergyShopAlert::ShowPanel(Object* panel) {
    if (!panel) {
        return;
    }
    Handle<Object> target(panel);
    // Stops a tween still running on the panel, which would otherwise go on pulling its scale or
    // opacity against the new one.
    KillTweens(panel);
    panel->SetLocalScale2D(glm::vec2(0.0f));
    panel->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    // OutBack overshoots full size slightly before settling, which gives the pop.
    ScaleTo(target, 1.0f, kPanelPopSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(target, 1.0f, kPanelPopSeconds).RealTime();
}

void EnergyShopAlert::DismissPanel(Object* panel) {
    if (!panel) {
        return;
    }
    // Starts from the panel's present scale and opacity, so it doesn't jump. It leaves the panel
    // at 0.7 and transparent, which is why ShowPanel sets both values before it plays.
    Handle<Object> target(panel);
    KillTweens(panel);
    ScaleTo(target, kDismissScale, kPanelPopSeconds).Ease(Ease::OutSine).RealTime();
    FadeTo(target, 0.0f, kPanelPopSeconds).RealTime();
}

void EnergyShopAlert::PlayShowAnimation(AlertAnimation animation) {
    std::vector<Object*> panels = ShownPanels();
    // The staggered animation needs the container and the three fixed panels. If one is missing,
    // or no animation is wanted, the base's own way of showing takes over.
    if (animation == AlertAnimation::None || !Container() || !_playPanel || !_coinPanel || !_adPanel) {
        VTAlertBase::PlayShowAnimation(animation);
        return;
    }
    ShowShadowLayer();
    Container()->SetScale(AlertContainerScale());
    Container()->SetOpacity(1.0f);
    if (_tapToContinue) {
        // Added last, so the tap hint pops in after the offers.
        panels.push_back(_tapToContinue.Get());
    }
    for (Object* panel : panels) {
        // Everything is hidden up front; a panel waiting for its turn would otherwise stand at
        // full size until its callback shrank it.
        panel->SetLocalScale2D(glm::vec2(0.0f));
        panel->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
    ShowPanel(_title.Get());
    ShowPanel(_dialogue.Get());
    if (_topUI) {
        _topUI->ShowUI(true);
    }
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::MergeEnergyShopOpen);
    }
    auto sequence = Sequence(this);
    if (_showingChooseOnePanel && _chooseOnePanel) {
        Handle<EnergyChooseOnePanel> offer = _chooseOnePanel;
        // One step in is when the choose-one panel, second in the row, starts its own pop.
        sequence.InsertCallback(kPanelStep, [offer] {
            if (offer) {
                offer->ShowTapLight();
            }
        });
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        Handle<Object> panel(panels[i]);
        sequence.InsertCallback(static_cast<float>(i) * kPanelStep, [this, panel] { ShowPanel(panel.Get()); });
    }
    // The last part starts at (n - 1) steps and its pop lasts 0.2 seconds, which is two steps, so
    // n + 1 steps is when it ends. Five parts start at 0 to 0.4 and finish at 0.6, which is 6 *
    // 0.1. Changing kPanelStep or kPanelPopSeconds alone breaks this match.
    sequence.InsertCallback(static_cast<float>(panels.size() + 1) * kPanelStep, [this] { AlertDidShow(); });
    sequence.RealTime();
}

void EnergyShopAlert::PlayDismissAnimation(AlertAnimation animation) {
    if (animation == AlertAnimation::None || !Container() || !_playPanel || !_coinPanel || !_adPanel) {
        VTAlertBase::PlayDismissAnimation(animation);
        return;
    }
    DismissShadowLayer();
    // Has to come before the closing sequence at the end, which is bound to the same object and
    // would be killed along with the old one.
    KillTweens(this);
    if (_videoButton) {
        _videoButton->StopUpdateTime();
    }
    std::vector<Object*> parts = ShownPanels();
    for (const Handle<Object>& part : {_title, _dialogue, _tapToContinue}) {
        if (part) {
            parts.push_back(part.Get());
        }
    }
    if (_showingChooseOnePanel && _chooseOnePanel) {
        _chooseOnePanel->StopAnimation();
    }
    for (Object* part : parts) {
        DismissPanel(part);
    }
    if (_topUI) {
        _topUI->HiddenUI(true);
    }
    // Waits as long as DismissPanel's tweens take, so the popup isn't taken away while its parts
    // are still fading.
    Sequence(this).InsertCallback(kPanelPopSeconds, [this] { AlertDidDismiss(); }).RealTime();
}

void EnergyShopAlert::OnRecycle() {
    // A recycled popup may be opened again by someone else, so the handlers of the last opening
    // are dropped here; otherwise one purchase would also reach the earlier listeners.
    VideoAdAlert::OnRecycle();
    OnDidPlay.Clear();
    OnDidPurchaseEnergy.Clear();
    OnPurchaseCompleted.Clear();
    OnEnterChooseOneAlert.Clear();
}

void EnergyShopAlert::OnDestroy() {
    _store.Stop();
    VideoAdAlert::OnDestroy();
}

namespace {
const ComponentRegistrar<EnergyShopAlert> kEnergyShopAlert("EnergyShopAlert", [](ComponentFields<EnergyShopAlert>& f) {
    // These strings are the names under which the actions are registered, so renaming a method
    // doesn't change them. CloseButtonAction is inherited; the others are defined above.
    f.Field("type", &EnergyShopAlert::SetType)
        .Operation("CloseButtonAction", &EnergyShopAlert::CloseButtonAction)
        .Operation("PlayAction", &EnergyShopAlert::PlayAction)
        .Operation("ChooseOnePanelAction", &EnergyShopAlert::ChooseOnePanelAction)
        .Operation("BuyAction", &EnergyShopAlert::BuyAction)
        .Operation("AdAction", &EnergyShopAlert::AdAction);
});
const ComponentRegistrar<EnergyProductPanel> kEnergyProductPanel("EnergyProductPanel",
                                                                 [](ComponentFields<EnergyProductPanel>&) {});
const ComponentRegistrar<MergeAlertVideoButton> kMergeAlertVideoButton(
    "MergeAlertVideoButton",
    [](ComponentFields<MergeAlertVideoButton>& f) { f.Field("onClick", &MergeAlertVideoButton::SetOperation); });
}  // namespace

}  // namespace lb::merge
