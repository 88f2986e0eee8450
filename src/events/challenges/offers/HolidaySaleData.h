#pragma once
// The dated holiday sales: a week-long sale of the holiday whose configured period is running, with its
// products, the free rewards some purchases unlock, and the rewards still owed once a sale has ended.

#include <string>
#include <utility>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/challenges/offers/OfferCfgs.h"

namespace lb::events {

struct EventConfigs;

class HolidaySaleData final : public EventRecord {
  public:
    static constexpr int kBlackFridayProduct = 80;
    static constexpr const char* CoderKeyUnclaimedHoliday = "15";
    static constexpr const char* CoderKeyUnclaimedProduct = "18";
    static constexpr const char* CoderKeyMoreUnclaimed = "19";
    static constexpr const char* CoderKeyUnclaimedOrders = "20";

    // A free reward owed after its sale: the holiday that owes it and the product whose rewards it pays.
    struct Owed {
        HolidayType Holiday = HolidayType::None;
        int Product = 0;
        std::string Order{};  // the store order that owes it; empty for what an ended sale owes
        bool operator==(const Owed&) const = default;
    };

    HolidaySaleData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/HolidaySaleData.bin"; }
    std::string BackupFileName() const override { return "/HolidaySaleDataBackup.bin"; }

    HolidayType GetHolidayType() const { return _holidayType; }
    HolidaySaleType GetHolidaySaleType() const { return _holidaySaleType; }
    HolidayType UnclaimedHoliday() const { return _owed.empty() ? HolidayType::None : _owed.front().Holiday; }
    int UnclaimedProduct() const { return _owed.empty() ? 0 : _owed.front().Product; }
    const std::vector<Owed>& OwedRewards() const { return _owed; }

    bool IsActive() const;
    bool HasPassedEndDate() const;
    int GetRemainSeconds() const;
    bool IsBoughtAll() const;
    bool DidBoughtAny() const;
    bool HasClaimedAllFree() const { return _hasClaimedFree && _hasClaimedFree2; }
    bool HasClaimedFree() const { return _hasClaimedFree; }
    bool HasClaimedFree2() const { return _hasClaimedFree2; }
    bool IsBought(int index) const;
    int GetIAPProductID(int index) const;
    bool ShouldAutoPopup() const;
    void DidAutoPopup();

    void CheckActive();
    void ActiveSale(const HolidaySaleCfg& cfg);

    void CompleteTransaction(const EventTransaction& transaction);
    bool CanClaimFree() const;
    void ClaimFreeReward(bool isActive);
    void ClaimFreeReward(bool isActive, bool one, bool two);
    // Everything owed: free rewards of ended sales and of purchases made outside their sale, merged by type.
    std::vector<Reward> GetUnclaimedRewards() const;
    bool IsUnclaimedBuyOneGetTwo() const;
    bool ShouldHideMainButtonOnClaim(int rewardIndex) const;

  private:
    double Now() const { return _context.Now(); }
    bool SaleOwesItsOwn() const;
    void AddOwed(HolidayType holiday, int product, const std::string& order = {});
    void ClaimOwed(bool one, bool two);

    const EventContext& _context;
    const EventConfigs& _configs;
    HolidayType _holidayType = HolidayType::None;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    double _lastPopupDate = -1;
    double _holidayEndDate = -1;
    int _productIDs[4] = {0, 0, 0, 0};
    bool _isPurchased[4] = {false, false, false, false};
    bool _hasClaimedFree = false;
    bool _hasClaimedFree2 = false;
    std::vector<Owed> _owed;
    HolidaySaleType _holidaySaleType = HolidaySaleType::None;
};

}  // namespace lb::events
