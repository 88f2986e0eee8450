#pragma once
// The matcher of moves with specials: two specials swapped together mix (one of them leads), a special
// swapped with a piece or tapped goes off, a rainbow takes the colour it was swapped with.

#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class TilePageLayer;

class MatchMatrixEffect {
  public:
    // `second` is null for a tap or an empty partner cell; directions are those in which each moved.
    MatchMatrixEffect(ElementDataPtr first, ElementDataPtr second, TileDirection direction1, TileDirection direction2);

    MatchingGroupPtr CheckMatching(TilePageLayer& board);

    // Reports a special that fires to the board's collect-event counting, at its cell, as its blast lands: a
    // rainbow after its clear delay, a bomb after 0.05 s, a line or plane after 0.03 s.
    static void CheckEffectCollection(const MatchingGroup& group, TilePageLayer& board, const ElementData& special);
    static constexpr float kBombCollectionDelay = 0.05f;
    static constexpr float kLineCollectionDelay = 0.03f;

  private:
    MatchingGroupPtr CheckMatchingEffectEffect();
    MatchingGroupPtr CheckMatchingEffectNormal(TilePageLayer& board);
    // The piece swapped with a special: the carpet it stood on goes along, a rainbow takes its colour; answers
    // the piece's own line (reported as a plain match), or null.
    static MatchingGroupPtr CheckPartner(MatchingGroup& group, TilePageLayer& board, const ElementDataPtr& special,
                                         const ElementDataPtr& other, TileDirection direction);
    // A mix's items are reported at its leading special's cell as its blast lands.
    static void CheckMixCollection(const MatchingGroup& mix, TilePageLayer& board);

    ElementDataPtr _elementNode1;
    ElementDataPtr _elementNode2;
    TileDirection _direction1;
    TileDirection _direction2;
};

}  // namespace lb
