/*
 * Gathers everything one match hits and marks it as claimed on the way in. Elements pass a status
 * test, go to the exploding or the matched list, and get their match type and status in one shared
 * step that refuses duplicates across both lists. Covers and walls keep their hits in queues of
 * their own, scarfs carry a status and a delay, and the group lists each of them. Merging another
 * group copies its lists without claiming or queuing anything again.
 */
#include "puzzle/play/matching/MatchingGroup.h"

#include <algorithm>

#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/model/tiles/TileCfg.h"

namespace lb {

// Compares by identity over both lists, so an element already exploding is not added as matched as
// well.
bool MatchingGroup::Contains(const ElementData* element) const {
    if (!element) {
        return false;
    }
    auto same = [element](const ElementDataPtr& e) { return e.get() == element; };
    return std::any_of(MatchedElements.begin(), MatchedElements.end(), same) ||
           std::any_of(ExplodingElements.begin(), ExplodingElements.end(), same);
}

bool MatchingGroup::AddMatchingElement(const ElementDataPtr& element, MatchType matchType, bool isExchanged) {
    if (!element || !element->IsStatusMatchable(isExchanged)) {
        return false;
    }
    if (element->IsEffectCanExplode()) {
        return AddExplodingElement(element, matchType);
    }
    return AddMatchedElement(element, matchType);
}

// Makes no status test, unlike AddMatchingElement; a null or an element already listed is still
// refused.
bool MatchingGroup::AddExplodingElement(const ElementDataPtr& element, MatchType matchType) {
    return Add(ExplodingElements, element, matchType);
}

bool MatchingGroup::AddMatchedElement(const ElementDataPtr& element, MatchType matchType) {
    return Add(MatchedElements, element, matchType);
}

bool MatchingGroup::Add(std::vector<ElementDataPtr>& list, const ElementDataPtr& element, MatchType matchType) {
    // Tested before anything is written, so the first match type stands when an element is added
    // again with another.
    if (!element || Contains(element.get())) {
        return false;
    }
    element->MatchInfo()->MatchType = matchType;
    element->SetStatus(MatchStatus::Matching);
    list.push_back(element);
    return true;
}

void MatchingGroup::AddMatchingGroup(const MatchingGroup* other) {
    if (!other) {
        return;
    }
    for (const auto& e : other->MatchedElements) {
        // Bypasses Add because these elements got their type and status when the other group took
        // them.
        if (!Contains(e.get())) {
            MatchedElements.push_back(e);
        }
    }
    for (const auto& e : other->ExplodingElements) {
        if (!Contains(e.get())) {
            ExplodingElements.push_back(e);
        }
    }
    for (const auto& [key, cell] : other->SpreadCarpetTiles) {
        // A cell this group already holds keeps its own delay, as emplace does not overwrite.
        SpreadCarpetTiles.emplace(key, cell);
    }
    auto merge = [](auto& into, const auto& from) {
        for (const auto& item : from) {
            if (std::find(into.begin(), into.end(), item) == into.end()) {
                into.push_back(item);
            }
        }
    };
    merge(MatchedTileCovers, other->MatchedTileCovers);
    merge(MatchedTopCovers, other->MatchedTopCovers);
    merge(MatchedTileWalls, other->MatchedTileWalls);
    merge(MatchedScarfNodes, other->MatchedScarfNodes);
}

namespace {

// Lists the object once and queues one hit on its own record.
template <typename T>
bool QueueOnce(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item, MatchingQueue& queue,
               MatchType matchType, float delay) {
    // The test covers this group alone. If two groups hit the same cover, it has two hits queued,
    // and after a merge it is still listed once.
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return false;
    }
    queue.AddMatchingData({delay, matchType});
    list.push_back(item);
    return true;
}

}  // namespace

bool MatchingGroup::AddMatchingTileCover(const std::shared_ptr<TileCover>& cover, MatchType matchType, float delay) {
    // The null test comes first because the cover's queue is fetched as an argument of the call.
    return cover && QueueOnce(MatchedTileCovers, cover, cover->GetMatchingCoverQueue(), matchType, delay);
}

bool MatchingGroup::AddMatchingTopCover(const std::shared_ptr<TileCover>& cover, MatchType matchType, float delay) {
    return cover && QueueOnce(MatchedTopCovers, cover, cover->GetMatchingCoverQueue(), matchType, delay);
}

bool MatchingGroup::AddMatchingTileWall(const std::shared_ptr<TileWall>& wall, MatchType matchType, float delay) {
    return wall && QueueOnce(MatchedTileWalls, wall, wall->GetMatchingWallQueue(), matchType, delay);
}

bool MatchingGroup::AddMatchingScarf(const std::shared_ptr<ScarfData>& scarf, float delay) {
    if (!scarf || std::find(MatchedScarfNodes.begin(), MatchedScarfNodes.end(), scarf) != MatchedScarfNodes.end()) {
        return false;
    }
    // A scarf has no queue: the status and a single delay sit on the scarf itself.
    scarf->MatchStatus = MatchStatus::Matching;
    scarf->MatchDelayTime = delay;
    MatchedScarfNodes.push_back(scarf);
    return true;
}

bool MatchingGroup::AddSpreadCarpetTile(int row, int col, float delay) {
    SpreadTilePos cell(row, col);
    cell.SetDelayTime(delay);
    // The first delay wins: a cell added with 0.1 and again with 0.3 keeps 0.1, and the second
    // call answers false.
    return SpreadCarpetTiles.emplace(cell.Key(), cell).second;
}

// Answers a copy, matched elements first, so the caller can change statuses or the group while
// walking it.
std::vector<ElementDataPtr> MatchingGroup::GetAllMatchingNodes() const {
    std::vector<ElementDataPtr> all = MatchedElements;
    all.insert(all.end(), ExplodingElements.begin(), ExplodingElements.end());
    return all;
}

void MatchingGroup::SorrMatchedElements() {
    // A strict order: the pairwise same-row-or-column comparison is not one for mixed shapes.
    std::stable_sort(MatchedElements.begin(), MatchedElements.end(),
                     [](const ElementDataPtr& a, const ElementDataPtr& b) {
                         return a->Row() != b->Row() ? a->Row() < b->Row() : a->Col() < b->Col();
                     });
    float delay = 0.0f;
    for (const auto& e : MatchedElements) {
        if (e->IsLocked()) {
            // A locked piece leaves no gap: with the second of three locked, the first gets 0 and
            // the third 0.05.
            continue;
        }
        e->MatchInfo()->CollectDelayTime = delay;
        delay += kCollectDelayStep;
    }
}

}  // namespace lb
