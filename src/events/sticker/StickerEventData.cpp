/*
 * Runs a player's sticker album from its opening by the calendar to its close. The check methods
 * move the status on and return true when they changed it, while CalibrateDate repairs it when the
 * clock and the dates disagree. GenerateNewSticker draws a sticker, and OnLevelCompleted adds it
 * to the collected counts and, as pending, to a second map that the album's display subtracts
 * until OnCollectTempStickers releases it. Complete sets are paid by OnCollectReward, which takes
 * their stickers back, while the list of unlocked ids keeps growing towards the avatar and frame.
 */
#include "events/sticker/StickerEventData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Diagnostics.h"
#include "events/EventConfigs.h"
#include "events/calendar/LocalTime.h"
#include "events/sticker/StickerEventCfg.h"

namespace lb::events {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int CountOf(const StickerEventData::CountMap& map, int id) {
    const auto found = map.find(id);
    return found == map.end() ? 0 : found->second;
}

}  // namespace

StickerEventData::StickerEventData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {}

double StickerEventData::Now() const {
    return LocalNow(*_context.Clock);
}

const StickerEventCfg* StickerEventData::GetStickerEventCfg() const {
    return _configs.GetStickerEventCfg(_eventID);
}

// Null when the calendar has no row for the current event id; the date checks that rely on it then
// leave the status as it is.
const EventDateCfg* StickerEventData::GetCurrentDateCfg() const {
    const auto* rows = _configs.Calendar.GetEventDateCfg(GameEventType::Stickers);
    if (rows == nullptr) {
        return nullptr;
    }
    for (const EventDateCfg& row : *rows) {
        if (row.EventID == _eventID) {
            return &row;
        }
    }
    return nullptr;
}

// True when the last run began inside this row, both ends included, which stops CheckOpen and
// CheckActivate from using one row twice. For a row from 100 to 200, a run begun at 150 counts
// even if it was over at 160. Dates of zero or below mean that no run was recorded.
bool StickerEventData::WindowLiesIn(const EventDateCfg& row) const {
    return _activeEndDate > 0 && _activeBeginDate > 0 && row.StartDate <= _activeBeginDate &&
           _activeBeginDate <= row.EndDate;
}

// The run lasts the row's full duration from its start, so it can outlive the row: with a row
// ending at 200 and a duration of 50, a run begun at 180 ends at 230.
void StickerEventData::RestartRun(const EventDateCfg& row, double now) {
    _activeBeginDate = now;
    _activeEndDate = now + static_cast<double>(row.DurationSeconds());
}

void StickerEventData::Close() {
    if (_status != EventStatus::Closed) {
        _status = EventStatus::Closed;
        MarkDirtyAndSave();
    }
}

bool StickerEventData::CheckOpen() {
    if (_status != EventStatus::None && _status != EventStatus::Closed) {
        return false;
    }
    const auto* rows = _configs.Calendar.GetEventDateCfg(GameEventType::Stickers);
    if (rows == nullptr) {
        return false;
    }
    const double now = Now();
    const EventDateCfg* picked = nullptr;
    for (const EventDateCfg& row : *rows) {
        // The first row that covers the present and has not been run yet is taken, so the
        // calendar's order decides between overlapping rows.
        if (row.StartDate <= now && now <= row.EndDate && !WindowLiesIn(row)) {
            picked = &row;
            break;
        }
    }
    if (picked == nullptr) {
        return false;
    }
    const int level = _context.Player->CurrentLevelID();
    // Below kOpenLevel nothing has been changed yet, so a later call can still open the event. The
    // second level, Unlock.StickerEvent, does not block opening; it only decides whether the entry
    // starts unlocked.
    if (level < kOpenLevel) {
        return false;
    }
    _hasUnlockedEntry = level >= _context.Unlock.StickerEvent;
    _eventID = picked->EventID;
    _currentEventEndDate = picked->EndDate;
    _status = EventStatus::Open;
    MarkDirtyAndSave();
    return true;
}

// Starts the run's clock for the event that CheckOpen picked, once the player has reached the
// unlock level. The album is not reset here but in ActivateEvent, which follows while the status
// is PrepareActive.
bool StickerEventData::CheckActivate() {
    if (_status != EventStatus::None && _status != EventStatus::Closed && _status != EventStatus::Open) {
        return false;
    }
    if (_context.Player->CurrentLevelID() < _context.Unlock.StickerEvent) {
        return false;
    }
    const EventDateCfg* row = GetCurrentDateCfg();
    if (row == nullptr) {
        return false;
    }
    const double now = Now();
    if (now < row->StartDate || now > row->EndDate || WindowLiesIn(*row)) {
        return false;
    }
    RestartRun(*row, now);
    _status = EventStatus::PrepareActive;
    MarkDirtyAndSave();
    return true;
}

void StickerEventData::ActivateEvent() {
    // The comparison relies on the order of the EventStatus values: anything past PrepareActive
    // returns, so a running album is not wiped by a second call.
    if (static_cast<int>(_status) > static_cast<int>(EventStatus::PrepareActive)) {
        return;
    }
    if (const EventDateCfg* row = GetCurrentDateCfg()) {
        ActiveNewEvent(*row);
    }
}

// Empties the album for a new run but leaves the run's dates alone. They must have been set by
// RestartRun before, as CheckActivate and the overload by id do.
void StickerEventData::ActiveNewEvent(const EventDateCfg& cfg) {
    _noRewardStreak = 0;
    _passedLevel = 0;
    _eventID = cfg.EventID;
    _currentStickerID = 0;
    _tempStickers.clear();
    _collectedStickers.clear();
    _unlockedStickers.clear();
    _collectedRewards.clear();
    _tempUnlockedStickers.clear();
    _drawPools.clear();
    // This map is built from the series' configuration, so it is dropped here for GetRewardID to
    // rebuild from the new event's sets.
    _stickerToReward.clear();
    _hasCollectedAvatar = false;
    _hasShowedHelpAlert = false;
    _status = EventStatus::Active;
    MarkDirtyAndSave();
}

// Starts the event with this id at once, without testing dates or the player's level, and so sets
// the end date and the unlocked entry that CheckOpen would have set. An unknown id changes
// nothing.
void StickerEventData::ActiveNewEvent(int eventID) {
    const auto* rows = _configs.Calendar.GetEventDateCfg(GameEventType::Stickers);
    if (rows == nullptr) {
        return;
    }
    for (const EventDateCfg& row : *rows) {
        if (row.EventID == eventID) {
            _currentEventEndDate = row.EndDate;
            _hasUnlockedEntry = true;
            RestartRun(row, Now());
            ActiveNewEvent(row);
            return;
        }
    }
}

bool StickerEventData::CheckInactivate() {
    // A negative date means that no run was started, so there is nothing to end. The status test
    // relies on the enum's order and keeps an ended run from being ended again.
    if (static_cast<int>(_status) > static_cast<int>(EventStatus::Active) || _activeBeginDate < 0 ||
        _activeEndDate < 0) {
        return false;
    }
    if (Now() >= _activeEndDate) {
        _status = EventStatus::PrepareInAcitve;
        MarkDirtyAndSave();
        return true;
    }
    return false;
}

void StickerEventData::InactivateEvent() {
    if (static_cast<int>(_status) < static_cast<int>(EventStatus::InActive)) {
        _status = EventStatus::InActive;
        MarkDirtyAndSave();
    }
}

bool StickerEventData::CheckClose() {
    // An active run is not closed by the calendar: it has to leave Active through CheckInactivate
    // first, because it may last beyond the row's end.
    if (_status == EventStatus::Closed || _status == EventStatus::Active) {
        return false;
    }
    const EventDateCfg* row = GetCurrentDateCfg();
    if (row != nullptr && Now() >= row->EndDate) {
        _status = EventStatus::Closed;
        MarkDirtyAndSave();
        return true;
    }
    return false;
}

void StickerEventData::CloseEvent() {
    Close();
}

// Brings the status back in line when the clock has moved, backwards too. ShouldShowEntrance and
// GetRemainSeconds call it first, so those two can change and save the state.
void StickerEventData::CalibrateDate() {
    const EventDateCfg* row = GetCurrentDateCfg();
    if (row == nullptr) {
        return;
    }
    const double now = Now();
    switch (_status) {
        case EventStatus::PrepareActive:
        case EventStatus::Active:
            if (_activeBeginDate < 0 || _activeEndDate < 0) {
                return;
            }
            // Before the row's start the event closes. If the clock went back to a time inside the
            // row but not after the run's start, the run restarts: begun at 500 and set back to
            // 400, it now starts at 400 with its full duration, so the remaining time cannot
            // exceed that duration.
            if (now <= row->StartDate) {
                Close();
            } else if (now <= _activeBeginDate) {
                RestartRun(*row, now);
                // An Active run past its end is left as it is here, because CheckInactivate has to
                // end it; one that was merely prepared closes.
                MarkDirtyAndSave();
            } else if (now >= _activeEndDate && _status == EventStatus::PrepareActive) {
                Close();
            }
            return;
        case EventStatus::Closed:
            // Closing is undone through CheckOpen, which applies its own tests, so a row that was
            // already run stays closed.
            if (row->StartDate <= now && now <= row->EndDate) {
                CheckOpen();
            }
            return;
        case EventStatus::Open:
            if (now <= row->StartDate || now >= row->EndDate) {
                Close();
            }
            return;
        default:
            return;
    }
}

bool StickerEventData::ShouldShowEntrance() {
    CalibrateDate();
    return _status != EventStatus::None && _status != EventStatus::Closed;
}

// Missing dates count as passed, so a run that never started does not look as if it were still
// going.
bool StickerEventData::HasPassedEndDate() const {
    return _activeBeginDate < 0 || _activeEndDate < 0 || Now() >= _activeEndDate;
}

bool StickerEventData::HasPassedEventEndDate() const {
    return _currentEventEndDate < 0 || Now() >= _currentEventEndDate;
}

int StickerEventData::GetRemainSeconds() {
    CalibrateDate();
    double end = 0;
    if (_status == EventStatus::Open) {
        // While the event is merely open the countdown runs to the calendar row's end; once a run
        // has begun, to that run's end.
        end = _currentEventEndDate;
    } else if (_status == EventStatus::PrepareActive || _status == EventStatus::Active) {
        end = _activeEndDate;
    } else {
        return 0;
    }
    return std::max(0, ClampToInt(end - Now()));
}

void StickerEventData::UnlockEntrance() {
    if (!_hasUnlockedEntry) {
        _hasUnlockedEntry = true;
        MarkDirtyAndSave();
    }
}

void StickerEventData::ShowedHelpAlert() {
    _hasShowedHelpAlert = true;
    MarkDirtyAndSave();
}

// ---- Draw ----

void StickerEventData::GenerateNewSticker() {
    _currentStickerID = DrawRandomSticker();
    MarkDirtyAndSave();
}

int StickerEventData::FixedSticker(int position) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    // A missing or short series carries no sticker rather than reading past its end.
    if (cfg == nullptr || position >= static_cast<int>(cfg->StickerIDs().size())) {
        return 0;
    }
    return cfg->StickerIDs()[static_cast<std::size_t>(position)];
}

// Chooses the next sticker; 0 means none. A complete album repeats stickers, the first four draws
// are fixed, and later ones take a kind from a bag that holds one new sticker among several
// repeats.
int StickerEventData::DrawRandomSticker() {
    if (HasUnlockedAllSticker()) {
        _drawPools.clear();
        _currentDrawType = DrawType::Random;
        return GetRandomUnlockedSticker();
    }
    _currentDrawType = DrawType::Fixed;
    // Counts draws made while the album is incomplete, not levels won. The fixed draws and the
    // size of the bag both follow from it.
    _passedLevel += 1;
    MarkDirty();
    switch (_passedLevel) {
        case 1:
            return FixedSticker(FIRST_REWARD);
        case 2:
            return FixedSticker(SECOND_REWARD);
        case 3:
            return FixedSticker(THIRD_REWARD);
        case 4:
            return FixedSticker(FOURTH_REWARD);
        default:
            break;
    }
    // The bag is refilled only when empty, which bounds the wait for a new sticker. The fifth draw
    // fills it with one RandomNew and two RandomUnlocked, so one of the next three draws is a new
    // one.
    if (_drawPools.empty()) {
        UpdateDrawPools();
    }
    const DrawType type = GetDrawType();
    if (type == DrawType::None) {
        Diagnostics::Log(LogLevel::Warning, "sticker draw: no draw type");
        return 0;
    }
    if (auto it = std::find(_drawPools.begin(), _drawPools.end(), type); it != _drawPools.end()) {
        // One entry of the drawn kind is used up, even when the guarantee below replaces the
        // repeat it stood for.
        _drawPools.erase(it);
    }
    if (type == DrawType::RandomNew) {
        return GetRandomNewSticker();
    }
    DrawType drawn = type;
    // The guarantee can only take the place of a repeat, since a new sticker has returned above.
    // If one comes up when the streak is full, the streak stays and the guarantee waits for the
    // next repeat.
    if (_noRewardStreak >= MAX_NO_REWARD_STREAK) {
        drawn = DrawType::Guarantee;
        _currentDrawType = drawn;
        _noRewardStreak = 0;
    }
    if (drawn == DrawType::Guarantee) {
        const int sticker = GetGuaranteeSticker();
        // The guarantee finds nothing until a set has been claimed once, and the draw is then an
        // ordinary repeat.
        return sticker > 0 ? sticker : GetRandomUnlockedSticker();
    }
    if (drawn == DrawType::RandomUnlocked) {
        return GetRandomUnlockedSticker();
    }
    return 0;
}

// The further the player gets, the more repeats surround the one new sticker: at 20 draws the bag
// holds four and so five entries in all. Beyond 60 the count stays 0 and the bag is a single new
// sticker.
void StickerEventData::UpdateDrawPools() {
    _drawPools.clear();
    _drawPools.push_back(DrawType::RandomNew);
    const int p = _passedLevel;
    int n = 0;
    if (p < 8) {
        n = 2;
    } else if (p < 16) {
        n = 3;
    } else if (p < 36) {
        n = 4;
    } else if (p < 43) {
        n = 6;
    } else if (p < 51) {
        n = 7;
    } else if (p <= 60) {
        n = 9;
    }
    _drawPools.insert(_drawPools.end(), static_cast<std::size_t>(n), DrawType::RandomUnlocked);
    MarkDirty();
}

StickerEventData::DrawType StickerEventData::GetDrawType() {
    if (_drawPools.empty()) {
        return _currentDrawType;
    }
    const bool hasNew = std::find(_drawPools.begin(), _drawPools.end(), DrawType::RandomNew) != _drawPools.end();
    const bool hasUnlocked =
        std::find(_drawPools.begin(), _drawPools.end(), DrawType::RandomUnlocked) != _drawPools.end();
    // With both kinds left, the chance of a new sticker is the share of the weights still missing
    // from the album: 30 missing against 10 unlocked gives three in four. It shrinks as the album
    // fills. With one kind left, that kind is taken.
    if (hasNew && hasUnlocked) {
        int weightNew = 0;
        int weightUnlocked = 0;
        for (const auto& [id, weight] : GetWeights()) {
            (IsUnlocked(id) ? weightUnlocked : weightNew) += weight;
        }
        _currentDrawType = _context.Random->WeightedIndex({weightNew, weightUnlocked}) == 0 ? DrawType::RandomNew
                                                                                            : DrawType::RandomUnlocked;
    } else {
        _currentDrawType = _drawPools.front();
    }
    return _currentDrawType;
}

// Pairs sticker ids with weights by their position in the sorted list. A series of another size
// than the table gives an empty list, which the draws below turn into 0, no sticker.
std::vector<std::pair<int, int>> StickerEventData::GetWeights() const {
    std::vector<std::pair<int, int>> weights;
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (cfg == nullptr || cfg->StickerIDs().size() != std::size(STICKER_WEIGHTS)) {
        Diagnostics::Log(LogLevel::Warning, "sticker draw: the series does not have one weight per sticker");
        return weights;
    }
    for (std::size_t i = 0; i < cfg->StickerIDs().size(); ++i) {
        const int id = cfg->StickerIDs()[i];
        auto same = std::find_if(weights.begin(), weights.end(), [&](const auto& entry) { return entry.first == id; });
        if (same != weights.end()) {
            same->second = STICKER_WEIGHTS[i];
        } else {
            weights.emplace_back(id, STICKER_WEIGHTS[i]);
        }
    }
    return weights;
}

int StickerEventData::DrawByWeight(const std::vector<std::pair<int, int>>& weights) {
    std::vector<int> values;
    values.reserve(weights.size());
    for (const auto& entry : weights) {
        values.push_back(entry.second);
    }
    // The values keep the order of the pairs, so the index leads back to the id; a negative index
    // means that nothing could be drawn.
    const int index = _context.Random->WeightedIndex(values);
    return index < 0 ? 0 : weights[static_cast<std::size_t>(index)].first;
}

bool StickerEventData::IsUnlocked(int id) const {
    return Contains(_unlockedStickers, id);
}

int StickerEventData::GetRandomNewSticker() {
    auto weights = GetWeights();
    if (weights.empty()) {
        return 0;
    }
    // The unlocked ids are removed and not set to zero, so the others keep their weights relative
    // to each other.
    std::erase_if(weights, [&](const auto& entry) { return IsUnlocked(entry.first); });
    if (weights.empty()) {
        Diagnostics::Log(LogLevel::Warning, "sticker draw: no new sticker left");
        return 0;
    }
    return DrawByWeight(weights);
}

// Repeats a sticker the player has unlocked, by the series' weights. An id from outside the series
// has no weight and is skipped.
int StickerEventData::GetRandomUnlockedSticker() {
    const auto all = GetWeights();
    if (all.empty()) {
        return 0;
    }
    std::vector<std::pair<int, int>> weights;
    for (int id : _unlockedStickers) {
        auto found = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == id; });
        if (found == all.end()) {
            Diagnostics::Log(LogLevel::Warning, "sticker draw: a won sticker is not in the series");
            continue;
        }
        weights.push_back(*found);
    }
    if (weights.empty()) {
        Diagnostics::Log(LogLevel::Warning, "sticker draw: no won sticker to repeat");
        return 0;
    }
    return DrawByWeight(weights);
}

// Helps the player to complete a set again: among the sets claimed before, it looks for those
// missing the fewest stickers and returns one that is missing. If three claimed sets miss 2, 1 and
// 1, the last two are candidates and a weighted draw decides.
int StickerEventData::GetGuaranteeSticker() {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (cfg == nullptr) {
        return 0;
    }
    std::vector<std::pair<int, int>> claimed;  // set id, missing stickers
    for (const StickerRewardCfg& set : cfg->RewardCfgs()) {
        if (!Contains(_collectedRewards, set.ID)) {
            continue;
        }
        int missing = 0;
        for (int sticker : set.Stickers) {
            // Counts what the player holds now and not what was ever unlocked, because claiming a
            // set takes its stickers away.
            missing += CountOf(_collectedStickers, sticker) <= 0 ? 1 : 0;
        }
        claimed.emplace_back(set.ID, missing);
    }
    if (claimed.empty()) {
        return 0;
    }
    int fewest = std::numeric_limits<int>::max();
    for (const auto& entry : claimed) {
        fewest = std::min(fewest, entry.second);
    }
    // A set's weight depends on the rank of its id among the claimed sets, not among all sets:
    // with 7, 3 and 5 claimed, set 5 has position 1.
    std::vector<int> sortedIDs;
    for (const auto& entry : claimed) {
        sortedIDs.push_back(entry.first);
    }
    std::sort(sortedIDs.begin(), sortedIDs.end());
    std::vector<std::pair<int, int>> candidates;
    for (const auto& entry : claimed) {
        if (entry.second != fewest) {
            continue;
        }
        const auto position =
            static_cast<std::size_t>(std::find(sortedIDs.begin(), sortedIDs.end(), entry.first) - sortedIDs.begin());
        // Sets beyond the weight table weigh 1.
        candidates.emplace_back(entry.first, position < std::size(REWARD_WEIGHTS) ? REWARD_WEIGHTS[position] : 1);
    }
    if (candidates.size() == 1) {
        return GetRandomStickerNeeded(candidates.front().first);
    }
    return GetRandomStickerNeeded(DrawByWeight(candidates));
}

int StickerEventData::GetRandomStickerNeeded(int setID) {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    const StickerRewardCfg* set = cfg == nullptr ? nullptr : cfg->GetRewardCfg(setID);
    if (set == nullptr) {
        return 0;
    }
    std::vector<int> missing;
    for (int sticker : set->Stickers) {
        if (CountOf(_collectedStickers, sticker) <= 0) {
            missing.push_back(sticker);
        }
    }
    // Each missing sticker is equally likely here. A negative index gives 0, and the draw falls
    // back to a repeat.
    const int index = _context.Random->PickIndex(missing.size());
    return index < 0 ? 0 : missing[static_cast<std::size_t>(index)];
}

// ---- Album ----

void StickerEventData::OnLevelCompleted() {
    _noRewardStreak += 1;
    if (_currentStickerID != 0) {
        // Counted as pending before it is collected, because OnCollectCurrentSticker sets the
        // current id back to 0.
        _tempStickers[_currentStickerID] += 1;
        OnCollectCurrentSticker();
    }
    // The streak counts completed levels without a reward to claim; a complete set or the grand
    // reward waiting in the album starts it again from 0.
    if (HasUnlockedReward()) {
        _noRewardStreak = 0;
    }
    MarkDirtyAndSave();
}

void StickerEventData::OnCollectCurrentSticker() {
    if (_currentStickerID == 0) {
        return;
    }
    _collectedStickers[_currentStickerID] += 1;
    if (!IsUnlocked(_currentStickerID)) {
        _unlockedStickers.push_back(_currentStickerID);
    }
    // Clearing the id makes a second call return at the top, so one drawn sticker is not counted
    // twice.
    _currentStickerID = 0;
    MarkDirtyAndSave();
}

// Releases all pending copies of this sticker to the display and marks its place in the album as
// unlocked there. An id with nothing pending changes nothing.
void StickerEventData::OnCollectTempStickers(int id) {
    if (_tempStickers.erase(id) == 0) {
        return;
    }
    if (!Contains(_tempUnlockedStickers, id)) {
        _tempUnlockedStickers.push_back(id);
    }
    MarkDirtyAndSave();
}

// What the album shows before the pending stickers have been released: with 3 collected and 1
// pending it shows 2. It works on a copy, so the real counts stay as they are.
StickerEventData::CountMap StickerEventData::GetDisplayStickers() const {
    CountMap display = _collectedStickers;
    for (const auto& [id, pending] : _tempStickers) {
        auto found = display.find(id);
        if (found == display.end()) {
            Diagnostics::Log(LogLevel::Warning, "sticker album: a pending sticker was never collected");
        } else if (found->second < pending) {
            Diagnostics::Log(LogLevel::Warning, "sticker album: more pending than collected");
            found.value() = 0;
        } else {
            found.value() -= pending;
        }
    }
    return display;
}

int StickerEventData::GetCollectedStickerCount(int id) const {
    return CountOf(_collectedStickers, id);
}

// Answers for the album's display, from the released stickers. The draws use IsUnlocked, which
// already knows a sticker when its level is won; IsNewUnlocked is true between the two.
bool StickerEventData::IsStickerUnlocked(int id) const {
    return Contains(_tempUnlockedStickers, id);
}

bool StickerEventData::IsNewUnlocked(int id) const {
    return IsUnlocked(id) && !Contains(_tempUnlockedStickers, id);
}

int StickerEventData::GetLockedStickersCount() const {
    return SEConstant::SESeriesCount - static_cast<int>(_tempUnlockedStickers.size());
}

namespace {

// A set that lists no sticker is never complete: it would pay again at every claim.
bool SetComplete(const StickerRewardCfg* set, const StickerEventData::CountMap& counts) {
    if (set == nullptr || set->Stickers.empty()) {
        return false;
    }
    return std::all_of(set->Stickers.begin(), set->Stickers.end(),
                       [&](int sticker) { return CountOf(counts, sticker) > 0; });
}

}  // namespace

bool StickerEventData::IsRewardAvailable(int setID) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    return cfg != nullptr && SetComplete(cfg->GetRewardCfg(setID), _collectedStickers);
}

// Judges the set by the displayed counts, so it becomes available only when its last sticker has
// been released, while IsRewardAvailable knows it earlier.
bool StickerEventData::IsDisplayRewardAvailable(int setID) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    return cfg != nullptr && SetComplete(cfg->GetRewardCfg(setID), GetDisplayStickers());
}

// Takes the first complete set in the configuration's order. As 0 stands for none, a set's id must
// not be 0.
int StickerEventData::GetUnclaimedRewardID() const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (cfg == nullptr) {
        return 0;
    }
    for (const StickerRewardCfg& set : cfg->RewardCfgs()) {
        if (SetComplete(&set, _collectedStickers)) {
            return set.ID;
        }
    }
    return 0;
}

bool StickerEventData::HasUnlockedReward() {
    return GetUnclaimedRewardID() != 0 || HasUnlockedAvatar();
}

bool StickerEventData::IsLastBox(int setID) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    const StickerRewardCfg* set = cfg == nullptr ? nullptr : cfg->GetRewardCfg(setID);
    if (set == nullptr) {
        return false;
    }
    for (int sticker : set->Stickers) {
        const int count = CountOf(_collectedStickers, sticker);
        if (count <= 0) {
            return false;
        }
        if (count == 1) {
            return true;
        }
    }
    return false;
}

// The highest id among the set's stickers still pending, or 0 when none is.
int StickerEventData::LastStickerIDToReward(int setID) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    const StickerRewardCfg* set = cfg == nullptr ? nullptr : cfg->GetRewardCfg(setID);
    int highest = 0;
    if (set != nullptr) {
        for (int sticker : set->Stickers) {
            if (CountOf(_tempStickers, sticker) > 0) {
                highest = std::max(highest, sticker);
            }
        }
    }
    return highest;
}

// Trades a set for its rewards. The set should be complete before the call, as IsRewardAvailable
// tells. One copy of each sticker is taken, so counts of 2, 1 and 1 become 1, 0 and 0, and the set
// can be collected again.
void StickerEventData::OnCollectReward(int setID) {
    // The id is kept once however often the set is claimed; GetGuaranteeSticker considers only the
    // sets listed here.
    if (!Contains(_collectedRewards, setID)) {
        _collectedRewards.push_back(setID);
    }
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (const StickerRewardCfg* set = cfg == nullptr ? nullptr : cfg->GetRewardCfg(setID)) {
        for (int sticker : set->Stickers) {
            auto found = _collectedStickers.find(sticker);
            if (found != _collectedStickers.end() && found->second > 0) {
                found.value() -= 1;
            } else {
                Diagnostics::Log(LogLevel::Warning, "sticker album: a claimed set lacks one of its stickers");
            }
        }
        for (const Reward& reward : set->Rewards) {
            _context.Player->AddReward(reward, true);
        }
        _context.Player->SaveUserData();
    }
    MarkDirtyAndSave();
}

int StickerEventData::GetRewardID(int stickerID) {
    // Built on first use and kept until the next event starts. A sticker listed in two sets leads
    // to the later one.
    if (_stickerToReward.empty()) {
        if (const StickerEventCfg* cfg = GetStickerEventCfg()) {
            for (const StickerRewardCfg& set : cfg->RewardCfgs()) {
                for (int sticker : set.Stickers) {
                    _stickerToReward[sticker] = set.ID;
                }
            }
        }
    }
    const auto found = _stickerToReward.find(stickerID);
    return found == _stickerToReward.end() ? 0 : found->second;
}

bool StickerEventData::HasUnlockedAllSticker() const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (cfg == nullptr) {
        return false;
    }
    // Asks whether each sticker was ever unlocked, so claiming sets does not make the album
    // incomplete again.
    return std::all_of(cfg->StickerIDs().begin(), cfg->StickerIDs().end(), [&](int id) { return IsUnlocked(id); });
}

bool StickerEventData::HasCollectedAvatar() {
    if (_hasCollectedAvatar) {
        return true;
    }
    const StickerEventCfg* cfg = GetStickerEventCfg();
    // Both the avatar and the frame must be owned. Once seen, the answer is remembered in the
    // flag, which is why this method and those that call it are not const.
    if (cfg != nullptr && _context.Player->OwnsAvatar(cfg->AvatarReward()) &&
        _context.Player->OwnsFrame(cfg->FrameReward())) {
        _hasCollectedAvatar = true;
    }
    return _hasCollectedAvatar;
}

bool StickerEventData::HasUnlockedAvatar() {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    // An empty series has no album to complete and so no grand reward.
    if (cfg == nullptr || cfg->StickerIDs().empty() || HasCollectedAvatar()) {
        return false;
    }
    return _unlockedStickers.size() >= cfg->StickerIDs().size();
}

void StickerEventData::CollectAvatar() {
    if (!HasUnlockedAvatar()) {
        return;
    }
    // Not tested for null, since HasUnlockedAvatar returns false without a configuration. Once the
    // player owns both parts it also returns false, so a repeated call grants nothing.
    const StickerEventCfg* cfg = GetStickerEventCfg();
    _context.Player->UnlockAvatar(cfg->AvatarReward());
    _context.Player->UnlockFrame(cfg->FrameReward());
    _context.Player->SaveUserData();
}

// True when this sticker is the one still missing from the album: with all but 9 unlocked, it
// holds for 9 and for no other id.
bool StickerEventData::TACanClaimAvatarWith(int id) const {
    const StickerEventCfg* cfg = GetStickerEventCfg();
    if (_eventID == 0 || cfg == nullptr) {
        return false;
    }
    int missingCount = 0;
    int missing = 0;
    for (int sticker : cfg->StickerIDs()) {
        if (!IsUnlocked(sticker)) {
            ++missingCount;
            missing = sticker;
        }
    }
    // `missing` keeps the last gap found, so it identifies the sticker only together with a count
    // of 1.
    return missingCount == 1 && missing == id;
}

}  // namespace lb::events
