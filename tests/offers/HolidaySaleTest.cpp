#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/user/ProfileData.h"
#include "engine/skeleton/Skeleton.h"
#include "events/challenges/holiday/lobby/ChristmasSaleAlert.h"
#include "events/challenges/holiday/lobby/HolidaySaleButton.h"
#include "events/challenges/holiday/lobby/HolidaySalesAlert.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/lobby/MysterGiftAlerts.h"
#include "events/sticker/lobby/SEInfoAlerts.h"
#include "offers/OffersFixture.h"

namespace lb {
namespace {

using events::HolidaySaleData;
using events::HolidayType;
using test::TestLobby;
using Tag = MainLayer::ButtonTag;

constexpr double kNewYearNoon = 1798632000.0;  // 2026-12-30 12:00, in the New Year sale's period
// Noon of a day in each other holiday's period of 2027.
constexpr double kStPatrickNoon = 1804852800.0;
constexpr double kSpringNoon = 1807185600.0;
constexpr double kAutumnNoon = 1821441600.0;
constexpr double kHalloweenNoon = 1824724800.0;
constexpr double kBlackFridayNoon = 1827057600.0;
constexpr double kChristmasNoon = 1829304000.0;

class HolidaySale : public test::OffersFixture {
  protected:
    void SetUp() override {
        OffersFixture::SetUp();
        for (const char* atlas : {holiday_sale::kCoinShopAtlas, holiday_sale::kAutumnAtlas, holiday_sale::kRewardAtlas,
                                  holiday_sale::kChristmasAtlas}) {
            assets.Atlases().Load(atlas);
        }
        Clock().SetUtc(kNewYearNoon);
        for (const char* atlas : {holiday_sale::kHalloweenAtlas, holiday_sale::kBlackFridayAtlas}) {
            assets.Atlases().Load(atlas);
        }
    }
    // The player's largest payment so far, as a purchase of that price records it.
    void Paid(float usd) {
        IAPTransaction paid(1, "earlier", 1);
        User().PayData()->CompleteTransaction(&paid, [usd](int32_t) { return std::optional<float>(usd); });
    }
    template <class T>
    static VTAlertBase* Until(HolidaySale& test) {
        return test.ChainUntil<T>();
    }
    // The lobby at level 30 on that day with the chain past everything before the sale's own popup.
    template <class T>
    T* SalePopupOn(double utc) {
        Clock().SetUtc(utc);
        EnterAt(30);
        return ChainUntil<T>();
    }
    // Buys the product in the shown popup through its buy button, and closes the result.
    void BuyAndCloseResult(Object& buyButton, const std::string& identifier) {
        Tap(buyButton);
        Deliver(identifier);
        Seconds(1.0f);
        for (PurchaseAlert* result : All<PurchaseAlert>()) {
            result->CloseButtonAction();
        }
        Seconds(1.0f);
    }
    // The St Patrick's sale's popup of its first day, its smallest bundle bought there and every popup closed,
    // its gifts left unclaimed.
    void BuyStPatricksAndLeaveItsGifts() {
        auto* popup = SalePopupOn<StPatrickSalesAlert>(kStPatrickNoon);
        ASSERT_NE(popup, nullptr);
        BuyAndCloseResult(popup->SalePanel()->BuyButton()->GetObject(), "loftbook.holidaysale1x2_1a");
        for (VTAlertBase* alert : All<VTAlertBase>()) {
            alert->DismissAlert();
        }
        Seconds(1.0f);
    }
    // Takes the gift a claim hands over: its reward popup is tapped away.
    void TakeTheGift() {
        Seconds(1.0f);
        MGRewardAlert* gift = One<MGRewardAlert>();
        ASSERT_NE(gift, nullptr);
        gift->OnAlertClicked();
        Seconds(2.0f);
    }
    HolidaySaleData& Sale() { return *User().PayData()->HolidaySaleData(); }
    HolidaySaleButton* Button(TestLobby& scene) {
        return dynamic_cast<HolidaySaleButton*>(scene.GetMainLayer()->FeatureButton(Tag::HolidaySale));
    }
    // A player on a device that never ran the game, connected as start-up connects a player.
    void NewPlayer() {
        w.world.DestroyAll();
        SetUpCanvas();
        Files().Contents().clear();
        Relaunch();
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

// A start that lost a purchase's grant gets the order again: its free gift stays owed once, across launches.
TEST_F(HolidaySale, AnOrderGrantedAgainOwesItsGiftOnce) {
    EnterAt(30);
    Sale().CompleteTransaction({80, 1, "order-a"});
    Relaunch();
    Sale().CompleteTransaction({80, 1, "order-a"});
    EXPECT_EQ(Sale().OwedRewards().size(), 1u);
    Sale().CompleteTransaction({80, 1, "order-b"});
    EXPECT_EQ(Sale().OwedRewards().size(), 2u);
}

// A player who never met a sale, on a day of each holiday's period: the sale starts with its own button and
// opens its own popup by itself.
TEST_F(HolidaySale, EachHolidayOpensItsOwnPopup) {
    struct Case {
        double utc;
        HolidayType holiday;
        VTAlertBase* (*open)(HolidaySale&);
    };
    const Case cases[] = {
        {kStPatrickNoon, HolidayType::StPatrick, &HolidaySale::Until<StPatrickSalesAlert>},
        {kSpringNoon, HolidayType::Spring, &HolidaySale::Until<SpringSalesAlert>},
        {kAutumnNoon, HolidayType::Autumn, &HolidaySale::Until<AutumnSaleAlert>},
        {kHalloweenNoon, HolidayType::Halloween, &HolidaySale::Until<HalloweenSalesAlert>},
        {kBlackFridayNoon, HolidayType::BlackFriday, &HolidaySale::Until<BlackFridaySalesAlert>},
        {kChristmasNoon, HolidayType::Christmas, &HolidaySale::Until<ChristmasSaleAlert>},
    };
    for (const Case& c : cases) {
        NewPlayer();
        Clock().SetUtc(c.utc);
        EnterAt(30);
        EXPECT_NE(c.open(*this), nullptr) << static_cast<int>(c.holiday);
        EXPECT_EQ(Sale().GetHolidayType(), c.holiday);
        EXPECT_NE(Button(*One<TestLobby>()), nullptr) << static_cast<int>(c.holiday);
    }
}

// The visits that announce the start and the end of the player's sticker run end their entry chains there: the
// sales that start with them keep their popups of the day for the next visit, and their buttons open them
// meanwhile.
TEST_F(HolidaySale, ASaleMetWithTheStickerRunsEndOpensAtTheNextVisit) {
    _stickerRunAnnounced = false;  // the spring visit announces the run itself
    Clock().SetUtc(kSpringNoon);
    EnterAt(30);
    auto* start = ChainUntil<SEInfoAlert>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->IsEndAnnouncement());
    EXPECT_TRUE(One<TestLobby>()->IsAutoPopupFinished());
    ASSERT_TRUE(Sale().IsActive());
    start->CloseButtonAction();  // the run begins, and its album opens
    Seconds(1.0f);
    EnterAgain();
    auto* spring = ChainUntil<SpringSalesAlert>();
    ASSERT_NE(spring, nullptr);
    spring->CloseButtonAction();
    Clock().SetUtc(kAutumnNoon);
    EnterAgain();
    TestLobby& scene = *One<TestLobby>();
    auto* end = ChainUntil<SEInfoAlert>();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->IsEndAnnouncement());
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    ASSERT_TRUE(Sale().IsActive());
    EXPECT_EQ(Sale().GetHolidayType(), HolidayType::Autumn);
    end->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_TRUE(All<VTAlertBase>().empty());
    EXPECT_TRUE(Sale().ShouldAutoPopup());
    HolidaySaleButton* button = Button(scene);
    ASSERT_NE(button, nullptr);
    Tap(button->GetObject());
    Seconds(1.0f);
    auto* tapped = One<AutumnSaleAlert>();
    ASSERT_NE(tapped, nullptr);
    tapped->CloseButtonAction();
    Seconds(1.0f);
    EnterAgain();
    EXPECT_NE(ChainUntil<AutumnSaleAlert>(), nullptr);
    EXPECT_FALSE(Sale().ShouldAutoPopup());
}

// Halloween: the first purchase ends the sale and unlocks the Halloween frame for the two biggest bundles; no
// second sale in the same period.
TEST_F(HolidaySale, AHalloweenPurchaseEndsTheSaleAndTheBiggerBundlesUnlockTheFrame) {
    auto* popup = SalePopupOn<HalloweenSalesAlert>(kHalloweenNoon);
    ASSERT_NE(popup, nullptr);
    // The ghost in front of the moon plays its loop.
    SkeletonGraphic* ghost = popup->Figure();
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(ghost->Data(), nullptr);
    EXPECT_EQ(ghost->CurrentClip(), "Idle");
    EXPECT_TRUE(ghost->IsLooping());
    EXPECT_GT(ghost->LocalBounds().Size().x, 100.0f);
    EXPECT_EQ(Sale().GetIAPProductID(3), 69);
    BuyAndCloseResult(popup->SalePanel(3)->BuyButton()->GetObject(), "loftbook.halloweensale3");
    EXPECT_TRUE(User().ProfileData()->IsUnlockFrame(static_cast<FrameID>(1002)));
    EXPECT_FALSE(Sale().IsActive());
    EnterAgain();
    EXPECT_FALSE(Sale().IsActive());
    EXPECT_EQ(Button(*One<TestLobby>()), nullptr);
}

// Christmas lasts until both products are bought: a bought panel is covered, says so and sells no more; the
// second unlocks the Christmas avatar and frame.
TEST_F(HolidaySale, ChristmasLastsUntilBothAreBoughtAndItsBoughtPanelSellsNoMore) {
    auto* popup = SalePopupOn<ChristmasSaleAlert>(kChristmasNoon);
    ASSERT_NE(popup, nullptr);
    BuyAndCloseResult(popup->SalePanel(1)->GetObject(), "loftbook.christmassale1");
    ASSERT_TRUE(Sale().IsActive());
    One<TestLobby>()->OnClickMainButton(Tag::HolidaySale);
    Seconds(1.0f);
    auto* again = One<ChristmasSaleAlert>();
    ASSERT_NE(again, nullptr);
    ChristmasSalePanel* first = again->SalePanel(1);
    EXPECT_TRUE(first->IsBought());
    EXPECT_FALSE(first->IsEnabled());
    EXPECT_TRUE(first->GetObject().Find("PanelMask")->ActiveSelf());
    EXPECT_TRUE(first->GetObject().Find("PricePlate/BoughtText")->ActiveSelf());
    EXPECT_FALSE(first->GetObject().Find("PricePlate/PriceText")->ActiveSelf());
    EXPECT_EQ(Text(again->SalePanel(2)->GetObject(), "PricePlate/PriceText"), "$9.99");
    BuyAndCloseResult(again->SalePanel(2)->GetObject(), "loftbook.christmassale2");
    EXPECT_FALSE(Sale().IsActive());
    EXPECT_TRUE(User().ProfileData()->IsUnlockAvatar(static_cast<AvatarID>(1002)));
    EXPECT_TRUE(User().ProfileData()->IsUnlockFrame(static_cast<FrameID>(1003)));
}

// The harvest popup's buy-all price follows the store's prices too.
TEST_F(HolidaySale, TheHarvestBuyAllPriceFollowsTheStore) {
    auto* popup = SalePopupOn<AutumnSaleAlert>(kAutumnNoon);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->BuyAllPrice()->TextString(), "$19.99");
    _store->Prices({{"loftbook.autumnsale4", "19,99 EUR"}});
    Drain();
    Frames(1);
    EXPECT_EQ(popup->BuyAllPrice()->TextString(), "19,99 EUR");
}

// Black Friday: a locked free gift explains itself in a tip; bought, the popup opens again with the bundle bought
// and the gift unlocked; the claim closes it, pays the bundle's rewards once and retires the sale's button.
TEST_F(HolidaySale, ABlackFridayPurchaseUnlocksItsFreeGiftWhichIsPaidOnce) {
    auto* popup = SalePopupOn<BlackFridaySalesAlert>(kBlackFridayNoon);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->FreePanel()->IsLocked());
    popup->FreePanel()->FreeButtonAction();
    popup->FreePanel()->FreeButtonAction();
    EXPECT_EQ(popup->TipCount(), 2u);  // every tap a tip of its own
    Tap(popup->SalePanel()->BuyButton()->GetObject());
    Deliver("loftbook.holidaysale1x1_1a");
    Seconds(1.0f);
    for (TextTip* tip : All<TextTip>()) {
        EXPECT_FALSE(tip->IsShowing());  // stopped with the popup
    }
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    result->CloseButtonAction();
    Seconds(1.0f);
    auto* again = One<BlackFridaySalesAlert>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FreePanel()->IsLocked());
    EXPECT_FALSE(again->SalePanel()->BuyButton()->GetObject().ActiveSelf());
    EXPECT_EQ(Text(again->FreePanel()->GetObject(), "FreeButton/Text"), "Claim");
    const int coins = User().CoinData()->Coins();
    again->FreePanel()->FreeButtonAction();
    Seconds(1.0f);
    EXPECT_EQ(One<BlackFridaySalesAlert>(), nullptr);
    MGRewardAlert* gift = One<MGRewardAlert>();
    ASSERT_NE(gift, nullptr);
    gift->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 8000);
    EXPECT_TRUE(Sale().HasClaimedFree());
    EXPECT_FALSE(Sale().IsActive());
    HolidaySaleButton* button = Button(*One<TestLobby>());
    EXPECT_TRUE(!button || !button->GetObject().ActiveSelf());
    EnterAgain();
    EXPECT_EQ(ChainUntil<MGRewardAlert>(), nullptr);
}

// The sales read from the right in Arabic as in English from the left: a sale with free gifts shows its bundle
// first, then its gifts (Black Friday's bag before the bundle), each panel in the place its English twin has,
// mirrored; a choose-one sale its smallest bundle first, and its buy-all line its words before its price.
TEST_F(HolidaySale, InArabicTheSalesReadFromTheRight) {
    // Places in the popup's sheet, which holds every panel.
    const auto x = [](const Object* o) { return o ? o->LocalPosition2D().x : 0.0f; };
    std::map<std::string, float> english;
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        const float along = arabic ? -1.0f : 1.0f;
        NewPlayer();
        auto* friday = SalePopupOn<BlackFridaySalesAlert>(kBlackFridayNoon);
        ASSERT_NE(friday, nullptr);
        Object& c = friday->Container()->GetObject();
        for (const char* part : {"Character", "SalePanel", "Plus", "FreePanel"}) {
            ASSERT_NE(c.Find(part), nullptr) << part;
            if (arabic) {
                EXPECT_EQ(x(c.Find(part)), -english[part]) << part;
            } else {
                english[part] = x(c.Find(part));
            }
        }
        EXPECT_LT(along * x(c.Find("Character")), along * x(c.Find("SalePanel")));
        EXPECT_LT(along * x(c.Find("SalePanel")), along * x(c.Find("Plus")));
        EXPECT_LT(along * x(c.Find("Plus")), along * x(c.Find("FreePanel")));

        NewPlayer();
        auto* patrick = SalePopupOn<StPatrickSalesAlert>(kStPatrickNoon);
        ASSERT_NE(patrick, nullptr);
        EXPECT_LT(along * x(&patrick->SalePanel()->GetObject()), along * x(&patrick->FreePanel(1)->GetObject()));
        EXPECT_LT(along * x(&patrick->FreePanel(1)->GetObject()), along * x(&patrick->FreePanel(2)->GetObject()));

        NewPlayer();
        auto* newYear = SalePopupOn<NewYearSalesAlert>(kNewYearNoon);
        ASSERT_NE(newYear, nullptr);
        EXPECT_LT(along * x(&newYear->SalePanel(1)->GetObject()), along * x(&newYear->SalePanel(2)->GetObject()));
        EXPECT_LT(along * x(&newYear->SalePanel(2)->GetObject()), along * x(&newYear->SalePanel(3)->GetObject()));
        Object& line = newYear->Container()->GetObject();
        EXPECT_LT(along * x(line.Find("BuyAllText")), along * x(line.Find("BuyAllButton")));
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// St Patrick's at a largest payment of 4.99 sells 114; bought, each free gift is claimed in turn (the popup opens
// again after the first), three times the rewards in all, and the button goes with the second claim.
TEST_F(HolidaySale, StPatricksTwoFreeGiftsAreClaimedInTurn) {
    Paid(4.99f);
    auto* popup = SalePopupOn<StPatrickSalesAlert>(kStPatrickNoon);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Sale().GetIAPProductID(1), 114);
    popup->FreePanel(2)->FreeButtonAction();  // locked: the tip over its padlock
    ASSERT_TRUE(popup->IsLockedTipShown());
    const glm::vec2 lock = popup->FreePanel(2)->LockImage()->WorldPosition();
    const glm::vec2 tip = popup->LockedTip()->Parent()->WorldToLocal(lock) + PlusTwoSalesAlert::kTipOffset;
    EXPECT_NEAR(popup->LockedTip()->LocalPosition2D().x, tip.x, 0.01f);
    Seconds(0.5f);
    popup->DidTouchBegin(popup->LockedTip()->LocalToWorld({0.0f, 10.0f}));
    EXPECT_TRUE(popup->IsLockedTipShown());  // inside
    popup->DidTouchBegin(lock + glm::vec2(0.0f, -400.0f));
    EXPECT_FALSE(popup->IsLockedTipShown());
    const int coins = User().CoinData()->Coins();
    BuyAndCloseResult(popup->SalePanel()->BuyButton()->GetObject(), "loftbook.holidaysale1x2_1b");
    auto* again = One<StPatrickSalesAlert>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->FreePanel(1)->IsLocked());
    again->FreePanel(1)->FreeButtonAction();
    TakeTheGift();
    auto* third = One<StPatrickSalesAlert>();
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->FreePanel(1)->IsClaimedShown());
    EXPECT_FALSE(third->FreePanel(2)->IsClaimedShown());
    third->FreePanel(2)->FreeButtonAction();
    TakeTheGift();
    EXPECT_EQ(One<StPatrickSalesAlert>(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 3 * 20000);
    EXPECT_TRUE(Sale().HasClaimedAllFree());
    HolidaySaleButton* button = Button(*One<TestLobby>());
    EXPECT_TRUE(!button || !button->GetObject().ActiveSelf());
}

// A St Patrick's sale bought on an earlier visit opens by itself the next day with its gifts unlocked: one gift
// claimed from it, the popup that opens again for the other may be closed, and the lobby's entry chain still
// goes on to its end, so the lobby takes taps.
TEST_F(HolidaySale, ClosingTheStPatricksPopupBetweenItsGiftsLetsTheLobbyGoOn) {
    ASSERT_NO_FATAL_FAILURE(BuyStPatricksAndLeaveItsGifts());
    Clock().SetUtc(kStPatrickNoon + 86400);
    EnterAgain();
    auto* next = ChainUntil<StPatrickSalesAlert>();
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(next->FreePanel(1)->IsLocked());
    next->FreePanel(1)->FreeButtonAction();
    TakeTheGift();
    auto* again = One<StPatrickSalesAlert>();
    ASSERT_NE(again, nullptr);
    again->CloseButtonAction();
    TestLobby& scene = *One<TestLobby>();
    ChainToEnd(scene);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    EXPECT_TRUE(scene.GetMainLayer()->IsInputEnabled());
}

// Bought but never claimed, a St Patrick's sale that has run its week pays both gifts in one popup.
TEST_F(HolidaySale, AnEndedStPatricksSaleOwesBothGiftsInOnePopup) {
    ASSERT_NO_FATAL_FAILURE(BuyStPatricksAndLeaveItsGifts());
    Clock().SetUtc(kStPatrickNoon + 604800);
    const int coins = User().CoinData()->Coins();
    EnterAgain();
    MGRewardAlert* owed = ChainUntil<MGRewardAlert>();
    ASSERT_NE(owed, nullptr);
    owed->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(User().CoinData()->Coins(), coins + 2 * 9000);
    EnterAgain();
    EXPECT_EQ(ChainUntil<MGRewardAlert>(), nullptr);
}

}  // namespace
}  // namespace lb
