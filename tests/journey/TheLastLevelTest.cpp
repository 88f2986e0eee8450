// The last main level and the treasure vault after it: a player at level 1839 wins it and 1840, the room says
// "All done!" and the treasure challenge's start popup leads to the vault's door; its play opens the door, the
// rules show once, and round 1 is a main level with a tenth of its moves cut, the same level and moves after the
// game was closed and opened again (which opens the vault itself); each won round pays one key and no stars or
// coins, and the third key opens the first chest, which pays what its preview showed; opened again, the game
// comes back to the vault.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/scene/World.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "journey/Journey.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {
namespace {

using events::TreasureChallengeData;
using Status = TreasureChallengeData::TreasureStatus;

constexpr const char* kVault = "TreasureChallengeScene";
constexpr const char* kStartPlay = "TCStartAlert/Container/PlayButton";
constexpr const char* kDoorPlay = "TCWelcomeLayer/Container/PlayButton";
constexpr const char* kVaultPlay = "MainLayer/BottomUI/PlayButtonTC";
constexpr const char* kChest = "TCTreasureBox";
constexpr const char* kVaultButton = "BottomUI/TCMainPlayButton";  // the room's play button once all is done

class TheLastLevel : public Journey {
  protected:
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

    // From the vault: the round's start popup, the bot's play and its win, the vault again and the key's flight.
    void WinRound() {
        const int round = Treasure().LevelRound();
        const int keys = Treasure().KeyNum();
        const int32_t stars = User().StarData()->Stars();
        const int32_t coins = User().CoinData()->Coins();
        const int mainLevel = User().UnlockedLevelID();
        EXPECT_TRUE(Look().Shows("Level " + std::to_string(round))) << Look().Describe();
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

TEST_F(TheLastLevel, Level1840OpensTheVaultWhoseRoundsPayKeysAndWhoseFirstChestPaysItsPreview) {
    Play([&] {
        StartAt({.level = 1839, .coins = 3000, .stars = 0, .building = 8, .room = 6, .tasksDone = 4});
        _spareMoves = 25;
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        SettleLobby();
        EXPECT_EQ(Treasure().Status(), Status::Locked);

        // The last level: back in the room, all is done, and the treasure challenge opens; its start popup comes
        // after the room's news.
        bool allDone = false;
        _ownPopups = [&](const Screen& s) {
            if (!s.Has("MoreLevelsAlert/Container/OkButton")) {
                return false;
            }
            Wait(1);
            EXPECT_TRUE(Look().Shows("All done!")) << Look().Describe();
            Snap("all-done");
            Tap("MoreLevelsAlert/Container/OkButton");
            WaitFor("all done, read", [](const Screen& s) { return !s.Has("MoreLevelsAlert"); });
            allDone = true;
            return true;
        };
        PlayNextLevel(kRoomPlay, kRoom, kVaultButton);
        const Screen start = AnswerPopupsUntil("the treasure challenge's start popup",
                                               [](const Screen& s) { return s.Has(kStartPlay); });
        _ownPopups = nullptr;
        EXPECT_TRUE(allDone);
        EXPECT_TRUE(User().IsPassedAllLevels());
        EXPECT_EQ(Treasure().Status(), Status::Opened);
        Wait(1);
        Snap("treasure-start");
        ExpectNoRawTexts(start);

        // The door, and the chain 2.3 s after its play: the rules once.
        Tap(kStartPlay);
        const Screen door =
            WaitFor("the vault's door", [](const Screen& s) { return s.scene == kVault && s.Has(kDoorPlay); });
        Wait(1);
        Snap("vault-door");
        ExpectNoRawTexts(door);
        Tap(kDoorPlay);
        Wait(1.5);
        EXPECT_FALSE(Look().ControlWith("TCHelpAlert"));
        SettleVault();
        EXPECT_EQ(_helps, 1);
        Snap("vault");

        // Round 1 drawn and kept across a restart, which opens the vault itself.
        const std::optional<events::TCLevel> drawn = Treasure().GetLevel();
        ASSERT_TRUE(drawn.has_value());
        Do("restart");
        WaitFor("the vault after the restart", [](const Screen& s) { return s.scene == kVault; });
        SettleVault();
        EXPECT_FALSE(Look().Has(kDoorPlay));
        EXPECT_EQ(_helps, 1);
        EXPECT_EQ(Treasure().GetLevel()->LevelID, drawn->LevelID);
        EXPECT_EQ(Treasure().GetLevel()->ExtraMoves, drawn->ExtraMoves);
        Snap("vault-after-restart");

        // Three rounds, a key each; the third opens the first chest, which pays what its preview showed.
        const events::TCBoxData* box = Treasure().GetBoxData();
        ASSERT_NE(box, nullptr);
        const std::map<int, int> preview = Contents(*box);
        const int price = box->KeyNum;
        EXPECT_EQ(price, 3);
        Tap(kChest);
        Wait(0.6);
        Snap("vault-chest-preview");
        for (int round = 1; round <= price; ++round) {
            WinRound();
            SettleVault();
            Snap("vault-after-round-" + std::to_string(round));
        }
        EXPECT_EQ(_chests, 1);
        EXPECT_EQ(_chestCoins, preview.count(1) ? preview.at(1) : 0);
        EXPECT_EQ(Treasure().BoxID(), 2);
        EXPECT_EQ(Treasure().KeyNum(), 0);

        // Closed and opened again: the vault.
        Do("clock +3600");
        Do("restart");
        WaitFor("the vault again", [](const Screen& s) { return s.scene == kVault; });
        SettleVault();
        EXPECT_TRUE(Look().Shows("Level 4")) << Look().Describe();
        Snap("vault-next-day");
    });
}

}  // namespace
}  // namespace lb::dev
