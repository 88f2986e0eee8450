#pragma once
// Sets a level's moves by play: the bot plays it with moves to spare on many seeds, and the moves become
// the number by which the target share of those games was won.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/LevelSketch.h"

namespace lb::dev {

struct TuneResult {
    int moves = 0;
    double rate = 0.0;  // share of the tuning games won within `moves`
    int stuck = 0;
    std::vector<std::string> problems;
    std::string json;  // the level file with its moves
};

struct TuneOptions {
    uint64_t seed = 1;
    int runs = 60;
    int mustWinRuns = 40;  // one of the games on seeds seed .. seed + mustWinRuns - 1 is won
};

TuneResult Tune(const LevelSketch& sketch, const TuneOptions& options);

// One line for passing a result between processes, and back.
std::string EncodeTuneResult(const TuneResult& result);
TuneResult DecodeTuneResult(const std::string& line);

}  // namespace lb::dev
