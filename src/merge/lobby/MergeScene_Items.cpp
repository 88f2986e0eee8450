// The merge scene's answers to the item information panel: selling and its undo, a box's unlock, a cool-down
// finished for coins or a video, a bubble freed for coins or a video or turned into cash. Coins are spent and
// saved under a claim before the board changes, and the merge save settles the claim if a close comes between;
// a sale's cash is in the album record, in the same write as the sale, before its icons fly.

#include <functional>

#include "data/DataManager.h"
#include "data/user/MergeOrders.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/scene/World.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/BubbleReconfirmAlert.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemInfoAlert.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/scene/MergeHud.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb::merge {

namespace {

// Carries out what the player picks in the item panel, and keeps money and board in step while
// doing so. WireItemInfo joins the events of board, bag button and panel to the handlers; most
// handlers check that the item still stands on the board, act, and then refresh the panel through
// UpdateInfoPanel. Coin purchases go through Use and then PayOnBoard, and end in the coin shop
// when the coins cannot be spent. Alerts switch touch off while they are up and on again from
// their dismiss callback.
constexpr int kCoinConsumeBuyBubble = 23;
constexpr int kCoinConsumeAccelerate = 24;
constexpr int kPaySceneBubbleToStore = 55;
constexpr int kPaySceneItemCDToStore = 56;
constexpr int kSaleCashIcons = 4;
// Seconds added to the flight of each further icon: with 4 icons the last one flies 3 * 0.13 =
// 0.39 s longer than the first.
constexpr float kSaleCashInterval = 0.13f;

// The coins are saved under the goods' claim first; the board's change goes into the merge save with the
// delivery, so a close between the two writes is made good at the next start.
void PayOnBoard(UserData& user, MergeData& merge, const Goods& goods, const std::function<void()>& change) {
    // The coins must already have been taken with Use before this call; here the goods are only
    // recorded as paid for.
    PayForMergeGoods(user, goods);
    DataManager::SaveUserData();
    // The batch opens after the user save and covers both the change and the delivery. Opening it
    // later would let the board be saved without the claim being settled.
    MergeData::SaveBatch batch(&merge);
    change();
    PaidGoods::Deliver(merge, goods, false);
}

std::shared_ptr<UserData> Player() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

// A missing item or a missing configuration row counts as a price of 0, which SellItem and
// RedoItem both treat as no cash to move.
int SellPriceOf(const ItemPtr& item) {
    return item && item->ItemCfg() ? item->ItemCfg()->SellPrice : 0;
}

}  // namespace

ItemInfoPanel* MergeScene::GetItemInfoPanel() const {
    return _mergeRightUI ? _mergeRightUI->GetItemInfoPanel() : nullptr;
}

// The page is asked what it holds under the item's key, and the answer must be this same object. A
// stale pointer whose place has since been taken by another item therefore fails, which matters
// because panel and alert callbacks can arrive late.
bool MergeScene::IsOnBoard(const ItemPtr& item) const {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    MergeTilePage* page = board ? board->GetMergeTilePage() : nullptr;
    return item && page && page->GetItemData(item->Key()) == item;
}

void MergeScene::WireItemInfo() {
    if (MergeTilePageLayer* board = _mergeTilePageLayer.Get()) {
        board->OnDidSelectItem.Add(this, [this](ItemPtr item) { UpdateInfoPanel(item); });
        board->OnCheckInfoPanel.Add(this, [this](ItemPtr item) { UpdateInfoPanel(item); });
        board->OnBoxUnlocked.Add(this, &MergeScene::OnBoxUnlocked);
    }
    if (InventoryButton* bag = GetInventoryButton()) {
        bag->OnClickedEvent.Add(this, &MergeScene::ShowInventoryAlert);
    }
    ItemInfoPanel* panel = GetItemInfoPanel();
    if (!panel) {
        return;
    }
    panel->OnDidUnlockBox.Add(this, [this](ItemPtr item) { UnlockBoxItem(item); });
    panel->OnDidClickInfo.Add(this, [this](ItemCfgPtr row) {
        if (row) {
            ShowItemInfoAlert(*row);
        }
    });
    panel->OnDidSellItem.Add(this, [this](ItemPtr item) { SellItem(item); });
    panel->OnDidRedoItem.Add(this, [this](ItemPtr item) { RedoItem(item); });
    panel->OnDidAccelerate.Add(this, [this](ItemPtr item, bool isVideo) { AccelerateItem(item, isVideo); });
    panel->OnDidClickStick.Add(this, [this](ItemPtr item) { ShowBubbleReconfirm(item); });
    panel->OnDidBuyStick.Add(this, [this](ItemPtr item, int price) { BuyBubble(item, price); });
    panel->OnDidWatchBubbleVideo.Add(this, [this](ItemPtr item) {
        // The item is checked again here because the board may have changed while the video was
        // playing.
        if (_mergeTilePageLayer && IsOnBoard(item)) {
            _mergeTilePageLayer->ReleaseBubble(item);
            UpdateInfoPanel(item);
        }
    });
}

void MergeScene::ShowItemInfoAlert(const ItemCfg& row) {
    // Touch is switched off before the alert is created, so the failure branch has to switch it on
    // again itself.
    DisableTouch();
    VTAlertBase* alert = CreateItemInfoAlert(row);
    if (!alert) {
        EnableTouch();
        return;
    }
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { EnableTouch(); });
    ShowGameAlert(alert, true);
}

void MergeScene::UpdateInfoPanel(const ItemPtr& item) {
    ItemInfoPanel* panel = GetItemInfoPanel();
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!panel) {
        return;
    }
    // A null item is allowed: it gives false here and is passed on to the panel as it is.
    const bool undeletable =
        item && board && board->GetMergeTilePage() && board->GetMergeTilePage()->IsUndeletableSourceItem(*item);
    panel->UpdatePanel(item, IsOtherBoxUnlocking(item), undeletable, CurrentMergeRecord());
}

void MergeScene::OnBoxUnlocked() {
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->OnBoxUnlocked();
    }
}

std::shared_ptr<MergeData> MergeScene::CurrentMergeRecord() const {
    auto user = Player();
    return user ? user->MergeData() : nullptr;
}

void MergeScene::SellItem(const ItemPtr& item) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    auto merge = CurrentMergeRecord();
    // Only an item still standing on the board is sold, and paid for, once.
    if (!board || !merge || !IsOnBoard(item) || item->IsSold()) {
        return;
    }
    OnValidClick();
    // The price is read before the sale, and the same figure serves both the record and the flying
    // icons.
    const int cash = SellPriceOf(item);
    {
        MergeData::SaveBatch batch(merge.get());
        board->SellItem(item);
        // SellItem on the board returns nothing that is used here, so IsSold tells whether the
        // sale took place. Without this test a refused sale would still pay out.
        if (cash > 0 && item->IsSold()) {
            merge->GetAlbumData().AddCash(cash);
        }
    }
    UpdateInfoPanel(item);
    if (cash <= 0 || !item->IsSold()) {
        return;
    }
    ItemNode* sold = board->SoldItemNode();
    // The icons start from the sold item's node if there is one, and otherwise from the middle of
    // its recorded row and column.
    const glm::vec2 from =
        sold ? sold->GetObject().WorldPosition() : board->GetTilePositionToWorldPosition(item->Row(), item->Col());
    // With no album button the target is null and PlayCollectCurrencyAnimation returns at once;
    // the cash is already in the record by then.
    Handle<VTNode> target = _mergeLeftUI ? _mergeLeftUI->GetAlbumButton() : nullptr;
    PlayCollectCurrencyAnimation(from, target, ItemID::Cash, cash, kSaleCashIcons, kSaleCashInterval, nullptr);
}

void MergeScene::RedoItem(const ItemPtr& item) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    auto merge = CurrentMergeRecord();
    // The opposite of SellItem's test: only an item that is marked sold can be taken back, so a
    // second undo finds nothing to do.
    if (!board || !merge || !item || !item->IsSold()) {
        return;
    }
    OnValidClick();
    const int cash = SellPriceOf(item);
    {
        MergeData::SaveBatch batch(merge.get());
        board->RedoItem(item);
        // The board clears the sold mark when it restores the item. If the mark is still there,
        // the return comes before any cash is taken back.
        if (item->IsSold()) {
            return;  // nothing was bought back
        }
        if (cash > 0) {
            merge->GetAlbumData().ReturnCash(cash);
        }
    }
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->Init();
        panel->UpdateUnselectedText();
    }
    if (cash > 0 && _mergeLeftUI) {
        if (AlbumButton* album = _mergeLeftUI->GetAlbumButton()) {
            // The shown count drops with a duration of 0, with no icons flying. For a sale of 5
            // the button gets -5, to match the ReturnCash above.
            album->AddDisplayCount(-cash, 0.0f);
        }
    }
}

void MergeScene::UnlockBoxItem(const ItemPtr& item) {
    if (!_mergeTilePageLayer || !IsOnBoard(item)) {
        return;
    }
    OnValidClick();
    _mergeTilePageLayer->UnlockBoxItem(item);
    UpdateInfoPanel(item);
}

void MergeScene::AccelerateItem(const ItemPtr& item, bool isVideo) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    auto merge = CurrentMergeRecord();
    if (!board || !merge || !IsOnBoard(item)) {
        return;
    }
    OnValidClick();
    // A video costs no coins, so there is no claim to settle and the board is changed directly.
    if (isVideo) {
        board->AccelerateItem(item);
        UpdateInfoPanel(item);
        return;
    }
    auto user = Player();
    // The cost is worked out from the save at the moment of the tap and not taken from the panel.
    const int cost = item->AccelerateCost(*merge);
    // Use stands last in the chain, so no coins are taken unless the user and the coin record are
    // both there. Any failure falls through to the shop.
    if (user && user->CoinData() && user->CoinData()->Use(cost, true)) {
        TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeAccelerate), cost));
        // The key is stored in the goods before the board's change runs, so the claim names the
        // item as it was when it was paid for.
        PayOnBoard(*user, *merge, {Goods::Kind::CoolDown, item->Key()}, [&] { board->AccelerateItem(item); });
        UpdateInfoPanel(item);
        if (_mergeLeftUI) {
            _mergeLeftUI->UpdatedCoinsImmediately();
        }
        return;
    }
    OpenMainCoinShop(kPaySceneItemCDToStore);
}

void MergeScene::BuyBubble(const ItemPtr& item, int price) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!board || !IsOnBoard(item) || !item->IsBubble()) {
        return;
    }
    auto user = Player();
    auto merge = CurrentMergeRecord();
    // The price comes from the panel. The save is tested before Use, since coins taken without a
    // merge record could not be turned into a released bubble.
    if (merge && user && user->CoinData() && user->CoinData()->Use(price, true)) {
        TAManager::CoinsChanged(TAEventCoins(static_cast<TACoinConsume>(kCoinConsumeBuyBubble), price));
        PayOnBoard(*user, *merge, {Goods::Kind::Bubble, item->Key()}, [&] { board->ReleaseBubble(item); });
        UpdateInfoPanel(item);
        if (_mergeLeftUI) {
            _mergeLeftUI->UpdatedCoinsImmediately();
        }
        return;
    }
    OpenMainCoinShop(kPaySceneBubbleToStore);
}

void MergeScene::OpenMainCoinShop(int payScene) {
    CoinShopAlert* shop = CoinShopAlert::Create(static_cast<TAPayScene>(payScene), nullptr, false);
    if (!shop) {
        return;
    }
    DisableTouch();
    ItemInfoPanel* panel = GetItemInfoPanel();
    if (panel) {
        // The panel's ad listener is off while the shop is up; the dismiss callback adds it again,
        // so the two calls must stay paired.
        panel->RemoveAdListener();
    }
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& bought) { OnPurchaseCompleted(bought.get()); });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        if (_mergeLeftUI) {
            if (CoinPanel* coins = _mergeLeftUI->GetCoinPanel()) {
                coins->Init();
            }
        }
        if (ItemInfoPanel* info = GetItemInfoPanel()) {
            info->AddAdListener();
        }
        EnableTouch();
    });
    ShowGameAlert(shop, true);
}

void MergeScene::ShowBubbleReconfirm(const ItemPtr& item) {
    if (!item || !item->ItemCfg() || !IsOnBoard(item) || !item->IsBubble()) {
        return;
    }
    BubbleReconfirmAlert* alert = BubbleReconfirmAlert::Create(*item->ItemCfg());
    if (!alert) {
        return;
    }
    DisableTouch();
    // The lambda holds the item by value, which keeps it alive while the question is open. The
    // bubble is turned into cash only after the alert has closed and only on a confirmed answer,
    // so simply closing it changes nothing.
    alert->OnAlertDidDismiss.Add(this, [this, item](VTAlertBase* closed) {
        EnableTouch();
        auto* question = dynamic_cast<BubbleReconfirmAlert*>(closed);
        if (question && question->IsConfirmed() && _mergeTilePageLayer) {
            // The board turns only that very bubble, still on its tile, into cash.
            _mergeTilePageLayer->StickBubble(item, false);
        }
    });
    ShowGameAlert(alert, true);
}

}  // namespace lb::merge
