// The third building's last room to its end and on into Gull Point: the roof terrace's last tasks paid, its chest,
// the new-room popup that opens the fourth building, the cottage kitchen's story, its tasks paid with stars from
// levels the bot wins, its chest and the boathouse after it; and the chooser, where the fourth building's tab
// shows its three rooms.

#include <gtest/gtest.h>

#include <string>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "journey/Journey.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

TEST_F(Journey, TheThirdBuildingsLastRoomOpensGullPointThroughTheNewRoomPopup) {
    Play([&] {
        // Seven of the roof terrace's ten tasks done, and the stars for the rest.
        StartAt({.level = 190, .coins = 2000, .stars = 40, .building = 3, .room = 3, .tasksDone = 7});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        _spareMoves = 20;  // these boards are too hard for the bot, which plays by any match
        auto story = User().StoryData();
        auto terrace = story->CurrentRoom(StoryBuildingType::Main);
        for (int step = 0; step < 6 && !terrace->CheckCompletedAllTasks(); ++step) {
            SettleLobby();
            DoRoomTasks(1 + step % 3);
            if (!terrace->CheckCompletedAllTasks()) {
                PlayNextLevel(kRoomPlay, kRoom, kRoomPlay, Ending::Win);
            }
        }
        ASSERT_TRUE(terrace->CheckCompletedAllTasks());
        FinishRoom(400);
        EXPECT_EQ(story->MainBuildingID(), 4);
        EXPECT_EQ(story->MainRoomID(), 1);

        // The cottage kitchen: its tasks paid as the won levels bring the stars.
        auto kitchen = story->CurrentRoom(StoryBuildingType::Main);
        int skin = 2;
        int played = 0;
        for (int step = 0; step < 80 && !kitchen->CheckCompletedAllTasks(); ++step) {
            SettleLobby();
            skin = (skin + DoRoomTasks(skin) - 1) % 3 + 1;
            if (kitchen->CheckCompletedAllTasks()) {
                break;
            }
            PlayNextLevel(kRoomPlay, kRoom, kRoomPlay, Ending::Win);
            if (++played % 10 == 0) {
                Snap("kitchen-at-level-" + std::to_string(User().UnlockedLevelID()));
            }
        }
        ASSERT_TRUE(kitchen->CheckCompletedAllTasks());
        Snap("kitchen-done");
        FinishRoom(450);
        EXPECT_EQ(story->MainBuildingID(), 4);
        EXPECT_EQ(story->MainRoomID(), 2);
        Screen screen = WaitForControl(kRoomPlay);
        Snap("boathouse");
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        ExpectCounter(screen, kStars, User().StarData()->Stars());
        ExpectNoRawTexts(screen);

        // The chooser opens on the fourth building: the kitchen done, the boathouse current, the beach locked.
        screen = OpenRoomChooser();
        Snap("chooser-fourth-building");
        EXPECT_TRUE(screen.Has("RoomPanel_3/LockedButton")) << screen.Describe();
        ExpectNoRawTexts(screen);
    });
}

}  // namespace
}  // namespace lb::dev
