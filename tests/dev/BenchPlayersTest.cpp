// The players the benchmarks of the real game set up: each must show what its scene is measured doing, or the
// figures measure a scene that does less.
#include <gtest/gtest.h>

#include "bench/BenchPlayers.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/Driver.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/orders/MergeOrderData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

constexpr int kFarLevel = 300;

class BenchPlayers : public ::testing::Test {
  protected:
    void SetUp() override {
        DriverSettings settings;
        settings.host.headless = true;
        _driver = std::make_unique<Driver>(settings);
        std::string error;
        ASSERT_TRUE(_driver->Start(&error)) << error;
        DataManager::CurrentUser()->SetUnlockedLevelID(kFarLevel);
    }
    std::unique_ptr<Driver> _driver;
};

// A new player's board is full of locked items, the random orders open only in album 2 and an oven of a low level
// drops nothing: the board must still be full, its pair merge, its source drop and its order be filled.
TEST_F(BenchPlayers, TheMergeBoardIsFullWithAPairASourceThatDropsAndAnOrderItCanFill) {
    std::string why;
    auto board = PrepareMergeBoard(&why);
    ASSERT_TRUE(board) << why;
    auto data = DataManager::CurrentUser()->MergeData();
    merge::MergeTilePage& page = data->GetMergeTilePage();
    EXPECT_TRUE(page.IsFull());
    EXPECT_TRUE(data->GetMergeGuideData().IsFinished);

    auto from = page.GetItemData(board->pairFromRow, board->pairFromCol);
    auto to = page.GetItemData(board->pairToRow, board->pairToCol);
    ASSERT_TRUE(from && to);
    EXPECT_NE(from, to);
    EXPECT_FALSE(from->IsLocked() || to->IsLocked());
    EXPECT_EQ(from->GetItemID(), to->GetItemID());
    EXPECT_EQ(from->GetItemLevel(), to->GetItemLevel());

    auto* source = dynamic_cast<merge::SourceItemData*>(page.GetItemData(board->sourceRow, board->sourceCol).get());
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsSpawnLevel());
    EXPECT_TRUE(source->CanSpawn(*data));

    merge::MergeOrderPtr order;
    for (const auto& open : data->GetMergeOrderGenerator().ExistingOrders()) {
        if (open->OrderID == board->orderID) {
            order = open;
        }
    }
    ASSERT_TRUE(order);
    auto onBoard = [&](merge::ItemID id, merge::ItemLevel level) {
        for (const auto& [key, item] : page.ItemDatas()) {
            if (item && !item->IsLocked() && item->GetItemID() == id && item->GetItemLevel() == level) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(onBoard(order->Item1ID, order->Item1Level));
    if (order->Item2ID != merge::ItemID::None) {
        EXPECT_TRUE(onBoard(order->Item2ID, order->Item2Level));
    }
}

// Keys short of the chest's count open nothing, and a vault with nothing to fly in is measured at rest.
TEST_F(BenchPlayers, TheVaultHasItsLastKeyToShowAndItsChestToOpen) {
    ASSERT_TRUE(PrepareTreasureChallenge());
    events::TreasureChallengeData* treasure = DataManager::CurrentUser()->GetTreasureChallengeData();
    EXPECT_TRUE(treasure->IsActive());
    EXPECT_EQ(treasure->KeyNum() - treasure->KeyNumDisplay(), 1);
    EXPECT_TRUE(treasure->CanOpenBox());
}

// The busiest lobby's room: its building and every earlier one open, the earlier rooms finished, this one
// current with its last task waiting.
TEST_F(BenchPlayers, TheFurnishedRoomIsCurrentWithItsLastTaskWaiting) {
    ASSERT_TRUE(StandInFurnishedRoom(8, 6));
    auto story = DataManager::CurrentUser()->StoryData();
    auto line = story->GetStoryBuilding(StoryBuildingType::Main);
    for (int building = 1; building <= 8; ++building) {
        EXPECT_TRUE(line->GetBuildingData(building)->IsUnlock()) << "building " << building;
    }
    EXPECT_TRUE(line->GetBuildingData(8)->GetRoomData(5)->CheckCompletedAllTasks());
    auto room = line->GetBuildingData(8)->GetRoomData(6);
    EXPECT_TRUE(room->IsUnlock());
    EXPECT_FALSE(room->CheckCompletedAllTasks());
    int waiting = 0;
    for (const auto& [id, task] : room->Tasks()) {
        waiting += task->Status() == TaskStatus::Completed ? 0 : 1;
    }
    EXPECT_EQ(waiting, 1);
}

}  // namespace
}  // namespace lb::dev
