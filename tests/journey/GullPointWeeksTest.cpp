// A player's weeks through the fourth building and into the fifth, a day at a time with the game closed between
// days: in each of Gull Point's three rooms a level won by the bot pays the first task by touches, the tasks between
// the first and the last are written into the saves (as the days a player spends on them), and the next day a won
// level's stars pay the last task, whose story plays; the room's chest, its completion and the next room's story
// follow, and after the third room the fifth building's first room opens, where its first task is paid the same way.

#include <gtest/gtest.h>

#include <string>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "journey/Journey.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

class GullPointWeeks : public Journey {
  protected:
    static std::shared_ptr<RoomData> Room() { return User().StoryData()->CurrentRoom(StoryBuildingType::Main); }

    // The price of the room's last open task.
    static int32_t LastPrice() {
        int32_t price = 0;
        for (const auto& [id, task] : Room()->Tasks()) {
            if (task->Status() != TaskStatus::Completed && task->TaskCfg()) {
                price = task->TaskCfg()->Price;
            }
        }
        return price;
    }

    static int OpenTasks() {
        int open = 0;
        for (const auto& [id, task] : Room()->Tasks()) {
            open += task->Status() != TaskStatus::Completed ? 1 : 0;
        }
        return open;
    }

    // The next day: the game closed overnight and opened again on the room, its entry popups answered.
    void NextDay() {
        Do("clock +" + std::to_string(static_cast<int>(kDay)));
        Do("restart");
        WaitFor("the room the next day", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
    }

    // A room from its first day to its last: a won level and the first task on the first day, the tasks between
    // given, and on the next day a won level and the last task, the chest and the next room.
    void LiveRoom(const std::string& name, int32_t reward, int building, int room) {
        EXPECT_EQ(User().StoryData()->MainBuildingID(), building);
        EXPECT_EQ(User().StoryData()->MainRoomID(), room);
        SettleLobby();
        Snap(name + "-first-day");
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        SettleLobby();
        const int open = OpenTasks();
        EXPECT_GE(DoRoomTasks(1), 1) << name;
        EXPECT_LT(OpenTasks(), open) << name;
        GiveRoomTasks(1);
        ASSERT_EQ(OpenTasks(), 1) << name;
        // The days between: the stars the levels of those days brought, all but what the next day's level adds.
        SetStars(std::max(0, LastPrice() - 1));
        NextDay();
        Snap(name + "-last-day");
        ExpectCounter(Look(), kStars, User().StarData()->Stars());
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        SettleLobby();
        ASSERT_GE(User().StarData()->Stars(), LastPrice()) << name;
        EXPECT_EQ(DoRoomTasks(2), 1) << name;
        ASSERT_TRUE(Room()->CheckCompletedAllTasks()) << name;
        FinishRoom(reward);
    }
};

TEST_F(GullPointWeeks, TheFourthBuildingsRoomsDayByDayIntoTheFifthBuildingsFirstRoom) {
    Play([&] {
        // The third building finished; the cottage kitchen's story seen.
        StartAt({.level = 230, .coins = 2000, .stars = 0, .building = 4, .room = 1, .tasksDone = 0});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        _spareMoves = 20;  // these boards are too hard for the bot, which plays by any match
        // The weekend's magic challenge invites the player on Thursday; this player keeps to the rooms.
        _ownPopups = [this](const Screen& s) {
            if (!s.Has("MCStartAlert/Container/CloseButton")) {
                return false;
            }
            Wait(1);
            Snap("magic-challenge-invitation");
            Tap("MCStartAlert/Container/CloseButton");
            WaitFor("the invitation put off", [](const Screen& s) { return !s.ControlWith("MCStartAlert"); });
            return true;
        };
        LiveRoom("kitchen", 450, 4, 1);
        LiveRoom("boathouse", 450, 4, 2);
        LiveRoom("beach", 500, 4, 3);

        // The fifth building's first room, entered through its story: its first task the next day.
        EXPECT_EQ(User().StoryData()->MainBuildingID(), 5);
        EXPECT_EQ(User().StoryData()->MainRoomID(), 1);
        Screen screen = WaitForControl(kRoomPlay);
        Snap("fifth-building");
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        ExpectCounter(screen, kStars, User().StarData()->Stars());
        ExpectNoRawTexts(screen);
        NextDay();
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        SettleLobby();
        EXPECT_GE(DoRoomTasks(3), 1);
        Snap("fifth-building-first-task");
        screen = OpenRoomChooser();
        Snap("chooser-fifth-building");
        ExpectNoRawTexts(screen);
    });
}

}  // namespace
}  // namespace lb::dev
