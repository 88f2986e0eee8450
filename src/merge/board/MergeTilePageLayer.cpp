/*
 * Turns touches on the merge board into selection, dragging, merge previews and tap actions, and
 * ties the tile, item and effect layers to the board held in the merge data. Init must run with
 * merge data first, since touches are refused until the board is known. OnTouchBegan records the
 * touch, OnTouchMoved drags the view and previews a merge, and OnTouchEnded passes the result to
 * CheckMoveItem or CheckDoubleClickOnItem. The current touch, the selected view and the last
 * preview target are shared by these steps, and ClearTouches resets the touch and the preview
 * together. Delayed tap actions go through After, which checks that the item is still in place.
 */
#include "merge/board/MergeTilePageLayer.h"

#include <glm/geometric.hpp>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/BoxNode.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/SourceNode.h"
#include "merge/board/StorageItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

// Both tiles must be present, so two empty positions don't count as the same tile.
bool TileTouch::IsInTile(const std::optional<lb::TilePos>& tile) const {
    return TilePos && tile && TilePos->Row == tile->Row && TilePos->Col == tile->Col;
}

// Only the four side neighbours count. From (3, 4), tile (3, 5) is near, while (4, 5) and (3, 4)
// itself are not.
bool TileTouch::IsNearTile(const std::optional<lb::TilePos>& tile) const {
    if (!TilePos || !tile) {
        return false;
    }
    const int dr = std::abs(TilePos->Row - tile->Row);
    const int dc = std::abs(TilePos->Col - tile->Col);
    return (dr == 0 && dc == 1) || (dr == 1 && dc == 0);
}

// Init looks these children up by the same names, so a renamed object here would leave its layer
// unset there. The effects layer sits beside the container, not in it.
MergeTilePageLayer& MergeTilePageLayer::Create(Object* parent) {
    Object& root = World::Instance().CreateObject("MergeTilePageLayer", parent);
    Object& container = root.AddChild("Container");
    container.AddChild("MergeTileLayer").Add<MergeTileLayer>();
    container.AddChild("MergeItemLayer").Add<MergeItemLayer>();
    root.AddChild("MergeAnimationLayer").Add<MergeAnimationLayer>();
    return root.Add<MergeTilePageLayer>();
}

void MergeTilePageLayer::Init() {
    auto user = DataManager::CurrentUser();
    Init(user ? user->MergeData() : nullptr);
}

// Without merge data nothing is set up. The item pools are created on the first successful call
// and kept, so a later call only gives them the new host.
void MergeTilePageLayer::Init(std::shared_ptr<MergeData> mergeData) {
    _mergeData = std::move(mergeData);
    if (!_mergeData) {
        return;
    }
    Object& root = GetObject();
    _container = root.Find("Container");
    if (_container) {
        if (Object* tiles = _container->Find("MergeTileLayer")) {
            _tileLayer = &tiles->GetOrAdd<MergeTileLayer>();
        }
        if (Object* items = _container->Find("MergeItemLayer")) {
            _itemLayer = &items->GetOrAdd<MergeItemLayer>();
        }
    }
    if (Object* effects = root.Find("MergeAnimationLayer")) {
        _animationLayer = &effects->GetOrAdd<MergeAnimationLayer>();
    }
    if (!_pools) {
        Object& parking = root.AddChild("ItemPools");
        parking.SetActive(false);
        _pools = &parking.Add<ItemPools>();
    }
    // The host is set before the item layer receives the pools, so views made during its Init can
    // already rely on it.
    _pools->SetHost(_mergeData);
    _board = &_mergeData->GetMergeTilePage();
    // Tiles under items under effects.
    if (_tileLayer) {
        _tileLayer->SetOrder(0);
        _tileLayer->Init();
    }
    if (_itemLayer) {
        _itemLayer->SetOrder(1);
        _itemLayer->Init(_board, *_pools);
    }
    if (_animationLayer) {
        _animationLayer->SetOrder(2);
        _animationLayer->Init(_board);
    }
    if (!_itemLayer) {
        return;
    }
    // Auto sources are only collected in this loop and handled after it, because a spawn may
    // change the view map that is being walked.
    std::vector<Handle<ItemNode>> autoSources;
    for (const auto& [key, handle] : _itemLayer->ItemNodes()) {
        ItemNode* view = handle.Get();
        if (!view || !view->GetItemData()) {
            continue;
        }
        const ItemPtr& item = view->GetItemData();
        if (auto* source = dynamic_cast<SourceItemData*>(item.get()); source && source->IsAuto()) {
            autoSources.emplace_back(view);
        }
        if (auto box = std::dynamic_pointer_cast<BoxItemData>(item); box && box->IsUnlocking(Host())) {
            // The box is remembered so that IsUnlockingBox can hold back a second countdown.
            _unlockingBox = box;
            // A countdown already running when the board opens still reports its end.
            SubscribeBox(*view);
        }
        if (item->IsBubble()) {
            SubscribeBubble(*view);
            AddBubbleCount(item->GetItemLevel());
        }
    }
    for (const Handle<ItemNode>& view : autoSources) {
        // An earlier spawn in this loop may have removed a view, in which case its handle is empty
        // and it is skipped.
        if (view) {
            CheckAutoSpawnItem(view->GetItemData());
            SubscribeAutoSource(*view);
        }
    }
}

// Needs merge data to be set. Callers that may run without it have to test for it first, as
// IsUnlockingBox does.
ItemHost& MergeTilePageLayer::Host() const {
    return *_mergeData;
}

void MergeTilePageLayer::Save() {
    if (_mergeData) {
        _mergeData->DataChanged();
    }
}

bool MergeTilePageLayer::IsItemSelectable(const ItemData* item) const {
    return item && item->IsSelectable();
}

bool MergeTilePageLayer::IsItemMovable(const ItemData* item) const {
    return item && item->IsMoveable();
}

// The rule has a direction: the target must be selectable, while nothing is asked here about
// moving the dragged item. OnTouchMoved checks that part itself.
bool MergeTilePageLayer::IsItemMergable(const ItemData* from, const ItemData* to) const {
    return from && to && _board && _mergeData && from->CanMerge(*to) && to->IsSelectable() &&
           _board->CanMergeItems(_mergeData->Config(), *from, *to);
}

bool MergeTilePageLayer::IsItemExchangable(const ItemData* item) const {
    return item && item->IsMoveable() && item->IsSelectable();
}

// A remembered box isn't proof of a running countdown, so the box is asked again each time. Once
// its countdown is over this gives false even though the pointer is still set.
bool MergeTilePageLayer::IsUnlockingBox() const {
    return _unlockingBox && _mergeData && _unlockingBox->IsUnlocking(Host());
}

ItemNode* MergeTilePageLayer::BeginTouchNode() const {
    return _touch ? _touch->ItemNode.Get() : nullptr;
}

void MergeTilePageLayer::InvokeOnBoardChanged() {
    if (_itemLayer) {
        OnBoardChanged.Raise(_itemLayer->ItemNodes());
    }
}

void MergeTilePageLayer::InvokeUpdateOrderPanel() {
    UpdateOrderPanel.Raise();
}

glm::vec2 MergeTilePageLayer::GetPageContentSize() {
    return MergeTilePos::PageContentSize();
}

// The point is first brought into the container's space, so the result holds when the board is
// moved or scaled. The tile may lie off the board, and callers check it with IsTilePosInvalid.
lb::TilePos MergeTilePageLayer::GetTilePos(glm::vec2 worldPoint) const {
    const glm::vec2 local = _container ? _container->WorldToLocal(worldPoint) : worldPoint;
    return MergeTilePos::GetTilePos(local, GetPageContentSize());
}

glm::vec2 MergeTilePageLayer::GetTilePosition(int32_t row, int32_t col) {
    return MergeTilePos::GetTilePosition(row, col);
}

glm::vec2 MergeTilePageLayer::GetTilePositionToWorldPosition(int32_t row, int32_t col) const {
    const glm::vec2 local = GetTilePosition(row, col);
    return _container ? _container->LocalToWorld(local) : local;
}

// An absent tile gives false, so this answers "a tile is given and lies off the board". The
// overload with row and column tests the position alone.
bool MergeTilePageLayer::IsTilePosInvalid(const std::optional<lb::TilePos>& tile) {
    return tile && IsTilePosInvalid(tile->Row, tile->Col);
}

bool MergeTilePageLayer::IsTilePosInvalid(int32_t row, int32_t col) {
    return !MergeTilePos::IsOnBoard(row, col);
}

ItemNode* MergeTilePageLayer::ViewOn(const ItemData& item) const {
    return _itemLayer ? _itemLayer->GetItemNode(item.Key()) : nullptr;
}

// Runs the step later, and only if the view still shows the item it showed at the call. Views are
// pooled and may carry another item by then, so the item is held weakly and compared again. With a
// null view the step never runs.
void MergeTilePageLayer::After(float seconds, ItemNode* view, std::function<void(ItemNode&)> step) {
    Handle<ItemNode> handle = view;
    std::weak_ptr<ItemData> shown = view ? view->GetItemData() : nullptr;
    GetWorld().Timers().After(this, seconds, [this, handle, shown, step = std::move(step)] {
        ItemNode* node = handle.Get();
        auto item = shown.lock();
        // Only while the item still stands on the board: a sold or stored one keeps its view for a while.
        if (node && item && node->GetItemData() == item && _board && _board->GetItemData(item->Key()) == item) {
            step(*node);
        }
    });
}

// Selection

void MergeTilePageLayer::SelectItemNode(ItemNode* view) {
    if (!view) {
        return;
    }
    // The old selection is released before the new one is set, since UnselectItemNode clears the
    // selected handle.
    UnselectItemNode();
    _selectedNode = view;
    view->Select();
    OnDidSelectItem.Raise(view->GetItemData());
    if (ItemNode* sold = _soldNode.Get()) {
        // A sold view that is still playing its sell sequence can't go back to the pool yet, so
        // recycling is hung on the end of that sequence. A sequence that isn't playing lets the
        // view go at once. Both fields are then cleared so that the next selection doesn't recycle
        // the same view twice.
        if (_sellSequence.IsPlaying()) {
            Handle<ItemNode> soldHandle = sold;
            if (Tween* tween = _sellSequence.Get()) {
                tween->AddCompletion(this, [this, soldHandle] {
                    if (soldHandle && _pools) {
                        _pools->Recycle(soldHandle.Get());
                    }
                });
            }
        } else if (_pools) {
            _pools->Recycle(sold);
        }
        _soldNode = {};
        _sellSequence = {};
    }
}

void MergeTilePageLayer::UnselectItemNode() {
    if (ItemNode* view = _selectedNode.Get()) {
        view->Unselect();
        view->SetUnselect();
    }
    _selectedNode = {};
}

// Moves the view to the container that suits its status, so that its draw order follows. A status
// other than Actioning or None is stored without reordering, and dragging picks its container in
// OnTouchMoved instead.
void MergeTilePageLayer::SetNodeAnimationStatus(ItemNode* view, AnimationStatus status) {
    if (!view) {
        return;
    }
    view->SetAnimationStatus(status);
    if (status == AnimationStatus::Actioning) {
        if (_itemLayer) {
            _itemLayer->ReOrderActioning(view);
        }
        view->ReOrderActioning();
    } else if (status == AnimationStatus::None) {
        if (_itemLayer) {
            _itemLayer->ReOrderNormal(view);
        }
        view->ReOrderNormal();
    }
}

// Touches

bool MergeTilePageLayer::OnTouchBegan(glm::vec2 point) {
    if (!_board) {
        return false;
    }
    const lb::TilePos tile = GetTilePos(point);
    if (IsTilePosInvalid(tile.Row, tile.Col)) {
        return false;
    }
    ItemPtr item = _board->GetItemData(tile.Row, tile.Col);
    if (!item || item->IsEmpty() || !IsItemSelectable(item.get())) {
        return false;
    }
    // A drag still in hand from an earlier touch goes home before a new one starts.
    if (_touch) {
        ClearTouches();
    }
    _touch = TileTouch{point, tile, {}, false};
    ItemNode* view = _itemLayer ? _itemLayer->GetItemNode(tile.Row, tile.Col) : nullptr;
    if (!view) {
        // The touch is accepted even though there is no view. Its view handle stays empty, so
        // later moves and releases ignore it.
        return true;
    }
    // Storage views are never selected and never count as double clicked. They react to a plain
    // release on their own tile in OnTouchEnded.
    if (view->GetItemType() != ItemType::Storage) {
        if (view == _selectedNode.Get()) {
            // A double click here means touching the view that is already selected. No time limit
            // applies between the two touches.
            _touch->DoubleClick = true;
        } else {
            SelectItemNode(view);
        }
    }
    _touch->ItemNode = view;
    return true;
}

void MergeTilePageLayer::OnTouchMoved(glm::vec2 point) {
    if (!_touch || !_touch->ItemNode) {
        return;
    }
    ItemNode* view = _touch->ItemNode.Get();
    const ItemPtr& item = view->GetItemData();
    if (!item || item->IsLocked()) {
        return;
    }
    // The threshold only guards the start of a drag. Once the item is Dragging every move is
    // followed, even one that brings the finger back near its starting point.
    if (item->AnimationStatus() == AnimationStatus::None &&
        glm::distance(point, _touch->WorldLocation) < kDragThreshold) {
        return;
    }
    // Any other running animation owns the view, so a drag can't take it over.
    if (item->AnimationStatus() != AnimationStatus::None && item->AnimationStatus() != AnimationStatus::Dragging) {
        return;
    }
    // Cleared before the check for movable items, so a long pull on an item that can't move no
    // longer counts as a tap either.
    _touch->DoubleClick = false;
    const lb::TilePos targetTile = GetTilePos(point);
    ItemPtr target = IsTilePosInvalid(targetTile.Row, targetTile.Col)
                         ? nullptr
                         : _board->GetItemData(targetTile.Row, targetTile.Col);
    ItemNode* targetView = _itemLayer ? _itemLayer->GetItemNode(targetTile.Row, targetTile.Col) : nullptr;
    if (!IsItemMovable(item.get())) {
        return;
    }
    // Runs on each move of the drag, not just on the first.
    view->OnStartMove();
    if (_itemLayer) {
        view->SetPosition2D(_itemLayer->GetObject().WorldToLocal(point));
        _itemLayer->ReOrderMoving(view);
    }
    view->SetAnimationStatus(AnimationStatus::Dragging);
    if (target && target != item && IsItemMergable(item.get(), target.get())) {
        if (_lastMergeNode) {
            if (_lastMergeNode.Get() == targetView) {
                // The finger is still over the same target, whose preview is already playing, so
                // starting it again would restart the effect on every move.
                return;
            }
            FadePreview();
        }
        if (targetView) {
            _lastMergeNode = targetView;
            _lastMergeData = target;
            if (_animationLayer) {
                _animationLayer->PlayMergeShowAnimation(target->Row(), target->Col());
            }
        }
    } else if (_lastMergeNode) {
        // The fade reads the tile from the last merge node, so it has to come before the handle is
        // cleared. The last merge data stays set until the fade reports its end.
        FadePreview();
        _lastMergeNode = {};
    }
    ClearLastMergeData();
}

// Fades the preview on the last target's tile and forgets that target's item once the fade is
// over, unless the item has become the target again. The node and data fields themselves are left
// to the caller.
void MergeTilePageLayer::FadePreview() {
    ItemNode* last = _lastMergeNode.Get();
    if (!last || !_animationLayer) {
        return;
    }
    std::weak_ptr<ItemData> faded = _lastMergeData;
    _animationLayer->CancelMergeShowAnimation(last->Row(), last->Col(), true, [this, faded] {
        // Leaving A for an empty tile clears A here. If the drag has moved on to B, the stored
        // item is B and is left alone. If it has come back to A, the node shows A again and the
        // item is kept too.
        if (_lastMergeData && _lastMergeData == faded.lock() &&
            (!_lastMergeNode || _lastMergeNode->GetItemData() != _lastMergeData)) {
            _lastMergeData.reset();
        }
    });
}

// Drops the remembered item only when the last merge view now shows a different one. While the
// view still shows it, or while a fade is running with no view set, it is kept.
void MergeTilePageLayer::ClearLastMergeData() {
    if (_lastMergeData && _lastMergeNode && _lastMergeNode->GetItemData() == _lastMergeData) {
        return;
    }
    if (_lastMergeData && !_lastMergeNode) {
        return;  // kept until its preview has faded
    }
    if (_lastMergeData && _lastMergeNode && _lastMergeNode->GetItemData() != _lastMergeData) {
        _lastMergeData.reset();
    }
}

void MergeTilePageLayer::OnTouchEnded(glm::vec2 point) {
    if (!_touch || !_touch->ItemNode) {
        return;
    }
    ItemNode* view = _touch->ItemNode.Get();
    // Held by value, because the actions below may give the view another item or take it off the
    // board.
    const ItemPtr item = view->GetItemData();
    if (!item) {
        ClearTouches();
        return;
    }
    const lb::TilePos release = GetTilePos(point);
    const bool releaseValid = !IsTilePosInvalid(release.Row, release.Col);
    // OnTouchMoved leaves locked items alone, so DoubleClick survives any finger movement and the
    // release point doesn't matter here.
    if (item->IsLocked()) {
        if (_touch->DoubleClick) {
            view->OnDoubleClicked();
            SoundManager::PlayEffect(SoundEffect::MergeLockClick);
        }
    } else if (item->GetItemType() == ItemType::Storage) {
        if (!releaseValid || release.Row != item->Row() || release.Col != item->Col()) {
            return;
        }
        if (auto* storage = dynamic_cast<StorageItemNode*>(view)) {
            storage->Click();
            CheckStorageItem(storage);
        }
    } else if (!releaseValid) {
        // Released off the board, the view is sent to the tile where the touch began.
        CheckMoveItem(view, _touch->Row(), _touch->Col());
    } else if (_touch->DoubleClick) {
        // DoubleClick is still set only if no drag got past the threshold, so this touch has no
        // moved view or preview to undo and ClearTouches can be skipped.
        _touch.reset();
        CheckDoubleClickOnItem(view);
        return;
    } else {
        // The touched view is the one that moves, whatever is selected by now.
        CheckMoveItem(view, release.Row, release.Col);
    }
    // A view that is still Dragging after the move is sent to its own item's tile by this call.
    ClearTouches();
}

void MergeTilePageLayer::OnTouchCancelled(glm::vec2) {
    ClearTouches();
}

void MergeTilePageLayer::ClearTouches() {
    // A view still being dragged when the touch is dropped (a popup, a cancelled touch) goes home.
    if (_touch) {
        ItemNode* view = _touch->ItemNode.Get();
        // The touch is dropped before the move, so a nested call finds none and can't send the
        // same view home twice.
        _touch.reset();
        if (view && view->AnimationStatus() == AnimationStatus::Dragging) {
            CheckMoveItem(view, view->Row(), view->Col());
        }
    }
    if (ItemNode* last = _lastMergeNode.Get(); last && _animationLayer) {
        // No completion is needed, as the remembered node and item are cleared right below.
        _animationLayer->CancelMergeShowAnimation(last->Row(), last->Col(), true, nullptr);
    }
    _lastMergeNode = {};
    _lastMergeData.reset();
}

// Tap actions

void MergeTilePageLayer::CheckDoubleClickOnItem(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    // The view reacts to the click in every case, bubbles included, but a bubble gets no further
    // action from here.
    view->OnDoubleClicked();
    const ItemPtr item = view->GetItemData();
    if (item->IsBubble()) {
        return;
    }
    switch (item->GetItemType()) {
        case ItemType::Source: {
            auto* source = dynamic_cast<SourceItemData*>(item.get());
            if (source && source->CanSpawn(Host())) {
                // The step is delayed by kTapDelay and is dropped if the item has left its place
                // by then.
                After(kTapDelay, view, [this](ItemNode& node) { SpawnItem(&node, true); });
            } else if (source && (source->GetSourceCfg() && (source->GetSourceCfg()->SourceType == SourceType::Base ||
                                                             source->GetSourceCfg()->SourceType == SourceType::Auto))) {
                After(kTapDelay, view, [this](ItemNode& node) {
                    OnShowTip.Raise(MergeTipType::Recharging, node.GetObject().WorldPosition());
                    SoundManager::PlayEffect(SoundEffect::MergeItemUnavailable);
                });
            }
            break;
        }
        case ItemType::Currency:
            OnCurrencyDoubleClick(*view);
            break;
        case ItemType::Box: {
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            if (!box) {
                break;
            }
            // Both flags are taken at the tap, before any delayed step runs. Tapping locked box B
            // while box A counts down gives canSpawn false and otherUnlocking true, so no unlock
            // is scheduled and the Locked tip is shown.
            const bool canSpawn = box->CanSpawn(Host());
            const bool otherUnlocking = IsUnlockingBox() && _unlockingBox != box;
            if (canSpawn) {
                After(kTapDelay, view, [this](ItemNode& node) { SpawnItem(&node, true); });
            }
            if (box->IsBoxLocked(Host()) && !box->IsUnlocking(Host()) && !IsUnlockingBox()) {
                // The unlock happens after the delay, so the check below still sees a box that
                // isn't unlocking and the same tap doesn't raise the Opening tip as well.
                After(kTapDelay, view, [this](ItemNode& node) { UnlockBoxItem(node.GetItemData()); });
            }
            if (box->IsUnlocking(Host())) {
                After(kTapDelay, view, [this](ItemNode& node) {
                    OnShowTip.Raise(MergeTipType::Opening, node.GetObject().WorldPosition());
                    SoundManager::PlayEffect(SoundEffect::MergeItemUnavailable);
                });
            } else if (otherUnlocking && !canSpawn) {
                After(kTapDelay, view, [this](ItemNode& node) {
                    OnShowTip.Raise(MergeTipType::Locked, node.GetObject().WorldPosition());
                    SoundManager::PlayEffect(SoundEffect::MergeItemUnavailable);
                });
            }
            break;
        }
        default:
            break;
    }
}

void MergeTilePageLayer::OnCurrencyDoubleClick(ItemNode& view) {
    // This copy keeps the item alive after the board has let it go, since its row and column are
    // read further down.
    const ItemPtr item = view.GetItemData();
    auto* currency = dynamic_cast<CurrencyItemData*>(item.get());
    if (!currency || !_mergeData) {
        return;
    }
    _mergeData->GainCurrency(currency->GetItemID(), currency->Currency());
    UnselectItemNode();
    view.SetActive(false);
    _board->RemoveItem(item);
    if (_itemLayer) {
        _itemLayer->RemoveItem(&view);
    }
    // Comes after the item is off the board, so that auto sources nearby can find the freed tile.
    CheckAutoSpawnItemAround(item->Row(), item->Col());
    // Raised with null to tell listeners that nothing is selected any more.
    OnDidSelectItem.Raise(nullptr);
    // The view is hidden and out of the item layer but not recycled here. Listeners get a handle
    // to it.
    OnDidCollectCurrency.Raise(Handle<ItemNode>(&view));
    // Comes after both the gain and the removal, so that the data is reported as changed with the
    // two together.
    Save();
    SoundManager::PlayEffect(SoundEffect::MergeCurrencyClick);
}

void MergeTilePageLayer::SubscribeBubble(ItemNode& view) {
    view.OnBubbleTimeUp.Add(this, [this](ItemPtr item) { StickBubble(std::move(item), true); });
}

// Checks for a spawn each time the source has charged up to its minimum. Views that aren't sources
// are ignored. The item is held weakly, so the subscription doesn't keep a removed item alive.
void MergeTilePageLayer::SubscribeAutoSource(ItemNode& view) {
    auto* source = dynamic_cast<SourceNode*>(&view);
    if (!source) {
        return;
    }
    std::weak_ptr<ItemData> shown = view.GetItemData();
    // Earlier listeners are removed first, so a view that is subscribed again, perhaps with
    // another item, doesn't check twice. This drops every listener on the event, not just this
    // layer's.
    source->OnChargeToMinCap.Clear();
    source->OnChargeToMinCap.Add(this, [this, shown] {
        if (auto item = shown.lock()) {
            CheckAutoSpawnItem(item);
        }
    });
}

void MergeTilePageLayer::SubscribeBox(ItemNode& view) {
    auto* box = dynamic_cast<BoxNode*>(&view);
    if (!box) {
        return;
    }
    // Cleared for the same reason as in SubscribeAutoSource: one finished countdown should raise
    // OnBoxUnlocked once, however often the view was subscribed.
    box->OnClockFinished.Clear();
    box->OnClockFinished.Add(this, [this] { OnBoxUnlocked.Raise(); });
}

}  // namespace lb::merge
