// Benchmark "memory": the game as its own process from empty saves, the bot playing level after level through
// the drive commands; the peak resident memory of the whole run, and how much the resident memory grew from
// the first marks to the last (what stays behind after a level shows there).

#include <thread>

#include "bench/DriveChild.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kEarlyLevels = 20;
constexpr int kLateLevels = 60;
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
    auto folder = FreshBenchFolder("memory");
    auto saves = folder / "saves";
    std::string error;
    auto child = DriveChild::Start(saves, false, &error);
    if (!child) {
        Fail(error);
        return;
    }
    if (!Play(*child, folder, 1, kEarlyLevels)) {
        Fail("the game ended within the first " + std::to_string(kEarlyLevels) + " levels");
        return;
    }
    auto early = child->ResidentMb(false);
    if (!Play(*child, folder, kEarlyLevels + 1, kLateLevels)) {
        Fail("the game ended before level " + std::to_string(kLateLevels));
        return;
    }
    auto late = child->ResidentMb(false);
    auto peak = child->ResidentMb(true);
    if (!child->Finish()) {
        Fail("the game reported problems while playing");
    }
    if (!early || !late || !peak) {
        Fail("the game's memory could not be read");
        return;
    }
    context.figure("rss_mb", *peak, kMaxResidentMb, false);
    context.figure("rss_growth_" + std::to_string(kEarlyLevels) + "_" + std::to_string(kLateLevels),
                   *late / *early - 1.0, kMaxGrowth, false);
}

const BenchRegistrar kMemory("memory", BenchMemory);

}  // namespace
}  // namespace lb::dev
