/*
 * Checks rewards from the single icon up to the claim. The first tests build reward nodes and
 * popups straight in the world and compare labels, icons and positions. The later ones enter a
 * lobby, show the popup there and step time on, because taps count only after the show has ended
 * and flights need time to land. Two sets of numbers matter at the end: the user's records, which
 * change when a reward is granted, and the displayed counters, which catch up after the claim.
 */
#include <gtest/gtest.h>

#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/views/CurrencyPanels.h"
#include "economy/views/RewardViews.h"
#include "lobby/LobbyFixture.h"

namespace lb {
namespace {

using test::TestLobby;

class Rewards : public test::LobbyFixture {
  protected:
    // The base set-up has to run before the atlas is loaded; the tests compare atlas names and
    // build nodes that draw from this sheet.
    void SetUp() override {
        LobbyFixture::SetUp();
        assets.Atlases().Load("Common/Reward.png");
    }
    static RewardPtr R(RewardType type, int count) { return std::make_shared<Reward>(type, count); }
};

TEST_F(Rewards, ANodeWritesItsCountByKind) {
    struct Case {
        RewardType type;
        int count;
        bool count_shown;
        std::string text;
        bool hour;
        bool minute;
        bool unlimited;
    };
    // Counts of the unlimited kinds are minutes. Below an hour they show as they are with the
    // minute mark; from 60 on they become whole hours, rounded down, so 90 reads "1" with the hour
    // mark. Lives and boosters get an "x" prefix, coins stand bare, and a star hides its count.
    // Only the unlimited booster turns on the separate unlimited mark; unlimited lives do not.
    const Case cases[] = {
        {RewardType::Coins, 500, true, "500", false, false, false},
        {RewardType::Life, 2, true, "x2", false, false, false},
        {RewardType::UnlimitedLives, 30, true, "30", false, true, false},
        {RewardType::UnlimitedLives, 60, true, "1", true, false, false},
        {RewardType::UnlimitedLives, 90, true, "1", true, false, false},
        {RewardType::UnlimitedBooster_2, 120, true, "2", true, false, true},
        {RewardType::Booster_11, 3, true, "x3", false, false, false},
        {RewardType::Star, 4, false, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RewardNode* node = RewardNode::Create(w.world, R(c.type, c.count));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->CountLabel()->GetObject().ActiveSelf(), c.count_shown);
        // A hidden label's text is not compared, so the empty text in the star's row is just a
        // filler.
        if (c.count_shown) {
            EXPECT_EQ(node->CountLabel()->TextString(), c.text);
        }
        EXPECT_EQ(node->HourLabel()->GetObject().ActiveSelf(), c.hour);
        EXPECT_EQ(node->MinuteLabel()->GetObject().ActiveSelf(), c.minute);
        EXPECT_EQ(node->Unlimited()->ActiveSelf(), c.unlimited);
        // The sprite name ends in the enum's number, so renumbering RewardType also means renaming
        // sprites in the atlas.
        EXPECT_EQ(node->Icon()->AtlasName(), "Reward-" + std::to_string(static_cast<int>(c.type)));
        if (c.hour || c.minute) {
            // The number stands left of its mark.
            EXPECT_LT(node->CountLabel()->AnchoredPositionX(), 0.0f);
        }
    }
}

TEST_F(Rewards, ThePopupLaysOutItsRewardsInRows) {
    // Returns the node positions for n rewards. Init alone places the nodes, so no frame has to
    // pass before they are read.
    auto xs = [&](int n) {
        std::vector<RewardPtr> list;
        for (int i = 0; i < n; ++i) {
            list.push_back(R(RewardType::Coins, 10 * (i + 1)));
        }
        RewardAlert* alert = RewardAlert::CreateAt(w.world, RewardAlert::kAddress);
        alert->Init(list, {-400, 0});
        std::vector<glm::vec2> at;
        for (RewardNode* node : alert->RewardNodes()) {
            at.push_back(node->AnchoredPosition());
        }
        // The positions were copied out first, since the node pointers die with the popup;
        // destroying it here keeps one count's popup from staying in the world for the next.
        alert->GetObject().DestroyNow();
        return at;
    };
    // The step from one node's centre to the next. A row of k nodes is centred on zero, so it
    // starts at -(k - 1) / 2 * s: two nodes at -s/2 and s/2, three at -s, 0 and s.
    const float s = 170 + RewardAlert::kNodeGap;
    EXPECT_EQ(xs(3), (std::vector<glm::vec2>{{-s, 0}, {0, 0}, {s, 0}}));
    EXPECT_EQ(xs(5), (std::vector<glm::vec2>{{-s / 2, 125}, {s / 2, 125}, {-s, -125}, {0, -125}, {s, -125}}));
    EXPECT_EQ(xs(6), (std::vector<glm::vec2>{{-s, 125}, {0, 125}, {s, 125}, {-s, -125}, {0, -125}, {s, -125}}));
    EXPECT_TRUE(xs(0).empty());
    // Any count: two rows up to twelve, the later one longer when uneven, then more rows.
    const auto seven = xs(7);
    EXPECT_EQ(seven,
              (std::vector<glm::vec2>{
                  {-s, 125}, {0, 125}, {s, 125}, {-1.5f * s, -125}, {-s / 2, -125}, {s / 2, -125}, {1.5f * s, -125}}));
    // Thirteen makes three rows 250 apart, of 4, 4 and 5: the first node of four stands at -1.5s,
    // the last of five at 2s.
    const auto thirteen = xs(13);
    ASSERT_EQ(thirteen.size(), 13u);
    EXPECT_EQ(thirteen.front(), glm::vec2(-1.5f * s, 250));
    EXPECT_EQ(thirteen.back(), glm::vec2(2 * s, -250));
    for (std::size_t a = 0; a < thirteen.size(); ++a) {
        for (std::size_t b = a + 1; b < thirteen.size(); ++b) {
            // The small allowance absorbs float rounding between neighbours exactly one step
            // apart.
            EXPECT_GE(glm::length(thirteen[a] - thirteen[b]), s - 0.01f) << a << " and " << b << " overlap";
        }
    }
}

// In Arabic the popup's rows read from the right: the first reward at the right end of the top row.
TEST_F(Rewards, InArabicThePopupsRowsStartAtTheRight) {
    std::vector<RewardPtr> list;
    for (int i = 0; i < 5; ++i) {
        list.push_back(R(RewardType::Coins, 10 * (i + 1)));
    }
    const float s = 170 + RewardAlert::kNodeGap;
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        // Mirrors x only; the rows keep their heights and their order. With five rewards the first
        // goes from -s/2 in English to s/2 in Arabic.
        const float along = language == VTLanguageType::Arabic ? -1.0f : 1.0f;
        RewardAlert* alert = RewardAlert::CreateAt(w.world, RewardAlert::kAddress);
        alert->Init(list, {-400, 0});
        std::vector<glm::vec2> at;
        for (RewardNode* node : alert->RewardNodes()) {
            at.push_back(node->AnchoredPosition());
        }
        EXPECT_EQ(at,
                  (std::vector<glm::vec2>{
                      {-along * s / 2, 125}, {along * s / 2, 125}, {-along * s, -125}, {0, -125}, {along * s, -125}}))
            << (along < 0 ? "Ar" : "En");
        alert->GetObject().DestroyNow();
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(Rewards, AnyTapOrTheBackKeyClaimsOnce) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    enum class Close { BackKey, Inside, Outside };
    for (Close way : {Close::BackKey, Close::Inside, Close::Outside}) {
        SCOPED_TRACE(static_cast<int>(way));
        RewardAlert* alert = RewardAlert::CreateAt(w.world, RewardAlert::kAddress);
        alert->Init({R(RewardType::Coins, 50)}, {0, 0});
        int claims = 0;
        alert->OnClaimRewards.Add(&scene.GetObject(), [&](std::vector<Handle<RewardNode>> nodes, float) {
            ++claims;
            EXPECT_EQ(nodes.size(), 1u);
        });
        scene.ShowGameAlert(alert, true);
        // Only 1.0 s has passed here, so the call below must be ignored; the next second brings
        // the time to 2.0 s, past the end of the show.
        Seconds(1.0f);
        EXPECT_FALSE(scene.GetMainLayer()->TopUI()->GetObject().ActiveSelf());
        alert->OnKeyBackClicked();  // taps wait for the show's end at 1.9 s
        EXPECT_EQ(claims, 0);
        Seconds(1.0f);
        // Read before the first tap, because that tap starts closing the popup.
        const glm::vec2 centre = alert->Container()->GetObject().WorldPosition();
        // The second round repeats the same input on a popup already claimed, and the count must
        // stay at one.
        for (int i = 0; i < 2; ++i) {
            switch (way) {
                case Close::BackKey:
                    Back();
                    break;
                case Close::Inside:
                    TapWorld(centre);
                    break;
                case Close::Outside:
                    // On the shade below the sheet: it claims too, so nothing shown as won is lost.
                    TapWorld(centre + glm::vec2(0.0f, -500.0f / kCanvasUnitsPerWorldUnit));
                    break;
            }
        }
        EXPECT_EQ(claims, 1);
        Seconds(0.5f);
        EXPECT_FALSE(scene.IsShowingGameAlert());
    }
}

TEST_F(Rewards, ClaimedCoinsLivesAndBoostersFlyAndTheCountersEndEqualToTheRecords) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    // Spends a life first, so that the granted one has room and brings the lives back to the full
    // five checked below.
    ASSERT_TRUE(User().LivesData()->Use());
    scene.GetMainLayer()->UpdatedLives();
    // The grant waits for its flight: the records change at once, the counters later.
    auto coins = User().AddReward(R(RewardType::Coins, 5000), true);
    auto life = User().AddReward(R(RewardType::Life, 1), true);
    auto booster = User().AddReward(R(RewardType::Booster_11, 2), true);
    auto star = User().AddReward(R(RewardType::Star, 1), true);
    ASSERT_TRUE(User().StarData()->IsDisplayTemp());
    RewardAlert* alert = RewardAlert::CreateAt(w.world, RewardAlert::kAddress);
    alert->Init({coins, life, booster, star}, {0, 0});
    // Has to come before the click, so that the scene is already listening when the claim goes
    // out.
    scene.CollectRewardsOf(alert);
    scene.ShowGameAlert(alert, false);
    Seconds(2.0f);
    MainLayer* hud = scene.GetMainLayer();
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "0");
    alert->OnAlertClicked();
    // Lets the flying objects appear under the alert container before they are counted by name.
    Frames(2);
    std::vector<Object*> flying;
    for (std::size_t i = 0; i < scene.GameAlertContainer()->GetObject().ChildCount(); ++i) {
        Object& child = scene.GameAlertContainer()->GetObject().Child(i);
        if (child.Name() == "FlyingCoin" || child.Name() == "RewardCarrier") {
            flying.push_back(&child);
        }
    }
    EXPECT_EQ(flying.size(), 5u + 2u);  // five coins whatever the amount; the life and the booster
    // Still in flight: the counter must not move early, though the coin record already holds the
    // 5000.
    Seconds(0.4f);
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "0");
    Seconds(1.5f);
    EXPECT_EQ(hud->CoinPanel()->CountLabel()->TextString(), "5 000");
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());
    EXPECT_EQ(User().LivesData()->DispalyLives(), 5);
    EXPECT_TRUE(hud->LifePanel()->FullSprite()->ActiveSelf());
    // The star has no flight: its counter took it at the claim.
    EXPECT_FALSE(User().StarData()->IsDisplayTemp());
    // One star was granted, so the counter stood at 1 before.
    EXPECT_EQ(User().StarData()->DisplayCount(), 2);
    EXPECT_EQ(hud->StarPanel()->CountLabel()->TextString(), "2");
    // Everything that flew is gone; the star stayed in its popup, which has gone too.
    EXPECT_EQ(scene.GameAlertContainer()->GetObject().ChildCount(), 0u);
}

}  // namespace
}  // namespace lb
