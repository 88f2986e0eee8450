#include "merge/core/config/ItemCfg.h"

#include <algorithm>
#include <string>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"

namespace lb::merge {

namespace {

std::vector<DropCfg> ReadDrops(const JsonData* json) {
    std::vector<DropCfg> drops;
    const JsonElements* rows = Json::TryToGetJsonArray(json, "DropCfg");
    if (rows == nullptr) {
        return drops;
    }
    for (const JsonDataPtr& row : *rows) {
        DropCfg drop;
        drop.DropID = static_cast<ItemID>(Json::TryToGetIntValue(row.get(), "DropID"));
        drop.DropLevel = Json::TryToGetIntValue(row.get(), "DropLevel");
        drop.Rate = Json::TryToGetIntValue(row.get(), "Rate");
        drops.push_back(drop);
    }
    return drops;
}

}  // namespace

ItemCfg::ItemCfg(const JsonData* json) {
    ID = static_cast<ItemID>(Json::TryToGetIntValue(json, "ID"));
    Level = Json::TryToGetIntValue(json, "Level");
    Type = static_cast<ItemType>(Json::TryToGetIntValue(json, "Type"));
    SellPrice = Json::TryToGetIntValue(json, "SellPrice");
    StorePrice = Json::TryToGetIntValue(json, "StorePrice");
    BubbleRate = Json::TryToGetIntValue(json, "BubbleRate");
    IsMidProduct = Json::TryToGetBoolValue(json, "IsMidProduct");
    OrderPrice = Json::TryToGetIntValue(json, "OrderPrice");
}

SourceCfg::SourceCfg(const JsonData* json) : ItemCfg(json) {
    MaxCapacity = Json::TryToGetIntValue(json, "MaxCapacity");
    MinCapacity = Json::TryToGetIntValue(json, "MinCapacity");
    CD = Json::TryToGetIntValue(json, "CD");
    SourceType = static_cast<merge::SourceType>(Json::TryToGetIntValue(json, "SourceType"));
    DropCfgs = ReadDrops(json);
}

bool SourceCfg::CanDropItem(ItemID id) const {
    return std::any_of(DropCfgs.begin(), DropCfgs.end(), [id](const DropCfg& d) { return d.DropID == id; });
}

BoxCfg::BoxCfg(const JsonData* json) : ItemCfg(json) {
    Capacity = Json::TryToGetIntValue(json, "Capacity");
    UnlockCD = Json::TryToGetIntValue(json, "UnlockCD");
    DropCfgs = ReadDrops(json);
}

CurrencyCfg::CurrencyCfg(const JsonData* json) : ItemCfg(json) {
    Currency = Json::TryToGetIntValue(json, "Currency");
}

ItemGroupCfg::ItemGroupCfg(const JsonData* json) {
    if (json == nullptr) {
        return;
    }
    ID = static_cast<ItemID>(Json::TryToGetIntValue(json, "ID"));
    ItemType = static_cast<merge::ItemType>(Json::TryToGetIntValue(json, "Type"));
    const JsonElements* rows = Json::TryToGetJsonArray(json, "ItemCfg");
    if (rows == nullptr) {
        return;
    }
    std::map<ItemLevel, std::shared_ptr<ItemCfg>> built;
    for (const JsonDataPtr& row : *rows) {
        std::shared_ptr<ItemCfg> cfg;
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
                return;
        }
        built[cfg->Level] = cfg;
        MaxLevel = std::max(MaxLevel, cfg->Level);
    }
    for (auto& [level, cfg] : built) {
        cfg->SetMaxLevel(MaxLevel);
        ItemCfgs[level] = cfg;
    }
}

ItemCfgPtr ItemGroupCfg::GetItemCfg(ItemLevel level) const {
    auto it = ItemCfgs.find(level);
    return it == ItemCfgs.end() ? nullptr : it->second;
}

}  // namespace lb::merge
