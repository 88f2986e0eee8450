#pragma once
// What the player has paid: the largest single purchase in US dollars, which picks the coin packages the store
// features, and the records of the special offer and the piggy bank, saved inside it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "data/coding/VTCoding.h"

namespace lb {

class IAPTransaction;
namespace merge {
class EnergyChooseOneData;
}
namespace events {
class EventRecords;
class HolidaySaleData;
class MysterGiftData;
class PiggyBankData;
class SpecialOfferData;
}  // namespace events

class PayData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyMaxPaidUSDPrice = "a";
    static constexpr const char* CoderKeySpecialOffer = "b";
    static constexpr const char* CoderKeyPiggyBank = "c";
    static constexpr const char* CoderKeyGrantedOrders = "d";
    static constexpr const char* CoderKeyPaidClaims = "e";
    // Only the latest claims can be in doubt after a crash; older ones are forgotten.
    static constexpr size_t kKeptPaidClaims = 32;

    // The coin packages the featured choice walks, in order.
    static constexpr std::array<int32_t, 6> kStorePackages = {11, 12, 13, 14, 15, 16};
    // A product's price in US dollars, when the catalogue has the product.
    using PriceLookup = std::function<std::optional<float>(int32_t productID)>;

    PayData();
    ~PayData() override;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    const std::shared_ptr<events::SpecialOfferData>& SpecialOfferData() const { return _specialOfferData; }
    void SetSpecialOfferData(std::shared_ptr<events::SpecialOfferData> data) { _specialOfferData = std::move(data); }
    const std::shared_ptr<events::PiggyBankData>& PiggyBankData() const { return _piggyBankData; }
    void SetPiggyBankData(std::shared_ptr<events::PiggyBankData> data) { _piggyBankData = std::move(data); }

    // The choose-one energy offer, read from its own file on first use.
    const std::shared_ptr<merge::EnergyChooseOneData>& EnergyChooseOneData();

    // Store orders whose rewards this record holds. Saved with the rewards in one write, so after a crash an
    // order is either paid and known here, or neither.
    bool HasGrantedOrder(const std::string& transactionID) const;
    void AddGrantedOrder(const std::string& transactionID);
    // Rewards that a record with a file of its own paid into this one, named by that record; saved with the
    // rewards, so the record can tell after a crash whether its claim was paid.
    bool HasPaidClaim(const std::string& claim) const;
    void AddPaidClaim(const std::string& claim);

    float MaxPaidUSD() const { return _maxPaidUSD; }
    bool IsPaid() const;
    void Reset() { _maxPaidUSD = 0; }

    // The offers with files of their own (mystery gift, holiday sale), which purchases also reach.
    void SetOfferRecords(std::weak_ptr<events::EventRecords> records) { _offerRecords = std::move(records); }
    // Read on first use; null until the offer records are registered.
    events::MysterGiftData* MysterGiftData() const;
    events::HolidaySaleData* HolidaySaleData() const;

    // Raises the largest purchase when this one (price times quantity) is larger, then hands the purchase to the
    // special offer, the piggy bank and the offer records, which each decide whether it concerns them.
    void CompleteTransaction(const IAPTransaction* transaction, const PriceLookup& price);
    // Two coin packages: the first costing more than the largest purchase and the one after it.
    std::array<int32_t, 2> GetStorePackFeatured(const PriceLookup& price) const;

  private:
    float _maxPaidUSD = 0;
    std::vector<std::string> _grantedOrders;
    std::vector<std::string> _paidClaims;
    std::shared_ptr<events::SpecialOfferData> _specialOfferData;
    std::shared_ptr<events::PiggyBankData> _piggyBankData;
    std::shared_ptr<merge::EnergyChooseOneData> _energyChooseOneData;
    std::weak_ptr<events::EventRecords> _offerRecords;
};

}  // namespace lb
