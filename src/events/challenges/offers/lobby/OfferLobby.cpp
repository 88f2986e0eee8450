/*
 * Looks up the current player and the offer records kept in that player's pay data, and carries
 * the steps the offer popups share: opening one for the entry chain, warming one ahead of its
 * first tap, and paying out a reward popup. The lookups cache nothing; they go back to the data
 * singletons on every call and answer null until the player and the pay data exist, so callers
 * have to test the result.
 */
#include "events/challenges/offers/lobby/OfferLobby.h"

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/shop/OfferRows.h"
#include "economy/views/RewardViews.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "events/challenges/offers/lobby/OfferPurchaseAlert.h"
#include "framework/ui/AlertWarmer.h"
#include "lobby/MainScene.h"
#include "services/analytics/TAManager.h"

namespace lb::offer_lobby {

UserData* Player() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user.get();
}

const events::EventContext* Context() {
    UserData* user = Player();
    return user ? offer_rows::Context(*user) : nullptr;
}

const events::EventConfigs* Configs() {
    DataConfig* config = DataConfig::Instance();
    return config ? &config->GetEventConfigs() : nullptr;
}

events::SpecialOfferData* SpecialOffer() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->SpecialOfferData().get() : nullptr;
}

events::PiggyBankData* PiggyBank() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->PiggyBankData().get() : nullptr;
}

events::MysterGiftData* MysterGift() {
    UserData* user = Player();
    return user && user->PayData() ? user->PayData()->MysterGiftData() : nullptr;
}

// Without a main scene or its popup layer the warmer is still called, with a null parent.
void WarmPopup(World& world, std::function<VTAlertBase*(World&)> make) {
    MainScene* scene = world.FindComponent<MainScene>();
    VTNode* alerts = scene ? scene->GameAlertContainer() : nullptr;
    AlertWarmer::WarmIn(alerts ? &alerts->GetObject() : nullptr, std::move(make));
}

bool ShowAutoOffer(MainScene& scene, OfferPurchaseAlert* alert) {
    if (!alert) {
        return false;
    }
    // Attached before the popup is shown, so that its dismissal always reaches the chain, which
    // otherwise would wait for good.
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase* closed) {
        auto* popup = dynamic_cast<OfferPurchaseAlert*>(closed);
        if (popup && popup->DidPurchased()) {
            scene.AutoPopupDidFinished();
        } else {
            scene.DelayCheckAutoPopup(MainScene::kChainResumeSeconds);
        }
    });
    scene.ShowGameAlert(alert, true);
    return true;
}

// Grants and saves before anything moves, so closing the game during the flight costs nothing.
// Node i is paired with granted reward i, so both lists must keep the same order; nodes beyond the
// grant's length keep the reward they had.
void GrantAndFly(MainScene& scene, const std::vector<RewardPtr>& rewards, std::vector<Handle<RewardNode>> nodes,
                 float scale) {
    UserData* user = Player();
    if (!user) {
        return;
    }
    std::vector<RewardPtr> granted = user->AddRewards(rewards, 1, true);
    DataManager::SaveUserData();
    // Coin rewards are added up into one report: 100 and 50 give a single event of 150, and a
    // grant without coins reports nothing.
    int coins = 0;
    for (const RewardPtr& r : granted) {
        coins += r && r->Type() == RewardType::Coins ? r->Count() : 0;
    }
    if (coins > 0) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::Pay, coins));
    }
    // The nodes fly the handles the grant returned, so the counters they wait on are released.
    for (std::size_t i = 0; i < nodes.size() && i < granted.size(); ++i) {
        if (nodes[i]) {
            nodes[i]->Reload(granted[i], true);
        }
    }
    scene.CollectRewardsAction(std::move(nodes), scale);
}

}  // namespace lb::offer_lobby
