/*
 * Gathers compile-time numbers that are reached through the struct name without an instance, so a
 * changed value takes effect once the code using it is rebuilt.
 */
#pragma once
// Fixed tuning of the merge mode.

#include <cstdint>

namespace lb::merge {

struct MergeCfgConstant {
    // Inclusive upper bound of the album loop in MergeConfig's constructor: files 1 to 12 are
    // requested, and a file numbered 13 would not be loaded until this is raised.
    static constexpr int32_t MaxAlbumID = 12;
    // Also an inclusive bound, for the flash-sale files. MergeConfig has named index getters for
    // sales 1 to 3, so a fourth table would be reached through GetMaxFlashSaleIndex(4).
    static constexpr int32_t MaxFlashSale = 3;
    static constexpr int32_t MaxOrderCache = 24;
    static constexpr int32_t OrderCacheRefillTime = 3600;
    static constexpr int32_t CheckRefillOrderTime = 600;
    // This ratio and the next add up to 100.
    static constexpr int32_t OrderTwoItemRatio = 90;
    static constexpr int32_t OrderOneItemRatio = 10;
    static constexpr int32_t RandomOrderStartAlbum = 2;
    static constexpr int32_t RandomOrderStartRank = 3;
    static constexpr int32_t CoinShopOpenAlbum = 1;
    static constexpr int32_t CoinShopOpenRank = 5;
    static constexpr int32_t CoinShopDailyDealCount = 2;
    static constexpr int32_t CoinShopDailyItemCount = 6;
    static constexpr int32_t CoinShopDailyItemRefreshTime = 21600;
    static constexpr int32_t CoinShopRefreshPrice = 400;
    static constexpr int32_t CoinShopSaleRefreshTime = 21600;
    // Counted from zero, row 6 is the last of the MaxRow = 7 rows, so a smaller board would need
    // another row here.
    static constexpr int32_t StorageItemRow = 6;
    static constexpr int32_t StorageItemCol = 0;
    static constexpr int32_t EnergyShopCoin = 450;
    static constexpr int32_t EnergyShopMaxClaim = 4;
    static constexpr int32_t EnergyShopAdRefillTime = 300;
    static constexpr int32_t EnergyShopBuyEnergy = 100;
    static constexpr int32_t EnergyShopAdEnergy = 15;
    static constexpr int32_t StartInventorySlot = 5;
    // Leaves 31 slots between the starting number of 5 and this maximum.
    static constexpr int32_t MaxInventorySlot = 36;
    static constexpr int32_t InventoryUnlockAlbum = 1;
    static constexpr int32_t InventoryUnlockRank = 3;
    static constexpr int32_t InventorySlotStartPrice = 2000;
    static constexpr int32_t BubbleLastTime = 60;
    static constexpr int32_t BubbleUnlockAlbum = 2;
    static constexpr int32_t BubbleUnlockRank = 3;
    static constexpr int32_t LowLevelBubbleLimit = 4;
    static constexpr int32_t LowLevelBubbleCount = 5;
    static constexpr int32_t MiddleLevelBubbleLimit = 7;
    static constexpr int32_t MiddleLevelBubbleCount = 7;
    static constexpr int32_t ClickHintCloseAlbum = 2;
    static constexpr int32_t ClickHintCloseRank = 3;

    // Board geometry.
    static constexpr int32_t MaxRow = 7;
    static constexpr int32_t MaxCol = 9;
    // Energy.
    static constexpr int32_t MaxEnergyCount = 100;
    static constexpr int32_t EnergyRefillSeconds = 120;
    static constexpr double ServerTimeTimeout = 20.0;
    // Pieces of one album picture.
    static constexpr int32_t AlbumPictureCount = 3;
    static constexpr int32_t MergeUnlockPuzzleLevel = 22;
};

}  // namespace lb::merge
