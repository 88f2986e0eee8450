// `loftbook-dev drive`: runs the real game headless from commands on standard input (see DriveScript.h).
// It prints what `tree` and the failures say; a problem anywhere makes the exit code non-zero.

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/Host.h"
#include "bake/Raster.h"
#include "drive/DriveHooks.h"
#include "drive/DriveScript.h"
#include "engine/core/Diagnostics.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kDragSeconds = 0.25;  // a drag takes this long, a move each frame

constinit DriveHooksFactory g_hooks = nullptr;

struct Settings {
    HostOptions host;
    unsigned seed = 1;
};

class Driver {
  public:
    explicit Driver(Settings settings) : _settings(std::move(settings)) {}

    bool Start(std::string* error) {
        _hooks.reset();
        _host.reset();
        HostOptions options = _settings.host;
        options.pixels = true;
        _host = Host::Create(options, error);
        if (!_host) {
            // Without an offscreen GL surface the game still runs; only shots are lost.
            options.pixels = false;
            _host = Host::Create(options, error);
        }
        if (!_host) {
            return false;
        }
        _host->Attach(CreateGameApp(*_host));
        _hooks = g_hooks ? g_hooks(*_host, _settings.seed) : MakeEngineDriveHooks();
        Step(kFrame);
        return true;
    }

    void Step(double seconds, std::vector<HostEvent> events = {}) {
        int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
        for (int i = 0; i < frames; ++i) {
            _host->Step(kFrame, events);
            events.clear();
        }
    }

    void Touch(glm::vec2 from, glm::vec2 to, double seconds) {
        Step(kFrame, {HostEvent{HostEventKind::PointerDown, 0, from, {}}});
        int moves = std::max(1, static_cast<int>(seconds / kFrame));
        for (int i = 1; i <= moves; ++i) {
            glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
            Step(kFrame, {HostEvent{HostEventKind::PointerMove, 0, at, {}}});
        }
        Step(kFrame, {HostEvent{HostEventKind::PointerUp, 0, to, {}}});
    }

    // Runs one command; false when it failed (the reason is reported).
    bool Run(const DriveCommand& c) {
        std::string where = "stdin:" + std::to_string(c.line);
        auto problem = [&](const std::string& message) {
            Diagnostics::Report(ProblemKind::Logic, where, message);
            return false;
        };
        auto needHooks = [&](const char* what) {
            return _hooks ? true : problem(std::string(what) + " is not available: the game registers no drive hooks");
        };
        switch (c.verb) {
            case DriveVerb::Wait:
                Step(c.numbers[0]);
                return true;
            case DriveVerb::TapAt:
                Touch({c.numbers[0], c.numbers[1]}, {c.numbers[0], c.numbers[1]}, 0);
                return true;
            case DriveVerb::TapName: {
                if (!needHooks("tap NAME")) {
                    return false;
                }
                auto at = _hooks->FindControl(c.text);
                if (!at) {
                    return problem("no visible control is called '" + c.text + "'");
                }
                Touch(*at, *at, 0);
                return true;
            }
            case DriveVerb::Drag:
                Touch({c.numbers[0], c.numbers[1]}, {c.numbers[2], c.numbers[3]}, kDragSeconds);
                return true;
            case DriveVerb::Type:
                Step(kFrame, {HostEvent{HostEventKind::TextInput, 0, {}, c.text}});
                return true;
            case DriveVerb::Back:
                Step(kFrame, {HostEvent{HostEventKind::Back, 0, {}, {}}});
                return true;
            case DriveVerb::Tree:
                if (!needHooks("tree")) {
                    return false;
                }
                std::printf("%s", _hooks->Tree().c_str());
                std::fflush(stdout);
                return true;
            case DriveVerb::Shot: {
                auto pixels = _host->Capture();
                if (!pixels) {
                    return problem("no picture: there is no offscreen drawing surface on this machine");
                }
                Image image{pixels->width, pixels->height, std::move(pixels->rgba)};
                std::string error;
                if (!WriteFileAtomically(c.text, EncodePng(image), &error)) {
                    return problem(error);
                }
                return true;
            }
            case DriveVerb::Clock:
                if (auto* headless = _host->Services().headless; headless && headless->clock) {
                    headless->clock->Advance(c.numbers[0]);
                }
                Step(kFrame);
                return true;
            case DriveVerb::Restart: {
                std::string error;
                // The game saves on close, so a restart keeps the player's progress.
                _host->Step(kFrame, std::vector<HostEvent>{HostEvent{HostEventKind::Quit, 0, {}, {}}});
                if (!Start(&error)) {
                    return problem("the game did not start again: " + error);
                }
                return true;
            }
            case DriveVerb::Level: {
                std::string error;
                if (!needHooks("level")) {
                    return false;
                }
                return _hooks->StartLevel(static_cast<int>(c.numbers[0]), &error) || problem(error);
            }
            case DriveVerb::Autoplay: {
                std::string error;
                if (!needHooks("autoplay")) {
                    return false;
                }
                return _hooks->Autoplay(&error) || problem(error);
            }
        }
        return false;
    }

  private:
    Settings _settings;
    std::unique_ptr<Host> _host;
    std::unique_ptr<DriveHooks> _hooks;
};

int RunDrive(std::vector<std::string> args) {
    CLI::App app("Runs the game headless from commands on standard input", "loftbook-dev drive");
    std::string screen = "1920x1080", saves, date;
    unsigned seed = 1;
    app.add_option("--screen", screen, "screen size WxH")->capture_default_str();
    app.add_option("--seed", seed, "random seed of the run")->capture_default_str();
    app.add_option("--saves", saves, "save folder on disk (default: in memory)");
    app.add_option("--date", date, "the clock's start, 2026-03-01 or 2026-03-01T18:30:00Z");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    Settings settings;
    settings.seed = seed;
    settings.host.headless = true;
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
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        auto command = ParseDriveLine(line, number, &error);
        if (!command) {
            if (!error.empty()) {
                Diagnostics::Report(ProblemKind::BadContent, "stdin:" + std::to_string(number), error);
                error.clear();
            }
            continue;
        }
        driver.Run(*command);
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
