/*
 * Binds the shared command-line options to a DriveOptions and turns the parsed values into
 * settings for a Driver. A command calls AddDriveOptions, lets the parser fill the struct, then
 * calls DriverSettingsOf, which checks the screen and the date itself. What a command needs beyond
 * that, such as pixels, it sets on the result.
 */
#include "drive/DriveOptions.h"

#include <cstdio>

#include "drive/DriveScript.h"

namespace lb::dev {

// The parser keeps references to the fields, so `options` must outlive the parse. The defaults in
// the help are the values the fields hold at this call.
void AddDriveOptions(CLI::App& app, DriveOptions& options) {
    app.add_option("--screen", options.screen, "screen size WxH")->capture_default_str();
    app.add_option("--seed", options.seed, "random seed of the run")->capture_default_str();
    app.add_option("--saves", options.saves, "save folder on disk (default: in memory)");
    app.add_option("--date", options.date, "the clock's start, 2026-03-01 or 2026-03-01T18:30:00Z");
    app.add_option("--draw-every", options.drawEvery, "rasterise one frame in this many (every frame still runs)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("--tools", options.tools, "run the designers' tools (they open on the test hub) in place of the game");
}

std::optional<DriverSettings> DriverSettingsOf(const DriveOptions& options, const char* command) {
    DriverSettings settings;
    settings.seed = options.seed;
    if (options.tools) {
        settings.app = ToolsAppOptions();
    }
    settings.host.headless = true;
    settings.host.drawEvery = options.drawEvery;
    int w = 0, h = 0;
    // Both numbers must be read and be positive: `1920` alone gives one number and is refused, as
    // is `0x600` for its zero width.
    if (std::sscanf(options.screen.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "%s: --screen wants WxH, not '%s'\n", command, options.screen.c_str());
        return std::nullopt;
    }
    settings.host.platform.screen = {static_cast<float>(w), static_cast<float>(h)};
    settings.host.platform.saveFolder = options.saves;
    if (!options.date.empty()) {
        auto utc = ParseIsoDate(options.date);
        if (!utc) {
            std::fprintf(stderr, "%s: --date wants 2026-03-01 or 2026-03-01T18:30:00Z, not '%s'\n", command,
                         options.date.c_str());
            return std::nullopt;
        }
        settings.host.platform.utcSeconds = *utc;
    }
    return settings;
}

}  // namespace lb::dev
