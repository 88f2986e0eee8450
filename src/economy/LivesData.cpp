/*
 * Keeps two copies of the lives state: _real, which is saved, and _temp, which is shown while
 * rewards are flying. The static helpers work on either copy, so refill, spending and unlimited
 * windows follow the same rules for both. Time passes only when a method asks: Refresh turns the
 * seconds since coolBegin into lives, and callers run it before they judge or spend. A separate
 * mark, set at a level's first move, lets CheckCostLife charge for a level that was left
 * unfinished.
 */
#include "economy/LivesData.h"

#include <algorithm>
#include <cmath>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/Saturating.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "framework/core/VTEventCenter.h"
#include "framework/time/VTDate.h"

namespace lb {
namespace {

constexpr double kSecondsPerMinute = 60;
// A level left this long after its first move is not charged: the life would have come back meanwhile.
constexpr double kMaxChargedAbsence = LivesData::kRefillSeconds - 1;

}  // namespace

void LivesData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_real.lives, CoderKeyLives);
    if (_real.coolBegin > 0) {
        aCoder.EncodeDoubleForKey(_real.coolBegin, CoderKeyLifeRefillTime);
    }
    if (_real.unlimitedBegin > 0) {
        aCoder.EncodeDoubleForKey(_real.unlimitedBegin, CoderKeyUnlimitedLifeStartTime);
    }
    if (_real.unlimitedEnd > 0) {
        aCoder.EncodeDoubleForKey(_real.unlimitedEnd, CoderKeyUnlimitedLifeEndTime);
    }
    if (_needCostLife) {
        aCoder.EncodeBoolForKey(true, CoderKeyNeedCostLife);
    }
    if (_lastPlayingTime > 0) {
        aCoder.EncodeDoubleForKey(_lastPlayingTime, CoderKeyLastPlayingTime);
    }
}

void LivesData::InitWithCoder(const VTDecoder& aDecoder) {
    // Only negative counts are corrected; a count above kMaxLives is valid, since rewards may
    // exceed the maximum.
    _real.lives = std::max(0, aDecoder.DecodeIntForKey(CoderKeyLives, _real.lives));
    _real.coolBegin = aDecoder.DecodeDoubleForKey(CoderKeyLifeRefillTime, _real.coolBegin);
    _real.unlimitedBegin = aDecoder.DecodeDoubleForKey(CoderKeyUnlimitedLifeStartTime, _real.unlimitedBegin);
    _real.unlimitedEnd = aDecoder.DecodeDoubleForKey(CoderKeyUnlimitedLifeEndTime, _real.unlimitedEnd);
    _needCostLife = aDecoder.DecodeBoolForKey(CoderKeyNeedCostLife, _needCostLife);
    _lastPlayingTime = aDecoder.DecodeDoubleForKey(CoderKeyLastPlayingTime, _lastPlayingTime);
}

bool LivesData::InUnlimited(State& state) {
    if (state.unlimitedBegin <= 0 || state.unlimitedEnd <= 0) {
        return false;
    }
    const double now = VTDate::Timestamp();
    if (now > state.unlimitedEnd) {
        // The first query after the end clears both dates, so a later extension begins a new
        // window.
        state.unlimitedBegin = -1;
        state.unlimitedEnd = -1;
        return false;
    }
    // a clock set back before the start shows no window, but keeps it
    return now >= state.unlimitedBegin;
}

bool LivesData::IsDisplayInUnlimited() {
    return _isTempDisplay ? IsInUnlimitedTemp() : IsInUnlimitedReal();
}

bool LivesData::IsEmptyReal() {
    // Lives that are due must be credited first, or a player whose refill time has passed would
    // still count as empty. This may save the player record.
    UpdateLives();
    return !IsInUnlimitedReal() && _real.lives < 1;
}

double LivesData::GetDisplayUnlimitedTime() const {
    return Shown().unlimitedEnd - VTDate::Timestamp();
}

double LivesData::GetDisplayNextLivesTime() const {
    // A clock started 600 seconds ago with a 1800-second refill gives 1200. The result has meaning
    // only while a refill clock runs, that is, while coolBegin is above 0.
    return Shown().coolBegin - VTDate::Timestamp() + kRefillSeconds;
}

// Credits whole elapsed intervals and keeps the remainder. With 2 lives, a clock started 4000
// seconds ago and 1800 seconds per life, two lives are added if that stays below the maximum; the
// clock moves on by 3600, leaving 400 seconds counted towards the next life.
bool LivesData::Refresh(State& state) {
    if (InUnlimited(state)) {
        // the clock keeps its start, so the lives due meanwhile are credited when the window ends
        return false;
    }
    if (state.lives >= kMaxLives) {
        // At or above the maximum no clock runs. The result stays false because no life was
        // credited.
        state.coolBegin = -1;
        return false;
    }
    if (state.coolBegin <= 0) {
        // Being below the maximum without a clock would leave nothing to refill from, so the count
        // is filled at once.
        state.lives = kMaxLives;
        return false;
    }
    const double now = VTDate::Timestamp();
    if (now < state.coolBegin) {
        // After the device clock is set back, the wait restarts from now; otherwise it could last
        // longer than one interval.
        state.coolBegin = now;
    }
    const double intervals = std::trunc((now - state.coolBegin) / kRefillSeconds);
    if (intervals <= 0) {
        return false;
    }
    // The sum is compared as a double before any cast, so a very long absence cannot overflow the
    // integer count.
    if (state.lives + intervals >= kMaxLives) {
        state.lives = kMaxLives;
        state.coolBegin = -1;
    } else {
        state.lives += static_cast<int32_t>(intervals);
        state.coolBegin += intervals * kRefillSeconds;
    }
    return true;
}

void LivesData::UpdateLivesReal() {
    // Saves only when lives were credited, so frequent calls do not write the record each time.
    // The shown copy is never a reason to save.
    if (Refresh(_real)) {
        DataManager::SaveUserData();
    }
}

void LivesData::UpdateLivesTemp() {
    if (_isTempDisplay) {
        Refresh(_temp);
    }
}

void LivesData::UpdateLives() {
    UpdateLivesReal();
    UpdateLivesTemp();
}

void LivesData::SpendOne(State& state, double clockStart) {
    --state.lives;
    // A clock already running is left alone, so a second loss does not delay the life on its way.
    // Going from one above the maximum to the maximum starts no clock either. Callers check that a
    // life is there before calling.
    if (state.lives < kMaxLives && state.coolBegin <= 0) {
        state.coolBegin = clockStart;
    }
}

bool LivesData::Use() {
    UpdateLives();
    if (IsInUnlimitedReal()) {
        return true;
    }
    if (_real.lives <= 0) {
        return false;
    }
    const double now = VTDate::Timestamp();
    SpendOne(_real, now);
    // The shown copy is checked on its own, because its window and count can lag behind the real
    // ones while rewards fly.
    if (_isTempDisplay && !IsInUnlimitedTemp() && _temp.lives > 0) {
        SpendOne(_temp, now);
    }
    return true;
}

// A negative count can lower the lives, but not below 0. Without overMax the result is capped at
// kMaxLives, yet a count already at or above it is left as it is rather than cut down.
void LivesData::AddTo(State& state, int32_t count, bool overMax) {
    const int32_t added = std::max(0, SaturatingAdd32(state.lives, count));
    if (overMax) {
        state.lives = added;
    } else if (state.lives < kMaxLives) {
        state.lives = std::min(added, kMaxLives);
    }
}

void LivesData::Add(int32_t count, bool overMax, bool updateTemp) {
    AddTo(_real, count, overMax);
    if (updateTemp && _isTempDisplay) {
        AddTo(_temp, count, overMax);
    }
    // Refreshing after the change stops the refill clock if the new count has reached the maximum.
    UpdateLivesReal();
    UpdateLivesTemp();
}

void LivesData::ExtendUnlimited(State& state, double seconds) {
    const double now = VTDate::Timestamp();
    if (state.unlimitedBegin <= 0) {
        state.unlimitedBegin = now;
    }
    // A running window grows from its end: 300 seconds left plus 600 gives 900. An ended one
    // counts from now, so the time since it ended is not taken off the new grant.
    state.unlimitedEnd =
        (state.unlimitedEnd > 0 && state.unlimitedEnd > now) ? state.unlimitedEnd + seconds : now + seconds;
}

void LivesData::AddUnlimited(int32_t minutes, bool updateTemp) {
    if (minutes <= 0) {
        return;
    }
    const double seconds = minutes * kSecondsPerMinute;
    ExtendUnlimited(_real, seconds);
    if (updateTemp && _isTempDisplay) {
        ExtendUnlimited(_temp, seconds);
    }
}

void LivesData::Refill(bool updateTemp) {
    // Due lives are credited first. Counts above the maximum are kept, because only lower ones are
    // raised.
    UpdateLives();
    if (_real.lives < kMaxLives) {
        _real.lives = kMaxLives;
        _real.coolBegin = -1;
    }
    if (updateTemp && _isTempDisplay && _temp.lives < kMaxLives) {
        _temp.lives = kMaxLives;
        _temp.coolBegin = -1;
    }
}

// True means a level left within the charged range was found, not that a life was taken: during an
// unlimited window, or with no lives left, nothing is spent. Without a mark it returns at once and
// saves nothing.
bool LivesData::CheckCostLife() {
    if (!_needCostLife) {
        return false;
    }
    bool charged = false;
    if (_lastPlayingTime > 0) {
        const double away = std::trunc(VTDate::Timestamp() - _lastPlayingTime);
        // A clock set back before the first move makes this negative, and then nothing is charged.
        if (away >= 1 && away <= kMaxChargedAbsence) {
            charged = true;
            UpdateLives();
            Diagnostics::Log(LogLevel::Info, "LivesData charges a life for a level left after its first move");
            if (!IsInUnlimitedReal() && _real.lives > 0) {
                // Dating the loss at the first move counts the absence towards the refill. With
                // full lives and a move 600 seconds ago, the next of 1800 seconds is due in 1200.
                SpendOne(_real, _lastPlayingTime);
            }
        }
    }
    // Clearing the mark whatever the outcome keeps the same level from being charged at the next
    // call.
    ClearLevelMark();
    DataManager::SaveUserData();
    return charged;
}

void LivesData::MarkLevelStarted(double now) {
    _needCostLife = true;
    _lastPlayingTime = now;
}

void LivesData::ClearLevelMark() {
    _needCostLife = false;
    _lastPlayingTime = -1;
}

void LivesData::ChangeToDisplayTemp() {
    if (!_isTempDisplay) {
        _isTempDisplay = true;
        // The whole state is copied, so the shown refill clock and unlimited window run on
        // independently of the real ones.
        _temp = _real;
    }
}

void LivesData::AddDisplayTempReward(const RewardPtr& reward) {
    if (reward) {
        // Rewards of other types are queued too; they change no shown value but hold the display
        // until they land.
        _displayRewardsTemp.push_back(reward);
    }
}

void LivesData::DidDisplayTempReward(const RewardPtr& reward) {
    if (!reward) {
        return;
    }
    if (_isTempDisplay) {
        if (reward->Type() == RewardType::UnlimitedLives) {
            // The reward's count is in minutes, while the shown window is extended in seconds.
            AddUnlimitedTemp(reward->Count() * kSecondsPerMinute);
        } else if (reward->Type() == RewardType::Life) {
            _temp.lives = std::max(0, SaturatingAdd32(_temp.lives, reward->Count()));
            UpdateLivesTemp();
        }
    }
    auto found = std::find(_displayRewardsTemp.begin(), _displayRewardsTemp.end(), reward);
    if (found != _displayRewardsTemp.end()) {
        _displayRewardsTemp.erase(found);
    }
    // An unqueued reward can also end the display, as long as nothing else is waiting.
    if (_isTempDisplay && _displayRewardsTemp.empty()) {
        _isTempDisplay = false;
    }
}

void LivesData::ClearTempDisplay() {
    _isTempDisplay = false;
    _displayRewardsTemp.clear();
}

void LivesData::AddTemp(int32_t count, bool overMax) {
    AddTo(_temp, count, overMax);
    UpdateLivesTemp();
}

void LivesData::AddUnlimitedTemp(double seconds) {
    if (seconds <= 0) {
        return;
    }
    // Unlike AddUnlimited, this also fills the shown lives and stops their clock before the window
    // is extended.
    UpdateLivesTemp();
    if (_temp.lives < kMaxLives) {
        _temp.lives = kMaxLives;
        _temp.coolBegin = -1;
    }
    ExtendUnlimited(_temp, seconds);
}

void LivesData::NotifyUpdatedLives() const {
    VTEventCenter::Post(DataConstant::CustomEvent_UpdatedLives);
}

}  // namespace lb
