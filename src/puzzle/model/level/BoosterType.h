#pragma once
// The kinds of booster a player keeps in stock. The numbers are what configuration and save files hold.

#include <array>
#include <cstdint>

namespace lb {

enum class BoosterType : int32_t {
    None = 0,
    RowCol = 1,        // pre-level: a row and a column special placed at the start
    Bomb = 2,          // pre-level: one bomb special
    Rainbow = 3,       // pre-level: one rainbow special
    Hammer = 11,       // in-level: hits one cell
    HammerCross = 12,  // in-level: clears a cell's row and column
    Shuffle = 13,      // in-level: reshuffles the board
    Add5Moves = 21,
    Add3Moves = 22,
};

bool IsDefinedValue(BoosterType type);

// The six stocked kinds in the order the unlock pass walks them.
inline constexpr std::array<BoosterType, 6> kStockedBoosterTypes = {BoosterType::RowCol,      BoosterType::Bomb,
                                                                    BoosterType::Rainbow,     BoosterType::Hammer,
                                                                    BoosterType::HammerCross, BoosterType::Shuffle};

inline constexpr bool IsPreLevelBooster(BoosterType type) {
    return type == BoosterType::RowCol || type == BoosterType::Bomb || type == BoosterType::Rainbow;
}
inline constexpr bool IsInLevelBooster(BoosterType type) {
    return type == BoosterType::Hammer || type == BoosterType::HammerCross || type == BoosterType::Shuffle;
}

}  // namespace lb
