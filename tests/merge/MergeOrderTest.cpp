/*
 * Checks how the merge game's order generator opens fixed orders, invents random ones, rates the
 * effort an item takes and picks characters, against a small hand-written configuration. The
 * fixture feeds JSON tables through a loader function into a MergeConfig, attaches it to a
 * MergeData with a fake clock and a save callback that stores nothing, and the tests then work on
 * the generator that MergeData owns. Album progress gates random orders, so tests that need them
 * first call ReachRandomOrders. The generator keeps open orders, completed ids and the cache
 * between calls, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

// A refrigerator whose level 3 drops ice cream 1 (60) and 2 (40); a gardening source that plants flowers,
// which drop perfume; and chains whose origins run in a circle.
const char* kItems = R"([
 {"ID":1002,"Type":2,"ItemCfg":[
   {"ID":1002,"Level":1,"Type":2,"MaxCapacity":10,"CD":60,"DropCfg":[{"DropID":5003,"DropLevel":1,"Rate":100}]},
   {"ID":1002,"Level":2,"Type":2,"MaxCapacity":10,"CD":90,"DropCfg":[{"DropID":5003,"DropLevel":1,"Rate":100}]},
   {"ID":1002,"Level":3,"Type":2,"MaxCapacity":10,"CD":60,"DropCfg":[{"DropID":5003,"DropLevel":1,"Rate":60},
                                                                      {"DropID":5003,"DropLevel":2,"Rate":40}]}]},
 {"ID":1005,"Type":2,"ItemCfg":[
   {"ID":1005,"Level":1,"Type":2,"MaxCapacity":6,"CD":60,"DropCfg":[{"DropID":1006,"DropLevel":1,"Rate":100}]}]},
 {"ID":1006,"Type":2,"ItemCfg":[
   {"ID":1006,"Level":1,"Type":2,"IsMidProduct":true,"MaxCapacity":4,"SourceType":2,
    "DropCfg":[{"DropID":5008,"DropLevel":1,"Rate":100}]}]},
 {"ID":5003,"Type":1,"ItemCfg":[{"ID":5003,"Level":1,"Type":1,"OrderPrice":1},{"ID":5003,"Level":2,"Type":1,"OrderPrice":2},
                               {"ID":5003,"Level":3,"Type":1,"OrderPrice":4}]},
 {"ID":5008,"Type":1,"ItemCfg":[{"ID":5008,"Level":1,"Type":1,"OrderPrice":1},{"ID":5008,"Level":2,"Type":1,"OrderPrice":2}]},
 {"ID":5005,"Type":1,"ItemCfg":[{"ID":5005,"Level":1,"Type":1,"OrderPrice":1}]},
 {"ID":1003,"Type":2,"ItemCfg":[{"ID":1003,"Level":1,"Type":2,"IsMidProduct":true,"MaxCapacity":4,"CD":60,
    "DropCfg":[{"DropID":5005,"DropLevel":1,"Rate":100}]}]}
])";
// Each row points from an item back to what yields it, so perfume is followed in two steps: 5008
// to 1006 to 1005. Rows 5005 and 1003 name each other, which makes the circle, and 5002 has a row
// with an empty origin.
const char* kOrigins =
    R"([{"ID":5003,"OriginItem":"1002"},{"ID":5008,"OriginItem":"1006"},{"ID":1006,"OriginItem":"1005"},
  {"ID":5005,"OriginItem":"1003"},{"ID":1003,"OriginItem":"5005"},{"ID":5002,"OriginItem":""}])";
// Orders 102 and 103 both wait for 101. 102 leaves its first place empty, 103 names no item at all
// and 104 is held back by its level limit, so each row exercises a different rule. MaxOrder 2
// bounds the filling loop in the cache test.
const char* kOrders = R"({
 "OrderCfg":[{"OrderID":101,"Order1ID":5003,"Order1Level":2,"Character":3},
             {"OrderID":102,"Order1ID":0,"Order2ID":5003,"Order2Level":1,"PreOrderIDs":"101"},
             {"OrderID":103,"PreOrderIDs":"101"},
             {"OrderID":104,"Order1ID":5003,"Order1Level":3,"LevelLimit":"2|3"}],
 "ItemWeightCfg":[{"ID":5003,"Weight":5},{"ID":5008,"Weight":5}],
 "LevelCfg":[{"LevelStart":"1|0","LevelEnd":"3|9","MaxOrder":2,
   "Difficulty":[{"Lower":0,"Upper":4,"Chance":50,"Limit":1},{"Lower":3,"Upper":12,"Chance":50,"Limit":2}]}]})";

// Every test gets a fresh configuration, clock and MergeData, so completed orders and spent cache
// do not carry over from one test to the next.
class MergeOrders : public ::testing::Test {
  protected:
    // A fixed seed keeps the draws repeatable. Members are destroyed in reverse order, so this one
    // outlives the data declared after it.
    lb::test::ScopedRandom random{21};
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    std::shared_ptr<MergeConfig> config =
        std::make_shared<MergeConfig>([](const std::string& address) -> std::optional<std::string> {
            if (address == MergeConfig::ConfigsKey_MergeItemGroupCfg)
                return kItems;
            if (address == MergeConfig::ConfigsKey_ItemOriginCfg)
                return kOrigins;
            if (address == MergeConfig::ConfigsKey_OrderCfg)
                return kOrders;
            // Any other table is reported as absent, which is why SetUp supplies the albums and
            // the starting board in code.
            return std::nullopt;
        });
    std::shared_ptr<MergeData> root = std::make_shared<MergeData>();

    void SetUp() override {
        std::vector<MergeAlbumBonusCfg> rows;
        // Nine ranks at one cash each make album progress easy to count: 3 cash is three ranks and
        // 9 cash is a whole album.
        for (int32_t rank = 1; rank <= 9; ++rank) {
            rows.emplace_back(rank, 1, MergeReward(1, 1));
        }
        for (int32_t album = 1; album <= 3; ++album) {
            config->SetAlbum(std::make_shared<MergeAlbumCfg>(album, rows));
        }
        // Two level-3 refrigerators; the expectation test divides by this count, so changing the
        // board changes its numbers.
        config->SetNewGameBoard("1002#1=3,1002#1=3");
        MergeServices services;
        services.config = config;
        services.time = time;
        services.writeSave = [](const IVTCoding&) { return true; };
        root->Attach(std::move(services));
        root->CheckAlbumData();
    }
    MergeOrderGenerator& Generator() { return root->GetMergeOrderGenerator(); }
    // Each pass fills all nine ranks, claims what is left and moves on to the next album; the last
    // 3 cash reach rank 3 there. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    void ReachRandomOrders() {
        AlbumData& album = root->GetAlbumData();
        for (int32_t i = 0; i < 2; ++i) {
            album.AddCash(9);
            album.ClaimedRestRewards();
            ASSERT_TRUE(album.CheckNewAlbum());
        }
        album.AddCash(3);
        album.ClaimedRestRewards();
        ASSERT_TRUE(album.CanHaveRandomOrder());
    }
};

TEST_F(MergeOrders, FixedOrdersOpenInTheirSequence) {
    MergeOrderPtr first = Generator().GenerateFixedOrder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->OrderID, 101);
    EXPECT_EQ(first->Character, 3);
    EXPECT_EQ(Generator().GenerateFixedOrder(), nullptr);  // 102 waits for 101
    Generator().OnOrderCompleted(first);
    MergeOrderPtr second = Generator().GenerateFixedOrder();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->OrderID, 102);
    EXPECT_EQ(second->Item1ID, ItemID::IceCream);  // the only item moves to the first place
    EXPECT_EQ(second->Item1Level, 1);
    // The order asks for a level-1 item of 5003, whose OrderPrice is 1.
    EXPECT_EQ(second->Reward(*config), 1);
    EXPECT_EQ(Generator().GenerateFixedOrder(), nullptr);  // 103 asks for nothing; 104 waits for album 2
}

// In the text form key 2 holds the second item and key 3 the order id; a missing key reads back as
// None or 0.
TEST_F(MergeOrders, OrderStringsAndOrdersThatAskForNothing) {
    MergeOrderData order("1:5001|3,2:5002|2,3:104,4:2");
    EXPECT_EQ(order.CreateCfgString(), "1:5001|3,2:5002|2,3:104,4:2");
    MergeOrderData one("1:5001|3,4:2");
    EXPECT_EQ(one.Item2ID, ItemID::None);
    EXPECT_EQ(one.OrderID, 0);

    MergeOrderGenerator read;
    JsonDataPtr node;
    // Three orders joined by dashes, of which one survives: the second names no item and the third
    // uses the id 9999. The stored cache of 99 comes back as 24, the full amount.
    ASSERT_TRUE(JsonData::Parse(R"({"1":"1:5003|1,4:2-4:3-1:9999|2","2":"101-102","3":99})", node));
    read.InitWithCoder(VTDecoder(node.get()));
    EXPECT_EQ(read.ExistingOrders().size(), 1u);
    EXPECT_EQ(read.CompletedOrders(), (std::vector<int32_t>{101, 102}));
    EXPECT_EQ(read.RandomOrderCache(), 24);
}

TEST_F(MergeOrders, ExpectationFromTheSourcesOnTheBoard) {
    // Yield of the level-3 refrigerator: 0.6 + 2 x 0.4 = 1.4; two of them on the board.
    ReachRandomOrders();
    Generator().GenerateOrder();  // takes up the board and weighs what it can make
    const float energy = 2.0f / 1.4f;
    // One minute per drop over a yield of 1.4 is about 0.71, and two refrigerators halve it to
    // 0.36. The energy side, 2 / 1.4 or about 1.43, is larger and decides the result.
    const float capacity = 1.0f / (2.0f / (60.0f / 60.0f / 1.4f));
    EXPECT_NEAR(Generator().GetExpectation(ItemID::IceCream, 1), std::max(energy, capacity), 1e-4);
    // A level-3 item is merged from four of level 1, so the expectation is 4 x 1.43, about 5.71.
    EXPECT_NEAR(Generator().GetExpectation(ItemID::IceCream, 3), 4 * std::max(energy, capacity), 1e-4);
    EXPECT_EQ(Generator().GetExpectation(ItemID::None, 1), 0.0f);
    EXPECT_EQ(Generator().GetExpectation(ItemID::Chocolate, 1), 0.0f);  // an empty origin list is no origin

    // Flowers come from gardening: their cost is added to the perfume made from them.
    ItemFactory factory(*config);
    ItemPtr garden = factory.Create(ItemID::Gardening, 1);
    garden->SetTilePos(1, 1);
    root->GetMergeTilePage().SetItem(garden);
    ItemPtr flower = factory.Create(ItemID::Flower, 1);
    flower->SetTilePos(1, 2);
    root->GetMergeTilePage().SetItem(flower);
    // The garden and the flower were placed after the first call, so the board has to be weighed
    // again before perfume is asked for.
    Generator().GenerateOrder();
    EXPECT_GT(Generator().GetExpectation(ItemID::Perfume, 1), 0.0f);

    // Origins that run in a circle end without an answer instead of recursing for ever.
    ItemPtr wardrobe = factory.Create(ItemID::Wardrobe, 1);
    wardrobe->SetTilePos(2, 2);
    root->GetMergeTilePage().SetItem(wardrobe);
    // Zero is an accepted answer; what counts is that the call returns.
    EXPECT_GE(Generator().GetExpectation(ItemID::Attire, 1), 0.0f);
}

TEST_F(MergeOrders, RandomOrdersNeedTheAlbumGateAndTheCache) {
    EXPECT_EQ(Generator().GenerateOrder(), nullptr);  // before album 2 rank 3
    ReachRandomOrders();
    MergeOrderPtr order = Generator().GenerateOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->OrderID, 0);
    EXPECT_TRUE(order->HasItem());
    EXPECT_EQ(Generator().RandomOrderCache(), 23);  // a new generator starts with a full cache

    // With an empty cache a new order comes only when none is open, and it spends nothing.
    while (Generator().RandomOrderCache() > 0 && Generator().ExistingOrders().size() < 2) {
        Generator().GenerateOrder();
    }
    // Loops over a copy, because completing an order can change the generator's own list.
    for (const MergeOrderPtr& open : std::vector<MergeOrderPtr>(Generator().ExistingOrders())) {
        Generator().OnOrderCompleted(open);
    }
    // Completing each order at once keeps the open-order limit out of the way. The 30 tries bound
    // the loop even if some calls yield nothing, and the assertion after it confirms that the
    // cache really ran out.
    for (int i = 0; i < 30 && Generator().RandomOrderCache() > 0; ++i) {
        if (MergeOrderPtr next = Generator().GenerateOrder()) {
            Generator().OnOrderCompleted(next);
        }
    }
    ASSERT_EQ(Generator().RandomOrderCache(), 0);
    MergeOrderPtr fallback = Generator().GenerateOrder();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(Generator().RandomOrderCache(), 0);
    // The fallback is still open, so the empty cache now blocks a further order.
    EXPECT_EQ(Generator().GenerateOrder(), nullptr);

    // Two hours bring back two, and the order generated below spends one, leaving 1. The extra 100
    // seconds keep the clock clear of the exact boundary.
    time->Advance(2 * 3600 + 100);
    Generator().OnOrderCompleted(fallback);
    EXPECT_NE(Generator().GenerateOrder(), nullptr);
    EXPECT_EQ(Generator().RandomOrderCache(), 1);
}

// Ten draws yield nine different characters: once all nine are taken by open orders, the draw
// falls back to 1, which is already in the set.
TEST_F(MergeOrders, CharactersComeFromThePool) {
    std::set<int32_t> seen;
    for (int i = 0; i < 10; ++i) {
        auto order = std::make_shared<MergeOrderData>("1:5003|1");
        order->SetCharacter(Generator().GetRandomCharacter());
        seen.insert(order->Character);
        Generator().ExistingOrders();
        // Keep the order open so that its character stays taken.
        const_cast<std::vector<MergeOrderPtr>&>(Generator().ExistingOrders()).push_back(order);
    }
    EXPECT_EQ(seen.size(), 9u);  // character 3 is kept for fixed order 101
    EXPECT_EQ(Generator().GetRandomCharacter(), 1);
}

}  // namespace
}  // namespace lb::merge
