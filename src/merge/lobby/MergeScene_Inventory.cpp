// The merge scene and the bag: an item dragged onto the bag's button goes in (not a bubble, not a chest that
// is opening, not before album 1 rank 3 is claimed, not into a full bag, each said by a tip), the button opens
// the bag, and a stored item tapped there comes back to the first empty tile. The bag's change and the board's
// are written together.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "merge/scene/InventoryAlert.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/scene/MergeHud.h"

namespace lb::merge {

namespace {

// Holds the traffic between board and bag in both directions, gated by one reward in the album
// record. UpdateInventoryHover follows the pointer during a drag and TryAddToInventory makes the
// transfer; the way back starts in the alert, whose OnTryToGetItem callback ends in
// TryGetFromInventory. In both transfers the receiving side must accept the item before the giving
// side lets go of it, inside one SaveBatch. The board's listeners are told only after that batch
// has closed.
bool IsInventoryOpen(MergeData& merge) {
    return merge.GetAlbumData().HasClaimedReward(MergeCfgConstant::InventoryUnlockAlbum,
                                                 MergeCfgConstant::InventoryUnlockRank);
}

}  // namespace

InventoryButton* MergeScene::GetInventoryButton() const {
    return _mergeRightUI ? _mergeRightUI->GetInventoryButton() : nullptr;
}

// The test has no check for bubbles or for an unlocked bag, so the button can react to a drag that
// TryAddToInventory then answers with a tip. Storage items and locked items do not count at all.
bool MergeScene::CanDragToInventory() const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    ItemNode* view = board ? board->BeginTouchNode() : nullptr;
    const ItemPtr& item = view ? view->GetItemData() : nullptr;
    return item && item->GetItemType() != ItemType::Storage && !item->IsLocked() && GetInventoryButton();
}

void MergeScene::UpdateInventoryHover(glm::vec2 at) {
    InventoryButton* bag = GetInventoryButton();
    if (!bag || !CanDragToInventory()) {
        return;
    }
    const bool inside = bag->IsPointerInside(at.x, at.y);
    // _isOnInventory remembers which side of the button's edge the pointer was on last, so an
    // animation is started or cancelled once per crossing and not on every move.
    if (inside && !_isOnInventory) {
        _isOnInventory = true;
        bag->StartShowAnimation();
    } else if (!inside && _isOnInventory) {
        bag->CancelShowAnimation();
        _isOnInventory = false;
    }
}

void MergeScene::TryAddToInventory() {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    InventoryButton* bag = GetInventoryButton();
    ItemNode* view = board ? board->BeginTouchNode() : nullptr;
    auto merge = CurrentMergeRecord();
    if (!board || !bag || !view || !view->GetItemData() || !merge) {
        MoveItemBack();
        return;
    }
    const ItemPtr item = view->GetItemData();
    auto backWithTip = [this, board, item](MergeTipType tip) {
        // Row and column are read before the move back starts, so the tip's callback carries plain
        // numbers and does not depend on the item.
        const int row = item->Row();
        const int col = item->Col();
        board->MoveItemBack([this, tip, row, col] { ShowMergeTip(tip, row, col); });
    };
    auto* box = dynamic_cast<BoxItemData*>(item.get());
    // This test stands before the album test, so a bubble dropped while the bag is still closed
    // gets CannotStore and not NotOpen.
    if (item->IsBubble() || (box && box->IsUnlocking(*merge))) {
        backWithTip(MergeTipType::CannotStore);
        bag->CancelShowAnimation();
        board->ClearTouches();
        return;
    }
    if (!IsInventoryOpen(*merge)) {
        const glm::vec2 at = bag->GetObject().WorldPosition();
        board->MoveItemBack([this, at] { ShowMergeTip(MergeTipType::NotOpen, at); });
        bag->CancelShowAnimation();
        return;
    }
    {
        MergeData::SaveBatch batch(merge.get());
        // The bag is asked first. When it refuses, OnPutItemToInventory is never reached and the
        // item still belongs to the board.
        if (!merge->GetInventoryData().AddItem(item)) {
            backWithTip(MergeTipType::InventoryFull);
            board->ClearTouches();
            bag->CancelShowAnimation();
            return;
        }
        board->OnPutItemToInventory(view);
        merge->DataChanged();
    }
    bag->PlayPutInAnimation();
    board->InvokeOnBoardChanged();
    board->InvokeUpdateOrderPanel();
}

void MergeScene::ShowInventoryAlert() {
    // During the guide the bag may open although the automatic popups are not finished; touch must
    // be enabled in either case.
    if (!(_isGuiding || IsAutoPopupFinished()) || !_enableTouch) {
        return;
    }
    auto merge = CurrentMergeRecord();
    InventoryButton* bag = GetInventoryButton();
    if (!merge || !bag) {
        return;
    }
    if (!IsInventoryOpen(*merge)) {
        ShowMergeTip(MergeTipType::NotOpen, bag->GetObject().WorldPosition());
        return;
    }
    InventoryAlert* alert = InventoryAlert::Create();
    if (!alert) {
        return;
    }
    // Touch goes off only once the alert exists, and the dismiss callback turns it on again. A
    // return added between here and ShowGameAlert would leave the scene dead to touch.
    DisableTouch();
    alert->OnTryToGetItem = [this](const ItemPtr& item) { return TryGetFromInventory(item); };
    alert->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& bought) {
        OnPurchaseCompleted(bought.get());
        UpdateCoinPanel();
    });
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        EnableTouch();
        if (ItemInfoPanel* panel = GetItemInfoPanel()) {
            panel->AddAdListener();
        }
        if (_mergeTilePageLayer) {
            _mergeTilePageLayer->ShowItemFromInventory();
        }
        UpdateCoinPanel();
    });
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->RemoveAdListener();
    }
    ShowGameAlert(alert, true);
    bag->Reload();
}

bool MergeScene::TryGetFromInventory(const ItemPtr& item) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    auto merge = CurrentMergeRecord();
    if (!item || !board || !merge) {
        return false;
    }
    InventoryData& bag = merge->GetInventoryData();
    // The search is for this very object, so an item that has already left the bag is refused and
    // cannot reach the board twice.
    if (std::find(bag.InventoryItems.begin(), bag.InventoryItems.end(), item) == bag.InventoryItems.end()) {
        return false;
    }
    {
        MergeData::SaveBatch batch(merge.get());
        // The board comes first: if it cannot take the item, the return leaves the bag as it was.
        if (!board->TryGetFromInventory(item)) {
            return false;
        }
        bag.RemoveItem(item);
        merge->DataChanged();
    }
    board->InvokeOnBoardChanged();
    board->InvokeUpdateOrderPanel();
    return true;
}

void MergeScene::OnClaimReward() {
    auto merge = CurrentMergeRecord();
    if (!merge) {
        return;
    }
    // The record changes before the button reloads, so the reload comes after the claim has taken
    // effect.
    merge->GetInventoryData().OnClaimReward();
    if (InventoryButton* bag = GetInventoryButton()) {
        bag->Reload();
    }
}

}  // namespace lb::merge
