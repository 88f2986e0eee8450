/*
 * Checks how a single RoomData starts, unlocks tasks, picks plots and skins, saves itself, and
 * hands out its reward with the matching analytics. The rooms read their configuration from the
 * texts held by the fixture, so a test that needs other tasks replaces the text first and builds
 * the room afterwards. Persistence is checked by writing through the in-memory files and decoding
 * a second, independent RoomData from them. Changing the configuration between the save and that
 * read stands for a game update.
 */
#include <gtest/gtest.h>

#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTKeyedArchiver.h"
#include "rooms/StoryFixture.h"
#include "rooms/model/RoomData.h"
#include "services/analytics/TAManager.h"
#include "services_store/StoreFixture.h"

namespace lb::test {
namespace {

// These keys select the configurations 1_1_1 and 4_1_1: building type, building, room.
const RoomKey kMain111{StoryBuildingType::Main, 1, 1};
const RoomKey kBroken111{StoryBuildingType::Broken, 1, 1};

class RoomDataTest : public StoryFixture {
  protected:
    // Decodes the room's main file into a new object, so the checks see what was written and not
    // what the first room still holds in memory. The result of the read is not returned: a failed
    // one shows as a null pointer. The configuration installed at the time of the call decides
    // which tasks the room gets.
    std::shared_ptr<RoomData> Reload(const RoomKey& key) {
        std::shared_ptr<RoomData> room;
        int type = static_cast<int>(key.Type);
        VTKeyedArchiver::UnarchiveObjectWithFile(FileConfigNew::GetRoomDataFile(type, key.BuildingID, key.RoomID),
                                                 GlobalConfig::GameEncryptKey(), room);
        return room;
    }
    // Sets the status directly and does not run CheckUnlockTasks, so tasks that wait for this one
    // stay locked. The room must have the task, since the pointer is used unchecked.
    void Complete(RoomData& room, int taskID) { room.GetTaskData(taskID)->SetStatus(TaskStatus::Completed); }
};

// Only the first room of the main line starts open; the second room and the first broken room
// start locked. Within a room, task 1 has no pre-tasks and starts unlocked, while task 2 waits for
// task 1.
TEST_F(RoomDataTest, FreshRoomsTakeTheirStartingState) {
    RoomData first(kMain111);
    EXPECT_TRUE(first.IsUnlock());
    EXPECT_FALSE(RoomData(RoomKey{StoryBuildingType::Main, 1, 2}).IsUnlock());
    EXPECT_FALSE(RoomData(kBroken111).IsUnlock());
    EXPECT_EQ(first.GetTaskData(1)->Status(), TaskStatus::Unlocked);
    EXPECT_EQ(first.GetTaskData(2)->Status(), TaskStatus::Locking);
    EXPECT_EQ(first.GetSlotData(3)->Skins().size(), 4u);
    EXPECT_EQ(first.GetBuildingTaskCount(), 2);
    EXPECT_FALSE(first.GetSlotData(3)->GetSkinData(2)->IsActive());  // premium
    // The name key ends in the slot's ID and the atlas name in the slot's TypeID: task 1 builds
    // slot 3 of type 7, which gives 1_1_1_3 and Icon-7. Task 2 builds slot 4 of type 8, hence
    // Icon-8 below.
    EXPECT_EQ(first.GetTaskData(1)->TaskNameKey(), "1_1_1_3");
    EXPECT_EQ(first.GetTaskData(1)->TaskAtlasName(), "TaskButton-Icon-7");
    EXPECT_EQ(RoomData(kBroken111).GetTaskData(2)->TaskAtlasName(), "BrokenTaskButton-Icon-8");
}

TEST_F(RoomDataTest, UnlockRulesFollowPreTasks) {
    SetRoom("1_1_1",
            SmallRoom(1, R"([{"ID": 2, "Type": 1, "SlotID": 3}, {"ID": 3, "Type": 1, "SlotID": 3, "PreIDs": "2"},
        {"ID": 4, "Type": 1, "SlotID": 4, "PreIDs": "2,5"}, {"ID": 5, "Type": 1, "SlotID": 4},
        {"ID": 6, "Type": 1, "SlotID": 5, "PreIDs": "2,77"}, {"ID": 7, "Type": 1, "SlotID": 5, "PreIDs": "2"}])"));
    RoomData room(kMain111);
    Complete(room, 7);  // a finished task is never reset by a later unlock
    Complete(room, 2);
    // Returns the tasks this call opened. Of the four that list task 2, task 7 is already
    // completed and task 4 still waits for task 5, which leaves 3 and 6.
    auto unlocked = room.CheckUnlockTasks(2);
    ASSERT_EQ(unlocked.size(), 2u);
    EXPECT_EQ(unlocked[0]->TaskID(), 3);
    EXPECT_EQ(unlocked[1]->TaskID(), 6);  // a pre-task the room lacks counts as done
    // One finished pre-task out of two is not enough.
    EXPECT_EQ(room.GetTaskData(4)->Status(), TaskStatus::Locking);
    EXPECT_EQ(room.GetTaskData(7)->Status(), TaskStatus::Completed);
}

TEST_F(RoomDataTest, ThePlotOfASingleTaskWinsOverOneOfSeveral) {
    // Task 8 belongs to both plots, but plot 2 names it alone.
    _texts["Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json"] = R"({"SlotCfgs": [], "TaskCfgs": [{"ID": 7}, {"ID": 8}],
        "PlotCfgs": [{"ID": 1, "TaskIDs": "7,8"}, {"ID": 2, "TaskIDs": "8"}]})";
    // The text was changed directly, without SetRoom, so the configuration has to be renewed by
    // hand.
    NewConfig();
    RoomData room(kMain111);
    Complete(room, 7);
    Complete(room, 8);
    EXPECT_EQ(room.CheckTaskPlot(room.GetTaskData(8))->PlotID(), 2);
    // Once the plot of the single task is finished, the shared plot gets its turn.
    room.GetPlotData(2)->SetStatus(PlotStatus::Finished);
    EXPECT_EQ(room.CheckTaskPlot(room.GetTaskData(8))->PlotID(), 1);
    EXPECT_FALSE(room.CheckTaskPlot(nullptr));
}

// In a broken room the selected skin equals the number of completed tasks that touch the slot.
// Tasks 1 and 2 build slot 3, task 2 also touches slot 5, and tasks 3 and 4 build slot 4.
TEST_F(RoomDataTest, BrokenSlotsShowOneSkinPerCompletedTask) {
    SetRoom("4_1_1",
            SmallRoom(1, R"([{"ID": 1, "Type": 1, "SlotID": 3}, {"ID": 2, "Type": 1, "SlotID": 3, "SubSlotIDs": "5"},
        {"ID": 3, "Type": 1, "SlotID": 4}, {"ID": 4, "Type": 1, "SlotID": 4}])"));
    RoomData room(kBroken111);
    room.GetSlotData(100)->SetSelectedSkinID(0);
    for (int id : {1, 2, 3}) {
        Complete(room, id);
    }
    room.GetSlotData(4)->SetSelectedSkinID(2);  // raised early: healed
    room.SyncSlot();
    EXPECT_EQ(room.GetSlotData(3)->SelectedSkinID(), 2);
    // Only task 3 of the slot's two tasks is done, so the 2 set by hand goes back to 1.
    EXPECT_EQ(room.GetSlotData(4)->SelectedSkinID(), 1);
    // Task 2 counts here through its SubSlotIDs, although its own slot is 3.
    EXPECT_EQ(room.GetSlotData(5)->SelectedSkinID(), 1);
}

TEST_F(RoomDataTest, SavedRoomReadsBackAndDropsTasksNoLongerConfigured) {
    SetRoom("1_1_1", SmallRoom(1, R"([{"ID": 1, "Type": 1, "SlotID": 3}, {"ID": 9, "Type": 1, "SlotID": 4}])"));
    RoomData room(kMain111);
    room.GetTaskData(1)->SetStatus(TaskStatus::Completed);
    room.GetSlotData(3)->SetSelectedSkinID(2);
    // Skin 2 is premium and starts inactive; the purchase is what makes it active after the
    // reload.
    room.GetSlotData(3)->GetSkinData(2)->SetDidBuy();
    room.GetPlotData(0)->SetStatus(PlotStatus::Skipped);
    ASSERT_TRUE(room.Save());
    EXPECT_FALSE(room.IsDirty());
    EXPECT_TRUE(Files().Contents().contains(Path("/RoomDataBackup_1_1_1.bin")));

    // The configuration loses task 9 after the save, so the file now holds a task that the room no
    // longer has.
    SetRoom("1_1_1", SmallRoom(1, R"([{"ID": 1, "Type": 1, "SlotID": 3}])"));
    auto read = Reload(kMain111);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetTaskData(1)->Status(), TaskStatus::Completed);
    EXPECT_FALSE(read->GetTaskData(9));
    EXPECT_EQ(read->GetSlotData(3)->SelectedSkinID(), 2);
    EXPECT_TRUE(read->GetSlotData(3)->GetSkinData(2)->IsActive());
    EXPECT_FALSE(read->GetSlotData(3)->GetSkinData(1)->DidBuy());
    EXPECT_EQ(read->GetPlotData(0)->Status(), PlotStatus::Skipped);
}

TEST_F(RoomDataTest, ATaskAddedAfterASaveUnlocksWhenItsPreTasksAreDone) {
    RoomData room(kMain111);
    // Task 2 is still locked when the room is saved, because completing task 1 this way opens
    // nothing.
    Complete(room, 1);
    ASSERT_TRUE(room.Save());
    SetRoom("1_1_1",
            SmallRoom(1, R"([{"ID": 1, "Type": 1, "SlotID": 3}, {"ID": 2, "Type": 1, "SlotID": 4, "PreIDs": "1"},
        {"ID": 3, "Type": 1, "SlotID": 5, "PreIDs": "1"}, {"ID": 4, "Type": 1, "SlotID": 5, "PreIDs": "1,2"}])"));
    auto read = Reload(kMain111);
    // No unlock check is called here: reading the room has to open tasks whose pre-tasks are
    // already done, both the saved task 2 and the newly added task 3.
    EXPECT_EQ(read->GetTaskData(2)->Status(), TaskStatus::Unlocked);
    EXPECT_EQ(read->GetTaskData(3)->Status(), TaskStatus::Unlocked);
    // Task 2 has only been unlocked, not completed, so task 4 keeps waiting.
    EXPECT_EQ(read->GetTaskData(4)->Status(), TaskStatus::Locking);
}

TEST_F(RoomDataTest, AFailedWriteKeepsTheChangeForTheNextSave) {
    RoomData room(kMain111);
    ASSERT_TRUE(room.Save());
    Complete(room, 1);
    // With 0 the save hits a failing file operation; -1 below lets the files work again.
    Files().FailOperation(0);
    EXPECT_FALSE(room.Save());
    // The change must stay marked as unsaved after the failure, so that the second Save writes it.
    EXPECT_TRUE(room.IsDirty());
    Files().FailOperation(-1);
    EXPECT_TRUE(room.Save());
    EXPECT_EQ(Reload(kMain111)->GetTaskData(1)->Status(), TaskStatus::Completed);
}

TEST_F(RoomDataTest, ARoomWithoutConfigurationIsNeitherFinishedNorSaved) {
    _texts.erase("Configs/Buildings/RoomCfgs/RoomCfg_1_1_2.json");
    NewConfig();
    RoomData room(RoomKey{StoryBuildingType::Main, 1, 2});
    // An empty task list must not pass as a list whose tasks are all done, or a missing file would
    // open the reward.
    EXPECT_FALSE(room.CheckCompletedAllTasks());
    EXPECT_FALSE(room.Unlock());
    int granted = 0;
    room.ClaimReward([&](const std::vector<RewardPtr>&) { ++granted; });
    EXPECT_FALSE(room.DidClaimReward());
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(Files().Contents().contains(Path("/RoomData_1_1_2.bin")));
}

TEST_F(RoomDataTest, TheRewardIsGrantedOnceAndSaved) {
    RoomData room(kMain111);
    std::vector<RewardPtr> granted;
    room.ClaimReward(
        [&](const std::vector<RewardPtr>& rewards) { granted.insert(granted.end(), rewards.begin(), rewards.end()); });
    room.ClaimReward(
        [&](const std::vector<RewardPtr>& rewards) { granted.insert(granted.end(), rewards.begin(), rewards.end()); });
    // The configuration grants two rewards, 1:50 and 50:2. A second payout would make four.
    ASSERT_EQ(granted.size(), 2u);
    EXPECT_EQ(granted[1]->Type(), RewardType::Star);
    // No Save is called in this test, so the claim has to write the room itself.
    EXPECT_TRUE(Reload(kMain111)->DidClaimReward());
}

TEST_F(RoomDataTest, AFinishedRoomReportsItsCoinsAndItsCompletionOnce) {
    const struct {
        RoomKey room;
        TACoinBonus scene;
        const char* completed;
        int64_t roomNumber;
    } cases[] = {
        {kMain111, TACoinBonus::RoomReward, TAManager::TA_EVENT_DESIGN_COMPLETED, 1},
        {kBroken111, TACoinBonus::BrokenRoomReward, TAManager::TA_EVENT_BROKEN_DESIGN_COMPLETED, 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completed);
        auto analytics = std::make_unique<RecordingAnalytics>();
        // Ownership moves into the manager on the next line; the reference stays valid as long as
        // ta lives.
        RecordingAnalytics& sent = *analytics;
        TAManager ta(std::move(analytics));
        TAManager::SetInstance(&ta);
        TAManager::AppLaunch(false, 1, 1, 0);
        RoomData room(c.room);
        room.ClaimReward([](const std::vector<RewardPtr>&) {});
        room.ClaimReward([](const std::vector<RewardPtr>&) {});
        EXPECT_EQ(sent.Count(TAManager::TA_EVENT_COINS_BONUS), 1);
        EXPECT_EQ(sent.Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "bonus_scene"), static_cast<int64_t>(c.scene));
        // The amount comes from the reward 1:50 in the room's configuration.
        EXPECT_EQ(sent.Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "coins"), 50);
        EXPECT_EQ(sent.Count(c.completed), 1);
        EXPECT_EQ(sent.Value<int64_t>(c.completed, "room_id"), c.roomNumber);
        // The manager is local to this pass of the loop, so the global pointer is cleared before
        // it is destroyed.
        TAManager::SetInstance(nullptr);
    }
}

// The arguments are building, room and line. A broken room gives 1000 plus its room number, so
// room 4 becomes 1004. In the main line building 3 adds 3 to room 2, while building 9 adds nothing
// to room 1.
TEST_F(RoomDataTest, AnalyticsRoomNumbers) {
    EXPECT_EQ(RoomData::GetTAEventRoomID(3, 2, StoryBuildingType::Main), 5);
    EXPECT_EQ(RoomData::GetTAEventRoomID(1, 4, StoryBuildingType::Broken), 1004);
    EXPECT_EQ(RoomData::GetTAEventRoomID(9, 1, StoryBuildingType::Main), 1);
}

}  // namespace
}  // namespace lb::test
