#pragma once
// A store purchase whose reward was or is to be granted: which product, the store's transaction identifier and
// how many units. Saved inside the application record.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"

namespace lb {

struct TAEventPay;

class IAPTransaction : public IVTCoding {
  public:
    static constexpr const char* CoderKeyProductID = "a";
    static constexpr const char* CoderKeyTransactionID = "b";
    static constexpr const char* CoderKeyQuantity = "c";

    IAPTransaction() = default;
    IAPTransaction(int32_t productID, std::string transactionID, int32_t quantity = 1)
        : ProductID(productID), TransactionID(std::move(transactionID)), Quantity(quantity) {}

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    int32_t ProductID = 0;  // the catalogue's product number
    std::string TransactionID;
    int32_t Quantity = 1;
    // Not saved: the store's identifier of the product and the pay report the purchase started with.
    std::string ProductIdentifier;
    std::shared_ptr<TAEventPay> EventPay;
    // Not saved: the reward handles this purchase granted, which the counters wait for until its result is shown.
    std::vector<RewardPtr> GrantedRewards;
};

using IAPTransactionPtr = std::shared_ptr<IAPTransaction>;

// Product number ranges the data layer tells apart.
struct IAPProductRanges {
    static constexpr bool IsPiggyBank(int32_t id) { return id >= 41 && id <= 44; }
    static constexpr bool IsMysterGift(int32_t id) { return id >= 51 && id <= 58; }
    static constexpr bool IsMergeProduct(int32_t id) { return id >= 71 && id <= 76; }
    static constexpr bool IsMergeFlashSale1(int32_t id) { return id == 71; }
    static constexpr bool IsMergeFlashSale2(int32_t id) { return id == 72; }
    static constexpr bool IsEnergyChooseOneProduct(int32_t id) { return id >= 73 && id <= 76; }
};

}  // namespace lb
