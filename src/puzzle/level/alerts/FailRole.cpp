/*
 * Places, shows and dismisses the figure of a lost level, with each call accepting a null figure.
 */
#include "puzzle/level/alerts/FailRole.h"

#include <algorithm>

#include "framework/sound/SoundManager.h"
#include "framework/ui/AlertRole.h"

namespace lb::fail_role {

void Fit(AlertRole* role, float fitScale) {
    if (role) {
        // At fitScale 0.5 x becomes -355, while the scale stays at 0.8.
        role->SetPosition2D({fitScale * kRoleX, role->Position2D().y});
        role->SetScale2D(std::max(fitScale, kLeastRoleScale));
        role->Init();
    }
}

void Show(AlertRole* role) {
    if (role) {
        role->ShowInAlert();
    }
    SoundManager::PlayEffect(SoundEffect::GameFail);
}

void Dismiss(AlertRole* role) {
    if (role) {
        role->DismissInAlert();
    }
}

}  // namespace lb::fail_role
