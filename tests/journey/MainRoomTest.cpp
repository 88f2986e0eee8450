// The first main room to its end: tasks paid with stars and their looks chosen, levels won for stars, a level out of
// moves continued for coins bought in the shop, one continued by a video, one given up for a life, then the room's
// chest and the next room.

#include <gtest/gtest.h>

#include <cstdint>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "journey/Journey.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

TEST_F(Journey, TheFirstMainRoomToItsEndWithLooksLossesAndAPurchase) {
    Play([&] {
        // Seven of the room's ten tasks done, three stars and a few coins.
        StartAt({.level = 18, .coins = 300, .stars = 3, .tasksDone = 7});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        auto room = User().StoryData()->CurrentRoom(StoryBuildingType::Main);
        const Ending endings[] = {Ending::CoinsContinue, Ending::GiveUp, Ending::VideoContinue};
        int level = 0;
        int skin = 1;
        for (int step = 0; step < 40 && !room->CheckCompletedAllTasks(); ++step) {
            SettleLobby();
            Snap("room");
            skin = (skin + DoRoomTasks(skin) - 1) % 3 + 1;
            if (room->CheckCompletedAllTasks()) {
                break;
            }
            const Ending ending = level < 3 ? endings[level] : Ending::Win;
            PlayNextLevel(kRoomPlay, kRoom, kRoomPlay, ending);
            ++level;
        }
        EXPECT_TRUE(room->CheckCompletedAllTasks());
        EXPECT_EQ(_videos, 2);  // the premium look and the continue

        // The finished room's chest pays on a tap, and the next room opens with its story.
        FinishRoom(200);
        auto story = User().StoryData();
        EXPECT_EQ(story->MainBuildingID(), 2);
        EXPECT_EQ(story->MainRoomID(), 1);
        const Screen next = WaitForControl(kRoomPlay);
        Snap("next-room");
        ExpectCounter(next, kCoins, User().CoinData()->Coins());
        ExpectCounter(next, kStars, User().StarData()->Stars());
        EXPECT_TRUE(next.Shows("Level " + std::to_string(User().UnlockedLevelID())));
    });
}

}  // namespace
}  // namespace lb::dev
