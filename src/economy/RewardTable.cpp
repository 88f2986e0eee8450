/*
 * Reads the numbered reward texts of a table row into Reward objects and lists a finished table as
 * text.
 */
#include "economy/RewardTable.h"

#include "data/coding/JsonData.h"

namespace lb {

std::vector<RewardPtr> ReadRewardTexts(const JsonData& row, int count) {
    std::vector<RewardPtr> rewards;
    for (int i = 1; i <= count; ++i) {
        // Keys count from 1 and gaps close up: with only Reward_1 and Reward_3 filled, the results
        // sit at indexes 0 and 1.
        std::string text = Json::TryToGetStringValue(&row, "Reward_" + std::to_string(i), "");
        if (!text.empty()) {
            rewards.push_back(std::make_shared<Reward>(text));
        }
    }
    return rewards;
}

std::string DumpRewardTable(std::string_view title, const RewardTable& table) {
    // No break follows the title, so it has to bring its own.
    std::string text(title);
    for (const auto& [id, rewards] : table) {
        text += std::to_string(id) + " => ";
        for (size_t i = 0; i < rewards.size(); ++i) {
            text += (i ? "   |   " : "") + rewards[i]->GetRewardInfo();
        }
        text += "\n";
    }
    return text;
}

}  // namespace lb
