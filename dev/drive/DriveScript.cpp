/*
 * Turns a line of script text into a checked DriveCommand, and a date into Unix seconds.
 * ParseDriveLine trims the line, splits off the first word as the verb and lets that verb's branch
 * check the rest, so whoever runs the command can index `numbers` without checking its size again.
 * A refused line yields nothing and leaves its usage text in `error`. Nothing here touches the
 * game or keeps state between lines.
 */
#include "drive/DriveScript.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <sstream>

namespace lb::dev {
namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
// signed.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads exactly `count` finite numbers from `rest`.
bool Numbers(std::string_view rest, std::size_t count, std::vector<double>& out) {
    std::istringstream in{std::string(rest)};
    double value = 0;
    while (in >> value) {
        if (!std::isfinite(value)) {
            return false;
        }
        out.push_back(value);
    }
    // The loop ends at the end of the text or at the first thing that is no number, and eof tells
    // the two apart: `3 4` passes for a count of 2, while `3 4x` stops at the `x` and fails.
    return in.eof() && out.size() == count;
}

}  // namespace

// `error` is written only for a bad line and never cleared, so the caller must pass an empty
// string to tell a bad line from a blank one.
std::optional<DriveCommand> ParseDriveLine(std::string_view line, int number, std::string* error) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    auto space = line.find_first_of(" \t");
    std::string verb(line.substr(0, space));
    // A verb without arguments gives npos, which substr must not get as a start; `rest` is then
    // empty.
    std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    DriveCommand command;
    command.line = number;
    auto fail = [&](const std::string& usage) -> std::optional<DriveCommand> {
        *error = usage;
        return std::nullopt;
    };
    // For verbs without arguments: extra text is an error rather than ignored, so `back 2` fails.
    auto none = [&](DriveVerb v) -> std::optional<DriveCommand> {
        if (!rest.empty()) {
            return fail(verb + " takes nothing");
        }
        command.verb = v;
        return command;
    };
    if (verb == "wait") {
        command.verb = DriveVerb::Wait;
        if (!Numbers(rest, 1, command.numbers) || command.numbers[0] < 0) {
            return fail("wait SECONDS");
        }
        return command;
    }
    if (verb == "tap") {
        // Coordinates are tried first, so a control whose name reads as two numbers cannot be
        // tapped by name.
        if (Numbers(rest, 2, command.numbers)) {
            command.verb = DriveVerb::TapAt;
            return command;
        }
        // The failed attempt may have left numbers behind: `tap 5` has stored 5 before it is taken
        // as the name `5`.
        command.numbers.clear();
        if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) {
            return fail("tap NAME or tap X Y");
        }
        command.verb = DriveVerb::TapName;
        command.text = std::string(rest);
        return command;
    }
    if (verb == "drag") {
        command.verb = DriveVerb::Drag;
        if (!Numbers(rest, 4, command.numbers)) {
            return fail("drag X Y X Y");
        }
        return command;
    }
    if (verb == "type") {
        command.verb = DriveVerb::Type;
        command.text = std::string(rest);
        if (command.text.empty()) {
            return fail("type TEXT");
        }
        return command;
    }
    if (verb == "shot") {
        command.verb = DriveVerb::Shot;
        command.text = std::string(rest);
        if (command.text.empty()) {
            return fail("shot FILE");
        }
        return command;
    }
    if (verb == "clock") {
        command.verb = DriveVerb::Clock;
        // The sign is required and cut off before the number is read; `+-5` still fails, by the
        // check for a negative value, so the command cannot turn the clock back.
        if (rest.empty() || rest.front() != '+' || !Numbers(rest.substr(1), 1, command.numbers) ||
            command.numbers[0] < 0) {
            return fail("clock +SECONDS");
        }
        return command;
    }
    if (verb == "level") {
        // The level number, then the names of the pre-level boosters to start with, if any.
        command.verb = DriveVerb::Level;
        auto split = rest.find_first_of(" \t");
        // Only the first word is read as a number. `level 12 a b` gives 12 and the text `a b`;
        // `level 0` and `level 2.5` are refused.
        if (!Numbers(rest.substr(0, split), 1, command.numbers) || command.numbers[0] < 1 ||
            command.numbers[0] != std::floor(command.numbers[0])) {
            return fail("level N [BOOSTER...] [EVENT...] (a level number from 1)");
        }
        command.text = split == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(split)));
        return command;
    }
    if (verb == "language") {
        command.verb = DriveVerb::Language;
        command.text = std::string(rest);
        if (command.text.empty() || command.text.find_first_of(" \t") != std::string::npos) {
            return fail("language CODE (En, Fr, Zht ...)");
        }
        return command;
    }
    if (verb == "back") {
        return none(DriveVerb::Back);
    }
    if (verb == "tree") {
        return none(DriveVerb::Tree);
    }
    if (verb == "restart") {
        return none(DriveVerb::Restart);
    }
    if (verb == "kill") {
        return none(DriveVerb::Kill);
    }
    if (verb == "autoplay") {
        return none(DriveVerb::Autoplay);
    }
    return fail("unknown command '" + verb + "'");
}

std::optional<double> ParseIsoDate(std::string_view text) {
    std::tm tm{};
    int consumed = 0;
    std::string copy(text);
    // %n stores how many characters were read and is not counted in the result, hence the
    // comparison with 3.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &consumed) != 3) {
        return std::nullopt;
    }
    std::string rest = copy.substr(static_cast<std::size_t>(consumed));
    if (!rest.empty()) {
        int more = 0;
        if (std::sscanf(rest.c_str(), "T%2d:%2d:%2d%n", &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &more) != 3 ||
            (rest.substr(static_cast<std::size_t>(more)) != "Z" && rest.substr(static_cast<std::size_t>(more)) != "")) {
            return std::nullopt;
        }
    }
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60) {
        return std::nullopt;
    }
    // The range checks above use calendar numbers; struct tm counts years from 1900 and months
    // from 0, so 2026-03 becomes 126 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone. 2026-03-01
    // gives 1772323200.
    return static_cast<double>(timegm(&tm));
}

}  // namespace lb::dev
