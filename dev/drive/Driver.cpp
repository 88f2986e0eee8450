/*
 * Owns one running game at a time and turns script commands into frames and input events for it.
 * RunLine parses a line and hands it to Run, which acts through Step and Touch, through the drive
 * hooks, or on the host itself. Start must succeed before any command is run. Restart and Kill
 * copy the clock and the in-memory saves out of the old host, then go through the same Start,
 * which replaces both host and hooks. Failures of commands are reported as problems and also
 * returned as false.
 */
#include "drive/Driver.h"

#include <algorithm>
#include <cstdio>

#include "bake/Raster.h"
#include "engine/core/Diagnostics.h"
#include "platform/HostEvents.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kDragSeconds = 0.25;  // a drag takes this long, a move each frame

}  // namespace

// Only stores the settings; no host exists until Start.
Driver::Driver(DriverSettings settings) : _settings(std::move(settings)) {}

Driver::~Driver() {
    // The hooks may point into the game, which goes with the host.
    _hooks.reset();
    _host.reset();
}

bool Driver::Start(std::string* error) {
    return Start(Carried{}, error);
}

// Also serves as the restart, so the old hooks and host go first, in the destructor's order.
// `carried` must therefore hold copies, not references into the old host.
bool Driver::Start(const Carried& carried, std::string* error) {
    _hooks.reset();
    _host.reset();
    // A copy, so that giving up pixels below does not change `_settings`; the next start asks for
    // them again.
    HostOptions options = _settings.host;
    _host = Host::Create(options, error);
    if (!_host && options.pixels) {
        // Without an offscreen GL surface the game still runs; only shots are lost.
        options.pixels = false;
        _host = Host::Create(options, error);
    }
    if (!_host) {
        return false;
    }
    // The clock and the files are put in place before the app is created and attached, so that the
    // game finds them from its first moment.
    if (auto* headless = _host->Services().headless) {
        if (carried.clock && headless->clock) {
            headless->clock->SetUtc(carried.clock->utc);
            headless->clock->SetBoot(carried.clock->boot);
        }
        for (const auto& [path, bytes] : carried.files) {
            if (!headless->files) {
                break;
            }
            // A save that cannot be written fails the start, rather than letting the game run on
            // part of its files.
            if (FileResult written = headless->files->Write(path, bytes); !written) {
                *error = "the saves could not be carried over: " + written.message;
                return false;
            }
        }
    }
    _host->Attach(CreateGameApp(*_host, _settings.app));
    DriveHooksFactory factory = RegisteredDriveHooks();
    // The hooks are made anew for each host, with the same seed every time, and only after the app
    // is attached.
    _hooks = factory ? factory(*_host, _settings.seed) : MakeEngineDriveHooks();
    // One frame runs before the first command, so a script never acts on a game that has not
    // stepped yet.
    Step(kFrame);
    return true;
}

// The order matters: Carry runs after the Quit frame, so the copied files include what the game
// saved in it.
bool Driver::Restart(std::string* error) {
    // The game saves on close; the same machine's clock and (in memory) files are there at the next start.
    _host->Step(kFrame, std::vector<HostEvent>{HostEvent{HostEventKind::Quit, 0, {}, {}}});
    return Start(Carry(), error);
}

// No Quit frame is sent. Carry has copied the files before Start destroys the old host, so later
// writes are not in the copy.
bool Driver::Kill(std::string* error) {
    // What the game writes while it is torn down lands in the old host's files, which go with it.
    return Start(Carry(), error);
}

// A missing clock leaves `carried.clock` empty, and Start then keeps the new host's own time.
Driver::Carried Driver::Carry() {
    Carried carried;
    if (auto* headless = _host->Services().headless) {
        if (headless->clock) {
            carried.clock = Carried::Clock{headless->clock->UtcSeconds(), headless->clock->BootSeconds()};
        }
        if (headless->files) {
            carried.files = headless->files->Contents();
        }
    }
    return carried;
}

void Driver::Step(double seconds, std::vector<HostEvent> events) {
    // Rounds to the nearest whole frame, with at least one: 0.25 s gives 15 frames, 0.03 s gives
    // 2, and `wait 0` still runs one, so events passed in are always delivered.
    int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
    for (int i = 0; i < frames; ++i) {
        _host->Step(kFrame, events);
        // The events belong to the first frame only; kept, they would be sent again in each later
        // one.
        events.clear();
    }
}

// Down, moves and up each get a frame of their own. A tap (0 s) takes three frames, with one move
// on the spot; a drag of 0.25 s takes 1 + 15 + 1 = 17.
void Driver::Touch(glm::vec2 from, glm::vec2 to, double seconds) {
    Step(kFrame, {HostEvent{HostEventKind::PointerDown, 0, from, {}}});
    int moves = std::max(1, static_cast<int>(seconds / kFrame));
    for (int i = 1; i <= moves; ++i) {
        // Counting from 1 to `moves` makes the last move land on `to`, where the finger then
        // lifts. Dragging from x 100 to 400 in 15 moves goes 120, 140 and so on up to 400.
        glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
        Step(kFrame, {HostEvent{HostEventKind::PointerMove, 0, at, {}}});
    }
    Step(kFrame, {HostEvent{HostEventKind::PointerUp, 0, to, {}}});
}

std::string Driver::Tree() {
    return _hooks ? _hooks->Tree() : std::string();
}

bool Driver::RunLine(std::string_view line) {
    // Blank lines and comments count too, so that the number in `stdin:N` is the line's place in
    // the input. A restart does not reset it.
    ++_lines;
    std::string error;
    auto command = ParseDriveLine(line, _lines, &error);
    if (!command) {
        if (error.empty()) {
            return true;  // a blank line or a comment
        }
        Diagnostics::Report(ProblemKind::BadContent, "stdin:" + std::to_string(_lines), error);
        return false;
    }
    return Run(*command);
}

bool Driver::Run(const DriveCommand& c) {
    std::string where = "stdin:" + std::to_string(c.line);
    // Returns false so that a case can report and fail in one statement; in `call ||
    // problem(error)` it runs only when the call failed.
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
            // The position is looked up once, before the touch; a control that moves during the
            // three frames is not followed.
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
            // Flushed at once, so that a program reading through a pipe gets the tree before it
            // sends its next command.
            std::fflush(stdout);
            return true;
        case DriveVerb::Shot: {
            // Empty also when Start had to fall back to a host without pixels; the run goes on,
            // and only this command fails.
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
            // A frame after the jump lets the game act on the new time before the next command
            // looks at it.
            Step(kFrame);
            return true;
        case DriveVerb::Restart: {
            std::string error;
            if (!Restart(&error)) {
                return problem("the game did not start again: " + error);
            }
            return true;
        }
        case DriveVerb::Kill: {
            std::string error;
            if (!Kill(&error)) {
                return problem("the game did not start again after the kill: " + error);
            }
            return true;
        }
        case DriveVerb::Level: {
            std::string error;
            if (!needHooks("level")) {
                return false;
            }
            return _hooks->StartLevel(static_cast<int>(c.numbers[0]), c.text, &error) || problem(error);
        }
        case DriveVerb::Autoplay: {
            std::string error;
            if (!needHooks("autoplay")) {
                return false;
            }
            return _hooks->Autoplay(&error) || problem(error);
        }
        case DriveVerb::Language: {
            std::string error;
            if (!needHooks("language")) {
                return false;
            }
            if (!_hooks->ChooseLanguage(c.text, &error)) {
                return problem(error);
            }
            // One frame passes, so that a `tree` or `shot` that follows comes after the game has
            // stepped in the new language.
            Step(kFrame);
            return true;
        }
    }
    // Each verb's case returns, so this is reached only by a value outside the enum.
    return false;
}

}  // namespace lb::dev
