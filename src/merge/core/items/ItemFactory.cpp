/*
 * Turns a cell string, a row, another item or a chain and level into a record of the matching
 * class. Each path finds the kind first, from the configuration, the row or the source item, and
 * then switches on it, so a new kind has to be added to every switch here. Cell strings are the
 * only input that restores saved progress such as counts and timers; the other paths start boxes
 * and sources at full capacity. Callers must be ready for a null result.
 */
#include "merge/core/items/ItemFactory.h"

#include "engine/core/Diagnostics.h"
#include "framework/random/ExtensionsClass.h"
#include "framework/random/VTRandom.h"
#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"

namespace lb::merge {

ItemPtr ItemFactory::Create(std::string_view cellString) const {
    if (cellString.empty()) {
        return nullptr;
    }
    const std::vector<std::string> parts = SplitText(cellString, '#');
    const int64_t rawID = VTString::Int64Value(parts[0], 0);
    if (rawID == 0 || !IsDefinedItemID(rawID)) {
        return nullptr;
    }
    const auto id = static_cast<ItemID>(rawID);
    // Read once to learn the level, then build the kind with the row of that level.
    ItemData probe;
    // A plain ItemData is enough for this pass, since it skips the kind's own state and only the
    // level is needed.
    probe.Parse(cellString);
    ItemCfgPtr cfg = _config.GetItemCfg(id, probe.GetItemLevel());
    // The kind is asked for at level 1, whatever level the text names, so it does not depend on
    // the row looked up above.
    const ItemType kind = _config.GetItemType(id, 1);
    if (!cfg && kind != ItemType::Storage) {
        return nullptr;
    }
    switch (kind) {
        case ItemType::Base: {
            // Chain and level come from the row first; parsing then adds the lock and bubble
            // fields.
            auto item = std::make_shared<ItemData>(cfg);
            item->Parse(cellString);
            return item;
        }
        case ItemType::Source:
            return SourceItemData::FromCell(cfg, cellString);
        case ItemType::Currency:
            return CurrencyItemData::FromCell(cfg, cellString);
        case ItemType::Box:
            return BoxItemData::FromCell(cfg, cellString);
        case ItemType::Storage:
            return StorageItemData::FromCell(cfg, cellString);
        default:
            return nullptr;
    }
}

ItemPtr ItemFactory::Create(const ItemCfgPtr& cfg) const {
    if (!cfg) {
        return nullptr;
    }
    switch (cfg->Type) {
        case ItemType::Source:
            return std::make_shared<SourceItemData>(cfg);
        case ItemType::Currency:
            return std::make_shared<CurrencyItemData>(cfg);
        case ItemType::Box:
            return std::make_shared<BoxItemData>(cfg);
        case ItemType::Storage:
            return std::make_shared<StorageItemData>(cfg);
        case ItemType::Base:
            return std::make_shared<ItemData>(cfg);
        default:
            Diagnostics::Log(LogLevel::Warning, "ItemData Create Fail, unknow item type!~!~ ItemType: " +
                                                    std::to_string(static_cast<int>(cfg->Type)));
            // Unlike the other overloads, a row with an unhandled type still yields a plain item,
            // after a warning in the log.
            return std::make_shared<ItemData>(cfg);
    }
}

ItemPtr ItemFactory::Create(const ItemData& other) const {
    ItemCfgPtr cfg = _config.GetItemCfg(other.GetItemID(), other.GetItemLevel());
    // An empty item reports the type None and ends in the default branch, as does a locked one
    // without a row unless it is the storage item.
    switch (other.GetItemType()) {
        case ItemType::Base:
            return std::make_shared<ItemData>(other, cfg);
        case ItemType::Source:
            return std::make_shared<SourceItemData>(other, cfg);
        case ItemType::Currency:
            return std::make_shared<CurrencyItemData>(other, cfg);
        case ItemType::Box:
            // The drop count and countdown of the other box are not carried over; the constructor
            // sets a fresh, full one. Sources likewise get full capacity.
            return std::make_shared<BoxItemData>(other, cfg);
        case ItemType::Storage:
            return std::make_shared<StorageItemData>(other, cfg);
        default:
            return nullptr;
    }
}

ItemPtr ItemFactory::Create(ItemID id, ItemLevel level) const {
    ItemCfgPtr cfg = _config.GetItemCfg(id, level);
    switch (_config.GetItemType(id, level)) {
        case ItemType::Base:
            return std::make_shared<ItemData>(cfg, id, level, 0, 0, false);
        case ItemType::Source:
            return std::make_shared<SourceItemData>(cfg, id, level, 0, 0, false);
        case ItemType::Currency:
            return std::make_shared<CurrencyItemData>(cfg, id, level, 0, 0, false);
        case ItemType::Box:
            return std::make_shared<BoxItemData>(cfg, id, level, 0, 0, false);
        case ItemType::Storage:
            return std::make_shared<StorageItemData>(cfg, id, level, MergeCfgConstant::StorageItemRow,
                                                     MergeCfgConstant::StorageItemCol, false);
        default:
            return nullptr;
    }
}

ItemPtr ItemFactory::CreateEmpty(int32_t row, int32_t col) {
    // With no chain, no row and no lock, IsEmpty holds for this record, so it can stand for a free
    // tile.
    return std::make_shared<ItemData>(nullptr, ItemID::None, kNoLevel, row, col, false);
}

ItemPtr ItemFactory::CreateNextLevel(const ItemData& item) const {
    ItemPtr next = Create(item.GetItemID(), item.GetItemLevel() + 1);
    if (next) {
        // Create has placed the record at (0, 0), or at the storage tile, so the position is set
        // afterwards.
        next->SetTilePos(item.TilePos());
    }
    return next;
}

// The new record stays at (0, 0), so the caller must place it. The bubble flag keeps it from
// merging, and a source from producing, until FreeFromBubble is called. The storage kind has no
// case here and gives nothing.
ItemPtr ItemFactory::CreateBubbleData(const ItemData& item) const {
    const ItemID id = item.GetItemID();
    const ItemLevel level = item.GetItemLevel() + 1;
    ItemCfgPtr cfg = _config.GetItemCfg(id, level);
    switch (_config.GetItemType(id, level)) {
        case ItemType::Base:
            return std::make_shared<ItemData>(cfg, id, level, 0, 0, true);
        case ItemType::Source:
            return std::make_shared<SourceItemData>(cfg, id, level, 0, 0, true);
        case ItemType::Currency:
            return std::make_shared<CurrencyItemData>(cfg, id, level, 0, 0, true);
        case ItemType::Box:
            return std::make_shared<BoxItemData>(cfg, id, level, 0, 0, true);
        default:
            return nullptr;
    }
}

ItemCfgPtr ItemFactory::CreateRandomCfg(ItemType type) const {
    std::vector<ItemID> chains;
    if (type == ItemType::None) {
        for (ItemType kind : {ItemType::Base, ItemType::Box, ItemType::Currency, ItemType::Source}) {
            std::vector<ItemID> ids = _config.GetAllItemByType(kind);
            chains.insert(chains.end(), ids.begin(), ids.end());
        }
    } else {
        chains = _config.GetAllItemByType(type);
    }
    // Without this check the draw below would run on an empty list.
    if (chains.empty()) {
        return nullptr;
    }
    const ItemID id = ExtensionsClass::GetRandomItem(chains);
    // The chain is drawn first and the level second, within that chain's own maximum. A chain with
    // ten levels therefore has one entry in the first draw, just like a chain with two.
    const ItemLevel level = VTRandom::RandomIntBetween(1, _config.GetItemMaxLevel(id));
    // A level without a row can give null here; CreateRandomData passes that on, as Create accepts
    // a null row.
    return _config.GetItemCfg(id, level);
}

}  // namespace lb::merge
