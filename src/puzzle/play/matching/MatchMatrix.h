#pragma once
// The swap matcher: whether an element that a swap moved completes a line, and which special the shape
// makes. Neighbour slots are read in the frame of the move, so "up" lies ahead of it.

#include <map>

#include "puzzle/model/elements/MatchInfo.h"
#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class TilePage;
class TilePageLayer;

class MatchMatrix : public MatrixPoint {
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
    bool Probe(TilePage& page, int index, RotateAngle angle);
    bool Has(int index) const { return _matchresult[index]; }
    EffectType CheckShapes(TilePage& page, RotateAngle angle, std::vector<ElementDataPtr>& list);
    MatchingGroupPtr CheckNormalMatching();
    void Push(std::vector<ElementDataPtr>& list, int index) const;

    bool _matchresult[COUNT] = {};
    ElementDataPtr _elementNode;
    TileDirection _tileDirection;
    bool _isSameColorExchange;
    std::map<int, ElementDataPtr> _matchedElements;
    EffectType _combineEffect = EffectType::None;
    ElementDataPtr _creator;
    ElementDataPtr _lineCentre;
};

}  // namespace lb
