#pragma once
// The numbered kinds of the merge mode. Their values are what the configuration files and the saved cell
// strings contain, so they never change.

#include <cstdint>

namespace lb::merge {

// Chain ids that exist; a saved item of any other id is dropped when read.
enum class ItemID : int32_t {
    None = 0,
    Storage = 1,
    Energy = 101,
    Cash = 102,
    EnergyBox = 501,
    RedChest = 502,
    GreenChest = 503,
    DailyBox = 504,
    Oven = 1001,
    Refrigerator = 1002,
    Wardrobe = 1003,
    Paint = 1004,
    Gardening = 1005,
    Flower = 1006,
    MakeupTool = 1007,
    BakedDelights = 5001,
    Chocolate = 5002,
    IceCream = 5003,
    Drink = 5004,
    Attire = 5005,
    Mask = 5006,
    Sculpture = 5007,
    Perfume = 5008,
    Cosmetic = 5009,
};

bool IsDefinedItemID(int64_t value);
inline int32_t ToInt(ItemID id) {
    return static_cast<int32_t>(id);
}

// Levels run from 1 to 20; 0 means none.
using ItemLevel = int32_t;
inline constexpr ItemLevel kNoLevel = 0;
inline constexpr ItemLevel kMaxItemLevel = 20;

enum class ItemType : int32_t { None = 0, Base = 1, Source = 2, Currency = 3, Box = 4, Storage = 5 };

enum class SourceType : int32_t { None = 0, Base = 1, BaseOneTime = 2, Auto = 3, AutoOneTime = 4 };

// 1: greyed, cannot move, can be merged onto; 2: sealed, neither moves nor merges.
enum class ItemLockLevel : int32_t { None = 0, Lv1 = 1, Lv2 = 2 };

// The board's lock against concurrent actions: only items in None can be touched or merged onto.
enum class AnimationStatus : int32_t { None = 0, Waiting = 1, Dragging = 2, Actioning = 3 };

// Who places an order.
enum class Character : int32_t {
    Alice = 1,
    Claire = 2,
    Ethan = 3,
    Bob = 4,
    Davis = 5,
    Fiona = 6,
    Lobi = 7,
    Harrison = 8,
    Gina = 9,
    Evan = 10,
};
inline constexpr int32_t kFirstCharacter = 1;
inline constexpr int32_t kLastCharacter = 10;

// Reward kinds the merge mode reads and writes (the rest belong to the player record).
enum class MergeRewardType : int32_t {
    None = 0,
    Coins = 1,
    MergeItem = 400,
    MergeEnergy = 401,
    MergePicture = 402,
};

// Store products of the merge mode.
enum class MergeProductID : int32_t {
    None = 0,
    FlashSale1 = 71,
    FlashSale2 = 72,
    EnergyChooseOne1 = 73,
    EnergyChooseOne2 = 74,
    EnergyChooseOne3 = 75,
    EnergyChooseOne4 = 76,
};

inline bool IsEnergyChooseOneProduct(int32_t id) {
    return id >= 73 && id <= 76;
}
inline bool IsMergeProduct(int32_t id) {
    return id >= 71 && id <= 76;
}

}  // namespace lb::merge
