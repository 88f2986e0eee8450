// The treasure challenge in the room and broken-room lobbies: its start popup once it opens (play leads in),
// the end popup of a limited challenge that ran out, the pulsing play button in place of the level play
// button once every main level is passed, and the button with the count-down of a limited challenge.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"
#include "framework/scenes/GameSceneManager.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"

namespace lb {
namespace {

using Tag = MainButtonTag;
using Status = events::TreasureChallengeData::TreasureStatus;

bool IsRoomLobby(const MainScene& scene) {
    return scene.GetSceneType() == SceneType::Room || scene.GetSceneType() == SceneType::BrokenRoom;
}

void EnterTreasureChallenge(MainScene& scene) {
    auto user = DataManager::CurrentUser();
    scene.OnPrepareReplaceScene();
    GameSceneManager::LoadScene(
        std::make_shared<SceneParamTreasure>(MainSource::Room, scene.ResLoader(), user && user->IsPassedAllLevels()));
}

// A limited challenge whose window ran out closes here, its button goes and the end popup tells it.
VTAlertBase* CloseRanOut(MainScene& scene, events::TreasureChallengeData& record) {
    record.DidClosed();
    if (lb::MainLayer* hud = scene.GetMainLayer()) {
        hud->HiddenTreasureButton();
    }
    return TCEndAlert::Create(scene.GetWorld());
}

// Check 13.
bool CheckTreasureChallenge(MainScene& scene) {
    events::TreasureChallengeData* record = TreasureChallengeRecord();
    if (!record || !IsRoomLobby(scene)) {
        return false;
    }
    if (record->CanAutoShow()) {
        record->DidAutoShow();
        TCStartAlert* alert = TCStartAlert::Create(scene.GetWorld());
        if (!alert) {
            return false;
        }
        Handle<TCStartAlert> start(alert);
        alert->OnAlertDidDismiss.Add(&scene, [&scene, start](VTAlertBase*) {
            if (start && start->DidClickPlay()) {
                EnterTreasureChallenge(scene);
            } else {
                scene.DelayCheckAutoPopup(MainScene::kChainResumeSeconds);
            }
        });
        scene.ShowGameAlert(alert, true);
        return true;
    }
    if (record->CheckFinished()) {
        return scene.ShowChainAlert(CloseRanOut(scene, *record), true);
    }
    return false;
}

// The bottom panel: the pulsing play button while every main level is passed, and the limited challenge's
// button with its count-down.
VTButton* BuildTreasureButton(MainLayer& hud, World& world) {
    auto user = DataManager::CurrentUser();
    if (user && user->IsPassedAllLevels()) {
        hud.SetTCMainPlayButton(TCMainPlayButton::Create(world));
    }
    events::TreasureChallengeData* record = TreasureChallengeRecord();
    if (!record || !record->IsActive() || record->Status() != Status::LimitedTime) {
        return nullptr;
    }
    return TreasureButton::Create(world);
}

void TreasureChallengeTap(MainScene& scene) {
    events::TreasureChallengeData* record = TreasureChallengeRecord();
    if (record && record->CheckFinished()) {
        if (VTAlertBase* alert = CloseRanOut(scene, *record)) {
            scene.ShowGameAlert(alert, true);
        }
        return;
    }
    EnterTreasureChallenge(scene);
}

const LobbyChainCheck kTreasureChallengeCheck(ChainSlot::TreasureChallenge, CheckTreasureChallenge);
const LobbyHudButton kTreasureChallengeButton(Tag::TreasureChallenge, BuildTreasureButton);
const LobbyTapHandler kTreasureChallengeTap(Tag::TreasureChallenge, TreasureChallengeTap);

}  // namespace
}  // namespace lb
