#pragma once
// Conversions between board directions, tile gravities, cells and rotation angles.

#include <utility>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {

class TileConvert {
  public:
    static TileDirection ReverseDirection(TileDirection direction);
    static bool IsStraightDirection(TileDirection direction);
    // The board direction of `direction` given in the frame of `gravity`.
    static TileDirection TransformDirection(TileGravity gravity, TileDirection direction);
    static void TransformTilePos(TileGravity gravity, TileDirection direction, int& row, int& col);
    static void TransformTilePos(TileDirection direction, int& row, int& col) {
        TransformTilePos(TileGravity::Down, direction, row, col);
    }
    static TileGravity TransformGravity(TileGravity gravity, TileDirection direction);
    static TileDirection GetDirection(const TilePos* from, const TilePos* to);
    // (vertical, horizontal); the vertical step counts upwards.
    static std::pair<int, int> GetDiretionDelta(const TilePos* from, const TilePos* to);
    static RotateAngle GetRotateAngle(TileDirection direction);
    static void RotateTilePos(RotateAngle angle, int& row, int& col);
    static float GetTiGravityRotation(TileGravity gravity);
};

}  // namespace lb
