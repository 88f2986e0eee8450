/*
 * Keeps one player's progress through a timed challenge: the open window, the level reached, the
 * lives with their refill wait, and the claimed boxes. CheckActive opens a round when the calendar
 * has one, and play then moves the state through LevelCompleted, LevelFail and ClaimReward.
 * Several queries, such as IsActive, IsEmptyLives and GetLifeRefillSeconds, first bring the state
 * up to date and may save it, so they are not plain reads. The encoder and decoder share short
 * string keys that must stay matched.
 */
#include "events/challenges/magic/MagicChallengeData.h"

#include <algorithm>
#include <cmath>

#include "events/EventConfigs.h"
#include "events/EventRewards.h"
#include "events/calendar/EventCalendar.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

const std::vector<Reward>* MagicChallengeCfg::GetRewards(int rewardID) const {
    const auto found = Rewards.find(rewardID);
    return found == Rewards.end() ? nullptr : &found->second;
}

MagicChallengeData::MagicChallengeData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {
    MarkDirty();
}

const MagicChallengeCfg* MagicChallengeData::GetMagicChallengeCfg() const {
    return _configs.MagicChallenge.get();
}

void MagicChallengeData::CheckActive() {
    const MagicChallengeCfg* cfg = GetMagicChallengeCfg();
    if (IsActive() || cfg == nullptr || _context.Player->CurrentLevelID() < cfg->UnlockLevel) {
        return;
    }
    // A finished round keeps its end date, so the same window can't open a second round before
    // that date passes.
    if (_status == ChallengeStatus::Finished && _context.Now() < _activeEndDate) {
        return;
    }
    const std::int64_t start = GameEventUtil::GetEventStartTime(*_context.Clock, EventStartDay, EventEndDay);
    if (start < 0) {
        return;
    }
    const std::int64_t end = GameEventUtil::GetEventEndTime(*_context.Clock, EventEndDay);
    // Challenge ids run from 1 to MaxChallengeID and then start again: after the last id, adding
    // one exceeds the maximum and gives 1.
    const int id = _challengeID + 1 > MagicChallengeCfg::MaxChallengeID ? 1 : _challengeID + 1;
    ActiveNewMagicChallenge(static_cast<double>(start), static_cast<double>(end), id);
}

bool MagicChallengeData::IsActive() {
    if (_status != ChallengeStatus::Opened) {
        return false;
    }
    const double now = _context.Now();
    if (ClampToInt(_activeEndDate - now) < 1) {
        return false;
    }
    if (now >= _activeBeginDate) {
        return true;
    }
    // The clock reads earlier than the start of a round already open. The window is moved instead
    // of the round being closed, and the new dates are saved.
    PullWindowBack(_activeBeginDate, _activeEndDate, now);
    MarkDirtyAndSave();
    return true;
}

void MagicChallengeData::ActiveNewMagicChallenge(double startTime, double endTime, int challengeID) {
    _activeBeginDate = startTime;
    _activeEndDate = endTime;
    _challengeID = challengeID;
    _status = ChallengeStatus::Opened;
    // _emptySpells is deliberately absent from these resets: it keeps counting across rounds, so
    // refill claim names from an earlier round are not reused.
    _levelID = _displayLevelID = 1;
    _lifeCoolBegin = -1;
    _life = MagicChallengeCfg::MaxLifeCount;
    std::fill(std::begin(_claimedRewards), std::end(_claimedRewards), false);
    _needCostLife = false;
    _canAutoShowStart = true;
    _canAutoShowHelp = true;
    _refillVideos = 0;
    _openNum += 1;
    EventAnalytics event;
    event.Name = "rv_magic_challenge";
    event.Round = _openNum;
    event.LevelID = _context.Player->CurrentLevelID();
    event.Type = challengeID;
    _context.Player->Track(event);
    MarkDirtyAndSave();
}

int MagicChallengeData::GetRemainSeconds() {
    // IsActive has to run before the subtraction, because it may move _activeEndDate.
    if (!IsActive()) {
        return 0;
    }
    return std::max(0, ClampToInt(_activeEndDate - _context.Now()));
}

void MagicChallengeData::DidShowStart() {
    _canAutoShowStart = false;
    MarkDirtyAndSave();
}

void MagicChallengeData::DidFinished() {
    _status = ChallengeStatus::Finished;
    MarkDirtyAndSave();
}

void MagicChallengeData::DidShowHelp() {
    _canAutoShowHelp = false;
    MarkDirtyAndSave();
}

// Judged by _displayLevelID, not _levelID. LevelCompleted raises only _levelID, so a level just
// won still reads as Current here until the two are made equal, as a load does.
MCLevelStatus MagicChallengeData::GetLevelStatus(int levelID) const {
    if (levelID < _displayLevelID) {
        return MCLevelStatus::Passed;
    }
    return levelID == _displayLevelID ? MCLevelStatus::Current : MCLevelStatus::Locked;
}

// _levelID is the level to play next, so a box is reached only once _levelID is past its reward
// level; standing on that level is not enough. The highest box reached wins.
int MagicChallengeData::GetRewardID() const {
    if (_levelID > MagicChallengeCfg::RewardLevel3) {
        return 3;
    }
    if (_levelID > MagicChallengeCfg::RewardLevel2) {
        return 2;
    }
    return _levelID > MagicChallengeCfg::RewardLevel1 ? 1 : 0;
}

bool MagicChallengeData::CanClaimReward(int rewardID) const {
    return rewardID < 1 || rewardID > MagicChallengeCfg::MaxRewardCount || !_claimedRewards[rewardID - 1];
}

// Looks only at the highest box reached; an earlier unclaimed box does not make this true.
bool MagicChallengeData::CanClaimReward() const {
    const int id = GetRewardID();
    return id > 0 && !_claimedRewards[id - 1];
}

const std::vector<Reward>* MagicChallengeData::GetRewards(int rewardID) const {
    const MagicChallengeCfg* cfg = GetMagicChallengeCfg();
    return cfg == nullptr ? nullptr : cfg->GetRewards(rewardID);
}

void MagicChallengeData::ClaimReward(int rewardID) {
    const std::vector<Reward>* rewards = GetRewards(rewardID);
    if (rewardID < 1 || rewardID > MagicChallengeCfg::MaxRewardCount || _claimedRewards[rewardID - 1]) {
        return;
    }
    // A box without configured rewards is marked claimed too: otherwise the scene's chain would open it again
    // and again.
    _claimedRewards[rewardID - 1] = true;
    if (rewards != nullptr) {
        PayRewards(*_context.Player, *rewards, kCoinBonusMagicChallenge, true);
    }
    MarkDirtyAndSave();
}

int MagicChallengeData::CurrentLevelNumber() const {
    // Winning the last level leaves _levelID at MaxLevelCount + 1, so the clamp keeps the number
    // on a level that exists.
    return std::clamp(_levelID, 1, MagicChallengeCfg::MaxLevelCount);
}

std::string MagicChallengeData::CurrentLevelAddress() const {
    // Challenge 2 at level 5 gives "Configs/Levels/ChallengeLevel_2/Level_5.json".
    return "Configs/Levels/ChallengeLevel_" + std::to_string(_challengeID) + "/Level_" +
           std::to_string(CurrentLevelNumber()) + ".json";
}

// With 2 lives one is left and the level is kept; with 1 life the count drops to 0, the refill
// wait begins and progress returns to level 1. Claimed boxes stay claimed.
void MagicChallengeData::LevelFail() {
    if (_life >= 2) {
        _life -= 1;
    } else {
        _life = 0;
        BeginEmptySpell(_context.Now());
        _levelID = _displayLevelID = 1;
        _canAutoShowLifeShop = true;
    }
    _needCostLife = false;
    MarkDirtyAndSave();
}

void MagicChallengeData::LevelCompleted() {
    _levelID += 1;
    _needCostLife = false;
    MarkDirtyAndSave();
}

// Saved as soon as it changes, so a pending life cost outlives the process and CheckCostLife can
// still charge it after a restart.
void MagicChallengeData::SetNeedCostLife(bool needCostLife) {
    if (_needCostLife != needCostLife) {
        _needCostLife = needCostLife;
        MarkDirtyAndSave();
    }
}

void MagicChallengeData::CheckCostLife() {
    if (!_needCostLife) {
        return;
    }
    // Cleared before anything else so the life is charged once. If the round is over, no life is
    // taken, and the Save below still stores the cleared flag.
    _needCostLife = false;
    MarkDirty();
    if (IsActive()) {
        LevelFail();
    }
    Save();
}

void MagicChallengeData::UpdateLives() {
    const double now = _context.Now();
    // Lives paid for in coins whose refill a crash kept from this file.
    if (_life <= 0 && _lifeCoolBegin > 0 && _context.Player->HasPaidClaim(RefillClaim())) {
        Refill();
        return;
    }
    // All the videos asked were watched, and a crash came before the lives they pay were written.
    if (_life <= 0 && _refillVideos >= MagicChallengeCfg::RefillVideos) {
        VideoRefill();
        return;
    }
    if (_lifeCoolBegin > 0) {
        if (now < _lifeCoolBegin) {
            // The clock went back behind the start of the wait; restarting from now keeps the wait
            // from exceeding LifeRefillTime.
            _lifeCoolBegin = now;
            MarkDirty();
        }
        if (now - _lifeCoolBegin >= MagicChallengeCfg::LifeRefillTime) {
            _life = MagicChallengeCfg::MaxLifeCount;
            _refillVideos = 0;
            _lifeCoolBegin = -1;
            MarkDirtyAndSave();
        }
    } else if (_life <= 0) {
        // No lives and no wait running: start one here, or the lives would never come back by
        // time.
        BeginEmptySpell(now);
        MarkDirtyAndSave();
    }
}

// The start time and the count together name this spell in RefillClaim, so they change together.
void MagicChallengeData::BeginEmptySpell(double now) {
    _lifeCoolBegin = now;
    _emptySpells += 1;
}

bool MagicChallengeData::IsEmptyLives() {
    UpdateLives();
    return _life < 1;
}

int MagicChallengeData::GetLifeRefillSeconds() {
    UpdateLives();
    if (_lifeCoolBegin <= 0) {
        return 0;
    }
    return std::max(0, MagicChallengeCfg::LifeRefillTime - ClampToInt(_context.Now() - _lifeCoolBegin));
}

void MagicChallengeData::Refill() {
    _life = MagicChallengeCfg::MaxLifeCount;
    _lifeCoolBegin = -1;
    _refillVideos = 0;
    MarkDirtyAndSave();
}

// Names the refill of the current empty spell. A start of 1000.25 seconds in spell 3 gives
// "MagicChallengeLives/1000250/3". Refill resets _lifeCoolBegin, so the name must be taken before
// it runs.
std::string MagicChallengeData::RefillClaim() const {
    std::string claim = "MagicChallengeLives/" + std::to_string(std::llround(_lifeCoolBegin * 1000.0));
    // A spell that began before the count was kept has the name its charge was saved under then.
    if (_emptySpells > 0) {
        claim += "/" + std::to_string(_emptySpells);
    }
    return claim;
}

// Only counts and saves; VideoRefill pays the lives. Because the count is stored first,
// UpdateLives can finish the payment after an interruption.
void MagicChallengeData::DidWatchVideo() {
    _refillVideos += 1;
    MarkDirtyAndSave();
}

void MagicChallengeData::VideoRefill() {
    if (_refillVideos >= MagicChallengeCfg::RefillVideos) {
        _refillVideos = 0;
        _life = MagicChallengeCfg::MaxLifeCount;
        _lifeCoolBegin = -1;
        MarkDirtyAndSave();
    }
}

bool MagicChallengeData::CheckShowLifeShop() {
    if (!_canAutoShowLifeShop) {
        return false;
    }
    UpdateLives();
    return _life < 1;
}

// Writes nothing for a locked challenge and leaves out fields at their empty values. The decoder
// keeps the object's present value for a missing key, so it should fill a freshly constructed
// object.
void MagicChallengeData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_status == ChallengeStatus::Locked) {
        return;
    }
    encoder.EncodeIntForKey(static_cast<int>(_status), "1");
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "2");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "3");
    }
    if (_challengeID >= 1) {
        encoder.EncodeIntForKey(_challengeID, "4");
    }
    if (_levelID >= 1) {
        encoder.EncodeIntForKey(_levelID, "5");
    }
    if (_life >= 1) {
        encoder.EncodeIntForKey(_life, "6");
    }
    if (_lifeCoolBegin > 0) {
        encoder.EncodeDoubleForKey(_lifeCoolBegin, "7");
    }
    // One mark per box, joined by '#': with three boxes and only the first claimed, the text is
    // "1#0#0".
    std::string claimed;
    for (int i = 0; i < MagicChallengeCfg::MaxRewardCount; ++i) {
        claimed += (i > 0 ? "#" : "") + std::string(_claimedRewards[i] ? "1" : "0");
    }
    encoder.EncodeStringForKey(claimed, "8");
    if (_refillVideos >= 1) {
        encoder.EncodeIntForKey(_refillVideos, "9");
    }
    if (_openNum >= 1) {
        encoder.EncodeIntForKey(_openNum, "10");
    }
    if (_needCostLife) {
        encoder.EncodeBoolForKey(true, "11");
    }
    if (_emptySpells >= 1) {
        encoder.EncodeIntForKey(_emptySpells, "12");
    }
    if (_canAutoShowStart) {
        encoder.EncodeBoolForKey(true, "a");
    }
    if (_canAutoShowHelp) {
        encoder.EncodeBoolForKey(true, "b");
    }
}

void MagicChallengeData::InitWithCoder(const VTDecoder& decoder) {
    const int status = decoder.DecodeIntForKey("1", 0);
    // Any other stored number falls back to Locked instead of being cast to an undefined status.
    _status = status == 1 || status == 2 ? static_cast<ChallengeStatus>(status) : ChallengeStatus::Locked;
    _activeBeginDate = decoder.DecodeDoubleForKey("2", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("3", _activeEndDate);
    _challengeID = decoder.DecodeIntForKey("4", _challengeID);
    // Only _levelID is stored, so after a load the displayed level catches up with it.
    _levelID = _displayLevelID = decoder.DecodeIntForKey("5", _levelID);
    _life = decoder.DecodeIntForKey("6", _life);
    _lifeCoolBegin = decoder.DecodeDoubleForKey("7", _lifeCoolBegin);
    const std::string claimed = decoder.DecodeStringForKey("8", {});
    std::size_t box = 0;
    std::string_view rest = claimed;
    // Stops at the end of the text or of the array, so surplus entries are ignored and boxes
    // without an entry keep their value. An empty entry counts as unclaimed.
    while (!rest.empty() && box < std::size(_claimedRewards)) {
        const std::size_t at = rest.find('#');
        const std::string_view entry = rest.substr(0, at);
        _claimedRewards[box++] = entry == "1" || entry == "true" || entry == "True" || entry == "TRUE";
        if (at == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(at + 1);
    }
    _refillVideos = decoder.DecodeIntForKey("9", _refillVideos);
    _openNum = decoder.DecodeIntForKey("10", _openNum);
    _needCostLife = decoder.DecodeBoolForKey("11", _needCostLife);
    _emptySpells = std::max(0, decoder.DecodeIntForKey("12", _emptySpells));
    _canAutoShowStart = decoder.DecodeBoolForKey("a", _canAutoShowStart);
    _canAutoShowHelp = decoder.DecodeBoolForKey("b", _canAutoShowHelp);
    // The constructor marks the object dirty; after loading it matches the stored data, so the
    // mark is dropped last.
    ClearDirty();
}

}  // namespace lb::events
