/*
 * Drives the game in-process through a headless host, one fixed 1/60 s frame at a time, and turns
 * the recorded frames into benchmark figures. Input, waits and scene changes all come down to
 * GameRun::Step, which appends one entry per frame to the Frames record when it is given one, so
 * an index means the same frame in its time vectors. The game is wrapped in TimedApp, from which
 * Step reads the game's own share of the frame just run. The report functions then compare those
 * times with a bare loop over the same lists, with a resting frame, or with the 60 Hz frame.
 * GameRun::Start has to succeed before anything else is called on a run.
 */
#include "bench/GameRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>

#include "bake/Raster.h"
#include "bench/DriveChild.h"
#include "bench/FrameTiming.h"
#include "data/DataManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "framework/ui/VTAlertBase.h"
#include "tool/Work.h"

namespace lb::dev {

namespace {

constexpr double kStartSeconds = 4.0;
constexpr double kSceneStartSeconds = 10.0;
constexpr double kSettleSeconds = 3.0;
constexpr int kTransitionStartFrames = 30;
constexpr int kShownRestFrames = 30;  // the popup at rest after its show
// The entry chain shows its next popup within a fraction of a second of the last one's close.
constexpr double kNextPopupSeconds = 2.0;
// Bounds CloseEntryPopups, so a scene that keeps opening popups can't hold the run forever.
constexpr int kMostEntryPopups = 12;

std::optional<Image> Picture(const std::string& address) {
    auto bytes = Assets::Instance().LoadBytes(address);
    return bytes ? DecodeImage(*bytes) : std::nullopt;
}

}  // namespace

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
    // Overwritten by each Frame, so Step has to read it before it steps the host again.
    double lastCpu = 0.0;

  private:
    std::unique_ptr<HostApp> _game;
};

GameRun::GameRun() = default;
GameRun::~GameRun() = default;

// Returns false with *error set when there is no host, when pixels were asked for but there is no
// renderer, or when no current user exists after the start-up wait. A utc of zero or less leaves
// the platform's clock option untouched.
bool GameRun::Start(std::string* error, bool pixels, double utc, GameAppOptions app) {
    HostOptions options;
    options.headless = true;
    options.pixels = pixels;
    options.platform.screen = glm::vec2(kBenchScreen);
    if (utc > 0.0) {
        options.platform.utcSeconds = utc;
    }
    _host = Host::Create(options, error);
    if (!_host || (pixels && !_host->Services().renderer)) {
        *error = "no offscreen drawing surface: " + *error;
        return false;
    }
    auto timed = std::make_unique<TimedApp>(CreateGameApp(*_host, std::move(app)));
    // The pointer is taken before the wrapper is handed to the host, because `timed` is empty
    // after the move.
    _app = timed.get();
    _host->Attach(std::move(timed));
    auto hooks = RegisteredDriveHooks();
    _hooks = hooks ? hooks(*_host, 1) : MakeEngineDriveHooks();
    Wait(kStartSeconds);
    // The comma expression fills in the error and yields false, so both outcomes fit in one
    // return.
    return DataManager::CurrentUser() != nullptr || (*error = "the game did not load its player", false);
}

// All vectors of the record but `bare` grow by one entry per call; the report functions rely on
// this when they use one index across them.
void GameRun::Step(std::vector<HostEvent> events, Frames* record) {
    auto start = std::chrono::steady_clock::now();
    _host->Step(kBenchFrame, events);
    if (_host->Services().renderer) {
        // Waits for the GPU before the frame's time is taken, so that `whole` includes the
        // drawing. Without a renderer there is nothing to wait for.
        FinishGpu();
    }
    if (record) {
        record->starts.push_back(std::chrono::duration<double>(start.time_since_epoch()).count());
        record->whole.push_back(SecondsSince(start));
        record->cpu.push_back(_app->lastCpu);
        record->lists.push_back(_host->LastList());
        record->mostDrawCalls = std::max(record->mostDrawCalls, _host->LastStats().drawCalls);
        if (record->bareLoop && _host->Services().renderer) {
            // Runs after `whole` has been pushed, so the bare loop's time is not counted in the
            // game's frame.
            record->bare.push_back(record->bareLoop->Time(record->lists.back(), kBenchScreen));
        }
    }
}

// Counts game time, not wall time: 4 seconds are about 240 steps, however long those take to run.
void GameRun::Wait(double seconds, Frames* record) {
    for (double t = 0.0; t < seconds; t += kBenchFrame) {
        Step({}, record);
    }
}

void GameRun::Touch(glm::vec2 from, glm::vec2 to, Frames* record) {
    Press(from, to, record);
    Release(to, record);
}

// Takes exactly two frames. In a record that was empty before, they are frames 0 and 1, which puts
// the release at kTapFrame (2).
void GameRun::Press(glm::vec2 from, glm::vec2 to, Frames* record) {
    Step({HostEvent{HostEventKind::PointerDown, 0, from, {}}}, record);
    Step({HostEvent{HostEventKind::PointerMove, 0, to, {}}}, record);
}

void GameRun::Release(glm::vec2 at, Frames* record) {
    Step({HostEvent{HostEventKind::PointerUp, 0, at, {}}}, record);
}

void GameRun::Drag(glm::vec2 from, glm::vec2 to, int steps, Frames* record) {
    Step({HostEvent{HostEventKind::PointerDown, 0, from, {}}}, record);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the moves land at 1/4, 1/2, 3/4 and the whole way, so the last one is
        // already at `to` before the release. With 0 steps the loop is skipped and nothing is
        // divided.
        const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        Step({HostEvent{HostEventKind::PointerMove, 0, at, {}}}, record);
    }
    Release(to, record);
}

void GameRun::Back() {
    Step({HostEvent{HostEventKind::Back, 0, {}, {}}});
}

std::string GameRun::Tree() {
    return _hooks->Tree();
}

std::optional<glm::vec2> GameRun::Control(const std::string& name) {
    return _hooks->FindControl(name);
}

bool GameRun::Shot(const std::filesystem::path& file) {
    auto pixels = _host->Capture();
    std::string error;
    return pixels && WriteFileAtomically(file, EncodePng(*pixels), &error);
}

// Gives up quietly after 10 seconds of game time, so returning does not prove that the transition
// is over.
void GameRun::WaitForTransition() {
    for (double t = 0.0; LoadingScene::Instance().IsTransitioning() && t < kSceneStartSeconds; t += kBenchFrame) {
        Step();
    }
}

void GameRun::EnterScene(std::shared_ptr<SceneParam> param, double settle) {
    // Lets a transition still in progress finish first; otherwise the loop below would take it for
    // the one of the new scene.
    WaitForTransition();
    GameSceneManager::LoadScene(std::move(param));
    // The loading screen takes over within a few frames.
    for (int i = 0; i < kTransitionStartFrames && !LoadingScene::Instance().IsTransitioning(); ++i) {
        Step();
    }
    WaitForTransition();
    Wait(settle);
}

// Each round waits before it looks, giving the button time to appear. The first round without a
// button ends the loop, so with steps above zero even a scene without a story costs two settle
// waits, 6 seconds.
void GameRun::SkipPlots(int steps) {
    for (int i = 0; i < steps; ++i) {
        Wait(kSettleSeconds);
        if (auto skip = Control("SkipButton")) {
            Touch(*skip, *skip);
        } else {
            break;
        }
    }
    Wait(kSettleSeconds);
}

void GameRun::CloseEntryPopups() {
    for (int closed = 0; closed < kMostEntryPopups; ++closed) {
        double waited = 0.0;
        // The wait starts anew for each popup, since the next one comes up only some time after
        // the last was closed. Two seconds without one end the whole method.
        for (; !PopupShowing() && waited < kNextPopupSeconds; waited += kBenchFrame) {
            Step();
        }
        if (!PopupShowing()) {
            return;
        }
        Back();
        Wait(kSettleSeconds / 3);
    }
}

void BenchFail(const std::string& where, const std::string& message) {
    Diagnostics::Report(ProblemKind::Logic, "bench " + where, message);
}

Frames SceneFrames(const std::string& picture) {
    Frames frames;
    if (auto image = Picture(picture)) {
        std::string error;
        // A failure here is not reported: bareLoop stays null, and ReportScene then takes its
        // other path.
        frames.bareLoop = BareLoop::Open(*image, &error);
    }
    return frames;
}

void ReportScene(BenchContext& context, const std::string& name, const Frames& frames, const std::string& picture) {
    std::optional<std::vector<double>> bare;
    std::optional<Image> image;
    std::string error;
    // The times taken during the run count only if every frame has one; a partial set would
    // compare sums over different numbers of frames.
    if (frames.bareLoop && frames.bare.size() == frames.whole.size()) {
        bare = frames.bare;
    } else if ((image = Picture(picture))) {
        bare = TimeBareLoop(*image, frames.lists, kBenchScreen, &error);
    }
    if (!bare || frames.whole.empty()) {
        BenchFail(name, "the bare loop could not start: " + (image ? error : picture + " does not decode"));
        return;
    }
    const double whole = std::accumulate(frames.whole.begin(), frames.whole.end(), 0.0);
    const double floor = std::accumulate(bare->begin(), bare->end(), 0.0);
    std::vector<double> cpu = frames.cpu;
    std::sort(cpu.begin(), cpu.end());
    // Of 200 sorted times this takes index 198, the second longest. The empty record was turned
    // away above, so size() - 1 can't wrap around.
    const double p99 = cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)];
    context.figure(name + "_frame_ratio", floor > 0 ? whole / floor : 0.0, kMaxFrameRatio, false);
    // Set against the fixed 60 Hz frame: 0.5 ms of 16.67 ms gives 0.03, under the limit of 0.04.
    context.figure(name + "_cpu_share", p99 / kBenchFrame, kMaxCpuShare, false);
    context.figure(name + "_draw_calls", frames.mostDrawCalls, kMaxDrawCalls, false);
    context.figure(name + "_frame_ms", 1000.0 * whole / static_cast<double>(frames.whole.size()), 1e9, false);
    context.figure(name + "_bare_ms", 1000.0 * floor / static_cast<double>(bare->size()), 1e9, false);
    std::fprintf(stderr, "%s: %zu frames (monotonic %.6f to %.6f)\n", name.c_str(), frames.whole.size(),
                 frames.starts.front(), frames.starts.back() + frames.whole.back());
}

void PrintWorst(const std::string& name, const Frames& frames) {
    constexpr std::size_t kWorst = 6;
    // Sorts indices rather than times, so that each line can still name its frame and look up its
    // start.
    std::vector<std::size_t> order(frames.cpu.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t shown = std::min(kWorst, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) { return frames.cpu[a] > frames.cpu[b]; });
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t frame = order[i];
        std::fprintf(stderr, "%s: worst frame %zu: %.3f ms of the game at %.3f s (monotonic %.6f to %.6f)\n",
                     name.c_str(), frame, 1000.0 * frames.cpu[frame], static_cast<double>(frame) * kBenchFrame,
                     frames.starts[frame], frames.starts[frame] + frames.whole[frame]);
    }
}

// Takes a copy because it sorts. An even count gives the upper of the two middle values, so 1, 2,
// 3, 4 gives 3. An empty input gives 0, which ReportOpening and ReportLongest reject as a resting
// frame.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void ReportLongest(BenchContext& context, const std::string& name, const Frames& frames, std::size_t from,
                   double restingFrame) {
    // Adds no figure when no frame is left from `from` on; max_element over an empty range would
    // return an end iterator that must not be read.
    if (frames.whole.size() <= from || restingFrame <= 0) {
        return;
    }
    const auto begin = static_cast<std::ptrdiff_t>(from);
    context.figure(name + "_frames", *std::max_element(frames.whole.begin() + begin, frames.whole.end()) / restingFrame,
                   kMaxOpenFrames, false);
    context.figure(name + "_cpu_frames", *std::max_element(frames.cpu.begin() + begin, frames.cpu.end()) / kBenchFrame,
                   kMaxOpenFrames, false);
}

bool PopupShowing() {
    std::vector<VTAlertBase*> alerts;
    World::Instance().FindComponents<VTAlertBase>(alerts);
    // An alert that is in the world but inactive, itself or through a parent, does not count as
    // showing.
    return std::any_of(alerts.begin(), alerts.end(),
                       [](VTAlertBase* alert) { return alert->GetObject().ActiveInHierarchy(); });
}

void ReportOpening(BenchContext& context, const std::string& name, const Frames& frames, std::size_t shown,
                   double restingFrame) {
    // The first test also catches SIZE_MAX, the value for a popup that never came.
    if (shown >= frames.whole.size() || shown < kTapFrame || restingFrame <= 0) {
        BenchFail(name, "no popup came up within " + std::to_string(kOpenFrames) + " frames of the tap");
        return;
    }
    const auto tap = static_cast<std::ptrdiff_t>(kTapFrame);
    // One past the frame that shows the popup, so that frame is included: with shown = 3, frames 2
    // and 3 are summed.
    const auto end = static_cast<std::ptrdiff_t>(shown + 1);
    const double whole = std::accumulate(frames.whole.begin() + tap, frames.whole.begin() + end, 0.0);
    const double cpu = std::accumulate(frames.cpu.begin() + tap, frames.cpu.begin() + end, 0.0);
    context.figure(name + "_frames", whole / restingFrame, kMaxOpenFrames, false);
    context.figure(name + "_cpu_frames", cpu / kBenchFrame, kMaxOpenFrames, false);
    std::fprintf(stderr, "%s: %.3f ms of the game in %td frames (monotonic %.6f to %.6f)\n", name.c_str(), 1000.0 * cpu,
                 end - tap, frames.starts[kTapFrame], frames.starts[shown] + frames.whole[shown]);
    // The frames after the opening are judged by their longest, not their sum, since the animation
    // is meant to run over many frames.
    ReportLongest(context, name + "_show", frames, shown + 1, restingFrame);
}

[[gnu::noinline]] std::size_t TapUntilPopupShows(GameRun& run, glm::vec2 button, Frames& open) {
    run.Release(button, &open);
    for (int i = 0; i < kOpenFrames && !PopupShowing(); ++i) {
        run.Step({}, &open);
    }
    // The popup is checked after every step, so the last recorded frame is the one that brought it
    // up; this can be the release frame itself.
    return PopupShowing() ? open.whole.size() - 1 : SIZE_MAX;
}

std::size_t OpenPopup(GameRun& run, glm::vec2 button, Frames& open) {
    run.Press(button, button, &open);
    const std::size_t shown = TapUntilPopupShows(run, button, open);
    // Fills the record to 33 frames (2 of press, 1 of release, 30 more) whenever the popup came
    // up. `open` must be empty at the start for this count and for kTapFrame to hold.
    while (open.whole.size() < kTapFrame + 1 + kOpenFrames) {
        run.Step({}, &open);
    }
    return shown;
}

bool MeasureOpening(BenchContext& context, GameRun& run, const std::string& name, glm::vec2 button,
                    const std::filesystem::path& picture) {
    // A popup already up would make PopupShowing true right at the release and pass for one opened
    // by the tap.
    if (PopupShowing()) {
        BenchFail(name, "a popup is up before the tap that should open one");
        return false;
    }
    Frames open;
    const std::size_t shown = OpenPopup(run, button, open);
    // A record of its own, begun after the show has played out, so that its median is the popup at
    // rest. The picture is taken afterwards and stays out of both records.
    Frames rest;
    for (int i = 0; i < kShownRestFrames; ++i) {
        run.Step({}, &rest);
    }
    run.Shot(picture);
    ReportOpening(context, name, open, shown, Median(rest.whole));
    run.Back();
    run.Wait(kSettleSeconds);
    return shown != SIZE_MAX;
}

glm::vec2 ScreenOf(glm::vec2 world) {
    return World::Instance().Screen().WorldToScreen(world);
}

glm::vec2 ScreenOf(const Object& object) {
    return ScreenOf(object.HasRect() ? object.LocalToWorld(object.LocalRect().Center()) : object.WorldPosition());
}

}  // namespace lb::dev
