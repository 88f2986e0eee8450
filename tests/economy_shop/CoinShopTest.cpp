#include <gtest/gtest.h>

#include <functional>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/app/AppPurchase.h"
#include "data/app/IAPTransaction.h"
#include "economy/shop/DoubleRewardAlert.h"
#include "economy/views/CurrencyPanels.h"
#include "economy_shop/ShopFixture.h"
#include "engine/render/TextureStore.h"
#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"
#include "support/BlockShaper.h"
#include "support/LayoutBoxes.h"

namespace lb {
namespace {

using test::TestLobby;
using Tag = MainLayer::ButtonTag;

class CoinShop : public test::ShopFixture {
  protected:
    // The lobby with its entry chain over, and the shop opened from the coin counter and fully shown.
    CoinShopAlert& OpenFromHud(TestLobby& scene) {
        Seconds(0.5f);
        Tap(scene.GetMainLayer()->CoinPanel()->GetObject());
        Seconds(1.0f);
        CoinShopAlert* shop = One<CoinShopAlert>();
        EXPECT_NE(shop, nullptr);
        return *shop;
    }
    static std::vector<IAPProductID> Ids(const std::vector<ProductPanel*>& rows) {
        std::vector<IAPProductID> ids;
        for (ProductPanel* row : rows) {
            ids.push_back(row->Product() ? row->Product()->ID() : IAPProductID::None);
        }
        return ids;
    }
};

TEST_F(CoinShop, TemplatesBuildCleanly) {
    for (const char* address :
         {CoinShopAlert::kAddress, LifeShopAlert::kAddress, PurchaseAlert::kAddress,
          "Alert/CoinShopAlert/BundleProductPanel.prefab", "Alert/CoinShopAlert/CoinsProductPanel.prefab",
          "Alert/CoinShopAlert/BundleRewardNode.prefab"}) {
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

TEST_F(CoinShop, OpensWithTwoBundlesAndThreePacksAndExpandsToAllOfThem) {
    TestLobby& scene = Enter();
    CoinShopAlert& shop = OpenFromHud(scene);
    EXPECT_EQ(shop.PayScene(), TAPayScene::MainCoinStore);
    EXPECT_FALSE(shop.IsFreeCoinsShown());
    using P = IAPProductID;
    EXPECT_EQ(Ids(shop.ActiveBundlePanels()), (std::vector<P>{P::Package_1, P::Package_2}));
    EXPECT_EQ(Ids(shop.ActiveCoinsPanels()), (std::vector<P>{P::Coins_1, P::Coins_2, P::Coins_3}));

    ProductPanel* coins1 = RowOf(shop, P::Coins_1);
    ASSERT_NE(coins1, nullptr);
    EXPECT_EQ(coins1->CoinsLabel()->TextString(), CoinsText(1200));
    EXPECT_EQ(StripTags(CoinsText(1200)), std::string(kObjectReplacement) + " 1 200");  // a coin, not a dollar
    EXPECT_EQ(coins1->PriceLabel()->TextString(), "$0.99");
    // The store's purchase question names each product as the shop does, never by its internal name.
    EXPECT_EQ(ShopProductName(*coins1->Product()), "1 200 coins");
    languages.SetGameLangauge(VTLanguageType::French);
    EXPECT_EQ(ShopProductName(*coins1->Product()), "1 200 pièces");  // in the player's language
    languages.SetGameLangauge(VTLanguageType::English);
    // Package_2: coins in the label, then one line per other reward; its hour of unlimited lives reads "1".
    auto* bundle = dynamic_cast<BundleProductPanel*>(RowOf(shop, P::Package_2));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->CoinsLabel()->TextString(), CoinsText(7500));
    std::vector<std::string> lines;
    for (BundleRewardNode* line : bundle->ShownRewardNodes()) {
        lines.push_back(line->CountLabel()->TextString() + (line->Hour()->ActiveSelf() ? "h" : ""));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"x2", "x2", "x2", "1h"}));
    EXPECT_FALSE(bundle->Recommend()->ActiveSelf());

    shop.MorePanelAction();
    shop.MorePanelAction();  // one-way: a second press changes nothing
    Seconds(1.5f);
    EXPECT_TRUE(shop.IsExpanded());
    EXPECT_TRUE(shop.IsEnabled());
    EXPECT_EQ(Ids(shop.ActiveBundlePanels()),
              (std::vector<P>{P::Package_1, P::Package_2, P::Package_3, P::Package_4, P::Package_5, P::Package_6}));
    EXPECT_EQ(Ids(shop.ActiveCoinsPanels()),
              (std::vector<P>{P::Coins_1, P::Coins_2, P::Coins_3, P::Coins_4, P::Coins_5, P::Coins_6}));
    for (ProductPanel* row : shop.ActiveBundlePanels()) {
        auto* b = dynamic_cast<BundleProductPanel*>(row);
        const P id = b->Product()->ID();
        EXPECT_EQ(b->Recommend()->ActiveSelf(), id == P::Package_3 || id == P::Package_6) << static_cast<int>(id);
        EXPECT_FLOAT_EQ(b->GetObject().LocalScale().x, 1.0f);
    }
    EXPECT_EQ(dynamic_cast<BundleProductPanel*>(RowOf(shop, P::Package_3))->RecommendLabel()->TextString(), "Popular");
    EXPECT_EQ(dynamic_cast<BundleProductPanel*>(RowOf(shop, P::Package_6))->RecommendLabel()->TextString(),
              "Best value");
    EXPECT_EQ(dynamic_cast<BundleProductPanel*>(RowOf(shop, P::Package_3))->ShownRewardNodes().size(), 7u);
}

// Every card of the shop, before and after it expands: the picture, the count and the price stand apart,
// top to bottom, and the price button sits on the card's paper, clear of its rim (the card drawing's rim is
// 22 wide at the sides and the top and 32 at the foot). A bundle's reward lines, four rows of them on the
// largest, stay above its price too.
TEST_F(CoinShop, EveryCardKeepsItsPictureCountAndPriceApartAndThePriceOffItsRim) {
    using test::BoxIn;
    using test::GapAbove;
    // Boxes in the card's own units.
    auto paper = [](const Object& card) { return test::Inset(BoxIn(*card.Find("Card"), card), 22, 32, 22, 22); };
    auto box = [](const Object& card, const char* part) {
        const Object* found = card.Find(part);
        EXPECT_NE(found, nullptr) << card.Name() << "/" << part;
        return found ? BoxIn(*found, card) : Rect{};
    };
    // Top to bottom, each part above the next; the last is the card's button.
    auto checkColumn = [&](const Object& card, std::initializer_list<const char*> parts) {
        SCOPED_TRACE(card.Path());
        const char* above = nullptr;
        for (const char* part : parts) {
            if (above) {
                EXPECT_GE(GapAbove(box(card, part), box(card, above)), 0.0f)
                    << above << " " << box(card, above) << " over " << part << " " << box(card, part);
            }
            above = part;
        }
        EXPECT_TRUE(test::Inside(box(card, above), paper(card))) << above << " " << box(card, above);
    };
    TestLobby& scene = Enter();
    CoinShopAlert& shop = OpenFromHud(scene);
    const Object* products = shop.GetObject().Find("Container/Products");
    ASSERT_NE(products, nullptr);
    for (bool expanded : {false, true}) {
        SCOPED_TRACE(expanded ? "expanded" : "first view");
        if (expanded) {
            shop.MorePanelAction();
            Seconds(1.5f);
        }
        for (ProductPanel* row : shop.ActiveCoinsPanels()) {
            checkColumn(row->GetObject(), {"Icon", "Coins", "BuyButton"});
            EXPECT_LE(BoxIn(row->GetObject(), *products).Size().y, BoxIn(*products, *products).Size().y / 2.0f);
        }
        for (ProductPanel* row : shop.ActiveBundlePanels()) {
            const Object& card = row->GetObject();
            checkColumn(card, {"BundleName", "Icon", "Coins", "BuyButton"});
            for (BundleRewardNode* line : dynamic_cast<BundleProductPanel*>(row)->ShownRewardNodes()) {
                const Rect lineBox = BoxIn(line->GetObject(), card);
                EXPECT_GE(GapAbove(box(card, "BuyButton"), lineBox), 0.0f) << card.Path();
                EXPECT_GE(GapAbove(lineBox, box(card, "Coins")), 0.0f) << card.Path();
            }
        }
    }
    const Object* coins = shop.GetObject().Find("Container/Products/Content/Coins");
    ASSERT_NE(coins, nullptr);
    checkColumn(*coins->Find("MorePanel"), {"Icon", "MoreOffers", "MoreButton"});
    checkColumn(*coins->Find("FreeCoinsPanel"), {"Icon", "Coins", "FreeButton"});
}

TEST_F(CoinShop, TheNoAdsStripShowsItsSignBesideItsLineUntilAdsAreRemoved) {
    TestLobby& scene = Enter();
    CoinShopAlert& shop = OpenFromHud(scene);
    Object* banner = shop.GetObject().Find("TopUI/NoAdsBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    Object* icon = banner->Find("Icon");
    Object* text = banner->Find("Text");
    ASSERT_TRUE(icon && text);
    EXPECT_EQ(icon->Get<VTImage>()->AtlasName(), std::optional<std::string>("VideoAd-NoAds"));
    const float textLeft =
        text->LocalPosition2D().x - text->Get<VTText>()->Text().PreferredSize().x * text->LocalScale().x * 0.5f;
    EXPECT_NEAR(icon->LocalPosition2D().x + icon->Size().x * 0.5f, textLeft - NoAdsBanner::kIconGap, 0.5f);
    shop.CloseButtonAction();
    Seconds(1.0f);

    DataManager::SharedAppInfo()->SetIsAdRemoved(true);
    CoinShopAlert& again = OpenFromHud(scene);
    EXPECT_FALSE(again.GetObject().Find("TopUI/NoAdsBanner")->ActiveSelf());
}

TEST_F(CoinShop, APurchaseClosesTheShopAndTheCounterWaitsForItsResult) {
    TestLobby& scene = Enter();
    CoinShopAlert& shop = OpenFromHud(scene);
    std::vector<IAPTransactionPtr> handedOn;
    shop.OnPurchaseCompleted.Add(&scene, [&](const IAPTransactionPtr& t) { handedOn.push_back(t); });
    TapBuy(*RowOf(shop, IAPProductID::Coins_2));
    EXPECT_EQ(_store->purchases, (std::vector<std::string>{"loftbook.coins_2"}));

    Deliver("loftbook.coins_2");
    EXPECT_EQ(User().CoinData()->Coins(), 6500);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);  // the grant waits for its result popup
    Seconds(1.0f);
    ASSERT_EQ(handedOn.size(), 1u);
    EXPECT_TRUE(All<CoinShopAlert>().empty());
    PurchaseAlert* result = One<PurchaseAlert>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->PurchaseResult());
    EXPECT_EQ(result->ProductID(), IAPProductID::Coins_2);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);

    Back();  // the back key closes as the button does
    Back();
    Seconds(1.0f);
    EXPECT_TRUE(All<PurchaseAlert>().empty());
    EXPECT_EQ(User().CoinData()->DisplayCount(), 6500);
    EXPECT_EQ(User().CoinData()->WaitingRewards(), 0u);
    EXPECT_EQ(scene.GetMainLayer()->CoinPanel()->CountLabel()->TextString(), "6 500");
    EXPECT_FALSE(_manager->IsRegistered());
}

TEST_F(CoinShop, APurchaseDuringTheOpeningWaitsAndACancelKeepsTheShopOpen) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    scene.ShowCoinShopAlert(TAPayScene::MainCoinStore);
    Frames(2);
    Deliver("loftbook.coins_1");  // still animating in: queued
    CoinShopAlert* shop = One<CoinShopAlert>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(All<PurchaseAlert>().empty());
    Seconds(1.0f);
    // Shown inside the shop once it has opened; the shop stays.
    ASSERT_NE(shop->OpenPurchaseAlert(), nullptr);
    EXPECT_TRUE(shop->OpenPurchaseAlert()->PurchaseResult());
    Tap(*shop->OpenPurchaseAlert()->Container()->GetObject().Find("CloseButton"));
    Seconds(1.0f);
    EXPECT_EQ(shop->OpenPurchaseAlert(), nullptr);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 1200);

    Cancel("loftbook.coins_1");
    ASSERT_NE(shop->OpenPurchaseAlert(), nullptr);
    EXPECT_FALSE(shop->OpenPurchaseAlert()->PurchaseResult());
    Seconds(1.0f);
    EXPECT_EQ(One<CoinShopAlert>(), shop);
}

TEST_F(CoinShop, APendingOfferPurchaseClosesTheShopForItsOpenerAndAPackShowsInside) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    struct Case {
        int32_t product;
        bool handedOn;
    };
    for (const Case& c : {Case{static_cast<int32_t>(IAPProductID::Coins_1), false}, Case{80, true}}) {
        SCOPED_TRACE(c.product);
        DataManager::SharedAppPurchase()->AddPendingTransaction(std::make_shared<IAPTransaction>(c.product, "t"));
        scene.ShowCoinShopAlert(TAPayScene::MainCoinStore);
        Frames(2);
        CoinShopAlert* shop = One<CoinShopAlert>();
        ASSERT_NE(shop, nullptr);
        std::vector<int32_t> handedOn;
        shop->OnPurchaseCompleted.Add(&scene, [&](const IAPTransactionPtr& t) { handedOn.push_back(t->ProductID); });
        Seconds(1.0f);
        EXPECT_EQ(handedOn, c.handedOn ? std::vector<int32_t>{c.product} : std::vector<int32_t>{});
        EXPECT_EQ(All<CoinShopAlert>().empty(), c.handedOn);
        if (!c.handedOn) {
            EXPECT_NE(shop->OpenPurchaseAlert(), nullptr);  // a pack's result shows inside the shop
        }
        for (PurchaseAlert* result : All<PurchaseAlert>()) {
            result->Dismiss();
        }
        Seconds(1.0f);
        for (CoinShopAlert* open : All<CoinShopAlert>()) {
            open->Dismiss();
        }
        Seconds(1.0f);
    }
}

TEST_F(CoinShop, FreeCoinsByVideoDoubleByASecondVideoAndLandOnceTheyAreCollected) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    User().SetUnlockedLevelID(30);
    DataManager::SharedAppInfo()->SetIsAdSuccessCached(true);
    CoinShopAlert* shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
    ASSERT_NE(shop, nullptr);
    shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
    rig.RunWith(w.world, 2.0);
    ASSERT_TRUE(shop->IsFreeCoinsShown());
    using P = IAPProductID;
    EXPECT_EQ(Ids(shop->ActiveCoinsPanels()), (std::vector<P>{P::Coins_1, P::Coins_2}));
    auto* free = shop->GetObject().Find("Container/Products/Content/Coins/FreeCoinsPanel")->Get<FreeCoinsPanel>();
    EXPECT_TRUE(free->FreeButton()->IsEnabled());
    EXPECT_TRUE(free->FreeButton()->IsReminderShown());

    shop->FreeCoinsVideoAction();
    rig.network->Finish(true);
    rig.RunWith(w.world, 0.5);
    // The pause between videos runs: the button counts it down without its badge.
    EXPECT_FALSE(free->FreeButton()->IsEnabled());
    EXPECT_FALSE(free->FreeButton()->IsReminderShown());
    // The balance has the coins; the counter waits for them.
    EXPECT_EQ(User().CoinData()->Coins(), 50);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);
    DoubleRewardAlert* prize = shop->OpenDoubleRewardAlert();
    ASSERT_NE(prize, nullptr);
    rig.RunWith(w.world, 1.5);
    prize->VideoButtonAction();
    rig.network->Finish(true);
    rig.RunWith(w.world, 1.0);
    EXPECT_TRUE(prize->IsDoubled());
    EXPECT_EQ(User().CoinData()->Coins(), 100);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 0);
    EXPECT_EQ(prize->Container()->GetObject().Find("VideoCoinsReward/CoinsLabel")->Get<VTText>()->TextString(),
              CoinsText(100));
    prize->VideoButtonAction();  // one doubling per popup
    EXPECT_FALSE(prize->VideoPlaying());

    Back();  // collects, as the claim buttons do
    rig.RunWith(w.world, 0.3);
    // Five coins fly from the prize into the shop's counter, which counts up as they land.
    auto flying = [&] {
        int n = 0;
        std::function<void(Object&)> walk = [&](Object& o) {
            n += o.Name() == "FlyingCoin" && o.ActiveInHierarchy() ? 1 : 0;
            for (std::size_t i = 0; i < o.ChildCount(); ++i) {
                walk(o.Child(i));
            }
        };
        walk(shop->GetObject());
        return n;
    };
    EXPECT_EQ(flying(), 5);
    rig.RunWith(w.world, 0.7);
    EXPECT_EQ(flying(), 0);
    ASSERT_EQ(One<CoinShopAlert>(), shop);
    EXPECT_EQ(shop->OpenDoubleRewardAlert(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), 100);
    EXPECT_EQ(User().CoinData()->DisplayCount(), 100);
    EXPECT_EQ(User().CoinData()->WaitingRewards(), 0u);
    auto* record = dynamic_cast<FreeCoinsAdData*>(User().AdData()->FreeCoinsAdData().get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->WatchedCount(), 1);
    EXPECT_EQ(record->WatchedDoubleCount(), 1);
    // Both videos are reported, each with its scene and the day's count, and so are both coin gains.
    ASSERT_EQ(_analytics->Count(TAManager::TA_EVENT_VIDEO_COMPLETED), 2);
    ASSERT_EQ(_analytics->Count(TAManager::TA_EVENT_COINS_BONUS), 2);
    for (int nth = 0; nth < 2; ++nth) {
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_VIDEO_COMPLETED, "video_scene", nth), 5 + nth);
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_VIDEO_COMPLETED, "today_completed", nth), 1);
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "bonus_scene", nth),
                  static_cast<int64_t>(TACoinBonus::FreeCoinsVideo));
        EXPECT_EQ(_analytics->Value<int64_t>(TAManager::TA_EVENT_COINS_BONUS, "coins", nth), 50);
    }
    shop->Dismiss();
    rig.RunWith(w.world, 1.0);
    AdManager::SetInstance(nullptr);
}

TEST_F(CoinShop, FreeTagGrowsWithItsWordFromItsCorner) {
    // Each character is as wide as the text's size, so a word of n letters at 30 wants 30 n.
    test::BlockShaper shaper;
    TextShaper::Install(&shaper);
    struct Case {
        const char* word;
        float width;  // the tag's
        int size;     // the word's
    };
    for (const Case& c : {Case{"ab", 110, 30},          // short: the tag keeps its own width
                          Case{"abcde", 178, 30},       // the word and the label's insets
                          Case{"abcdef", 200, 28},      // the widest tag, the word a little smaller
                          Case{"abcdefghi", 200, 24}})  // never below the smallest legible size
    {
        // The tag as the shop's free coins card has it: 110 wide over the card's top left corner.
        Object& tag = w.world.CreateObject("FreeText");
        tag.EnsureRect();
        tag.SetAnchors({0, 1}, {0, 1});
        tag.SetSizeDelta({110, 44});
        tag.SetAnchoredPosition({62, -34});
        VTText& label = VTText::Create(c.word, "Label", &tag);
        Object& box = label.GetObject();
        box.EnsureRect();
        box.Stretch();
        box.SetOffsetMin({14, 8});
        box.SetOffsetMax({-14, -2});
        label.Text().EditStyle([](TextStyle& s) {
            s.size = 30;
            s.horizontal = HorizontalWrap::Overflow;
        });
        FreeCoinsPanel::FitFreeTag(&tag, label);
        EXPECT_FLOAT_EQ(tag.SizeDelta().x, c.width) << c.word;
        EXPECT_FLOAT_EQ(tag.AnchoredPosition().x - c.width * 0.5f, 7.0f) << c.word;
        EXPECT_EQ(label.FontSize(), c.size) << c.word;
        tag.Destroy();
        Frames(1);
    }
    TextShaper::Install(nullptr);
}

// "1 h" of unlimited lives stays on its line in every language: the hour mark ends inside the line, clear of the
// icon and of the number, and no smaller than the design's floor. In Arabic the line reads from the right: the
// icon at its right end, then the number, then the mark.
TEST_F(CoinShop, TheHoursOfUnlimitedLivesStayOnTheirLineInEveryLanguage) {
    // Measured in the game's own fonts, where a language's hour mark is as wide as on screen.
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    std::string error;
    auto shaper = PangoTextShaper::Create(store, options, &error);
    ASSERT_NE(shaper, nullptr) << error;
    TextShaper::Install(shaper.get());
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::German, VTLanguageType::Japanese,
                                    VTLanguageType::Korean, VTLanguageType::Thai, VTLanguageType::Arabic,
                                    VTLanguageType::SimpleChinese, VTLanguageType::TraditionalChinese,
                                    VTLanguageType::Russian, VTLanguageType::Vietnamese, VTLanguageType::Filipino}) {
        SCOPED_TRACE(VTLanguage::GetCode(language));
        languages.SetGameLangauge(language);
        Object* root = loader.Instantiate("Alert/CoinShopAlert/BundleRewardNode.prefab", w.world);
        ASSERT_NE(root, nullptr);
        auto* line = root->Get<BundleRewardNode>();
        ASSERT_NE(line, nullptr);
        line->Reload(RewardType::UnlimitedLives, 60);
        Frames(1);
        const Rect lineBox = test::BoxIn(*root, *root);
        const Rect icon = test::BoxIn(*root->Find("Icon"), *root);
        const Object& hour = *line->Hour();
        const Object& count = line->CountLabel()->GetObject();
        const Rect mark = test::BoxIn(hour, *root);
        const float numberWidth = line->CountLabel()->Text().PreferredSize().x * count.LocalScale().x;
        const Rect number = {test::BoxIn(count, *root).min, test::BoxIn(count, *root).min + glm::vec2(numberWidth, 0)};
        EXPECT_TRUE(hour.ActiveSelf());
        const bool arabic = language == VTLanguageType::Arabic;
        if (arabic) {
            EXPECT_GE(mark.min.x, lineBox.min.x) << mark;
            EXPECT_LE(std::max(mark.max.x, number.max.x), icon.min.x) << icon << " " << number;
        } else {
            EXPECT_LE(mark.max.x, lineBox.max.x) << mark;
            EXPECT_GE(std::min(mark.min.x, number.min.x), icon.max.x) << icon << " " << mark;
        }
        const Rect& left = arabic ? mark : number;
        const Rect& right = arabic ? number : mark;
        EXPECT_LE(left.max.x, right.min.x) << left << " " << right;
        EXPECT_GE(32.0f * hour.LocalScale().x, 24.0f);
        root->Destroy();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
    TextShaper::Install(nullptr);
}

// In Arabic the shop's top bar reads from the right, as the lobby's: the coin counter at the right with its coin at
// the right of the count, the no-ads banner at the left.
TEST_F(CoinShop, InArabicTheTopBarReadsFromTheRight) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        CoinShopAlert* shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
        ASSERT_NE(shop, nullptr);
        shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Seconds(1.0f);
        Object& root = shop->GetObject();
        const auto x = [&root](const char* path) {
            const Object* o = root.Find(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->WorldPosition().x : 0.0f;
        };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x("TopUI/CoinPanel") > x("TopUI/NoAdsBanner"), arabic) << where;
        EXPECT_EQ(x("TopUI/CoinPanel/Icon") > x("TopUI/CoinPanel/CountLabel"), arabic) << where;
        root.Destroy();
        Frames(2);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// And so do its cards: each count with its coin at the right, a bundle's first reward in the grid's right column
// with its picture at the right of its count, and the no-ads sign at the right end of its line.
TEST_F(CoinShop, InArabicTheCardsReadFromTheRight) {
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        const char* where = arabic ? "Ar" : "En";
        const std::string coin(kObjectReplacement);
        EXPECT_EQ(StripTags(CoinsText(7500)), arabic ? "7 500 " + coin : coin + " 7 500") << where;
        CoinShopAlert* shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
        ASSERT_NE(shop, nullptr);
        shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Seconds(1.0f);
        Object& root = shop->GetObject();
        auto* bundle = dynamic_cast<BundleProductPanel*>(RowOf(*shop, IAPProductID::Package_2));
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->CoinsLabel()->TextString(), CoinsText(7500)) << where;
        // Package_2: rockets, bombs, rainbows and an hour of unlimited lives, two to a row.
        const std::vector<BundleRewardNode*> lines = bundle->ShownRewardNodes();
        ASSERT_EQ(lines.size(), 4u);
        const auto x = [](const Object& o) { return o.WorldPosition().x; };
        EXPECT_EQ(x(lines[0]->GetObject()) > x(lines[1]->GetObject()), arabic) << where;
        EXPECT_EQ(x(lines[2]->GetObject()) > x(lines[3]->GetObject()), arabic) << where;
        for (BundleRewardNode* line : lines) {
            const Object& icon = *line->GetObject().Find("Icon");
            // Turned over with its grid, the line turns back: pictures and texts are never drawn mirrored.
            EXPECT_GT(icon.WorldMatrix()[0][0], 0.0f) << where;
            EXPECT_GT(line->CountLabel()->GetObject().WorldMatrix()[0][0], 0.0f) << where;
            EXPECT_EQ(x(icon) > x(line->CountLabel()->GetObject()), arabic) << where;
        }
        const Object* banner = root.Find("TopUI/NoAdsBanner");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(x(*banner->Find("Icon")) > x(*banner->Find("Text")), arabic) << where;
        root.Destroy();
        Frames(2);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// The list itself reads from the right in Arabic: the bundles at the right, the first bundle and the first column
// of coin packs rightmost, and a list longer than the sheet opens at its right end.
TEST_F(CoinShop, InArabicTheListStartsAtTheRight) {
    using P = IAPProductID;
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        const char* where = arabic ? "Ar" : "En";
        CoinShopAlert* shop = CoinShopAlert::Create(TAPayScene::MainCoinStore, nullptr, false);
        ASSERT_NE(shop, nullptr);
        shop->ShowInNode(w.world.Find("UICanvas/GameAlert"), AlertAnimation::ScaleUp);
        Seconds(1.0f);
        const auto x = [&](P id) {
            ProductPanel* row = RowOf(*shop, id);
            EXPECT_NE(row, nullptr) << static_cast<int>(id);
            return row ? row->GetObject().WorldPosition().x : 0.0f;
        };
        const auto before = [&](P first, P second) { return arabic ? x(first) > x(second) : x(first) < x(second); };
        EXPECT_TRUE(before(P::Package_1, P::Package_2)) << where;
        EXPECT_TRUE(before(P::Package_2, P::Coins_1)) << where;
        EXPECT_TRUE(before(P::Coins_1, P::Coins_3)) << where;  // Coins_2 stands under Coins_1
        EXPECT_NEAR(x(P::Coins_1), x(P::Coins_2), 1.0f) << where;

        shop->MorePanelAction();
        Seconds(1.5f);
        Object* view = shop->GetObject().Find("Container/Products");
        ASSERT_NE(view, nullptr);
        const Rect shown = test::BoxIn(*view, *w.world.Find("UICanvas"));
        const Rect first = test::BoxIn(RowOf(*shop, P::Package_1)->GetObject(), *w.world.Find("UICanvas"));
        const Rect last = test::BoxIn(RowOf(*shop, P::Coins_6)->GetObject(), *w.world.Find("UICanvas"));
        EXPECT_TRUE(test::Inside(first, shown)) << where << " " << first << " in " << shown;
        EXPECT_FALSE(test::Inside(last, shown)) << where;
        shop->GetObject().Destroy();
        Frames(2);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(CoinShop, BundleLinesAndDiscountBadgesFollowTheLanguage) {
    EXPECT_EQ(BundleRewardNode::CountText(RewardType::UnlimitedLives, 120), "2");
    EXPECT_EQ(BundleRewardNode::CountText(RewardType::Booster_11, 3), "x3");
    EXPECT_EQ(BundleProductPanel::BundleNameKey(IAPProductID::Package_4), "CoinsStore.specialOffer_4");
    EXPECT_EQ(BundleProductPanel::BundleNameKey(IAPProductID::Coins_1), "");

    struct Case {
        VTLanguageType language;
        std::string number;
        glm::vec2 numberAt;
        glm::vec2 offAt;
    };
    const glm::vec2 home1{-20, 10};
    const glm::vec2 home2{30, -20};
    // The word's band goes with the word, 2 units under it, and shows only with it (not in Chinese).
    for (const Case& c :
         {Case{VTLanguageType::English, "30%", home1, home2}, Case{VTLanguageType::Arabic, "\u066A30", home1, home2},
          Case{VTLanguageType::Thai, "30%", home2 + glm::vec2(0, 5), home1 + glm::vec2(0, 5)},
          Case{VTLanguageType::SimpleChinese, "", home1, home2}}) {
        languages.SetGameLangauge(c.language);
        Object& badge = w.world.CreateObject("Badge");
        badge.EnsureRect();
        auto label = [&](const char* name, glm::vec2 at) -> VTText& {
            VTText& text = VTText::Create("", name, &badge);
            text.GetObject().EnsureRect();
            text.SetAnchoredPosition(at);
            return text;
        };
        VTText& number = label("Discount_1", home1);
        VTText& off = label("OFF", home2);
        VTText& tenths = label("Discount_2", {0, 0});
        Object& plate = badge.AddChild("OffPlate");
        plate.EnsureRect();
        plate.SetAnchoredPosition(home2 - glm::vec2(0, 2));
        auto& node = badge.Add<DiscountNode>();
        node.Reload(30);
        const bool chinese = c.language == VTLanguageType::SimpleChinese;
        EXPECT_EQ(off.GetObject().ActiveSelf(), !chinese);
        EXPECT_EQ(tenths.GetObject().ActiveSelf(), chinese);
        EXPECT_EQ(plate.ActiveSelf(), !chinese);
        if (!chinese) {
            EXPECT_EQ(number.TextString(), c.number);
            EXPECT_EQ(number.AnchoredPosition(), c.numberAt);
            EXPECT_EQ(off.AnchoredPosition(), c.offAt);
            EXPECT_EQ(plate.AnchoredPosition(), c.offAt - glm::vec2(0, 2));
        }
        badge.Destroy();
        Frames(1);
    }
}

// A row that sized its badge shrank the rosette under a word and band of the full size, so a long word ("СКИДКА")
// reached past the band's ends. Every place keeps the badge's own size and scales it; the layout check holds each
// language's word to its box, and the box lies between the band's ends.
TEST_F(CoinShop, EveryOfferScalesItsDiscountBadgeAndTheWordKeepsToItsBand) {
    const char* kBadge = "Alert/CoinShopAlert/DiscountNode.prefab";
    Object* own = loader.Instantiate(kBadge, w.world);
    ASSERT_NE(own, nullptr);
    const glm::vec2 size = own->SizeDelta();
    own->Destroy();
    for (const char* atlas : {"Alert/Offers.png", "Alert/PiggyBank/PBMainAlert/PBMainAlert.png",
                              "Alert/HolidaySalesAlert/ChristmasSaleAlert.png", "MergeScene/EnergyShopAlert.png",
                              "MergeScene/EnergyChooseOneAlert.png"}) {
        assets.Atlases().Load(atlas);
    }
    for (const char* address :
         {kBadge, "Alert/CoinShopAlert/SpecialOfferProductPanel.prefab",
          "Alert/CoinShopAlert/PiggyBankProductPanel.prefab", "Alert/SpecialOfferAlert/SpecialOfferAlert.prefab",
          "Alert/PiggyBank/PBMainAlert.prefab", "Alert/HolidaySalesAlert/HolidaySalesProductPanel.prefab",
          "Alert/AutumnSaleAlert/AutumnSalePanel.prefab", "Alert/ChristmasSaleAlert/ChristmasSalePanel.prefab",
          "Merge/GameAlert/EnergyShopAlert.prefab",
          "Merge/GameAlert/EnergyChooseOne/EnergyChooseOneProductPanel.prefab"}) {
        Object* root = loader.Instantiate(address, w.world);
        ASSERT_NE(root, nullptr) << address;
        Object* badge = root->Get<DiscountNode>() ? root : root->FindDeep("DiscountNode");
        ASSERT_NE(badge, nullptr) << address;
        EXPECT_EQ(badge->SizeDelta(), size) << address;
        const Object* word = badge->Find("OFF");
        const Object* band = badge->Find("OffPlate");
        ASSERT_TRUE(word && band) << address;
        // Across the band from end to end (a tall face may take more height than the band, its ink stays on it).
        const Rect wordBox = test::BoxIn(*word, *badge);
        const Rect bandBox = test::BoxIn(*band, *badge);
        EXPECT_TRUE(wordBox.min.x >= bandBox.min.x && wordBox.max.x <= bandBox.max.x)
            << address << ": " << wordBox << " on " << bandBox;
        root->Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace lb
