#pragma once
// The one storage item at row 6, column 0, which holds items won or bought outside the board and gives back
// the one put in last at each tap; and the currency items (energy and cash) that lie on the board.

#include <optional>
#include <vector>

#include "merge/core/items/ItemData.h"

namespace lb::merge {

class StorageItemData : public ItemData {
  public:
    static constexpr const char* HoldItemsKey = "1";

    // At the storage tile.
    explicit StorageItemData(ItemCfgPtr cfg);
    // At the given position.
    StorageItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble);
    StorageItemData(const ItemData& other, ItemCfgPtr cfg);
    static std::shared_ptr<StorageItemData> FromCell(ItemCfgPtr cfg, std::string_view text);

    // Stores a chain and level on top; with `animated` the entry also waits to be shown flying in.
    void AddStorageItem(ItemID id, ItemLevel level, bool animated);
    void AddStorageItem(const ItemData& item, bool animated) {
        AddStorageItem(item.GetItemID(), item.GetItemLevel(), animated);
    }
    void SyncStorageItem() { _pendingItems.reset(); }
    // A new item of the top entry; entries that no longer build an item are dropped on the way.
    ItemPtr GetLastStorageItem(ItemHost& host);
    int32_t GetStorageCount() const { return _holdItems ? static_cast<int32_t>(_holdItems->size()) : 0; }
    int32_t GetTempStorageCount() const;
    // One item per pending entry, or nothing without pending entries.
    std::optional<std::vector<ItemPtr>> GetAnimationHoldItems(ItemHost& host) const;
    const std::optional<std::vector<std::string>>& HoldItems() const { return _holdItems; }

    bool CanSpawn(ItemHost& host) override;
    ItemPtr Spawn(ItemHost& host) override;
    void DidSpawnItem(ItemHost& host) override;
    std::string CreateChildCfgString() const override;
    void ParseChildCfg(std::string_view text) override;

  private:
    void ForceStoragePos();

    std::optional<std::vector<std::string>> _holdItems;
    std::optional<std::vector<std::string>> _pendingItems;
};

class CurrencyItemData : public ItemData {
  public:
    using ItemData::ItemData;
    static std::shared_ptr<CurrencyItemData> FromCell(ItemCfgPtr cfg, std::string_view text);

    const merge::CurrencyCfg* CurrencyCfg() const { return dynamic_cast<const merge::CurrencyCfg*>(_cfg.get()); }
    int32_t Currency() const {
        const merge::CurrencyCfg* cfg = CurrencyCfg();
        return cfg ? cfg->Currency : 0;
    }
    std::vector<ItemInfoLine> GetItemInfoText(ItemHost& host) override;
};

}  // namespace lb::merge
