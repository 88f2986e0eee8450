// The saves writer of the broken and main rooms, read back by the game as a start on those saves would.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/Driver.h"
#include "rooms/model/StoryData.h"
#include "support/TestFolder.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Mended: a player put in a main room found the chapters before it locked in the room chooser, finished
// rooms and all, as the writer left every building but the first locked.
TEST(BrokenSaves, AMainRoomsPlayerHasItsChapterAndEveryOneBeforeItOpen) {
    const test::OwnFolder folder("brokensaves-main");
    const std::filesystem::path& saves = folder.Path();
    const CommandRegistrar* command = FindCommand("brokensaves");
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->run({"--saves", saves.string(), "--main", "4_1"}), 0);

    DriverSettings settings;
    settings.host.headless = true;
    settings.host.platform.saveFolder = saves.string();
    Driver driver(settings);
    std::string error;
    ASSERT_TRUE(driver.Start(&error)) << error;
    auto story = DataManager::CurrentUser()->StoryData();
    auto line = story->GetStoryBuilding(StoryBuildingType::Main);
    for (int building = 1; building <= 5; ++building) {
        EXPECT_EQ(line->GetBuildingData(building)->IsUnlock(), building <= 4) << "building " << building;
    }
    EXPECT_TRUE(line->GetBuildingData(3)->GetRoomData(3)->CheckCompletedAllTasks());
    EXPECT_TRUE(line->GetBuildingData(4)->GetRoomData(1)->IsUnlock());
    EXPECT_FALSE(line->GetBuildingData(4)->GetRoomData(2)->IsUnlock());
}

}  // namespace
}  // namespace lb::dev
