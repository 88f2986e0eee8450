#include "rooms/minigame/MiniGames.h"

#include "rooms/minigame/BrokenActivity.h"

namespace lb {

BrokenActivity* CreateMiniGame(TaskType type, const MiniGameHost& host) {
    (void)host;
    if (!StartsMiniGame(type)) {
        return nullptr;
    }
    return nullptr;
}

}  // namespace lb
