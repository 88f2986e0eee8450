/*
 * Tests how event records reach their files and how level results reach the records. The first two
 * tests write real encoded save files on a scoped platform and read them back, falling back to the
 * backup when the main file cannot be used. The last one works on the in-memory store:
 * EventRecords passes each level result to the records it concerns, and further sets built on the
 * same store must find the same state.
 */
#include "EventTestSupport.h"
#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTKeyedArchiver.h"
#include "events/EventHost.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/race/RaceChallengeData.h"
#include "support/FrameworkFakes.h"

namespace lb::events::test {
namespace {

TEST(EventRecordFiles, RecordsGoThroughTheSaveFilesAndComeBack) {
    // Declared first, so it is destroyed last, after the records and files that work on it.
    lb::test::ScopedPlatform platform;
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 9);
    EventRecordFiles files;
    auto race = std::make_unique<RaceChallengeData>(world.context, world.configs);
    // There is no file yet, but the call is still needed: it is the only step here that ties the
    // record to the files, and the changes below are saved without an explicit Save.
    EXPECT_FALSE(files.Load(*race));
    race->CheckActive();
    race->JoinNextRace();
    ASSERT_FALSE(race->IsCoderNeed());

    EventRecordFiles later;
    RaceChallengeData again(world.context, world.configs);
    ASSERT_TRUE(later.Load(again));
    EXPECT_EQ(again.InfoStaus(), RCStaus::Racing);
    EXPECT_EQ(again.ActiveEndDate(), race->ActiveEndDate());
    ASSERT_NE(again.GetRaceRound(), nullptr);
    // The opponent's ability must come from the file; making the racers anew on loading would
    // change a race already under way.
    EXPECT_EQ(again.GetRaceRound()->GetRacePlayer(4)->Ability(), race->GetRaceRound()->GetRacePlayer(4)->Ability());
}

// A file whose JSON is whole but holds a number the record cannot take (a count past 32 bits) is as unreadable as a
// damaged one: the record reads its backup instead, or neither, and the start goes on.
TEST(EventRecordFiles, ANumberOutOfRangeReadsTheBackupInstead) {
    lb::test::ScopedPlatform platform;
    EventWorld world;
    world.clock.SetLocal(2027, 1, 11, 9);
    // Encodes the text with the game's key, so that Load takes it for an ordinary save and fails
    // on the number alone.
    const auto write = [](const std::string& name, std::string_view json) {
        ASSERT_TRUE(
            VTKeyedArchiver::ArchiveJsonToFile(json, FileConfigNew::PathOf(name), GlobalConfig::GameEncryptKey()));
    };
    RaceChallengeData race(world.context, world.configs);
    write(race.FileName(), R"({"1":3,"5":1e12})");
    write(race.BackupFileName(), R"({"1":2,"5":1})");
    EventRecordFiles files;
    EXPECT_TRUE(files.Load(race));
    // The main file's own 3 under the same key is readable, yet none of it may remain: the record
    // comes wholly from the backup.
    EXPECT_EQ(race.JoinNum(), 2);
    EXPECT_EQ(race.WinNum(), 1);

    // The main file is still the bad one, and now the backup fails too, on a number deep inside
    // the saved round.
    write(race.BackupFileName(), R"({"1":4,"7":{"4":[{"8":99999999999}]}})");
    RaceChallengeData fresh(world.context, world.configs);
    EventRecordFiles again;
    EXPECT_FALSE(again.Load(fresh));
    // With both files refused, the record stays as newly made, without even the readable parts of
    // either.
    EXPECT_EQ(fresh.WinNum(), 0);
    EXPECT_EQ(fresh.GetRaceRound(), nullptr);

    // A record whose backup follows each read of its main file: the bad main file is not copied over it.
    MagicChallengeData magic(world.context, world.configs);
    // 4294967296 is 2 to the power 32, one more than the largest unsigned 32-bit number.
    write(magic.FileName(), R"({"10":4294967296})");
    write(magic.BackupFileName(), R"({"10":3})");
    EventRecordFiles third;
    EXPECT_TRUE(third.Load(magic));
    EXPECT_EQ(magic.OpenNum(), 3);
    MagicChallengeData later(world.context, world.configs);
    // Loading a second time shows that the backup still holds 3 after the first load.
    EXPECT_TRUE(EventRecordFiles().Load(later));
    EXPECT_EQ(later.OpenNum(), 3);
}

}  // namespace
}  // namespace lb::events::test

#include "events/EventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/sticker/StickerEventData.h"

namespace lb::events::test {
namespace {

TEST(EventRecords, LevelResultsReachTheRecordsInOrder) {
    EventWorld world;
    world.clock.SetLocal(2027, 1, 7, 10);  // a Thursday
    // The magic challenge stays closed at level 100 and below, so the player has to be past that.
    world.player.level = 150;
    EventRecords records(world.context, world.configs, world.store);
    records.StickerEvent().ActiveNewEvent(1);
    records.RaceChallenge().CheckActive();
    records.RaceChallenge().JoinNextRace();
    records.SuperRainbow().CheckActive();
    records.MagicChallenge().CheckActive();
    ASSERT_TRUE(records.MagicChallenge().IsActive());
    // Gives the sticker event something to lose: a main level takes the current sticker, a
    // magic-challenge level must leave it.
    records.StickerEvent().GenerateNewSticker();

    // A magic-challenge level reaches its challenge alone.
    records.LevelCompleted(EventLevelType::MagicChallenge);
    EXPECT_EQ(records.MagicChallenge().CurrentLevelID(), 2);
    EXPECT_EQ(records.SuperRainbow().ProgressCount(), 0);
    EXPECT_TRUE(records.StickerEvent().HasCurrentSticker());
    records.LevelFail(EventLevelType::MagicChallenge);
    // One of the three lives is gone.
    EXPECT_EQ(records.MagicChallenge().CurrentLife(), 2);

    records.LevelCompleted(EventLevelType::Main);
    EXPECT_FALSE(records.StickerEvent().HasCurrentSticker());
    EXPECT_EQ(records.SuperRainbow().ProgressCount(), 1);
    EXPECT_EQ(records.RaceChallenge().GetRaceRound()->GetRacePlayerYou()->Levels(), 1);

    // Everything was saved: a second set of records reads the same state.
    EventRecords again(world.context, world.configs, world.store);
    EXPECT_EQ(again.SuperRainbow().ProgressCount(), 1);
    EXPECT_EQ(again.MagicChallenge().CurrentLife(), 2);
    EXPECT_EQ(again.RaceChallenge().GetRaceRound()->GetRacePlayerYou()->Levels(), 1);
    again.MagicChallenge().SetNeedCostLife(true);
    EventRecords third(world.context, world.configs, world.store);
    third.CheckCostLife();
    // The mark set on the second set was saved at once, so the third finds it and pays for the
    // unfinished level: 2 lives become 1.
    EXPECT_EQ(third.MagicChallenge().CurrentLife(), 1);
}

}  // namespace
}  // namespace lb::events::test
