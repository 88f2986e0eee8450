#pragma once
// The treasure vault as the journey's chapters meet it: its own popups answered (the rules, a chest's opening), and
// its rounds started from the vault and won by the bot.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "journey/Journey.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {

class TreasureVault : public Journey {
  protected:
    using TreasureChallengeData = events::TreasureChallengeData;
    using Status = TreasureChallengeData::TreasureStatus;

    static constexpr const char* kVault = "TreasureChallengeScene";
    static constexpr const char* kStartPlay = "TCStartAlert/Container/PlayButton";
    static constexpr const char* kDoorPlay = "TCWelcomeLayer/Container/PlayButton";
    static constexpr const char* kVaultPlay = "MainLayer/BottomUI/PlayButtonTC";
    static constexpr const char* kChest = "TCTreasureBox";
    static constexpr const char* kVaultButton = "BottomUI/TCMainPlayButton";  // the room's play button once all is done

    static TreasureChallengeData& Treasure() { return *User().GetTreasureChallengeData(); }

    // The rewards of a chest as counts by kind.
    static std::map<int, int> Contents(const events::TCBoxData& box) {
        std::map<int, int> contents;
        for (const auto& reward : box.Rewards) {
            contents[static_cast<int>(reward.Type)] += reward.Count;
        }
        return contents;
    }

    // In the vault: its own popups answered (the rules, a chest's opening) and the lobby's, until it takes taps.
    void SettleVault() {
        _ownPopups = [this](const Screen& s) { return AnswerVault(s); };
        SettleLobby();
        _ownPopups = nullptr;
    }

    bool AnswerVault(const Screen& screen) {
        if (const auto help = screen.ControlWith("TCHelpAlert")) {
            ++_helps;
            Wait(1);
            Snap("vault-rules");
            Tap(*help);
            WaitFor("the rules closed", [](const Screen& s) { return !s.ControlWith("TCHelpAlert"); });
            return true;
        }
        if (const auto chest = screen.ControlWith("TCRewardAlert")) {
            const int32_t coins = User().CoinData()->Coins();
            Wait(2.5);  // the chest opens and fans its rewards out before it takes a tap
            Snap("vault-chest-open");
            Tap(*chest);
            WaitFor("the chest's rewards taken", [](const Screen& s) { return !s.ControlWith("TCRewardAlert"); });
            _chestCoins = User().CoinData()->Coins() - coins;
            ++_chests;
            return true;
        }
        return false;
    }

    // From the vault: the round's start popup and its board, with the round's level and its moves cut by a tenth
    // (more in later rounds).
    GameData& StartRound() {
        const int round = Treasure().LevelRound();
        EXPECT_TRUE(Look().Shows("Round " + std::to_string(round))) << Look().Describe();
        Tap(kVaultPlay);
        const Screen start = WaitFor("the round's start popup", [](const Screen& s) {
            return s.ControlWith("GameStartAlert") && s.Text("Container/PlayButton/ButtonTitle");
        });
        Snap("round-" + std::to_string(round) + "-start");
        EXPECT_TRUE(start.Shows("Round " + std::to_string(round))) << start.Describe();
        Tap("GameStartAlert/Container/PlayButton");
        WaitFor("the round's board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        SkipToPlay();
        GameData& game = *GameScene::Current()->GameData();
        const int moves = game.LevelCfg()->Moves;
        EXPECT_EQ(game.Moves, moves - TreasureChallengeData::MoveCut(round, moves));
        if (round <= 50) {
            EXPECT_EQ(game.Moves, moves - moves / 10) << "round " << round;
        }
        return game;
    }

    // From the vault: the round's start popup, the bot's play and its win, the vault again and the key's flight.
    void WinRound() {
        const int round = Treasure().LevelRound();
        const int keys = Treasure().KeyNum();
        const int32_t stars = User().StarData()->Stars();
        const int32_t coins = User().CoinData()->Coins();
        const int mainLevel = User().UnlockedLevelID();
        GameData& game = StartRound();
        game.Moves += 25;  // the main levels drawn here are too hard for the bot, which plays by any match
        Do("autoplay");
        WaitFor(
            "the round won", [](const Screen& s) { return s.ControlWith("TCGameSuccessAlert").has_value(); }, 180);
        Wait(2.5);  // the counters count before the popup takes a tap
        Snap("round-" + std::to_string(round) + "-won");
        Tap(*Look().ControlWith("TCGameSuccessAlert"));
        WaitFor("back in the vault", [](const Screen& s) { return s.scene == kVault; });
        EXPECT_EQ(Treasure().LevelRound(), round + 1);
        EXPECT_EQ(Treasure().KeyNum(), keys + 1);
        EXPECT_EQ(User().StarData()->Stars(), stars);
        EXPECT_EQ(User().CoinData()->Coins(), coins);
        EXPECT_EQ(User().UnlockedLevelID(), mainLevel);
    }

    int _helps = 0;
    int _chests = 0;
    int32_t _chestCoins = 0;
};

}  // namespace lb::dev
