// What the super rainbow plugs into the lobby: its button in the left column while a window runs or its end is
// still to be shown (the HUD's set-up is where a due window starts), the tap that opens the event popup or the
// end popup, and the entry chain's super-rainbow step: the event popup once per window, then the button's step
// or reset animation after each level, and the reward popup when the tenth step is won.

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/challenges/rainbow/lobby/SRAlerts.h"
#include "events/challenges/rainbow/lobby/SuperRainbowButton.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"

namespace lb {
namespace {

constexpr float kSlowResume = MainScene::kChainSlowResumeSeconds;
constexpr float kPlayDelay = 0.1f;

events::SuperRainbowData* Record() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->SuperRainbowData() : nullptr;
}

SuperRainbowButton* Button(MainScene& scene) {
    MainLayer* hud = scene.GetMainLayer();
    return hud ? dynamic_cast<SuperRainbowButton*>(hud->FeatureButton(MainButtonTag::SuperRainbow)) : nullptr;
}

void HideButton(MainScene& scene) {
    if (MainLayer* hud = scene.GetMainLayer()) {
        hud->HideFeatureButton(MainButtonTag::SuperRainbow);
    }
}

void ShowMainAlert(MainScene& scene) {
    SRMainAlert* alert = SRMainAlert::Create(scene.GetWorld());
    if (!alert) {
        scene.DelayCheckAutoPopup(kSlowResume);
        return;
    }
    alert->OnDidPlay.Add(&scene, [&scene] {
        Handle<MainScene> lobby(&scene);
        scene.GetWorld().Timers().After(&scene, kPlayDelay, [lobby] {
            if (!lobby || lobby->IsLeaving()) {
                return;
            }
            events::SuperRainbowData* record = Record();
            if (record && record->IsActive()) {
                // The player goes to a level: the entry chain has nothing more to show.
                if (!lobby->IsAutoPopupFinished()) {
                    lobby->AutoPopupDidFinished();
                }
                lobby->ShowGameStartAlert();
            } else {
                lobby->DelayCheckAutoPopup(kSlowResume);
            }
        });
    });
    alert->OnDidClose.Add(&scene, [&scene] { scene.DelayCheckAutoPopup(kSlowResume); });
    scene.ShowGameAlert(alert, true);
}

void ShowFinishedAlert(MainScene& scene) {
    SREndAlert* alert = SREndAlert::Create(scene.GetWorld());
    events::SuperRainbowData* record = Record();
    if (!alert) {
        if (record) {
            record->DidFinished();
        }
        HideButton(scene);
        return;
    }
    alert->OnAlertDidShow.Add(&scene, [](VTAlertBase*) {
        if (events::SuperRainbowData* r = Record()) {
            r->DidFinished();
        }
    });
    alert->OnAlertDidDismiss.Add(&scene, [&scene](VTAlertBase*) {
        // Closed before it had fully shown: the end counts as seen all the same.
        if (events::SuperRainbowData* r = Record(); r && !r->IsFinished()) {
            r->DidFinished();
        }
        HideButton(scene);
    });
    scene.ShowGameAlert(alert, true);
}

void SuperRainbowAction(MainScene& scene) {
    events::SuperRainbowData* record = Record();
    if (!record) {
        return;
    }
    if (record->IsActive()) {
        ShowMainAlert(scene);
    } else if (record->IsExpired()) {
        ShowFinishedAlert(scene);
    }
}

// Check 18.
bool CheckSuperRainbow(MainScene& scene) {
    events::SuperRainbowData* record = Record();
    if (!record || !record->IsActive()) {
        return false;
    }
    if (record->CanAutoShow()) {
        record->DidAutoShow();
        ShowMainAlert(scene);
        return true;
    }
    const int steps = record->ProgressCount();
    const int shown = record->ProgressCountDisplay();
    if (shown >= steps) {
        if (steps < shown) {
            if (SuperRainbowButton* button = Button(scene)) {
                button->ResetProgress();
            }
            record->SynProgress();
        }
        return false;
    }
    SuperRainbowButton* button = Button(scene);
    const float wait = button ? button->SynProgress() : 0.0f;
    record->SynProgress();
    if (!record->IsSuperRainbowActivated()) {
        scene.DelayCheckAutoPopup(std::max(wait, MainScene::kChainResumeSeconds));
        return true;
    }
    Handle<MainScene> lobby(&scene);
    scene.GetWorld().Timers().After(&scene, wait, [lobby] {
        if (!lobby || lobby->IsLeaving()) {
            return;
        }
        SuperRainbowButton* b = Button(*lobby);
        const glm::vec2 from = b ? b->GetIconAnimationPos() : glm::vec2(0.0f);
        if (!lobby->ShowChainAlert(SRRewardAlert::Create(lobby->GetWorld(), from, lobby->TopUIScale()), true,
                                   kSlowResume)) {
            lobby->DelayCheckAutoPopup(kSlowResume);
        }
    });
    return true;
}

VTButton* BuildSuperRainbowButton(MainLayer&, World& world) {
    events::SuperRainbowData* record = Record();
    if (!record) {
        return nullptr;
    }
    record->CheckActive();
    SuperRainbowButton* button =
        record->IsActive() || record->IsExpired() ? SuperRainbowButton::Create(world) : nullptr;
    if (button && record->IsActive()) {
        // The event's popup opens from it without loading its pictures.
        SRMainAlert::HoldPictures(button->GetObject());
    }
    return button;
}

bool SuperRainbowEnded(VTButton&, const IAPTransaction*) {
    events::SuperRainbowData* record = Record();
    return !record || (!record->IsActive() && !record->IsExpired());
}

const LobbyChainCheck kSuperRainbowCheck(ChainSlot::SuperRainbow, &CheckSuperRainbow);
const LobbyHudButton kSuperRainbowButton(MainButtonTag::SuperRainbow, &BuildSuperRainbowButton, &SuperRainbowEnded);
const LobbyTapHandler kSuperRainbowTap(MainButtonTag::SuperRainbow, &SuperRainbowAction);

}  // namespace
}  // namespace lb
