// The daily bonus and welcome-back popups as the lobby opens them: by the entry chain and the HUD, each claim
// paid once, its rewards flown into counters that end equal to the records.

#include <gtest/gtest.h>

#include "economy/DelayedBalance.h"
#include "economy/WelcomeBackAlert.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusAlert.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/wheel/VideoSpinAlert.h"
#include "framework/time/VTDateOnline.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/LobbyFixture.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "support/LayoutBoxes.h"

namespace lb {
namespace {

using test::TestLobby;

class FreeRewardPopups : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        for (const char* atlas : {DailyBonusAlert::kAtlas, WelcomeBackAlert::kAtlas}) {
            assets.Atlases().Load(atlas);
        }
        User().SetUnlockedLevelID(10);
    }
    void TearDown() override {
        VTDateOnline::SetInstance(nullptr);
        w.world.DestroyAll();
        LobbyFixture::TearDown();
    }
    // No time service configured: the device clock stands for the server's.
    void ServerTimeKnown() {
        VTDateOnline::SetInstance(&online);
        VTDateOnline::UpdateServerTime();
    }
    template <class T>
    T* Showing(const TestLobby& scene) {
        for (std::size_t i = 0; i < scene.GameAlertContainer()->GetObject().ChildCount(); ++i) {
            if (T* alert = scene.GameAlertContainer()->GetObject().Child(i).Get<T>()) {
                return alert;
            }
        }
        return nullptr;
    }
    int Coins() { return User().CoinData()->Coins(); }

    VTDateOnline online{{}, nullptr, nullptr};
};

TEST_F(FreeRewardPopups, TemplatesBuildCleanly) {
    for (const char* address : {DailyBonusAlert::kAddress, DailyRewardAlert::kAddress, WelcomeBackAlert::kAddress,
                                "Alert/DailyBonusAlert/DailyCellNode.prefab"}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// The room scene holds neither a popup's own pictures nor the reward pictures when the chain opens it.
TEST_F(FreeRewardPopups, BuildInALobbyThatHoldsNoneOfTheirPictures) {
    for (const char* atlas : {DailyBonusAlert::kAtlas, WelcomeBackAlert::kAtlas, RewardNode::kAtlas}) {
        assets.Atlases().Unload(atlas);
    }
    std::vector<VTAlertBase*> built = {DailyBonusAlert::Create(w.world), WelcomeBackAlert::Create(w.world),
                                       VideoSpinAlert::Create(w.world)};
    for (VTAlertBase* alert : built) {
        ASSERT_NE(alert, nullptr);
        alert->GetObject().Destroy();
    }
}

// Each day's tile holds its rewards apart, under the claimed tick and on the tile: the lower reward's count stays above
// the bottom of the tile's lip (10 units over its foot in the tile drawing).
TEST_F(FreeRewardPopups, EveryDaysRewardsStandApartOnTheirTile) {
    auto* alert = DailyBonusAlert::Create(w.world);
    ASSERT_NE(alert, nullptr);
    Seconds(0.1f);
    int pairs = 0;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        DailyCellNode* cell = alert->Cell(day);
        ASSERT_NE(cell, nullptr);
        const Object& tile = cell->GetObject();
        const Rect onTile = test::Inset(test::BoxIn(tile, tile), 0, 10, 0, 0);
        const Object* first = tile.Find("RewardNode1");
        const Object* second = tile.Find("RewardNode2");
        // a claimed day's tick stays on the day's band, over the first reward
        EXPECT_GE(test::GapAbove(test::BoxIn(*first->Find("Icon"), tile), test::BoxIn(*tile.Find("Collected"), tile)),
                  -1.0f);
        for (const Object* reward : {first, second}) {
            if (reward->ActiveSelf()) {
                EXPECT_TRUE(test::Inside(test::BoxIn(*reward->Find("Count"), tile), onTile)) << reward->Name();
            }
        }
        if (second->ActiveSelf()) {
            ++pairs;
            EXPECT_GE(
                test::GapAbove(test::BoxIn(*second->Find("Icon"), tile), test::BoxIn(*first->Find("Count"), tile)),
                -1.0f);  // they may touch
        }
    }
    EXPECT_GT(pairs, 0);
    alert->GetObject().Destroy();
}

// In Arabic the week runs from the right and the month's bar fills from the right, its calendar at the right end
// and the dog, turned to face the sheet, at the left.
TEST_F(FreeRewardPopups, InArabicTheDailyBonusReadsFromTheRight) {
    ServerTimeKnown();
    languages.SetGameLangauge(VTLanguageType::Arabic);
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto* alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    Object& c = *alert->GetObject().Find("Container");
    const auto x = [&c](const char* path) { return c.Find(path)->WorldPosition().x; };
    EXPECT_GT(x("Days/DailyCellNode_1"), x("Days/DailyCellNode_7"));
    EXPECT_GT(x("Monthly/Calendar"), x("Monthly/Progress"));
    EXPECT_GT(x("Monthly/GiftButton_8"), x("Monthly/GiftButton_30"));
    EXPECT_LT(x("Monthly/Dog"), x("Days/DailyCellNode_4"));
    EXPECT_LT(c.Find("Monthly/Progress")->LocalScale().x, 0.0f);
    EXPECT_LT(c.Find("Monthly/Dog")->LocalScale().x, 0.0f);
    // The revealed day counts toward the month as in any language.
    Seconds(4.0f);
    EXPECT_EQ(alert->MonthlyDays(), 1);
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(FreeRewardPopups, TheChainOpensTheDailyBonusOnceAndClosingItClaimsTheDay) {
    ServerTimeKnown();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto* alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    auto record = User().DailyBonusData();
    const int before = Coins();
    const int dayCoins = record->GetReward(1).at(0)->Count();
    // Shown, the day is revealed; the star and the bar follow.
    Seconds(4.0f);
    EXPECT_TRUE(alert->DidSigned());
    EXPECT_EQ(alert->MonthlyDays(), 1);
    // Waiting for its claim, the day glows with its band on and no tick yet; its rewards in full colour.
    EXPECT_FALSE(alert->Cell(1)->IsCollectedShown());
    EXPECT_TRUE(alert->Cell(1)->IsClaimableShown());
    EXPECT_FLOAT_EQ(alert->Cell(1)->RewardAlpha(), 1.0f);
    EXPECT_EQ(record->SignedDays(), 0);  // nothing paid before the claim
    Back();                              // closing claims the revealed day
    Back();
    alert->ClaimAction();
    EXPECT_EQ(record->SignedDays(), 1);
    // The claim shows on the tile before the popup goes: the tick in, the glow out.
    Seconds(0.5f);
    EXPECT_TRUE(scene.IsShowingGameAlert());
    EXPECT_TRUE(alert->Cell(1)->IsCollectedShown());
    EXPECT_FALSE(alert->Cell(1)->IsClaimableShown());
    EXPECT_EQ(record->SignedMonthlyDays(), 1);
    EXPECT_EQ(Coins(), before + dayCoins);
    Seconds(3.0f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
    EXPECT_EQ(User().CoinData()->DisplayCount(), Coins());
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    // Claimed today: neither the chain nor the button reveals it again; the button shows the time left.
    scene.OnClickMainButton(MainLayer::ButtonTag::DailyBonus);
    alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(1.0f);
    EXPECT_FALSE(alert->DidSigned());
    EXPECT_TRUE(alert->IsCountingDown());
    EXPECT_LT(alert->Cell(1)->RewardAlpha(), 1.0f);  // taken: faded, unlike the revealed day before the claim
    EXPECT_FLOAT_EQ(alert->Cell(2)->RewardAlpha(), 1.0f);
    alert->ClaimAction();
    EXPECT_EQ(record->SignedDays(), 1);
}

TEST_F(FreeRewardPopups, ACountDownReachingMidnightRevealsTheNewDayInTheOpenPopup) {
    ServerTimeKnown();
    auto record = User().DailyBonusData();
    ASSERT_TRUE(record->ClaimDailyBonus(VTDateOnline::ServerDate()));
    TestLobby& scene = Enter();
    Seconds(0.5f);
    EXPECT_EQ(Showing<DailyBonusAlert>(scene), nullptr);  // not claimable: the chain passes on
    scene.OnClickMainButton(MainLayer::ButtonTag::DailyBonus);
    auto* alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(1.0f);
    ASSERT_TRUE(alert->IsCountingDown());
    Clock().Advance(record->GetRemainTime(VTDateOnline::ServerDate()) + 1);
    Seconds(5.0f);
    EXPECT_TRUE(alert->DidSigned());
    EXPECT_LT(alert->Cell(1)->RewardAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(alert->Cell(2)->RewardAlpha(), 1.0f);
    alert->ClaimAction();
    EXPECT_EQ(record->SignedDays(), 2);
}

TEST_F(FreeRewardPopups, TheEighthDayOpensTheMonthlyGiftAndCountsTheDayOnce) {
    ServerTimeKnown();
    auto record = User().DailyBonusData();
    double now = VTDateOnline::ServerDate() - 7 * 86400.0;
    for (int i = 0; i < 7; ++i, now += 86400.0) {
        ASSERT_TRUE(record->ClaimDailyBonus(now));
    }
    record->UpdateDailyStatus(VTDateOnline::ServerDate());  // the cycle rolls over to table 2
    ASSERT_EQ(record->SignedMonthlyDays(), 7);
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto* alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(4.0f);
    auto* gift = dynamic_cast<DailyRewardAlert*>(alert->GiftAlert());
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->BoxIndex(), 2);
    Seconds(2.0f);
    const int before = Coins();
    // Tapped as a player does, while the daily popup beneath waits with its own input off.
    Tap(gift->GetObject());
    Tap(gift->GetObject());
    EXPECT_TRUE(record->DidSigned());
    EXPECT_EQ(record->SignedMonthlyDays(), 8);
    EXPECT_GT(Coins(), before);
    EXPECT_EQ(User().CoinData()->DisplayCount(), Coins());  // a gift is paid without a flight
    Seconds(1.0f);
    EXPECT_EQ(alert->GiftAlert(), nullptr);
    EXPECT_TRUE(alert->DidSigned());
    Tap(*alert->GetObject().Find("Container/ClaimButton"));
    EXPECT_EQ(record->SignedMonthlyDays(), 8);
    EXPECT_EQ(record->SignedDays(), 1);
    EXPECT_EQ(record->CfgID(), 2);
    Seconds(1.5f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
}

// A day that cannot be paid (here: no table for the cycle) is revealed but refused; closing must still close.
TEST_F(FreeRewardPopups, ARefusedClaimLeavesThePopupClosable) {
    PutConfig("Configs/Game/DailyRewardCfg.json", R"({"2":[]})");
    LoadConfig();
    ServerTimeKnown();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto* alert = Showing<DailyBonusAlert>(scene);
    ASSERT_NE(alert, nullptr);
    Seconds(4.0f);
    ASSERT_TRUE(alert->DidSigned());
    Tap(*alert->GetObject().Find("Container/CloseButton"));
    EXPECT_EQ(User().DailyBonusData()->SignedDays(), 0);
    Seconds(1.0f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

TEST_F(FreeRewardPopups, WithoutServerTimeTheChainSkipsTheBonusAndWelcomeBack) {
    User().SetUnlockedLevelID(30);
    User().MergeData()->GetMergeGuideData().OnDidUnlockMerge();  // the merge button's unlock is behind the player
    TestLobby& scene = Enter();
    Seconds(0.5f);
    EXPECT_EQ(Showing<DailyBonusAlert>(scene), nullptr);
    EXPECT_EQ(Showing<WelcomeBackAlert>(scene), nullptr);
    EXPECT_LT(User().WelcomeBackData()->LastLaunchedTime(), 0);  // no visit noted without the server's clock
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

TEST_F(FreeRewardPopups, AWeekAwayGivesTheWelcomeBackGiftOnceAndTheBackKeyTakesItToo) {
    ServerTimeKnown();
    User().SetUnlockedLevelID(25);
    User().MergeData()->GetMergeGuideData().OnDidUnlockMerge();  // the merge button's unlock is behind the player
    auto record = User().WelcomeBackData();
    record->SignIn(VTDateOnline::ServerDate() - 7 * 86400.0);
    User().DailyBonusData()->DidAutoShow();  // keep the daily bonus out of the way
    const int before = Coins();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    auto* alert = Showing<WelcomeBackAlert>(scene);
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->RewardNodes().size(), record->WelcomeBackCfg()->GetRewards().size());
    Seconds(1.0f);
    Back();
    alert->OnAlertClicked();
    EXPECT_EQ(record->ClaimCount(), 1);
    EXPECT_DOUBLE_EQ(record->LastLaunchedTime(), VTDateOnline::ServerDate());
    int gift = 0;
    for (const RewardPtr& r : record->WelcomeBackCfg()->GetRewards()) {
        gift += r->Type() == RewardType::Coins ? r->Count() : 0;
    }
    EXPECT_EQ(Coins(), before + gift);
    Seconds(3.0f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
    EXPECT_EQ(User().CoinData()->DisplayCount(), Coins());
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

TEST_F(FreeRewardPopups, TheWelcomeBackPopupFitsNarrowScreens) {
    struct Case {
        float fitWidth;
        float scale;
        bool characters;
    };
    for (const Case& c : {Case{1920, 1.0f, true}, Case{1620, 0.9f, true}, Case{1400, 0.8f, false}}) {
        bool characters = false;
        EXPECT_FLOAT_EQ(WelcomeBackAlert::FitScale(c.fitWidth, &characters), c.scale) << c.fitWidth;
        EXPECT_EQ(characters, c.characters) << c.fitWidth;
    }
}

}  // namespace
}  // namespace lb
