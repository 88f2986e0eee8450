/*
 * Runs the merge configuration from JSON text to the lookups built on it, with no scene. One test
 * loads the shipped configuration and expects the rule checker to stay silent, and the next feeds
 * the checker a broken one and expects its complaints. The others build chains, order rows and
 * rewards from small inline texts, so each expected number can be traced to the JSON beside it.
 * The lookup test hands MergeConfig a loader function in place of real files, which also lets it
 * leave some of them out.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "data/coding/JsonData.h"
#include "framework/rewards/Reward.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/config/ItemCfg.h"
#include "merge/core/config/MergeContentRules.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/config/OrderCfg.h"

namespace lb::merge {
namespace {

// A text that does not parse fails the test but does not stop it, since a fatal ASSERT cannot be
// used in a function that returns a value. Callers pass the result's raw pointer to a constructor,
// and the temporary owner lives only until that full expression ends.
JsonDataPtr Parse(const std::string& text) {
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(text, root));
    return root;
}

TEST(MergeContent, ShippedConfigurationKeepsEveryRule) {
    auto config = test::ShippedConfig();
    ASSERT_NE(config->GetItemGroupCfg(ItemID::Oven), nullptr);
    EXPECT_EQ(config->GetMergeAlbumCfg(12)->ID, 12);
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(CheckMergeContent(*config), std::vector<std::string>{});
}

TEST(MergeContent, RulesCatchABrokenConfiguration) {
    MergeConfig config;
    // Each fault has its own message below: levels 1 and 3 leave a gap at 2, level 1 holds 4
    // without a DropCfg, level 3 drops from chain 5001, which was never added, and its only rate
    // is 60. No order bands are loaded either.
    config.AddItemGroup(ItemGroupCfg(Parse(R"({"ID":1001,"Type":2,"ItemCfg":[
        {"ID":1001,"Level":1,"Type":2,"MaxCapacity":4,"CD":60},
        {"ID":1001,"Level":3,"Type":2,"MaxCapacity":4,"CD":60,"DropCfg":[{"DropID":5001,"DropLevel":1,"Rate":60}]}]})")
                                         .get()));
    const std::vector<std::string> problems = CheckMergeContent(config);
    auto mentions = [&problems](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&part](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("chain 5001 is missing"));
    EXPECT_TRUE(mentions("chain 1001 has no level 2"));
    EXPECT_TRUE(mentions("drops nothing but holds 4"));
    EXPECT_TRUE(mentions("add up to 60"));
    EXPECT_TRUE(mentions("no order band holds merge level 100"));
}

TEST(ItemGroupCfg, ReadsRowsByLevelAndFillsTheTopLevel) {
    // Rows come as levels 3, 1, 2, 2, so MaxLevel must be the highest level, 3, and not the row
    // count, 4.
    ItemGroupCfg group(Parse(R"({"ID":5001,"Type":1,"ItemCfg":[
        {"ID":5001,"Level":3,"Type":1,"OrderPrice":4},
        {"ID":5001,"Level":1,"Type":1,"SellPrice":1},
        {"ID":5001,"Level":2,"Type":1,"StorePrice":5},
        {"ID":5001,"Level":2,"Type":1,"StorePrice":7}]})")
                           .get());
    EXPECT_EQ(group.MaxLevel, 3);
    EXPECT_TRUE(group.GetItemCfg(3)->IsMaxLevel());
    EXPECT_FALSE(group.GetItemCfg(1)->IsMaxLevel());
    EXPECT_EQ(group.GetItemCfg(2)->StorePrice, 7);  // the later row of a level wins
    EXPECT_FALSE(group.GetItemCfg(1)->IsMidProduct);

    ItemGroupCfg source(Parse(R"({"ID":1001,"Type":2,"ItemCfg":[{"ID":1001,"Level":1,"Type":2}]})").get());
    // The cast succeeds only if a group of Type 2 builds its rows as SourceCfg.
    auto row = std::dynamic_pointer_cast<const SourceCfg>(source.GetItemCfg(1));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->CanDropItem(ItemID::BakedDelights));
}

TEST(MergeConfig, LooksUpByFileOrderAndSkipsWhatIsMissing) {
    MergeConfig config([](const std::string& address) -> std::optional<std::string> {
        if (address == MergeConfig::ConfigsKey_MergeItemGroupCfg) {
            return R"([{"ID":5001,"Type":1,"ItemCfg":[{"ID":5001,"Level":1,"Type":1,"OrderPrice":2}]},
                       {"ID":1001,"Type":2,"ItemCfg":[{"ID":1001,"Level":1,"Type":2,"StorePrice":5,
                         "DropCfg":[{"DropID":5001,"DropLevel":1,"Rate":50},{"DropID":5001,"DropLevel":9,"Rate":50}]}]},
                       {"ID":5001,"Type":1,"ItemCfg":[{"ID":5001,"Level":1,"Type":1,"OrderPrice":3}]}])";
        }
        if (address == MergeConfig::ConfigsKey_ItemOriginCfg) {
            return R"([{"ID":5001,"OriginItem":"1001-1002"},{"ID":5002}])";
        }
        if (address == MergeConfig::ConfigsKey_OrderCfg) {
            return R"({"ItemWeightCfg":[{"ID":0,"Weight":9},{"ID":5001,"Weight":4}],
                       "LevelCfg":[{"LevelStart":"1|1","LevelEnd":"2|3","MaxOrder":2,
                         "Difficulty":[{"Upper":30,"Limit":1},{"Upper":10,"Limit":2},{"Upper":10,"Limit":5}]},
                         {"LevelStart":"2|0","LevelEnd":"2|9"}]})";
        }
        if (address == "Configs/Merge/FlashSaleProductCfg_1.json") {
            return R"([{"Index":1,"Reward":"400:5001:3:1"},{"Index":2,"Reward":"1:500"}])";
        }
        // Every other address counts as a missing file, which the null and zero results below rely
        // on.
        return std::nullopt;
    });
    EXPECT_EQ(config.GetOrderPrice(ItemID::BakedDelights, 1), 3);
    EXPECT_EQ(config.ItemGroups().begin()->first, ItemID::BakedDelights);  // first position kept
    EXPECT_EQ(config.GetItemType(ItemID::Storage, 7), ItemType::Storage);
    EXPECT_EQ(*config.GetOriginID(ItemID::BakedDelights), (std::vector<ItemID>{ItemID::Oven, ItemID::Refrigerator}));
    // A row without OriginItem gives an empty list, while an ID without a row gives null.
    EXPECT_TRUE(config.GetOriginID(ItemID::Chocolate)->empty());
    EXPECT_EQ(config.GetOriginID(ItemID::IceCream), nullptr);
    EXPECT_EQ(config.GetDropItemCfgs(ItemID::Oven, 1).size(), 1u);  // level 9 does not exist
    EXPECT_TRUE(config.GetDropItemCfgs(ItemID::Storage, 1).empty());
    EXPECT_EQ(config.GetItemWeight(ItemID::None), 0);
    EXPECT_EQ(config.GetAllSellableSource(), std::vector<ItemID>{ItemID::Oven});

    // A level reads as album times 100 plus rank, so the bands run 101 to 203 and 200 to 209.
    // Level 203 lies in both, 205 only in the second, and 100 falls just below the first. Level()
    // gives the band's end.
    const LevelCfg* band = config.GetLevelCfg(203);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->LevelStart, 101);
    EXPECT_EQ(band->Level(), 203);
    EXPECT_EQ(band->OrderDifficulty.front().Upper, 10);  // rising by Upper
    EXPECT_EQ(band->OrderDifficulty.size(), 3u);
    EXPECT_EQ(band->Limits.at(10), 5);  // the later band of an Upper wins
    EXPECT_EQ(config.GetLevelCfg(101)->Level(), 203);
    EXPECT_EQ(config.GetLevelCfg(205)->Level(), 209);  // overlapping bands: the earlier one
    EXPECT_EQ(config.GetLevelCfg(100), nullptr);

    EXPECT_EQ(config.GetMaxFlashSaleIndex1(), 2);
    EXPECT_EQ(config.GetMaxFlashSaleIndex2(), 0);
    EXPECT_EQ(config.GetFlashSaleProductCfg(1, 3), nullptr);
    EXPECT_TRUE(config.GetFlashSaleProductCfg(1, 1)->Reward.IsItemForm);
    EXPECT_FALSE(config.GetFlashSaleProductCfg(1, 2)->Reward.IsItemForm);
    EXPECT_EQ(config.GetMergeAlbumCfg(1), nullptr);
}

TEST(OrderCfg, ReadsLimitsAndPrerequisites) {
    OrderCfg row(
        Parse(R"({"OrderID":7,"LevelLimit":"2|3","PreOrderIDs":"101|102","Order2ID":5002,"Order2Level":1})").get());
    EXPECT_EQ(row.AlbumID, 2);
    EXPECT_EQ(row.Rank, 3);
    EXPECT_EQ(row.PreOrderIDs, (std::vector<int32_t>{101, 102}));
    EXPECT_TRUE(row.HasItem());
    // Only a limit of exactly two parts is read; one, three or none leave both fields at 0.
    for (const char* limit : {"2", "2|3|4", ""}) {
        OrderCfg odd(Parse(std::string(R"({"LevelLimit":")") + limit + R"("})").get());
        EXPECT_EQ(odd.AlbumID, 0) << limit;
        EXPECT_EQ(odd.Rank, 0) << limit;
        EXPECT_TRUE(odd.PreOrderIDs.empty());
    }
}

TEST(MergeReward, ReadsAndWritesBothForms) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Item text without a fourth field is written back with 0 there, while a plain reward keeps
    // its two fields.
    for (const Case& c : {Case{"400:5001:3", "400:5001:3:0"}, Case{"400:5002:7:2", "400:5002:7:2"},
                          Case{"1:500", "1:500"}, Case{"", "0:0"}}) {
        EXPECT_EQ(MergeReward::FromRewardText(c.text).GetRewardCfg(), c.written) << c.text;
    }
    // The item form is always written with four fields, so the same "1:500" gains two zeros here.
    EXPECT_EQ(MergeReward::FromItemText("1:500").GetRewardCfg(), "1:500:0:0");
    // Without an item the count of 3 is dropped too.
    EXPECT_EQ(MergeReward::FromItem(nullptr, 3).GetRewardCfg(), "0:0:0:0");
    const Reward plain = MergeReward::FromRewardText("401:50").ToReward();
    EXPECT_EQ(plain.Type(), RewardType::MergeEnergy);
    EXPECT_EQ(plain.Count(), 50);
}

}  // namespace
}  // namespace lb::merge
