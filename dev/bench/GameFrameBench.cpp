// Benchmark "game": the real game at 1920x1080 through the real renderer offscreen. The busiest lobby (the room
// scene of a player far into the game, with its HUD and buttons) and a 9x11 board during a rainbow swapped with a
// rainbow, each beside the bare GL loop filling the same frames' quads in the same run; and the longest frame
// around the first opening of a popup and around the first use of an effect.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/Host.h"
#include "bake/Raster.h"
#include "bench/DriveChild.h"
#include "bench/FrameTiming.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/DriveHooks.h"
#include "economy/DelayedBalance.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTAlertBase.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "tool/Registry.h"
#include "tool/Work.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace lb::dev {
namespace {

constexpr glm::ivec2 kScreen{1920, 1080};
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStartSeconds = 4.0;
constexpr double kSettleSeconds = 3.0;
constexpr int kEntrySteps = 8;
constexpr int kLobbyFrames = 180;
constexpr int kOpenFrames = 30;       // a popup's show animation is over within half a second
constexpr int kShownRestFrames = 30;  // the popup at rest after its show
constexpr std::size_t kTapFrame = 2;  // a touch is down, move, up: a button acts on the release
constexpr double kMixSeconds = 4.0;
constexpr double kRestingSeconds = 1.0;
constexpr double kMidEffectSeconds = 0.6;  // the picture of the mix
constexpr double kBoardStartSeconds = 10.0;
// A player far into the game: every lobby button is unlocked, the counters are long numbers.
constexpr int kFarLevel = 300;
constexpr int kFarCoins = 123450;
constexpr const char* kPopupButton = "SettingsButton";
// Floors: the whole frame against the bare loop, the 99th percentile of update and draw-list building in a
// 60 Hz frame, draw calls in the busiest frame, and the longest frame around an opening in 60 Hz frames.
constexpr double kMaxFrameRatio = 1.3;
constexpr double kMaxCpuShare = 0.06;
constexpr double kMaxDrawCalls = 30;
constexpr double kMaxOpenFrames = 2;

// 9 rows of 11 tiles, pieces of six colours, and two rainbows side by side in the middle row.
constexpr const char* kRainbowLevel = R"({"3":30,"6":"1=60","4":[1,2,3,4,5,6],"5":[{"1":"0,0","2":{
"0":"1,1,1,1,1,1,1,1,1,1,1","1":"3,3,3,3,3,3,3,3,3,3,3","2":"3,3,3,3,3,3,3,3,3,3,3",
"3":"3,3,3,3,3,3,3,3,3,3,3","4":"3,3,3,3,3,3,3,3,3,3,3","5":"3,3,3,3,3,3,3,3,3,3,3",
"6":"3,3,3,3,3,3,3,3,3,3,3","7":"3,3,3,3,3,3,3,3,3,3,3","8":"3,3,3,3,3,3,3,3,3,3,3"},
"3":{"4":",,,,,1#5=5,1#5=5,,,,"}}]})";

// The game's frames, with the time of the game's own work (update and draw-list building) kept apart.
class TimedApp final : public HostApp {
  public:
    explicit TimedApp(std::unique_ptr<HostApp> game) : _game(std::move(game)) {}
    void Start() override { _game->Start(); }
    void OnEvent(const HostEvent& event) override { _game->OnEvent(event); }
    void Frame(double realSeconds, DrawList& list) override {
        const double start = ThreadSeconds();
        _game->Frame(realSeconds, list);
        lastCpu = ThreadSeconds() - start;
    }
    void OnClose() override { _game->OnClose(); }
    double lastCpu = 0.0;

  private:
    std::unique_ptr<HostApp> _game;
};

// Frames as measured: the whole frame (the GPU's work included), the game's own part, and the lists drawn.
struct Frames {
    std::vector<double> whole;
    std::vector<double> cpu;
    std::vector<double> starts;  // on the monotonic clock, to find a frame in a profiler's record
    std::vector<DrawList> lists;
    int mostDrawCalls = 0;
};

class GameRun {
  public:
    bool Start(std::string* error, bool pixels = true) {
        HostOptions options;
        options.headless = true;
        options.pixels = pixels;
        options.platform.screen = glm::vec2(kScreen);
        _host = Host::Create(options, error);
        if (!_host || (pixels && !_host->Services().renderer)) {
            *error = "no offscreen drawing surface: " + *error;
            return false;
        }
        auto app = std::make_unique<TimedApp>(CreateGameApp(*_host));
        _app = app.get();
        _host->Attach(std::move(app));
        auto hooks = RegisteredDriveHooks();
        _hooks = hooks ? hooks(*_host, 1) : MakeEngineDriveHooks();
        Wait(kStartSeconds);
        return DataManager::CurrentUser() != nullptr || (*error = "the game did not load its player", false);
    }

    void Step(std::vector<HostEvent> events = {}, Frames* record = nullptr) {
        auto start = std::chrono::steady_clock::now();
        _host->Step(kFrame, events);
        if (_host->Services().renderer) {
            FinishGpu();
        }
        if (record) {
            record->starts.push_back(std::chrono::duration<double>(start.time_since_epoch()).count());
            record->whole.push_back(SecondsSince(start));
            record->cpu.push_back(_app->lastCpu);
            record->lists.push_back(_host->LastList());
            record->mostDrawCalls = std::max(record->mostDrawCalls, _host->LastStats().drawCalls);
        }
    }
    void Wait(double seconds, Frames* record = nullptr) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            Step({}, record);
        }
    }
    // A touch from `from` to `to` as a finger makes it: down, one move, up.
    void Touch(glm::vec2 from, glm::vec2 to, Frames* record = nullptr) {
        Press(from, to, record);
        Release(to, record);
    }
    void Press(glm::vec2 from, glm::vec2 to, Frames* record = nullptr) {
        Step({HostEvent{HostEventKind::PointerDown, 0, from, {}}}, record);
        Step({HostEvent{HostEventKind::PointerMove, 0, to, {}}}, record);
    }
    void Release(glm::vec2 at, Frames* record = nullptr) {
        Step({HostEvent{HostEventKind::PointerUp, 0, at, {}}}, record);
    }
    void Back() { Step({HostEvent{HostEventKind::Back, 0, {}, {}}}); }
    std::string Tree() { return _hooks->Tree(); }
    std::optional<glm::vec2> Control(const std::string& name) { return _hooks->FindControl(name); }
    bool Shot(const std::filesystem::path& file) {
        auto pixels = _host->Capture();
        std::string error;
        return pixels && WriteFileAtomically(file, EncodePng(*pixels), &error);
    }
    void WaitForTransition() {
        for (double t = 0.0; LoadingScene::Instance().IsTransitioning() && t < kBoardStartSeconds; t += kFrame) {
            Step();
        }
    }

  private:
    std::unique_ptr<Host> _host;
    TimedApp* _app = nullptr;
    std::unique_ptr<DriveHooks> _hooks;
};

void Fail(const std::string& message) {
    Diagnostics::Report(ProblemKind::Logic, "bench game", message);
}

std::optional<Image> Picture(const std::string& address) {
    auto bytes = Assets::Instance().LoadBytes(address);
    return bytes ? DecodeImage(*bytes) : std::nullopt;
}

// The figures of one scene: its frames beside the bare loop over the same lists.
void Report(BenchContext& context, const std::string& name, const Frames& frames, const std::string& picture) {
    auto image = Picture(picture);
    std::string error;
    auto bare = image ? TimeBareLoop(*image, frames.lists, kScreen, &error) : std::nullopt;
    if (!bare || frames.whole.empty()) {
        Fail(name + ": the bare loop could not start: " + (image ? error : picture + " does not decode"));
        return;
    }
    const double whole = std::accumulate(frames.whole.begin(), frames.whole.end(), 0.0);
    const double floor = std::accumulate(bare->begin(), bare->end(), 0.0);
    std::vector<double> cpu = frames.cpu;
    std::sort(cpu.begin(), cpu.end());
    const double p99 = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
    context.figure(name + "_frame_ratio", floor > 0 ? whole / floor : 0.0, kMaxFrameRatio, false);
    context.figure(name + "_cpu_share", p99 / kFrame, kMaxCpuShare, false);
    context.figure(name + "_draw_calls", frames.mostDrawCalls, kMaxDrawCalls, false);
    context.figure(name + "_frame_ms", 1000.0 * whole / static_cast<double>(frames.whole.size()), 1e9, false);
    context.figure(name + "_bare_ms", 1000.0 * floor / static_cast<double>(bare->size()), 1e9, false);
}

// The frames that make the 99th percentile: the longest of the game's own work, with when they ran (game seconds
// after the first recorded frame, and on the monotonic clock for `perf script --time`).
void PrintWorst(const std::string& name, const Frames& frames) {
    constexpr std::size_t kWorst = 6;
    std::vector<std::size_t> order(frames.cpu.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t shown = std::min(kWorst, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) { return frames.cpu[a] > frames.cpu[b]; });
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t frame = order[i];
        std::fprintf(stderr, "%s: worst frame %zu: %.3f ms of the game at %.3f s (monotonic %.6f to %.6f)\n",
                     name.c_str(), frame, 1000.0 * frames.cpu[frame], static_cast<double>(frame) * kFrame,
                     frames.starts[frame], frames.starts[frame] + frames.whole[frame]);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The longest frame of a stretch: the whole frame in frames of the same scene at rest (software drawing may not
// reach 60 Hz at all), and the game's own part in 60 Hz frames.
void ReportLongest(BenchContext& context, const std::string& name, const Frames& frames, std::size_t from,
                   double restingFrame) {
    if (frames.whole.size() <= from || restingFrame <= 0) {
        return;
    }
    const auto begin = static_cast<std::ptrdiff_t>(from);
    context.figure(name + "_frames", *std::max_element(frames.whole.begin() + begin, frames.whole.end()) / restingFrame,
                   kMaxOpenFrames, false);
    context.figure(name + "_cpu_frames", *std::max_element(frames.cpu.begin() + begin, frames.cpu.end()) / kFrame,
                   kMaxOpenFrames, false);
}

bool PopupShowing() {
    std::vector<VTAlertBase*> alerts;
    World::Instance().FindComponents<VTAlertBase>(alerts);
    return !alerts.empty();
}

// An opening: from the frame that takes the tap to the end of the first frame that draws the popup, in frames of
// the popup at rest (what the screen then shows costs that much to draw whatever the opening did), and the game's
// own part of it in 60 Hz frames; then the longest frame of the rest of its show.
void ReportOpening(BenchContext& context, const std::string& name, const Frames& frames, std::size_t shown,
                   double restingFrame) {
    if (shown >= frames.whole.size() || shown < kTapFrame || restingFrame <= 0) {
        Fail(name + ": no popup came up within " + std::to_string(kOpenFrames) + " frames of the tap");
        return;
    }
    const auto tap = static_cast<std::ptrdiff_t>(kTapFrame);
    const auto end = static_cast<std::ptrdiff_t>(shown + 1);
    const double whole = std::accumulate(frames.whole.begin() + tap, frames.whole.begin() + end, 0.0);
    const double cpu = std::accumulate(frames.cpu.begin() + tap, frames.cpu.begin() + end, 0.0);
    context.figure(name + "_frames", whole / restingFrame, kMaxOpenFrames, false);
    context.figure(name + "_cpu_frames", cpu / kFrame, kMaxOpenFrames, false);
    std::fprintf(stderr, "%s: %.3f ms of the game in %td frames (monotonic %.6f to %.6f)\n", name.c_str(), 1000.0 * cpu,
                 end - tap, frames.starts[kTapFrame], frames.starts[shown] + frames.whole[shown]);
    ReportLongest(context, name + "_show", frames, shown + 1, restingFrame);
}

// The busiest lobby, its plot skipped, at rest.
void EnterBusiestLobby(GameRun& run) {
    auto user = DataManager::CurrentUser();
    user->SetUnlockedLevelID(kFarLevel);
    user->CoinData()->Add(kFarCoins, true);
    run.WaitForTransition();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    run.Wait(kSettleSeconds);
    run.WaitForTransition();
    for (int i = 0; i < kEntrySteps; ++i) {
        run.Wait(kSettleSeconds);
        if (auto skip = run.Control("SkipButton")) {
            run.Touch(*skip, *skip);
        } else {
            break;
        }
    }
    run.Wait(kSettleSeconds);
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

// The release of the tap and the frames up to the first that shows the popup (at most kOpenFrames): a function of
// its own so that a profiler can count these frames alone (callgrind's --toggle-collect). The frame that shows
// it, or SIZE_MAX.
[[gnu::noinline]] std::size_t TapUntilPopupShows(GameRun& run, glm::vec2 button, Frames& open) {
    run.Release(button, &open);
    for (int i = 0; i < kOpenFrames && !PopupShowing(); ++i) {
        run.Step({}, &open);
    }
    return PopupShowing() ? open.whole.size() - 1 : SIZE_MAX;
}

// Opens the popup by a tap and lets its show play out; the frame that first showed it, or SIZE_MAX.
std::size_t OpenPopup(GameRun& run, glm::vec2 button, Frames& open) {
    run.Press(button, button, &open);
    const std::size_t shown = TapUntilPopupShows(run, button, open);
    while (open.whole.size() < kTapFrame + 1 + kOpenFrames) {
        run.Step({}, &open);
    }
    return shown;
}

// The first opening loads what the popup shows; the second finds it loaded, so the two tell loading from building.
constexpr const char* kOpenings[] = {"popup_open", "popup_reopen"};

bool BenchLobby(BenchContext& context, GameRun& run, const std::filesystem::path& folder) {
    EnterBusiestLobby(run);
    run.Shot(folder / "lobby.png");
    Frames lobby;
    for (int i = 0; i < kLobbyFrames; ++i) {
        run.Step({}, &lobby);
    }
    Report(context, "lobby", lobby, "Webp/LoadingSceneBg/1.bytes");

    auto button = PopupButton(run);
    if (!button) {
        return false;
    }
    for (const char* name : kOpenings) {
        Frames open;
        const std::size_t shown = OpenPopup(run, *button, open);
        Frames rest;
        for (int i = 0; i < kShownRestFrames; ++i) {
            run.Step({}, &rest);
        }
        run.Shot(folder / (std::string(name) + ".png"));
        ReportOpening(context, name, open, shown, Median(rest.whole));
        run.Back();
        run.Wait(kSettleSeconds);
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
    for (double t = 0.0; t < kBoardStartSeconds; t += kFrame) {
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
    Frames resting;
    run.Wait(kRestingSeconds, &resting);
    Frames mix;
    run.Touch(at(rainbows[0]->Row(), rainbows[0]->Col()), at(rainbows[1]->Row(), rainbows[1]->Col()), &mix);
    for (double t = 0.0; t < kMixSeconds; t += kFrame) {
        run.Step({}, &mix);
        if (std::abs(t - kMidEffectSeconds) < kFrame / 2) {
            run.Shot(folder / "rainbow-mix.png");
        }
    }
    // The effect's first use: the swap and the half second after it.
    Frames first;
    const auto firstFrames = static_cast<std::ptrdiff_t>(std::min<std::size_t>(mix.whole.size(), kOpenFrames));
    first.whole.assign(mix.whole.begin(), mix.whole.begin() + firstFrames);
    first.cpu.assign(mix.cpu.begin(), mix.cpu.begin() + firstFrames);
    ReportLongest(context, "first_effect", first, 0, Median(resting.whole));
    Report(context, "board", mix, LevelLauncher::kBackground);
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
        if (shown >= open.cpu.size()) {
            Fail(name + ": no popup came up within " + std::to_string(kOpenFrames) + " frames of the tap");
            return;
        }
        const auto tap = open.cpu.begin() + static_cast<std::ptrdiff_t>(kTapFrame);
        const double cpu = std::accumulate(tap, open.cpu.begin() + static_cast<std::ptrdiff_t>(shown + 1), 0.0);
        context.figure(name + "_headless_cpu_frames", cpu / kFrame, kMaxOpenFrames, false);
        run.Back();
        run.Wait(kSettleSeconds);
    }
}

const BenchRegistrar kPopup("popup", BenchPopup);

}  // namespace
}  // namespace lb::dev
