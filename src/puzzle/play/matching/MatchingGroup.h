#pragma once
// The result of one match or explosion: the elements it clears and the specials it sets off. Filled by
// every detection routine and worked off by the clearing step.

#include <map>
#include <memory>
#include <vector>

#include "puzzle/model/elements/ElementData.h"

namespace lb {

class ScarfData;
class TileCover;
class TileWall;

class MatchingGroup {
  public:
    std::vector<ElementDataPtr> MatchedElements;
    std::vector<ElementDataPtr> ExplodingElements;
    std::map<int, SpreadTilePos> SpreadCarpetTiles;
    // Covers, walls and scarfs the group hits; each listed once, its hits queued on its own record.
    std::vector<std::shared_ptr<TileCover>> MatchedTileCovers;
    std::vector<std::shared_ptr<TileCover>> MatchedTopCovers;
    std::vector<std::shared_ptr<TileWall>> MatchedTileWalls;
    std::vector<std::shared_ptr<ScarfData>> MatchedScarfNodes;

    bool IsEmpty() const { return MatchedElements.empty() && ExplodingElements.empty(); }
    bool Contains(const ElementData* element) const;
    // False for a missing element or one that may not match now; a special that can go off explodes.
    bool AddMatchingElement(const ElementDataPtr& element, MatchType matchType, bool isExchanged);
    bool AddExplodingElement(const ElementDataPtr& element, MatchType matchType);
    bool AddMatchedElement(const ElementDataPtr& element, MatchType matchType);
    void AddMatchingGroup(const MatchingGroup* other);
    std::vector<ElementDataPtr> GetAllMatchingNodes() const;
    // Queue one hit and list the object; one the group already lists queues nothing more.
    bool AddMatchingTileCover(const std::shared_ptr<TileCover>& cover, MatchType matchType, float delay);
    bool AddMatchingTopCover(const std::shared_ptr<TileCover>& cover, MatchType matchType, float delay);
    bool AddMatchingTileWall(const std::shared_ptr<TileWall>& wall, MatchType matchType, float delay);
    // The scarf turns Matching with the delay.
    bool AddMatchingScarf(const std::shared_ptr<ScarfData>& scarf, float delay);
    bool AddSpreadCarpetTile(int row, int col, float delay);
    // Board order (row, then column), and collect delays 0.05 s apart for the unlocked pieces.
    void SorrMatchedElements();

    static constexpr float kCollectDelayStep = 0.05f;

  private:
    bool Add(std::vector<ElementDataPtr>& list, const ElementDataPtr& element, MatchType matchType);
};

using MatchingGroupPtr = std::shared_ptr<MatchingGroup>;

}  // namespace lb
