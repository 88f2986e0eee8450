#pragma once
// What the player has paid: the largest single purchase in US dollars, which picks the coin packages the store
// features. The paid offers' records hang from here as well.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"

namespace lb {

class IAPTransaction;

class PayData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyMaxPaidUSDPrice = "a";
    static constexpr const char* CoderKeySpecialOffer = "b";
    static constexpr const char* CoderKeyPiggyBank = "c";

    // The coin packages the featured choice walks, in order.
    static constexpr std::array<int32_t, 6> kStorePackages = {11, 12, 13, 14, 15, 16};
    // A product's price in US dollars, when the catalogue has the product.
    using PriceLookup = std::function<std::optional<float>(int32_t productID)>;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    float MaxPaidUSD() const { return _maxPaidUSD; }
    bool IsPaid() const;
    void Reset() { _maxPaidUSD = 0; }

    // Raises the largest purchase when this one (price times quantity) is larger.
    void CompleteTransaction(const IAPTransaction* transaction, const PriceLookup& price);
    // Two coin packages: the first costing more than the largest purchase and the one after it.
    std::array<int32_t, 2> GetStorePackFeatured(const PriceLookup& price) const;

  private:
    float _maxPaidUSD = 0;
    // The offer records' members, kept as read until their records take them over.
    std::optional<JsonData> _specialOffer;
    std::optional<JsonData> _piggyBank;
};

}  // namespace lb
