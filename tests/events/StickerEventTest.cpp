/*
 * Checks the sticker event: the life of a run on the calendar, how stickers are drawn and
 * collected, how sets are claimed, and how the record is saved. A run goes through CheckOpen,
 * CheckActivate, ActivateEvent, CheckInactivate, InactivateEvent and CloseEvent, and the calendar
 * tests move the clock between those steps. Draw tests skip the calendar and start a run directly,
 * then repeat GenerateNewSticker and OnLevelCompleted. Configs can be replaced while a record is
 * alive, and its later calls follow the new ones.
 */
#include "EventTestSupport.h"
#include "events/sticker/StickerEventCfg.h"
#include "events/sticker/StickerEventData.h"

namespace lb::events::test {
namespace {

using Status = StickerEventData::EventStatus;

// A calendar row 2023-3-1 .. 2023-3-7 with a two-day run, unlocked from level 18.
struct StickerWorld : EventWorld {
    StickerWorld() {
        // Starts from an empty calendar so that the row added next is the only one that can open.
        configs.Calendar = EventCalendar();
        configs.Calendar.Add(*EventDateCfg::FromText(1, "2023-3-1", "2023-3-7", 2, 1));
        context.Unlock.StickerEvent = 18;
        player.level = 20;
    }
    // Local time in March 2023 as seconds. The row's last day is the 7th, so its end is Local(8,
    // 0), the midnight after it.
    double Local(int day, int hour) const { return static_cast<double>(*LocalMidnight(2023, 3, day) + hour * 3600); }
};

TEST(StickerEvent, OpensActivatesAndEndsWithItsRun) {
    StickerWorld world;
    world.clock.SetLocal(2023, 3, 3, 10);
    auto record = world.Make<StickerEventData>();
    // Being inside the row is not enough: the entrance stays hidden until CheckOpen has opened the
    // event.
    EXPECT_FALSE(record->ShouldShowEntrance());
    ASSERT_TRUE(record->CheckOpen());
    EXPECT_EQ(record->Status(), Status::Open);
    EXPECT_TRUE(record->HasUnlockedEntry());
    EXPECT_EQ(record->CurrentEventEndDate(), world.Local(8, 0));
    // CheckActivate fixes the dates of the run before ActivateEvent starts it: from now, 3 March
    // 10:00, for two days to 5 March 10:00.
    ASSERT_TRUE(record->CheckActivate());
    EXPECT_EQ(record->ActiveBeginDate(), world.Local(3, 10));
    EXPECT_EQ(record->ActiveEndDate(), world.Local(5, 10));
    record->ActivateEvent();
    EXPECT_TRUE(record->IsActive());
    EXPECT_EQ(record->GetRemainSeconds(), 2 * 86400);

    // Exactly the end time. The end is exclusive, so the run is already over at this second.
    world.clock.SetLocal(2023, 3, 5, 10);
    EXPECT_TRUE(record->IsActive());  // stays active until the lobby asks
    EXPECT_TRUE(record->CheckInactivate());
    EXPECT_EQ(record->GetRemainSeconds(), 0);
    record->InactivateEvent();
    record->CloseEvent();
    // One run per player and row: the next day finds no row to open.
    world.clock.SetLocal(2023, 3, 6, 9);
    // 6 March still lies inside the row, so it is the finished run that stops it from opening
    // again.
    EXPECT_FALSE(record->CheckOpen());
    EXPECT_FALSE(record->ShouldShowEntrance());
}

TEST(StickerEvent, LevelGatesTheEntryAndItsLock) {
    StickerWorld world;
    world.clock.SetLocal(2023, 3, 2, 12);
    auto record = world.Make<StickerEventData>();
    world.player.level = 14;
    EXPECT_FALSE(record->CheckOpen());
    // The event opens three levels before the unlock level of 18. From 15 to 17 the entry is there
    // but locked, and no run can be activated.
    world.player.level = 15;
    ASSERT_TRUE(record->CheckOpen());
    EXPECT_FALSE(record->HasUnlockedEntry());
    EXPECT_FALSE(record->CheckActivate());
    world.player.level = 18;
    EXPECT_TRUE(record->CheckActivate());
}

TEST(StickerEvent, ClockSetBackRestartsOrClosesTheRun) {
    StickerWorld world;
    world.clock.SetLocal(2023, 3, 3, 10);
    auto record = world.Make<StickerEventData>();
    record->CheckOpen();
    record->CheckActivate();
    record->ActivateEvent();
    // The clock now stands before the run's begin, which would leave more than two days to play.
    // The run is started over from the current time, so it lasts two days again: 2 March 08:00 to
    // 4 March 08:00.
    world.clock.SetLocal(2023, 3, 2, 8);  // before the run, inside the row
    EXPECT_TRUE(record->ShouldShowEntrance());
    EXPECT_EQ(record->ActiveBeginDate(), world.Local(2, 8));
    EXPECT_EQ(record->ActiveEndDate(), world.Local(4, 8));
    // No part of the row has begun at this time, so there is nothing to restart in and the event
    // closes.
    world.clock.SetLocal(2023, 2, 27, 8);  // before the row
    EXPECT_FALSE(record->ShouldShowEntrance());
    EXPECT_EQ(record->Status(), Status::Closed);
}

TEST(StickerEvent, AnnouncedTooLateRunCloses) {
    StickerWorld world;
    world.clock.SetLocal(2023, 3, 3, 10);
    auto record = world.Make<StickerEventData>();
    record->CheckOpen();
    record->CheckActivate();
    // CheckActivate set the end to 5 March 10:00, but ActivateEvent never followed. One hour past
    // that end the unused run is closed when the entrance is asked for, and is not started late.
    world.clock.SetLocal(2023, 3, 5, 11);
    EXPECT_FALSE(record->ShouldShowEntrance());
    EXPECT_EQ(record->Status(), Status::Closed);
}

TEST(StickerEvent, RunMayOutlastTheCalendarWindow) {
    StickerWorld world;
    world.configs.Calendar = EventCalendar();
    // Five days from 3 March 10:00 end on 8 March 10:00, ten hours after the row itself ends at
    // midnight. A run that has begun keeps its full length.
    world.configs.Calendar.Add(*EventDateCfg::FromText(1, "2023-3-1", "2023-3-7", 5, 1));
    world.clock.SetLocal(2023, 3, 3, 10);
    auto record = world.Make<StickerEventData>();
    record->CheckOpen();
    record->CheckActivate();
    record->ActivateEvent();
    world.clock.SetLocal(2023, 3, 8, 9);  // the row has ended, the run has an hour left
    EXPECT_TRUE(record->ShouldShowEntrance());
    // The row's end alone must not close the event while the run still has time left. Closing is
    // allowed only after the run is over, as the last check shows.
    EXPECT_FALSE(record->CheckClose());
    EXPECT_EQ(record->GetRemainSeconds(), 3600);
    world.clock.SetLocal(2023, 3, 8, 10);
    EXPECT_TRUE(record->CheckInactivate());
    EXPECT_EQ(record->GetRemainSeconds(), 0);
    EXPECT_TRUE(record->CheckClose());
}

// An active run on the game's own series.
std::unique_ptr<StickerEventData> ActiveRun(EventWorld& world) {
    world.clock.SetLocal(2027, 1, 10, 12);
    world.player.level = 20;
    auto record = world.Make<StickerEventData>();
    record->ActiveNewEvent(1);
    EXPECT_TRUE(record->IsActive());
    return record;
}

TEST(StickerDraw, FirstFourAreFixedThenThePoolMixes) {
    EventWorld world;
    auto record = ActiveRun(world);
    std::vector<int> drawn;
    for (int i = 0; i < 4; ++i) {
        record->GenerateNewSticker();
        drawn.push_back(record->CurrentStickerID());
        record->OnLevelCompleted();
    }
    // The fixed order repeats sticker 1 and ends with 3, which completes set 1 (1, 2 and 3) after
    // four levels. That is why a reward is already waiting below.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(record->GetCollectedStickerCount(1), 2);
    EXPECT_EQ(record->GetUnclaimedRewardID(), 1);
    record->GenerateNewSticker();
    // Counts stickers handed out, not levels finished: five were generated, but only four levels
    // have been completed.
    EXPECT_EQ(record->PassedLevel(), 5);
    EXPECT_EQ(record->DrawPools().size(), 2u);  // one of RandomNew + 2 RandomUnlocked was used
    EXPECT_NE(record->CurrentStickerID(), 0);
}

TEST(StickerDraw, WholeAlbumThenRepeatsAndTheGrandReward) {
    EventWorld world;
    auto record = ActiveRun(world);
    // Plays until the album is full. The cap of 400 ends the test if some sticker never comes up,
    // and the ASSERT after the loop then reports it.
    for (int level = 0; level < 400 && !record->HasUnlockedAllSticker(); ++level) {
        if (!record->HasCurrentSticker()) {
            record->GenerateNewSticker();
        }
        record->OnLevelCompleted();
        // Claims every waiting set before the next level; a return of 0 means none is left.
        // Claiming spends stickers, but the album still counts them as unlocked, otherwise it
        // could never fill up.
        while (const int set = record->GetUnclaimedRewardID()) {
            record->OnCollectReward(set);
        }
    }
    ASSERT_TRUE(record->HasUnlockedAllSticker());
    const int passed = record->PassedLevel();
    // With the album full, a draw still gives a sticker, but it no longer raises the level count
    // or fills the pools.
    record->GenerateNewSticker();
    EXPECT_EQ(record->PassedLevel(), passed);
    EXPECT_TRUE(record->DrawPools().empty());
    EXPECT_NE(record->CurrentStickerID(), 0);
    EXPECT_TRUE(record->HasUnlockedAvatar());
    record->CollectAvatar();
    EXPECT_TRUE(world.player.OwnsAvatar(1003));
    EXPECT_TRUE(world.player.OwnsFrame(1004));
    // The grand reward can be taken once. It is not listed among the collected rewards, which hold
    // the five sets only.
    EXPECT_FALSE(record->HasUnlockedAvatar());
    EXPECT_EQ(record->CollectedRewards().size(), 5u);
}

TEST(StickerDraw, ShortOrMissingSeriesCarriesNoSticker) {
    EventWorld world;
    auto record = ActiveRun(world);
    // Series 1 with two stickers only: the third and fourth fixed draws have no sticker to name.
    world.configs.StickerSeries[1] = std::make_shared<StickerEventCfg>(
        1, std::vector<StickerRewardCfg>{StickerRewardCfg::FromText(1, "1;2", "1:10")}, 0, 0);
    // Draws directly, without completing levels, so nothing is collected in between. The fixed
    // order gives 1, 2 and 1; the fourth would be sticker 3, which this series lacks, so the draw
    // returns 0, and so does the fifth.
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.push_back(record->DrawRandomSticker());
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 1, 0, 0}));
    // An empty series pays no grand reward.
    world.configs.StickerSeries[1] = std::make_shared<StickerEventCfg>(1, std::vector<StickerRewardCfg>{}, 0, 0);
    EXPECT_FALSE(record->HasUnlockedReward());
    world.configs.StickerSeries.clear();
    EXPECT_EQ(record->DrawRandomSticker(), 0);
}

TEST(StickerSets, ASetThatListsNoStickerIsNeverClaimable) {
    EventWorld world;
    auto record = ActiveRun(world);
    world.configs.StickerSeries[1] =
        std::make_shared<StickerEventCfg>(1,
                                          std::vector<StickerRewardCfg>{StickerRewardCfg::FromText(1, "", "1:500"),
                                                                        StickerRewardCfg::FromText(2, "1;2", "1:10")},
                                          0, 0);
    // A set without stickers has none missing, so a bare check for missing stickers would call it
    // complete from the start. Both availability checks and the search for an unclaimed set have
    // to pass over it.
    EXPECT_FALSE(record->IsRewardAvailable(1));
    EXPECT_FALSE(record->IsDisplayRewardAvailable(1));
    EXPECT_EQ(record->GetUnclaimedRewardID(), 0);
    EXPECT_FALSE(record->HasUnlockedReward());
    // The first two fixed draws are 1 and 2, which is all that set 2 asks for.
    for (int i = 0; i < 2; ++i) {
        record->GenerateNewSticker();
        record->OnLevelCompleted();
    }
    EXPECT_EQ(record->GetUnclaimedRewardID(), 2);  // the real set still completes
}

TEST(StickerDraw, GuaranteeAimsAtClaimedSetsAndWeighsASixthOne) {
    EventWorld world;
    std::vector<StickerRewardCfg> sets;
    // Set n holds stickers 2n-1 and 2n, so set 6 holds 11 and 12, and the six sets cover 1 to 12
    // without overlap.
    for (int id = 1; id <= 6; ++id) {
        sets.push_back(
            StickerRewardCfg::FromText(id, std::to_string(2 * id - 1) + ";" + std::to_string(2 * id), "1:1"));
    }
    sets.push_back(StickerRewardCfg::FromText(7, "13", "1:1"));
    world.configs.StickerSeries[1] = std::make_shared<StickerEventCfg>(1, sets, 0, 0);
    // Six sets claimed and spent, sticker 13 still missing, a streak of four and a repeat draw next.
    world.store.files["/StickerEventData.bin"] =
        R"({"1": 4, "9": 1, "7": "1-2-3-4-5-6", "8": "1-2-3-4-5-6-7-8-9-10-11-12", "11": 30, "10": 4, "12": "3"})";
    auto record = world.Restart<StickerEventData>();
    const int sticker = record->DrawRandomSticker();
    // The saved streak of four turns the planned repeat into a guarantee draw, which sets the
    // streak back to 0.
    EXPECT_EQ(record->CurrentDrawType(), StickerEventData::DrawType::Guarantee);
    EXPECT_EQ(record->NoRewardStreak(), 0);
    // Any sticker of the six claimed sets is allowed, as the pick among them is random. Only 13,
    // from the unclaimed seventh set, would be wrong.
    EXPECT_GE(sticker, 1);
    EXPECT_LE(sticker, 12);
}

TEST(StickerAlbum, SetsDisplayAndLastBox) {
    EventWorld world;
    auto record = ActiveRun(world);
    for (int i = 0; i < 4; ++i) {
        record->GenerateNewSticker();
        record->OnLevelCompleted();
    }
    // Album holds 1 x2, 2 x1, 3 x1, all pending for display.
    auto display = record->GetDisplayStickers();
    // Two copies of sticker 1 are collected, but the display leaves out those still pending.
    // OnCollectTempStickers releases them for sticker 1 alone, so it then shows 2 while sticker 2
    // still counts as new.
    EXPECT_EQ(display[1], 0);
    record->OnCollectTempStickers(1);
    EXPECT_TRUE(record->IsStickerUnlocked(1));
    EXPECT_EQ(record->GetDisplayStickers()[1], 2);
    // Three of the 15 stickers in the series are unlocked. The second copy of sticker 1 makes no
    // difference.
    EXPECT_EQ(record->GetLockedStickersCount(), 12);
    EXPECT_TRUE(record->IsNewUnlocked(2));
    EXPECT_EQ(record->LastStickerIDToReward(1), 3);
    EXPECT_TRUE(record->IsLastBox(1));
    EXPECT_EQ(record->GetRewardID(12), 5);
    // A claim takes one copy of each sticker in the set: sticker 1 goes from 2 to 1 and sticker 2
    // from 1 to 0. The set is then no longer complete and cannot be claimed again.
    record->OnCollectReward(1);
    EXPECT_EQ(world.player.Coins(), 150);
    EXPECT_EQ(record->GetCollectedStickerCount(1), 1);
    EXPECT_EQ(record->GetCollectedStickerCount(2), 0);
    EXPECT_FALSE(record->IsRewardAvailable(1));
}

TEST(StickerRecord, SavesOnlyWhatIsSetAndReadsItBack) {
    StickerWorld world;
    world.clock.SetLocal(2023, 3, 3, 10);
    auto record = world.Make<StickerEventData>();
    ASSERT_TRUE(record->Save());
    auto root = world.store.Root("/StickerEventData.bin");
    std::vector<std::string> keys;
    for (const auto& [key, value] : *root->TryGetObject()) {
        keys.push_back(key);
    }
    // A fresh record writes these five keys and leaves out fields that hold nothing. The
    // comparison includes their order, which is the order of writing, not a sorted one, so moving
    // a field in the encoder breaks it.
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "9", "11", "10"}));

    record->CheckOpen();
    record->CheckActivate();
    record->ActivateEvent();
    // The loaded configs are a temporary; the shared pointer keeps the series alive after they are
    // gone.
    world.configs.StickerSeries[1] = LoadGameConfigs().StickerSeries[1];
    for (int i = 0; i < 6; ++i) {
        record->GenerateNewSticker();
        record->OnLevelCompleted();
    }
    // Leaves a sticker in play, so the reload has a current sticker to bring back. It is also the
    // seventh one handed out, hence the 7 below.
    record->GenerateNewSticker();
    auto again = world.Restart<StickerEventData>();
    EXPECT_EQ(again->Status(), Status::Active);
    EXPECT_EQ(again->ActiveEndDate(), record->ActiveEndDate());
    EXPECT_EQ(again->CurrentStickerID(), record->CurrentStickerID());
    EXPECT_EQ(again->GetDisplayStickers(), record->GetDisplayStickers());
    EXPECT_EQ(again->UnlockedStickers(), record->UnlockedStickers());
    EXPECT_EQ(again->DrawPools(), record->DrawPools());
    EXPECT_EQ(again->PassedLevel(), 7);
    EXPECT_TRUE(again->HasUnlockedEntry());
}

TEST(StickerRecord, MalformedMapPartsAreSkippedAndFailedWritesStayDirty) {
    StickerWorld world;
    // Parts are split at "-" and each must be an id and a count. "3,1" and "5,2" are read; "x" has
    // no count and "7,1,1" has a number too many, so both are skipped without losing the parts
    // around them.
    world.store.files["/StickerEventData.bin"] = R"({"1": 4, "3": "3,1-x-5,2-7,1,1", "9": 1})";
    auto record = world.Restart<StickerEventData>();
    EXPECT_EQ(record->GetCollectedStickerCount(3), 1);
    EXPECT_EQ(record->GetCollectedStickerCount(5), 2);
    EXPECT_EQ(record->GetCollectedStickerCount(7), 0);

    world.store.failWrites = true;
    record->ShowedHelpAlert();
    // The change could not be written, so the record still asks to be saved. Clearing the flag
    // before a write succeeds would lose the change at the next restart.
    EXPECT_TRUE(record->IsCoderNeed());
    world.store.failWrites = false;
    EXPECT_TRUE(record->Save());
    EXPECT_FALSE(record->IsCoderNeed());
    EXPECT_TRUE(world.Restart<StickerEventData>()->HasShowedHelpAlert());
}

}  // namespace
}  // namespace lb::events::test
