#pragma once
// Cell addresses of a board, their keys, and the movement path of a falling element.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/model/core/BoardTypes.h"

namespace lb {

// Board geometry shared by every board that places cells through `TilePos`.
struct BoardGeometry {
    static constexpr float kTileSize = 1.14f;
    static constexpr float kHalfTile = 0.57f;
    static constexpr float kMargin = 0.1f;
    // Rows and columns a page may use; cells outside 0..kMaxCells-1 are dropped when a level is read.
    static constexpr int kMaxCells = 100;
    static constexpr int kKeyStride = 200;

    static bool IsCellInRange(int row, int col) { return row >= 0 && row < kMaxCells && col >= 0 && col < kMaxCells; }
};

class TilePos {
  public:
    int Row = 0;
    int Col = 0;

    TilePos() = default;
    TilePos(int row, int col) : Row(row), Col(col) {}
    // Reads "row<sep>col"; unreadable parts are 0.
    TilePos(std::string_view text, std::string_view separators);

    int Key() const { return GetKey(Row, Col); }
    int GetKey() const { return Key(); }
    static int GetKey(int row, int col) { return col + row * BoardGeometry::kKeyStride; }
    static void GetPos(int key, int& row, int& col) {
        row = key / BoardGeometry::kKeyStride;
        col = key % BoardGeometry::kKeyStride;
    }
    static TilePos FromKey(int key) {
        TilePos pos;
        GetPos(key, pos.Row, pos.Col);
        return pos;
    }

    void Set(int row, int col) {
        Row = row;
        Col = col;
    }
    bool IsEqual(int row, int col) const { return Row == row && Col == col; }
    bool IsEqual(const TilePos& other) const { return IsEqual(other.Row, other.Col); }
    bool operator==(const TilePos& other) const = default;

    std::string GetPosString() const;

    static glm::vec2 GetTilePosition(int row, int col, glm::vec2 contentSize);
    static glm::vec2 GetTilePosition(int row, int col, int width, int height, glm::vec2 contentSize);
    static TilePos GetTilePos(glm::vec2 localPoint, glm::vec2 contentSize);
};

// One step of a movement path. A step through a portal also carries the passage: the piece sinks from the
// entrance's centre (`PortalExit_1`) towards the cell beyond it (`PortalExit_2`, the step's own cell until it
// has gone through) and comes out of the exit from the side of the cell before it (`PortalEnter_1`) to the
// exit's centre (`PortalEnter_2`).
class MoveTilePos : public TilePos {
  public:
    glm::vec2 Position{0.0f, 0.0f};
    bool IsMoveXDone = false;
    bool IsMoveYDone = false;
    glm::vec2 PortalExit_1{0.0f, 0.0f};
    glm::vec2 PortalExit_2{0.0f, 0.0f};
    glm::vec2 PortalEnter_1{0.0f, 0.0f};
    glm::vec2 PortalEnter_2{0.0f, 0.0f};
    TileGravity PortalEnterGravity = TileGravity::Down;

    MoveTilePos() = default;
    MoveTilePos(int row, int col, glm::vec2 contentSize);

    bool IsMoveDone() const { return IsMoveXDone && IsMoveYDone; }
    // A portal's two mouths are different cells; a plain step leaves both points at zero.
    bool IsPortalPassage() const { return PortalExit_1 != PortalEnter_2; }
};

// A cell that carpet reaches after a delay.
class SpreadTilePos : public TilePos {
  public:
    SpreadTilePos(int row, int col) : TilePos(row, col) {}
    float DelayTime() const { return _delayTime; }
    void SetDelayTime(float delay) { _delayTime = delay; }

  private:
    float _delayTime = 0.0f;
};

struct MoveConstant {
    static constexpr float MoveSpeedStart = 3.3f;
    static constexpr float MoveSpeedMax = 19.8f;
    static constexpr float GravityStart = 33.0f;
    static constexpr float GravityMax = 39.6f;
    static constexpr float GravityAcceleration = 132.0f;
};

// The movement path of one element: steps ahead, the legs being travelled and the current speed.
class MoveInfo {
  public:
    using StepPtr = std::shared_ptr<MoveTilePos>;

    MoveInfo() = default;
    // Shares the steps ahead with `other`; has its own copies of the from, to and end steps.
    MoveInfo(const MoveInfo& other);
    MoveInfo& operator=(const MoveInfo& other);

    const std::vector<StepPtr>& MovePaths() const { return _movePaths; }
    void SetMovePaths(std::vector<StepPtr> paths) { _movePaths = std::move(paths); }
    const StepPtr& FromMovePath() const { return _fromMovePath; }
    const StepPtr& ToMovePath() const { return _toMovePath; }
    float MoveSpeed() const { return _moveSpeed; }
    float MoveGravity() const { return _moveGravity; }
    TileDirection MoveDirection() const { return _moveDirection; }

    bool IsEmpty() const { return _movePaths.empty(); }
    void AddMoveTilePos(StepPtr step);
    void RemoveFrontMovePath();
    void SetFromMovePath(int row, int col, glm::vec2 contentSize);
    void MoveToNextTilePos();
    StepPtr GetNextMoveTilePos();
    void CheckDirection(const TilePos* from, const TilePos* to);
    void SetMoveDirection(TileDirection direction) { _moveDirection = direction; }
    void UpdateVelocity(float dt);
    void SetMoveSpeed(float speed, float gravity) {
        _moveSpeed = speed;
        _moveGravity = gravity;
    }
    void SetEndTilePos(int row, int col) { _endTilePos = TilePos(row, col); }
    const std::optional<TilePos>& GetEndTilePos() const { return _endTilePos; }

  private:
    std::vector<StepPtr> _movePaths;
    StepPtr _fromMovePath;
    StepPtr _toMovePath;
    std::optional<TilePos> _endTilePos;
    float _moveSpeed = MoveConstant::MoveSpeedStart;
    float _moveGravity = MoveConstant::GravityStart;
    TileDirection _moveDirection = TileDirection::Down;
};

}  // namespace lb
