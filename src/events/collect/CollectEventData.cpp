/*
 * Keeps one player's timed collect event and pays its ranks. Items move in stages: a
 * CollectionData counts them while a level is played and writes them to the record as pending,
 * UpdateCollection turns pending items into collected ones, and UpgradeRank spends collected items
 * on one rank. CheckActive opens a new window only when IsActive finds no event still running or
 * still owing something. The running event works from its own copy of the rank table, and
 * _bonusRank points at the row in use.
 */
#include "events/collect/CollectEventData.h"

#include <algorithm>
#include <cmath>

#include "events/EventConfigs.h"
#include "events/calendar/EventCalendar.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

// The context and configs are held by reference, so both must outlive the record. A new record
// starts dirty; AfterLoad clears that mark once stored data has been read.
CollectEventData::CollectEventData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {
    MarkDirty();
}

const CEBonusCfg* CollectEventData::GetBonusCfg(int rank) const {
    return _collectEventCfg ? _collectEventCfg->GetBonusCfg(rank) : nullptr;
}

const CEBonusCfg* CollectEventData::BonusCfg() const {
    return GetBonusCfg(_bonusRank);
}

// Zero without a row, which makes a target look already met. That is why IsActive and UpgradeRank
// test IsCollectAll before comparing with it.
int CollectEventData::NextCollect() const {
    const CEBonusCfg* row = BonusCfg();
    return row == nullptr ? 0 : row->CollectNums;
}

// The pointer reaches into the record's own table, so don't keep it across ActiveNewCollectEvent
// or a load, which replace that table.
const std::vector<Reward>* CollectEventData::NextRewards() const {
    const CEBonusCfg* row = BonusCfg();
    return row == nullptr ? nullptr : &row->Rewards;
}

// Weekdays 1 to 4 give Bowknot and any other value gives Airplane, so day 5 is already Airplane.
CollectEventType CollectEventData::GetNewCollectEventType() const {
    const int day = LocalWeekday(*_context.Clock);
    return day >= EventStartDayBowknot && day <= EventEndDayBowknot ? CollectEventType::Bowknot
                                                                    : CollectEventType::Airplane;
}

std::int64_t CollectEventData::GetEventEndTime(CollectEventType type) const {
    return GameEventUtil::GetEventEndTime(*_context.Clock,
                                          type == CollectEventType::Bowknot ? EventEndDayBowknot : EventEndDayAirplane);
}

void CollectEventData::CheckActive() {
    if (IsActive()) {
        return;
    }
    if (_context.Player->CurrentLevelID() < _context.Unlock.CollectEvent) {
        return;
    }
    CollectEventType type = GetNewCollectEventType();
    const auto start = static_cast<std::int64_t>(std::trunc(_context.Now()));
    std::int64_t end = GetEventEndTime(type);
    // A window of 3600 seconds or less is not worth opening, so the other theme starts early. With
    // 1800 seconds of Bowknot left, the type becomes Airplane, and the end must be computed again
    // for its last day.
    if (end - start <= kMinOpenSeconds) {
        type = type == CollectEventType::Bowknot ? CollectEventType::Airplane : CollectEventType::Bowknot;
        end = GetEventEndTime(type);
    }
    ActiveNewCollectEvent(type, static_cast<double>(start), static_cast<double>(end));
}

void CollectEventData::ActiveNewCollectEvent(CollectEventType type, double startTime, double endTime) {
    const CollectEventCfg* table = _configs.GetCollectionEventCfg(static_cast<int>(type));
    // Without the theme's table there is nothing to collect toward, so no event starts.
    if (table == nullptr || table->MaxRank() == 0) {
        return;
    }
    _activeBeginDate = startTime;
    _activeEndDate = endTime;
    // Progress and pending items of the previous event are dropped here and never count toward the
    // new one.
    _currentRank = 0;
    _currentCollect = 0;
    _eventType = type;
    // Copied rather than referenced, and saved with the record, so a running event keeps its ranks
    // and targets even if the configs change meanwhile.
    _collectEventCfg = *table;
    _bonusRank = 1;
    _tempCollect = 0;
    _tempCollectDouble = false;
    _completedLevelNum = 0;
    _openLevelID = _context.Player->CurrentLevelID();
    _canAutoShow = true;
    _claimedRewards.clear();
    _mergeClaimRewards = false;
    Track(0, 0);
    MarkDirtyAndSave();
}

// Not a plain query: it can move the window and save the record, which is why it and its callers
// are not const.
bool CollectEventData::IsActive() {
    if (_eventType == CollectEventType::None || _activeBeginDate <= 0 || _activeEndDate <= 0) {
        return false;
    }
    const double now = _context.Now();
    const int left = ClampToInt(_activeEndDate - now);
    if (left > 0) {
        // The clock reads earlier than the begin date, as after being set back. The window is
        // shifted to fit and saved, because the stored dates have changed.
        if (now < _activeBeginDate) {
            PullWindowBack(_activeBeginDate, _activeEndDate, now);
            MarkDirtyAndSave();
        }
        return true;
    }
    // A complete event has nothing left to pay, so items still pending do not hold it open.
    if (IsCollectAll()) {
        return false;
    }
    // Past its end, the event stays active while it still owes something. With a target of 20, 20
    // collected items or a single pending one hold it open, while 19 and nothing pending let it
    // end. Until then CheckActive starts no new event over it.
    return _tempCollect >= 1 || _currentCollect >= NextCollect();
}

int CollectEventData::GetRemainSeconds() {
    if (!IsActive()) {
        return 0;
    }
    // An event held open after its end date reports 0, not a negative time.
    return std::max(0, ClampToInt(_activeEndDate - _context.Now()));
}

bool CollectEventData::CanAutoShow() {
    // IsActive comes last, so its possible save is reached only when the plain field tests have
    // passed.
    return _canAutoShow && _currentRank == 0 && _currentCollect == 0 && _tempCollect == 0 && IsActive();
}

void CollectEventData::DidAutoShow() {
    _canAutoShow = false;
    MarkDirtyAndSave();
}

void CollectEventData::AddPendingItems(int count, bool isDouble, int replacedItems) {
    // Works in counted units, that is, after doubling. If 7 are pending and this level wrote 4 of
    // them before, 3 belong to other levels and stay.
    const int rest = std::max(0, PendingItems() - replacedItems);
    const int added = count * (isDouble ? 2 : 1);
    if (rest == 0) {
        _tempCollect = count;
        _tempCollectDouble = isDouble;
    } else if (_tempCollectDouble == isDouble) {
        // The sum is brought back to raw items because PendingItems doubles it again. With 5
        // doubled items pending (10 counted) and 3 more doubled (6), it stores 16 / 2 = 8.
        _tempCollect = (rest + added) / (isDouble ? 2 : 1);
    } else {
        // Items of a doubled and a plain level are kept as they will count.
        _tempCollect = rest + added;
        _tempCollectDouble = false;
    }
    MarkDirtyAndSave();
}

void CollectEventData::CountCompletedLevel() {
    _completedLevelNum += 1;
    MarkDirtyAndSave();
}

void CollectEventData::LevelCompleted(int count, bool isDouble) {
    _completedLevelNum += 1;
    AddPendingItems(count, isDouble);
}

void CollectEventData::UpdateCollection() {
    if (_tempCollect <= 0) {
        return;
    }
    // PendingItems reads both fields reset below, so it has to come first.
    _currentCollect += PendingItems();
    _tempCollect = 0;
    _tempCollectDouble = false;
    MarkDirtyAndSave();
}

// Flags that two ranks can be claimed together. Since collected and pending items are summed, the
// answer is the same before and after UpdateCollection. The flag is not part of the saved data.
void CollectEventData::CheckMultiRewardsCanClaim() {
    _mergeClaimRewards = false;
    if (_currentRank >= MaxRank() - 1) {
        return;
    }
    // The next rank is _currentRank + 1, so + 2 is the one after it. With targets of 10 and 15, 18
    // collected and 8 pending make 26, which covers 25.
    const CEBonusCfg* following = GetBonusCfg(_currentRank + 2);
    const int need = NextCollect() + (following == nullptr ? 0 : following->CollectNums);
    if (_currentCollect + PendingItems() >= need) {
        _mergeClaimRewards = true;
    }
}

// Pays one rank per call and carries the surplus: 26 collected against a target of 10 leaves 16.
// Reaching two ranks takes two calls.
void CollectEventData::UpgradeRank() {
    if (IsCollectAll() || _currentCollect < NextCollect()) {
        return;
    }
    const CEBonusCfg* row = BonusCfg();
    if (row != nullptr && !row->Rewards.empty()) {
        int coins = 0;
        for (const Reward& reward : row->Rewards) {
            if (reward.Type == kRewardCoins) {
                coins += reward.Count;
            }
            bool merged = false;
            // Rewards of one type are added up in a single claimed entry, also across ranks, until
            // ClearClaimedRewards empties the list.
            for (Reward& claimed : _claimedRewards) {
                if (claimed.Type == reward.Type) {
                    claimed.Count += reward.Count;
                    merged = true;
                }
            }
            if (!merged) {
                _claimedRewards.push_back(reward);
            }
            _context.Player->AddReward(reward, !merged);
        }
        _context.Player->SaveUserData();
        if (coins > 0) {
            EventAnalytics event;
            event.Name = kCoinBonusEvent;
            event.Type = kCoinBonusCollectionEvent;
            event.Coins = coins;
            _context.Player->Track(event);
        }
    }
    const int completed = row == nullptr ? 0 : row->CollectNums;
    _currentRank += 1;
    _currentCollect -= completed;
    // A record saved without an opening level gets the current one, so that Track has a level to
    // report.
    if (_openLevelID < 1) {
        _openLevelID = _context.Player->CurrentLevelID();
    }
    Track(_completedLevelNum, _currentRank);
    // At the last rank the row stays on the one just paid; IsCollectAll tells that nothing is
    // left.
    if (_currentRank < MaxRank()) {
        _bonusRank = _currentRank + 1;
    }
    MarkDirtyAndSave();
}

void CollectEventData::Track(int levelNum, int stage) {
    EventAnalytics event;
    event.Name = "rv_collect_upgrade";
    event.Type = static_cast<int>(_eventType);
    event.LevelNum = levelNum;
    event.Stage = stage;
    event.LevelID = _openLevelID;
    _context.Player->Track(event);
}

void CollectEventData::AfterLoad() {
    ClearDirty();
    if (_collectEventCfg) {
        // The row's rank is not stored, so it is derived here. Of 5 ranks, 2 paid gives row 3,
        // while 5 paid gives 6, which lies past the table and becomes 0.
        _bonusRank = _currentRank > MaxRank() ? MaxRank() : _currentRank + 1;
        if (_bonusRank > MaxRank()) {
            _bonusRank = 0;
        }
    }
}

// ---- One level's items ----

CollectionData CollectionData::ForLevel(CollectEventData& record, const EventPlayer& player, int levelType,
                                        int difficulty) {
    CollectionData data;
    data.Multiple = GetMultiple(levelType, difficulty);
    // Without a theme, Report refuses every item, so the level never writes to the record.
    if (levelType != kLevelTypeMagicChallenge && record.IsActive() && !record.IsCollectAll()) {
        data.CollectionType = record.EventType();
        data.CollectionDouble = player.IsDoubleReward();
    }
    return data;
}

int CollectionData::GetMultiple(int levelType, int difficulty) {
    if (levelType == kLevelTypeMain) {
        return difficulty == 1 ? 2 : (difficulty == 2 ? 3 : 1);
    }
    return levelType == kLevelTypeOneShot ? 5 : 1;
}

int CollectionData::GetCollectionCount(CollectEventType type) const {
    for (const auto& [kind, count] : _collection) {
        if (kind == type) {
            return count;
        }
    }
    return 0;
}

void CollectionData::AddCollectionCount(CollectEventType type, int count) {
    for (auto& [kind, total] : _collection) {
        if (kind == type) {
            total += count;
            return;
        }
    }
    _collection.emplace_back(type, count);
}

int CollectionData::Report(CollectEventType type, int count) {
    if (type == CollectEventType::None || count <= 0 || type != CollectionType) {
        return 0;
    }
    // Only the level's multiplier is applied here: 3 items at 5 add 15. The double flag travels
    // separately and is applied when the items are counted.
    AddCollectionCount(type, count * Multiple);
    return count * Multiple;
}

bool CollectionData::AnyCollect() const {
    return CollectionType != CollectEventType::None && GetCollectionCount(CollectionType) > 0;
}

bool CollectionData::IsFullCollected(const CollectEventData& record) const {
    if (CollectionType == CollectEventType::None) {
        return false;
    }
    // With 12 collected, a target of 20 and 4 doubled items, 12 + 8 reaches it.
    const int items = GetCollectionCount(CollectionType) * (CollectionDouble ? 2 : 1);
    return record.CurrentCollect() + items >= record.NextCollect();
}

void CollectionData::Write(CollectEventData& record) {
    const int count = GetCollectionCount(CollectionType);
    // Passes what this level wrote earlier so that a second write replaces it. After 4 doubled
    // items _written is 8; writing 6 doubled then leaves 12 pending, not 20. _written may change
    // only after the call.
    record.AddPendingItems(count, CollectionDouble, _written);
    _written = count * (CollectionDouble ? 2 : 1);
}

void CollectionData::UpdateOnGameSuccess(CollectEventData& record) {
    if (AnyCollect()) {
        Write(record);
    }
}

void CollectionData::LevelCompleted(CollectEventData& record) {
    if (AnyCollect()) {
        Write(record);
        // Only this path counts the level, so UpdateOnGameSuccess can run for the same level
        // without counting it twice. A level without items is not counted.
        record.CountCompletedLevel();
    }
}

}  // namespace lb::events
