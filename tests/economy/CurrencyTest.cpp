/*
 * Exercises the player's coins, lives and double-reward period on a clock the tests move by hand.
 * Coins and lives keep a real balance apart from the displayed one: an animated grant enters the
 * balance at once and the display only when its handle is passed to DidDisplayTempReward. Lives
 * refill from a stored start time, so tests either advance the clock or decode a save whose start
 * lies in the past. Restart reloads the player from the saved files, which shows what was really
 * written.
 */
#include <gtest/gtest.h>

#include "data/DataConstant.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/DelayedBalance.h"
#include "economy/DoubleRewardData.h"
#include "economy/EconomyFixture.h"
#include "economy/LivesData.h"

namespace lb {
namespace {

using test::EconomyFixture;

class Currencies : public EconomyFixture {};

RewardPtr Coins(int count) {
    return std::make_shared<Reward>(RewardType::Coins, count);
}

TEST_F(Currencies, ANewPlayerHasNoCoinsOneStarAndFullLives) {
    EXPECT_EQ(User().CoinData()->Coins(), 0);
    EXPECT_EQ(User().StarData()->Stars(), 1);
    EXPECT_EQ(User().LivesData()->Lives(), 5);
    DataManager::SaveUserData();
    // Section 3 holds the coins, 4 the lives and 5 the stars; the text pins both the key numbers
    // and their order in the save.
    EXPECT_NE(SavedUser().find(R"("3":{"1":0},"4":{"1":5},"5":{"1":1})"), std::string::npos) << SavedUser();
}

TEST_F(Currencies, TheCounterWaitsForEachFlyingGrant) {
    CoinData& coins = *User().CoinData();
    coins.Add(40, false);
    RewardPtr first = User().AddReward(Coins(100), 1, true);
    RewardPtr second = User().AddReward(Coins(25), 2, true);
    // 40 + 100 + 2 x 25 = 190 in the balance, while the 150 in flight stays off the counter.
    EXPECT_EQ(coins.Coins(), 190);
    EXPECT_EQ(coins.DisplayCount(), 40);

    ASSERT_TRUE(coins.Use(30, true));  // spending while rewards fly shows at once
    EXPECT_EQ(coins.DisplayCount(), 10);
    coins.DidDisplayTempReward(first);
    EXPECT_EQ(coins.DisplayCount(), 110);
    coins.DidDisplayTempReward(second);  // the handle carries quantity x count
    EXPECT_FALSE(coins.IsDisplayTemp());
    EXPECT_EQ(coins.DisplayCount(), 160);
    EXPECT_EQ(coins.Coins(), 160);

    // Spending more than is shown while a grant flies shows no coins, never fewer.
    RewardPtr third = User().AddReward(Coins(100), 1, true);
    // The balance drops from 260 to 60 with 100 still flying, so the plain difference would be
    // -40; the counter stops at 0 and reaches 60 on landing.
    ASSERT_TRUE(coins.Use(200, true));
    EXPECT_EQ(coins.DisplayCount(), 0);
    coins.DidDisplayTempReward(third);
    EXPECT_EQ(coins.DisplayCount(), 60);
    EXPECT_EQ(coins.Coins(), 60);
}

TEST_F(Currencies, SpendingIsRefusedBeyondTheBalanceAndForNegativePrices) {
    CoinData& coins = *User().CoinData();
    coins.Add(50, false);
    // Recording starts after the 50 coins are added, so only the spending attempts below are
    // counted. A refused one posts nothing.
    auto posts = Record(DataConstant::CustomEvent_UpdatedCoins);
    EXPECT_FALSE(coins.Use(51, true));
    EXPECT_FALSE(coins.Use(-100, true));
    EXPECT_EQ(posts->plain, 0);
    EXPECT_TRUE(coins.Use(50, true));
    EXPECT_EQ(coins.Coins(), 0);
    EXPECT_EQ(posts->plain, 1);
}

TEST_F(Currencies, GrantsSaturateInsteadOfWrapping) {
    // Both the product of count and quantity and the later sum pass the 32-bit limit, and both
    // stop at it. A negative grant returns null and leaves the balance alone.
    User().AddReward(Coins(INT32_MAX), 3, false);
    User().AddReward(Coins(1000), 1, false);
    EXPECT_EQ(User().CoinData()->Coins(), INT32_MAX);
    EXPECT_EQ(User().AddReward(Coins(-5), 1, false), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), INT32_MAX);
}

TEST_F(Currencies, ClearingTheDisplayLandsEverythingAtOnce) {
    User().AddReward(Coins(100), 1, true);
    User().AddReward(std::make_shared<Reward>(RewardType::Star, 3), 1, true);
    User().AddReward(std::make_shared<Reward>(RewardType::Life, 2), 1, true);
    // The new player's one star and five lives are part of the totals: 1 + 3 = 4 and 5 + 2 = 7, as
    // reward lives may pass five.
    User().ClearTempDisplay();
    EXPECT_EQ(User().CoinData()->DisplayCount(), 100);
    EXPECT_EQ(User().StarData()->DisplayCount(), 4);
    EXPECT_EQ(User().LivesData()->DispalyLives(), 7);
}

class Lives : public EconomyFixture {
  protected:
    // Decodes lives from save text, where key 1 is the count and key 2 the second at which the
    // refill clock started. Leaving out key 2 gives lives without a clock.
    LivesData Saved(const std::string& json) {
        JsonDataPtr root;
        EXPECT_TRUE(JsonData::Parse(json, root));
        LivesData lives;
        lives.InitWithCoder(VTDecoder(root.get()));
        return lives;
    }
    double Now() { return Clock().UtcSeconds(); }
};

TEST_F(Lives, RefillOneEveryHalfHourUpToFive) {
    struct Case {
        int lives;
        double clockAgo;  // < 0: no clock
        int expectLives;
        double expectNext;  // seconds to the next life, < 0: no clock
    };
    // With 1800 seconds a life, 2700 seconds turn one life into two and leave 900 spent on the
    // next, so 900 remain. 3600 seconds bring two lives, which fills up and stops the clock. Two
    // lives without a clock are filled to five at once.
    for (const Case& c : {Case{3, 3600, 5, -1}, Case{1, 2700, 2, 900}, Case{2, -1, 5, -1}, Case{4, 100, 4, 1700}}) {
        std::string json = "{\"1\":" + std::to_string(c.lives);
        if (c.clockAgo >= 0) {
            json += ",\"2\":" + std::to_string(Now() - c.clockAgo);
        }
        LivesData lives = Saved(json + "}");
        lives.UpdateLives();
        EXPECT_EQ(lives.Lives(), c.expectLives) << c.lives;
        if (c.expectNext < 0) {
            EXPECT_LT(lives.CoolBegin(), 0);
        } else {
            EXPECT_NEAR(lives.GetDisplayNextLivesTime(), c.expectNext, 1e-3);
        }
    }
}

TEST_F(Lives, LosingALifeStartsTheClockOnlyBelowFive) {
    LivesData& lives = *User().LivesData();
    ASSERT_TRUE(lives.Use());
    EXPECT_EQ(lives.Lives(), 4);
    EXPECT_DOUBLE_EQ(lives.CoolBegin(), Now());
    Clock().Advance(LivesData::kRefillSeconds);
    lives.UpdateLives();
    EXPECT_EQ(lives.Lives(), 5);

    // Going from seven to six stays above the cap, so there is nothing to refill and no clock
    // starts.
    LivesData rich = Saved(R"({"1":7})");
    ASSERT_TRUE(rich.Use());
    EXPECT_EQ(rich.Lives(), 6);
    EXPECT_LT(rich.CoolBegin(), 0);

    // The clock starts now, so no refill is due and the refusal comes from the empty count alone.
    LivesData empty = Saved(R"({"1":0,"2":)" + std::to_string(Now()) + "}");
    EXPECT_FALSE(empty.Use());
    EXPECT_TRUE(empty.IsEmptyReal());
    empty.AddUnlimited(30, false);
    EXPECT_TRUE(empty.Use());  // free during the window
    EXPECT_EQ(empty.Lives(), 0);
    EXPECT_FALSE(empty.IsEmptyReal());
}

TEST_F(Lives, UnlimitedTimeExtendsARunningWindowFromItsEnd) {
    LivesData& lives = *User().LivesData();
    // Minutes add up while the window runs: 10 + 120 ends 130 minutes from now. At minute 131 it
    // is over, and the next grant counts from the current time instead of the old end.
    lives.AddUnlimited(10, false);
    lives.AddUnlimited(120, false);
    EXPECT_DOUBLE_EQ(lives.UnlimitedEnd(), Now() + 130 * 60);
    Clock().Advance(131 * 60);
    EXPECT_FALSE(lives.IsInUnlimitedReal());
    lives.AddUnlimited(120, false);
    EXPECT_DOUBLE_EQ(lives.UnlimitedEnd(), Now() + 120 * 60);
}

TEST_F(Lives, AddingLivesCapsAtFiveUnlessRewardsPassIt) {
    struct Case {
        int from;
        bool overMax;
        int expect;
    };
    // 4 + 3 is cut to five, but six is left at six rather than lowered to the cap. With overMax
    // the same 4 + 3 gives seven.
    for (const Case& c : {Case{4, false, 5}, Case{6, false, 6}, Case{4, true, 7}}) {
        LivesData lives = Saved("{\"1\":" + std::to_string(c.from) + "}");
        lives.Add(3, c.overMax, false);
        EXPECT_EQ(lives.Lives(), c.expect) << c.from << " " << c.overMax;
    }
}

TEST_F(Lives, ALevelLeftAfterItsFirstMoveCostsALifeAtTheNextStart) {
    struct Case {
        double away;
        int expectLives;
        bool expectFirstTry;
    };
    // Half a second away costs nothing. Ten minutes cost a life and the first try. After 1800
    // seconds a life lost at the first move would already be back, so five lives show and the
    // first try is kept.
    for (const Case& c : {Case{0.5, 5, true}, Case{600, 4, false}, Case{1800, 5, true}}) {
        User().SetIsFirstTry(true);
        const double firstMove = Now();
        User().LivesData()->MarkLevelStarted(firstMove);
        DataManager::SaveUserData();
        Clock().Advance(c.away);
        Restart();
        User().CheckCostLife();
        EXPECT_EQ(User().LivesData()->Lives(), c.expectLives) << c.away;
        EXPECT_EQ(User().IsFirstTry(), c.expectFirstTry) << c.away;
        EXPECT_FALSE(User().LivesData()->NeedCostLife());
        if (c.expectLives == 4) {
            EXPECT_DOUBLE_EQ(User().LivesData()->CoolBegin(), firstMove);  // dated at the move, not the start
            // The next case expects to start from five lives, and Restart reads them from the
            // file, so the refill must be saved too.
            User().LivesData()->Refill(false);
            DataManager::SaveUserData();
        }
        Restart();
        EXPECT_FALSE(User().LivesData()->NeedCostLife());  // the clearing was saved
    }
}

TEST_F(Lives, ARefillForCoinsNeedsThePrice) {
    LivesData& lives = *User().LivesData();
    CoinData& coins = *User().CoinData();
    for (int i = 0; i < 5; ++i) {
        lives.Use();
    }
    ASSERT_FALSE(lives.CanStartLevel());
    const int price = Config().GetGameCfg().RefillLifeCoins;
    // One coin short is refused without taking anything: price - 1 + 1000 - price leaves 999.
    coins.Add(price - 1, false);
    EXPECT_FALSE(coins.Use(price, true));  // the caller opens the coin shop instead
    coins.Add(1000, false);
    ASSERT_TRUE(coins.Use(price, true));
    lives.Refill(true);
    EXPECT_EQ(coins.Coins(), 999);
    EXPECT_EQ(lives.Lives(), 5);
    EXPECT_LT(lives.CoolBegin(), 0);
    EXPECT_TRUE(lives.CanStartLevel());
}

TEST_F(Lives, AnAnimatedLifeRewardShowsWhenItLands) {
    LivesData& lives = *User().LivesData();
    lives.Use();
    // One life was used, so the count goes 4 + 2 = 6 while the display stays at 4. The unlimited
    // time is a second flight of its own, and the display counts as temporary until both have
    // landed.
    RewardPtr life = User().AddReward(std::make_shared<Reward>(RewardType::Life, 2), 1, true);
    RewardPtr unlimited = User().AddReward(std::make_shared<Reward>(RewardType::UnlimitedLives, 30), 1, true);
    EXPECT_EQ(lives.Lives(), 6);
    EXPECT_EQ(lives.DispalyLives(), 4);
    EXPECT_FALSE(lives.IsDisplayInUnlimited());
    lives.DidDisplayTempReward(life);
    EXPECT_EQ(lives.DispalyLives(), 6);
    EXPECT_TRUE(lives.IsTempDisplay());
    lives.DidDisplayTempReward(unlimited);
    EXPECT_FALSE(lives.IsTempDisplay());
    EXPECT_TRUE(lives.IsDisplayInUnlimited());
    EXPECT_EQ(lives.DispalyLives(), 6);
}

TEST_F(Lives, OnlyFieldsAwayFromTheirDefaultsAreSaved) {
    LivesData lives;
    VTEncoder coder;
    lives.EncodeWithCoder(coder);
    // A fresh object writes just its life count. A marked level start and a running unlimited
    // window bring the total to five fields.
    EXPECT_EQ(coder.EncodeDic().Size(), 1u);
    lives.MarkLevelStarted(Now());
    lives.AddUnlimited(5, false);
    lives.Use();  // free during the window: no clock
    VTEncoder marked;
    lives.EncodeWithCoder(marked);
    EXPECT_EQ(marked.EncodeDic().Size(), 5u);
}

class DoubleReward : public EconomyFixture {};

TEST_F(DoubleReward, APeriodStartsOnceAndGrantsExtendIt) {
    auto posts = Record(DataConstant::CustomEvent_UpdatedDoubleReward);
    // 15 minutes twice make 1800 seconds. After 600 of them 1200 remain, and 30 more minutes give
    // 3000. The extension posts no second event.
    User().AddReward(std::make_shared<Reward>(RewardType::DoubleReward, 15), 2, false);
    auto& period = *User().DoubleRewardData();
    EXPECT_EQ(period.GetRemainSeconds(), 1800);
    EXPECT_TRUE(period.AutoShow());
    Clock().Advance(600);
    period.DidAutoShow();
    User().AddDoubleReward(30);
    EXPECT_EQ(period.GetRemainSeconds(), 3000);
    EXPECT_FALSE(period.AutoShow());
    EXPECT_EQ(posts->plain, 1);

    // The period now spans 30 + 30 minutes and its start lies ahead of the clock, so all 3600
    // seconds count again.
    Clock().SetUtc(Clock().UtcSeconds() - 3600);  // the clock set back: the whole period again, from now
    EXPECT_EQ(period.GetRemainSeconds(), 3600);

    DataManager::SaveUserData();
    Restart();
    ASSERT_TRUE(User().IsDoubleReward());
    Clock().Advance(3600);
    EXPECT_FALSE(User().IsDoubleReward());
    // An ended period is left out of the save altogether, so its key 13 must be gone.
    DataManager::SaveUserData();
    JsonDataPtr saved;
    ASSERT_TRUE(JsonData::Parse(SavedUser(), saved));
    EXPECT_FALSE(saved->IsContainsKey("13"));
}

}  // namespace
}  // namespace lb
