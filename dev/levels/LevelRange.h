#pragma once
// Level ranges as the commands take them: FIRST or FIRST-LAST, from 1.

#include <stdexcept>
#include <string>

namespace lb::dev {

inline bool ParseLevelRange(const std::string& text, int& first, int& last) {
    auto dash = text.find('-');
    try {
        first = std::stoi(text.substr(0, dash));
        last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return first >= 1 && last >= first;
}

}  // namespace lb::dev
