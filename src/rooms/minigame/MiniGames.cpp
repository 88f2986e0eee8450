#include "rooms/minigame/MiniGames.h"

#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"

namespace lb {

BrokenActivity* CreateMiniGame(TaskType type, const MiniGameHost& host) {
    switch (type) {
        case TaskType::CollectLog:
            return BrokenRoomMatchSet::Create(host.uiRoot, host.alertContainer, host.buildingLayerScale);
        default:
            return nullptr;
    }
}

}  // namespace lb
