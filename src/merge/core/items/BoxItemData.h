/*
 * Declares the box record on top of ItemData: a drop count, a countdown start and a lock flag. The
 * queries that take a host are not const because they may open the box or move its start time
 * while answering. Unlock starts the countdown, and AccelerateUnlock skips it.
 */
#pragma once
// A chest on the board: locked until its countdown has run, then one drop per tap until it is empty.

#include "merge/core/items/ItemData.h"

namespace lb::merge {

class BoxItemData : public ItemData {
  public:
    // These keys are stored in saved cells, so changing one makes existing boxes lose that field
    // on reading.
    static constexpr const char* CoolBeginDateKey = "1";
    static constexpr const char* CapacityKey = "2";
    static constexpr const char* IsLockedKey = "3";

    // A full, locked box of the row.
    explicit BoxItemData(ItemCfgPtr cfg);
    BoxItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble);
    BoxItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t capacity, double coolBeginDate, int32_t row,
                int32_t col, bool isBubble);
    BoxItemData(const ItemData& other, ItemCfgPtr cfg);
    static std::shared_ptr<BoxItemData> FromCell(ItemCfgPtr cfg, std::string_view text);

    void CheckLock(ItemHost& host);
    bool IsBoxLocked(ItemHost& host);
    bool IsUnlocking(ItemHost& host);
    // Compares with the current row, so the answer depends on _cfg being attached.
    bool IsFull() const { return _capacity == MaxCapacity(); }

    bool CanSpawn(ItemHost& host) override;
    ItemPtr Spawn(ItemHost& host) override;
    void DidSpawnItem(ItemHost& host) override;
    bool CanMerge(const ItemData& other) const override;
    bool UpdateCounting(ItemHost& host) override;
    double CoolRemainTime(ItemHost& host) override;
    std::vector<ItemInfoLine> GetItemInfoText(ItemHost& host) override;
    std::string CreateChildCfgString() const override;
    void ParseChildCfg(std::string_view text) override;

    double GetPassedTime(ItemHost& host);
    // Starts the countdown.
    void Unlock(ItemHost& host) { _coolBeginDate = host.Now(); }
    // The start time stays set; CoolRemainTime still gives 0 because it tests the lock flag first.
    void AccelerateUnlock() { _isBoxLocked = false; }

    const BoxCfg* GetBoxCfg() const;
    int32_t Capacity() const { return _capacity; }
    int32_t MaxCapacity() const;
    int32_t UnlockCD() const;
    double CoolBeginDate() const { return _coolBeginDate; }

  private:
    int32_t _capacity = 0;
    // Zero or below means the countdown has not been started.
    double _coolBeginDate = -1;
    bool _isBoxLocked = true;
};

}  // namespace lb::merge
