/*
 * Converts rewards between their colon-separated text and MergeReward objects. The From functions
 * read through ReadFields, and GetRewardCfg writes back in the form that IsItemForm recorded.
 * Unreadable or absent numbers turn into 0 instead of failing.
 */
#include "merge/core/config/MergeReward.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "framework/rewards/Reward.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

MergeReward::MergeReward(ItemID id, ItemLevel level, int32_t count)
    : Type(static_cast<int32_t>(MergeRewardType::MergeItem)), Count(count), ID(id), Level(level), IsItemForm(true) {}

namespace {

// The colon-separated fields as numbers, as far as they go (unreadable ones are 0).
std::vector<int32_t> ReadFields(std::string_view text) {
    std::vector<int32_t> fields;
    if (!text.empty()) {
        for (const std::string& piece : SplitText(text, ':')) {
            fields.push_back(VTString::IntValue(piece, 0));
        }
    }
    // Pads to at least four fields so that callers can index 0 to 3 without checks: "1:500"
    // becomes 1, 500, 0, 0. Extra fields stay and are ignored.
    fields.resize(std::max<size_t>(fields.size(), 4), 0);
    return fields;
}

}  // namespace

MergeReward MergeReward::FromItemText(std::string_view text) {
    const std::vector<int32_t> fields = ReadFields(text);
    MergeReward reward(static_cast<ItemID>(fields[1]), fields[2], fields[3]);
    // The constructor sets type 400, so the type that was read has to be stored afterwards.
    reward.Type = fields[0];
    return reward;
}

MergeReward MergeReward::FromPlainText(std::string_view text) {
    const std::vector<int32_t> fields = ReadFields(text);
    return MergeReward(fields[0], fields[1]);
}

MergeReward MergeReward::FromRewardText(std::string_view text) {
    if (text.empty()) {
        return MergeReward();
    }
    const std::vector<std::string> pieces = SplitText(text, ':');
    // pieces[0] always exists, since SplitText returns at least one piece.
    if (VTString::IntValue(pieces[0], 0) == static_cast<int32_t>(MergeRewardType::MergeItem)) {
        return FromItemText(text);
    }
    return FromPlainText(text);
}

MergeReward MergeReward::FromItem(const ItemData* item, int32_t count) {
    if (item == nullptr || item->IsEmpty()) {
        MergeReward empty;
        // Keeps the four-field form, so this writes "0:0:0:0" and differs from a default
        // MergeReward, which writes "0:0".
        empty.IsItemForm = true;
        return empty;
    }
    return MergeReward(item->GetItemID(), item->GetItemLevel(), count);
}

std::string MergeReward::GetRewardCfg() const {
    if (IsItemForm) {
        return fmt::format("{}:{}:{}:{}", Type, ToInt(ID), Level, Count);
    }
    return fmt::format("{}:{}", Type, Count);
}

lb::Reward MergeReward::ToReward() const {
    return lb::Reward(static_cast<RewardType>(Type), Count);
}

}  // namespace lb::merge
