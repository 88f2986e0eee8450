/*
 * Builds the locked-mode notice, fills in its level number and fits it to the screen width. Init
 * gathers the children and ends with FitResolution, whose scale applies to the container and to
 * the character beside it. The show and dismiss animations run the base alert's motion first and
 * then the character's own.
 */
#include "merge/scene/MergeLockedAlert.h"

#include <algorithm>
#include <cmath>

#include "engine/template/ComponentRegistry.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "merge/core/config/MergeCfgConstant.h"

namespace lb::merge {

MergeLockedAlert* MergeLockedAlert::Create() {
    return BuildAlert<MergeLockedAlert>(kAddress, {"ui/Kit.png", "MainScene/MainLayer.png"},
                                        [](MergeLockedAlert& alert) { alert.Init(); });
}

void MergeLockedAlert::Init() {
    VTAlertBase::Init();
    Object& self = GetObject();
    if (Object* button = self.Find("Container/OkButton/ButtonTitle")) {
        _buttonText = button->Get<VTLocalizedText>();
    }
    if (Object* info = self.Find("Container/Info")) {
        if (auto* text = info->Get<VTLocalizedText>()) {
            // The number shown is one above the constant: with a constant of 20 the line would say
            // 21.
            text->SetLocalizedFormat("Merge.Locked.info", LocalizedFileTag::Merge,
                                     MergeCfgConstant::MergeUnlockPuzzleLevel + 1);
        }
    }
    if (Object* role = self.Find("AlertRoleWebp")) {
        _character = role->Get<AlertRole>();
        if (_character) {
            _character->Init();
        }
    }
    FitResolution();
}

// Screens narrower than kBaseWidth shrink the alert, rounded to hundredths: 1500 / 1760 gives
// 85.2, so 0.85, and the character moves to x = -680 * 0.85 = -578. Wider screens keep 1.0.
void MergeLockedAlert::FitResolution() {
    const float width = VTDeviceUtil::GetFitWinWidth();
    _fitScale = width < kBaseWidth ? static_cast<float>(std::nearbyint(width / kBaseWidth * 100.0f)) / 100.0f : 1.0f;
    if (VTNode* container = Container()) {
        container->SetScale(_fitScale);
    }
    if (_character) {
        _character->SetPositionX(_fitScale * kRoleX);
        // On a pad the character doesn't shrink below the pad scale; elsewhere the 0.0 loses to
        // the fit scale.
        const float roleScale = std::max(_fitScale, VTDeviceUtil::IsPadResolution() ? AlertContainerScaleForPad : 0.0f);
        _character->SetScale(roleScale, roleScale);
        // Its resting place follows the new position.
        _character->Init();
    }
}

void MergeLockedAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_character) {
        _character->ShowInAlert();
    }
}

void MergeLockedAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_character) {
        _character->DismissInAlert();
    }
}

namespace {
const ComponentRegistrar<MergeLockedAlert> kMergeLockedAlert(
    "MergeLockedAlert", [](ComponentFields<MergeLockedAlert>& f) {
        f.Operation("CloseButtonAction", &MergeLockedAlert::CloseButtonAction)
            .Operation("DismissAlert", &MergeLockedAlert::DismissAlert);
    });
}  // namespace

}  // namespace lb::merge
