/*
 * Tests the video wheel: which slot a spin may choose, how the wheel turns to it, and how watched
 * videos add up to a jackpot. Choosing a slot works on the config and a filter that refuses prizes
 * the player cannot use now. SpinVideoAdData keeps the watched count and the drawn jackpot, and
 * ClaimPrize() ties it to the player's balances. Five videos make one jackpot cycle. The clock is
 * moved by hand, so hours and days pass exactly as a test needs.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/archive/VTKeyedArchiver.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "economy/DelayedBalance.h"
#include "economy/EconomyFixture.h"
#include "economy/LivesData.h"
#include "economy/wheel/LuckyWheel.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "economy/wheel/VideoSpinCfg.h"

namespace lb {
namespace {

class Wheel : public test::EconomyFixture {
  protected:
    const VideoSpinCfg& Cfg() { return *Config().GetVideoSpinCfg(); }
    // Collects the distinct slots over many random draws, so that a slot that can be won has
    // enough chances to turn up. Draws without a result are skipped.
    std::set<int> Drawn(bool firstSpin, const SpinPrizeFilter& filter, int draws = 400) {
        std::set<int> slots;
        for (int i = 0; i < draws; ++i) {
            if (auto slot = LuckyWheel::ChooseSlot(Cfg(), firstSpin, filter)) {
                slots.insert(*slot);
            }
        }
        return slots;
    }
    static int SlotOf(const VideoSpinCfg& cfg, RewardType type) {
        for (int slot = 0; slot < VideoSpinCfg::kSlotCount; ++slot) {
            if (cfg.GetSlotPrize(slot)->Type() == type) {
                return slot;
            }
        }
        // With -1, a check that the slot was not drawn would pass by itself, so the caller also
        // compares the number of drawn slots.
        return -1;
    }
    SpinVideoAdData Saved(const std::string& json, int limit) {
        JsonDataPtr root;
        EXPECT_TRUE(JsonData::Parse(json, root));
        SpinVideoAdData record;
        // The JSON holds the saved progress but not the daily limit, which Configure() supplies
        // afterwards.
        record.InitWithCoder(VTDecoder(root.get()));
        record.Configure(limit, 1, 0);
        return record;
    }
};

TEST_F(Wheel, TheFirstSpinWinsSlotZeroAndLaterOnesSkipWhatCannotBeWon) {
    EXPECT_EQ(Drawn(true, {}), std::set<int>{0});
    EXPECT_EQ(Drawn(false, {}).size(), 10u);

    SpinPrizeFilter busy;
    busy.unlimitedLivesActive = true;
    busy.isBoosterLocked = [](BoosterType type) { return type == BoosterType::Bomb; };
    std::set<int> slots = Drawn(false, busy);
    EXPECT_FALSE(slots.contains(SlotOf(Cfg(), RewardType::UnlimitedLives)));
    EXPECT_FALSE(slots.contains(SlotOf(Cfg(), RewardType::Booster_2)));
    // Ten slots less the one with unlimited lives and the one with the locked Bomb.
    EXPECT_EQ(slots.size(), 8u);

    User().LivesData()->AddUnlimited(30, false);
    EXPECT_EQ(SpinPrizeFilter::ForPlayer(User()).Accepts(Reward(RewardType::UnlimitedLives, 15)), false);
    EXPECT_EQ(SpinPrizeFilter::ForPlayer(User()).Accepts(Reward(RewardType::Booster_3, 1)), false);  // level 1
}

TEST_F(Wheel, AWheelWithNothingToWinOffersNoSpin) {
    // Slot 4 holds the one prize, unlimited lives, so a filter that refuses it leaves nothing to
    // win, even on the first spin.
    PutConfig("Configs/Game/VideoSpinRewardCfg.json", R"([{"ID":0},{"ID":4,"Reward_1":"21:15"}])");
    LoadConfig();
    SpinPrizeFilter busy;
    busy.unlimitedLivesActive = true;
    EXPECT_FALSE(LuckyWheel::ChooseSlot(Cfg(), true, busy).has_value());
    EXPECT_FALSE(LuckyWheel::CanSpin(&Cfg(), busy));
    EXPECT_FALSE(LuckyWheel::CanSpin(nullptr, {}));
    EXPECT_EQ(LuckyWheel::ChooseSlot(Cfg(), true, {}), 4);  // slot 0 is empty: the first spin draws too
}

TEST_F(Wheel, TheTurnEndsWithTheChosenSlotOnTop) {
    struct Case {
        int slot;
        float restAngle;
    };
    // Ten slots lie 36 degrees apart and slot 2 rests at 0, so slot 0 rests at -72 and slot 7,
    // five places on, half a turn away.
    for (const Case& c : {Case{0, -72.0f}, Case{2, 0.0f}, Case{7, -180.0f}}) {
        SpinMotion motion(0.0f, c.slot);
        float angle = 0.0f;
        float last = 0.0f;
        float elapsed = 0.0f;
        while (!motion.Done()) {
            angle = motion.Step(1.0f / 60);
            elapsed += 1.0f / 60;
            // The finishing step returns the rest angle, which can be higher than the running one,
            // so it is kept out of the clockwise check. The last running angle is compared with
            // TargetAngle() instead.
            if (!motion.Done()) {
                EXPECT_LE(angle, last + 1e-3f);  // always clockwise
                last = angle;
            }
            ASSERT_LT(elapsed, 10.0f);
        }
        EXPECT_NEAR(angle, c.restAngle, 1e-3f) << c.slot;
        EXPECT_NEAR(last, motion.TargetAngle(), 0.01f) << c.slot;
    }
    EXPECT_NEAR(SpinMotion(0.0f, 0).Duration(), 6.55f, 0.01f);
}

TEST_F(Wheel, AStartedJackpotCanBeFinishedOnTheSameDay) {
    SpinVideoAdData record(3, 1, 0);
    for (int i = 0; i < 3; ++i) {
        record.DidWatchCompleted();
    }
    // The daily limit is 3, but a started cycle may run to 5, so 2 videos remain.
    EXPECT_EQ(record.GetRemainCount(), 2);
    record.StartJackpotVideo();
    record.DidWatchCompleted();
    record.DidWatchCompleted();
    EXPECT_EQ(record.JackpotProgress(), 5);
    record.DidCliamJackpotReward();
    EXPECT_EQ(record.GetRemainCount(), 0);
    EXPECT_EQ(record.JackpotProgress(), 5);

    // At the daily limit a full cycle stays at 5. Below the limit 5 wraps to 0 for a new cycle,
    // and 7 gives 2.
    EXPECT_EQ(Saved(R"({"1":5,"2":1.0})", 5).JackpotProgress(), 5);
    EXPECT_EQ(Saved(R"({"1":5,"2":1.0})", 10).JackpotProgress(), 0);
    EXPECT_EQ(Saved(R"({"1":7,"2":1.0})", 10).JackpotProgress(), 2);
}

TEST_F(Wheel, TheFifthPrizePaysTheJackpotInTheSameSave) {
    SpinVideoAdData record(10, 1, 0);
    // Asking for the preview draws the jackpot, and the fifth prize must pay that same draw; the
    // coin total below relies on it.
    const std::vector<RewardPtr> preview = record.GetJackpotRewards(&Cfg());
    ASSERT_FALSE(preview.empty());
    int jackpotCoins = 0;
    for (const RewardPtr& reward : preview) {
        jackpotCoins += reward->Type() == RewardType::Coins ? reward->Count() : 0;
    }
    RewardPtr prize = std::make_shared<Reward>(RewardType::Coins, 30);
    for (int spin = 1; spin <= 4; ++spin) {
        EXPECT_FALSE(LuckyWheel::ClaimPrize(User(), record, &Cfg(), prize, true).jackpotPaid);
    }
    LuckyWheel::Claim fifth = LuckyWheel::ClaimPrize(User(), record, &Cfg(), prize, true);
    ASSERT_TRUE(fifth.jackpotPaid);
    EXPECT_EQ(fifth.jackpot.size(), preview.size());
    EXPECT_EQ(User().CoinData()->Coins(), 5 * 30 + jackpotCoins);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);  // everything waits for its flight
    EXPECT_EQ(record.JackpotProgress(), 0);           // a new cycle, below the daily limit
    EXPECT_TRUE(record.JackpotRewards().empty());
    EXPECT_FALSE(record.IsFirstSpin());
}

TEST_F(Wheel, DrawnJackpotPrizesAreKeptAcrossARestart) {
    SpinVideoAdData record(5, 1, 0);
    std::vector<std::string> drawn;
    for (const RewardPtr& reward : record.GetJackpotRewards(&Cfg())) {
        drawn.push_back(reward->GetRewardCfg());
    }
    const std::string path = FileConfigNew::PathOf("/wheel.bin");
    ASSERT_TRUE(VTKeyedArchiver::ArchiveObjectToFile(record, path, GlobalConfig::GameEncryptKey()));
    std::shared_ptr<SpinVideoAdData> reloaded;
    ASSERT_TRUE(VTKeyedArchiver::UnarchiveObjectWithFile(path, GlobalConfig::GameEncryptKey(), reloaded));
    std::vector<std::string> again;
    for (const RewardPtr& reward : reloaded->GetJackpotRewards(&Cfg())) {
        // Rewards are compared by their config text, since loading creates new objects. A new draw
        // after loading could show up as a difference.
        again.push_back(reward->GetRewardCfg());
    }
    EXPECT_EQ(again, drawn);

    SpinVideoAdData unconfigured;
    EXPECT_EQ(unconfigured.GetJackpotRewards(nullptr).size(), 2u);  // 100 coins and 15 minutes of lives
}

TEST_F(Wheel, TheLobbyOpensTheWheelAtMostHourly) {
    SpinVideoAdData record(10, 1, 0);
    Clock().SetUtc(test::kNoon - 2 * 3600);  // 10:00
    EXPECT_TRUE(record.CheckAutoPop());
    record.DidAutoPop();
    Clock().Advance(1800);  // 10:30
    record.DidWatchCompleted();
    Clock().Advance(50 * 60);  // 11:20
    // 80 minutes have passed since the last opening but just 50 since the last watch, and the hour
    // counts from the watch.
    EXPECT_FALSE(record.CheckAutoPop());
    Clock().Advance(11 * 60);  // 11:31
    EXPECT_TRUE(record.CheckAutoPop());
    record.DidAutoPop();
    Clock().Advance(3 * 3600);
    EXPECT_FALSE(record.CheckAutoPop());  // same day, no watch since
    Clock().Advance(12 * 3600);           // the next day
    EXPECT_TRUE(record.CheckAutoPop());
}

TEST_F(Wheel, ANewDayStartsANewCycleButNotDuringTheJackpotVideo) {
    SpinVideoAdData record(10, 1, 0);
    Clock().SetUtc(test::kNoon + 12 * 3600 - 10);  // 23:59:50
    for (int i = 0; i < 4; ++i) {
        record.DidWatchCompleted();
    }
    record.StartJackpotVideo();
    // It is now 00:00:20 of the next day, yet the reset must wait while the jackpot video runs, or
    // the fifth video would count as the first of a new cycle.
    Clock().Advance(30);
    record.CheckResetWatchedCount();
    record.DidWatchCompleted();
    EXPECT_EQ(record.JackpotProgress(), 5);
    EXPECT_LT(record.WatchedTime(), test::kNoon + 12 * 3600);  // counted for the day it started
    record.DidCliamJackpotReward();
    // The claim has ended the jackpot video, so the next check may drop the old day's count.
    Clock().Advance(60);
    record.CheckResetWatchedCount();
    EXPECT_EQ(record.WatchedCount(), 0);
}

}  // namespace
}  // namespace lb
