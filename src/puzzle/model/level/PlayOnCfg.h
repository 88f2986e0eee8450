#pragma once
// The price table of continuing a level that ran out of moves, and the offer one row makes.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace lb {

class JsonData;

enum class PlayOnType : int32_t {
    None = 0,
    RowCol = 1,
    Bomb = 2,
    Single = 3,
    Rainbow = 4,
    Row = 5,
    Col = 6,
    Moves = 10
};
enum class PlayOnVideoType : int32_t { None = 0, Single = 1, Multiple = 2 };

// One row: the price of the n-th continuation of a level (the last row serves every later one).
class PlayOnCfg {
  public:
    static constexpr int32_t kLastID = 5;

    static PlayOnCfg FromJson(const JsonData& row);

    int32_t ID = 1;
    int32_t Coins = 0;
    // Only positive counts, entered in the order Moves, RowCol, Bomb, Single, Rainbow.
    std::vector<std::pair<PlayOnType, int32_t>> Rewards;

    int32_t GetRewardCount(PlayOnType type) const;
};

// What the coin offer sells: a price, moves, and one board effect per effect entry of its row.
struct PlayOnOffer {
    static constexpr int32_t kFallbackCoins = 900;
    static constexpr int32_t kFallbackMoves = 5;

    int32_t Coins = kFallbackCoins;
    int32_t Moves = kFallbackMoves;
    std::vector<PlayOnType> Effects;

    // The offer of a row; RowCol becomes Row or Col by `pickRow`. Without a row, or with a row that grants no
    // moves (which would sell a continuation that ends at once), the fallback price and moves.
    static PlayOnOffer FromRow(const PlayOnCfg* row, bool pickRow);
    // The offer of the n-th continuation of a level (from 1; the last row serves every later one), from the
    // configuration, drawing Row or Col with equal chance.
    static PlayOnOffer ForPlayOn(int32_t playOnIndex);
};

// Rewards of the chain of continue videos: 3 moves, 2 more moves, then a rainbow effect.
struct PlayOnVideoChain {
    static constexpr int32_t kMaxCount = 3;
    static constexpr PlayOnType kTypes[kMaxCount] = {PlayOnType::Moves, PlayOnType::Moves, PlayOnType::Rainbow};
    static constexpr int32_t kCounts[kMaxCount] = {3, 2, 1};
};

}  // namespace lb
