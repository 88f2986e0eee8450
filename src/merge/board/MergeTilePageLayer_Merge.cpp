// Dropping a dragged item: home, onto a free tile, swapped, or merged; freeing sealed neighbours; bubbles.

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {
// The join and the show add up to the merge time, 0.08 + 0.12 = 0.2 s, when the follow-up timer in
// MergeItem fires. Change one and the other has to change with it.
constexpr float kJoinSeconds = 0.08f;
constexpr float kShowSeconds = 0.12f;
// A sealed neighbour opens 0.12 s after the merge and rests at 0.24 s; the gap equals
// kShowSeconds, the time its growth takes.
constexpr float kUnlockStepSeconds = MergeAnimationConstant::TimeItemMerge * 0.6f;
constexpr float kUnlockEndSeconds = MergeAnimationConstant::TimeItemMerge * 1.2f;
}  // namespace

// Decides what a drop means, and the order of the tests matters: a free tile, the item's own tile,
// a merge with what stands there, a merge with the remembered partner, then a swap or the way
// home. The own tile comes before the merge tests, or an item could be matched with itself.
void MergeTilePageLayer::CheckMoveItem(ItemNode* view, int32_t row, int32_t col) {
    if (!view || !view->GetItemData() || view->AnimationStatus() == AnimationStatus::None ||
        !IsItemMovable(view->GetItemData().get())) {
        return;
    }
    const ItemPtr item = view->GetItemData();
    if (_lastMergeNode) {
        FadePreview();
        _lastMergeNode = {};
    }
    ItemPtr target = _board->GetItemData(row, col);
    if (!target || target->IsEmpty()) {
        if (!target) {
            // A tile without an entry gets an empty item, so ExchangeItem can treat both kinds of
            // free tile as a swap.
            target = ItemFactory::CreateEmpty(row, col);
        }
        if (target->IsEmpty() && !(row == item->Row() && col == item->Col())) {
            ExchangeItem(view, target);
            return;
        }
    }
    if (target == item || (row == item->Row() && col == item->Col())) {
        // CheckAutoSpawnItem passes over items in motion, so an automatic source that was picked
        // up is checked again once it is back on its tile.
        std::weak_ptr<ItemData> shown = item;
        MoveNodeToTile(view, row, col, MergeAnimationConstant::TimeItemExchange, [this, shown] {
            if (auto moved = shown.lock()) {
                CheckAutoSpawnItem(moved);
            }
        });
        return;
    }
    if (IsItemMergable(item.get(), target.get())) {
        MergeItem(view, target);
        return;
    }
    // The tile under the drop does not match, but the partner remembered from the drag still
    // counts if it stands on its tile. A free tile has returned above, so a drop there moves the
    // item instead of merging it.
    if (_lastMergeData && IsItemMergable(item.get(), _lastMergeData.get()) &&
        _board->GetItemData(_lastMergeData->Key()) == _lastMergeData) {
        MergeItem(view, _lastMergeData);
        return;
    }
    if (!IsItemExchangable(target.get())) {
        MoveNodeToTile(view, item->Row(), item->Col(), MergeAnimationConstant::TimeItemExchange, nullptr);
        return;
    }
    ExchangeItem(view, target);
}

void MergeTilePageLayer::MoveNodeToTile(ItemNode* view, int32_t row, int32_t col, float time,
                                        std::function<void()> completion) {
    if (!view) {
        return;
    }
    MoveNodeToPosition(view, GetTilePosition(row, col), time, std::move(completion));
}

// Slides a view and holds it in Actioning meanwhile. The completion runs only if the view still
// shows the same item at the end; after a change of item it is dropped, so nothing that must
// happen in any case may depend on it.
void MergeTilePageLayer::MoveNodeToPosition(ItemNode* view, glm::vec2 point, float time,
                                            std::function<void()> completion) {
    if (!view) {
        return;
    }
    view->OnStartMove();
    SetNodeAnimationStatus(view, AnimationStatus::Actioning);
    if (_itemLayer) {
        _itemLayer->ReOrderMoving(view);
    }
    Handle<ItemNode> handle = view;
    std::weak_ptr<ItemData> shown = view->GetItemData();
    MoveTo(&view->GetObject(), point, time).Ease(Ease::OutCubic).Then(this, [this, handle, shown, completion] {
        ItemNode* node = handle.Get();
        if (!node || node->GetItemData() != shown.lock()) {
            return;
        }
        // The status returns to None before the completion runs, because completions call
        // CheckAutoSpawnItem, which refuses an item in motion.
        SetNodeAnimationStatus(node, AnimationStatus::None);
        node->OnMoveEnded(node == _selectedNode.Get());
        if (completion) {
            completion();
        }
    });
}

// Swaps the items on the board at once and lets the views catch up in 0.1 s. For an item dragged
// from (2,3) to (2,5), from is (2,3) and to, read after the swap, is (2,5); a view that stood on
// (2,5) slides to (2,3).
void MergeTilePageLayer::ExchangeItem(ItemNode* view, const ItemPtr& target) {
    if (!view || !target || !view->GetItemData()) {
        return;
    }
    const ItemPtr item = view->GetItemData();
    const lb::TilePos from = item->TilePos();
    ItemNode* targetView = target->IsEmpty() ? nullptr : ViewOn(*target);
    if (_itemLayer) {
        // The layer finds views by tile, so both entries come out while the items still have their
        // old tiles and go in again after the board has changed them.
        _itemLayer->RemoveItem(view);
        if (targetView) {
            _itemLayer->RemoveItem(targetView);
        }
    }
    _board->ExchangeItem(item, target);
    if (_itemLayer) {
        _itemLayer->SetItemNode(view);
        if (targetView) {
            _itemLayer->SetItemNode(targetView);
        }
    }
    view->ReOrderActioning();
    const lb::TilePos to = item->TilePos();
    MoveNodeToTile(view, to.Row, to.Col, MergeAnimationConstant::TimeItemExchange,
                   [this, to] { CheckAutoSpawnItemAt(to.Row, to.Col); });
    if (targetView) {
        Handle<ItemNode> targetHandle = targetView;
        std::weak_ptr<ItemData> shown = target;
        MoveNodeToTile(targetView, from.Row, from.Col, MergeAnimationConstant::TimeItemExchange,
                       [this, targetHandle, shown] {
                           auto moved = shown.lock();
                           if (!moved) {
                               return;
                           }
                           if (targetHandle) {
                               CheckAutoSpawnItem(moved);
                           } else {
                               CheckAutoSpawnItemAround(moved->Row(), moved->Col());
                           }
                       });
    } else {
        // Without a second view the old tile may now be free for automatic sources around it. The
        // wait lets the slide end first.
        GetWorld().Timers().After(this, MergeAnimationConstant::TimeItemExchange,
                                  [this, from] { CheckAutoSpawnItemAround(from.Row, from.Col); });
    }
    Save();
}

// Brings both views to rest without a slide, then gives each item the automatic-source check. The
// status is reset first because that check passes over items in motion.
void MergeTilePageLayer::DidExchangeItem(ItemNode* view, const ItemPtr& target) {
    if (!view) {
        return;
    }
    SetNodeAnimationStatus(view, AnimationStatus::None);
    view->OnMoveEnded(view == _selectedNode.Get());
    if (target && !target->IsEmpty()) {
        if (ItemNode* targetView = ViewOn(*target)) {
            SetNodeAnimationStatus(targetView, AnimationStatus::None);
            targetView->OnMoveEnded(targetView == _selectedNode.Get());
        }
        CheckAutoSpawnItem(target);
    }
    if (view->GetItemData()) {
        CheckAutoSpawnItemAt(view->Row(), view->Col());
    }
}

// Levels 1 to 10 pick consecutive sounds, so those enum values must stay in sequence. Level 3
// gives MergeMerge1 + 2; level 0 or 12 falls back to step 10, MergeMerge1 + 9.
void MergeTilePageLayer::PlayMergeSound(int32_t level) {
    const int step = level >= 1 && level <= 10 ? level : 10;
    SoundManager::PlayEffect(static_cast<SoundEffect>(static_cast<int>(SoundEffect::MergeMerge1) + step - 1));
}

// Changes the board first and animates afterwards. The old views leave the layer, a hidden view of
// the result takes their place, and the old ones shrink together for 0.08 s before the result
// appears and they return to the pool. If the board refuses the merge, the item slides home.
void MergeTilePageLayer::MergeItem(ItemNode* view, const ItemPtr& target) {
    if (!view || !target || !view->GetItemData() || !_mergeData) {
        return;
    }
    const ItemPtr item = view->GetItemData();
    ItemNode* targetView = target->IsEmpty() ? nullptr : ViewOn(*target);
    // Tiles and lock state are taken before the board merges, since the merge may change the items
    // they are read from.
    const lb::TilePos fromTile = item->TilePos();
    const lb::TilePos toTile = target->TilePos();
    const bool targetWasLocked = target->LockLevel() == ItemLockLevel::Lv1;
    ItemPtr merged = _board->MergeItem(_mergeData->Config(), item, target);
    if (!merged) {
        MoveNodeToTile(view, fromTile.Row, fromTile.Col, MergeAnimationConstant::TimeItemExchange, nullptr);
        return;
    }
    PlayMergeSound(target->GetItemLevel());
    if (_itemLayer) {
        _itemLayer->RemoveItem(view);
        if (targetView) {
            _itemLayer->RemoveItem(targetView);
        }
    }
    // Later checks compare the item on the tile with merged by pointer, so the variable must hold
    // the object that lies on the board.
    merged = _board->GetItemData(toTile.Row, toTile.Col);
    const glm::vec2 targetPos = targetView ? targetView->Position2D() : GetTilePosition(toTile.Row, toTile.Col);
    if (_mergeData->CheckCollectNewItem(*merged)) {
        const glm::vec2 at = targetView ? targetView->GetObject().WorldPosition()
                                        : GetTilePositionToWorldPosition(toTile.Row, toTile.Col);
        OnShowTip.Raise(MergeTipType::NewItem, at);
    }
    if (_unlockingBox && (_unlockingBox.get() == item.get() || _unlockingBox.get() == target.get())) {
        _unlockingBox.reset();
    }
    OnDidSelectItem.Raise(merged);
    SetNodeAnimationStatus(view, AnimationStatus::Actioning);
    if (targetView) {
        SetNodeAnimationStatus(targetView, AnimationStatus::Actioning);
    }
    // The old selection goes now. The end of the join selects the result, unless something else
    // has been selected by then.
    UnselectItemNode();
    if (_animationLayer) {
        _animationLayer->CancelMergeShowAnimation(toTile.Row, toTile.Col, false, nullptr);
    }
    _lastMergeNode = {};
    _lastMergeData.reset();

    // The result's view is in the layer from the start, so a lookup by tile finds it during the
    // join, though it stays inactive until the old views have met.
    ItemNode& fresh = _pools->Spawn(merged, _itemLayer ? &_itemLayer->GetObject() : &GetObject());
    fresh.SetPosition2D(targetPos);
    fresh.SetActive(false);
    fresh.OnStartMove();
    if (targetView) {
        targetView->OnStartMove();
    }
    if (_itemLayer) {
        _itemLayer->SetItemNode(&fresh);
    }
    SetNodeAnimationStatus(&fresh, AnimationStatus::Actioning);

    Handle<ItemNode> dragged = view;
    Handle<ItemNode> old = targetView;
    Handle<ItemNode> made = &fresh;
    SequenceBuilder join = Sequence(this)
                               .Append(ScaleTo(&view->GetObject(), 0.3f, kJoinSeconds).Ease(Ease::Linear))
                               .Join(MoveTo(&view->GetObject(), targetPos, kJoinSeconds).Ease(Ease::OutCubic));
    if (targetView) {
        join.Join(ScaleTo(&targetView->GetObject(), 0.3f, kJoinSeconds).Ease(Ease::Linear));
    }
    const ItemPtr oldTarget = target;
    join.Then([this, dragged, old, made, merged, oldTarget, toTile] {
        // If the view is gone or shows another item, only the display is skipped. The events are
        // still raised and the old views recycled, because the merge itself stands.
        ItemNode* node = made.Get();
        if (node && node->GetItemData() == merged) {
            node->SetActive(true);
            node->OnMergedShow(kShowSeconds);
            SetNodeAnimationStatus(node, AnimationStatus::None);
            node->OnMoveEnded(node == _selectedNode.Get());
            if (_animationLayer) {
                _animationLayer->PlayMergeShineAnimation(toTile.Row, toTile.Col, oldTarget.get());
            }
            if (!_selectedNode) {
                _selectedNode = node;
                node->SetUnselect();
                node->ShowSelectFrame();
            }
        }
        InvokeOnBoardChanged();
        InvokeUpdateOrderPanel();
        OnDidMergeItem.Raise(merged);
        if (dragged) {
            _pools->Recycle(dragged.Get());
        }
        if (old) {
            _pools->Recycle(old.Get());
        }
    });
    // At 0.2 s the result has come to rest, which CheckAutoSpawnItem requires. It is compared with
    // its tile because it may have been merged or removed meanwhile.
    GetWorld().Timers().After(this, MergeAnimationConstant::TimeItemMerge, [this, fromTile, merged] {
        CheckAutoSpawnItemAround(fromTile.Row, fromTile.Col);
        if (_board && _board->GetItemData(merged->Key()) == merged) {
            CheckAutoSpawnItem(merged);
            if (merged->CanSpawn(Host())) {
                SoundManager::PlayEffect(SoundEffect::MergeSourceAvailable);
            }
        }
    });
    if (targetWasLocked) {
        SoundManager::PlayEffect(SoundEffect::MergeLockUnlock);
        if (_animationLayer) {
            _animationLayer->PlayMergeItemUnlockAnimation(toTile.Row, toTile.Col, ItemLockLevel::Lv1);
        }
    }
    // The four tiles sharing a side are reached, not the diagonal ones: a merge at (2,3) tries
    // (1,3), (3,3), (2,2) and (2,4).
    NearbyMergeItemUnlock(toTile.Row - 1, toTile.Col);
    NearbyMergeItemUnlock(toTile.Row + 1, toTile.Col);
    NearbyMergeItemUnlock(toTile.Row, toTile.Col - 1);
    NearbyMergeItemUnlock(toTile.Row, toTile.Col + 1);
    // The old views still show their items, since recycling waits for the end of the join, so the
    // bubble is worked out from an item that went into the merge.
    CheckBubble(targetView ? targetView : view);
    Save();
}

// Takes a neighbour from Lv2 down to Lv1 and passes over other lock levels. The data changes at
// once and the view follows 0.12 s later. It does not save, so the caller has to.
void MergeTilePageLayer::NearbyMergeItemUnlock(int32_t row, int32_t col) {
    ItemNode* view = _itemLayer ? _itemLayer->GetItemNode(row, col) : nullptr;
    if (!view || !view->GetItemData() || view->LockLevel() != ItemLockLevel::Lv2) {
        return;
    }
    const ItemPtr item = view->GetItemData();
    item->SetLockLevel(static_cast<int32_t>(ItemLockLevel::Lv1));
    if (_mergeData) {
        _mergeData->CheckCollectNewItem(*item);
    }
    After(kUnlockStepSeconds, view, [this, row, col](ItemNode& node) {
        SoundManager::PlayEffect(SoundEffect::MergeLockUnlock);
        if (_animationLayer) {
            _animationLayer->PlayMergeItemUnlockAnimation(row, col, ItemLockLevel::Lv1);
        }
        // The same item is given to Init again so that the view is set up from the changed lock
        // level.
        node.Init(node.GetItemData());
        node.SetScale(0.6f);
        AnimationCurvePools* curves = AnimationCurvePools::Instance();
        auto grow = ScaleTo(&node.GetObject(), 1.0f, kShowSeconds);
        if (curves && curves->ItemMergeScale) {
            grow.Ease(curves->ItemMergeScale);
        }
        SetNodeAnimationStatus(&node, AnimationStatus::Actioning);
        InvokeOnBoardChanged();
        InvokeUpdateOrderPanel();
    });
    After(kUnlockEndSeconds, view, [this](ItemNode& node) { SetNodeAnimationStatus(&node, AnimationStatus::None); });
}

// Bubbles

void MergeTilePageLayer::CheckBubble(ItemNode* view) {
    if (!_mergeData || !view || !view->GetItemData() || !_mergeData->GetAlbumData().CanGenerateBubble()) {
        return;
    }
    const ItemPtr& item = view->GetItemData();
    // The caps are tested against level + 1, so an item of level 4 counts as 5. Low and middle
    // levels have a cap each; above the middle limit there is none.
    const ItemLevel next = item->GetItemLevel() + 1;
    if (next <= MergeCfgConstant::LowLevelBubbleLimit && _lowBubbleCount >= MergeCfgConstant::LowLevelBubbleCount) {
        return;
    }
    if (next > MergeCfgConstant::LowLevelBubbleLimit && next <= MergeCfgConstant::MiddleLevelBubbleLimit &&
        _middleBubbleCount >= MergeCfgConstant::MiddleLevelBubbleCount) {
        return;
    }
    // BubbleRate is a percentage: 25 becomes 0.25 and a draw above that ends the check, so about
    // one in four gets through. Without a config row the chance is 0.
    const double p = item->ItemCfg() ? item->ItemCfg()->BubbleRate / 100.0 : 0.0;
    if (p <= 0.0) {
        return;
    }
    if (VTRandom::Random0_1() > p) {
        return;
    }
    SpawnBubble(view);
}

// Puts a bubble made from the view's item on the nearest free tile of the whole board. The tile is
// found before the count goes up, so a full board returns false with the count unchanged.
bool MergeTilePageLayer::SpawnBubble(ItemNode* view) {
    if (!view || !view->GetItemData() || !_mergeData) {
        return false;
    }
    const ItemPtr source = view->GetItemData();
    ItemFactory factory(_mergeData->Config());
    ItemPtr bubble = factory.CreateBubbleData(*source);
    if (!bubble) {
        return false;
    }
    std::optional<lb::TilePos> tile = GetSpawnPos(source->TilePos(), true);
    if (!tile) {
        return false;
    }
    AddBubbleCount(bubble->GetItemLevel());
    bubble->SetTilePos(*tile);
    _board->SetItem(bubble);
    ItemNode& fresh = _pools->Spawn(bubble, _itemLayer ? &_itemLayer->GetObject() : &GetObject());
    if (_itemLayer) {
        _itemLayer->SetItemNode(&fresh);
    }
    InvokeOnBoardChanged();
    fresh.OnStartMove();
    SetNodeAnimationStatus(&fresh, AnimationStatus::Actioning);
    SubscribeBubble(fresh);
    fresh.SetPosition2D(GetTilePosition(source->Row(), source->Col()));
    // With false as the last argument the flight neither shows the new-item tip nor enters the
    // bubble as collected.
    SpawnFlight(fresh, GetTilePosition(source->Row(), source->Col()), source->TilePos(), *tile, false);
    SoundManager::PlayEffect(SoundEffect::MergeGenerateBubble);
    OnDidSpawnItem.Raise(bubble);
    Save();
    return true;
}

// Replaces a bubble by a level 1 Cash item on the same tile. With automatic false the bubble's
// timer is stopped here and the cash is selected once it appears. The item is taken by value so
// that it outlives its removal from the board.
void MergeTilePageLayer::StickBubble(ItemPtr item, bool automatic) {
    if (!item || !_board || !_mergeData) {
        return;
    }
    // Only that very bubble, still on its tile: a late timer never takes what stands there now.
    ItemNode* view = ViewOn(*item);
    if (!view || view->GetItemData() != item || !item->IsBubble() || _board->GetItemData(item->Key()) != item) {
        return;
    }
    if (!automatic) {
        view->StopUpdateBubbleTime();
    }
    ReduceBubbleCount(item->GetItemLevel());
    _board->RemoveItem(item);
    if (_itemLayer) {
        _itemLayer->RemoveItem(view);
    }
    if (view == _selectedNode.Get()) {
        UnselectItemNode();
    }
    ItemFactory factory(_mergeData->Config());
    ItemPtr cash = factory.Create(ItemID::Cash, 1);
    if (!cash) {
        return;
    }
    cash->SetTilePos(item->TilePos());
    // The cash takes the tile right after the bubble leaves it, so no drop can land there while
    // the animation runs.
    _board->SetItem(cash);
    SetNodeAnimationStatus(view, AnimationStatus::Actioning);
    view->BubbleStickAnimation();
    Handle<ItemNode> old = view;
    if (Tween* stick = view->StickSequence().Get()) {
        stick->AddCompletion(this, [this, old] {
            if (old) {
                _pools->Recycle(old.Get());
            }
        });
    } else {
        _pools->Recycle(view);
    }
    std::weak_ptr<ItemData> shown = cash;
    cash->SetAnimationStatus(AnimationStatus::Actioning);
    // The cash is on the board without a view for 0.22 s, and gets none if it has left its tile by
    // then. Growing takes another 0.22 s, so it has its full size after 0.44 s.
    GetWorld().Timers().After(this, kCashGrowSeconds, [this, shown, automatic] {
        ItemPtr current = shown.lock();
        if (!current || !_board || _board->GetItemData(current->Key()) != current) {
            return;
        }
        ItemNode& fresh = _pools->Spawn(current, _itemLayer ? &_itemLayer->GetObject() : &GetObject());
        fresh.SetPosition2D(GetTilePosition(current->Row(), current->Col()));
        if (_itemLayer) {
            _itemLayer->SetItemNode(&fresh);
        }
        fresh.SetScale(0.0f);
        fresh.SetOpacity(0.0f);
        ScaleTo(&fresh.GetObject(), 1.0f, kCashGrowSeconds).Ease(Ease::OutSine);
        FadeTo(&fresh.GetObject(), 1.0f, kCashGrowSeconds).Ease(Ease::OutSine);
        if (!automatic) {
            SelectItemNode(&fresh);
        }
    });
    Save();
}

// Frees the item in place: the same object stays on its tile and stops being a bubble. The view
// plays the break at once and is set up again after 0.5 s. OnDidSpawnItem is raised as for a drop,
// although no item is made.
void MergeTilePageLayer::ReleaseBubble(const ItemPtr& item) {
    if (!item || !item->IsBubble()) {
        return;
    }
    ItemNode* view = ViewOn(*item);
    if (!view || view->GetItemData() != item) {
        return;
    }
    ReduceBubbleCount(item->GetItemLevel());
    item->FreeFromBubble();
    if (_itemLayer) {
        _itemLayer->AddItemInLayer(view);
    }
    view->StopUpdateBubbleTime();
    view->BubbleBreakAnimation();
    After(kBubbleReleaseSeconds, view, [](ItemNode& node) { node.Init(node.GetItemData()); });
    OnCheckInfoPanel.Raise(item);
    OnDidSpawnItem.Raise(item);
    InvokeOnBoardChanged();
    UpdateOrderPanel.Raise();
    Save();
}

// CheckBubble holds these counts against its caps, so a bubble put on the board needs one call
// here and one to ReduceBubbleCount with the same level when it ends. Levels above the middle
// limit are not counted.
void MergeTilePageLayer::AddBubbleCount(ItemLevel level) {
    if (level <= MergeCfgConstant::LowLevelBubbleLimit) {
        ++_lowBubbleCount;
    } else if (level <= MergeCfgConstant::MiddleLevelBubbleLimit) {
        ++_middleBubbleCount;
    }
}

// The bands must match those of AddBubbleCount. The floor keeps a surplus call from making the
// count -1, which would let one bubble too many through.
void MergeTilePageLayer::ReduceBubbleCount(ItemLevel level) {
    if (level <= MergeCfgConstant::LowLevelBubbleLimit) {
        _lowBubbleCount = std::max(0, _lowBubbleCount - 1);
    } else if (level <= MergeCfgConstant::MiddleLevelBubbleLimit) {
        _middleBubbleCount = std::max(0, _middleBubbleCount - 1);
    }
}

}  // namespace lb::merge
