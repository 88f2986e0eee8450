#pragma once
// One shape a cascade found: the pieces it claims and the special it makes. Its pieces wait, claimed, until
// the board turns the shape into a group to clear, or gives them back because one of them is still falling.

#include <vector>

#include "puzzle/play/matching/MatchingGroup.h"

namespace lb {

class TilePageLayer;

class MatchingGroupRepair {
  public:
    std::vector<ElementDataPtr> MatchedElements;
    EffectType CombineEffect = EffectType::None;
    // A line of three's middle piece, where its collect-event items rise.
    ElementDataPtr CenterNode;

    // Claims a piece that may match now (a falling one too); ignores others.
    void AddMatchingElement(const ElementDataPtr& element);
    // The group to clear, with its items reported to the board; null while one of its pieces is moving.
    MatchingGroupPtr CreateMatchingGroup(TilePageLayer& board);
    // Gives the claimed pieces back and answers them, each once, so that they are looked at again later.
    std::vector<ElementDataPtr> RevokeMatching();

  private:
    void ReportCollection(TilePageLayer& board, const MatchingGroup& group, const ElementDataPtr& creator) const;

    bool _isAllReadyToMatch = true;
};

}  // namespace lb
