/*
 * Follows the player record through wins, losses, grants, booster unlocks and restarts. The level
 * tests set the player's progress, build a GameData and hand it to LevelCompleted() or
 * LevelFail(), then read balances, lives, merge energy and the counters of the fake links.
 * Balances keep a real and a displayed amount, and the displayed one catches up when the returned
 * rewards are reported as shown. After Restart() the links and the energy baseline have to be set
 * again before they are used.
 */
#include <gtest/gtest.h>

#include "data/DataConstant.h"
#include "data/user/PlayerFeatureLinks.h"
#include "economy/DelayedBalance.h"
#include "economy/DoubleRewardData.h"
#include "economy/EconomyFixture.h"
#include "economy/LivesData.h"
#include "economy/TulipData.h"
#include "economy/daily/DailyBonusData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/level/PreBooster.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

// The neighbouring features as the player record sees them, counting what reaches them.
struct FakeLinks : PlayerFeatureLinks {
    void MagicChallengeFail() override { ++magicLosses; }
    void EventsLevelCompleted(const GameData&) override { ++eventWins; }
    void EventsLevelFail(const GameData&) override { ++eventLosses; }

    int magicLosses = 0;
    int eventWins = 0;
    int eventLosses = 0;
};

class PlayerRecord : public test::EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        User().SetFeatureLinks(_links);
    }
    // The first-try flag is taken from the user at this moment, so build the level after the
    // result that should affect it.
    std::unique_ptr<GameData> Level(int id, LevelType type = LevelType::Main,
                                    LevelDifficulty difficulty = LevelDifficulty::Normal) {
        auto cfg = std::make_shared<LevelCfg>(id, type);
        cfg->LevelDifficulty = difficulty;
        return std::make_unique<GameData>(std::make_shared<lb::Level>(type, cfg), User().IsFirstTry(),
                                          &Config().GetGameCfg());
    }
    int Count(BoosterType type) { return User().GetBoosterWithType(type)->Count(); }
    // Gives the gain since UnlockMerge(), which must run first to set the baseline.
    int Energy() { return User().MergeData()->GetEnergyData().RealEnergy() - _energyBefore; }
    void UnlockMerge() {
        User().MergeData()->SetIsUnlocked(true);
        _energyBefore = User().MergeData()->GetEnergyData().RealEnergy();
    }

    int _energyBefore = 0;

    // Shared with the user record, so a test can read the counters and hand over the same object
    // again after a restart.
    std::shared_ptr<FakeLinks> _links = std::make_shared<FakeLinks>();
};

TEST_F(PlayerRecord, WinningAHardLevelOnTheFirstTry) {
    UnlockMerge();
    User().SetUnlockedLevelID(101);
    // Starting a level leaves a life due; the NeedCostLife() check below shows that a win clears
    // it.
    User().LivesData()->MarkLevelStarted(test::kNoon);
    auto level = Level(101, LevelType::Main, LevelDifficulty::Hard);
    std::vector<RewardPtr> flying = User().LevelCompleted(level.get());

    EXPECT_EQ(User().UnlockedLevelID(), 102);
    EXPECT_EQ(User().StarData()->Stars(), 2);
    EXPECT_EQ(User().StarData()->DisplayCount(), 1);  // waits for the success popup's flight
    EXPECT_EQ(User().CoinData()->Coins(), Config().GetGameCfg().LevelCoinsHard);
    EXPECT_EQ(User().TulipData()->Tulips(), TulipData::kNewPlayerTulips + 8);
    EXPECT_EQ(User().TulipData()->DisplayCount(), TulipData::kNewPlayerTulips);
    EXPECT_EQ(Energy(), 6);
    EXPECT_EQ(_links->eventWins, 1);
    EXPECT_FALSE(User().LivesData()->NeedCostLife());
    EXPECT_EQ(flying.size(), 3u);
    // All three balances are offered every reward and must take up just their own kind, or the
    // star display would not move by exactly one.
    for (const RewardPtr& reward : flying) {
        User().StarData()->DidDisplayTempReward(reward);
        User().CoinData()->DidDisplayTempReward(reward);
        User().TulipData()->DidDisplayTempReward(reward);
    }
    EXPECT_EQ(User().StarData()->DisplayCount(), 2);
    EXPECT_EQ(User().TulipData()->DisplayCount(), TulipData::kNewPlayerTulips + 8);

    Restart();  // saved
    EXPECT_EQ(User().UnlockedLevelID(), 102);
    EXPECT_EQ(User().StarData()->Stars(), 2);
    EXPECT_EQ(User().TulipData()->Tulips(), TulipData::kNewPlayerTulips + 8);

    User().SetFeatureLinks(_links);
    UnlockMerge();
    // Level 50 lies behind the progress of 102, so it pays out without moving it. CollectionDouble
    // turns the 6 energy of a hard win into 12.
    auto doubled = Level(50, LevelType::Main, LevelDifficulty::Hard);
    doubled->CollectionDouble = true;
    User().LevelCompleted(doubled.get());
    EXPECT_EQ(Energy(), 12);
    EXPECT_EQ(User().UnlockedLevelID(), 102);  // an old level leaves the progress alone
}

TEST_F(PlayerRecord, LosingCostsALifeAndTheFirstTryBonus) {
    User().SetUnlockedLevelID(30);
    auto level = Level(30);
    User().LevelFail(level.get());
    EXPECT_EQ(User().LivesData()->Lives(), 4);
    EXPECT_EQ(User().UnlockedLevelID(), 30);
    EXPECT_FALSE(User().IsFirstTry());
    EXPECT_EQ(_links->eventLosses, 1);

    // Built after the loss, so it is no longer a first try and brings just 1 tulip. Winning it
    // sets the flag again for the next level.
    auto retry = Level(30);
    User().LevelCompleted(retry.get());
    EXPECT_EQ(User().TulipData()->Tulips(), TulipData::kNewPlayerTulips + 1);
    EXPECT_TRUE(User().IsFirstTry());
}

TEST_F(PlayerRecord, ALostOneShotLevelMovesOnAndAMagicLevelKeepsItsOwnLives) {
    User().SetUnlockedLevelID(120);
    auto oneShot = Level(120, LevelType::OneShot);
    // A one-shot level gets no second attempt: the loss costs a life, yet progress moves to 121
    // and the first-try flag stays set. The next one comes at 133 or later.
    User().LevelFail(oneShot.get());
    EXPECT_EQ(User().UnlockedLevelID(), 121);
    EXPECT_TRUE(User().IsFirstTry());
    EXPECT_EQ(User().LivesData()->Lives(), 4);
    EXPECT_GE(User().OneShotData()->NextOneShotID(), 120 + 2 + 11);

    // Losing and winning a magic level must both leave the 4 remaining lives alone; the loss is
    // reported to the links instead.
    auto magic = Level(3, LevelType::MagicChallenge);
    User().LevelFail(magic.get());
    User().LevelCompleted(magic.get());
    EXPECT_EQ(User().LivesData()->Lives(), 4);
    EXPECT_EQ(_links->magicLosses, 1);
    EXPECT_EQ(User().MergeData()->GetEnergyData().RealEnergy(), merge::EnergyData::MaxEnergyCount);
}

TEST_F(PlayerRecord, GrantsMultiplyByQuantityAndPostOneBoosterEvent) {
    auto boosters = Record(DataConstant::CustomEvent_UpdatedBoosters);
    // The multiplier applies to amounts and to minutes: 30 minutes become 60, 2 hammers become 4
    // and 100 coins become 200. The whole list posts one booster event, carrying the hammer's type
    // 11.
    User().AddRewards(Reward::ParseList("21:30;34:2;1:100"), 2, false);
    EXPECT_NEAR(User().LivesData()->UnlimitedEnd() - test::kNoon, 60 * 60, 1e-6);
    EXPECT_EQ(Count(BoosterType::Hammer), 4);
    EXPECT_EQ(User().CoinData()->Coins(), 200);
    EXPECT_EQ(boosters->parameters, std::vector<int>{11});

    // Doubling INT32_MAX on top of 4 hammers must stop at INT32_MAX instead of overflowing.
    User().AddReward(std::make_shared<Reward>(RewardType::Booster_11, INT32_MAX), 2, false);
    EXPECT_EQ(Count(BoosterType::Hammer), INT32_MAX);
    User().AddReward(std::make_shared<Reward>(RewardType::RandomBooster, 1), 1, false);  // drawn before granting
    User().AddReward(std::make_shared<Reward>(RewardType::UnlimitedBooster_2, 45), 1, false);
    EXPECT_EQ(User().GetBoosterWithType(BoosterType::Bomb)->GetUnlimitedRemainSeconds(), 45 * 60);
}

TEST_F(PlayerRecord, ReachingAnUnlockLevelGivesThreeAndAnnouncesInLevelKinds) {
    const int hammerLevel = Config().GetBoosterCfg(BoosterType::Hammer)->UnlockLevelID;
    User().SetUnlockedLevelID(hammerLevel - 1);
    EXPECT_EQ(User().CheckUnlockBooster(), BoosterType::None);
    User().SetUnlockedLevelID(hammerLevel);
    // The grant happens once: the first check at the unlock level opens the hammer and gives 3,
    // and the second finds nothing new.
    EXPECT_EQ(User().CheckUnlockBooster(), BoosterType::Hammer);
    EXPECT_EQ(Count(BoosterType::Hammer), 3);
    EXPECT_EQ(User().CheckUnlockBooster(), BoosterType::None);
    Restart();
    EXPECT_FALSE(User().GetBoosterWithType(BoosterType::Hammer)->IsLocked());
    EXPECT_EQ(Count(BoosterType::Hammer), 3);

    User().SetUnlockedLevelID(40);  // past every kind: all unlocked, none announced
    EXPECT_EQ(User().CheckUnlockBooster(), BoosterType::None);
    for (BoosterType type : kStockedBoosterTypes) {
        EXPECT_EQ(Count(type), 3) << static_cast<int>(type);
    }
}

TEST_F(PlayerRecord, TwoInLevelKindsAtOneLevelAnnounceTheLast) {
    // Three kinds open at level 7, but the check returns a single one: Shuffle, type 13, the later
    // of the two in-level kinds. Bomb, type 2, gets its stock without being announced. The table
    // has to be in place before LoadConfig() reads it.
    PutConfig("Configs/Game/BoosterCfg.json",
              R"([{"Type":11,"UnlockLevelID":7},{"Type":13,"UnlockLevelID":7},{"Type":2,"UnlockLevelID":7}])");
    LoadConfig();
    User().SetUnlockedLevelID(7);
    EXPECT_EQ(User().CheckUnlockBooster(), BoosterType::Shuffle);
    EXPECT_EQ(Count(BoosterType::Bomb), 3);
    EXPECT_TRUE(User().GetBoosterWithType(BoosterType::Rainbow)->IsLocked());  // no row: left alone
    // A kind without a row gets two answers: its stored record stays locked, while this lookup
    // does not hold it back.
    EXPECT_FALSE(User().IsBoosterLocked(BoosterType::Rainbow, nullptr));
}

TEST_F(PlayerRecord, LocksFollowTheLevelPlayedAndThePlayersProgress) {
    const int bombLevel = Config().GetBoosterCfg(BoosterType::Bomb)->UnlockLevelID;
    User().SetUnlockedLevelID(bombLevel + 10);
    // The level being played counts: one below the unlock level keeps the booster locked even for
    // a player 10 levels further on, and the unlock level itself shows the guide. With no level
    // given, the player's progress is compared instead.
    auto oldLevel = Level(bombLevel - 1);
    auto guideLevel = Level(bombLevel);
    EXPECT_TRUE(User().IsBoosterLocked(BoosterType::Bomb, oldLevel.get()));
    EXPECT_FALSE(User().IsBoosterLocked(BoosterType::Bomb, guideLevel.get()));
    EXPECT_TRUE(User().IsBoosterGuide(BoosterType::Bomb, guideLevel.get()));
    EXPECT_FALSE(User().IsBoosterGuide(BoosterType::Bomb, oldLevel.get()));
    User().SetUnlockedLevelID(bombLevel - 1);
    EXPECT_TRUE(User().IsBoosterLocked(BoosterType::Bomb, nullptr));
}

TEST_F(PlayerRecord, SpendingBoostersNeedsTheStock) {
    auto boosters = Record(DataConstant::CustomEvent_UpdatedBoosters);
    EXPECT_FALSE(User().CostBooster(BoosterType::Bomb, 1));
    User().AddBooster(BoosterType::Bomb, 2);
    // A negative amount is refused even though there is stock. Refused calls post no event, so the
    // list below holds one entry for the add and one for the spend.
    EXPECT_FALSE(User().CostBooster(BoosterType::Bomb, -1));
    EXPECT_TRUE(User().CostBooster(BoosterType::Bomb, 2));
    EXPECT_FALSE(User().CostBooster(BoosterType::Bomb, 1));
    EXPECT_EQ(boosters->parameters, (std::vector<int>{2, 2}));

    // A plain pre-booster is charged from the stock; setting any one of the three flags stops
    // that.
    EXPECT_TRUE(IsChargedFromStock(MakePreBooster(BoosterType::Bomb)));
    EXPECT_FALSE(IsChargedFromStock(MakePreBooster(BoosterType::Bomb, true)));
    EXPECT_FALSE(IsChargedFromStock(MakePreBooster(BoosterType::Rainbow, false, true)));
    EXPECT_FALSE(IsChargedFromStock(MakePreBooster(BoosterType::Add3Moves, false, false, true)));
}

TEST_F(PlayerRecord, EveryMemberSurvivesARestart) {
    User().AddReward(std::make_shared<Reward>(RewardType::Coins, 120), 1, false);
    User().AddReward(std::make_shared<Reward>(RewardType::Star, 4), 1, false);
    User().LivesData()->Use();
    User().AddBooster(BoosterType::Shuffle, 2);
    User().AddUnlimitedBooster(BoosterType::RowCol, 30);
    User().AddDoubleReward(20);
    User().DailyBonusData()->ClaimDailyBonus(test::kNoon);
    DataManager::SaveUserData();
    const std::string saved = SavedUser();
    Restart();
    EXPECT_EQ(User().CoinData()->Coins(), 120 + 50);  // the first day of the first table pays 50
    EXPECT_EQ(User().StarData()->Stars(), 5);
    EXPECT_EQ(User().LivesData()->Lives(), 4);
    EXPECT_EQ(Count(BoosterType::Shuffle), 2);
    EXPECT_EQ(User().GetBoosterWithType(BoosterType::RowCol)->GetUnlimitedRemainSeconds(), 1800);
    EXPECT_EQ(User().DoubleRewardData()->GetRemainMinutes(), 20);
    EXPECT_EQ(User().DailyBonusData()->SignedDays(), 1);
    // Saving again right after loading must give the same text, which catches a field that is
    // written but not read back.
    DataManager::SaveUserData();
    EXPECT_EQ(SavedUser(), saved);
}

TEST_F(PlayerRecord, ABoosterRecordSavesOnlyWhatDiffersFromANewOne) {
    Booster booster(BoosterType::Bomb);
    VTEncoder fresh;
    booster.EncodeWithCoder(fresh);
    EXPECT_EQ(fresh.EncodeDic().Size(), 1u);
    ASSERT_TRUE(booster.Unlock());
    EXPECT_FALSE(booster.Unlock());
    User().GetBoosterWithType(BoosterType::Bomb)->Unlock();
    DataManager::SaveUserData();
    // Bomb is stored under its type, 2, with the 3 pieces given by Unlock() in key 2 and false in
    // key 5.
    EXPECT_NE(SavedUser().find(R"("6":{"2":{"1":2,"2":3,"5":false}})"), std::string::npos) << SavedUser();
}

TEST_F(PlayerRecord, AnUnlimitedBoosterWindowKeepsItsLengthWhenTheClockGoesBack) {
    Booster& booster = *User().GetBoosterWithType(BoosterType::Rainbow);
    booster.AddUnlimitedTime(10);
    booster.AddUnlimitedTime(60);
    EXPECT_EQ(booster.GetUnlimitedRemainSeconds(), 70 * 60);
    // With the clock one hour back, a fixed end time would leave 130 minutes, so the window has to
    // move with the clock to keep its 70.
    Clock().SetUtc(test::kNoon - 3600);
    EXPECT_EQ(booster.GetUnlimitedRemainSeconds(), 70 * 60);
    // 71 minutes after 11:00 is 12:11, past the moved end at 12:10 though still before the first
    // end at 13:10.
    Clock().Advance(71 * 60);
    EXPECT_FALSE(booster.IsUnlimited());
    EXPECT_LT(booster.UnlimitedEndTime(), 0);
    // The expired window must not count towards the new one, so a full 60 minutes start from now.
    booster.AddUnlimitedTime(60);
    EXPECT_EQ(booster.GetUnlimitedRemainSeconds(), 3600);
}

}  // namespace
}  // namespace lb
