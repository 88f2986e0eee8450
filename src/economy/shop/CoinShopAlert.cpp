/*
 * Fills a popup with store rows from two lists of product ids, and turns finished purchases and
 * watched videos into the next popup or into closing. Init fixes which optional rows run, then
 * derives the ids, adopts or builds the rows, lays them out, and starts listening to the store
 * last, since its callbacks touch those rows. A completed transaction either closes the shop,
 * which carries it to OnPurchaseCompleted, or waits in a pending queue that is read once the shop
 * is shown and after a purchase popup closes. Opening, closing and expanding run as staggered row
 * animations whose returned delays time the next step.
 */
#include "economy/shop/CoinShopAlert.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/app/AppPurchase.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/DoubleRewardAlert.h"
#include "economy/shop/OfferRows.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopRows.h"
#include "economy/views/CoinFlight.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/AlertVideoButton.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "services/ads/VideoAdData.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

bool ReadsFromTheRight() {
    return VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
}

// A grid fills its columns from the left. Read from the right, its laid-out cells are turned over about its
// middle, so that the first column stands at the right and the cells themselves read as drawn.
void MirrorCells(Object& grid) {
    // Works on positions from a fresh layout pass: a second run without a rebuild would turn the
    // cells back. In a grid 1000 wide, a cell 300 wide with pivot 0.5 at x 150 has its left edge
    // at 0; it moves to 1000 - 0 - 300 + 150 = 850 and so spans 700 to 1000.
    const float width = grid.Size().x;
    for (std::size_t i = 0; i < grid.ChildCount(); ++i) {
        Object& cell = grid.Child(i);
        // Only the cells the grid placed, from its top-left corner.
        if (!cell.ActiveSelf() || !cell.HasRect() || cell.AnchorMin() != glm::vec2(0.0f, 1.0f) ||
            cell.AnchorMax() != glm::vec2(0.0f, 1.0f)) {
            continue;
        }
        const float cellWidth = cell.SizeDelta().x;
        const float left = cell.AnchoredPosition().x - cellWidth * cell.Pivot().x;
        cell.SetAnchoredPosition({width - left - cellWidth + cellWidth * cell.Pivot().x, cell.AnchoredPosition().y});
    }
}

constexpr const char* kBundleRow = "Alert/CoinShopAlert/BundleProductPanel.prefab";
constexpr const char* kCoinsRow = "Alert/CoinShopAlert/CoinsProductPanel.prefab";
constexpr int32_t kVideoSceneFreeCoins = 5;

// Products the opener shows itself rather than the shop's result popup.
bool OpenerShows(int32_t id) {
    // Asked just for transactions taken from the pending queue. One that completes while the shop
    // stands open goes through HandlePurchaseCompleted, which does not consult this.
    return IAPProductRanges::IsPiggyBank(id) || IAPProduct::IsSpecialOffer(static_cast<IAPProductID>(id)) ||
           IAPProduct::IsBuyOneGetOneSale(static_cast<IAPProductID>(id));
}

// Products another screen hands out; the shop queues them for it.
bool QueuedElsewhere(int32_t id) {
    return IAPProductRanges::IsMysterGift(id) || IAPProductRanges::IsMergeProduct(id);
}

// Null when there is no data manager, user, ad data or record of this type, so callers test the
// result. The pointer is looked up anew for each use and not kept in a member, because the user's
// ad data holds the record.
FreeCoinsAdData* FreeCoinsRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user && user->AdData() ? dynamic_cast<FreeCoinsAdData*>(user->AdData()->FreeCoinsAdData().get()) : nullptr;
}

// Takes null and objects without a layout group, so LayoutContent can pass its handles unchecked.
void Rebuild(Object* o) {
    if (LayoutGroup* layout = o ? o->Get<LayoutGroup>() : nullptr) {
        layout->Rebuild();
    }
}

}  // namespace

bool CoinShopAlert::FreeCoinsVideoAvailable() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto info = DataManager::SharedAppInfo();
    FreeCoinsAdData* record = FreeCoinsRecord();
    if (!AdManager::Instance() || !user || !user->AdData() || !record || !info) {
        return false;
    }
    // The watched count is brought up to date before the record is asked whether it is active, so
    // the answer does not rest on a count that was due for a reset.
    record->CheckResetWatchedCount();
    return user->AdData()->IsVideoAdsActive() && record->IsActive() && info->IsAdSuccessCached();
}

CoinShopAlert* CoinShopAlert::Create(TAPayScene payScene, std::shared_ptr<GameData> gameData, bool isHeavyShadow) {
    // The lambda captures the parameters by reference and moves gameData out, so it has to run
    // before Create returns, and no more than once.
    return BuildAlert<CoinShopAlert>(kAddress, {kAtlas, PurchaseAlert::kAtlas, kVideoAtlas},
                                     [&](auto& alert) { alert.Init(payScene, std::move(gameData), isHeavyShadow); });
}

void CoinShopAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(kVideoAtlas);
    LoadSpriteAtlas(PurchaseAlert::kAtlas);
}

// The order matters. The three show flags feed InitProductIds, FindRows finds the container
// InitOfferPanel builds into, and collecting the rows before the offer row exists keeps that row
// out of _bundlePanels, where ReloadList would reuse it for an ordinary bundle.
void CoinShopAlert::Init(TAPayScene payScene, std::shared_ptr<GameData> gameData, bool isHeavyShadow) {
    VTAlertBase::Init();
    _payScene = payScene;
    _gameData = std::move(gameData);
    _isHeavyShadow = isHeavyShadow;
    // The transaction and the expanded flag go back to their start values, so a reused shop
    // neither reports an earlier purchase nor refuses to expand.
    _purchaseTransaction = nullptr;
    _expanded = false;
    _showFreeCoins = FreeCoinsVideoAvailable();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // Both offers may run; the special offer then takes the one place.
    _showSpecialOffer = user && offer_rows::SpecialOfferShown(*user);
    _showPiggyBank = user && !_showSpecialOffer && offer_rows::PiggyBankShown(*user);
    InitProductIds();
    FindRows();
    InitOfferPanel();
    Object& self = GetObject();
    if (Object* title = self.Find("Container/TitlePlate/TitleLabel"); title && title->Get<VTText>()) {
        title->Get<VTText>()->SetTextString(VTLocalizedText::GetLocalizedString(kTitleKey, LocalizedFileTag::Game));
    }
    if (Object* top = self.Find("TopUI")) {
        _topUIPanel = Handle<Object>(top);
        if (VTDeviceUtil::IsPadResolution()) {
            top->SetLocalScale2D(glm::vec2(kPadScale));
        }
        if (Object* coins = top->Find("CoinPanel")) {
            _coinPanel = Handle<CoinPanel>(coins->Get<CoinPanel>());
            if (_coinPanel) {
                _coinPanel->Init();
            }
        }
        _noAdsBanner = Handle<Object>(top->Find("NoAdsBanner"));
        if (_noAdsBanner) {
            if (auto* banner = _noAdsBanner->Get<NoAdsBanner>()) {
                banner->Init();
            }
            auto info = DataManager::SharedAppInfo();
            // Without app info the banner is shown, the same as when ads have not been removed.
            _noAdsBanner->SetActive(!info || !info->IsAdRemoved());
        }
    }
    FitProducts();
    RoloadBundleProducts();
    RoloadCoinsProductPanels();
    LayoutContent();
    _store.Listen(this, {[this](const IAPTransactionPtr& t) { HandlePurchaseCompleted(t); },
                         [this](const IAPProductPtr& p, VTIAPErrorCode c) { HandlePurchaseFailed(p, c); },
                         [this] { HandlePricesCompleted(); },
                         {}});
}

void CoinShopAlert::InitProductIds() {
    // The free-coins row stands in for the third pack: with it the list is Coins_1 and Coins_2,
    // without it Coins_3 follows. The count of coin cells therefore stays the same either way.
    _coinsProductIds = {IAPProductID::Coins_1, IAPProductID::Coins_2};
    if (!_showFreeCoins) {
        _coinsProductIds.push_back(IAPProductID::Coins_3);
    }
    // An offer row takes the second bundle place.
    _bundleProductIDs = {IAPProductID::Package_1};
    if (!_showSpecialOffer && !_showPiggyBank) {
        _bundleProductIDs.push_back(IAPProductID::Package_2);
    }
}

ProductPanel* CoinShopAlert::OfferPanel() const {
    return _offerPanel.Get();
}

void CoinShopAlert::InitOfferPanel() {
    // An earlier offer row is destroyed first, so running this again cannot leave two offers in
    // the container.
    if (_offerPanel) {
        _offerPanel->GetObject().Destroy();
        _offerPanel = {};
    }
    if (!_bundlesContainer || (!_showSpecialOffer && !_showPiggyBank)) {
        return;
    }
    ProductPanel* row = nullptr;
    if (_showSpecialOffer) {
        // The handle stays empty if the row cannot be built, and the rest of the shop treats that
        // as no offer.
        if (auto* offer = SpecialOfferProductPanel::Create(GetWorld(), _bundlesContainer.Get())) {
            offer->Reload();
            row = offer;
        }
    } else if (auto* piggy = PiggyBankProductPanel::Create(GetWorld(), _bundlesContainer.Get())) {
        piggy->Reload();
        row = piggy;
    }
    if (!row) {
        return;
    }
    row->GetObject().SetSiblingIndex(0);
    // Subscribed here because the offer row is not in the lists that ReloadList binds.
    row->OnPurchaseProduct.Add(this, &CoinShopAlert::Purchase);
    _offerPanel = Handle<ProductPanel>(row);
}

void CoinShopAlert::FindRows() {
    Object* c = Container() ? &Container()->GetObject() : nullptr;
    _productsContent = Handle<Object>(c ? c->Find("Products/Content") : nullptr);
    _bundlesContainer = Handle<Object>(_productsContent ? _productsContent->Find("Bundles") : nullptr);
    _coinsContainer = Handle<Object>(_productsContent ? _productsContent->Find("Coins") : nullptr);
    // Adopts the rows the template already holds, in child order, so ReloadList fills those before
    // it builds more. A null container just leaves the list empty.
    auto collect = [](Object* container, std::vector<Handle<ProductPanel>>& rows) {
        rows.clear();
        for (std::size_t i = 0; container && i < container->ChildCount(); ++i) {
            if (auto* row = container->Child(i).Get<ProductPanel>()) {
                row->Init();
                rows.emplace_back(row);
            }
        }
    };
    collect(_bundlesContainer.Get(), _bundlePanels);
    collect(_coinsContainer.Get(), _coinsPanels);
    if (Object* more = _coinsContainer ? _coinsContainer->Find("MorePanel") : nullptr) {
        _morePanel = Handle<MoreOfferPanel>(more->Get<MoreOfferPanel>());
        if (_morePanel) {
            _morePanel->Init();
            _morePanel->OnMoreOffers.Add(this, &CoinShopAlert::MorePanelAction);
        }
    }
    _freeCoinsPanel = Handle<Object>(_coinsContainer ? _coinsContainer->Find("FreeCoinsPanel") : nullptr);
    if (_freeCoinsPanel) {
        _freeCoinsPanel->SetActive(_showFreeCoins);
        auto* row = _freeCoinsPanel->Get<FreeCoinsPanel>();
        // The comma operator runs the row's Init before its button is read.
        AlertVideoButton* button = row ? (row->Init(), row->FreeButton()) : nullptr;
        if (button && _showFreeCoins) {
            // One countdown serves two waits: with videos left it runs to the end of the pause
            // between them, with none left to the reset of the count. The record is fetched on
            // each call, and without one the remaining time is 0.
            button->OnGetRemainSeconds = [] {
                FreeCoinsAdData* record = FreeCoinsRecord();
                if (!record) {
                    return int64_t{0};
                }
                return static_cast<int64_t>(record->GetRemainCount() > 0 ? record->GetRemainSeconds()
                                                                         : record->GetResetRemainSeconds());
            };
            // When the countdown ends the state is worked out again, which either frees the button
            // or starts the next wait.
            button->OnUpdateTimeFinished.Add(this, [this] { UpdateVideoButton(true); });
            UpdateVideoButton(true);
        }
    }
}

void CoinShopAlert::FitProducts() {
    VTNode* container = Container();
    if (!container) {
        return;
    }
    Object* products = container->GetObject().Find("Products");
    auto* scroll = products ? products->Get<ScrollView>() : nullptr;
    if (scroll && _productsContent) {
        scroll->SetContent(_productsContent);
        scroll->SetViewport(Handle<Object>(products));
        // The list scrolls sideways only.
        scroll->SetVertical(false);
    }
}

void CoinShopAlert::RoloadBundleProducts() {
    ReloadList(_bundlePanels, _bundleProductIDs, _bundlesContainer.Get(), kBundleRow,
               "RoloadBundleProducts, but _bundleProductPanel is null");
    // When no bundle row exists yet, ReloadList puts the first one at index 0, which would land it
    // ahead of the offer.
    if (_offerPanel) {
        _offerPanel->GetObject().SetSiblingIndex(0);  // the offer stays in front of the bundles
    }
}

void CoinShopAlert::RoloadCoinsProductPanels() {
    ReloadList(_coinsPanels, _coinsProductIds, _coinsContainer.Get(), kCoinsRow,
               "RoloadCoinsProductPanels, but _coinsProductPanel is null");
}

// Makes the rows match the ids by position: existing rows are refilled in order, missing ones are
// built, and surplus ones stay hidden for later use. With two rows and six ids, rows 0 and 1 are
// reloaded and four are instantiated.
void CoinShopAlert::ReloadList(std::vector<Handle<ProductPanel>>& rows, const std::vector<IAPProductID>& ids,
                               Object* container, const char* rowTemplate, const char* missingText) {
    if (!container || !TemplateLoader::HasInstance() || !TemplateLoader::Instance().Exists(rowTemplate)) {
        Diagnostics::Log(LogLevel::Warning, missingText);
        return;
    }
    // Dead handles go first, because the loop below treats the list size as the number of usable
    // rows and dereferences them without a test.
    std::erase_if(rows, [](const Handle<ProductPanel>& row) { return !row; });
    // Everything is hidden before the refill, so a list shorter than the last one leaves no stale
    // product on screen.
    for (const Handle<ProductPanel>& row : rows) {
        row->GetObject().SetActive(false);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i >= rows.size()) {
            Object* built = TemplateLoader::Instance().Instantiate(rowTemplate, GetWorld(), container);
            auto* row = built ? built->Get<ProductPanel>() : nullptr;
            // A row that cannot be built ends the refill; the rows filled so far stay visible.
            if (!row) {
                return;
            }
            // Packs go before the more and free-coins rows.
            built->SetSiblingIndex(rows.empty() ? 0 : rows.back()->GetObject().SiblingIndex() + 1);
            row->Init();
            rows.emplace_back(row);
        }
        ProductPanel& row = *rows[i];
        row.Reload(ids[i]);
        row.GetObject().SetActive(true);
        // The same row is reloaded at opening and again on expanding. Removing the handler before
        // adding it keeps one subscription, so one press does not start two purchases.
        row.OnPurchaseProduct.Remove(this, &CoinShopAlert::Purchase);
        row.OnPurchaseProduct.Add(this, &CoinShopAlert::Purchase);
    }
}

std::vector<ProductPanel*> CoinShopAlert::ActiveBundlePanels() const {
    std::vector<ProductPanel*> shown;
    for (const auto& row : _bundlePanels) {
        if (row && row->GetObject().ActiveSelf()) {
            shown.push_back(row.Get());
        }
    }
    return shown;
}

std::vector<ProductPanel*> CoinShopAlert::ActiveCoinsPanels() const {
    std::vector<ProductPanel*> shown;
    for (const auto& row : _coinsPanels) {
        if (row && row->GetObject().ActiveSelf()) {
            shown.push_back(row.Get());
        }
    }
    return shown;
}

std::vector<CoinShopPanel*> CoinShopAlert::ShownBundleRows() const {
    std::vector<CoinShopPanel*> rows;
    // The offer row is added by hand because it is not part of _bundlePanels.
    if (_offerPanel) {
        rows.push_back(_offerPanel.Get());
    }
    for (ProductPanel* row : ActiveBundlePanels()) {
        rows.push_back(row);
    }
    return rows;
}

std::vector<CoinShopPanel*> CoinShopAlert::ShownCoinRows() const {
    // In the list's order: packs, the more row, the free-coins row.
    std::vector<CoinShopPanel*> rows;
    // Walks the container's children and not _coinsPanels, since the more row and the free-coins
    // row must take part in the animation too.
    for (std::size_t i = 0; _coinsContainer && i < _coinsContainer->ChildCount(); ++i) {
        Object& child = _coinsContainer->Child(i);
        if (auto* row = child.Get<CoinShopPanel>(); row && child.ActiveSelf()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Bundles start one after another, coin rows in pairs, as they stand two to a step. With two
// bundles and four coin rows the starts are 0 and 0.06, then 0.12 twice and 0.18 twice; the result
// is 0.24 + 0.25 = 0.49 seconds, which MorePanelAction waits before taking input again.
float CoinShopAlert::ShowAllProductPanel() {
    float delay = 0.0f;
    for (CoinShopPanel* row : ShownBundleRows()) {
        row->RunShowAction(delay);
        delay += kShowStep;
    }
    int n = 0;
    for (CoinShopPanel* row : ShownCoinRows()) {
        row->RunShowAction(delay);
        if (++n % 2 == 0) {
            delay += kShowStep;
        }
    }
    return delay + kShowTail;
}

// Runs the show order backwards with a shorter step. Four coin rows and two bundles start at 0, 0,
// 0.015, 0.015, then 0.03 and 0.045, and the result is 0.06. That covers the staggered starts but
// not the last row's own motion, so callers add a tail. With an odd number of coin rows, the last
// one shares its start with the first bundle.
float CoinShopAlert::DismissAllProductPanel() {
    float delay = 0.0f;
    std::vector<CoinShopPanel*> coins = ShownCoinRows();
    int n = 0;
    for (auto it = coins.rbegin(); it != coins.rend(); ++it) {
        (*it)->RunDismissAction(delay);
        if (++n % 2 == 0) {
            delay += kDismissStep;
        }
    }
    std::vector<CoinShopPanel*> bundles = ShownBundleRows();
    for (auto it = bundles.rbegin(); it != bundles.rend(); ++it) {
        (*it)->RunDismissAction(delay);
        delay += kDismissStep;
    }
    return delay;
}

void CoinShopAlert::LayoutContent() {
    // The inner containers are rebuilt before the content that holds them, so the outer pass works
    // with their new sizes. Mirroring sits between the two because it needs freshly placed coin
    // cells.
    Rebuild(_bundlesContainer.Get());
    Rebuild(_coinsContainer.Get());
    if (ReadsFromTheRight() && _coinsContainer) {
        MirrorCells(*_coinsContainer);
    }
    Rebuild(_productsContent.Get());
    Object* content = _productsContent.Get();
    Object* view = content ? content->Parent() : nullptr;
    if (!content || !view) {
        return;
    }
    const float contentWidth = content->SizeDelta().x;
    // The sheet hugs the list, up to the screen's fit width; a longer list scrolls.
    if (VTNode* container = Container()) {
        const float widest = VTDeviceUtil::GetFitWinWidth() - 2.0f * kSideMargin;
        // A content width of 1200 gives a sheet of 1200 + 100 = 1300 if the screen allows it; a
        // width of 700 would give 800 and is raised to 1000.
        container->SetWidth(std::clamp(contentWidth + 2.0f * kContentMargin, kMinSheetWidth, widest));
    }
    // Read after the sheet has been given its new width, as the overflow is measured against the
    // view that results.
    const float viewWidth = view->Size().x;
    // A list wider than the sheet starts at the end it is read from (the right in Arabic); a shorter one sits in
    // the middle.
    const float overflow = contentWidth > viewWidth ? (contentWidth - viewWidth) / 2.0f : 0.0f;
    // At x 0 the excess is hidden equally on both sides. Content 1600 wide in a view of 1200
    // overflows by 200 each side: +200 brings its left end into view, -200 its right end.
    const float x = ReadsFromTheRight() ? -overflow : overflow;
    content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void CoinShopAlert::PlayShowAnimation(AlertAnimation) {
    if (VTNode* container = Container()) {
        container->SetScale(AlertContainerScale());
        container->SetOpacity(1.0f);
    }
    if (_topUIPanel) {
        SlideTopBar(_topUIPanel.Get(), true);
    }
    SlideHostTopBar(false);
    ShowShadowLayer();
    ShowAllProductPanel();
    // The shop counts as shown after a fixed 0.3 seconds, whatever ShowAllProductPanel returns, so
    // the last rows of a long list may still be coming in when AlertDidShow runs.
    Timers().After(
        this, kShowReportSeconds, [this] { AlertDidShow(); }, Clock::Real);
}

void CoinShopAlert::PlayDismissAnimation(AlertAnimation) {
    if (_topUIPanel) {
        SlideTopBar(_topUIPanel.Get(), false);
    }
    SlideHostTopBar(true);
    DismissShadowLayer();
    // The end is reported once the last row has started and the tail has passed: with a stagger of
    // 0.06 that is 0.06 + 0.195 = 0.255 seconds.
    const float delay = DismissAllProductPanel();
    Timers().After(
        this, delay + kDismissTail, [this] { AlertDidDismiss(); }, Clock::Real);
}

void CoinShopAlert::AlertDidShow() {
    // The base goes first, because CheckPendingTransactions returns at once unless IsDidShow
    // holds.
    VTAlertBase::AlertDidShow();
    CheckPendingTransactions();
}

void CoinShopAlert::Dismiss(AlertAnimation animation) {
    // A dismissal asked for during the opening or closing animation is dropped. The test comes
    // before the store link is stopped, so a refused dismissal leaves the shop listening.
    if (IsDismissing() || IsShowing()) {
        return;
    }
    _store.Stop();
    VTAlertBase::Dismiss(animation);
}

void CoinShopAlert::AlertDidDismiss() {
    if (_purchaseTransaction && !IsPushBack()) {
        // A handler may destroy or recycle this alert while the event is raised. The handle tells
        // whether it still exists, and the local copy keeps the transaction alive after OnRecycle
        // has cleared the member.
        Handle<CoinShopAlert> self(this);
        IAPTransactionPtr transaction = _purchaseTransaction;
        OnPurchaseCompleted.Raise(transaction);
        if (!self) {
            return;
        }
    }
    VTAlertBase::AlertDidDismiss();
}

void CoinShopAlert::OnRecycle() {
    VideoAdAlert::OnRecycle();
    // Subscribers and the transaction belong to one opening; left in place, a reused shop would
    // report an old purchase to an old opener.
    OnPurchaseCompleted.Clear();
    _purchaseTransaction = nullptr;
    _hostTopBar = {};
}

// Sliding out remembers the host's bar, and sliding in brings back just that one. A bar that was
// already hidden is not remembered, so closing the shop does not reveal it.
void CoinShopAlert::SlideHostTopBar(bool in) {
    if (!in) {
        _hostTopBar = {};
        Object* host = GetObject().Parent();
        Object* bar = host && host->Get<VTAlertBase>() ? host->Find("TopUI") : nullptr;
        if (!bar || !bar->ActiveInHierarchy()) {
            return;
        }
        _hostTopBar = Handle<Object>(bar);
    }
    Object* bar = _hostTopBar.Get();
    if (!bar) {
        return;
    }
    // A host closing with the shop takes its bar away itself.
    const VTAlertBase* host = bar->Parent() ? bar->Parent()->Get<VTAlertBase>() : nullptr;
    if (in && host && host->IsDismissing()) {
        _hostTopBar = {};
        return;
    }
    // A bar with its own panel component is moved through that component; a plain one is slid
    // directly.
    if (auto* panel = bar->Get<BaseUIPanel>()) {
        if (in) {
            panel->ShowUI(true);
        } else {
            panel->HiddenUI(true);
        }
    } else {
        SlideTopBar(bar, in);
    }
    if (in) {
        _hostTopBar = {};
    }
}

void CoinShopAlert::OnDestroy() {
    // Dismiss may not have run before destruction, so the store link is stopped here as well,
    // before its callbacks could reach a destroyed shop.
    _store.Stop();
    VideoAdAlert::OnDestroy();
}

void CoinShopAlert::MorePanelAction() {
    // Expanding works once per opening, and not while the shop is disabled.
    if (_expanded || !IsEnabled()) {
        return;
    }
    _expanded = true;
    _bundleProductIDs.clear();
    _coinsProductIds.clear();
    // Relies on six consecutive enum values from Package_1 and from Coins_1: i = 2 stands for the
    // third of each. Reordering the enum would change what is sold here.
    for (int i = 0; i < 6; ++i) {
        _bundleProductIDs.push_back(static_cast<IAPProductID>(static_cast<int>(IAPProductID::Package_1) + i));
        _coinsProductIds.push_back(static_cast<IAPProductID>(static_cast<int>(IAPProductID::Coins_1) + i));
    }
    // Purchase and FreeCoinsVideoAction test IsEnabled, so no row can be used while the lists are
    // swapped. Input returns after the new rows have been shown.
    SetEnabled(false);
    // The returned delay is when the stagger ends; adding a row's own dismiss time lets the last
    // one leave before its content changes.
    const float delay = DismissAllProductPanel() + CoinShopPanel::kDismissSeconds;
    Timers().After(
        this, delay,
        [this] {
            if (_morePanel) {
                _morePanel->GetObject().SetActive(false);
            }
            RoloadBundleProducts();
            RoloadCoinsProductPanels();
            if (_freeCoinsPanel && _showFreeCoins) {
                _freeCoinsPanel->SetAsLastSibling();
            }
            LayoutContent();
            const float shown = ShowAllProductPanel();
            Timers().After(
                this, shown, [this] { SetEnabled(true); }, Clock::Real);
        },
        Clock::Real);
}

void CoinShopAlert::UpdateVideoButton(bool autoCacheVideo) {
    auto* row = _freeCoinsPanel && _showFreeCoins ? _freeCoinsPanel->Get<FreeCoinsPanel>() : nullptr;
    FreeCoinsVideoButton* button = row ? row->FreeButton() : nullptr;
    FreeCoinsAdData* record = FreeCoinsRecord();
    if (!button || !record) {
        return;
    }
    // Done before the count is read, so a day that has turned over frees the button now.
    record->CheckResetWatchedCount();
    button->HiddenVideoReminder();
    // With 0 videos left, or 2 left and 30 seconds of pause, the button is disabled and counts
    // down. With 2 left and no pause the clock is taken away, and RefreshVideoButton decides
    // whether the reminder is shown.
    if (record->GetRemainCount() < 1 || record->GetRemainSeconds() >= 1) {
        // None left today (the clock runs to midnight) or a pause between videos.
        button->SetEnabled(false);
        button->ShowTimeLabel();
        button->StartUpdateTime();
        return;
    }
    button->StopUpdateTime();
    button->HiddenTimeLabel();
    if (RefreshVideoButton(button, autoCacheVideo)) {
        button->ShowVideoReminder();
    }
}

void CoinShopAlert::FreeCoinsVideoAction() {
    // A press is ignored while a video plays or the double popup is open, so one reward is settled
    // before the next is started.
    if (IsEnabled() && _showFreeCoins && !VideoPlaying() && !_doubleRewardAlert) {
        ShowVideoAd();
    }
}

void CoinShopAlert::ClaimVideoAdReward() {
    // Comes before the early return, so the menu is usable again even when nothing can be granted.
    EnableMenuForVideoAd();
    FreeCoinsAdData* record = FreeCoinsRecord();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    DataConfig* config = DataConfig::Instance();
    if (!_showFreeCoins || !record || !user || !config || _doubleRewardAlert) {
        return;
    }
    // The watch is counted before SaveUserData, so the used-up video and its coins are saved
    // together, and the button update below sees the new count.
    record->DidWatchCompleted();
    // The counter waits for this very handle; the double popup lands it, doubled or not.
    RewardPtr reward =
        user->AddReward(std::make_shared<Reward>(RewardType::Coins, config->GetGameCfg().VideoFreeCoins), true);
    DataManager::SaveUserData();
    if (reward) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::FreeCoinsVideo, reward->Count()));
    }
    TAManager::VideoAdCompleted(
        TAEventVideoAd(static_cast<TAVideoAdScene>(kVideoSceneFreeCoins), record->WatchedCount()));
    DoubleRewardAlert* alert = reward ? DoubleRewardAlert::Create(reward) : nullptr;
    if (!alert) {
        // With no popup to land the reward, the held-back amount is released to the counter here.
        user->CoinData()->DidDisplayTempReward(reward);
        UpdateVideoButton(true);
        return;
    }
    // The double popup hears the videos while it is open.
    RemoveAdListener();
    _doubleRewardAlert = Handle<DoubleRewardAlert>(alert);
    alert->OnCollectCoinAction.Add(this, &CoinShopAlert::CollectCoinAction);
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // Cleared before the button is updated, since the claim and the press are both refused
        // while this handle is set. Adding the listener again undoes its removal above; without it
        // the shop would miss later videos.
        _doubleRewardAlert = {};
        AddAdListener();
        UpdateVideoButton(true);
    });
    alert->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    UpdateVideoButton(true);
}

glm::vec2 CoinShopAlert::CollectCoinPosition() const {
    // Without a counter icon the coins fly to the shop's own position.
    if (!_coinPanel || !_coinPanel->Icon()) {
        return GetObject().WorldPosition();
    }
    return _coinPanel->Icon()->GetObject().WorldPosition();
}

void CoinShopAlert::CollectCoinAction(glm::vec2 position, float scale) {
    VTNode* container = Container();
    Object& parent = container ? container->GetObject() : GetObject();
    const float barScale = _topUIPanel ? _topUIPanel->LocalScale().y : 1.0f;
    // The top bar's scale goes along because the bar is shrunk to 0.8 on pads. A popup scale of 1
    // makes the coins start from 0.8.
    coin_flight::Fly(this, parent, position, CollectCoinPosition(), kFlyingCoinScale * scale, barScale,
                     kFlyingCoinSprite);
    // The counter counts up as the first coins land.
    Timers().After(
        this, coin_flight::kSeconds,
        [this] {
            if (_coinPanel) {
                _coinPanel->UpdatedCoins();
            }
        },
        Clock::Real);
}

void CoinShopAlert::Purchase(const IAPProductPtr& product) {
    IAPManager* store = IAPManager::Instance();
    if (!product || !store || !IsEnabled()) {
        return;
    }
    // Just starts the purchase; its outcome arrives later through HandlePurchaseCompleted or
    // HandlePurchaseFailed. The game data is null when the shop is opened from the lobby.
    store->Purchase(product, std::make_shared<TAEventPay>(product.get(), _payScene, _gameData.get()));
}

void CoinShopAlert::HandlePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    auto purchases = DataManager::SharedAppPurchase();
    // A transaction is parked when the shop is still opening or already closing, when a purchase
    // popup is open, or when another screen hands the product out. Otherwise it closes the shop
    // straight away.
    if (!IsDidShow() || _purchaseAlert || QueuedElsewhere(transaction->ProductID)) {
        if (purchases) {
            purchases->AddPendingTransaction(transaction);
        }
        return;
    }
    CloseWith(transaction);
}

void CoinShopAlert::CloseWith(const IAPTransactionPtr& transaction) {
    // Set before the dismissal, because AlertDidDismiss reads it to decide whether to raise
    // OnPurchaseCompleted.
    _purchaseTransaction = transaction;
    DismissAlert();
}

void CoinShopAlert::HandlePurchaseFailed(const IAPProductPtr& product, VTIAPErrorCode code) {
    // Only a cancelled purchase gets a popup from here; other error codes pass without one.
    if (product && code == VTIAPErrorCode::UserCancelled && !_purchaseAlert && !IsDismissing()) {
        ShowPurchaseAlert(product->ID(), false, {});
    }
}

void CoinShopAlert::HandlePricesCompleted() {
    if (_offerPanel) {
        _offerPanel->UpdatePriceLabel();
    }
    // The list holds pointers, so the two vectors are not copied. Hidden rows get their price
    // label updated too.
    for (const auto& rows : {&_bundlePanels, &_coinsPanels}) {
        for (const Handle<ProductPanel>& row : *rows) {
            if (row) {
                row->UpdatePriceLabel();
            }
        }
    }
}

void CoinShopAlert::ShowPurchaseAlert(IAPProductID id, bool success, std::vector<RewardPtr> granted) {
    _purchaseAlert = Handle<PurchaseAlert>(PurchaseAlert::ShowInside(*this, id, success, std::move(granted), [this] {
        // The handle is cleared first, as CheckPendingTransactions does nothing while it is set.
        // That lets queued purchases show one after another: with three waiting, closing the first
        // popup opens the second.
        _purchaseAlert = {};
        if (_coinPanel) {
            _coinPanel->UpdatedCoins();
        }
        CheckPendingTransactions();
    }));
}

void CoinShopAlert::CheckPendingTransactions() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || _purchaseAlert || IsDismissing() || !IsDidShow()) {
        return;
    }
    // Takes one transaction per call; the rest stay queued until the popup closes or another
    // screen reads them.
    IAPTransactionPtr next = purchases->TakeFirstPendingTransaction();
    if (!next) {
        return;
    }
    if (OpenerShows(next->ProductID)) {
        // The shop does not show this product's result but closes, and the opener receives the
        // transaction through OnPurchaseCompleted.
        CloseWith(next);
        return;
    }
    ShowPurchaseAlert(static_cast<IAPProductID>(next->ProductID), true, next->GrantedRewards);
}

namespace {
// Binds the component and its button actions by name, so these strings have to match the ones the
// template uses; renaming a method does not change them.
const ComponentRegistrar<CoinShopAlert> kCoinShopAlert("CoinShopAlert", [](ComponentFields<CoinShopAlert>& f) {
    f.Field("type", &CoinShopAlert::SetType)
        .Operation("CloseButtonAction", &CoinShopAlert::CloseButtonAction)
        .Operation("MorePanelAction", &CoinShopAlert::MorePanelAction)
        .Operation("FreeCoinsVideoAction", &CoinShopAlert::FreeCoinsVideoAction);
});
}  // namespace

}  // namespace lb
