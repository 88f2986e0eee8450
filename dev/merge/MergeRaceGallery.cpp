// Gallery entry "merge", the race's pictures in the merge scene: the level start popup with the race card beside
// it, the race screen its tap opens over the board, and a won round's chest coming down from the top of the
// screen; each at the gallery's screen size and in its language.

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/core/Handle.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RCLevelBoard.h"
#include "gallery/RaceGallery.h"
#include "merge/MergeGalleryScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr float kCardTapAfter = 0.8f;  // the level start popup is in place

// The week's race with its round in `players`, settled to its status.
Prepare RaceWith(const char* players) {
    return [players](merge::MergeData&) {
        auto user = DataManager::CurrentUser();
        events::RaceChallengeData* race = user ? OpenGalleryRace(*user) : nullptr;
        if (!race) {
            return;
        }
        race->DidAutoShow();
        race->JoinNextRace();
        SetGalleryRacers(*race, players);
        race->CheckRaceStatus();
        race->DidAutoShow();
    };
}

// The level start popup, then, once it is in place, a tap on its race card or on the card's Claim.
Action LevelStart(void (RCLevelBoard::*tap)()) {
    return [tap](MergeScene& scene) {
        scene.ShowGameStartAlert();
        if (!tap) {
            return;
        }
        Handle<MergeScene> held(&scene);
        scene.GetWorld().Timers().After(&scene, kCardTapAfter, [held, tap] {
            RCLevelBoard* card = held ? held->GetWorld().FindComponent<RCLevelBoard>() : nullptr;
            if (card) {
                (card->*tap)();
            }
        });
    };
}

void DrawMergeRace(GalleryContext& context) {
    DrawMergeShots(context, {
                                {"race-level-start", RaceWith(kRaceMidRound), LevelStart(nullptr)},
                                {"race-screen", RaceWith(kRaceMidRound), LevelStart(&RCLevelBoard::BoardAction), 330},
                                {"race-reward", RaceWith(kRaceWonSecond), LevelStart(&RCLevelBoard::ClaimAction), 300},
                            });
}

const GalleryRegistrar kMergeRace("merge", DrawMergeRace);

}  // namespace
}  // namespace lb::dev
