/*
 * Checks the story record above the rooms: which room or building opens next in each line, what is
 * saved and read back, and how an older save is split into files. Rooms are reached from StoryData
 * through the line and the building, and a finished room is then offered to the unlock checks. A
 * restart is played by renewing the configuration and loading again from the same in-memory files.
 * The guide and tulip tests at the end work on plain objects and need neither files nor
 * configuration.
 */
#include <gtest/gtest.h>

#include "data/GlobalConfig.h"
#include "data/archive/VTKeyedArchiver.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "data/user/UserData.h"
#include "economy/TulipData.h"
#include "rooms/StoryFixture.h"
#include "rooms/model/StoryData.h"

namespace lb::test {
namespace {

class StoryDataTest : public StoryFixture {
  protected:
    // Completes the tasks directly, whatever their pre-tasks, and then unlocks the room, since
    // later rooms are still locked when a test wants them finished. It does not open the next
    // room; that is left to the check under test.
    void Finish(RoomData& room) {
        for (const auto& [id, task] : room.Tasks()) {
            task->SetStatus(TaskStatus::Completed);
        }
        room.Unlock();
    }
    // The records as the next launch reads them.
    std::shared_ptr<StoryData> Restart() {
        // The new configuration has to be in place before the story is loaded against it. Objects
        // from before the call keep their own state, so the checks go to the returned story.
        NewConfig();
        return StoryData::Load();
    }
};

TEST_F(StoryDataTest, AFreshRecordStartsInTheFirstRoomOfEachLine) {
    StoryData story;
    EXPECT_EQ(story.BuildingType(), StoryBuildingType::Main);
    EXPECT_EQ(story.BrokenRoomID(), 1);
    auto main = story.GetStoryBuilding(StoryBuildingType::Main);
    EXPECT_TRUE(main->GetBuildingData(1)->IsUnlock());
    EXPECT_FALSE(main->GetBuildingData(2)->IsUnlock());
    EXPECT_FALSE(story.GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(1)->IsUnlock());
    auto building = main->GetBuildingData(1);
    EXPECT_EQ(building->GetRoomData(1), building->GetRoomData(1));  // one record per room and process
}

TEST_F(StoryDataTest, FinishingTheLastRoomOfABuildingOpensTheNextBuilding) {
    StoryData story;
    auto main = story.GetStoryBuilding(StoryBuildingType::Main);
    auto first = main->GetBuildingData(1);
    Finish(*first->GetRoomData(1));
    // Room 2 is neither unlocked nor completed, so it cannot open its successor.
    EXPECT_FALSE(main->CheckUnlockNewRoom(first->GetRoomData(2)));  // not finished
    auto second = main->CheckUnlockNewRoom(first->GetRoomData(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->RoomID(), 2);
    // The newly opened room is written at once, without a call to Save.
    EXPECT_TRUE(Files().Contents().contains(Path("/RoomData_1_1_2.bin")));
    Finish(*second);
    // Room 2 is the last of building 1, so the search goes on with the first room of building 2
    // and unlocks that building as well.
    auto next = main->CheckUnlockNewRoom(second);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->BuildingID(), 2);
    EXPECT_TRUE(main->GetBuildingData(2)->IsUnlock());
    Finish(*next);
    EXPECT_FALSE(main->CheckUnlockNewRoom(next));  // the last configured room
}

TEST_F(StoryDataTest, TheGeneralCheckOpensTheFirstReadyRoom) {
    StoryData story;
    auto main = story.GetStoryBuilding(StoryBuildingType::Main);
    // Without a room as argument the check looks for a finished one itself. Room 1 still has open
    // tasks, so nothing opens.
    EXPECT_FALSE(main->CheckUnlockNewRoom());
    Finish(*main->GetBuildingData(1)->GetRoomData(1));
    EXPECT_EQ(main->CheckUnlockNewRoom()->RoomID(), 2);
    auto two = main->GetBuildingData(1)->GetRoomData(2);
    // One of the room's two tasks is done, which must not count as finished.
    two->GetTaskData(1)->SetStatus(TaskStatus::Completed);
    EXPECT_FALSE(main->CheckUnlockNewRoom());
    Finish(*two);
    auto opened = main->CheckUnlockNewRoom();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->BuildingID(), 2);
}

TEST_F(StoryDataTest, ABrokenRoomOpensAboveItsLevelAfterItsPredecessor) {
    StoryData story;
    auto broken = story.GetStoryBuilding(StoryBuildingType::Broken);
    auto first = broken->GetBuildingData(1)->GetRoomData(1);
    // The first broken room starts locked, unlike the first main room.
    first->Unlock();
    // Level 20 would be enough for room 2, so only the unfinished predecessor holds it back.
    EXPECT_FALSE(story.CheckUnlockNewBrokenRoom(nullptr, 20));  // room 1 not finished
    Finish(*first);
    // The configured level is 10 and has to be exceeded: 10 itself is refused, 11 opens the room.
    EXPECT_FALSE(story.CheckUnlockNewBrokenRoom(first, 10));
    auto second = story.CheckUnlockNewBrokenRoom(first, 11);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsUnlock());
    EXPECT_EQ(story.BrokenGuideData().NewRoomID(), 2);
    EXPECT_EQ(Restart()->BrokenGuideData().NewRoomID(), 2);  // the story was saved with it
}

TEST_F(StoryDataTest, StoryFileRoundTripAndAFailedWriteIsRetried) {
    StoryData story;
    // Each line remembers its own room, so this leaves the main room at 1, as the reload shows.
    story.SetCurrentRoom(StoryBuildingType::Broken, 1, 2);
    story.GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(2)->Unlock();
    story.RoomGuideData().DidFinished();
    Files().FailOperation(0);
    EXPECT_FALSE(story.Save());
    // A failed write must keep the changes pending, so that the second Save still writes them.
    EXPECT_TRUE(story.IsDirty());
    Files().FailOperation(-1);
    ASSERT_TRUE(story.Save());
    EXPECT_FALSE(story.IsDirty());

    auto read = Restart();
    EXPECT_EQ(read->BuildingType(), StoryBuildingType::Broken);
    EXPECT_EQ(read->BrokenRoomID(), 2);
    EXPECT_EQ(read->MainRoomID(), 1);
    EXPECT_TRUE(read->RoomGuideData().IsFinished());
    EXPECT_TRUE(read->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(2)->IsUnlock());
}

TEST_F(StoryDataTest, ALineWithoutConfigurationKeepsItsSavedBuildings) {
    StoryData story;
    story.GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(2)->Unlock();
    ASSERT_TRUE(story.Save());
    // The file is removed before the restart, because a configuration that has already been read
    // would not notice.
    _texts.erase("Configs/Buildings/StoryBuildingCfg_1.json");
    auto without = Restart();
    without->SetCurrentRoom(StoryBuildingType::Main, 1, 1);
    // The story file is rewritten while the main line has no configuration. The unlocked building
    // 2 has to be carried through this save, or the player would lose it for good.
    ASSERT_TRUE(without->Save());
    // The buildings alone are enough here, as no room is asked for.
    _texts["Configs/Buildings/StoryBuildingCfg_1.json"] = R"({"BuildingCfgs": [{"BuildingID": 1}, {"BuildingID": 2}]})";
    EXPECT_TRUE(Restart()->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(2)->IsUnlock());
}

TEST_F(StoryDataTest, ARoomFileNamingAnotherRoomIsNotTaken) {
    StoryData story;
    auto room = story.GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(1)->GetRoomData(1);
    room->GetTaskData(1)->SetStatus(TaskStatus::Completed);
    ASSERT_TRUE(room->Save());  // main file and backup
    // Another room's file copied over this one's main file: the backup serves.
    RoomData other(RoomKey{StoryBuildingType::Main, 1, 2});
    // Unlocking writes the file of room 2, which is copied on the next line.
    other.Unlock();
    Files().Contents()[Path("/RoomData_1_1_1.bin")] = Files().Contents()[Path("/RoomData_1_1_2.bin")];
    auto read = Restart()->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(1)->GetRoomData(1);
    // The room is recognised by the key stored in the file, not by the file's name. The completed
    // task below can only come from the backup.
    EXPECT_EQ(read->RoomID(), 1);
    EXPECT_EQ(read->GetTaskData(1)->Status(), TaskStatus::Completed);
}

TEST_F(StoryDataTest, AnUnconfiguredCurrentRoomFallsBackToTheLastUnlockedOne) {
    StoryData story;
    // Room 9 is accepted as a value but has no configuration. Room 1 is the only unlocked room, so
    // it is the one returned.
    story.SetCurrentRoom(StoryBuildingType::Main, 1, 9);
    auto room = story.CurrentRoom(StoryBuildingType::Main);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->RoomID(), 1);
    EXPECT_FALSE(story.HasCompletedBrokenRoom());  // broken room 1 has open tasks
}

TEST_F(StoryDataTest, ThePlayerRecordReadsItsStoryOnceFromTheStoryFile) {
    StoryData story;
    story.SetCurrentRoom(StoryBuildingType::Broken, 1, 3);
    ASSERT_TRUE(story.Save());
    UserData user;
    auto read = user.StoryData();
    EXPECT_EQ(read->BrokenRoomID(), 3);
    // The second call returns the same object, so a change made through one pointer is seen
    // through the other.
    EXPECT_EQ(user.StoryData(), read);
}

// An older save kept the whole story, rooms included, in the player record: the story gets its own file at once,
// each room its own file on its first request, and the old copy of a room is dropped once its file is read.
TEST_F(StoryDataTest, AnOlderSavesRoomsMoveToFilesOfTheirOwn) {
    // The third room copy is filed under 3 but carries 9 as its own room number, which is why it
    // is refused below.
    const char* oldUser = R"({"a": {"1": 1, "2": 1, "3": 2, "5": {"2": true},
        "4": {"1": {"1": 1, "2": {
            "1": {"2": true, "3": {
                "1": {"a": 1, "b": 1, "c": 1, "2": true, "3": {"3": {"3": 2, "4": {"2": {"5": true}}}},
                      "4": {"1": {"2": 3}, "2": {"2": 1}}, "5": {"0": {"2": 2}}},
                "2": {"a": 1, "b": 1, "c": 2, "2": true, "4": {"1": {"2": 3}, "2": {"2": 1}}},
                "3": {"a": 1, "b": 1, "c": 9, "2": true}}},
            "2": {"2": true}}}}}})";
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(oldUser, root));
    UserData user;
    user.InitWithCoder(VTDecoder(root.get()));
    // This first request moves the old story into its own file, with no Save from the test.
    auto story = user.StoryData();
    EXPECT_TRUE(Files().Contents().contains(Path("/StoryData.bin")));
    EXPECT_EQ(story->MainRoomID(), 2);
    EXPECT_TRUE(story->RoomGuideData().IsFinished());
    auto main = story->GetStoryBuilding(StoryBuildingType::Main);
    EXPECT_TRUE(main->GetBuildingData(2)->IsUnlock());
    // The story has moved, but its rooms have not: each one waits until it is asked for.
    EXPECT_FALSE(Files().Contents().contains(Path("/RoomData_1_1_1.bin")));
    auto first = main->GetBuildingData(1)->GetRoomData(1);
    EXPECT_TRUE(Files().Contents().contains(Path("/RoomData_1_1_1.bin")));
    EXPECT_TRUE(first->IsUnlock());
    EXPECT_EQ(first->GetSlotData(3)->SelectedSkinID(), 2);
    EXPECT_TRUE(first->GetSlotData(3)->GetSkinData(2)->VideoWatched());
    EXPECT_EQ(first->GetTaskData(1)->Status(), TaskStatus::Completed);
    EXPECT_NE(first->GetPlotData(0)->Status(), PlotStatus::None);
    EXPECT_FALSE(
        user.StoryData()->OldStory()->GetRoomDataCache({StoryBuildingType::Main, 1, 3}));  // names another room

    // The next start reads room 1 from its file and drops its old copy; room 2 has not been asked for yet.
    VTEncoder encoder;
    // The player record is saved with the old room copies still inside, since room 2 has not been
    // moved yet.
    user.EncodeWithCoder(encoder);
    JsonDataPtr saved;
    ASSERT_TRUE(JsonData::Parse(WriteCodedJson(encoder.EncodeDic()).value_or("{}"), saved));
    NewConfig();
    // The story has to come through a new player record here; Restart would load only the story
    // file and miss the old copies.
    UserData next;
    next.InitWithCoder(VTDecoder(saved.get()));
    auto again = next.StoryData()->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(1);
    // This request reads room 1 from its own file, and only after it can the old copy be gone.
    EXPECT_EQ(again->GetRoomData(1)->GetSlotData(3)->SelectedSkinID(), 2);
    EXPECT_FALSE(next.StoryData()->OldStory()->GetRoomDataCache({StoryBuildingType::Main, 1, 1}));
    // The copy of room 2 must be checked before the next line asks for the room, because that
    // request moves it into a file.
    ASSERT_TRUE(next.StoryData()->OldStory()->GetRoomDataCache({StoryBuildingType::Main, 1, 2}));
    EXPECT_EQ(again->GetRoomData(2)->GetTaskData(1)->Status(), TaskStatus::Completed);
    EXPECT_TRUE(Files().Contents().contains(Path("/RoomData_1_1_2.bin")));
}

TEST(BrokenGuideData, NewRoomIsRememberedUntilEntered) {
    BrokenGuideData guide;
    // Room 0 stands for no room, so nothing changes and nothing needs saving.
    guide.DidUnlockNewRoom(0);
    EXPECT_FALSE(guide.IsCoderNeed());
    guide.DidUnlockNewRoom(3);
    // Entering another room does not clear the reminder; only room 3 itself does.
    guide.DidEnterRoom(2);
    EXPECT_EQ(guide.NewRoomID(), 3);
    guide.DidEnterRoom(3);
    EXPECT_EQ(guide.NewRoomID(), 0);
    // Clears the pending mark left by the steps above. The first DidShowBroken changes the guide,
    // and after the next clearing the second one must not mark it again.
    guide.CoderCompleted();
    guide.DidShowBroken();
    guide.CoderCompleted();
    guide.DidShowBroken();
    EXPECT_FALSE(guide.IsCoderNeed());
}

TEST(TulipData, PaysOnlyWhatItHolds) {
    TulipData tulips;
    EXPECT_EQ(tulips.Tulips(), 6);
    // A refused payment takes nothing. A negative price is refused too, as subtracting it would
    // add tulips.
    EXPECT_FALSE(tulips.Use(7, true));
    EXPECT_FALSE(tulips.Use(-1, true));
    EXPECT_EQ(tulips.Tulips(), 6);
    EXPECT_TRUE(tulips.Use(6, true));
    EXPECT_EQ(tulips.Tulips(), 0);
    tulips.Add(INT32_MAX, false);
    // The balance stops at the largest 32-bit value and does not wrap to a negative one.
    tulips.Add(5, false);
    EXPECT_EQ(tulips.Tulips(), INT32_MAX);
}

// The shown count lags while won tulips fly, and catches up as each lands; landing anything once nothing is
// left waiting ends the lag, so the counter never stays frozen.
TEST(TulipData, TheShownCountWaitsForEachFlyingRewardAndNeverStaysFrozen) {
    TulipData tulips;
    tulips.ChangeToDisplayTemp();
    // Nine tulips are held from here on, while the counter still shows the six from before the
    // freeze.
    tulips.Add(3, false);
    tulips.ChangeToDisplayTemp();  // a second freeze keeps the first amount
    auto first = std::make_shared<Reward>(RewardType::Tulip, 2);
    auto second = std::make_shared<Reward>(RewardType::Tulip, 1);
    tulips.AddDisplayTempReward(first);
    tulips.AddDisplayTempReward(second);
    tulips.AddDisplayTempReward(std::make_shared<Reward>(RewardType::Coins, 9));  // not a tulip: never waited for
    EXPECT_EQ(tulips.DisplayCount(), 6);
    EXPECT_TRUE(tulips.Use(1, true));  // spending shows at once
    EXPECT_EQ(tulips.DisplayCount(), 5);
    // The shown 5 rises by the 2 that landed. One tulip is still in flight, so the lag goes on.
    tulips.DidDisplayTempReward(first);
    EXPECT_TRUE(tulips.IsDisplayTemp());
    EXPECT_EQ(tulips.DisplayCount(), 7);
    tulips.DidDisplayTempReward(second);
    EXPECT_FALSE(tulips.IsDisplayTemp());
    // Now both counts agree: 6 + 3 - 1 = 8.
    EXPECT_EQ(tulips.DisplayCount(), 8);

    tulips.ChangeToDisplayTemp();  // frozen with nothing on its way
    tulips.Add(4, false);
    // Nothing is waiting, so even a reward that is no tulip ends the freeze, and the counter jumps
    // to 8 + 4 = 12.
    tulips.DidDisplayTempReward(std::make_shared<Reward>(RewardType::Coins, 9));
    EXPECT_FALSE(tulips.IsDisplayTemp());
    EXPECT_EQ(tulips.DisplayCount(), 12);
}

}  // namespace
}  // namespace lb::test
