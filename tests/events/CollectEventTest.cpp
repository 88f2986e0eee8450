/*
 * Follows the collect event from its weekday window through counting items to paying ranks and
 * reading the record back. Items reported during a level gather in CollectionData, which hands
 * them to the record as a pending count when the level is won. UpdateCollection moves the pending
 * count into the current one, and UpgradeRank then takes one rank's price from it and pays that
 * rank's rewards. The order matters: without UpdateCollection, pending items cannot buy a rank.
 */
#include "EventTestSupport.h"
#include "events/collect/CollectEventCfg.h"
#include "events/collect/CollectEventData.h"

namespace lb::events::test {
namespace {

using T = CollectEventType;

CEBonusCfg Row(int rank, int count, int chest, std::vector<Reward> rewards) {
    CEBonusCfg row;
    row.Rank = rank;
    row.CollectNums = count;
    row.ChestID = chest;
    row.Rewards = std::move(rewards);
    return row;
}

TEST(CollectEvent, ThemeOfTheWeekdayRunsToTheEndOfItsLastDay) {
    struct Case {
        int day, hour, minute, second;
        T type;
        int endDay;  // local day of January 2027 at whose midnight it ends
    };
    // 2027-1-1 is a Friday.
    for (const Case& c : {Case{1, 10, 0, 0, T::Airplane, 4}, Case{7, 22, 59, 59, T::Bowknot, 8},
                          Case{7, 23, 0, 0, T::Airplane, 11}, Case{10, 23, 30, 0, T::Bowknot, 15}}) {
        EventWorld world;
        world.clock.SetLocal(2027, 1, c.day, c.hour, c.minute, c.second);
        auto record = world.Make<CollectEventData>();
        record->CheckActive();
        ASSERT_TRUE(record->IsActive()) << c.day;
        // A theme gives way an hour before local midnight: Thursday the 7th at 22:59:59 still
        // starts Bowknot, while one second later Airplane starts and runs to midnight of the 11th.
        EXPECT_EQ(record->EventType(), c.type) << c.day;
        EXPECT_EQ(record->ActiveEndDate(), static_cast<double>(*LocalMidnight(2027, 1, c.endDay) - 3600)) << c.day;
        EXPECT_TRUE(record->CanAutoShow());
        EXPECT_EQ(record->NextCollect(), c.type == T::Bowknot ? 40 : 8);
    }
}

TEST(CollectEvent, ClockSetBackRepairsTheWindow) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 10);
    auto record = world.Make<CollectEventData>();
    const double start = world.clock.now;
    record->ActiveNewCollectEvent(T::Bowknot, start, start + 6 * 86400.0);
    world.clock.now = start - 10 * 86400.0;  // 16 days left
    EXPECT_TRUE(record->IsActive());
    // The window moves back by whole weeks so that its weekdays stay the same. Two weeks off 16
    // days leave 2 days, and the clock stands 4 days into the moved window.
    EXPECT_EQ(record->ActiveBeginDate(), start - 14 * 86400.0);
    record->ActiveNewCollectEvent(T::Bowknot, start, start + 3 * 86400.0);
    world.clock.now = start - 2 * 86400.0;
    EXPECT_TRUE(record->IsActive());
    // Here only 5 days are left, less than a week, so the end stays and just the beginning moves
    // to the present.
    EXPECT_EQ(record->ActiveBeginDate(), world.clock.now);
    EXPECT_EQ(record->ActiveEndDate(), start + 3 * 86400.0);
}

TEST(CollectEvent, EndedWindowWaitsForPendingItemsButNotWhenComplete) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 10);
    auto record = world.Make<CollectEventData>();
    record->CheckActive();
    record->LevelCompleted(45, false);
    world.clock.SetLocal(2027, 1, 15, 1);  // after Thursday
    // The 45 pending items keep the ended window open, so that the player can still see them
    // counted and be paid.
    EXPECT_TRUE(record->IsActive());
    record->UpdateCollection();
    EXPECT_TRUE(record->IsActive());  // 45 of 40: a rank-up is due
    record->UpgradeRank();
    EXPECT_EQ(record->CurrentCollect(), 5);
    // The 5 items left do not reach the next price of 60, so nothing is due and the event may
    // close.
    EXPECT_FALSE(record->IsActive());
    record->CheckActive();
    EXPECT_EQ(record->EventType(), T::Airplane);
    EXPECT_EQ(record->CurrentRank(), 0);

    // A complete event with items left pending does not hold the next event back.
    world.clock.SetLocal(2027, 1, 16, 10);
    // Each pass buys one rank, since UpgradeRank goes up a single step however many items there
    // are.
    for (int rank = 0; rank < record->MaxRank(); ++rank) {
        record->LevelCompleted(100, false);
        record->UpdateCollection();
        record->UpgradeRank();
    }
    ASSERT_TRUE(record->IsCollectAll());
    record->LevelCompleted(3, false);
    world.clock.SetLocal(2027, 1, 18, 1);
    EXPECT_FALSE(record->IsActive());
    record->CheckActive();
    EXPECT_EQ(record->EventType(), T::Bowknot);
    // The 3 leftover items belonged to the finished Airplane event and must not count towards the
    // new one.
    EXPECT_EQ(record->TempCollect(), 0);
}

TEST(CollectEvent, RanksPayMergedRewardsOnce) {
    EventWorld world;
    // A small table with prices 10, 20 and 30 replaces the real one. It has to be in place before
    // CheckActive, because a running event keeps the table it started with.
    world.configs.CollectEvents[1] = std::make_shared<CollectEventCfg>(
        T::Bowknot, std::vector<CEBonusCfg>{Row(1, 10, 0, {{1, 500}}), Row(2, 20, 1, {{1, 500}, {31, 1}}),
                                            Row(3, 30, 0, {{32, 1}})});
    world.clock.SetLocal(2027, 1, 11, 10);
    auto record = world.Make<CollectEventData>();
    record->CheckActive();
    record->UpdateOnGameSuccess(25, false);
    record->CheckMultiRewardsCanClaim();
    // 25 items pay the first price of 10 and leave 15 of 20: one rank only, so there is nothing to
    // merge.
    EXPECT_FALSE(record->MergeClaimRewards());
    // A further report for the same level replaces the 25 rather than adding to it. The 30 items
    // pay exactly 10 + 20, which makes two ranks due together.
    record->UpdateOnGameSuccess(30, false);
    record->CheckMultiRewardsCanClaim();
    EXPECT_TRUE(record->MergeClaimRewards());
    record->UpdateCollection();
    record->UpgradeRank();
    record->UpgradeRank();
    record->UpgradeRank();  // 0 left of 30: not yet
    EXPECT_EQ(record->CurrentRank(), 2);
    EXPECT_EQ(world.player.Coins(), 1000);
    ASSERT_EQ(record->ClaimedRewards().size(), 2u);
    // Rewards of the same type are joined, so 500 + 500 coins become one entry beside the single
    // item of type 31.
    EXPECT_EQ(record->ClaimedRewards()[0], (Reward{1, 1000}));
    // Ranks count from 1, so 0 and 4 lie just outside the three rows.
    EXPECT_EQ(record->GetBonusCfg(0), nullptr);
    EXPECT_EQ(record->GetBonusCfg(4), nullptr);
}

TEST(CollectEvent, LevelItemsAddAcrossLevelsAndReplaceWithinOne) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 10);
    auto record = world.Make<CollectEventData>();
    record->CheckActive();
    struct Case {
        int type, difficulty, multiple;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{1, 1, 2}, Case{1, 2, 3}, Case{4, 0, 5}, Case{2, 2, 1}}) {
        EXPECT_EQ(CollectionData::GetMultiple(c.type, c.difficulty), c.multiple);
    }
    EXPECT_EQ(CollectionData::ForLevel(*record, world.player, 3, 0).CollectionType, T::None);

    CollectionData hard = CollectionData::ForLevel(*record, world.player, 1, 1);
    EXPECT_EQ(hard.Report(T::Bowknot, 3), 6);
    // Items of a theme that is not running count for nothing.
    EXPECT_EQ(hard.Report(T::Airplane, 3), 0);
    hard.UpdateOnGameSuccess(*record);
    hard.Report(T::Bowknot, 5);  // the bonus moves
    hard.LevelCompleted(*record);
    // The level's total is replaced, not added twice: (3 + 5) items times 2 make 16, where adding
    // to the earlier 6 would give 22.
    EXPECT_EQ(record->TempCollect(), 16);

    // A second won level before the lobby counted: its items add, the double ones as they count.
    world.player.doubleReward = true;
    CollectionData doubled = CollectionData::ForLevel(*record, world.player, 1, 0);
    doubled.Report(T::Bowknot, 4);
    doubled.UpdateOnGameSuccess(*record);
    doubled.LevelCompleted(*record);
    // 16 from the first level plus 4 doubled to 8 make 24.
    EXPECT_EQ(record->PendingItems(), 24);
    EXPECT_EQ(record->CompletedLevelNum(), 2);
    EXPECT_TRUE(doubled.IsFullCollected(*record) == false);
    record->UpdateCollection();
    EXPECT_EQ(record->CurrentCollect(), 24);

    CollectionData nothing = CollectionData::ForLevel(*record, world.player, 1, 0);
    nothing.LevelCompleted(*record);
    EXPECT_EQ(record->PendingItems(), 0);
}

TEST(CollectEvent, MissingTableStartsNothingAndTheRecordReadsBack) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 10);
    const auto tables = world.configs.CollectEvents;
    world.configs.CollectEvents.clear();
    auto record = world.Make<CollectEventData>();
    record->CheckActive();
    EXPECT_FALSE(record->IsActive());
    ASSERT_TRUE(record->Save());
    // A record without an event still saves, as an empty dictionary.
    EXPECT_EQ(world.store.files.at("/CollectionEventData.bin"), "{}");

    world.configs.CollectEvents = tables;
    record->CheckActive();
    record->LevelCompleted(50, true);
    record->UpdateCollection();
    record->UpgradeRank();
    record->LevelCompleted(7, true);
    // Later tables do not change a running event.
    world.configs.CollectEvents.clear();
    auto again = world.Restart<CollectEventData>();
    EXPECT_FALSE(again->IsCoderNeed());
    EXPECT_EQ(again->CurrentRank(), 1);
    // The 50 items were double, so 100 were counted and the first price of 40 was taken off.
    EXPECT_EQ(again->CurrentCollect(), 60);
    // Pending items are saved as collected, with the doubling kept as a separate flag; saving 14
    // here would double them again when they are counted.
    EXPECT_EQ(again->TempCollect(), 7);
    EXPECT_TRUE(again->TempCollectDouble());
    EXPECT_EQ(again->NextCollect(), 60);
    EXPECT_EQ(again->MaxRank(), 10);
    // The configuration is empty by now, so this row can only have come from the saved file.
    EXPECT_EQ(again->GetBonusCfg(3)->ChestID, 1);
    EXPECT_EQ(again->GetBonusCfg(3)->Rewards, (std::vector<Reward>{{1, 150}, {32, 1}}));
    EXPECT_TRUE(again->IsActive());
}

}  // namespace
}  // namespace lb::events::test
