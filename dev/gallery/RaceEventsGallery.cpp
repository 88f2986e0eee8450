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

// The players of a round in its saved form: the player on track 1, four opponents after (a first round, whose
// goal is 10).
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
    events::RaceRound* round = race.GetRaceRound();
    if (!round) {
        return;
    }
    // The round keeps its number: only its players are replaced.
    JsonDataPtr root;
    if (!JsonData::Parse(
            std::string(R"({"1": 1, "2": )") + std::to_string(round->RoundID()) + R"(, "4": )" + players + "}", root)) {
        return;
    }
    {
        round->InitWithCoder(VTDecoder(root.get()));
        const int goal = round->GoalLevels(race_lobby::Configs());
        for (auto& [track, player] : round->RacePlayers()) {
            player.SetGoalLevels(goal);
        }
    }
}

namespace {

// The first round won outright, then the second lost: three opponents crossed first.
constexpr const char* kWonFirst = R"([{"7": true, "8": 10, "9": 1, "b": 10, "c": 1},
    {"3": 1, "4": 2, "5": 7, "6": 3, "8": 6, "9": 2, "b": 6, "c": 2},
    {"3": 1, "4": 3, "5": 12, "6": 5, "8": 5, "9": 3, "b": 5, "c": 3},
    {"3": 1, "4": 4, "5": 4, "6": 2, "8": 3, "9": 4, "b": 3, "c": 4},
    {"3": 1, "4": 5, "5": 9, "6": 4, "8": 2, "9": 5, "b": 2, "c": 5}])";
constexpr const char* kLost = R"([{"8": 6, "9": 4, "b": 6, "c": 4},
    {"3": 1, "4": 2, "5": 7, "6": 3, "7": true, "8": 15, "9": 1, "b": 15, "c": 1},
    {"3": 1, "4": 3, "5": 12, "6": 5, "7": true, "8": 15, "9": 2, "b": 15, "c": 2},
    {"3": 1, "4": 4, "5": 4, "6": 2, "7": true, "8": 15, "9": 3, "b": 15, "c": 3},
    {"3": 1, "4": 5, "5": 9, "6": 4, "8": 3, "9": 5, "b": 3, "c": 5}])";

using events::RCStaus;
using Prepare = std::function<void(UserData&, MainScene*)>;

constexpr int kSettleFrames = 150;

// The race in a state: `players` in a joined round (none: before the first), settled to its status; from
// round 2 on, the rounds before it were won first and their boxes claimed.
Prepare RaceState(const char* players, std::function<void(MainScene&)> show, int roundID = 1) {
    return [players, show, roundID](UserData& user, MainScene* scene) {
        events::RaceChallengeData* race = OpenGalleryRace(user);
        if (!race) {
            return;
        }
        if (!scene) {
            race->DidAutoShow();
            for (int won = 1; players && won < roundID; ++won) {
                race->JoinNextRace();
                SetGalleryRacers(*race, kWonFirst);
                race->CheckRaceStatus();
                race->ClaimReward(false);
            }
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

// The record's own invitation (a retry after a lost round) or its finished popup, titled with the round shown.
RCInfoAlert* RaceInfo(bool finished) {
    auto user = DataManager::CurrentUser();
    events::RaceChallengeData* race = user ? user->RaceChallengeData() : nullptr;
    if (!race) {
        return nullptr;
    }
    return RCInfoAlert::Create(race->GetRaceType(), finished ? RCStaus::Finished : race->InfoStaus(),
                               race->DisplayRoundID());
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
        {"race-retry", RaceState(kLost, Show([] { return RaceInfo(false); }), 2)},
        {"race-finished", RaceState(kLost, Show([] { return RaceInfo(true); }), 2)},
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
        {"race-screen-lost", RaceState(kLost, Show([] { return RCMainAlert1::Create(false); }), 2), 240},
        {"race-help", RaceState(kRaceMidRound, Show([] { return RCHelpAlert::Create(); })), 120},
        {"race-reward", RaceState(kRaceWonSecond, [](MainScene& scene) { race_lobby::ShowRewardAlert(scene); }), 200},
        {"race-button", RaceState(kRaceMidRound, nullptr), 60},
        {"race-card-start", RaceState(nullptr, LevelPopup(false)), 90},
        {"race-card-racing", RaceState(kRaceMidRound, LevelPopup(false)), 90},
        {"race-card-won", RaceState(kRaceWonSecond, LevelPopup(false)), 90},
        {"race-card-fail", RaceState(kRaceMidRound, LevelPopup(true)), 90},
        {"race-card-lost", RaceState(kLost, LevelPopup(false), 2), 90},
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
