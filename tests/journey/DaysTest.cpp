// Three days of a player in the second main room: the daily bonus and the lucky wheel each morning,
// a game closed in the middle of a level (it costs the life a loss would), and the game put into French in the
// settings, which it still speaks after the next start, and back into English, which the start after speaks again;
// then into Japanese by the driver's own switch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "journey/Journey.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {
namespace {

constexpr const char* kSettings = "MainLayer/TopUI/SettingsButton";
constexpr const char* kLives = "MainLayer/TopUI/LifePanel/Icon/LifeLabel";

TEST_F(Journey, ThreeDaysWithALevelLeftMidwayAndTheGameInFrench) {
    Play([&] {
        // Where the first main room's end leaves the player: the next room, none of its tasks done.
        StartAt({.level = 24, .coins = 1038, .stars = 0, .building = 2, .room = 1});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        int skin = 1;
        const auto playOn = [&] {
            PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
            SettleLobby();
            skin = (skin + DoRoomTasks(skin) - 1) % 3 + 1;
        };

        // The first day: the sticker album's run is announced, the last popup of this first visit; the bonus and
        // the wheel come by themselves at the next visit, after a level.
        SettleLobby();
        EXPECT_EQ(_dailyBonuses, 0);
        Snap("day-1");
        playOn();
        EXPECT_EQ(_dailyBonuses, 1);
        EXPECT_EQ(_spins, 1);

        // A level left after its first move: the game is closed and opened again a few seconds later.
        const int32_t lives = User().LivesData()->Lives();
        const int level = StartNextLevel(kRoomPlay);
        const Screen board = SkipToPlay();
        Do("drag " + board.hint);
        WaitFor("the first move counted", [](const Screen&) { return User().LivesData()->NeedCostLife(); });
        Wait(1);
        Snap("level-left");
        Do("clock +5");
        Do("restart");
        Screen screen =
            WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom && s.Has(kRoomPlay); });
        SettleLobby();
        screen = Look();
        Snap("after-restart");
        EXPECT_EQ(User().LivesData()->Lives(), lives - 1);
        EXPECT_FALSE(User().LivesData()->NeedCostLife());
        EXPECT_FALSE(User().IsFirstTry());
        EXPECT_EQ(User().UnlockedLevelID(), level);
        EXPECT_TRUE(screen.Shows("Level " + std::to_string(level))) << screen.Describe();
        ExpectCounter(screen, kLives, lives - 1);
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        // The same level again, from its start, and won.
        playOn();
        EXPECT_EQ(User().UnlockedLevelID(), level + 1);
        EXPECT_TRUE(User().IsFirstTry());

        // The next two mornings: the bonus and the wheel come by themselves each day.
        for (int day = 2; day <= 3; ++day) {
            Do("clock +86400");
            Do("restart");
            WaitFor("the room the next day", [](const Screen& s) { return s.scene == kRoom; });
            SettleLobby();
            EXPECT_EQ(_dailyBonuses, day);
            Snap("day-" + std::to_string(day));
            playOn();
        }
        EXPECT_EQ(_spins, 3);

        // French, chosen in the settings.
        Tap(kSettings);
        WaitForText("Settings");
        Snap("settings");
        ChooseLanguage("Français", "languages");
        screen = WaitForText("Paramètres");
        Snap("settings-french");
        Tap("MainSettingsAlert/Container/CloseButton");
        WaitFor("the settings closed", [](const Screen& s) { return !s.Has("MainSettingsAlert"); });
        const std::string next = "Niveau " + std::to_string(User().UnlockedLevelID());

        // The next start speaks French too.
        Do("restart");
        screen = WaitFor("the room in French", [&](const Screen& s) { return s.scene == kRoom && s.Shows(next); });
        Wait(2);
        screen = Look();
        Snap("room-french");
        ExpectNoRawTexts(screen);
        EXPECT_FALSE(screen.Shows("Level " + std::to_string(User().UnlockedLevelID())));
        Tap(kSettings);
        WaitForText("Paramètres");
        Snap("settings-after-restart");

        // And back to English, which the next start speaks again.
        ChooseLanguage("English", "languages-back");
        WaitForText("Settings");
        Tap("MainSettingsAlert/Container/CloseButton");
        WaitFor("the settings closed", [](const Screen& s) { return !s.Has("MainSettingsAlert"); });
        const std::string english = "Level " + std::to_string(User().UnlockedLevelID());
        Do("restart");
        screen = WaitFor("the room in English", [&](const Screen& s) { return s.scene == kRoom && s.Shows(english); });
        Wait(2);
        screen = Look();
        Snap("room-english");
        ExpectNoRawTexts(screen);
        EXPECT_FALSE(screen.Shows(next)) << screen.Describe();

        // The driver's own switch chooses a language as the list does: Japanese, from the next start on.
        Do("language Ja");
        const std::string japanese = "レベル" + std::to_string(User().UnlockedLevelID());
        Do("restart");
        screen =
            WaitFor("the room in Japanese", [&](const Screen& s) { return s.scene == kRoom && s.Shows(japanese); });
        EXPECT_FALSE(screen.Shows(english)) << screen.Describe();
    });
}

}  // namespace
}  // namespace lb::dev
