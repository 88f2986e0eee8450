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

  private:
    MatchingGroupPtr CheckMatchingEffectEffect();
    MatchingGroupPtr CheckMatchingEffectNormal(TilePageLayer& board);

    ElementDataPtr _elementNode1;
    ElementDataPtr _elementNode2;
    TileDirection _direction1;
    TileDirection _direction2;
};

}  // namespace lb
