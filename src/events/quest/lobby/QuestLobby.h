#pragma once
// What the treasure quest plugs into the lobby: its button in the left column, what a tap on it does, the entry
// chain's two quest steps (a result to show or coins to pay; the daily invitation), and the order in which the
// quest's popups follow each other: invitation, matching, the stage view, the reward.

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"

namespace lb {

class MainScene;
class VTAlertBase;

namespace events {
class TreasureQuestData;
}

namespace quest_lobby {

events::TreasureQuestData* PlayerQuest();
// The component T of the object at `path` under `root`; none when either is missing.
template <class T>
Handle<T> Child(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}
// Only the room and broken-room lobbies run the quest.
bool RunsIn(const MainScene& scene);

void ShowMainAlert(MainScene& scene, bool isAutoPop, bool isJustMatched);
void ShowInfoAlert(MainScene& scene);
void ShowMatchAlert(MainScene& scene);
void ShowRewardAlert(MainScene& scene);
// The button's tap.
void ShowTreasureQuestAlert(MainScene& scene);
// The entry chain's two steps; true when they showed something.
bool CheckTreasureQuest1(MainScene& scene);
bool CheckTreasureQuest2(MainScene& scene);

}  // namespace quest_lobby
}  // namespace lb
