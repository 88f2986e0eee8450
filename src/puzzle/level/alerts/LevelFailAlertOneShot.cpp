/*
 * Shows the loss of a one-shot level and lets its owner decide what closing means. Create builds
 * the popup, finds the figure, fills in the texts and fits both to the screen. The show and
 * dismiss animations run the base class's part first and then the figure's. Closing depends on
 * whether anyone listens to OnGameFailAlertDidDismiss.
 */
#include "puzzle/level/alerts/LevelFailAlertOneShot.h"

#include <string>

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/alerts/FailRole.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

LevelFailAlertOneShot* LevelFailAlertOneShot::Create(int levelId) {
    LevelFailAlertOneShot* alert = Build<LevelFailAlertOneShot>(kTemplate);
    if (!alert) {
        return nullptr;
    }
    // Must be found before FitResolution below, which scales the figure through this handle.
    alert->_roleNode = Handle<AlertRole>(level_ui::Find<AlertRole>(alert->GetObject(), fail_role::kNode));
    alert->SetTitle(level_ui::TextFormat("Common.Level", std::to_string(levelId), LocalizedFileTag::Common));
    alert->SetLabel("Container/InfoLabel", level_ui::Text("Fail.oneShotInfo"));
    alert->FitResolution();
    return alert;
}

void LevelFailAlertOneShot::FitResolution() {
    _fitScale = LevelEntryAlert::FitScaleFor(VTDeviceUtil::GetFitWinWidth());
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    fail_role::Fit(_roleNode.Get(), _fitScale);
}

void LevelFailAlertOneShot::PlayShowAnimation(AlertAnimation animation) {
    // Read before the base call, so the choice rests on the state at entry. A popup that comes
    // back from behind another does not bring its figure in again.
    const bool returning = IsPushBack();
    LevelAlert::PlayShowAnimation(animation);
    if (!returning) {
        fail_role::Show(_roleNode.Get());
    }
}

void LevelFailAlertOneShot::PlayDismissAnimation(AlertAnimation animation) {
    LevelAlert::PlayDismissAnimation(animation);
    fail_role::Dismiss(_roleNode.Get());
}

void LevelFailAlertOneShot::DismissAlert() {
    if (OnGameFailAlertDidDismiss.IsEmpty()) {
        LevelAlert::DismissAlert();
        return;
    }
    // The level scene leaves; the popup stays until the switch takes it away.
    if (TakeChoice(true)) {
        SetEnabled(false);
        OnGameFailAlertDidDismiss.Raise();
    }
}

void LevelFailAlertOneShot::OnRecycle() {
    LevelAlert::OnRecycle();
    // DismissAlert chooses its path by whether this event is empty, so a leftover listener would
    // also change how a reused popup closes.
    OnGameFailAlertDidDismiss.Clear();
}

const ComponentRegistrar<LevelFailAlertOneShot> kLevelFailAlertOneShot(
    "LevelFailAlertOneShot", [](ComponentFields<LevelFailAlertOneShot>& f) {
        f.Field("type", &LevelFailAlertOneShot::SetType)
            .Operation("CloseButtonAction", &LevelFailAlertOneShot::CloseButtonAction);
    });

}  // namespace lb
