// The week's race from the merge garden: the level start that the energy shop opens carries the race's card,
// whose Play joins the round and whose tap opens the race screen over the held garden; levels played from the
// garden move the player on; a won round's Claim on the card brings the chest down from the top, it pays into
// the garden's coin panel, and the next round's invitation follows.

#include <gtest/gtest.h>

#include <string>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/World.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/RaceRound.h"
#include "journey/Journey.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {
namespace {

using events::RCStaus;

constexpr const char* kMergeScene = "MergeScene";
constexpr const char* kEnergyPanel = "MergeRightUI/EnergyPanel";
constexpr const char* kShopPlay = "EnergyShopAlert/Container/Panels/PlayPanel/PlayButton";
constexpr const char* kStartPlay = "GameStartAlert/Container/PlayButton";
constexpr const char* kCard = "RCLevelBoard1/Container";
constexpr const char* kGardenCoins = "MergeLeftUI/CoinPanel/CountLabel";

class MergeRace : public Journey {
  protected:
    static merge::MergeScene* Garden() {
        World* world = World::InstanceOrNull();
        Object* canvas = world ? world->Find("UICanvas", true) : nullptr;
        return canvas ? canvas->Get<merge::MergeScene>() : nullptr;
    }
    static events::RaceChallengeData& Race() { return *User().RaceChallengeData(); }
    // From the garden: the energy counter opens the shop, whose level card opens the level's start popup.
    Screen OpenLevelStart() {
        Tap(kEnergyPanel);
        Tap(kShopPlay);
        return WaitForControl(kStartPlay);
    }
    // A level played from the garden's level start, won by the bot, and the garden again.
    void WinLevelFromGarden() {
        const int level = User().UnlockedLevelID();
        OpenLevelStart();
        Tap(kStartPlay);
        WaitFor("the board", [](const Screen& s) { return s.scene == "GameScene" && s.board; });
        if (!GameScene::Current()->GameData()->Goal->IsBonusLevel()) {
            SkipToPlay();
            GameScene::Current()->GameData()->Moves += 30;  // the forties' boards are too hard for the bot
        }
        for (int round = 0; round < 8; ++round) {
            Do("autoplay");
            Screen end = WaitFor(
                "the win",
                [](const Screen& s) {
                    return s.Has("GameSuccessAlert") || s.Has("GameAlert/SkipBonusMoves") ||
                           !ContinueButton(s, false).empty();
                },
                240.0);
            if (end.Has("GameAlert/SkipBonusMoves")) {
                Tap("GameAlert/SkipBonusMoves");
            }
            if (ContinueButton(end, false).empty()) {
                break;
            }
            ContinueOutOfMoves();  // the bot ran short: five more moves
        }
        WaitForText("Tap to continue");
        Wait(2);
        SitOutBreak();
        EXPECT_EQ(User().UnlockedLevelID(), level + 1);
        Tap("GameAlert/GameSuccessAlert");
        // A level ends in the room, whose entry moves the race button on ("+1").
        WaitFor("back in the room", [](const Screen& s) { return s.scene == kRoom; });
    }
    // From the room, the garden again.
    void EnterGarden() {
        Tap("MainLayer/BottomUI/MergeButton");
        WaitFor("the merge garden", [](const Screen& s) { return s.scene == kMergeScene && s.Has(kEnergyPanel); });
        Wait(2);
    }
};

TEST_F(MergeRace, TheGardensLevelCardJoinsTheRaceAndAWonRoundsChestPaysIntoTheGarden) {
    Play([&] {
        StartAt({.level = 40, .coins = 1400, .stars = 0, .building = 2, .room = 1, .tasksDone = 6});
        // The garden was opened and its tutorial played long ago.
        merge::MergeData& merge = *User().MergeData();
        merge.GetMergeGuideData().OnDidUnlockMerge();
        merge.GetMergeGuideData().IsFinished = true;
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();  // the week's invitation is put off in the lobby
        ASSERT_EQ(Race().InfoStaus(), RCStaus::Ready);

        EnterGarden();
        Snap("garden");

        // The level start's card invites to the round; its Play joins it right there.
        Screen start = OpenLevelStart();
        EXPECT_TRUE(start.Has("RCLevelBoard1/Container/PlayButton")) << start.Describe();
        EXPECT_TRUE(start.Shows("Warm-up Race")) << start.Describe();
        Snap("level-start-race-card");
        Tap("RCLevelBoard1/Container/PlayButton");
        Wait(1.5);
        EXPECT_EQ(Race().InfoStaus(), RCStaus::Racing);
        Snap("race-card-joined");

        // A tap on the card opens the race screen; the garden takes no touch under it, and closing it leaves
        // the garden as it was (no energy shop over it).
        Tap(kCard);
        WaitForControl("RCMainAlert1/Container/CloseButton");
        Wait(2.5);
        Snap("race-screen-joined");
        ASSERT_NE(Garden(), nullptr);
        EXPECT_FALSE(Garden()->IsTouchEnabled());
        Tap("RCMainAlert1/Container/CloseButton");
        Screen garden = WaitFor("the race screen closed", [](const Screen& s) { return !s.Has("RCMainAlert1"); });
        Wait(1);
        EXPECT_FALSE(Look().Has("EnergyShopAlert")) << garden.Describe();
        EXPECT_TRUE(Garden()->IsTouchEnabled());

        // A level won from the garden moves the player on.
        WinLevelFromGarden();
        SettleLobby();
        EXPECT_EQ(Race().GetRaceRound()->GetRacePlayerYou()->Levels(), 1);
        EnterGarden();
        start = OpenLevelStart();
        Snap("race-card-one-level");
        Tap(kCard);
        WaitForControl("RCMainAlert1/Container/CloseButton");
        Wait(3);
        Snap("race-screen-one-level");
        Tap("RCMainAlert1/Container/CloseButton");
        WaitFor("the race screen closed", [](const Screen& s) { return !s.Has("RCMainAlert1"); });
        Wait(1);

        // Later in the week: one level short of the goal, an opponent already across the line.
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(R"({"1": 1, "2": 1, "4": [{"8": 9, "9": 2, "b": 1, "c": 1, "e": 1},
            {"3": 1, "4": 2, "7": true, "8": 10, "9": 1, "b": 1, "c": 2},
            {"3": 1, "4": 3, "8": 4, "9": 3, "b": 1, "c": 3}, {"3": 1, "4": 4, "8": 3, "9": 4, "b": 0, "c": 4},
            {"3": 1, "4": 5, "8": 2, "9": 5, "b": 0, "c": 5}]})",
                                    root));
        Race().GetRaceRound()->InitWithCoder(VTDecoder(root.get()));
        for (auto& [track, player] : Race().GetRaceRound()->RacePlayers()) {
            player.SetGoalLevels(10);
        }
        Race().Save();
        WinLevelFromGarden();
        // The room shows the won race by itself, after the collect event's ranks the level's items reached: the
        // player's runner crosses the line, then Claim grows. The player leaves the chest for the garden.
        AnswerPopupsUntil("the won race's screen",
                          [](const Screen& s) { return s.Has("RCMainAlert1/Container/CloseButton"); });
        Wait(1.0);
        Shoot("lobby-race-screen-won-running");
        WaitForControl("RCMainAlert1/Container/ClaimButton", 8.0);
        Snap("lobby-race-screen-won");
        ASSERT_EQ(Race().InfoStaus(), RCStaus::Win);
        Wait(3);
        Tap("RCMainAlert1/Container/CloseButton");
        WaitFor("the race screen closed", [](const Screen& s) { return !s.Has("RCMainAlert1"); });
        SettleLobby();
        ASSERT_EQ(Race().InfoStaus(), RCStaus::Win);
        EnterGarden();

        // The card shows the won box and its Claim.
        start = OpenLevelStart();
        EXPECT_TRUE(start.Has("RCLevelBoard1/Container/ClaimButton")) << start.Describe();
        Snap("race-card-won");
        const int32_t coins = User().CoinData()->Coins();
        Tap("RCLevelBoard1/Container/ClaimButton");
        WaitFor("the race's chest", [](const Screen& s) { return s.Has("GameAlert/CERewardAlert3"); });
        Wait(2.5);
        Snap("race-chest");
        Tap("GameAlert/CERewardAlert3");
        WaitFor("the next round's invitation",
                [](const Screen& s) { return s.Has("RCInfoAlert1/Container/PlayButton"); });
        Snap("race-next-round");
        EXPECT_GT(User().CoinData()->Coins(), coins);
        EXPECT_EQ(Race().InfoStaus(), RCStaus::Ready);
        EXPECT_EQ(Race().DisplayRoundID(), 2);
        EXPECT_TRUE(Look().Shows("Speed Race"));
        Tap("RCInfoAlert1/Container/CloseButton");
        WaitFor("the invitation closed", [](const Screen& s) { return !s.Has("RCInfoAlert1"); });
        Wait(2);
        ExpectCounter(Look(), kGardenCoins, User().CoinData()->Coins());
        EXPECT_TRUE(Garden()->IsTouchEnabled());
    });
}

}  // namespace
}  // namespace lb::dev
