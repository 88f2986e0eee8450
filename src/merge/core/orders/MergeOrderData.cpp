/*
 * Fills, compares, prices and serialises one order of up to two items. CreateCfgString and Parse
 * mirror each other and must change together, because the generator saves its open orders through
 * them. The pieces use ',', ':' and '|', which leaves '-' free to separate whole orders.
 */
#include "merge/core/orders/MergeOrderData.h"

#include <fmt/format.h>

#include "framework/text/VTString.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"

namespace lb::merge {

// Takes the first free slot, so a lone item always lands in slot 1, where HasItem looks for it. A
// third item is ignored.
void MergeOrderData::SetOrderItem(ItemID id, ItemLevel level) {
    if (id == ItemID::None || level == kNoLevel) {
        return;
    }
    if (Item1ID == ItemID::None) {
        Item1ID = id;
        Item1Level = level;
    } else if (Item2ID == ItemID::None) {
        Item2ID = id;
        Item2Level = level;
    }
}

bool MergeOrderData::IsEqual(const OrderCfg& cfg) const {
    // Two positive ids decide alone, whatever the items are. Without them the slots are compared
    // in order, so the same two items in swapped slots do not count as equal.
    if (OrderID > 0 && cfg.OrderID > 0) {
        return OrderID == cfg.OrderID;
    }
    return ToInt(Item1ID) == cfg.Order1ID && Item1Level == cfg.Order1Level && ToInt(Item2ID) == cfg.Order2ID &&
           Item2Level == cfg.Order2Level;
}

bool MergeOrderData::IsEqual(const MergeOrderData& other) const {
    if (OrderID > 0 && other.OrderID > 0) {
        return OrderID == other.OrderID;
    }
    return Item1ID == other.Item1ID && Item1Level == other.Item1Level && Item2ID == other.Item2ID &&
           Item2Level == other.Item2Level;
}

// Prices are looked up at each call and not kept in the order: 30 for the first item and 45 for
// the second give 75.
int32_t MergeOrderData::Reward(const MergeConfig& config) const {
    int32_t reward = config.GetOrderPrice(Item1ID, Item1Level);
    if (Item2ID != ItemID::None) {
        reward += config.GetOrderPrice(Item2ID, Item2Level);
    }
    return reward;
}

// Unset parts are left out: a single item with order id 104 and no character gives
// "1:5001|3,3:104". Parse relies on the defaults for what is missing.
std::string MergeOrderData::CreateCfgString() const {
    std::string text;
    auto add = [&text](const std::string& piece) {
        if (!text.empty()) {
            text += ',';
        }
        text += piece;
    };
    if (Item1ID != ItemID::None)
        add(fmt::format("{}:{}|{}", Item1Key, ToInt(Item1ID), Item1Level));
    if (Item2ID != ItemID::None)
        add(fmt::format("{}:{}|{}", Item2Key, ToInt(Item2ID), Item2Level));
    if (OrderID > 0)
        add(fmt::format("{}:{}", OrderIDKey, OrderID));
    if (Character > 0)
        add(fmt::format("{}:{}", CharacterKey, Character));
    return text;
}

// Sets only the fields found in the text and leaves the others as they were, so parse into a new
// order. Malformed pieces and unknown keys are skipped. The item id is not checked here; the
// generator does that when it loads.
void MergeOrderData::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    for (const std::string& piece : SplitText(text, ',')) {
        const std::vector<std::string> parts = SplitText(piece, ':');
        if (parts.size() < 2) {
            continue;
        }
        if (parts[0] == Item1Key || parts[0] == Item2Key) {
            const std::vector<std::string> item = SplitText(parts[1], '|');
            if (item.size() < 2) {
                continue;
            }
            const auto id = static_cast<ItemID>(VTString::IntValue(item[0], 0));
            // Levels out of range would carry a "-", the separator of the order list, into the save.
            const ItemLevel level = std::clamp(VTString::IntValue(item[1], 0), 0, kMaxItemLevel);
            if (parts[0] == Item1Key) {
                Item1ID = id;
                Item1Level = level;
            } else {
                Item2ID = id;
                Item2Level = level;
            }
        } else if (parts[0] == OrderIDKey) {
            // A negative id becomes 0, which means no id and is not written back.
            OrderID = std::max(0, VTString::IntValue(parts[1], 0));
        } else if (parts[0] == CharacterKey) {
            Character = std::max(0, VTString::IntValue(parts[1], 0));
        }
    }
}

}  // namespace lb::merge
