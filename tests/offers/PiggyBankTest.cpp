#include <gtest/gtest.h>

#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/OfferRows.h"
#include "economy/shop/ShopRows.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/lobby/PiggyBankAlerts.h"
#include "framework/localization/VTLanguage.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/shop/EnergyShopAlert.h"
#include "offers/OffersFixture.h"
#include "rooms/ContentFixture.h"
#include "rooms/alerts/PremiumDecorationAlert.h"
#include "rooms/model/StoryData.h"
#include "services/ads/AdData.h"

namespace lb {
namespace {

using events::PiggyBankData;
using events::PiggyBankState;
using test::TestLobby;
using Tag = MainLayer::ButtonTag;

// Piggies of 200 to 400 coins that take twice a level's coins, as the issue's trial has them.
constexpr const char* kSmallPiggies = R"([
  { "ID": 1, "MinCoins": 200, "MaxCoins": 400, "Multiply": 2, "OFF": 50 },
  { "ID": 2, "MinCoins": 200, "MaxCoins": 400, "Multiply": 2, "OFF": 60 },
  { "ID": 3, "MinCoins": 200, "MaxCoins": 400, "Multiply": 2, "OFF": 65 },
  { "ID": 4, "MinCoins": 200, "MaxCoins": 400, "Multiply": 2, "OFF": 70 }
])";
constexpr int kLevel = 30;

class PiggyBank : public test::OffersFixture {
  protected:
    void SetUp() override {
        test::OffersFixture::SetUp();
        PutConfig("Configs/Game/PiggyBankCfg.json", kSmallPiggies);
        Relaunch();
        assets.Atlases().Load(PBMainAlert::kAtlas);
    }
    PiggyBankData& Piggy() { return *User().PayData()->PiggyBankData(); }
    // A running piggy already presented, holding `coins`.
    void Running(int coins) {
        Piggy().ActivePiggyBank(Config().GetEventConfigs());
        Piggy().DidAutoShow();
        Piggy().AddCurrentCoins(coins);
        Piggy().DidAutoShow();  // a full piggy arms the popup again; this one was seen
    }
    // A won level's saving popup over the lobby's popup layer, played to its end.
    int Win(int coins) {
        auto* alert = PBSaveCoinsAlert::Create(w.world, coins);
        EXPECT_NE(alert, nullptr);
        const int added = alert ? alert->AddCoins() : 0;
        if (alert) {
            Handle<PBSaveCoinsAlert> shown(alert);
            alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
            Seconds(2.0f);
            EXPECT_TRUE(shown && shown->IsDidShow() && !shown->IsDismissing());
            Seconds(1.0f);
            EXPECT_TRUE(!shown || !shown->GetObject().ActiveInHierarchy());  // it closes by itself
        }
        return added;
    }
};

TEST_F(PiggyBank, TemplatesBuildCleanly) {
    for (const char* address : {PBMainAlert::kAddress, PBRewardAlert::kAddress, PBSaveCoinsAlert::kAddress,
                                PBHelpAlert::kAddress, PiggyBankButton::kAddress}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// The minimum in the middle of the bar, the capacity at its end; a row whose capacity is not above its minimum,
// or whose minimum is 0, neither divides by zero nor leaves the bar.
TEST_F(PiggyBank, TheBarPutsTheMinimumInTheMiddleAndSurvivesOddRows) {
    struct Case {
        int coins, min, max;
        float bar;
    };
    for (const Case& c :
         {Case{0, 200, 400, 0.0f}, Case{100, 200, 400, 0.25f}, Case{200, 200, 400, 0.5f}, Case{300, 200, 400, 0.75f},
          Case{400, 200, 400, 1.0f}, Case{900, 200, 400, 1.0f}, Case{300, 300, 300, 0.5f}, Case{400, 300, 300, 1.0f},
          Case{50, 0, 0, 1.0f}, Case{50, 0, 100, 0.75f}}) {
        EXPECT_FLOAT_EQ(PiggyProgress(c.coins, c.min, c.max), c.bar) << c.coins << " " << c.min << " " << c.max;
    }
}

// From the unlock level the HUD starts a piggy: its button without a bubble, and the chain presents it once as
// new (the unlock line and OK, no bar, no discount); OK only closes it.
TEST_F(PiggyBank, TheUnlockLevelStartsAPiggyThatIsPresentedOnceAsNew) {
    TestLobby& scene = EnterAt(kLevel);
    auto* button = dynamic_cast<PiggyBankButton*>(scene.GetMainLayer()->FeatureButton(Tag::PiggyBank));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsBubbleShown());
    PBMainAlert* alert = ChainUntil<PBMainAlert>();
    EXPECT_EQ(Piggy().State(), PiggyBankState::Unlocked);  // presented
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->State(), PiggyBankState::NewPig);
    Object& c = alert->Container()->GetObject();
    EXPECT_FALSE(c.Find("Progress")->ActiveSelf());
    EXPECT_FALSE(c.Find("DiscountNode")->ActiveSelf());
    EXPECT_TRUE(alert->MainButton()->IsOkShown());
    EXPECT_EQ(Text(c, "Info"), "A new piggy bank! Every level you win drops coins into it.");
    alert->BuyAction();
    Seconds(1.0f);
    EXPECT_EQ(One<PBMainAlert>(), nullptr);
    EXPECT_EQ(_orders, 0);
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

// The button's bubble reads as the shop's coin counts do, the coin before the number, or after it in Arabic,
// with the number in plain digits.
TEST_F(PiggyBank, TheButtonsCoinsReadAsTheShopsDoInEachLanguage) {
    Running(250);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        PiggyBankButton* button = PiggyBankButton::Create(w.world);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->IsBubbleShown());
        const std::string sign(kCoinSign);
        EXPECT_EQ(button->CoinsText(), language == VTLanguageType::Arabic ? "250 " + sign : sign + " 250");
        button->GetObject().Destroy();
    }
}

// 40-coin wins put 80 in; buyable after three, full after five (the capacity holds), and a full piggy takes no
// more: the saving is written before the popup animates.
TEST_F(PiggyBank, WinsFillThePiggyUntilItIsFullAndThenSaveNoMore) {
    Running(0);
    std::vector<int> held;
    for (int win = 1; win <= 5; ++win) {
        ASSERT_TRUE(PBSaveCoinsAlert::IsDue(1, false)) << win;
        EXPECT_EQ(Win(40), 80);
        held.push_back(Piggy().CurrentCoins());
        EXPECT_EQ(Piggy().IsPurchasable(), win >= 3) << win;
    }
    EXPECT_EQ(held, (std::vector<int>{80, 160, 240, 320, 400}));
    EXPECT_TRUE(Piggy().IsFull());
    EXPECT_TRUE(Piggy().CanAutoShow());  // full: the lobby presents it again
    EXPECT_FALSE(PBSaveCoinsAlert::IsDue(1, false));
    EXPECT_NE(SavedUser().find("\"2\":400"), std::string::npos);
}

TEST_F(PiggyBank, OnlyMainAndOneShotWinsThatAreNoCoinsLevelsSave) {
    Running(0);
    EXPECT_TRUE(PBSaveCoinsAlert::IsDue(4, false));
    EXPECT_FALSE(PBSaveCoinsAlert::IsDue(1, true));   // the coins level
    EXPECT_FALSE(PBSaveCoinsAlert::IsDue(2, false));  // a treasure-challenge level
    EXPECT_FALSE(PBSaveCoinsAlert::IsDue(3, false));  // a magic-challenge level
    Piggy().DidClaimRewards();
    EXPECT_FALSE(PBSaveCoinsAlert::IsDue(1, false));  // none runs
}

// Below the minimum the buy button shows the tip, a second press hides it; nothing is bought.
TEST_F(PiggyBank, BelowTheMinimumTheBuyButtonTogglesItsTip) {
    Running(120);
    TestLobby& scene = EnterAt(kLevel);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::PiggyBank);
    Seconds(1.0f);
    PBMainAlert* alert = One<PBMainAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->MainButton()->IsPriceShown());
    EXPECT_FLOAT_EQ(alert->Progress(), 0.3f);
    EXPECT_EQ(Text(alert->Container()->GetObject(), "Info"),
              "Win levels to fill it. From 200 coins you can break it open!");
    alert->BuyAction();
    Seconds(0.5f);
    ASSERT_NE(alert->BuyTip(), nullptr);
    EXPECT_TRUE(alert->BuyTip()->IsShown());
    EXPECT_EQ(Text(alert->BuyTip()->GetObject(), "Info"), "Save 200 coins first!");
    alert->BuyAction();
    Seconds(0.5f);
    EXPECT_FALSE(alert->BuyTip()->IsShown());
    EXPECT_FALSE(alert->BuyTip()->GetObject().ActiveSelf());
}

// Bought in the lobby: the payout opens, never the ordinary result; its tap pays the coins once, locks the
// piggy and drops the waiting order; the next lobby starts the next piggy with the next product.
TEST_F(PiggyBank, ABoughtPiggyBreaksOpenPaysOnceAndTheNextLobbyStartsTheNextOne) {
    Running(400);
    TestLobby& scene = EnterAt(kLevel);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::PiggyBank);
    Seconds(1.0f);
    PBMainAlert* alert = One<PBMainAlert>();
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->MainButton()->IsPriceShown());
    EXPECT_EQ(Text(alert->Container()->GetObject(), "Info"), "Your piggy bank is full! Break it to get every coin.");
    const int before = User().CoinData()->Coins();
    alert->BuyAction();
    Deliver("loftbook.piggybank_1");
    Seconds(0.5f);
    EXPECT_EQ(One<PBMainAlert>(), nullptr);
    EXPECT_EQ(One<PurchaseAlert>(), nullptr);
    PBRewardAlert* payout = One<PBRewardAlert>();
    ASSERT_NE(payout, nullptr);
    EXPECT_EQ(payout->ShownCoins(), 400);
    EXPECT_EQ(User().CoinData()->Coins(), before);  // nothing before the tap
    payout->OnAlertClicked();                       // too early: its show is still running
    Seconds(3.0f);
    EXPECT_TRUE(payout->IsDidShow());
    payout->OnAlertClicked();
    payout->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
    EXPECT_EQ(User().CoinData()->DisplayCount(), User().CoinData()->Coins());  // the coins flew and landed
    EXPECT_FALSE(Piggy().IsActive());
    EXPECT_EQ(Pending(), 0u);

    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(kLevel);
    EXPECT_EQ(Piggy().GetActiveProductID(), 42);
}

// Bought, then the game is closed before the tap: the next lobby's chain pays it, once.
TEST_F(PiggyBank, APiggyBoughtButNeverTappedIsPaidByTheNextLobbyOnce) {
    Running(400);
    TestLobby& scene = EnterAt(kLevel);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::PiggyBank);
    Seconds(1.0f);
    One<PBMainAlert>()->BuyAction();
    Deliver("loftbook.piggybank_1");
    const int before = User().CoinData()->Coins();
    w.world.DestroyAll();  // killed
    Restart();
    Connect();
    SetUpCanvas();
    EXPECT_TRUE(Piggy().IsPurchased());
    EnterAt(kLevel);
    PBRewardAlert* payout = ChainUntil<PBRewardAlert>();
    ASSERT_NE(payout, nullptr);
    payout->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(kLevel);
    EXPECT_EQ(ChainUntil<PBRewardAlert>(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
    EXPECT_EQ(Piggy().GetActiveProductID(), 42);
}

// The ordinary purchase result of a piggy product pays nothing; every screen gets the payout popup instead.
TEST_F(PiggyBank, TheOrdinaryResultOfAPiggyPaysNothingAndTheResultIsThePayout) {
    Running(400);
    IAPTransaction bought;
    bought.ProductID = 41;
    Piggy().CompleteTransaction({41, 1, {}});
    const int before = User().CoinData()->Coins();
    PurchaseAlert* plain = PurchaseAlert::Create(bought);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), before);
    VTAlertBase* result = CreatePurchaseResult(bought);
    EXPECT_NE(dynamic_cast<PBRewardAlert*>(result), nullptr);
    bought.ProductID = 1;
    EXPECT_NE(dynamic_cast<PurchaseAlert*>(CreatePurchaseResult(bought)), nullptr);
}

// A piggy product bought while no piggy ran is owed its capacity; the next lobby pays it once.
TEST_F(PiggyBank, APiggyPurchaseThatFoundNoPiggyIsPaidItsCapacityOnce) {
    _manager->Register();  // a screen that sells is open
    Deliver("loftbook.piggybank_2");
    _manager->Unregister();
    ASSERT_EQ(Piggy().OwedPurchases(), (std::vector<int>{42}));
    const int before = User().CoinData()->Coins();
    EnterAt(10);  // below the unlock level: no piggy of its own
    EXPECT_NE(ChainUntil<PurchaseAlert>(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
    EXPECT_TRUE(Piggy().OwedPurchases().empty());
    w.world.DestroyAll();
    SetUpCanvas();
    EnterAt(10);
    EXPECT_EQ(ChainUntil<PurchaseAlert>(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
}

// A piggy product that is not the running piggy's (an order of an earlier piggy the store delivers late) buys
// nothing of this piggy: no payout of its coins, which its tap would not pay; the order is paid its own capacity
// at once, with its ordinary result, and the running piggy keeps its coins.
TEST_F(PiggyBank, AnotherPiggysOrderIsPaidItsCapacityAndLeavesTheRunningPiggyAlone) {
    Running(300);
    TestLobby& scene = EnterAt(kLevel);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::PiggyBank);
    Seconds(1.0f);
    ASSERT_NE(One<PBMainAlert>(), nullptr);
    const int before = User().CoinData()->Coins();
    Deliver("loftbook.piggybank_2");
    Seconds(1.0f);
    EXPECT_EQ(One<PBRewardAlert>(), nullptr);
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ProductID(), static_cast<IAPProductID>(42));
    EXPECT_EQ(User().CoinData()->Coins(), before + 400);
    EXPECT_TRUE(Piggy().OwedPurchases().empty());
    EXPECT_TRUE(Piggy().IsActive());
    EXPECT_FALSE(Piggy().IsPurchased());
    EXPECT_EQ(Piggy().CurrentCoins(), 300);
}

// The popups take no tap until their show has ended: the payout once the piggy has broken open (its steps add up
// to 2.567 s), the help once its fourth tip and the arrow back to the first have come in (1.65 s).
TEST_F(PiggyBank, PopupsTakeTheirFirstTapOnlyOnceTheirShowHasEnded) {
    assets.Atlases().Load(PBRewardAlert::kAtlas);
    Running(400);
    Piggy().CompleteTransaction({41, 1, {}});
    struct Case {
        const char* popup;
        std::function<VTAlertBase*()> make;
        float shownAt;
    };
    const Case cases[] = {
        {"payout", [this] { return static_cast<VTAlertBase*>(PBRewardAlert::Create(w.world)); }, 2.567f},
        {"help", [this] { return static_cast<VTAlertBase*>(PBHelpAlert::Create(w.world)); }, 1.65f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        VTAlertBase* alert = c.make();
        ASSERT_NE(alert, nullptr);
        Handle<VTAlertBase> open(alert);
        alert->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Seconds(c.shownAt - 0.08f);
        ASSERT_TRUE(open);
        EXPECT_FALSE(open->IsDidShow());
        Seconds(0.16f);
        EXPECT_TRUE(open->IsDidShow());
        if (auto* help = dynamic_cast<PBHelpAlert*>(alert)) {
            Object* arrow = help->Container()->GetObject().Find("Arrow_4");
            ASSERT_NE(arrow, nullptr);
            EXPECT_NEAR(arrow->LocalScale().x, 1.0f, 0.02f);  // the way back has come in
        }
        open->OnAlertClicked();
        Seconds(1.0f);
        EXPECT_TRUE(!open || !open->GetObject().ActiveInHierarchy());
    }
}

// Bought in the coin shop that another shop opens inside itself (the premium decoration's, the merge energy
// shop's): the piggy breaks open there in place of the ordinary result, without a flight, and its tap pays the
// saved coins once.
TEST_F(PiggyBank, APiggyBoughtInAShopsOwnCoinShopBreaksOpenThereAndPaysOnce) {
    assets.Atlases().Load(PBRewardAlert::kAtlas);
    StoryConfig story(test::ShippedText);  // the rooms' pieces, for the premium decoration
    StoryConfig::SetInstance(&story);
    struct Case {
        const char* shop;
        std::function<VTAlertBase*()> open;                 // the shop, short of coins
        std::function<CoinShopAlert*(VTAlertBase&)> inner;  // its own coin shop, opened by its buy button
    };
    const Case cases[] = {
        {"premium decoration",
         [this]() -> VTAlertBase* {
             auto room = User().StoryData()->CurrentRoom(StoryBuildingType::Main);
             return room && !room->Slots().empty() ? PremiumDecorationAlert::Create(room->Slots().begin()->second, 2)
                                                   : nullptr;
         },
         [](VTAlertBase& shop) {
             auto& deco = dynamic_cast<PremiumDecorationAlert&>(shop);
             deco.BuyAction();
             return deco.CoinShop();
         }},
        {"energy shop", [] { return static_cast<VTAlertBase*>(merge::EnergyShopAlert::Create()); },
         [this](VTAlertBase& shop) {
             if (auto* record = User().AdData()->MergeEnergyShopData().get(); record && record->IsFirstClaim()) {
                 record->OnDidClaimFree();  // the first fill is free
             }
             auto& energy = dynamic_cast<merge::EnergyShopAlert&>(shop);
             energy.BuyAction();
             return energy.OpenCoinShop();
         }},
    };
    TestLobby& scene = EnterAt(kLevel);
    ChainToEnd(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        Running(400);
        User().CoinData()->Use(User().CoinData()->Coins(), false);
        VTAlertBase* shop = c.open();
        ASSERT_NE(shop, nullptr);
        Handle<VTAlertBase> open(shop);
        scene.ShowGameAlert(shop, false);
        Seconds(1.0f);
        ASSERT_NE(c.inner(*shop), nullptr);
        Seconds(1.0f);
        Deliver("loftbook.piggybank_" + std::to_string(Piggy().GetActiveProductID() - 40));
        Seconds(0.5f);
        EXPECT_EQ(One<PurchaseAlert>(), nullptr);
        PBRewardAlert* payout = One<PBRewardAlert>();
        ASSERT_NE(payout, nullptr);
        ASSERT_TRUE(open);
        EXPECT_TRUE(payout->GetObject().IsChildOf(open->GetObject()));  // over the shop, inside it
        EXPECT_EQ(User().CoinData()->Coins(), 0);
        Seconds(3.0f);
        payout->OnAlertClicked();
        payout->OnAlertClicked();
        Seconds(1.0f);
        EXPECT_EQ(User().CoinData()->Coins(), 400);
        EXPECT_EQ(User().CoinData()->DisplayCount(), 400);  // landed at once: nothing flies in a shop
        EXPECT_FALSE(Piggy().IsActive());
        EXPECT_EQ(Pending(), 0u);
        if (open) {
            open->DismissAlert();
        }
        Seconds(1.0f);
    }
    w.world.DestroyAll();
    StoryConfig::SetInstance(nullptr);
}

// The shop row pins its discount badge on the piggy of its product, each of the ladder in its own place and with
// its own figure (the shipped catalogue once gave every piggy 0, so the badge never showed); a row reloaded after
// the next piggy has started draws that piggy and moves the badge to it.
TEST_F(PiggyBank, TheShopRowMovesItsBadgeToEachPiggyOfTheLadder) {
    assets.Atlases().Load(CoinShopAlert::kAtlas);
    EnterAt(kLevel);
    PiggyBankProductPanel* row = PiggyBankProductPanel::Create(w.world, w.world.Find("UICanvas/GameAlert"));
    ASSERT_NE(row, nullptr);
    Object* badge = row->GetObject().Find("Pig/DiscountNode");
    auto* pig = row->GetObject().Find("Pig")->Get<VTImage>();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(pig, nullptr);
    const struct {
        int product;
        glm::vec2 badge;
        const char* off;
    } ladder[] = {{41, {40.0f, 55.0f}, "50%"},
                  {42, {31.0f, 59.0f}, "60%"},
                  {43, {39.0f, 64.0f}, "65%"},
                  {44, {35.0f, 42.0f}, "70%"}};
    for (const auto& step : ladder) {
        SCOPED_TRACE(step.product);
        if (step.product != 41) {
            Running(400);  // the next piggy of the ladder; the lobby started the first
        }
        ASSERT_EQ(Piggy().GetActiveProductID(), step.product);
        row->Reload();
        EXPECT_EQ(row->Product()->ID(), static_cast<IAPProductID>(step.product));
        EXPECT_EQ(pig->AtlasName().value_or(""), "CoinShopAlert-Piggy-" + std::to_string(step.product - 40));
        EXPECT_EQ(badge->AnchoredPosition(), step.badge);
        EXPECT_TRUE(badge->ActiveSelf());
        EXPECT_EQ(Text(*badge, "Discount_1"), step.off);
    }
    EXPECT_EQ(PiggyBankProductPanel::BadgePosition(0), glm::vec2(35.0f, 42.0f));  // any other product
}

}  // namespace
}  // namespace lb
