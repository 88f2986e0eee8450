// The last main level and the treasure vault after it: a player at level 1839 wins it and 1840, the room says
// "All done!" and the treasure challenge's start popup leads to the vault's door; its play opens the door, the
// rules show once, and round 1 is a main level with a tenth of its moves cut, the same level and moves after the
// game was closed and opened again (which opens the vault itself); each won round pays one key and no stars or
// coins, and the third key opens the first chest, which pays what its preview showed; opened again, the game
// comes back to the vault.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "data/user/UserData.h"
#include "journey/TreasureVault.h"

namespace lb::dev {
namespace {

class TheLastLevel : public TreasureVault {};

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
        EXPECT_TRUE(Look().Shows("Round 4")) << Look().Describe();
        Snap("vault-next-day");
    });
}

}  // namespace
}  // namespace lb::dev
