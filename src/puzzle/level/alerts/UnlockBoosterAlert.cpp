/*
 * Fills the booster popup's texts and picture from the booster's type, and adds a fade of the
 * shining disc to the base popup's show and dismiss animations. The disc has its own opacity
 * tween, run beside the base animation for the same kind of duration and, when the curve pools
 * exist, on the popup's opacity curves.
 */
#include "puzzle/level/alerts/UnlockBoosterAlert.h"

#include <string>

#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTImage.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

UnlockBoosterAlert* UnlockBoosterAlert::Create(BoosterType type) {
    UnlockBoosterAlert* alert = Build<UnlockBoosterAlert>(kAddress);
    if (!alert) {
        return nullptr;
    }
    alert->_type = type;
    alert->SetTitle(level_ui::Text(kTitleKey, LocalizedFileTag::Common));
    alert->SetLabel("Container/NameLabel",
                    level_ui::Text(BoosterConstant::GetBoosterTitleKey(type), LocalizedFileTag::Booster));
    alert->SetLabel("Container/InfoLabel",
                    level_ui::Text(BoosterConstant::GetBoosterInfoKey(type), LocalizedFileTag::Booster));
    if (auto* icon = level_ui::Find<VTImage>(alert->GetObject(), "Container/BoosterBg/BoosterIcon")) {
        // The sprite name carries the enum's number: a type of value 3 asks for
        // "BoosterButton-Icon-3". Renumbering BoosterType would therefore change the pictures.
        icon->SetAtlasName("BoosterButton-Icon-" + std::to_string(static_cast<int>(type)));
    }
    return alert;
}

void UnlockBoosterAlert::PlayShowAnimation(AlertAnimation animation) {
    LevelAlert::PlayShowAnimation(animation);
    Object* shine = GetObject().Find(kShine);
    if (!shine) {
        return;
    }
    // Put to zero after the base show has started, so the disc fades in from nothing.
    shine->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    auto fade = FadeTo(shine, 1.0f, ShowActionDuration).RealTime();
    // Without the curve pools the fade still runs, on the tween's default ease.
    if (const AnimationCurvePools* curves = AnimationCurvePools::Instance()) {
        fade.Ease(curves->AlertShowOpacity);
    }
}

void UnlockBoosterAlert::PlayDismissAnimation(AlertAnimation animation) {
    if (Object* shine = GetObject().Find(kShine)) {
        auto fade = FadeTo(shine, 0.0f, DismissActionDuration).RealTime();
        if (const AnimationCurvePools* curves = AnimationCurvePools::Instance()) {
            fade.Ease(curves->AlertDismissOpacity);
        }
    }
    // The base call comes last and runs even when the template has no disc, as it carries the
    // dismissal itself.
    LevelAlert::PlayDismissAnimation(animation);
}

const ComponentRegistrar<UnlockBoosterAlert> kUnlockBoosterAlert(
    "UnlockBoosterAlert", [](ComponentFields<UnlockBoosterAlert>& f) {
        f.Operation("ContinueAction", &UnlockBoosterAlert::ContinueAction)
            .Operation("CloseButtonAction", &UnlockBoosterAlert::CloseButtonAction);
    });

}  // namespace lb
