#include "EventTestSupport.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "events/challenges/offers/SpecialOfferData.h"

namespace lb::events::test {
namespace {

class FakeStore final : public EventStore {
  public:
    const std::vector<Reward>* ProductRewards(int productID) const override {
        const auto found = catalogue.find(productID);
        return found == catalogue.end() ? nullptr : &found->second;
    }
    float MaxPaidUSD() const override { return maxPaid; }
    bool IsLimitedPurchase() const override { return limited; }

    std::map<int, std::vector<Reward>> catalogue{{80, {{1, 1000}, {31, 2}}}, {113, {{1, 500}}}, {114, {{1, 900}}}};
    float maxPaid = 0;
    bool limited = false;
};

struct OfferWorld : EventWorld {
    FakeStore shop;
    OfferWorld() { context.Store = &shop; }
};

int CoinsOf(const std::vector<Reward>& rewards) {
    int coins = 0;
    for (const Reward& reward : rewards) {
        coins += reward.Type == 1 ? reward.Count : 0;
    }
    return coins;
}

template <class R>
R RoundTrip(const R& record) {
    auto dictionary = VTEncoder::GetEncodeDictionary(&record);
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(*WriteCodedJson(*dictionary), root));
    R read;
    read.InitWithCoder(VTDecoder(root.get()));
    return read;
}

TEST(PiggyBank, LadderFillsAndPaysOnceForItsOwnProduct) {
    OfferWorld world;
    PiggyBankData piggy;
    piggy.CheckActivePiggyBank(world.context, world.configs, 5);
    ASSERT_TRUE(piggy.IsActive());
    EXPECT_EQ(piggy.GetActiveProductID(), 41);
    EXPECT_TRUE(piggy.CanAutoShow());
    piggy.DidAutoShow();
    EXPECT_EQ(piggy.State(), PiggyBankState::Unlocked);
    piggy.AddCurrentCoins(1499);
    EXPECT_FALSE(piggy.CanBuy());
    piggy.AddCurrentCoins(1);
    EXPECT_TRUE(piggy.IsPurchasable());
    piggy.AddCurrentCoins(5000);
    EXPECT_EQ(piggy.CurrentCoins(), 3000);
    EXPECT_TRUE(piggy.IsFull());
    EXPECT_TRUE(piggy.CanAutoShow());

    // Another piggy's product does not buy this one; it is kept owed.
    piggy.CompleteTransaction({43, 1, {}});
    EXPECT_FALSE(piggy.IsPurchased());
    piggy.CompleteTransaction({41, 1, {}});
    EXPECT_TRUE(piggy.IsPurchased());
    EXPECT_FALSE(piggy.CanBuy());
    EXPECT_FALSE(piggy.CanAutoShow());       // pay out before presenting it again
    piggy.CompleteTransaction({41, 1, {}});  // a second purchase of the same piggy is owed too
    EXPECT_EQ(piggy.PayOut(world.player), 3000);
    EXPECT_EQ(piggy.PayOut(world.player), 0);
    EXPECT_FALSE(piggy.IsActive());
    // A purchase arriving while locked is kept as well, and survives the save.
    piggy.CompleteTransaction({42, 1, {}});
    PiggyBankData read = RoundTrip(piggy);
    EXPECT_EQ(read.OwedPurchases(), (std::vector<int>{43, 41, 42}));
    EXPECT_EQ(read.PayOwedPurchases(world.player, world.configs), 10000 + 3000 + 6000);
    EXPECT_EQ(read.PayOwedPurchases(world.player, world.configs), 0);
    EXPECT_EQ(world.player.Coins(), 3000 + 19000);

    for (int next = 2; next <= 6; ++next) {
        read.CheckActivePiggyBank(world.context, world.configs, 5);
        EXPECT_EQ(read.ID(), next);
        EXPECT_EQ(read.GetActiveProductID(), 40 + std::min(next, 4));
        read.DidClaimRewards();
    }
    auto locked = VTEncoder::GetEncodeDictionary(&read);
    EXPECT_EQ(*WriteCodedJson(*locked), "{\"4\":6}");
}

TEST(PiggyBank, NothingStartsWithoutItsRowOrWhilePurchasesAreLimited) {
    OfferWorld world;
    PiggyBankData piggy;
    world.shop.limited = true;
    piggy.CheckActivePiggyBank(world.context, world.configs, 5);
    EXPECT_FALSE(piggy.IsActive());
    world.shop.limited = false;
    world.configs.PiggyBanks.clear();
    piggy.CheckActivePiggyBank(world.context, world.configs, 5);
    EXPECT_FALSE(piggy.IsActive());
    EXPECT_EQ(piggy.ID(), 0);
}

TEST(MysterGift, WindowsLadderAndLeftovers) {
    OfferWorld world;
    world.clock.now = 1'800'000'000.7;
    world.player.level = 49;
    auto gift = world.Make<MysterGiftData>();
    gift->CheckActive();
    EXPECT_FALSE(gift->IsActive());
    world.player.level = 50;
    gift->CheckActive();
    ASSERT_TRUE(gift->IsActive());
    EXPECT_EQ(gift->ActiveBeginDate(), 1'800'000'000.0);
    EXPECT_TRUE(gift->CanAutoShow());
    gift->DidClaimRewards();  // box 1, free
    gift->DidClaimRewards();  // box 2, free
    EXPECT_EQ(gift->Rank(), 3);
    gift->DidClaimRewards();  // box 3 is paid and not bought
    EXPECT_EQ(gift->Rank(), 3);
    // A dearer box's product bought while the cheap one is due buys nothing here; it is kept owed.
    gift->CompleteTransaction({55, 1, {}});
    EXPECT_FALSE(gift->IsDidPurchase());
    gift->CompleteTransaction({51, 1, {}});
    EXPECT_TRUE(gift->IsDidPurchase());
    const int before = world.player.Coins();
    gift->DidClaimRewards();
    EXPECT_EQ(world.player.Coins() - before, 500);
    EXPECT_EQ(gift->Rank(), 4);
    gift->DidClaimRewards();                 // box 4
    gift->DidClaimRewards();                 // box 5
    gift->CompleteTransaction({51, 1, {}});  // box 6
    world.clock.now += 432000;
    EXPECT_FALSE(gift->IsActive());
    // Box 6 (bought) and boxes 7 and 8 (free) are owed, and the box product 55 buys.
    auto owed = gift->GetUnclaimedRewards();
    ASSERT_TRUE(owed);
    int coins = 0;
    for (const Reward& reward : *owed) {
        coins += reward.Type == 1 ? reward.Count : 0;
    }
    EXPECT_EQ(coins, 500 + 60 + 2800);  // box 27 is the first that product 55 buys
    // No new window while something is owed, even after the pause.
    world.clock.now += 864000;
    world.player.level = 200;
    gift->CheckActive();
    EXPECT_FALSE(gift->IsActive());
    gift->DidClaimLeftReward();
    EXPECT_FALSE(gift->GetUnclaimedRewards());
    gift->CheckActive();
    EXPECT_TRUE(gift->IsActive());
    EXPECT_EQ(gift->Rank(), 1);
    // A product that no box names pays nothing, stays owed, and holds nothing back.
    world.configs.MysterGifts.erase(45);
    world.configs.MysterGifts.erase(48);
    gift->CompleteTransaction({58, 1, {}});
    EXPECT_FALSE(gift->GetUnclaimedRewards());
    EXPECT_EQ(gift->OwedPurchases(), (std::vector<int>{58}));
    gift->DidClaimRewards();
    EXPECT_EQ(gift->Rank(), 2);
    auto again = world.Restart<MysterGiftData>();
    EXPECT_EQ(again->ActiveEndDate(), gift->ActiveEndDate());
    EXPECT_FALSE(again->IsCoderNeed());
}

// The gift's file and the player's are written apart. An order the store delivers again because the player's
// save did not follow the gift's is the purchase already counted; a claim whose coins reached the player's save
// before the gift's own write was lost pays nothing the second time.
TEST(MysterGift, AWriteLostBetweenThePlayersFileAndTheGiftsPaysNothingTwice) {
    OfferWorld world;
    world.clock.now = 1'800'000'000.0;
    world.player.level = 50;
    auto gift = world.Make<MysterGiftData>();
    gift->CheckActive();
    gift->DidClaimRewards();
    gift->DidClaimRewards();
    ASSERT_EQ(gift->Rank(), 3);
    gift->CompleteTransaction({51, 1, "order-7"});
    auto restarted = world.Restart<MysterGiftData>();
    restarted->CompleteTransaction({51, 1, "order-7"});
    EXPECT_TRUE(restarted->IsDidPurchase());
    EXPECT_TRUE(restarted->OwedPurchases().empty());
    restarted->CompleteTransaction({51, 1, "order-8"});  // another order of the same box is owed
    EXPECT_EQ(restarted->OwedPurchases(), (std::vector<int>{51}));
    EXPECT_EQ(world.Restart<MysterGiftData>()->OwedPurchases(), (std::vector<int>{51}));

    const int before = world.player.Coins();
    world.store.failWrites = true;
    restarted->DidClaimRewards();
    EXPECT_EQ(world.player.Coins(), before + 500);
    world.store.failWrites = false;
    // The start finds box 3 paid and moves on: it is offered no second time, nor owed once the window closes.
    auto again = world.Restart<MysterGiftData>();
    EXPECT_EQ(again->Rank(), 4);
    EXPECT_FALSE(again->IsDidPurchase());
    EXPECT_EQ(world.player.Coins(), before + 500);
    world.clock.now += 432000;
    int owed = 500;  // order-8, and the free boxes from box 4 on
    for (int rank = 4; again->IsFree(rank); ++rank) {
        owed += CoinsOf(again->GetMysterGiftCfg(rank)->Rewards);
    }
    EXPECT_EQ(CoinsOf(again->GetUnclaimedRewards().value_or(std::vector<Reward>{})), owed);
    // A later window's box of the same rank is a claim of its own.
    world.clock.now += 864000;
    world.player.level = 120;
    again->DidClaimLeftReward();
    again->CheckActive();
    ASSERT_TRUE(again->IsActive());
    again->DidClaimRewards();
    again->DidClaimRewards();
    again->CompleteTransaction({51, 1, "order-9"});
    const int second = world.player.Coins();
    again->DidClaimRewards();
    EXPECT_EQ(world.player.Coins(), second + 500);
}

TEST(SpecialOffer, MilestonesAndTheProductLadder) {
    OfferWorld world;
    world.clock.now = 1'800'000'000;
    SpecialOfferData offer;
    for (int level : {11, 13, 50}) {
        offer.CheckActiveOffer(world.context, level);
        EXPECT_FALSE(offer.IsActive(world.context)) << level;
    }
    offer.CheckActiveOffer(world.context, 12);
    ASSERT_TRUE(offer.IsActive(world.context));
    EXPECT_EQ(offer.GetActiveProductID(), 31);
    EXPECT_TRUE(offer.ShouldAutoPopup(world.context));
    offer.DidAutoPopup(world.context);
    EXPECT_FALSE(offer.ShouldAutoPopup(world.context));
    offer.CompleteTransaction({31, 1, {}});
    EXPECT_FALSE(offer.IsActive(world.context));
    struct Step {
        int level, product;
    };
    for (const Step& step : {Step{51, 32}, Step{100, 0}, Step{101, 33}, Step{151, 34}, Step{201, 34}}) {
        world.clock.now += 2 * 86400.0;
        offer.CheckActiveOffer(world.context, step.level);
        if (step.product == 0) {
            EXPECT_FALSE(offer.IsActive(world.context));
            continue;
        }
        ASSERT_TRUE(offer.IsActive(world.context)) << step.level;
        EXPECT_EQ(offer.GetActiveProductID(), step.product);
        offer.CompleteTransaction({step.product, 1, {}});
    }
    SpecialOfferData read = RoundTrip(offer);
    EXPECT_EQ(read.LastPaidProductID(), 34);
    EXPECT_EQ(read.ActiveLevelID(), 201);
}

struct HolidayWorld : OfferWorld {
    std::unique_ptr<HolidaySaleData> sale = Make<HolidaySaleData>();
    int Coins(const std::vector<Reward>& rewards) const {
        int coins = 0;
        for (const Reward& reward : rewards) {
            coins += reward.Type == 1 ? reward.Count : 0;
        }
        return coins;
    }
};

TEST(HolidaySale, PeriodsProductsAndOneSalePerPeriod) {
    HolidayWorld world;
    world.clock.SetLocal(2027, 3, 12, 10);  // St Patrick's period
    world.shop.maxPaid = 4.99f;
    world.sale->CheckActive();
    ASSERT_TRUE(world.sale->IsActive());
    EXPECT_EQ(world.sale->GetHolidaySaleType(), HolidaySaleType::BuyOneGetTwo);
    EXPECT_EQ(world.sale->GetIAPProductID(1), 114);
    EXPECT_TRUE(world.sale->ShouldAutoPopup());
    world.sale->DidAutoPopup();
    EXPECT_FALSE(world.sale->ShouldAutoPopup());
    world.clock.SetLocal(2027, 3, 13, 0, 0, 1);
    EXPECT_TRUE(world.sale->ShouldAutoPopup());
    world.clock.SetLocal(2027, 3, 20, 10);  // a week later: over, and its period too
    EXPECT_FALSE(world.sale->IsActive());
    world.sale->CheckActive();
    EXPECT_FALSE(world.sale->IsActive());
    world.clock.SetLocal(2027, 4, 6, 10);  // spring
    world.shop.maxPaid = 10;
    world.sale->CheckActive();
    EXPECT_EQ(world.sale->GetIAPProductID(1), 109);
    EXPECT_EQ(world.sale->GetIAPProductID(4), 112);
    world.sale->CompleteTransaction({110, 1, {}});
    EXPECT_FALSE(world.sale->IsActive());  // choose one: any purchase uses it up
    world.sale->CheckActive();
    EXPECT_FALSE(world.sale->IsActive());  // the spring period gave its sale
}

TEST(HolidaySale, OwedFreeRewardsAddUpAndArePaidOnce) {
    HolidayWorld world;
    world.clock.SetLocal(2027, 3, 12, 10);
    world.sale->CheckActive();  // St Patrick's with 113
    world.sale->CompleteTransaction({113, 1, {}});
    EXPECT_TRUE(world.sale->CanClaimFree());
    world.sale->ClaimFreeReward(true, true, false);
    EXPECT_TRUE(world.sale->IsActive());
    // Black Friday's product bought outside its sale, then the St Patrick's sale ends with a reward unclaimed.
    world.sale->CompleteTransaction({80, 1, {}});
    world.clock.SetLocal(2027, 3, 25, 10);
    EXPECT_EQ(world.Coins(world.sale->GetUnclaimedRewards()), 1000 + 500);
    // A late St Patrick's purchase adds to what is owed instead of replacing it.
    world.sale->CompleteTransaction({114, 1, {}});
    EXPECT_EQ(world.Coins(world.sale->GetUnclaimedRewards()), 1000 + 500 + 2 * 900);
    HolidaySaleData read(world.context, world.configs);
    world.sale->Save();
    world.store.Load(read);
    EXPECT_EQ(read.OwedRewards(), world.sale->OwedRewards());
    EXPECT_TRUE(world.sale->IsUnclaimedBuyOneGetTwo());
    world.sale->ClaimFreeReward(false, true, true);
    EXPECT_TRUE(world.sale->GetUnclaimedRewards().empty());
    EXPECT_TRUE(world.sale->HasClaimedAllFree());

    // The next sale takes over the last one's unpaid free reward as owed.
    world.clock.SetLocal(2027, 11, 23, 10);  // Black Friday
    world.sale->CheckActive();
    world.sale->CompleteTransaction({80, 1, {}});
    EXPECT_TRUE(world.sale->GetUnclaimedRewards().empty());  // its free reward waits in the sale
    world.clock.SetLocal(2027, 12, 18, 10);                  // Christmas starts before it was claimed
    world.sale->CheckActive();
    EXPECT_EQ(world.sale->GetHolidayType(), HolidayType::Christmas);
    EXPECT_EQ(world.Coins(world.sale->GetUnclaimedRewards()), 1000);
    world.sale->ClaimFreeReward(false);
    EXPECT_TRUE(world.sale->GetUnclaimedRewards().empty());
    EXPECT_TRUE(world.sale->OwedRewards().empty());
    // A late purchase whose product the catalogue lacks cannot be paid yet; it stays owed.
    world.shop.catalogue.erase(115);
    world.sale->CompleteTransaction({115, 1, {}});
    world.sale->ClaimFreeReward(false, true, true);
    EXPECT_EQ(world.sale->OwedRewards().size(), 1u);
    world.sale->CompleteTransaction({62, 1, {}});
    EXPECT_TRUE(world.player.OwnsAvatar(1002));
    EXPECT_TRUE(world.player.OwnsFrame(1003));
}

}  // namespace
}  // namespace lb::events::test
