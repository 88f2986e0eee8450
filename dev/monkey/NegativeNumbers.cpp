#include "monkey/NegativeNumbers.h"

#include <regex>
#include <sstream>

namespace lb::dev {

std::vector<std::string> NegativeNumbersIn(const std::string& tree) {
    // A minus sign (or the typographic one) that starts the text or follows a space or a separator of counts
    // and times ("3|-1", "00:-12", "(-5)"), then a digit.
    static const std::regex kNegative(R"((^|[\s|/:(])(-|\xE2\x88\x92)\d)");
    static const std::regex kTextLine(R"(^text (\S+) -?\d+ -?\d+ (.*)$)");
    std::vector<std::string> found;
    std::istringstream lines(tree);
    std::string line;
    std::smatch parts;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, parts, kTextLine) && std::regex_search(parts[2].str(), kNegative)) {
            found.push_back(parts[1].str() + ": " + parts[2].str());
        }
    }
    return found;
}

}  // namespace lb::dev
