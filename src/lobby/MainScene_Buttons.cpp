// The lobby's shared button dispatch, its shops and its reward flights.

#include "lobby/MainScene.h"

namespace lb {

void MainScene::OnClickMainButton(MainLayer::ButtonTag) {
    if (IsShowingGameAlert()) {
        return;
    }
}

void MainScene::DailyBonusAction() {}
void MainScene::VideoSpinAction() {}
void MainScene::ShowQuitGameAlert() {}
void MainScene::ShowCoinShopAlert(TAPayScene) {}
void MainScene::ShowLifeShopAlert(TAPayScene) {}

void MainScene::OnPurchaseCompleted(const IAPTransaction* transaction) {
    if (!transaction) {
        return;
    }
    if (_mainLayer) {
        _mainLayer->OnPurchaseCompleted(transaction);
    }
}

void MainScene::CollectRewardsAction(const std::vector<RewardNode*>&, float) {}
void MainScene::CollectCoinAction(const RewardPtr&, glm::vec2, float) {}
void MainScene::CollectLifeAction(RewardNode*) {}
void MainScene::CollectBoosterAction(RewardNode*) {}

}  // namespace lb
