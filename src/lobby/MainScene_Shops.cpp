// The lobby's shops: the coin and life shops opened from the HUD, and the result of a purchase made in them.

#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"

namespace lb {

// Tells the shop which scene it was opened from. Scenes without a value of their own, such as the
// broken room, give Unknow.
TAPayScene MainScene::CoinShopPayScene() const {
    switch (_sceneType) {
        case SceneType::Room:
            return TAPayScene::MainCoinStore;
        case SceneType::TreasureChallenge:
            return TAPayScene::TCCoinStore;
        case SceneType::MagicChallenge:
            return TAPayScene::MCCoinStore;
        default:
            return TAPayScene::Unknow;
    }
}

// Only the room and the treasure challenge have a life-store value; the magic challenge falls to
// the default here, unlike in the coin shop.
TAPayScene MainScene::LifeShopPayScene() const {
    switch (_sceneType) {
        case SceneType::Room:
            return TAPayScene::MainLifeStore;
        case SceneType::TreasureChallenge:
            return TAPayScene::TCLifeStore;
        default:
            return TAPayScene::Unknow;
    }
}

void MainScene::ShowCoinShopAlert(TAPayScene payScene) {
    CoinShopAlert* shop = CoinShopAlert::Create(payScene, nullptr, false);
    if (shop) {
        shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& t) { OnPurchaseCompleted(t.get()); });
    }
    ShowGameAlert(shop, true);
}

// This shop hooks the HUD's hiding and return itself, because its dismissal can end in two ways:
// Play leads straight to the game start popup, and only the other way brings the HUD back.
void MainScene::ShowLifeShopAlert(TAPayScene payScene) {
    LifeShopAlert* shop = LifeShopAlert::Create(payScene);
    if (!shop) {
        return;
    }
    shop->OnPurchaseCompleted.Add(this, [this](const IAPTransactionPtr& t) { OnPurchaseCompleted(t.get()); });
    shop->OnAlertWillShow.Add(this, &MainScene::HiddenUIWhenAlertShow);
    shop->OnAlertDidDismiss.Add(this, [this](VTAlertBase* alert) {
        auto* life = dynamic_cast<LifeShopAlert*>(alert);
        if (life && life->DidClickPlay()) {
            ShowGameStartAlert();
        } else {
            ShowUIWhenAlertDismiss(alert);
        }
    });
    ShowGameAlert(shop, false);
}

// The HUD hears of the purchase first, whatever popup follows. A null transaction changes nothing.
void MainScene::OnPurchaseCompleted(const IAPTransaction* transaction) {
    if (!transaction) {
        return;
    }
    if (_mainLayer) {
        _mainLayer->OnPurchaseCompleted(transaction);
    }
    for (PurchaseFollowUp kind :
         {PurchaseFollowUp::PiggyBank, PurchaseFollowUp::MysterGift, PurchaseFollowUp::HolidaySale}) {
        // Asked in the listed order, and the first that shows something replaces the general
        // result popup. If the piggy bank declines and the gift accepts, the holiday sale is not
        // asked. A kind with no handler is skipped.
        if (LobbyPurchaseResult::Show show = LobbyPurchaseResult::For(kind); show && show(*this, *transaction)) {
            return;
        }
    }
    ShowGameAlert(PurchaseAlert::Create(*transaction), false);
}

}  // namespace lb
