/*
 * Refills energy by server time, one unit per EnergyRefillSeconds, and handles spending and gains.
 * _coolBegin holds the start of the running refill interval, and a negative value means that none
 * is running: Use starts one, UpdateEnergy moves it on or clears it. _displayEnergy is the figure
 * for show, which may trail _energy after Gain until AddTempEnergy raises it.
 */
#include "merge/core/save/EnergyData.h"

#include <algorithm>
#include <cmath>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/items/ItemTime.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

void EnergyData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_energy, EnergyCfgKey);
    if (_coolBegin > 0) {
        aCoder.EncodeDoubleForKey(_coolBegin, CoolBeginCfgKey);
    }
    if (_useTime > 0) {
        aCoder.EncodeDoubleForKey(_useTime, UseTimeKey);
    }
}

void EnergyData::InitWithCoder(const VTDecoder& aDecoder) {
    // A save without an energy entry starts with full energy.
    _energy = std::max(0, aDecoder.DecodeIntForKey(EnergyCfgKey, MaxEnergyCount));
    _displayEnergy = _energy;
    _coolBegin = aDecoder.DecodeDoubleForKey(CoolBeginCfgKey, -1);
    _useTime = aDecoder.DecodeDoubleForKey(UseTimeKey, -1);
    // Comparisons with NaN are false, so without this reset ElapsedRefillTime would not notice a
    // broken start time.
    if (!std::isfinite(_coolBegin)) {
        _coolBegin = -1;
    }
    if (!std::isfinite(_useTime)) {
        _useTime = -1;
    }
}

void EnergyData::Save() {
    if (_root) {
        _root->DataChanged();
    }
}

double EnergyData::ElapsedRefillTime(double serverNow) {
    // A missing start, or one ahead of the server clock, restarts the interval now, so the elapsed
    // time is not negative.
    if (_coolBegin < 0 || _coolBegin > serverNow) {
        _coolBegin = serverNow;
        Save();
    }
    return serverNow - _coolBegin;
}

bool EnergyData::UpdateEnergy() {
    MergeTime* time = _root ? _root->Time() : nullptr;
    if (time == nullptr) {
        return false;
    }
    if (!time->IsServerTimeKnown()) {
        if (!time->IsServerTimeUpdating()) {
            time->RequestServerTime(MergeCfgConstant::ServerTimeTimeout);
        }
        return false;
    }
    // Returning before the clamp below lets energy above the maximum, as Gain can give, survive.
    if (_energy >= MaxEnergyCount) {
        _coolBegin = -1;
        return false;
    }
    const double serverNow = time->ServerNow();
    const double elapsed = ElapsedRefillTime(serverNow);
    const int64_t n = TruncateSeconds(elapsed / MergeCfgConstant::EnergyRefillSeconds);
    if (n <= 0) {
        return false;
    }
    _energy = static_cast<int32_t>(std::clamp<int64_t>(_energy + n, 0, MaxEnergyCount));
    _displayEnergy = static_cast<int32_t>(std::clamp<int64_t>(_displayEnergy + n, 0, MaxEnergyCount));
    // The unfinished part of an interval is kept. If a refill took 120 seconds and 300 had passed,
    // 2 units are added and the start moves to 60 seconds ago.
    _coolBegin = _energy < MaxEnergyCount
                     ? serverNow - std::fmod(elapsed, static_cast<double>(MergeCfgConstant::EnergyRefillSeconds))
                     : -1;
    ++_refills;
    Save();
    return true;
}

int32_t EnergyData::GetRemainSeconds() {
    MergeTime* time = _root ? _root->Time() : nullptr;
    if (time == nullptr || !time->IsServerTimeKnown() || _energy >= MaxEnergyCount) {
        return 0;
    }
    const double serverNow = time->ServerNow();
    if (_coolBegin > serverNow) {
        _coolBegin = serverNow;
    }
    const auto elapsed = static_cast<float>(serverNow - _coolBegin);
    return ClampToInt32(MergeCfgConstant::EnergyRefillSeconds - RoundHalfEven(elapsed));
}

bool EnergyData::Use(int32_t count) {
    if (_energy < 1) {
        return false;
    }
    _energy = std::max(0, _energy - count);
    _displayEnergy = _energy;
    MergeTime* time = _root ? _root->Time() : nullptr;
    // Only a stopped refill is started, so spending again does not reset the countdown.
    if (time && _coolBegin < 0) {
        if (time->IsServerTimeKnown()) {
            _coolBegin = time->ServerNow();
        } else if (!time->IsServerTimeUpdating()) {
            time->RequestServerTime(MergeCfgConstant::ServerTimeTimeout);
        }
    }
    if (time) {
        const double now = time->Now();
        // Days are compared by local date, so the report goes out on the first use of each day. A
        // negative _useTime means no earlier use.
        const bool sameDay = _useTime >= 0 && LocalDateOf(*time, _useTime) == LocalDateOf(*time, now);
        if (!sameDay) {
            _useTime = now;
            _root->ReportEnergyUsedToday();
        }
    }
    Save();
    return true;
}

// The gain may go past MaxEnergyCount; UpdateEnergy then stops the refill.
void EnergyData::Gain(int32_t count) {
    _energy = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(_energy) + count, 0, INT32_MAX));
    UpdateEnergy();
}

void EnergyData::AddTempEnergy(int32_t count) {
    // The shown figure cannot be raised beyond the real energy.
    _displayEnergy = static_cast<int32_t>(
        std::min<int64_t>(static_cast<int64_t>(_displayEnergy) + count, static_cast<int64_t>(_energy)));
}

}  // namespace lb::merge
