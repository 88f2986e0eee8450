/*
 * Finds the texts of a screen description that show a number below zero. NegativeNumbersIn takes
 * the description line by line, cuts off the path, lets SkipNumber eat the two coordinates from
 * the front of the same view, and hands the remainder to HoldsNegative. Coordinates may be
 * negative themselves, so they must be gone before that test.
 */
#include "monkey/NegativeNumbers.h"

#include <cctype>
#include <sstream>
#include <string_view>

namespace lb::dev {
namespace {

constexpr std::string_view kMinus = "-";
// U+2212 in UTF-8 takes three bytes, so the digit is looked for at minus.size() past the sign, not
// one past it.
constexpr std::string_view kTypographicMinus = "\xE2\x88\x92";

bool IsDigit(char c) {
    // std::isdigit is undefined for a negative char, which bytes of UTF-8 text can be.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A minus sign that starts the text or follows a space or a separator of counts and times ("3|-1", "00:-12",
// "(-5)"), then a digit.
bool HoldsNegative(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0) {
            const char before = text[at - 1];
            if (!std::isspace(static_cast<unsigned char>(before)) && before != '|' && before != '/' && before != ':' &&
                before != '(') {
                continue;
            }
        }
        for (std::string_view minus : {kMinus, kTypographicMinus}) {
            const std::size_t digit = at + minus.size();
            if (text.substr(at, minus.size()) == minus && digit < text.size() && IsDigit(text[digit])) {
                return true;
            }
        }
    }
    return false;
}

// "-?digits" then one space; false when the word is not a whole number.
bool SkipNumber(std::string_view& rest) {
    std::size_t n = rest.starts_with('-') ? 1 : 0;
    const std::size_t first = n;
    while (n < rest.size() && IsDigit(rest[n])) {
        ++n;
    }
    // A number that ends the line fails too; `rest` is then left as it was.
    if (n == first || n >= rest.size() || rest[n] != ' ') {
        return false;
    }
    rest.remove_prefix(n + 1);
    return true;
}

}  // namespace

std::vector<std::string> NegativeNumbersIn(const std::string& tree) {
    std::vector<std::string> found;
    std::istringstream lines(tree);
    std::string line;
    while (std::getline(lines, line)) {
        std::string_view rest = line;
        if (!rest.starts_with("text ")) {
            continue;
        }
        rest.remove_prefix(5);
        const std::size_t space = rest.find(' ');
        if (space == std::string_view::npos) {
            continue;
        }
        const std::string_view path = rest.substr(0, space);
        rest.remove_prefix(space + 1);
        // "text hud/coins -4 10 -3" leaves "-3" here and yields "hud/coins: -3".
        if (SkipNumber(rest) && SkipNumber(rest) && HoldsNegative(rest)) {
            found.push_back(std::string(path) + ": " + std::string(rest));
        }
    }
    return found;
}

}  // namespace lb::dev
