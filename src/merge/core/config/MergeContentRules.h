#pragma once
// The rules the merge configuration must keep for the mode to be playable from the new-game board to the
// last album: chains and their levels, drop tables, origins, fixed orders and level bands, albums, flash
// sales and the new-game board. The content check runs them over the shipped files.

#include <string>
#include <vector>

namespace lb::merge {

class MergeConfig;

// One line per broken rule; empty when the configuration is sound.
std::vector<std::string> CheckMergeContent(const MergeConfig& config);

}  // namespace lb::merge
