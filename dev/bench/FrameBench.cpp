// Benchmark "frame": the kit scene (bench/FrameScene.h) at 1920x1080, drawn by the real renderer offscreen,
// beside a bare GL loop that fills the same quads in the same run.

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Host.h"
#include "bench/DriveChild.h"
#include "bench/FrameScene.h"
#include "bench/FrameTiming.h"
#include "engine/core/Diagnostics.h"
#include "engine/render/gl/GlBaseline.h"
#include "tool/Allocations.h"
#include "tool/Registry.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

constexpr glm::ivec2 kScreen{1920, 1080};
constexpr int kWarmFrames = 30;
// The game's frames and the bare loop's take turns, a round of each at a time, so that a change in the machine's
// load falls on both alike; the ratio is the median of the rounds' ratios.
constexpr int kRounds = 20;
constexpr int kRoundFrames = 12;
constexpr int kCountedFrames = 60;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Floors: draw calls, the share of a 60 Hz frame spent on update and draw-list building, and the whole
// frame against the bare loop.
constexpr double kMaxDrawCalls = 20;
constexpr double kMaxCpuShare = 0.03;
constexpr double kMaxFrameRatio = 1.3;

class SceneApp final : public HostApp {
  public:
    explicit SceneApp(std::unique_ptr<FrameScene> scene) : _scene(std::move(scene)) {}
    void Frame(double realSeconds, DrawList& list) override { cpuSeconds += _scene->Frame(realSeconds, list); }
    double cpuSeconds = 0;

  private:
    std::unique_ptr<FrameScene> _scene;
};

// Seconds a frame of `frame` takes over one round.
double TimeRound(const std::function<void()>& frame) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRoundFrames; ++i) {
        frame();
        FinishGpu();  // the GPU's work counts, not just handing it over
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRoundFrames;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

void BenchFrame(BenchContext& context) {
    HostOptions options;
    options.headless = true;
    options.pixels = true;
    options.platform.screen = glm::vec2(kScreen);
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host || !host->Services().renderer) {
        Diagnostics::Report(ProblemKind::Logic, "bench frame", "no offscreen drawing surface: " + error);
        return;
    }
    auto scene = MakeFrameScene(*host->Services().textures, *host->Services().text, &error);
    if (!scene) {
        Diagnostics::Report(ProblemKind::MissingAsset, "bench frame", error);
        return;
    }
    auto picture = FrameScenePicture(&error);
    auto baseline = picture ? GlBaseline::Create(*picture, &error) : nullptr;
    if (!baseline) {
        Diagnostics::Report(ProblemKind::Logic, "bench frame", "the bare loop could not start: " + error);
        return;
    }
    auto app = std::make_unique<SceneApp>(std::move(scene));
    SceneApp* running = app.get();
    host->Attach(std::move(app));
    for (int i = 0; i < kWarmFrames; ++i) {
        host->Step(kFrameSeconds);
    }
    baseline->Draw(host->LastList(), kScreen);  // the first draw uploads the picture
    FinishGpu();
    running->cpuSeconds = 0;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double frame = TimeRound([&] { host->Step(kFrameSeconds); });
        // The same quads as the frames just drawn.
        const double bare = TimeRound([&] { baseline->Draw(host->LastList(), kScreen); });
        ratios.push_back(bare > 0 ? frame / bare : 0.0);
    }
    const double cpu = running->cpuSeconds / (kRounds * kRoundFrames);
    // Steady frames: every tween loops, nothing starts, so nothing may allocate.
    long before = AllocationCount();
    CountAllocations(true);
    for (int i = 0; i < kCountedFrames; ++i) {
        host->Step(kFrameSeconds);
    }
    CountAllocations(false);
    long allocations = AllocationCount() - before;
    int drawCalls = host->LastStats().drawCalls;
    if (auto pixels = host->Capture()) {
        WriteFileAtomically(FreshBenchFolder("frame") / "frame.png", EncodePng(*pixels), &error);
    }

    context.figure("draw_calls", drawCalls, kMaxDrawCalls, false);
    context.figure("cpu_share", cpu / kFrameSeconds, kMaxCpuShare, false);
    context.figure("frame_ratio", Median(ratios), kMaxFrameRatio, false);
    context.figure("frame_allocations", static_cast<double>(allocations) / kCountedFrames, 0, false);
}

const BenchRegistrar kFrame("frame", BenchFrame);

}  // namespace
}  // namespace lb::dev
