/*
 * Maps cells to points and back, and steps an element along its path. Points are measured from the
 * centre of the content area with y upwards, while rows count down from the top. A MoveInfo takes
 * the front of its path as target, and the caller removes that front step before moving on to the
 * next.
 */
#include "puzzle/model/core/TilePos.h"

#include <algorithm>
#include <cmath>

#include "puzzle/model/core/CfgText.h"

namespace lb {

// A lone "7" gives row 7, column 0; parts after the second are ignored.
TilePos::TilePos(std::string_view text, std::string_view separators) {
    if (text.empty()) {
        return;
    }
    auto parts = CfgText::Split(text, separators);
    if (!parts.empty()) {
        Row = CfgText::IntValue(parts[0], 0);
    }
    if (parts.size() > 1) {
        Col = CfgText::IntValue(parts[1], 0);
    }
}

std::string TilePos::GetPosString() const {
    return std::to_string(Row) + "," + std::to_string(Col);
}

// Centre of a cell. For a content size of 11.6 by 11.6, cell (0, 0) lies at (-5.13, 5.13): margin
// plus half a tile in from the top left corner.
glm::vec2 TilePos::GetTilePosition(int row, int col, glm::vec2 size) {
    float x = static_cast<float>(col) * BoardGeometry::kTileSize + BoardGeometry::kMargin + BoardGeometry::kHalfTile -
              size.x * 0.5f;
    float y = (size.y - BoardGeometry::kMargin) - static_cast<float>(row) * BoardGeometry::kTileSize -
              BoardGeometry::kHalfTile - size.y * 0.5f;
    return {x, y};
}

// Centre of a block whose top left cell is (row, col); one by one gives the same point as the
// overload above.
glm::vec2 TilePos::GetTilePosition(int row, int col, int width, int height, glm::vec2 size) {
    float x = static_cast<float>(col) * BoardGeometry::kTileSize + BoardGeometry::kMargin +
              static_cast<float>(width) * BoardGeometry::kTileSize * 0.5f - size.x * 0.5f;
    float y = -static_cast<float>(height) * BoardGeometry::kTileSize * 0.5f +
              ((size.y - BoardGeometry::kMargin) - static_cast<float>(row) * BoardGeometry::kTileSize) - size.y * 0.5f;
    return {x, y};
}

TilePos TilePos::GetTilePos(glm::vec2 point, glm::vec2 size) {
    // Dividing by the negative tile size flips y into rows. Floor, unlike a plain cast, puts a
    // point just outside the top or left edge in -1 rather than 0; the result is not clamped.
    int row =
        static_cast<int>(std::floor((point.y - (size.y * 0.5f - BoardGeometry::kMargin)) / -BoardGeometry::kTileSize));
    int col =
        static_cast<int>(std::floor((point.x - (BoardGeometry::kMargin - size.x * 0.5f)) / BoardGeometry::kTileSize));
    return {row, col};
}

MoveTilePos::MoveTilePos(int row, int col, glm::vec2 contentSize)
    : TilePos(row, col), Position(GetTilePosition(row, col, contentSize)) {}

MoveInfo::MoveInfo(const MoveInfo& other) {
    *this = other;
}

MoveInfo& MoveInfo::operator=(const MoveInfo& other) {
    if (this == &other) {
        return *this;
    }
    _movePaths = other._movePaths;
    // The legs are cloned so that progress flags set on one copy do not show in the other. The
    // cloned target is therefore a separate object from the front of the shared path.
    _fromMovePath = other._fromMovePath ? std::make_shared<MoveTilePos>(*other._fromMovePath) : nullptr;
    _toMovePath = other._toMovePath ? std::make_shared<MoveTilePos>(*other._toMovePath) : nullptr;
    _endTilePos = other._endTilePos;
    _moveSpeed = other._moveSpeed;
    _moveGravity = other._moveGravity;
    _moveDirection = other._moveDirection;
    return *this;
}

void MoveInfo::AddMoveTilePos(StepPtr step) {
    if (step) {
        _movePaths.push_back(std::move(step));
    }
}

void MoveInfo::RemoveFrontMovePath() {
    if (!_movePaths.empty()) {
        _movePaths.erase(_movePaths.begin());
    }
}

void MoveInfo::SetFromMovePath(int row, int col, glm::vec2 contentSize) {
    _fromMovePath = std::make_shared<MoveTilePos>(row, col, contentSize);
}

// The old target becomes the start, and the front step the new target. That step stays in the
// path, so without RemoveFrontMovePath in between, a second call targets it again. With an empty
// path the target ends up null.
void MoveInfo::MoveToNextTilePos() {
    if (_toMovePath) {
        _fromMovePath = _toMovePath;
        _toMovePath = nullptr;
    }
    if (!_movePaths.empty()) {
        _toMovePath = _movePaths.front();
        CheckDirection(_fromMovePath.get(), _toMovePath.get());
    }
}

// Repeated calls return the same target; it advances only when there is none, and gives null when
// the path is empty.
MoveInfo::StepPtr MoveInfo::GetNextMoveTilePos() {
    if (_toMovePath) {
        return _toMovePath;
    }
    MoveToNextTilePos();
    return _toMovePath;
}

// Equal cells or a null leave the previous direction standing.
void MoveInfo::CheckDirection(const TilePos* from, const TilePos* to) {
    if (!from || !to) {
        return;
    }
    if (from->Col == to->Col) {
        if (from->Row < to->Row) {
            _moveDirection = TileDirection::Down;
        } else if (from->Row > to->Row) {
            _moveDirection = TileDirection::Up;
        }
    } else if (from->Row == to->Row) {
        _moveDirection = from->Col < to->Col ? TileDirection::Right : TileDirection::Left;
    } else if (from->Row < to->Row) {
        _moveDirection = from->Col < to->Col ? TileDirection::DownRight : TileDirection::DownLeft;
    } else {
        _moveDirection = from->Col < to->Col ? TileDirection::UpRight : TileDirection::UpLeft;
    }
}

// Gravity grows first and the speed then uses the new value. From the start values, dt 0.05 lifts
// gravity from 33 to its cap of 39.6 and speed from 3.3 to 5.28.
void MoveInfo::UpdateVelocity(float dt) {
    _moveGravity = std::min(_moveGravity + MoveConstant::GravityAcceleration * dt, MoveConstant::GravityMax);
    _moveSpeed = std::min(_moveSpeed + _moveGravity * dt, MoveConstant::MoveSpeedMax);
}

}  // namespace lb
