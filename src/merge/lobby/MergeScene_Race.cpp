// The race in the merge scene: its popups are the lobby's (the race panel of the level start popup leads to
// them), and the board takes no touch while one of them is open.

#include "events/race/lobby/RaceLobby.h"
#include "merge/board/ItemNode.h"
#include "merge/lobby/MergeScene.h"

namespace lb::merge {
namespace {

void HoldBoard(MainScene& scene) {
    if (auto* merge = dynamic_cast<MergeScene*>(&scene)) {
        merge->DisableTouch();
    }
}

void ReleaseBoard(MainScene& scene) {
    if (auto* merge = dynamic_cast<MergeScene*>(&scene); merge && !merge->IsLeaving()) {
        merge->EnableTouch();
    }
}

const race_lobby::RaceSceneHooks kMergeRace(SceneType::Merge, &HoldBoard, &ReleaseBoard);

}  // namespace
}  // namespace lb::merge
