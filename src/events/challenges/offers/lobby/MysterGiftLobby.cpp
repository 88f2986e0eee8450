// What the mystery gift plugs into the lobby: its button in the right column (the HUD's set-up is where a due
// window opens), the tap that opens the box ladder, its entry-chain check (the ladder once at box 1, or what a
// closed window still owes), and the box ladder after a gift-box purchase made elsewhere.

#include <vector>

#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/views/RewardViews.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "events/challenges/offers/lobby/OfferLobby.h"
#include "framework/ui/PopupPictures.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

using events::MysterGiftData;
constexpr float kLeftoversResumeSeconds = 1.3f;

MysterGiftAlert* OpenLadder(MainScene& scene) {
    MysterGiftAlert* alert = MysterGiftAlert::Create(scene.GetWorld());
    if (alert) {
        alert->OnPurchaseCompleted.Add(&scene,
                                       [&scene](const IAPTransactionPtr& t) { scene.OnPurchaseCompleted(t.get()); });
    }
    return alert;
}

VTButton* BuildGiftButton(MainLayer&, World& world) {
    MysterGiftData* record = offer_lobby::MysterGift();
    if (!record) {
        return nullptr;
    }
    record->CheckActive();
    MysterGiftButton* button =
        record->IsActive() && !record->IsCollectAll() ? MysterGiftButton::Create(world) : nullptr;
    if (button) {
        // The ladder opens from it without loading its pictures: the template's, and the ribbon and belt it
        // sets itself (1120 x 220 and 1000 x 130).
        auto& pictures = button->GetObject().GetOrAdd<PopupPictures>();
        pictures.HoldPopup(MysterGiftAlert::kAddress, {MysterGiftAlert::kAtlas, MysterGiftAlert::kCommonAtlas});
        pictures.Hold({}, {MysterGiftAlert::kTitleBgPicture, MysterGiftAlert::kBeltPicture});
        offer_lobby::WarmPopup(world, [](World& w) -> VTAlertBase* { return MysterGiftAlert::Create(w); });
    }
    return button;
}

bool GiftEnded(VTButton&, const IAPTransaction*) {
    MysterGiftData* record = offer_lobby::MysterGift();
    return !record || record->IsCollectAll() || (!record->IsActive() && !record->CanClaimReward());
}

// After the ladder closes the lobby asks its check again: the auto-show, or the leftovers of a window that ended
// meanwhile.
void ShowLadder(MainScene& scene) {
    MysterGiftData* record = offer_lobby::MysterGift();
    if (!record || !record->IsActive()) {
        return;
    }
    MysterGiftAlert* alert = OpenLadder(scene);
    if (!alert) {
        return;
    }
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
        if (!scene.IsShowingGameAlert()) {
            scene.FeatureCheck(ChainSlot::MysterGift);
        }
    });
    scene.ShowGameAlert(alert, true);
}

// The leftovers, over the HUD: granted with the tap, the nodes flown to the counters; the button goes.
bool ShowLeftovers(MainScene& scene, MysterGiftData& record) {
    std::optional<std::vector<events::Reward>> owed = record.GetUnclaimedRewards();
    if (!owed || owed->empty()) {
        return false;
    }
    UserData* player = offer_lobby::Player();
    if (player && player->PayData() && player->PayData()->HasPaidClaim(record.LeftoversClaim())) {
        record.DidClaimLeftReward();  // paid before a crash that kept the record from noting it
        return false;
    }
    std::vector<RewardPtr> rewards;
    for (const events::Reward& r : *owed) {
        rewards.push_back(std::make_shared<Reward>(static_cast<RewardType>(r.Type), r.Count));
    }
    MGRewardAlert* alert = MGRewardAlert::Create(scene.GetWorld(), rewards);
    if (!alert) {
        return false;
    }
    alert->OnClaimRewards.Add(&scene, [&scene, rewards](std::vector<Handle<RewardNode>> nodes, float scale) {
        MysterGiftData* gift = offer_lobby::MysterGift();
        if (!gift || !offer_lobby::Player()) {
            return;
        }
        // Granted under the record's name for this payment in the player's save, then noted in the record's own
        // file: a crash between the two finds the name and pays nothing more.
        UserData* user = offer_lobby::Player();
        if (user->PayData()) {
            user->PayData()->AddPaidClaim(gift->LeftoversClaim());
        }
        offer_lobby::GrantAndFly(scene, rewards, std::move(nodes), scale);
        gift->DidClaimLeftReward();
        if (MainLayer* hud = scene.GetMainLayer()) {
            hud->HideFeatureButton(MainButtonTag::MysterGift);
        }
    });
    // The counters stay in place: the rewards fly into them.
    return scene.ShowChainAlert(alert, false, kLeftoversResumeSeconds);
}

bool CheckMysterGift(MainScene& scene) {
    MysterGiftData* record = offer_lobby::MysterGift();
    if (!record) {
        return false;
    }
    if (record->CanAutoShow()) {
        MysterGiftAlert* alert = OpenLadder(scene);
        if (!alert) {
            return false;
        }
        record->DidAutoShow();
        return scene.ShowChainAlert(alert, true);
    }
    return ShowLeftovers(scene, *record);
}

// A gift box bought outside the ladder while the window is open: its result, then the ladder, which claims it.
bool GiftBoxPurchased(MainScene& scene, const IAPTransaction& transaction) {
    MysterGiftData* record = offer_lobby::MysterGift();
    if (!IAPProductRanges::IsMysterGift(transaction.ProductID) || !record || !record->IsActive()) {
        return false;
    }
    PurchaseAlert* result = PurchaseAlert::Create(transaction);
    if (!result) {
        return false;
    }
    result->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) { ShowLadder(scene); });
    scene.ShowGameAlert(result, false);
    return true;
}

const LobbyHudButton kGiftButton(MainButtonTag::MysterGift, BuildGiftButton, GiftEnded);
const LobbyTapHandler kGiftTap(MainButtonTag::MysterGift, ShowLadder);
const LobbyChainCheck kGiftCheck(ChainSlot::MysterGift, CheckMysterGift);
const LobbyPurchaseResult kGiftPurchase(PurchaseFollowUp::MysterGift, GiftBoxPurchased);

}  // namespace
}  // namespace lb
