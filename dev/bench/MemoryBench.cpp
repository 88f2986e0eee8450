// Benchmark "memory": the game as its own process from empty saves, the bot playing level after level through
// the drive commands; the peak resident memory of the whole run, and how much the resident memory grew from
// the first marks to the last (what stays behind after a level shows there).

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include "bench/DriveChild.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kEarlyLevels = 20;
constexpr int kBlockLevels = kEarlyLevels;  // the first block ends at the early mark
constexpr double kMaxResidentMb = 400;
constexpr double kMaxGrowth = 0.05;
constexpr auto kPoll = std::chrono::milliseconds(20);

void Fail(const std::string& message) {
    Diagnostics::Report(ProblemKind::Logic, "bench memory", message);
}

// Plays levels `first`..`last` and waits until the game is through them: it writes a marker picture last.
bool Play(DriveChild& child, const std::filesystem::path& folder, int first, int last) {
    std::string commands;
    for (int level = first; level <= last; ++level) {
        commands += "level " + std::to_string(level) + "\nautoplay\n";
    }
    auto marker = folder / ("after-" + std::to_string(last) + ".png");
    commands += "shot " + marker.string() + "\n";
    if (!child.Send(commands)) {
        return false;
    }
    std::error_code ec;
    while (!std::filesystem::exists(marker, ec)) {
        if (!child.Running()) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

void BenchMemory(BenchContext& context) {
    const int lastLevel = std::max(context.memoryLevels, kEarlyLevels + 1);
    auto folder = FreshBenchFolder("memory");
    auto saves = folder / "saves";
    std::string error;
    auto child = DriveChild::Start(saves, false, &error, context.memoryDrawEvery);
    if (!child) {
        Fail(error);
        return;
    }
    // Blocks of levels, each ending with a mark; resident memory after each goes to the log, so a long run shows
    // where memory grows.
    std::optional<double> early;
    std::optional<double> late;
    for (int first = 1; first <= lastLevel; first += kBlockLevels) {
        const int last = std::min(first + kBlockLevels - 1, lastLevel);
        if (!Play(*child, folder, first, last)) {
            Fail("the game ended before level " + std::to_string(last));
            return;
        }
        late = child->ResidentMb(false);
        if (last == kEarlyLevels) {
            early = late;
        }
        std::fprintf(stderr, "memory: after level %d resident %.1f MB\n", last, late.value_or(0.0));
    }
    auto peak = child->ResidentMb(true);
    if (!child->Finish()) {
        Fail("the game reported problems while playing");
    }
    if (!early || !late || !peak) {
        Fail("the game's memory could not be read");
        return;
    }
    context.figure("rss_mb", *peak, kMaxResidentMb, false);
    context.figure("rss_growth_" + std::to_string(kEarlyLevels) + "_" + std::to_string(lastLevel), *late / *early - 1.0,
                   kMaxGrowth, false);
}

const BenchRegistrar kMemory("memory", BenchMemory);

}  // namespace
}  // namespace lb::dev
