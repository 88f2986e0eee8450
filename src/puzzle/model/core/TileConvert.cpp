/*
 * Turns directions, gravities, cell offsets and angles into one another without keeping any state.
 * TransformDirection holds the central table: TransformTilePos and TransformGravity first pass
 * their direction through it and then act on the resulting board direction. Rows grow downwards
 * throughout, so Up lowers the row.
 */
#include "puzzle/model/core/TileConvert.h"

namespace lb {

TileDirection TileConvert::ReverseDirection(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return TileDirection::Down;
        case TileDirection::Down:
            return TileDirection::Up;
        case TileDirection::Left:
            return TileDirection::Right;
        case TileDirection::Right:
            return TileDirection::Left;
        case TileDirection::UpLeft:
            return TileDirection::DownRight;
        case TileDirection::DownRight:
            return TileDirection::UpLeft;
        case TileDirection::UpRight:
            return TileDirection::DownLeft;
        case TileDirection::DownLeft:
            return TileDirection::UpRight;
        default:
            // None and undefined values end up as Down, so reversing None does not give None back.
            return TileDirection::Down;
    }
}

bool TileConvert::IsStraightDirection(TileDirection d) {
    return d == TileDirection::Up || d == TileDirection::Left || d == TileDirection::Down || d == TileDirection::Right;
}

// `direction` is relative to the fall, where Down means "the way things fall". With gravity Left,
// Down becomes Left and Right becomes Down.
TileDirection TileConvert::TransformDirection(TileGravity gravity, TileDirection direction) {
    using D = TileDirection;
    // Columns: gravity Left, Right, Up.
    struct Row {
        D from, left, right, up;
    };
    // Left turns every direction a quarter clockwise, Right a quarter counterclockwise, and Up by
    // half a turn; a changed entry must keep its column a pure rotation.
    static constexpr Row kTable[] = {
        {D::Up, D::Right, D::Left, D::Down},
        {D::Left, D::Up, D::Down, D::Right},
        {D::Down, D::Left, D::Right, D::Up},
        {D::Right, D::Down, D::Up, D::Left},
        {D::UpLeft, D::UpRight, D::DownLeft, D::DownRight},
        {D::UpRight, D::DownRight, D::UpLeft, D::DownLeft},
        {D::DownLeft, D::UpLeft, D::DownRight, D::UpRight},
        {D::DownRight, D::DownLeft, D::UpRight, D::UpLeft},
    };
    // Down is the table's own frame and needs no turning; None and undefined gravities also leave
    // the direction as it is.
    if (gravity != TileGravity::Left && gravity != TileGravity::Right && gravity != TileGravity::Up) {
        return direction;
    }
    for (const Row& row : kTable) {
        if (row.from == direction) {
            return gravity == TileGravity::Left ? row.left : gravity == TileGravity::Right ? row.right : row.up;
        }
    }
    return direction;
}

// Moves the cell by one step in place. With gravity Right, Down takes (3, 4) to (3, 5). No bounds
// are checked, so the result may lie off the board.
void TileConvert::TransformTilePos(TileGravity gravity, TileDirection direction, int& row, int& col) {
    // Stops here because TransformDirection would hand the direction back unturned for these
    // gravities, and the cell would still move.
    if (!IsDefinedTileGravity(static_cast<int>(gravity)) || gravity == TileGravity::None) {
        return;
    }
    switch (TransformDirection(gravity, direction)) {
        case TileDirection::Up:
            row -= 1;
            break;
        case TileDirection::Down:
            row += 1;
            break;
        case TileDirection::Left:
            col -= 1;
            break;
        case TileDirection::Right:
            col += 1;
            break;
        case TileDirection::UpLeft:
            row -= 1;
            col -= 1;
            break;
        case TileDirection::UpRight:
            row -= 1;
            col += 1;
            break;
        case TileDirection::DownLeft:
            row += 1;
            col -= 1;
            break;
        case TileDirection::DownRight:
            row += 1;
            col += 1;
            break;
        default:
            break;
    }
}

// Gives the gravity that points along `direction` as seen from the current one: Down keeps it, and
// Left under gravity Left gives Up. A diagonal or None changes nothing, as no gravity matches it.
TileGravity TileConvert::TransformGravity(TileGravity gravity, TileDirection direction) {
    if (gravity == TileGravity::None || !IsDefinedTileGravity(static_cast<int>(gravity)) ||
        !IsStraightDirection(direction)) {
        return gravity;
    }
    switch (TransformDirection(gravity, direction)) {
        case TileDirection::Up:
            return TileGravity::Up;
        case TileDirection::Left:
            return TileGravity::Left;
        case TileDirection::Right:
            return TileGravity::Right;
        // Only Down arrives here, since a straight direction stays straight when turned.
        default:
            return TileGravity::Down;
    }
}

// Compares only which side `b` lies on, not how far: from (0, 0) to (5, 1) is DownRight although
// the line is far from diagonal. A null or equal cell gives None.
TileDirection TileConvert::GetDirection(const TilePos* a, const TilePos* b) {
    if (!a || !b || a->IsEqual(*b)) {
        return TileDirection::None;
    }
    if (a->Row == b->Row) {
        return b->Col < a->Col ? TileDirection::Left : TileDirection::Right;
    }
    if (a->Col == b->Col) {
        return b->Row < a->Row ? TileDirection::Up : TileDirection::Down;
    }
    if (b->Row < a->Row) {
        return b->Col < a->Col ? TileDirection::UpLeft : TileDirection::UpRight;
    }
    return b->Col < a->Col ? TileDirection::DownLeft : TileDirection::DownRight;
}

// A unit step whatever the distance, with the vertical sign opposite to that of rows. Diagonals
// give (0, 0), just as null or equal cells do, so callers cannot tell these cases apart.
std::pair<int, int> TileConvert::GetDiretionDelta(const TilePos* a, const TilePos* b) {
    switch (GetDirection(a, b)) {
        case TileDirection::Up:
            return {1, 0};
        case TileDirection::Left:
            return {0, -1};
        case TileDirection::Down:
            return {-1, 0};
        case TileDirection::Right:
            return {0, 1};
        default:
            return {0, 0};
    }
}

// Clockwise angle from Up; diagonals and None count as unrotated.
RotateAngle TileConvert::GetRotateAngle(TileDirection direction) {
    switch (direction) {
        case TileDirection::Right:
            return RotateAngle::Angle90;
        case TileDirection::Down:
            return RotateAngle::Angle180;
        case TileDirection::Left:
            return RotateAngle::Angle270;
        default:
            return RotateAngle::Angle0;
    }
}

// Turns an offset clockwise about (0, 0): for Angle90, (-1, 0) above the centre becomes (0, 1) to
// its right. Results can be negative, so a cell must first be made relative to its pivot.
void TileConvert::RotateTilePos(RotateAngle angle, int& row, int& col) {
    // Both old values are saved because `row` is overwritten before `col` is computed from it.
    int r = row;
    int c = col;
    switch (angle) {
        case RotateAngle::Angle90:
            row = c;
            col = -r;
            break;
        case RotateAngle::Angle180:
            row = -r;
            col = -c;
            break;
        case RotateAngle::Angle270:
            row = -c;
            col = r;
            break;
        default:
            break;
    }
}

// In degrees. The signs agree with the table in TransformDirection when positive angles turn
// counterclockwise; None counts as Down.
float TileConvert::GetTiGravityRotation(TileGravity gravity) {
    switch (gravity) {
        case TileGravity::Left:
            return -90.0f;
        case TileGravity::Right:
            return 90.0f;
        case TileGravity::Up:
            return 180.0f;
        default:
            return 0.0f;
    }
}

}  // namespace lb
