/*
 * Checks that level results and purchases handed to the player reach the event and offer records
 * hung from that player, and that those records keep their state over a restart. The fixture
 * prepares the player and clock and registers the records. A test then activates the records it
 * needs, plays or buys through the player, calls Relaunch and reads the values back. The clock is
 * set before CheckActive, since the tests choose their dates for the events they need.
 */
#include <gtest/gtest.h>

#include "data/app/IAPTransaction.h"
#include "data/user/PayData.h"
#include "economy/EconomyFixture.h"
#include "economy/LivesData.h"
#include "events/EventRecords.h"
#include "events/PlayerEventRecords.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/MysterGiftData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/collect/CollectEventData.h"
#include "events/race/RaceChallengeData.h"
#include "events/sticker/StickerEventData.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

constexpr double kThursday = 1799316000.0;    // 2027-01-07 10:00 UTC
constexpr double kMonday = 1799661600.0;      // 2027-01-11 10:00 UTC
constexpr double kStPatricks = 1804842000.0;  // 2027-03-12 09:00 UTC, in St Patrick's sale period

class FeatureRecords : public test::EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Clock and level are in place before the records are registered. With 150 unlocked,
        // completing Level(150) moves the player on to 151.
        Clock().SetUtc(kThursday);
        User().SetUnlockedLevelID(150);
        Register();
    }
    void Register() {
        FeatureRecordOptions options;
        // Returns a pointer into the fixture's own table, or null for a product not listed there,
        // such as 51. The lambda holds this, so it may be called only while the fixture lives.
        options.productRewards = [this](int productID) -> const std::vector<events::Reward>* {
            const auto found = _catalogue.find(productID);
            return found == _catalogue.end() ? nullptr : &found->second;
        };
        _holder = &RegisterFeatureRecords(User(), Config(), std::move(options));
    }
    // A new launch: the player record is read again and the records hung from it again.
    void Relaunch() {
        // Restart alone must leave the player without event records; Register then hangs new ones.
        // References taken before this call must not be used after it, so the tests fetch their
        // records again.
        Restart();
        EXPECT_EQ(User().EventRecords(), nullptr);
        Register();
    }
    events::EventRecords& Records() { return *User().EventRecords(); }
    // The class is written lb::Level below because this method hides its name inside the fixture.
    // The tests pass the result as a temporary, so the pointer from get() is valid only until that
    // statement ends.
    std::unique_ptr<GameData> Level(int id, LevelType type = LevelType::Main) {
        auto cfg = std::make_shared<LevelCfg>(id, type);
        return std::make_unique<GameData>(std::make_shared<lb::Level>(type, cfg), User().IsFirstTry(),
                                          &Config().GetGameCfg());
    }
    bool Saved(const std::string& file) { return Files().Contents().contains(Path(file)); }
    // The order ID follows from the product: 51 gives order-51, and buying it twice would repeat
    // the same order. The price lookup answers 0.99 for any product.
    void Buy(int productID) {
        const IAPTransaction transaction(productID, "order-" + std::to_string(productID));
        User().PayData()->CompleteTransaction(&transaction, [](int32_t) { return std::optional<float>(0.99f); });
    }

    std::map<int, std::vector<events::Reward>> _catalogue{{113, {{1, 500}}}, {114, {{1, 900}}}};
    PlayerEventRecords* _holder = nullptr;
};

TEST_F(FeatureRecords, LevelResultsReachTheEventRecordsAndSurviveARestart) {
    // Hanging the records from the player reads and writes nothing yet.
    EXPECT_FALSE(Saved("/StickerEventData.bin"));
    EXPECT_FALSE(Saved("/RaceChallengeData.bin"));

    events::EventRecords& records = Records();
    records.StickerEvent().ActiveNewEvent(1);
    records.RaceChallenge().CheckActive();
    records.RaceChallenge().JoinNextRace();
    records.SuperRainbow().CheckActive();
    records.MagicChallenge().CheckActive();
    ASSERT_TRUE(records.MagicChallenge().IsActive());
    records.StickerEvent().GenerateNewSticker();
    ASSERT_TRUE(records.StickerEvent().HasCurrentSticker());
    const int lives = User().LivesData()->Lives();

    // A magic-challenge level reaches its challenge alone and costs none of the player's lives.
    User().LevelCompleted(Level(1, LevelType::MagicChallenge).get());
    User().LevelFail(Level(2, LevelType::MagicChallenge).get());
    // Completing level 1 moved the challenge on to 2; failing level 2 keeps it there and leaves
    // two challenge lives.
    EXPECT_EQ(records.MagicChallenge().CurrentLevelID(), 2);
    EXPECT_EQ(records.MagicChallenge().CurrentLife(), 2);
    EXPECT_EQ(records.SuperRainbow().ProgressCount(), 0);
    EXPECT_TRUE(records.StickerEvent().HasCurrentSticker());
    EXPECT_EQ(User().LivesData()->Lives(), lives);

    // A main level collects the sticker and counts for the race and the super rainbow.
    User().LevelCompleted(Level(150).get());
    EXPECT_FALSE(records.StickerEvent().HasCurrentSticker());
    EXPECT_EQ(records.SuperRainbow().ProgressCount(), 1);
    EXPECT_EQ(records.RaceChallenge().GetRaceRound()->GetRacePlayerYou()->Levels(), 1);

    // A broken-room level counts for the race and the rainbow but collects no sticker.
    records.StickerEvent().GenerateNewSticker();
    User().LevelCompleted(Level(1, LevelType::BrokenRoom).get());
    EXPECT_TRUE(records.StickerEvent().HasCurrentSticker());
    EXPECT_EQ(records.SuperRainbow().ProgressCount(), 2);
    EXPECT_EQ(records.RaceChallenge().GetRaceRound()->GetRacePlayerYou()->Levels(), 2);

    // The level scene hands a won level's items to the collect event of the same player.
    Clock().SetUtc(kMonday);
    events::CollectEventData& collect = records.CollectEvent();
    collect.CheckActive();
    ASSERT_TRUE(collect.IsActive());
    events::CollectionData level = events::CollectionData::ForLevel(collect, *_holder->Context().Player, 1, 0);
    // The calls follow a won level: report the items, update on success, then complete. The 7
    // items must then be pending in the record.
    level.Report(collect.EventType(), 7);
    level.UpdateOnGameSuccess(collect);
    level.LevelCompleted(collect);
    EXPECT_EQ(collect.PendingItems(), 7);

    for (const char* file : {"/StickerEventData.bin", "/RaceChallengeData.bin", "/SuperRainbowData.bin",
                             "/ChallengeData.bin", "/CollectionEventData.bin"}) {
        EXPECT_TRUE(Saved(file)) << file;
    }

    Relaunch();
    EXPECT_EQ(User().UnlockedLevelID(), 151);
    // This is the second sticker, which the broken-room level left uncollected. The rainbow and
    // race counts of 2 are one main and one broken-room level.
    EXPECT_TRUE(User().StickerEventData()->HasCurrentSticker());
    EXPECT_EQ(User().SuperRainbowData()->ProgressCount(), 2);
    EXPECT_EQ(User().RaceChallengeData()->GetRaceRound()->GetRacePlayerYou()->Levels(), 2);
    EXPECT_EQ(User().MagicChallengeData()->CurrentLevelID(), 2);
    EXPECT_EQ(User().MagicChallengeData()->CurrentLife(), 2);
    EXPECT_EQ(User().CollectEventData()->PendingItems(), 7);
}

TEST_F(FeatureRecords, AMagicLevelLeftUnfinishedCostsItsLifeAtTheNextStart) {
    events::MagicChallengeData& magic = Records().MagicChallenge();
    magic.CheckActive();
    ASSERT_TRUE(magic.IsActive());
    // Marks a level as begun and not finished. The test saves nothing by hand, so the mark must
    // already be stored when Relaunch reads the records.
    magic.SetNeedCostLife(true);
    const int lives = User().LivesData()->Lives();

    Relaunch();
    User().CheckCostLife();
    EXPECT_EQ(Records().MagicChallenge().CurrentLife(), 2);
    EXPECT_EQ(User().LivesData()->Lives(), lives);
    // The second restart shows that the cleared mark was stored too; if it were still set, the
    // life count would drop below 2.
    Relaunch();
    User().CheckCostLife();  // charged once only
    EXPECT_EQ(Records().MagicChallenge().CurrentLife(), 2);
}

TEST_F(FeatureRecords, OfferPurchasesReachTheirRecordsOnce) {
    Clock().SetUtc(kStPatricks);
    events::MysterGiftData& gift = *User().PayData()->MysterGiftData();
    gift.CheckActive();
    ASSERT_TRUE(gift.IsActive());
    gift.DidClaimRewards();  // boxes 1 and 2 are free
    gift.DidClaimRewards();
    ASSERT_EQ(gift.Rank(), 3);
    events::HolidaySaleData& sale = *User().PayData()->HolidaySaleData();
    sale.CheckActive();
    ASSERT_TRUE(sale.IsActive());
    const int saleProduct = sale.GetIAPProductID(1);
    ASSERT_GT(saleProduct, 0);

    Buy(51);  // the third box's product
    EXPECT_TRUE(gift.IsDidPurchase());
    EXPECT_TRUE(gift.OwedPurchases().empty());
    EXPECT_FALSE(sale.DidBoughtAny());
    Buy(saleProduct);
    EXPECT_TRUE(sale.IsBought(1));
    EXPECT_TRUE(sale.OwedRewards().empty());
    EXPECT_TRUE(gift.OwedPurchases().empty());

    Relaunch();
    EXPECT_TRUE(User().PayData()->MysterGiftData()->IsDidPurchase());
    EXPECT_TRUE(User().PayData()->HolidaySaleData()->IsBought(1));
    // A purchase already applied must not come back as owed when the record is read again.
    EXPECT_TRUE(User().PayData()->MysterGiftData()->OwedPurchases().empty());
}

}  // namespace
}  // namespace lb
