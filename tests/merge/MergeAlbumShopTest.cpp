/*
 * Drives the album, coin shop and energy shop through their public calls and checks the state they
 * report. The album and coin shop hang from a MergeData root whose services are fakes: a clock the
 * test moves, a save writer that just counts, and a reward sink that fills a vector. The random
 * source is seeded, so draws repeat from run to run. The energy shop needs no root and gets the
 * clock with its calls.
 */
#include <gtest/gtest.h>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyShopData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

// Ranks count from 1 and the reward amount is ten times the rank: counts {10, 20, 30} give rows
// (1, 10), (2, 20) and (3, 30) paying 10, 20 and 30. An empty list makes an album without rows.
std::shared_ptr<const MergeAlbumCfg> Album(int32_t id, std::vector<int32_t> counts) {
    std::vector<MergeAlbumBonusCfg> rows;
    for (size_t i = 0; i < counts.size(); ++i) {
        rows.emplace_back(static_cast<int32_t>(i + 1), counts[i], MergeReward(1, 10 * static_cast<int32_t>(i + 1)));
    }
    return std::make_shared<MergeAlbumCfg>(id, std::move(rows));
}

class AlbumAndShop : public ::testing::Test {
  protected:
    lb::test::ScopedRandom random{5};
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    std::vector<MergeReward> granted;
    int writes = 0;

    // The two callbacks capture the fixture, so a root must not outlive it. Locals of a test and
    // members of a derived fixture both go first.
    std::shared_ptr<MergeData> Root(std::shared_ptr<const MergeConfig> config) {
        auto root = std::make_shared<MergeData>();
        MergeServices services;
        services.config = std::move(config);
        services.time = time;
        services.writeSave = [this](const IVTCoding&) {
            ++writes;
            return true;
        };
        services.grantReward = [this](const MergeReward& reward) { granted.push_back(reward); };
        root->Attach(std::move(services));
        return root;
    }

    // Album 3 is empty on purpose: it is the successor that album 2 must refuse to move on to.
    std::shared_ptr<MergeData> AlbumRoot() {
        auto config = std::make_shared<MergeConfig>();
        config->SetAlbum(Album(1, {10, 20, 30}));
        config->SetAlbum(Album(2, {5, 5}));
        config->SetAlbum(Album(3, {}));
        return Root(config);
    }
};

TEST_F(AlbumAndShop, CashReachesSeveralRanksAndComesBackAcrossThem) {
    auto root = AlbumRoot();
    AlbumData& album = root->GetAlbumData();
    root->CheckAlbumData();
    album.AddCash(35);
    // 35 pays 10 for rank 1 and 20 for rank 2, which leaves 5 towards the 30 of rank 3.
    EXPECT_EQ(album.CurrentRank(), 2);
    EXPECT_EQ(album.CurrentCollect(), 5);
    EXPECT_TRUE(album.ShowClaim());
    album.SyncProgress();
    // An undone sale can cross back over more than one rank.
    album.ReturnCash(30);
    // 35 - 30 leaves 5 in total, less than the 10 of rank 1, so both ranks are lost again.
    EXPECT_EQ(album.CurrentRank(), 0);
    EXPECT_EQ(album.CurrentCollect(), 5);
    album.AddCash(60);
    // 5 + 60 = 65, and the three ranks take 10 + 20 + 30 = 60, so 5 lie beyond the last rank.
    EXPECT_EQ(album.CurrentRank(), 3);
    EXPECT_EQ(album.CurrentCollect(), 5);
    EXPECT_TRUE(album.IsOverFlow());
    album.AddCash(100);
    EXPECT_EQ(album.CurrentRank(), 3);  // the last rank keeps the rest for the next album
    EXPECT_EQ(album.GetProgress(0, 9), 0.0f);
}

TEST_F(AlbumAndShop, ClaimsPayOnceAndOpenTheNextAlbumWithTheCarriedCash) {
    auto root = AlbumRoot();
    AlbumData& album = root->GetAlbumData();
    root->CheckAlbumData();
    // All three ranks cost 60, so 7 remain for the next album.
    album.AddCash(67);
    for (int32_t rank = 1; rank <= 3; ++rank) {
        album.DidClaim(rank, album.GetBonusCfg(rank)->Reward);
    }
    // Rank 2 is already claimed, so this repeat must not reach the reward sink: the count below
    // stays at 3.
    album.DidClaim(2, album.GetBonusCfg(2)->Reward);
    EXPECT_EQ(granted.size(), 3u);
    EXPECT_EQ(album.ClaimedRank(), 3);
    EXPECT_TRUE(album.HasClaimedReward(1, 3));
    ASSERT_TRUE(album.CheckNewAlbum());
    EXPECT_EQ(album.AlbumID(), 2);
    EXPECT_EQ(album.CurrentRank(), 1);  // 7 carried over, 5 reach rank 1
    EXPECT_EQ(album.CurrentCollect(), 2);
    EXPECT_EQ(album.TempRank(), 0);
    // An album the player has left counts as claimed for whatever rank is asked, even rank 9,
    // which it does not have.
    EXPECT_TRUE(album.HasClaimedReward(1, 9));
    EXPECT_FALSE(album.HasClaimedReward(2, 1));
    EXPECT_EQ(root->GetCurrentLevelKey(), 200);

    // Album 3 has no rows: the player stays on album 2.
    album.AddCash(100);
    // The 2 carried plus 100 fill the last rank of album 2, so its open rewards are claimed here
    // in one go before the next album is tried.
    album.ClaimedRestRewards();
    EXPECT_FALSE(album.CheckNewAlbum());
    EXPECT_EQ(album.AlbumID(), 2);
    EXPECT_EQ(album.GetUnclaimedRewardCount(), 0);
}

TEST_F(AlbumAndShop, AlbumRowsStayAsSavedWhileTheAlbumLasts) {
    auto root = AlbumRoot();
    root->CheckAlbumData();
    root->GetAlbumData().AddCash(12);
    root->GetAlbumData().DidClaim(1, MergeReward(402, 1));
    VTEncoder encoder;
    root->GetAlbumData().EncodeWithCoder(encoder);
    const std::string saved = WriteCodedJson(encoder.EncodeDic()).value_or("");

    // The new config asks 99 for each rank. The album read back must keep its saved 10 for rank 1,
    // or a config change would move a player's rank in mid-album.
    auto changed = std::make_shared<MergeConfig>();
    changed->SetAlbum(Album(1, {99, 99, 99}));
    auto later = Root(changed);
    JsonDataPtr node;
    ASSERT_TRUE(JsonData::Parse(saved, node));
    AlbumData read;
    // The decoder gets a raw pointer, so node has to stay alive while the album reads from it.
    read.InitWithCoder(VTDecoder(node.get()));
    read.Attach(later.get());
    EXPECT_EQ(read.GetCollectNum(1), 10);
    EXPECT_EQ(read.CurrentRank(), 1);
    EXPECT_EQ(read.CurrentPictureID(), 1);
    EXPECT_EQ(read.ClaimedRank(), 1);
}

class CoinShop : public AlbumAndShop {
  protected:
    // Root() uses members of the base fixture, which are constructed before this one. The
    // reference below points into the root and so has to be declared after it.
    std::shared_ptr<MergeData> root = Root(test::ShippedConfig());
    MergeCoinShopData& shop = root->GetMergeCoinShopData();
};

TEST_F(CoinShop, EveryPurchaseOfASaleIsPaidExactlyOnce) {
    shop.CheckRefresh();
    EXPECT_FALSE(shop.GetBoughtSaleRewards(71));  // nothing bought, nothing to hand out
    shop.RecordPurchasedSaleItem(71);
    shop.CompleteTransaction(71);
    shop.CompleteTransaction(71);
    // Purchases are counted, not flagged: two completions of the same product leave two to hand
    // out.
    EXPECT_EQ(shop.UnclaimedSale1(), 2);
    for (int claim = 0; claim < 2; ++claim) {
        // Asking for the rewards does not use up the purchase; DidClaimReward does. After two
        // rounds both calls come back empty-handed.
        auto rewards = shop.GetBoughtSaleRewards(71);
        ASSERT_TRUE(rewards);
        EXPECT_EQ(rewards->size(), 2u);
        EXPECT_TRUE(shop.DidClaimReward(71));
    }
    EXPECT_FALSE(shop.GetBoughtSaleRewards(71));
    EXPECT_FALSE(shop.DidClaimReward(71));

    // An older save holds a truth value: one purchase waits.
    MergeCoinShopData old;
    JsonDataPtr node;
    ASSERT_TRUE(JsonData::Parse(R"({"16":true,"13":"400:1001:5:1","14":"400:5001:6:1"})", node));
    // This shop is not attached to a root, so its answers rest on the decoded fields alone.
    old.InitWithCoder(VTDecoder(node.get()));
    EXPECT_EQ(old.UnclaimedSale2(), 1);
    EXPECT_EQ(old.GetBoughtSaleRewards(72)->size(), 3u);
}

TEST_F(CoinShop, PeriodsRunOnTheirGrid) {
    shop.CheckRefresh();
    const double begin = shop.FlashSaleBeginDate();
    EXPECT_GE(shop.FlashSaleIndex(1), 1);
    EXPECT_LE(shop.FlashSaleIndex(1), root->Config().GetMaxFlashSaleIndex1());
    EXPECT_EQ(shop.GetDailyDealCount(0), 1);
    ASSERT_TRUE(shop.DailyItems());
    EXPECT_EQ(shop.DailyItems()->size(), 6u);
    time->Advance(21599);
    shop.RefreshSaleItem();
    EXPECT_DOUBLE_EQ(shop.FlashSaleBeginDate(), begin);
    // A period lasts 21600 seconds. One second short of it nothing moved; at 50000 two whole
    // periods have passed, so the begin moves by 2 * 21600 = 43200 and not to the current time.
    time->Advance(50000 - 21599);
    shop.RefreshSaleItem();
    EXPECT_DOUBLE_EQ(shop.FlashSaleBeginDate(), begin + 43200);
    time->Advance(-100000);
    // The clock now stands before the begin date. The remaining time is held at one full period
    // instead of growing with the gap.
    EXPECT_EQ(shop.GetRemainFlashSaleTime(), 21600);
}

TEST_F(CoinShop, BuyingStopsAtZeroAndAPaidRefreshOffersNewItems) {
    shop.CheckRefresh();
    // A copy, because the refresh further down replaces the list it is compared with.
    const std::vector<std::string> before = *shop.DailyItems();
    const int32_t slot = 5;
    while (shop.GetDailyItemCount(slot) > 0) {
        EXPECT_TRUE(shop.BuyDailyItem(slot));
    }
    EXPECT_FALSE(shop.BuyDailyItem(slot));
    // Six items occupy slots 0 to 5, so 6 is just past the end. Slots out of range are refused, as
    // is the negative deal below.
    EXPECT_FALSE(shop.BuyDailyItem(6));
    EXPECT_TRUE(shop.BuyDailyDeal(1));
    EXPECT_FALSE(shop.BuyDailyDeal(1));
    EXPECT_FALSE(shop.BuyDailyDeal(-1));

    const double itemBegin = shop.DailyItemBeginDate();
    time->Advance(3600);
    shop.RefreshDailyItem(false);
    EXPECT_DOUBLE_EQ(shop.DailyItemBeginDate(), itemBegin);
    const bool sourceFirst = shop.GetDailyItem(0)->Type == ItemType::Source;
    // A source in slot 0 may come up again after a refresh, so it is left out of the comparison;
    // the other slots must hold none of the earlier items.
    for (size_t i = sourceFirst ? 1 : 0; i < shop.DailyItems()->size(); ++i) {
        EXPECT_EQ(std::count(before.begin(), before.end(), (*shop.DailyItems())[i]), 0);
    }
}

TEST_F(CoinShop, DailyItemsFollowTheOpenOrders) {
    root->CheckAlbumData();
    ASSERT_TRUE(root->GetMergeOrderGenerator().GenerateFixedOrder());  // 101: baked level 3
    EXPECT_EQ(MergeCoinShopData::GetWeight(6), 2);
    EXPECT_EQ(MergeCoinShopData::GetWeight(12), 0);
    EXPECT_FALSE(shop.GetOrderString(ItemID::BakedDelights, 12));
    const std::string six = *shop.GetOrderString(ItemID::BakedDelights, 6);
    // Item strings read id_level. For level 6 the draw may give that level or the one below, so
    // both are accepted.
    EXPECT_TRUE(six == "5001_6" || six == "5001_5");
    shop.RandomDailyItem(true);
    const auto& items = *shop.DailyItems();
    // The open order wants level 3 of this chain, so the redraw has to offer it.
    EXPECT_NE(std::find(items.begin(), items.end(), "5001_3"), items.end());
}

TEST_F(AlbumAndShop, AShopWithoutSourcesOrSaleRowsDrawsNothingItCannotShow) {
    auto config = std::make_shared<MergeConfig>();
    ItemGroupCfg chain;
    chain.ID = ItemID::Mask;
    chain.ItemType = ItemType::Base;
    for (ItemLevel level = 1; level <= 3; ++level) {
        auto row = std::make_shared<ItemCfg>();
        row->ID = ItemID::Mask;
        row->Level = level;
        row->Type = ItemType::Base;
        row->StorePrice = 10;
        chain.ItemCfgs[level] = row;
    }
    config->AddItemGroup(chain);
    auto root = Root(config);
    MergeCoinShopData& shop = root->GetMergeCoinShopData();
    // The draw is random, so one round would prove little; twenty rounds must agree.
    for (int round = 0; round < 20; ++round) {
        shop.RandomDailyItem(true);
        EXPECT_EQ(shop.DailyItems()->size(), 3u);  // fewer than six: the rest stays empty
        EXPECT_EQ(shop.GetDailyItemCount(0), 3);   // never a source slot
    }
    EXPECT_EQ(shop.GetDailyItem(3), nullptr);
    EXPECT_FALSE(shop.BuyDailyItem(4));
    shop.RandomFlashSaleIndex();
    EXPECT_EQ(shop.FlashSaleIndex(1), 0);
    EXPECT_EQ(shop.GetFlashProductReward(71)->size(), 1u);  // the energy alone
    shop.CompleteTransaction(72);
    EXPECT_EQ(shop.GetBoughtSaleRewards(72)->size(), 1u);
}

TEST(EnergyShop, PricesDoubleThroughTheDayAndResetOnTheNext) {
    // Starts one hour into a day, so the six claims below fall on the same day.
    test::FakeMergeTime time(1.8e9 - std::fmod(1.8e9, 86400) + 3600);
    EnergyShopData shop(5);
    EXPECT_TRUE(shop.IsFirstClaim());
    shop.OnDidClaimFree();
    EXPECT_FALSE(shop.IsFirstClaim());
    std::vector<int32_t> prices;
    for (int i = 0; i < 6; ++i) {
        // The price is noted before each claim: the first two cost 900, then it doubles to 1800,
        // 3600 and 7200, where it stays.
        prices.push_back(shop.GetPrice());
        shop.OnDidClaimed(time);
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{900, 900, 1800, 3600, 7200, 7200}));
    shop.DidWatchCompleted(time);
    EXPECT_EQ(shop.GetRemainCount(), 4);
    // A full day later is the next day whatever the hour, and the one check resets both the price
    // and the watch count, from 4 back to 5.
    time.Advance(86400);
    shop.CheckResetWatchedCount(time);
    EXPECT_EQ(shop.GetPrice(), 900);
    EXPECT_EQ(shop.GetRemainCount(), 5);
}

}  // namespace
}  // namespace lb::merge
