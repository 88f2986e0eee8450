/*
 * Turns the JSON of an item chain into typed rows, one per level. ItemGroupCfg reads the chain's
 * kind first and uses it to pick the row class, whose constructor fills the common fields through
 * ItemCfg and then its own. Sources and boxes share one reader for their drop tables. The chain's
 * top level is known only after the last row, so rows are collected while still mutable and
 * published as const afterwards.
 */
#include "merge/core/config/ItemCfg.h"

#include <algorithm>
#include <string>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"
#include "merge/core/config/MergeConfig.h"

namespace lb::merge {

namespace {

std::vector<DropCfg> ReadDrops(const JsonData* json) {
    std::vector<DropCfg> drops;
    // Without the array the item gets an empty drop table, which is not reported as a problem.
    const JsonElements* rows = Json::TryToGetJsonArray(json, MergeConfigKeys::DropConfigKey_DropCfg);
    if (rows == nullptr) {
        return drops;
    }
    for (const JsonDataPtr& row : *rows) {
        DropCfg drop;
        drop.DropID = static_cast<ItemID>(Json::TryToGetIntValue(row.get(), MergeConfigKeys::DropConfigKey_DropItemID));
        drop.DropLevel = Json::TryToGetIntValue(row.get(), MergeConfigKeys::DropConfigKey_DropItemLevel);
        drop.Rate = Json::TryToGetIntValue(row.get(), MergeConfigKeys::DropConfigKey_DropItemRate);
        drops.push_back(drop);
    }
    return drops;
}

}  // namespace

ItemCfg::ItemCfg(const JsonData* json) {
    ID = static_cast<ItemID>(Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_ItemID));
    Level = Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_ItemLevel);
    Type = static_cast<ItemType>(Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_ItemType));
    SellPrice = Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_SellPrice);
    StorePrice = Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_StorePrice);
    BubbleRate = Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_BubbleRate);
    IsMidProduct = Json::TryToGetBoolValue(json, MergeConfigKeys::ItemConfigKey_IsMidProduct);
    OrderPrice = Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_OrderPrice);
}

SourceCfg::SourceCfg(const JsonData* json) : ItemCfg(json) {
    MaxCapacity = Json::TryToGetIntValue(json, MergeConfigKeys::SourceConfigKey_MaxCapacity);
    MinCapacity = Json::TryToGetIntValue(json, MergeConfigKeys::SourceConfigKey_MinCapacity);
    CD = Json::TryToGetIntValue(json, MergeConfigKeys::SourceConfigKey_DropCD);
    // The member SourceType hides the enum of the same name inside the class, hence the merge::
    // qualifier.
    SourceType =
        static_cast<merge::SourceType>(Json::TryToGetIntValue(json, MergeConfigKeys::SourceConfigKey_SourceType));
    DropCfgs = ReadDrops(json);
}

// Matches the chain only: neither the drop's level nor its Rate is considered, so an entry with
// rate 0 still counts.
bool SourceCfg::CanDropItem(ItemID id) const {
    return std::any_of(DropCfgs.begin(), DropCfgs.end(), [id](const DropCfg& d) { return d.DropID == id; });
}

BoxCfg::BoxCfg(const JsonData* json) : ItemCfg(json) {
    Capacity = Json::TryToGetIntValue(json, MergeConfigKeys::BoxConfigKey_Capacity);
    UnlockCD = Json::TryToGetIntValue(json, MergeConfigKeys::BoxConfigKey_UnlockCD);
    DropCfgs = ReadDrops(json);
}

CurrencyCfg::CurrencyCfg(const JsonData* json) : ItemCfg(json) {
    Currency = Json::TryToGetIntValue(json, MergeConfigKeys::CurrencyConfigKey_Currency);
}

ItemGroupCfg::ItemGroupCfg(const JsonData* json) {
    if (json == nullptr) {
        return;
    }
    ID = static_cast<ItemID>(Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_ItemID));
    ItemType = static_cast<merge::ItemType>(Json::TryToGetIntValue(json, MergeConfigKeys::ItemConfigKey_ItemType));
    const JsonElements* rows = Json::TryToGetJsonArray(json, "ItemCfg");
    if (rows == nullptr) {
        return;
    }
    // Holds non-const pointers because SetMaxLevel must still be called on the rows, which
    // ItemCfgs would not allow.
    std::map<ItemLevel, std::shared_ptr<ItemCfg>> built;
    for (const JsonDataPtr& row : *rows) {
        std::shared_ptr<ItemCfg> cfg;
        // The chain's kind selects the class, not the Type in the row. The typed getters of
        // MergeConfig check the row's Type as well, so the two have to agree for a box, source or
        // currency row to be found.
        switch (ItemType) {
            case merge::ItemType::Base:
            case merge::ItemType::Storage:
                cfg = std::make_shared<ItemCfg>(row.get());
                break;
            case merge::ItemType::Source:
                cfg = std::make_shared<SourceCfg>(row.get());
                break;
            case merge::ItemType::Currency:
                cfg = std::make_shared<CurrencyCfg>(row.get());
                break;
            case merge::ItemType::Box:
                cfg = std::make_shared<BoxCfg>(row.get());
                break;
            default:
                Diagnostics::Report(ProblemKind::BadContent, "MergeItemCfg.json",
                                    "chain " + std::to_string(ToInt(ID)) + " has the unknown kind " +
                                        std::to_string(static_cast<int>(ItemType)));
                // Leaves the chain with its ID and kind but no rows. The kind is the same for
                // every row, so this happens on the first one, before MaxLevel has changed.
                return;
        }
        // A repeated level replaces the earlier row.
        built[cfg->Level] = cfg;
        MaxLevel = std::max(MaxLevel, cfg->Level);
    }
    for (auto& [level, cfg] : built) {
        // Gives every row the chain's top level, which IsMaxLevel compares with its own. For
        // levels 1, 2 and 3 only the row of level 3 reports true.
        cfg->SetMaxLevel(MaxLevel);
        ItemCfgs[level] = cfg;
    }
}

ItemCfgPtr ItemGroupCfg::GetItemCfg(ItemLevel level) const {
    auto it = ItemCfgs.find(level);
    return it == ItemCfgs.end() ? nullptr : it->second;
}

}  // namespace lb::merge
