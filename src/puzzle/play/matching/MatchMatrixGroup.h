#pragma once
// The cascade matcher: the pieces of one colour connected by their sides to a piece that came to rest, and
// every shape among them, the strongest first: fives, crosses, fours, squares, then lines of three. A piece
// that one shape claims takes part in no later one. One matcher serves a board for all its checks.

#include <unordered_map>
#include <vector>

#include "puzzle/play/matching/MatchMatrixRepair.h"
#include "puzzle/play/matching/MatchingGroupRepair.h"

namespace lb {

class TilePage;

class MatchMatrixGroup {
  public:
    // The shapes around `element`, their pieces claimed; empty when nothing matches. The list is the
    // matcher's own and is refilled by the next check.
    const std::vector<MatchingGroupRepair>& CheckMatching(TilePage& page, const ElementDataPtr& element);

  private:
    // Depth first from `element`, up, right, down, left.
    void CheckNearMatchMatrix(const ElementDataPtr& element, TilePage& page);
    // One pass over the set's matrices for shapes of one kind (`None`: lines of three).
    void CheckMatchingResults(TilePage& page, EffectType kind);
    std::optional<MatchingGroupRepair> CheckShape(MatchMatrixRepair& matrix, TilePage& page, EffectType kind) const;
    bool Visit(TilePage& page, const ElementData& from, int row, int col);

    std::vector<MatchingGroupRepair> _result;
    std::vector<ElementDataPtr> _allCenterElements;
    std::unordered_map<int, bool> _searchResult;  // by cell key: the cell joined the set
    std::vector<MatchMatrixRepair> _allMatchMatrix;
    // Where the depth-first walk stands: a piece of the set and the next side to look at.
    struct SearchStep {
        const ElementData* element;
        int side;
    };
    std::vector<SearchStep> _searchPath;
};

}  // namespace lb
