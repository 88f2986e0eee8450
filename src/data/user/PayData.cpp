#include "data/user/PayData.h"

#include <cmath>

#include "data/app/IAPTransaction.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/VTRandom.h"

namespace lb {

void PayData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeFloatForKey(_maxPaidUSD, CoderKeyMaxPaidUSDPrice);
    aCoder.EncodeJsonForKey(_specialOffer ? &*_specialOffer : nullptr, CoderKeySpecialOffer);
    aCoder.EncodeJsonForKey(_piggyBank ? &*_piggyBank : nullptr, CoderKeyPiggyBank);
}

void PayData::InitWithCoder(const VTDecoder& aDecoder) {
    _maxPaidUSD = aDecoder.DecodeFloatForKey(CoderKeyMaxPaidUSDPrice, _maxPaidUSD);
    if (!std::isfinite(_maxPaidUSD)) {
        _maxPaidUSD = 0;
    }
    if (aDecoder.IsContainsKey(CoderKeySpecialOffer)) {
        _specialOffer = aDecoder.KeepMemberForKey(CoderKeySpecialOffer);
    }
    if (aDecoder.IsContainsKey(CoderKeyPiggyBank)) {
        _piggyBank = aDecoder.KeepMemberForKey(CoderKeyPiggyBank);
    }
}

bool PayData::IsPaid() const {
    return _maxPaidUSD > 0 && !VTMath::NearlyEqual(_maxPaidUSD, 0.0f);
}

void PayData::CompleteTransaction(const IAPTransaction* transaction, const PriceLookup& price) {
    if (!transaction || !price) {
        return;
    }
    std::optional<float> unit = price(transaction->ProductID);
    if (!unit) {
        return;
    }
    float paid = *unit * static_cast<float>(transaction->Quantity);
    if (std::isfinite(paid) && paid > _maxPaidUSD) {
        _maxPaidUSD = paid;
    }
}

std::array<int32_t, 2> PayData::GetStorePackFeatured(const PriceLookup& price) const {
    constexpr size_t kLast = kStorePackages.size() - 1;
    if (!IsPaid()) {
        return {kStorePackages[0], kStorePackages[1]};
    }
    for (size_t i = 0; i < kStorePackages.size(); ++i) {
        std::optional<float> cost = price ? price(kStorePackages[i]) : std::nullopt;
        if (!cost || !(*cost > _maxPaidUSD)) {
            continue;
        }
        if (i == kLast) {
            return {kStorePackages[kLast - 1], kStorePackages[kLast]};
        }
        return {kStorePackages[i], kStorePackages[i + 1]};
    }
    return {kStorePackages[kLast - 1], kStorePackages[kLast]};
}

}  // namespace lb
