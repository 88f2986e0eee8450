// The race in the merge scene: the level start popup's race panel leads to the race's popups, the board takes
// no touch while one is open, the energy shop waits, and a won round's chest opens at the top of the screen and
// pays once.

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "economy/DelayedBalance.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/lobby/CERewardAlert3.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RCInfoAlert.h"
#include "events/race/lobby/RCLevelBoard.h"
#include "events/race/lobby/RCMainAlert1.h"
#include "events/race/lobby/RaceLobby.h"
#include "merge/MergeSceneFixture.h"
#include "merge/shop/EnergyShopAlert.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"

namespace lb::merge {
namespace {

using events::RCStaus;

constexpr double kMonday = 1799661600.0;  // 2027-01-11 10:00 UTC: the week's race is open until Friday 00:00

class MergeRaceTest : public test::MergeSceneFixture {
  protected:
    void SetUp() override {
        MergeSceneFixture::SetUp();
        Clock().SetUtc(kMonday);
        User().SetUnlockedLevelID(40);
        RegisterFeatureRecords(User(), Config());
        assets.Atlases().Load("Common/Common.png");
        Race().CheckActive();
        Race().DidAutoShow();
        Race().JoinNextRace();
    }
    events::RaceChallengeData& Race() { return *User().RaceChallengeData(); }
    // The scene entered, its energy shop opened and its level card played: the level start popup shows.
    MergeScene& EnterLevelStart() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        scene.ShowEnergyShopAlert();
        Seconds(1.0f);
        EnergyShopAlert* shop = Showing<EnergyShopAlert>();
        EXPECT_NE(shop, nullptr);
        if (shop) {
            shop->PlayAction();
        }
        Seconds(1.5f);
        return scene;
    }
    RCLevelBoard* Panel() {
        std::vector<RCLevelBoard*> found;
        w.world.FindComponents<RCLevelBoard>(found);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(MergeRaceTest, TheLevelStartsRacePanelOpensTheRaceOverAHeldBoardAndTheShopWaits) {
    MergeScene& scene = EnterLevelStart();
    ASSERT_NE(Showing<LevelEntryAlert>(), nullptr);
    RCLevelBoard* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->BoardAction();
    Seconds(1.5f);
    EXPECT_EQ(Showing<LevelEntryAlert>(), nullptr);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);  // the race panel led elsewhere: the shop does not come back
    RCMainAlert1* screen = Showing<RCMainAlert1>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(scene.IsTouchEnabled());
    Seconds(2.0f);
    screen->DismissAlert();
    EXPECT_TRUE(scene.IsTouchEnabled());
    Seconds(1.5f);
    EXPECT_EQ(Showing<RCMainAlert1>(), nullptr);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);
    EXPECT_FALSE(scene.HasPendingAutoPopup());  // the merge scene has no chain to resume
    EXPECT_TRUE(scene.IsTouchEnabled());
}

TEST_F(MergeRaceTest, AWonRoundsChestOpensAtTheTopPaysOnceAndTheNextRoundsInvitationHoldsTheBoardAgain) {
    // An opponent crossed first; the player finished second.
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(R"({"1": 1, "2": 1, "4": [{"8": 10, "9": 2, "7": true, "b": 10, "c": 2},
        {"3": 1, "4": 2, "7": true, "8": 10, "9": 1, "b": 10, "c": 1},
        {"3": 1, "4": 3, "8": 6, "9": 3, "b": 6, "c": 3}, {"3": 1, "4": 4, "8": 4, "9": 4, "b": 4, "c": 4},
        {"3": 1, "4": 5, "8": 2, "9": 5, "b": 2, "c": 5}]})",
                                root));
    Race().GetRaceRound()->InitWithCoder(VTDecoder(root.get()));
    for (auto& [track, player] : Race().GetRaceRound()->RacePlayers()) {
        player.SetGoalLevels(10);
    }
    Race().CheckRaceStatus();
    ASSERT_EQ(Race().InfoStaus(), RCStaus::Win);
    const int coins = User().CoinData()->Coins();

    MergeScene& scene = EnterLevelStart();
    RCLevelBoard* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsClaimShown());
    panel->ClaimAction();
    Seconds(0.8f);
    CERewardAlert3* chest = Showing<CERewardAlert3>();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);
    EXPECT_FALSE(scene.IsTouchEnabled());
    // The chest came down from above the middle of the screen, under its top.
    const glm::vec2 from = race_lobby::GetRCBoxPos(scene, scene.TopUIScale());
    EXPECT_NEAR(from.x, 0.0f, 0.01f);
    EXPECT_GT(from.y, 0.0f);
    EXPECT_LT(from.y, kViewHeight * 0.5f);
    ASSERT_EQ(chest->RewardNodes().size(), 1u);  // Reward2 of round 1: 200 coins
    Seconds(2.5f);
    chest->OnAlertClicked();
    chest->OnAlertClicked();
    EXPECT_TRUE(scene.IsTouchEnabled());
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 200);
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Ready);
    // A second after the claim, the next round's invitation, over a held board again.
    RCInfoAlert* next = Showing<RCInfoAlert>();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(scene.IsTouchEnabled());
    next->DismissAlert();
    Seconds(1.0f);
    EXPECT_TRUE(scene.IsTouchEnabled());
    EXPECT_EQ(Race().InfoStaus(), RCStaus::Ready);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);
}

}  // namespace
}  // namespace lb::merge
