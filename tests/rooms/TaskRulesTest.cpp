/*
 * Checks what paying for, starting and finishing a room's tasks does to the room, the wallet and
 * the saved file. The fixture builds a five-task broken room from JSON, and the tests hand it to
 * TaskRules with a wallet and a callback that counts wallet saves. Comparing the live room with a
 * copy read back from its file shows both what was saved and at which point. The last test needs
 * no room and checks the points of the fly path.
 */
#include <gtest/gtest.h>

#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/VTKeyedArchiver.h"
#include "economy/DelayedBalance.h"
#include "economy/TulipData.h"
#include "rooms/StoryFixture.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/TaskRules.h"

namespace lb::test {
namespace {

class TaskRulesTest : public StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        // Task 1 costs 2 and moves slot 3 together with sub-slot 4. Task 4 costs 0, which lets it
        // start without payment. Task 5 names task 2 in PreIDs, so it stays locked until task 2 is
        // completed.
        SetRoom("4_1_1", SmallRoom(1, R"([{"ID": 1, "Type": 102, "SlotID": 3, "Price": 2, "SubSlotIDs": "4"},
            {"ID": 2, "Type": 1, "SlotID": 4, "Price": 1}, {"ID": 3, "Type": 2, "SlotID": 5, "Price": 1},
            {"ID": 4, "Type": 101, "SlotID": 5, "Price": 0}, {"ID": 5, "Type": 1, "SlotID": 3, "PreIDs": "2"}])"));
        _room = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Broken, 1, 1});
        _room->Unlock();
    }
    // Reads the room from its file into a new object, so expectations on the result see what was
    // written and not what _room holds in memory.
    std::shared_ptr<RoomData> Reloaded() {
        NewConfig();
        std::shared_ptr<RoomData> room;
        VTKeyedArchiver::UnarchiveObjectWithFile(FileConfigNew::GetRoomDataFile(4, 1, 1),
                                                 GlobalConfig::GameEncryptKey(), room);
        return room;
    }
    std::shared_ptr<RoomData> _room;
    // A new wallet holds 6 tulips, and the expected balances count from there: paying task 1
    // leaves 6 - 2 = 4.
    TulipData _tulips;
    int _walletSaves = 0;
    std::function<void()> _saveWallet = [this] { ++_walletSaves; };
};

TEST_F(TaskRulesTest, APaidMiniGameIsSavedActivatedBeforeItsSlotsMove) {
    auto task = _room->GetTaskData(1);
    EXPECT_EQ(TaskRules::PayTask(*_room, *task, _tulips, _saveWallet), PayResult::Paid);
    EXPECT_EQ(_tulips.Tulips(), 4);
    EXPECT_EQ(_walletSaves, 1);
    EXPECT_EQ(_room->GetSlotData(3)->SelectedSkinID(), 1);
    EXPECT_EQ(_room->GetSlotData(4)->SelectedSkinID(), 1);
    auto saved = Reloaded();
    EXPECT_EQ(saved->GetTaskData(1)->Status(), TaskStatus::Activated);
    // In memory the slot already shows skin 1, but the file still has 0. The save therefore
    // happened after the activation and before the slots moved.
    EXPECT_EQ(saved->GetSlotData(3)->SelectedSkinID(), 0);
    EXPECT_TRUE(TaskRules::IsFreeStart(*saved->GetTaskData(1)));  // a restart replays it without paying again
}

TEST_F(TaskRulesTest, ABuildingTaskCompletesAtOnceAndUnlocksItsFollowers) {
    EXPECT_EQ(TaskRules::PayTask(*_room, *_room->GetTaskData(2), _tulips, _saveWallet), PayResult::Paid);
    auto saved = Reloaded();
    EXPECT_EQ(saved->GetTaskData(2)->Status(), TaskStatus::Completed);
    // Completing task 2 also unlocks task 5 within the same payment, and the file already holds
    // both changes.
    EXPECT_EQ(saved->GetTaskData(5)->Status(), TaskStatus::Unlocked);
    EXPECT_EQ(saved->GetSlotData(4)->SelectedSkinID(), 1);
}

TEST_F(TaskRulesTest, RefusalsAndShortagesSpendNothing) {
    auto clean = _room->GetTaskData(3);  // not run in broken rooms: it would never complete
    EXPECT_EQ(TaskRules::PayTask(*_room, *clean, _tulips, _saveWallet), PayResult::Refused);
    EXPECT_EQ(TaskRules::PayTask(*_room, *_room->GetTaskData(5), _tulips, _saveWallet), PayResult::Refused);  // locked
    // 6 - 5 leaves 1 tulip, one less than task 1's price of 2, so the answer is Short and not
    // Refused.
    TulipData poor;
    ASSERT_TRUE(poor.Use(5, false));
    EXPECT_EQ(TaskRules::PayTask(*_room, *_room->GetTaskData(1), poor, _saveWallet), PayResult::Short);
    EXPECT_EQ(poor.Tulips(), 1);
    EXPECT_EQ(_tulips.Tulips(), 6);
    EXPECT_EQ(_walletSaves, 0);
    EXPECT_EQ(_room->GetTaskData(1)->Status(), TaskStatus::Unlocked);

    StarData stars;
    // These two task types are refused in a main room although a star is at hand; the balance of 1
    // must survive both calls.
    SetRoom("1_1_1", SmallRoom(1, R"([{"ID": 1, "Type": 103, "SlotID": 3}, {"ID": 2, "Type": 3, "SlotID": 3}])"));
    RoomData mainGames(RoomKey{StoryBuildingType::Main, 1, 1});
    EXPECT_EQ(TaskRules::PayTask(mainGames, *mainGames.GetTaskData(1), stars, _saveWallet), PayResult::Refused);
    EXPECT_EQ(TaskRules::PayTask(mainGames, *mainGames.GetTaskData(2), stars, _saveWallet), PayResult::Refused);
    EXPECT_EQ(stars.Stars(), 1);
}

TEST_F(TaskRulesTest, AFreeLogGameStartsWithoutPaymentAndMovesItsSlot) {
    auto logs = _room->GetTaskData(4);
    ASSERT_TRUE(TaskRules::IsFreeStart(*logs));
    EXPECT_TRUE(TaskRules::StartTask(*_room, *logs));
    EXPECT_EQ(_room->GetSlotData(5)->SelectedSkinID(), 1);
    EXPECT_EQ(Reloaded()->GetTaskData(4)->Status(), TaskStatus::Activated);
    EXPECT_FALSE(TaskRules::StartTask(*_room, *_room->GetTaskData(2)));  // a building task is paid
}

TEST_F(TaskRulesTest, TheRoomEndDependsOnTheFirstRoomsTutorial) {
    BrokenGuideData guide;
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*_room, guide, 0, 2), BrokenRoomEnd::ShowLevelHint);
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*_room, guide, 3, 1), BrokenRoomEnd::LogActivityCompleted);
    // Room and numbers are the same as in the first call, so the started level alone turns the
    // hint into the buttons.
    guide.DidStartLevel();
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*_room, guide, 0, 2), BrokenRoomEnd::ShowButtons);
    for (const auto& [id, task] : _room->Tasks()) {
        task->SetStatus(TaskStatus::Completed);
    }
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*_room, guide, 0, 2), BrokenRoomEnd::DesignCompleted);
}

TEST(BrokenFlyPath, BendsLeftOfTravelAndStaysPutWithoutDistance) {
    struct Case {
        glm::vec2 start, end, p1, p2;
    };
    // The third case reverses the first, and its bend flips to negative y, which is still left of
    // travel. The 100-unit path is not the long one scaled down: its points lie behind the start
    // at x -100 and past the end at x 150. With equal start and end, every point must be that same
    // position.
    for (const Case& c :
         {Case{{0, 0}, {1000, 0}, {350, 350}, {805, 105}}, Case{{0, 0}, {100, 0}, {-100, 200}, {150, 150}},
          Case{{1000, 0}, {0, 0}, {650, -350}, {195, -105}}, Case{{5, 5}, {5, 5}, {5, 5}, {5, 5}}}) {
        auto path = TaskRules::GetBrokenFlyPath(c.start, c.end, 0.7f, 0.3f);
        EXPECT_EQ(path[0], c.end);
        EXPECT_NEAR(path[1].x, c.p1.x, 0.01f);
        EXPECT_NEAR(path[1].y, c.p1.y, 0.01f);
        EXPECT_NEAR(path[2].x, c.p2.x, 0.01f);
        EXPECT_NEAR(path[2].y, c.p2.y, 0.01f);
    }
}

}  // namespace
}  // namespace lb::test
