/*
 * Loads the merge files through a caller-supplied loader into lookup tables and answers queries on
 * them. The constructor fetches each text, and the readers parse it and hand the rows to the Add
 * methods or store them directly. References between tables stay plain ids and are resolved at
 * query time, as in GetDropItemCfgs, so content with a dangling id still loads. Most item queries
 * pass through GetItemCfg, which finds the chain and then the level. A registration slot shared by
 * the whole process holds the configuration in use.
 */
#include "merge/core/config/MergeConfig.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/coding/JsonData.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeText.h"

namespace lb::merge {

namespace {

// The application's registration slot.
std::shared_ptr<const MergeConfig> registeredConfig;

// Reports malformed text under its address and returns null, which the callers treat as no data. A
// file the loader does not find never gets here, so it goes unreported by this function.
JsonDataPtr ParseFile(const std::string& address, const std::string& text) {
    JsonDataPtr root;
    std::string error;
    if (!JsonData::Parse(text, root, &error)) {
        Diagnostics::Report(ProblemKind::BadContent, address, "unreadable JSON: " + error);
        return nullptr;
    }
    return root;
}

}  // namespace

// The plain pointer does not keep the object alive: after SetInstance it dangles if nobody else
// owns the old configuration. Hold SharedInstance across such a change.
const MergeConfig* MergeConfig::Instance() {
    return registeredConfig.get();
}

std::shared_ptr<const MergeConfig> MergeConfig::SharedInstance() {
    return registeredConfig;
}

void MergeConfig::SetInstance(std::shared_ptr<const MergeConfig> config) {
    registeredConfig = std::move(config);
}

MergeConfig::MergeConfig(const TextLoader& loader) {
    auto load = [&loader](const std::string& address) -> std::optional<std::string> {
        // Calling an empty std::function would throw, so a missing loader is treated as if every
        // file were missing.
        return loader ? loader(address) : std::nullopt;
    };
    if (auto text = load(ConfigsKey_MergeItemGroupCfg)) {
        ReadItems(*text);
    }
    if (auto text = load(ConfigsKey_ItemOriginCfg)) {
        ReadOrigins(*text);
    }
    for (int32_t id = 1; id <= MergeCfgConstant::MaxAlbumID; ++id) {
        // The pattern is parsed at run time, which fmt::runtime makes explicit. For id 3 the
        // address ends in MergeAlbumCfg_3.json.
        const std::string address = fmt::format(fmt::runtime(ConfigsKey_MergeAlbumCfg), id);
        if (auto text = load(address)) {
            if (JsonDataPtr root = ParseFile(address, *text)) {
                // Valid JSON that is no array still creates an album, with its ID and zero ranks.
                // Only a missing or unparsable file leaves the id without an entry.
                _albums[id] = std::make_shared<MergeAlbumCfg>(id, root.get());
            }
        }
    }
    if (auto text = load(ConfigsKey_OrderCfg)) {
        ReadOrders(*text);
    }
    for (int32_t id = 1; id <= MergeCfgConstant::MaxFlashSale; ++id) {
        const std::string address = fmt::format(fmt::runtime(ConfigsKey_FlashSaleProductCfg), id);
        if (auto text = load(address)) {
            if (JsonDataPtr root = ParseFile(address, *text)) {
                _flashSales[id] = FlashSaleCfg(id, root.get());
            }
        }
    }
    if (auto text = load(ConfigsKey_MergeTilePage)) {
        _newGameBoard = *text;
        // Trailing line breaks of an edited file are not part of the board.
        while (!_newGameBoard.empty() &&
               (_newGameBoard.back() == '\n' || _newGameBoard.back() == '\r' || _newGameBoard.back() == ' ')) {
            // The emptiness test has to come first in the condition, since back() on an empty
            // string is undefined. Text made only of these characters ends up empty.
            _newGameBoard.pop_back();
        }
    }
}

void MergeConfig::ReadItems(const std::string& text) {
    JsonDataPtr root = ParseFile(ConfigsKey_MergeItemGroupCfg, text);
    // Points into the tree owned by root, so root has to stay in scope for the whole loop.
    const JsonElements* groups = root ? root->TryGetArray() : nullptr;
    if (groups == nullptr) {
        return;
    }
    for (const JsonDataPtr& group : *groups) {
        // A chain of unknown kind is registered too, but without rows: GetItemGroupCfg finds it
        // while GetItemCfg returns null for any level.
        AddItemGroup(ItemGroupCfg(group.get()));
    }
}

void MergeConfig::AddItemGroup(ItemGroupCfg group) {
    // Copied before the group is moved from. A repeated ID replaces the whole chain, with no
    // merging of levels, and keeps the earlier chain's place in the order.
    const ItemID id = group.ID;
    _itemGroups[id] = std::move(group);
}

void MergeConfig::ReadOrigins(const std::string& text) {
    JsonDataPtr root = ParseFile(ConfigsKey_ItemOriginCfg, text);
    const JsonElements* rows = root ? root->TryGetArray() : nullptr;
    if (rows == nullptr) {
        return;
    }
    for (const JsonDataPtr& row : *rows) {
        const auto id = static_cast<ItemID>(Json::TryToGetIntValue(row.get(), "ID"));
        const std::string origin = Json::TryToGetStringValue(row.get(), "OriginItem");
        std::vector<ItemID> sources;
        // A row with no origin text is still stored, so GetOriginID returns an empty list for it
        // and null only for an id without a row.
        if (!origin.empty()) {
            // The text lists chain ids joined by dashes: "12-7" gives the ids 12 and 7, in that
            // order.
            for (const std::string& piece : SplitText(origin, '-')) {
                sources.push_back(static_cast<ItemID>(VTString::IntValue(piece, 0)));
            }
        }
        _origins[id] = std::move(sources);
    }
}

void MergeConfig::ReadOrders(const std::string& text) {
    JsonDataPtr root = ParseFile(ConfigsKey_OrderCfg, text);
    // Unlike the item and origin files, this one needs an object at the root, holding three
    // separate arrays. Each may be absent without affecting the others.
    if (!root || !root->IsObject()) {
        return;
    }
    if (const JsonElements* rows = Json::TryToGetJsonArray(root.get(), OrderConfigKey_Order)) {
        for (const JsonDataPtr& row : *rows) {
            AddFixedOrder(OrderCfg(row.get()));
        }
    }
    if (const JsonElements* rows = Json::TryToGetJsonArray(root.get(), OrderConfigKey_Weight)) {
        for (const JsonDataPtr& row : *rows) {
            // When an item is listed twice, the later weight wins.
            _itemWeights[static_cast<ItemID>(Json::TryToGetIntValue(row.get(), ItemWeightCfgKey_ItemID))] =
                Json::TryToGetIntValue(row.get(), ItemWeightCfgKey_Weight);
        }
    }
    if (const JsonElements* rows = Json::TryToGetJsonArray(root.get(), OrderConfigKey_Level)) {
        for (const JsonDataPtr& row : *rows) {
            AddLevelCfg(LevelCfg(row.get()));
        }
    }
}

const ItemGroupCfg* MergeConfig::GetItemGroupCfg(ItemID id) const {
    auto it = _itemGroups.find(id);
    // The pointer refers to the map's own element, so it is usable only while this configuration
    // lives and the chain is not replaced.
    return it == _itemGroups.end() ? nullptr : &it->second;
}

ItemCfgPtr MergeConfig::GetItemCfg(ItemID id, ItemLevel level) const {
    const ItemGroupCfg* group = GetItemGroupCfg(id);
    return group ? group->GetItemCfg(level) : nullptr;
}

ItemType MergeConfig::GetItemType(ItemID id, ItemLevel level) const {
    // The storage id is decided before any lookup, so it has its type at every level even without
    // a row in the item file.
    if (id == ItemID::Storage) {
        return ItemType::Storage;
    }
    ItemCfgPtr cfg = GetItemCfg(id, level);
    return cfg ? cfg->Type : ItemType::None;
}

std::shared_ptr<const BoxCfg> MergeConfig::GetBoxCfg(ItemID id, ItemLevel level) const {
    ItemCfgPtr cfg = GetItemCfg(id, level);
    // Needs both the row's Type and its class to match. A row marked Box inside a Base chain was
    // built as a plain ItemCfg, so the cast gives null.
    return cfg && cfg->Type == ItemType::Box ? std::dynamic_pointer_cast<const BoxCfg>(cfg) : nullptr;
}

std::shared_ptr<const SourceCfg> MergeConfig::GetSourceCfg(ItemID id, ItemLevel level) const {
    ItemCfgPtr cfg = GetItemCfg(id, level);
    return cfg && cfg->Type == ItemType::Source ? std::dynamic_pointer_cast<const SourceCfg>(cfg) : nullptr;
}

std::shared_ptr<const CurrencyCfg> MergeConfig::GetCurrencyCfg(ItemID id, ItemLevel level) const {
    ItemCfgPtr cfg = GetItemCfg(id, level);
    return cfg && cfg->Type == ItemType::Currency ? std::dynamic_pointer_cast<const CurrencyCfg>(cfg) : nullptr;
}

ItemLevel MergeConfig::GetItemMaxLevel(ItemID id) const {
    const ItemGroupCfg* group = GetItemGroupCfg(id);
    return group ? group->MaxLevel : kNoLevel;
}

int32_t MergeConfig::GetOrderPrice(ItemID id, ItemLevel level) const {
    ItemCfgPtr cfg = GetItemCfg(id, level);
    return cfg ? cfg->OrderPrice : 0;
}

const std::vector<ItemID>* MergeConfig::GetOriginID(ItemID id) const {
    auto it = _origins.find(id);
    return it == _origins.end() ? nullptr : &it->second;
}

std::vector<ItemCfgPtr> MergeConfig::GetDropItemCfgs(ItemID id, ItemLevel level) const {
    std::vector<ItemCfgPtr> rows;
    if (id == ItemID::Storage) {
        return rows;
    }
    const std::vector<DropCfg>* drops = nullptr;
    if (auto box = GetBoxCfg(id, level)) {
        // Stays valid after the local pointer goes out of scope, because the row is still owned by
        // its chain in _itemGroups.
        drops = &box->DropCfgs;
    } else if (auto source = GetSourceCfg(id, level)) {
        drops = &source->DropCfgs;
    }
    if (drops == nullptr) {
        return rows;
    }
    for (const DropCfg& drop : *drops) {
        // Drops whose chain or level does not exist are skipped, so positions in the result may
        // not line up with DropCfgs. Repeated drops are kept.
        if (ItemCfgPtr cfg = GetItemCfg(drop.DropID, drop.DropLevel)) {
            rows.push_back(cfg);
        }
    }
    return rows;
}

int32_t MergeConfig::GetItemWeight(ItemID id) const {
    if (id == ItemID::None) {
        return 0;
    }
    auto it = _itemWeights.find(id);
    return it == _itemWeights.end() ? 0 : it->second;
}

std::vector<ItemID> MergeConfig::GetAllItemByType(ItemType type) const {
    std::vector<ItemID> ids;
    for (const auto& [id, group] : _itemGroups) {
        // Compares the chain's kind, not the Type of its rows, so a chain without rows is listed
        // as well.
        if (group.ItemType == type && std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<ItemID> MergeConfig::GetAllSellableSource() const {
    std::vector<ItemID> ids;
    for (const auto& [id, group] : _itemGroups) {
        if (group.ItemType != ItemType::Source || std::find(ids.begin(), ids.end(), id) != ids.end()) {
            continue;
        }
        // Level 1 alone decides for the whole chain: with StorePrice 0 at level 1 and 50 at level
        // 2, the source is left out.
        ItemCfgPtr first = group.GetItemCfg(1);
        if (first && !first->IsMidProduct && first->StorePrice > 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<ItemCfgPtr> MergeConfig::GetAllSellableBaseItem() const {
    std::vector<ItemCfgPtr> rows;
    for (const auto& [id, group] : _itemGroups) {
        if (group.ItemType != ItemType::Base) {
            continue;
        }
        for (const auto& [level, cfg] : group.ItemCfgs) {
            // Each level is judged by itself, so one chain can contribute several rows or none.
            // IsMidProduct plays no part here, unlike in GetAllSellableSource.
            if (cfg->StorePrice > 0 && std::find(rows.begin(), rows.end(), cfg) == rows.end()) {
                rows.push_back(cfg);
            }
        }
    }
    return rows;
}

const LevelCfg* MergeConfig::GetLevelCfg(int32_t levelKey) const {
    for (const auto& [key, level] : _levels) {
        // The map is keyed by Level(), not by this key, so the bands are scanned. Both ends are
        // included and the first match in table order wins where bands overlap. A band from 101 to
        // 205 matches album 2, rank 3, whose key is 203.
        if (level.LevelStart <= levelKey && levelKey <= level.LevelEnd) {
            return &level;
        }
    }
    return nullptr;
}

std::shared_ptr<const MergeAlbumCfg> MergeConfig::GetMergeAlbumCfg(int32_t albumID) const {
    auto it = _albums.find(albumID);
    return it == _albums.end() ? nullptr : it->second;
}

const FlashSaleCfg* MergeConfig::GetFlashSaleCfg(int32_t saleID) const {
    auto it = _flashSales.find(saleID);
    return it == _flashSales.end() ? nullptr : &it->second;
}

const FlashSaleProductCfg* MergeConfig::GetFlashSaleProductCfg(int32_t saleID, int32_t index) const {
    const FlashSaleCfg* sale = GetFlashSaleCfg(saleID);
    return sale ? sale->GetFlashSaleProductCfg(index) : nullptr;
}

int32_t MergeConfig::GetMaxFlashSaleIndex(int32_t saleID) const {
    const FlashSaleCfg* sale = GetFlashSaleCfg(saleID);
    // Equals the highest index GetFlashSaleProductCfg accepts; 0 for an unknown sale means a loop
    // from 1 does not run.
    return sale ? static_cast<int32_t>(sale->FlashSaleProductCfgs.size()) : 0;
}

}  // namespace lb::merge
