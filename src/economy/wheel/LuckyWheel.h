#pragma once
// The rules of one wheel spin: which slot may win, the turn that brings it to the top, and the claim that pays
// the prize (and, with the fifth prize of a cycle, the jackpot) in one save.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "framework/rewards/Reward.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class SpinVideoAdData;
class UserData;
class VideoSpinCfg;

// What a prize may not be right now.
struct SpinPrizeFilter {
    bool unlimitedLivesActive = false;
    std::function<bool(BoosterType)> isBoosterLocked;  // none: nothing is locked

    bool Accepts(const Reward& prize) const;
    // From the player's lives window and booster locks.
    static SpinPrizeFilter ForPlayer(UserData& user);
};

struct LuckyWheel {
    static constexpr float kSlotDegrees = 36.0f;
    static constexpr float kFullTurnsDegrees = 2592.0f;  // seven turns and the slot's offset from the top
    static constexpr float kTopSlotDegrees = 72.0f;      // slot 2 starts at the top

    // The winning slot: slot 0 on the very first spin, else a uniform draw among the acceptable slots. Nothing
    // when no slot is acceptable (the wheel then offers no spin).
    static std::optional<int32_t> ChooseSlot(const VideoSpinCfg& cfg, bool firstSpin, const SpinPrizeFilter& filter);
    static bool CanSpin(const VideoSpinCfg* cfg, const SpinPrizeFilter& filter);
    // The angle at which a slot's prize is placed, clockwise from the top.
    static float SlotAngle(int32_t slot) { return kSlotDegrees * static_cast<float>(slot) - kTopSlotDegrees; }

    struct Claim {
        RewardPtr prize;                 // the granted prize, to be flown
        std::vector<RewardPtr> jackpot;  // the granted jackpot prizes, when this prize completed the cycle
        bool jackpotPaid = false;
    };
    // Counts the watch, grants the prize and, with the fifth prize, the jackpot, then saves once; so leaving
    // while the jackpot popup opens loses nothing.
    static Claim ClaimPrize(UserData& user, SpinVideoAdData& record, const VideoSpinCfg* cfg, const RewardPtr& prize,
                            bool animate);
};

// The wheel's turn: it speeds up, runs, and slows to a stop with the chosen slot at the top.
class SpinMotion {
  public:
    static constexpr float kSpinAccVelocity = 850.0f;
    static constexpr float kSpinAccTime = 0.65f;
    static constexpr float kSpinMaxVelocity = 552.5f;
    static constexpr float kSpinDecVelocity = 180.0f;

    SpinMotion(float currentAngle, int32_t slot);

    // Advances by a frame; returns the wheel's angle (at rest on the target once Done).
    float Step(float dt);
    bool Done() const { return _done; }
    float TargetAngle() const { return _target; }
    float Duration() const { return kSpinAccTime + _uniTime + _decTime; }

  private:
    float DistanceAt(float time) const;

    float _start;
    float _target;
    float _uniTime;
    float _decTime;
    float _time = 0;
    bool _done = false;
};

}  // namespace lb
