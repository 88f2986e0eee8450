// The collect event in the lobby as a player meets it: the greeting once, a won level's items flying into the
// bar and paying the rank they complete, and the reward views the event's popups share.

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "economy/DelayedBalance.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/ui/Label.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CEAlerts.h"
#include "events/collect/lobby/CECollectAlert.h"
#include "events/collect/lobby/CEProgressButton.h"
#include "events/collect/lobby/CERewardAlerts.h"
#include "events/collect/lobby/TagRewardNode.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTImage.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainLayer.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {
namespace {

using test::TestLobby;

constexpr double kTuesday = 1799748000.0;  // 2027-01-12 10:00 UTC: ribbons until Friday 00:00

class CollectLobby : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        Clock().SetUtc(kTuesday);
        PutConfig("Configs/Game/CollectEventCfg_1.json", R"([
            { "Rank": 1, "Count": 10, "Chest": 0, "Reward": "1:50" },
            { "Rank": 2, "Count": 20, "Chest": 0, "Reward": "31:1" },
            { "Rank": 3, "Count": 30, "Chest": 1, "Reward": "1:150;32:1" }])");
        LoadConfig();
        Restart();
        User().SetUnlockedLevelID(40);
        RegisterFeatureRecords(User(), Config());
        // The merge garden's unlock and the boosters of the first 40 levels were shown long ago.
        if (auto merge = User().MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
        while (User().CheckUnlockBooster() != BoosterType::None) {
        }
        // This week's race has invited the player already.
        if (events::RaceChallengeData* race = User().RaceChallengeData()) {
            race->CheckActive();
            race->DidAutoShow();
        }
        // So has the sticker album's run, whose rules were read.
        if (events::StickerEventData* sticker = User().StickerEventData()) {
            sticker->CheckOpen();
            sticker->UnlockEntrance();
            sticker->ActivateEvent();
            sticker->ShowedHelpAlert();
        }
        assets.Atlases().Load("Common/Common.png");
    }
    events::CollectEventData& Record() { return *User().CollectEventData(); }

    template <class T>
    T* Showing(const MainScene& scene) {
        Object& alerts = scene.GameAlertContainer()->GetObject();
        for (std::size_t i = 0; i < alerts.ChildCount(); ++i) {
            T* alert = alerts.Child(i).Get<T>();
            if (alert && !alert->IsDismissing()) {
                return alert;
            }
        }
        return nullptr;
    }
    CEProgressButton* Bar(TestLobby& scene) {
        return dynamic_cast<CEProgressButton*>(scene.GetMainLayer()->FeatureButton(MainButtonTag::CollectEvent));
    }
};

TEST_F(CollectLobby, TheEventGreetsOnceAndItsBarStandsAtTheTop) {
    TestLobby& scene = Enter();
    Seconds(1.5f);
    ASSERT_TRUE(Record().IsActive());
    EXPECT_EQ(Record().EventType(), events::CollectEventType::Bowknot);
    ASSERT_NE(Bar(scene), nullptr);
    EXPECT_EQ(Bar(scene)->LabelText(), "0|10");
    CEBeginAlert* hello = Showing<CEBeginAlert>(scene);
    ASSERT_NE(hello, nullptr);
    hello->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_FALSE(Record().CanAutoShow());
    // The day's later popups (a new piggy bank, ...) closed as the player would.
    for (int i = 0; i < 20 && !scene.IsAutoPopupFinished(); ++i) {
        std::vector<VTAlertBase*> open;
        w.world.FindComponents(open, false);
        for (VTAlertBase* alert : open) {
            if (alert->IsDidShow() && !alert->IsDismissing()) {
                alert->DismissAlert();
            }
        }
        Seconds(0.5f);
    }
    // The bar opens the event's ranks, the next one in view.
    scene.OnClickMainButton(MainButtonTag::CollectEvent);
    Seconds(1.0f);
    CEMainAlert* ranks = Showing<CEMainAlert>(scene);
    ASSERT_NE(ranks, nullptr);
    ASSERT_EQ(ranks->Panels().size(), 3u);
    EXPECT_EQ(ranks->Points()[0]->BgSprite(), "CEMainAlert-RewardProgress-ActivedPoint");
    EXPECT_TRUE(ranks->Points()[0]->IsAnimationShown());
    EXPECT_FALSE(ranks->Points()[1]->IsAnimationShown());
    // A plain rank ahead explains itself in a bubble; a second tap closes it.
    ranks->RewardPanelAction(ranks->Panels()[1].Get());
    ASSERT_NE(ranks->OpenBubble(), nullptr);
    ranks->RewardPanelAction(ranks->Panels()[1].Get());
    EXPECT_EQ(ranks->OpenBubble(), nullptr);
}

TEST_F(CollectLobby, AWonLevelsDoubledItemsFlyIntoTheBarAndPayTheRankTheyComplete) {
    Record().CheckActive();
    Record().DidAutoShow();
    Record().UpdateOnGameSuccess(14, true);  // a hard level's 7 items in a double-reward period
    const int coins = User().CoinData()->Coins();
    TestLobby& scene = Enter();
    Seconds(0.5f);
    CECollectAlert* items = Showing<CECollectAlert>(scene);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->ShownCount(), 14);
    Seconds(1.6f);
    EXPECT_TRUE(items->IsDoubleShown());
    EXPECT_EQ(items->ShownCount(), 28);
    Seconds(1.5f);  // the flight at 2.4 s, then the bar fills
    Seconds(1.0f);
    EXPECT_EQ(Record().CurrentRank(), 1);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 50);
    CERewardAlert1* reward = Showing<CERewardAlert1>(scene);
    ASSERT_NE(reward, nullptr);
    Seconds(1.0f);
    reward->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(Bar(scene)->LabelText(), "18|20");
    EXPECT_EQ(Record().CurrentCollect(), 18);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 50);  // paid once
}

// On a HUD drawn smaller than the design (a narrow screen), the items fly into the bar and the rank's reward
// leaves it at the size the HUD has there.
TEST_F(CollectLobby, TheItemsAndTheRanksRewardTakeTheSizeOfAShrunkHud) {
    Record().CheckActive();
    Record().DidAutoShow();
    Record().UpdateOnGameSuccess(10, false);
    TestLobby& scene = Enter();
    scene.GetMainLayer()->SetUIPanelScale(0.75f);
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(scene.TopUIScale(), 0.75f);
    CECollectAlert* items = Showing<CECollectAlert>(scene);
    ASSERT_NE(items, nullptr);
    EXPECT_FLOAT_EQ(items->FitScale(), 0.75f);
    Seconds(4.0f);
    ASSERT_EQ(Record().CurrentRank(), 1);
    CERewardAlert1* reward = Showing<CERewardAlert1>(scene);
    ASSERT_NE(reward, nullptr);
    EXPECT_FLOAT_EQ(reward->FitScale(), 0.75f);
}

// The bar stands at the top between the counters at either side on every screen: narrower on a screen narrower
// than the design, and in the middle only where the middle leaves the counters at the left clear.
TEST_F(CollectLobby, TheBarKeepsClearOfTheCountersOnEveryScreen) {
    struct Case {
        float width;
        float barWidth;
        bool centred;
    };
    for (const Case& c : {Case{1440.0f, 550.0f, false}, Case{1920.0f, 600.0f, false}, Case{2560.0f, 600.0f, true}}) {
        w.world.DestroyAll();
        w.world.Screen().SetScreenSize({static_cast<int>(c.width), 1080});
        SetUpCanvas();
        TestLobby& scene = Enter();
        MainLayer* hud = scene.GetMainLayer();
        ASSERT_NE(hud, nullptr);
        // The room's HUD shrinks with a narrow screen.
        const float scale = std::min(1.0f, std::round(c.width / 1920.0f * 100.0f) / 100.0f);
        hud->SetUIPanelScale(scale);
        Frames(2);
        ASSERT_NE(Bar(scene), nullptr) << c.width;
        const Rect bar = test::ScreenBox(Bar(scene)->GetObject());
        const Rect top = test::ScreenBox(hud->TopUI()->GetObject());
        const Rect coins = test::ScreenBox(hud->CoinPanel()->GetObject());
        const Rect stars = test::ScreenBox(hud->StarPanel()->GetObject());
        const float unit = (top.max.x - top.min.x) / c.width;  // one canvas unit on screen
        EXPECT_GT(bar.min.x, coins.max.x) << c.width;
        // The theme's icon keeps clear of the red dot the coins' plus wears when a free video waits.
        Object* dot = hud->CoinPanel()->GetObject().Find("Reminder");
        Object* icon = Bar(scene)->GetObject().Find("StartIcon");
        ASSERT_TRUE(dot && icon);
        EXPECT_GT(test::ScreenBox(*icon).min.x - test::ScreenBox(*dot).max.x, 10.0f * unit * scale) << c.width;
        EXPECT_LT(bar.max.x, stars.min.x) << c.width;
        EXPECT_NEAR((bar.max.x - bar.min.x) / unit, c.barWidth * scale, 1.0f) << c.width;
        const float offCentre = std::abs((bar.min.x + bar.max.x) / 2.0f - (top.min.x + top.max.x) / 2.0f) / unit;
        EXPECT_EQ(offCentre < 1.0f, c.centred) << c.width << " " << offCentre;
    }
}

TEST_F(CollectLobby, ATagShowsEachKindOfRewardWithItsOwnCount) {
    TagRewardNode* node =
        TagRewardNode::CreateTagRewardNode(w.world, std::make_shared<Reward>(RewardType::Coins, 9999));
    ASSERT_NE(node, nullptr);
    struct Case {
        RewardType type;
        int count;
        const char* text;
        const char* bg;
    };
    for (const Case& c : {Case{RewardType::Coins, 9999, "9999", TagRewardNode::kShortBg},
                          Case{RewardType::Coins, 12000, "12000", TagRewardNode::kLongBg},
                          Case{RewardType::Life, 3, "x 3", TagRewardNode::kShortBg},
                          Case{RewardType::Star, 5, "x 5", TagRewardNode::kShortBg},
                          Case{RewardType::Tulip, 2, "x 2", TagRewardNode::kShortBg},
                          Case{RewardType::UnlimitedLives, 90, "1", TagRewardNode::kLongBg},
                          Case{RewardType::UnlimitedLives, 45, "45", TagRewardNode::kLongBg}}) {
        node->Reload(std::make_shared<Reward>(c.type, c.count), false);
        EXPECT_EQ(node->CountText(), c.text) << static_cast<int>(c.type) << " " << c.count;
        EXPECT_EQ(node->BgSprite(), c.bg) << c.count;
    }
    node->Reload(std::make_shared<Reward>(RewardType::Coins, 12000), true);
    EXPECT_EQ(node->IconSprite(), "Reward-GrandPrize");
    node->Reload(2);
    EXPECT_EQ(node->IconSprite(), "Reward-Chest2");
    EXPECT_FALSE(node->IsCountShown());
}

// An unlimited booster's or a double reward's infinity, count and unit mark stand in reading order and stay
// within the tag's plate, shrinking together where the language's mark is long.
TEST_F(CollectLobby, ATagsInfinityCountAndMarkFitThePlateInReadingOrder) {
    TagRewardNode* node =
        TagRewardNode::CreateTagRewardNode(w.world, std::make_shared<Reward>(RewardType::UnlimitedBooster_1, 45));
    ASSERT_NE(node, nullptr);
    Object& root = node->GetObject();
    const auto edges = [&](const char* name) {
        Object* part = root.Find(name);
        const VTText* text = part->Get<VTText>();
        const float width = text ? text->Text().PreferredSize().x : part->Size().x;
        const float half = part->LocalScale().x * width / 2.0f;
        return glm::vec2(part->AnchoredPosition().x - half, part->AnchoredPosition().x + half);
    };
    const float offset = node->CountOffset();
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Russian, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        for (auto [type, count, mark] : {std::tuple{RewardType::UnlimitedBooster_1, 45, "Minute"},
                                         std::tuple{RewardType::DoubleReward, 600, "Hour"}}) {
            node->Reload(std::make_shared<Reward>(type, count), true);
            const int at = static_cast<int>(language);
            std::vector<glm::vec2> row = {edges("Unlimited"), edges("Count"), edges(mark)};
            if (language == VTLanguageType::Arabic) {
                std::reverse(row.begin(), row.end());
            }
            EXPECT_GE(row.front().x, -60.0f - offset - 0.5f) << at << " " << count;
            EXPECT_LE(row.back().y, 60.0f + offset + 0.5f) << at << " " << count;
            EXPECT_LE(row[0].y, row[1].x + 0.5f) << at << " " << count;
            EXPECT_LE(row[1].y, row[2].x + 0.5f) << at << " " << count;
        }
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(CollectLobby, ManyRanksLayOutInRowsAndTheRankLineNeverDividesByNothing) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CERewardAlert2::Place(i, 3), glm::vec2(static_cast<float>(i) - 1.0f, 0.0f));
    }
    const glm::vec2 seven[] = {{-1, 125}, {0, 125}, {1, 125}, {-1.5f, -125}, {-0.5f, -125}, {0.5f, -125}, {1.5f, -125}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CERewardAlert2::Place(i, 7), seven[i]) << i;
    }
    EXPECT_NEAR(CEMainAlert::LineValue(3, 8, 5, 10, false), 2.5f / 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(CEMainAlert::LineValue(8, 8, 0, 0, true), 1.0f);
    EXPECT_FLOAT_EQ(CEMainAlert::LineValue(0, 8, 3, 10, false), 0.0f);
    EXPECT_FLOAT_EQ(CEMainAlert::LineValue(2, 8, 5, 0, false), 1.0f / 7.0f);  // a rank that needs nothing
    EXPECT_FLOAT_EQ(CEMainAlert::LineValue(1, 1, 5, 10, false), 0.0f);        // a table of one rank
}

}  // namespace
}  // namespace lb
