/*
 * Follows the life shop from opening to closing: in the lobby, standing alone, and called up by a
 * level's popups. The tests set lives, coins and unlocked level on the user first, open a popup,
 * act through taps or its action methods, and run frames before they look at the result. Purchases
 * go through the fixture's scripted store, where buying places the order and Deliver confirms it.
 * Seconds runs frames for clips and polls, while Clock().Advance moves the time that lives are
 * counted in.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "economy/views/CurrencyPanels.h"
#include "economy_shop/ShopFixture.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/alerts/BuyBoosterAlert.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"
#include "support/LayoutBoxes.h"

namespace lb {
namespace {

using test::TestLobby;

// The room, with the level start popup its play button opens counted.
class StartCountingLobby final : public MainScene {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        // Set before the base class awakes, so the base already sees a room; the main layer with
        // the counters is built after it.
        _sceneType = SceneType::Room;
        MainScene::AwakeWithData(data);
        CreateMainLayer();
    }
    // Replaces the real popup, so a request to start can be counted without a level to show.
    void ShowGameStartAlert() override { ++startPopups; }
    int startPopups = 0;
};

class LifeShop : public test::ShopFixture {
  protected:
    // Takes the lives one at a time from the user; n = 0 leaves them as they are. Tests that need
    // an empty stock spend 5, the full count.
    void SpendLives(int n) {
        for (int i = 0; i < n; ++i) {
            User().LivesData()->Use();
        }
    }
    // Takes the player's way in, through the lobby's life counter. The waits let the lobby settle
    // before the tap and the shop's opening clip end after it. Exactly one life shop must be open
    // afterwards, since One gives null for none and for several.
    LifeShopAlert& OpenFromHud(MainScene& scene) {
        Seconds(0.5f);
        Tap(scene.GetMainLayer()->LifePanel()->GetObject());
        Seconds(1.0f);
        LifeShopAlert* shop = One<LifeShopAlert>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    // A missing part counts as not shown, and so does an active part under an inactive parent.
    static bool Shown(const Object* o) { return o && o->ActiveInHierarchy(); }
    Object* Part(LifeShopAlert& shop, const char* path) { return shop.GetObject().Find(path); }
    // The path must lead to an object that carries a VTText.
    std::string Text(LifeShopAlert& shop, const char* path) { return Part(shop, path)->Get<VTText>()->TextString(); }
    // A plain level as the lobby hands it to its popups.
    std::shared_ptr<GameData> Level() {
        // Read from the source tree, so the directory the tests run in doesn't matter. Each call
        // builds new GameData, so a test that needs two popups to share a level has to keep the
        // pointer.
        std::ifstream in(std::filesystem::path(::lb::SourceTreeDir()) /
                         "tests/data/puzzle_controller/plain_board.json");
        std::stringstream text;
        text << in.rdbuf();
        return LevelLauncher::MakeGameData(std::make_shared<LevelCfg>(1, text.str(), LevelType::Main));
    }
};

TEST_F(LifeShop, ShortOfCoinsTheRefillOpensTheCoinShopAndPaysOnceBought) {
    SpendLives(5);
    // One coin below the price of 900, the closest balance that still can't pay.
    User().CoinData()->Add(899, false);
    TestLobby& scene = Enter();
    LifeShopAlert& shop = OpenFromHud(scene);
    EXPECT_EQ(shop.PayScene(), TAPayScene::MainLifeStore);
    EXPECT_EQ(shop.CurrentState(), LifeShopAlert::State::Refilling);
    EXPECT_EQ(Text(shop, "Container/RefillButton/Refill/CoinCount"), CoinsText(900));
    int refills = 0;
    shop.OnLifeShopAlertDidRefill.Add(&scene, [&] { ++refills; });

    // The first try takes nothing: it opens the coin shop inside the life shop and leaves 899
    // coins and no lives.
    shop.RefillAction();
    Seconds(1.0f);
    ASSERT_NE(shop.OpenCoinShop(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), 899);
    EXPECT_EQ(User().LivesData()->Lives(), 0);

    TapBuy(*RowOf(*shop.OpenCoinShop(), IAPProductID::Coins_1));
    // The order adds 1200 coins. The coin shop closes by itself and the purchase result takes its
    // place, which the back key then closes.
    Deliver("loftbook.coins_1");
    Seconds(1.0f);
    EXPECT_EQ(shop.OpenCoinShop(), nullptr);
    ASSERT_NE(shop.OpenPurchaseAlert(), nullptr);
    Back();
    Seconds(1.0f);
    EXPECT_EQ(shop.OpenPurchaseAlert(), nullptr);
    // 899 + 1200 = 2099, on the counter too once the result popup is gone.
    EXPECT_EQ(User().CoinData()->DisplayCount(), 2099);

    // Coming back from the coin shop doesn't refill by itself; the player has to ask again.
    shop.RefillAction();
    shop.RefillAction();  // the closing shop refills once
    Seconds(1.0f);
    EXPECT_EQ(refills, 1);
    ASSERT_EQ(_analytics->Count(TAManager::TA_EVENT_COINS_CONSUME), 1);
    EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_CONSUME, "consume_scene"), 1);
    EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_CONSUME, "coins"), 900);
    // 2099 - 900 = 1199. Paying for both calls would have left 299.
    EXPECT_EQ(User().CoinData()->Coins(), 1199);
    EXPECT_EQ(User().LivesData()->Lives(), 5);
    EXPECT_TRUE(All<LifeShopAlert>().empty());
    EXPECT_EQ(User().CoinData()->DisplayCount(), 1199);
    // With both shops closed, no registration with the purchase manager is left behind.
    EXPECT_FALSE(_manager->IsRegistered());
}

TEST_F(LifeShop, LaysOutEachStateAndCountsDownInRealTime) {
    struct Case {
        int spent;
        int unlimitedMinutes;
        LifeShopAlert::State state;
        std::string life;
        std::string time;  // empty: the clock is hidden
        bool refill;
        bool play;
    };
    // A life takes 30 minutes and the clock moves 30 s before the shop opens, so the first case
    // reads 30:00 - 0:30 = 29:30. The unlimited case has 120 minutes, which leaves 1:59:30, and
    // shows the infinity sign although two ordinary lives remain. Hours appear in the text just
    // for the longer time.
    for (const Case& c : {Case{5, 0, LifeShopAlert::State::Refilling, "0", "29:30", true, false},
                          Case{0, 0, LifeShopAlert::State::Full, "5", "", false, true},
                          Case{3, 120, LifeShopAlert::State::Unlimited, "\u221E", "01:59:30", false, true}}) {
        SCOPED_TRACE(c.life);
        SpendLives(c.spent);
        if (c.unlimitedMinutes > 0) {
            User().LivesData()->AddUnlimited(c.unlimitedMinutes, false);
        }
        // Moved before the shop is created, so its first text already has to take the passed time
        // into account.
        Clock().Advance(30);
        LifeShopAlert* shop = LifeShopAlert::Create(TAPayScene::OutOfLives);
        ASSERT_NE(shop, nullptr);
        shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Seconds(0.6f);
        EXPECT_EQ(shop->CurrentState(), c.state);
        EXPECT_EQ(Text(*shop, "Container/LifeIcon/LifeLabel"), c.life);
        EXPECT_EQ(Shown(Part(*shop, "Container/Info/TimeLabel")), !c.time.empty());
        if (!c.time.empty()) {
            EXPECT_EQ(Text(*shop, "Container/Info/TimeLabel"), c.time);
        }
        // The countdown runs exactly when a time is on show; a full shop has nothing to count.
        EXPECT_EQ(shop->IsCountingDown(), !c.time.empty());
        EXPECT_EQ(Shown(Part(*shop, "Container/RefillButton")), c.refill);
        EXPECT_EQ(Shown(Part(*shop, "Container/PlayButton")), c.play);
        EXPECT_FALSE(Shown(Part(*shop, "Container/VideoButton")));  // no videos without the ad service
        // The coins are for refilling only.
        EXPECT_EQ(Shown(Part(*shop, "TopUI/CoinPanel")), c.refill);
        EXPECT_EQ(Text(*shop, "UnlimitedLivesPanel/BuyButton/PriceLabel"), "$1.99");
        // The button stands on the sheet's paper (inside the frame's rim: 38 at the sides, 40 at the top, 44 at
        // the foot), below the texts, and the sheet above the unlimited lives under it.
        const Object& container = *Part(*shop, "Container");
        // All boxes are measured in the container's space, so they can be compared directly
        // whatever the popup's scale or place on the screen.
        const Rect sheet = test::BoxIn(container, container);
        const Rect button =
            test::BoxIn(*Part(*shop, c.refill ? "Container/RefillButton" : "Container/PlayButton"), container);
        // The insets go side, foot, side, top. The button checked is the one this state shows.
        EXPECT_TRUE(test::Inside(button, test::Inset(sheet, 38, 44, 38, 40))) << button << " in " << sheet;
        // A full shop hides the clock, so there the info text is the lowest one above the button.
        const Rect info = test::BoxIn(
            *Part(*shop, c.time.empty() ? "Container/Info/InfoLabel" : "Container/Info/TimeLabel"), container);
        // A gap of zero means the two just touch, which still passes; a negative one would be an
        // overlap.
        EXPECT_GE(test::GapAbove(button, info), 0.0f) << button << " under " << info;
        EXPECT_GE(test::GapAbove(test::BoxIn(*Part(*shop, "UnlimitedLivesPanel"), container), sheet), 0.0f);
        shop->Dismiss();
        Seconds(1.0f);
        // The next case spends from five lives again; without this the full case would start with
        // none.
        User().LivesData()->Refill(false);
        User().LivesData()->ClearTempDisplay();
    }
}

TEST_F(LifeShop, TheLastLifeComingBackSwitchesToPlay) {
    SpendLives(1);
    LifeShopAlert* shop = LifeShopAlert::Create(TAPayScene::OutOfLives);
    ASSERT_NE(shop, nullptr);
    shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    Seconds(0.6f);
    EXPECT_EQ(shop->CurrentState(), LifeShopAlert::State::Refilling);
    // 1800 s is the 30 minutes one life takes, and one life is all that is missing.
    Clock().Advance(1800);
    // Nobody tells the shop about the new life. It has to find out while its countdown runs, for
    // which a little over a second of frames is enough.
    Seconds(1.1f);
    EXPECT_EQ(shop->CurrentState(), LifeShopAlert::State::Full);
    EXPECT_FALSE(shop->IsCountingDown());
    EXPECT_EQ(Text(*shop, "Container/LifeIcon/LifeLabel"), "5");
}

TEST_F(LifeShop, AWatchedVideoGivesOneLifeAndAFullShopOffersPlay) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    // The videos are tied to the unlocked level; with the ad manager in place this makes the
    // shop's video button available.
    User().SetUnlockedLevelID(30);
    // One life short, so the single life a video gives fills the stock and changes the shop's
    // state as well.
    SpendLives(1);
    LifeShopAlert* shop = LifeShopAlert::Create(TAPayScene::OutOfLives);
    ASSERT_NE(shop, nullptr);
    shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    rig.RunWith(w.world, 2.0);  // a video loads meanwhile
    auto* video = Part(*shop, "Container/VideoButton")->Get<LifeVideoButton>();
    ASSERT_TRUE(Shown(&video->GetObject()));
    EXPECT_TRUE(video->IsEnabled());
    shop->VideoAction();
    Back();  // taken while the video plays
    // The back key must not reach the shop under a running video, or the shop would be closing
    // when the reward arrives.
    EXPECT_FALSE(shop->IsDismissing());
    // The ad network reports the video as watched to the end. The frames after it carry the answer
    // to the shop, which gives the life.
    rig.network->Finish(true);
    rig.RunWith(w.world, 0.5);
    EXPECT_EQ(User().LivesData()->Lives(), 5);
    EXPECT_EQ(User().AdData()->LifeStoreVideoAdData()->WatchedCount(), 1);
    ASSERT_EQ(_analytics->Count(TAManager::TA_EVENT_VIDEO_COMPLETED), 1);
    EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_VIDEO_COMPLETED, "video_scene"), 4);
    EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_VIDEO_COMPLETED, "today_completed"), 1);
    EXPECT_EQ(shop->CurrentState(), LifeShopAlert::State::Full);
    // A full stock has no use for another video, so its button makes way for play.
    EXPECT_FALSE(Shown(&video->GetObject()));
    EXPECT_TRUE(Shown(Part(*shop, "Container/PlayButton")));
    shop->Dismiss();
    // The shop is gone before the ad manager is taken away, and the manager is detached before the
    // rig that owns it.
    rig.RunWith(w.world, 1.0);
    AdManager::SetInstance(nullptr);
}

TEST_F(LifeShop, PlayInTheLobbysShopOpensTheStartPopupAfterItCloses) {
    // Placed before the lobby component is added, so that the scene finds its parameter when it
    // awakes.
    VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    auto& scene = w.world.CreateObject("Lobby").Add<StartCountingLobby>();
    scene.AutoPopupDidFinished();
    LifeShopAlert& shop = OpenFromHud(scene);
    EXPECT_EQ(shop.CurrentState(), LifeShopAlert::State::Full);
    Tap(*Part(shop, "Container/PlayButton"));
    EXPECT_TRUE(shop.DidClickPlay());
    // The tap is just remembered at first. The start popup is asked for when the shop has closed,
    // so the two never stand on top of each other.
    EXPECT_EQ(scene.startPopups, 0);
    Seconds(1.0f);
    EXPECT_EQ(scene.startPopups, 1);
    EXPECT_TRUE(All<LifeShopAlert>().empty());
}

TEST_F(LifeShop, ALevelsPopupsOpenTheShopsTheyNeed) {
    // The booster popups draw from this atlas, which the fixture doesn't load.
    assets.Atlases().Load("Common/BoosterButton.png");
    Object* alerts = w.world.Find("UICanvas/GameAlert");
    // Kept for the whole test: the start popup and the booster popup work on the same level, and
    // its paid total is read at the end.
    auto level = Level();

    // No lives: the start popup hides under the life shop and comes back when it closes.
    SpendLives(5);
    GameStartAlert* start = GameStartAlert::Create(level);
    ASSERT_NE(start, nullptr);
    int played = 0;
    // Counts real starts. It has to stay at zero, since closing the life shop without a life must
    // not start the level.
    start->OnGameStartAlertDidPlay.Add(&start->GetObject(), [&](std::shared_ptr<GameData>) { ++played; });
    start->ShowInNode(alerts, AlertAnimation::ScaleUp);
    Seconds(0.6f);
    start->PlayAction();
    Seconds(1.0f);
    LifeShopAlert* lifeShop = One<LifeShopAlert>();
    ASSERT_NE(lifeShop, nullptr);
    EXPECT_EQ(lifeShop->PayScene(), TAPayScene::OutOfLives);
    // Hidden and not destroyed, so the pointer stays good and the same popup can come back.
    EXPECT_FALSE(start->GetObject().ActiveSelf());
    // Closed without buying, so the lives are still at zero when the start popup returns.
    lifeShop->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_TRUE(start->GetObject().ActiveSelf());
    EXPECT_EQ(played, 0);
    start->Dismiss();
    Seconds(1.0f);

    // Short of coins for three boosters: the coin shop is pushed over the purchase popup; buying adds to the
    // level's paid total and the result shows above the popup once it is back.
    BuyBoosterAlert* buy = BuyBoosterAlert::Create(BoosterType::Hammer, level);
    ASSERT_NE(buy, nullptr);
    buy->ShowInNode(alerts, AlertAnimation::ScaleUp);
    Seconds(0.6f);
    // No coins were added in this test, so the purchase can't be paid and leads to the coin shop.
    buy->BuyAction();
    Seconds(1.0f);
    CoinShopAlert* coinShop = One<CoinShopAlert>();
    ASSERT_NE(coinShop, nullptr);
    EXPECT_EQ(coinShop->PayScene(), TAPayScene::BuyGameBooster);
    TapBuy(*RowOf(*coinShop, IAPProductID::Coins_1));
    Deliver("loftbook.coins_1");
    Seconds(1.0f);
    EXPECT_TRUE(All<CoinShopAlert>().empty());
    EXPECT_TRUE(buy->GetObject().ActiveSelf());
    // The level started with nothing paid, so the total is the price of this one pack.
    EXPECT_FLOAT_EQ(level->PaidInUSD, 0.99f);
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    // Both popups hang under the same parent, where the later sibling is drawn on top.
    EXPECT_GT(result->GetObject().SiblingIndex(), buy->GetObject().SiblingIndex());
    EXPECT_EQ(User().GetBoosterWithType(BoosterType::Hammer)->Count(), 0);  // nothing bought automatically
}

// A popup with a coin counter of its own (the life shop, a level's continue offer) slides it away while the coin
// shop opened inside it shows the shop's counter, and back when the shop closes: one counter at a time.
TEST_F(LifeShop, TheCoinShopInsideAPopupTakesThePlaceOfThatPopupsCoinCounter) {
    Object* canvas = w.world.Find("UICanvas");
    Object* alerts = w.world.Find("UICanvas/GameAlert");
    ASSERT_NE(canvas, nullptr);
    // The visible area in the canvas's own space, the same one the counters' boxes are measured in
    // below.
    const Rect screen = canvas->LocalRect();
    // Being active isn't enough: a counter that has slid away can still be active outside the
    // screen, so its box must also meet the screen's. A popup without a counter gives false.
    auto onScreen = [&](VTAlertBase& host) {
        Object* coins = host.GetObject().Find("TopUI/CoinPanel");
        return coins && coins->ActiveInHierarchy() && test::Overlap(test::BoxIn(*coins, *canvas), screen);
    };
    // Without lives the shop is in its refilling state, the one that shows a coin counter. Ten
    // coins pay for neither offer, so both hosts end up opening the coin shop.
    SpendLives(5);
    User().CoinData()->Add(10, false);
    TestLobby& scene = Enter();
    LifeShopAlert& lifeShop = OpenFromHud(scene);
    // Created early so the table below can point to it, but shown by its own buy step, after the
    // life shop has been dismissed.
    PlayOnAlert* playOn = PlayOnAlert::Create(Level(), 1);
    ASSERT_NE(playOn, nullptr);
    struct Host {
        const char* name;
        VTAlertBase* alert;
        // Does whatever leads from this host to the coin shop, including showing the host if it
        // isn't up yet.
        std::function<void()> buy;
    };
    for (const Host& host : {Host{"life shop", &lifeShop, [&] { lifeShop.RefillAction(); }},
                             Host{"continue offer", playOn, [&] {
                                      playOn->ShowInNode(alerts, AlertAnimation::ScaleUp);
                                      Seconds(1.0f);
                                      playOn->PlayOnAction();
                                  }}}) {
        SCOPED_TRACE(host.name);
        host.buy();
        Seconds(1.0f);
        CoinShopAlert* coinShop = One<CoinShopAlert>();
        ASSERT_NE(coinShop, nullptr);
        EXPECT_FALSE(onScreen(*host.alert));
        Object* own = coinShop->GetObject().Find("TopUI/CoinPanel");
        ASSERT_NE(own, nullptr);
        // The counter that replaced the host's is the coin shop's own, and it has arrived on the
        // screen.
        EXPECT_TRUE(test::Overlap(test::BoxIn(*own, *canvas), screen));
        coinShop->CloseButtonAction();
        Seconds(1.0f);
        EXPECT_TRUE(All<CoinShopAlert>().empty());
        // The host's counter is back once the coin shop has closed, with the host itself still
        // open.
        EXPECT_TRUE(onScreen(*host.alert));
        // Taken down before the next round, so that two hosts are never open together.
        host.alert->Dismiss();
        Seconds(1.0f);
    }
}

}  // namespace
}  // namespace lb
