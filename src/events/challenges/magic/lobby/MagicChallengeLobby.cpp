// The magic challenge in the room and broken-room lobbies: the start popup of a new challenge (and the way in
// from it), the end popup of one whose window ran out, and the lobby button with the count-down.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainScene.h"

namespace lb {
namespace {

using Tag = MainButtonTag;

bool IsRoomLobby(const MainScene& scene) {
    return scene.GetSceneType() == SceneType::Room || scene.GetSceneType() == SceneType::BrokenRoom;
}

// Check 14: a new challenge's start popup, whose play leads into the challenge while it runs; else the end of
// one whose window ran out. The challenge is entered only from the room lobbies.
bool CheckMagicChallenge(MainScene& scene) {
    events::MagicChallengeData* magic = MagicChallengeRecord();
    if (!magic || !IsRoomLobby(scene)) {
        return false;
    }
    if (magic->CheckShowStart()) {
        magic->DidShowStart();
        MCStartAlert* alert = MCStartAlert::Create(scene.GetWorld());
        if (!alert) {
            return false;
        }
        Handle<MCStartAlert> start(alert);
        alert->OnAlertDidDismiss.Add(&scene, [&scene, start](VTAlertBase*) {
            events::MagicChallengeData* record = MagicChallengeRecord();
            if (start && start->DidClickPlay() && record && record->IsActive()) {
                scene.ReplaceMagicChallengeScene();
            } else {
                scene.DelayCheckAutoPopup(MainScene::kChainResumeSeconds);
            }
        });
        scene.ShowGameAlert(alert, true);
        return true;
    }
    if (magic->CheckFinished()) {
        magic->DidFinished();
        MCEndAlert* alert = MCEndAlert::Create(scene.GetWorld());
        return scene.ShowChainAlert(alert, true);
    }
    return false;
}

VTButton* BuildMagicChallengeButton(MainLayer&, World& world) {
    events::MagicChallengeData* magic = MagicChallengeRecord();
    return magic && magic->IsActive() ? MagicChallengeButton::Create(world) : nullptr;
}

bool MagicChallengeEnded(VTButton&, const IAPTransaction*) {
    events::MagicChallengeData* magic = MagicChallengeRecord();
    return !magic || magic->IsFinished();
}

void MagicChallengeTap(MainScene& scene) {
    events::MagicChallengeData* magic = MagicChallengeRecord();
    if (!magic) {
        return;
    }
    if (magic->IsActive()) {
        scene.ReplaceMagicChallengeScene();
        return;
    }
    // The window ran out while the lobby stood: the challenge ends here, and the HUD drops the button when it
    // shows again.
    magic->DidFinished();
    if (MCEndAlert* alert = MCEndAlert::Create(scene.GetWorld())) {
        scene.ShowGameAlert(alert, true);
    }
}

const LobbyChainCheck kMagicChallengeCheck(ChainSlot::MagicChallenge, CheckMagicChallenge);
const LobbyHudButton kMagicChallengeButton(Tag::MagicChallenge, BuildMagicChallengeButton, MagicChallengeEnded);
const LobbyTapHandler kMagicChallengeTap(Tag::MagicChallenge, MagicChallengeTap);

}  // namespace
}  // namespace lb
