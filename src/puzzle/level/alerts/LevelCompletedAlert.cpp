/*
 * Builds the win banner from the prefab that suits the attempt and runs its whole life on a chain
 * of timers. Create picks the prefab through TemplateFor and sets the title; PlayShowAnimation
 * starts the tweens and reports both the showing and the dismissal itself. Init turns off closing
 * by an outside touch or the back key, so the end comes from the last timer.
 */
#include "puzzle/level/alerts/LevelCompletedAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/hud/LevelUi.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

const char* LevelCompletedAlert::TemplateFor(const GameData& gameData) {
    // The && stops before Goal for other level types, so only a main level must have one. A
    // SuperHard main level won at the first try gets the first-try prefab and never reaches the
    // switch.
    const bool mainFirstTry =
        gameData.LevelType() == LevelType::Main && !gameData.Goal->IsBonusLevel() && gameData.IsFirstTry;
    if (gameData.LevelType() == LevelType::OneShot || mainFirstTry) {
        return kFirstTry;
    }
    switch (gameData.Level ? gameData.Level->LevelDifficulty : LevelDifficulty::Normal) {
        case LevelDifficulty::SuperHard:
            return kSuperHard;
        case LevelDifficulty::Hard:
            return kHard;
        default:
            return kNormal;
    }
}

LevelCompletedAlert* LevelCompletedAlert::Create(const GameData& gameData) {
    LevelCompletedAlert* alert = Build<LevelCompletedAlert>(TemplateFor(gameData));
    if (alert) {
        alert->SetLabel("Container/Ribbon/Title", level_ui::Text("LevelCompleted.title"));
    }
    return alert;
}

void LevelCompletedAlert::Init() {
    LevelAlert::Init();
    AlertOptions().TouchOutsideClose = false;
    AlertOptions().KeyBackCloseAlert = false;
}

float LevelCompletedAlert::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? 0.9f : 1.0f;
}

void LevelCompletedAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    SoundManager::PlayEffect(SoundEffect::LevelComplete);
    // Without a container only the tweens are skipped; the timers below still run, so the
    // dismissal is still reported.
    if (VTNode* container = Container()) {
        Object& box = container->GetObject();
        box.SetLocalScale2D(glm::vec2(0.3f));
        ScaleTo(box, AlertContainerScale(), 0.45f).Ease(Ease::OutBack);
        if (Object* ribbon = box.Find("Ribbon")) {
            ribbon->SetRotation(-6.0f);
            RotateTo(*ribbon, 0.0f, 0.6f).Ease(Ease::OutBack);
        }
        if (Object* rays = box.Find("Rays")) {
            RotateTo(*rays, 180.0f, 2.5f, RotateMode::Relative).Ease(Ease::Linear);
        }
    }
    // Game time: the banner and the bonus moves after it keep one clock.
    GetWorld().Timers().After(this, kShownAfter, [this] {
        AlertDidShow();
        // The delays add up: shown at 1.0 s, shadow and fade at 2.1 s, dismissed at 2.5 s. The
        // rays turn for the same 2.5 s, so change them together.
        GetWorld().Timers().After(this, kShadowOutAfter, [this] {
            DismissShadowLayer();
            if (VTNode* container = Container()) {
                FadeTo(container->GetObject(), 0.0f, kDismissAfter);
            }
            GetWorld().Timers().After(this, kDismissAfter, [this] { AlertDidDismiss(); });
        });
    });
}

const ComponentRegistrar<LevelCompletedAlert> kLevelCompletedAlert("LevelCompletedAlert",
                                                                   [](ComponentFields<LevelCompletedAlert>& f) {
                                                                       f.Field("type", &LevelCompletedAlert::SetType);
                                                                   });

}  // namespace lb
