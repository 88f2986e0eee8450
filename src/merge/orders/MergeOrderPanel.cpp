/*
 * Keeps the column of order cards in step with the player's items and animates its changes.
 * CheckItems recounts what each card holds, sorts _mergeOrders by state and records moved cards;
 * UpdatePanel turns the pending lists _newOrders and _changedOrder and the card in _submittedOrder
 * into animations. While _isAnimating is set further updates are refused, and Settle or
 * FinishSubmission clears it and runs UpdatePanel again if work has gathered meanwhile.
 * OnOrderCompleted takes a card out of _mergeOrders and tops the orders up, but leaves the visible
 * change to the next UpdatePanel. A repeating timer adds random orders.
 */
#include "merge/orders/MergeOrderPanel.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationPools.h"
#include "framework/layout/VTScrollRect.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "merge/board/ItemNode.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/orders/MergeOrder.h"

namespace lb::merge {

namespace {

using CardList = std::vector<Handle<MergeOrder>>;

// Drops handles whose card is gone. Code after a Prune dereferences the entries without testing
// them, so it has to run before such loops.
void Prune(CardList& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<MergeOrder>& card) { return !card; }),
               list.end());
}

// Keeps the cards' relative order, which ReorderOrderList relies on for the cards it does not
// move.
CardList Group(const CardList& cards, bool (MergeOrder::*state)() const) {
    CardList group;
    for (const Handle<MergeOrder>& card : cards) {
        if (card && ((*card).*state)()) {
            group.push_back(card);
        }
    }
    return group;
}

// While a card grows in or shrinks away its texts keep the size they have at its rest: laid out once and drawn
// scaled, instead of laid out and rasterised again at every size the tween passes through.
void HoldCardTexts(Object& card, bool hold) {
    std::vector<Label*> labels;
    card.GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        if (hold) {
            label->HoldSizeAt(Handle<Object>(&card), 1.0f);
        } else {
            label->ReleaseSize();
        }
    }
}

}  // namespace

MergeOrderPanel* MergeOrderPanel::Create(World& world, Object* parent) {
    return BuildFromTemplate<MergeOrderPanel>(world, parent, kTemplate, {"MergeScene/MergeUI/LeftMergeUI.png"});
}

void MergeOrderPanel::FindParts() {
    Object& self = GetObject();
    // Without the scroll view or its content _content stays unset, and AddNewOrder then creates no
    // cards.
    if (Object* scroll = self.Find("ScrollView")) {
        _scrollRect = scroll->Get<VTScrollRect>();
        _content = scroll->Find("Content");
        if (_scrollRect && _content) {
            _scrollRect->SetContent(_content);
        }
    }
    _container = &self;
    _guide = self.Find("Guide");
}

void MergeOrderPanel::Init() {
    auto user = DataManager::CurrentUser();
    Init(user ? user->MergeData() : nullptr);
}

// The order of steps matters: open orders are restored first, fixed orders fill free slots next,
// and random ones take what is left. ShowPanel then displays them all at once and empties the
// pending lists, so the starting cards do not pop in. Null merge data gives an empty panel with
// the guide shown.
void MergeOrderPanel::Init(std::shared_ptr<MergeData> merge) {
    FindParts();
    _merge = std::move(merge);
    // A plain pointer into the merge data; _merge is held alongside it to keep it valid.
    _orderGenerator = _merge ? &_merge->GetMergeOrderGenerator() : nullptr;
    if (_scrollRect) {
        _scrollRect->SetHorizontal(false);
        _scrollRect->OnBeginDragCallback = [this] { OnBeginDrag(); };
        _scrollRect->OnEndDragCallback = [this] { OnEndDrag(); };
    }
    if (_orderGenerator) {
        // The generator's list changes as cards are added; walk a copy.
        const std::vector<MergeOrderPtr> open = _orderGenerator->ExistingOrders();
        for (const MergeOrderPtr& order : open) {
            AddNewOrder(order);
        }
    }
    CheckFixedOrder();
    CheckOrderLimits(1);
    ShowPanel();
    ReorderSorting();
    StartTimer();
}

void MergeOrderPanel::AddNewOrder(const MergeOrderPtr& order) {
    if (!order || !_content) {
        return;
    }
    MergeOrder* card = MergeOrder::Create(GetWorld(), _content.Get(), order);
    if (!card) {
        return;
    }
    card->OnClaimButtonClicked.Add(this, [this](MergeOrder* clicked) {
        if (ClaimButtonAction) {
            ClaimButtonAction(clicked);
        }
    });
    card->SubscribeItemListener([this](const ItemCfg* row) { OnItemClicked(row); });
    // Listed twice on purpose: _mergeOrders holds the card from now on, while _newOrders remembers
    // that it still has to appear.
    _mergeOrders.emplace_back(card);
    _newOrders.emplace_back(card);
    // Stays hidden until ShowPanel or PopCard activates it at its proper place, so it does not
    // flash up at the template's position.
    card->SetActive(false);
}

// Runs ahead of CheckOrderLimits wherever both are called, so fixed orders get the free slots
// before random ones. It ends at the band's MaxOrder or when the generator has none left.
void MergeOrderPanel::CheckFixedOrder() {
    if (!_merge || !_orderGenerator) {
        return;
    }
    const LevelCfg* band = _merge->GetLevelCfg();
    if (!band) {
        return;
    }
    while (static_cast<int32_t>(_mergeOrders.size()) < band->MaxOrder) {
        MergeOrderPtr order = _orderGenerator->GenerateFixedOrder();
        if (!order) {
            break;
        }
        AddNewOrder(order);
    }
}

// The lower bound says how many orders are wanted at least: 1 forces a new one if a slot is free,
// 0 lets the draw come out empty. With MaxOrder 5 and 3 cards the draw is bounded by lower and 2.
void MergeOrderPanel::CheckOrderLimits(int lower) {
    if (!_merge || !_orderGenerator) {
        return;
    }
    const LevelCfg* band = _merge->GetLevelCfg();
    if (!band) {
        return;
    }
    const int n = static_cast<int>(_mergeOrders.size());
    // Besides stopping at the limit, this guarantees an upper bound of at least 1 below, so the
    // range is not reversed for a lower of 0 or 1.
    if (n >= band->MaxOrder) {
        return;
    }
    const int k = VTRandom::RandomIntBetween(lower, band->MaxOrder - n);
    for (int i = 0; i < k; ++i) {
        MergeOrderPtr order = _orderGenerator->GenerateOrder();
        if (!order) {
            break;
        }
        AddNewOrder(order);
    }
}

void MergeOrderPanel::ShowPanel() {
    Prune(_mergeOrders);
    _displayOrders = _mergeOrders;
    UpdateContentHeight();
    for (std::size_t i = 0; i < _displayOrders.size(); ++i) {
        MergeOrder* card = _displayOrders[i].Get();
        card->SetActive(true);
        card->GetObject().SetAnchoredPosition({0.0f, GetPosY(static_cast<int>(i))});
        card->ShowItemIndicator();
        if (card->IsAllChecked()) {
            card->StartBreathing();
        }
    }
    // Every card is on display now, so nothing is left for UpdatePanel to animate.
    _newOrders.clear();
    _changedOrder.clear();
    _submittedOrder = Handle<MergeOrder>();
    ShowGuide(_displayOrders.empty());
}

// Compares by identity and returns -1 when absent; many callers use it simply as a membership
// test.
int MergeOrderPanel::IndexIn(const CardList& list, const MergeOrder* card) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].Get() == card) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MergeOrderPanel::CheckItems(const std::map<int32_t, Handle<ItemNode>>& views) {
    Prune(_mergeOrders);
    // Taken before the loop below resets the cards. The old groups would be lost with the ticks,
    // and they are what tells a card that has just become complete from one that already was.
    const CardList previous = _mergeOrders;
    const CardList previousAll = Group(previous, &MergeOrder::IsAllChecked);
    const CardList previousPartly = Group(previous, &MergeOrder::IsPartiallyChecked);
    const CardList previousNone = Group(previous, &MergeOrder::IsNoneChecked);
    const std::vector<ItemPtr>* bag = _merge ? &_merge->GetInventoryData().InventoryItems : nullptr;
    for (const Handle<MergeOrder>& card : _mergeOrders) {
        card->Reset();
        for (const auto& [key, view] : views) {
            card->CheckRequirements(view.Get());
        }
        if (bag) {
            for (const ItemPtr& item : *bag) {
                card->CheckRequirements(item);
            }
        }
        // Breathing is stopped here at once but not started; cards that became complete begin in
        // CheckOrderBreathing, after their move has played.
        if (!card->IsAllChecked()) {
            card->StopBreathing();
        }
    }
    CardList all = Group(_mergeOrders, &MergeOrder::IsAllChecked);
    CardList partly = Group(_mergeOrders, &MergeOrder::IsPartiallyChecked);
    CardList none = Group(_mergeOrders, &MergeOrder::IsNoneChecked);
    ReorderOrderList(all, previousAll);
    ReorderOrderList(partly, previousPartly);
    ReorderOrderList(none, previousNone);
    // A card in none of the groups (no entries) keeps its place at the end.
    CardList rest;
    for (const Handle<MergeOrder>& card : _mergeOrders) {
        if (IndexIn(all, card.Get()) < 0 && IndexIn(partly, card.Get()) < 0 && IndexIn(none, card.Get()) < 0) {
            rest.push_back(card);
        }
    }
    // Complete cards come first, then partly filled, then empty ones. If [A complete, B partly, C
    // empty] sees C completed, C joins A in the first group, placed by order id, and B drops to
    // the end.
    _mergeOrders = all;
    _mergeOrders.insert(_mergeOrders.end(), partly.begin(), partly.end());
    _mergeOrders.insert(_mergeOrders.end(), none.begin(), none.end());
    _mergeOrders.insert(_mergeOrders.end(), rest.begin(), rest.end());
    // Follows the new order but adds no cards: those not displayed yet enter through UpdatePanel,
    // which also pops them in.
    CardList displayed;
    for (const Handle<MergeOrder>& card : _mergeOrders) {
        if (IsDisplayed(card.Get())) {
            displayed.push_back(card);
        }
    }
    _displayOrders = displayed;
    for (std::size_t i = 0; i < _mergeOrders.size(); ++i) {
        MergeOrder* card = _mergeOrders[i].Get();
        if (!IsDisplayed(card)) {
            continue;
        }
        // Positions are compared in the full list, so one card moving up marks those it passes as
        // well. If C goes from place 2 to 0, A and B shift to 1 and 2 and all three count as
        // changed. The second test avoids duplicates when several checks happen before an update.
        if (static_cast<int>(i) != IndexIn(previous, card) && IndexIn(_changedOrder, card) < 0) {
            _changedOrder.emplace_back(card);
        }
        if (card != _submittedOrder.Get()) {
            SetItemNodeStatus(card);
        }
    }
    if (_orderChanged && !_isLocked) {
        // With nothing to animate the news goes out immediately. Otherwise _orderChanged stays
        // set, and Settle raises the event when the cards have come to rest.
        if (!_submittedOrder && _newOrders.empty() && _changedOrder.empty()) {
            PlaySoundIfDue();
            OnOrderBecomeAllChecked.Raise();
            _orderChanged = false;
        }
        ScrollToTop();
    }
}

// Re-sorts by order id just the cards that entered this group or are new; the others keep their
// places, so the column does not reshuffle needlessly. With [2, 9] in place and 4 arriving the
// result is [2, 4, 9].
void MergeOrderPanel::ReorderOrderList(CardList& group, const CardList& previous) {
    CardList moved;
    for (const Handle<MergeOrder>& card : group) {
        const bool isNewcomer = IndexIn(previous, card.Get()) < 0;
        if (isNewcomer && card->IsAllChecked()) {
            _orderChanged = true;
            _shouldPlaySound = true;
        }
        // IsNew is asked separately because AddNewOrder appends to _mergeOrders straight away.
        // Such a card is already part of the previous groups and would not pass as a newcomer.
        if (isNewcomer || IsNew(card.Get())) {
            moved.push_back(card);
        }
    }
    if (moved.empty()) {
        return;
    }
    // Moved cards are taken out before being inserted again, so each is compared with settled
    // cards and not with its own old entry.
    group.erase(
        std::remove_if(group.begin(), group.end(),
                       [&moved, this](const Handle<MergeOrder>& card) { return IndexIn(moved, card.Get()) >= 0; }),
        group.end());
    for (const Handle<MergeOrder>& card : moved) {
        // Cards without a positive id go to the end of the group; cards with one are inserted
        // ahead of them.
        if (!card->OrderData() || card->OrderID() <= 0) {
            group.push_back(card);
            continue;
        }
        auto at = std::find_if(group.begin(), group.end(), [&card](const Handle<MergeOrder>& other) {
            return card->IsOrderIDLessThan(other.Get());
        });
        group.insert(at, card);
    }
}

// One item may be wanted by several cards, so the mark comes from all displayed cards and not from
// the given one. The best state wins: a view shows as completing if any card asking for it is
// complete, and as partly used if one is half filled.
void MergeOrderPanel::SetItemNodeStatus(MergeOrder* order) {
    if (!order) {
        return;
    }
    for (const Handle<ItemNode>& view : order->CheckedNodes()) {
        if (!view) {
            continue;
        }
        const ItemData* item = view->GetItemData().get();
        bool completable = false;
        bool partly = false;
        for (const Handle<MergeOrder>& card : _displayOrders) {
            // A view whose item is gone yields null here, which IsOrderItem rejects, so its marks
            // are cleared in the last branch.
            if (!card || !card->IsOrderItem(item)) {
                continue;
            }
            completable = completable || card->IsAllChecked();
            partly = partly || card->IsPartiallyChecked();
        }
        if (completable) {
            view->OnItemAllChecked();
            view->OnItemChecked();
        } else if (partly) {
            view->OnItemNotAllChecked();
            view->OnItemChecked();
        } else {
            view->OnItemNotAllChecked();
            view->OnItemNotChecked();
        }
    }
}

void MergeOrderPanel::PlaySoundIfDue() {
    if (_shouldPlaySound) {
        // Resetting the flag merges several cards completed in one check into a single sound.
        _shouldPlaySound = false;
        SoundManager::PlayEffect(SoundEffect::MergeOrderFullfill);
    }
}

void MergeOrderPanel::ScrollToTop() {
    if (!_content) {
        return;
    }
    // A snap started by OnEndDrag may still be moving the content and would pull it away from the
    // top again.
    KillTweens(_content.Get());
    _content->SetAnchoredPosition({_content->AnchoredPosition().x, 0.0f});
}

// Used for new and for moved cards: the card jumps to its slot, then dips to 0.8 for 0.1 s and
// grows back within 0.6 s, which covers the jump.
void MergeOrderPanel::PopCard(MergeOrder* card, int index) {
    card->SetActive(true);
    card->GetObject().SetAnchoredPosition({0.0f, GetPosY(index)});
    Handle<Object> object = &card->GetObject();
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    auto grow = ScaleTo(object, 1.0f, 0.6f);
    if (curves && curves->MergeNodeShow) {
        grow = grow.Ease(curves->MergeNodeShow);
    } else {
        grow = grow.Ease(Ease::OutBack);
    }
    HoldCardTexts(*object, true);
    Sequence(card).Append(ScaleTo(object, 0.8f, 0.1f)).Append(grow).Then([this, object] {
        if (object) {
            HoldCardTexts(*object.Get(), false);
        }
        // Sibling order and breathing are refreshed after the pop, because breathing drives the
        // same scale as the grow tween.
        ReorderSorting();
        CheckOrderBreathing();
    });
}

// Handles one kind of change per run, a submitted card before new cards and new cards before moved
// ones. Calls made during an animation are dropped without loss, since the pending lists keep the
// work for the recheck at its end.
void MergeOrderPanel::UpdatePanel() {
    if (_isAnimating || _isLocked) {
        return;
    }
    Prune(_mergeOrders);
    Prune(_displayOrders);
    Prune(_newOrders);
    Prune(_changedOrder);
    _isAnimating = true;
    ShowGuide(false);
    if (MergeOrder* submitted = _submittedOrder.Get()) {
        SetEnabled(false);
        const int at = IndexIn(_displayOrders, submitted);
        // The card may be missing already: OnOrderCompleted removed it from _mergeOrders, and a
        // CheckItems since then rebuilds _displayOrders from that list.
        if (at >= 0) {
            _displayOrders.erase(_displayOrders.begin() + at);
        }
        UpdateContentHeight();
        // The slide below sends every displayed card to its current slot, so moves recorded
        // earlier need no pop of their own. New cards stay pending and are picked up by
        // FinishSubmission.
        _changedOrder.clear();
        Handle<Object> object = &submitted->GetObject();
        // The card is destroyed once it has shrunk, so its texts stay held.
        HoldCardTexts(*object, true);
        auto sequence = Sequence(this).RealTime().Append(ScaleTo(object, 0.0f, 0.5f).Ease(Ease::InBack).RealTime());
        for (std::size_t i = 0; i < _displayOrders.size(); ++i) {
            Handle<Object> card = &_displayOrders[i]->GetObject();
            // The slides start at 0.25 s and take 0.25 s, so they close the gap exactly when the
            // 0.5 s shrink ends.
            sequence.Insert(
                0.25f,
                MoveAnchoredTo(card, {0.0f, GetPosY(static_cast<int>(i))}, 0.25f).Ease(Ease::InCubic).RealTime());
        }
        sequence.Then([this] { FinishSubmission(); });
        return;
    }
    if (_newOrders.empty() && _changedOrder.empty()) {
        _isAnimating = false;
        ReorderSorting();
        CheckOrderBreathing();
        ShowGuide(_displayOrders.empty());
        return;
    }
    PlaySoundIfDue();
    if (_newOrders.empty()) {
        UpdateContentHeight();
        for (const Handle<MergeOrder>& card : _changedOrder) {
            // IndexIn gives -1 for a card no longer listed; the maximum turns that into the top
            // slot instead of a position above it.
            PopCard(card.Get(), std::max(0, IndexIn(_mergeOrders, card.Get())));
        }
        _changedOrder.clear();
    } else {
        _changedOrder.clear();
        int first = static_cast<int>(_displayOrders.size());
        for (const Handle<MergeOrder>& card : _newOrders) {
            // Counts the displayed cards ahead of this one in _mergeOrders. With [A, N, B] listed
            // and [A, B] displayed, N gets index 1; from there on N and B pop, while A stays
            // still.
            int index = 0;
            for (const Handle<MergeOrder>& ahead : _mergeOrders) {
                if (ahead.Get() == card.Get()) {
                    break;
                }
                if (IsDisplayed(ahead.Get())) {
                    ++index;
                }
            }
            // An index beyond the end would make the insert below undefined.
            index = std::min(index, static_cast<int>(_displayOrders.size()));
            _displayOrders.insert(_displayOrders.begin() + index, card);
            first = std::min(first, index);
        }
        UpdateContentHeight();
        for (const Handle<MergeOrder>& card : _newOrders) {
            card->ShowItemIndicator();
        }
        _newOrders.clear();
        for (std::size_t i = static_cast<std::size_t>(first); i < _displayOrders.size(); ++i) {
            PopCard(_displayOrders[i].Get(), static_cast<int>(i));
        }
    }
    GetWorld().Timers().After(this, kSettleSeconds, [this] { Settle(); });
}

void MergeOrderPanel::Settle() {
    // Has to be cleared before UpdatePanel is called, which returns at once while it is set.
    _isAnimating = false;
    if (_orderChanged) {
        OnOrderBecomeAllChecked.Raise();
        _orderChanged = false;
    }
    if (ShouldRecheckOrder()) {
        UpdatePanel();
    } else {
        ShowGuide(_displayOrders.empty());
    }
}

void MergeOrderPanel::FinishSubmission() {
    _isAnimating = false;
    CheckOrderBreathing();
    if (MergeOrder* submitted = _submittedOrder.Get()) {
        // The card is never shown again; it goes with its tweens.
        submitted->StopBreathing();
        submitted->GetObject().Destroy();
    }
    // Cleared before the recheck, because ShouldRecheckOrder counts a submitted card as pending
    // work and UpdatePanel would enter the submission branch again.
    _submittedOrder = Handle<MergeOrder>();
    SetEnabled(true);
    ReorderSorting();
    if (_orderChanged) {
        ScrollToTop();
    }
    PlaySoundIfDue();
    if (ShouldRecheckOrder()) {
        UpdatePanel();
    } else {
        ShowGuide(_displayOrders.empty());
    }
}

// Takes the order out of the books but starts no animation. Input stays disabled until an
// UpdatePanel has shrunk the card and FinishSubmission enables the panel again. A card not in
// _mergeOrders is ignored, so completing the same card twice has no second effect.
void MergeOrderPanel::OnOrderCompleted(MergeOrder* order) {
    const int at = IndexIn(_mergeOrders, order);
    if (at < 0) {
        return;
    }
    SetEnabled(false);
    order->HideItemIndicator();
    // The completed card has just unmarked all its views, including those other cards also want;
    // this marks the shared ones again.
    for (const Handle<MergeOrder>& card : _displayOrders) {
        if (card && card.Get() != order) {
            SetItemNodeStatus(card.Get());
        }
    }
    order->StopBreathing();
    _submittedOrder = order;
    if (_orderGenerator) {
        _orderGenerator->OnOrderCompleted(order->OrderData());
    }
    // Must precede the top-up, which counts _mergeOrders: with MaxOrder 5 and 5 cards, the slot is
    // free only after the removal.
    _mergeOrders.erase(_mergeOrders.begin() + at);
    CheckFixedOrder();
    // An emptied panel asks for at least one order; otherwise the draw may add none and leave it
    // to the timer.
    CheckOrderLimits(_mergeOrders.empty() ? 1 : 0);
}

void MergeOrderPanel::SubscribeClaimListener(std::function<void(MergeOrder*)> listener) {
    // Every card forwards its claim to this one handler, so cards made earlier follow it too.
    ClaimButtonAction = std::move(listener);
}

void MergeOrderPanel::SubscribeItemListener(std::function<void(const ItemCfg*)> listener) {
    ItemButtonAction = std::move(listener);
}

void MergeOrderPanel::OnItemClicked(const ItemCfg* row) {
    if (_enabled && ItemButtonAction) {
        ItemButtonAction(row);
    }
}

// Stronger than SetInteractable: it hides or shows the claim buttons of complete cards, blocks
// item clicks through _enabled and stops vertical scrolling.
void MergeOrderPanel::SetEnabled(bool enabled) {
    for (const Handle<MergeOrder>& card : _mergeOrders) {
        if (card) {
            card->SetEnabled(enabled);
        }
    }
    _enabled = enabled;
    if (_scrollRect) {
        _scrollRect->SetVertical(enabled);
    }
}

void MergeOrderPanel::SetInteractable(bool interactable) {
    for (const Handle<MergeOrder>& card : _mergeOrders) {
        if (card) {
            card->SetInteractable(interactable);
        }
    }
}

bool MergeOrderPanel::ShouldRecheckOrder() const {
    return static_cast<bool>(_submittedOrder) || !_newOrders.empty() || !_changedOrder.empty();
}

void MergeOrderPanel::CheckOrderBreathing() {
    for (const Handle<MergeOrder>& card : _displayOrders) {
        if (!card) {
            continue;
        }
        if (card->IsAllChecked()) {
            card->StartBreathing();
        } else {
            card->StopBreathing();
        }
    }
}

void MergeOrderPanel::ReorderSorting() {
    // Each card is put in front of those handled before, so walking backwards yields list order:
    // for [A, B, C] the steps give C, then B C, then A B C.
    for (auto it = _mergeOrders.rbegin(); it != _mergeOrders.rend(); ++it) {
        if (*it) {
            (*it)->GetObject().SetAsFirstSibling();
        }
    }
}

void MergeOrderPanel::UpdateContentHeight() {
    if (_content) {
        const glm::vec2 size = _content->SizeDelta();
        // Sized by displayed cards, not all cards, so an order waiting to appear leaves no empty
        // space at the end.
        _content->SetSizeDelta({size.x, OrderHeight * static_cast<float>(_displayOrders.size()) + kContentPadding});
    }
}

void MergeOrderPanel::StartTimer() {
    if (_timer.IsRunning()) {
        _timer.Resume();
        return;
    }
    _timer = GetWorld().Timers().Every(
        this, kTopUpSeconds,
        [this] {
            if (!_merge || !_merge->GetAlbumData().CanHaveRandomOrder()) {
                return;
            }
            // The event below is raised even when the panel is full and no order was added, so
            // listeners must not take it as proof of a new card. Cards added here stay hidden
            // until an UpdatePanel.
            CheckOrderLimits(1);
            OnGenerateNewOrder.Raise();
        },
        kRepeatForever, Clock::Real);
}

void MergeOrderPanel::CancelTimer() {
    _timer.Stop();
    _timer = TimerHandle();
}

void MergeOrderPanel::OnBeginDrag() {
    SetInteractable(false);
}

// Rounds the scroll position to the nearest card: 2.6 card heights give 2, and the remainder above
// a half makes it 3, while exactly 2.5 stays at 2. The result is capped so that the last
// kVisibleCards cards fill the view, and is 0 when there are fewer cards than that.
int MergeOrderPanel::SnapIndex(float contentY, int cards) {
    const float y = std::max(0.0f, contentY - OrderOffset);
    int c = static_cast<int>(y / OrderHeight);
    if (std::fmod(y, OrderHeight) > OrderHeight * 0.5f) {
        ++c;
    }
    if (c >= cards - kVisibleCards) {
        c = std::max(0, cards - kVisibleCards);
    }
    return c;
}

void MergeOrderPanel::OnEndDrag() {
    if (!_content) {
        return;
    }
    const int c = SnapIndex(_content->AnchoredPosition().y, static_cast<int>(_mergeOrders.size()));
    KillTweens(_content.Get());
    MoveAnchoredTo(_content, {_content->AnchoredPosition().x, OrderHeight * static_cast<float>(c)}, 0.7f)
        .Ease(Ease::OutExpo);
    if (_scrollRect) {
        _scrollRect->StopMovement();
    }
    // Waits as long as the snap tween, so the buttons that OnBeginDrag blocked come back when the
    // content has stopped.
    GetWorld().Timers().After(this, 0.7f, [this] {
        SetInteractable(true);
        if (_scrollRect) {
            _scrollRect->StopMovement();
        }
    });
}

void MergeOrderPanel::ShowGuide(bool show) {
    if (_guide) {
        _guide->SetActive(show);
    }
}

bool MergeOrderPanel::IsGuideShown() const {
    return _guide && _guide->ActiveSelf();
}

namespace {
const ComponentRegistrar<MergeOrderPanel> kMergeOrderPanel("MergeOrderPanel", [](ComponentFields<MergeOrderPanel>&) {});
}  // namespace

}  // namespace lb::merge
