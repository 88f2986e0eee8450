#pragma once
// The player's lives: a lost level, or one left after its first move, costs a life; lives come back one every
// kRefillSeconds up to kMaxLives; an unlimited window makes playing free. The shown values can wait for life
// rewards still flying towards the HUD, like the coin counter's.

#include <cstdint>
#include <vector>

#include "data/DataConstant.h"
#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"

namespace lb {

class LivesData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyLives = "1";
    static constexpr const char* CoderKeyLifeRefillTime = "2";
    static constexpr const char* CoderKeyUnlimitedLifeStartTime = "3";
    static constexpr const char* CoderKeyUnlimitedLifeEndTime = "4";
    static constexpr const char* CoderKeyNeedCostLife = "5";
    static constexpr const char* CoderKeyLastPlayingTime = "6";

    static constexpr int32_t kMaxLives = DataConstant::MaxLifeCount;
    static constexpr double kRefillSeconds = DataConstant::LifeRefillTime;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    static constexpr int32_t MaxLives() { return kMaxLives; }
    int32_t Lives() const { return _real.lives; }
    int32_t DispalyLives() const { return Shown().lives; }
    bool IsDisplayFull() const { return DispalyLives() >= kMaxLives; }
    bool IsDisplayInUnlimited();
    bool IsInUnlimitedReal() { return InUnlimited(_real); }
    bool IsInUnlimitedTemp() { return InUnlimited(_temp); }
    bool IsFullReal() const { return _real.lives >= kMaxLives; }
    bool IsFullTemp() const { return _temp.lives >= kMaxLives; }
    bool IsEmptyReal();
    bool IsTempDisplay() const { return _isTempDisplay; }
    // Seconds until the shown window ends (negative once passed).
    double GetDisplayUnlimitedTime() const;
    // Seconds until the next life by the shown refill clock.
    double GetDisplayNextLivesTime() const;
    double CoolBegin() const { return _real.coolBegin; }
    double UnlimitedEnd() const { return _real.unlimitedEnd; }

    // Whether a level may start: an unlimited window runs or a life is shown.
    bool CanStartLevel() { return IsInUnlimitedReal() || DispalyLives() > 0; }

    void UpdateLives();
    // Spends a life for a lost level; free during an unlimited window; false with no life left.
    bool Use();
    // Rewards pass overMax (the count may pass the maximum); the life shop's video does not.
    void Add(int32_t count, bool overMax, bool updateTemp);
    void AddUnlimited(int32_t minutes, bool updateTemp);
    void Refill(bool updateTemp);
    // Start-up: a level left between 1 and 1799 seconds after its first move costs a life, dated at that move.
    // True when such a level was found; the mark is cleared and the player record saved either way.
    bool CheckCostLife();

    bool NeedCostLife() const { return _needCostLife; }
    void SetNeedCostLife(bool value) { _needCostLife = value; }
    double LastPlayingTime() const { return _lastPlayingTime; }
    void SetLastPlayingTime(double value) { _lastPlayingTime = value; }
    // The mark a level's first move sets, and its end clears.
    void MarkLevelStarted(double now);
    void ClearLevelMark();

    void ChangeToDisplayTemp();
    void AddDisplayTempReward(const RewardPtr& reward);
    void DidDisplayTempReward(const RewardPtr& reward);
    void ClearTempDisplay();
    void AddTemp(int32_t count, bool overMax);
    void AddUnlimitedTemp(double seconds);
    size_t WaitingRewards() const { return _displayRewardsTemp.size(); }

    void NotifyUpdatedLives() const;

  private:
    struct State {
        int32_t lives = kMaxLives;
        double coolBegin = -1;
        double unlimitedBegin = -1;
        double unlimitedEnd = -1;
    };

    const State& Shown() const { return _isTempDisplay ? _temp : _real; }
    static bool InUnlimited(State& state);
    // True when lives were credited.
    static bool Refresh(State& state);
    static void AddTo(State& state, int32_t count, bool overMax);
    static void ExtendUnlimited(State& state, double seconds);
    static void SpendOne(State& state, double clockStart);
    void UpdateLivesReal();
    void UpdateLivesTemp();

    State _real;
    State _temp;
    bool _isTempDisplay = false;
    std::vector<RewardPtr> _displayRewardsTemp;
    bool _needCostLife = false;
    double _lastPlayingTime = -1;
};

}  // namespace lb
