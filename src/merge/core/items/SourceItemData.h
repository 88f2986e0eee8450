#pragma once
// A board item that drops items of other chains: how many drops it holds, when its recharge clock started and
// whether it waits, after being emptied, for its minimum capacity to come back at once.

#include "merge/core/items/ItemData.h"

namespace lb::merge {

class SourceItemData : public ItemData {
  public:
    static constexpr const char* LastUpdateDateKey = "1";
    static constexpr const char* CapacityKey = "2";
    static constexpr const char* IsChargingKey = "3";

    // A full source of the row.
    explicit SourceItemData(ItemCfgPtr cfg);
    SourceItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t row, int32_t col, bool isBubble);
    SourceItemData(ItemCfgPtr cfg, ItemID id, ItemLevel level, int32_t capacity, double lastUpdateDate, int32_t row,
                   int32_t col, bool isBubble);
    SourceItemData(const ItemData& other, ItemCfgPtr cfg);
    // Parsed from a cell string: capacity 0 until read.
    static std::shared_ptr<SourceItemData> FromCell(ItemCfgPtr cfg, std::string_view text);

    bool CanSpawn(ItemHost& host) override;
    ItemPtr Spawn(ItemHost& host) override;
    void DidSpawnItem(ItemHost& host) override;
    bool UpdateCounting(ItemHost& host) override;
    double CoolRemainTime(ItemHost& host) override;
    std::vector<ItemInfoLine> GetItemInfoText(ItemHost& host) override;
    std::string CreateChildCfgString() const override;
    void ParseChildCfg(std::string_view text) override;

    void AccelerateCoolDown(ItemHost& host);
    void AddCapacity(int32_t n, ItemHost& host);
    double GetPassedTime(ItemHost& host);
    double TotalCoolTime() const { return static_cast<double>(CD()) * MinCapacity(); }
    bool IsMaxCapacity() const { return _capacity == MaxCapacity(); }
    bool IsMinCapacity() const { return _capacity == MinCapacity(); }
    bool IsMoreThanMinCap() const { return _capacity >= MinCapacity(); }

    const SourceCfg* GetSourceCfg() const;
    int32_t Capacity() const { return _capacity; }
    double LastUpdateDate() const { return _lastUpdateDate; }
    bool IsCharging() const { return _isCharging; }
    bool IsOneTime() const;
    bool IsAuto() const;
    int32_t MaxCapacity() const;
    int32_t MinCapacity() const;
    // Seconds per drop; -1 without a row. 0 or less recharges nothing.
    int32_t CD() const;
    bool IsSpawnLevel() const;

    // The next drop is the last row of the drop table (the tutorial's guided drop).
    bool ForceSpawnSecProduct = false;

  private:
    int32_t _capacity = 0;
    double _lastUpdateDate = -1;
    bool _isCharging = false;
};

}  // namespace lb::merge
