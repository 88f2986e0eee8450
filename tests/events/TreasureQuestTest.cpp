/*
 * Checks the treasure quest's rules on its data alone, with no screens. Two tests look at the
 * field of 99 others: how the coins are shared and how the fallers spread over seven stages. The
 * rest walk the quest through a day, from StartChallenge through pairs of LevelStart and
 * LevelCompleted or LevelFail to a cool time, a claim or a closing. Time, player and tuning come
 * from an EventWorld, so a test moves the clock itself and then calls UpdateStatus to let the
 * quest notice.
 */
#include "EventTestSupport.h"
#include "events/quest/QuestRoundProgress.h"
#include "events/quest/TreasureQuestData.h"

namespace lb::events::test {
namespace {

int Sum(const std::vector<int>& values) {
    int sum = 0;
    for (int v : values) {
        sum += v;
    }
    return sum;
}

TEST(TreasureQuestField, SharesAndStagesKeepTheirSums) {
    // Each pair is other survivors and coins per winner: 10000 split among the others plus the
    // player, rounded up to a multiple of ten. With 2 others 10000 / 3 = 3333.3 gives 3340, with 6
    // others 10000 / 7 = 1428.6 gives 1430.
    for (const auto& [others, coins] :
         std::vector<std::pair<int, int>>{{0, 10000}, {1, 5000}, {2, 3340}, {3, 2500}, {6, 1430}, {99, 100}}) {
        QuestRoundProgress progress;
        JsonDataPtr root;
        JsonData::Parse("{\"1\": " + std::to_string(others) + "}", root);
        progress.InitWithCoder(VTDecoder(root.get()));
        EXPECT_EQ(progress.GetFinalRewardCoins(), coins) << others;
    }
    EventWorld world;
    const TreasureQuestCfg& cfg = *world.configs.TreasureQuest;
    for (int winNum : {0, 1, 3}) {
        // The field is drawn at random, so the sums and bounds are checked over many draws.
        for (int i = 0; i < 50; ++i) {
            QuestRoundProgress progress(cfg, world.random, 400, winNum);
            ASSERT_EQ(progress.FailPlayersWithLevels().size(), 7u);
            // The seven stages' fallers and the final survivors together make up the 99 others.
            EXPECT_EQ(Sum(progress.FailPlayersWithLevels()), 99 - progress.FinalOtherPlayers());
            EXPECT_EQ(progress.GetRemainOtherPlayerNum(0), 99);
            EXPECT_EQ(progress.GetRemainOtherPlayerNum(7), progress.FinalOtherPlayers());
            if (winNum == 0) {
                EXPECT_GE(progress.FinalOtherPlayers(), 2);
                EXPECT_LE(progress.FinalOtherPlayers(), 5);
            }
            // Play-on spending thins the field but keeps the stage sums and one other survivor.
            progress.AddPlayonCoins(cfg, world.random, 900, 3);
            progress.AddPlayonPaidUSD(cfg, world.random, 4.99f, 5);
            EXPECT_EQ(Sum(progress.FailPlayersWithLevels()), 99 - progress.FinalOtherPlayers());
            // A field drawn with no other survivor may stay at zero, so the floor is 1 only when
            // it began with at least one.
            EXPECT_GE(progress.FinalOtherPlayers(), std::min(1, progress.InitFinalOtherPlayers()));
        }
    }
}

TEST(TreasureQuestField, ShortSavedStageListReadsAsSevenStages) {
    QuestRoundProgress progress;
    JsonDataPtr root;
    // Key 1 holds the final survivors and key 3 the fallers by stage, counted from 1. The five
    // stages not listed read as 0, so after six stages 99 - 50 - 20 = 29 others remain.
    JsonData::Parse(R"({"1": 3, "3": "50#20"})", root);
    progress.InitWithCoder(VTDecoder(root.get()));
    EXPECT_EQ(progress.GetFailOtherPlayerNumForLevel(2), 20);
    EXPECT_EQ(progress.GetFailOtherPlayerNumForLevel(7), 0);
    EXPECT_EQ(progress.GetRemainOtherPlayerNum(6), 29);
}

TEST(TreasureQuest, SwitchOffKeepsItClosed) {
    EventWorld world;
    world.clock.SetLocal(2027, 3, 1, 10);
    world.player.level = 500;
    auto quest = world.Make<TreasureQuestData>();
    quest->CheckActive();
    quest->UpdateStatus();
    EXPECT_FALSE(quest->IsOpen());
    EXPECT_TRUE(quest->IsExpired());
    EXPECT_FALSE(quest->ShouldAutoPopup());
    EXPECT_FALSE(quest->StartChallenge(500));
    // Turned on, it still stays shut without its tuning or for the other test group.
    quest->SetSwitchForTests(true);
    // One condition is broken at a time: first tag 7 with the tuning in place, then tag 8 with the
    // tuning gone.
    world.player.abTag = 7;
    quest->CheckActive();
    EXPECT_FALSE(quest->IsOpen());
    world.player.abTag = 8;
    world.configs.TreasureQuest.reset();
    quest->CheckActive();
    EXPECT_FALSE(quest->IsOpen());
}

// The world is the base, so it is built before the quest and outlives it. The switch has to be set
// before CheckActive, which otherwise leaves the quest closed.
struct OpenQuest : EventWorld {
    std::unique_ptr<TreasureQuestData> quest;
    OpenQuest() {
        clock.SetLocal(2027, 3, 1, 10);
        player.level = 500;
        quest = Make<TreasureQuestData>();
        quest->SetSwitchForTests(true);
        quest->CheckActive();
    }
};

TEST(TreasureQuest, LostRoundCoolsDownThenANewDayBegins) {
    OpenQuest world;
    TreasureQuestData& quest = *world.quest;
    ASSERT_TRUE(quest.IsOpen());
    // The quest day ends an hour before the next local midnight, here at 23:00 on 1 March.
    EXPECT_EQ(quest.EndDateOfDay(), static_cast<double>(*LocalMidnight(2027, 3, 2) - 3600));
    EXPECT_TRUE(quest.ShouldAutoPopup());
    quest.DidAutoPopup();
    EXPECT_FALSE(quest.ShouldAutoPopup());
    ASSERT_TRUE(quest.StartChallenge(500));
    EXPECT_FALSE(quest.StartChallenge(500));
    quest.LevelStart();
    quest.LevelCompleted();
    quest.LevelStart();
    quest.LevelFail();
    TreasureQuestRound* round = quest.QuestRound();
    EXPECT_EQ(round->GetLevelPassedDisplay(), 1);
    // After the loss the player no longer counts, so the total equals the others.
    EXPECT_EQ(round->GetCurrentTotalPlayers(), round->GetCurrentOtherPlayers());
    // The cool time is checked once the result is marked as seen.
    quest.Syned();
    EXPECT_TRUE(quest.IsOpenAndInCoolTime());
    EXPECT_EQ(quest.GetRemainSeconds(), 1800);
    // One second past the 1800 of cool time. UpdateStatus then drops the lost round, so the
    // pointer taken above must not be used after it.
    world.clock.Advance(1801);
    quest.UpdateStatus();
    EXPECT_FALSE(quest.IsOpenAndInCoolTime());
    EXPECT_EQ(quest.QuestRound(), nullptr);
    EXPECT_EQ(quest.EndDateOfDay(), static_cast<double>(*LocalMidnight(2027, 3, 2) - 3600));
}

TEST(TreasureQuest, WonRoundPaysItsShareOnceAndReadsBack) {
    OpenQuest world;
    TreasureQuestData& quest = *world.quest;
    ASSERT_TRUE(quest.StartChallenge(500));
    for (int i = 0; i < 6; ++i) {
        quest.LevelStart();
        quest.LevelCompleted();
    }
    // Started before the restart, so that the saved record holds a level still being played.
    quest.LevelStart();
    // The game ends during the seventh level: on the next start that level counts as lost.
    auto restarted = world.Restart<TreasureQuestData>();
    restarted->SetSwitchForTests(true);
    EXPECT_TRUE(restarted->QuestRound()->IsLevelPlaying());
    EXPECT_EQ(restarted->QuestRound()->LevelPassed(), 6);
    // The field is read back from the save, not drawn again.
    EXPECT_EQ(restarted->QuestRound()->GetQuestRoundProgress()->FinalOtherPlayers(),
              quest.QuestRound()->GetQuestRoundProgress()->FinalOtherPlayers());
    // The first record plays on and wins, while the restarted one keeps the unfinished level for
    // the check at the end.
    quest.LevelCompleted();
    ASSERT_TRUE(quest.CanClaimReward());
    // Read before claiming, because the claim closes the quest.
    const int share = quest.GetFinalRewardCoins();
    EXPECT_GT(share, 0);
    quest.DidClaimed();
    // The second claim must add nothing: the balance below equals a single share.
    quest.DidClaimed();
    EXPECT_EQ(world.player.Coins(), share);
    EXPECT_FALSE(quest.IsOpen());
    EXPECT_EQ(quest.WinNum(), 1);

    // The interrupted level becomes a loss already marked as seen, so no result is left to show.
    restarted->CheckLevelFailed();
    EXPECT_TRUE(restarted->QuestRound()->IsLevelFailed());
    EXPECT_TRUE(restarted->QuestRound()->IsSyned());
}

TEST(TreasureQuest, DayWithoutARoundClosesAfterTwoDisplays) {
    OpenQuest world;
    TreasureQuestData& quest = *world.quest;
    // One second into the next day, past the end of the quest day, with no round ever started.
    world.clock.SetLocal(2027, 3, 2, 0, 0, 1);
    EXPECT_TRUE(quest.IsExpired());
    EXPECT_TRUE(quest.IsReadyToClose());
    quest.AddDisplayNumToClose();
    quest.AddDisplayNumToClose();
    quest.UpdateStatus();
    EXPECT_FALSE(quest.IsOpen());
}

}  // namespace
}  // namespace lb::events::test
