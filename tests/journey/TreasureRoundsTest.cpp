// The treasure vault's rounds and its limited time, for a player past the last main level. A lost round keeps its
// level and its moves, for a retry from the failure popup and after the game was closed and opened again, and pays
// no key; won, it pays one key and no stars or coins. When the player has main levels to play again (as after an
// update that brings new ones), the vault stays open for 48 hours behind the room's count-down button; when they
// run out, the end popup closes it, and passing every level again starts over from round 1 and the first chest,
// though a round was won before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/scene/World.h"
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"
#include "journey/TreasureVault.h"

namespace lb::dev {
namespace {

constexpr const char* kTreasureButton = "BottomUI/TreasureButton";

class TreasureRounds : public TreasureVault {
  protected:
    // A player who has passed every main level, in the last building's last room.
    void StartPastTheLastLevel() {
        StartAt({.level = LevelConstant::MaxLevelCount + 1,
                 .coins = 3000,
                 .stars = 0,
                 .building = 8,
                 .room = 6,
                 .tasksDone = 4});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
    }

    // The board's level and moves as it starts.
    struct Round {
        int level = 0;
        int moves = 0;
        bool operator==(const Round&) const = default;
    };
    static Round Board() {
        const GameData& game = *GameScene::Current()->GameData();
        return {game.LevelID(), game.Moves};
    }

    // On the round's board: out of moves, and given up for a life at the failure popup.
    void LoseRound() {
        GameScene::Current()->GameData()->Moves = 1;
        Do("autoplay");
        WaitFor(
            "out of moves", [](const Screen& s) { return !ContinueButton(s, false).empty(); }, 120);
        GiveUp();
    }
};

TEST_F(TreasureRounds, ALostRoundKeepsItsLevelAndMovesAcrossARetryAndARestartAndAWinPaysOneKey) {
    Play([&] {
        StartPastTheLastLevel();
        AnswerPopupsUntil("the treasure challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        Tap(kStartPlay);
        WaitFor("the vault's door", [](const Screen& s) { return s.scene == kVault && s.Has(kDoorPlay); });
        Wait(1);
        Tap(kDoorPlay);
        SettleVault();
        EXPECT_EQ(_helps, 1);

        // Round 1, lost: the failure popup's retry plays the same level with the same moves.
        const int32_t lives = User().LivesData()->Lives();
        StartRound();
        const Round first = Board();
        LoseRound();
        EXPECT_EQ(Treasure().LevelRound(), 1);
        EXPECT_EQ(Treasure().KeyNum(), 0);
        Tap("GameFailAlert/Container/RetryButton");
        WaitFor("the round again", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        SkipToPlay();
        EXPECT_EQ(Board(), first);
        Snap("round-1-retried");

        // Lost again and left for the vault; the game closed and opened again comes back to the vault, and round 1
        // is still the same level with the same moves.
        LoseRound();
        Tap("GameFailAlert/Container/CloseButton");
        WaitFor("back in the vault", [](const Screen& s) { return s.scene == kVault; });
        EXPECT_EQ(User().LivesData()->Lives(), lives - 2);
        Do("restart");
        WaitFor("the vault after the restart", [](const Screen& s) { return s.scene == kVault; });
        SettleVault();
        EXPECT_EQ(Treasure().LevelRound(), 1);
        EXPECT_EQ(Treasure().KeyNum(), 0);
        Snap("vault-after-two-losses");
        StartRound();
        EXPECT_EQ(Board(), first);

        // Won at last: one key, and no stars or coins.
        const int32_t stars = User().StarData()->Stars();
        const int32_t coins = User().CoinData()->Coins();
        GameScene::Current()->GameData()->Moves += 25;  // too hard a board for the bot, which plays by any match
        Do("autoplay");
        WaitFor(
            "the round won", [](const Screen& s) { return s.ControlWith("TCGameSuccessAlert").has_value(); }, 180);
        Wait(2.5);
        Snap("round-1-won");
        Tap(*Look().ControlWith("TCGameSuccessAlert"));
        WaitFor("back in the vault", [](const Screen& s) { return s.scene == kVault; });
        EXPECT_EQ(User().StarData()->Stars(), stars);
        EXPECT_EQ(User().CoinData()->Coins(), coins);
        SettleVault();
        EXPECT_EQ(Treasure().LevelRound(), 2);
        EXPECT_EQ(Treasure().KeyNum(), 1);
        EXPECT_NE(Treasure().GetLevel()->LevelID, first.level);
        Snap("vault-round-2");
    });
}

TEST_F(TreasureRounds, NewMainLevelsGiveTheVaultFortyEightHoursAndPassingThemAllAgainStartsItOver) {
    Play([&] {
        StartPastTheLastLevel();
        AnswerPopupsUntil("the treasure challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        Wait(1);
        // A round won first, so that the vault has a key and a later round to forget when it starts over.
        Tap(kStartPlay);
        WaitFor("the vault's door", [](const Screen& s) { return s.scene == kVault && s.Has(kDoorPlay); });
        Wait(1);
        Tap(kDoorPlay);
        SettleVault();
        WinRound();
        SettleVault();
        Snap("vault-round-2");
        Tap("MainLayer/BottomUI/BackButton");
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_EQ(Treasure().Status(), Status::Opened);
        EXPECT_EQ(Treasure().JoinNum(), 1);
        EXPECT_EQ(Treasure().LevelRound(), 2);
        EXPECT_EQ(Treasure().KeyNum(), 1);

        // A level to play again, as after an update with new main levels: the room plays it, and a button beside
        // the HUD counts the vault's 48 hours down.
        User().SetUnlockedLevelID(LevelConstant::MaxLevelCount);
        DataManager::SaveUserData();
        Do("restart");
        WaitFor("the room with a level to play", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_EQ(Treasure().Status(), Status::LimitedTime);
        EXPECT_NEAR(Treasure().GetRemainSeconds(), TreasureChallengeData::kLimitedSeconds, 60);
        Screen room = WaitForControl(kTreasureButton);
        EXPECT_TRUE(room.Has(kRoomPlay)) << room.Describe();
        EXPECT_FALSE(room.Has(kVaultButton));
        std::vector<TreasureButton*> buttons;
        World::InstanceOrNull()->FindComponents(buttons);
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(buttons.front()->GetRemainSeconds(), Treasure().GetRemainSeconds());
        Snap("room-treasure-count-down");

        // The button still leads into the vault meanwhile.
        Tap(kTreasureButton);
        WaitFor("the vault", [](const Screen& s) { return s.scene == kVault; });
        SettleVault();
        Snap("vault-limited-time");
        Tap("MainLayer/BottomUI/BackButton");
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();

        // The 48 hours over: the next visit shows the end popup, and the button is gone.
        Do("clock +" + std::to_string(TreasureChallengeData::kLimitedSeconds));
        Do("restart");
        WaitFor("the room two days later", [](const Screen& s) { return s.scene == kRoom; });
        bool ended = false;
        _ownPopups = [&](const Screen& s) {
            const auto close = s.ControlWith("TCEndAlert/Container/CloseButton");
            if (!close) {
                return false;
            }
            Wait(1);
            Snap("treasure-end");
            ExpectNoRawTexts(Look());
            EXPECT_EQ(Treasure().Status(), Status::Locked);
            Tap(*close);
            WaitFor("the end popup closed", [](const Screen& s) { return !s.ControlWith("TCEndAlert"); });
            ended = true;
            return true;
        };
        SettleLobby();
        _ownPopups = nullptr;
        EXPECT_TRUE(ended);
        EXPECT_FALSE(Look().Has(kTreasureButton));

        // The new level passed: the vault opens anew, from round 1 and the first chest.
        _spareMoves = 25;
        _ownPopups = [&](const Screen& s) {
            if (!s.Has("MoreLevelsAlert/Container/OkButton")) {
                return false;
            }
            Tap("MoreLevelsAlert/Container/OkButton");
            WaitFor("all done, read", [](const Screen& s) { return !s.Has("MoreLevelsAlert"); });
            return true;
        };
        PlayNextLevel(kRoomPlay, kRoom, kVaultButton);
        AnswerPopupsUntil("the next challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        _ownPopups = nullptr;
        EXPECT_EQ(Treasure().Status(), Status::Opened);
        EXPECT_EQ(Treasure().JoinNum(), 2);
        EXPECT_EQ(Treasure().LevelRound(), 1);
        EXPECT_EQ(Treasure().BoxID(), 1);
        EXPECT_EQ(Treasure().KeyNum(), 0);
        Snap("treasure-start-again");
        Tap(kStartPlay);
        WaitFor("the vault's door again", [](const Screen& s) { return s.scene == kVault && s.Has(kDoorPlay); });
        Wait(1);
        Tap(kDoorPlay);
        SettleVault();
        EXPECT_TRUE(Look().Shows("Round 1")) << Look().Describe();
        Snap("vault-round-1-again");
    });
}

}  // namespace
}  // namespace lb::dev
