#pragma once
// The merge mode's one saved record ("/MergeData.bin"): the board, energy, albums, orders, tutorial,
// inventory, coin shop, the items the player has met and whether the mode is unlocked. Every part is made on
// first use; every change marks the record changed and writes the whole file at once.
//
// The player record loads it (main file, else backup, else new), then hands it its services with Attach;
// nothing of it is used before that.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "data/coding/VTCoding.h"
#include "merge/core/config/MergeTypes.h"
#include "merge/core/items/ItemHost.h"
#include "merge/core/save/MergeServices.h"

namespace lb::merge {

class AlbumData;
class EnergyData;
class InventoryData;
class ItemData;
class LevelCfg;
class MergeCoinShopData;
class MergeGuideData;
class MergeOrderGenerator;
class MergeTilePage;

class MergeData : public IVTCoding, public ItemHost {
  public:
    static constexpr const char* CoderCollectedItems = "1";
    static constexpr const char* CoderMergeTilePage = "2";
    static constexpr const char* CoderEnergyData = "3";
    static constexpr const char* CoderAlbumData = "5";
    static constexpr const char* CoderMergedItems = "6";
    static constexpr const char* CoderMergeOrderGenerator = "7";
    static constexpr const char* CoderMergeGuideData = "8";
    static constexpr const char* CoderMergeCoinShopData = "10";
    static constexpr const char* CoderInventoryData = "11";
    static constexpr const char* CoderUnlocked = "12";

    MergeData();
    ~MergeData() override;
    MergeData(const MergeData&) = delete;
    MergeData& operator=(const MergeData&) = delete;

    // Hands the record its services and builds what the save held as text (board, inventory items).
    void Attach(MergeServices services);
    bool HasConfig() const { return _services.config != nullptr; }
    const MergeConfig& Config() const override;
    double Now() const override;
    void SaveMergeNow() override { DataChanged(); }
    MergeTime* Time() const { return _services.time.get(); }

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    MergeTilePage& GetMergeTilePage();
    merge::EnergyData& GetEnergyData();
    merge::AlbumData& GetAlbumData();
    merge::MergeOrderGenerator& GetMergeOrderGenerator();
    merge::MergeGuideData& GetMergeGuideData();
    merge::InventoryData& GetInventoryData();
    merge::MergeCoinShopData& GetMergeCoinShopData();

    bool IsCollected(ItemID id, ItemLevel level) const;
    // Records a newly met item; true when it is new among the items met unlocked.
    bool CheckCollectNewItem(const ItemData& item);
    // Energy (101) or album cash (102); does not save.
    void GainCurrency(ItemID id, int32_t count);
    void UseEnergy(int32_t count);
    void CheckAlbumData();
    int32_t GetCurrentLevelKey();
    const LevelCfg* GetLevelCfg();
    // Unlocks the mode once the player's puzzle level is above 22.
    bool CheckActive();
    bool IsUnlocked() const { return _isUnlocked; }
    void SetIsUnlocked(bool value);
    // Marks the record changed and writes it.
    void DataChanged();
    // Writes the file when the record changed (or the file is missing); true when it is on disk.
    bool Save();
    bool IsChanged() const { return _changed; }

    // While one lives, the saves its records ask for are folded into one write when the last one ends, so
    // that a change of several records (an order handed in: its items, the order, the cash) is written whole.
    class SaveBatch {
      public:
        explicit SaveBatch(MergeData* root);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        MergeData* _root;
    };

    // Calls out to the player record.
    void GrantReward(const class MergeReward& reward);
    void ReportAlbumCoins(int32_t coins);
    void ReportEnergyUsedToday();

    using LevelMap = tsl::ordered_map<ItemID, std::vector<ItemLevel>>;
    const std::optional<LevelMap>& CollectedItems() const { return _collectedItems; }
    const std::optional<LevelMap>& MergedItems() const { return _mergedItems; }

  private:
    // Makes every part before a write, so that encoding never builds anything (and never saves).
    void EnsureParts();
    bool AddToMap(std::optional<LevelMap>& map, const ItemData& item);
    static std::string WriteLevelMap(const LevelMap& map);
    static std::optional<LevelMap> ReadLevelMap(const std::string& text);

    MergeServices _services;
    std::optional<LevelMap> _collectedItems;
    std::optional<LevelMap> _mergedItems;
    bool _isUnlocked = false;
    std::optional<std::string> _savedBoard;
    std::unique_ptr<MergeTilePage> _mergeTilePage;
    std::shared_ptr<merge::EnergyData> _energyData;
    std::shared_ptr<merge::AlbumData> _albumData;
    std::shared_ptr<merge::MergeOrderGenerator> _orderGenerator;
    std::shared_ptr<merge::MergeGuideData> _guideData;
    std::shared_ptr<merge::InventoryData> _inventoryData;
    std::shared_ptr<merge::MergeCoinShopData> _coinShopData;
    bool _changed = false;
    // Saves asked for while a write or the new-game board is being made are folded into one write after it.
    int32_t _holdSaves = 0;
    bool _saveHeld = false;
};

}  // namespace lb::merge
