/*
 * Checks how a room's pictures are addressed, listed, loaded, shared and given back.
 * BuildingResManager derives a list of addresses from a room's record and, once loaded, holds a
 * reference to each picture in VTWebpTextureCache; VTRawImageWebp nodes add references of their
 * own, and a picture leaves the cache when its last holder lets go. The fixture tests write the
 * files they need first, then start a load and run Frames, which finishes pending assets before
 * each tick. Checks placed before Frames therefore see a load still under way.
 */
#include <gtest/gtest.h>

#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/StoryData.h"
#include "rooms/view/BuildingRes.h"
#include "rooms_scene/RoomFixture.h"

namespace lb {
namespace {

using test::RoomFixture;

// In a main room's folder the type and both following numbers appear, and item 0 has no suffix
// while item 2 adds _2. A broken room is laid out differently: type 4 with 3, 7, slot 1 and skin
// -1 gives Room_4_3/Skin_1/7, so the slot stands where the skin would and the room number names
// the file.
TEST(BuildingResTest, AddressesFollowThePackagedNames) {
    struct Case {
        std::string got;
        const char* want;
    } cases[] = {
        {BuildingRes::GetSkinItemFile(StoryBuildingType::Main, 1, 2, 5, 3, 0), "Room_1_1_2/Skin_3/5.bytes"},
        {BuildingRes::GetSkinItemFile(StoryBuildingType::Main, 1, 2, 5, 3, 2), "Room_1_1_2/Skin_3/5_2.bytes"},
        {BuildingRes::GetSkinItemFile(StoryBuildingType::Broken, 3, 7, 1, -1), "Room_4_3/Skin_1/7.bytes"},
        {BuildingRes::GetSkinIconFile(StoryBuildingType::Main, 2, 1, 4, 3), "Room_1_2_1/SkinIcon/4-3.bytes"},
        {BuildingRes::GetRoomIconFile(StoryBuildingType::Broken, 1, 4), "RoomIcon/4_1_4.bytes"},
        {BuildingRes::GetRoomDesignIconFile(StoryBuildingType::Main, 3, 2), "RoomDesignIcon/1_3_2.bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.want);
    }
}

// Expands short names, so Skin_0/3 becomes Room_1_1_1/Skin_0/3.bytes. The order is kept, and it
// matters: comparing vectors also checks the order of the manager's list.
std::vector<std::string> Addresses(std::initializer_list<const char*> names) {
    std::vector<std::string> files;
    for (const char* name : names) {
        files.push_back(std::string("Room_1_1_1/") + name + ".bytes");
    }
    return files;
}

TEST_F(RoomFixture, ThePreloaderListsWhatCanStillBeShown) {
    // This writes a file for the skeleton item Skin_1/3_1 too, so its absence from the list comes
    // from the record and not from a missing picture.
    AllPictures();
    auto* manager = BuildingResManager::Instance();
    manager->LoadRoomRes(_room, false);
    // A fresh room: every skin of every slot, dirt included, skeleton items left out.
    EXPECT_EQ(manager->TextureFiles(),
              Addresses({"Skin_0/100", "Skin_0/101", "Skin_0/101_1", "Skin_0/101_2", "Skin_0/3", "Skin_1/3", "Skin_2/3",
                         "Skin_2/3_2", "Skin_3/3", "Skin_0/4", "Skin_0/4_1", "Skin_0/4_2", "Skin_1/4", "Skin_2/4",
                         "Skin_3/4"}));
    // Loaded with false, the room counts as finished without a single frame being run.
    EXPECT_TRUE(manager->LoadFinished());

    // Cleaned and slot 3 built: no dirt, and no old look of slot 3.
    auto again = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Main, 1, 1});
    again->GetTaskData(1)->SetStatus(TaskStatus::Completed);
    // Completing task 1 removes three dirt pictures and this selection removes Skin_0/3, so 15
    // entries become 11. Skins 1 and 3 stay listed although 2 is selected.
    again->GetSlotData(3)->SetSelectedSkinID(2);
    manager->LoadRoomRes(again, false);
    EXPECT_EQ(manager->TextureFiles(),
              Addresses({"Skin_0/100", "Skin_1/3", "Skin_2/3", "Skin_2/3_2", "Skin_3/3", "Skin_0/4", "Skin_0/4_1",
                         "Skin_0/4_2", "Skin_1/4", "Skin_2/4", "Skin_3/4"}));
    EXPECT_EQ(manager->GetRoomData(), again);
}

TEST_F(RoomFixture, PicturesAreSharedAndGivenBackOnlyByTheirHolders) {
    AllPictures();
    auto* cache = VTWebpTextureCache::Instance();
    auto* manager = BuildingResManager::Instance();
    manager->LoadRoomRes(_room, true);
    EXPECT_FALSE(manager->LoadFinished());
    Frames(2);
    ASSERT_TRUE(manager->LoadFinished());
    const std::string old = "Room_1_1_1/Skin_0/3.bytes";
    EXPECT_EQ(cache->References(old), 1);

    // A node showing the picture holds one more; the slot's release leaves it the node's.
    auto& node = VTRawImageWebp::Create("Picture");
    node.ReloadWebpTexture(old);
    EXPECT_EQ(cache->References(old), 2);
    // The size is known with no frame run since the reload, as the picture was already in the
    // cache; 40 is Picture's default width.
    EXPECT_EQ(node.Width(), 40);
    manager->UnloadSlotRes(3, 0);
    manager->UnloadSlotRes(3, 0);  // given back once only: the second finds nothing listed
    EXPECT_EQ(cache->References(old), 1);
    // The skeleton item of skin 1 was never listed, so its release takes nothing from its other holder.
    auto& other = VTRawImageWebp::Create("Other");
    other.ReloadWebpTextureSync("Room_1_1_1/Skin_1/3_1.bytes");
    manager->UnloadSlotRes(3, 1);
    EXPECT_EQ(cache->References("Room_1_1_1/Skin_1/3_1.bytes"), 1);
    // The manager was the only holder of this one, so the same release drops it from the cache.
    EXPECT_FALSE(cache->Contains("Room_1_1_1/Skin_1/3.bytes"));
    node.GetObject().DestroyNow();
    EXPECT_FALSE(cache->Contains(old));

    // The same record again changes nothing; the room's release empties the list.
    manager->LoadRoomRes(_room, true);
    // No frame has run since the call, so a real reload would still be pending here.
    EXPECT_TRUE(manager->LoadFinished());
    manager->UnloadRoomRes();
    EXPECT_TRUE(manager->TextureFiles().empty());
    EXPECT_FALSE(cache->Contains("Room_1_1_1/Skin_0/100.bytes"));
}

TEST_F(RoomFixture, ALateAnswerOfTheLastRoomCountsForNothing) {
    AllPictures();
    auto* manager = BuildingResManager::Instance();
    manager->LoadRoomRes(_room, true);
    // The key is the same but the record is another object, so the manager must take it as a new
    // room.
    auto other = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Main, 1, 1});
    other->GetTaskData(1)->SetStatus(TaskStatus::Completed);
    manager->LoadRoomRes(other, true);
    Frames(2);
    EXPECT_TRUE(manager->LoadFinished());
    // With the dirt gone the list has 12 entries; answers to the first request must not push the
    // count past that.
    EXPECT_EQ(manager->LoadedTextureCount(), static_cast<int>(manager->TextureFiles().size()));
    EXPECT_FALSE(VTWebpTextureCache::Instance()->Contains("Room_1_1_1/Skin_0/101.bytes"));
}

TEST_F(RoomFixture, ASwitchToARoomSceneWaitsForTheStorysRoomUntilItArrivesOrIsDropped) {
    AllPictures();
    StoryData story;
    auto* manager = BuildingResManager::Instance();
    // An empty result means the scene switch has nothing to wait for.
    EXPECT_FALSE(BuildingResManager::PreloadSceneRoom(&story, SceneType::Merge));
    EXPECT_FALSE(BuildingResManager::PreloadSceneRoom(nullptr, SceneType::Room));

    auto arrived = BuildingResManager::PreloadSceneRoom(&story, SceneType::Room);
    ASSERT_TRUE(arrived);
    const auto room = manager->GetRoomData();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->RoomID(), 1);
    EXPECT_FALSE(arrived());
    Frames(2);
    EXPECT_TRUE(arrived());
    EXPECT_TRUE(VTWebpTextureCache::Instance()->Contains("Room_1_1_1/Skin_0/100.bytes"));
    // The room already held is not loaded again.
    EXPECT_TRUE(BuildingResManager::PreloadSceneRoom(&story, SceneType::Room)());
    // The same record object, not merely an equal one, shows that the second call kept the held
    // room.
    EXPECT_EQ(manager->GetRoomData(), room);

    // A room given back while its pictures are under way ends the wait too.
    manager->UnloadRoomRes();
    auto dropped = BuildingResManager::PreloadSceneRoom(&story, SceneType::Room);
    EXPECT_FALSE(dropped());
    manager->UnloadRoomRes();
    // No frame has run, so no picture arrived; without this answer a switch would keep waiting for
    // a load that was given up.
    EXPECT_TRUE(dropped());
}

TEST_F(RoomFixture, ABrokenLineWithoutRoomsHasNothingToWaitFor) {
    // The 4 is the number of the broken line, as in the Room_4_3 address above.
    _texts.erase("Configs/Buildings/StoryBuildingCfg_4.json");
    NewConfig();
    StoryData story;
    story.SetCurrentRoom(StoryBuildingType::Broken, 3, 9);
    EXPECT_FALSE(BuildingResManager::PreloadSceneRoom(&story, SceneType::BrokenRoom));
    EXPECT_EQ(BuildingResManager::Instance()->GetRoomData(), nullptr);
}

TEST_F(RoomFixture, ANodeTakesTheNewestPictureAtItsOwnOpacity) {
    Picture("Room_1_1_1/Skin_1/4.bytes", 30, 30);
    Picture("Room_1_1_1/Skin_2/4.bytes", 60, 10);
    auto& node = VTRawImageWebp::Create("Picture");
    node.ReloadWebpTexture("Room_1_1_1/Skin_1/4.bytes");
    // The node stays invisible while its picture is pending; the opacity set next is remembered
    // and applied on arrival.
    EXPECT_EQ(node.Opacity(), 0.0f);
    node.SetLocalOpacity(0.5f);
    node.ReloadWebpTexture("Room_1_1_1/Skin_2/4.bytes");
    Frames(2);
    // The two pictures differ in width, 30 against 60, so this shows that the later request won.
    EXPECT_EQ(node.Width(), 60);
    EXPECT_FLOAT_EQ(node.Opacity(), 0.5f);
    EXPECT_FALSE(VTWebpTextureCache::Instance()->Contains("Room_1_1_1/Skin_1/4.bytes"));
    node.ReloadWebpTexture("");
    EXPECT_FALSE(VTWebpTextureCache::Instance()->Contains("Room_1_1_1/Skin_2/4.bytes"));
    EXPECT_EQ(node.Texture(), nullptr);
}

}  // namespace
}  // namespace lb
