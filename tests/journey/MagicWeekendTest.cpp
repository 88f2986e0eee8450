// A magic-challenge weekend at level 101: on Thursday morning the room's start popup counts down to the end of
// Sunday, and its play leads into the challenge's garden, whose rules show once; three challenge levels won by the
// bot grow the flower and open the first box, while the main level, the main lives and the collect event stay as
// they were; a lost level takes a hat; the game closed and opened again keeps the challenge where it was; on
// Saturday the rest of the ladder opens the second and the third box, and the end popup follows the last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/scene/World.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "events/collect/CollectEventData.h"
#include "journey/Journey.h"
#include "lobby/MainScene.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {
namespace {

constexpr const char* kMagicScene = "MagicChallengeScene";
constexpr const char* kMagicButton = "MainLayer/LeftUI/MagicChallengeButton";
constexpr const char* kStartPlay = "MCStartAlert/Container/PlayButton";
constexpr const char* kLevelPlay = "GameStartAlertMC/Container/PlayButton";
constexpr const char* kPlay = "MainLayer/BottomUI/PlayButtonMC";
constexpr double kWindow = 309600.0;  // Thursday 10:00 to the midnight that ends Sunday

class MagicWeekend : public Journey {
  protected:
    static events::MagicChallengeData& Magic() { return *User().MagicChallengeData(); }

    static MCChallengeLayer* Map() {
        std::vector<MCChallengeLayer*> found;
        if (World* world = World::InstanceOrNull()) {
            world->FindComponents(found);
        }
        return found.empty() ? nullptr : found.front();
    }

    // The flower's clip on the map: "Idle_N" as the garden opens after N won levels, "Collect_N" once the N-th win's
    // crystal ball has flown into it.
    static std::string FlowerClip() {
        MCChallengeLayer* map = Map();
        return map && map->Flower() ? map->Flower()->CurrentClip() : std::string();
    }

    // In the garden: the chain's popups answered until the map takes taps.
    void SettleGarden() {
        for (int step = 0; step < 160; ++step) {
            const Screen screen = Look();
            if (const auto help = screen.ControlWith("MCHelpAlert")) {
                ++_helps;
                Wait(1);
                Snap("magic-rules");
                Tap(*help);
                WaitFor("the rules closed", [](const Screen& s) { return !s.ControlWith("MCHelpAlert"); });
                continue;
            }
            if (const auto box = screen.ControlWith("MCRewardAlert")) {
                const int32_t coins = User().CoinData()->Coins();
                const int reached = Magic().GetRewardID();
                Wait(2);  // the box flies in and opens before it takes a tap
                Snap("magic-box-" + std::to_string(reached));
                Tap(*box);
                WaitFor("the box's rewards taken", [](const Screen& s) { return !s.ControlWith("MCRewardAlert"); });
                EXPECT_FALSE(Magic().CanClaimReward(reached));
                EXPECT_GT(User().CoinData()->Coins(), coins);
                _boxes.push_back(reached);
                if (reached == events::MagicChallengeCfg::MaxRewardCount) {
                    // The last box ends the challenge; its end popup follows a second later.
                    EXPECT_TRUE(Magic().IsFinished());
                    EXPECT_FALSE(Look().ControlWith("MCEndAlert"));
                    WaitFor(
                        "the end popup", [](const Screen& s) { return s.ControlWith("MCEndAlert").has_value(); }, 2.0);
                }
                continue;
            }
            if (screen.ControlWith("MCEndAlert")) {
                return;
            }
            if (AnswerPopups()) {
                continue;
            }
            if (screen.scene == kMagicScene && GardenSettled()) {
                return;
            }
            Wait(0.25);
        }
        Stop("the garden never settled");
    }

    static bool GardenSettled() {
        std::vector<MainScene*> scenes;
        World::InstanceOrNull()->FindComponents(scenes);
        return !scenes.empty() && scenes.front()->IsAutoPopupFinished() && !scenes.front()->IsShowingGameAlert() &&
               !scenes.front()->HasPendingAutoPopup();
    }

    // From the garden: the crystal ball's level through its start popup, the bot's play, a win (the board gets
    // spare moves) or a loss with its hat, and back in the garden.
    void PlayChallengeLevel(bool win) {
        const int level = Magic().CurrentLevelID();
        const int lives = Magic().CurrentLife();
        Tap(kPlay);
        const Screen start = WaitForControl(kLevelPlay);
        Snap("magic-level-" + std::to_string(level) + "-start");
        EXPECT_TRUE(start.Shows("Level " + std::to_string(level))) << start.Describe();
        ExpectNoRawTexts(start);
        Tap(kLevelPlay);
        WaitFor("the challenge board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        SkipToPlay();
        GameData& game = *GameScene::Current()->GameData();
        if (win) {
            game.Moves += 20;
        } else {
            game.Moves = 1;
        }
        Do("autoplay");
        if (win) {
            WaitFor(
                "back in the garden", [](const Screen& s) { return s.scene == kMagicScene; }, 120);
            EXPECT_EQ(Magic().CurrentLevelID(), level + 1);
            EXPECT_EQ(Magic().CurrentLife(), lives);
            return;
        }
        // Out of moves: closing the continue popup warns which hat goes; closing again gives the level up.
        WaitFor(
            "out of moves", [](const Screen& s) { return s.Has("PlayOnAlert/Container/CloseButton"); }, 120);
        Snap("magic-out-of-moves");
        Tap("PlayOnAlert/Container/CloseButton");
        const Screen warned = WaitFor(
            "the hat's warning", [](const Screen& s) { return s.Text("MCRetentionBubble/Text").has_value(); }, 5);
        EXPECT_TRUE(warned.Shows("Give up now and you lose a hat!")) << warned.Describe();
        Snap("magic-hat-warning", 0.6);  // the bubble pops in
        Tap("PlayOnAlert/Container/CloseButton");
        WaitForControl("GameFailAlertMC/Container/RetryButton");
        Wait(1);
        SitOutBreak();
        const Screen failed = WaitForControl("GameFailAlertMC/Container/RetryButton");
        Snap("magic-level-failed");
        ExpectNoRawTexts(failed);
        EXPECT_EQ(Magic().CurrentLife(), lives - 1);
        EXPECT_EQ(Magic().CurrentLevelID(), level);
    }

    int _helps = 0;
    std::vector<int> _boxes;
};

TEST_F(MagicWeekend, ThursdaysStartPopupThreeWinsAndABoxALostHatAndSaturdaysLastBoxes) {
    Play([&] {
        // Thursday 10:00.
        Do("clock +" + std::to_string(static_cast<int>(3 * kDay)));
        StartAt({.level = 101, .coins = 1500, .stars = 0, .building = 3, .room = 1, .tasksDone = 2});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        const Screen start =
            AnswerPopupsUntil("the challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        Snap("magic-start");
        EXPECT_EQ(Magic().ChallengeID(), 1);
        EXPECT_EQ(Magic().CurrentLife(), 3);
        EXPECT_EQ(Magic().CurrentLevelID(), 1);
        EXPECT_NEAR(Magic().GetRemainSeconds(), kWindow, 120.0);
        ExpectNoRawTexts(start);
        Tap(kStartPlay);
        WaitFor("the garden", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(_helps, 1);
        Snap("magic-garden");
        const int mainLevel = User().UnlockedLevelID();
        const int32_t mainLives = User().LivesData()->Lives();
        const int collected = User().CollectEventData() ? User().CollectEventData()->CurrentCollect() : 0;
        for (int won = 1; won <= 3; ++won) {
            PlayChallengeLevel(true);
            SettleGarden();
            EXPECT_EQ(FlowerClip(), "Collect_" + std::to_string(won));
            Snap("magic-garden-after-" + std::to_string(won));
        }
        EXPECT_EQ(_boxes, std::vector<int>{1});
        EXPECT_EQ(User().UnlockedLevelID(), mainLevel);
        EXPECT_EQ(User().LivesData()->Lives(), mainLives);
        EXPECT_EQ(User().CollectEventData() ? User().CollectEventData()->CurrentCollect() : 0, collected);
        PlayChallengeLevel(false);
        Tap("GameFailAlertMC/Container/CloseButton");
        WaitFor("back in the garden", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(Magic().CurrentLife(), 2);
        EXPECT_EQ(User().LivesData()->Lives(), mainLives);
        Snap("magic-garden-two-hats");

        // Closed and opened again an hour later: the room, and the challenge where it was.
        Do("clock +3600");
        Do("restart");
        WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Tap(kMagicButton);
        WaitFor("the garden again", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(_helps, 1);
        EXPECT_EQ(Magic().CurrentLevelID(), 4);
        EXPECT_EQ(Magic().CurrentLife(), 2);
        EXPECT_EQ(FlowerClip(), "Idle_3");
        EXPECT_EQ(Map()->GiftBoxes().size(), 2u);
        EXPECT_TRUE(Look().Shows("Level 4"));
        Snap("magic-garden-after-restart");
        Tap("MainLayer/BottomUI/BackButton");
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();

        // Saturday: the rest of the ladder; boxes after levels 6 and 8, and the end popup a second after the last.
        Do("clock +" + std::to_string(static_cast<int>(2 * kDay - 3600)));
        Do("restart");
        WaitFor("the room on Saturday", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Tap(kMagicButton);
        WaitFor("the garden on Saturday", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        for (int level = 4; level <= 8; ++level) {
            PlayChallengeLevel(true);
            SettleGarden();
        }
        EXPECT_EQ(_boxes, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Magic().CurrentLevelID(), 9);
        const Screen end = WaitForControl("MCEndAlert/Container/CloseButton");
        Wait(1);
        Snap("magic-end");
        EXPECT_TRUE(end.Shows("The magic challenge is over. A new one begins on Thursday!")) << end.Describe();
        Tap("MCEndAlert/Container/CloseButton");
        WaitFor("the room after the challenge", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_FALSE(Look().Has(kMagicButton));
        EXPECT_EQ(User().UnlockedLevelID(), mainLevel);
        Snap("room-after-the-challenge");

        // Sunday, and the next Thursday: the finished challenge stays over to the end of its window, and the next
        // one plays the second set of levels.
        Do("clock +" + std::to_string(static_cast<int>(kDay)));
        Do("restart");
        WaitFor("the room on Sunday", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_FALSE(Look().Has(kMagicButton));
        Do("clock +" + std::to_string(static_cast<int>(4 * kDay)));
        Do("restart");
        WaitFor("the room next Thursday", [](const Screen& s) { return s.scene == kRoom; });
        AnswerPopupsUntil("the next challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        EXPECT_EQ(Magic().ChallengeID(), 2);
        EXPECT_EQ(Magic().CurrentLife(), 3);
        EXPECT_FALSE(Magic().CanClaimReward());
        Snap("magic-next-thursday");
    });
}
}  // namespace
}  // namespace lb::dev
