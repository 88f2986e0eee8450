#pragma once
// A player for soak runs: plays a level on the real board through touches, headless, preferring moves
// that serve the goals, and checks the board's invariants each time it settles. A seed replays a game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lb {

class BoardRandom;
class Goal;
class TilePage;
class TilePageLayer;
class MatchHint;

// A move the bot makes before choosing its own: a swap of two cells, or a tap when both cells are the same.
struct BotMove {
    int FromRow = 0;
    int FromCol = 0;
    int ToRow = 0;
    int ToCol = 0;
};

struct BotGame {
    bool Won = false;
    bool Stuck = false;
    bool Failed = false;  // out of moves, or a shuffle found no board
    bool Left = false;    // the bot left the level while the board was busy
    int MovesUsed = 0;
    int Settles = 0;
    double GameSeconds = 0.0;
    uint64_t Trace = 0;            // a digest of the moves chosen and the final board
    bool WonByGivenMoves = false;  // the level ended on one of the moves it was given
    int MovesLeftAfterGiven = 0;   // moves left once the given moves have settled
    std::vector<std::string> Problems;
};

class BoardBot {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kStuckSeconds = 60.0f;

    // Plays the level in its own engine world; a level that does not read is a problem.
    // `firstMoves` are made in order before the bot chooses (a tutorial's guided moves); one that the board
    // refuses is a problem. A bonus level is won when its moves run out. With `leaveInMove` k above 0 the bot
    // leaves the level at a moment drawn from the seed while its k-th move (or the first busy one after) is
    // still playing out, and the board is torn down there.
    static BotGame Play(const std::string& levelJson, uint64_t seed, const std::vector<BotMove>& firstMoves = {},
                        int leaveInMove = 0);

    // The move the bot makes on a board at rest, from the moves the page found last (`CheckMovable`): one that serves
    // the goals most (pieces and obstacles the line takes or hits, what a special reaches), drawn among the best;
    // none without a move.
    static std::shared_ptr<MatchHint> ChooseMove(TilePage& page, const Goal& goal, BoardRandom& choices);

    // What is wrong with a settled board; empty when nothing is.
    static std::vector<std::string> CheckInvariants(TilePageLayer& board);
};

}  // namespace lb
