/*
 * Opens the challenges a player has and prepares the next level's start popup, or puts the
 * more-levels popup on the lobby's chain once all levels are passed.
 */
#include "rooms/lobby/RoomLobbies.h"

#include "data/user/UserData.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "lobby/MainScene.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "rooms/alerts/RoomAlerts.h"

namespace lb {

void RoomLobbies::OpenChallenges(UserData& user) {
    if (events::TreasureChallengeData* treasure = user.GetTreasureChallengeData()) {
        treasure->CheckOpen();
    }
    if (events::MagicChallengeData* magic = user.MagicChallengeData()) {
        magic->CheckActive();
    }
}

LevelEntryAlert* RoomLobbies::LevelStart(MainScene& lobby, const UserData& user) {
    // Tested first, so no game data is made past the last level. The caller gets the same null
    // here as for a level that cannot be made.
    if (user.IsPassedAllLevels()) {
        lobby.ShowChainAlert(MoreLevelsAlert::Create(), true);
        return nullptr;
    }
    auto gameData = LevelLauncher::MakeGameData(user.CurrentLevelID());
    return gameData ? LevelEntryAlert::Create(gameData) : nullptr;
}

}  // namespace lb
