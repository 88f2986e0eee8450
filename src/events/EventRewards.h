#pragma once
// The text forms of reward lists: "type:count" parts joined by ";" in configuration files and by "#" in saves.

#include <string>
#include <string_view>
#include <vector>

#include "events/EventServices.h"

namespace lb::events {

// One reward from "type:count"; a missing or unreadable part is 0.
Reward ParseReward(std::string_view text);
// The parts of a list split at the separator; an empty text gives an empty list.
std::vector<Reward> ParseRewardList(std::string_view text, char separator);
std::string RewardListText(const std::vector<Reward>& rewards, char separator);
// Sorts by ascending type, keeping the written order among equal types.
void SortRewardsByType(std::vector<Reward>& rewards);

// Integers split at a separator, unreadable pieces read as 0.
std::vector<int> ParseIntList(std::string_view text, char separator);
std::string IntListText(const std::vector<int>& values, char separator);
// An integer from text, or the default when it does not read.
int IntValue(std::string_view text, int defaultValue = 0);

}  // namespace lb::events
