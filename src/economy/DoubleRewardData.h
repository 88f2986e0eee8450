#pragma once
// A window of real time, granted in minutes, during which the collect event's items found in levels count
// twice. Granting it while it runs extends it.

#include <cstdint>

#include "data/coding/VTCoding.h"
#include "economy/TimeWindow.h"

namespace lb {

class DoubleRewardData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyBeginDate = "1";
    static constexpr const char* CoderKeyEndDate = "2";
    static constexpr const char* CoderKeyAutoShow = "3";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    double BeginDate() const { return _period.begin; }
    double EndDate() const { return _period.end; }
    // The level start popup still has to explain the running period once.
    bool AutoShow() const { return _autoShow; }

    // Starts a period (posting the update) or extends the running one. The caller saves.
    void AddReward(int32_t minutes);
    bool IsDouble() { return GetRemainSeconds() > 0; }
    // A clock set back before the start moves the window to start now with its full length; an ended period
    // is cleared.
    int32_t GetRemainSeconds();
    int32_t GetRemainMinutes() { return GetRemainSeconds() / 60; }
    void NotifyUpdatedDoubleReward() const;
    // The explanation was shown; saves the player record.
    void DidAutoShow();

  private:
    TimeWindow _period;
    bool _autoShow = false;
};

}  // namespace lb
