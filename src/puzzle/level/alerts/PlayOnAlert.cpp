#include "puzzle/level/alerts/PlayOnAlert.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

PlayOnAlert* PlayOnAlert::Create(std::shared_ptr<GameData> gameData, int index) {
    PlayOnAlert* alert = Build<PlayOnAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    alert->_index = std::clamp(index, 1, PlayOnCfg::kLastID);
    alert->_offer = PlayOnOffer::ForPlayOn(alert->_index);
    if (auto* goals = level_ui::Find<LevelGoalsNode>(alert->GetObject(), "Container/GoalsPanel")) {
        goals->Init(gameData ? gameData->Goal.get() : nullptr);
    }
    alert->ShowOffer();
    return alert;
}

void PlayOnAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
}

void PlayOnAlert::ShowOffer() {
    SetTitle(level_ui::Text("PlayOn.title"));
    SetLabel("Container/InfoLabel", level_ui::Text("PlayOn.info"));
    SetLabel("Container/Reward/Moves", "+" + std::to_string(_offer.Moves));
    SetLabel("Container/PlayOnButton/ButtonTitle", "$ " + std::to_string(_offer.Coins));
    Object* effects = GetObject().Find("Container/Reward/Effects");
    for (std::size_t i = 0; effects && i < effects->ChildCount(); ++i) {
        Object& slot = effects->Child(i);
        slot.SetActive(i < _offer.Effects.size());
        if (i < _offer.Effects.size()) {
            if (auto* icon = slot.Get<VTImage>()) {
                icon->SetAtlasName("PlayOnAlert-Boosters-" + std::to_string(static_cast<int>(_offer.Effects[i])));
            }
        }
    }
    level_ui::SetActive(GetObject(), "Container/Reward/Plus", !_offer.Effects.empty());
    level_ui::SetActive(GetObject(), "Container/ShortLabel", false);
}

void PlayOnAlert::PlayOnAction() {
    if (!IsEnabled()) {
        return;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user || !user->CoinData()->Use(_offer.Coins, true)) {
        // The coin shop opens here once it is part of the game; meanwhile the popup says what is missing.
        if (Object* shortLabel = GetObject().Find("Container/ShortLabel")) {
            SetLabel("Container/ShortLabel", level_ui::Text("PlayOn.notEnoughCoins"));
            shortLabel->SetActive(true);
            shortLabel->SetLocalScale2D(glm::vec2(0.6f));
            ScaleTo(*shortLabel, 1.0f, 0.25f).Ease(Ease::OutBack).RealTime();
        }
        return;
    }
    DataManager::SaveUserData();
    if (TakeChoice()) {
        OnPlayOnAlertDidPlayOn.Raise(_offer.Moves, _offer.Effects, _offer.Coins);
        DismissAlert();
    }
}

void PlayOnAlert::CloseButtonAction() {
    if (TakeChoice()) {
        OnPlayOnAlertDidGiveUp.Raise();
        DismissAlert();
    }
}

void PlayOnAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnPlayOnAlertDidPlayOn.Clear();
    OnPlayOnAlertDidGiveUp.Clear();
}

const ComponentRegistrar<PlayOnAlert> kPlayOnAlert("PlayOnAlert", [](ComponentFields<PlayOnAlert>& f) {
    f.Field("type", &PlayOnAlert::SetType)
        .Operation("PlayOnAction", &PlayOnAlert::PlayOnAction)
        .Operation("CloseButtonAction", &PlayOnAlert::CloseButtonAction);
});

}  // namespace lb
