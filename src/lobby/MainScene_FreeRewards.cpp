// The lobby's free rewards: the daily bonus, the lucky wheel and the welcome-back gift, each opened by its
// check of the entry chain or by its HUD button, with the claimed rewards flown to the counters.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/ServerClock.h"
#include "economy/WelcomeBackAlert.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusAlert.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinAlert.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/MainScene.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"

namespace lb {

namespace {

// The reward popups hand over their nodes; the lobby flies them.
template <class Alert>
void FlyClaimed(MainScene& scene, Alert* alert) {
    // A null popup is ignored, which lets the button actions below hook it without a check of
    // their own. The scene is captured by reference and also given as the listener's owner.
    if (alert) {
        alert->OnClaimRewards.Add(&scene, [&scene](std::vector<Handle<RewardNode>> nodes, float scale) {
            scene.CollectRewardsAction(nodes, scale);
        });
    }
}

}  // namespace

// Needs the server's time: without it the check answers false and the chain moves on.
bool MainScene::CheckDailyBonus() {
    auto user = DataManager::CurrentUser();
    auto record = user ? user->DailyBonusData() : nullptr;
    const ServerNow now = ServerClock::Now();
    if (!now || !record || !record->CanAutoShow(now)) {
        return false;
    }
    DailyBonusAlert* alert = DailyBonusAlert::Create(GetWorld());
    if (!alert) {
        return false;
    }
    // Marked only once the popup exists, so a failed creation does not use up the automatic
    // showing.
    record->DidAutoShow();
    FlyClaimed(*this, alert);
    return ShowChainAlert(alert, true);
}

void MainScene::DailyBonusAction() {
    // A tap deserves an answer, so a missing server time opens the no-network popup here, where
    // the chain's check stays silent.
    if (!ServerClock::Now()) {
        ShowGameAlert(NoNetworkAlert::Create(GetWorld()), false);
        return;
    }
    DailyBonusAlert* alert = DailyBonusAlert::Create(GetWorld());
    FlyClaimed(*this, alert);
    ShowGameAlert(alert, true);
}

bool MainScene::CheckVideoSpin() {
    auto user = DataManager::CurrentUser();
    auto ads = user ? user->AdData() : nullptr;
    auto record = ads ? ads->SpinVideoAdData() : nullptr;
    AdManager* manager = AdManager::Instance();
    // The order matters: a record implies both ads and user, so the later terms may dereference
    // them.
    if (!record || !ads->IsVideoAdsActive() || !record->CanWatchVideoAd(user->UnlockedLevelID()) || !manager ||
        !manager->IsVideoCached(true) || !record->CheckAutoPop()) {
        return false;
    }
    VideoSpinAlert* alert = VideoSpinAlert::Create(GetWorld());
    if (!alert) {
        return false;
    }
    // Recorded and saved before the popup shows, so that closing the app while it is open does not
    // forget the showing.
    record->DidAutoPop();
    DataManager::SaveUserData();
    FlyClaimed(*this, alert);
    return ShowChainAlert(alert, true);
}

// Opened by hand, the wheel skips the check's conditions and does not count as an automatic
// showing.
void MainScene::VideoSpinAction() {
    VideoSpinAlert* alert = VideoSpinAlert::Create(GetWorld());
    FlyClaimed(*this, alert);
    ShowGameAlert(alert, true);
}

bool MainScene::CheckWelcomeBack() {
    auto user = DataManager::CurrentUser();
    auto record = user ? user->WelcomeBackData() : nullptr;
    if (!record) {
        return false;
    }
    const ServerNow now = ServerClock::Now();
    if (!record->CanClaimReward(now)) {
        // With no gift to claim, this visit is signed in right away. With one, the sign-in waits
        // for the claim below, so a popup that was never claimed leaves it undone.
        record->SignIn(now);
        return false;
    }
    WelcomeBackAlert* alert = WelcomeBackAlert::Create(GetWorld());
    if (alert) {
        // Held weakly so the popup's listener does not keep the record alive; if the record has
        // gone by the time of the claim, nothing is granted or flown.
        std::weak_ptr<WelcomeBackData> weak = record;
        alert->OnClaimRewards.Add(this, [this, weak](std::vector<Handle<RewardNode>> nodes, float scale) {
            auto claimed = weak.lock();
            if (!claimed) {
                return;
            }
            const std::vector<RewardPtr> granted = claimed->ClaimReward();
            claimed->SignIn(ServerClock::Now());
            // Saved before the flight starts, so the grant does not depend on the animation
            // finishing.
            DataManager::SaveUserData();
            // The nodes fly the very rewards the grant made, so the counters that wait for them are released.
            for (std::size_t i = 0; i < nodes.size() && i < granted.size(); ++i) {
                // The shorter list sets the limit: with three nodes and two grants, the first two
                // nodes are reloaded and the third flies with the reward it already had.
                if (nodes[i]) {
                    nodes[i]->Reload(granted[i], true);
                }
            }
            CollectRewardsAction(nodes, scale);
        });
    }
    return ShowChainAlert(alert, false);
}

}  // namespace lb
