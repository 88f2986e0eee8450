/*
 * Turns reward tables from JSON or saved text into maps from a day to its rewards, and answers
 * lookups by day. The weekly table goes both ways: EncodeWithCoder stores the text built by
 * RewardsText, and InitWithCoder rebuilds the map through ReadRewardsText. The monthly gifts are
 * filled one day object at a time and are not encoded here.
 */
#include "economy/daily/DailyBonusCfg.h"

#include <charconv>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/RewardTable.h"

namespace lb {
namespace {

// Lookups return a reference, so a miss needs an empty list that outlives the call.
const std::vector<RewardPtr> kNoRewards;

RewardTable ReadDays(const JsonData& days, int rewardsPerDay) {
    RewardTable result;
    const JsonElements* elements = days.TryGetArray();
    if (!elements) {
        return result;
    }
    for (const auto& element : *elements) {
        if (element) {
            // a later object for the same day replaces the earlier one
            result[Json::TryToGetIntValue(element.get(), "Day", 0)] = ReadRewardTexts(*element, rewardsPerDay);
        }
    }
    return result;
}

// The parts are views into the text, which has to outlive them. Even an empty text gives one part,
// so callers may read the first without a check.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

void DailyBonusCfg::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(ID, CoderKeyID);
    // An empty table leaves its key out, and InitWithCoder then keeps the rewards it already has.
    if (!Rewards.empty()) {
        aCoder.EncodeStringForKey(RewardsText(), CoderKeyRewards);
    }
}

void DailyBonusCfg::InitWithCoder(const VTDecoder& aDecoder) {
    ID = aDecoder.DecodeIntForKey(CoderKeyID, ID);
    if (aDecoder.IsContainsKey(CoderKeyRewards)) {
        ReadRewardsText(aDecoder.DecodeStringForKey(CoderKeyRewards, ""));
    }
}

DailyBonusCfg DailyBonusCfg::FromJson(int32_t id, const JsonData& days) {
    DailyBonusCfg cfg;
    cfg.ID = id;
    cfg.Rewards = ReadDays(days, kRewardsPerDay);
    return cfg;
}

std::string DailyBonusCfg::RewardsText() const {
    std::string text;
    for (int32_t day = 1; day <= kDays; ++day) {
        if (day > 1) {
            text += "|";
        }
        text += std::to_string(day);
        for (const RewardPtr& reward : GetRewardForDay(day)) {
            text += "#" + reward->GetRewardCfg();
        }
    }
    return text;
}

void DailyBonusCfg::ReadRewardsText(std::string_view text) {
    Rewards.clear();
    for (std::string_view entry : Split(text, '|')) {
        std::vector<std::string_view> parts = Split(entry, '#');
        // Stays 0 when the entry does not start with a number; its rewards then land under day 0,
        // which GetRewardForDay refuses.
        int32_t day = 0;
        std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), day);
        // "2#1:150#31:1" splits into "2", "1:150" and "31:1", so day 2 gets two rewards. A day
        // occurring twice gathers the rewards of both entries, unlike in ReadDays.
        std::vector<RewardPtr>& rewards = Rewards[day];
        for (size_t i = 1; i < parts.size(); ++i) {
            rewards.push_back(std::make_shared<Reward>(parts[i]));
        }
    }
}

const std::vector<RewardPtr>& DailyBonusCfg::GetRewardForDay(int32_t day) const {
    auto found = Rewards.find(day);
    return day < 1 || day > kDays || found == Rewards.end() ? kNoRewards : found->second;
}

std::string DailyBonusCfg::DumpDailyBonusCfg() const {
    return DumpRewardTable("=========Dump DailyBonusCfg=========\n", Rewards);
}

void MonthlyBonusCfg::AddDay(const JsonData& day) {
    Rewards[Json::TryToGetIntValue(&day, "Day", 0)] = ReadRewardTexts(day, kRewardsPerDay);
}

const std::vector<RewardPtr>& MonthlyBonusCfg::GetRewardForDay(int32_t day) const {
    // Using find rather than operator[] keeps a lookup from adding an empty day.
    auto found = Rewards.find(day);
    return found == Rewards.end() ? kNoRewards : found->second;
}

std::string MonthlyBonusCfg::DumpMonthlyBonusCfg() const {
    return DumpRewardTable("=========Dump MonthlyBonusCfg=========\n", Rewards);
}

}  // namespace lb
