#pragma once
// Names of the merge items' sprites and the item layer container an item rests in.

#include <string>

#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeTypes.h"

namespace lb::merge {

class ItemData;

// The item layer's sorting containers, with their sorting orders.
enum class ItemOrder : int32_t {
    Items = 0,
    Base = 1,
    Source = 2,
    Currency = 3,
    Box = 4,
    Bubble = 5,
    Storage = 6,
    Moving = 10000,
    Actioning = 20000,
};

struct ItemRes {
    // The enumeration's name ("Oven"); empty for an id that is not defined.
    static std::string ItemIDName(ItemID id);
    static std::string ItemOrderName(ItemOrder order);
    // "Items-Oven_3"; empty without a row, an item or a chain id.
    static std::string GetItemAtlasName(const ItemCfg* row);
    static std::string GetItemAtlasName(const ItemData* item);
    static std::string GetItemAtlasName(ItemID id, ItemLevel level);
    // "Items-Currency-Energy" for energy, "Items-Currency-Cash" for any other id.
    static std::string GetCurrencyAtlasName(ItemID id);
    static ItemOrder GetItemOrder(const ItemData* item);
};

}  // namespace lb::merge
