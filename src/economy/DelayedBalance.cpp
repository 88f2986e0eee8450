/*
 * Keeps the real balance and, while a display is frozen, a separate shown amount.
 * ChangeToDisplayTemp takes the snapshot, and has to run before the balance is credited for the
 * shown amount to start at the old value. Landings then raise _temp until _waiting is empty, when
 * the display falls back to _balance.
 */
#include "economy/DelayedBalance.h"

#include <algorithm>

#include "data/DataConstant.h"
#include "data/Saturating.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/core/VTEventCenter.h"

namespace lb {

void DelayedBalance::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_balance, CoderKeyBalance);
}

void DelayedBalance::InitWithCoder(const VTDecoder& aDecoder) {
    // The current balance serves as the fallback, and a negative stored value is raised to 0.
    _balance = std::max(0, aDecoder.DecodeIntForKey(CoderKeyBalance, _balance));
}

void DelayedBalance::Add(int32_t count, bool updateTemp) {
    if (count < 0) {
        return;
    }
    _balance = SaturatingAdd32(_balance, count);
    if (updateTemp && _displayTemp) {
        _temp = SaturatingAdd32(_temp, count);
    }
    Notify();
}

bool DelayedBalance::Use(int32_t count, bool updateTemp) {
    if (count < 0 || _balance < count) {
        return false;
    }
    _balance -= count;
    if (updateTemp && _displayTemp) {
        // _temp may go below zero. With 50 owned, 10 shown and 40 flying, spending 30 leaves 20
        // owned and _temp at -20; the landing of 40 brings both to 20.
        _temp = SaturatingAdd32(_temp, -count);
    }
    Notify();
    return true;
}

void DelayedBalance::Notify() const {
    VTEventCenter::Post(_eventName);
}

void DelayedBalance::ChangeToDisplayTemp() {
    if (!_displayTemp) {
        _displayTemp = true;
        _temp = _balance;
    }
}

void DelayedBalance::AddDisplayTempReward(const RewardPtr& reward) {
    if (reward && reward->Type() == _type) {
        _waiting.push_back(reward);
    }
}

void DelayedBalance::DidDisplayTempReward(const RewardPtr& reward) {
    if (!reward) {
        return;
    }
    if (_displayTemp && reward->Type() == _type) {
        _temp = SaturatingAdd32(_temp, reward->Count());
    }
    // A reward that was never queued still lets an empty wait end: the shown amount must not stay frozen.
    if (auto found = std::find(_waiting.begin(), _waiting.end(), reward); found != _waiting.end()) {
        // Only the first match is removed, so a reward queued twice has to land twice.
        _waiting.erase(found);
    }
    if (_displayTemp && _waiting.empty()) {
        _displayTemp = false;
    }
}

void DelayedBalance::ClearTempDisplay() {
    _displayTemp = false;
    // _temp keeps its old value here; the next ChangeToDisplayTemp overwrites it.
    _waiting.clear();
}

void DelayedBalance::AddTemp(int32_t count) {
    _temp = SaturatingAdd32(_temp, count);
}

CoinData::CoinData() : DelayedBalance(RewardType::Coins, DataConstant::CustomEvent_UpdatedCoins, 0) {}

StarData::StarData() : DelayedBalance(RewardType::Star, DataConstant::CustomEvent_UpdatedStars, kNewPlayerStars) {}

}  // namespace lb
