#pragma once
// The daily bonus: one reward set per day along a 7-day cycle, by the server's clock, with days ending at
// midnight of a zone kept with the cycle; every claimed day also counts towards the monthly gifts. Missed days
// cost nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/DataConstant.h"
#include "data/coding/VTCoding.h"
#include "economy/ServerClock.h"
#include "framework/rewards/Reward.h"

namespace lb {

class DailyBonusCfg;

class DailyBonusData : public IVTCoding {
  public:
    static constexpr const char* CoderKeySignedDays = "1";
    static constexpr const char* CoderKeyNextBonusTime = "2";
    static constexpr const char* CoderKeyDailyBonusCfg = "3";
    static constexpr const char* CoderKeyDailyTimeZone = "4";
    static constexpr const char* CoderKeySignedMonthlyDays = "5";
    static constexpr const char* CoderKeyDidSigned = "7";
    static constexpr const char* CoderKeyCfgID = "8";

    static constexpr int32_t kDaysPerCycle = DataConstant::DailyMaxSignedDays;
    static constexpr int32_t kMonthlyDays = 30;
    static constexpr int32_t kFirstCfgID = 1;
    static constexpr int32_t kLastCfgID = 4;
    static constexpr int32_t kRepeatFromCfgID = 2;  // table 1 serves a player's first cycle only
    static constexpr int32_t kNoTimeZone = -100;

    DailyBonusData();
    ~DailyBonusData() override;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    int32_t SignedDays() const { return _signedDays; }
    double NextBonusTime() const { return _nextBonusTime; }
    int32_t DailyTimeZone() const { return _dailyTimeZone; }
    int32_t SignedMonthlyDays() const { return _signedMonthlyDays; }
    // The pending day's monthly count was already taken by collecting a monthly gift.
    bool DidSigned() const { return _didSigned; }
    void SetDidSigned(bool value) { _didSigned = value; }
    int32_t CfgID() const { return _cfgID; }

    // The player has reached the bonus's unlock level.
    bool IsActive() const;
    bool CanSigned(ServerNow now) const;
    bool CanAutoShow(ServerNow now) const;
    void DidAutoShow() { _canAutoShow = false; }
    // The day of the cycle the popup is about.
    int32_t GetToday(ServerNow now) const;
    // Whole seconds to the next claim (negative once passed); 0 without a server time.
    int32_t GetRemainTime(ServerNow now) const;
    // The cycle's table, taken from the configuration on first use and then kept; null without one.
    std::shared_ptr<DailyBonusCfg> GetCurrentDailyCfg();
    std::vector<RewardPtr> GetReward(int32_t day);

    // The day roll-over: a new cycle after the 7th claim, a new monthly count after the 30th.
    void UpdateDailyStatus(ServerNow now);
    // Pays the next day (granted with the delayed display) and returns the granted rewards, to be flown. Refused
    // (nothing) unless a claim is due, and without a table for the cycle, so no day is paid twice or spent on
    // nothing.
    std::optional<std::vector<RewardPtr>> ClaimDailyBonus(ServerNow now);
    void SetNextBonusTimeToNextMidnight(double now);
    void Reset();
    // A monthly gift reached by the pending day: its rewards are granted at once (no flight), the pending day's
    // monthly count is taken now, and the player data is saved. Returns the granted rewards.
    std::vector<RewardPtr> CollectMonthlyGift(const std::vector<RewardPtr>& rewards);
    // The coins among some rewards, for the coin-gain report; never wraps.
    static int32_t CoinSum(const std::vector<RewardPtr>& rewards);

  private:
    bool IsReached(double now) const;
    void StartNewCycle();

    int32_t _signedDays = 0;
    double _nextBonusTime = -1;
    std::shared_ptr<DailyBonusCfg> _dailyBonusCfg;
    int32_t _dailyTimeZone = kNoTimeZone;
    int32_t _signedMonthlyDays = 0;
    bool _didSigned = false;
    int32_t _cfgID = kFirstCfgID;
    bool _canAutoShow = true;
};

}  // namespace lb
