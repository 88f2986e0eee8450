/*
 * Opens the coin or life shop over a popup and shows the result of each purchase made there. The
 * pay scene functions turn the level in play into the analytics scene that a caller passes on to
 * the shop. The openers create the shop, attach their handlers with the host as owner, and only
 * then show it, so that the handlers are in place before a purchase or a dismissal can happen. A
 * purchase comes back through those handlers to ShowResult.
 */
#include "economy/shop/ShopOpeners.h"

#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GameData.h"
#include "services/store/IAPManager.h"

namespace lb::shop_openers {
namespace {

bool IsPreLevel(BoosterType type) {
    return type == BoosterType::RowCol || type == BoosterType::Bomb || type == BoosterType::Rainbow;
}

// The result goes beside the shop, above the host, which shows again beneath it.
void ShowResult(const Handle<Object>& holder, const IAPTransactionPtr& transaction) {
    // The holder can be empty from the start: HolderOf finds no parent for a pushed host that
    // stands at the root.
    if (!transaction || !holder) {
        return;
    }
    if (VTAlertBase* alert = CreatePurchaseResult(*transaction)) {
        alert->ShowInNode(holder.Get(), AlertAnimation::ScaleUp);
    }
}

// A pushed shop hides its host, and a result placed inside the host would be hidden with it, so
// the host's parent holds it. A shop shown inside leaves the host visible, and the host itself
// serves.
Handle<Object> HolderOf(VTAlertBase& host, bool pushed) {
    return Handle<Object>(pushed ? host.GetObject().Parent() : &host.GetObject());
}

}  // namespace

TAPayScene BoosterPayScene(BoosterType type, const GameData* gameData) {
    if (!gameData || !gameData->Level) {
        return TAPayScene::Unknow;
    }
    const bool pre = IsPreLevel(type);
    switch (gameData->LevelType()) {
        case LevelType::Main:
        case LevelType::OneShot:
            // Only main and one-shot levels tell the first try apart: Bomb gives FTBuyPreBooster
            // on the first try and BuyPreBooster later, but TCBuyPreBooster on any try of a
            // treasure challenge.
            if (gameData->IsFirstTry) {
                return pre ? TAPayScene::FTBuyPreBooster : TAPayScene::FTBuyGameBooster;
            }
            return pre ? TAPayScene::BuyPreBooster : TAPayScene::BuyGameBooster;
        case LevelType::TreasureChallenge:
            return pre ? TAPayScene::TCBuyPreBooster : TAPayScene::TCBuyGameBooster;
        case LevelType::MagicChallenge:
            return pre ? TAPayScene::MCBuyPreBooster : TAPayScene::MCBuyGameBooster;
        default:
            return TAPayScene::Unknow;
    }
}

TAPayScene PlayOnPayScene(const GameData* gameData) {
    if (!gameData || !gameData->Level) {
        return TAPayScene::Unknow;
    }
    switch (gameData->LevelType()) {
        case LevelType::Main:
        case LevelType::OneShot:
            return gameData->IsFirstTry ? TAPayScene::FTPlayOn : TAPayScene::PlayOn;
        case LevelType::TreasureChallenge:
            return TAPayScene::TCPlayOn;
        case LevelType::MagicChallenge:
            return TAPayScene::MCPlayOn;
        default:
            return TAPayScene::Unknow;
    }
}

TAPayScene OutOfLivesPayScene(const GameData* gameData) {
    // Without a level the answer is OutOfLives, where the two functions above give Unknow.
    if (!gameData || !gameData->Level) {
        return TAPayScene::OutOfLives;
    }
    switch (gameData->LevelType()) {
        case LevelType::Main:
        case LevelType::OneShot:
            return TAPayScene::OutOfLives;
        case LevelType::TreasureChallenge:
            return TAPayScene::TCOutOfLives;
        default:
            return TAPayScene::Unknow;
    }
}

CoinShopAlert* OpenCoinShop(VTAlertBase& host, TAPayScene payScene, std::shared_ptr<GameData> gameData, bool pushed,
                            std::function<void()> closed) {
    CoinShopAlert* shop = CoinShopAlert::Create(payScene, gameData, false);
    if (!shop) {
        return nullptr;
    }
    Handle<Object> holder = HolderOf(host, pushed);
    // Held weakly so that the shop's handler does not keep the level alive. Once the level is gone
    // the price is not added, but the result still shows.
    std::weak_ptr<GameData> level = gameData;
    shop->OnPurchaseCompleted.Add(&host, [holder, level](const IAPTransactionPtr& transaction) {
        IAPManager* store = IAPManager::Instance();
        auto product =
            store && transaction ? store->GetProduct(static_cast<IAPProductID>(transaction->ProductID)) : nullptr;
        if (auto data = level.lock(); data && product) {
            data->AddPaidUSD(product->PriceInUSD());
        }
        ShowResult(holder, transaction);
    });
    // Calling an empty std::function throws, so the handler is added only when there is something
    // to call.
    if (closed) {
        shop->OnAlertDidDismiss.Add(&host, [closed](VTAlertBase*) { closed(); });
    }
    if (pushed) {
        host.PushAlert(shop);
    } else {
        shop->ShowInNode(&host.GetObject(), AlertAnimation::ScaleUp);
    }
    return shop;
}

LifeShopAlert* OpenLifeShop(VTAlertBase& host, TAPayScene payScene) {
    LifeShopAlert* shop = LifeShopAlert::Create(payScene);
    if (!shop) {
        return nullptr;
    }
    Handle<Object> holder = HolderOf(host, true);
    shop->OnPurchaseCompleted.Add(&host, [holder](const IAPTransactionPtr& t) { ShowResult(holder, t); });
    host.PushAlert(shop);
    return shop;
}

}  // namespace lb::shop_openers
