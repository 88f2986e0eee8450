#pragma once
// Players for the benchmarks of the real game: records of the current player changed in place, as a player far
// into the game would have them, before the scene that shows them is entered.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace lb::dev {

// Main room B_R of a player who has seen every tutorial and every broken room: every earlier room finished, and
// in this one every task done but the last, each slot showing a skin of its own (skins of a slot taken in turn
// from slot to slot), its story lines played.
bool StandInFurnishedRoom(int buildingID, int roomID);

// The merge garden of a player past the tutorial and album 1's third rank, its board full: a twin pair, a source
// with energy to tap, the two items of an open order, and the rest taken by items of every chain.
struct MergeBenchBoard {
    int pairFromRow = 0, pairFromCol = 0, pairToRow = 0, pairToCol = 0;
    int sourceRow = 0, sourceCol = 0;
    int orderID = 0;
};
// Nothing, and `why`, when the board cannot be set up.
std::optional<MergeBenchBoard> PrepareMergeBoard(std::string* why);

// The magic challenge of this weekend, begun this morning, with `passed` levels won and the map caught up with
// them but for the last `growing`, which the map shows on entering.
bool PrepareMagicChallenge(int passed, int growing);
// The treasure challenge open after the last level, every key of its first chest won and all but the last shown
// in the vault: the last flies in on entering, and the chest opens.
bool PrepareTreasureChallenge();

// Every live event and offer a player far into the game meets in the lobby, all running at once and each past
// the popup it opens by itself: the magic challenge, the race (a round joined), the super rainbow, the sticker
// album (a few stickers in), the piggy bank, the special offer, the mystery gift, the holiday sale of the clock's
// day and the collect event. The names of those that did not start, or empty.
std::string StartEveryLobbyEvent();

}  // namespace lb::dev
