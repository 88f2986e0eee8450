#pragma once
// The lucky wheel's watch record: videos watched today (reset at local midnight), the cool-down between them,
// the lobby's automatic openings and the jackpot cycle, whose prizes are drawn once and kept until paid. Every
// fifth claimed prize of a day completes the jackpot.
//
// The daily count, limit, unlock level and cool-down are the common part of every video record of the ad data;
// they are kept here under the same keys ("1", "2") until that record holds this one. The record is saved with
// the player's file.

#include <cstdint>
#include <vector>

#include "data/DataConstant.h"
#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"

namespace lb {

class VideoSpinCfg;

class SpinVideoAdData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyWatchedCount = "1";
    static constexpr const char* CoderKeyWatchedTime = "2";
    static constexpr const char* CoderKeyAutoPopTime = "a";
    static constexpr const char* CoderKeyJackpotRewards = "b";
    static constexpr const char* CoderKeyAutoPopJackpot = "c";
    static constexpr const char* CoderKeyFirstSpin = "d";

    static constexpr double AutoPopInterval = 3600;
    static constexpr int32_t VideoSpinJackpotCount = DataConstant::VideoSpinJackpotCount;
    static constexpr int32_t kFallbackJackpotCoins = 100;
    static constexpr int32_t kFallbackJackpotLifeMinutes = 15;

    SpinVideoAdData() = default;
    SpinVideoAdData(int32_t watchLimited, int32_t unlockLevel, double watchCD);
    // The ad configuration's (or remote) limits.
    void Configure(int32_t watchLimited, int32_t unlockLevel, double watchCD);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    int32_t WatchLimited() const { return _watchLimited; }
    int32_t UnlockLevel() const { return _unlockLevel; }
    int32_t WatchedCount() const { return _watchedCount; }
    double WatchedTime() const { return _watchedTime; }
    bool IsFirstSpin() const { return _firstSpin; }
    int32_t JackpotProgress() const { return _jackpotProgress; }
    bool IsJackpotVideoAd() const { return _isJackpotVideoAd; }
    double VideoAdStartTime() const { return _videoAdStartTime; }
    bool AutoPopJackpot() const { return _autoPopJackpot; }
    double AutoPopTime() const { return _autoPopTime; }

    bool IsActive(int32_t unlockedLevelID) const { return unlockedLevelID >= _unlockLevel; }
    // A started jackpot cycle can always be finished on the same day.
    int32_t GetRemainCount() const;
    // Whole seconds of cool-down left.
    int32_t GetRemainSeconds() const;
    bool CanWatchVideoAd(int32_t unlockedLevelID) const;
    // A new local day resets the count and the jackpot cycle.
    void CheckResetWatchedCount();
    void ResetWatchedCount();

    // The fifth video of a cycle: the watch is dated at its start, so one started before midnight counts that day.
    void StartJackpotVideo();
    // The jackpot video was closed early or failed to play: the cycle waits for another.
    void CancelJackpotVideo();
    void DidWatchCompleted();

    // The cycle's prizes, drawn, kept and saved on first request; without a configuration 100 coins and 15
    // minutes of unlimited lives.
    const std::vector<RewardPtr>& GetJackpotRewards(const VideoSpinCfg* cfg);
    const std::vector<RewardPtr>& JackpotRewards() const { return _jackpotRewards; }
    // A new cycle unless the daily limit is reached, in which case the jackpot stays collected until midnight.
    // Saves the player record.
    void DidCliamJackpotReward();

    bool CheckAutoPop() const;
    void DidAutoPop();
    bool CheckAutoPopJackpot() const { return _jackpotProgress == 0 && _autoPopJackpot; }
    void DidAutoPopJackpot() { _autoPopJackpot = false; }
    void InitJackpotProgress();

  private:
    int32_t _watchLimited = VideoSpinJackpotCount;
    int32_t _unlockLevel = 0;
    double _watchCD = 0;
    int32_t _watchedCount = 0;
    double _watchedTime = -1;
    double _autoPopTime = -1;
    std::vector<RewardPtr> _jackpotRewards;
    bool _autoPopJackpot = true;
    bool _firstSpin = true;
    int32_t _jackpotProgress = 0;
    bool _isJackpotVideoAd = false;
    double _videoAdStartTime = -1;
};

}  // namespace lb
