// From the second building's first week to level 60: the next rooms' tasks paid with stars and their looks chosen
// (a premium look unlocked by a video), levels won by the bot, one given up for a life and one continued for coins,
// the finished room's chest and the next room, and the room chooser: a locked room's hint, an earlier room visited
// and the way back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "journey/Journey.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

constexpr const char* kChooser = "MainLayer/BottomUI/ChooseRoomButton";
constexpr int kLastLevel = 60;
constexpr double kHintPainted = 0.7;  // game seconds from the tap until the locked room's hint is painted in

TEST_F(Journey, TheNextRoomsToLevelSixtyAndTheRoomChooser) {
    Play([&] {
        // Where the first week in the second building leaves the player: its first room, six of its nine tasks done
        // and the stars spent on them.
        StartAt({.level = 37, .coins = 1400, .stars = 0, .building = 2, .room = 1, .tasksDone = 6});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        _spareMoves = 20;  // the forties' boards are too hard for the bot, which plays by any match
        auto story = User().StoryData();
        int skin = 1;
        int played = 0;
        int rooms = 0;
        for (int step = 0; step < 60 && User().UnlockedLevelID() < kLastLevel; ++step) {
            SettleLobby();
            skin = (skin + DoRoomTasks(skin) - 1) % 3 + 1;
            if (story->CurrentRoom(StoryBuildingType::Main)->CheckCompletedAllTasks()) {
                // The room's chest, its completion and the next room, entered with its story.
                FinishRoom(250);
                EXPECT_EQ(story->MainBuildingID(), 2);
                EXPECT_EQ(story->MainRoomID(), 2);
                ++rooms;
                continue;
            }
            // Now and then the level goes badly: given up once for a life, once continued for coins.
            const Ending ending = played == 3 ? Ending::GiveUp : played == 9 ? Ending::CoinsContinue : Ending::Win;
            PlayNextLevel(kRoomPlay, kRoom, kRoomPlay, ending);
            ++played;
            EXPECT_GE(User().CoinData()->Coins(), 0);
            if (played % 12 == 0) {
                Snap("room-at-level-" + std::to_string(User().UnlockedLevelID()));
            }
        }
        EXPECT_EQ(rooms, 1);
        EXPECT_EQ(User().UnlockedLevelID(), kLastLevel);
        EXPECT_GE(_videos, 1);  // a premium look on the way

        // At level 60: the second room of the second building, its counters as the records say.
        SettleLobby();
        Screen screen = WaitForControl(kRoomPlay);
        Snap("level-60");
        EXPECT_EQ(story->MainBuildingID(), 2);
        EXPECT_EQ(story->MainRoomID(), 2);
        EXPECT_TRUE(screen.Shows("Level " + std::to_string(kLastLevel))) << screen.Describe();
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        ExpectCounter(screen, kStars, User().StarData()->Stars());
        ExpectNoRawTexts(screen);

        // The chooser opens on the second building; the third building's rooms are still locked.
        OpenRoomChooser();
        Snap("chooser");
        Tap("BuildingPanel_3");
        Wait(1.5);
        Snap("chooser-third-building");
        Tap("RoomPanel_1/LockedButton");
        screen = WaitForText("Finish the rooms before it first!");
        Snap("chooser-locked-hint", kHintPainted);
        ExpectNoRawTexts(screen);

        // The first room of the second building, finished, visited again; the chooser brings the player back.
        Tap("BuildingPanel_2");
        Wait(1.5);
        Tap("RoomPanel_1/PlayButton");
        WaitFor("the earlier room", [&](const Screen& s) {
            return s.scene == kRoom && story->MainRoomID() == 1 && s.Has(kChooser) && !s.Has("ChooseRoomAlert");
        });
        SettleLobby();
        Snap("earlier-room");
        EXPECT_TRUE(story->CurrentRoom(StoryBuildingType::Main)->CheckCompletedAllTasks());
        OpenRoomChooser();
        Tap("RoomPanel_2/PlayButton");
        WaitFor("back in the room of the day", [&](const Screen& s) {
            return s.scene == kRoom && story->MainRoomID() == 2 && s.Has(kRoomPlay) && !s.Has("ChooseRoomAlert");
        });
        SettleLobby();
        screen = Look();
        Snap("room-again");
        EXPECT_TRUE(screen.Shows("Level " + std::to_string(kLastLevel))) << screen.Describe();
        ExpectCounter(screen, kStars, User().StarData()->Stars());
    });
}

}  // namespace
}  // namespace lb::dev
