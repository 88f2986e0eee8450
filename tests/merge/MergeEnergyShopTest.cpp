// The energy shop and the choose-one energy offer in the merge scene: opened by a source tapped without
// energy, prices through the day, the video's energy, the level start (past the last main level, the treasure
// challenge's) and back, and a bought pack paid once.

#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "economy/DelayedBalance.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/treasure/TreasureChallengeData.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/scene/ItemInfoPanel.h"
#include "merge/scene/MergeHud.h"
#include "merge/shop/EnergyChooseOneAlert.h"
#include "merge/shop/EnergyShopAlert.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "puzzle/level/alerts/LevelEntryAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/alerts/RoomAlerts.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services_ads/AdFixture.h"

namespace lb::merge {
namespace {

class MergeEnergyShopTest : public test::MergeSceneFixture {
  protected:
    void Drain() {
        EnergyData& energy = Merge().GetEnergyData();
        energy.Use(energy.RealEnergy());
        energy.AddTempEnergy(-energy.Energy());
    }
    EnergyShopData& Shop() { return *User().AdData()->MergeEnergyShopData(); }
    EnergyChooseOneData& Offer() { return *User().PayData()->EnergyChooseOneData(); }
    // A level-4 oven, which drops, in place of the new board's first one.
    void PlaceDroppingOven() {
        MergeTilePage& page = Merge().GetMergeTilePage();
        page.RemoveItem(page.GetItemData(3, 4));
        ItemPtr oven = ItemFactory(Merge().Config()).Create("1001#1=4");
        oven->SetTilePos(3, 4);
        page.SetItem(oven);
    }
    // The oven tapped twice: the second tap asks it for a drop.
    void TapOven(MergeScene& scene) {
        const glm::vec2 oven = scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(3, 4);
        TapWorld(oven);
        TapWorld(oven);
        Seconds(0.7f);
    }
    // The scene entered and its shop opened and shown.
    EnergyShopAlert* EnterShop() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        scene.ShowEnergyShopAlert();
        EnergyShopAlert* shop = Showing<EnergyShopAlert>();
        Seconds(1.0f);
        return shop;
    }
    void Buy(EnergyShopAlert& shop) {
        shop.BuyAction();
        Seconds(1.0f);
    }
    void Tap(VTAlertBase& alert) {
        alert.OnAlertClicked();
        Seconds(1.0f);
    }
};

TEST_F(MergeEnergyShopTest, ASourceTappedWithoutEnergyOpensTheShopWhosePricesDoubleThroughTheDay) {
    Drain();
    PlaceDroppingOven();
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    TapOven(scene);
    EnergyShopAlert* shop = Showing<EnergyShopAlert>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(scene.GetEnergyShopAlert(), shop);
    EXPECT_FALSE(scene.IsTouchEnabled());
    // The energy and coin counters stand above the shade while the shop is open.
    EXPECT_EQ(scene.GetMergeRightUI()->GetEnergyPanel()->GetObject().Parent(), &shop->PanelContainer()->GetObject());
    EXPECT_TRUE(shop->CoinPanel()->IsFree());
    User().CoinData()->Add(100000, true);
    const int before = User().CoinData()->Coins();
    Buy(*shop);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 100);
    EXPECT_EQ(User().CoinData()->Coins(), before);
    EXPECT_EQ(scene.GetEnergyShopAlert(), nullptr);
    EXPECT_TRUE(scene.IsTouchEnabled());
    EXPECT_EQ(scene.GetMergeRightUI()->GetEnergyPanel()->GetObject().Parent(), &scene.GetMergeRightUI()->GetObject());
    // The energy panel has counted the bought energy up by the time its icons have landed.
    Seconds(2.0f);
    EXPECT_EQ(scene.GetMergeRightUI()->GetEnergyPanel()->EnergyText(), "100|100");
    int paid = 0;
    for (int price : {900, 900, 1800, 3600, 7200, 7200}) {
        scene.ShowEnergyShopAlert();
        shop = Showing<EnergyShopAlert>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->GetPrice(), price);
        Seconds(1.0f);
        Buy(*shop);
        paid += price;
    }
    EXPECT_EQ(User().CoinData()->Coins(), before - paid);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 700);
    // The next local day starts again at 900.
    Clock().SetUtc(lb::test::kNoon + 86400);
    scene.ShowEnergyShopAlert();
    ASSERT_NE(Showing<EnergyShopAlert>(), nullptr);
    EXPECT_EQ(Showing<EnergyShopAlert>()->GetPrice(), 900);
}

TEST_F(MergeEnergyShopTest, ShortOfCoinsTheCoinShopOpensInsideAndNothingIsCharged) {
    Shop().OnDidClaimFree();
    EnergyShopAlert* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    const int coins = User().CoinData()->Coins();
    ASSERT_LT(coins, 900);
    shop->BuyAction();
    Seconds(1.0f);
    EXPECT_NE(shop->OpenCoinShop(), nullptr);
    EXPECT_EQ(User().CoinData()->Coins(), coins);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 100);
    EXPECT_EQ(Shop().GetClaimedTime(), 0);
}

TEST_F(MergeEnergyShopTest, AVideoPaysFifteenOnceAndTheShopCloses) {
    Drain();
    EnergyShopAlert* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    const int watched = Shop().WatchedCount();
    shop->ClaimVideoAdReward();
    Seconds(2.0f);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 15);
    EXPECT_EQ(Shop().WatchedCount(), watched + 1);
    MergeScene* scene = w.world.FindComponent<MergeScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetEnergyShopAlert(), nullptr);
    EXPECT_EQ(scene->GetMergeRightUI()->GetEnergyPanel()->EnergyText(), "15|100");
}

// The game dies at each file operation of a purchase in turn: the next start finds the energy with what paid for
// it (the free first claim, then coins, or a video watched) or neither, never the one without the other.
TEST_F(MergeEnergyShopTest, EnergyBoughtIsNeitherLostNorPaidTwiceWhereverTheGameDies) {
    User().CoinData()->Add(100000, true);
    DataManager::SaveUserData();
    struct Held {
        int coins, energy, videos;
        bool free;
        bool operator==(const Held&) const = default;
    };
    auto held = [&] {
        return Held{User().CoinData()->Coins(), Merge().GetEnergyData().RealEnergy(), Shop().WatchedCount(),
                    Shop().IsFirstClaim()};
    };
    for (bool video : {false, true}) {
        int bought = 0;
        for (int dies = 0; dies < 12; ++dies) {
            SCOPED_TRACE(testing::Message() << (video ? "video" : "coins") << ", dies at operation " << dies);
            EnergyShopAlert* shop = EnterShop();
            ASSERT_NE(shop, nullptr);
            const Held before = held();
            Held after = before;
            if (video) {
                after.energy += EnergyShopAlert::kVideoEnergy;
                after.videos += 1;
            } else {
                after.coins -= before.free ? 0 : shop->GetPrice();
                after.energy += EnergyShopAlert::kCoinEnergy;
                after.free = false;
            }
            Files().FailFrom(dies);
            if (video) {
                shop->ClaimVideoAdReward();
            } else {
                shop->BuyAction();
            }
            Seconds(1.0f);
            StartAgain();
            const Held now = held();
            EXPECT_TRUE(now == before || now == after)
                << now.coins << " coins, " << now.energy << " energy, " << now.videos << " videos, free " << now.free;
            bought += now == after;
        }
        EXPECT_GE(bought, 2) << "the purchase goes through once the game lives through its writes";
    }
}

// A bought pack's claim cut short by the game dying at each file operation in turn: the next start finds the
// pack paid and gone, or owed and unpaid, never both paid and owed again.
TEST_F(MergeEnergyShopTest, APackClaimCutShortByAKillIsPaidOnce) {
    constexpr int kPack = 74;
    const int energy = EnergyChooseOneData::GetReward(kPack)->front().Count;
    auto held = [&] {
        return Merge().GetEnergyData().RealEnergy() + energy * static_cast<int>(Offer().PurchasedProduct().size());
    };
    int claimed = 0;
    for (int dies = 0; dies < 8; ++dies) {
        SCOPED_TRACE(dies);
        User().CompleteMergeTransaction(kPack);
        StartAgain();
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        Seconds(1.0f);
        auto* claim = Showing<ClaimMergeSaleRewardAlert>();
        ASSERT_NE(claim, nullptr);
        const int before = held();
        const std::size_t owed = Offer().PurchasedProduct().size();
        Files().FailFrom(dies);
        Tap(*claim);
        StartAgain();
        EXPECT_EQ(held(), before);
        claimed += Offer().PurchasedProduct().size() < owed;
    }
    EXPECT_GE(claimed, 2) << "claimed once the game lives through its writes";
}

// The item panel's videos wait while the shop or the level start is open, and listen again once both are gone.
TEST_F(MergeEnergyShopTest, PlayOpensTheLevelStartAndClosingItReopensTheShop) {
    lb::test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    EnergyShopAlert* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    MergeScene& scene = *w.world.FindComponent<MergeScene>();
    ItemInfoPanel& panel = *scene.GetMergeRightUI()->GetItemInfoPanel();
    EXPECT_FALSE(panel.IsListeningToAds());
    shop->PlayAction();
    Seconds(1.5f);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);
    LevelEntryAlert* start = Showing<LevelEntryAlert>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(panel.IsListeningToAds());
    start->CloseButtonAction();
    Seconds(1.5f);
    ASSERT_NE(Showing<EnergyShopAlert>(), nullptr);
    EXPECT_FALSE(panel.IsListeningToAds());
    Showing<EnergyShopAlert>()->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_TRUE(panel.IsListeningToAds());
    AdManager::SetInstance(nullptr);
}

// Past the last main level the shop's play panel offers the treasure challenge's next level, not the "more
// levels" note, and that challenge's own start and help popups are spent.
TEST_F(MergeEnergyShopTest, PastTheLastLevelPlayOffersTheTreasureChallengesNextLevel) {
    RegisterFeatureRecords(User(), Config());
    User().SetUnlockedLevelID(LevelConstant::MaxLevelCount + 1);
    events::TreasureChallengeData& treasure = *User().GetTreasureChallengeData();
    treasure.CheckOpen();
    ASSERT_TRUE(treasure.CanAutoShow());
    ASSERT_TRUE(treasure.CanAutoShowHelp());
    EnergyShopAlert* shop = EnterShop();
    ASSERT_NE(shop, nullptr);
    shop->PlayAction();
    Seconds(1.5f);
    EXPECT_EQ(Showing<MoreLevelsAlert>(), nullptr);
    LevelEntryAlert* start = Showing<LevelEntryAlert>();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->GetGameData(), nullptr);
    EXPECT_EQ(start->GetGameData()->LevelType(), LevelType::TreasureChallenge);
    EXPECT_EQ(start->GetGameData()->LevelID(), LevelLauncher::TreasureChallengeLevel()->LevelID);
    EXPECT_FALSE(treasure.CanAutoShow());
    EXPECT_FALSE(treasure.CanAutoShowHelp());
    start->CloseButtonAction();
    Seconds(1.5f);
    EXPECT_NE(Showing<EnergyShopAlert>(), nullptr);
}

TEST_F(MergeEnergyShopTest, RunningDryPastTheAlbumGateOpensADayLongOfferOnceAndABoughtPackPaysOnceAfterAKill) {
    Merge().CheckAlbumData();
    AlbumData& album = Merge().GetAlbumData();
    for (int rank = 1; rank <= 3; ++rank) {
        album.DidClaim(rank, album.GetBonusCfg(rank)->Reward);
    }
    Shop().OnDidClaimFree();
    DataManager::SaveUserData();
    DataManager::SaveMergeData();
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    Drain();
    scene.CheckAutoShowEnergyChooseOneAlert();
    Seconds(1.0f);
    EnergyChooseOneAlert* offer = Showing<EnergyChooseOneAlert>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Offer().IsActive());
    EXPECT_DOUBLE_EQ(Offer().EndDate() - Offer().BeginDate(), 86400.0);
    offer->CloseButtonAction();
    Seconds(1.0f);
    // Left without buying on its first showing, the offer gives way to the energy shop.
    EXPECT_NE(Showing<EnergyShopAlert>(), nullptr);
    Showing<EnergyShopAlert>()->CloseButtonAction();
    Seconds(1.0f);
    scene.CheckAutoShowEnergyChooseOneAlert();
    Seconds(1.0f);
    EXPECT_EQ(Showing<EnergyChooseOneAlert>(), nullptr) << "shown once a day";

    // The store's grant reaches the offer's record; the player quits before the claim.
    User().CompleteMergeTransaction(76);
    const double bought = Offer().EndDate();
    w.world.DestroyAll();
    Frames(1);
    Restart();
    MergeScene& again = Enter(MainSource::Room);
    Open(again);
    Seconds(1.0f);
    auto* claim = Showing<ClaimMergeSaleRewardAlert>();
    ASSERT_NE(claim, nullptr);
    ASSERT_EQ(claim->Rewards().size(), 3u);
    ASSERT_NE(claim->ShadowLayer(), nullptr);
    EXPECT_NEAR(claim->ShadowLayer()->Opacity(), 0.7f, 0.01f);
    const int energy = Merge().GetEnergyData().RealEnergy();
    Tap(*claim);
    Seconds(2.0f);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), energy + 3375);
    EXPECT_TRUE(Offer().PurchasedProduct().empty());
    EXPECT_TRUE(again.IsTouchEnabled());

    // Paid once: the next entry shows no claim, and no new window opens within five days of the purchase.
    w.world.DestroyAll();
    Frames(1);
    Restart();
    MergeScene& third = Enter(MainSource::Room);
    Open(third);
    Seconds(1.0f);
    EXPECT_EQ(Showing<ClaimMergeSaleRewardAlert>(), nullptr);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), energy + 3375);
    Clock().SetUtc(bought + 432000 - 1);
    Drain();
    third.CheckAutoShowEnergyChooseOneAlert();
    EXPECT_FALSE(Offer().IsActive());
    Clock().SetUtc(bought + 432000);
    third.CheckAutoShowEnergyChooseOneAlert();
    EXPECT_TRUE(Offer().IsActive());
}

}  // namespace
}  // namespace lb::merge
