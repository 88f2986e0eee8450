#pragma once
// The magic challenge's garden as the journey's chapters meet it: its popups answered as they come (the rules, a
// box's rewards, the life shop), and its levels played from the garden to a win or a loss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/World.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "journey/Journey.h"
#include "lobby/MainScene.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {

class MagicGarden : public Journey {
  protected:
    static constexpr const char* kMagicScene = "MagicChallengeScene";
    static constexpr const char* kMagicButton = "MainLayer/LeftUI/MagicChallengeButton";
    static constexpr const char* kStartPlay = "MCStartAlert/Container/PlayButton";
    static constexpr const char* kLevelPlay = "GameStartAlertMC/Container/PlayButton";
    static constexpr const char* kPlay = "MainLayer/BottomUI/PlayButtonMC";
    static constexpr const char* kLifeShop = "MCLifeShopAlert/Container/CloseButton";
    static constexpr double kWindow = 309600.0;  // Thursday 10:00 to the midnight that ends Sunday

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

    // In the garden: the chain's popups answered until the map takes taps; an open life shop ends the wait, for the
    // chapter to answer.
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
            if (screen.ControlWith("MCEndAlert") || screen.Has(kLifeShop)) {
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
    // spare moves) or a loss with its hat, and back in the garden after a win, or at the failure popup after a loss.
    // The last hat lost leads back to the garden, its ladder at the first level.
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
        EXPECT_TRUE(warned.Shows(lives > 1 ? "Give up now and you lose a hat!"
                                           : "It's your last hat! Lose it and you're back at level 1."))
            << warned.Describe();
        Snap("magic-hat-warning", 0.6);  // the bubble pops in
        Tap("PlayOnAlert/Container/CloseButton");
        if (lives > 1) {
            WaitForControl("GameFailAlertMC/Container/CloseButton");
            Wait(1);
            SitOutBreak();
            const Screen failed = WaitForControl("GameFailAlertMC/Container/CloseButton");
            Snap("magic-level-failed");
            ExpectNoRawTexts(failed);
        } else {
            // Without a hat left there is no retry: the level scene goes back to the garden.
            WaitFor(
                "back in the garden", [](const Screen& s) { return s.scene == kMagicScene; }, 30);
        }
        EXPECT_EQ(Magic().CurrentLife(), lives - 1);
        EXPECT_EQ(Magic().CurrentLevelID(), lives > 1 ? level : 1);
    }

    int _helps = 0;
    std::vector<int> _boxes;
};

}  // namespace lb::dev
