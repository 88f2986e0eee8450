#pragma once
// Players for the benchmarks of the real game: records of the current player changed in place, as a player far
// into the game would have them, before the scene that shows them is entered.

#include <optional>

#include <glm/vec2.hpp>

namespace lb::dev {

// Main room B_R: every earlier room finished, and in this one every task done but the last, each slot showing a
// skin of its own (skins of a slot taken in turn from slot to slot), its story lines played.
bool StandInMainRoom(int buildingID, int roomID);

// The merge garden of a player past the tutorial and album 1's third rank, its board full: a twin pair, a source
// with energy to tap, the two items of an open order, and the rest taken by items of every chain.
struct MergeBenchBoard {
    int pairFromRow = 0, pairFromCol = 0, pairToRow = 0, pairToCol = 0;
    int sourceRow = 0, sourceCol = 0;
    int orderID = 0;
};
std::optional<MergeBenchBoard> PrepareMergeBoard();

// The magic challenge of this weekend, begun this morning, with `passed` levels won and the map caught up with
// them but for the last `growing`, which the map shows on entering.
bool PrepareMagicChallenge(int passed, int growing);
// The treasure challenge open after the last level, `keys` keys won towards the chests of which the vault has
// shown `shownKeys`; the others fly in on entering.
bool PrepareTreasureChallenge(int keys, int shownKeys);

}  // namespace lb::dev
