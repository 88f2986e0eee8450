#pragma once
// The real game headless under scripted input: it starts the game, feeds it the driver's commands (touches,
// keys, clock jumps, restarts, levels and the bot) a frame at a time, and describes or captures the screen.
// `loftbook-dev drive` reads its commands from standard input; tests drive it line by line.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Host.h"
#include "drive/DriveHooks.h"
#include "drive/DriveScript.h"

namespace lb::dev {

struct DriverSettings {
    HostOptions host;
    GameAppOptions app;  // the designers' tools with ToolsAppOptions()
    unsigned seed = 1;
};

class Driver {
  public:
    explicit Driver(DriverSettings settings);
    ~Driver();

    // Starts the game; pixels when the machine has an offscreen surface and they are asked for.
    bool Start(std::string* error);
    // Closes the game (which saves) and starts it again on the same files and clock, as a player who quits and
    // comes back does.
    bool Restart(std::string* error);
    // Ends the game at once, without the close that saves, and starts it again on the files as they stood and the
    // same clock, as after the process was killed.
    bool Kill(std::string* error);
    // Runs one command; false when it failed (the reason is reported as a problem).
    bool Run(const DriveCommand& command);
    // Parses and runs one line of the driver's language; false for a bad line or a failed command.
    bool RunLine(std::string_view line);

    // The screen's description, as `tree` prints it.
    std::string Tree();
    Host& GetHost() { return *_host; }

  private:
    // What outlives the game between two starts on one machine.
    struct Carried {
        struct Clock {
            double utc = 0.0;
            double boot = 0.0;
        };
        std::optional<Clock> clock;
        std::map<std::string, std::string> files;  // saves kept in memory
    };

    bool Start(const Carried& carried, std::string* error);
    // The clock and the saves as they stand now.
    Carried Carry();
    void Step(double seconds, std::vector<HostEvent> events = {});
    void Touch(glm::vec2 from, glm::vec2 to, double seconds);

    DriverSettings _settings;
    std::unique_ptr<Host> _host;
    std::unique_ptr<DriveHooks> _hooks;
    int _lines = 0;
};

}  // namespace lb::dev
