/*
 * Runs a shop sheet with two flash sales bought through the store, two daily deals and a row of
 * daily items bought with coins; a video can stand in for coins on the second deal and the item
 * refresh. Init binds the template's children and BuildRows fills the panels from the shared shop
 * record. Panels only raise events; the alert checks them, charges through Pay and raises its own
 * events for the buyer's side. Each refresh changes the record first, then animates the cards,
 * which read the record again partway through. The store listener is off while the coin shop lies
 * on top and once closing starts.
 */
#include "merge/shop/MergeCoinShopAlert.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/app/AppPurchase.h"
#include "data/user/MergeOrders.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollView.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTDeviceUtil.h"
#include "merge/board/ItemRes.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/scene/ItemInfoAlert.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb::merge {

namespace {

// The stagger between sections: the sales start at 0, the daily deals at 0.06 and the daily items
// at 0.12 seconds.
constexpr float kSectionDelay = 0.06f;
// The last section starts at 0.12 and pops for 0.2 + 0.2 seconds, so it rests at 0.52;
// AlertDidShow waits until 0.67, after all the movement.
constexpr float kShownAfter = 0.67f;
// Just longer than the 0.25 second tweens of ShrinkSection, so the sections have finished
// shrinking when AlertDidDismiss runs.
constexpr float kDismissSeconds = 0.26f;
// The time from the start of a card's refresh animation to the moment its new content is put in.
constexpr float kRefreshWait = 0.3f;
// Counted on top of kRefreshWait: the card's background changes at 0.3 + 0.15 = 0.45 seconds.
constexpr float kRefreshCardDelay = 0.15f;
constexpr float kSaleRefreshDelay = 0.25f;
constexpr float kVideoRefreshDelay = 0.2f;
// On a tablet-shaped screen the sheet keeps this far from each side of the screen (the close button reaches past
// its corner).
constexpr float kPadSideMargin = 40.0f;

// Null when there is no DataManager, so callers test the result before using it.
std::shared_ptr<UserData> User() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

// Gives an empty handle when the root is null, the path finds no child or the child lacks the
// component. Callers can therefore bind a whole template without checks and test each handle where
// it is used.
template <class T>
Handle<T> ComponentIn(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

void Show(const Handle<Object>& o, bool shown) {
    if (o) {
        o->SetActive(shown);
    }
}

// A daily section grows in from 0.6 past its size; a flash sale from 0.5, a little further.
constexpr float kSectionFrom = 0.6f;
constexpr float kSectionPeak = 1.03f;
constexpr float kSaleFrom = 0.5f;
constexpr float kSalePeak = 1.05f;

// A section pops in after its delay, on real time.
void PopSection(Object* section, float delay, float from = kSectionFrom, float peak = kSectionPeak) {
    if (!section) {
        return;
    }
    Handle<Object> target(section);
    // The start values are set at once, not by the sequence, so the section stays small and
    // invisible during its delay instead of showing at full size first.
    section->SetLocalScale2D(glm::vec2(from));
    section->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    Sequence(section)
        .AppendInterval(delay)
        .Append(ScaleTo(target, peak, 0.2f).Ease(Ease::OutSine))
        .Join(FadeTo(target, 1.0f, 0.15f).Ease(Ease::Linear))
        .Append(ScaleTo(target, 1.0f, 0.2f).Ease(Ease::InSine))
        .RealTime();
}

// Plays the reverse of PopSection without a delay. Both tweens take 0.25 seconds on real time,
// which kDismissSeconds has to outlast.
void ShrinkSection(Object* section) {
    if (!section) {
        return;
    }
    Handle<Object> target(section);
    ScaleTo(target, 0.5f, 0.25f).Ease(Ease::InSine).RealTime();
    FadeTo(target, 0.0f, 0.25f).Ease(Ease::Linear).RealTime();
}

// Asks for the state at this moment, so the answer can change between two calls while the sheet is
// open; without an ad manager it is false.
bool VideoCached() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->IsVideoCached(true);
}

}  // namespace

// ---- video buttons ----

void MergeCoinRefreshVideoButton::SetEnabled(bool enabled) {
    // The base class does the enabling; the icon is swapped on top of it, so a button that is
    // shown but has no video ready reads as grey.
    VTButton::SetEnabled(enabled);
    if (Object* icon = GetObject().Find("VideoIcon"); icon && icon->Get<VTImage>()) {
        icon->Get<VTImage>()->SetAtlasName(enabled ? kIcon : kIconGrey);
    }
}

// ---- a flash sale's reward ----

void FlashProductPanel::Init(const MergeReward& reward) {
    Object& self = GetObject();
    Handle<VTImage> icon = ComponentIn<VTImage>(&self, "Icon");
    Handle<Object> info(self.Find("InfoButton"));
    Handle<VTText> count = ComponentIn<VTText>(&self, "Count");
    // Cleared first, so that a reward that isn't a board item leaves no item behind and
    // InfoButtonAction stays silent for it.
    _itemID = ItemID::None;
    _itemLevel = kNoLevel;
    if (reward.IsMergeItem()) {
        Show(info, true);
        if (icon) {
            icon->SetAtlasName(ItemRes::GetItemAtlasName(reward.ID, reward.Level));
        }
        _itemID = reward.ID;
        _itemLevel = reward.Level;
    } else if (reward.Type == static_cast<int32_t>(MergeRewardType::MergeEnergy)) {
        // Energy has no item row to describe, so its info button is hidden. A reward of another
        // type keeps the template's picture and button, and gets just its count.
        Show(info, false);
        if (icon) {
            icon->SetAtlasName("MergeCoinShopAlert-MergeEnergy");
        }
    }
    if (count) {
        count->SetTextString("x" + std::to_string(reward.Count));
    }
}

void FlashProductPanel::InfoButtonAction() {
    // Both values are set together in Init, for board items; with either at its empty value
    // nothing is raised.
    if (_itemID != ItemID::None && _itemLevel != kNoLevel) {
        OnClickedInfoButton.Raise(_itemID, _itemLevel);
    }
}

// ---- a flash sale ----

void FlashSalePanel::Init(IAPProductID id) {
    // Can run again on the same panel: RefreshSalePanel calls it when the sale changes. It looks
    // the product up anew and replaces all reward views.
    Object& self = GetObject();
    _priceLabel = ComponentIn<VTText>(&self, "BuyButton/PriceLabel");
    _timePanel = ComponentIn<TimePanel>(&self, "TimePanel");
    IAPManager* store = IAPManager::Instance();
    _product = store ? store->GetProduct(id) : nullptr;
    // The old views are destroyed before the list is cleared, since the list holds the handles by
    // which they are found. Without this a second Init would put the new rewards over the old
    // ones.
    for (const Handle<FlashProductPanel>& old : _productPanels) {
        if (old) {
            old->GetObject().Destroy();
        }
    }
    _productPanels.clear();
    auto user = User();
    Object* row = self.Find("Products");
    // Without a product, merge data or a row the panel stays without rewards, and BuyAction does
    // nothing while _product is null.
    if (!_product || !user || !user->MergeData() || !row) {
        return;
    }
    const auto rewards = user->MergeData()->GetMergeCoinShopData().GetFlashProductReward(static_cast<int32_t>(id));
    if (rewards) {
        for (const MergeReward& reward : *rewards) {
            auto* panel = BuildFromTemplate<FlashProductPanel>(GetWorld(), row, kProductAddress);
            if (!panel) {
                continue;
            }
            panel->Init(reward);
            // The reward's info click is passed on as the panel's own event, so the alert listens
            // to the sale panel and needn't know the views inside it.
            panel->OnClickedInfoButton.Add(
                this, [this](ItemID chain, ItemLevel level) { OnClickedInfoButton.Raise(chain, level); });
            _productPanels.emplace_back(panel);
        }
    }
    // The rewards stand side by side, centred in the row.
    const float width = _productPanels.empty() ? 0.0f : _productPanels.front()->GetObject().SizeDelta().x;
    // The first view's centre lies half of the total step distance left of the middle. With three
    // views 100 wide, x starts at -100 * (3 - 1) / 2 = -100 and the views stand at -100, 0 and
    // 100; with two they stand at -50 and 50, and a single one at 0. An empty list skips the loop.
    float x = -width * static_cast<float>(_productPanels.size() - (_productPanels.empty() ? 0 : 1)) / 2.0f;
    for (const Handle<FlashProductPanel>& panel : _productPanels) {
        panel->GetObject().SetAnchoredPosition({x, 0.0f});
        x += width;
    }
    UpdatePriceLabel();
}

// Kept apart from Init because the store listener calls it too, to rewrite the price without
// rebuilding the rewards.
void FlashSalePanel::UpdatePriceLabel() {
    if (_priceLabel && _product) {
        _priceLabel->SetTextString(_product->Price());
    }
}

void FlashSalePanel::BuyAction() {
    if (_product) {
        // Nothing is charged or granted here; MergeCoinShopAlert::OnPurchaseProduct takes the
        // product to the store.
        OnPurchaseProduct.Raise(_product);
    }
}

void FlashSalePanel::PlayShowAnimation(float delay) {
    GetObject().SetActive(true);
    // Uses the sale's own start and peak, 0.5 and 1.05, in place of the section defaults, 0.6 and
    // 1.03.
    PopSection(&GetObject(), delay, kSaleFrom, kSalePeak);
    if (_timePanel) {
        _timePanel->ShowInAlert();
    }
}

void FlashSalePanel::PlayDismissAnimation() {
    ShrinkSection(&GetObject());
    if (_timePanel) {
        _timePanel->DismissInAlert(0.7f);
    }
}

// ---- a daily deal or item ----

void DailyItemPanel::Bind() {
    // The picture's handle marks the panel as bound, so later calls return here. Init,
    // ShowBackground and PlayRefreshAnimation each call Bind first, which lets them come in any
    // order.
    if (_itemImage) {
        return;
    }
    Object& self = GetObject();
    _itemImage = ComponentIn<VTImage>(&self, "Item");
    _leftText = ComponentIn<VTText>(&self, "LeftText");
    _bg = Handle<Object>(self.Find("Bg"));
    _rareBg = Handle<Object>(self.Find("RareBg"));
    _outStackNode = ComponentIn<VTImage>(&self, "SoldOut");
    _coinButton = Handle<Object>(self.Find("CoinButton"));
    _coinIcon = Handle<Object>(self.Find("CoinButton/Icon"));
    _priceLabel = ComponentIn<VTText>(&self, "CoinButton/PriceLabel");
    _freeText = Handle<Object>(self.Find("CoinButton/Free"));
    _videoButton = ComponentIn<MergeCoinDealVideoButton>(&self, "VideoButton");
    _rareText = Handle<Object>(self.Find("RareText"));
}

// Sets the whole card from an item row and then leaves count and buttons to Reload. With loadBg
// false the card's background and rare text stay as they are, which lets a refresh bring the new
// picture in before the new card.
void DailyItemPanel::Init(ItemCfgPtr item, int count, int slot, bool showVideo, bool isRare, bool loadBg) {
    Bind();
    _itemCfg = std::move(item);
    _index = slot;
    _showVideo = showVideo;
    if (_itemImage && _itemCfg) {
        _itemImage->SetAtlasName(ItemRes::GetItemAtlasName(_itemCfg.get()));
    }
    // The same limit as in Pay, where a price below 1 costs nothing. A price of 0 shows the free
    // text and hides both coin icon and number; a price of 1 does the opposite.
    const bool free = _itemCfg && _itemCfg->StorePrice < 1;
    Show(_freeText, free);
    Show(_coinIcon, !free);
    if (_priceLabel) {
        _priceLabel->GetObject().SetActive(!free);
        _priceLabel->SetTextString(std::to_string(_itemCfg ? _itemCfg->StorePrice : 0));
    }
    _isRare = isRare;
    if (loadBg) {
        ShowBackground(isRare);
    }
    if (_outStackNode) {
        // Follows isRare even when loadBg is false, so during a refresh the sold-out cover can
        // already match the new item while the background still belongs to the old one.
        _outStackNode->SetAtlasName(_isRare ? "MergeCoinShopAlert-SoldOutBgRare" : "MergeCoinShopAlert-SoldOutBg");
    }
    // Comes last because Reload chooses between the coin and video buttons by _showVideo, stored
    // above.
    Reload(count);
}

// Background, rare background and rare text switch together, so exactly one of the two backgrounds
// is meant to show.
void DailyItemPanel::ShowBackground(bool rare) {
    Bind();
    Show(_rareBg, rare);
    Show(_bg, !rare);
    Show(_rareText, rare);
}

bool DailyItemPanel::IsRareShown() const {
    // Reads what is on screen, not _isRare, and the two can differ for a moment while a refresh is
    // running.
    return _rareBg && _rareBg->ActiveSelf();
}

// Updates only what depends on the count. Below 1 the cover shows and both buttons hide; from 1 up
// the left text shows the count with one button, video or coins, as the last Init decided.
void DailyItemPanel::Reload(int count) {
    const bool soldOut = count < 1;
    if (_leftText) {
        _leftText->GetObject().SetActive(!soldOut);
        if (!soldOut) {
            _leftText->SetTextString(
                VTLocalizedText::GetLocalizedStringFormat(kLeftKey, LocalizedFileTag::Merge, std::to_string(count)));
        }
    }
    if (_outStackNode) {
        _outStackNode->GetObject().SetActive(soldOut);
        // PlayRefreshAnimation fades the cover to 0 and leaves it active, so the opacity is put
        // back here; otherwise a card that sells out again would have an invisible cover.
        _outStackNode->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    Show(_coinButton, !soldOut && !_showVideo);
    if (_videoButton) {
        _videoButton->GetObject().SetActive(!soldOut && _showVideo);
    }
}

bool DailyItemPanel::IsSoldOut() const {
    // The cover's active state is the answer, so a card that is fading its cover out still counts
    // as sold out until Reload hides it.
    return _outStackNode && _outStackNode->GetObject().ActiveSelf();
}

bool DailyItemPanel::IsVideoShown() const {
    return _videoButton && _videoButton->GetObject().ActiveSelf();
}

// Fades a visible sold-out cover and runs picture and price through their scale curves. It changes
// no content: the alert's timers put in the new item while this plays.
void DailyItemPanel::PlayRefreshAnimation() {
    Bind();
    if (_outStackNode && _outStackNode->GetObject().ActiveSelf()) {
        FadeTo(Handle<Object>(&_outStackNode->GetObject()), 0.0f, kCoverFadeSeconds).Ease(Ease::OutSine).RealTime();
    }
    Handle<Object> picture(_itemImage ? &_itemImage->GetObject() : nullptr);
    Handle<Object> price = _coinButton;
    // Captures handles and curves by value, so a step skips a picture or price object that has
    // gone, and one without a curve keeps its scale.
    auto apply = [picture, price, pictureCurve = _itemImageScaleCurve, priceCurve = _priceLabelScaleCurve](float t) {
        if (picture && pictureCurve) {
            picture->SetLocalScale2D(glm::vec2(pictureCurve->Evaluate(t)));
        }
        if (price && priceCurve) {
            price->SetLocalScale2D(glm::vec2(priceCurve->Evaluate(t)));
        }
    };
    // The getter and setter outlive this call and need the same number, hence the shared pointer.
    auto progress = std::make_shared<float>(0.0f);
    _refreshTween.Kill();
    // The old tween is stopped first, so two refreshes never write the scales at once, and the
    // curves' start is applied now instead of on the tween's first step.
    apply(0.0f);
    _refreshTween = FloatTo(
                        this, [progress] { return *progress; },
                        [progress, apply](const float& t) {
                            *progress = t;
                            apply(t);
                        },
                        1.0f, kRefreshSeconds)
                        .Ease(Ease::Linear)
                        .RealTime();
}

void DailyItemPanel::PlayClaimedAnimation() {
    if (!_itemImage) {
        return;
    }
    // The flying picture is a copy with the same size, place and sprite, so the card's own picture
    // stays put and can be reloaded while the copy rises and fades.
    Object& copy = GetObject().AddChild("ClaimedCopy");
    copy.EnsureRect();
    copy.SetSizeDelta(_itemImage->GetObject().SizeDelta());
    copy.SetAnchoredPosition(_itemImage->GetObject().AnchoredPosition());
    copy.Add<VTImage>().SetAtlasName(_itemImage->AtlasName().value_or(""));
    Handle<Object> target(&copy);
    const glm::vec2 at = copy.AnchoredPosition();
    Sequence(this)
        .Append(MoveAnchoredTo(target, {at.x, at.y + kClaimRise}, kClaimSeconds).Ease(Ease::OutSine))
        .Join(FadeTo(target, 0.0f, kClaimSeconds).Ease(Ease::Linear))
        .Then([target] {
            // The copy is a child of the card and may have gone with it, so the handle is tested
            // before the copy is destroyed.
            if (target) {
                target->Destroy();
            }
        })
        .RealTime();
}

// Stops the refresh tween by its handle and then the tweens bound to this panel, among them the
// claim sequence. Dismiss calls it so that cards don't go on moving on a closing sheet.
void DailyItemPanel::KillSequence() {
    _refreshTween.Kill();
    KillTweens(this);
}

void DailyItemPanel::BuyAction() {
    // The slot goes along with the item, as the alert looks up the count and the card by slot; the
    // same item may well stand in another one.
    OnClickBuyButton.Raise(_itemCfg, _index);
}

void DailyItemPanel::InfoAction() {
    OnClickInfoButton.Raise(_itemCfg);
}

// ---- the shop ----

MergeCoinShopAlert* MergeCoinShopAlert::Create(std::shared_ptr<MergeCoinShopData> record, TAPayScene payScene) {
    // The five atlases named here are the same five that LoadResources loads, so a new one belongs
    // in both places.
    return BuildAlert<MergeCoinShopAlert>(
        kAddress, {kAtlas, kItemsAtlas, CoinShopAlert::kAtlas, TimePanel::kAtlas, "Common/VideoAd.png"},
        [&](MergeCoinShopAlert& alert) { alert.Init(std::move(record), payScene); });
}

void MergeCoinShopAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kItemsAtlas);
    LoadSpriteAtlas(CoinShopAlert::kAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
    LoadSpriteAtlas("Common/VideoAd.png");
}

// The order matters: the video flags are settled before BuildRows, because the second deal reads
// them when it is filled; UpdateVideoButton follows, because it needs the bound panels; the store
// listener comes last, because its price callback walks the sale panels.
void MergeCoinShopAlert::Init(std::shared_ptr<MergeCoinShopData> record, TAPayScene payScene) {
    VTAlertBase::Init();
    _payScene = payScene;
    _coinShopData = std::move(record);
    Object& self = GetObject();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    _productsNode = Handle<Object>(container ? container->Find("Products") : nullptr);
    _productsContent = Handle<Object>(_productsNode ? _productsNode->Find("Content") : nullptr);
    Object* c = _productsContent.Get();
    _topUIPanel = ComponentIn<BaseUIPanel>(&self, "TopUI");
    _coinPanel = ComponentIn<lb::CoinPanel>(&self, "TopUI/CoinPanel");
    if (_coinPanel) {
        _coinPanel->Init();
    }
    _dailyDealsNode = Handle<Object>(c ? c->Find("DailyDeals") : nullptr);
    _dailyItemsNode = Handle<Object>(c ? c->Find("DailyItems") : nullptr);
    _refreshPriceLabel = ComponentIn<VTText>(c, "DailyItems/RefreshButton/PriceLabel");
    _refreshVideoButton = ComponentIn<MergeCoinRefreshVideoButton>(c, "DailyItems/RefreshVideoButton");
    _dailyItemPanel = ComponentIn<TimePanel>(c, "DailyItems/TimePanel");
    // The deals run by server time. With the time known their countdown starts at once; otherwise
    // it is asked for and a once-a-second timer waits for it, in the same _timer that the
    // countdown uses later.
    if (VTDateOnline::IsUpdated()) {
        StartUpdateDealPanelTime();
    } else {
        VTDateOnline::UpdateServerTime(VTDateOnline::kDefaultTimeout);
        _waitingOnlineTime = true;
        // Until the time arrives the deals read sold out; the once-a-second check takes them up then.
        _timer = GetWorld().Timers().Every(
            this, 1.0f,
            [this] {
                if (!VTDateOnline::IsUpdated()) {
                    return;
                }
                _waitingOnlineTime = false;
                // The waiting timer is stopped and cleared before StartUpdateDealPanelTime, which
                // returns early while _timer is running and would then never set up the countdown.
                _timer.Stop();
                _timer = {};
                if (_coinShopData) {
                    // The record is refreshed before the two panels are filled, since
                    // InitDealPanel takes its counts from it.
                    _coinShopData->RefreshDealItem();
                }
                InitDealPanel(0);
                InitDealPanel(1);
                StartUpdateDealPanelTime();
            },
            kRepeatForever, Clock::Scaled);
    }
    if (_dailyItemPanel) {
        _dailyItemPanel->Init();
        _dailyItemPanel->OnGetRemainSeconds = [this] {
            return _coinShopData ? _coinShopData->GetRemainItemPanelTime() : 0;
        };
        // Cleared before adding, so a second Init on the same objects doesn't leave two handlers
        // and refresh the items twice. The panels bound in BuildRows follow the same pattern.
        _dailyItemPanel->OnUpdateTimeFinished.Clear();
        _dailyItemPanel->OnUpdateTimeFinished.Add(this, &MergeCoinShopAlert::AutoRefreshItemPanel);
        _dailyItemPanel->StartUpdateTime();
    }
    auto user = User();
    AdData* ads = user ? user->AdData().get() : nullptr;
    _refreshVideoAdData = ads ? ads->MergeRefreshShopVideoAdData() : nullptr;
    _dailyEnergyBoxAdData = ads ? ads->MergeDailyEnergyBoxVideoAdData() : nullptr;
    if (_refreshVideoAdData) {
        // Done before IsActive is asked below, so the offer is judged on an up-to-date watch
        // count.
        _refreshVideoAdData->CheckResetWatchedCount();
    }
    // Videos are offered once the game has had an ad load succeed at all; before, the coin prices stand alone.
    auto app = DataManager::Instance() ? DataManager::SharedAppInfo() : nullptr;
    const bool videos = ads && ads->IsVideoAdsActive() && app && app->IsAdSuccessCached();
    // Fixed for as long as the sheet is set up. Whether a video is ready right now is a separate
    // question, asked again at each UpdateVideoButton.
    _showRefreshVideoButton = videos && _refreshVideoAdData && _refreshVideoAdData->IsActive();
    _showDealVideoButton = videos && _dailyEnergyBoxAdData;
    BuildRows();
    if (_refreshPriceLabel) {
        _refreshPriceLabel->SetTextString(std::to_string(kRefreshPrice));
    }
    UpdateVideoButton(true);
    FitResolution();
    ListenToStore();
}

// Sets the list up to scroll sideways on every screen; the rest applies to tablet-shaped screens.
void MergeCoinShopAlert::FitResolution() {
    if (_topUIPanel) {
        _topUIPanel->Init();
    }
    auto* scroll = _productsNode ? _productsNode->Get<ScrollView>() : nullptr;
    if (scroll && _productsContent) {
        scroll->SetContent(_productsContent);
        scroll->SetViewport(_productsNode);
        scroll->SetVertical(false);
    }
    if (!VTDeviceUtil::IsPadResolution()) {
        return;
    }
    if (_topUIPanel) {
        _topUIPanel->SetUIPanelScale(AlertContainerScaleForPad);
    }
    // The sheet takes the screen's width, its close button still on it; the window shows the sections from
    // their left end, and the player drags the rest into view.
    if (VTNode* container = Container()) {
        // Room for the margin on both sides: at a fit width of 1500 the widest is 1500 - 80 =
        // 1420. The minimum means the sheet is narrowed when needed but never widened.
        const float widest = VTDeviceUtil::GetFitWinWidth() - 2.0f * kPadSideMargin;
        container->SetWidth(std::min(container->Width(), widest));
    }
    if (_productsNode && _productsContent) {
        // Measured after the container was narrowed, so a window that stretches with it gives its
        // new width.
        const float window = _productsNode->Size().x;
        const float content = _productsContent->SizeDelta().x;
        // Moves the content right by half of what overflows, which brings its left end to the
        // window's left edge. Content 2000 wide in a window of 1400 goes to x = 300; content that
        // fits gives a negative value and stays at 0.
        _productsContent->SetAnchoredPosition(
            {std::max(0.0f, (content - window) * 0.5f), _productsContent->AnchoredPosition().y});
    }
}

// Called from Init and again when the coin shop on top closes, each time after a state in which
// the store wasn't listened to. Purchase results go to _purchases; the third callback rewrites the
// sale prices.
void MergeCoinShopAlert::ListenToStore() {
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode code) { HandlePurchaseFailed(p, code); },
                         [this] {
                             for (const auto& panel : _flashSalePanels) {
                                 if (panel) {
                                     panel->UpdatePriceLabel();
                                 }
                             }
                         },
                         {}});
}

void MergeCoinShopAlert::BuildRows() {
    Object* c = _productsContent.Get();
    static constexpr const char* kSales[] = {"FlashSales/FlashSale1", "FlashSales/FlashSale2"};
    for (std::size_t i = 0; i < _flashSalePanels.size(); ++i) {
        _flashSalePanels[i] = ComponentIn<FlashSalePanel>(c, kSales[i]);
        FlashSalePanel* panel = _flashSalePanels[i].Get();
        if (!panel) {
            continue;
        }
        // Filled before its events are wired; kSales and kFlashSaleIDs go by the same index, so
        // the order of both lists ties a panel to its product.
        panel->Init(kFlashSaleIDs[i]);
        panel->OnPurchaseProduct.Clear();
        panel->OnPurchaseProduct.Add(this, &MergeCoinShopAlert::OnPurchaseProduct);
        panel->OnClickedInfoButton.Clear();
        // A sale reward carries just chain and level, so the item row is looked up here. Without a
        // row ShowInfoAlert gets null and opens nothing.
        panel->OnClickedInfoButton.Add(this, [this](ItemID chain, ItemLevel level) {
            const MergeConfig* config = MergeConfig::Instance();
            ShowInfoAlert(config ? config->GetItemCfg(chain, level) : nullptr);
        });
        if (TimePanel* time = panel->GetTimePanel()) {
            time->Init();
            time->OnGetRemainSeconds = [this] { return _coinShopData ? _coinShopData->GetRemainFlashSaleTime() : 0; };
            time->OnUpdateTimeFinished.Clear();
            // Both sale panels count down the same remaining time, and RefreshSalePanel renews
            // both of them. Only the first one's clock calls it, as two handlers would refresh the
            // sale twice.
            if (i == 0) {
                time->OnUpdateTimeFinished.Add(this, &MergeCoinShopAlert::RefreshSalePanel);
            }
            time->StartUpdateTime();
        }
    }
    static constexpr const char* kDeals[] = {"DailyDeals/Deal1", "DailyDeals/Deal2"};
    for (std::size_t i = 0; i < _dailyDealPanels.size(); ++i) {
        _dailyDealPanels[i] = ComponentIn<DailyItemPanel>(c, kDeals[i]);
        if (DailyItemPanel* panel = _dailyDealPanels[i].Get()) {
            panel->OnClickBuyButton.Clear();
            panel->OnClickBuyButton.Add(this, &MergeCoinShopAlert::BuyDeal);
            panel->OnClickInfoButton.Clear();
            panel->OnClickInfoButton.Add(this, &MergeCoinShopAlert::ShowInfoAlert);
            InitDealPanel(static_cast<int>(i));
        }
    }
    static constexpr const char* kItems[] = {"DailyItems/Items/Item1", "DailyItems/Items/Item2",
                                             "DailyItems/Items/Item3", "DailyItems/Items/Item4",
                                             "DailyItems/Items/Item5", "DailyItems/Items/Item6"};
    // kItems names six cards and is indexed by slot, so kItemSlots can't grow past six without
    // more paths here.
    for (int i = 0; i < kItemSlots; ++i) {
        _dailyItemPanels[i] = ComponentIn<DailyItemPanel>(c, kItems[i]);
        if (DailyItemPanel* panel = _dailyItemPanels[i].Get()) {
            panel->OnClickBuyButton.Clear();
            panel->OnClickBuyButton.Add(this, &MergeCoinShopAlert::BuyItem);
            panel->OnClickInfoButton.Clear();
            panel->OnClickInfoButton.Add(this, &MergeCoinShopAlert::ShowInfoAlert);
            InitItemPanel(i);
        }
    }
}

bool MergeCoinShopAlert::DealVideoReady() const {
    // Needs both the offer decided in Init and a video cached at this moment.
    return _showDealVideoButton && VideoCached();
}

void MergeCoinShopAlert::InitDealPanel(int slot) {
    DailyItemPanel* panel = DealPanel(slot);
    const MergeConfig* config = MergeConfig::Instance();
    // DealPanel gives null for a slot other than 0 and 1, so this test also keeps the index into
    // kDailyDealItemIDs in range.
    if (!panel || !config) {
        return;
    }
    ItemCfgPtr row = config->GetItemCfg(kDailyDealItemIDs[slot], 1);
    // Without a record the count is 0 and the card reads sold out.
    const int count = _coinShopData ? _coinShopData->GetDailyDealCount(slot) : 0;
    // Only the second deal, slot 1, can be had for a video; the first one has its coin button
    // whatever the ads do. Deals never use the rare card.
    panel->Init(row, count, slot, slot == 1 && DealVideoReady(), false, true);
}

void MergeCoinShopAlert::InitItemPanel(int slot, bool loadBg) {
    DailyItemPanel* panel = ItemPanel(slot);
    if (!panel || !_coinShopData) {
        return;
    }
    ItemCfgPtr item = _coinShopData->GetDailyItem(slot);
    // A slot without an item hides its whole card, and a later refresh that finds an item shows it
    // again. Items of the Source type get the rare card.
    panel->GetObject().SetActive(static_cast<bool>(item));
    if (item) {
        panel->Init(item, _coinShopData->GetDailyItemCount(slot), slot, false, item->Type == ItemType::Source, loadBg);
    }
}

FlashSalePanel* MergeCoinShopAlert::FlashPanel(int slot) const {
    return slot >= 0 && slot < 2 ? _flashSalePanels[slot].Get() : nullptr;
}

DailyItemPanel* MergeCoinShopAlert::DealPanel(int slot) const {
    return slot >= 0 && slot < 2 ? _dailyDealPanels[slot].Get() : nullptr;
}

DailyItemPanel* MergeCoinShopAlert::ItemPanel(int slot) const {
    return slot >= 0 && slot < kItemSlots ? _dailyItemPanels[slot].Get() : nullptr;
}

// Rewrites count and buttons from the record after it has changed; item, price and the choice
// between video and coins stay as the last Init set them. ReloadDailyItemPanel does the same for
// the items.
void MergeCoinShopAlert::ReloadDailyDealPanel(int slot) {
    if (DailyItemPanel* panel = DealPanel(slot); panel && _coinShopData) {
        panel->Reload(_coinShopData->GetDailyDealCount(slot));
    }
}

void MergeCoinShopAlert::ReloadDailyItemPanel(int slot) {
    if (DailyItemPanel* panel = ItemPanel(slot); panel && _coinShopData) {
        panel->Reload(_coinShopData->GetDailyItemCount(slot));
    }
}

// Takes the price in coins and reports whether the goods may be handed over. False means there is
// no user or too few coins, and in the second case the coin shop has been opened with payScene.
// The consume value serves the coin report alone.
bool MergeCoinShopAlert::Pay(int price, int consume, int payScene, const Goods* goods) {
    auto user = User();
    if (!user) {
        return false;
    }
    // Free goods pass at once: no coins are used or reported, and PayForMergeGoods and the save
    // below are skipped.
    if (price < 1) {
        return true;
    }
    if (!user->CoinData()->Use(price, true)) {
        ShowCoinShopAlert(payScene);
        return false;
    }
    TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(consume), price));
    // Comes between the spending and SaveUserData, so the coins taken and the goods paid for go
    // into one save.
    if (goods) {
        PayForMergeGoods(*user, *goods);
    }
    DataManager::SaveUserData();
    if (_coinPanel) {
        _coinPanel->UpdatedCoinsImmediately();
    }
    return true;
}

void MergeCoinShopAlert::BuyItem(const ItemCfgPtr& item, int slot) {
    const Goods goods{Goods::Kind::DailyItem, slot};
    // Pay stands last, so a disabled sheet, a null item or a sold-out slot ends the test before
    // any coins are taken.
    if (!IsEnabled() || !item || !_coinShopData || _coinShopData->GetDailyItemCount(slot) < 1 ||
        !Pay(item->StorePrice, kConsumeShopBuyItem, kPayItemToMainStore, &goods)) {
        return;
    }
    // The animation copies the card's picture, so it starts before the event, whose handlers may
    // change the card.
    if (DailyItemPanel* panel = ItemPanel(slot)) {
        panel->PlayClaimedAnimation();
    }
    OnBoughtItem.Raise(item, slot);
}

void MergeCoinShopAlert::BuyDeal(const ItemCfgPtr& item, int slot) {
    const Goods goods{Goods::Kind::DailyDeal, slot};
    if (!IsEnabled() || !item || !_coinShopData || _coinShopData->GetDailyDealCount(slot) < 1 ||
        !Pay(item->StorePrice, kConsumeShopBuyItem, kPayItemToMainStore, &goods)) {
        return;
    }
    // Here the event goes first. A deal slot shows the same item whatever its count, so the copy
    // made afterwards still has the right picture.
    OnGotDeal.Raise(item, slot);
    if (DailyItemPanel* panel = DealPanel(slot)) {
        panel->PlayClaimedAnimation();
    }
}

void MergeCoinShopAlert::RefreshAction() {
    const Goods goods{Goods::Kind::ItemRefresh, 0};
    auto user = User();
    // The merge data is checked before Pay, since Deliver below needs it and the coins would
    // otherwise be gone with nothing to deliver to.
    if (!IsEnabled() || !_coinShopData || !user || !user->MergeData() ||
        !Pay(kRefreshPrice, kConsumeShopRefresh, kPayRefreshToMainStore, &goods)) {
        return;
    }
    // The new items must be in place before the animation starts its timers, which read the record
    // when they fire.
    PaidGoods::Deliver(*user->MergeData(), goods, false);
    PlayRefreshAnimation();
}

// The flag is passed by reference, so one method serves both videos. It tells ClaimVideoAdReward
// which reward is due.
void MergeCoinShopAlert::StartVideo(bool offered, bool& watching) {
    if (!IsEnabled() || VideoPlaying() || !offered) {
        return;
    }
    // Set before the ad is started, so the flag already stands if the reward comes during that
    // call, and taken back when no ad could be shown.
    watching = true;
    if (!ShowVideoAd()) {
        watching = false;
    }
}

void MergeCoinShopAlert::RefreshVideoAction() {
    StartVideo(_showRefreshVideoButton, _watchingRefreshVideo);
}

void MergeCoinShopAlert::DailyDealVideoAction() {
    StartVideo(_showDealVideoButton, _watchingDealVideo);
}

// Runs when the item countdown ends: new items in the record, then the animation that shows them,
// then the clock again with the new remaining time.
void MergeCoinShopAlert::AutoRefreshItemPanel() {
    if (!_coinShopData) {
        return;
    }
    _coinShopData->RefreshDailyItem(true);
    PlayRefreshAnimation();
    if (_dailyItemPanel) {
        _dailyItemPanel->StartUpdateTime();
    }
}

void MergeCoinShopAlert::PlayRefreshAnimation() {
    for (int slot = 0; slot < kItemSlots; ++slot) {
        DailyItemPanel* panel = ItemPanel(slot);
        if (!panel) {
            continue;
        }
        // Starts the card's movement at once; the two steps below change its content on the way,
        // at 0.3 and 0.45 seconds.
        panel->PlayRefreshAnimation();
        // The new item comes in on the old card, while the picture is at its smallest; the card follows.
        KeepStep(_dailyItemRefreshSequence,
                 GetWorld().Timers().After(this, kRefreshWait, [this, slot] { InitItemPanel(slot, false); }));
        KeepStep(_dailyItemRefreshSequence,
                 GetWorld().Timers().After(this, kRefreshWait + kRefreshCardDelay, [this, slot] {
                     DailyItemPanel* shown = ItemPanel(slot);
                     // Read when the step fires, so it sees the same record as the picture before
                     // it. A slot without an item keeps its background, as InitItemPanel has
                     // hidden the card.
                     ItemCfgPtr item = _coinShopData ? _coinShopData->GetDailyItem(slot) : nullptr;
                     if (shown && item) {
                         shown->ShowBackground(item->Type == ItemType::Source);
                     }
                 }));
    }
}

void MergeCoinShopAlert::KeepStep(std::vector<TimerHandle>& steps, TimerHandle step) {
    // Finished steps are dropped at each addition, so the list doesn't grow with every refresh
    // over a long visit.
    std::erase_if(steps, [](const TimerHandle& kept) { return !kept.IsRunning(); });
    steps.push_back(std::move(step));
}

// Stops the pending content steps of items and deals. Dismiss and OnRecycle call it, so no late
// step fills a card on a sheet that is closing or put away.
void MergeCoinShopAlert::KillRefreshSequences() {
    for (auto* steps : {&_dailyItemRefreshSequence, &_dailyDealRefreshSequence}) {
        for (const TimerHandle& step : *steps) {
            step.Stop();
        }
        steps->clear();
    }
}

// Keeps at most one countdown: with no deal time left it stops the timer, with one already running
// it leaves it alone, and otherwise it checks the record once a second.
void MergeCoinShopAlert::StartUpdateDealPanelTime() {
    if (!_coinShopData || _coinShopData->GetRemainDealPanelTime() < 1) {
        _timer.Stop();
        _timer = {};
        return;
    }
    if (_timer.IsRunning()) {
        return;
    }
    _timer = GetWorld().Timers().Every(
        this, 1.0f,
        [this] {
            if (_coinShopData && _coinShopData->GetRemainDealPanelTime() < 1) {
                // Cleared before DealTimerDidFinished, which starts a new countdown through this
                // same method if the refreshed deals have time left.
                _timer.Stop();
                _timer = {};
                DealTimerDidFinished();
            }
        },
        kRepeatForever, Clock::Scaled);
}

void MergeCoinShopAlert::DealTimerDidFinished() {
    if (!_coinShopData) {
        return;
    }
    // Comes before the animation and the event, so the steps 0.3 seconds later and the listeners
    // both find the new deals.
    _coinShopData->RefreshDealItem();
    for (int slot = 0; slot < 2; ++slot) {
        if (DailyItemPanel* panel = DealPanel(slot)) {
            panel->PlayRefreshAnimation();
            KeepStep(_dailyDealRefreshSequence,
                     GetWorld().Timers().After(this, kRefreshWait, [this, slot] { InitDealPanel(slot); }));
        }
    }
    OnRefreshDeal.Raise();
    if (_coinShopData->GetRemainDealPanelTime() >= 1) {
        StartUpdateDealPanelTime();
    }
}

void MergeCoinShopAlert::RefreshSalePanel() {
    if (!_coinShopData) {
        return;
    }
    // Both panels are renewed from this one change of the record, so it happens once, before the
    // loop.
    _coinShopData->RefreshSaleItem();
    for (std::size_t i = 0; i < _flashSalePanels.size(); ++i) {
        FlashSalePanel* panel = _flashSalePanels[i].Get();
        if (!panel) {
            continue;
        }
        Handle<Object> target(&panel->GetObject());
        // Captures the index and goes through the handle again when it fires, so a panel that has
        // gone in the meantime is skipped.
        GetWorld().Timers().After(this, kSaleRefreshDelay, [this, i] {
            if (FlashSalePanel* again = _flashSalePanels[i].Get()) {
                again->Init(kFlashSaleIDs[i]);
            }
        });
        // Down to nothing in 0.25 seconds, up to 1.1 and back to 1; the timer above swaps the
        // rewards at the lowest point.
        Sequence(panel)
            .Append(ScaleTo(target, 0.0f, 0.25f).Ease(Ease::InOutSine))
            .Append(ScaleTo(target, 1.1f, 0.2f).Ease(Ease::InOutSine))
            .Append(ScaleTo(target, 1.0f, 0.1f).Ease(Ease::InOutSine));
        // Needed for each panel: the second one's clock has no handler of its own that would start
        // it again.
        if (TimePanel* time = panel->GetTimePanel()) {
            time->StartUpdateTime();
        }
    }
}

// Brings both video offers in line with the counts and the cached ad. The two behave differently
// without a ready video: the deal falls back to its coin button, while the item refresh keeps its
// video button, disabled.
void MergeCoinShopAlert::UpdateVideoButton(bool autoCacheVideo) {
    if (DailyItemPanel* deal = DealPanel(1); deal && _coinShopData) {
        const int count = _coinShopData->GetDailyDealCount(1);
        const bool video = count > 0 && _showDealVideoButton && VideoCached();
        // Init runs again with the card's own item, because the choice of button is stored there;
        // the background is left alone.
        deal->Init(deal->Item(), count, 1, video, false, false);
        if (video && deal->VideoButton()) {
            deal->VideoButton()->ShowWatchTitle();
            deal->VideoButton()->SetEnabled(true);
        } else if (count > 0 && _showDealVideoButton) {
            // Called here for its effect and not its result: the deal shows its coin button, and
            // the state of the video is still brought up to date.
            RefreshVideoState(autoCacheVideo);
        }
    }
    if (MergeCoinRefreshVideoButton* refresh = _refreshVideoButton.Get()) {
        if (_refreshVideoAdData) {
            // Comes before GetRemainCount, so a button whose count has been reset can come back.
            _refreshVideoAdData->CheckResetWatchedCount();
        }
        const bool offered =
            _showRefreshVideoButton && _refreshVideoAdData && _refreshVideoAdData->GetRemainCount() > 0;
        refresh->GetObject().SetActive(offered);
        if (offered) {
            // The result decides whether the button can be tapped, and SetEnabled turns its icon
            // grey when it can't.
            refresh->SetEnabled(RefreshVideoState(autoCacheVideo));
        }
    }
}

// Pays out a watched video. The flag set in StartVideo tells which one it was; the deal is tested
// first and returns, so one call pays one reward.
void MergeCoinShopAlert::ClaimVideoAdReward() {
    EnableMenuForVideoAd();
    if (_watchingDealVideo && _showDealVideoButton && _dailyEnergyBoxAdData) {
        // Lowered before anything is given, so a second call for the same video finds no flag and
        // pays nothing.
        _watchingDealVideo = false;
        _dailyEnergyBoxAdData->DidWatchCompleted();
        if (auto user = User()) {
            PayForMergeGoods(*user, {Goods::Kind::DailyDeal, 1});
        }
        // Saved before the event is raised, so the paid deal is on record whatever the listeners
        // do next.
        DataManager::SaveUserData();
        const MergeConfig* config = MergeConfig::Instance();
        if (ItemCfgPtr row = config ? config->GetItemCfg(ItemID::EnergyBox, 1) : nullptr) {
            OnGotDeal.Raise(row, 1);
        }
        // The rising picture waits for kDealClaimDelay after the event; the card is looked up
        // again when the time comes.
        GetWorld().Timers().After(this, kDealClaimDelay, [this] {
            if (DailyItemPanel* panel = DealPanel(1)) {
                panel->PlayClaimedAnimation();
            }
        });
        // The watch count is read after DidWatchCompleted, and UpdateVideoButton comes after both,
        // so the buttons reflect this video.
        TAManager::VideoAdCompleted(
            TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoDailyEnergyBox), _dailyEnergyBoxAdData->WatchedCount()));
        UpdateVideoButton(true);
        return;
    }
    if (_watchingRefreshVideo && _showRefreshVideoButton && _refreshVideoAdData && _coinShopData) {
        _watchingRefreshVideo = false;
        _refreshVideoAdData->DidWatchCompleted();
        auto user = User();
        if (user && user->MergeData()) {
            // The same order as a refresh paid with coins: PayForMergeGoods, the save, then
            // Deliver.
            PayForMergeGoods(*user, {Goods::Kind::ItemRefresh, 0});
            DataManager::SaveUserData();
            PaidGoods::Deliver(*user->MergeData(), {Goods::Kind::ItemRefresh, 0}, false);
        }
        // Kept with the item steps, so closing the sheet also stops a refresh that hasn't begun.
        // The new pictures arrive 0.2 + 0.3 = 0.5 seconds after the claim.
        KeepStep(_dailyItemRefreshSequence,
                 GetWorld().Timers().After(this, kVideoRefreshDelay, [this] { PlayRefreshAnimation(); }));
        TAManager::VideoAdCompleted(
            TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoRefreshStore), _refreshVideoAdData->WatchedCount()));
        UpdateVideoButton(true);
    }
}

void MergeCoinShopAlert::OnPurchaseProduct(const IAPProductPtr& product) {
    IAPManager* store = IAPManager::Instance();
    if (!IsEnabled() || !product || !store || !_coinShopData) {
        return;
    }
    // Recorded before the store is asked, so the entry is there whenever the answer comes; the
    // result arrives later through the store listener.
    _coinShopData->RecordPurchasedSaleItem(static_cast<int32_t>(product->ID()));
    store->Purchase(product, std::make_shared<TAEventPay>(product.get(), _payScene));
}

// The result is left to _purchases, which may hold the transaction; AlertDidDismiss raises a held
// one as the sheet goes away.
void MergeCoinShopAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    _purchases.Completed(transaction);
}

void MergeCoinShopAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    _purchases.Failed(product, code);
}

// Opens the coin shop over this sheet when coins run short. The sheet stays open beneath it and
// takes up its listeners again afterwards.
void MergeCoinShopAlert::ShowCoinShopAlert(int payScene) {
    CoinShopAlert* shop = CoinShopAlert::Create(static_cast<TAPayScene>(payScene), nullptr, true);
    if (!shop) {
        return;
    }
    // Both listeners pause while the coin shop is open, so its purchases and videos aren't handled
    // here as well. They stop only after the null test; otherwise a shop that failed to open would
    // leave the sheet deaf.
    _store.Stop();
    RemoveAdListener();
    _coinShop = Handle<CoinShopAlert>(shop);
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& transaction) {
        // A merge product is passed over here; other purchases made in the coin shop get their
        // result shown through _purchases.
        if (transaction && !IAPProductRanges::IsMergeProduct(transaction->ProductID)) {
            _purchases.ShowResult(transaction);
        }
    });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        _coinShop = {};
        // The coins may have changed in the coin shop, so this sheet's own coin display is set up
        // again and brought to the current amount.
        if (_coinPanel) {
            _coinPanel->Init();
            _coinPanel->UpdatedCoinsImmediately();
        }
        // A sheet that is already closing has stopped its store listener in Dismiss and must not
        // start it again.
        if (!IsDismissing()) {
            ListenToStore();
            AddAdListener();
        }
    });
    shop->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void MergeCoinShopAlert::ShowInfoAlert(const ItemCfgPtr& row) {
    // One info popup at a time: _infoAlert stays set until the popup is dismissed, so a second tap
    // on any info button does nothing.
    if (!row || !IsEnabled() || _infoAlert) {
        return;
    }
    VTAlertBase* alert = CreateItemInfoAlert(*row);
    if (!alert) {
        return;
    }
    _infoAlert = Handle<VTAlertBase>(alert);
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { _infoAlert = {}; });
    alert->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
}

void MergeCoinShopAlert::AlertDidShow() {
    VTAlertBase::AlertDidShow();
    // Waits until the sheet has come in, so a result still pending doesn't appear in the middle of
    // the opening animation.
    _purchases.CheckPending();
}

void MergeCoinShopAlert::AlertDidDismiss() {
    // Taken before the base class finishes the closing, since OnRecycle clears what _purchases
    // holds.
    IAPTransactionPtr bought = _purchases.Held();
    Handle<MergeCoinShopAlert> self(this);
    if (bought) {
        OnPurchaseCompleted.Raise(bought);
    }
    // A handler of the event may have destroyed this sheet. The handle tells, and the base class
    // is called only if the sheet still exists.
    if (self) {
        VTAlertBase::AlertDidDismiss();
    }
}

void MergeCoinShopAlert::Dismiss(AlertAnimation animation) {
    // A closing sheet can't be closed twice, and one still coming in can't be closed until its
    // opening has ended.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    _store.Stop();
    // A refresh cut short by the closing stops where it stands: no new item comes in on a closing sheet.
    KillRefreshSequences();
    for (const auto& panel : _dailyItemPanels) {
        if (panel) {
            panel->KillSequence();
        }
    }
    for (const auto& panel : _dailyDealPanels) {
        if (panel) {
            panel->KillSequence();
        }
    }
    VTAlertBase::Dismiss(animation);
}

// Replaces the usual popup animation, whatever kind is asked for: the sheet itself stands at full
// scale and opacity at once, and its sections pop in one after another.
void MergeCoinShopAlert::PlayShowAnimation(AlertAnimation) {
    if (_topUIPanel) {
        _topUIPanel->ShowUI(true);
    }
    ShowShadowLayer();
    if (Container()) {
        Container()->SetScale(AlertContainerScale());
        Container()->SetOpacity(1.0f);
    }
    for (const auto& panel : _flashSalePanels) {
        if (panel) {
            panel->PlayShowAnimation(0.0f);
        }
    }
    PopSection(_dailyDealsNode.Get(), kSectionDelay);
    if (_dailyItemPanel) {
        _dailyItemPanel->ShowInAlert();
    }
    PopSection(_dailyItemsNode.Get(), 2.0f * kSectionDelay);
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::MergeStoreOpen);
    }
    // On the real clock like the section tweens, so a slowed or paused game can't part the two.
    GetWorld().Timers().After(
        this, kShownAfter, [this] { AlertDidShow(); }, Clock::Real);
}

void MergeCoinShopAlert::PlayDismissAnimation(AlertAnimation) {
    if (_topUIPanel) {
        _topUIPanel->HiddenUI(true);
    }
    DismissShadowLayer();
    for (const auto& panel : _flashSalePanels) {
        if (panel) {
            panel->PlayDismissAnimation();
        }
    }
    ShrinkSection(_dailyDealsNode.Get());
    ShrinkSection(_dailyItemsNode.Get());
    if (_dailyItemPanel) {
        _dailyItemPanel->DismissInAlert(0.7f);
    }
    // AlertDidDismiss hangs on this timer, so the closing ends after 0.26 seconds even if some
    // sections weren't found and have no tween.
    GetWorld().Timers().After(
        this, kDismissSeconds, [this] { AlertDidDismiss(); }, Clock::Real);
}

void MergeCoinShopAlert::OnRecycle() {
    VideoAdAlert::OnRecycle();
    // Repeated here for a sheet that is put away without going through Dismiss.
    KillRefreshSequences();
    _purchases.ClearHeld();
    // The listeners belong to the visit that is ending; left in place they would hear the
    // purchases of the next one too.
    OnPurchaseCompleted.Clear();
    OnBoughtItem.Clear();
    OnGotDeal.Clear();
    OnRefreshDeal.Clear();
}

void MergeCoinShopAlert::OnDestroy() {
    // Covers a sheet destroyed while open, when Dismiss hasn't stopped the listener.
    _store.Stop();
    VideoAdAlert::OnDestroy();
}

namespace {
// The strings here and in the registrations below are the names templates use for components,
// fields and button actions. Changing one without the templates cuts the link between them.
const ComponentRegistrar<MergeCoinShopAlert> kMergeCoinShopAlert(
    "MergeCoinShopAlert", [](ComponentFields<MergeCoinShopAlert>& f) {
        f.Field("type", &MergeCoinShopAlert::SetType)
            .Operation("CloseButtonAction", &MergeCoinShopAlert::CloseButtonAction)
            .Operation("RefreshAction", &MergeCoinShopAlert::RefreshAction)
            .Operation("RefreshVideoAction", &MergeCoinShopAlert::RefreshVideoAction)
            .Operation("DailyDealVideoAction", &MergeCoinShopAlert::DailyDealVideoAction);
    });
const ComponentRegistrar<FlashSalePanel> kFlashSalePanel("FlashSalePanel", [](ComponentFields<FlashSalePanel>& f) {
    f.Operation("BuyAction", &FlashSalePanel::BuyAction);
});
const ComponentRegistrar<FlashProductPanel> kFlashProductPanel("FlashProductPanel",
                                                               [](ComponentFields<FlashProductPanel>& f) {
                                                                   f.Operation("InfoButtonAction",
                                                                               &FlashProductPanel::InfoButtonAction);
                                                               });
const ComponentRegistrar<DailyItemPanel> kDailyItemPanel("DailyItemPanel", [](ComponentFields<DailyItemPanel>& f) {
    // The two curves of PlayRefreshAnimation come from the template; without them the cover still
    // fades, but picture and price don't scale.
    f.Field("itemImageScaleCurve", &DailyItemPanel::SetItemImageScaleCurve)
        .Field("priceLabelScaleCurve", &DailyItemPanel::SetPriceLabelScaleCurve)
        .Operation("BuyAction", &DailyItemPanel::BuyAction)
        .Operation("InfoAction", &DailyItemPanel::InfoAction);
});
const ComponentRegistrar<MergeCoinRefreshVideoButton> kMergeCoinRefreshVideoButton(
    "MergeCoinRefreshVideoButton", [](ComponentFields<MergeCoinRefreshVideoButton>& f) {
        f.Field("onClick", &MergeCoinRefreshVideoButton::SetOperation);
    });
const ComponentRegistrar<MergeCoinDealVideoButton> kMergeCoinDealVideoButton(
    "MergeCoinDealVideoButton",
    [](ComponentFields<MergeCoinDealVideoButton>& f) { f.Field("onClick", &MergeCoinDealVideoButton::SetOperation); });
}  // namespace

}  // namespace lb::merge
