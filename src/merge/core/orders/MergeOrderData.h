#pragma once
// One open order: a character asks for one or two items and pays merge cash for them. Saved as an order
// string such as "1:5001|3,2:5002|2,3:104,4:2".

#include <memory>
#include <string>
#include <string_view>

#include "merge/core/config/MergeTypes.h"

namespace lb::merge {

class MergeConfig;
class OrderCfg;

class MergeOrderData {
  public:
    static constexpr const char* Item1Key = "1";
    static constexpr const char* Item2Key = "2";
    static constexpr const char* OrderIDKey = "3";
    static constexpr const char* CharacterKey = "4";

    MergeOrderData() = default;
    explicit MergeOrderData(std::string_view text) { Parse(text); }

    void SetOrderItem(ItemID id, ItemLevel level);
    void SetID(int32_t id) { OrderID = id; }
    void SetCharacter(int32_t character) { Character = character; }
    bool HasItem() const { return Item1ID != ItemID::None && Item1Level != kNoLevel; }
    bool IsEqual(const OrderCfg& cfg) const;
    bool IsEqual(const MergeOrderData& other) const;
    // Cash paid: the order prices of both items.
    int32_t Reward(const MergeConfig& config) const;

    std::string CreateCfgString() const;
    void Parse(std::string_view text);

    ItemID Item1ID = ItemID::None;
    ItemLevel Item1Level = kNoLevel;
    ItemID Item2ID = ItemID::None;
    ItemLevel Item2Level = kNoLevel;
    int32_t OrderID = 0;
    int32_t Character = 0;
};

using MergeOrderPtr = std::shared_ptr<MergeOrderData>;

}  // namespace lb::merge
