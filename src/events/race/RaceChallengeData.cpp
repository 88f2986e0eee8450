/*
 * Carries a race from its opening through its rounds to its end. CheckActive opens a time window,
 * JoinNextRace starts or retries a round, level results are passed to that round, CheckRaceStatus
 * turns a finished round into Win or Lose, and ClaimReward pays a win and makes the record Ready
 * or Finished. The status and the owned round must agree, and each step checks both before it
 * acts. Changes are marked on the record, and a change inside the round counts as one too.
 */
#include "events/race/RaceChallengeData.h"

#include <algorithm>
#include <cmath>

#include "events/EventConfigs.h"
#include "events/calendar/EventCalendar.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

RaceChallengeData::RaceChallengeData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {}

bool RaceChallengeData::IsCoderNeed() const {
    return EventRecord::IsCoderNeed() || (_raceRound != nullptr && _raceRound->IsCoderNeed());
}

// The round has to be cleared together with the record, otherwise IsCoderNeed would go on
// reporting its changes.
void RaceChallengeData::ClearDirty() {
    EventRecord::ClearDirty();
    if (_raceRound != nullptr) {
        _raceRound->ClearDirty();
    }
}

const RaceCfg* RaceChallengeData::GetRaceCfg() const {
    return _openType == RaceType::None ? nullptr : _configs.GetRaceCfg(static_cast<int>(_openType));
}

void RaceChallengeData::Track(const std::string& status, int round, int ranking) {
    EventAnalytics event;
    event.Name = "rv_race_challenge";
    event.Status = status;
    event.Type = static_cast<int>(_openType);
    event.LevelID = _openLevelID;
    event.Round = round;
    event.Ranking = ranking;
    _context.Player->Track(event);
}

std::int64_t RaceChallengeData::GetEventStartTime() const {
    return GameEventUtil::GetEventStartTime(*_context.Clock, EventStartDay, EventEndDay);
}

std::int64_t RaceChallengeData::GetEventEndTime() const {
    return GameEventUtil::GetEventEndTime(*_context.Clock, EventEndDay);
}

void RaceChallengeData::CheckActive() {
    if (IsActive()) {
        return;
    }
    if (_context.Player->CurrentLevelID() < _context.Unlock.RaceEvent) {
        return;
    }
    // A race that finished early still blocks the next one until its own window has run out.
    if (_context.Now() < _activeEndDate) {
        return;
    }
    std::int64_t start = GetEventStartTime();
    // A negative start means the calendar offers none. Only a player who has never had a race may
    // then begin at the present moment; others wait.
    if (start < 0) {
        if (_joinNum > 0) {
            return;
        }
        start = static_cast<std::int64_t>(std::trunc(_context.Now()));
    }
    const std::int64_t end = GetEventEndTime();
    // A window that is too short is not opened at all, and _joinNum stays as it was.
    if (end - start <= kMinOpenSeconds) {
        return;
    }
    ActiveNewRace(static_cast<double>(start), static_cast<double>(end), RaceType::Sled);
    Track("Open", -1, -1);
}

// Starts from a clean slate: the win and loss counts apply to one race, and the old round is
// destroyed, so pointers to it end here. _joinNum counts opened races, not joined rounds.
void RaceChallengeData::ActiveNewRace(double startTime, double endTime, RaceType raceType) {
    _activeBeginDate = startTime;
    _activeEndDate = endTime;
    _winNum = 0;
    _loseNum = 0;
    _joinNum += 1;
    _openType = raceType;
    _raceRound.reset();
    _staus = RCStaus::Ready;
    _openLevelID = _context.Player->CurrentLevelID();
    _canAutoShow = true;
    MarkDirtyAndSave();
}

// Passing the end date does not make a race inactive; only the Finished status, a missing type or
// unset dates do. An expired race can thus still be settled and claimed, and callers that care
// about time ask GetRemainSeconds.
bool RaceChallengeData::IsActive() {
    if (_staus == RCStaus::Finished || _openType == RaceType::None || _activeBeginDate <= 0 || _activeEndDate <= 0) {
        return false;
    }
    const double now = _context.Now();
    if (now >= _activeBeginDate) {
        return true;
    }
    // The clock stands before the stored start, so the window is adjusted to the present time and
    // saved. This is why a plain query can write to the record.
    PullWindowBack(_activeBeginDate, _activeEndDate, now);
    MarkDirtyAndSave();
    return true;
}

int RaceChallengeData::GetRemainSeconds() {
    if (!IsActive()) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - _context.Now()));
}

// A won round stays on display until its box is claimed. After winning round 1 the status Win
// shows 1, and Ready after the claim shows 2. A won round 3 would give 4, which the clamp holds at
// 3.
int RaceChallengeData::DisplayRoundID() const {
    int round = 1;
    switch (_staus) {
        case RCStaus::Ready:
        case RCStaus::Lose:
        case RCStaus::Finished:
            round = _raceRound == nullptr ? 1 : _raceRound->RoundID() + (_raceRound->IsWin() ? 1 : 0);
            break;
        case RCStaus::Racing:
        case RCStaus::Win:
            round = _raceRound == nullptr ? 1 : _raceRound->RoundID();
            break;
        default:
            break;
    }
    return std::clamp(round, 1, RaceCfg::MaxRound);
}

bool RaceChallengeData::IsInRaceRound() {
    return IsActive() && _raceRound != nullptr && _staus == RCStaus::Racing && !_raceRound->IsFinished();
}

// A lost or still running round yields its own configuration again; only a finished win moves on.
// Past the last configured round the result is null.
const RaceRoundCfg* RaceChallengeData::GetNextRaceRoundCfg() const {
    const RaceCfg* cfg = GetRaceCfg();
    if (cfg == nullptr) {
        return nullptr;
    }
    if (_raceRound == nullptr) {
        return cfg->GetFirstRaceRoundCfg();
    }
    if (_raceRound->IsFinished() && _raceRound->IsWin()) {
        return cfg->GetRaceRoundCfg(_raceRound->RoundID() + 1);
    }
    return cfg->GetRaceRoundCfg(_raceRound->RoundID());
}

bool RaceChallengeData::IsLastRaceRound(const RaceRound* round) {
    return round == nullptr || round->RoundID() >= RaceCfg::MaxRound;
}

// An inactive race counts as complete. In an active one, a won last round does not count while its
// status is Win, because the reward is still to be claimed.
bool RaceChallengeData::IsAllRaceComplete() {
    if (!IsActive()) {
        return true;
    }
    if (_raceRound == nullptr) {
        return false;
    }
    if (_raceRound->IsFinished() && _raceRound->IsWin() && _staus != RCStaus::Win) {
        return IsLastRaceRound(_raceRound.get());
    }
    return false;
}

// Refused while a round is running, while a won box is unclaimed, or when no time is left. A win
// leads to the next round and a loss repeats the same one.
void RaceChallengeData::JoinNextRace() {
    if (_openType == RaceType::None || (_raceRound != nullptr && !_raceRound->IsFinished()) || _staus == RCStaus::Win ||
        GetRemainSeconds() <= 0) {
        return;
    }
    const RaceCfg* cfg = GetRaceCfg();
    // Without the round's configuration there is nothing to race: the join is refused and the status kept.
    if (cfg == nullptr) {
        return;
    }
    std::string status = "Join";
    const RaceRoundCfg* next = nullptr;
    if (_raceRound == nullptr) {
        next = cfg->GetFirstRaceRoundCfg();
    } else if (_raceRound->IsWin()) {
        if (IsLastRaceRound(_raceRound.get())) {
            return;
        }
        next = cfg->GetRaceRoundCfg(_raceRound->RoundID() + 1);
    } else {
        next = cfg->GetRaceRoundCfg(_raceRound->RoundID());
        status = "Retry";
    }
    if (next == nullptr) {
        return;
    }
    // Counted only after every refusal has been passed, and before the new round is built, since
    // the round receives the totals. Winning round 1 and losing round 2 once makes the retry start
    // with one win and one loss.
    if (_raceRound != nullptr) {
        (_raceRound->IsWin() ? _winNum : _loseNum) += 1;
    }
    _raceRound = std::make_unique<RaceRound>(_context, *next, _winNum, _loseNum);
    Track(status, _raceRound->RoundID(), -1);
    _staus = RCStaus::Racing;
    MarkDirtyAndSave();
}

// Acts only on the step out of Racing, so each finished round is settled and tracked once however
// often this is called.
void RaceChallengeData::CheckRaceStatus() {
    if (_raceRound == nullptr || _staus != RCStaus::Racing || !_raceRound->IsFinished()) {
        return;
    }
    _staus = _raceRound->IsWin() ? RCStaus::Win : RCStaus::Lose;
    const RacePlayer* you = _raceRound->GetRacePlayerYou();
    Track(_staus == RCStaus::Win ? "Win" : "Lose", _raceRound->RoundID(), you == nullptr ? -1 : you->Ranking());
    _canAutoShow = true;
    MarkDirty();
}

void RaceChallengeData::ClaimReward(bool animate) {
    if (_raceRound == nullptr || !_raceRound->IsFinished() || _staus != RCStaus::Win) {
        return;
    }
    const RaceRoundCfg* cfg = _raceRound->GetRaceRoundCfg(_configs);
    const RacePlayer* you = _raceRound->GetRacePlayerYou();
    const RaceBoxCfg* box = cfg == nullptr || you == nullptr ? nullptr : cfg->GetRewardBox(you->Ranking());
    if (box == nullptr) {
        return;
    }
    PayRewards(*_context.Player, box->Rewards, kCoinBonusRaceChallenge, animate);
    // Leaving Win is what stops a second payment for the same round. Winning round 1 with time
    // left leads to Ready; with under a second left, or after the last round, the race is
    // Finished.
    _staus = GetRemainSeconds() < 1 || IsLastRaceRound(_raceRound.get()) ? RCStaus::Finished : RCStaus::Ready;
    MarkDirtyAndSave();
}

void RaceChallengeData::CheckLevelProgress() {
    if (_raceRound != nullptr) {
        _raceRound->CheckLevelProgress(_context);
        Save();
    }
}

// Applies only to a running round of an active race, as does LevelFail. LevelEnded below asks only
// that a round exists and lets the caller choose the time check.
void RaceChallengeData::LevelCompleted() {
    if (IsInRaceRound()) {
        _raceRound->LevelEnded(_context, false, false);
        Save();
    }
}

void RaceChallengeData::LevelFail() {
    if (IsInRaceRound()) {
        _raceRound->LevelEnded(_context, true, false);
        Save();
    }
}

void RaceChallengeData::LevelEnded(bool isFailed, bool ignoreTimeCheck) {
    if (_raceRound != nullptr) {
        _raceRound->LevelEnded(_context, isFailed, ignoreTimeCheck);
        Save();
    }
}

void RaceChallengeData::DidAutoShow() {
    _canAutoShow = false;
    MarkDirtyAndSave();
}

void RaceChallengeData::DidFinished() {
    if (_staus != RCStaus::Finished) {
        _staus = RCStaus::Finished;
        MarkDirtyAndSave();
    }
}

// Repairs a loaded record before use: a missing opening level is filled with the current one, and
// a round that is not well formed is dropped.
void RaceChallengeData::AfterLoad() {
    if (_openLevelID < 1) {
        _openLevelID = _context.Player->CurrentLevelID();
    }
    if (_raceRound == nullptr) {
        return;
    }
    if (!_raceRound->IsWellFormed()) {
        _raceRound.reset();
        // These three statuses need a round to refer to. Ready lets the player join again,
        // starting from the first round because none is left; Finished stays as it is.
        if (_staus == RCStaus::Racing || _staus == RCStaus::Win || _staus == RCStaus::Lose) {
            _staus = RCStaus::Ready;
        }
        MarkDirty();
        return;
    }
    // The goal is taken from the configuration and handed to each player of the round.
    const int goal = _raceRound->GoalLevels(_configs);
    for (auto& [track, player] : _raceRound->RacePlayers()) {
        player.SetGoalLevels(goal);
    }
}

}  // namespace lb::events
