// The merge scene's energy shop, choose-one offer, claims of bought merge packs and the level start.

#include <algorithm>

#include "data/DataManager.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "framework/ui/VTButton.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/core/shop/PaidGoods.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/lobby/MergeScene.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/shop/EnergyChooseOneAlert.h"
#include "merge/shop/EnergyShopAlert.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "rooms/alerts/RoomAlerts.h"
#include "services/ads/AdData.h"
#include "services/store/IAPProduct.h"

namespace lb::merge {

namespace {

// Seconds between the delivery of energy bought in the shop and the moment its icons set off.
constexpr float kEnergyFlightDelay = 0.2f;
constexpr int kFewEnergyIcons = 5;
constexpr int kManyEnergyIcons = 10;
// The count from which the shop's energy flies as the larger group of icons: 15 energy sends 5
// icons, 16 sends 10. The number of icons is for show and does not equal the energy paid.
constexpr int kManyEnergyFrom = 16;
constexpr float kEnergyIconInterval = 0.0325f;
// A claim popup's energy: five icons, a little apart, setting off a quarter of a second after the claim.
constexpr float kClaimEnergyDelay = 0.25f;
constexpr int kClaimEnergyIcons = 5;
constexpr float kClaimEnergyInterval = 0.13f;
constexpr float kClaimStorageDelay = 0.5f;
constexpr float kBackButtonPulseAt = 0.325f;

// Tests boosters and unlimited boosters as ranges of enum values, so it relies on Booster_1 to
// Booster_13 and UnlimitedBooster_1 to UnlimitedBooster_3 each staying in one unbroken run. A
// reward type numbered inside a run would count as flying to the back button too.
bool FliesToBackButton(RewardType type) {
    const int v = static_cast<int>(type);
    return type == RewardType::Life || type == RewardType::UnlimitedLives ||
           (v >= static_cast<int>(RewardType::Booster_1) && v <= static_cast<int>(RewardType::Booster_13)) ||
           (v >= static_cast<int>(RewardType::UnlimitedBooster_1) &&
            v <= static_cast<int>(RewardType::UnlimitedBooster_3)) ||
           type == RewardType::DoubleReward;
}

// Null while there is no DataManager instance, so callers test the result before reading any data
// from it.
std::shared_ptr<UserData> CurrentUser() {
    return DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
}

// Null when either the user or the pay data is missing, which spares callers from testing each
// step themselves.
std::shared_ptr<EnergyChooseOneData> Offer() {
    auto user = CurrentUser();
    return user && user->PayData() ? user->PayData()->EnergyChooseOneData() : nullptr;
}

}  // namespace

EnergyShopAlert* MergeScene::GetEnergyShopAlert() const {
    return _energyShopAlert.Get();
}

// A spawn refused for lack of energy and a tap on the energy panel share one handler, whose own
// guards ignore a request that comes at the wrong time. Drained energy goes to the choose-one
// check instead, which may decide to show nothing.
void MergeScene::WireEnergy() {
    if (MergeTilePageLayer* board = _mergeTilePageLayer.Get()) {
        board->OnNoEnergySpawn.Add(this, &MergeScene::ShowEnergyShopAlert);
        board->OnEnergyDrained.Add(this, &MergeScene::CheckAutoShowEnergyChooseOneAlert);
    }
    if (EnergyPanel* energy = _mergeRightUI ? _mergeRightUI->GetEnergyPanel() : nullptr) {
        energy->SetInteractable(true);
        if (energy->PlusIcon()) {
            energy->PlusIcon()->SetActive(true);
        }
        energy->OnClickedEvent.Add(this, &MergeScene::ShowEnergyShopAlert);
    }
}

// Reparents the energy and coin panels between the HUD and the open shop. A missing container or
// HUD side leaves a panel under its present parent, yet the energy panel's plus icon and its taps
// are still switched, so inside the shop it cannot ask for the shop again.
void MergeScene::MoveHudPanelsIntoShop(bool into) {
    EnergyShopAlert* shop = _energyShopAlert.Get();
    EnergyPanel* energy = _mergeRightUI ? _mergeRightUI->GetEnergyPanel() : nullptr;
    VTNode* coins = _mergeLeftUI ? _mergeLeftUI->GetCoinPanel() : nullptr;
    Object* container = shop && shop->PanelContainer() ? &shop->PanelContainer()->GetObject() : nullptr;
    if (energy) {
        Object* home = into ? container : (_mergeRightUI ? &_mergeRightUI->GetObject() : nullptr);
        if (home) {
            energy->GetObject().SetParent(home, true);
        }
        if (energy->PlusIcon()) {
            energy->PlusIcon()->SetActive(!into);
        }
        energy->SetInteractable(!into);
    }
    if (coins) {
        Object* home = into ? container : (_mergeLeftUI ? &_mergeLeftUI->GetObject() : nullptr);
        if (home) {
            coins->GetObject().SetParent(home, true);
        }
    }
}

// Opens the shop only if none is open, the board takes touch, and either a guide is running or the
// automatic popups are done. Code that reopens it from another popup's dismissal must therefore
// call EnableTouch first, or the request is silently dropped.
void MergeScene::ShowEnergyShopAlert() {
    if (_energyShopAlert || !_enableTouch || !(_isGuiding || _autoPopupFinished)) {
        return;
    }
    DisableTouch();
    EnergyShopAlert* shop = EnergyShopAlert::Create();
    if (!shop) {
        EnableTouch();
        return;
    }
    // Set before the panels move, since MoveHudPanelsIntoShop finds its container through this
    // handle; it also makes the guard above refuse a second shop.
    _energyShopAlert = shop;
    // Playing waits for the shop to be fully dismissed before the level start opens. This handler
    // joins OnAlertDidDismiss later than the general one below and has to run after it: in the
    // other order that one's EnableTouch would undo the DisableTouch of the popup just opened.
    shop->OnDidPlay.Add(this, [this, shop] {
        shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) { ShowGameStartAlert(); });
        shop->DismissAlert();
    });
    shop->OnEnterChooseOneAlert.Add(this, [this, shop] {
        // Leaving the offer without buying leads back to a new shop, so the player can go back and
        // forth between the two.
        shop->OnAlertDidDismiss.Add(
            this, [this](VTAlertBase*) { ShowEnergyChooseOneAlert([this] { ShowEnergyShopAlert(); }); });
        shop->DismissAlert();
    });
    shop->OnPurchaseCompleted.Add(this, [this] {
        if (_mergeLeftUI) {
            _mergeLeftUI->UpdatedCoinsImmediately();
        }
    });
    shop->OnDidPurchaseEnergy.Add(this, [this](int count) {
        auto merge = CurrentUser() ? CurrentUser()->MergeData() : nullptr;
        if (!merge) {
            return;
        }
        // The energy is the player's and saved, with the delivery of what the shop charged, before its icons
        // fly; the panel counts up as they land.
        PaidGoods::Deliver(*merge, {Goods::Kind::Energy, count}, false);
        GetWorld().Timers().After(this, kEnergyFlightDelay, [this, count] {
            // The panel is looked up when the timer fires, not when it is set, so the flight gets
            // whatever panel exists by then, or an empty target.
            Handle<VTNode> target = _mergeRightUI ? _mergeRightUI->GetEnergyPanel() : nullptr;
            PlayCollectCurrencyAnimation({0.0f, 0.0f}, target, ItemID::Energy, count,
                                         count < kManyEnergyFrom ? kFewEnergyIcons : kManyEnergyIcons,
                                         kEnergyIconInterval, nullptr);
        });
    });
    // The panels go home at the start of the dismissal, while the shop still exists, so they are
    // not left under it when it closes.
    shop->OnAlertWillDismiss.Add(this, [this](VTAlertBase*) { MoveHudPanelsIntoShop(false); });
    // Undoes what opening did: clearing the handle lets the shop open again, the board takes
    // touch, and the item panel gets back the ad listener removed below.
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase*) {
        _energyShopAlert = {};
        EnableTouch();
        if (ItemInfoPanel* panel = GetItemInfoPanel()) {
            panel->AddAdListener();
        }
    });
    shop->SetScale(_tilePageLayerScale);
    ShowGameAlert(shop, true);
    shop->GetObject().SetAsLastSibling();
    MoveHudPanelsIntoShop(true);
    // The shop's videos are its own; the item panel listens again once it has closed.
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->RemoveAdListener();
    }
}

// Runs when the board's energy is drained. The offer shows for one of two reasons: it is already
// active and due to show, or its conditions have just been met and it is activated here.
void MergeScene::CheckAutoShowEnergyChooseOneAlert() {
    auto data = Offer();
    auto user = CurrentUser();
    if (!data || !user || !user->MergeData()) {
        return;
    }
    bool show = false;
    if (data->IsActive()) {
        // Called for its effect on the data; its result is ignored here and the answer is read
        // from CanAutoShow.
        data->CheckShouldAutoShow();
        show = data->CanAutoShow();
    }
    MergeData& merge = *user->MergeData();
    const auto& shop = user->AdData() ? user->AdData()->MergeEnergyShopData() : nullptr;
    if (data->CheckShouldActivate(merge.GetAlbumData().HasClaimedReward(1, 3), shop && shop->IsFirstClaim(),
                                  merge.GetEnergyData().Energy())) {
        // Activation stands even if a tutorial step then holds the popup back. That path returns
        // before the show is recorded, so a later drain can still bring the offer up through the
        // active branch above.
        data->Activate();
        show = true;
    }
    // Only a tutorial step on screen holds the offer back; between steps it shows as it would without one.
    if (_guideLayer && _guideLayer->IsGuiding()) {
        show = false;
    }
    if (!show) {
        return;
    }
    ShowEnergyChooseOneAlert([this] { ShowEnergyShopAlert(); });
    data->DidAutoShow();
    data->DidShowFirstTime();
}

// Shows the offer and tells its two endings apart by whether it holds a transaction when
// dismissed. The callback runs only after an exit without a purchase and may be empty. If the
// popup cannot be created, nothing changes and the callback is not run.
void MergeScene::ShowEnergyChooseOneAlert(std::function<void()> onExitNoPurchase) {
    EnergyChooseOneAlert* offer = EnergyChooseOneAlert::Create();
    if (!offer) {
        return;
    }
    offer->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& bought) { OnMergePurchaseCompleted(bought); });
    // The dismissal handler holds a handle, not the bare pointer, and tests it before asking for
    // the transaction.
    Handle<EnergyChooseOneAlert> shown(offer);
    offer->OnAlertDidDismiss.Add(this, [this, shown, onExitNoPurchase](VTAlertBase*) {
        if (shown && shown->Transaction()) {
            return;  // the claim popup gives the board back when it closes
        }
        // Touch returns before the callback because ShowEnergyShopAlert, the usual callback,
        // refuses to open while touch is off.
        EnableTouch();
        if (onExitNoPurchase) {
            onExitNoPurchase();
        }
    });
    ShowGameAlert(offer, true);
    DisableTouch();
}

// Returns whether the offer was opened, and reports the automatic popups finished in either case.
bool MergeScene::CheckAutoPopUpChooseOneAlert() {
    auto data = Offer();
    bool shown = false;
    if (data && data->CheckShouldAutoShow()) {
        // Read before DidShowFirstTime is called. The first showing leads on to the energy shop if
        // nothing is bought; later ones simply close.
        if (data->IsFirstShow()) {
            ShowEnergyChooseOneAlert([this] { ShowEnergyShopAlert(); });
            data->DidShowFirstTime();
        } else {
            ShowEnergyChooseOneAlert(nullptr);
        }
        data->DidAutoShow();
        shown = true;
    }
    AutoPopupDidFinished();
    return shown;
}

// Opens the claim popup for a bought pack and returns true once it is up. The completion runs only
// after that popup has been dismissed; on false it is never called, so a chain of claims stops
// there.
bool MergeScene::CheckEnergyChooseOne(int productID, std::function<void()> completion) {
    auto data = Offer();
    if (!data) {
        return false;
    }
    const std::vector<int32_t>& bought = data->PurchasedProduct();
    int id = productID;
    // The requested product is only a preference: with packs 7 and 9 owed, asking for 9 claims 9,
    // while asking for 5 falls back to 7, the first in the list. With nothing owed the id stays as
    // it is, but no reward is looked up and the claim ends below.
    if (!bought.empty() && std::find(bought.begin(), bought.end(), id) == bought.end()) {
        id = bought.front();
    }
    const auto rewards = bought.empty() ? std::nullopt : EnergyChooseOneData::GetReward(id);
    if (!rewards || rewards->empty()) {
        _showingCoinShopRewardAlert = false;
        EnableTouch();
        return false;
    }
    ClaimMergeSaleRewardAlert* claim = ClaimMergeSaleRewardAlert::Create(*rewards, id);
    if (!claim) {
        _showingCoinShopRewardAlert = false;
        EnableTouch();
        return false;
    }
    // Copied because the handler runs when the player claims, long after this function's locals
    // are gone.
    const std::vector<MergeReward> granted = *rewards;
    claim->OnClaimRewards.Add(this, [this, granted, id](std::vector<Handle<MergeRewardNode>> nodes, float scale) {
        auto user = CurrentUser();
        auto offer = Offer();
        if (!user || !offer) {
            return;
        }
        // Still owed: a second claim of the same pack finds it gone and pays nothing.
        const std::vector<int32_t>& owed = offer->PurchasedProduct();
        if (std::find(owed.begin(), owed.end(), id) == owed.end()) {
            return;
        }
        // The payout goes into the merge save with the pack's claim in one write, then the offer's own file marks
        // the pack collected: a claim cut short there is found paid at the next start, never paid again.
        const auto& merge = user->MergeData();
        if (!merge) {
            return;
        }
        const std::string paid = offer->ClaimName(id);
        // A pack already counted as paid skips only the payout. The steps after the block still
        // run, so an interrupted claim is completed without paying twice.
        if (!merge->GetMergeCoinShopData().Deliveries().PaidPacks().Has(paid)) {
            // The batch lives until the closing brace, so the rewards, the paid mark and
            // DataChanged all fall inside it, ahead of SaveUserData.
            MergeData::SaveBatch batch(merge.get());
            for (const MergeReward& reward : granted) {
                user->AddReward(std::make_shared<lb::Reward>(reward.ToReward()), false);
            }
            merge->GetMergeCoinShopData().Deliveries().PaidPacks().Count(paid);
            merge->DataChanged();
        }
        // Must stay before DidCollectProduct: once the offer drops the pack from the owed list,
        // the check above turns any retry away, so the payout has to be saved by then.
        DataManager::SaveUserData();
        offer->DidCollectProduct(id);
        if (auto purchases = DataManager::SharedAppPurchase()) {
            purchases->DidClaimEnergyChooseOne(id);
        }
        CollectMergeRewardsAction(nodes, scale);
    });
    claim->OnAlertDidDismiss.Add(this, [this, completion](VTAlertBase*) {
        EnableTouch();
        _showingCoinShopRewardAlert = false;
        // Comes last, since the completion may open the next claim and turn touch off again.
        if (completion) {
            completion();
        }
    });
    ShowGameAlert(claim, false);
    DisableTouch();
    return true;
}

// Handles one waiting transaction per call and passes itself on as the completion. With two
// choose-one packs waiting, closing the first claim calls this again for the second, and closing
// that one finds the list empty and returns with touch left on.
void MergeScene::CheckPendingTransaction() {
    auto purchases = DataManager::SharedAppPurchase();
    if (!purchases || purchases->PendingMergeTransactions().empty()) {
        return;
    }
    DisableTouch();
    IAPTransactionPtr next = purchases->TakeFirstPendingMergeTransaction();
    if (next && IAPProductRanges::IsEnergyChooseOneProduct(next->ProductID)) {
        CheckEnergyChooseOne(next->ProductID, [this] { CheckPendingTransaction(); });
        return;
    }
    if (next && (IAPProductRanges::IsMergeFlashSale1(next->ProductID) ||
                 IAPProductRanges::IsMergeFlashSale2(next->ProductID))) {
        // The flash sale gets no completion from here, unlike the choose-one pack above.
        CheckMergeFlashSale(next);
        return;
    }
    EnableTouch();
}

// Sends a purchase just made in the scene to the same claims that CheckPendingTransaction uses; a
// choose-one claim then goes on to any transactions still waiting.
void MergeScene::OnMergePurchaseCompleted(const IAPTransactionPtr& transaction) {
    if (!transaction) {
        return;
    }
    if (IAPProductRanges::IsEnergyChooseOneProduct(transaction->ProductID)) {
        CheckEnergyChooseOne(transaction->ProductID, [this] { CheckPendingTransaction(); });
        return;
    }
    if (IAPProductRanges::IsMergeFlashSale1(transaction->ProductID) ||
        IAPProductRanges::IsMergeFlashSale2(transaction->ProductID)) {
        CheckMergeFlashSale(transaction);
        return;
    }
    // No claim popup follows for other products, so the flag and the touch that such a popup would
    // reset on closing are reset here.
    _showingCoinShopRewardAlert = false;
    EnableTouch();
}

// Splits the claimed nodes three ways: energy flies to its panel, merge items to the storage, and
// the rest goes to CollectRewardsAction in one call. Handles whose node is gone are skipped.
void MergeScene::CollectMergeRewardsAction(const std::vector<Handle<MergeRewardNode>>& nodes, float scale) {
    std::vector<Handle<RewardNode>> rest;
    bool items = false;
    for (const Handle<MergeRewardNode>& node : nodes) {
        if (!node) {
            continue;
        }
        const MergeReward& reward = node->GetMergeReward();
        if (reward.Type == static_cast<int32_t>(MergeRewardType::MergeEnergy)) {
            // The energy leaves the popup's reward a moment after the popup has let it go.
            const glm::vec2 from = node->GetObject().WorldPosition();
            // Count and position are taken now, so the delayed flight does not depend on the
            // popup's node still being there.
            const int count = reward.Count;
            node->GetObject().SetActive(false);
            GetWorld().Timers().After(this, kClaimEnergyDelay, [this, from, count] {
                Handle<VTNode> target = _mergeRightUI ? _mergeRightUI->GetEnergyPanel() : nullptr;
                PlayCollectCurrencyAnimation(from, target, ItemID::Energy, count, kClaimEnergyIcons,
                                             kClaimEnergyInterval, nullptr);
            });
            continue;
        }
        if (reward.IsMergeItem()) {
            FlyToStorage(node->GetObject(), _tilePageLayerScale);
            items = true;
            continue;
        }
        rest.emplace_back(node.Get());
    }
    // The storage opens once for the whole claim, as the first items reach it.
    if (items && _mergeTilePageLayer) {
        _mergeTilePageLayer->PlayStorageCollectAnimation(kClaimStorageDelay);
    }
    // Lives and boosters fly to the back button, which takes them with a pulse.
    const bool toBack = std::any_of(rest.begin(), rest.end(), [](const Handle<RewardNode>& node) {
        return node && FliesToBackButton(node->Type());
    });
    // One pulse for the whole claim, however many lives or boosters it holds.
    if (toBack) {
        GetWorld().Timers().After(this, kBackButtonPulseAt, [this] {
            if (_mergeLeftUI) {
                _mergeLeftUI->PlayBackButtonClaimAnimation();
            }
        });
    }
    // The list is given away here, so the back button test above has to come first; afterwards it
    // would find no nodes.
    CollectRewardsAction(std::move(rest), scale);
}

// Picks the popup for the next level: the current main level, then the treasure challenge's level
// once all main ones are passed, then the notice that there are no more. Touch and the item
// panel's ad listener are taken away first, and both the failure path and the dismissal give them
// back.
void MergeScene::ShowGameStartAlert() {
    auto user = CurrentUser();
    if (!user) {
        return;
    }
    if (ItemInfoPanel* panel = GetItemInfoPanel()) {
        panel->RemoveAdListener();
    }
    DisableTouch();
    VTAlertBase* alert = nullptr;
    std::shared_ptr<GameData> gameData;
    if (!user->IsPassedAllLevels()) {
        gameData = LevelLauncher::MakeGameData(user->CurrentLevelID());
    } else if (events::TreasureChallengeData* treasure = user->GetTreasureChallengeData()) {
        // Past the last main level the garden plays the treasure challenge's next level, and that
        // challenge's own start and help popups have nothing left to introduce.
        gameData = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
        // The challenge's popups are marked as shown only when there really is a level to start.
        if (gameData) {
            treasure->DidAutoShow();
            treasure->DidAutoShowHelp();
        }
    }
    if (!gameData && user->IsPassedAllLevels()) {
        alert = MoreLevelsAlert::Create();  // no level to offer at all
    } else if (gameData) {
        LevelEntryAlert* start = LevelEntryAlert::Create(gameData);
        if (start) {
            start->OnGameStartAlertDidPlay.Add(
                this, [this](std::shared_ptr<GameData> data) { ReplaceGameScene(std::move(data)); });
        }
        alert = start;
    }
    // Also reached when a main level remains but its game data could not be made, as neither
    // branch above then creates a popup.
    if (!alert) {
        EnableTouch();
        if (ItemInfoPanel* panel = GetItemInfoPanel()) {
            panel->AddAdListener();
        }
        return;
    }
    // Closed without playing, the level start gives way to the energy shop again; a tap on its race panel or
    // sticker goes on to that event's popup instead.
    alert->OnAlertDidDismiss.Add(this, [this](VTAlertBase* closed) {
        // Must precede ShowEnergyShopAlert, which does nothing while touch is off.
        EnableTouch();
        if (ItemInfoPanel* panel = GetItemInfoPanel()) {
            panel->AddAdListener();
        }
        auto* level = dynamic_cast<LevelAlert*>(closed);
        // A popup that is not a LevelAlert counts as not handed over, so closing it leads to the
        // shop. A scene already being left opens nothing more.
        if (!IsLeaving() && !(level && level->IsHandedOver())) {
            ShowEnergyShopAlert();
        }
    });
    ShowGameAlert(alert, false);
}

}  // namespace lb::merge
