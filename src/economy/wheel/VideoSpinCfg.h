#pragma once
// The lucky wheel's prizes: slots 0 to 9 (the first reward of each is the prize) and the jackpot list.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/RewardTable.h"
#include "framework/rewards/Reward.h"

namespace lb {

class JsonData;

class VideoSpinCfg {
  public:
    static constexpr int32_t kSlotCount = 10;
    static constexpr int32_t kJackpotID = 10;
    static constexpr int kRewardsPerEntry = 3;

    // Reads one object of the configuration array ("ID", "Reward_1" to "Reward_3"); a later ID replaces an earlier.
    void AddEntry(const JsonData& entry);

    // The list of an ID; empty when missing.
    const std::vector<RewardPtr>& GetRewardForID(int32_t id) const;
    // The first reward of a slot; null for an empty slot.
    RewardPtr GetSlotPrize(int32_t slot) const;
    bool HasJackpot() const { return Rewards.contains(kJackpotID); }
    // The jackpot list with its random entries drawn; empty when missing.
    std::vector<RewardPtr> GetJackpotRewards() const;
    std::string DumpVideoSpinCfg() const;

    RewardTable Rewards;
};

}  // namespace lb
