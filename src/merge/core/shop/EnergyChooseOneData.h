#pragma once
// The choose-one energy offer's window and bought packs, in a file of its own. A window of 24 hours opens when
// a player past the album gate runs out of energy, at the earliest five days after the last one closed; a
// bought pack closes it and waits in the list until its reward has been handed out.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/shop/CountedOrders.h"

namespace lb::merge {

class MergeTime;

class EnergyChooseOneData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyBeginDate = "1";
    static constexpr const char* CoderKeyEndDate = "2";
    static constexpr const char* CoderKeyAutoShow = "3";
    static constexpr const char* CoderKeyPurchased = "4";
    static constexpr const char* CoderKeyAutoPopUp = "5";
    static constexpr const char* CoderKeyDidComplete = "6";
    static constexpr const char* CoderKeyFirstShow = "7";
    static constexpr const char* CoderKeyCountedOrders = "8";
    static constexpr const char* CoderKeyCollected = "9";
    static constexpr double WindowSeconds = 86400;
    static constexpr double PauseSeconds = 432000;

    EnergyChooseOneData() = default;
    // The clock and the writer of the record's file (temporary file and rename, then the backup copy).
    void Attach(std::shared_ptr<MergeTime> time, std::function<bool(const IVTCoding&)> write);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    bool IsActive() const;
    // The gates: album 1 rank 3 claimed, the energy shop's free claim used, no displayed energy left.
    bool CheckShouldActivate(bool albumGateClaimed, bool energyShopFirstClaim, int32_t displayedEnergy) const;
    void Activate();
    bool CheckShouldAutoShow();
    void DidAutoShow();
    void DidShowFirstTime();
    int32_t GetRemainSeconds();
    // A bought pack waits for its claim; an order counted already (delivered again) waits no second time.
    void CompleteTransaction(int32_t productID, const std::string& orderID = {});
    void DidCollectProduct(int32_t productID);
    // The name of the next claim of a bought pack, which the merge save keeps with the pack's payout: a pack
    // still owed here whose claim is paid there was paid before a close cut its claim short.
    std::string ClaimName(int32_t productID) const;
    static std::optional<std::vector<MergeReward>> GetReward(int32_t productID);
    // Writes when changed; the record stays changed until a write succeeds.
    bool Save();

    bool CanAutoShow() const { return _canAutoShow; }
    bool IsFirstShow() const { return _isFirstShow; }
    bool IsCoderNeeded() const { return _isCoderNeeded; }
    const std::vector<int32_t>& PurchasedProduct() const { return _purchasedProduct; }
    double BeginDate() const { return _beginDate; }
    double EndDate() const { return _endDate; }

  private:
    double Now() const;
    void Calibrate();
    void Changed() { _isCoderNeeded = true; }

    std::shared_ptr<MergeTime> _time;
    std::function<bool(const IVTCoding&)> _write;
    double _beginDate = -1;
    double _endDate = -1;
    bool _canAutoShow = false;
    bool _didComplete = false;
    double _lastAutoPopUpDate = -1;
    bool _isFirstShow = false;
    bool _isCoderNeeded = true;
    std::vector<int32_t> _purchasedProduct;
    int32_t _collected = 0;  // packs handed out
    CountedOrders _countedOrders;
};

}  // namespace lb::merge
