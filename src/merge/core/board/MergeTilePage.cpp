/*
 * Keeps the board as a map from tile key to item, with a second table of weak references to the
 * highest unlocked sources of each chain. SetItem and RemoveItem update both, and the exchange,
 * merge and add operations are built on them. An item carries its own tile and its key follows
 * from it, so a position may change only while the item is out of the map. Reads of the source
 * table prune it first, which covers items that were replaced, locked or moved without going
 * through RemoveItem. Parse and CreateCfgString turn the board string into items and back.
 */
#include "merge/core/board/MergeTilePage.h"

#include <algorithm>
#include <cmath>

#include "merge/core/config/MergeCfgConstant.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeText.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

// Columns grow to the right and rows downward: tile (0, 0) lies at (-5.36, 4.02) and tile (6, 0)
// at (-5.36, -4.02).
glm::vec2 MergeTilePos::GetTilePosition(int32_t row, int32_t col) {
    return {static_cast<float>(col - 4) * MergeTileConstant::TileSize,
            static_cast<float>(3 - row) * MergeTileConstant::TileSize};
}

// Measures from the frame's top-left corner, with the point given from its centre. For a 12.06 x
// 9.38 frame, point (0, 0) gives row floor(3.5) = 3 and column floor(4.5) = 4. Flooring, unlike a
// plain cast, turns a point just left of the frame into column -1 instead of 0.
TilePos MergeTilePos::GetTilePos(glm::vec2 point, glm::vec2 frameSize) {
    const auto row = static_cast<int32_t>(std::floor((point.y - frameSize.y / 2) / -MergeTileConstant::TileSize));
    const auto col = static_cast<int32_t>(std::floor((point.x + frameSize.x / 2) / MergeTileConstant::TileSize));
    return TilePos(row, col);
}

MergeTilePage::MergeTilePage(const MergeConfig& config, std::string_view boardString) {
    Parse(config, boardString);
}

bool MergeTilePage::IsTileFree(int32_t row, int32_t col) const {
    ItemPtr item = GetItemData(row, col);
    return !item || item->IsEmpty();
}

bool MergeTilePage::IsFull() const {
    for (int32_t row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int32_t col = 0; col < MergeTileConstant::MaxCol; ++col) {
            if (IsTileFree(row, col)) {
                return false;
            }
        }
    }
    return true;
}

ItemPtr MergeTilePage::GetItemData(int32_t row, int32_t col) const {
    return GetItemData(TilePos::GetKey(row, col));
}

ItemPtr MergeTilePage::GetItemData(int32_t key) const {
    auto it = _items.find(key);
    return it == _items.end() ? nullptr : it->second;
}

// The item's tile must be set beforehand, as it supplies the key. Empty items are ignored, so this
// cannot be used to clear a tile. A source replaced here may linger in the source table until the
// next prune finds another item on its tile.
void MergeTilePage::SetItem(const ItemPtr& item) {
    if (!item || item->IsEmpty()) {
        return;
    }
    _items[item->Key()] = item;
    SetMaxLevelItems(item);
}

void MergeTilePage::SetMaxLevelItems(const ItemPtr& item) {
    if (!item || item->GetItemType() != ItemType::Source || item->IsLocked()) {
        return;
    }
    auto it = _maxLevelItems.find(item->GetItemID());
    // tsl::ordered_map gives read-only access through the iterator's second, so changes to the
    // list go through it.value().
    if (it == _maxLevelItems.end()) {
        _maxLevelItems[item->GetItemID()] = {item};
        return;
    }
    auto& list = it.value();
    // Expired entries must go first, because the level tests below dereference front().lock().
    std::erase_if(list, [](const std::weak_ptr<ItemData>& e) { return e.expired(); });
    for (const auto& entry : list) {
        if (entry.lock() == item) {
            return;
        }
    }
    // The list holds one level at a time. With two sources of level 3 listed, another level 3
    // joins them, a level 4 replaces both and a level 2 is ignored.
    if (list.empty() || list.front().lock()->GetItemLevel() == item->GetItemLevel()) {
        list.push_back(item);
    } else if (list.front().lock()->GetItemLevel() < item->GetItemLevel()) {
        list = {item};
    }
}

void MergeTilePage::PruneMaxLevelItems(ItemID chain) const {
    auto it = _maxLevelItems.find(chain);
    if (it == _maxLevelItems.end()) {
        return;
    }
    auto& list = it.value();
    const size_t before = list.size();
    // An entry survives if its item is alive, unlocked and still the one stored at its own tile.
    std::erase_if(list, [this](const std::weak_ptr<ItemData>& entry) {
        ItemPtr item = entry.lock();
        return !item || GetItemData(item->Key()) != item || item->IsLocked();
    });
    // Rescans just when this prune took the last entry; a list that was already empty is not
    // searched again on every read.
    if (list.empty() && before > 0) {
        // Fall back to the highest free sources still on the board.
        auto* self = const_cast<MergeTilePage*>(this);
        // SetMaxLevelItems writes to the mutable source table and leaves _items alone, so this
        // loop's iterators stay valid and the const caller sees the same board.
        for (const auto& [key, item] : _items) {
            if (item->GetItemID() == chain) {
                self->SetMaxLevelItems(item);
            }
        }
    }
}

std::vector<ItemPtr> MergeTilePage::MaxLevelItems(ItemID chain) const {
    PruneMaxLevelItems(chain);
    std::vector<ItemPtr> result;
    auto it = _maxLevelItems.find(chain);
    if (it != _maxLevelItems.end()) {
        for (const auto& entry : it->second) {
            if (ItemPtr item = entry.lock()) {
                result.push_back(item);
            }
        }
    }
    return result;
}

ItemLevel MergeTilePage::MaxSourceLevel(ItemID chain) const {
    std::vector<ItemPtr> items = MaxLevelItems(chain);
    // The front speaks for the whole list, since SetMaxLevelItems lists sources of equal level
    // together.
    return items.empty() ? kNoLevel : items.front()->GetItemLevel();
}

void MergeTilePage::RemoveItem(const ItemPtr& item) {
    if (!item) {
        return;
    }
    auto it = _items.find(item->Key());
    // Compares the item itself, not just the key, so removing one whose tile has since been taken
    // leaves the newcomer in place.
    if (it != _items.end() && it->second == item) {
        _items.erase(it);
    }
    if (item->GetItemType() != ItemType::Source) {
        return;
    }
    auto listIt = _maxLevelItems.find(item->GetItemID());
    if (listIt == _maxLevelItems.end()) {
        return;
    }
    auto& list = listIt.value();
    const size_t before = list.size();
    std::erase_if(list, [&item](const std::weak_ptr<ItemData>& e) {
        ItemPtr held = e.lock();
        return !held || held == item;
    });
    // When the last of the top level goes, the next level down takes over: removing the one level
    // 5 beside sources of level 4, 4 and 2 leaves the two of level 4. The item has to be out of
    // _items by now, or the scan would list it again.
    if (list.empty() && before > 0) {
        for (const auto& [key, other] : _items) {
            if (other->GetItemID() == item->GetItemID()) {
                SetMaxLevelItems(other);
            }
        }
    }
}

void MergeTilePage::ExchangeItem(const ItemPtr& from, const ItemPtr& to) {
    if (!from || !to) {
        return;
    }
    // Both are removed under their old keys before either position changes, and both positions are
    // set before either is stored. Moving one earlier would make RemoveItem look at the wrong
    // tile. The pair ends up last in the map's insertion order.
    RemoveItem(from);
    RemoveItem(to);
    const TilePos fromPos = from->TilePos();
    from->SetTilePos(to->TilePos());
    to->SetTilePos(fromPos);
    SetItem(from);
    SetItem(to);
}

bool MergeTilePage::CanMergeItems(const MergeConfig& config, const ItemData& from, const ItemData& to) const {
    return from.CanMerge(to) && config.GetItemCfg(to.GetItemID(), to.GetItemLevel() + 1) != nullptr;
}

ItemPtr MergeTilePage::MergeItem(const MergeConfig& config, const ItemPtr& from, const ItemPtr& to) {
    if (!from || !to || !CanMergeItems(config, *from, *to)) {
        return nullptr;
    }
    ItemPtr next = ItemFactory(config).CreateNextLevel(*to);
    if (!next) {
        return nullptr;
    }
    // The next item exists before anything is removed, so a failed creation leaves the board as it
    // was. For two level 4 sources at the top, the list falls back to lower sources during the
    // removals and SetItem then raises it to level 5.
    RemoveItem(from);
    RemoveItem(to);
    SetItem(next);
    return next;
}

// True for a source among the highest of its chain, unless it is at max level and has an equal
// beside it. Two sources of the top level can thus each be deleted until one is left, while below
// max level every listed one is kept. Mid products and items without a config are never protected.
bool MergeTilePage::IsUndeletableSourceItem(const ItemData& item) const {
    if (item.GetItemType() != ItemType::Source || !item.ItemCfg() || item.ItemCfg()->IsMidProduct) {
        return false;
    }
    std::vector<ItemPtr> list = MaxLevelItems(item.GetItemID());
    const bool listed = std::any_of(list.begin(), list.end(), [&item](const ItemPtr& e) { return e.get() == &item; });
    if (!listed) {
        return false;
    }
    return !item.IsMaxLevel() || list.size() == 1;
}

bool MergeTilePage::TryAddItem(const ItemPtr& item) {
    if (!item) {
        return false;
    }
    std::optional<TilePos> pos = GetEmptyPos();
    if (!pos) {
        return false;
    }
    // The tile has to be set before SetItem, which files the item under it.
    item->SetTilePos(*pos);
    SetItem(item);
    return true;
}

void MergeTilePage::InitCollectedElements(MergeData& root) const {
    for (const auto& [key, item] : _items) {
        root.CheckCollectNewItem(*item);
    }
}

// The storage item goes too, so GetStorageItem returns null until a new one is stored.
void MergeTilePage::ClearItems() {
    _items.clear();
    _maxLevelItems.clear();
}

// Adds to what is already stored and does not clear first. An empty string returns at once, before
// the storage step at the end.
void MergeTilePage::Parse(const MergeConfig& config, std::string_view boardString) {
    if (boardString.empty()) {
        return;
    }
    const ItemFactory factory(config);
    const std::vector<std::string> rows = SplitText(boardString, '-');
    // Cells beyond the 7 x 9 grid are not part of the board.
    for (size_t r = 0; r < rows.size() && r < MergeTileConstant::MaxRow; ++r) {
        const std::vector<std::string> cells = SplitText(rows[r], ',');
        for (size_t c = 0; c < cells.size() && c < MergeTileConstant::MaxCol; ++c) {
            ItemPtr item = factory.Create(cells[c]);
            if (!item) {
                continue;
            }
            item->SetPosRow(static_cast<int32_t>(r));
            item->SetPosCol(static_cast<int32_t>(c));
            // Written directly, without SetItem's test for empty items; IsTileFree counts a tile
            // holding an empty item as free.
            _items[item->Key()] = item;
            SetMaxLevelItems(item);
        }
    }
    ItemPtr storage = GetItemData(MergeCfgConstant::StorageItemRow, MergeCfgConstant::StorageItemCol);
    // Anything else on the storage tile gives way to a fresh storage item. No position is set
    // here, so the factory has to supply the storage tile for GetStorageItem to find it.
    if (!storage || !std::dynamic_pointer_cast<StorageItemData>(storage)) {
        if (ItemPtr fresh = factory.Create(ItemID::Storage, 1)) {
            _items[fresh->Key()] = fresh;
        }
    }
}

std::string MergeTilePage::CreateCfgString() const {
    std::string text;
    for (int32_t row = 0; row < MergeTileConstant::MaxRow; ++row) {
        if (row > 0) {
            text += '-';
        }
        for (int32_t col = 0; col < MergeTileConstant::MaxCol; ++col) {
            if (col > 0) {
                text += ',';
            }
            ItemPtr item = GetItemData(row, col);
            // A free tile writes nothing between its commas, so each row has 8 commas and the
            // board 6 dashes, and a cell's place alone gives its tile.
            if (item && !item->IsEmpty()) {
                text += item->CreateCfgString();
            }
        }
    }
    return text;
}

std::shared_ptr<StorageItemData> MergeTilePage::GetStorageItem() const {
    return std::dynamic_pointer_cast<StorageItemData>(
        GetItemData(MergeCfgConstant::StorageItemRow, MergeCfgConstant::StorageItemCol));
}

std::optional<TilePos> MergeTilePage::GetEmptyPos() const {
    for (int32_t row = 0; row < MergeTileConstant::MaxRow; ++row) {
        for (int32_t col = 0; col < MergeTileConstant::MaxCol; ++col) {
            if (IsTileFree(row, col)) {
                return TilePos{row, col};
            }
        }
    }
    return std::nullopt;
}

std::optional<TilePos> MergeTilePage::GetSpiralPos(TilePos centre, int32_t ring) const {
    // On a board 9 columns wide no tile is more than 8 away from another.
    if (ring < 1 || ring > 8) {
        return std::nullopt;
    }
    const TilePos start(centre.Row - ring, centre.Col - ring);
    TilePos cell = start;
    int32_t rowStep = 0;
    int32_t colStep = 1;
    // Steps before testing, so the top-left corner is tested last. Around (3, 4), ring 1 begins at
    // (2, 4), goes on to (2, 5) and (3, 5), and ends at (2, 3).
    do {
        cell.Row += rowStep;
        cell.Col += colStep;
        const int32_t dr = cell.Row - centre.Row;
        const int32_t dc = cell.Col - centre.Col;
        // On a ring the two distances are equal only at the corners, and their signs tell which
        // corner it is and where to turn.
        if (std::abs(dr) == std::abs(dc)) {
            if (dr < 0 && dc < 0) {
                rowStep = 0, colStep = 1;
            } else if (dr < 0 && dc > 0) {
                rowStep = 1, colStep = 0;
            } else if (dr > 0 && dc > 0) {
                rowStep = 0, colStep = -1;
            } else if (dr > 0 && dc < 0) {
                rowStep = -1, colStep = 0;
            }
        }
        // Cells off the board are walked over, not treated as the end, so a ring cut by the edge
        // is still searched in full.
        if (MergeTilePos::IsOnBoard(cell.Row, cell.Col) && IsTileFree(cell.Row, cell.Col)) {
            return cell;
        }
    } while (!(cell == start));
    return std::nullopt;
}

std::optional<TilePos> MergeTilePage::GetSpawnPos(TilePos centre, bool checkAll) const {
    if (!MergeTilePos::IsOnBoard(centre.Row, centre.Col)) {
        return std::nullopt;
    }
    // The distance to the farthest edge, with 6 and 8 as the last row and column: 4 rings from (3,
    // 4), 8 from (6, 0). The centre tile itself is not a candidate.
    const int32_t rings =
        checkAll ? std::max(std::max(6 - centre.Row, centre.Row), std::max(8 - centre.Col, centre.Col)) : 1;
    for (int32_t ring = 1; ring <= rings; ++ring) {
        if (auto pos = GetSpiralPos(centre, ring)) {
            return pos;
        }
    }
    return std::nullopt;
}

std::vector<ItemPtr> MergeTilePage::NearbyMergeItemUnlock(int32_t row, int32_t col) {
    std::vector<ItemPtr> freed;
    const TilePos neighbours[] = {TilePos(row - 1, col), TilePos(row + 1, col), TilePos(row, col - 1),
                                  TilePos(row, col + 1)};
    for (const TilePos& pos : neighbours) {
        if (!MergeTilePos::IsOnBoard(pos.Row, pos.Col)) {
            continue;
        }
        ItemPtr item = GetItemData(pos.Row, pos.Col);
        // Items at any other lock level are left alone, so a neighbour already lowered to 1 is not
        // lowered again by the next merge.
        if (item && item->LockLevel() == ItemLockLevel::Lv2) {
            item->SetLockLevel(1);
            freed.push_back(item);
        }
    }
    return freed;
}

}  // namespace lb::merge
