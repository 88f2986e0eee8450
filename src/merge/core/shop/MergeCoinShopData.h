#pragma once
// The merge coin shop's saved state: two flash sales sold through the store, two daily deals and six daily
// items sold for coins, each drawn again when its period has run. Every bought flash sale is counted until
// its reward has been handed out, so two purchases pay twice and one purchase pays once.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/config/MergeTypes.h"
#include "merge/core/shop/CountedOrders.h"
#include "merge/core/shop/PaidGoods.h"

namespace lb::merge {

class ItemCfg;
class MergeData;

class MergeCoinShopData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyDidInit = "2";
    static constexpr const char* CoderKeyDailyItemCounts = "3";
    static constexpr const char* CoderKeyDailyDealCounts = "4";
    static constexpr const char* CoderKeyDailyItems = "5";
    static constexpr const char* CoderKeyFlashSaleBeginDate = "6";
    static constexpr const char* CoderKeyDailyDealBeginDate = "7";
    static constexpr const char* CoderKeyDailyItemBeginDate = "8";
    static constexpr const char* CoderKeyFlashSaleIndex1 = "9";
    static constexpr const char* CoderKeyFlashSaleIndex2 = "10";
    static constexpr const char* CoderKeyFlashSaleIndex3 = "11";
    static constexpr const char* CoderKeyPurchasedFlashReward1 = "12";
    static constexpr const char* CoderKeyPurchasedFlashReward2 = "13";
    static constexpr const char* CoderKeyPurchasedFlashReward3 = "14";
    // Unclaimed purchases of each sale; older saves hold true here for one.
    static constexpr const char* CoderKeyIsSale1Purchased = "15";
    static constexpr const char* CoderKeyIsSale2Purchased = "16";
    static constexpr const char* CoderKeyCountedOrders = "17";
    // Goods paid for in the player's file and handed out here, and the choose-one packs paid out here.
    static constexpr const char* CoderKeyDeliveredGoods = "18";
    static constexpr const char* CoderKeyPaidPacks = "19";

    static constexpr int32_t FlashSale1Energy = 100;
    static constexpr int32_t FlashSale2Energy = 200;
    static constexpr int32_t DailyDeal1Count = 1;
    static constexpr int32_t DailyDeal2Count = 1;
    static constexpr int32_t DailyItem1Count = 3;
    static constexpr int32_t DailyItem2Count = 3;
    static constexpr int32_t DailyItem3Count = 3;
    static constexpr int32_t DailyItem4Count = 3;
    static constexpr int32_t DailyItem5Count = 3;
    static constexpr int32_t DailyItem6Count = 3;
    static constexpr int32_t DailyItemSlots = 6;
    // The chains of the two daily deals, at level 1, by slot.
    static constexpr std::array<ItemID, 2> DailyDealItems{ItemID::DailyBox, ItemID::EnergyBox};
    static constexpr int32_t SaleRefreshSeconds = 21600;

    MergeCoinShopData() = default;
    void Attach(MergeData* root) { _root = root; }

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    void CheckRefresh();
    void RefreshSaleItem();
    void RefreshDealItem();
    void RefreshDailyItem(bool isAuto);
    void RandomFlashSaleIndex();
    void RandomDailyItem(bool isAuto);
    int32_t GetRemainFlashSaleTime();
    int32_t GetRemainItemPanelTime();
    int32_t GetRemainDealPanelTime() const;
    std::shared_ptr<const ItemCfg> GetDailyItem(int32_t slot) const;
    int32_t GetDailyItemCount(int32_t slot) const;
    int32_t GetDailyDealCount(int32_t slot) const;
    // False, and nothing bought, for a slot that does not exist or is sold out.
    bool BuyDailyItem(int32_t slot);
    bool BuyDailyDeal(int32_t slot);
    static int32_t GetWeight(ItemLevel level);
    std::optional<std::string> GetOrderString(ItemID id, ItemLevel level) const;
    std::optional<std::vector<MergeReward>> GetFlashProductReward(int32_t productID) const;
    // What the claim of one bought sale hands out; nothing when no purchase of it waits.
    std::optional<std::vector<MergeReward>> GetBoughtSaleRewards(int32_t productID) const;
    void RecordPurchasedSaleItem(int32_t productID);
    // A bought sale waits for its claim; an order counted already (delivered again) waits no second time.
    void CompleteTransaction(int32_t productID, const std::string& orderID = {});
    // One purchase of the sale has been handed out; false when none was waiting.
    bool DidClaimReward(int32_t productID);

    const std::optional<std::vector<std::string>>& DailyItems() const { return _dailyItems; }
    bool DidInit() const { return _didInit; }
    bool IsSale1Purchased() const { return _sale1Unclaimed > 0; }
    bool IsSale2Purchased() const { return _sale2Unclaimed > 0; }
    int32_t UnclaimedSale1() const { return _sale1Unclaimed; }
    int32_t UnclaimedSale2() const { return _sale2Unclaimed; }
    int32_t FlashSaleIndex(int32_t table) const;
    double FlashSaleBeginDate() const { return _flashSaleBeginDate; }
    double DailyItemBeginDate() const { return _dailyItemBeginDate; }
    PaidGoods& Deliveries() { return _deliveries; }

  private:
    void Save();
    double Now() const;
    std::optional<MergeReward> TableItemReward(int32_t table, int32_t index) const;
    int32_t DrawIndex(int32_t table) const;

    MergeData* _root = nullptr;
    bool _didInit = false;
    std::optional<std::vector<int32_t>> _dailyItemCounts;
    std::optional<std::vector<int32_t>> _dailyDealCounts;
    std::optional<std::vector<std::string>> _dailyItems;
    double _flashSaleBeginDate = -1;
    double _dailyDealBeginDate = -1;
    double _dailyItemBeginDate = -1;
    int32_t _flashSaleIndex1 = 0;
    int32_t _flashSaleIndex2 = 0;
    int32_t _flashSaleIndex3 = 0;
    std::optional<MergeReward> _purchasedFlashReward1;
    std::optional<MergeReward> _purchasedFlashReward2;
    std::optional<MergeReward> _purchasedFlashReward3;
    int32_t _sale1Unclaimed = 0;
    int32_t _sale2Unclaimed = 0;
    CountedOrders _countedOrders;
    PaidGoods _deliveries;
};

}  // namespace lb::merge
