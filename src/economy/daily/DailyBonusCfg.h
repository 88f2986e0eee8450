#pragma once
// The daily bonus tables: a 7-day table per cycle (saved with the cycle so that it keeps its rewards) and the
// gifts of the monthly count.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "economy/RewardTable.h"
#include "framework/rewards/Reward.h"

namespace lb {

class JsonData;

class DailyBonusCfg : public IVTCoding {
  public:
    static constexpr const char* CoderKeyID = "1";
    static constexpr const char* CoderKeyRewards = "2";
    static constexpr int32_t kDays = 7;
    static constexpr int kRewardsPerDay = 2;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // A table: an array of day objects with "Day" and "Reward_1", "Reward_2".
    static DailyBonusCfg FromJson(int32_t id, const JsonData& days);

    // "1#1:100|2#1:150#31:1|3|...": every day 1 to 7, each followed by its rewards.
    std::string RewardsText() const;
    void ReadRewardsText(std::string_view text);

    // The rewards of a day 1 to 7; empty for another day or one without rewards.
    const std::vector<RewardPtr>& GetRewardForDay(int32_t day) const;
    std::string DumpDailyBonusCfg() const;

    int32_t ID = 0;
    RewardTable Rewards;
};

class MonthlyBonusCfg {
  public:
    static constexpr int kRewardsPerDay = 5;
    static constexpr int32_t kGiftDays[] = {8, 15, 22, 30};

    // A day object with "Day" and "Reward_1" to "Reward_5"; a later one for the same day replaces the earlier.
    void AddDay(const JsonData& day);

    const std::vector<RewardPtr>& GetRewardForDay(int32_t day) const;
    std::string DumpMonthlyBonusCfg() const;

    RewardTable Rewards;
};

}  // namespace lb
