// What moves items between the board and the rest of the merge mode: the storage, the inventory, selling and
// buying back, cool-downs, box unlocks and the items an order takes.

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/BoxNode.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/board/SourceNode.h"
#include "merge/board/StorageItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

// Taps on a view that is still animating are ignored. Whether the storage drops an item or shows
// the tip is decided at the tap itself; kTapDelay only postpones the chosen answer, and the
// delayed callback does not ask CanSpawn again.
void MergeTilePageLayer::CheckStorageItem(StorageItemNode* view) {
    if (!view || !view->GetItemData() || view->AnimationStatus() != AnimationStatus::None) {
        return;
    }
    if (view->GetItemData()->CanSpawn(Host())) {
        After(kTapDelay, view, [this](ItemNode& node) { SpawnItem(&node, true); });
    } else {
        After(kTapDelay, view, [this](ItemNode& node) {
            OnShowTip.Raise(MergeTipType::NoReward, node.GetObject().WorldPosition());
            SoundManager::PlayEffect(SoundEffect::MergeItemUnavailable);
        });
    }
}

// Nothing is added or saved when the page has no storage item or the factory makes no item for
// this id and level. RedoItem also comes through here when it has to clear an occupied tile.
void MergeTilePageLayer::AddStorageItem(ItemID id, ItemLevel level, bool needAnimated) {
    if (!_board || !_mergeData) {
        return;
    }
    auto storage = _board->GetStorageItem();
    ItemFactory factory(_mergeData->Config());
    ItemPtr item = factory.Create(id, level);
    if (!storage || !item) {
        return;
    }
    storage->AddStorageItem(*item, needAnimated);
    Save();
}

std::vector<MergeReward> MergeTilePageLayer::GetStorageAnimationRewards() {
    std::vector<MergeReward> rewards;
    auto storage = _board ? _board->GetStorageItem() : nullptr;
    if (!storage) {
        return rewards;
    }
    if (auto items = storage->GetAnimationHoldItems(Host())) {
        for (const ItemPtr& item : *items) {
            if (item) {
                rewards.push_back(MergeReward::FromItem(item.get(), 1));
            }
        }
    }
    // Runs after the rewards are built, so the list shows what was held before the sync, and it
    // runs even when nothing was held. GetStorageAnimationItems reads the same held items but
    // leaves the storage unsynced.
    storage->SyncStorageItem();
    return rewards;
}

void MergeTilePageLayer::PlayStorageCollectAnimation(float delay) {
    StorageItemNode* view = _itemLayer ? _itemLayer->GetStorageItemNode() : nullptr;
    auto* storage = view ? dynamic_cast<StorageItemData*>(view->GetItemData().get()) : nullptr;
    if (!view || !storage) {
        return;
    }
    // The view counts as busy from this moment, not from the start of the animation, so
    // CheckStorageItem turns taps away during the delay too. With a delay of 0.5 the view is
    // released at 0.5 plus the length of the chosen animation.
    SetNodeAnimationStatus(view, AnimationStatus::Actioning);
    // Read once, at the call: the animation and the busy time both follow from this value, so they
    // stay matched even if the count changes during the delay.
    const bool open = storage->GetTempStorageCount() >= 1;
    const float busy = open ? StorageItemNode::kCollectSeconds : StorageItemNode::kOpenSeconds;
    After(delay, view, [open](ItemNode& node) {
        // The cast holds because this callback is scheduled on the StorageItemNode found above.
        auto& chest = static_cast<StorageItemNode&>(node);
        if (open) {
            chest.PlayCollectAnimation();
        } else {
            chest.PlayOpenAnimation();
        }
    });
    After(delay + busy, view, [this](ItemNode& node) { SetNodeAnimationStatus(&node, AnimationStatus::None); });
}

std::vector<ItemPtr> MergeTilePageLayer::GetStorageAnimationItems() const {
    auto storage = _board ? _board->GetStorageItem() : nullptr;
    if (!storage || !_mergeData) {
        return {};
    }
    auto items = storage->GetAnimationHoldItems(Host());
    // The caller gets its own vector, but the pointers in it still share the items with the
    // storage.
    return items ? *items : std::vector<ItemPtr>{};
}

void MergeTilePageLayer::UpdateStorageItem() {
    StorageItemNode* view = _itemLayer ? _itemLayer->GetStorageItemNode() : nullptr;
    auto storage = _board ? _board->GetStorageItem() : nullptr;
    if (storage) {
        // The data is synced before the view is initialised again below, so the view is built from
        // the synced state.
        storage->SyncStorageItem();
    }
    if (view && view->GetItemData()) {
        view->Init(view->GetItemData());
    }
}

void MergeTilePageLayer::OnPutItemToInventory(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    // A pointer of its own keeps the item alive once the board and the view let go of it; its row
    // and column are still needed below.
    const ItemPtr item = view->GetItemData();
    _board->RemoveItem(item);
    _board->SetMaxLevelItems(item);
    if (_itemLayer) {
        _itemLayer->RemoveItem(view);
    }
    view->SetAnimationStatus(AnimationStatus::None);
    // The neighbours are checked after the removal, when the tile this item held is already free.
    CheckAutoSpawnItemAround(item->Row(), item->Col());
    if (view == _selectedNode.Get()) {
        UnselectItemNode();
        OnCheckInfoPanel.Raise(nullptr);
    }
    // A touch still holding this view has to end here, or the gesture would go on acting on a view
    // that is back in the pool.
    if (_touch && _touch->ItemNode.Get() == view) {
        _touch.reset();
    }
    ClearTouches();
    // Recycling comes last, since each step above still needs the view as it was.
    _pools->Recycle(view);
}

// Returns false, with no view spawned, when the board does not take the item. The view is placed
// by the item's row and column only after the board has accepted it. It is also noted in the
// inventory list, so that ShowItemFromInventory can play its drop later.
bool MergeTilePageLayer::TryGetFromInventory(const ItemPtr& item) {
    if (!item || !_board || !_itemLayer) {
        return false;
    }
    if (!_board->TryAddItem(item)) {
        return false;
    }
    ItemNode& view = _pools->Spawn(item, &_itemLayer->GetObject());
    if (auto* source = dynamic_cast<SourceItemData*>(item.get()); source && source->IsAuto()) {
        SubscribeAutoSource(view);
    }
    view.SetPosition2D(GetTilePosition(item->Row(), item->Col()));
    _itemLayer->SetItemNode(&view);
    AddItemFromInventory(&view);
    CheckAutoSpawnItem(item);
    return true;
}

void MergeTilePageLayer::AddItemFromInventory(ItemNode* view) {
    if (view) {
        _inventoryViews.emplace_back(view);
    }
}

// Plays the drop of the views gathered since the last call, then empties the list so that no entry
// is played twice. Views that no longer exist are skipped.
void MergeTilePageLayer::ShowItemFromInventory() {
    for (const Handle<ItemNode>& view : _inventoryViews) {
        if (view) {
            view->PlayDropAnimation();
        }
    }
    _inventoryViews.clear();
}

// Takes the item off the board but keeps its view in _soldNode, shrunk to nothing, so that
// RedoItem can bring the same view back. Only the latest sale keeps its view: sell A, then B, and
// A's view is recycled, after which RedoItem refuses A because the kept view shows B.
void MergeTilePageLayer::SellItem(const ItemPtr& item) {
    if (!item || !_board) {
        return;
    }
    // Looked up before the item leaves the board.
    ItemNode* view = ViewOn(*item);
    item->Sold();
    _board->RemoveItem(item);
    if (view && view->GetItemData() == item) {
        if (ItemNode* earlier = _soldNode.Get(); earlier && earlier != view) {
            _pools->Recycle(earlier);
        }
        _soldNode = view;
        if (_itemLayer) {
            _itemLayer->RemoveItem(view);
        }
        view->OnStartMove();
        SetNodeAnimationStatus(view, AnimationStatus::Actioning);
        UnselectItemNode();
        SoundManager::PlayEffect(SoundEffect::MergeItemSell);
        Handle<ItemNode> handle = view;
        // A copy of the tile, so the callback checks around the place that was sold from, whatever
        // tile the item is given afterwards.
        const lb::TilePos tile = item->TilePos();
        _sellSequence = Sequence(this)
                            .Append(ScaleTo(&view->GetObject(), 0.0f, kSellSeconds).Ease(Ease::InSine))
                            .Then([this, handle, tile] {
                                if (handle) {
                                    handle->OnMoveEnded(false);
                                }
                                // Auto sources next to the freed tile are looked at only once the
                                // view has finished shrinking.
                                CheckAutoSpawnItemAround(tile.Row, tile.Col);
                            })
                            .RealTime();
    }
    // The board, the orders and the save are brought up to date even when no view showed the item.
    InvokeOnBoardChanged();
    UpdateOrderPanel.Raise();
    Save();
}

// Undoes the latest sale, and does nothing unless the kept view still shows this very item. If its
// old tile has been taken, the item goes to a free one: sold from (2, 3) with something else there
// now, it may return at (5, 1). On a full board it takes its old tile back and the occupant moves
// to the storage.
void MergeTilePageLayer::RedoItem(const ItemPtr& item) {
    ItemNode* view = _soldNode.Get();
    if (!item || !_board || !view || view->GetItemData() != item) {
        return;
    }
    item->BuyBack();
    _soldNode = {};
    ItemPtr occupant = _board->GetItemData(item->Key());
    if (occupant && !occupant->IsEmpty()) {
        if (std::optional<lb::TilePos> free = GetEmptyPos()) {
            item->SetTilePos(*free);
        } else {
            ItemNode* occupantView = ViewOn(*occupant);
            _board->RemoveItem(occupant);
            if (occupantView) {
                _itemLayer->RemoveItem(occupantView);
                // The occupant's view has already left the item layer, so this tween's callback is
                // what returns it to the pool.
                Handle<ItemNode> gone = occupantView;
                ScaleTo(&occupantView->GetObject(), 0.0f, kSellSeconds)
                    .Ease(Ease::InSine)
                    .Then(this,
                          [this, gone] {
                              if (gone) {
                                  _pools->Recycle(gone.Get());
                              }
                          })
                    .RealTime();
            }
            // Only the id and level are passed on; the storage receives a new item made from them.
            AddStorageItem(occupant->GetItemID(), occupant->GetItemLevel(), true);
            PlayStorageCollectAnimation(0.0f);
        }
    }
    view->SetPosition2D(GetTilePosition(item->Row(), item->Col()));
    // The shrinking from SellItem must end before the growing below starts, or both tweens would
    // drive the scale of the same view.
    _sellSequence.Kill();
    _sellSequence = {};
    _board->SetItem(item);
    if (_itemLayer) {
        _itemLayer->SetItemNode(view);
    }
    view->OnStartMove();
    Handle<ItemNode> handle = view;
    std::weak_ptr<ItemData> shown = item;
    ScaleTo(&view->GetObject(), 1.0f, kSellSeconds)
        .Ease(Ease::OutSine)
        .Then(this,
              [this, handle, shown] {
                  ItemNode* node = handle.Get();
                  auto current = shown.lock();
                  // By the end of the tween the view may be gone or show another item, and then it
                  // is left alone. The weak pointer allows this check without keeping the item
                  // alive.
                  if (!node || node->GetItemData() != current) {
                      return;
                  }
                  // Ends the Actioning status that SellItem gave the view.
                  SetNodeAnimationStatus(node, AnimationStatus::None);
                  node->OnMoveEnded(false);
                  CheckAutoSpawnItem(current);
              })
        .RealTime();
    SoundManager::PlayEffect(SoundEffect::MergeItemRedo);
    InvokeOnBoardChanged();
    UpdateOrderPanel.Raise();
    Save();
}

void MergeTilePageLayer::AccelerateItem(const ItemPtr& item) {
    if (!item || !_mergeData) {
        return;
    }
    ItemNode* view = ViewOn(*item);
    if (auto* source = dynamic_cast<SourceItemData*>(item.get())) {
        source->AccelerateCoolDown(Host());
        if (view && view->GetItemData() == item) {
            view->Init(item);
            if (source->IsAuto()) {
                // Subscribing follows the view's set-up, because SourceNode::InitItemNode clears
                // OnChargeToMinCap and would drop a listener added earlier.
                SubscribeAutoSource(*view);
            }
        }
        CheckAutoSpawnItem(item);
    } else if (auto* box = dynamic_cast<BoxItemData*>(item.get())) {
        box->AccelerateUnlock();
        if (view && view->GetItemData() == item) {
            view->Init(item);
        }
    }
    SoundManager::PlayEffect(SoundEffect::MergeItemAccelerate);
    if (_animationLayer) {
        _animationLayer->PlayAccelerateAnimation(item->Row(), item->Col());
    }
    Save();
}

void MergeTilePageLayer::UnlockBoxItem(const ItemPtr& item) {
    if (!item) {
        return;
    }
    auto* view = dynamic_cast<BoxNode*>(ViewOn(*item));
    auto box = std::dynamic_pointer_cast<BoxItemData>(item);
    // Only one box unlocks at a time, so the request is dropped while another is under way. It is
    // also dropped when the view on the tile shows a different item.
    if (!view || !box || view->GetItemData() != item || IsUnlockingBox()) {
        return;
    }
    view->Unlock();
    SubscribeBox(*view);
    _unlockingBox = box;
    OnCheckInfoPanel.Raise(item);
    Save();
}

// Scans row by row and reserves the item it returns, so repeated calls for the same config give
// different items. If an order needs two and they lie at (0, 4) and (3, 1), the first call returns
// the view at (0, 4) and the second skips it and returns the one at (3, 1). Locked items and
// bubbles do not count.
ItemNode* MergeTilePageLayer::GetOrderItemNode(const ItemCfg* row) {
    if (!row || !_board) {
        return nullptr;
    }
    for (int32_t r = 0; r < MergeTileConstant::MaxRow; ++r) {
        for (int32_t c = 0; c < MergeTileConstant::MaxCol; ++c) {
            ItemPtr item = _board->GetItemData(r, c);
            if (!item || item->GetItemID() != row->ID || item->GetItemLevel() != row->Level || item->IsLocked() ||
                item->IsBubble() ||
                std::find(_reservedOrderItems.begin(), _reservedOrderItems.end(), item) != _reservedOrderItems.end()) {
                continue;
            }
            ItemNode* view = ViewOn(*item);
            if (!view) {
                return nullptr;
            }
            _reservedOrderItems.push_back(item);
            return view;
        }
    }
    return nullptr;
}

// Takes the item off the board and its view out of the item layer, but does not recycle the view
// as OnPutItemToInventory does; the caller still holds it.
void MergeTilePageLayer::DidGetOrderItemNode(ItemNode* view) {
    if (!view || !view->GetItemData()) {
        return;
    }
    _board->RemoveItem(view->GetItemData());
    if (_itemLayer) {
        _itemLayer->RemoveItem(view);
    }
    if (view == _selectedNode.Get()) {
        UnselectItemNode();
        OnDidSelectItem.Raise(nullptr);
    }
}

// A touched view takes precedence over the selected one. When there is no view, or it is already
// at rest, the method returns without calling completion.
void MergeTilePageLayer::MoveItemBack(std::function<void()> completion) {
    ItemNode* view = _selectedNode.Get();
    if (ItemNode* touched = BeginTouchNode()) {
        view = touched;
    }
    if (!view || view->AnimationStatus() == AnimationStatus::None) {
        return;
    }
    if (_touch) {
        _touch.reset();
    }
    // The view goes back to the tile it still reports as its own, and completion is handed on to
    // that move.
    MoveNodeToTile(view, view->Row(), view->Col(), MergeAnimationConstant::TimeItemExchange, std::move(completion));
    ClearTouches();
}

}  // namespace lb::merge
