#pragma once
// Every item on the merge board, in the inventory or waiting for a buy-back. The kinds (sources, boxes, the
// storage item, currencies) override the operations that differ; all of them are built by ItemFactory and
// written and read as one cell string ("5001#1=3", "1001#1=2#b=2:8").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeTypes.h"
#include "merge/core/items/ItemHost.h"
#include "puzzle/model/core/TilePos.h"

namespace lb::merge {

// One line of an item's description: a text key of the merge text file, filled with a number when it has one.
struct ItemInfoLine {
    std::string Key;
    int32_t Value = 0;
    bool HasValue = false;
};

class ItemBase {
  public:
    virtual ~ItemBase() = default;

    ItemID GetItemID() const { return _itemID; }
    ItemLevel GetItemLevel() const { return _itemLevel; }
    ItemLockLevel LockLevel() const { return _lockLevel; }
    bool IsLocked() const { return _lockLevel != ItemLockLevel::None; }
    bool IsBubble() const { return _isBubble; }
    void SetLockLevel(int32_t level);

    const lb::TilePos& TilePos() const { return _tilePos; }
    int32_t Row() const { return _tilePos.Row; }
    int32_t Col() const { return _tilePos.Col; }
    int32_t Key() const { return _tilePos.Key(); }
    virtual bool IsEmpty() const { return _lockLevel == ItemLockLevel::None && _itemID == ItemID::None; }

  protected:
    lb::TilePos _tilePos;
    ItemID _itemID = ItemID::None;
    ItemLevel _itemLevel = 1;
    ItemLockLevel _lockLevel = ItemLockLevel::None;
    bool _isBubble = false;
};

class ItemData;
using ItemPtr = std::shared_ptr<ItemData>;

class ItemData : public ItemBase {
  public:
    static constexpr const char* ItemLevelCfgKey = "1";
    static constexpr const char* ItemLockLevelCfgKey = "2";
    static constexpr const char* ItemIsBubbleCfgKey = "3";
    static constexpr const char* ItemBubbleShowTimeCfgKey = "4";
    static constexpr const char* BoxItemCfgKey = "a";
    static constexpr const char* SourceItemCfgKey = "b";
    static constexpr const char* StorageItemCfgKey = "c";

    ItemData() = default;
    ItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble);
    // A row's item at (0, 0), free; without a row only the position is set.
    explicit ItemData(ItemCfgPtr cfg);
    // A copy of another item's chain, level, lock and position; never a bubble, not sold.
    explicit ItemData(const ItemData& other, ItemCfgPtr cfg);

    const ItemCfgPtr& ItemCfg() const { return _cfg; }
    merge::AnimationStatus AnimationStatus() const { return _animationStatus; }
    void SetAnimationStatus(merge::AnimationStatus status) { _animationStatus = status; }
    bool IsSold() const { return _isSold; }
    bool IsMaxLevel() const { return _cfg && _itemLevel == _cfg->MaxLevel; }
    ItemType GetItemType() const;
    double BubbleShowTime() const { return _bubbleShowTime; }

    // False when locked, or when no row exists for the chain and level.
    bool IsEmpty() const override;

    void SetTilePos(const lb::TilePos& pos) { _tilePos = pos; }
    void SetTilePos(int32_t row, int32_t col) { _tilePos = {row, col}; }
    void SetPosRow(int32_t row) { _tilePos.Row = row; }
    void SetPosCol(int32_t col) { _tilePos.Col = col; }
    virtual bool IsMoveable() const;
    virtual bool IsSelectable() const { return _animationStatus == merge::AnimationStatus::None; }
    // Same chain and level, not this record, below the top level, neither sealed nor a bubble. Whether the
    // chain has a row for the result is the board's check (MergeTilePage::CanMergeItems).
    virtual bool CanMerge(const ItemData& other) const;
    virtual bool CanSpawn(ItemHost& host) { return false; }
    // The next drop, not yet taken from the producer.
    virtual ItemPtr Spawn(ItemHost& host) { return nullptr; }
    // The board placed the drop: one unit is used up.
    virtual void DidSpawnItem(ItemHost& host) {}
    // Recharge step; true when the capacity changed.
    virtual bool UpdateCounting(ItemHost& host) { return false; }
    virtual double CoolRemainTime(ItemHost& host) { return 0; }
    virtual std::vector<ItemInfoLine> GetItemInfoText(ItemHost& host);
    virtual std::string CreateChildCfgString() const { return {}; }
    virtual void ParseChildCfg(std::string_view text) {}

    // Seconds left of a bubble's 60-second life; the first call starts it.
    double GetBubbleRemainTime(ItemHost& host);
    // Coins to finish a cool-down at once.
    int32_t AccelerateCost(ItemHost& host);
    void FreeFromBubble() { _isBubble = false; }
    void Sold() { _isSold = true; }
    void BuyBack() { _isSold = false; }

    std::string CreateCfgString() const;
    void Parse(std::string_view text);

  protected:
    ItemCfgPtr _cfg;
    merge::AnimationStatus _animationStatus = merge::AnimationStatus::None;
    bool _isSold = false;
    double _bubbleShowTime = -1;

    friend class ItemFactory;
};

}  // namespace lb::merge
