#pragma once
// Refill by pulling: a cell that may have emptied lets its element fall on, then finds where its next
// element comes from (a spawn tile, a portal, a neighbour against the tile's gravity, a diagonal one)
// and repairs that cell in turn. Also the shuffle of a board without moves.

#include <set>
#include <vector>

#include "engine/core/Event.h"
#include "puzzle/play/controller/BoardPiece.h"

namespace lb {

class ElementData;
class TilePageLayer;
class TileData;
class TilePortal;

class RepairController {
  public:
    static constexpr int kShuffleAcceptMatches = 200;
    static constexpr int kShuffleGiveUp = 300;
    static constexpr int kShuffleRecolour = 101;
    static constexpr int kShuffleGeneratorColours = 200;
    static constexpr float kShuffleReportSeconds = 1.3f;
    static constexpr float kShuffleMoveSeconds = 1.0f;

    explicit RepairController(TilePageLayer& board) : _board(board) {}

    bool RepairAllElements();
    bool RepairElementAt(int row, int col);
    bool CheckElementMove(const BoardPiecePtr& node);
    bool IsTileCanBeRepaired(const TileData* tile, std::set<int>& ignoreTiles) const;
    bool IsEmptyTileCanBeRepairedStraight(const TileData* tile, TileDirection fromDirection) const;
    bool IsEmptyTileCanBeRepairedDiagonal(const TileData* tile, TileDirection fromDirection) const;
    // Answers whether the board was rearranged; a failure raises `OnShuffleElementsFail`.
    bool ShuffleElements(bool useBooster);

    Event<> OnShuffleElementsSuccess;
    Event<> OnShuffleElementsFail;

  private:
    bool Repair(int row, int col, std::set<int>& chain);
    // A plain piece of a shuffle that has not found a board by trading cells takes a new colour.
    void RecolourShuffled(ElementData& element, int attempt);
    BoardPiecePtr CreateElementAt(const TileData* tile);
    bool CheckElementMoveStraight(const BoardPiecePtr& node);
    bool CheckElementMoveDiagonal(const BoardPiecePtr& node, TileDirection toDirection);
    bool CanReceive(const TileData* tile) const;
    void MoveElementToTile(const BoardPiecePtr& node, const TileData* toTile);
    // The piece on a portal's entrance goes through to its exit, the record at once, the piece by one step.
    void MoveElementToPortal(const BoardPiecePtr& node, const TilePortal& portal, const TileData* entrance,
                             const TileData* exit);
    // Puts the record on `toTile` and sets the piece on its way there.
    void StartMove(const BoardPiecePtr& node, const TileData* toTile, MoveStatus status);
    const TileData* Neighbour(const TileData* tile, TileDirection direction) const;

    TilePageLayer& _board;  // owns this
};

}  // namespace lb
