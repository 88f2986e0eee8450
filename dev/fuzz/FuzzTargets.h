#pragma once
// The readers of outside bytes, each wrapped as a fuzz target: it takes any bytes, must neither crash nor touch
// memory it does not own, and reports a broken promise of its own (a file the game wrote that it cannot read
// back, a level that does not keep its form when written and read again) as a problem.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lb::dev {

struct FuzzTarget {
    const char* name;
    // Tokens worth inserting into this target's inputs (numbers at the edges, markup).
    std::vector<std::string> tokens;
    // The starting inputs, read from the game's own files.
    std::function<std::vector<std::string>()> seeds;
    // Runs one input; true when the reader accepted it (such inputs join the corpus). Problems are reported
    // through `fail`.
    std::function<bool(std::string_view input, const std::function<void(const std::string&)>& fail)> run;
};

std::vector<FuzzTarget> FuzzTargets();

}  // namespace lb::dev
