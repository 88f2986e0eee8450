#pragma once
// Level ranges as the commands take them: FIRST or FIRST-LAST, from 1, or "all" for every main level.

#include <stdexcept>
#include <string>

#include "puzzle/model/level/LevelCfg.h"

namespace lb::dev {

inline bool ParseLevelRange(const std::string& text, int& first, int& last) {
    if (text == "all") {
        first = 1;
        last = LevelConstant::MaxLevelCount;
        return true;
    }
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
