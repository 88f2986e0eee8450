/*
 * Keeps the stored items as a stack of "id+level" strings and turns the top one back into a board
 * item when it is asked for. Entries come in through AddStorageItem or ParseChildCfg, and both let
 * only storable ones pass. Giving an item out takes two steps: Spawn builds it from the top entry
 * and leaves the entry in place, then DidSpawnItem removes it. The currency items at the end share
 * only the way they are read from a cell.
 */
#include "merge/core/items/StorageItemData.h"

#include "framework/text/VTString.h"
#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemFactory.h"

namespace lb::merge {

namespace {

struct StoredEntry {
    ItemID id = ItemID::None;
    ItemLevel level = kNoLevel;
};

// "5001+3"; nothing for an entry of fewer than two pieces.
std::optional<StoredEntry> ReadEntry(const std::string& entry) {
    // Pieces after the second are ignored, so "5001+3+9" reads as id 5001, level 3.
    const std::vector<std::string> pieces = SplitText(entry, '+');
    if (pieces.size() < 2) {
        return std::nullopt;
    }
    return StoredEntry{static_cast<ItemID>(VTString::IntValue(pieces[0], 0)), VTString::IntValue(pieces[1], 0)};
}

// Only entries that name a chain and a level are kept; anything else could never come out again, and a
// negative level would carry the board's row separator into the save.
bool IsStorableEntry(const std::string& entry) {
    std::optional<StoredEntry> read = ReadEntry(entry);
    return read && read->id != ItemID::None && IsDefinedItemID(ToInt(read->id)) && read->level >= 1 &&
           read->level <= kMaxItemLevel;
}

}  // namespace

StorageItemData::StorageItemData(ItemCfgPtr cfg) : ItemData(std::move(cfg)) {
    ForceStoragePos();
}

StorageItemData::StorageItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble)
    : ItemData(std::move(cfg), id, level, row, col, isBubble) {}

StorageItemData::StorageItemData(const ItemData& other, ItemCfgPtr cfg) : ItemData(other, std::move(cfg)) {
    ForceStoragePos();
}

std::shared_ptr<StorageItemData> StorageItemData::FromCell(ItemCfgPtr cfg, std::string_view text) {
    auto item = std::make_shared<StorageItemData>(nullptr);
    // Parse runs while the item still has no config row; the row is attached afterwards. The
    // position is forced last, so that whatever Parse set cannot move the item off the storage
    // tile.
    item->Parse(text);
    item->_cfg = std::move(cfg);
    item->ForceStoragePos();
    return item;
}

void StorageItemData::ForceStoragePos() {
    _tilePos = {MergeCfgConstant::StorageItemRow, MergeCfgConstant::StorageItemCol};
}

// An entry that is not storable is dropped without a sign to the caller. The pending list gets its
// own copy of the entry, so clearing it in SyncStorageItem leaves the stored items untouched.
void StorageItemData::AddStorageItem(ItemID id, ItemLevel level, bool animated) {
    const std::string entry = std::to_string(ToInt(id)) + "+" + std::to_string(level);
    if (!IsStorableEntry(entry)) {
        return;
    }
    if (!_holdItems) {
        _holdItems.emplace();
    }
    _holdItems->push_back(entry);
    if (animated) {
        if (!_pendingItems) {
            _pendingItems.emplace();
        }
        _pendingItems->push_back(entry);
    }
}

// Looks at the top without removing it when it builds, but is no pure read: each top entry that
// yields no item is popped and the save requested, until one builds or the stack is empty.
// CanSpawn and Spawn both come through here, so even asking CanSpawn can shorten the stack.
ItemPtr StorageItemData::GetLastStorageItem(ItemHost& host) {
    const ItemFactory factory(host.Config());
    while (_holdItems && !_holdItems->empty()) {
        std::optional<StoredEntry> entry = ReadEntry(_holdItems->back());
        if (entry) {
            if (ItemPtr item = factory.Create(entry->id, entry->level)) {
                return item;
            }
        }
        // An entry of a chain that no longer exists would hide everything stored below it for ever.
        _holdItems->pop_back();
        host.SaveMergeNow();
    }
    return nullptr;
}

// The count without the entries still waiting to be shown: 5 stored with 2 pending gives 3.
int32_t StorageItemData::GetTempStorageCount() const {
    const int32_t pending = _pendingItems ? static_cast<int32_t>(_pendingItems->size()) : 0;
    return GetStorageCount() - pending;
}

std::optional<std::vector<ItemPtr>> StorageItemData::GetAnimationHoldItems(ItemHost& host) const {
    if (!_pendingItems) {
        return std::nullopt;
    }
    const ItemFactory factory(host.Config());
    std::vector<ItemPtr> items;
    for (const std::string& entry : *_pendingItems) {
        std::optional<StoredEntry> read = ReadEntry(entry);
        if (!read) {
            continue;
        }
        // A pending entry that builds no item is skipped but stays pending, so the result can be
        // shorter than the pending list, or empty.
        if (ItemPtr item = factory.Create(read->id, read->level)) {
            items.push_back(item);
        }
    }
    return items;
}

bool StorageItemData::CanSpawn(ItemHost& host) {
    return GetLastStorageItem(host) != nullptr;
}

ItemPtr StorageItemData::Spawn(ItemHost& host) {
    return GetLastStorageItem(host);
}

// Must follow each Spawn whose item was used; without it the next Spawn builds the same entry
// again.
void StorageItemData::DidSpawnItem(ItemHost&) {
    if (_holdItems && !_holdItems->empty()) {
        _holdItems->pop_back();
    }
}

// Two entries are written as "1:5001+3*5002+1", the top one last. Pending entries are not written,
// so a loaded item has nothing waiting to be shown.
std::string StorageItemData::CreateChildCfgString() const {
    if (!_holdItems) {
        return {};
    }
    return std::string(HoldItemsKey) + ":" + JoinText(*_holdItems, "*", [](const std::string& e) { return e; });
}

void StorageItemData::ParseChildCfg(std::string_view text) {
    for (const std::string& part : SplitText(text, '|')) {
        const std::vector<std::string> pieces = SplitText(part, ':');
        if (pieces.size() < 2 || pieces[0] != HoldItemsKey) {
            continue;
        }
        if (pieces[1].empty()) {
            _holdItems.reset();
            return;
        }
        // Starts a fresh list, so entries held before are replaced, not added to. If every entry
        // is refused, the list exists but is empty, which GetStorageCount reports as 0, the same
        // as no list.
        _holdItems.emplace();
        for (const std::string& entry : SplitText(pieces[1], '*')) {
            if (IsStorableEntry(entry)) {
                _holdItems->push_back(entry);
            }
        }
    }
}

std::shared_ptr<CurrencyItemData> CurrencyItemData::FromCell(ItemCfgPtr cfg, std::string_view text) {
    auto item = std::make_shared<CurrencyItemData>(nullptr);
    item->Parse(text);
    item->_cfg = std::move(cfg);
    return item;
}

std::vector<ItemInfoLine> CurrencyItemData::GetItemInfoText(ItemHost& host) {
    std::vector<ItemInfoLine> lines = ItemData::GetItemInfoText(host);
    // Other ids get only the base lines. The amount shown is 0 when the item has no currency row.
    if (_itemID == ItemID::Cash) {
        lines.push_back(ItemInfoLine{"Mainmenu.info_8", Currency(), true});
    } else if (_itemID == ItemID::Energy) {
        lines.push_back(ItemInfoLine{"Mainmenu.info_7", Currency(), true});
    }
    return lines;
}

}  // namespace lb::merge
