/*
 * Keeps the number of watched videos, the time of the last one and the progress towards the
 * jackpot, and answers from them whether another video may be watched. Progress is not encoded: it
 * is derived from the count and the daily limit on loading and on configuration, and stepped by
 * each completed watch. A jackpot watch runs from StartJackpotVideo until it is cancelled or its
 * jackpot is claimed, and meanwhile the daily check does not reset the count.
 */
#include "economy/wheel/SpinVideoAdData.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/wheel/VideoSpinCfg.h"
#include "framework/time/VTDate.h"

namespace lb {
namespace {

bool SameLocalDay(double a, double b) {
    const VTDateTime first = VTDate::DateLocalFromTimestamp(a);
    const VTDateTime second = VTDate::DateLocalFromTimestamp(b);
    return first.year == second.year && first.month == second.month && first.day == second.day;
}

}  // namespace

SpinVideoAdData::SpinVideoAdData(int32_t watchLimited, int32_t unlockLevel, double watchCD) {
    Configure(watchLimited, unlockLevel, watchCD);
}

void SpinVideoAdData::Configure(int32_t watchLimited, int32_t unlockLevel, double watchCD) {
    _watchLimited = std::max(0, watchLimited);
    _unlockLevel = unlockLevel;
    _watchCD = std::max(0.0, watchCD);
    // Whether the day counts as finished depends on the limit, so a new limit means deriving the
    // progress again.
    InitJackpotProgress();
}

void SpinVideoAdData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_watchedCount, CoderKeyWatchedCount);
    aCoder.EncodeDoubleForKey(_watchedTime, CoderKeyWatchedTime);
    if (_autoPopTime > 0) {
        aCoder.EncodeDoubleForKey(_autoPopTime, CoderKeyAutoPopTime);
    }
    if (!_jackpotRewards.empty()) {
        std::string text;
        for (const RewardPtr& reward : _jackpotRewards) {
            text += (text.empty() ? "" : "#") + reward->GetRewardCfg();
        }
        aCoder.EncodeStringForKey(text, CoderKeyJackpotRewards);
    }
    if (_autoPopJackpot) {
        aCoder.EncodeBoolForKey(true, CoderKeyAutoPopJackpot);
    }
    if (_firstSpin) {
        aCoder.EncodeBoolForKey(true, CoderKeyFirstSpin);
    }
}

void SpinVideoAdData::InitWithCoder(const VTDecoder& aDecoder) {
    _watchedCount = std::max(0, aDecoder.DecodeIntForKey(CoderKeyWatchedCount, _watchedCount));
    _watchedTime = aDecoder.DecodeDoubleForKey(CoderKeyWatchedTime, _watchedTime);
    _autoPopTime = aDecoder.DecodeDoubleForKey(CoderKeyAutoPopTime, _autoPopTime);
    _jackpotRewards = Reward::ParseList(aDecoder.DecodeStringForKey(CoderKeyJackpotRewards, ""), '#');
    // The encoder writes these two flags only when they are true, so a missing key means false.
    // Using the members' initial true as the default would bring back a first spin already used.
    _autoPopJackpot = aDecoder.DecodeBoolForKey(CoderKeyAutoPopJackpot, false);
    _firstSpin = aDecoder.DecodeBoolForKey(CoderKeyFirstSpin, false);
    InitJackpotProgress();
}

void SpinVideoAdData::InitJackpotProgress() {
    // With a limit of 10, count 5 gives progress 0 and so a new cycle, count 7 gives 2, and count
    // 10 gives 5, which marks the day as finished.
    const bool dayCompleted =
        _watchedCount > 0 && _watchedCount % VideoSpinJackpotCount == 0 && _watchedCount >= _watchLimited;
    _jackpotProgress = dayCompleted ? VideoSpinJackpotCount : _watchedCount % VideoSpinJackpotCount;
}

int32_t SpinVideoAdData::GetRemainCount() const {
    // With a limit of 6 and 6 watched, progress is 1 and 4 more videos remain; at 10 watched the
    // cycle is full and none remain.
    return std::max(std::max(0, _watchLimited - _watchedCount), std::max(0, VideoSpinJackpotCount - _jackpotProgress));
}

int32_t SpinVideoAdData::GetRemainSeconds() const {
    if (_watchedTime <= 0) {
        return 0;
    }
    const double left = std::trunc(_watchedTime + _watchCD - VTDate::Timestamp());
    // The upper bound matters after the clock was set back, when the wait would otherwise exceed
    // the cool-down. A last fraction of a second has already been cut to 0.
    return static_cast<int32_t>(std::clamp(left, 0.0, _watchCD));
}

bool SpinVideoAdData::CanWatchVideoAd(int32_t unlockedLevelID) const {
    return IsActive(unlockedLevelID) && GetRemainCount() > 0 && GetRemainSeconds() < 1;
}

void SpinVideoAdData::CheckResetWatchedCount() {
    // the jackpot video keeps its cycle while it plays across midnight
    if (_isJackpotVideoAd || _watchedTime <= 0) {
        return;
    }
    // A watch dated in the future, as after the clock was set back, does not reset the count.
    if (!SameLocalDay(_watchedTime, VTDate::Timestamp()) && _watchedTime < VTDate::Timestamp()) {
        ResetWatchedCount();
    }
}

void SpinVideoAdData::ResetWatchedCount() {
    _watchedCount = 0;
    _watchedTime = -1;
    _jackpotRewards.clear();
    _isJackpotVideoAd = false;
    _jackpotProgress = 0;
    _videoAdStartTime = -1;
    _autoPopJackpot = true;
}

void SpinVideoAdData::StartJackpotVideo() {
    double now = VTDate::Timestamp();
    const VTDateTime local = VTDate::DateLocalFromTimestamp(now);
    if (local.hour == 0 && local.minute == 0 && local.second == 0) {
        now -= 1;  // exactly midnight still belongs to the day the cycle ran on
    }
    _isJackpotVideoAd = true;
    _videoAdStartTime = now;
}

void SpinVideoAdData::CancelJackpotVideo() {
    _isJackpotVideoAd = false;
    _videoAdStartTime = -1;
}

void SpinVideoAdData::DidWatchCompleted() {
    if (_isJackpotVideoAd) {
        ++_watchedCount;
        // A video started at 23:59:50 and claimed after midnight stays dated to the old day, so
        // the first check after the claim resets the count.
        _watchedTime = _videoAdStartTime;
    } else {
        // Yesterday's count is dropped before this watch is added, so the first watch after
        // midnight counts as 1.
        CheckResetWatchedCount();
        ++_watchedCount;
        _watchedTime = VTDate::Timestamp();
    }
    _firstSpin = false;
    _jackpotProgress = std::min(_jackpotProgress + 1, VideoSpinJackpotCount);
}

const std::vector<RewardPtr>& SpinVideoAdData::GetJackpotRewards(const VideoSpinCfg* cfg) {
    if (_jackpotRewards.empty()) {
        if (cfg) {
            _jackpotRewards = cfg->GetJackpotRewards();
        } else {
            _jackpotRewards = {std::make_shared<Reward>(RewardType::Coins, kFallbackJackpotCoins),
                               std::make_shared<Reward>(RewardType::UnlimitedLives, kFallbackJackpotLifeMinutes)};
        }
        // the preview and the payment must show the same prizes, also after a restart
        DataManager::SaveUserData();
    }
    return _jackpotRewards;
}

void SpinVideoAdData::DidCliamJackpotReward() {
    _isJackpotVideoAd = false;
    if (_watchedCount < _watchLimited) {
        _jackpotRewards.clear();
        _jackpotProgress = 0;
        _autoPopJackpot = true;
    }
    DataManager::SaveUserData();
}

bool SpinVideoAdData::CheckAutoPop() const {
    if (_autoPopTime <= 0) {
        return true;
    }
    const double now = VTDate::Timestamp();
    // This also holds when the clock went back, as the difference is then negative. An opening
    // within the last hour blocks the next one even across midnight.
    if (now - _autoPopTime <= AutoPopInterval) {
        return false;
    }
    if (!SameLocalDay(_autoPopTime, now) && _autoPopTime < now) {
        return true;
    }
    // On the same day another opening needs a video watched since the last one, and more than an
    // hour passed since that watch.
    return _watchedCount > 0 && _watchedTime > _autoPopTime && now - _watchedTime > AutoPopInterval;
}

void SpinVideoAdData::DidAutoPop() {
    _autoPopTime = VTDate::Timestamp();
}

}  // namespace lb
