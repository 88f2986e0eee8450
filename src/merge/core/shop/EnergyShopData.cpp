/*
 * Keeps the daily counters of an energy shop, videos watched and claims made, along with the one
 * free claim. Both counts go with the time of their last change, and CheckResetWatchedCount clears
 * them when that time falls on another local day. The getters don't look at the clock, so the
 * reset has to run before the remaining videos or the price are read.
 */
#include "merge/core/shop/EnergyShopData.h"

#include <algorithm>
#include <cmath>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/save/MergeServices.h"

namespace lb::merge {

void EnergyShopData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_watchedCount > 0)
        aCoder.EncodeIntForKey(_watchedCount, WatchedCountKey);
    if (_lastWatchTime > 0)
        aCoder.EncodeDoubleForKey(_lastWatchTime, LastWatchTimeKey);
    if (!_isFirstClaim)
        aCoder.EncodeBoolForKey(false, FirstClaimKey);
    if (_claimedTime > 0)
        aCoder.EncodeIntForKey(_claimedTime, ClaimedTimeKey);
    if (_lastClaimDate > 0)
        aCoder.EncodeDoubleForKey(_lastClaimDate, LastClaimDateKey);
}

void EnergyShopData::InitWithCoder(const VTDecoder& aDecoder) {
    _watchedCount = std::max(0, aDecoder.DecodeIntForKey(WatchedCountKey, _watchedCount));
    _lastWatchTime = aDecoder.DecodeDoubleForKey(LastWatchTimeKey, _lastWatchTime);
    _isFirstClaim = aDecoder.DecodeBoolForKey(FirstClaimKey, _isFirstClaim);
    // The cap keeps the shift in GetPrice bounded, whatever number the file holds.
    _claimedTime =
        std::clamp(aDecoder.DecodeIntForKey(ClaimedTimeKey, _claimedTime), 0, MergeCfgConstant::EnergyShopMaxClaim);
    _lastClaimDate = aDecoder.DecodeDoubleForKey(LastClaimDateKey, _lastClaimDate);
    if (!std::isfinite(_lastWatchTime))
        _lastWatchTime = -1;
    if (!std::isfinite(_lastClaimDate))
        _lastClaimDate = -1;
}

void EnergyShopData::OnDidClaimed(const MergeTime& time) {
    _claimedTime = std::min(_claimedTime + 1, MergeCfgConstant::EnergyShopMaxClaim);
    _lastClaimDate = time.Now();
}

void EnergyShopData::ResetClaimCount() {
    _claimedTime = 0;
    _lastClaimDate = -1;
}

void EnergyShopData::CheckResetWatchedCount(const MergeTime& time) {
    const LocalDate today = LocalDateOf(time, time.Now());
    // The two dates are judged apart, and any other day resets, also an earlier one after the
    // clock was set back.
    if (_lastWatchTime > 0 && !(LocalDateOf(time, _lastWatchTime) == today)) {
        _watchedCount = 0;
        _lastWatchTime = -1;
    }
    if (_lastClaimDate > 0 && !(LocalDateOf(time, _lastClaimDate) == today)) {
        ResetClaimCount();
    }
}

void EnergyShopData::DidWatchCompleted(const MergeTime& time) {
    // The reset comes first: otherwise the new watch time would hide the change of day and
    // yesterday's count would carry on.
    CheckResetWatchedCount(time);
    ++_watchedCount;
    _lastWatchTime = time.Now();
}

int32_t EnergyShopData::GetRemainCount() const {
    return std::max(0, _dailyVideoLimit - _watchedCount);
}

int32_t EnergyShopData::GetPrice() const {
    // The first claim is free (the shop asks `IsFirstClaim`); this is the price of a paid one.
    // The price starts at twice the base and doubles with each purchase of the day.
    const int32_t steps = std::max(1, _claimedTime);
    // A count of 0 or 1 gives 2 times the base, 2 gives 4 times and 3 gives 8 times.
    return MergeCfgConstant::EnergyShopCoin * (1 << steps);
}

}  // namespace lb::merge
