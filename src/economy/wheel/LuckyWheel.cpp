/*
 * Decides which slot a spin wins, computes the wheel's angle over time and pays the prize. One
 * list of acceptable slots answers both whether a spin can be offered and which slot wins, so the
 * two agree for the same filter and configuration. The motion is built for a slot already chosen,
 * so the turn has no effect on the result. A claim counts the watch first, because the jackpot
 * test reads the progress that count has just raised.
 */
#include "economy/wheel/LuckyWheel.h"

#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinCfg.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"

namespace lb {
namespace {

constexpr float kTimeTolerance = 1e-4f;

// A timed booster shares the lock of its plain kind; None marks a prize that no booster lock can
// refuse.
BoosterType LockedKindOf(RewardType type) {
    switch (type) {
        case RewardType::Booster_1:
        case RewardType::UnlimitedBooster_1:
            return BoosterType::RowCol;
        case RewardType::Booster_2:
        case RewardType::UnlimitedBooster_2:
            return BoosterType::Bomb;
        case RewardType::Booster_3:
        case RewardType::UnlimitedBooster_3:
            return BoosterType::Rainbow;
        default:
            return BoosterType::None;
    }
}

std::vector<int32_t> AcceptableSlots(const VideoSpinCfg& cfg, const SpinPrizeFilter& filter) {
    std::vector<int32_t> acceptable;
    for (int32_t slot = 0; slot < VideoSpinCfg::kSlotCount; ++slot) {
        if (RewardPtr prize = cfg.GetSlotPrize(slot); prize && filter.Accepts(*prize)) {
            acceptable.push_back(slot);
        }
    }
    return acceptable;
}

}  // namespace

bool SpinPrizeFilter::Accepts(const Reward& prize) const {
    if (prize.Type() == RewardType::UnlimitedLives && unlimitedLivesActive) {
        Diagnostics::Log(LogLevel::Info, "LuckyWheel rejects unlimited lives during a window");
        return false;
    }
    BoosterType kind = LockedKindOf(prize.Type());
    if (kind != BoosterType::None && isBoosterLocked && isBoosterLocked(kind)) {
        Diagnostics::Log(LogLevel::Info, "LuckyWheel rejects a locked booster");
        return false;
    }
    return true;
}

SpinPrizeFilter SpinPrizeFilter::ForPlayer(UserData& user) {
    SpinPrizeFilter filter;
    filter.unlimitedLivesActive = user.LivesData()->IsInUnlimitedReal();
    // The lambda keeps a reference, so the filter must not outlive the user. Locks are looked up
    // at each call, while the lives flag above is fixed here.
    filter.isBoosterLocked = [&user](BoosterType kind) { return user.IsBoosterLocked(kind, nullptr); };
    return filter;
}

std::optional<int32_t> LuckyWheel::ChooseSlot(const VideoSpinCfg& cfg, bool firstSpin, const SpinPrizeFilter& filter) {
    const std::vector<int32_t> acceptable = AcceptableSlots(cfg, filter);
    if (acceptable.empty()) {
        return std::nullopt;
    }
    // Slots are listed in ascending order, so the front is 0 exactly when slot 0 is acceptable.
    // Otherwise the first spin draws like any other: from {2, 5, 7}, index 1 gives slot 5.
    if (firstSpin && acceptable.front() == 0) {
        return 0;
    }
    const int last = static_cast<int>(acceptable.size()) - 1;
    return acceptable[static_cast<size_t>(VTRandom::RandomIntBetween(0, last))];
}

bool LuckyWheel::CanSpin(const VideoSpinCfg* cfg, const SpinPrizeFilter& filter) {
    return cfg && !AcceptableSlots(*cfg, filter).empty();
}

LuckyWheel::Claim LuckyWheel::ClaimPrize(UserData& user, SpinVideoAdData& record, const VideoSpinCfg* cfg,
                                         const RewardPtr& prize, bool animate) {
    Claim claim;
    record.DidWatchCompleted();
    claim.prize = user.AddReward(prize, 1, animate);
    if (record.JackpotProgress() >= SpinVideoAdData::VideoSpinJackpotCount) {
        // The record returns a reference to its own list, which closing the cycle may clear, so
        // the jackpot is granted first.
        claim.jackpot = user.AddRewards(record.GetJackpotRewards(cfg), 1, animate);
        claim.jackpotPaid = true;
        record.DidCliamJackpotReward();  // saves the prize, the jackpot and the new cycle together
        return claim;
    }
    DataManager::SaveUserData();
    return claim;
}

SpinMotion::SpinMotion(float currentAngle, int32_t slot)
    : _start(currentAngle),
      _target(LuckyWheel::kSlotDegrees * static_cast<float>(slot) - LuckyWheel::kFullTurnsDegrees),
      _decTime(kSpinMaxVelocity / kSpinDecVelocity) {
    const float accDistance = 0.5f * kSpinAccVelocity * kSpinAccTime * kSpinAccTime;
    const float decDistance = 0.5f * kSpinMaxVelocity * _decTime;
    // From angle 0 to slot 0 the wheel covers 2592 degrees: about 179.6 speeding up and 847.9
    // slowing down, so the other 1564.5 take about 2.83 seconds at full speed.
    _uniTime = std::max(0.0f, (std::fabs(_target - _start) - accDistance - decDistance) / kSpinMaxVelocity);
}

float SpinMotion::DistanceAt(float time) const {
    const float accDistance = 0.5f * kSpinAccVelocity * kSpinAccTime * kSpinAccTime;
    if (time <= kSpinAccTime) {
        return 0.5f * kSpinAccVelocity * time * time;
    }
    if (time <= kSpinAccTime + _uniTime) {
        return accDistance + kSpinMaxVelocity * (time - kSpinAccTime);
    }
    const float slowing = std::min(time - kSpinAccTime - _uniTime, _decTime);
    return accDistance + kSpinMaxVelocity * _uniTime + kSpinMaxVelocity * slowing -
           0.5f * kSpinDecVelocity * slowing * slowing;
}

float SpinMotion::Step(float dt) {
    // The end is tested before time advances: the frame that reaches the full duration still
    // returns a computed angle, and the next call settles on the target.
    if (!_done && _time + kTimeTolerance >= Duration()) {
        _done = true;
    }
    if (_done) {
        // Slot 0's target of -2592 gives -72. Slot 2's -2520 gives a negative zero, which the
        // added 0.0 turns into plain zero.
        return std::fmod(_target, 360.0f) + 0.0f;  // above -360 and at most 0
    }
    _time = std::min(_time + dt, Duration());
    return _start - DistanceAt(_time);
}

}  // namespace lb
