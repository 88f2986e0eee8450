#pragma once
// Reading and listing shared by the configuration tables of free rewards (daily bonus, monthly gifts, the wheel).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/rewards/Reward.h"

namespace lb {

class JsonData;

using RewardTable = std::map<int32_t, std::vector<RewardPtr>>;

// The rewards under "Reward_1" to "Reward_<count>" of a table row; missing or empty texts are skipped.
std::vector<RewardPtr> ReadRewardTexts(const JsonData& row, int count);
// A debug listing: the title, then "<id> => <reward>   |   <reward>" per entry.
std::string DumpRewardTable(std::string_view title, const RewardTable& table);

}  // namespace lb
