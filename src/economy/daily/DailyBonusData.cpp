/*
 * Keeps a player's progress through the bonus cycle and the monthly count, and decides from the
 * server time when the next day is due. UpdateDailyStatus first rolls finished counts over, then
 * ClaimDailyBonus pays the due day, advances the counts and sets the next due time to midnight in
 * the stored zone. A monthly gift may be collected before that claim; _didSigned carries this over
 * so that the day is counted once. Roll-overs, claims and gifts each end by saving the player
 * data.
 */
#include "economy/daily/DailyBonusData.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/Saturating.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/daily/DailyBonusCfg.h"
#include "framework/random/VTRandom.h"
#include "framework/time/VTDate.h"
#include "services/analytics/TAEvents.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

constexpr int32_t kMaxZoneHours = 12;
constexpr double kSecondsPerHour = 3600;

// A device zone outside this range is replaced by 0 in ClaimDailyBonus before it is used.
bool IsZoneValid(int32_t zone) {
    return zone >= -kMaxZoneHours && zone <= kMaxZoneHours;
}

double SecondsOfDay(const VTDateTime& date) {
    return date.hour * kSecondsPerHour + date.minute * 60.0 + date.second;
}

}  // namespace

DailyBonusData::DailyBonusData() = default;
DailyBonusData::~DailyBonusData() = default;

void DailyBonusData::EncodeWithCoder(VTEncoder& aCoder) const {
    // Values still at their defaults are left out, and InitWithCoder passes the current value as
    // the fallback for a missing key. _canAutoShow is not stored, so a newly created object starts
    // with it set.
    if (_signedDays > 0) {
        aCoder.EncodeIntForKey(_signedDays, CoderKeySignedDays);
    }
    if (_nextBonusTime > 0) {
        aCoder.EncodeDoubleForKey(_nextBonusTime, CoderKeyNextBonusTime);
    }
    if (_dailyBonusCfg) {
        aCoder.EncodeObjectForKey(_dailyBonusCfg, CoderKeyDailyBonusCfg);
    }
    aCoder.EncodeIntForKey(_dailyTimeZone, CoderKeyDailyTimeZone);
    if (_signedMonthlyDays > 0) {
        aCoder.EncodeIntForKey(_signedMonthlyDays, CoderKeySignedMonthlyDays);
    }
    if (_cfgID > 1) {
        aCoder.EncodeIntForKey(_cfgID, CoderKeyCfgID);
    }
    if (_didSigned) {
        aCoder.EncodeBoolForKey(true, CoderKeyDidSigned);
    }
}

void DailyBonusData::InitWithCoder(const VTDecoder& aDecoder) {
    _signedDays = aDecoder.DecodeIntForKey(CoderKeySignedDays, _signedDays);
    _nextBonusTime = aDecoder.DecodeDoubleForKey(CoderKeyNextBonusTime, _nextBonusTime);
    _dailyBonusCfg = aDecoder.DecodeObjectForKey(CoderKeyDailyBonusCfg, _dailyBonusCfg);
    _dailyTimeZone = aDecoder.DecodeIntForKey(CoderKeyDailyTimeZone, _dailyTimeZone);
    _signedMonthlyDays = aDecoder.DecodeIntForKey(CoderKeySignedMonthlyDays, _signedMonthlyDays);
    _cfgID = aDecoder.DecodeIntForKey(CoderKeyCfgID, _cfgID);
    _didSigned = aDecoder.DecodeBoolForKey(CoderKeyDidSigned, _didSigned);
}

bool DailyBonusData::IsActive() const {
    auto user = DataManager::CurrentUser();
    DataConfig* config = DataConfig::Instance();
    const int32_t unlockLevel = config ? config->GetGameCfg().DailyBonusUnlockLevel : 0;
    return user && user->UnlockedLevelID() >= unlockLevel;
}

bool DailyBonusData::IsReached(double now) const {
    // The truncation makes the day due within its last second: with 0.9 seconds left it gives 0.
    // This agrees with GetRemainTime, which shows 0 at that same moment. The initial -1 counts as
    // long past.
    return now > _nextBonusTime || VTMath::NearlyEqual(now, _nextBonusTime) || std::trunc(_nextBonusTime - now) < 1;
}

bool DailyBonusData::CanSigned(ServerNow now) const {
    return now && _signedDays < kDaysPerCycle && IsReached(*now);
}

bool DailyBonusData::CanAutoShow(ServerNow now) const {
    return IsActive() && CanSigned(now) && _canAutoShow;
}

int32_t DailyBonusData::GetToday(ServerNow now) const {
    // A fresh cycle is about day 1 even without a server time.
    if (_signedDays == 0 && _nextBonusTime < 0) {
        return 1;
    }
    // After three claims this is day 4 once it is due, and until then still day 3, the one last
    // claimed.
    return CanSigned(now) ? _signedDays + 1 : _signedDays;
}

int32_t DailyBonusData::GetRemainTime(ServerNow now) const {
    if (!now) {
        return 0;
    }
    // Converting a double that does not fit into int32_t is undefined, so the value is clamped
    // first to limits that do fit.
    return static_cast<int32_t>(std::clamp(std::trunc(_nextBonusTime - *now), -2.0e9, 2.0e9));
}

std::shared_ptr<DailyBonusCfg> DailyBonusData::GetCurrentDailyCfg() {
    if (!_dailyBonusCfg) {
        if (DataConfig* config = DataConfig::Instance()) {
            if (const DailyBonusCfg* table = config->GetDailyBonusCfg(_cfgID)) {
                // The cycle owns a copy, which is encoded with it. If no table is found the
                // pointer stays null and the next call tries again.
                _dailyBonusCfg = std::make_shared<DailyBonusCfg>(*table);
            }
        }
    }
    return _dailyBonusCfg;
}

std::vector<RewardPtr> DailyBonusData::GetReward(int32_t day) {
    auto table = GetCurrentDailyCfg();
    return table ? table->GetRewardForDay(day) : std::vector<RewardPtr>{};
}

// The monthly count, the zone and _didSigned are left alone, since they do not belong to one
// cycle's table. Dropping the table makes GetCurrentDailyCfg fetch the one for the new ID.
void DailyBonusData::StartNewCycle() {
    _dailyBonusCfg.reset();
    _signedDays = 0;
    _nextBonusTime = -1;
    // The IDs run 1, 2, 3, 4, 2, 3, 4 and so on.
    _cfgID = _cfgID + 1 > kLastCfgID ? kRepeatFromCfgID : _cfgID + 1;
}

void DailyBonusData::Reset() {
    StartNewCycle();
}

void DailyBonusData::UpdateDailyStatus(ServerNow now) {
    if (!now || _signedDays == 0) {
        return;
    }
    // The next midnight is at most one day away, so a due time further ahead cannot fit the
    // current server time and is worked out again.
    if (_nextBonusTime - *now > VTDate::kSecondsPerDay) {
        SetNextBonusTimeToNextMidnight(*now);
    }
    // Finished counts stay visible until the next day is due; only then do they start over.
    if (!IsReached(*now)) {
        return;
    }
    bool changed = false;
    if (_signedDays >= kDaysPerCycle) {
        StartNewCycle();
        changed = true;
    }
    if (_signedMonthlyDays >= kMonthlyDays) {
        _signedMonthlyDays = 0;
        changed = true;
    }
    if (changed) {
        DataManager::SaveUserData();
    }
}

std::optional<std::vector<RewardPtr>> DailyBonusData::ClaimDailyBonus(ServerNow now) {
    if (!CanSigned(now) || !GetCurrentDailyCfg()) {
        return std::nullopt;
    }
    // The day is read before _signedDays goes up: after two claims this pays day 3.
    const std::vector<RewardPtr> rewards = GetReward(_signedDays + 1);
    if (const int32_t coins = CoinSum(rewards); coins > 0) {
        TAManager::CoinsChanged(TAEventCoins(TACoinBonus::DailyBonus, coins));
    }
    std::vector<RewardPtr> granted;
    if (auto user = DataManager::CurrentUser()) {
        granted = user->AddRewards(rewards, 1, true);
    }
    const bool firstOfCycle = _signedDays == 0;
    ++_signedDays;
    // CollectMonthlyGift has already counted this day if the flag is set. Clearing it afterwards
    // lets the next day count, and its gift be collected, again.
    if (!_didSigned) {
        ++_signedMonthlyDays;
    }
    _didSigned = false;
    _canAutoShow = true;
    // The zone is fixed by the first claim of a cycle, so a device changing zones midway does not
    // move the midnight. It has to be settled before the due time is computed from it.
    if (firstOfCycle || !IsZoneValid(_dailyTimeZone)) {
        const int32_t zone = ServerClock::DeviceZoneHours(*now);
        _dailyTimeZone = IsZoneValid(zone) ? zone : 0;
    }
    SetNextBonusTimeToNextMidnight(*now);
    DataManager::SaveUserData();
    return granted;
}

std::vector<RewardPtr> DailyBonusData::CollectMonthlyGift(const std::vector<RewardPtr>& rewards) {
    std::vector<RewardPtr> granted;
    if (_didSigned) {
        return granted;  // the pending day's gift was already taken
    }
    if (auto user = DataManager::CurrentUser()) {
        granted = user->AddRewards(rewards, 1, false);
    }
    _didSigned = true;
    ++_signedMonthlyDays;
    DataManager::SaveUserData();
    return granted;
}

// Null entries and other reward types are passed over; a sum of 0 makes ClaimDailyBonus skip the
// coin report.
int32_t DailyBonusData::CoinSum(const std::vector<RewardPtr>& rewards) {
    int32_t sum = 0;
    for (const RewardPtr& r : rewards) {
        if (r && r->Type() == RewardType::Coins) {
            sum = SaturatingAdd32(sum, r->Count());
        }
    }
    return sum;
}

void DailyBonusData::SetNextBonusTimeToNextMidnight(double now) {
    const VTDateTime utc = VTDate::DateUtcFromTimestamp(now);
    const int32_t zone = _dailyTimeZone;
    // Becomes the seconds since midnight in the stored zone, by adding the zone's offset and
    // taking off a day where that would pass 24 hours. In zone 8 at 20:00 UTC it is 20 - 16 = 4
    // hours, so midnight is 20 hours away.
    double elapsed = SecondsOfDay(utc);
    if (zone >= 0) {
        elapsed += utc.hour < 24 - zone ? zone * kSecondsPerHour : -(24 - zone) * kSecondsPerHour;
    } else {
        // In zone -5 at 03:00 UTC the local day is still the previous one: 3 + 19 = 22 hours have
        // passed, which leaves 2.
        const int32_t west = -zone;
        elapsed += utc.hour < west ? (24 - west) * kSecondsPerHour : -west * kSecondsPerHour;
    }
    _nextBonusTime = now + VTDate::kSecondsPerDay - elapsed;
    if (_nextBonusTime < now) {
        // only a zone outside the valid range gets here: the device's next local midnight
        _nextBonusTime = now + VTDate::kSecondsPerDay - SecondsOfDay(VTDate::DateLocalFromTimestamp(now));
    }
}

}  // namespace lb
