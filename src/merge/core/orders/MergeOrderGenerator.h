#pragma once
// Owns the open orders, remembers the fixed orders done, opens fixed orders in the designers' sequence and
// makes random orders within the difficulty bands of the player's merge level, from a cache that refills by
// the hour. Random orders ask for what the player's own sources can make, at an effort that fits the band.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <tsl/ordered_map.h>

#include "data/coding/VTCoding.h"
#include "merge/core/config/OrderCfg.h"
#include "merge/core/orders/MergeOrderData.h"

namespace lb::merge {

class MergeData;
class MergeTilePage;
class InventoryData;
class SourceItemData;

class MergeOrderGenerator : public IVTCoding {
  public:
    static constexpr const char* ExistingOrderCfgKey = "1";
    static constexpr const char* CompletedOrderCfgKey = "2";
    static constexpr const char* RandomOrderCacheCfgKey = "3";
    static constexpr const char* LastUpdateDateCfgKey = "4";

    MergeOrderGenerator();
    // The pool is drawn again once the fixed orders, which reserve their characters, are known.
    void Attach(MergeData* root);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const std::vector<MergeOrderPtr>& ExistingOrders() const { return _existingOrders; }
    const std::vector<int32_t>& CompletedOrders() const { return _completedOrders; }
    int32_t RandomOrderCache() const { return _randomOrderCache; }
    MergeOrderPtr GenerateFixedOrder();
    MergeOrderPtr GenerateOrder();
    void OnOrderCompleted(const MergeOrderPtr& order);
    int32_t GetRandomCharacter();
    void Save();

    // The estimated effort of making an item, in the units of the difficulty bands.
    float GetExpectation(ItemID id, ItemLevel level);
    // The band an open order falls into (its Upper), 0 when none.
    int32_t GetOrderDifficulty(const MergeOrderData& order);

  private:
    struct ItemChoice {
        ItemID id = ItemID::None;
        ItemLevel level = kNoLevel;
    };

    void AddOrder(const MergeOrderPtr& order);
    void RefillCache();
    void InitCharacterPool();
    const LevelCfg* CurrentLevel() const;
    std::vector<std::shared_ptr<SourceItemData>> SpawnableSources() const;
    std::optional<ItemID> OriginSource(ItemID product) const;
    void CalculateExpectation(ItemID product);
    void CalculateExpectation(ItemID product, std::set<ItemID>& visiting);
    float GetExpectation(ItemID id, ItemLevel level, std::set<ItemID>& visiting);
    std::optional<OrderDifficultyCfg> GetRandomDifficulty();
    std::optional<OrderDifficultyCfg> GetOnTimeOrderDifficulty();
    std::optional<OrderDifficultyCfg> DrawBand(std::vector<OrderDifficultyCfg>& candidates);
    ItemChoice GetRandomOrderItem(float lower, float upper);
    MergeOrderPtr GenerateRandomOrder(bool onTime);

    MergeData* _root = nullptr;
    std::vector<int32_t> _completedOrders;
    std::vector<MergeOrderPtr> _existingOrders;
    std::vector<int32_t> _characterPool;
    std::optional<std::vector<OrderDifficultyCfg>> _difficultyPool;
    std::map<ItemID, std::map<ItemLevel, float>> _capacityExpectation;
    std::map<ItemID, float> _energyExpectation;
    int32_t _randomOrderCache = 0;
    double _lastUpdateDate = -1;
};

}  // namespace lb::merge
