#include "puzzle/level/alerts/GameSuccessAlert.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"
#include "rooms/broken/TulipData.h"

namespace lb {

GameSuccessAlert* GameSuccessAlert::Create(std::shared_ptr<GameData> gameData, std::vector<RewardPtr> rewards) {
    const bool firstTry =
        gameData && gameData->LevelType() == LevelType::Main && !gameData->Goal->IsBonusLevel() && gameData->IsFirstTry;
    GameSuccessAlert* alert = Build<GameSuccessAlert>(firstTry ? kFirstTry : kNormal);
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    alert->_rewards = std::move(rewards);
    alert->Reload();
    SoundManager::PlayEffect(SoundEffect::GameSuccess);
    return alert;
}

void GameSuccessAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
}

int GameSuccessAlert::ShownCoins() const {
    return _gameData ? _gameData->CoinReward().Count() : 0;
}

void GameSuccessAlert::Reload() {
    SetTitle(_gameData && _gameData->Level
                 ? level_ui::TextFormat("Common.Level", std::to_string(_gameData->Level->DisplayLevelID()),
                                        LocalizedFileTag::Common)
                 : level_ui::Text("Success.title"));
    SetLabel("Container/InfoLabel", level_ui::Text("Success.info"));
    SetLabel("Container/Bonus/Coin/Count", std::to_string(ShownCoins()));
    SetLabel("Container/Bonus/Star/Count", std::to_string(_gameData ? _gameData->StarReward().Count() : 1));
    const auto& tulips = _gameData ? _gameData->TulipReward() : std::optional<Reward>{};
    const int tulipCount = tulips ? tulips->Count() : (_gameData ? _gameData->GetLevelTulips() : 0);
    SetLabel("Container/Bonus/Tulip/Count", std::to_string(tulipCount));
    SetLabel("Container/TapToContinue", level_ui::Text("Common.TapToContinue", LocalizedFileTag::Common));
    if (Object* tap = GetObject().Find("Container/TapToContinue")) {
        ScaleTo(*tap, 1.08f, 0.6f).Loops(-1, LoopType::Yoyo).Ease(Ease::InOutSine).RealTime();
    }
}

void GameSuccessAlert::OnAlertClicked() {
    if (TakeChoice()) {
        LandRewards();
        DismissAlert();
    }
}

void GameSuccessAlert::LandRewards() {
    if (_landed) {
        return;
    }
    _landed = true;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return;
    }
    for (const RewardPtr& reward : _rewards) {
        if (!reward) {
            continue;
        }
        switch (reward->Type()) {
            case RewardType::Coins:
                user->CoinData()->DidDisplayTempReward(reward);
                break;
            case RewardType::Star:
                user->StarData()->DidDisplayTempReward(reward);
                break;
            case RewardType::Tulip:
                if (user->TulipData()) {
                    user->TulipData()->DidDisplayTempReward(reward);
                }
                break;
            default:
                break;
        }
    }
}

void GameSuccessAlert::AlertDidDismiss() {
    LandRewards();
    OnGameSuccessAlertDidDismiss.Raise();
    LevelAlert::AlertDidDismiss();
}

void GameSuccessAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnGameSuccessAlertDidDismiss.Clear();
}

const ComponentRegistrar<GameSuccessAlert> kGameSuccessAlert("GameSuccessAlert", [](ComponentFields<GameSuccessAlert>&
                                                                                        f) {
    f.Field("type", &GameSuccessAlert::SetType).Operation("CloseButtonAction", &GameSuccessAlert::CloseButtonAction);
});

}  // namespace lb
