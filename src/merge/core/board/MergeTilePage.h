#pragma once
// The merge board record: which item stands on each of the 7 x 9 tiles, the highest free sources of each
// chain, the operations the board controller changes it with, and the board string it is saved as (rows
// joined by "-", cells by ","). Items are shared: a view, a panel or an order may hold one after it has left
// the board, while the highest-sources table only ever refers to items still standing on it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>
#include <glm/vec2.hpp>

#include "merge/core/items/ItemData.h"

namespace lb::merge {

class MergeConfig;

struct MergeTileConstant {
    static constexpr int32_t MaxRow = 7;
    static constexpr int32_t MaxCol = 9;
    static constexpr float TileSize = 1.34f;
    static constexpr float TileBorderSize = 0.22f;
};

// Where a tile lies in the board's plane (origin at the centre of tile (3, 4), y up) and which tile a point
// falls on.
struct MergeTilePos {
    static glm::vec2 GetTilePosition(int32_t row, int32_t col);
    // May lie outside the board.
    static TilePos GetTilePos(glm::vec2 point, glm::vec2 frameSize);
    static glm::vec2 PageContentSize() {
        return {MergeTileConstant::MaxCol * MergeTileConstant::TileSize,
                MergeTileConstant::MaxRow * MergeTileConstant::TileSize};
    }
    static bool IsTilePosInvalid(const TilePos& pos) { return !IsOnBoard(pos.Row, pos.Col); }
    static bool IsOnBoard(int32_t row, int32_t col) {
        return row >= 0 && row < MergeTileConstant::MaxRow && col >= 0 && col < MergeTileConstant::MaxCol;
    }
};

class MergeTilePage {
  public:
    MergeTilePage() = default;
    MergeTilePage(const MergeConfig& config, std::string_view boardString);

    // Tile key to item, in the order of first insertion.
    const tsl::ordered_map<int32_t, ItemPtr>& ItemDatas() const { return _items; }
    // For each source chain, the free sources of the highest level on the board.
    std::vector<ItemPtr> MaxLevelItems(ItemID chain) const;
    // The level of the highest free source of the chain, 0 when none stands on the board.
    ItemLevel MaxSourceLevel(ItemID chain) const;

    bool IsFull() const;
    ItemPtr GetItemData(int32_t row, int32_t col) const;
    ItemPtr GetItemData(int32_t key) const;
    // Stores a non-empty item under its own tile, replacing what was there.
    void SetItem(const ItemPtr& item);
    void RemoveItem(const ItemPtr& item);
    void ExchangeItem(const ItemPtr& from, const ItemPtr& to);
    // Both items are mergeable and the chain has a next level (a gap in the levels would lose both).
    bool CanMergeItems(const MergeConfig& config, const ItemData& from, const ItemData& to) const;
    // Replaces both items by the next level on to's tile; the new item, or nothing (and no change) when the
    // pair cannot merge.
    ItemPtr MergeItem(const MergeConfig& config, const ItemPtr& from, const ItemPtr& to);
    void SetMaxLevelItems(const ItemPtr& item);
    bool IsUndeletableSourceItem(const ItemData& item) const;
    // Places the item on the first empty tile in reading order.
    bool TryAddItem(const ItemPtr& item);
    // Every stored item counts as met by the player (the new-game board's items).
    void InitCollectedElements(class MergeData& root) const;
    void ClearItems();
    void Clear() {}

    void Parse(const MergeConfig& config, std::string_view boardString);
    std::string CreateCfgString() const;

    // The storage item at (6, 0), kept there by every read of a board string.
    std::shared_ptr<class StorageItemData> GetStorageItem() const;

    // Free tiles: none stored or an empty item.
    bool IsTileFree(int32_t row, int32_t col) const;
    // First free tile in reading order.
    std::optional<TilePos> GetEmptyPos() const;
    // The first free tile of ring `ring` around the centre, walked clockwise from the ring's top-left corner.
    std::optional<TilePos> GetSpiralPos(TilePos centre, int32_t ring) const;
    // The nearest free tile by rings; only the 8 neighbours unless checkAll.
    std::optional<TilePos> GetSpawnPos(TilePos centre, bool checkAll) const;
    // A merge on the tile lowers sealed neighbours (above, below, left, right) to lock level 1; the items
    // lowered, in that order.
    std::vector<ItemPtr> NearbyMergeItemUnlock(int32_t row, int32_t col);

  private:
    void PruneMaxLevelItems(ItemID chain) const;

    tsl::ordered_map<int32_t, ItemPtr> _items;
    // Weak: an item that leaves the board by any road never stays counted.
    mutable tsl::ordered_map<ItemID, std::vector<std::weak_ptr<ItemData>>> _maxLevelItems;
};

}  // namespace lb::merge
