// The super rainbow's streak as a player at level 60 meets it through its week: steps below ten survive a lost
// level, a lost level with the rainbow on empties the streak to "0|10", and so does a level left by a killed game
// after its first move; the week's end leaves the button for its end popup, and the next week starts a day after
// the end, not a second before.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "framework/labels/VTLabel.h"
#include "framework/time/VTDate.h"
#include "journey/Journey.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {
namespace {

constexpr const char* kRainbowButton = "MainLayer/LeftUI/SuperRainbowButton";

class RainbowStreak : public Journey {
  protected:
    static events::SuperRainbowData& Rainbow() { return *User().SuperRainbowData(); }

    // Steps the week's videos gave (a video in the event's popup is one step), counted on the button at the next
    // visit.
    void GiveSteps(int steps) {
        for (int i = 0; i < steps; ++i) {
            Rainbow().VideoAdCompleted();
        }
        ComeBack("the room with the steps");
    }

    void ComeBack(const std::string& what) {
        Do("restart");
        WaitFor(what, [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
    }

    // The count on the lobby button, drawn in sprite digits.
    static std::string ButtonCount() {
        std::vector<VTUILabel*> labels;
        if (World* world = World::InstanceOrNull()) {
            world->FindComponents(labels);
        }
        for (VTUILabel* label : labels) {
            if (Screen::EndsWith(label->GetObject().Path(),
                                 "SuperRainbowButton/NormalImage/ProgressPlate/ProgressLabel")) {
                return label->Text();
            }
        }
        return {};
    }

    void ExpectButtonShows(const std::string& count) {
        WaitForControl(kRainbowButton);
        Wait(2);  // a count that changed is counted up or down on the button
        EXPECT_EQ(ButtonCount(), count);
    }

    // From the room: the next level run out of moves and given up, back to the room.
    void LoseNextLevel() {
        StartNextLevel(kRoomPlay);
        SkipToPlay();
        GameScene::Current()->GameData()->Moves = 1;
        Do("autoplay");
        WaitFor(
            "out of moves", [](const Screen& s) { return !ContinueButton(s, false).empty(); }, 120);
        GiveUp();
        Tap("GameFailAlert/Container/CloseButton");
        WaitFor("back in the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
    }
};

TEST_F(RainbowStreak, LossesBelowTenKeepTheStepsALossOrAKillWithItOnEmptiesThemAndTheNextWeekComesADayAfter) {
    Play([&] {
        StartAt({.level = 60, .coins = 1000, .stars = 0, .building = 2, .room = 1, .tasksDone = 0});
        _spareMoves = 20;
        _ownPopups = [this](const Screen& s) {
            if (const auto welcome = s.ControlWith("WelcomeBackAlert")) {
                // Days away: the game welcomes the player back with a gift of its own.
                Wait(1.5);
                Tap(*welcome);
                WaitFor("the welcome taken", [](const Screen& s) { return !s.ControlWith("WelcomeBackAlert"); });
                return true;
            }
            return false;
        };
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        ASSERT_TRUE(Rainbow().IsActive());
        EXPECT_EQ(Rainbow().ProgressCount(), 0);

        // Seven steps, then a level given up: below ten nothing is lost.
        GiveSteps(7);
        ExpectButtonShows("7|10");
        LoseNextLevel();
        EXPECT_EQ(Rainbow().ProgressCount(), 7);
        ExpectButtonShows("7|10");
        Snap("rainbow-loss-at-7");

        // Ten: the rainbow is on, and the next level lost with it empties the streak.
        GiveSteps(3);
        EXPECT_TRUE(Rainbow().IsSuperRainbowActivated());
        ExpectButtonShows("10|10");
        Snap("rainbow-on");
        LoseNextLevel();
        EXPECT_EQ(Rainbow().ProgressCount(), 0);
        EXPECT_EQ(Rainbow().ProgressCountDisplay(), 0);
        ExpectButtonShows("0|10");
        Snap("rainbow-loss-at-10");

        // On again; a level begun with it and left by a killed game after its first move counts as lost.
        GiveSteps(10);
        StartNextLevel(kRoomPlay);
        const Screen board = SkipToPlay();
        ASSERT_FALSE(board.hint.empty()) << board.Describe();
        std::istringstream hint(board.hint);
        std::string x1, y1, x2, y2;
        hint >> x1 >> y1 >> x2 >> y2;
        Do("drag " + x1 + " " + y1 + " " + x2 + " " + y2);
        Wait(1);
        Do("kill");
        WaitFor("the room after the kill", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_EQ(Rainbow().ProgressCount(), 0);
        ExpectButtonShows("0|10");
        Snap("rainbow-killed-after-a-move");

        // The week over: the button stays for the end popup, which its tap shows once.
        const double end = Rainbow().ActiveEndDate();
        Do("clock +" + std::to_string(Rainbow().GetRemainSeconds() + 1));
        ComeBack("the room after the week");
        EXPECT_FALSE(Rainbow().IsActive());
        Tap(kRainbowButton);
        const Screen ended = WaitForControl("SREndAlert/Container/CloseButton");
        Wait(1);
        Snap("rainbow-end");
        ExpectNoRawTexts(ended);
        Tap("SREndAlert/Container/CloseButton");
        WaitFor("the end popup closed", [](const Screen& s) { return !s.Has("SREndAlert"); });
        SettleLobby();
        EXPECT_FALSE(Look().Has(kRainbowButton));

        // A day after the end, less half a minute: no new week; at the day, one starts with its popup.
        const auto clockTo = [&](double at) {
            Do("clock +" + std::to_string(static_cast<long long>(at - VTDate::Timestamp())));
        };
        clockTo(end + events::SuperRainbowData::EventCD - 30);
        ComeBack("the room a day later");
        EXPECT_FALSE(Rainbow().IsActive());
        EXPECT_FALSE(Look().Has(kRainbowButton));
        clockTo(end + events::SuperRainbowData::EventCD);
        Do("restart");
        WaitFor("the room at the day's end", [](const Screen& s) { return s.scene == kRoom; });
        AnswerPopupsUntil("the next week's popup", [](const Screen& s) { return s.Has("SRMainAlert/Container"); });
        Wait(1);
        Snap("rainbow-next-week");
        EXPECT_TRUE(Rainbow().IsActive());
        EXPECT_EQ(Rainbow().ProgressCount(), 0);
        EXPECT_GT(Rainbow().ActiveEndDate(), end + events::SuperRainbowData::EventCD);
        _ownPopups = nullptr;
    });
}

}  // namespace
}  // namespace lb::dev
