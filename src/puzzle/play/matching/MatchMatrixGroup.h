#pragma once
// The cascade matcher: whether an element that came to rest lies in a line of three or more, and which
// special the shape would make (five in a line, a cross of two lines, four in a line).

#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class TilePage;
class TilePageLayer;

class MatchMatrixGroup {
  public:
    // The group around `element`, or null. Elements that are still moving wait for their own landing.
    MatchingGroupPtr CheckMatching(TilePage& page, const ElementDataPtr& element);
    // The same, with its collect-event items reported to the board: a line of three at its middle piece, a
    // shape at the piece that becomes its special, with the special; a shape that makes none is not reported.
    MatchingGroupPtr CheckMatching(TilePageLayer& board, const ElementDataPtr& element);

  private:
    void CollectRun(TilePage& page, const ElementData& element, int dRow, int dCol, std::vector<ElementDataPtr>& out);
    std::vector<ElementDataPtr> _horizontal;
    std::vector<ElementDataPtr> _vertical;
};

}  // namespace lb
