#pragma once
// Random mixture levels for soak runs: a board of a drawn size and shape holding a few kinds drawn from all
// of them (elements, covers, walls, belts, portals, generators, overlays), each placed as the level format
// wants it, with goals that those kinds can serve and moves enough to reach them. A seed makes one level.

#include <cstdint>
#include <string>
#include <vector>

namespace lb::dev {

// An element the mixture put on a cell: its anchor and its kind (the cell string's type).
struct MixturePiece {
    int Row = 0;
    int Col = 0;
    int Type = 0;
};

struct MixtureLevel {
    std::string Json;
    std::vector<std::string> Kinds;    // the kinds drawn, by the names of MixtureKindNames
    std::vector<MixturePiece> Pieces;  // every element placed, plain pieces aside
};

// Every kind a mixture can draw.
const std::vector<std::string>& MixtureKindNames();

// The mixture of this seed: `fewest` to `most` kinds; `only`, when given, names the kinds to use instead.
MixtureLevel MakeMixtureLevel(uint64_t seed, const std::vector<std::string>& only = {}, int fewest = 2, int most = 5);

}  // namespace lb::dev
