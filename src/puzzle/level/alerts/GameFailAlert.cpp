#include "puzzle/level/alerts/GameFailAlert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "economy/shop/ShopOpeners.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

GameFailAlert* GameFailAlert::Create(std::shared_ptr<GameData> gameData, bool canRetry) {
    GameFailAlert* alert = Build<GameFailAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = canRetry ? gameData : nullptr;
    alert->AlertOptions().TouchOutsideClose = false;
    alert->SetTitle(gameData && gameData->Level
                        ? level_ui::TextFormat("Common.Level", std::to_string(gameData->Level->DisplayLevelID()),
                                               LocalizedFileTag::Common)
                        : level_ui::Text("Fail.title"));
    alert->SetLabel("Container/InfoLabel", level_ui::Text("Fail.info"));
    alert->SetLabel("Container/RetryButton/ButtonTitle", level_ui::Text("Common.Retry", LocalizedFileTag::Common));
    level_ui::SetActive(alert->GetObject(), "Container/RetryButton", canRetry);
    level_ui::SetActive(alert->GetObject(), "Container/NoLives", false);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(alert->GetObject(), "Container/GoalsPanel")) {
        goals->Init(gameData ? gameData->Goal.get() : nullptr);
    }
    alert->_roleNode = Handle<AlertRole>(level_ui::Find<AlertRole>(alert->GetObject(), "AlertRoleNode"));
    alert->FitResolution();
    return alert;
}

void GameFailAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    _fitScale = width < kFitWidth ? std::round(width / kFitWidth * 100.0f) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    if (AlertRole* role = _roleNode.Get()) {
        role->SetPosition2D({_fitScale * kRoleX, role->Position2D().y});
        role->SetScale2D(std::max(_fitScale, kLeastRoleScale));
        role->Init();
    }
}

void GameFailAlert::PlayShowAnimation(AlertAnimation animation) {
    // Back from the life shop the figure is already there and the loss is not told again.
    const bool returning = IsPushBack();
    LevelAlert::PlayShowAnimation(animation);
    if (AlertRole* role = _roleNode.Get(); role && !returning) {
        role->ShowInAlert();
    }
    if (!returning) {
        SoundManager::PlayEffect(SoundEffect::GameFail);
    }
}

void GameFailAlert::PlayDismissAnimation(AlertAnimation animation) {
    LevelAlert::PlayDismissAnimation(animation);
    if (AlertRole* role = _roleNode.Get()) {
        role->DismissInAlert();
    }
}

void GameFailAlert::RetryAction() {
    if (!IsEnabled() || !_gameData) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (user && !user->LivesData()->CanStartLevel()) {
        // The player gets lives in the shop and taps retry again.
        shop_openers::OpenLifeShop(*this, shop_openers::OutOfLivesPayScene(_gameData.get()));
        return;
    }
    if (!TakeChoice()) {
        return;
    }
    if (!OnGameFailAlertDidRetry.IsEmpty()) {
        // The level scene switches; the popup stays on screen until the switch takes it away.
        SetEnabled(false);
        OnGameFailAlertDidRetry.Raise(_gameData);
    } else {
        DismissAlert();
    }
}

void GameFailAlert::CloseButtonAction() {
    if (TakeChoice()) {
        OnGameFailAlertDidDismiss.Raise();
        DismissAlert();
    }
}

void GameFailAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnGameFailAlertDidDismiss.Clear();
    OnGameFailAlertDidRetry.Clear();
}

const ComponentRegistrar<GameFailAlert> kGameFailAlert("GameFailAlert", [](ComponentFields<GameFailAlert>& f) {
    f.Field("type", &GameFailAlert::SetType)
        .Operation("RetryAction", &GameFailAlert::RetryAction)
        .Operation("CloseButtonAction", &GameFailAlert::CloseButtonAction);
});

}  // namespace lb
