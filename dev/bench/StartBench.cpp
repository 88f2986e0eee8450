// Benchmark "start": the game started as its own process, from spawning it to the end of its loading sequence
// (the first frame, which loads the records, the texts and the services), over the logo's second; once from
// empty saves and once from a player who has played.

#include <algorithm>
#include <vector>

#include "app/SplashScene.h"
#include "bench/DriveChild.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kRuns = 5;
constexpr double kMaxStartShare = 0.4;
// The saved player has played a few levels and restarted, so every record of theirs is on disk.
constexpr const char* kMakePlayer = "level 1\nautoplay\nlevel 2\nautoplay\nrestart\n";

void Fail(const std::string& message) {
    Diagnostics::Report(ProblemKind::Logic, "bench start", message);
}

// Seconds from spawning the game to its answer to a command, which it reads only once start-up is through.
std::optional<double> TimeStart(const std::filesystem::path& saves) {
    std::string error;
    auto start = std::chrono::steady_clock::now();
    auto child = DriveChild::Start(saves, true, &error);
    if (!child) {
        Fail(error);
        return std::nullopt;
    }
    if (!child->Send("tree\n") || !child->AwaitOutput()) {
        child->Finish();
        Fail("the game ended before it answered");
        return std::nullopt;
    }
    double seconds = SecondsSince(start);
    if (!child->Finish()) {
        Fail("the game reported problems while starting");
        return std::nullopt;
    }
    return seconds;
}

// The median of `kRuns` starts; `prepare` readies the save folder before each.
std::optional<double> MedianStart(const std::function<std::optional<std::filesystem::path>()>& prepare) {
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        auto saves = prepare();
        if (!saves) {
            return std::nullopt;
        }
        auto seconds = TimeStart(*saves);
        if (!seconds) {
            return std::nullopt;
        }
        runs.push_back(*seconds);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void BenchStart(BenchContext& context) {
    auto empty = MedianStart([]() -> std::optional<std::filesystem::path> { return FreshBenchFolder("start-empty"); });
    auto player = FreshBenchFolder("start-player");
    std::string error;
    auto maker = DriveChild::Start(player, false, &error);
    if (!maker || !maker->Send(kMakePlayer) || !maker->Finish()) {
        Fail("the saved player could not be made: " + error);
        return;
    }
    auto saved = MedianStart([&]() -> std::optional<std::filesystem::path> { return player; });
    if (!empty || !saved) {
        return;
    }
    const double logo = SplashScene::kStayLogoInterval;
    context.figure("start_share_empty", *empty / logo, kMaxStartShare, false);
    context.figure("start_share_saved", *saved / logo, kMaxStartShare, false);
    context.figure("start_share", std::max(*empty, *saved) / logo, kMaxStartShare, false);
}

const BenchRegistrar kStart("start", BenchStart);

}  // namespace
}  // namespace lb::dev
