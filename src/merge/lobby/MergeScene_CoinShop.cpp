// The merge scene's coin shop: its button, the shop's purchases into the storage, the claims of bought flash
// sales, and the fly-in of items bought for coins once the shop has closed.

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "merge/shop/MergeCoinShopAlert.h"
#include "merge/shop/MergeCoinShopButton.h"
#include "services/store/IAPProduct.h"

namespace lb::merge {

namespace {

// Runs the coin shop from the button tap to the items landing in storage. Purchases made inside
// the shop are delivered to the merge save by handlers on the popup, while a bought sale goes
// through a claim popup that pays when its rewards are claimed. Once the shop has closed, the
// stored items still waiting for their animation are laid out in a grid and flown to the storage
// tile. The flag _showingCoinShopRewardAlert ties these together: while it is set, closing the
// shop neither enables touches nor starts the fly-in.
constexpr int kFlyInColumns = 8;
constexpr float kFlyInGap = 45.0f;
constexpr float kFlyInGrow = 0.5f;
constexpr float kFlyInFade = 0.3f;
constexpr float kFlyInSettle = 0.167f;
// Equals the growing and settling times together, 0.5 + 0.167, so an icon leaves just as its
// pop-in ends.
constexpr float kFlyInWait = 0.667f;
// The wait plus the flight, 0.667 + 0.5, so the storage tile reacts when the icons arrive.
constexpr float kStorageCollectDelay = 1.167f;
constexpr float kItemFlightSeconds = 0.5f;
constexpr float kItemTrailOn = 0.05f;
constexpr float kItemTrailLife = 0.75f;
constexpr float kItemTrailFade = 0.2f;
// Must stay below the flight time of 0.5, or the icon would still be visible on landing.
constexpr float kItemFadeAt = 0.45f;

// Tests the data manager itself before asking for the user, and gives null if either is absent.
std::shared_ptr<MergeData> CurrentMerge() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->MergeData() : nullptr;
}

}  // namespace

MergeCoinShopButton* MergeScene::GetCoinShopButton() const {
    return _coinShopButton.Get();
}

// Looks the button up by its object name under the right HUD side. If the side or the child isn't
// found, the handle stays empty, which is why the other methods test it before use.
void MergeScene::WireCoinShop() {
    Object* right = _mergeRightUI ? &_mergeRightUI->GetObject() : nullptr;
    Object* button = right ? right->Find("MergeCoinShopButton") : nullptr;
    _coinShopButton = button ? button->Get<MergeCoinShopButton>() : nullptr;
    if (MergeCoinShopButton* shop = _coinShopButton.Get()) {
        shop->Init();
        shop->OnClickedEvent.Add(this, &MergeScene::MergeCoinShopButtonAction);
    }
}

void MergeScene::MergeCoinShopButtonAction() {
    // The same condition as IsTouchRouted: the button answers only when the board would.
    if (!(_isGuiding || _autoPopupFinished) || !_enableTouch) {
        return;
    }
    auto merge = CurrentMerge();
    if (merge && merge->GetAlbumData().CanOpenCoinShop()) {
        ShowMergeCoinShopAlert();
        return;
    }
    if (_coinShopButton) {
        // A locked shop answers with a tip at the button instead of a popup.
        ShowMergeTip(MergeTipType::NotOpen, _coinShopButton->GetObject().WorldPosition());
    }
}

void MergeScene::ShowMergeCoinShopAlert() {
    auto merge = CurrentMerge();
    if (!merge) {
        return;
    }
    MergeCoinShopData& record = merge->GetMergeCoinShopData();
    // Done before the popup is created, so its panels are built from the refreshed record.
    record.CheckRefresh();
    // The shop works on the save root's own record, which outlives the popup.
    std::shared_ptr<MergeCoinShopData> shared(merge, &record);
    MergeCoinShopAlert* shop = MergeCoinShopAlert::Create(shared, TAPayScene::MergeItemStore);
    if (!shop) {
        return;
    }
    DisableTouch();
    shop->OnGotDeal.Add(this, [this, shop](const ItemCfgPtr& item, int slot) {
        auto data = CurrentMerge();
        // As a daily item: the deal, its count and its delivery in one write.
        if (!item || !data || !PaidGoods::Deliver(*data, {Goods::Kind::DailyDeal, slot}, true)) {
            return;
        }
        // Reached only after a successful delivery, so a refused deal leaves the panel as it was.
        shop->ReloadDailyDealPanel(slot);
        // Of the deals, only slot 0 makes the HUD button refresh.
        if (slot == 0 && _coinShopButton) {
            _coinShopButton->Init();
        }
    });
    shop->OnRefreshDeal.Add(this, [this] {
        if (_coinShopButton) {
            _coinShopButton->Init();
        }
    });
    shop->OnBoughtItem.Add(this, [shop](const ItemCfgPtr& item, int slot) {
        auto data = CurrentMerge();
        // The item, its count and the delivery of what the shop charged go into the storage in one write.
        if (!item || !data || !PaidGoods::Deliver(*data, {Goods::Kind::DailyItem, slot}, true)) {
            return;
        }
        shop->ReloadDailyItemPanel(slot);
    });
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& transaction) {
        if (transaction) {
            // Set before the purchase is handled, since the shop may close while the claim popup
            // is still due. The claim's dismissal clears it, and so does CheckMergeFlashSale when
            // no claim can be shown.
            _showingCoinShopRewardAlert = true;
            OnMergePurchaseCompleted(transaction);
        }
    });
    // The shop's top bar has a coin counter of its own; the HUD's, left under the shade at another place, would
    // show the count twice, so it steps aside while the shop is open.
    shop->OnAlertWillDismiss.Add(this, [this](VTAlertBase*) { ShowHudCoinPanel(true); });
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        // Repeats what the start of the closing already did; showing a visible panel again changes
        // nothing.
        ShowHudCoinPanel(true);
        if (_mergeLeftUI) {
            _mergeLeftUI->UpdatedCoinsImmediately();
        }
        // With a claim popup pending, touches are left for its dismissal to enable. The call below
        // tests the same flag and returns at once.
        if (!_showingCoinShopRewardAlert) {
            EnableTouch();
        }
        CheckClaimShopRewards();
    });
    ShowGameAlert(shop, true);
    ShowHudCoinPanel(false);
}

void MergeScene::ShowHudCoinPanel(bool show) {
    if (lb::CoinPanel* coins = _mergeLeftUI ? _mergeLeftUI->GetCoinPanel() : nullptr) {
        coins->SetActive(show);
    }
}

// Returns the rewards that were granted. An empty list means there was no save, no user or no
// bought sale under this product, and the claim handler then plays no flight.
std::vector<MergeReward> MergeScene::GrantSaleRewards(int productID) {
    auto merge = CurrentMerge();
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    std::vector<MergeReward> granted;
    if (!merge || !user) {
        return granted;
    }
    MergeCoinShopData& shop = merge->GetMergeCoinShopData();
    const auto rewards = shop.GetBoughtSaleRewards(productID);
    if (!rewards) {
        return granted;
    }
    // Every unit of an item reward goes into the storage; the rest reaches its record. The storage, the energy
    // and the sale's claim mark are all in the merge save, written once with all of them: a claim cut short is
    // either offered again with nothing paid or paid and gone, never paid and offered again. What the player's
    // own file keeps is saved before that write, so it is never lost.
    {
        MergeData::SaveBatch batch(merge.get());
        for (const MergeReward& reward : *rewards) {
            if (reward.IsMergeItem()) {
                for (int i = 0; i < reward.Count && _mergeTilePageLayer; ++i) {
                    _mergeTilePageLayer->AddStorageItem(reward.ID, reward.Level, false);
                }
            } else {
                user->AddReward(std::make_shared<lb::Reward>(reward.ToReward()), false);
            }
            granted.push_back(reward);
        }
        // Called once after the loop and still inside the batch, so the user's file is written
        // before the batch closes and the merge save follows.
        DataManager::SaveUserData();
        shop.DidClaimReward(productID);
        merge->DataChanged();
    }
    // The board and the order panel are refreshed after the batch has closed, in that order, so
    // orders are checked against the items just stored.
    if (_mergeTilePageLayer) {
        _mergeTilePageLayer->InvokeOnBoardChanged();
    }
    if (MergeOrderPanel* orders = _mergeLeftUI ? _mergeLeftUI->GetMergeOrderPanel() : nullptr) {
        orders->UpdatePanel();
    }
    return granted;
}

// Returns false without touching any state when there is nothing to claim or the popup can't be
// created, so the caller can choose its own fallback. Opening the popup pays nothing; the grant
// waits for the claim event.
bool MergeScene::ShowFlashSaleClaim(int productID, std::function<void()> dismissed) {
    auto merge = CurrentMerge();
    const auto rewards = merge ? merge->GetMergeCoinShopData().GetBoughtSaleRewards(productID) : std::nullopt;
    if (!rewards || rewards->empty()) {
        return false;
    }
    ClaimMergeSaleRewardAlert* claim = ClaimMergeSaleRewardAlert::Create(*rewards, productID);
    if (!claim) {
        return false;
    }
    DisableTouch();
    claim->OnClaimRewards.Add(this, [this, productID](std::vector<Handle<MergeRewardNode>> nodes, float scale) {
        if (GrantSaleRewards(productID).empty()) {
            return;
        }
        CollectMergeRewardsAction(nodes, scale);
    });
    claim->OnAlertDidDismiss.Add(this, [this, dismissed](VTAlertBase*) {
        // Touches and the flag are reset before the callback runs, because the callback may open
        // another popup that switches touches off again.
        EnableTouch();
        _showingCoinShopRewardAlert = false;
        if (dismissed) {
            dismissed();
        }
    });
    ShowGameAlert(claim, true);
    return true;
}

bool MergeScene::CheckFlashSale() {
    auto merge = CurrentMerge();
    if (!merge) {
        return false;
    }
    const MergeCoinShopData& shop = merge->GetMergeCoinShopData();
    // One sale is handled per call. With both bought, the first is offered now, and the check
    // scheduled half a second after its dismissal gives the entry popups another turn. Zero stands
    // for no bought sale, and the result tells the caller whether a popup opened.
    const int product = shop.IsSale1Purchased()   ? static_cast<int>(IAPProductID::FlashSale1)
                        : shop.IsSale2Purchased() ? static_cast<int>(IAPProductID::FlashSale2)
                                                  : 0;
    return product != 0 && ShowFlashSaleClaim(product, [this] { DelayCheckAutoPopup(0.5f); });
}

void MergeScene::CheckMergeFlashSale(const IAPTransactionPtr& transaction) {
    // After a shown claim, its dismissal moves on to the next queued purchase. Without one,
    // nothing else would undo the flag and the blocked touches, so both are reset here.
    if (!transaction || !ShowFlashSaleClaim(transaction->ProductID, [this] { CheckPendingTransaction(); })) {
        _showingCoinShopRewardAlert = false;
        EnableTouch();
    }
}

// Takes over the view and destroys it in every case: at once when there is no board or item layer
// to fly to, otherwise at the end of the flight. The scale passed in is the size the view rests at
// before it shrinks to 0.8 of it.
void MergeScene::FlyToStorage(Object& node, float scale) {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (!board || !board->GetMergeItemLayer()) {
        node.Destroy();
        return;
    }
    if (Object* container = _gameAlertContainer ? &_gameAlertContainer->GetObject() : nullptr) {
        node.SetParent(container, true);
    }
    if (auto* reward = node.Get<RewardNode>()) {
        reward->HiddenCountAction();
    }
    // Into the storage on a curve, shrinking, a trail behind it, and gone just before it lands.
    const glm::vec2 storage = board->GetMergeItemLayer()->StorageItemPosition();
    const glm::vec2 from = node.WorldPosition();
    // The view leaves sideways and comes in vertically. From (0, 0) to a storage tile at (100,
    // 200), the two points that bend the curve are (70, 0) and (100, 140).
    PathSegment curve{
        storage, {from.x + 0.7f * (storage.x - from.x), from.y}, {storage.x, from.y + 0.7f * (storage.y - from.y)}};
    Handle<Object> target(&node);
    Handle<Object> trail;
    if (TemplateLoader::HasInstance() && TemplateLoader::Instance().Exists(kOrderTrail)) {
        // The trail hangs under the flying view so that it moves along. It starts inactive, and if
        // the template doesn't exist the handle stays empty and the callbacks skip it.
        trail = TemplateLoader::Instance().Instantiate(kOrderTrail, GetWorld(), &node);
        if (trail) {
            trail->SetActive(false);
            trail->SetLocalScale2D({scale, scale});
        }
    }
    Sequence(&node)
        .Append(PathTo(target, {curve}, kItemFlightSeconds, true).Ease(Ease::InOutSine))
        .Join(ScaleTo(target, scale * 0.8f, kItemFlightSeconds).Ease(Ease::InOutSine))
        .InsertCallback(kItemTrailOn,
                        [trail] {
                            if (!trail) {
                                return;
                            }
                            trail->SetActive(true);
                            if (auto* ribbon = trail->Get<TrailRenderer>()) {
                                Handle<Object> owner = trail;
                                // The trail's life runs from 0.75 down to 0 in 0.2 seconds.
                                // Switched on at 0.05, it is used up at 0.25, halfway through the
                                // flight. The handle is tested at each step because the trail may
                                // be gone by then.
                                To<float>(
                                    owner.Get(), [] { return kItemTrailLife; },
                                    [owner](const float& life) {
                                        if (auto* r = owner ? owner->Get<TrailRenderer>() : nullptr) {
                                            r->SetLife(life);
                                        }
                                    },
                                    0.0f, kItemTrailFade)
                                    .RealTime();
                                ribbon->SetLife(kItemTrailLife);
                            }
                        })
        .InsertCallback(kItemFadeAt,
                        [target] {
                            if (target) {
                                // Only hides the view. It has to exist until the sequence ends,
                                // where the last callback destroys it.
                                target->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
                            }
                        })
        .Then([target] {
            if (target) {
                target->Destroy();
            }
        })
        .RealTime();
}

// Does nothing while a sale claim is pending, or when there is no board, no popup container or no
// stored item waiting for its animation.
void MergeScene::CheckClaimShopRewards() {
    MergeTilePageLayer* board = _mergeTilePageLayer.Get();
    if (_showingCoinShopRewardAlert || !board) {
        return;
    }
    const std::vector<MergeReward> rewards = board->GetStorageAnimationRewards();
    Object* container = _gameAlertContainer ? &_gameAlertContainer->GetObject() : nullptr;
    if (rewards.empty() || !container) {
        return;
    }
    const int n = static_cast<int>(rewards.size());
    // Rounds up: 8 rewards take one row, 9 take two and 17 take three.
    const int rows = (n + kFlyInColumns - 1) / kFlyInColumns;
    const float scale = _tilePageLayerScale;
    for (int i = 0; i < n; ++i) {
        MergeRewardNode* node = MergeRewardNode::Create(GetWorld(), rewards[i], false);
        if (!node) {
            // Positions come from the index, so a view that can't be created leaves a gap and
            // doesn't shift the others.
            continue;
        }
        Object& o = node->GetObject();
        o.SetParent(container, false);
        const glm::vec2 size = o.SizeDelta();
        const int r = i / kFlyInColumns;
        const int c = i % kFlyInColumns;
        // Only a partly filled last row is shorter. With 11 rewards the rows hold 8 and 3; with 16
        // the remainder is 0 and both rows hold 8.
        const int inRow = (r == rows - 1 && n % kFlyInColumns != 0) ? n % kFlyInColumns : std::min(n, kFlyInColumns);
        const float rowWidth = size.x * static_cast<float>(inRow);
        // Centres the row on the container's middle. Three views 100 wide stand at -100, 0 and 100
        // before scaling.
        const float x = (size.x / 2.0f - rowWidth / 2.0f + size.x * static_cast<float>(c)) * scale;
        // Centres the whole grid vertically, first row on top. Two rows of views 100 high with the
        // 45 gap stand at 72.5 and -72.5 before scaling.
        const float y = ((kFlyInGap * static_cast<float>(rows - 1) + size.y * static_cast<float>(rows)) / 2.0f -
                         size.y / 2.0f - (size.y + kFlyInGap) * static_cast<float>(r)) *
                        scale;
        o.SetAnchoredPosition({x, y});
        // Starts invisible and at zero size, then grows a tenth past its resting size and settles
        // back.
        o.SetLocalScale2D(glm::vec2(0.0f));
        node->SetOpacity(0.0f);
        Handle<Object> target(&o);
        Sequence(node)
            .Append(ScaleTo(target, scale * 1.1f, kFlyInGrow).Ease(Ease::OutSine))
            .Join(FadeTo(target, 1.0f, kFlyInFade))
            .Append(ScaleTo(target, scale, kFlyInSettle).Ease(Ease::InSine))
            .RealTime();
        // Runs on real time like the pop-in sequence, so the two stay in step. The handle is
        // tested in case the view has gone before the wait is over.
        GetWorld().Timers().After(
            node, kFlyInWait,
            [this, target, scale] {
                if (target) {
                    FlyToStorage(*target, scale);
                }
            },
            Clock::Real);
    }
    // Called once for the whole batch, since all the views start and land together.
    board->PlayStorageCollectAnimation(kStorageCollectDelay);
}

}  // namespace lb::merge
