/*
 * Holds the hits waiting to be played on an obstacle, together with two counters that callers
 * raise and lower around their actions. The base class keeps the list and the counters, while the
 * cover and wall versions override the capacity check with their own level. Each of them stores
 * its own copy of type and level, so a change made on the owning cover or wall does not reach a
 * queue that already exists.
 */
#pragma once
// Pending hits of a cover or a wall: hits are accepted only while the obstacle can still absorb them.

#include <optional>
#include <vector>

#include "puzzle/model/core/BoardTypes.h"

namespace lb {

struct MatchingData {
    float DelayTime = 0.0f;
    lb::MatchType MatchType = lb::MatchType::Normal;
};

class MatchingQueue {
  public:
    virtual ~MatchingQueue() = default;

    virtual bool CheckMatchingValid() const { return true; }

    void AddMatchingData(const MatchingData& data);
    std::optional<MatchingData> GetFirstMatchData() const;
    void RemoveMatchingData();
    int PendingCount() const { return static_cast<int>(_matchingDatas.size()); }

    void AddActioningRef() { ++_actioningRef; }
    void SubActioningRef() { --_actioningRef; }
    // True when no action is running, that is, when each AddActioningRef has been matched by a
    // SubActioningRef.
    bool CheckActioningRef() const { return _actioningRef == 0; }
    void AddWaitingActionRef() { ++_waitingActionRef; }
    void SubWaitingActionRef() { --_waitingActionRef; }
    int ActioningRef() const { return _actioningRef; }
    int WaitingActionRef() const { return _waitingActionRef; }

  protected:
    std::vector<MatchingData> _matchingDatas;
    int _actioningRef = 0;
    int _waitingActionRef = 0;
};

class MatchingCoverQueue : public MatchingQueue {
  public:
    MatchingCoverQueue(TileCoverType type, TileCoverLevel level) : _coverType(type), _coverLevel(level) {}

    // Hits already queued and actions still waiting both use up the level. At level number 3 with
    // one pending and one waiting, 2 < 3 leaves room for one more; after that 3 < 3 fails.
    bool CheckMatchingValid() const override {
        return PendingCount() + _waitingActionRef < static_cast<int>(_coverLevel);
    }

    TileCoverType CoverType() const { return _coverType; }
    void SetCoverType(TileCoverType type) { _coverType = type; }
    TileCoverLevel CoverLevel() const { return _coverLevel; }
    void SetCoverLevel(TileCoverLevel level) { _coverLevel = level; }

    void ReduceCoverLevel() { _coverLevel = static_cast<TileCoverLevel>(static_cast<int>(_coverLevel) - 1); }
    void Explode() { ReduceCoverLevel(); }
    void ExplodeAll() { _coverLevel = TileCoverLevel::None; }
    void AddCoverLevel() { _coverLevel = static_cast<TileCoverLevel>(static_cast<int>(_coverLevel) + 1); }
    void Reset(TileCoverLevel level);

  private:
    TileCoverType _coverType;
    TileCoverLevel _coverLevel;
};

class MatchingWallQueue : public MatchingQueue {
  public:
    MatchingWallQueue(TileWallType type, TileWallLevel level) : WallType(type), WallLevel(level) {}

    // Walls take no announced hits.
    bool CheckMatchingValid() const override { return PendingCount() < static_cast<int>(WallLevel); }
    void ReduceWallLevel() { WallLevel = static_cast<TileWallLevel>(static_cast<int>(WallLevel) - 1); }

    TileWallType WallType;
    TileWallLevel WallLevel;
};

}  // namespace lb
