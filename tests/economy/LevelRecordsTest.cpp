/*
 * Covers the record of one-shot levels, the play-on offer and the text key of the first-try
 * bubble. The one-shot tests reach the record through the user, start or end levels, then look at
 * the spacing, the next level ID and what was saved; some go through Restart() to see what comes
 * back from storage. The offer tests build rows from JSON text, or use the loaded config where the
 * lookup by number is tested.
 */
#include <gtest/gtest.h>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/EconomyFixture.h"
#include "puzzle/level/OneShotData.h"
#include "puzzle/level/RentionType.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/PlayOnCfg.h"

namespace lb {
namespace {

class OneShot : public test::EconomyFixture {
  protected:
    OneShotData& Record() { return *User().OneShotData(); }
    // Fills in the status, coins and money by hand, so LevelEnded() can be tested without playing
    // a level.
    std::unique_ptr<GameData> Ended(int id, LevelEndStatus status, int usedCoins, float paid) {
        auto level = std::make_unique<GameData>(
            std::make_shared<Level>(LevelType::OneShot, std::make_shared<LevelCfg>(id, LevelType::OneShot)), true,
            &Config().GetGameCfg());
        level->LevelEndStatus = status;
        level->UsedCoins = usedCoins;
        level->PaidInUSD = paid;
        return level;
    }
    // Counts the top-level keys of the encoded record. Fields still at their starting values are
    // left out, so a fresh record gives 0.
    size_t SavedKeys(const OneShotData& record) {
        VTEncoder coder;
        record.EncodeWithCoder(coder);
        return coder.EncodeDic().Size();
    }
};

TEST_F(OneShot, AFreshRecordSavesNothingAndTheGuideOnlyItsMark) {
    EXPECT_EQ(SavedKeys(Record()), 0u);
    Record().DidGuide();
    EXPECT_EQ(SavedKeys(Record()), 1u);
    Restart();
    EXPECT_TRUE(Record().IsGuided());
    EXPECT_FALSE(Record().IsOneShotLevel(LevelCfg(105, LevelType::Main)));
    EXPECT_EQ(User().GetLevel(105)->LevelType, LevelType::Main);
}

TEST_F(OneShot, OldPlayersPastTheFirstOneGetOneNext) {
    OneShotData early;
    early.InitForOldUser(100);
    EXPECT_EQ(early.NextOneShotID(), OneShotData::DefaultLevelID);
    Record().InitForOldUser(300);
    EXPECT_EQ(Record().NextOneShotID(), 301);
    EXPECT_EQ(Record().FitInterval(), OneShotData::FitIntervalMin);
}

TEST_F(OneShot, TheSpacingFollowsHowThePlayerFared) {
    struct Case {
        int startInterval;
        LevelEndStatus status;
        int coins;
        float paid;
        int expectInterval;
    };
    // A win without spending adds 5, so 10 becomes 15, but 38 stops at 40 instead of 43. Spending
    // lowers or holds the interval: a win with 50 coins takes 35 to 20, and a paid loss takes 30
    // to -5.
    for (const Case& c : {Case{35, LevelEndStatus::Success, 50, 0, 20}, Case{10, LevelEndStatus::Success, 0, 0, 15},
                          Case{10, LevelEndStatus::Success, 5, 0, 0}, Case{38, LevelEndStatus::Success, 0, 0, 40},
                          Case{30, LevelEndStatus::Fail, 0, 0.99f, -5}, Case{1, LevelEndStatus::Fail, 9, 0, 1},
                          Case{3, LevelEndStatus::Fail, 9, 0, 1}, Case{-5, LevelEndStatus::Exit, 0, 0, 0}}) {
        OneShotData fresh;
        JsonDataPtr root;
        // Key 1 of the saved form is the interval, so decoding it starts the record at the wanted
        // value. The decoder gets a raw pointer, so root has to outlive it.
        ASSERT_TRUE(JsonData::Parse("{\"1\":" + std::to_string(c.startInterval) + "}", root));
        fresh.InitWithCoder(VTDecoder(root.get()));
        fresh.LevelEnded(*Ended(200, c.status, c.coins, c.paid));
        EXPECT_EQ(fresh.FitInterval(), c.expectInterval) << c.startInterval;
        // The next ID may fall on any of four values, so a range is checked: interval 20 after
        // level 200 allows 231 to 234.
        EXPECT_GE(fresh.NextOneShotID(), 200 + c.expectInterval + 11);
        EXPECT_LE(fresh.NextOneShotID(), 200 + c.expectInterval + 14);
        EXPECT_FALSE(fresh.DidStartLevel());
    }
}

TEST_F(OneShot, ALevelLeftUnfinishedCountsAsLostAtTheNextStart) {
    User().SetUnlockedLevelID(150);
    User().SetIsFirstTry(false);
    EXPECT_EQ(Record().LevelStart(150), 0);
    DataManager::SaveUserData();
    Restart();
    // Settles the level started before the restart. It counts as lost, and a lost one-shot level
    // still moves progress from 150 to 151.
    User().CheckCostLife();
    EXPECT_EQ(User().UnlockedLevelID(), 151);
    EXPECT_TRUE(User().IsFirstTry());
    EXPECT_FALSE(Record().DidStartLevel());
    EXPECT_GE(Record().NextOneShotID(), 151 + 5 + 11);
    EXPECT_LE(Record().NextOneShotID(), 151 + 5 + 14);
    // Levels 151 to 169 lie between the two starts, which makes 19.
    EXPECT_EQ(Record().LevelStart(170), 170 - 150 - 1);
}

TEST_F(OneShot, AFailedWriteIsTriedAgain) {
    // The failed write must leave the record marked as unsaved, so that the later Save() still has
    // something to write.
    Files().FailOperation(0);
    Record().DidGuide();
    EXPECT_TRUE(Record().IsCoderNeed());
    ASSERT_TRUE(Record().Save());
    EXPECT_FALSE(Record().IsCoderNeed());
}

TEST(PlayOnOffer, RowsSellMovesAndOneEffectPerEntry) {
    auto row = [](const char* json) {
        JsonDataPtr root;
        EXPECT_TRUE(JsonData::Parse(json, root));
        return PlayOnCfg::FromJson(*root);
    };
    PlayOnCfg bomb = row(R"({"ID":3,"Coins":1300,"Moves":5,"Bomb":3,"RowCol":1})");
    PlayOnOffer asRow = PlayOnOffer::FromRow(&bomb, true);
    EXPECT_EQ(asRow.Coins, 1300);
    EXPECT_EQ(asRow.Moves, 5);
    EXPECT_EQ(asRow.Effects, (std::vector<PlayOnType>{PlayOnType::Row, PlayOnType::Bomb}));  // in the table's order
    // The flag picks the direction of a RowCol effect: true gives Row, false gives Col.
    EXPECT_EQ(PlayOnOffer::FromRow(&bomb, false).Effects.front(), PlayOnType::Col);

    // A row without moves is treated like no row at all: its 50 coins and its Bomb give way to the
    // fallback offer.
    PlayOnCfg noMoves = row(R"({"ID":2,"Coins":50,"Bomb":1})");
    for (const PlayOnCfg* missing : std::vector<const PlayOnCfg*>{nullptr, &noMoves}) {
        PlayOnOffer fallback = PlayOnOffer::FromRow(missing, true);
        EXPECT_EQ(fallback.Coins, PlayOnOffer::kFallbackCoins);
        EXPECT_EQ(fallback.Moves, PlayOnOffer::kFallbackMoves);
        EXPECT_TRUE(fallback.Effects.empty());
    }
}

class PlayOnTable : public test::EconomyFixture {};

TEST_F(PlayOnTable, TheLastRowServesEveryLaterContinuation) {
    const PlayOnCfg* last = Config().GetPlayOnCfg(PlayOnCfg::kLastID);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(PlayOnOffer::ForPlayOn(9).Coins, last->Coins);
    EXPECT_EQ(PlayOnOffer::ForPlayOn(1).Coins, Config().GetPlayOnCfg(1)->Coins);
    EXPECT_TRUE(PlayOnOffer::ForPlayOn(1).Effects.empty());  // drawn beside a video offer, so it has none
}

TEST(FirstTryBubble, TheTextNamesTheQuestAndTheRaceInThatOrder) {
    using R = RentionType;
    EXPECT_EQ(FirstTryRetentionKey({R::BrokenRoom, R::Coin, R::MergeEnergy, R::Collection}), "RetentionBubble.Info_11");
    // The race is passed first, yet the quest's 20 stands before the race's 50, so the key does
    // not follow the order of the list.
    EXPECT_EQ(FirstTryRetentionKey({R::RaceChallenge, R::TreasureQuest}), "RetentionBubble.Info_20_50");
    EXPECT_EQ(FirstTryRetentionKey({R::RaceChallenge}), "RetentionBubble.Info_50");
}

}  // namespace
}  // namespace lb
