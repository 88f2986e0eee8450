/*
 * Builds a row of offer pages and moves between them by timer, by swipe or on request. Reload
 * creates the pages first, because the dots and the scroll view are set up from their number.
 * SetEnabled is the hub: switching on wakes the rows and starts the wait for the next page,
 * switching off stops both. ScrollToProduct switches off and back on after the move, which keeps
 * the paging going. While _isPurchasing or _isDragging is set, switching on is refused, so the
 * host must report the end of each purchase.
 */
#include "economy/shop/IAPPromotionLayer.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/shop/OfferRows.h"
#include "economy/shop/ShopRows.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "puzzle/model/level/GameData.h"
#include "services/ads/AlertVideoButton.h"
#include "services/analytics/TAEvents.h"
#include "services/store/IAPManager.h"

namespace lb {
namespace {

constexpr const char* kScroll = "ScrollRect";
constexpr const char* kProducts = "ScrollRect/Products";
constexpr const char* kDots = "NavDots";

}  // namespace

// Scenes are told apart only for a continue popup; elsewhere, and for other products, the answer
// is Unknow.
TAPayScene IAPPromotionLayer::PayScene(IAPProductID id, bool playOn) {
    if (!playOn) {
        return TAPayScene::Unknow;
    }
    if (IAPProduct::IsSpecialOffer(id)) {
        return TAPayScene::SpecialOfferPlayOn;
    }
    return IAPProduct::IsPiggyBank(id) ? TAPayScene::PiggyBankPlayOn : TAPayScene::Unknow;
}

Object* IAPPromotionLayer::Products() const {
    return GetObject().Find(kProducts);
}

ScrollView* IAPPromotionLayer::Scroll() const {
    Object* o = GetObject().Find(kScroll);
    return o ? o->Get<ScrollView>() : nullptr;
}

// Leaves out rows that no longer exist, so the list can be shorter than NumberOfProduct() and its
// positions need not match page indices.
std::vector<ProductPanel*> IAPPromotionLayer::ProductPanels() const {
    std::vector<ProductPanel*> rows;
    for (const auto& row : _productPanels) {
        if (row) {
            rows.push_back(row.Get());
        }
    }
    return rows;
}

void IAPPromotionLayer::Reload(std::shared_ptr<GameData> gameData, bool playOn) {
    // Both values are kept because the Reload after a purchase passes none, and the next purchase
    // report needs them.
    _gameData = std::move(gameData);
    _playOn = playOn;
    Reload();
}

void IAPPromotionLayer::Reload() {
    InitProductPanel();
    InitNavDots();
    InitScrollRect();
    // With no offer to show the whole layer hides; a later Reload that finds one shows it again.
    GetObject().SetActive(!_productPanels.empty());
}

void IAPPromotionLayer::InitProductPanel() {
    Object* products = Products();
    if (!products) {
        return;
    }
    // Old rows are destroyed before the list is cleared, since the list holds the only handles to
    // them here.
    for (const auto& row : _productPanels) {
        if (row) {
            row->GetObject().Destroy();
        }
    }
    _productPanels.clear();
    _currentProduct = 0;
    _isPurchasing = false;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    // The list is already empty at this point, so without a user Reload hides the layer.
    if (!user) {
        return;
    }
    // Shared by both offers: a row that could not be created is dropped and takes no page.
    auto add = [this](ProductPanel* row) {
        if (!row) {
            return;
        }
        row->SetOriginalScale(kRowScale);
        row->OnPurchaseProduct.Add(this, &IAPPromotionLayer::OnPurchaseProduct);
        _productPanels.emplace_back(row);
    };
    // The order of these two blocks is the page order: the special offer comes first when both are
    // shown.
    if (offer_rows::SpecialOfferShown(*user)) {
        SpecialOfferProductPanel* row = SpecialOfferProductPanel::Create(GetWorld(), products);
        if (row) {
            row->Reload();
        }
        add(row);
    }
    if (offer_rows::PiggyBankShown(*user)) {
        PiggyBankProductPanel* row = PiggyBankProductPanel::Create(GetWorld(), products);
        if (row) {
            row->Reload();
        }
        add(row);
    }
    // One page per offer, each the width of the view.
    const float page = GetObject().Size().x;
    // For a view 600 wide and two offers the content is 1200 wide and the rows are centred at 300
    // and 900. Without offers it stays one page wide.
    products->SetSizeDelta(
        {page * static_cast<float>(std::max<std::size_t>(1, _productPanels.size())), products->SizeDelta().y});
    for (std::size_t i = 0; i < _productPanels.size(); ++i) {
        Object& row = _productPanels[i]->GetObject();
        // Anchored to the content's left edge, so the x below counts from there.
        row.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        row.SetAnchoredPosition({page * (static_cast<float>(i) + 0.5f), 0.0f});
    }
}

void IAPPromotionLayer::InitNavDots() {
    _navDots.clear();
    Object* dots = GetObject().Find(kDots);
    if (!dots) {
        return;
    }
    // The children are collected first because destroying them while walking the same child list
    // could skip some.
    std::vector<Object*> old;
    for (std::size_t i = 0; i < dots->ChildCount(); ++i) {
        old.push_back(&dots->Child(i));
    }
    for (Object* dot : old) {
        dot->SetActive(false);
        dot->Destroy();
    }
    // A single offer gets no dots, which also makes SelectProduct do nothing.
    if (_productPanels.size() > 1) {
        for (std::size_t i = 0; i < _productPanels.size(); ++i) {
            VTImage& dot = VTImage::CreateWithAtlasName(kDotUnselected, "Dot", dots);
            _navDots.emplace_back(&dot);
        }
        if (auto* layout = dots->Get<LayoutGroup>()) {
            layout->Rebuild();
        }
        _currentProduct = 0;
        if (_navDots.front()) {
            _navDots.front()->SetAtlasName(kDotSelected);
        }
    }
}

void IAPPromotionLayer::InitScrollRect() {
    ScrollView* scroll = Scroll();
    if (!scroll) {
        return;
    }
    scroll->SetContent(Handle<Object>(Products()));
    scroll->SetVertical(false);
    scroll->SetHorizontal(_productPanels.size() >= 2);
    // Reload runs again on the same scroll view, and a second subscription would handle each drag
    // twice. The flag also lets the subscription wait until a reload first finds two offers.
    if (_productPanels.size() >= 2 && !_dragSubscribed) {
        _dragSubscribed = true;
        scroll->OnBeginDragged.Add(this, &IAPPromotionLayer::BeginDrag);
        scroll->OnEndDragged.Add(this, &IAPPromotionLayer::EndDrag);
    }
    if (!_productPanels.empty()) {
        // Even without animation this switches the rows off for 0.7 s; switching them on again
        // starts the automatic paging.
        ScrollToProduct(0, false);
    } else {
        SetEnabled(false);
    }
}

void IAPPromotionLayer::SelectProduct(int index) {
    // Counts dots, not offers, so with fewer than two offers this returns at once.
    const int count = static_cast<int>(_navDots.size());
    if (count < 2 || index < 0 || index >= count) {
        return;
    }
    if (_currentProduct >= 0 && _currentProduct < count && _navDots[_currentProduct]) {
        _navDots[_currentProduct]->SetAtlasName(kDotUnselected);
    }
    if (_navDots[index]) {
        _navDots[index]->SetAtlasName(kDotSelected);
    }
    _currentProduct = index;
}

// The content moves left to show later pages: with a width of 600, page 1 is at -600.
float IAPPromotionLayer::PageX(int index) const {
    return -GetObject().Size().x * static_cast<float>(index);
}

void IAPPromotionLayer::ScrollToProduct(int index, bool animated) {
    if (_productPanels.empty() || index < 0 || index >= static_cast<int>(_productPanels.size())) {
        return;
    }
    if (Object* products = Products()) {
        const glm::vec2 target{PageX(index), products->AnchoredPosition().y};
        // A move still running would pull the content towards its old target.
        KillTweens(products);
        if (animated) {
            MoveAnchoredTo(Handle<Object>(products), target, kScrollTime).Ease(Ease::OutExpo).RealTime();
        } else {
            products->SetAnchoredPosition(target);
        }
    }
    _currentProduct = index;
    SelectProduct(index);
    // Also stops the automatic paging until the timer below fires. The rows come back after 0.7 s
    // and the next page follows 5 s later, so automatic moves start 5.7 s apart.
    SetEnabled(false);
    // Real time: the level behind the continue popup is paused.
    _enableAgain = GetWorld().Timers().After(
        this, kScrollTime, [this] { SetEnabled(true); }, Clock::Real);
}

void IAPPromotionLayer::SetEnabled(bool enabled) {
    // A purchase under way keeps the rows off whatever else asks.
    if (enabled && (_isPurchasing || _isDragging)) {
        return;
    }
    for (const auto& row : _productPanels) {
        if (row) {
            row->SetEnabled(enabled);
        }
    }
    if (enabled) {
        StartAutoScroll();
    } else {
        _autoScroll.Stop();
    }
}

void IAPPromotionLayer::StartAutoScroll() {
    // Restarts the full wait, so enabling twice leaves one timer, not two.
    _autoScroll.Stop();
    if (_productPanels.size() < 2) {
        return;  // one offer never pages
    }
    // Fires once; the move it starts arms the next wait through SetEnabled(true).
    _autoScroll = GetWorld().Timers().After(
        this, kAutoScrollInterval,
        [this] {
            const int count = static_cast<int>(_productPanels.size());
            if (count > 1 && !_isDragging && !_isPurchasing) {
                // Wraps round: with two offers, page 1 is followed by (1 + 1) % 2 = 0.
                ScrollToProduct((_currentProduct + 1) % count, true);
            }
        },
        Clock::Real);
}

void IAPPromotionLayer::BeginDrag() {
    _isDragging = true;
    // A new drag within 0.7 s of the last one must not be ended by the earlier drag's timer.
    _dragEnd.Stop();
    SetEnabled(false);
}

void IAPPromotionLayer::EndDrag() {
    ScrollView* scroll = Scroll();
    Object* products = Products();
    const int count = static_cast<int>(_productPanels.size());
    if (!scroll || !products || count == 0) {
        _isDragging = false;
        return;
    }
    // At least 1, so the division below holds for a view without width.
    const float page = std::max(1.0f, GetObject().Size().x);
    const float x = products->AnchoredPosition().x;
    // Nearest page first. In a view 600 wide, letting go at x = -200 gives 0.33, which rounds to
    // page 0.
    int item = std::clamp(static_cast<int>(std::lround(-x / page)), 0, count - 1);
    const float targetX = PageX(item);
    const float velocity = scroll->Velocity().x;
    // A fast flick adds a page only if rounding chose the page being left. At x = -200 and speed
    // -900, page 0 becomes page 1; at x = -400 rounding already gives page 1, whose target of -600
    // is not to the right, so nothing is added.
    if (std::abs(velocity) >= kBounceToNextPageSpeed && velocity < 0.0f && targetX > x) {
        ++item;
    } else if (std::abs(velocity) >= kBounceToNextPageSpeed && velocity > 0.0f && targetX < x) {
        --item;
    }
    item = std::clamp(item, 0, count - 1);
    // The view's own momentum would otherwise work against the animated move.
    scroll->StopMovement();
    ScrollToProduct(item, true);
    _dragEnd = GetWorld().Timers().After(
        this, kScrollTime,
        [this] {
            // Cleared before SetEnabled, which refuses while a drag counts as under way. For the
            // same reason the timer set by ScrollToProduct cannot enable the rows before this.
            _isDragging = false;
            SetEnabled(true);
        },
        Clock::Real);
}

void IAPPromotionLayer::OnPurchaseProduct(const IAPProductPtr& product) {
    IAPManager* store = IAPManager::Instance();
    if (!product || !store || _isPurchasing) {
        return;
    }
    SetEnabled(false);
    // Raised before the store is called, so even an answer that arrives during the call finds the
    // flag set and clears it.
    _isPurchasing = true;
    store->Purchase(product,
                    std::make_shared<TAEventPay>(product.get(), PayScene(product->ID(), _playOn), _gameData.get()));
}

void IAPPromotionLayer::OnPurchaseCompleted(IAPProductID id) {
    // Must be cleared first, or SetEnabled(true) would be refused.
    _isPurchasing = false;
    SetEnabled(true);
    if (IAPProduct::IsSpecialOffer(id) || IAPProduct::IsPiggyBank(id)) {
        // Asks afresh which offers are shown and returns to the first page; other products leave
        // the pages as they are.
        Reload();
    }
}

void IAPPromotionLayer::OnPurchaseFailed() {
    _isPurchasing = false;
    SetEnabled(true);
}

void IAPPromotionLayer::OnRequestPriceCompleted() {
    for (const auto& row : _productPanels) {
        if (row) {
            row->UpdatePriceLabel();
        }
    }
}

void IAPPromotionLayer::OnDestroy() {
    // The callbacks of all three timers use this layer, so they are stopped before it goes.
    _autoScroll.Stop();
    _enableAgain.Stop();
    _dragEnd.Stop();
    VTNode::OnDestroy();
}

namespace {
// Binds no fields or operations by name: purchases arrive through the event each row is subscribed
// to in InitProductPanel.
const ComponentRegistrar<IAPPromotionLayer> kIAPPromotionLayer("IAPPromotionLayer",
                                                               [](ComponentFields<IAPPromotionLayer>&) {});
}  // namespace

}  // namespace lb
