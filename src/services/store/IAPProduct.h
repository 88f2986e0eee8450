/*
 * Adds the game's side to a store product: an id to select it by, reference prices and the rewards
 * of one unit. The ids are grouped in number ranges and the category tests compare against those
 * ranges, so the enumeration and the tests have to change together. Rewards enter through
 * AddReward and are read by the observer, which passes the order's quantity along when it grants
 * them. In Price, the reference prices serve only while the store has given no text of its own.
 */
#pragma once
// A product of the catalogue: its fixed game id, store identifier, reference prices, discount and what one unit
// grants.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/rewards/Reward.h"
#include "services/store/VTIAPProduct.h"

namespace lb {

// Transactions carry these values as plain 32-bit numbers and are turned back by a cast, so a
// value has to keep its meaning. None also marks a transaction whose product the catalogue does
// not list. Numbers within a tested group are consecutive, because the test knows only its first
// and last value.
enum class IAPProductID : int32_t {
    None = 0,
    Coins_1 = 1,
    Coins_2 = 2,
    Coins_3 = 3,
    Coins_4 = 4,
    Coins_5 = 5,
    Coins_6 = 6,
    Package_1 = 11,
    Package_2 = 12,
    Package_3 = 13,
    Package_4 = 14,
    Package_5 = 15,
    Package_6 = 16,
    Package_7 = 17,
    UnlimitedLives2HR = 22,
    SpecialOffer_1 = 31,
    SpecialOffer_2 = 32,
    SpecialOffer_3 = 33,
    SpecialOffer_4 = 34,
    PiggyBank_1 = 41,
    PiggyBank_2 = 42,
    PiggyBank_3 = 43,
    PiggyBank_4 = 44,
    MysterGift_1 = 51,
    MysterGift_2 = 52,
    MysterGift_3 = 53,
    MysterGift_4 = 54,
    MysterGift_5 = 55,
    MysterGift_6 = 56,
    MysterGift_7 = 57,
    MysterGift_8 = 58,
    ChristmasSale1 = 61,
    ChristmasSale2 = 62,
    AutumnSale1 = 63,
    AutumnSale2 = 64,
    AutumnSale3 = 65,
    AutumnSale4 = 66,
    HalloweenSale1 = 67,
    HalloweenSale2 = 68,
    HalloweenSale3 = 69,
    HalloweenSale4 = 70,
    FlashSale1 = 71,
    FlashSale2 = 72,
    EnergyChooseOne1 = 73,
    EnergyChooseOne2 = 74,
    EnergyChooseOne3 = 75,
    EnergyChooseOne4 = 76,
    HolidaySale1x1_1a = 80,
    HolidaySale3x_1a = 101,
    HolidaySale3x_2a = 102,
    HolidaySale3x_3a = 103,
    HolidaySale3x_4a = 104,
    HolidaySale3x_1b = 105,
    HolidaySale3x_2b = 106,
    HolidaySale3x_3b = 107,
    HolidaySale3x_4b = 108,
    HolidaySale3x_1c = 109,
    HolidaySale3x_2c = 110,
    HolidaySale3x_3c = 111,
    HolidaySale3x_4c = 112,
    HolidaySale1x2_1a = 113,
    HolidaySale1x2_1b = 114,
    HolidaySale1x2_1c = 115,
};

class IAPProduct : public VTIAPProduct {
  public:
    // Catalogue row keys and the reward type each grants, in the order rewards are built.
    struct RewardKey {
        std::string_view key;
        RewardType type;
    };
    // The keys follow the catalogue's spelling, not the enumerators': Unlimited Lives is written
    // with a space.
    static constexpr RewardKey kRewardKeys[] = {
        {"Coins", RewardType::Coins},
        {"Booster_1", RewardType::Booster_1},
        {"Booster_2", RewardType::Booster_2},
        {"Booster_3", RewardType::Booster_3},
        {"Booster_11", RewardType::Booster_11},
        {"Booster_12", RewardType::Booster_12},
        {"Booster_13", RewardType::Booster_13},
        {"Unlimited Lives", RewardType::UnlimitedLives},
        {"MergeEnergy", RewardType::MergeEnergy},
    };

    // Leaves the id at None and both prices at 0, while the constructor below starts with
    // reference prices of 0.99 and 6.
    IAPProduct() = default;
    IAPProduct(IAPProductID id, VTIAPProductType type, std::string identifier);

    IAPProductID ID() const { return _id; }
    // The category tests without an argument read this id, so setting it can also move the product
    // to another category.
    void SetID(IAPProductID id) { _id = id; }
    float PriceInUSD() const { return _priceInUSD; }
    void SetPriceInUSD(float price) { _priceInUSD = price; }
    float PriceInRMB() const { return _priceInRMB; }
    void SetPriceInRMB(float price) { _priceInRMB = price; }
    int32_t Discount() const { return _discount; }
    void SetDiscount(int32_t discount) { _discount = discount; }
    const std::string& ProductName() const { return _productName; }
    void SetProductName(std::string name) { _productName = std::move(name); }
    // For one unit; the order's quantity comes in when the rewards are granted. The reference is
    // valid only as long as the product.
    const std::vector<RewardPtr>& Rewards() const { return _rewards; }
    void AddReward(RewardType type, int32_t count);

    // The store's text once known, else the reference price in dollars (yuan in Simplified Chinese).
    std::string Price() const;
    int32_t GetRewardCount(RewardType type) const;

    // These tests look at the number alone and do not ask whether the catalogue lists such a
    // product.
    static bool IsSpecialOffer(IAPProductID id) { return In(id, 31, 34); }
    static bool IsPiggyBank(IAPProductID id) { return In(id, 41, 44); }
    static bool IsMysterGift(IAPProductID id) { return In(id, 51, 58); }
    static bool IsChristmasSale(IAPProductID id) { return In(id, 61, 62); }
    static bool IsAutumnSale(IAPProductID id) { return In(id, 63, 66); }
    static bool IsHalloweenSale(IAPProductID id) { return In(id, 67, 70); }
    static bool IsMergeFlashSale1(IAPProductID id) { return In(id, 71, 71); }
    static bool IsMergeFlashSale2(IAPProductID id) { return In(id, 72, 72); }
    static bool IsEnergyChooseOneProduct(IAPProductID id) { return In(id, 73, 76); }
    static bool IsEnergyChooseOne1(IAPProductID id) { return In(id, 73, 73); }
    static bool IsEnergyChooseOne2(IAPProductID id) { return In(id, 74, 74); }
    static bool IsEnergyChooseOne3(IAPProductID id) { return In(id, 75, 75); }
    static bool IsEnergyChooseOneAll(IAPProductID id) { return In(id, 76, 76); }
    // Covers the flash sales, 71 and 72, and the energy offers, 73 to 76, so categories overlap:
    // 74 passes IsEnergyChooseOne2, IsEnergyChooseOneProduct and this test.
    static bool IsMergeProduct(IAPProductID id) { return In(id, 71, 76); }
    static bool IsBuyOneGetOneSale(IAPProductID id) { return In(id, 80, 80); }
    // Spans the a, b and c products from 101 to 112 alike; 113 already belongs to the next test.
    static bool IsChooseOneSale(IAPProductID id) { return In(id, 101, 112); }
    static bool IsBuyOneGetTwoSale(IAPProductID id) { return In(id, 113, 115); }
    bool IsSpecialOffer() const { return IsSpecialOffer(_id); }
    bool IsPiggyBank() const { return IsPiggyBank(_id); }
    bool IsMysterGift() const { return IsMysterGift(_id); }
    bool IsChristmasSale() const { return IsChristmasSale(_id); }
    bool IsAutumnSale() const { return IsAutumnSale(_id); }
    bool IsMergeFlashSale1() const { return IsMergeFlashSale1(_id); }
    bool IsMergeFlashSale2() const { return IsMergeFlashSale2(_id); }
    bool IsEnergyChooseOneProduct() const { return IsEnergyChooseOneProduct(_id); }

  private:
    // Both ends count: with 31 and 34 as bounds, 31 and 34 pass and 35 does not. None is 0 and
    // lies below every range used here.
    static bool In(IAPProductID id, int32_t low, int32_t high) {
        return static_cast<int32_t>(id) >= low && static_cast<int32_t>(id) <= high;
    }

    IAPProductID _id = IAPProductID::None;
    float _priceInUSD = 0;
    float _priceInRMB = 0;
    int32_t _discount = 0;
    std::string _productName;
    std::vector<RewardPtr> _rewards;
};

using IAPProductPtr = std::shared_ptr<IAPProduct>;

}  // namespace lb
