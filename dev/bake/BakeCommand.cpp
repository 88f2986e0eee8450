// `loftbook-dev bake`: bakes the assets folder into the build folder (the build runs it before the game).

#include <chrono>
#include <cstdio>
#include "engine/core/SourceTree.h"

#include "bake/Baker.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Prints problems to stderr and one key=value summary line to stdout, so a script can read the
// counts without the messages mixed in.
int RunBake(std::vector<std::string> args) {
    CLI::App app("Bakes the drawings under the assets folder into atlases and pictures", "loftbook-dev bake");
    std::string source = std::string(::lb::SourceTreeDir()) + "/assets";
    std::string out;
    bool force = false, quiet = false;
    // capture_default_str takes the value the variable holds now, so the default source must be
    // set before this call.
    app.add_option("--source", source, "the assets folder")->capture_default_str();
    app.add_option("--out", out, "where the baked files go")->required();
    app.add_flag("--force", force, "bake even when nothing changed");
    app.add_flag("--quiet", quiet, "no progress line");
    // A value here is the exit code to hand back at once, before anything is baked.
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    auto start = std::chrono::steady_clock::now();
    // The defaults derive the stock, font and cache paths; the two flags are laid over them
    // afterwards.
    BakeOptions options = DefaultBakeOptions(source, out);
    options.force = force;
    options.quiet = quiet;
    BakeReport report = Bake(options);
    for (const auto& problem : report.problems) {
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "sprites=%d atlases=%d pictures=%d sounds=%d rendered=%d cached=%d written=%d problems=%zu seconds=%.2f\n",
        report.sprites, report.atlases, report.pictures, report.sounds, report.rendered, report.cached, report.written,
        report.problems.size(), seconds);
    // One problem is enough for exit code 1. An up-to-date bake has no problems and returns 0.
    return report.problems.empty() ? 0 : 1;
}

const CommandRegistrar kBake("bake", "bake the drawings under assets/ into atlases and pictures", RunBake);

}  // namespace
}  // namespace lb::dev
