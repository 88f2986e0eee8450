/*
 * Tests two gifts that depend on the time passed: the daily bonus and the welcome-back gift. A
 * daily claim pays the day due, counts the week and the month and sets the next claim to local
 * midnight; UpdateDailyStatus then moves a finished week on to its next table, so it runs before
 * the table is read. The welcome-back gift measures the time since the last recorded visit. Both
 * take the time as an argument and refuse when none is known.
 */
#include <gtest/gtest.h>

#include "data/DataConstant.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "economy/DelayedBalance.h"
#include "economy/EconomyFixture.h"
#include "economy/LivesData.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusCfg.h"
#include "economy/daily/DailyBonusData.h"
#include "engine/core/Diagnostics.h"
#include "puzzle/level/Booster.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/analytics/TAManager.h"
#include "services_store/StoreFixture.h"

namespace lb {
namespace {

constexpr double kDay = 86400;

class DailyBonus : public test::EconomyFixture {
  protected:
    DailyBonusData& Daily() { return *User().DailyBonusData(); }
    double Now() { return Clock().UtcSeconds(); }
    // Claims the day due now and returns the coins it paid.
    int Claim() {
        // The update comes first because after a seventh claim it switches to the next table. The
        // balance is compared, not the display, which still waits for the rewards' flight.
        const int before = User().CoinData()->Coins();
        Daily().UpdateDailyStatus(Now());
        EXPECT_TRUE(Daily().CanSigned(Now()));
        EXPECT_TRUE(Daily().ClaimDailyBonus(Now()).has_value());
        return User().CoinData()->Coins() - before;
    }
    // Adds up only the coin rewards of a configured day, to match what Claim returns.
    int CoinsOf(int table, int day) {
        int coins = 0;
        for (const RewardPtr& reward : Config().GetDailyBonusCfg(table)->GetRewardForDay(day)) {
            coins += reward->Type() == RewardType::Coins ? reward->Count() : 0;
        }
        return coins;
    }
};

TEST_F(DailyBonus, ANewPlayerClaimsAtOnceAndThenAtMidnight) {
    EXPECT_TRUE(Daily().CanSigned(Now()));
    EXPECT_EQ(Daily().GetToday(Now()), 1);
    auto granted = Daily().ClaimDailyBonus(Now());
    ASSERT_TRUE(granted.has_value());
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);  // waits for the flight of the returned rewards
    EXPECT_EQ(Daily().SignedDays(), 1);
    EXPECT_EQ(Daily().SignedMonthlyDays(), 1);
    EXPECT_DOUBLE_EQ(Daily().NextBonusTime(), test::kNoon + kDay / 2);  // zone 0
    EXPECT_FALSE(Daily().CanSigned(Now()));
    EXPECT_FALSE(Daily().ClaimDailyBonus(Now()).has_value());  // once a day
    // Half a second before midnight already counts as the new day.
    Clock().Advance(kDay / 2 - 0.5);
    EXPECT_TRUE(Daily().CanSigned(Now()));
}

TEST_F(DailyBonus, NextMidnightIsTheStoredZones) {
    struct Case {
        int zone;
        double utcHour;
        double expectHoursLater;
    };
    // The zone is in hours and may move the date: 20:00 UTC in zone 8 is 04:00 the next day, 20
    // hours before midnight, while 03:00 UTC in zone -5 is 22:00 the day before, two hours short
    // of it.
    for (const Case& c : {Case{8, 20, 20}, Case{-5, 3, 2}, Case{0, 23.5, 0.5}, Case{12, 11, 1}, Case{-12, 13, 23}}) {
        // Twelve hours before noon is midnight UTC, from which the case's hour is counted.
        const double now = test::kNoon - 12 * 3600 + c.utcHour * 3600;
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse("{\"4\":" + std::to_string(c.zone) + "}", root));
        DailyBonusData daily;
        daily.InitWithCoder(VTDecoder(root.get()));
        daily.SetNextBonusTimeToNextMidnight(now);
        EXPECT_DOUBLE_EQ(daily.NextBonusTime() - now, c.expectHoursLater * 3600) << c.zone << " " << c.utcHour;
    }
}

TEST_F(DailyBonus, EightClaimsWithGapsRunTableOneThenTableTwo) {
    int day = 1;
    for (; day <= 7; ++day) {
        EXPECT_EQ(Claim(), CoinsOf(1, day)) << day;
        // The gaps fall after days 3 and 6; the next claim still pays the following day of the
        // table.
        Clock().Advance(day % 3 == 0 ? 10 * kDay : kDay);  // missed days cost nothing
    }
    // The finished week leaves day 1 of table 2 due, while the monthly count runs on from 7 to 8.
    Daily().UpdateDailyStatus(Now());
    EXPECT_EQ(Daily().CfgID(), 2);
    EXPECT_EQ(Daily().GetToday(Now()), 1);
    EXPECT_EQ(Claim(), CoinsOf(2, 1));
    EXPECT_EQ(Daily().SignedMonthlyDays(), 8);
    Restart();
    EXPECT_EQ(Daily().SignedDays(), 1);
    EXPECT_EQ(Daily().CfgID(), 2);
}

TEST_F(DailyBonus, TablesRunOneToFourThenRepeatFromTwo) {
    for (int cycle : {1, 2, 3, 4, 2, 3}) {
        EXPECT_EQ(Daily().CfgID(), cycle);
        for (int day = 1; day <= 7; ++day) {
            Claim();
            Clock().Advance(kDay);
        }
        // Without this the next round would still see the table it has just finished.
        Daily().UpdateDailyStatus(Now());
    }
}

TEST_F(DailyBonus, TheMonthlyCountRestartsAfterThirtyAndCountsAGiftDayOnce) {
    JsonDataPtr root;
    // Three days signed, a next-bonus time long past, zone 0 and a full month of 30. The update
    // resets the month but leaves the week's three days.
    ASSERT_TRUE(JsonData::Parse(R"({"1":3,"2":1.0,"4":0,"5":30})", root));
    DailyBonusData& daily = Daily();
    daily.InitWithCoder(VTDecoder(root.get()));
    daily.UpdateDailyStatus(Now());
    EXPECT_EQ(daily.SignedMonthlyDays(), 0);
    daily.SetDidSigned(true);  // the gift of the pending day was collected already
    // The claim still moves the week on from 3 to 4; only the monthly count stays put.
    Claim();
    EXPECT_EQ(daily.SignedMonthlyDays(), 0);
    EXPECT_EQ(daily.SignedDays(), 4);
}

TEST_F(DailyBonus, NothingIsClaimedWithoutServerTimeOrWithoutATable) {
    EXPECT_FALSE(Daily().CanSigned(std::nullopt));
    EXPECT_EQ(Daily().GetRemainTime(std::nullopt), 0);
    EXPECT_FALSE(Daily().ClaimDailyBonus(std::nullopt).has_value());

    // Table 1 is missing now, and that is the one a new player needs. The refused claim must not
    // use up the day, so the signed days stay at 0.
    PutConfig("Configs/Game/DailyRewardCfg.json", R"({"2":[]})");
    LoadConfig();
    EXPECT_FALSE(Daily().ClaimDailyBonus(Now()).has_value());
    EXPECT_EQ(Daily().SignedDays(), 0);
    EXPECT_TRUE(Daily().GetReward(1).empty());
}

TEST_F(DailyBonus, ACycleKeepsItsTableInTheSave) {
    Claim();
    DataManager::SaveUserData();
    EXPECT_NE(SavedUser().find(R"("3":{"1":1,"2":"1#1:50|2#1:80#34:1|3#1:100|)"), std::string::npos) << SavedUser();
    // The new configuration would pay 9999 for day 2, but the running cycle pays the 80 coins
    // written in its save.
    PutConfig("Configs/Game/DailyRewardCfg.json", R"({"1":[{"Day":2,"Reward_1":"1:9999"}]})");
    LoadConfig();
    Restart();
    Clock().Advance(kDay);
    EXPECT_EQ(Claim(), 80);

    DailyBonusCfg table;
    // Days are parted by |, and each opens with its number, followed by # and type:count for its
    // rewards. Day 2 thus has two rewards, and a bare 3 is a day without any. Writing the table
    // gives the same text back.
    table.ReadRewardsText("1#1:100|2#1:150#31:1|3|4|5|6|7");
    EXPECT_EQ(table.GetRewardForDay(2).size(), 2u);
    EXPECT_EQ(table.RewardsText(), "1#1:100|2#1:150#31:1|3|4|5|6|7");
}

TEST_F(DailyBonus, TheLobbyOpensItByItselfOncePerClaimableDay) {
    User().SetUnlockedLevelID(Config().GetGameCfg().DailyBonusUnlockLevel - 1);
    EXPECT_FALSE(Daily().CanAutoShow(Now()));
    User().SetUnlockedLevelID(Config().GetGameCfg().DailyBonusUnlockLevel);
    EXPECT_TRUE(Daily().CanAutoShow(Now()));
    Daily().DidAutoShow();
    EXPECT_FALSE(Daily().CanAutoShow(Now()));
    // Claiming and reaching the next day makes it open by itself again; time alone is not tested
    // here.
    Claim();
    Clock().Advance(kDay);
    EXPECT_TRUE(Daily().CanAutoShow(Now()));
}

class WelcomeBack : public test::EconomyFixture {
  protected:
    // The raw pointer is taken before the recorder moves into the manager, which owns it from then
    // on. It is valid only until TearDown resets the manager.
    void SetUp() override {
        EconomyFixture::SetUp();
        auto analytics = std::make_unique<test::RecordingAnalytics>();
        _analytics = analytics.get();
        _ta = std::make_unique<TAManager>(std::move(analytics));
        TAManager::SetInstance(_ta.get());
        TAManager::AppLaunch(false, 1, 1, 0);
    }
    void TearDown() override {
        // The global pointer is cleared before the manager it points to is destroyed.
        TAManager::SetInstance(nullptr);
        _ta.reset();
        EconomyFixture::TearDown();
    }
    // Hides the base fixture's Record, which listens for events; in these tests Record() is the
    // player's visit record.
    WelcomeBackData& Record() { return *User().WelcomeBackData(); }
    test::RecordingAnalytics* _analytics = nullptr;
    std::unique_ptr<TAManager> _ta;
    double Now() { return Clock().UtcSeconds(); }
    const double kWeek = DataConstant::SecondsPerWeek;
};

TEST_F(WelcomeBack, AWeekAwayAtLevelTwentyGivesTheGiftTwiceInALifetime) {
    User().SetUnlockedLevelID(1900);  // reported, and tested, as the last level
    ASSERT_EQ(User().CurrentLevelID(), LevelConstant::MaxLevelCount);
    Record().SignIn(Now());
    EXPECT_FALSE(Record().CanClaimReward(Now()));
    // One second short of a week is refused and the full week accepted, so the limit itself
    // counts.
    Clock().Advance(kWeek - 1);
    EXPECT_FALSE(Record().CanClaimReward(Now()));
    Clock().Advance(1);
    for (int claim = 1; claim <= 2; ++claim) {
        ASSERT_TRUE(Record().CanClaimReward(Now())) << claim;
        std::vector<RewardPtr> granted = Record().ClaimReward();
        EXPECT_EQ(granted.size(), 3u);
        // The new visit restarts the week, so the second gift needs another full week away. After
        // two claims even that brings nothing, and the coins stay at 2 x 500.
        Record().SignIn(Now());
        EXPECT_FALSE(Record().CanClaimReward(Now()));
        Clock().Advance(kWeek);
    }
    EXPECT_EQ(User().CoinData()->Coins(), 1000);
    EXPECT_FALSE(Record().CanClaimReward(Now()));
    EXPECT_FALSE(Record().CanClaimReward(std::nullopt));
    // Each claim is reported with its number and the player's level, and its coins as a welcome-back bonus.
    ASSERT_EQ(_analytics->Count(TAManager::TA_EVENT_WELCOME_BACK), 2);
    for (int claim = 0; claim < 2; ++claim) {
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_WELCOME_BACK, "claim_num", claim), claim + 1);
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_WELCOME_BACK, "user_level", claim),
                  LevelConstant::MaxLevelCount);
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "bonus_scene", claim),
                  static_cast<int64_t>(TACoinBonus::WelcomeBack));
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "coins", claim), 500);
    }
}

TEST_F(WelcomeBack, AVisitIsTheFirstOfItsLocalDay) {
    Clock().SetLocalOffset(2 * 3600);  // 14:00 local
    Record().SignIn(Now());
    const double first = Record().LastLaunchedTime();
    Clock().Advance(9 * 3600);  // 23:00 local
    Record().SignIn(Now());
    EXPECT_DOUBLE_EQ(Record().LastLaunchedTime(), first);
    Clock().Advance(3600 + 1);  // just after local midnight
    Record().SignIn(Now());
    EXPECT_DOUBLE_EQ(Record().LastLaunchedTime(), Now());
    // Without a known time the recorded visit is left as it was.
    Record().SignIn(std::nullopt);
    EXPECT_DOUBLE_EQ(Record().LastLaunchedTime(), Now());
}

TEST_F(WelcomeBack, AFailedWriteIsTriedAgain) {
    // The visit is kept in memory although its write fails, and IsCoderNeed stays true until a
    // later Save succeeds. Restart then proves that it reached the file.
    Files().FailOperation(0);
    Record().SignIn(Now());
    EXPECT_TRUE(Record().IsCoderNeed());
    ASSERT_TRUE(Record().Save());
    EXPECT_FALSE(Record().IsCoderNeed());
    Restart();
    EXPECT_DOUBLE_EQ(Record().LastLaunchedTime(), Now());
}

TEST_F(WelcomeBack, WithoutItsConfigurationNoGiftIsOffered) {
    PutConfig("Configs/Game/WelcomeBackCfg.json", "not json");
    int reported = 0;
    // This sink refers to a local counter, so it is replaced right after the load. Exactly one
    // problem is expected, and the booster configuration must still load beside the malformed
    // file.
    Diagnostics::SetProblemSink([&reported](const Problem&) { ++reported; });  // the malformed file
    LoadConfig();
    Diagnostics::SetProblemSink([](const Problem& problem) { ADD_FAILURE() << problem.message; });
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Config().GetWelcomeBackCfg(), nullptr);
    EXPECT_NE(Config().GetBoosterCfg(BoosterType::Hammer), nullptr);
    // Level 100 and ten weeks away rule out level and time as reasons for the refusal.
    User().SetUnlockedLevelID(100);
    Record().SignIn(Now());
    Clock().Advance(10 * kWeek);
    EXPECT_FALSE(Record().CanClaimReward(Now()));
}

}  // namespace
}  // namespace lb
