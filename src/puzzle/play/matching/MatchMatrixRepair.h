#pragma once
// One piece of a cascade's connected set and the shapes it anchors, read as they lie on the board: every side
// counts, and neighbours still falling into place take part.

#include <optional>

#include "puzzle/play/matching/MatchShapeMatrix.h"
#include "puzzle/play/matching/MatchingGroupRepair.h"

namespace lb {

class MatchMatrixRepair : public MatchShapeMatrix {
  public:
    explicit MatchMatrixRepair(ElementDataPtr element);

    // Its piece has not been claimed or taken since the set was found.
    bool IsStatusMatchable() const { return IsStatusMatchable(_elementNode.get()); }
    static bool IsStatusMatchable(const ElementData* element) { return element && element->IsStatusMatchable(false); }
    using MatchShapeMatrix::UpdateMatchResults;

    // One shape test each; the shape's pieces are claimed for the record.
    std::optional<MatchingGroupRepair> CheckCombineRainbow(TilePage& page);
    std::optional<MatchingGroupRepair> CheckCombineBomb(TilePage& page);
    std::optional<MatchingGroupRepair> CheckCombineRowCol(TilePage& page);
    std::optional<MatchingGroupRepair> CheckCombineSingle(TilePage& page);
    std::optional<MatchingGroupRepair> CheckNormalMatching(TilePage& page);
    // The strongest shape this one piece anchors: rainbow, bomb, row or column, square, then a line of three.
    std::optional<MatchingGroupRepair> CheckMatching(TilePage& page);

    // Used up: it anchored a shape, or its piece can no longer match.
    bool DidMatched = false;

  private:
    // Probes the sides once and starts the shape with the piece; false when the piece may not match now.
    bool Probe(TilePage& page, std::vector<ElementDataPtr>& shape);
    std::optional<MatchingGroupRepair> Record(const std::vector<ElementDataPtr>& shape, EffectType effect) const;
};

}  // namespace lb
