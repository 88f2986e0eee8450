// A new player's first hours, played on the real game from empty saves through the driver's input path:
// touches on what the screen shows (the bot plays the boards by touches too), clock jumps and restarts. Each
// step checks what the player must see: the scene, the key texts, and counters that agree with the records.
// With LOFTBOOK_JOURNEY_SHOTS=DIR the journey also leaves a picture of every step in DIR.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/Driver.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "rooms/broken/TulipData.h"

namespace lb::dev {
namespace {

constexpr double kMonday = 1799056800.0;  // 2027-01-04 10:00 UTC: the journey's first day
constexpr double kPoll = 0.25;            // game seconds between two looks at the screen
constexpr double kPatience = 30.0;        // the longest a step may take to show its result
constexpr double kReaction = 0.6;         // from a control showing to the player's tap

constexpr const char* kBrokenRoom = "BrokenRoomScene";
constexpr const char* kTasks = "BuildingCanvas/BuildingLayer/TaskButtons/";
constexpr const char* kBrokenPlay = "UICanvas/MainLayer/BottomUI/PlayButtonNormal";
constexpr const char* kTulips = "MainLayer/TopUI/TulipPanel/CountLabel";
constexpr const char* kCoins = "MainLayer/TopUI/CoinPanel/CountLabel";

// The screen as the driver describes it: the scene, its controls and the texts shown, with their paths.
struct Screen {
    struct Line {
        std::string path;
        std::string text;
        std::string at;  // the place on screen, "X Y"
    };
    std::string scene;
    std::vector<Line> controls;
    std::vector<Line> texts;
    bool board = false;
    bool playable = false;  // the board takes a move now

    static Screen Parse(const std::string& tree) {
        Screen screen;
        std::istringstream lines(tree);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string kind, path;
            words >> kind >> path;
            if (kind == "scene") {
                screen.scene = path;
            } else if (kind == "control") {
                int x = 0, y = 0;
                words >> x >> y;
                screen.controls.push_back({path, {}, std::to_string(x) + " " + std::to_string(y)});
            } else if (kind == "text") {
                int x = 0, y = 0;
                words >> x >> y;
                std::string text;
                std::getline(words >> std::ws, text);
                screen.texts.push_back({path, text, std::to_string(x) + " " + std::to_string(y)});
            } else if (kind == "board") {
                screen.board = true;
                screen.playable = line.find(" hint ") != std::string::npos;
            }
        }
        return screen;
    }

    static bool EndsWith(const std::string& path, std::string_view end) {
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    }
    // The path of the first control whose path ends with `end`.
    std::optional<std::string> Control(std::string_view end) const {
        for (const Line& c : controls) {
            if (EndsWith(c.path, end)) {
                return c.path;
            }
        }
        return std::nullopt;
    }
    bool Has(std::string_view end) const { return Control(end).has_value(); }
    // The first text whose path ends with `end`.
    std::optional<std::string> Text(std::string_view end) const {
        for (const Line& t : texts) {
            if (EndsWith(t.path, end)) {
                return t.text;
            }
        }
        return std::nullopt;
    }
    bool Shows(std::string_view text) const {
        for (const Line& t : texts) {
            if (t.text == text) {
                return true;
            }
        }
        return false;
    }
    std::string Describe() const {
        std::string out = "scene " + scene + "\n";
        for (const Line& c : controls) {
            out += "  control " + c.path + "\n";
        }
        for (const Line& t : texts) {
            out += "  text " + t.path + " \"" + t.text + "\"\n";
        }
        return out;
    }
};

class Journey : public ::testing::Test {
  protected:
    void SetUp() override {
        DriverSettings settings;
        settings.host.headless = true;
        settings.host.platform.utcSeconds = kMonday;
        if (const char* shots = std::getenv("LOFTBOOK_JOURNEY_SHOTS")) {
            _shots = shots;
            settings.host.pixels = true;
        }
        _driver = std::make_unique<Driver>(settings);
        std::string error;
        ASSERT_TRUE(_driver->Start(&error)) << error;
    }

    void TearDown() override { _driver.reset(); }

    // A step that cannot be taken ends the journey: every later step would fail with it.
    struct Stopped {};
    void Stop(const std::string& why) {
        ADD_FAILURE() << why << "\n" << Look().Describe();
        if (!_shots.empty()) {
            _driver->RunLine("shot " + _shots + "/stopped.png");
        }
        throw Stopped{};
    }
    // Runs the journey's steps until the end or the first step that cannot be taken.
    template <class Steps>
    void Play(Steps&& steps) {
        try {
            steps();
        } catch (const Stopped&) {
        }
    }

    // One line of the driver's language; a failed command ends the journey.
    void Do(const std::string& line) {
        if (!_driver->RunLine(line)) {
            Stop("the command failed: " + line);
        }
    }
    Screen Look() { return Screen::Parse(_driver->Tree()); }

    // Lets the game run until the screen satisfies `until`; the last look fails the step when it never does.
    Screen WaitFor(const std::string& what, const std::function<bool(const Screen&)>& until,
                   double seconds = kPatience) {
        Screen screen = Look();
        for (double waited = 0.0; !until(screen) && waited < seconds; waited += kPoll) {
            _driver->RunLine("wait " + std::to_string(kPoll));
            screen = Look();
        }
        if (!until(screen)) {
            Stop("never shown: " + what);
        }
        return screen;
    }
    Screen WaitForControl(std::string_view end, double seconds = kPatience) {
        return WaitFor(
            "control " + std::string(end), [&](const Screen& s) { return s.Has(end); }, seconds);
    }
    Screen WaitForText(std::string_view text, double seconds = kPatience) {
        return WaitFor(
            "text \"" + std::string(text) + "\"", [&](const Screen& s) { return s.Shows(text); }, seconds);
    }

    // Taps the control whose path ends with `end` once it shows and a player could react (a popup's entrance
    // takes no taps).
    void Tap(std::string_view end) {
        WaitForControl(end);
        Do("wait " + std::to_string(kReaction));
        const auto path = WaitForControl(end).Control(end);
        Do("tap " + *path);
    }

    // A picture of the step, when the journey was asked for pictures.
    void Snap(const std::string& name) {
        if (!_shots.empty()) {
            char number[8];
            std::snprintf(number, sizeof number, "%02d", ++_shotCount);
            Do("shot " + _shots + "/" + number + "-" + name + ".png");
        }
    }

    static UserData& User() { return *DataManager::CurrentUser(); }

    // A counter's text, and the record it shows, agree.
    void ExpectCounter(const Screen& screen, std::string_view label, int32_t record) {
        const auto shown = screen.Text(label);
        EXPECT_TRUE(shown.has_value()) << "no counter " << label << "\n" << screen.Describe();
        // Counters may group their digits ("1 109"); the number is what must agree.
        std::string digits;
        for (char c : shown.value_or("")) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        EXPECT_EQ(digits, std::to_string(record)) << label << " shows \"" << shown.value_or("") << "\"";
    }

    // Taps through a story until its layer is gone.
    void TapThroughPlot() {
        WaitForControl("UICanvas/PlotLayer");
        for (int step = 0; step < 40 && Look().Has("UICanvas/PlotLayer"); ++step) {
            Do("tap UICanvas/PlotLayer");
            Do("wait 1.5");
        }
        EXPECT_FALSE(Look().Has("UICanvas/PlotLayer")) << "the story never ended";
    }

    // From a room: the play button, the level's start popup, the bot's play, and the result until the room again.
    // A level run out of moves is continued (buying coins when they are short). Returns how often it was.
    int PlayNextLevel(std::string_view playButton, std::string_view room, std::string_view back) {
        const int level = User().UnlockedLevelID();
        Tap(playButton);
        const Screen start = WaitForControl("GameStartAlert/Container/PlayButton");
        EXPECT_TRUE(start.Shows("Level " + std::to_string(level))) << start.Describe();
        Snap("level-" + std::to_string(level) + "-start");
        Tap("GameStartAlert/Container/PlayButton");
        WaitFor("the board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        int continued = 0;
        for (int round = 0; round < 8; ++round) {
            Do("autoplay");
            const Screen end = WaitFor("a result", [](const Screen& s) {
                return s.Has("GameSuccessAlert") || !CoinContinueButton(s).empty();
            });
            if (end.Has("GameSuccessAlert")) {
                break;
            }
            ++continued;
            ContinueOutOfMoves();
        }
        const Screen won = WaitForText("Tap to continue");
        Snap("level-" + std::to_string(level) + "-won");
        EXPECT_EQ(User().UnlockedLevelID(), level + 1);
        Tap("GameAlert/GameSuccessAlert");
        WaitFor("back in the room", [&](const Screen& s) { return s.scene == room && s.Has(back); });
        // The level's rewards fly to their counters; the room takes taps again once they have landed.
        WaitFor("the rewards landed",
                [](const Screen& s) { return s.Text(kCoins) == std::to_string(User().CoinData()->Coins()); });
        Do("wait 1.5");
        return continued;
    }

    // The continue offer's coin button: beside a video offer, or alone.
    static std::string CoinContinueButton(const Screen& s) {
        for (const char* button :
             {"PlayOnAlert/Container/DefaultSet/PlayOnButton_1", "PlayOnAlert/Container/DefaultSet/PlayOnButton_2"}) {
            if (s.Has(button)) {
                return button;
            }
        }
        return {};
    }

    // Out of moves: pays for five more, through the coin shop and the store when the coins are short.
    void ContinueOutOfMoves() {
        Snap("out-of-moves");
        const std::string button = CoinContinueButton(Look());
        Tap(button);
        Do("wait 1");
        if (Look().Has("CoinShopAlert/Container/CloseButton")) {
            const int32_t coins = User().CoinData()->Coins();
            Snap("coin-shop");
            Tap("CoinShopAlert/Container/Products/Content/Coins/CoinsProductPanel/BuyButton");
            WaitForText("Simulated store");
            Tap("SystemDialog/Container/Buttons/Buy");
            WaitForText("Thank you!");
            EXPECT_GT(User().CoinData()->Coins(), coins);
            Tap("PurchaseAlert/Container/CloseButton");
            Do("wait 1");
            Tap(button);
        }
        WaitFor("play again", [](const Screen& s) { return !s.Has("PlayOnAlert") && s.playable; });
    }

    // The popups that a room's entry brings by themselves; false when none shows.
    bool AnswerPopups() {
        const Screen screen = Look();
        if (screen.Has("DailyBonusAlert/Container/ClaimButton")) {
            EXPECT_TRUE(screen.Shows("Daily bonus"));
            const int32_t coins = User().CoinData()->Coins();
            Snap("daily-bonus");
            Tap("DailyBonusAlert/Container/ClaimButton");
            WaitFor("the bonus claimed", [](const Screen& s) { return s.Text("ProgressLabel") != "0/30"; });
            Do("wait 1");
            Snap("daily-bonus-claimed");
            if (Look().Has("DailyBonusAlert/Container/CloseButton")) {
                Tap("DailyBonusAlert/Container/CloseButton");
            }
            WaitFor("the bonus closed", [](const Screen& s) { return !s.Has("DailyBonusAlert"); });
            EXPECT_GT(User().CoinData()->Coins(), coins);
            ++_dailyBonuses;
            return true;
        }
        if (const auto chest = screen.Control("GameAlert/CERewardAlert3")) {
            // The room's reward: a tap anywhere claims it.
            const int32_t coins = User().CoinData()->Coins();
            WaitForText("Tap to continue");
            Do("wait 2");  // the chest flies in and opens before it takes a tap
            Snap("room-reward");
            Tap(*chest);
            WaitFor("the reward claimed", [&](const Screen& s) { return !s.Has(*chest); });
            EXPECT_GT(User().CoinData()->Coins(), coins);
            ++_roomRewards;
            return true;
        }
        for (const auto& control : screen.controls) {
            if (control.path.find("Alert") != std::string::npos) {
                Stop("an unexpected popup: " + control.path);
            }
        }
        return false;
    }

    std::unique_ptr<Driver> _driver;
    int _dailyBonuses = 0;
    int _roomRewards = 0;
    std::string _shots;
    int _shotCount = 0;
};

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
        Snap("log-board");
        WaitForText("Line up three logs to collect them. More tumble in from the top!");
        Do("tap 960 870");  // the tip goes with a tap
        Do("autoplay");
        TapThroughPlot();

        // Three tasks paid with the six tulips a new player has.
        screen = WaitForControl(std::string(kTasks) + "Task_2");
        ExpectCounter(screen, "DesignLayer/TopUI/TulipPanel/CountLabel", 6);
        EXPECT_EQ(User().TulipData()->Tulips(), 6);
        for (const char* task : {"Task_2", "Task_3", "Task_4"}) {
            Tap(std::string(kTasks) + task);
            Do("wait 4.5");
        }
        Snap("three-tasks");
        TapThroughPlot();

        // Out of tulips: the room's counters come in, and the guide sends the player to a level.
        screen = WaitForText("Out of tulips! Win a level to earn more. Tap Play!");
        Snap("out-of-tulips");
        EXPECT_EQ(User().TulipData()->Tulips(), 0);
        ExpectCounter(screen, kTulips, 0);
        ExpectCounter(screen, kCoins, 0);
        EXPECT_EQ(screen.Text("LifePanel/FullSprite"), "Full");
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
        Snap("main-room-story");
        TapThroughPlot();
        Do("wait 3");
        Snap("main-room");

        // The room's guide points at the rug.
        screen = WaitForText("Let's make this flat a home! Tap the rug to start.");
        const int32_t stars = User().StarData()->Stars();
        ExpectCounter(screen, "MainLayer/TopUI/StarPanel/CountLabel", stars);
        ExpectCounter(screen, kCoins, User().CoinData()->Coins());
        for (const auto& control : screen.controls) {
            if (control.path.find("TaskButtons/TaskButton") != std::string::npos &&
                Look().Shows("Let's make this flat a home! Tap the rug to start.")) {
                Do("tap " + control.at);
                Do("wait 1.5");
            }
        }
        // Only the guided task answers: another task's panel would take the tutorial's payment.
        screen = WaitForText("Each job costs stars. Tap here to pay one.");
        Snap("main-room-task");
        EXPECT_NE(screen.Text("TaskPanel/Name"), "Clean Up") << "the panel is not the guided task's";
        // The panel where the guide's words are: the words take no touch, the panel takes the star.
        Do("wait 1.5");
        Tap("BuildingCanvas/BuildingLayer/TaskPanel");
        WaitFor("the star paid", [&](const Screen&) { return User().StarData()->Stars() == stars - 1; });
        Do("wait 2");
        Snap("main-room-skins");
    });
}

}  // namespace
}  // namespace lb::dev
