// `loftbook-dev drive`: runs the real game headless from commands on standard input (see DriveScript.h).
// It prints what `tree` and the failures say; a problem anywhere makes the exit code non-zero.

#include <cstdio>
#include <iostream>

#include "app/Host.h"
#include "drive/DriveHooks.h"
#include "drive/Driver.h"
#include "engine/core/Diagnostics.h"
#include "platform/Language.h"
#include "tool/Languages.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constinit DriveHooksFactory g_hooks = nullptr;

int RunDrive(std::vector<std::string> args) {
    CLI::App app("Runs the game headless from commands on standard input", "loftbook-dev drive");
    std::string screen = "1920x1080", saves, date, language;
    unsigned seed = 1;
    int drawEvery = 1;
    app.add_option("--screen", screen, "screen size WxH")->capture_default_str();
    app.add_option("--seed", seed, "random seed of the run")->capture_default_str();
    app.add_option("--saves", saves, "save folder on disk (default: in memory)");
    app.add_option("--draw-every", drawEvery, "rasterise one frame in this many (every frame still runs)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--date", date, "the clock's start, 2026-03-01 or 2026-03-01T18:30:00Z");
    app.add_option("--language", language,
                   "the device's language by its code (En, Fr, Zht ...), which a player without a chosen one gets");
    bool tools = false;
    app.add_flag("--tools", tools, "run the designers' tools (they open on the test hub) in place of the game");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    DriverSettings settings;
    settings.seed = seed;
    if (tools) {
        settings.app = ToolsAppOptions();
    }
    settings.host.headless = true;
    settings.host.pixels = true;
    settings.host.drawEvery = drawEvery;
    int w = 0, h = 0;
    if (std::sscanf(screen.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "drive: --screen wants WxH, not '%s'\n", screen.c_str());
        return 2;
    }
    settings.host.platform.screen = {static_cast<float>(w), static_cast<float>(h)};
    settings.host.platform.saveFolder = saves;
    if (!date.empty()) {
        auto utc = ParseIsoDate(date);
        if (!utc) {
            std::fprintf(stderr, "drive: --date wants 2026-03-01 or 2026-03-01T18:30:00Z, not '%s'\n", date.c_str());
            return 2;
        }
        settings.host.platform.utcSeconds = *utc;
    }
    if (!language.empty()) {
        auto chosen = OfferedLanguageOfCode(language);
        if (!chosen) {
            std::fprintf(stderr,
                         "drive: --language wants the code of an offered language (En, Fr, Zht ...), not '%s'\n",
                         language.c_str());
            return 2;
        }
        settings.host.platform.locale = ParseLocale(VTLanguage::GetLanguageTag(*chosen));
    }
    int before = Diagnostics::ProblemCount();
    Diagnostics::SetProblemSink(
        [](const Problem& p) { std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.message.c_str()); });
    Driver driver(settings);
    std::string error;
    if (!driver.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        driver.RunLine(line);
    }
    return Diagnostics::ProblemCount() == before ? 0 : 1;
}

const CommandRegistrar kDrive("drive", "run the game headless from commands on standard input", RunDrive);

}  // namespace

DriveHooksRegistrar::DriveHooksRegistrar(DriveHooksFactory factory) {
    g_hooks = factory;
}

DriveHooksFactory RegisteredDriveHooks() {
    return g_hooks;
}

}  // namespace lb::dev
