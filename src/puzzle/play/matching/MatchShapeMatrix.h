#pragma once
// The neighbour slots around one piece and the shapes they make: five in a line, a cross of two lines, four
// in a line, a square, three in a line. The swap's matcher reads the slots in the frame of the move (up lies
// ahead of it, and the slots behind count only for a same-coloured partner); the cascade's reads them as they
// lie on the board and counts every side.

#include <initializer_list>
#include <vector>

#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/elements/MatchInfo.h"

namespace lb {

class TilePage;

class MatchShapeMatrix : public MatrixPoint {
  public:
    // The piece a shape's special grows on: its first plain piece that is not locked, or null.
    static ElementDataPtr FindCreator(const std::vector<ElementDataPtr>& shape);
    // When every piece of the shape is plain, the others gather onto the creator's cell as the special grows;
    // answers whether they do.
    static bool GatherToCreator(const ElementDataPtr& creator, const std::vector<ElementDataPtr>& shape);

  protected:
    // `isExchanged`: neighbours must be at rest (after a swap) or may still be falling (after a refill).
    // `behind`: the slots behind the piece are probed. `swapped`: a swap's five also takes a line crossing it
    // and its square the piece behind it.
    MatchShapeMatrix(ElementDataPtr element, TileDirection direction, bool isExchanged, bool behind, bool swapped);

    // Probes a slot; true when a matching neighbour stands there.
    bool CheckMatchingIndex(TilePage& page, int index);
    // The side slots, each second one only past a first (once per matrix).
    void CheckMatchingLine(TilePage& page);
    // The corner slots between two matched sides (once per matrix).
    void CheckMatchingDiagonal(TilePage& page);
    bool Has(int index) const { return _matchResults[index]; }
    // Forgets the neighbours that another shape has taken meanwhile.
    void UpdateMatchResults();

    // Each shape test appends the shape's neighbours to `list` (which starts with the piece) when it holds.
    bool CheckRainbowShape(std::vector<ElementDataPtr>& list) const;
    bool CheckBombShape(std::vector<ElementDataPtr>& list) const;
    // Four in a horizontal line make a column special, four in a vertical one a row special.
    EffectType CheckRowColShape(std::vector<ElementDataPtr>& list) const;
    bool CheckSquareShape(std::vector<ElementDataPtr>& list) const;
    // Three in a line; answers its middle piece, or null.
    ElementDataPtr CheckLineShape(std::vector<ElementDataPtr>& list) const;

    ElementDataPtr _elementNode;
    TileDirection _tileDirection;

  private:
    void Push(std::vector<ElementDataPtr>& list, std::initializer_list<int> slots) const;
    // The second half of a bomb's cross, after its first line.
    void PushCrossX(std::vector<ElementDataPtr>& list) const;
    void PushCrossY(std::vector<ElementDataPtr>& list) const;
    bool CheckSquare(std::vector<ElementDataPtr>& list, int side, int front, int corner,
                     std::initializer_list<int> extra) const;

    bool _matchResults[COUNT] = {};
    ElementDataPtr _matchedElements[COUNT];
    bool _isExchanged;
    bool _behind;
    bool _swapped;
    bool _lineMatchChecked = false;
    bool _diagonalMatchChecked = false;
};

}  // namespace lb
