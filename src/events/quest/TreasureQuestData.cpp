/*
 * Carries the quest from opening to closing, with at most one round at a time. Level results go
 * through the record to the round, which holds them back from display until Syn confirms them.
 * Once a failed round has been confirmed, UpdateStatus starts a cooldown and afterwards opens a
 * fresh day; a won round closes the quest when its coins are claimed. Round and record keep
 * separate dirty flags that are read and cleared together. Asking for an end time can also change
 * state, because begin dates lying in the future are corrected on the way.
 */
#include "events/quest/TreasureQuestData.h"

#include <algorithm>

#include "events/EventConfigs.h"
#include "events/calendar/LocalTime.h"

namespace lb::events {

TreasureQuestAvatarData TreasureQuestAvatarData::Random(const EventContext& context) {
    TreasureQuestAvatarData avatar;
    avatar.AvatarID = context.Player->RandomAvatarID(*context.Random);
    avatar.FrameID = context.Player->RandomFrameID(*context.Random);
    return avatar;
}

// ---- Round ----

TreasureQuestRound::TreasureQuestRound(const EventContext& context, const TreasureQuestCfg& cfg, int userLevel,
                                       int winNum)
    : _progress(QuestRoundProgress(cfg, *context.Random, userLevel, winNum)),
      _beginUserLevel(userLevel),
      _beginDate(context.Now()) {
    // A stock of faces that AddAvatars uses up before it makes new ones.
    for (int i = 0; i < TreasureQuestCfg::kSearchOtherPlayerAvatarNum; ++i) {
        _pool.push_back(TreasureQuestAvatarData::Random(context));
    }
    _isCoderNeed = true;
}

// Gives -1 once the prize is claimed, which IsExpired then reads as run out.
double TreasureQuestRound::EndDate(const EventContext& context) {
    if (IsWin() && _isClaimedRewards) {
        return -1;
    }
    const double now = context.Now();
    // If the clock was set back, the round starts from the present, so the time left never exceeds
    // one full duration.
    if (now < _beginDate) {
        _beginDate = now;
    }
    return _beginDate + TreasureQuestCfg::kQuestDuration;
}

bool TreasureQuestRound::IsExpired(const EventContext& context) {
    return ClampToInt(EndDate(context) - context.Now()) < 1;
}

// The failure flag is tested first because a loss at the seventh stage also brings _levelPassed to
// 7. Without that flag, seven passed stages can no longer fail by running out of time.
bool TreasureQuestRound::IsFailed(const EventContext& context) {
    if (_isLevelFailed) {
        return true;
    }
    if (_levelPassed > 6) {
        return false;
    }
    return IsExpired(context);
}

bool TreasureQuestRound::IsActive(const EventContext& context) {
    return !_isLevelFailed && !IsWin() && !IsExpired(context);
}

void TreasureQuestRound::Track(const EventContext& context, TQEventStatus status, int coins) {
    EventAnalytics event;
    event.Name = "rv_treasure_quest";
    event.Status = status == TQEventStatus::Win ? "Win" : (status == TQEventStatus::Lose ? "Lose" : "Expired");
    event.LevelID = _beginUserLevel;
    event.Coins = coins;
    context.Player->Track(event);
}

// The flag stays up until a result arrives, which is how CheckLevelFailed finds a level that was
// left unfinished.
void TreasureQuestRound::LevelStart() {
    if (!_isLevelPlaying) {
        _isLevelPlaying = true;
        _isCoderNeed = true;
    }
}

// The playing flag is lowered even when the result no longer counts.
void TreasureQuestRound::LevelSuccess(const EventContext& context) {
    if (_isLevelPlaying) {
        _isLevelPlaying = false;
        _isCoderNeed = true;
    }
    if (_isLevelFailed || _levelPassed > 6) {
        return;
    }
    // From here the display stays one stage behind until Syn.
    _isSyned = false;
    _levelPassed += 1;
    _isCoderNeed = true;
    // Reached once, as a further success returns early above.
    if (_levelPassed == TreasureQuestCfg::kTotalLevelNum) {
        Track(context, TQEventStatus::Win, GetFinalRewardCoins());
    }
}

void TreasureQuestRound::LevelFail(const EventContext& context) {
    if (_isLevelPlaying) {
        _isLevelPlaying = false;
        _isCoderNeed = true;
    }
    if (_isLevelFailed || _levelPassed >= TreasureQuestCfg::kTotalLevelNum) {
        return;
    }
    _isLevelFailed = true;
    _isSyned = false;
    // The lost stage counts as played, so its fallers leave the field along with the player.
    _levelPassed += 1;
    _isCoderNeed = true;
    Track(context, TQEventStatus::Lose, 0);
}

// A level that was started but has no result counts as lost, and the loss is confirmed at once.
void TreasureQuestRound::CheckLevelFailed(const EventContext& context) {
    if (!_isLevelPlaying) {
        return;
    }
    _isLevelPlaying = false;
    LevelFail(context);
    Syn(context);
    _isCoderNeed = true;
}

void TreasureQuestRound::AddPlayonCoins(const EventContext& context, const TreasureQuestCfg& cfg, int coins) {
    if (_isLevelFailed || _levelPassed > 6 || !_progress) {
        return;
    }
    _progress->AddPlayonCoins(cfg, *context.Random, coins, _levelPassed);
    _isCoderNeed = true;
}

void TreasureQuestRound::AddPlayonPaidUSD(const EventContext& context, const TreasureQuestCfg& cfg, float usdPrice) {
    if (_isLevelFailed || _levelPassed > 6 || !_progress) {
        return;
    }
    _progress->AddPlayonPaidUSD(cfg, *context.Random, usdPrice, _levelPassed);
    _isCoderNeed = true;
}

void TreasureQuestRound::DidClaimFinalRewards() {
    _isClaimedRewards = true;
    _isCoderNeed = true;
}

// After the third win _levelPassed is 3, but 2 is displayed until Syn, so the view can show the
// change from one to the other.
int TreasureQuestRound::DisplayedStage() const {
    return IsSyned() ? _levelPassed : std::max(0, _levelPassed - 1);
}

int TreasureQuestRound::GetLevelPassedDisplay() const {
    return DisplayedStage();
}

int TreasureQuestRound::GetCurrentOtherPlayersDisplay() const {
    return _progress ? _progress->GetRemainOtherPlayerNum(DisplayedStage()) : TreasureQuestCfg::kOtherPlayers;
}

int TreasureQuestRound::GetCurrentOtherPlayers() const {
    return _progress ? _progress->GetRemainOtherPlayerNum(_levelPassed) : TreasureQuestCfg::kOtherPlayers;
}

int TreasureQuestRound::GetCurrentTotalPlayers() const {
    return GetCurrentOtherPlayers() + (_isLevelFailed ? 0 : 1);
}

// Before Syn the player is still counted in, even after a loss, because the earlier stage is on
// display.
int TreasureQuestRound::GetCurrentTotalPlayersDisplay() const {
    return IsSyned() ? GetCurrentTotalPlayers() : GetCurrentOtherPlayersDisplay() + 1;
}

int TreasureQuestRound::GetPlayerNumForLevels(int passedLevels) const {
    return _progress ? _progress->GetRemainOtherPlayerNum(passedLevels) + 1 : 0;
}

// Allows 10 faces up to stage 3, then one fewer per stage: 9, 8, 7 and finally 6 at stage 7.
int TreasureQuestRound::GetCurrentMaxOtherAvatars(int level) {
    return TreasureQuestCfg::kDisplayMaxOtherPlayerAvatarNum - std::max(0, 4 - std::max(0, 7 - level));
}

// A zero or negative n removes nothing, so callers can pass a plain difference.
void TreasureQuestRound::RemoveAvatars(const EventContext& context, int n) {
    for (int removed = 0; removed < n && !_shown.empty(); ++removed) {
        _shown.erase(_shown.begin() + context.Random->PickIndex(_shown.size()));
    }
}

void TreasureQuestRound::AddAvatars(const EventContext& context, int n) {
    for (int i = 0; i < n; ++i) {
        if (_pool.empty()) {
            _shown.push_back(TreasureQuestAvatarData::Random(context));
            continue;
        }
        const int index = context.Random->PickIndex(_pool.size());
        // Copied out before the erase, which shifts the entries behind it. Taking the face out of
        // the pool keeps the same entry from being drawn twice.
        _shown.push_back(_pool[static_cast<std::size_t>(index)]);
        _pool.erase(_pool.begin() + index);
    }
}

const std::vector<TreasureQuestAvatarData>& TreasureQuestRound::GetCurrentOtherPlayerAvatars(
    const EventContext& context) {
    const int stage = DisplayedStage();
    const int maxShown = GetCurrentMaxOtherAvatars(stage);
    // No more faces than others still standing, and no more than the stage allows.
    const int wanted = std::min(GetCurrentOtherPlayersDisplay(), maxShown);
    if (_levelPassed == 0) {
        // Faces left over from a later stage are dropped before the starting set is drawn.
        if (_currentAvatarLevel != 0) {
            _shown.clear();
            _currentAvatarLevel = 0;
        }
        if (_shown.empty()) {
            AddAvatars(context, TreasureQuestCfg::kDisplayMaxOtherPlayerAvatarNum);
        }
    } else if (_shown.empty()) {
        _currentAvatarLevel = stage;
        AddAvatars(context, wanted);
    } else {
        _currentAvatarLevel = stage;
        const int size = static_cast<int>(_shown.size());
        // Only the difference is removed or added, so the other faces stay the same between calls.
        if (size != wanted) {
            RemoveAvatars(context, size - wanted);
            AddAvatars(context, std::max(0, wanted - static_cast<int>(_shown.size())));
        }
    }
    _isCoderNeed = true;
    return _shown;
}

void TreasureQuestRound::Syn(const EventContext& context) {
    if (_isSyned) {
        return;
    }
    // Set before the avatar update, since the display count used there depends on it and must
    // already give the new stage.
    _isSyned = true;
    if (_currentAvatarLevel != _levelPassed) {
        _currentAvatarLevel = _levelPassed;
        // Avatars marked as failed go first; random ones follow only if the list is still above
        // the limit.
        std::erase_if(_shown, [](const TreasureQuestAvatarData& avatar) { return avatar.IsChallengeFail; });
        const int maxShown = GetCurrentMaxOtherAvatars(_levelPassed);
        RemoveAvatars(context, static_cast<int>(_shown.size()) - maxShown);
        AddAvatars(context,
                   std::max(0, std::min(GetCurrentOtherPlayersDisplay(), maxShown) - static_cast<int>(_shown.size())));
    }
    _isCoderNeed = true;
}

void TreasureQuestRound::ClearDirty() {
    _isCoderNeed = false;
    if (_progress) {
        _progress->ClearDirty();
    }
}

// ---- Record ----

TreasureQuestData::TreasureQuestData(const EventContext& context, const EventConfigs& configs)
    : _context(context), _configs(configs) {}

const TreasureQuestCfg* TreasureQuestData::Cfg() const {
    return _configs.TreasureQuest.get();
}

// Includes the round, so a change made inside it counts without a separate mark on the record.
bool TreasureQuestData::IsCoderNeed() const {
    return EventRecord::IsCoderNeed() || (_questRound && _questRound->IsCoderNeed());
}

void TreasureQuestData::ClearDirty() {
    EventRecord::ClearDirty();
    if (_questRound) {
        _questRound->ClearDirty();
    }
}

bool TreasureQuestData::IsConfigEnable() const {
    // Without its tuning the quest cannot draw a field, so it stays shut.
    return _switchOn && Cfg() != nullptr && _context.Player->ABTestTag1() == kABTestTreasureQuestB_Have &&
           _context.Player->CurrentLevelID() >= TreasureQuestCfg::kUnlockLevelID;
}

void TreasureQuestData::CheckActive() {
    if (!_isOpen && IsConfigEnable()) {
        Active();
    }
}

// Drops the round and any cooldown and lets the new day run until the next local midnight. It only
// marks the record as changed; callers do the saving.
void TreasureQuestData::RestartQuestDay() {
    _questRound.reset();
    _coolBeginDate = -1;
    _displayNumToClose = 0;
    _beginDate = _context.Now();
    _endDate = static_cast<double>(NextLocalMidnight(*_context.Clock, _beginDate));
    MarkDirty();
}

void TreasureQuestData::Active() {
    _isOpen = true;
    RestartQuestDay();
    // Lets the popup appear again at once for a newly opened quest; a plain restart keeps the last
    // popup date.
    _lastAutoPopupDate = -1;
    MarkDirtyAndSave();
}

// Without a round the quest closes when its day is over, but not during a cooldown. With a round
// it closes only after a claimed win; a lost round goes through the cooldown instead.
bool TreasureQuestData::IsReadyToClose() {
    if (!_isOpen) {
        return false;
    }
    if (!_questRound) {
        return _coolBeginDate > 0 ? false : IsExpired();
    }
    return _questRound->IsWin() && _questRound->IsClaimedRewards();
}

void TreasureQuestData::CheckClose() {
    if (!IsReadyToClose()) {
        return;
    }
    // Does not count a win twice: DidClaimed closes the quest itself, and a closed quest returns
    // above.
    if (_questRound && _questRound->IsWin()) {
        _winNum += 1;
    }
    _isOpen = false;
    MarkDirtyAndSave();
}

void TreasureQuestData::AddDisplayNumToClose() {
    if (IsReadyToClose()) {
        _displayNumToClose += 1;
        MarkDirtyAndSave();
    }
}

void TreasureQuestData::UpdateStatus() {
    // Two showings while ready to close are enough to close the quest.
    if (_displayNumToClose >= 2) {
        CheckClose();
    }
    if (!_isOpen || IsReadyToClose()) {
        return;
    }
    // The cooldown waits until the failure has been confirmed, and starts once because its date
    // must still be unset.
    if (_coolBeginDate <= 0 && _questRound && _questRound->IsFailed(_context) && _questRound->IsSyned()) {
        const double roundEnd = _questRound->EndDate(_context);
        // Time left means a level was lost, so the cooldown starts now. Otherwise it starts at the
        // end of the round: one that ran out 1000 seconds ago leaves 800 of the 1800.
        if (ClampToInt(roundEnd - _context.Now()) >= 1) {
            _coolBeginDate = _context.Now();
        } else {
            _coolBeginDate = roundEnd;
            // A lost level was already reported by LevelFail; only a round that ran out is
            // reported here.
            if (!_questRound->IsLevelFailed()) {
                EventAnalytics event;
                event.Name = "rv_treasure_quest";
                event.Status = "Expired";
                event.LevelID = _questRound->BeginUserLevel();
                event.Coins = 0;
                _context.Player->Track(event);
            }
        }
        MarkDirty();
    }
    // A round that ended long ago can start and finish its cooldown within this one call.
    if (_isOpen && _coolBeginDate > 0 && IsExpired()) {
        RestartQuestDay();
    }
    Save();
}

// The cooldown comes first, then the round, then the day. Each of them corrects a begin date that
// lies ahead of the clock.
double TreasureQuestData::GetEndDate() {
    if (!_isOpen) {
        return 0;
    }
    const double now = _context.Now();
    if (_coolBeginDate > 0) {
        if (_coolBeginDate > now) {
            _coolBeginDate = now;
            MarkDirtyAndSave();
        }
        return _coolBeginDate + TreasureQuestCfg::kChallengeCoolTime;
    }
    if (_questRound) {
        return _questRound->EndDate(_context);
    }
    if (now < _beginDate) {
        RestartQuestDay();
        Save();
    }
    return _endDate;
}

int TreasureQuestData::GetRemainSeconds() {
    const double end = GetEndDate();
    // Both 0 for a closed quest and -1 for a claimed round give no time left.
    return end > 0 ? ClampToInt(end - _context.Now()) : 0;
}

bool TreasureQuestData::IsExpired() {
    // Once a cooldown has begun this is skipped, even though the old round is still held, and the
    // question becomes whether the cooldown is over.
    if (_isOpen && _coolBeginDate <= 0 && _questRound) {
        return _questRound->IsWin() || _questRound->IsLevelFailed() || _questRound->IsExpired(_context);
    }
    return GetRemainSeconds() < 1;
}

int TreasureQuestData::GetRemainRoundTime() {
    if (!IsOpenAndChallenging()) {
        return 0;
    }
    return ClampToInt(_questRound->EndDate(_context) - _context.Now());
}

// Counts down to the end of the quest day, whatever the round or cooldown is doing.
int TreasureQuestData::GetActiveRemainSeconds() {
    if (_context.Now() < _beginDate) {
        RestartQuestDay();
        Save();
    }
    if (_endDate <= 0) {
        return 0;
    }
    return std::max(0, ClampToInt(_endDate - _context.Now()));
}

bool TreasureQuestData::ShouldAutoPopup() {
    if (!_isOpen || _coolBeginDate > 0 || _questRound || IsExpired()) {
        return false;
    }
    if (_lastAutoPopupDate <= 0) {
        return true;
    }
    // Compares calendar days in local time, not elapsed hours: a popup at 23:50 allows another at
    // 00:10.
    const LocalDateTime last = ToLocalDateTime(_lastAutoPopupDate + _context.Clock->LocalOffset(_lastAutoPopupDate));
    const LocalDateTime today = ToLocalDateTime(LocalNow(*_context.Clock));
    return last.Year != today.Year || last.Month != today.Month || last.Day != today.Day;
}

bool TreasureQuestData::StartChallenge(int userLevel) {
    if (!_isOpen || Cfg() == nullptr) {
        return false;
    }
    // Comes before the checks because it may end a cooldown and clear the old round, which makes
    // this start possible.
    UpdateStatus();
    if (IsReadyToClose() || _coolBeginDate > 0 || _questRound || IsExpired()) {
        return false;
    }
    _questRound.emplace(_context, *Cfg(), userLevel, _winNum);
    MarkDirtyAndSave();
    return true;
}

void TreasureQuestData::DidClaimed() {
    // Only a won round pays, and only once.
    if (!_questRound || !_questRound->HasRewardsToClaim()) {
        return;
    }
    // The coins are added and the player's data is saved before the round is marked as claimed, so
    // the record does not show a payout that was not yet stored.
    const int coins = _questRound->GetFinalRewardCoins();
    EventAnalytics event;
    event.Name = kCoinBonusEvent;
    event.Type = kCoinBonusTreasureQuest;
    event.Coins = coins;
    _context.Player->Track(event);
    _context.Player->AddReward(Reward{kRewardCoins, coins}, true);
    _context.Player->SaveUserData();
    _questRound->DidClaimFinalRewards();
    // Moves the next round off the first-win band.
    _winNum += 1;
    _isOpen = false;
    MarkDirtyAndSave();
}

void TreasureQuestData::LevelStart() {
    if (IsOpenAndChallenging()) {
        _questRound->LevelStart();
        MarkDirtyAndSave();
    }
}

void TreasureQuestData::LevelCompleted() {
    // A result that arrives outside a running challenge is ignored.
    if (IsOpenAndChallenging()) {
        _questRound->LevelSuccess(_context);
        Save();
    }
}

void TreasureQuestData::LevelFail() {
    if (IsOpenAndChallenging()) {
        _questRound->LevelFail(_context);
        Save();
    }
}

void TreasureQuestData::AddPlayonCoins(int coins) {
    if (IsOpenAndChallenging() && Cfg() != nullptr) {
        _questRound->AddPlayonCoins(_context, *Cfg(), coins);
        Save();
    }
}

void TreasureQuestData::AddPlayonPaidUSD(float usdPrice) {
    if (IsOpenAndChallenging() && Cfg() != nullptr) {
        _questRound->AddPlayonPaidUSD(_context, *Cfg(), usdPrice);
        Save();
    }
}

void TreasureQuestData::CheckLevelFailed() {
    // Asks only for a round, not for a running challenge as the calls above do.
    if (_questRound) {
        _questRound->CheckLevelFailed(_context);
        Save();
    }
}

void TreasureQuestData::Syned() {
    if (_questRound) {
        _questRound->Syn(_context);
        // Has to follow Syn, because a failed round enters its cooldown only once confirmed.
        UpdateStatus();
        Save();
    }
}

const std::vector<TreasureQuestAvatarData>* TreasureQuestData::GetCurrentOtherPlayerAvatars() {
    if (!_questRound) {
        return nullptr;
    }
    // The call may change the shown faces, hence the save. The pointer leads into the round and is
    // no longer valid once the round is reset.
    const auto& list = _questRound->GetCurrentOtherPlayerAvatars(_context);
    Save();
    return &list;
}

void TreasureQuestData::DidAutoPopup() {
    // Keeps ShouldAutoPopup quiet for the rest of this local day.
    _lastAutoPopupDate = _context.Now();
    MarkDirtyAndSave();
}

void TreasureQuestData::DidGuide() {
    _isGuided = true;
    MarkDirtyAndSave();
}

}  // namespace lb::events
