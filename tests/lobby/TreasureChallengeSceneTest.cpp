// The treasure challenge as a player meets it: a round's level and its cut moves, kept across a loss, and the
// scene that flies the won key into the chest and opens it once the price is reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/config/DataConfig.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "events/challenges/treasure/lobby/TCTreasureLayer.h"
#include "events/challenges/treasure/lobby/TreasureChallengeAlerts.h"
#include "events/challenges/treasure/lobby/TreasureChallengeScene.h"
#include "events/collect/CollectEventData.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/time/VTDate.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFixture.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/alerts/TCGameSuccessAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/promotion/PromoteManager.h"
#include "support/LayoutBoxes.h"

namespace lb::test {
namespace {

using events::TreasureChallengeData;

class TreasureChallengeTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        RegisterFeatureRecords(User(), *DataConfig::Instance());
        assets.Atlases().Load(TCTreasureLayer::kAtlas);
        User().SetUnlockedLevelID(LevelConstant::MaxLevelCount + 1);
        PassEarlierUnlocks();
        Treasure().CheckOpen();
        Treasure().DidAutoShow();
    }
    TreasureChallengeData& Treasure() { return *User().GetTreasureChallengeData(); }
    TreasureChallengeScene& EnterScene(bool welcome = false) {
        if (Object* canvas = w.world.Find(MainScene::kUICanvas, true)) {
            canvas->DestroyNow();
        }
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamTreasure>(MainSource::Room, nullptr, welcome));
        Object* built = TemplateLoader::Instance().Instantiate(TreasureChallengeScene::kTemplate, w.world);
        EXPECT_NE(built, nullptr);
        auto* scene = built ? built->Get<TreasureChallengeScene>() : nullptr;
        EXPECT_NE(scene, nullptr);
        scene->TransitionDidFinish();
        return *scene;
    }
};

// A lost round is retried on the very level it drew, with the same cut moves, as a treasure-challenge level.
TEST_F(TreasureChallengeTest, ARoundKeepsItsLevelAndCutMovesUntilItIsWon) {
    auto first = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->Level, nullptr);
    EXPECT_EQ(first->LevelType(), LevelType::TreasureChallenge);
    const int configured = first->Level->LevelCfg()->Moves;
    EXPECT_EQ(first->Level->Moves(), configured - static_cast<int>(static_cast<float>(configured) * 0.10f));
    auto retry = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->LevelID(), first->LevelID());
    EXPECT_EQ(retry->Level->Moves(), first->Level->Moves());
    EXPECT_EQ(retry->LevelType(), LevelType::TreasureChallenge);
}

TEST_F(TreasureChallengeTest, TheWonKeyFliesInAndAFullChestOpensAndPays) {
    Treasure().DidAutoShowHelp();
    const int price = Treasure().GetBoxData()->KeyNum;
    for (int i = 0; i < price; ++i) {
        Treasure().LevelCompleted();
        if (i < price - 2) {
            Treasure().SynBoxPercent();
        }
    }
    TreasureChallengeScene& scene = EnterScene();
    ASSERT_NE(scene.TreasureLayer(), nullptr);
    Seconds(2.5f);  // the key's flight
    EXPECT_EQ(Treasure().KeyNumDisplay(), price);
    TCRewardAlert* chest = Showing<TCRewardAlert>();
    ASSERT_NE(chest, nullptr);
    // The chest has left the vault for the popup: one chest opens, not a second beside the closed one.
    TCTreasureBox* closed = scene.TreasureLayer()->TreasureBox();
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->GetObject().ActiveInHierarchy());
    const int coins = User().CoinData()->Coins();
    Seconds(2.5f);
    chest->OnAlertClicked();
    EXPECT_EQ(Treasure().BoxID(), 2);
    EXPECT_EQ(Treasure().KeyNum(), 0);
    EXPECT_GT(User().CoinData()->Coins(), coins);
    Seconds(3.0f);
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());
    ASSERT_NE(scene.TreasureLayer()->TreasureBox(), nullptr);
    EXPECT_TRUE(scene.TreasureLayer()->TreasureBox()->GetObject().ActiveInHierarchy());  // the next chest
}

// The count-downs of the HUD's top (the collect event's under its bar over the vault's arch, a limited challenge's
// own) step aside while an opened chest fans its rewards out there and they fly off, and are back with the next
// chest.
TEST_F(TreasureChallengeTest, TheCountDownsStepAsideWhileAChestOpens) {
    User().SetUnlockedLevelID(LevelConstant::MaxLevelCount);  // new main levels came: the challenge is limited
    Treasure().CheckOpen();
    ASSERT_EQ(Treasure().Status(), TreasureChallengeData::TreasureStatus::LimitedTime);
    const double now = VTDate::Timestamp();
    User().CollectEventData()->ActiveNewCollectEvent(events::CollectEventType::Bowknot, now, now + 6 * 86400.0);
    Treasure().DidAutoShowHelp();
    const int price = Treasure().GetBoxData()->KeyNum;
    for (int i = 0; i < price; ++i) {
        Treasure().LevelCompleted();
        Treasure().SynBoxPercent();
    }
    TreasureChallengeScene& scene = EnterScene();
    ASSERT_NE(scene.GetMainLayer(), nullptr);
    ASSERT_NE(scene.GetMainLayer()->TopUI(), nullptr);
    std::vector<TimePanel*> panels;
    scene.GetMainLayer()->TopUI()->GetObject().GetAllInChildren<TimePanel>(panels);
    ASSERT_EQ(panels.size(), 2u);
    auto shown = [&panels](float alpha) {
        for (TimePanel* panel : panels) {
            EXPECT_FLOAT_EQ(panel->GetObject().GetOrAdd<OpacityGroup>().Alpha(), alpha) << panel->GetObject().Path();
        }
    };
    shown(1.0f);
    Seconds(1.0f);
    TCRewardAlert* chest = Showing<TCRewardAlert>();
    ASSERT_NE(chest, nullptr);
    shown(0.0f);
    Seconds(2.5f);
    chest->OnAlertClicked();
    Seconds(TreasureChallengeScene::kBoxClaimSeconds - 0.1f);
    shown(0.0f);  // the heart is still on its way past them to the lives
    Seconds(0.1f + TreasureChallengeScene::kCountDownFadeSeconds + 0.05f);
    shown(1.0f);
}

// The door that greets a player from the room fills the screen edge to edge, up to 21:9.
TEST_F(TreasureChallengeTest, TheWelcomeDoorFillsWideScreens) {
    for (const int width : {1920, 2560}) {
        w.world.DestroyAll();
        w.world.Screen().SetScreenSize({width, 1080});
        SetUpCanvas();
        TreasureChallengeScene& scene = EnterScene(true);
        Frames(2);
        ASSERT_NE(scene.WelcomeLayer(), nullptr);
        Object* bg = scene.WelcomeLayer()->GetObject().Find("Container/Bg");
        ASSERT_NE(bg, nullptr);
        const Rect screen = test::ScreenBox(scene.GetMainLayer()->GetObject());
        const Rect box = test::ScreenBox(*bg);
        EXPECT_LE(box.min.x, screen.min.x + 1.0f) << width;
        EXPECT_GE(box.max.x, screen.max.x - 1.0f) << width;
    }
}

// A won round's popup shows the key it paid over the rays and, with the merge garden open, only the energy in its
// row (a round pays no stars or coins); it takes taps from 0.85 s; a tap sends the energy to its counter and
// it is gone 1.25 s later, without touching the coins.
TEST_F(TreasureChallengeTest, AWonRoundsPopupShowsTheKeyAndTheEnergyOnItsOwnTimeline) {
    User().MergeData()->SetIsUnlocked(true);
    auto game = LevelLauncher::MakeGameData(LevelLauncher::TreasureChallengeLevel());
    ASSERT_NE(game, nullptr);
    const int coins = User().CoinData()->Coins();
    std::vector<RewardPtr> granted = User().LevelCompleted(game.get());
    auto* alert = TCGameSuccessAlert::Create(game, granted);
    ASSERT_NE(alert, nullptr);
    Handle<TCGameSuccessAlert> open(alert);
    Object& root = alert->GetObject();
    for (const char* hidden : {"Container/RewardAnimation", "Container/Bonus/BonusCoin", "Container/Bonus/BonusStar",
                               "Container/Bonus/BonusTulip", "Container/VideoButton"}) {
        EXPECT_FALSE(root.Find(hidden)->ActiveInHierarchy()) << hidden;
    }
    EXPECT_TRUE(root.Find("Container/KeyReward")->ActiveInHierarchy());
    ASSERT_GT(alert->ShownEnergy(), 0);
    EXPECT_TRUE(root.Find("Container/Bonus/BonusEnergy")->ActiveInHierarchy());
    int landed = 0;
    alert->OnEnergyLanded.Add(alert, [&landed](int amount) { landed += amount; });
    bool gone = false;
    alert->OnGameSuccessAlertDidDismiss.Add(alert, [&gone] { gone = true; });
    alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    Seconds(TCGameSuccessAlert::kShownAt - 0.08f);
    alert->OnAlertClicked();  // too early
    Seconds(0.16f);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->IsDidShow());
    EXPECT_FALSE(open->IsDismissing());
    open->OnAlertClicked();
    Seconds(TCGameSuccessAlert::kDismissedAt - 0.1f);
    EXPECT_FALSE(gone);
    EXPECT_EQ(landed, open->ShownEnergy());
    Seconds(0.2f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(User().CoinData()->Coins(), coins);
}

// The counters along the top end before the running collect event's bar in the middle begins.
TEST_F(TreasureChallengeTest, TheCountersKeepClearOfTheCollectEventsBar) {
    const double now = VTDate::Timestamp();
    User().CollectEventData()->ActiveNewCollectEvent(events::CollectEventType::Bowknot, now, now + 6 * 86400.0);
    TreasureChallengeScene& scene = EnterScene();
    Seconds(0.5f);
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_NE(hud, nullptr);
    VTButton* bar = hud->FeatureButton(MainButtonTag::CollectEvent);
    ASSERT_NE(bar, nullptr);
    Object& screen = hud->GetObject();
    const Rect barBox = BoxIn(bar->GetObject(), screen);
    for (const char* counter : {"TopUI/LifePanel", "TopUI/CoinPanel"}) {
        Object* panel = screen.Find(counter);
        ASSERT_NE(panel, nullptr) << counter;
        EXPECT_FALSE(Overlap(BoxIn(*panel, screen), barBox)) << counter << " " << BoxIn(*panel, screen);
    }
    EXPECT_FALSE(
        Overlap(BoxIn(*screen.Find("TopUI/LifePanel"), screen), BoxIn(*screen.Find("TopUI/CoinPanel"), screen)));
}

// While the treasure challenge runs for a limited time the room's bottom row holds its button too: the merge button
// moves 190 left of it, onto the promote button's place, and the promote button stands right of the treasure button
// instead; the key stands level with them.
TEST_F(TreasureChallengeTest, TheRoomsBottomRowKeepsItsButtonsApartBesideTheTreasureButton) {
    PromoteManager promotion(std::string(R"([{"AppID": "games.plum", "UrlScheme": "plum", "Image": "plumbook"}])"));
    PromoteManager::SetInstance(&promotion);
    User().SetUnlockedLevelID(LevelConstant::MaxLevelCount);  // new levels came: the challenge runs for a while
    Treasure().CheckOpen();
    TestLobby& scene = Enter();
    Seconds(1.0f);
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_NE(hud, nullptr);
    std::vector<VTButton*> row{hud->PromoteButton(), hud->MergeButton(), hud->TreasureButton()};
    const Object* bottom = hud->GetObject().Find("BottomUI");
    ASSERT_NE(bottom, nullptr);
    for (std::size_t i = 0; i < bottom->ChildCount(); ++i) {
        auto* button = bottom->Child(i).Get<VTButton>();
        if (button && std::find(row.begin(), row.end(), button) == row.end()) {
            row.push_back(button);
        }
    }
    Object& screen = hud->GetObject();
    for (std::size_t i = 0; i < row.size(); ++i) {
        ASSERT_NE(row[i], nullptr) << i;
        for (std::size_t j = i + 1; j < row.size() && row[i]->GetObject().ActiveSelf(); ++j) {
            if (row[j] != nullptr && row[j]->GetObject().ActiveSelf()) {
                EXPECT_FALSE(Overlap(BoxIn(row[i]->GetObject(), screen), BoxIn(row[j]->GetObject(), screen)))
                    << row[i]->GetObject().Name() << " " << row[j]->GetObject().Name();
            }
        }
    }
    // The key stands in the row, level with its neighbours, not above it where the room's task buttons are.
    const auto middleY = [&](const Object& object) {
        const Rect box = BoxIn(object, screen);
        return (box.min.y + box.max.y) / 2.0f;
    };
    const Object* key = hud->TreasureButton()->GetObject().Find("NormalImage");
    ASSERT_NE(key, nullptr);
    EXPECT_NEAR(middleY(*key), middleY(hud->MergeButton()->GetObject()), 12.0f);
    // The row is drawn once the lobby's popups have gone; its buttons are placed already.
    EXPECT_TRUE(hud->PromoteButton()->GetObject().ActiveSelf());
    EXPECT_TRUE(hud->TreasureButton()->GetObject().ActiveSelf());
    PromoteManager::SetInstance(nullptr);
}

// In Arabic the vault's key bar reads from the right: the key at its right end, the gold filling leftwards.
TEST_F(TreasureChallengeTest, InArabicTheKeyBarReadsFromTheRight) {
    Treasure().DidAutoShowHelp();
    Treasure().LevelCompleted();
    Treasure().SynBoxPercent();  // one key shown, the chest not yet full
    ASSERT_GT(Treasure().GetBoxData()->KeyNum, 1);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        TreasureChallengeScene& scene = EnterScene();
        ASSERT_NE(scene.TreasureLayer(), nullptr);
        scene.TreasureLayer()->ShowProgress();
        Seconds(1.0f);
        Object& bar = *scene.TreasureLayer()->GetObject().Find("Container/Progress");
        const auto x = [&bar](const char* path) {
            const Rect box = BoxIn(*bar.Find(path), bar);
            return (box.min.x + box.max.x) / 2.0f;
        };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x("KeyIcon") > x("Slider"), arabic) << where;
        EXPECT_EQ(x("Slider/Fill") > x("Slider"), arabic) << where;
        w.world.DestroyAll();
        SetUpCanvas();
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

}  // namespace
}  // namespace lb::test
