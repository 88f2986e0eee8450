/*
 * Builds the popup that asks whether to leave the level and turns its two buttons into events. A
 * tap on quit goes to the retention steps first, and a bubble they put up uses that tap; once they
 * have nothing more to show, the popup takes the choice, raises the quit event and dismisses
 * itself. Playing on skips the bubbles.
 */
#include "puzzle/level/alerts/QuitLevelAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

QuitLevelAlert* QuitLevelAlert::Create(std::shared_ptr<GameData> gameData) {
    QuitLevelAlert* alert = Build<QuitLevelAlert>(TemplateFor(kLooks, gameData.get()));
    if (!alert) {
        return nullptr;
    }
    alert->_gameData = gameData;
    // This also drops the collection held by the steps, so SetCollection has to be called after
    // Create.
    alert->_retention.Reset();
    // Without game data or a goal the level does not count as a first try: the badge stays off and
    // the plain text is used.
    alert->_isFirstTry = gameData && gameData->LevelType() == LevelType::Main && gameData->Goal &&
                         !gameData->Goal->IsBonusLevel() && gameData->IsFirstTry;
    level_ui::SetActive(alert->GetObject(), kFirstTryBadge, alert->_isFirstTry);
    alert->SetTitle(level_ui::Text("QuitLevel.title"));
    alert->SetLabel("Container/InfoLabel",
                    level_ui::Text(alert->_isFirstTry ? "OneShotLevel.info_1" : "QuitLevel.info"));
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
    if (!IsEnabled()) {
        return;
    }
    // A missing container gives a null parent, for which ShowNext answers false, so the tap goes
    // straight on to quitting.
    if (_retention.ShowNext(_gameData, _isFirstTry, Container() ? &Container()->GetObject() : nullptr,
                            {kBubbleX, kBubbleY})) {
        return;
    }
    if (TakeChoice()) {
        OnQuitLevelAlertDidQuit.Raise();
        DismissAlert();
    }
}

// Listeners and bubbles belong to one showing; left in place, they would carry over into the next
// use of the popup.
void QuitLevelAlert::OnRecycle() {
    LevelAlert::OnRecycle();
    _retention.Reset();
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
