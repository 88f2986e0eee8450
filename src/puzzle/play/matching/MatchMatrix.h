#pragma once
// The swap matcher: whether an element that a swap moved completes a line, and which special the shape
// makes. Neighbour slots are read in the frame of the move, so "up" lies ahead of it.

#include "puzzle/play/matching/MatchShapeMatrix.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class TilePage;
class TilePageLayer;

class MatchMatrix : public MatchShapeMatrix {
  public:
    MatchMatrix(ElementDataPtr element, TileDirection direction, bool isSameColorExchange);

    // The group the move makes, or null.
    MatchingGroupPtr CheckMatching(TilePage& page);
    // The same, with its collect-event items reported to the board: a line of three at its middle piece, a
    // shape at the moved piece, together with the special it makes.
    MatchingGroupPtr CheckMatching(TilePageLayer& board);
    // Only the special that the shape would make; builds nothing.
    EffectType CheckCombineEffect(TilePage& page);

  private:
    EffectType CheckShapes(TilePage& page, std::vector<ElementDataPtr>& list);
    MatchingGroupPtr CheckNormalMatching();

    EffectType _combineEffect = EffectType::None;
    ElementDataPtr _creator;
    ElementDataPtr _lineCentre;
};

}  // namespace lb
