#pragma once
// Builds the record of the right kind for a chain and level, a configuration row, another item or a cell
// string. Every result is a new record owned by the caller, or nothing.

#include <string_view>

#include "merge/core/items/ItemData.h"

namespace lb::merge {

class MergeConfig;

class ItemFactory {
  public:
    explicit ItemFactory(const MergeConfig& config) : _config(config) {}

    // Nothing for an empty text, an undefined chain, or a chain and level without a row (such an item could
    // never be drawn, merged or sold; a locked one would block its tile for ever).
    ItemPtr Create(std::string_view cellString) const;
    ItemPtr Create(const ItemCfgPtr& cfg) const;
    // A copy of the same kind; nothing for an empty item.
    ItemPtr Create(const ItemData& other) const;
    // At (0, 0), or at the storage tile for the storage chain.
    ItemPtr Create(ItemID id, ItemLevel level) const;
    static ItemPtr CreateEmpty(int32_t row, int32_t col);
    // The next level at the item's position; nothing past the chain's last row.
    ItemPtr CreateNextLevel(const ItemData& item) const;
    // The next level, marked as a bubble.
    ItemPtr CreateBubbleData(const ItemData& item) const;
    // A random row of a kind (None: base, box, currency and source chains).
    ItemCfgPtr CreateRandomCfg(ItemType type) const;
    ItemPtr CreateRandomData(ItemType type) const { return Create(CreateRandomCfg(type)); }

  private:
    const MergeConfig& _config;
};

}  // namespace lb::merge
