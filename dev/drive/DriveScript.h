#pragma once
// The driver's little language, one command a line: wait SECONDS, tap NAME, tap X Y, drag X Y X Y,
// type TEXT, back, tree, shot FILE, clock +SECONDS, restart, level N, autoplay, language CODE. Blank lines and lines
// starting with '#' are skipped. Positions are drawing-area pixels, y down.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb::dev {

enum class DriveVerb {
    Wait,
    TapName,
    TapAt,
    Drag,
    Type,
    Back,
    Tree,
    Shot,
    Clock,
    Restart,
    Kill,
    Level,
    Autoplay,
    Language
};

struct DriveCommand {
    DriveVerb verb = DriveVerb::Wait;
    std::vector<double> numbers;  // seconds, coordinates or the level number
    std::string text;             // the name, text or file; a level's pre-level boosters; a language code
    int line = 0;
};

// One line to a command; nothing for a blank or comment line, and nothing with `error` set for a bad one.
std::optional<DriveCommand> ParseDriveLine(std::string_view line, int number, std::string* error);

// Parses "2026-03-01" or "2026-03-01T18:30:00Z" to Unix seconds.
std::optional<double> ParseIsoDate(std::string_view text);

}  // namespace lb::dev
