/*
 * Keeps pending hits in arrival order and lets a cover's queue start over from a new level.
 */
#include "puzzle/model/tiles/MatchingQueue.h"

#include "engine/core/Diagnostics.h"

namespace lb {

void MatchingQueue::AddMatchingData(const MatchingData& data) {
    if (!CheckMatchingValid()) {
        Diagnostics::Log(LogLevel::Warning, "AddDataToMatchArray failed");
    }
    _matchingDatas.push_back(data);
}

std::optional<MatchingData> MatchingQueue::GetFirstMatchData() const {
    if (_matchingDatas.empty()) {
        return std::nullopt;
    }
    return _matchingDatas.front();
}

void MatchingQueue::RemoveMatchingData() {
    if (_matchingDatas.empty()) {
        Diagnostics::Log(LogLevel::Warning, "RemoveMatchingData failed");
        return;
    }
    // Erasing the front shifts the later hits forward, so the next GetFirstMatchData returns the
    // second oldest.
    _matchingDatas.erase(_matchingDatas.begin());
}

void MatchingCoverQueue::Reset(TileCoverLevel level) {
    _coverLevel = level;
    // Hits and waiting actions both count against the level, so they are cleared together with it.
    _matchingDatas.clear();
    _actioningRef = 0;
    _waitingActionRef = 0;
}

}  // namespace lb
