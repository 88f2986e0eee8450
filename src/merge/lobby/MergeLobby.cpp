// What the merge mode plugs into the lobby: its HUD button, what a tap on it does, and its entry-chain check
// (the first-time unlock of the button).

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeButton.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/scene/MergeLockedAlert.h"

namespace lb::merge {
namespace {

std::shared_ptr<MergeData> PlayerMerge() {
    auto user = DataManager::CurrentUser();
    return user ? user->MergeData() : nullptr;
}

MergeGuideLayer* LobbyGuide(MainScene& scene) {
    VTNode* container = scene.GameAlertContainer();
    return container ? container->GetObject().GetInChildren<MergeGuideLayer>(true) : nullptr;
}

// Open: into the merge scene; still locked: the notice naming the level that opens it.
void MergeButtonTapped(MainScene& scene) {
    auto merge = PlayerMerge();
    if (merge && merge->CheckActive()) {
        if (MergeGuideLayer* guide = LobbyGuide(scene)) {
            guide->OnDidClickOnMergeButton();
        }
        scene.ReplaceMergeScene();
    } else {
        scene.ShowGameAlert(MergeLockedAlert::Create(), true);
    }
}

// The tutorial's first step: the lobby shaded, the merge button lifted above the shade and pointed at. A
// skip puts the button back and lets the entry chain go on.
void StartLobbyGuide(MainScene& scene) {
    auto merge = PlayerMerge();
    VTNode* container = scene.GameAlertContainer();
    MergeGuideLayer* guide =
        merge && container ? MergeGuideLayer::Create(merge, scene, &container->GetObject()) : nullptr;
    if (!guide || !guide->Start()) {
        if (guide) {
            guide->GetObject().Destroy();
        }
        scene.DelayCheckAutoPopup(MainScene::kChainSlowResumeSeconds);
        return;
    }
    Handle<MainScene> lobby = &scene;
    Handle<MergeGuideLayer> layer = guide;
    auto close = [lobby, layer] {
        if (layer) {
            layer->ClearMask();
            layer->GetObject().Destroy();
        }
        if (lobby) {
            lobby->DelayCheckAutoPopup(MainScene::kChainSlowResumeSeconds);
        }
    };
    guide->OnDidSkipGuide.Add(guide, close);
    guide->OnDidEndGuide.Add(guide, close);
}

// The first lobby after the mode opens: the button shakes its padlock off while the lobby waits, then the
// tutorial points at it.
bool CheckMergeGuide(MainScene& scene) {
    auto merge = PlayerMerge();
    MainLayer* hud = scene.GetMainLayer();
    auto* button = hud ? dynamic_cast<MergeButton*>(hud->MergeButton()) : nullptr;
    if (!merge || !button || !merge->CheckActive()) {
        return false;
    }
    const MergeGuideData& guide = merge->GetMergeGuideData();
    if (guide.IsFinished || guide.HasUnlocked || guide.Step != MergeGuideStep::EnterMergeScene) {
        return false;
    }
    const float delay = button->Unlock();
    if (delay <= 0.0f) {
        return false;
    }
    scene.DisableBuildingUI();
    Handle<MainScene> lobby = &scene;
    scene.GetWorld().Timers().After(&scene, delay, [lobby] {
        if (lobby) {
            lobby->EnableBuildingUI();
            StartLobbyGuide(*lobby);
        }
    });
    return true;
}

const LobbyHudButton kMergeButton(MainButtonTag::Merge,
                                  [](MainLayer&, World& world) -> VTButton* { return MergeButton::Create(world); });
const LobbyTapHandler kMergeTap(MainButtonTag::Merge, &MergeButtonTapped);
const LobbyChainCheck kMergeGuide(ChainSlot::MergeGuide, &CheckMergeGuide);

}  // namespace
}  // namespace lb::merge
