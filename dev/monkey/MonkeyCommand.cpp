// `loftbook-dev monkey --seed N --minutes M`: random taps (mostly on the controls the screen shows), drags,
// back keys, clock jumps forward and back, and restarts, for M minutes of game time. The seed replays the run.
// The game is stuck when for 60 game seconds of input nothing on screen changes; it is then restarted and the
// run goes on. Every problem the game reports counts, and so does a counter shown below zero. A restart is a player's:
// the saves and the clock stay.
// `--before FILE` runs drive commands first (a level reached, a scene opened), so that the random input starts
// from that state, and `--return FILE` runs its drive commands after the start and every restart, so that the input
// goes on there (the merge garden opened again by its button); `--date`, `--tools` and `--draw-every` are drive's.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "bake/Raster.h"
#include "drive/DriveOptions.h"
#include "drive/DriveScript.h"
#include "drive/Driver.h"
#include "engine/core/Diagnostics.h"
#include "monkey/NegativeNumbers.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStuckSeconds = 60.0;
constexpr double kDragSeconds = 0.2;
constexpr float kSwipe = 110.0f;   // about one board cell at 1920x1080
constexpr int kReturnCloses = 12;  // what a start may show over the control that a return line taps

struct Control {
    std::string path;
    glm::vec2 at{0.0f};
};

// The screen's description without its texts: a count-down or a typing text changes while the screen answers
// nothing, so only the controls and the board tell whether the screen moved on.
std::string WithoutTexts(const std::string& tree) {
    std::string kept;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("text ", 0) != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

// The controls that the screen's description lists ("control PATH X Y").
std::vector<Control> ControlsOf(const std::string& tree) {
    std::vector<Control> controls;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("control ", 0) != 0) {
            continue;
        }
        const auto y = line.rfind(' ');
        const auto x = line.rfind(' ', y - 1);
        if (x == std::string::npos || x <= 8) {
            continue;
        }
        Control c;
        c.path = line.substr(8, x - 8);
        c.at = {std::stof(line.substr(x + 1, y - x - 1)), std::stof(line.substr(y + 1))};
        controls.push_back(std::move(c));
    }
    return controls;
}

// The matching move a board line offers ("board ... hint X Y X Y"), if any.
std::optional<std::pair<glm::vec2, glm::vec2>> HintOf(const std::string& tree) {
    const auto at = tree.find(" hint ");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (std::sscanf(tree.c_str() + at, " hint %f %f %f %f", &x0, &y0, &x1, &y1) != 4) {
        return std::nullopt;
    }
    return std::make_pair(glm::vec2{x0, y0}, glm::vec2{x1, y1});
}

class Monkey {
  public:
    Monkey(DriverSettings settings, bool tools, bool trace, std::string shots, std::vector<DriveCommand> back)
        : _screen(settings.host.platform.screen),
          _seed(settings.seed),
          _trace(trace),
          _shots(std::move(shots)),
          _return(std::move(back)),
          _tools(tools),
          _random(settings.seed),
          _driver(std::move(settings)) {}

    // The first start, then the lines of `before` (drive commands) and of `--return`, whose time is not the run's.
    bool Start(const std::vector<std::string>& before, std::string* error) {
        if (!_driver.Start(error)) {
            return false;
        }
        for (const std::string& line : before) {
            if (!_driver.RunLine(line)) {
                *error = "monkey: the line before the run failed: " + line;
                return false;
            }
        }
        Return();
        Seen();
        return true;
    }

    // One random input and a random pause after it; false when the game could not start again.
    bool Act(std::string* error) {
        const glm::vec2 screen = _screen;
        const std::vector<Control> controls = ControlsOf(_lastTree);
        const int roll = Pick(0, 99);
        ++_inputs;
        if (roll < 55 && !controls.empty()) {
            const Control& c = controls[static_cast<std::size_t>(Pick(0, static_cast<int>(controls.size()) - 1))];
            Trace("tap " + c.path);
            Touch(c.at, c.at, 0.0);
        } else if (roll < 70) {
            const glm::vec2 at{Real(0.0f, screen.x), Real(0.0f, screen.y)};
            Trace("tap " + std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y)));
            Touch(at, at, 0.0);
        } else if (roll < 85) {
            glm::vec2 from{Real(screen.x * 0.25f, screen.x * 0.75f), Real(screen.y * 0.15f, screen.y * 0.85f)};
            static constexpr glm::vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            glm::vec2 to = from + kDirections[Pick(0, 3)] * kSwipe;
            // On a board, half the swipes are moves that match, as a player who looks would make.
            if (const auto hint = HintOf(_lastTree); hint && Pick(0, 1) == 0) {
                from = hint->first;
                to = hint->second;
            }
            Trace("drag " + std::to_string(static_cast<int>(from.x)) + " " + std::to_string(static_cast<int>(from.y)) +
                  " " + std::to_string(static_cast<int>(to.x)) + " " + std::to_string(static_cast<int>(to.y)));
            Touch(from, to, kDragSeconds);
        } else if (roll < 92) {
            Trace("back");
            Step(kFrame, {HostEvent{HostEventKind::Back, 0, {}, {}}});
        } else if (roll < 98) {
            if (auto* headless = _driver.GetHost().Services().headless; headless && headless->clock) {
                // Mostly forward by minutes to days; now and then the player sets the clock back.
                const double jump = Pick(0, 9) == 0 ? -Real(60.0f, 86400.0f) : Real(30.0f, 3.0f * 86400.0f);
                Trace("clock " + std::to_string(static_cast<long long>(jump)));
                headless->clock->Advance(jump);
            }
            Step(kFrame);
        } else {
            Trace("restart");
            ++_restarts;
            if (!Restart(error)) {
                return false;
            }
        }
        Step(Real(0.05f, 1.2f));
        return Watch(error);
    }

    double GameSeconds() const { return _gameSeconds; }
    int Inputs() const { return _inputs; }
    int Stuck() const { return _stuck; }
    int Restarts() const { return _restarts; }

  private:
    // Closes the game (which saves) and starts it on the same saves and clock, as a player who comes back.
    bool Restart(std::string* error) {
        if (!_driver.Restart(error)) {
            return false;
        }
        Return();
        Seen();
        return true;
    }

    // A player who comes back goes back to what they were playing: the `--return` commands, where a tap first
    // closes what covers the screen (the popups and guides a start shows, a story scene), and is left out when
    // its control does not show.
    void Return() {
        for (const DriveCommand& command : _return) {
            if (command.verb != DriveVerb::TapName || Shows(command.text)) {
                _driver.Run(command);
            }
        }
    }

    // Closes what covers the control, as a player would, by a close or skip button or else by the back key.
    bool Shows(const std::string& name) {
        static const DriveCommand kBack{DriveVerb::Back, {}, {}, 0};
        static const DriveCommand kWait{DriveVerb::Wait, {1.0}, {}, 0};
        const auto covers = [](const std::string& path) {
            return path.starts_with("UICanvas/GameAlert/") || path.starts_with("UICanvas/PlotLayer");
        };
        for (int closed = 0;; ++closed) {
            const std::vector<Control> controls = ControlsOf(_driver.Tree());
            const bool shows = std::ranges::any_of(controls, [&](const Control& c) { return c.path == name; });
            const bool covered =
                !covers(name) && std::ranges::any_of(controls, [&](const Control& c) { return covers(c.path); });
            if (shows && !covered) {
                return true;
            }
            if (!covered || closed == kReturnCloses) {
                Trace("left out after " + std::to_string(closed) + " closed: tap " + name);
                return false;
            }
            const auto closer = std::ranges::find_if(controls, [&](const Control& c) {
                return covers(c.path) && (c.path.ends_with("/CloseButton") || c.path.ends_with("/SkipButton"));
            });
            if (closer != controls.end()) {
                Touch(closer->at, closer->at, 0.0);
            } else {
                _driver.Run(kBack);
            }
            _driver.Run(kWait);
        }
    }

    // A start that comes back to the same screen does not count as an answer.
    void Seen() {
        std::string tree = WithoutTexts(_driver.Tree());
        if (tree != _lastTree) {
            _lastTree = std::move(tree);
            _sameSince = _gameSeconds;
        }
    }

    // Notes whether the screen changed; 60 game seconds without a change under input count as stuck. A counter
    // shown below zero is a problem, once for each text.
    bool Watch(std::string* error) {
        const std::string full = _driver.Tree();
        // The designers' tools show coordinates and offsets, which go below zero.
        for (std::string& negative : _tools ? std::vector<std::string>{} : NegativeNumbersIn(full)) {
            if (_negatives.insert(negative).second) {
                Diagnostics::Report(ProblemKind::Logic, "monkey",
                                    "at " + std::to_string(static_cast<int>(_gameSeconds)) +
                                        " s a counter shows a number below zero: " + negative);
            }
        }
        std::string tree = WithoutTexts(full);
        if (tree != _lastTree) {
            _lastTree = std::move(tree);
            _sameSince = _gameSeconds;
            return true;
        }
        if (_gameSeconds - _sameSince < kStuckSeconds) {
            return true;
        }
        ++_stuck;
        // The whole description, texts included: they tell what the player was left looking at.
        std::fprintf(stderr, "monkey: stuck for %.0f game seconds at %.0f s on:\n%s", kStuckSeconds, _gameSeconds,
                     _driver.Tree().c_str());
        SaveStuckPicture();
        _lastTree.clear();
        return Restart(error);
    }

    // The screen as it stood when the run was found stuck, for a look at what the player would have seen.
    void SaveStuckPicture() {
        if (_shots.empty()) {
            return;
        }
        auto pixels = _driver.GetHost().Capture();
        if (!pixels) {
            return;
        }
        Image image{pixels->width, pixels->height, std::move(pixels->rgba)};
        const std::string file = _shots + "/stuck-" + std::to_string(_seed) + "-" + std::to_string(_stuck) + ".png";
        std::string error;
        if (WriteFileAtomically(file, EncodePng(image), &error)) {
            std::fprintf(stderr, "monkey: the screen is in %s\n", file.c_str());
        } else {
            std::fprintf(stderr, "monkey: %s\n", error.c_str());
        }
    }

    void Step(double seconds, std::vector<HostEvent> events = {}) {
        const int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5));
        for (int i = 0; i < frames; ++i) {
            _driver.GetHost().Step(kFrame, events);
            events.clear();
            _gameSeconds += kFrame;
        }
    }

    void Touch(glm::vec2 from, glm::vec2 to, double seconds) {
        Step(kFrame, {HostEvent{HostEventKind::PointerDown, 0, from, {}}});
        const int moves = std::max(1, static_cast<int>(seconds / kFrame));
        for (int i = 1; i <= moves; ++i) {
            const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves));
            Step(kFrame, {HostEvent{HostEventKind::PointerMove, 0, at, {}}});
        }
        Step(kFrame, {HostEvent{HostEventKind::PointerUp, 0, to, {}}});
    }

    // With --trace, each input as a drive command, so that a run can be replayed by hand.
    void Trace(const std::string& what) {
        if (_trace) {
            std::fprintf(stderr, "[%.1f] %s\n", _gameSeconds, what.c_str());
        }
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }

    glm::vec2 _screen;
    unsigned _seed;
    bool _trace;
    std::string _shots;
    std::vector<DriveCommand> _return;
    bool _tools;
    std::set<std::string> _negatives;
    std::mt19937 _random;
    Driver _driver;
    std::string _lastTree;
    double _gameSeconds = 0.0;
    double _sameSince = 0.0;
    int _inputs = 0;
    int _stuck = 0;
    int _restarts = 0;
};

// The lines of a file the command names; true for no file.
bool ReadLines(const std::string& file, std::vector<std::string>* lines) {
    if (file.empty()) {
        return true;
    }
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "monkey: cannot read %s\n", file.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        lines->push_back(line);
    }
    return true;
}

int RunMonkey(std::vector<std::string> args) {
    CLI::App app("Random input for a while of game time; the seed replays it", "loftbook-dev monkey");
    DriveOptions options;
    AddDriveOptions(app, options);
    double minutes = 5.0;
    std::string shots, beforeFile, returnFile;
    bool trace = false;
    app.add_option("--minutes", minutes, "game minutes to run")->capture_default_str();
    app.add_flag("--trace", trace, "print every input");
    app.add_option("--shots", shots, "folder for a picture of each stuck screen");
    app.add_option("--before", beforeFile, "drive commands run before the random input (their time is not counted)");
    app.add_option(
        "--return", returnFile,
        "drive commands run after every restart (a tap closes popups until its control shows, or is left out)");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    std::optional<DriverSettings> read = DriverSettingsOf(options, "monkey");
    if (!read) {
        return 2;
    }
    DriverSettings settings = std::move(*read);
    // Drawing costs time: only a run that keeps pictures, or asks for one frame in N, draws.
    settings.host.pixels = !shots.empty() || options.drawEvery > 1;
    std::vector<std::string> beforeLines, returnLines;
    if (!ReadLines(beforeFile, &beforeLines) || !ReadLines(returnFile, &returnLines)) {
        return 2;
    }
    std::vector<DriveCommand> returnCommands;
    for (std::size_t i = 0; i < returnLines.size(); ++i) {
        std::string error;
        if (auto command = ParseDriveLine(returnLines[i], static_cast<int>(i) + 1, &error)) {
            returnCommands.push_back(std::move(*command));
        } else if (!error.empty()) {
            std::fprintf(stderr, "monkey: %s:%zu: %s\n", returnFile.c_str(), i + 1, error.c_str());
            return 2;
        }
    }
    const int before = Diagnostics::ProblemCount();
    Diagnostics::SetProblemSink(
        [](const Problem& p) { std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.message.c_str()); });
    Monkey monkey(std::move(settings), options.tools, trace, shots, std::move(returnCommands));
    std::string error;
    if (!monkey.Start(beforeLines, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    while (monkey.GameSeconds() < minutes * 60.0) {
        if (!monkey.Act(&error)) {
            std::fprintf(stderr, "monkey: the game did not start again: %s\n", error.c_str());
            break;
        }
    }
    const int problems = Diagnostics::ProblemCount() - before;
    std::printf("inputs=%d stuck=%d problems=%d\n", monkey.Inputs(), monkey.Stuck(), problems);
    return problems == 0 && monkey.Stuck() == 0 ? 0 : 1;
}

const CommandRegistrar kMonkey("monkey", "random taps, drags, back keys, clock jumps and restarts", RunMonkey);

}  // namespace
}  // namespace lb::dev
