// What the piggy bank plugs into the lobby and the level: its button in the right column (the HUD's set-up is
// where the next piggy starts), the tap that opens its popup, its entry-chain check (owed piggies paid, the
// piggy presented once per arming, a bought piggy paid), the payout of every piggy purchase, and the saving
// popup between a won level and its result.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/shop/PurchaseAlert.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"
#include "framework/ui/PopupPictures.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/LevelPopupPanels.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/Goal.h"

namespace lb {
namespace {

using events::PiggyBankData;
using events::PiggyBankState;

// Bought in the lobby: the coins fly to its counter.
PBRewardAlert* Payout(MainScene& scene) {
    PBRewardAlert* alert = PBRewardAlert::Create(scene.GetWorld());
    if (alert) {
        alert->OnCollectCoinAction.Add(&scene, [&scene](const RewardPtr& coins, glm::vec2 from, float scale) {
            scene.CollectCoinAction(coins, from, scale);
        });
    }
    return alert;
}

PBMainAlert* OpenPiggy(MainScene& scene, PiggyBankState state) {
    PBMainAlert* alert = PBMainAlert::Create(scene.GetWorld(), state);
    if (alert) {
        alert->OnPurchaseCompleted.Add(&scene,
                                       [&scene](const IAPTransactionPtr& t) { scene.OnPurchaseCompleted(t.get()); });
    }
    return alert;
}

VTButton* BuildPiggyButton(MainLayer&, World& world) {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    const events::EventContext* context = offer_lobby::Context();
    const events::EventConfigs* configs = offer_lobby::Configs();
    UserData* user = offer_lobby::Player();
    if (!piggy || !context || !configs || !user) {
        return nullptr;
    }
    piggy->CheckActivePiggyBank(*context, *configs, user->CurrentLevelID());
    PiggyBankButton* button = piggy->IsActive() && !piggy->IsPurchased() ? PiggyBankButton::Create(world) : nullptr;
    if (button) {
        // The piggy's popup opens from it without loading its pictures or shaping its texts.
        button->GetObject().GetOrAdd<PopupPictures>().HoldPopup(PBMainAlert::kAddress, {PBMainAlert::kAtlas});
        offer_lobby::WarmPopup(
            world, [](World& w) -> VTAlertBase* { return PBMainAlert::Create(w, PiggyBankState::Unlocked); });
    }
    return button;
}

bool PiggyEnded(VTButton&, const IAPTransaction*) {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    return !piggy || !piggy->IsActive() || piggy->IsPurchased();
}

void ShowPiggy(MainScene& scene) {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    if (piggy && piggy->IsActive()) {
        scene.ShowGameAlert(OpenPiggy(scene, PiggyBankState::Unlocked), true);
    }
}

// The running piggy is bought and not yet broken open: its payout is due.
bool PayoutDue() {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    return piggy && piggy->IsActive() && piggy->IsPurchased();
}

// Piggy purchases that found no piggy of theirs to buy are paid their capacity now; the result of the first.
PurchaseAlert* PayOwed() {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    const events::EventContext* context = offer_lobby::Context();
    const events::EventConfigs* configs = offer_lobby::Configs();
    if (!piggy || !context || !configs || piggy->OwedPurchases().empty()) {
        return nullptr;
    }
    const int product = piggy->OwedPurchases().front();
    const int paid = piggy->PayOwedPurchases(*context->Player, *configs, false);
    DataManager::SaveUserData();
    return paid > 0 ? PurchaseAlert::Create(static_cast<IAPProductID>(product), true) : nullptr;
}

// Check 24. Piggy purchases that found no running piggy are paid their capacity first; then the piggy is
// presented once per arming (new, or just full); otherwise a bought piggy that was never paid is paid now.
bool CheckPiggyBank(MainScene& scene) {
    PiggyBankData* piggy = offer_lobby::PiggyBank();
    if (!piggy) {
        return false;
    }
    if (PurchaseAlert* owed = PayOwed()) {
        return scene.ShowChainAlert(owed, true);
    }
    if (piggy->CanAutoShow()) {
        PBMainAlert* alert = OpenPiggy(scene, piggy->State());
        if (!alert) {
            return false;
        }
        piggy->DidAutoShow();
        DataManager::SaveUserData();
        return offer_lobby::ShowAutoOffer(scene, alert);
    }
    if (piggy->IsActive() && piggy->IsPurchased()) {
        return scene.ShowChainAlert(Payout(scene), true);
    }
    return false;
}

// A piggy purchase a lobby reports breaks the running piggy open; one that bought no running piggy is paid its
// capacity at once, with its ordinary result.
bool PiggyPurchased(MainScene& scene, const IAPTransaction& transaction) {
    if (!IAPProductRanges::IsPiggyBank(transaction.ProductID)) {
        return false;
    }
    VTAlertBase* alert = PayoutDue() ? static_cast<VTAlertBase*>(Payout(scene)) : PayOwed();
    if (!alert) {
        return false;
    }
    scene.ShowGameAlert(alert, false);
    return true;
}

// Elsewhere (the shops inside a level, the rooms' purchases) the payout shows without a flight; a purchase that
// bought no running piggy gets its ordinary result, and the next lobby pays its capacity.
VTAlertBase* MakePayout() {
    return PayoutDue() ? PBRewardAlert::Create() : nullptr;
}

VTAlertBase* SaveAfterWin(World& world, GameData& gameData) {
    const bool coinsLevel = gameData.Goal && gameData.Goal->IsBonusLevel();
    if (!PBSaveCoinsAlert::IsDue(static_cast<int>(gameData.LevelType()), coinsLevel)) {
        return nullptr;
    }
    return PBSaveCoinsAlert::Create(world, gameData.CoinReward().Count());
}

const LobbyHudButton kPiggyButton(MainButtonTag::PiggyBank, BuildPiggyButton, PiggyEnded);
const LobbyTapHandler kPiggyTap(MainButtonTag::PiggyBank, ShowPiggy);
const LobbyChainCheck kPiggyCheck(ChainSlot::PiggyBank, CheckPiggyBank);
const LobbyPurchaseResult kPiggyPurchase(PurchaseFollowUp::PiggyBank, PiggyPurchased);
const PiggyPayoutPopup kPiggyPayout(MakePayout);
const LevelWinInterlude kPiggySaving(LevelWinStep::PiggyBank, SaveAfterWin);

}  // namespace
}  // namespace lb
