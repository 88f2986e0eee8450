/*
 * Fixes the numbers behind directions, tile properties and the states of moving and matching, and
 * declares checks that compare a raw integer with them.
 */
#pragma once
// Enumerations of the board and its tiles; their values are what level files hold.

#include <cstdint>

namespace lb {

// One bit per direction. A diagonal has a bit of its own and is not the sum of its straight parts:
// UpLeft is 16, while Up and Left together would be 3.
enum class TileDirection : int {
    None = 0,
    Up = 1,
    Left = 2,
    Down = 4,
    Right = 8,
    UpLeft = 16,
    UpRight = 32,
    DownLeft = 64,
    DownRight = 128,
};

enum class TileType : int { None = 0, Enter = 1, Exit = 2, Normal = 3 };
// None is -1 because 0 is already Down, so a zeroed value means gravity Down.
enum class TileGravity : int { None = -1, Down = 0, Left = 1, Right = 2, Up = 3 };
enum class TileCoverType : int { None = 0, Grassplot = 1, Carpet = 2, Jam = 3, Petal = 4, Hay = 11 };
enum class TileCoverLevel : int { None = 0, Lv1 = 1, Lv2 = 2, Lv3 = 3 };
enum class TileWallType : int { None = 0, Wall = 1, HardWall = 2 };
enum class TileWallLevel : int { None = 0, Lv1 = 1 };
enum class TileStashType : int { None = 0, Envelope = 1 };
enum class EnvelopeType : int { None = 0, Rectangle_1 = 1, Rectangle_2 = 2, Rectangle_3 = 3 };
enum class RotateAngle : int { Angle0 = 0, Angle90 = 1, Angle180 = 2, Angle270 = 3 };

// How an element or cover was reached by a clear.
enum class MatchType : int { None = 0, Normal = 1, Effect = 2, SuperEffect = 3 };

enum class MoveStatus : int { None = 0, Entering = 1, Moving = 2, Exchanging = 3, PortalExit = 4, PortalEnter = 5 };
enum class MatchStatus : int {
    None = 0,
    Waiting = 1,
    Actioning = 2,
    WaitingAction = 3,
    Clearing = 4,
    Matching = 5,
    WaitingExplode = 6,
    DelayExplode = 7,
    Evolving = 8,
    Cleared = 9,
};

// Bit flags of the overlays lying over an element or a wall.
enum class ElementCoveredType : int { None = 0, Hay = 1, Scarf = 2, Blinds = 4, Jigsaw = 8 };

// Scoped enums have no built-in bitwise operators, hence the casts; Hay | Blinds gives 5, a valid
// value without a name.
constexpr ElementCoveredType operator|(ElementCoveredType a, ElementCoveredType b) {
    return static_cast<ElementCoveredType>(static_cast<int>(a) | static_cast<int>(b));
}

// The accepted values are written out by hand in the definitions, so a new enumerator is refused
// until its check is extended.
bool IsDefinedTileDirection(int value);
bool IsDefinedTileType(int value);
bool IsDefinedTileGravity(int value);
bool IsDefinedTileCoverType(int value);
bool IsDefinedTileCoverLevel(int value);
bool IsDefinedTileWallType(int value);
bool IsDefinedTileWallLevel(int value);
bool IsDefinedTileStashType(int value);
bool IsDefinedEnvelopeType(int value);

}  // namespace lb
