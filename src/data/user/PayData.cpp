/*
 * Records the player's largest purchase and derives the featured coin packages from it. A purchase
 * goes through CompleteTransaction, which raises that maximum and then passes the purchase on to
 * the offer records. Two lists of identifiers, granted orders and paid claims, are saved in the
 * same record, so that a repeated delivery can be recognised after a restart. The special offer
 * and the piggy bank are created with the object, while the energy offer is loaded on demand.
 */
#include "data/user/PayData.h"

#include <algorithm>
#include <cmath>

#include "data/app/IAPTransaction.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "events/EventRecords.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"
#include "framework/random/VTRandom.h"
#include "merge/core/save/MergeSaveFiles.h"
#include "merge/core/shop/EnergyChooseOneData.h"

namespace lb {

PayData::PayData()
    : _specialOfferData(std::make_shared<events::SpecialOfferData>()),
      _piggyBankData(std::make_shared<events::PiggyBankData>()) {}

PayData::~PayData() = default;

void PayData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeFloatForKey(_maxPaidUSD, CoderKeyMaxPaidUSDPrice);
    aCoder.EncodeObjectForKey(_specialOfferData, CoderKeySpecialOffer);
    aCoder.EncodeObjectForKey(_piggyBankData, CoderKeyPiggyBank);
    if (!_grantedOrders.empty()) {
        aCoder.EncodeArrayForKey(_grantedOrders, CoderKeyGrantedOrders);
    }
    if (!_paidClaims.empty()) {
        aCoder.EncodeArrayForKey(_paidClaims, CoderKeyPaidClaims);
    }
}

void PayData::InitWithCoder(const VTDecoder& aDecoder) {
    _maxPaidUSD = aDecoder.DecodeFloatForKey(CoderKeyMaxPaidUSDPrice, _maxPaidUSD);
    // NaN compares false with everything, so a damaged value would never be raised by a later
    // purchase, and infinity would leave no package dearer than it. Both fall back to 0, the state
    // of a player who has not paid.
    if (!std::isfinite(_maxPaidUSD)) {
        _maxPaidUSD = 0;
    }
    _specialOfferData = aDecoder.DecodeObjectForKey(CoderKeySpecialOffer, _specialOfferData);
    _piggyBankData = aDecoder.DecodeObjectForKey(CoderKeyPiggyBank, _piggyBankData);
    // Empty lists are not written, so a missing key means an empty list, not the list held so far.
    _grantedOrders = aDecoder.DecodeArrayStringForKey(CoderKeyGrantedOrders, {});
    _paidClaims = aDecoder.DecodeArrayStringForKey(CoderKeyPaidClaims, {});
}

bool PayData::HasPaidClaim(const std::string& claim) const {
    return !claim.empty() && std::find(_paidClaims.begin(), _paidClaims.end(), claim) != _paidClaims.end();
}

void PayData::AddPaidClaim(const std::string& claim) {
    if (claim.empty() || HasPaidClaim(claim)) {
        return;
    }
    _paidClaims.push_back(claim);
    // The newest claim is at the end, so the 33rd pushes out the oldest at the front.
    if (_paidClaims.size() > kKeptPaidClaims) {
        _paidClaims.erase(_paidClaims.begin());
    }
}

bool PayData::HasGrantedOrder(const std::string& transactionID) const {
    return !transactionID.empty() &&
           std::find(_grantedOrders.begin(), _grantedOrders.end(), transactionID) != _grantedOrders.end();
}

void PayData::AddGrantedOrder(const std::string& transactionID) {
    if (!transactionID.empty() && !HasGrantedOrder(transactionID)) {
        _grantedOrders.push_back(transactionID);
    }
}

bool PayData::IsPaid() const {
    return _maxPaidUSD > 0 && !VTMath::NearlyEqual(_maxPaidUSD, 0.0f);
}

void PayData::CompleteTransaction(const IAPTransaction* transaction, const PriceLookup& price) {
    if (!transaction) {
        return;
    }
    // Without a price the maximum stays as it is, but the offers below still receive the purchase.
    std::optional<float> unit = price ? price(transaction->ProductID) : std::nullopt;
    if (unit) {
        // Two units at 4.99 count as one purchase of 9.98.
        float paid = *unit * static_cast<float>(transaction->Quantity);
        if (std::isfinite(paid) && paid > _maxPaidUSD) {
            _maxPaidUSD = paid;
        }
    }
    const events::EventTransaction offered{transaction->ProductID, transaction->Quantity, transaction->TransactionID};
    if (_specialOfferData) {
        _specialOfferData->CompleteTransaction(offered);
    }
    if (_piggyBankData) {
        _piggyBankData->CompleteTransaction(offered);
    }
    if (const std::shared_ptr<events::EventRecords> records = _offerRecords.lock()) {
        records->CompleteTransaction(offered);
    }
    // The merge coin shop and energy offer records are handed the purchase by their owners.
}

// The caller gets a bare pointer that does not keep the records alive.
events::MysterGiftData* PayData::MysterGiftData() const {
    const std::shared_ptr<events::EventRecords> records = _offerRecords.lock();
    return records ? &records->MysterGift() : nullptr;
}

events::HolidaySaleData* PayData::HolidaySaleData() const {
    const std::shared_ptr<events::EventRecords> records = _offerRecords.lock();
    return records ? &records->HolidaySale() : nullptr;
}

const std::shared_ptr<merge::EnergyChooseOneData>& PayData::EnergyChooseOneData() {
    if (!_energyChooseOneData) {
        _energyChooseOneData = merge::LoadEnergyChooseOneData(std::make_shared<merge::GameMergeTime>());
    }
    return _energyChooseOneData;
}

std::array<int32_t, 2> PayData::GetStorePackFeatured(const PriceLookup& price) const {
    constexpr size_t kLast = kStorePackages.size() - 1;
    if (!IsPaid()) {
        return {kStorePackages[0], kStorePackages[1]};
    }
    for (size_t i = 0; i < kStorePackages.size(); ++i) {
        std::optional<float> cost = price ? price(kStorePackages[i]) : std::nullopt;
        // An unpriced package is skipped, and an equal price is not enough. If 11, 12 and 13 cost
        // 2, 5 and 10 and the largest purchase is 5, the loop stops at 13 and returns 13 and 14.
        if (!cost || !(*cost > _maxPaidUSD)) {
            continue;
        }
        // The last package has no successor, so it is paired with the one before it, the same pair
        // as when nothing costs more.
        if (i == kLast) {
            return {kStorePackages[kLast - 1], kStorePackages[kLast]};
        }
        return {kStorePackages[i], kStorePackages[i + 1]};
    }
    return {kStorePackages[kLast - 1], kStorePackages[kLast]};
}

}  // namespace lb
