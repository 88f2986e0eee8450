// The magic challenge as a player meets it: the room lobby's start popup and button, the challenge's own scene
// with its map, lives and boxes, and its life shop.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "data/config/DataConfig.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/ShopRows.h"
#include "engine/assets/Assets.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/magic/lobby/MCChallengeLayer.h"
#include "events/challenges/magic/lobby/MCLevelAlerts.h"
#include "events/challenges/magic/lobby/MCLifeShopAlert.h"
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"
#include "events/challenges/magic/lobby/MagicChallengeScene.h"
#include "framework/pools/PrefabFile.h"
#include "framework/scenes/GameSceneManager.h"
#include "lobby/LobbyFixture.h"
#include "puzzle/level/alerts/GameFailAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "support/LayoutBoxes.h"
#include "support/ProblemCounter.h"

namespace lb::test {
namespace {

using events::MagicChallengeData;

constexpr double kThursday10 = 1767866400.0;  // 2026-01-08 10:00 UTC, a Thursday

class MagicChallengeTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        RegisterFeatureRecords(User(), *DataConfig::Instance());
        assets.Atlases().Load(MCChallengeLayer::kAtlas);
        Clock().SetUtc(kThursday10);
        User().SetUnlockedLevelID(101);
        PassEarlierUnlocks();
    }
    MagicChallengeData& Magic() { return *User().MagicChallengeData(); }
    // An opened challenge, as the room lobby's set-up opens it.
    MagicChallengeData& Open() {
        Magic().CheckActive();
        EXPECT_TRUE(Magic().IsActive());
        return Magic();
    }
    MagicChallengeScene& EnterChallenge() {
        // The lobby fixture's own canvas gives way to the scene's.
        if (Object* canvas = w.world.Find(MainScene::kUICanvas, true)) {
            canvas->DestroyNow();
        }
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMagicChallenge>(MainSource::Room));
        Object* built = TemplateLoader::Instance().Instantiate(MagicChallengeScene::kTemplate, w.world);
        EXPECT_NE(built, nullptr);
        MagicChallengeScene* scene = built ? built->Get<MagicChallengeScene>() : nullptr;
        EXPECT_NE(scene, nullptr);
        scene->TransitionDidFinish();
        return *scene;
    }
};

TEST_F(MagicChallengeTest, TheRoomLobbyAnnouncesANewChallengeOnceAndPlayLeadsIn) {
    Open();
    TestLobby& room = Enter();
    Seconds(1.0f);
    MCStartAlert* start = Showing<MCStartAlert>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(Magic().CheckShowStart());  // cleared before it shows
    EXPECT_EQ(MCStartAlert::GetRemainSeconds(), 4 * 86400 - 10 * 3600);
    Seconds(0.6f);
    start->PlayAction();
    Seconds(0.6f);
    EXPECT_TRUE(room.IsLeaving());
    ASSERT_NE(room.GetMainLayer(), nullptr);
    EXPECT_NE(room.GetMainLayer()->FeatureButton(MainButtonTag::MagicChallenge), nullptr);
}

TEST_F(MagicChallengeTest, AChallengeWhoseWindowRanOutEndsInTheLobby) {
    Open();
    Magic().DidShowStart();
    Clock().SetUtc(kThursday10 + 4 * 86400);  // Monday
    Enter();
    Seconds(2.5f);
    MCEndAlert* end = Showing<MCEndAlert>();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(Magic().IsFinished());
    // Its OK button closes it, as its close button does.
    Object* ok = end->Container()->GetObject().Find("OkButton");
    ASSERT_NE(ok, nullptr);
    Tap(*ok);
    Seconds(1.0f);
    EXPECT_EQ(Showing<MCEndAlert>(), nullptr);
}

TEST_F(MagicChallengeTest, TheSceneShowsHelpOnceThenGrowsTheFlowerAndOpensTheReachedBox) {
    Open();
    Magic().DidShowStart();
    MagicChallengeScene& scene = EnterChallenge();
    MCChallengeLayer* map = scene.ChallengeLayer();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Crystalballs().size(), 8u);
    EXPECT_EQ(map->GiftBoxes().size(), 3u);
    Seconds(0.5f);
    MCHelpAlert* help = Showing<MCHelpAlert>();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(Magic().CheckShowHelp());
    Seconds(1.5f);
    help->Dismiss();
    Seconds(1.0f);

    // Three wins, back in the scene: the third ball flies into the flower, then box 1 opens.
    Magic().LevelCompleted();
    Magic().LevelCompleted();
    Magic().SynLevel();
    Magic().LevelCompleted();  // shown level 3, record at level 4
    w.world.DestroyAll();
    SetUpCanvas();
    MagicChallengeScene& back = EnterChallenge();
    Seconds(0.3f);
    EXPECT_EQ(Magic().CurrentDisplayLevelID(), 4);
    Seconds(1.5f);
    const int coins = User().CoinData()->Coins();
    MCRewardAlert* box = Showing<MCRewardAlert>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(back.ChallengeLayer()->GiftBoxes().count(1), 0u);
    Seconds(2.0f);
    box->ClaimRewards();
    EXPECT_FALSE(Magic().CanClaimReward(1));
    EXPECT_EQ(User().CoinData()->Coins(), coins + 300);
    // The landed coins release the counter: nothing of the grant is still held back.
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());
}

TEST_F(MagicChallengeTest, TheLastLifeSendsTheMapBackAndTheShopOpensByItself) {
    Open();
    Magic().DidShowStart();
    Magic().DidShowHelp();
    for (int i = 0; i < 4; ++i) {
        Magic().LevelCompleted();
    }
    Magic().SynLevel();
    for (int i = 0; i < 3; ++i) {
        Magic().LevelFail();
    }
    EnterChallenge();
    Seconds(0.5f);
    MCLifeShopAlert* shop = Showing<MCLifeShopAlert>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Magic().CurrentDisplayLevelID(), 1);
    ASSERT_NE(shop->TimerText(), nullptr);
    EXPECT_EQ(shop->TimerText()->TextString(), "05:00:00");
    ASSERT_NE(shop->Progress(), nullptr);
    ASSERT_NE(shop->Progress()->Label(), nullptr);
    EXPECT_EQ(shop->Progress()->Label()->TextString(), "0|3");
}

// The last box pays and ends the challenge even when its popup cannot be built: the end popup follows, and the
// chain does not come back to the box.
TEST_F(MagicChallengeTest, TheLastBoxEndsTheChallengeWithoutItsPopup) {
    Open();
    Magic().DidShowStart();
    Magic().DidShowHelp();
    for (int i = 0; i < 8; ++i) {
        Magic().LevelCompleted();
    }
    Magic().SynLevel();
    Magic().ClaimReward(1);
    Magic().ClaimReward(2);
    ASSERT_EQ(Magic().GetRewardID(), 3);
    const int coins = User().CoinData()->Coins();
    TemplateLoader withoutBoxPopup([](std::string_view address) -> std::optional<std::string> {
        if (address == MCRewardAlert::kAddress || !Assets::Instance().Exists(address)) {
            return std::nullopt;
        }
        return Assets::Instance().LoadText(address);
    });
    TemplateLoader::SetInstance(&withoutBoxPopup);
    EnterChallenge();
    const int reports = CountProblems([&] { Seconds(1.0f); });
    TemplateLoader::SetInstance(&loader);
    EXPECT_GT(reports, 0);  // the missing popup, reported
    EXPECT_FALSE(Magic().CanClaimReward(3));
    EXPECT_GT(User().CoinData()->Coins(), coins);
    EXPECT_TRUE(Magic().IsFinished());
    Seconds(1.5f);
    EXPECT_NE(Showing<MCEndAlert>(), nullptr);
}

// The coin refill: 1000 coins leave 100 and three lives; with the lives already back (their timer ran out
// behind a video) nothing is charged.
TEST_F(MagicChallengeTest, TheCoinRefillChargesOnlyWhileNoLifeIsLeft) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Magic().LevelFail();
    }
    User().CoinData()->Add(1000 - User().CoinData()->Coins(), false);
    MCLifeShopAlert* shop = MCLifeShopAlert::Create(w.world);
    ASSERT_NE(shop, nullptr);
    shop->ShowInNode(&w.world.Find("UICanvas/GameAlert", true)->GetOrAdd<VTNode>());
    Seconds(0.6f);
    // The price is in coins, with the coin sign and not a dollar.
    auto* price = shop->GetObject().Find("Container/CoinLifePanel/Button/Coin")->Get<VTText>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->TextString(), CoinsText(900));
    EXPECT_EQ(price->TextString().find('$'), std::string::npos);
    shop->RefillAction();
    EXPECT_EQ(User().CoinData()->Coins(), 100);
    EXPECT_EQ(Magic().CurrentLife(), 3);

    for (int i = 0; i < 3; ++i) {
        Magic().LevelFail();
    }
    MCLifeShopAlert* again = MCLifeShopAlert::Create(w.world);
    ASSERT_NE(again, nullptr);
    again->ShowInNode(&w.world.Find("UICanvas/GameAlert", true)->GetOrAdd<VTNode>());
    Seconds(0.6f);
    Clock().Advance(18000);
    User().CoinData()->Add(900, false);
    again->RefillAction();
    EXPECT_EQ(User().CoinData()->Coins(), 1000);
    EXPECT_EQ(Magic().CurrentLife(), 3);
    EXPECT_TRUE(again->IsDismissing());
}

// The map's level points and their crystal balls stand between the scene's side columns of buttons.
TEST_F(MagicChallengeTest, TheMapKeepsClearOfTheSideColumns) {
    Open();
    Magic().DidShowStart();
    Magic().DidShowHelp();
    MagicChallengeScene& scene = EnterChallenge();
    Seconds(0.5f);
    MainLayer* hud = scene.GetMainLayer();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(scene.ChallengeLayer(), nullptr);
    Object& screen = hud->GetObject();
    const float left = BoxIn(hud->LeftUI()->GetObject(), screen).max.x;
    const float right = BoxIn(hud->RightUI()->GetObject(), screen).min.x;
    Object& map = scene.ChallengeLayer()->GetObject();
    int checked = 0;
    for (const char* group : {"Container/LevelPoints", "Container/LevelCrystalballs"}) {
        Object* parts = map.Find(group);
        ASSERT_NE(parts, nullptr) << group;
        for (std::size_t i = 0; i < parts->ChildCount(); ++i) {
            const Rect box = BoxIn(parts->Child(i), screen);
            EXPECT_GE(box.min.x, left) << parts->Child(i).Name() << " " << box;
            EXPECT_LE(box.max.x, right) << parts->Child(i).Name() << " " << box;
            ++checked;
        }
    }
    EXPECT_GT(checked, 8);
    // The reward boxes stand beside the level points, not on them.
    Object* points = map.Find("Container/LevelPoints");
    ASSERT_FALSE(scene.ChallengeLayer()->GiftBoxes().empty());
    for (const auto& [id, box] : scene.ChallengeLayer()->GiftBoxes()) {
        ASSERT_TRUE(box) << id;
        for (std::size_t i = 0; i < points->ChildCount(); ++i) {
            EXPECT_FALSE(Overlap(BoxIn(box->GetObject(), screen), BoxIn(points->Child(i), screen)))
                << "box " << id << " on " << points->Child(i).Name();
        }
    }
}

// A challenge level's start and fail popups show the challenge's bar as the language reads: in Arabic it fills
// from the right end and each box stands at its level counted from there.
TEST_F(MagicChallengeTest, InArabicTheLevelPopupsBarFillsFromTheRight) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Magic().LevelCompleted();  // at level 4: three eighths of the bar, box 1 reached
    }
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        for (bool fail : {false, true}) {
            auto game = LevelLauncher::MakeGameData(LevelLauncher::MagicChallengeLevel());
            ASSERT_NE(game, nullptr);
            VTAlertBase* alert = fail ? static_cast<VTAlertBase*>(
                                            GameFailAlert::CreateAt("Alert/GameFailAlert/GameFailAlertMC.prefab", game))
                                      : MCGameStartAlert::Create(game);
            ASSERT_NE(alert, nullptr);
            alert->ShowInNode(&w.world.CreateObject("Popups"), AlertAnimation::None);
            Frames(2);
            Object* bar = alert->GetObject().Find("Container/MCProgress");
            ASSERT_NE(bar, nullptr);
            const auto x = [bar](const char* path) {
                const Rect box = BoxIn(*bar->Find(path), *bar);
                return (box.min.x + box.max.x) / 2.0f;
            };
            const std::string where = std::string(arabic ? "Ar " : "En ") + (fail ? "fail" : "start");
            EXPECT_EQ(x("Slider/Fill") > x("Slider"), arabic) << where;
            EXPECT_EQ(x("GiftNode_1") > x("Slider"), arabic) << where;
            EXPECT_EQ(x("GiftNode_1") > x("GiftNode_3"), arabic) << where;
            alert->GetObject().Destroy();
            Frames(1);
        }
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// In Arabic the life shop's coin counter reads as the garden's: its coin at the right end, its plus at the left.
TEST_F(MagicChallengeTest, InArabicTheLifeShopsCounterReadsFromTheRight) {
    Open();
    for (int i = 0; i < 3; ++i) {
        Magic().LevelFail();
    }
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        MCLifeShopAlert* shop = MCLifeShopAlert::Create(w.world);
        ASSERT_NE(shop, nullptr);
        shop->ShowInNode(&w.world.Find("UICanvas/GameAlert", true)->GetOrAdd<VTNode>());
        Seconds(0.6f);
        Object* counter = shop->GetObject().Find("TopUI/CoinPanel");
        ASSERT_NE(counter, nullptr);
        const auto x = [counter](const char* path) {
            const Rect box = BoxIn(*counter->Find(path), *counter);
            return (box.min.x + box.max.x) / 2.0f;
        };
        EXPECT_EQ(x("Icon") > x("CountLabel"), arabic) << (arabic ? "Ar" : "En");
        EXPECT_EQ(x("AddIcon") < x("CountLabel"), arabic) << (arabic ? "Ar" : "En");
        shop->GetObject().Destroy();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// The popup of a lost level shows the hats still left over June: the one this loss took hops off, then the row
// stays with the hats owned and the lost ones grey.
TEST_F(MagicChallengeTest, TheFailPopupShowsTheHatsLeft) {
    Open();
    for (const auto& [losses, show, idle] : {std::tuple{1, "Show_2", "Idle2"}, std::tuple{2, "Show_3", "Idle3"}}) {
        Magic().Refill();
        for (int i = 0; i < losses; ++i) {
            Magic().LevelFail();
        }
        auto game = LevelLauncher::MakeGameData(LevelLauncher::MagicChallengeLevel());
        ASSERT_NE(game, nullptr);
        VTAlertBase* alert = GameFailAlert::CreateAt(AlertPrefabAddress(AlertType::MCGameFail), game);
        ASSERT_NE(alert, nullptr);
        alert->ShowInNode(&w.world.Find("UICanvas/GameAlert", true)->GetOrAdd<VTNode>());
        Frames(2);
        Object* hats = alert->GetObject().Find("AlertRoleNode/Animation");
        ASSERT_NE(hats, nullptr);
        auto* skeleton = hats->Get<Skeleton>();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->CurrentClip(), show) << losses;
        Seconds(1.5f);
        EXPECT_EQ(skeleton->CurrentClip(), idle) << losses;
        EXPECT_TRUE(skeleton->IsLooping()) << losses;
        alert->GetObject().Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace lb::test
