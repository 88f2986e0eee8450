#pragma once
// A conveyor belt as drawn under the pieces: each cell of its path from four quarter pieces chosen by the
// cells the belt joins it to, and two arrows per cell gliding along the belt for as long as the board lives.
// The picture never moves; the board carries the pieces along it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/ConveyorCfg.h"

namespace lb {

class Object;

// One cell of a belt.
class ConveyorTileNode : public Component {
  public:
    // Quarters in drawing order: up-left, up-right, down-left, down-right.
    static constexpr int kQuarters = 4;

    static ConveyorTileNode& Create(Object& parent, const TilePos* point, const std::vector<TilePos>& points,
                                    bool loop);
    void Init(const TilePos* point, const std::vector<TilePos>& points, bool loop);
    int Row() const { return _row; }
    int Col() const { return _col; }
    // The sprite of a quarter, or none when the quarter shows no piece.
    Object* Quarter(int quarter) const { return _sprites[quarter].Get(); }

    // The cell `offset` places after (positive) or before (negative) `point` along `points`, wrapping round a
    // loop as often as needed; none past an open belt's ends or for a point not on the belt.
    static std::optional<TilePos> GetPoint(int offset, const TilePos* point, const std::vector<TilePos>* points,
                                           bool loop);
    // Whether `checkPoint` is the neighbour of `point` that lies that way (any of the eight ways).
    static bool CheckDirection(const TilePos& point, const std::optional<TilePos>& checkPoint, TileDirection direction);
    // The piece each quarter shows (0: none), from the cells up to three steps before and after on the belt.
    static std::array<int, kQuarters> QuarterPieces(const TilePos& point, const std::vector<TilePos>& points,
                                                    bool loop);
    static std::string GetCarpetAtlasName(int index) { return "Conveyor-" + std::to_string(index); }

  private:
    void CreateConveyorSprite(int index, TileDirection direction);

    int _row = 0;
    int _col = 0;
    std::array<Handle<Object>, kQuarters> _sprites;
};

// A whole belt, standing at the middle of its bounding box.
class ConveyorNode : public Component {
  public:
    static constexpr float kArrowSeconds = 1.5f;
    // The arrows draw over every belt's pieces.
    static constexpr int kArrowOrder = 1;

    static ConveyorNode& Create(Object& parent, const ConveyorCfg& cfg);
    void Init(const ConveyorCfg& cfg);
    // A cell's centre in the belt's own space.
    glm::vec2 CellCentre(int row, int col) const;
    // The two arrows of a cell: the way the belt comes in and the way it goes on, and whether the cell is the
    // first or the last of an open belt (where the arrows fade in or out).
    void CreateArrow(int row, int col, TileDirection direction1, TileDirection direction2, bool starting, bool ending);

  private:
    ConveyorCfg _cfg;
};

}  // namespace lb
