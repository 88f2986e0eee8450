#pragma once
// Configuration rows of the purchase offers: the piggy bank ladder, the mystery gift boxes and the holiday
// sale periods.

#include <optional>
#include <string_view>
#include <vector>

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"

namespace lb::events {

struct PiggyBankCfg : public IVTCoding {
    int ID = 0;
    int MinCoins = 0;
    int MaxCoins = 0;
    int Multiply = 0;
    int Off = 0;

    // 1 to 4 for the products 41 to 44, else 0; and back.
    static int GetPiggyBankID(int productID) { return productID >= 41 && productID <= 44 ? productID - 40 : 0; }
    static int GetPiggyBankIAPProductID(int piggyID) { return piggyID >= 1 && piggyID <= 4 ? piggyID + 40 : 0; }

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
};

struct MysterGiftCfg {
    static constexpr int MaxRank = 50;
    static constexpr int FreeRank = 2;
    static constexpr int PassedLevels = 50;
    static constexpr int MaxDisplay = 6;

    int ProductID = 0;  // 0: a free box
    int Rank = 0;
    std::vector<Reward> Rewards;
    bool IsFree() const { return ProductID == 0; }
};

enum class HolidayType {
    None = 0,
    Christmas = 1,
    Autumn = 2,
    Halloween = 3,
    BlackFriday = 4,
    NewYear = 5,
    Spring = 6,
    StPatrick = 7,
    DoublePatrick = 1000
};
enum class HolidaySaleType { None = 0, Single = 1, Double = 2, BuyOneGetOne = 3, ThreeChooseOne = 4, BuyOneGetTwo = 5 };

// One holiday's sale period in local seconds; the end is the midnight after the written end day.
struct HolidaySaleCfg {
    static constexpr int kOfferDuration = 604800;
    HolidayType Type = HolidayType::None;
    double HolidayDate = 0;
    double StartDate = 0;
    double EndDate = 0;

    // Nothing when a period date is missing or impossible, so that the row is skipped.
    static std::optional<HolidaySaleCfg> FromText(int id, std::string_view holiday, std::string_view start,
                                                  std::string_view end);
};

}  // namespace lb::events
