// `loftbook-dev bench`: runs every registered benchmark, each beside its floor in the same run, a row each;
// the last line has the project's figures (na where no benchmark measures one yet) and then the others.

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// These lead the last line in this order, measured or not; other keys follow in the map's
// alphabetical order.
constexpr const char* kFigures[] = {"frame_ratio", "cpu_share", "draw_calls", "start_share", "save_ratio", "rss_mb"};

// Returns 0 when the problem count did not move while the benchmarks ran, else 1; options that end
// the command early return their own exit code.
int RunBench(std::vector<std::string> args) {
    CLI::App app("Runs the benchmarks, each beside its floor", "loftbook-dev bench");
    std::vector<std::string> only;
    app.add_option("--only", only, "run just these benchmarks");
    // The default is read from a fresh BenchContext, so the value shown in the help and the
    // struct's own cannot drift apart.
    int memoryLevels = BenchContext{}.memoryLevels;
    app.add_option("--levels", memoryLevels, "the memory benchmark plays levels 1 to this")
        ->capture_default_str()
        ->check(CLI::Range(21, LevelConstant::MaxLevelCount));
    int drawEvery = BenchContext{}.memoryDrawEvery;
    app.add_option("--draw-every", drawEvery,
                   "the memory benchmark's game rasterises one frame in this many; every frame still runs and its "
                   "textures load as they would")
        ->capture_default_str()
        ->check(CLI::Range(1, 600));
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    // Problems may have been counted before this command, so only the difference decides the
    // result.
    int before = Diagnostics::ProblemCount();
    Diagnostics::SetProblemSink(
        [](const Problem& p) { std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.message.c_str()); });
    // Shared by all benchmarks: a key reported twice keeps its last value here, though both show
    // in the rows.
    std::map<std::string, double> figures;
    for (const auto* bench : Benchmarks()) {
        if (!only.empty() && std::find(only.begin(), only.end(), bench->name) == only.end()) {
            continue;
        }
        std::string row;
        BenchContext context;
        context.memoryLevels = memoryLevels;
        context.memoryDrawEvery = drawEvery;
        // Captures row and the loop's bench by reference, so a benchmark may call it only until
        // its run returns.
        context.figure = [&](const std::string& key, double value, double floor, bool higherIsBetter) {
            figures[key] = value;
            char text[96];
            std::snprintf(text, sizeof text, " %s=%.4g (floor %.4g)", key.c_str(), value, floor);
            row += text;
            // The floor is a limit in either direction, and meeting it exactly passes. With a
            // floor of 1 and lower better, 1.2 is reported and 1.0 is not.
            if (higherIsBetter ? value < floor : value > floor) {
                Diagnostics::Report(ProblemKind::Logic, std::string("bench ") + bench->name,
                                    key + " is beyond its floor");
            }
        };
        bench->run(context);
        std::printf("%s:%s\n", bench->name, row.c_str());
        // Shows each row as its benchmark ends, even when the output is a pipe and so fully
        // buffered.
        std::fflush(stdout);
    }
    std::string last;
    for (const char* key : kFigures) {
        auto it = figures.find(key);
        char text[64];
        if (it == figures.end()) {
            std::snprintf(text, sizeof text, "%s=na", key);
        } else {
            std::snprintf(text, sizeof text, "%s=%.4g", key, it->second);
            // Taken out so that the loop below adds only the keys kFigures does not name.
            figures.erase(it);
        }
        last += (last.empty() ? "" : " ") + std::string(text);
    }
    for (const auto& [key, value] : figures) {
        char text[64];
        std::snprintf(text, sizeof text, " %s=%.4g", key.c_str(), value);
        last += text;
    }
    std::printf("%s\n", last.c_str());
    return Diagnostics::ProblemCount() == before ? 0 : 1;
}

const CommandRegistrar kBench("bench", "the benchmarks beside their floors (last line: frame_ratio= ... rss_mb=)",
                              RunBench);

}  // namespace
}  // namespace lb::dev
