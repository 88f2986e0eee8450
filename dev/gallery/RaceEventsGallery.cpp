// Gallery entry "events", the race's pictures: the invitation, the finished and the retry popups, the race
// screen as a round starts, during it and after a win (with a box's preview), the help page, the won box, the
// race button in the lobby, and the race card beside the level start and fail popups in each of its states.

#include <functional>
#include <memory>
#include <string>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "data/config/DataConfig.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RCInfoAlert.h"
#include "events/race/lobby/RCMainAlert1.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/time/VTDate.h"
#include "gallery/LobbyGalleryScene.h"
#include "gallery/RaceGallery.h"
#include "gallery/SceneHost.h"
#include "lobby/MainLayer.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "tool/Registry.h"

namespace lb::dev {

// The players of a round in its saved form: the player on track 1, four opponents after.
const char* const kRaceMidRound = R"([{"8": 6, "9": 2, "b": 4, "c": 3, "e": 6},
    {"3": 1, "4": 2, "5": 7, "6": 3, "8": 8, "9": 1, "b": 7, "c": 1},
    {"3": 1, "4": 3, "5": 12, "6": 5, "8": 5, "9": 3, "b": 5, "c": 2},
    {"3": 1, "4": 4, "5": 4, "6": 2, "8": 3, "9": 4, "b": 3, "c": 4},
    {"3": 1, "4": 5, "5": 9, "6": 4, "8": 2, "9": 5, "b": 1, "c": 5}])";
const char* const kRaceWonSecond = R"([{"7": true, "8": 10, "9": 2, "b": 8, "c": 2, "e": 10},
    {"3": 1, "4": 2, "5": 7, "6": 3, "7": true, "8": 10, "9": 1, "b": 10, "c": 1},
    {"3": 1, "4": 3, "5": 12, "6": 5, "8": 7, "9": 3, "b": 6, "c": 3},
    {"3": 1, "4": 4, "5": 4, "6": 2, "8": 5, "9": 4, "b": 5, "c": 4},
    {"3": 1, "4": 5, "5": 9, "6": 4, "8": 3, "9": 5, "b": 3, "c": 5}])";

events::RaceChallengeData* OpenGalleryRace(UserData& user) {
    if (!user.EventRecords()) {
        RegisterFeatureRecords(user, *DataConfig::Instance());
    }
    user.SetUnlockedLevelID(40);
    events::RaceChallengeData* race = user.RaceChallengeData();
    if (race && !race->IsActive()) {
        // Whatever day the gallery runs, the week's race has two days and a few hours left.
        const double now = VTDate::Timestamp();
        race->ActiveNewRace(now - 3600.0, now + 2 * 86400.0 + 5 * 3600.0 + 42 * 60.0, events::RaceType::Sled);
    }
    return race;
}

void SetGalleryRacers(events::RaceChallengeData& race, const char* players) {
    JsonDataPtr root;
    if (!JsonData::Parse(std::string(R"({"1": 1, "2": 1, "4": )") + players + "}", root)) {
        return;
    }
    if (events::RaceRound* round = race.GetRaceRound()) {
        round->InitWithCoder(VTDecoder(root.get()));
        for (auto& [track, player] : round->RacePlayers()) {
            player.SetGoalLevels(10);
        }
    }
}

namespace {

constexpr const char* kLost = R"([{"8": 4, "9": 4, "b": 4, "c": 4},
    {"3": 1, "4": 2, "5": 7, "6": 3, "7": true, "8": 10, "9": 1, "b": 10, "c": 1},
    {"3": 1, "4": 3, "5": 12, "6": 5, "7": true, "8": 10, "9": 2, "b": 10, "c": 2},
    {"3": 1, "4": 4, "5": 4, "6": 2, "7": true, "8": 10, "9": 3, "b": 10, "c": 3},
    {"3": 1, "4": 5, "5": 9, "6": 4, "8": 3, "9": 5, "b": 3, "c": 5}])";

using events::RCStaus;
using Prepare = std::function<void(UserData&, MainScene*)>;

constexpr int kSettleFrames = 150;

// The race in a state: `players` in a joined round (none: before the first), settled to its status.
Prepare RaceState(const char* players, std::function<void(MainScene&)> show) {
    return [players, show](UserData& user, MainScene* scene) {
        events::RaceChallengeData* race = OpenGalleryRace(user);
        if (!race) {
            return;
        }
        if (!scene) {
            race->DidAutoShow();
            if (players) {
                race->JoinNextRace();
                SetGalleryRacers(*race, players);
                race->CheckRaceStatus();
                race->DidAutoShow();
            }
            return;
        }
        if (show) {
            show(*scene);
        }
    };
}

template <class Make>
std::function<void(MainScene&)> Show(Make make, bool hiddenUI = true) {
    return [make, hiddenUI](MainScene& scene) { scene.ShowGameAlert(make(), hiddenUI); };
}

// A level's start popup (or its fail popup) for the player's next level.
std::function<void(MainScene&)> LevelPopup(bool failed) {
    return [failed](MainScene& scene) {
        auto user = DataManager::CurrentUser();
        auto game = user ? LevelLauncher::MakeGameData(user->CurrentLevelID()) : nullptr;
        if (!game) {
            return;
        }
        VTAlertBase* alert = nullptr;
        if (failed) {
            alert = GameFailAlert::Create(game, false);
        } else {
            alert = LevelEntryAlert::Create(game);
        }
        scene.ShowGameAlert(alert, true);
    };
}

// The race screen a moment after Play, the runners lining up.
Prepare NewRound() {
    return [](UserData& user, MainScene* scene) {
        events::RaceChallengeData* race = OpenGalleryRace(user);
        if (!race) {
            return;
        }
        if (!scene) {
            race->DidAutoShow();
            race->JoinNextRace();
            return;
        }
        scene->ShowGameAlert(RCMainAlert1::Create(true), true);
    };
}

void DrawRace(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        Prepare prepare;
        int frames = kSettleFrames;
    };
    const Shot shots[] = {
        {"race-start",
         RaceState(nullptr, Show([] { return RCInfoAlert::Create(events::RaceType::Sled, RCStaus::Ready, 1); }))},
        {"race-retry",
         RaceState(kLost, Show([] { return RCInfoAlert::Create(events::RaceType::Sled, RCStaus::Lose, 2); }))},
        {"race-finished",
         RaceState(kLost, Show([] { return RCInfoAlert::Create(events::RaceType::Sled, RCStaus::Finished, 3); }))},
        {"race-screen-new-round", NewRound(), 60},
        {"race-screen", RaceState(kRaceMidRound, Show([] { return RCMainAlert1::Create(false); })), 240},
        {"race-screen-preview",
         RaceState(kRaceMidRound,
                   [](MainScene& scene) {
                       RCMainAlert1* alert = RCMainAlert1::Create(false);
                       scene.ShowGameAlert(alert, true);
                       Handle<RCMainAlert1> screen(alert);
                       alert->Timers().After(alert, 2.5f, [screen] {
                           if (screen) {
                               screen->ShowPreviewReward(1, 2);
                           }
                       });
                   }),
         240},
        {"race-screen-won", RaceState(kRaceWonSecond, Show([] { return RCMainAlert1::Create(false); })), 330},
        {"race-screen-lost", RaceState(kLost, Show([] { return RCMainAlert1::Create(false); })), 240},
        {"race-help", RaceState(kRaceMidRound, Show([] { return RCHelpAlert::Create(); })), 120},
        {"race-reward", RaceState(kRaceWonSecond, [](MainScene& scene) { race_lobby::ShowRewardAlert(scene); }), 200},
        {"race-button", RaceState(kRaceMidRound, nullptr), 60},
        {"race-card-start", RaceState(nullptr, LevelPopup(false)), 90},
        {"race-card-racing", RaceState(kRaceMidRound, LevelPopup(false)), 90},
        {"race-card-won", RaceState(kRaceWonSecond, LevelPopup(false)), 90},
        {"race-card-fail", RaceState(kRaceMidRound, LevelPopup(true)), 90},
    };
    for (const Shot& shot : shots) {
        if (!context.Wants(shot.name)) {
            continue;
        }
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<LobbyGalleryScene>(textures);
            if (!scene->Build(screen, context.language, SceneType::Room, shot.prepare, error)) {
                return nullptr;
            }
            return scene;
        };
        if (!ShootScene(context, screen, "gallery events", shot.name, shot.frames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kRaceEvents("events", DrawRace);

}  // namespace
}  // namespace lb::dev
