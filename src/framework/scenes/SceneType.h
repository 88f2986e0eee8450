#pragma once
// The scenes a player can be in, as saved in the player record (the numbers are part of the save format).

#include <cstdint>

namespace lb {

enum class SceneType : int32_t {
    Room = 0,
    Puzzle = 1,
    TreasureChallenge = 2,
    MagicChallenge = 3,
    Merge = 4,
    BrokenRoom = 5,
    None = 6,
};

constexpr bool IsDefinedValue(SceneType type) {
    return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 6;
}

}  // namespace lb
