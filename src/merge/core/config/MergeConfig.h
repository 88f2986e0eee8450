/*
 * Declares the key names, file addresses and tables behind the merge configuration, together with
 * the queries on them. Callers either let the constructor fill the tables through a loader or
 * start empty and use the Add and Set methods, which the file readers partly share. The result is
 * then registered as a shared pointer to const, which leaves users with the const queries. Lookups
 * return null, zero or an empty list for unknown ids instead of failing, so pointer results need a
 * check.
 */
#pragma once
// The merge mode's static configuration: item chains, the sources behind each product, fixed orders, item
// weights and level bands of random orders, the twelve albums and the three flash-sale tables. Built once
// from the merge files and read-only afterwards; tables enumerate in file order.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "merge/core/config/AlbumCfg.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/OrderCfg.h"

namespace lb::merge {

// JSON keys of the merge files' rows.
struct MergeConfigKeys {
    // Read from the chain object and again from each of its rows, as is the "Type" key. These
    // texts must match the content files: a changed value makes the lookup miss.
    static constexpr const char* ItemConfigKey_ItemID = "ID";
    static constexpr const char* ItemConfigKey_ItemLevel = "Level";
    static constexpr const char* ItemConfigKey_ItemType = "Type";
    static constexpr const char* ItemConfigKey_SellPrice = "SellPrice";
    static constexpr const char* ItemConfigKey_StorePrice = "StorePrice";
    static constexpr const char* ItemConfigKey_BubbleRate = "BubbleRate";
    static constexpr const char* ItemConfigKey_IsMidProduct = "IsMidProduct";
    static constexpr const char* ItemConfigKey_OrderPrice = "OrderPrice";
    static constexpr const char* BoxConfigKey_Capacity = "Capacity";
    static constexpr const char* BoxConfigKey_UnlockCD = "UnlockCD";
    static constexpr const char* SourceConfigKey_MaxCapacity = "MaxCapacity";
    static constexpr const char* SourceConfigKey_MinCapacity = "MinCapacity";
    static constexpr const char* SourceConfigKey_DropCD = "CD";
    static constexpr const char* SourceConfigKey_SourceType = "SourceType";
    // Boxes and sources use the same array key and the same row keys, since one reader serves
    // both.
    static constexpr const char* DropConfigKey_DropCfg = "DropCfg";
    static constexpr const char* DropConfigKey_DropItemID = "DropID";
    static constexpr const char* DropConfigKey_DropItemLevel = "DropLevel";
    static constexpr const char* DropConfigKey_DropItemRate = "Rate";
    static constexpr const char* CurrencyConfigKey_Currency = "Currency";
    // This and the next two keys name arrays inside the root object of the order file.
    static constexpr const char* OrderConfigKey_Weight = "ItemWeightCfg";
    static constexpr const char* OrderConfigKey_Level = "LevelCfg";
    static constexpr const char* OrderConfigKey_Order = "OrderCfg";
    static constexpr const char* OrderConfigKey_Difficulty = "OrderDifficultyCfg";
    static constexpr const char* OrderDifficultyCfgKey_Limit = "Limit";
    static constexpr const char* OrderDifficultyCfgKey_Chance = "Chance";
    static constexpr const char* OrderDifficultyCfgKey_Upper = "Upper";
    static constexpr const char* OrderDifficultyCfgKey_Lower = "Lower";
    static constexpr const char* OrderCfgKey_OrderID = "OrderID";
    static constexpr const char* OrderCfgKey_LevelLimit = "LevelLimit";
    static constexpr const char* OrderCfgKey_Order1ID = "Order1ID";
    static constexpr const char* OrderCfgKey_Order1Level = "Order1Level";
    static constexpr const char* OrderCfgKey_Order2ID = "Order2ID";
    static constexpr const char* OrderCfgKey_Order2Level = "Order2Level";
    static constexpr const char* OrderCfgKey_PreOrderIDs = "PreOrderIDs";
    static constexpr const char* OrderCfgKey_Character = "Character";
    static constexpr const char* ItemWeightCfgKey_Weight = "Weight";
    static constexpr const char* ItemWeightCfgKey_ItemID = "ID";
    static constexpr const char* LevelCfgKey_Level = "Level";
    static constexpr const char* LevelCfgKey_LevelStart = "LevelStart";
    static constexpr const char* LevelCfgKey_LevelEnd = "LevelEnd";
    static constexpr const char* LevelCfgKey_Difficulty = "Difficulty";
    static constexpr const char* LevelCfgKey_MaxOrder = "MaxOrder";
};

// Inherits the keys only to bring their names into scope; the base has no data and no virtual
// methods.
class MergeConfig : public MergeConfigKeys {
  public:
    // Reads a packaged text file by its address ("Configs/Merge/MergeItemCfg.json"); nothing when missing.
    using TextLoader = std::function<std::optional<std::string>(const std::string& address)>;

    static constexpr const char* ConfigsKey_MergeItemGroupCfg = "Configs/Merge/MergeItemCfg.json";
    static constexpr const char* ConfigsKey_ItemOriginCfg = "Configs/Merge/OriginCfg.json";
    static constexpr const char* ConfigsKey_OrderCfg = "Configs/Merge/OrderCfg.json";
    // A pattern, not an address: the braces are replaced by the album id, from 1 to
    // MergeCfgConstant::MaxAlbumID.
    static constexpr const char* ConfigsKey_MergeAlbumCfg = "Configs/Merge/MergeAlbumCfg_{}.json";
    static constexpr const char* ConfigsKey_FlashSaleProductCfg = "Configs/Merge/FlashSaleProductCfg_{}.json";
    // Despite the extension, the constructor does not parse this file. It stores the text, so
    // malformed JSON is not noticed while loading.
    static constexpr const char* ConfigsKey_MergeTilePage = "Configs/Merge/MergeTilePage.json";

    // An empty configuration.
    MergeConfig() = default;
    // Reads every merge file at once; a missing or malformed file leaves its table empty.
    explicit MergeConfig(const TextLoader& loader);

    // The configuration the application registered, or null.
    static const MergeConfig* Instance();
    // Shares ownership, so the configuration stays alive for the holder even after another one is
    // registered.
    static std::shared_ptr<const MergeConfig> SharedInstance();
    // Replaces the registered configuration; passing null clears the slot, and Instance then
    // returns null.
    static void SetInstance(std::shared_ptr<const MergeConfig> config);

    const ItemGroupCfg* GetItemGroupCfg(ItemID id) const;
    // Null when either the chain or the level is unknown. The row is shared and const, so it may
    // outlive the configuration.
    ItemCfgPtr GetItemCfg(ItemID id, ItemLevel level) const;
    ItemType GetItemType(ItemID id, ItemLevel level) const;
    std::shared_ptr<const BoxCfg> GetBoxCfg(ItemID id, ItemLevel level) const;
    std::shared_ptr<const SourceCfg> GetSourceCfg(ItemID id, ItemLevel level) const;
    std::shared_ptr<const CurrencyCfg> GetCurrencyCfg(ItemID id, ItemLevel level) const;
    // Gives kNoLevel for an unknown chain.
    ItemLevel GetItemMaxLevel(ItemID id) const;
    int32_t GetOrderPrice(ItemID id, ItemLevel level) const;
    // The sources that make a product, or none.
    const std::vector<ItemID>* GetOriginID(ItemID id) const;
    // Rows of what a box or source at that level can drop, in drop-table order; empty when none.
    std::vector<ItemCfgPtr> GetDropItemCfgs(ItemID id, ItemLevel level) const;
    // An item without a weight row gives 0, the same as one listed with weight 0.
    int32_t GetItemWeight(ItemID id) const;
    std::vector<ItemID> GetAllItemByType(ItemType type) const;
    // Returns chain ids, whereas GetAllSellableBaseItem returns single rows, because sources are
    // judged by their first level only.
    std::vector<ItemID> GetAllSellableSource() const;
    std::vector<ItemCfgPtr> GetAllSellableBaseItem() const;
    const tsl::ordered_map<int32_t, OrderCfg>& GetFixedOrderCfgs() const { return _fixedOrders; }
    // Expects a key made by GetLevelKey, not the band's own Level; null when no band covers it.
    const LevelCfg* GetLevelCfg(int32_t levelKey) const;
    // Album 2, rank 3 gives 203. Ranks have to stay below 100 for keys to be unique, since album 1
    // with rank 103 would give 203 too.
    static int32_t GetLevelKey(int32_t album, int32_t rank) { return album * 100 + rank; }
    std::shared_ptr<const MergeAlbumCfg> GetMergeAlbumCfg(int32_t albumID) const;
    const FlashSaleCfg* GetFlashSaleCfg(int32_t saleID) const;
    // The index counts from 1 up to GetMaxFlashSaleIndex of the same sale; anything else, or an
    // unknown sale, gives null.
    const FlashSaleProductCfg* GetFlashSaleProductCfg(int32_t saleID, int32_t index) const;
    int32_t GetMaxFlashSaleIndex(int32_t saleID) const;
    int32_t GetMaxFlashSaleIndex1() const { return GetMaxFlashSaleIndex(1); }
    int32_t GetMaxFlashSaleIndex2() const { return GetMaxFlashSaleIndex(2); }
    int32_t GetMaxFlashSaleIndex3() const { return GetMaxFlashSaleIndex(3); }

    // The new-game board text, kept as read.
    const std::string& NewGameBoard() const { return _newGameBoard; }

    // These four return the live tables by reference, so the configuration has to outlive their
    // use.
    const tsl::ordered_map<ItemID, ItemGroupCfg>& ItemGroups() const { return _itemGroups; }
    const tsl::ordered_map<ItemID, std::vector<ItemID>>& Origins() const { return _origins; }
    const tsl::ordered_map<ItemID, int32_t>& ItemWeights() const { return _itemWeights; }
    const tsl::ordered_map<int32_t, LevelCfg>& LevelCfgs() const { return _levels; }

    // Building blocks for tests and tools that assemble a configuration by hand.
    void AddItemGroup(ItemGroupCfg group);
    // Replaces the product's whole source list; nothing is appended.
    void SetOrigin(ItemID product, std::vector<ItemID> sources) { _origins[product] = std::move(sources); }
    // The move is only a cast until the assignment runs, so OrderID is still intact when it is
    // read as the key. The setters below that key on a member rely on the same order.
    void AddFixedOrder(OrderCfg order) { _fixedOrders[order.OrderID] = std::move(order); }
    void SetItemWeight(ItemID id, int32_t weight) { _itemWeights[id] = weight; }
    // Bands are keyed by Level(), so a second band with the same level overwrites the first even
    // if it covers another range.
    void AddLevelCfg(LevelCfg level) { _levels[level.Level()] = std::move(level); }
    // The album must not be null, as its ID is read for the key.
    void SetAlbum(std::shared_ptr<const MergeAlbumCfg> album) { _albums[album->ID] = std::move(album); }
    void SetFlashSale(FlashSaleCfg sale) { _flashSales[sale.ID] = std::move(sale); }
    // Stores the text unchanged, without the trimming of trailing line breaks and spaces that the
    // constructor does.
    void SetNewGameBoard(std::string board) { _newGameBoard = std::move(board); }

  private:
    void ReadItems(const std::string& text);
    void ReadOrigins(const std::string& text);
    void ReadOrders(const std::string& text);

    // An ordered map iterates in insertion order. The GetAll queries return their results in that
    // order and GetLevelCfg picks the first matching band by it, so a plain hash map would change
    // results.
    tsl::ordered_map<ItemID, ItemGroupCfg> _itemGroups;
    tsl::ordered_map<ItemID, std::vector<ItemID>> _origins;
    tsl::ordered_map<int32_t, OrderCfg> _fixedOrders;
    tsl::ordered_map<ItemID, int32_t> _itemWeights;
    tsl::ordered_map<int32_t, LevelCfg> _levels;
    // Albums are held by shared pointer so that GetMergeAlbumCfg can hand out ownership; flash
    // sales are stored by value and lent as plain pointers.
    tsl::ordered_map<int32_t, std::shared_ptr<const MergeAlbumCfg>> _albums;
    tsl::ordered_map<int32_t, FlashSaleCfg> _flashSales;
    std::string _newGameBoard;
};

}  // namespace lb::merge
