#pragma once
// The energy shop's counters, kept among the player's rewarded-video records: the free first claim of 100
// energy, the coin purchases of the day (which double the price) and the videos watched today.

#include <cstdint>

#include "data/coding/VTCoding.h"

namespace lb::merge {

class MergeTime;

class EnergyShopData : public IVTCoding {
  public:
    static constexpr const char* WatchedCountKey = "1";
    static constexpr const char* LastWatchTimeKey = "2";
    static constexpr const char* FirstClaimKey = "a";
    static constexpr const char* ClaimedTimeKey = "b";
    static constexpr const char* LastClaimDateKey = "c";
    // Energy of the coin product (the first claim free) and of a video.
    static constexpr int32_t CoinEnergy = 100;
    static constexpr int32_t VideoEnergy = 15;

    explicit EnergyShopData(int32_t dailyVideoLimit = 0) : _dailyVideoLimit(dailyVideoLimit) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    bool IsFirstClaim() const { return _isFirstClaim; }
    int32_t GetClaimedTime() const { return _claimedTime; }
    void OnDidClaimFree() { _isFirstClaim = false; }
    void OnDidClaimed(const MergeTime& time);
    void ResetClaimCount();
    // A new local day resets the videos watched and the purchases counted.
    void CheckResetWatchedCount(const MergeTime& time);
    void DidWatchCompleted(const MergeTime& time);
    int32_t GetRemainCount() const;
    // Coins for the next 100 energy: 0 while the first claim is free.
    int32_t GetPrice() const;
    void SetDailyVideoLimit(int32_t limit) { _dailyVideoLimit = limit; }
    int32_t WatchedCount() const { return _watchedCount; }

  private:
    int32_t _dailyVideoLimit = 0;
    int32_t _watchedCount = 0;
    double _lastWatchTime = -1;
    bool _isFirstClaim = true;
    int32_t _claimedTime = 0;
    double _lastClaimDate = -1;
};

}  // namespace lb::merge
