#pragma once
// The result of one match or explosion: the elements it clears and the specials it sets off. Filled by
// every detection routine and worked off by the clearing step.

#include <map>
#include <memory>
#include <vector>

#include "puzzle/model/elements/ElementData.h"

namespace lb {

class MatchingGroup {
  public:
    std::vector<ElementDataPtr> MatchedElements;
    std::vector<ElementDataPtr> ExplodingElements;
    std::map<int, SpreadTilePos> SpreadCarpetTiles;

    bool IsEmpty() const { return MatchedElements.empty() && ExplodingElements.empty(); }
    bool Contains(const ElementData* element) const;
    // False for a missing element or one that may not match now; a special that can go off explodes.
    bool AddMatchingElement(const ElementDataPtr& element, MatchType matchType, bool isExchanged);
    bool AddExplodingElement(const ElementDataPtr& element, MatchType matchType);
    bool AddMatchedElement(const ElementDataPtr& element, MatchType matchType);
    void AddMatchingGroup(const MatchingGroup* other);
    std::vector<ElementDataPtr> GetAllMatchingNodes() const;
    // Board order (row, then column), and collect delays 0.05 s apart for the unlocked pieces.
    void SorrMatchedElements();

    static constexpr float kCollectDelayStep = 0.05f;

  private:
    bool Add(std::vector<ElementDataPtr>& list, const ElementDataPtr& element, MatchType matchType);
};

using MatchingGroupPtr = std::shared_ptr<MatchingGroup>;

}  // namespace lb
