// The merge coin shop in the merge scene: its button before and after album 1 rank 5, what it shows, items
// bought for coins flying into the storage when it closes, the paid refresh, a bought flash sale paid once
// with every unit of its items, and the album's claim-all handing its rewards over once.

#include "data/app/AppInfo.h"
#include "economy/DelayedBalance.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/time/VTDateOnline.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "merge/scene/ItemInfoAlert.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "merge/shop/MergeCoinShopAlert.h"
#include "merge/shop/MergeCoinShopButton.h"
#include "services/ads/AdManager.h"
#include "services_ads/AdFixture.h"

namespace lb::merge {
namespace {

// Sale 2's second table gives two of its item, so that a claim shows whether every unit arrives.
std::optional<std::string> WithDoubleSaleItem(const std::string& address) {
    if (address.ends_with("FlashSaleProductCfg_2.json")) {
        return std::string(R"([{"Index": 1, "Reward": "400:1001:5:2"}])");
    }
    return test::ReadShippedAsset(address);
}

class MergeCoinShopTest : public test::MergeSceneFixture {
  protected:
    void SetUp() override {
        test::MergeSceneFixture::SetUp();
        MergeConfig::SetInstance(std::make_shared<const MergeConfig>(MergeConfig::TextLoader(WithDoubleSaleItem)));
        Restart();
        User().MergeData()->GetMergeGuideData().IsFinished = true;
        VTDateOnline::SetInstance(&online);
        VTDateOnline::UpdateServerTime();
    }
    void TearDown() override {
        w.world.DestroyAll();
        VTDateOnline::SetInstance(nullptr);
        test::MergeSceneFixture::TearDown();
    }
    void ClaimAlbumRanks(int last) {
        Merge().CheckAlbumData();
        AlbumData& album = Merge().GetAlbumData();
        for (int rank = 1; rank <= last; ++rank) {
            album.DidClaim(rank, MergeReward(1, 1));
        }
        DataManager::SaveMergeData();
    }
    int StorageCount() { return Merge().GetMergeTilePage().GetStorageItem()->GetStorageCount(); }
    MergeCoinShopAlert* OpenShop(MergeScene& scene) {
        scene.MergeCoinShopButtonAction();
        Seconds(1.0f);
        return Showing<MergeCoinShopAlert>();
    }
    // A player past album 1 rank 5 with that many more coins, in the scene (`shopScene`) with the shop open.
    MergeCoinShopAlert* OpenShopWithCoins(int coins) {
        ClaimAlbumRanks(5);
        User().CoinData()->Add(coins, true);
        shopScene = &Enter(MainSource::Room);
        Open(*shopScene);
        return OpenShop(*shopScene);
    }

    // Sale 2 bought, then the game started again in the scene, which shows the sale's claim.
    ClaimMergeSaleRewardAlert* BuySaleTwoAndStart() {
        MergeCoinShopData& record = Merge().GetMergeCoinShopData();
        record.CheckRefresh();
        record.RecordPurchasedSaleItem(72);
        User().CompleteMergeTransaction(72);
        DataManager::SaveMergeData();
        w.world.DestroyAll();
        Restart();
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return Showing<ClaimMergeSaleRewardAlert>();
    }

    VTDateOnline online{{}, nullptr, nullptr};
    MergeScene* shopScene = nullptr;
};

TEST_F(MergeCoinShopTest, TheShopOpensOnlyAfterAlbumOneRankFiveWithItsSalesDealsAndItems) {
    MergeScene& first = Enter(MainSource::Room);
    Open(first);
    ASSERT_NE(first.GetCoinShopButton(), nullptr);
    EXPECT_FALSE(first.GetCoinShopButton()->IsHintShown());
    EXPECT_EQ(OpenShop(first), nullptr);
    EXPECT_NE(w.world.FindComponent<MergeTip>(), nullptr) << "the not-open tip";
    w.world.DestroyAll();
    Frames(1);

    ClaimAlbumRanks(5);
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    EXPECT_TRUE(scene.GetCoinShopButton()->IsHintShown()) << "a shop never opened";
    MergeCoinShopAlert* shop = OpenShop(scene);
    ASSERT_NE(shop, nullptr);
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_NE(shop->FlashPanel(slot), nullptr);
        ASSERT_NE(shop->DealPanel(slot), nullptr);
        EXPECT_FALSE(shop->DealPanel(slot)->IsSoldOut()) << slot;
    }
    const MergeCoinShopData& record = Merge().GetMergeCoinShopData();
    EXPECT_EQ(record.GetDailyDealCount(0), 1);
    EXPECT_EQ(record.GetDailyDealCount(1), 1);
    for (int slot = 0; slot < MergeCoinShopAlert::kItemSlots; ++slot) {
        ASSERT_NE(shop->ItemPanel(slot), nullptr);
        ASSERT_NE(record.GetDailyItem(slot), nullptr) << slot;
        const bool source = record.GetDailyItem(slot)->Type == ItemType::Source;
        EXPECT_EQ(record.GetDailyItemCount(slot), source ? 1 : 3) << slot;
        EXPECT_TRUE(!source || slot == 0) << "a source comes first";
    }
}

// The energy box's video and the refresh video stand beside their coin prices only once the game has had an ad
// load succeed; before, with a video at hand all the same, the coin prices stand alone.
TEST_F(MergeCoinShopTest, ItsVideosAreOfferedOnceAnAdHasEverLoaded) {
    lb::test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    User().SetUnlockedLevelID(60);
    ClaimAlbumRanks(5);
    for (const bool loadedBefore : {false, true}) {
        SCOPED_TRACE(loadedBefore);
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        rig.RunWith(w.world, 2.0);  // a video loads
        DataManager::SharedAppInfo()->SetIsAdSuccessCached(loadedBefore);
        MergeCoinShopAlert* shop = OpenShop(scene);
        ASSERT_NE(shop, nullptr);
        rig.RunWith(w.world, 2.0);  // the shop asked for one when it opened
        EXPECT_EQ(shop->DealPanel(1)->IsVideoShown(), loadedBefore);
        const Object* refresh = shop->GetObject().Find("Container/Products/Content/DailyItems/RefreshVideoButton");
        ASSERT_NE(refresh, nullptr);
        EXPECT_EQ(refresh->ActiveSelf(), loadedBefore);
        w.world.DestroyAll();
        Frames(1);
    }
    AdManager::SetInstance(nullptr);
}

// The little "i" of a daily item and of a flash sale's item opens that chain's information inside the shop.
TEST_F(MergeCoinShopTest, AnItemsInformationOpensInsideTheShop) {
    ClaimAlbumRanks(5);
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeCoinShopAlert* shop = OpenShop(scene);
    ASSERT_NE(shop, nullptr);
    const ItemCfgPtr daily = Merge().GetMergeCoinShopData().GetDailyItem(1);
    ASSERT_NE(daily, nullptr);
    shop->ItemPanel(1)->InfoAction();
    Seconds(0.5f);
    VTAlertBase* info = shop->OpenInfoAlert();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetObject().IsChildOf(shop->GetObject()));
    EXPECT_EQ(daily->Type == ItemType::Box, dynamic_cast<BoxItemInfoAlert*>(info) != nullptr);
    info->DismissAlert();
    Seconds(1.0f);
    EXPECT_EQ(shop->OpenInfoAlert(), nullptr);

    // A flash sale's item tells its panel which chain and level it shows.
    shop->FlashPanel(0)->OnClickedInfoButton.Raise(ItemID::BakedDelights, 2);
    Seconds(0.5f);
    ASSERT_NE(shop->OpenInfoAlert(), nullptr);
    EXPECT_NE(dynamic_cast<BaseItemInfoAlert*>(shop->OpenInfoAlert()), nullptr);
}

TEST_F(MergeCoinShopTest, ItemsBoughtForCoinsGoIntoTheStorageAndFlyInWhenTheShopCloses) {
    MergeCoinShopAlert* shop = OpenShopWithCoins(100000);
    ASSERT_NE(shop, nullptr);
    const MergeCoinShopData& record = Merge().GetMergeCoinShopData();
    const int slot = record.GetDailyItem(0)->Type == ItemType::Source ? 1 : 0;
    DailyItemPanel* panel = shop->ItemPanel(slot);
    const int price = record.GetDailyItem(slot)->StorePrice;
    const int coins = User().CoinData()->Coins();
    const int stored = StorageCount();
    for (int i = 0; i < 4; ++i) {
        panel->BuyAction();
        Seconds(0.2f);
    }
    EXPECT_EQ(StorageCount(), stored + 3) << "three of each daily item";
    EXPECT_EQ(User().CoinData()->Coins(), coins - 3 * price);
    EXPECT_TRUE(panel->IsSoldOut());
    shop->CloseButtonAction();
    Seconds(0.5f);
    std::vector<MergeRewardNode*> flying;
    w.world.FindComponents<MergeRewardNode>(flying);
    EXPECT_EQ(flying.size(), 3u);
    Seconds(2.0f);
    flying.clear();
    w.world.FindComponents<MergeRewardNode>(flying);
    EXPECT_TRUE(flying.empty()) << "landed in the storage";
    EXPECT_TRUE(shopScene->GetMergeTilePageLayer()->GetStorageAnimationRewards().empty());
    EXPECT_TRUE(shopScene->IsTouchEnabled());
}

TEST_F(MergeCoinShopTest, TheSalesGrowInFurtherThanTheDailySectionsAndABoughtItemFadesAtAnEvenPace) {
    ClaimAlbumRanks(5);
    User().CoinData()->Add(100000, true);
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    scene.MergeCoinShopButtonAction();
    MergeCoinShopAlert* shop = Showing<MergeCoinShopAlert>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->FlashPanel(0), nullptr);
    ASSERT_NE(shop->DealPanel(0), nullptr);
    ASSERT_NE(shop->ItemPanel(0), nullptr);
    // Each grows from its smallest past its size and settles: the sales from 0.5 to 1.05, the deals and the
    // items from 0.6 to 1.03.
    struct Section {
        const Object* node;
        float from;
        float peak;
    };
    const Section sections[] = {
        {&shop->FlashPanel(0)->GetObject(), 0.5f, 1.05f},
        {shop->DealPanel(0)->GetObject().Parent(), 0.6f, 1.03f},
        {shop->ItemPanel(0)->GetObject().Parent()->Parent(), 0.6f, 1.03f},
    };
    std::vector<float> least(3, 10.0f);
    std::vector<float> most(3, 0.0f);
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < 3; ++i) {
            least[i] = std::min(least[i], sections[i].node->LocalScale().x);
            most[i] = std::max(most[i], sections[i].node->LocalScale().x);
        }
        Frames(1);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(least[i], sections[i].from, 0.04f) << i;
        EXPECT_NEAR(most[i], sections[i].peak, 0.006f) << i;
        EXPECT_NEAR(sections[i].node->LocalScale().x, 1.0f, 1e-3f) << i;
    }
    // A bought item's picture rises off its card, half gone half way through its 0.8 s.
    Seconds(1.0f);
    DailyItemPanel* panel = shop->ItemPanel(0);
    panel->BuyAction();
    Object* copy = panel->GetObject().Find("ClaimedCopy");
    ASSERT_NE(copy, nullptr);
    Frames(24);
    EXPECT_NEAR(copy->GetOrAdd<OpacityGroup>().Alpha(), 0.5f, 0.05f);
}

// On a tablet-shaped screen (1024x768: 1440 design units wide) the sheet keeps on the screen, its top bar at the
// popups' tablet scale, and its sections start at their left end: the last daily item lies past the window until
// the player drags the sections sideways, and is then bought by a tap. At 1920x1080 every card shows at once and a
// drag moves nothing.
TEST_F(MergeCoinShopTest, OnATabletShapedScreenTheSectionsAreDraggedSidewaysIntoView) {
    ClaimAlbumRanks(5);
    User().CoinData()->Add(100000, true);
    struct Case {
        glm::vec2 screen;
        float barScale;
        bool lastItemShown;  // before a drag
    } cases[] = {{{1920, 1080}, 1.0f, true}, {{1024, 768}, 0.8f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        MergeScene& scene = Enter(MainSource::Room, c.screen);
        Open(scene);
        MergeCoinShopAlert* shop = OpenShop(scene);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->ProductsNode(), nullptr);
        const Rect screen{{0, 0}, c.screen};
        auto onScreen = [&](const Object& o) {
            const Rect local = o.LocalRect();
            Rect out{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
            for (glm::vec2 corner : {local.min, local.max, {local.min.x, local.max.y}, {local.max.x, local.min.y}}) {
                const glm::vec2 p = Pixel(glm::vec2(o.WorldMatrix() * glm::vec3(corner, 1.0f)));
                out.min = glm::min(out.min, p);
                out.max = glm::max(out.max, p);
            }
            return out;
        };
        auto inside = [](const Rect& a, const Rect& b) {
            return a.min.x >= b.min.x - 1 && a.max.x <= b.max.x + 1 && a.min.y >= b.min.y - 1 && a.max.y <= b.max.y + 1;
        };
        const Object* close = shop->GetObject().Find("Container/CloseButton");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(inside(onScreen(*close), screen)) << "the close button on the screen";
        const Object* bar = shop->GetObject().Find("TopUI");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->LocalScale().x, c.barScale);
        const Rect window = onScreen(*shop->ProductsNode());
        EXPECT_TRUE(inside(window, screen));
        EXPECT_TRUE(inside(onScreen(shop->DealPanel(0)->GetObject()), window)) << "the sections' left end shows";
        DailyItemPanel* last = shop->ItemPanel(MergeCoinShopAlert::kItemSlots - 1);
        ASSERT_NE(last, nullptr);
        ASSERT_NE(last->CoinButton(), nullptr);
        EXPECT_EQ(inside(onScreen(*last->CoinButton()), window), c.lastItemShown);

        // A drag from right to left across the window, starting between the cards.
        const glm::vec2 from{window.max.x - 30.0f, (window.min.y + window.max.y) * 0.5f};
        const float before = shop->ProductsContent()->AnchoredPosition().x;
        w.world.GetInput().PointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            w.world.GetInput().PointerMove(0, from - glm::vec2(100.0f * static_cast<float>(i), 0.0f));
            Frames(1);
        }
        w.world.GetInput().PointerUp(0, from - glm::vec2(800.0f, 0.0f));
        Seconds(1.0f);
        const float moved = before - shop->ProductsContent()->AnchoredPosition().x;
        if (c.lastItemShown) {
            EXPECT_NEAR(moved, 0.0f, 0.5f) << "nothing to drag";
        } else {
            EXPECT_GT(moved, 100.0f);
        }
        const Rect button = onScreen(*last->CoinButton());
        ASSERT_TRUE(inside(button, window));
        const int count = Merge().GetMergeCoinShopData().GetDailyItemCount(MergeCoinShopAlert::kItemSlots - 1);
        const glm::vec2 middle = (button.min + button.max) * 0.5f;
        w.world.GetInput().PointerDown(0, middle);
        Frames(1);
        w.world.GetInput().PointerUp(0, middle);
        Frames(2);
        EXPECT_EQ(Merge().GetMergeCoinShopData().GetDailyItemCount(MergeCoinShopAlert::kItemSlots - 1), count - 1);
        w.world.DestroyAll();
        Frames(1);
    }
}

// The shop's top bar counts the coins; the HUD's counter, under the shade at another place, steps aside meanwhile
// and comes back with the count the shop left.
TEST_F(MergeCoinShopTest, TheHudsCoinCounterStepsAsideWhileTheShopShowsItsOwn) {
    MergeCoinShopAlert* shop = OpenShopWithCoins(1000);
    ASSERT_NE(shop, nullptr);
    lb::CoinPanel* hud = shopScene->GetMergeLeftUI()->GetCoinPanel();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(shop->GetCoinPanel(), nullptr);
    EXPECT_TRUE(shop->GetCoinPanel()->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(hud->GetObject().ActiveInHierarchy());
    shop->RefreshAction();
    Seconds(0.5f);
    shop->DismissAlert();
    Seconds(1.0f);
    ASSERT_EQ(Showing<MergeCoinShopAlert>(), nullptr);
    EXPECT_TRUE(hud->GetObject().ActiveInHierarchy());
    EXPECT_EQ(hud->ShownCount(), User().CoinData()->Coins());
}

TEST_F(MergeCoinShopTest, ARefreshCostsFourHundredAndKeepsTheCountdown) {
    MergeCoinShopAlert* shop = OpenShopWithCoins(1000);
    ASSERT_NE(shop, nullptr);
    MergeCoinShopData& record = Merge().GetMergeCoinShopData();
    Clock().Advance(3600);
    const int remain = record.GetRemainItemPanelTime();
    const int coins = User().CoinData()->Coins();
    shop->RefreshAction();
    Seconds(0.5f);
    EXPECT_EQ(User().CoinData()->Coins(), coins - 400);
    EXPECT_EQ(record.GetRemainItemPanelTime(), remain);
}

// A shop closed in the middle of a refresh stops it: the new items, due 0.3 s in, never come in on the closing
// sheet (its shrink lasts past them), and the next opening shows them.
TEST_F(MergeCoinShopTest, AShopClosedMidRefreshStopsTheRefreshsLaterSteps) {
    MergeCoinShopAlert* shop = OpenShopWithCoins(1000);
    ASSERT_NE(shop, nullptr);
    std::vector<ItemCfgPtr> shown;
    for (int slot = 0; slot < MergeCoinShopAlert::kItemSlots; ++slot) {
        ASSERT_NE(shop->ItemPanel(slot), nullptr);
        shown.push_back(shop->ItemPanel(slot)->Item());
    }
    shop->RefreshAction();
    Frames(6);
    shop->CloseButtonAction();
    Handle<MergeCoinShopAlert> closing(shop);
    Frames(14);  // 0.33 s into the refresh, the sheet still shrinking
    ASSERT_TRUE(closing);
    ASSERT_TRUE(closing->IsDismissing());
    for (int slot = 0; slot < MergeCoinShopAlert::kItemSlots; ++slot) {
        EXPECT_EQ(closing->ItemPanel(slot)->Item(), shown[slot]) << slot;
    }
    Seconds(1.0f);
    MergeCoinShopAlert* again = OpenShop(*shopScene);
    ASSERT_NE(again, nullptr);
    const MergeCoinShopData& record = Merge().GetMergeCoinShopData();
    for (int slot = 0; slot < MergeCoinShopAlert::kItemSlots; ++slot) {
        EXPECT_EQ(again->ItemPanel(slot)->Item(), record.GetDailyItem(slot)) << slot;
    }
}

TEST_F(MergeCoinShopTest, ARefreshShrinksEachPictureAwayWhileTheNewItemComesInAndSpringsItBackByTheCurves) {
    MergeCoinShopAlert* shop = OpenShopWithCoins(1000);
    ASSERT_NE(shop, nullptr);
    DailyItemPanel* panel = shop->ItemPanel(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->ItemImage(), nullptr);
    ASSERT_NE(panel->CoinButton(), nullptr);
    ASSERT_NE(panel->ItemImageScaleCurve(), nullptr);
    ASSERT_NE(panel->PriceLabelScaleCurve(), nullptr);
    const Object& picture = panel->ItemImage()->GetObject();
    const Object& price = *panel->CoinButton();
    shop->RefreshAction();
    // Frames after the refresh, and the picture's and the price's scale then: the curves' keys at 0.6 s.
    struct Moment {
        int frames;
        float picture;
        float price;
        float tolerance;
    };
    const Moment moments[] = {
        {18, 0.0f, 0.6f, 0.15f},   // 0.3 s: the new item comes in at the picture's smallest
        {28, 1.15f, 1.1f, 0.03f},  // springing back past its size
        {29, 1.14f, 1.12f, 0.03f},
        {40, 1.0f, 1.0f, 1e-3f},  // at rest once the 0.6 s are over
    };
    int done = 0;
    for (const Moment& m : moments) {
        Frames(m.frames - done);
        done = m.frames;
        EXPECT_NEAR(picture.LocalScale().x, m.picture, m.tolerance) << m.frames;
        EXPECT_NEAR(price.LocalScale().x, m.price, m.tolerance) << m.frames;
    }
}

TEST_F(MergeCoinShopTest, ABoughtSaleTwoPaysItsEnergyAndEveryUnitOfItsItemsOnceAfterAKill) {
    auto* claim = BuySaleTwoAndStart();
    ASSERT_NE(claim, nullptr);
    ASSERT_EQ(claim->Rewards().size(), 3u);
    EXPECT_EQ(claim->Rewards()[0]->GetMergeReward().Type, 401);
    EXPECT_EQ(claim->Rewards()[0]->GetMergeReward().Count, 200);
    const int energy = Merge().GetEnergyData().RealEnergy();
    const int stored = StorageCount();
    int units = 0;
    for (std::size_t i = 1; i < claim->Rewards().size(); ++i) {
        units += claim->Rewards()[i]->GetMergeReward().Count;
    }
    EXPECT_GE(units, 3) << "the item of two";
    Seconds(1.0f);
    claim->OnAlertClicked();
    claim->OnAlertClicked();
    Seconds(2.0f);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), energy + 200);
    EXPECT_EQ(StorageCount(), stored + units);
    EXPECT_FALSE(Merge().GetMergeCoinShopData().IsSale2Purchased());
    w.world.DestroyAll();
    Restart();
    MergeScene& again = Enter(MainSource::Room);
    Open(again);
    EXPECT_EQ(Showing<ClaimMergeSaleRewardAlert>(), nullptr);
    EXPECT_EQ(StorageCount(), stored + units);
}

// The game dies at each file operation of a purchase for coins in turn (a daily item, a daily deal, the items'
// refresh): the next start finds what was bought with its coins paid, or neither.
TEST_F(MergeCoinShopTest, WhatTheShopSellsForCoinsIsNeitherLostNorPaidTwiceWhereverTheGameDies) {
    ClaimAlbumRanks(5);
    User().CoinData()->Add(100000, true);
    DataManager::SaveUserData();
    struct Held {
        int coins, stored;
        std::vector<int> items, deals;  // what each daily item and deal has left
        std::vector<std::string> drawn;
        bool operator==(const Held&) const = default;
    };
    auto held = [&] {
        MergeCoinShopData& record = Merge().GetMergeCoinShopData();
        Held now{User().CoinData()->Coins(),
                 StorageCount(),
                 {},
                 {},
                 record.DailyItems().value_or(std::vector<std::string>{})};
        for (int slot = 0; slot < MergeCoinShopData::DailyItemSlots; ++slot) {
            now.items.push_back(record.GetDailyItemCount(slot));
        }
        for (int slot = 0; slot < 2; ++slot) {
            now.deals.push_back(record.GetDailyDealCount(slot));
        }
        return now;
    };
    enum class Buy { Item, Deal, Refresh };
    for (Buy buy : {Buy::Item, Buy::Deal, Buy::Refresh}) {
        int bought = 0;
        for (int dies = 0; dies < 12; ++dies) {
            SCOPED_TRACE(testing::Message() << "purchase " << static_cast<int>(buy) << ", dies at operation " << dies);
            shopScene = &Enter(MainSource::Room);
            Open(*shopScene);
            MergeCoinShopAlert* shop = OpenShop(*shopScene);
            ASSERT_NE(shop, nullptr);
            const MergeCoinShopData& record = Merge().GetMergeCoinShopData();
            const Held before = held();
            Held after = before;
            int slot = 0;
            if (buy == Buy::Item) {
                while (slot < MergeCoinShopData::DailyItemSlots - 1 && before.items[slot] < 1) {
                    ++slot;
                }
                ASSERT_GT(before.items[slot], 0);
                after.coins -= record.GetDailyItem(slot)->StorePrice;
                after.stored += 1;
                after.items[slot] -= 1;
            } else if (buy == Buy::Deal) {
                if (before.deals[0] < 1) {
                    // the next server day's deals
                    Clock().Advance(86400);
                    online.UpdateServerTime();
                    Merge().GetMergeCoinShopData().RefreshDealItem();
                    DataManager::SaveMergeData();
                    continue;
                }
                after.coins -= shop->DealPanel(0)->Item()->StorePrice;
                after.stored += 1;
                after.deals[0] -= 1;
            } else {
                after.coins -= MergeCoinShopAlert::kRefreshPrice;
            }
            Files().FailFrom(dies);
            if (buy == Buy::Item) {
                shop->ItemPanel(slot)->BuyAction();
            } else if (buy == Buy::Deal) {
                shop->DealPanel(0)->BuyAction();
            } else {
                shop->RefreshAction();
            }
            Seconds(0.5f);
            StartAgain();
            const Held now = held();
            // A refresh draws anew: which items come is the draw's, but they are not the old ones.
            const bool isAfter = buy == Buy::Refresh ? now.coins == after.coins && now.stored == after.stored &&
                                                           now.drawn != before.drawn
                                                     : now == after;
            EXPECT_TRUE(now == before || isAfter) << now.coins << " coins, " << now.stored << " stored";
            bought += isAfter;
        }
        EXPECT_GE(bought, 2) << "bought once the game lives through its writes";
    }
}

// The game dies after the first, the second... write of a bought sale's claim: the next start finds the sale paid
// and gone, or owed and unpaid, never both paid and offered again.
TEST_F(MergeCoinShopTest, ASaleClaimCutShortByAKillIsPaidOnce) {
    for (int dies = 1; dies <= 4; ++dies) {
        SCOPED_TRACE(dies);
        auto* claim = BuySaleTwoAndStart();
        ASSERT_NE(claim, nullptr);
        int units = 0;
        const std::vector<MergeReward> rewards = *Merge().GetMergeCoinShopData().GetBoughtSaleRewards(72);
        for (const MergeReward& reward : rewards) {
            units += reward.IsMergeItem() ? reward.Count : 0;
        }
        auto held = [&] {
            const int owed = Merge().GetMergeCoinShopData().UnclaimedSale2();
            return std::pair(Merge().GetEnergyData().RealEnergy() + 200 * owed, StorageCount() + units * owed);
        };
        const auto before = held();
        Seconds(1.0f);
        Files().FailFrom(dies);
        claim->OnAlertClicked();
        Seconds(2.0f);
        Files().FailOperation(-1);
        w.world.DestroyAll();
        Restart();
        EXPECT_EQ(held(), before);
    }
}

TEST_F(MergeCoinShopTest, ClaimAllHandsItsRewardsOverOnceHoweverItCloses) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeClaimAllAlert* all = MergeClaimAllAlert::Create({MergeReward(1, 100), MergeReward(401, 20)});
    ASSERT_NE(all, nullptr);
    int raised = 0;
    all->OnClaimRewards.Add(&scene, [&raised](std::vector<Handle<MergeRewardNode>>, float) { ++raised; });
    all->ShowInNode(scene.GameAlertContainer());
    Seconds(1.0f);
    all->OnAlertClicked();
    all->Dismiss();
    all->DismissAlert();
    Seconds(1.0f);
    EXPECT_EQ(raised, 1);
}

TEST_F(MergeCoinShopTest, ClaimAllsRaysAndLinesFadeInAsTheyPopTheTapLineLast) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeClaimAllAlert* all = MergeClaimAllAlert::Create({MergeReward(1, 100), MergeReward(401, 20)});
    ASSERT_NE(all, nullptr);
    const Object& c = all->Container()->GetObject();
    const auto* rays = c.Find("Shine")->Get<VTSkeletonGraphic>();
    const auto* message = c.Find("Message")->Get<VTLocalizedText>();
    const auto* tap = c.Find("TapToContinue")->Get<VTLocalizedText>();
    ASSERT_TRUE(rays && message && tap);
    all->ShowInNode(scene.GameAlertContainer());
    Frames(2);
    EXPECT_LT(rays->Opacity(), 0.6f);
    EXPECT_LT(message->EffectOpacity(), 0.6f);
    EXPECT_LT(tap->EffectOpacity(), 0.1f) << "still waiting for its turn";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(rays->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(message->EffectOpacity(), 1.0f);
    EXPECT_FLOAT_EQ(tap->EffectOpacity(), 1.0f);
}

TEST_F(MergeCoinShopTest, ClaimAllShowsTheRewardTitleOfThePlayersLanguageAndGivesItBackWhenItCloses) {
    languages.SetGameLangauge(VTLanguageType::German);
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeClaimAllAlert* all = MergeClaimAllAlert::Create({MergeReward(1, 100)});
    ASSERT_NE(all, nullptr);
    all->ShowInNode(scene.GameAlertContainer());
    Seconds(0.2f);
    AnimationNode* title = all->RewardTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Type(), AnimationType::RewardTitle_De);
    EXPECT_EQ(title->GetObject().Parent(), &all->Container()->GetObject());
    EXPECT_EQ(title->GetObject().LocalPosition2D(), glm::vec2(0.0f, MergeClaimAllAlert::kRewardTitleY));
    EXPECT_TRUE(title->GetObject().ActiveInHierarchy());
    const Object* animation = title->GetObject().Find(AnimationNode::kAnimationChild);
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->Get<SkeletonGraphic>(), nullptr);
    EXPECT_EQ(animation->Get<SkeletonGraphic>()->CurrentClip(), MergeClaimAllAlert::kRewardTitleClip);
    Handle<AnimationNode> pooled(title);
    Handle<MergeClaimAllAlert> popup(all);
    Seconds(1.0f);
    all->OnAlertClicked();
    Seconds(1.0f);
    // The popup is gone and its title given back to the pools, which keep no spare copy of a language's title.
    EXPECT_FALSE(popup);
    EXPECT_FALSE(pooled);
}

}  // namespace
}  // namespace lb::merge
