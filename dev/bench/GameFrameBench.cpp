// Benchmark "game": the real game at 1920x1080 through the real renderer offscreen. The busiest lobby (the room
// scene of a player far into the game in a furnished room of the last building, with its HUD and buttons) and a
// 9x11 board during a rainbow swapped with a rainbow, each beside the bare GL loop filling the same frames' quads
// in the same run; and the longest frame around the first opening of a popup and around the first use of an
// effect.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchPlayers.h"
#include "bench/DriveChild.h"
#include "bench/GameRun.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTButton.h"
#include "lobby/MainLayer.h"
#include "lobby/MainScene.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tool/Registry.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace lb::dev {
namespace {

constexpr double kSettleSeconds = 3.0;
constexpr int kEntrySteps = 8;
constexpr int kLobbyFrames = 180;
constexpr double kMixSeconds = 4.0;
constexpr double kRestingSeconds = 1.0;
constexpr double kMidEffectSeconds = 0.6;  // the picture of the mix
constexpr double kBoardStartSeconds = 10.0;
// A player far into the game: every lobby button is unlocked, the counters are long numbers.
constexpr int kFarLevel = 1760;
constexpr int kFarCoins = 123450;
// The busiest room of the last building: the great hall, the most pieces and the most kinds of them.
constexpr int kBusiestBuilding = 8;
constexpr int kBusiestRoom = 6;
constexpr const char* kPopupButton = "SettingsButton";
// The bare loop's one texture for the lobby: a full-screen picture of the game.
constexpr const char* kLobbyPicture = "Webp/LoadingSceneBg/1.bytes";

// 9 rows of 11 tiles, pieces of six colours, and two rainbows side by side in the middle row.
constexpr const char* kRainbowLevel = R"({"3":30,"6":"1=60","4":[1,2,3,4,5,6],"5":[{"1":"0,0","2":{
"0":"1,1,1,1,1,1,1,1,1,1,1","1":"3,3,3,3,3,3,3,3,3,3,3","2":"3,3,3,3,3,3,3,3,3,3,3",
"3":"3,3,3,3,3,3,3,3,3,3,3","4":"3,3,3,3,3,3,3,3,3,3,3","5":"3,3,3,3,3,3,3,3,3,3,3",
"6":"3,3,3,3,3,3,3,3,3,3,3","7":"3,3,3,3,3,3,3,3,3,3,3","8":"3,3,3,3,3,3,3,3,3,3,3"},
"3":{"4":",,,,,1#5=5,1#5=5,,,,"}}]})";

void Fail(const std::string& message) {
    BenchFail("game", message);
}

// The busiest lobby: a furnished room of the last building, its plot skipped, at rest. `events`: every live
// event and offer running besides, their buttons in the columns.
bool EnterBusiestLobby(GameRun& run, bool events = false) {
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(kFarLevel);
    user->CoinData()->Add(kFarCoins, true);
    if (!StandInFurnishedRoom(kBusiestBuilding, kBusiestRoom)) {
        Fail("main room " + std::to_string(kBusiestBuilding) + "_" + std::to_string(kBusiestRoom) +
             " is not configured");
        return false;
    }
    if (events) {
        if (const std::string missing = StartEveryLobbyEvent(); !missing.empty()) {
            BenchFail("events", "these did not start: " + missing);
            return false;
        }
    }
    run.EnterScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    run.SkipPlots(kEntrySteps);
    run.CloseEntryPopups();
    return true;
}

std::optional<glm::vec2> PopupButton(GameRun& run) {
    auto button = run.Control(kPopupButton);
    if (!button) {
        Fail(std::string("the lobby shows no '") + kPopupButton + "' button to open a popup with");
        return std::nullopt;
    }
    if (PopupShowing()) {
        Fail("a popup is up in the lobby before the tap that should open one");
        return std::nullopt;
    }
    return button;
}

// The first opening loads what the popup shows; the second finds it loaded, so the two tell loading from building.
constexpr const char* kOpenings[] = {"popup_open", "popup_reopen"};

bool BenchLobby(BenchContext& context, GameRun& run, const std::filesystem::path& folder) {
    if (!EnterBusiestLobby(run)) {
        return false;
    }
    run.Shot(folder / "lobby.png");
    Frames lobby = SceneFrames(kLobbyPicture);
    for (int i = 0; i < kLobbyFrames; ++i) {
        run.Step({}, &lobby);
    }
    ReportScene(context, "lobby", lobby, kLobbyPicture);

    auto button = PopupButton(run);
    if (!button) {
        return false;
    }
    for (const char* name : kOpenings) {
        MeasureOpening(context, run, name, *button, folder / (std::string(name) + ".png"));
    }
    return true;
}

bool BenchBoard(BenchContext& context, GameRun& run, const std::filesystem::path& folder) {
    auto cfg = std::make_shared<LevelCfg>(1, kRainbowLevel, LevelType::Main);
    if (!LevelLauncher::ReplaceGameScene(LevelLauncher::MakeGameData(cfg))) {
        Fail("the rainbow board could not be opened");
        return false;
    }
    GameScene* scene = nullptr;
    for (double t = 0.0; t < kBoardStartSeconds; t += kBenchFrame) {
        run.Step();
        scene = GameScene::Current();
        if (scene && !LoadingScene::Instance().IsTransitioning() && scene->IsTouchEnabled()) {
            break;
        }
        scene = nullptr;
    }
    TilePageLayer* board = scene ? scene->GetTilePageLayer() : nullptr;
    if (!board) {
        Fail("the rainbow board did not take touches within 10 s");
        return false;
    }
    run.Wait(kSettleSeconds);
    auto at = [&](int row, int col) {
        return World::Instance().Screen().WorldToScreen(board->GetTilePositionToWorldSpace(row, col));
    };
    std::vector<const ElementData*> rainbows;
    for (const auto& [key, element] : board->TilePage()->ElementDatas()) {
        if (element && element->IsEffectRainbow()) {
            rainbows.push_back(element.get());
        }
    }
    if (rainbows.size() != 2 || !rainbows[0]->IsNearByWith(rainbows[1])) {
        Fail("the rainbow board does not show its two rainbows side by side");
        return false;
    }
    // The board at rest is timed as the mix is, each frame followed by the bare loop, for the first effect's figure.
    Frames resting = SceneFrames(LevelLauncher::kBackground);
    run.Wait(kRestingSeconds, &resting);
    Frames mix = SceneFrames(LevelLauncher::kBackground);
    run.Touch(at(rainbows[0]->Row(), rainbows[0]->Col()), at(rainbows[1]->Row(), rainbows[1]->Col()), &mix);
    for (double t = 0.0; t < kMixSeconds; t += kBenchFrame) {
        run.Step({}, &mix);
        if (std::abs(t - kMidEffectSeconds) < kBenchFrame / 2) {
            run.Shot(folder / "rainbow-mix.png");
        }
    }
    // The effect's first use: the swap and the half second after it.
    Frames first;
    const auto firstFrames = static_cast<std::ptrdiff_t>(std::min<std::size_t>(mix.whole.size(), kOpenFrames));
    first.whole.assign(mix.whole.begin(), mix.whole.begin() + firstFrames);
    first.cpu.assign(mix.cpu.begin(), mix.cpu.begin() + firstFrames);
    ReportLongest(context, "first_effect", first, 0, Median(resting.whole));
    ReportScene(context, "board", mix, LevelLauncher::kBackground);
    PrintWorst("board", mix);
    return true;
}

void BenchGame(BenchContext& context) {
    auto folder = FreshBenchFolder("game");
    GameRun run;
    std::string error;
    if (!run.Start(&error)) {
        Fail(error);
        return;
    }
    if (BenchLobby(context, run, folder)) {
        BenchBoard(context, run, folder);
    }
    std::fprintf(stderr, "game: pictures in %s\n", folder.c_str());
}

const BenchRegistrar kGame("game", BenchGame);

// Benchmark "events": the busiest lobby with every live event and offer running, their buttons in the side
// columns and their count-downs ticking; then each event's popup opened from its button, twice (the second
// opening finds loaded what the first loaded). The clock is a day of the holiday sale around the new year,
// inside the sticker album's window.
constexpr double kEventsUtc = 1798632000.0;  // Wednesday 30 December 2026, 12:00 UTC

struct EventOpening {
    const char* name;
    MainButtonTag tag;
};
constexpr EventOpening kEventOpenings[] = {
    {"sticker_album", MainButtonTag::StickerEvent}, {"race", MainButtonTag::RaceChallenge},
    {"super_rainbow", MainButtonTag::SuperRainbow}, {"piggy_bank", MainButtonTag::PiggyBank},
    {"special_offer", MainButtonTag::SpecialOffer}, {"holiday_sale", MainButtonTag::HolidaySale},
    {"mystery_gift", MainButtonTag::MysterGift},
};

// The busiest lobby with every event running, on the events' day; its HUD, or null (reported under `bench`).
MainLayer* EnterEventsLobby(GameRun& run, bool pixels, const char* bench) {
    std::string error;
    if (!run.Start(&error, pixels, kEventsUtc)) {
        BenchFail(bench, error);
        return nullptr;
    }
    if (!EnterBusiestLobby(run, true)) {
        return nullptr;
    }
    MainScene* scene = World::Instance().FindComponent<MainScene>();
    MainLayer* hud = scene ? scene->GetMainLayer() : nullptr;
    if (!hud) {
        BenchFail(bench, "the lobby shows no HUD");
    }
    return hud;
}

// Each event's popup opened from its button, twice: `open` gets the button's screen point and the opening's name
// ("sticker_album_open", "sticker_album_reopen", ...) and closes the popup again.
template <class Open>
void OpenEachEventPopup(GameRun& run, MainLayer& hud, const char* bench, Open open) {
    for (const EventOpening& opening : kEventOpenings) {
        VTButton* button = hud.FeatureButton(opening.tag);
        if (!button || !button->GetObject().ActiveInHierarchy()) {
            BenchFail(bench, std::string("the lobby shows no button for ") + opening.name);
            continue;
        }
        const glm::vec2 at = ScreenOf(button->GetObject());
        for (const char* time : {"_open", "_reopen"}) {
            open(at, opening.name + std::string(time));
            run.CloseEntryPopups();
        }
    }
}

void BenchEvents(BenchContext& context) {
    auto folder = FreshBenchFolder("events");
    GameRun run;
    MainLayer* hud = EnterEventsLobby(run, true, "events");
    if (!hud) {
        return;
    }
    run.Shot(folder / "lobby-events.png");
    Frames lobby = SceneFrames(kLobbyPicture);
    for (int i = 0; i < kLobbyFrames; ++i) {
        run.Step({}, &lobby);
    }
    ReportScene(context, "events_lobby", lobby, kLobbyPicture);
    PrintWorst("events_lobby", lobby);
    OpenEachEventPopup(run, *hud, "events", [&](glm::vec2 at, const std::string& name) {
        MeasureOpening(context, run, name, at, folder / (name + ".png"));
    });
    std::fprintf(stderr, "events: pictures in %s\n", folder.c_str());
}

const BenchRegistrar kEvents("events", BenchEvents);

// The game's own work from the tap to the first frame that shows the popup, in 60 Hz frames, as
// `NAME_headless_cpu_frames`; false when none came up.
bool ReportHeadlessOpening(BenchContext& context, const std::string& name, const Frames& open, std::size_t shown) {
    if (shown >= open.cpu.size()) {
        BenchFail(name, "no popup came up within " + std::to_string(kOpenFrames) + " frames of the tap");
        return false;
    }
    const auto tap = open.cpu.begin() + static_cast<std::ptrdiff_t>(kTapFrame);
    const double cpu = std::accumulate(tap, open.cpu.begin() + static_cast<std::ptrdiff_t>(shown + 1), 0.0);
    context.figure(name + "_headless_cpu_frames", cpu / kBenchFrame, kMaxOpenFrames, false);
    return true;
}

// Benchmark "popup": the openings of "game" without drawing, the game's own work alone. Quick enough to run under
// a profiler that counts instructions: `valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*TapUntilPopupShows*' loftbook-dev bench --only popup` leaves a profile of each opening.
void BenchPopup(BenchContext& context) {
    GameRun run;
    std::string error;
    if (!run.Start(&error, false)) {
        Fail(error);
        return;
    }
    EnterBusiestLobby(run);
    auto button = PopupButton(run);
    if (!button) {
        return;
    }
    for (const std::string name : kOpenings) {
        Frames open;
        const std::size_t shown = OpenPopup(run, *button, open);
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        if (!ReportHeadlessOpening(context, name, open, shown)) {
            return;
        }
        run.Back();
        run.Wait(kSettleSeconds);
    }
}

const BenchRegistrar kPopup("popup", BenchPopup);

// Benchmark "event_popups": the openings of "events" without drawing, for the same profiler (a profile of each
// event's opening and reopening).
void BenchEventPopups(BenchContext& context) {
    GameRun run;
    MainLayer* hud = EnterEventsLobby(run, false, "event_popups");
    if (!hud) {
        return;
    }
    OpenEachEventPopup(run, *hud, "event_popups", [&](glm::vec2 at, const std::string& name) {
        Frames open;
        const std::size_t shown = OpenPopup(run, at, open);
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        ReportHeadlessOpening(context, name, open, shown);
        run.Back();
        run.Wait(kSettleSeconds);
    });
}

const BenchRegistrar kEventPopups("event_popups", BenchEventPopups);

}  // namespace
}  // namespace lb::dev
