#pragma once
// The player's collect event: a theme of the weekday that runs to the end of its last day, the items counted
// toward the next rank, the items a won level left pending, and the ranks paid so far.

#include <optional>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/collect/CollectEventCfg.h"

namespace lb::events {

struct EventConfigs;

class CollectEventData final : public EventRecord {
  public:
    static constexpr int EventStartDayBowknot = 1;
    static constexpr int EventEndDayBowknot = 4;
    static constexpr int EventStartDayAirplane = 5;
    static constexpr int EventEndDayAirplane = 7;
    static constexpr int kMinOpenSeconds = 3600;
    static constexpr int kCoinBonusCollectionEvent = 9;

    CollectEventData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/CollectionEventData.bin"; }
    std::string BackupFileName() const override { return "/CollectionEventDataBackup.bin"; }
    bool RefreshesBackupOnLoad() const override { return true; }

    void CheckActive();
    bool IsActive();
    void ActiveNewCollectEvent(CollectEventType type, double startTime, double endTime);
    CollectEventType GetNewCollectEventType() const;
    std::int64_t GetEventEndTime(CollectEventType type) const;
    int GetRemainSeconds();
    bool CanAutoShow();
    void DidAutoShow();
    bool IsCollectAll() const { return _currentRank >= MaxRank(); }
    const CEBonusCfg* GetBonusCfg(int rank) const;

    // Pending items of won levels. A level's second write replaces what the same level wrote before
    // (replacedItems, in counted units), while other levels' items stay pending.
    void AddPendingItems(int count, bool isDouble, int replacedItems = 0);
    void UpdateOnGameSuccess(int count, bool isDouble) { AddPendingItems(count, isDouble); }
    void LevelCompleted(int count, bool isDouble);
    void CountCompletedLevel();
    // Pending items as they will count, doubled when flagged.
    int PendingItems() const { return _tempCollect * (_tempCollectDouble ? 2 : 1); }

    void UpdateCollection();
    void CheckMultiRewardsCanClaim();
    void UpgradeRank();

    CollectEventType EventType() const { return _eventType; }
    int CurrentRank() const { return _currentRank; }
    int CurrentCollect() const { return _currentCollect; }
    int TempCollect() const { return _tempCollect; }
    bool TempCollectDouble() const { return _tempCollectDouble; }
    const CollectEventCfg* GetCollectEventCfg() const { return _collectEventCfg ? &*_collectEventCfg : nullptr; }
    const CEBonusCfg* BonusCfg() const;
    int NextRank() const { return _currentRank + 1; }
    int NextCollect() const;
    const std::vector<Reward>* NextRewards() const;
    int MaxRank() const { return _collectEventCfg ? _collectEventCfg->MaxRank() : 0; }
    double ActiveBeginDate() const { return _activeBeginDate; }
    double ActiveEndDate() const { return _activeEndDate; }
    int CompletedLevelNum() const { return _completedLevelNum; }
    int OpenLevelID() const { return _openLevelID; }
    const std::vector<Reward>& ClaimedRewards() const { return _claimedRewards; }
    void ClearClaimedRewards() { _claimedRewards.clear(); }
    bool MergeClaimRewards() const { return _mergeClaimRewards; }

  private:
    void Track(int levelNum, int stage);
    void AfterLoad();

    const EventContext& _context;
    const EventConfigs& _configs;

    CollectEventType _eventType = CollectEventType::None;
    int _currentRank = 0;
    int _currentCollect = 0;
    int _tempCollect = 0;
    bool _tempCollectDouble = false;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    bool _canAutoShow = false;
    int _completedLevelNum = 0;
    int _openLevelID = 0;
    std::vector<Reward> _claimedRewards;
    bool _mergeClaimRewards = false;
    std::optional<CollectEventCfg> _collectEventCfg;
    int _bonusRank = 0;  // rank of the row of the next rank; 0 without one
};

// A level's collect-event items, counted while it is played and written to the record when it is won.
class CollectionData {
  public:
    static constexpr int kLevelTypeMain = 1;
    static constexpr int kLevelTypeMagicChallenge = 3;
    static constexpr int kLevelTypeOneShot = 4;

    CollectionData() = default;
    CollectionData(CollectEventType type, bool isDouble, int multiple)
        : CollectionType(type), CollectionDouble(isDouble), Multiple(multiple) {}
    // The theme a level counts before it starts: none for magic-challenge levels or when the event does not run.
    static CollectionData ForLevel(CollectEventData& record, const EventPlayer& player, int levelType, int difficulty);

    // Item multiplier: main levels by difficulty 1, 2, 3; one-shot levels 5; others 1.
    static int GetMultiple(int levelType, int difficulty);
    int GetCollectionCount(CollectEventType type) const;
    void AddCollectionCount(CollectEventType type, int count);
    // A board report: counted times the multiplier when it is of the level's theme. Returns the items added.
    int Report(CollectEventType type, int count);
    bool AnyCollect() const;
    bool IsFullCollected(const CollectEventData& record) const;
    void UpdateOnGameSuccess(CollectEventData& record);
    void LevelCompleted(CollectEventData& record);

    CollectEventType CollectionType = CollectEventType::None;
    bool CollectionDouble = false;
    int Multiple = 1;

  private:
    void Write(CollectEventData& record);
    std::vector<std::pair<CollectEventType, int>> _collection;
    int _written = 0;  // items this level already left pending, in counted units
};

}  // namespace lb::events
