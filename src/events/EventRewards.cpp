/*
 * Converts reward lists and integer lists to and from separated text. Both list parsers share one
 * splitter and read their numbers through IntValue, so a malformed piece becomes 0 and keeps its
 * place instead of ending the parse.
 */
#include "events/EventRewards.h"

#include <algorithm>
#include <charconv>

namespace lb::events {

int IntValue(std::string_view text, int defaultValue) {
    // from_chars accepts neither leading spaces nor a plus sign, so both are stripped first: " +5"
    // reads as 5.
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x" stops at the x and gives the default, as does a
    // value too large for int.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return defaultValue;
    }
    return value;
}

Reward ParseReward(std::string_view text) {
    Reward reward;
    // Without a colon, substr takes the whole text as the type, so "7" gives type 7 and count 0.
    const std::size_t colon = text.find(':');
    reward.Type = IntValue(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        reward.Count = IntValue(text.substr(colon + 1));
    }
    return reward;
}

namespace {

template <class F>
void ForEachPart(std::string_view text, char separator, F&& f) {
    if (text.empty()) {
        return;
    }
    // Empty parts are passed on as well: "1;;2" split at ";" calls f three times, and a trailing
    // separator adds one empty part at the end.
    while (true) {
        const std::size_t at = text.find(separator);
        f(text.substr(0, at));
        if (at == std::string_view::npos) {
            return;
        }
        text.remove_prefix(at + 1);
    }
}

}  // namespace

std::vector<Reward> ParseRewardList(std::string_view text, char separator) {
    std::vector<Reward> rewards;
    ForEachPart(text, separator, [&](std::string_view part) { rewards.push_back(ParseReward(part)); });
    return rewards;
}

std::string RewardListText(const std::vector<Reward>& rewards, char separator) {
    std::string text;
    for (const Reward& reward : rewards) {
        if (!text.empty()) {
            text += separator;
        }
        text += std::to_string(reward.Type) + ":" + std::to_string(reward.Count);
    }
    return text;
}

void SortRewardsByType(std::vector<Reward>& rewards) {
    std::stable_sort(rewards.begin(), rewards.end(), [](const Reward& a, const Reward& b) { return a.Type < b.Type; });
}

std::vector<int> ParseIntList(std::string_view text, char separator) {
    std::vector<int> values;
    ForEachPart(text, separator, [&](std::string_view part) { values.push_back(IntValue(part)); });
    return values;
}

std::string IntListText(const std::vector<int>& values, char separator) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(values[i]);
    }
    return text;
}

}  // namespace lb::events
