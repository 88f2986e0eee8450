#include "puzzle/level/alerts/QuitLevelAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

QuitLevelAlert* QuitLevelAlert::Create(std::shared_ptr<GameData> gameData) {
    QuitLevelAlert* alert = Build<QuitLevelAlert>(TemplateFor(kBase, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    alert->SetTitle(level_ui::Text("QuitLevel.title"));
    alert->SetLabel("Container/InfoLabel", level_ui::Text("QuitLevel.info"));
    alert->SetLabel("Container/QuitButton/ButtonTitle", level_ui::Text("QuitLevel.quit"));
    alert->SetLabel("Container/PlayOnButton/ButtonTitle", level_ui::Text("QuitLevel.keepPlaying"));
    if (auto* goals = level_ui::Find<LevelGoalsNode>(alert->GetObject(), "Container/GoalsPanel")) {
        goals->Init(gameData ? gameData->Goal.get() : nullptr);
    }
    return alert;
}

void QuitLevelAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
}

void QuitLevelAlert::PlayOnAction() {
    if (TakeChoice()) {
        OnQuitLevelAlertDidPlayOn.Raise();
        DismissAlert();
    }
}

void QuitLevelAlert::QuitAction() {
    if (TakeChoice()) {
        OnQuitLevelAlertDidQuit.Raise();
        DismissAlert();
    }
}

void QuitLevelAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    OnQuitLevelAlertDidPlayOn.Clear();
    OnQuitLevelAlertDidQuit.Clear();
}

const ComponentRegistrar<QuitLevelAlert> kQuitLevelAlert("QuitLevelAlert", [](ComponentFields<QuitLevelAlert>& f) {
    f.Field("type", &QuitLevelAlert::SetType)
        .Operation("PlayOnAction", &QuitLevelAlert::PlayOnAction)
        .Operation("QuitAction", &QuitLevelAlert::QuitAction)
        .Operation("CloseButtonAction", &QuitLevelAlert::CloseButtonAction);
});

}  // namespace lb
