#pragma once
// One configuration row per level of an item chain, read from the merge item file. Rows never change after
// loading and are shared by the items built from them.

#include <map>
#include <memory>
#include <vector>

#include "merge/core/config/MergeTypes.h"

namespace lb {
class JsonData;
}

namespace lb::merge {

struct DropCfg {
    ItemID DropID = ItemID::None;
    ItemLevel DropLevel = kNoLevel;
    // A weight for sources, a percentage for boxes.
    int32_t Rate = 0;
};

class ItemCfg {
  public:
    ItemCfg() = default;
    explicit ItemCfg(const JsonData* json);
    virtual ~ItemCfg() = default;

    bool IsMaxLevel() const { return Level == MaxLevel; }
    void SetMaxLevel(ItemLevel level) { MaxLevel = level; }

    ItemID ID = ItemID::None;
    ItemLevel Level = kNoLevel;
    ItemType Type = ItemType::None;
    int32_t SellPrice = 0;
    int32_t StorePrice = 0;
    int32_t BubbleRate = 0;
    bool IsMidProduct = false;
    int32_t OrderPrice = 0;
    ItemLevel MaxLevel = kNoLevel;
};

class SourceCfg : public ItemCfg {
  public:
    SourceCfg() = default;
    explicit SourceCfg(const JsonData* json);

    bool CanDropItem(ItemID id) const;

    int32_t MaxCapacity = 0;
    int32_t MinCapacity = 0;
    int32_t CD = 0;
    merge::SourceType SourceType = merge::SourceType::None;
    std::vector<DropCfg> DropCfgs;
};

class BoxCfg : public ItemCfg {
  public:
    BoxCfg() = default;
    explicit BoxCfg(const JsonData* json);

    int32_t Capacity = 0;
    int32_t UnlockCD = 0;
    std::vector<DropCfg> DropCfgs;
};

class CurrencyCfg : public ItemCfg {
  public:
    CurrencyCfg() = default;
    explicit CurrencyCfg(const JsonData* json);

    int32_t Currency = 0;
};

using ItemCfgPtr = std::shared_ptr<const ItemCfg>;

// One chain: its rows by level, its kind and its top level.
class ItemGroupCfg {
  public:
    ItemGroupCfg() = default;
    explicit ItemGroupCfg(const JsonData* json);

    ItemCfgPtr GetItemCfg(ItemLevel level) const;

    ItemID ID = ItemID::None;
    std::map<ItemLevel, ItemCfgPtr> ItemCfgs;
    merge::ItemType ItemType = merge::ItemType::None;
    ItemLevel MaxLevel = kNoLevel;
};

}  // namespace lb::merge
