// A new player's first hour, from empty saves: the story, the first broken room with its log board, tasks and
// levels for tulips, the way home and the first main room's tutorial.

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/TulipData.h"
#include "journey/Journey.h"

namespace lb::dev {
namespace {

constexpr const char* kTasks = "BuildingCanvas/BuildingLayer/TaskButtons/";
constexpr const char* kBrokenPlay = "UICanvas/MainLayer/BottomUI/PlayButtonNormal";
constexpr const char* kTulips = "MainLayer/TopUI/TulipPanel/CountLabel";
constexpr double kTipShown = 1.5;  // game seconds until the log board's tip has come in over the board

TEST_F(Journey, FromEmptySavesThroughTheFirstBrokenRoomToTheFirstMainRoom) {
    Play([&] {
        // The story opens in the snowed-in attic.
        Screen screen = WaitForText("Why is there snow... inside my living room?");
        EXPECT_EQ(screen.scene, kBrokenRoom);
        Snap("story");
        TapThroughPlot();

        // The guide points at the fireplace logs: a board of logs to line up.
        screen = WaitForText("Brr! Let's dig this attic out. Start with the fireplace logs.");
        Snap("guide");
        Tap("BrokenRoomGuideLayer/Container/Task_1");
        screen = WaitFor("the log board: none of its 11 logs collected", [](const Screen& s) {
            const std::string count = s.Text("LogGoal/CountLabel").value_or("");
            return count.size() > 3 && count.front() == '0' && Screen::EndsWith(count, "11");
        });
        WaitForText("Line up three logs to collect them. More tumble in from the top!");
        Snap("log-board", kTipShown);
        Do("tap 960 870");  // the tip goes with a tap
        Do("autoplay");
        TapThroughPlot();

        // Three tasks paid with the six tulips a new player has.
        screen = WaitForControl(std::string(kTasks) + "Task_2");
        ExpectCounter(screen, "DesignLayer/TopUI/TulipPanel/CountLabel", 6);
        EXPECT_EQ(User().TulipData()->Tulips(), 6);
        for (const char* task : {"Task_2", "Task_3", "Task_4"}) {
            Tap(std::string(kTasks) + task);
            // One HUD at a time while the tulips fly and the room is mended: the room's own or the lobby's.
            for (int look = 0; look < 9; ++look) {
                Do("wait 0.5");
                const Screen now = Look();
                EXPECT_FALSE(now.Has("DesignLayer/TopUI/TulipPanel") && now.Has("MainLayer/TopUI/TulipPanel"))
                    << task << " after " << (look + 1) * 0.5 << " s\n"
                    << now.Describe();
            }
        }
        Snap("three-tasks");
        TapThroughPlot();

        // Out of tulips: the room's counters come in, and the guide sends the player to a level.
        screen = WaitForText("Out of tulips! Win a level to earn more. Tap the Level button!");
        Snap("out-of-tulips");
        // The words name the button the hand lights, as the player reads it.
        const auto named = std::find_if(screen.texts.begin(), screen.texts.end(), [](const Screen::Line& line) {
            return line.path.find("BrokenRoomGuideLayer/Container/PlayButtonNormal") != std::string::npos &&
                   line.text == InJourneyLanguage("Level " + std::to_string(User().UnlockedLevelID())).front();
        });
        EXPECT_NE(named, screen.texts.end()) << screen.Describe();
        EXPECT_FALSE(screen.Has("DesignLayer/TopUI/TulipPanel")) << "the room's own counter stays beside the lobby's";
        EXPECT_EQ(User().TulipData()->Tulips(), 0);
        ExpectCounter(screen, kTulips, 0);
        ExpectCounter(screen, kCoins, 0);
        const std::vector<std::string> full = InJourneyLanguage("Full");
        EXPECT_NE(std::find(full.begin(), full.end(), screen.Text("LifePanel/FullSprite").value_or("")), full.end());
        PlayNextLevel("BrokenRoomGuideLayer/Container/PlayButtonNormal", kBrokenRoom, kBrokenPlay);
        screen = Look();
        ExpectCounter(screen, kTulips, User().TulipData()->Tulips());
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        EXPECT_GT(User().TulipData()->Tulips(), 0);

        // The rest of the room: a task whenever the tulips suffice, else a level for more; the popups that come on
        // the way are answered as they come.
        for (int step = 0; step < 40; ++step) {
            if (AnswerPopups()) {
                continue;
            }
            screen = Look();
            std::optional<std::string> task;
            for (const auto& control : screen.controls) {
                if (control.path.rfind(kTasks, 0) == 0) {
                    task = control.path;
                }
            }
            if (!task) {
                break;
            }
            const int cost = std::stoi(screen.Text(*task + "/Inactivated/Cost").value_or("0"));
            if (User().TulipData()->Tulips() >= cost) {
                Do("tap " + *task);
                Do("wait 4.5");
                if (Look().Has("UICanvas/PlotLayer")) {
                    TapThroughPlot();
                }
            } else {
                PlayNextLevel(kBrokenPlay, kBrokenRoom, kBrokenPlay);
            }
        }
        EXPECT_EQ(_roomRewards, 1);
        EXPECT_EQ(_dailyBonuses, 1);
        Snap("room-done");

        // The guide points at the way out, which leads to the first main room.
        WaitForText("Cosy again! Now let's go home. Tap here.");
        Snap("way-home");
        Tap("BrokenRoomGuideLayer/Container/ExitButton");
        screen = WaitFor("the first main room", [](const Screen& s) { return s.scene == "RoomScene"; });
        WaitForText("So this is the flat. It's... cosy?");
        Snap("main-room-story");
        TapThroughPlot();
        Do("wait 3");
        Snap("main-room");

        // The room's guide points at the rug.
        screen = WaitForText("Let's make this flat a home! Tap the rug to start.");
        const int32_t stars = User().StarData()->Stars();
        ExpectCounter(screen, "MainLayer/TopUI/StarPanel/CountLabel", stars);
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        // The rug's button stands above the shade; the other tasks wait under it.
        Do("wait 1");
        Snap("main-room-guide");
        Tap("RoomGuideLayer/Container/TaskButton");
        screen = WaitForText("Each job costs stars. Tap here to pay one.");
        Snap("main-room-task", kPanelPop);
        EXPECT_NE(screen.Text("TaskPanel/Name"), "Clean Up") << "the panel is not the guided task's";
        // The panel where the guide's words are: the words take no touch, the panel takes the star.
        Do("wait 1.5");
        Tap("RoomGuideLayer/Container/TaskPanel");
        WaitFor("the star paid", [&](const Screen&) { return User().StarData()->Stars() == stars - 1; });
        Do("wait 2");
        Snap("main-room-skins");
    });
}

}  // namespace
}  // namespace lb::dev
