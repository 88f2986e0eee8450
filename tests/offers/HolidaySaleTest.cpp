#include <gtest/gtest.h>

#include "events/challenges/holiday/lobby/HolidaySaleButton.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "offers/OffersFixture.h"

namespace lb {
namespace {

using events::HolidaySaleData;
using events::HolidayType;
using test::TestLobby;
using Tag = MainLayer::ButtonTag;

constexpr double kNewYearNoon = 1798632000.0;  // 2026-12-30 12:00, in the New Year sale's period

class HolidaySale : public test::OffersFixture {
  protected:
    void SetUp() override {
        OffersFixture::SetUp();
        for (const char* atlas : {holiday_sale::kCoinShopAtlas, holiday_sale::kAutumnAtlas, holiday_sale::kRewardAtlas,
                                  holiday_sale::kChristmasAtlas}) {
            assets.Atlases().Load(atlas);
        }
        Clock().SetUtc(kNewYearNoon);
    }
    HolidaySaleData& Sale() { return *User().PayData()->HolidaySaleData(); }
    HolidaySaleButton* Button(TestLobby& scene) {
        return dynamic_cast<HolidaySaleButton*>(scene.GetMainLayer()->FeatureButton(Tag::HolidaySale));
    }
    void EnterAgain(int level = 30) {
        w.world.DestroyAll();
        SetUpCanvas();
        EnterAt(level);
    }
    ChooseOneSalesAlert& NewYearPopup() {
        EnterAt(30);
        auto* alert = ChainUntil<NewYearSalesAlert>();
        EXPECT_NE(alert, nullptr);
        return *alert;
    }
};

TEST_F(HolidaySale, TemplatesBuildCleanly) {
    for (const char* address :
         {holiday_sale::kNewYearAddress, "Alert/HolidaySalesAlert/HolidaySalesProductPanel.prefab",
          HolidaySaleButton::AddressFor(HolidayType::NewYear)}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

// The first lobby of the period at the unlock level starts the week's sale with the bundles of a player who never
// paid, shows the button with the week's count-down and opens the popup by itself once a day.
TEST_F(HolidaySale, TheNewYearPeriodStartsAWeekWithItsButtonAndADailyPopup) {
    TestLobby& scene = EnterAt(30);
    ASSERT_TRUE(Sale().IsActive());
    EXPECT_EQ(Sale().GetHolidayType(), HolidayType::NewYear);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(Sale().GetIAPProductID(k), 100 + k);
    }
    HolidaySaleButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRemainSeconds(), 604800);
    EXPECT_TRUE(button->IsTimeLabelShown());
    NewYearSalesAlert* popup = ChainUntil<NewYearSalesAlert>();
    ASSERT_NE(popup, nullptr);
    popup->CloseButtonAction();
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());

    EnterAgain();
    EXPECT_EQ(ChainUntil<NewYearSalesAlert>(), nullptr);  // once a day
    Clock().SetUtc(kNewYearNoon + 86400);
    EnterAgain();
    EXPECT_NE(ChainUntil<NewYearSalesAlert>(), nullptr);
}

TEST_F(HolidaySale, BelowTheUnlockLevelOrOutsideAPeriodNothingStarts) {
    TestLobby& scene = EnterAt(19);
    EXPECT_FALSE(Sale().IsActive());
    EXPECT_EQ(Button(scene), nullptr);
    Clock().SetUtc(kNewYearNoon - 30 * 86400.0);  // 2026-11-30: no sale's period
    EnterAgain();
    EXPECT_FALSE(Sale().IsActive());
    EXPECT_EQ(ChainUntil<HolidaySalesAlert>(), nullptr);
}

// The three bundles with their coins, lines of other rewards and prices; the buy-all offer under them.
TEST_F(HolidaySale, TheChooseOnePopupShowsThreeBundlesAndTheBuyAllOffer) {
    ChooseOneSalesAlert& popup = NewYearPopup();
    const char* coins[] = {"1500", "3000", "4500"};
    const char* prices[] = {"$1.99", "$2.99", "$4.99"};
    const std::size_t lines[] = {1, 2, 3};
    for (int k = 1; k <= 3; ++k) {
        HolidaySalesProductPanel* panel = popup.SalePanel(k);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->CoinsLabel()->TextString(), coins[k - 1]) << k;
        EXPECT_EQ(panel->PriceLabel()->TextString(), prices[k - 1]) << k;
        EXPECT_EQ(panel->RewardLines().size(), lines[k - 1]) << k;
    }
    EXPECT_EQ(popup.BuyAllPrice()->TextString(), "$9.99");
    EXPECT_EQ(popup.BuyAllLine()->TextString(), "All three together: <color=#FFFD45>40% off</color>");
    ASSERT_NE(popup.GetTimePanel(), nullptr);
}

// Prices the store sends after the popup opened replace the catalogue's, the buy-all price too.
TEST_F(HolidaySale, PricesArrivingLateReachTheBundlesAndTheBuyAllPrice) {
    ChooseOneSalesAlert& popup = NewYearPopup();
    _store->Prices({{"loftbook.holidaysale3x_1a", "1,99 EUR"}, {"loftbook.holidaysale3x_4a", "9,99 EUR"}});
    Drain();
    Frames(1);
    EXPECT_EQ(popup.SalePanel(1)->PriceLabel()->TextString(), "1,99 EUR");
    EXPECT_EQ(popup.BuyAllPrice()->TextString(), "9,99 EUR");
}

// A bundle bought in the popup closes it with the result, ends the chain, pays once and ends the sale, whose
// button goes when the HUD shows again; no other sale starts in the same period.
TEST_F(HolidaySale, ABundleBoughtInThePopupPaysOnceAndEndsTheSale) {
    ChooseOneSalesAlert& popup = NewYearPopup();
    const int coins = User().CoinData()->Coins();
    Tap(popup.SalePanel(2)->BuyButton()->GetObject());
    ASSERT_EQ(_store->purchases.size(), 1u);
    EXPECT_EQ(_store->purchases.back(), "loftbook.holidaysale3x_2a");
    Deliver("loftbook.holidaysale3x_2a");
    Seconds(1.0f);
    EXPECT_EQ(One<NewYearSalesAlert>(), nullptr);
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ProductID(), static_cast<IAPProductID>(102));
    auto* scene = One<TestLobby>();
    EXPECT_TRUE(scene->IsAutoPopupFinished());
    EXPECT_TRUE(Sale().IsBought(2));
    EXPECT_FALSE(Sale().IsActive());
    result->CloseButtonAction();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 3000);
    scene->ShowUI();
    Seconds(0.5f);
    HolidaySaleButton* button = Button(*scene);
    EXPECT_TRUE(!button || !button->GetObject().ActiveSelf());

    EnterAgain();
    EXPECT_FALSE(Sale().IsActive());
    EXPECT_EQ(Button(*One<TestLobby>()), nullptr);
}

// A purchase reported while the popup still grows waits; once shown the popup takes a bundle of its own sale,
// while another product's result shows inside it. A destroyed popup no longer listens to the store.
TEST_F(HolidaySale, PendingPurchasesAreSettledOnceShownAndADestroyedPopupStopsListening) {
    TestLobby& scene = EnterAt(30);
    ChainToEnd(scene);
    scene.OnClickMainButton(Tag::HolidaySale);
    Seconds(0.1f);
    auto* popup = One<NewYearSalesAlert>();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->IsDidShow());
    Deliver("loftbook.coins_1");
    EXPECT_EQ(Pending(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Pending(), 0u);
    ASSERT_NE(popup->OpenPurchaseAlert(), nullptr);  // the coins' own result, inside the popup
    EXPECT_EQ(popup->OpenPurchaseAlert()->ProductID(), IAPProductID::Coins_1);
    EXPECT_TRUE(popup->IsListeningToStore());
    popup->GetObject().Destroy();
    Frames(1);
    EXPECT_FALSE(_manager->IsRegistered());
}

// Product 80 finishing late, when no Black Friday sale runs, is owed: the next chain pays its rewards once, with
// the Black Friday message, and asks nothing more afterwards.
TEST_F(HolidaySale, AFreeRewardProductBoughtOutsideItsSaleIsPaidOnceByTheChain) {
    NewYearPopup();
    Deliver("loftbook.holidaysale1x1_1a");
    Seconds(1.0f);
    for (PurchaseAlert* result : All<PurchaseAlert>()) {
        result->CloseButtonAction();
    }
    ASSERT_EQ(Sale().UnclaimedHoliday(), HolidayType::BlackFriday);
    const int coins = User().CoinData()->Coins();
    EnterAgain();
    MGRewardAlert* owed = ChainUntil<MGRewardAlert>();
    ASSERT_NE(owed, nullptr);
    EXPECT_EQ(owed->RewardNodes().size(), 4u);  // 8000 coins and three boosters
    owed->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 8000);
    EXPECT_EQ(Sale().UnclaimedHoliday(), HolidayType::None);
    EnterAgain();
    EXPECT_EQ(ChainUntil<MGRewardAlert>(), nullptr);
}

}  // namespace
}  // namespace lb
