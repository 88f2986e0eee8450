#pragma once
// A reward of the merge mode: the player record's two-field reward (type and count, "1:500") or, for board
// items, the four-field form that adds the item's chain and level ("400:5001:3:1"). One list of rewards can
// mix both; the form is kept so that a reward is written back the way it was read.

#include <string>
#include <string_view>

#include "merge/core/config/MergeTypes.h"

namespace lb {
class Reward;
}

namespace lb::merge {

class ItemData;

class MergeReward {
  public:
    MergeReward() = default;
    // A plain reward of a type and a count.
    MergeReward(int32_t type, int32_t count) : Type(type), Count(count) {}
    // A board item of a chain and level.
    MergeReward(ItemID id, ItemLevel level, int32_t count);

    // The four-field form, as the coin shop's bought rewards are always read.
    static MergeReward FromItemText(std::string_view text);
    // The two-field form ("type:count"; unreadable fields give 0).
    static MergeReward FromPlainText(std::string_view text);
    // The form chosen by the first field: 400 reads four fields, anything else two.
    static MergeReward FromRewardText(std::string_view text);
    // A board item; an empty or missing item gives the empty reward.
    static MergeReward FromItem(const ItemData* item, int32_t count);

    // "type:count", or "type:id:level:count" for the item form.
    std::string GetRewardCfg() const;
    // The player record's reward of the same type and count (board items keep only their count there).
    lb::Reward ToReward() const;
    bool IsEmpty() const { return Type == 0 && Count == 0 && ID == ItemID::None && Level == 0; }
    bool IsMergeItem() const { return Type == static_cast<int32_t>(MergeRewardType::MergeItem); }

    int32_t Type = 0;
    int32_t Count = 0;
    ItemID ID = ItemID::None;
    ItemLevel Level = kNoLevel;
    bool IsItemForm = false;

    bool operator==(const MergeReward&) const = default;
};

}  // namespace lb::merge
