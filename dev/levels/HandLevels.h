#pragma once
// The levels drawn by hand (1 to 50).

#include <vector>

#include "levels/LevelSketch.h"

namespace lb::dev {

const std::vector<LevelSketch>& HandLevels();

}  // namespace lb::dev
