/*
 * Builds board items from their saved text and checks the rules they follow on their own, with no
 * scene. The shipped config supplies the chains, and a fake host passes on a fake clock, so waits
 * of minutes pass by moving a number. Sources, boxes and storages share one sequence: CanSpawn
 * asks, Spawn makes the drop, and DidSpawnItem then uses up what was dropped. Time has no effect
 * until an item is asked about it, so the tests move the clock first and then call UpdateCounting
 * or read the remaining time.
 */
#include <gtest/gtest.h>

#include "framework/random/VTRandom.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

class MergeItems : public ::testing::Test {
  protected:
    // Declared first because the host and the factory below are built from it. The random numbers
    // start from a fixed seed, so drops are the same on each run.
    std::shared_ptr<const MergeConfig> config = test::ShippedConfig();
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    test::FakeItemHost host{config, time};
    ItemFactory factory{*config};
    lb::test::ScopedRandom random{7};

    // Gives null both when the text builds nothing and when the item is of another kind.
    template <class T>
    std::shared_ptr<T> Make(const std::string& cell) {
        return std::dynamic_pointer_cast<T>(factory.Create(cell));
    }
};

TEST_F(MergeItems, CellStringsReadAndWriteBack) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: nothing is built
    };
    // The text is the chain's number, then fields: 1 the level, 2 the lock, 3 the bubble, 4 the
    // show time, and a, b or c for the state of a box, a source or a storage. A missing or
    // unreadable level becomes 1, unknown fields are left out, and a field with a bad value is
    // dropped without losing the item.
    const Case cases[] = {
        {"5001", "5001#1=1"},
        {"5001#1=4#2=2", "5001#1=4#2=2"},
        {"5001#1=x#7=3#3=TRUE", "5001#1=1#3=1"},
        {"5001#1=2#3=1#4=1800000000", "5001#1=2#3=1#4=1800000000"},
        {"5001#1=2#4=17.5", "5001#1=2"},  // a show time is whole seconds
        {"1001#1=5#b=2:8", "1001#1=5#b=2:8"},
        {"1001#1=5#b=1:1800000000.5|3:1", "1001#1=5#b=1:1800000000.5|3:1"},
        {"502#1=1#a=2:5", "502#1=1#a=2:5"},
        {"502#1=1", "502#1=1#a="},  // read from text, a box holds what the text says
        {"1#1=1#c=1:5001+3*1002+1", "1#1=1#c=1:5001+3*1002+1"},
        {"9999#1=1", nullptr},
        {"0", nullptr},
        {"", nullptr},
        // A chain level without a row, locked or not, can never be used: it is not built.
        {"5001#1=15#2=2", nullptr},
        // Negative numbers would bring the board's row separator into the save.
        {"5001#1=3#2=-4", "5001#1=3"},
        {"1001#1=5#b=2:-3", "1001#1=5#b="},
    };
    for (const Case& c : cases) {
        ItemPtr item = factory.Create(c.text);
        if (c.written == nullptr) {
            EXPECT_EQ(item, nullptr) << c.text;
        } else {
            ASSERT_NE(item, nullptr) << c.text;
            EXPECT_EQ(item->CreateCfgString(), c.written) << c.text;
        }
    }
}

TEST_F(MergeItems, MergeRules) {
    ItemPtr a = factory.Create("5001#1=2");
    ItemPtr b = factory.Create("5001#1=2");
    // Equal chain and level are not enough: an item dropped on its own tile must not merge with
    // itself.
    EXPECT_FALSE(a->CanMerge(*a));
    EXPECT_TRUE(a->CanMerge(*b));
    // Lock 1 on the target still allows the merge and lock 2 does not. A bubble and a different
    // level are refused as well.
    EXPECT_TRUE(a->CanMerge(*factory.Create("5001#1=2#2=1")));
    EXPECT_FALSE(a->CanMerge(*factory.Create("5001#1=2#2=2")));
    EXPECT_FALSE(a->CanMerge(*factory.Create("5001#1=2#3=1")));
    EXPECT_FALSE(a->CanMerge(*factory.Create("5001#1=3")));
    // Level 10 is the top of this chain, so there is nothing to merge into.
    EXPECT_FALSE(factory.Create("5001#1=10")->CanMerge(*factory.Create("5001#1=10")));

    auto fullBox = Make<BoxItemData>("502#1=1#a=2:5");
    auto openedBox = Make<BoxItemData>("502#1=1#a=2:4|3:0");
    EXPECT_TRUE(fullBox->CanMerge(*std::dynamic_pointer_cast<BoxItemData>(factory.Create(ItemID::RedChest, 1))));
    // One drop is gone from the second box, 4 left of 5; a merge would swallow the difference.
    EXPECT_FALSE(fullBox->CanMerge(*openedBox));
}

TEST_F(MergeItems, AMergeAcrossAGapInTheLevelsIsRefused) {
    MergeConfig gapped;
    ItemGroupCfg chain;
    chain.ID = ItemID::Mask;
    chain.ItemType = ItemType::Base;
    // Level 2 has no row although the chain's top is 3. Two level 1 items pass the check against
    // the top level, yet their merge has no row to build from.
    for (ItemLevel level : {1, 3}) {
        auto row = std::make_shared<ItemCfg>();
        row->ID = ItemID::Mask;
        row->Level = level;
        row->Type = ItemType::Base;
        row->MaxLevel = 3;
        chain.ItemCfgs[level] = row;
    }
    chain.MaxLevel = 3;
    gapped.AddItemGroup(chain);
    // Two cells without fields, so both are level 1 and lie side by side in the first row.
    MergeTilePage board(gapped, "5006,5006");
    ItemPtr from = board.GetItemData(0, 0);
    ItemPtr to = board.GetItemData(0, 1);
    EXPECT_EQ(board.MergeItem(gapped, from, to), nullptr);
    EXPECT_EQ(board.GetItemData(0, 0), from);  // both items stay
    EXPECT_EQ(board.GetItemData(0, 1), to);
}

TEST_F(MergeItems, SourceChargesAndRecharges) {
    // Level 5 oven: 18 drops, back with 6 after 6 x 50 seconds once emptied.
    auto oven = Make<SourceItemData>("1001#1=5");
    // The first count fills a new oven to its full 18.
    oven->UpdateCounting(host);
    ASSERT_EQ(oven->Capacity(), 18);
    for (int i = 0; i < 18; ++i) {
        ASSERT_TRUE(oven->CanSpawn(host));
        ASSERT_NE(oven->Spawn(host), nullptr);
        oven->DidSpawnItem(host);
    }
    EXPECT_TRUE(oven->IsCharging());
    EXPECT_FALSE(oven->CanSpawn(host));
    EXPECT_DOUBLE_EQ(oven->CoolRemainTime(host), 300);
    time->Advance(299);
    EXPECT_FALSE(oven->UpdateCounting(host));
    time->Advance(1);
    EXPECT_TRUE(oven->UpdateCounting(host));
    EXPECT_EQ(oven->Capacity(), 6);
    EXPECT_FALSE(oven->UpdateCounting(host));  // the same second again
    // In 1000 seconds 20 charges would come back, but 6 + 20 is cut to the limit of 18.
    time->Advance(50 * 20);
    EXPECT_TRUE(oven->UpdateCounting(host));
    EXPECT_EQ(oven->Capacity(), 18);
    // A full oven has no count running, which a negative date stands for.
    EXPECT_LT(oven->LastUpdateDate(), 0);

    // The clock set back restarts the count from now, and the change is saved.
    oven->DidSpawnItem(host);
    // The drop above started a count, and now its start lies 1000 seconds ahead of the clock. Left
    // alone, the oven would wait that much longer.
    time->Advance(-1000);
    const int saves = host.saves;
    EXPECT_FALSE(oven->UpdateCounting(host));
    EXPECT_EQ(host.saves, saves + 1);
    EXPECT_DOUBLE_EQ(oven->LastUpdateDate(), time->now);
}

TEST_F(MergeItems, ASourceWithoutRechargeTimeNeverRecharges) {
    // A flower has no recharge time: it drops until empty and no division by zero brings it back.
    auto flower = Make<SourceItemData>("1006#1=1");
    flower->UpdateCounting(host);
    // DidSpawnItem alone takes the charge, so the loop empties the flower without making the
    // drops.
    while (flower->CanSpawn(host)) {
        flower->DidSpawnItem(host);
    }
    time->Advance(1e6);
    EXPECT_FALSE(flower->UpdateCounting(host));
    EXPECT_EQ(flower->Capacity(), 0);
    EXPECT_DOUBLE_EQ(flower->CoolRemainTime(host), 0);
    // With no wait left only the base price of 20 remains.
    EXPECT_EQ(flower->AccelerateCost(host), 20);
}

TEST_F(MergeItems, GuidedDropTakesTheLastRowOnce) {
    auto oven = Make<SourceItemData>("1001#1=5");
    oven->UpdateCounting(host);
    oven->ForceSpawnSecProduct = true;
    ItemPtr drop = oven->Spawn(host);
    EXPECT_EQ(drop->GetItemID(), ItemID::Chocolate);
    // The flag is used up by one drop; the next is drawn at random again.
    EXPECT_FALSE(oven->ForceSpawnSecProduct);
    EXPECT_FALSE(Make<SourceItemData>("1001#1=5#2=1")->CanSpawn(host));  // locked
}

TEST_F(MergeItems, BoxUnlocksAfterItsCountdownAndDropsByPercent) {
    auto box = std::dynamic_pointer_cast<BoxItemData>(factory.Create(ItemID::RedChest, 1));
    EXPECT_TRUE(box->IsBoxLocked(host));
    EXPECT_FALSE(box->CanSpawn(host));
    // The countdown of 600 seconds starts only here; a box not yet unlocked stays locked however
    // long it lies.
    box->Unlock(host);
    time->Advance(599.4);
    EXPECT_TRUE(box->IsBoxLocked(host));
    time->Advance(0.2);  // 599.6 rounds to 600
    EXPECT_FALSE(box->IsBoxLocked(host));
    EXPECT_EQ(box->CreateChildCfgString().substr(0, 2), "1:");

    // An energy box opens at once; its drops add up to 100 percent.
    auto energyBox = std::dynamic_pointer_cast<BoxItemData>(factory.Create(ItemID::EnergyBox, 1));
    int drops = 0;
    while (energyBox->CanSpawn(host)) {
        ItemPtr item = energyBox->Spawn(host);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemID(), ItemID::Energy);
        energyBox->DidSpawnItem(host);
        ++drops;
    }
    EXPECT_EQ(drops, 4);
    // Read back without field 3, a box stays locked however old its countdown.
    auto old = Make<BoxItemData>("502#1=1#a=1:1000|2:3");
    EXPECT_FALSE(old->CreateChildCfgString().ends_with("3:0"));
    EXPECT_FALSE(old->IsBoxLocked(host));
}

TEST_F(MergeItems, StorageGivesBackTheLastItemAndDropsWhatCannotBeBuilt) {
    auto storage = Make<StorageItemData>("1#1=1#c=1:5001+3*9999+1*5002+15*1002+1");
    EXPECT_EQ(storage->Row(), 6);
    EXPECT_EQ(storage->Col(), 0);
    // Four entries are written and three remain. The one with a known chain but a level without a
    // row still counts until its turn to drop comes.
    EXPECT_EQ(storage->GetStorageCount(), 3);  // the undefined chain is gone on reading
    ItemPtr top = storage->Spawn(host);
    EXPECT_EQ(top->GetItemID(), ItemID::Refrigerator);
    storage->DidSpawnItem(host);
    // Chocolate 15 has no row: it is dropped rather than burying the baked item beneath it.
    top = storage->Spawn(host);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetItemID(), ItemID::BakedDelights);
    EXPECT_EQ(top->GetItemLevel(), 3);
    storage->DidSpawnItem(host);
    EXPECT_FALSE(storage->CanSpawn(host));
    EXPECT_EQ(storage->CreateCfgString(), "1#1=1#c=1:");

    storage->AddStorageItem(ItemID::Chocolate, 2, false);
    storage->AddStorageItem(ItemID::Oven, 4, true);
    storage->AddStorageItem(ItemID::Oven, 4, true);
    // Items added with true are held for an animation and left out of the count: 1 at first, then
    // 1 + 2 = 3 once they are synced.
    EXPECT_EQ(storage->GetTempStorageCount(), 1);
    EXPECT_EQ(storage->GetAnimationHoldItems(host)->size(), 2u);
    storage->SyncStorageItem();
    EXPECT_EQ(storage->GetTempStorageCount(), 3);
}

TEST_F(MergeItems, CoolDownPrices) {
    auto oven = Make<SourceItemData>("1001#1=5#b=1:1799999000|3:1");
    // The wait of 300 seconds began at the date in the text. 59.9 seconds hold no whole minute and
    // cost 20, 60 hold one and cost 30, and the full 300 hold five and cost 20 + 5 x 10 = 70.
    time->now = 1799999000 + 300 - 59.9;  // 59.9 s left of the wait
    EXPECT_EQ(oven->AccelerateCost(host), 20);
    time->now = 1799999000 + 300 - 60;
    EXPECT_EQ(oven->AccelerateCost(host), 30);
    time->now = 1799999000;
    EXPECT_EQ(oven->AccelerateCost(host), 70);
}

TEST_F(MergeItems, BubbleLifeStartsOnFirstLookAndRestartsWhenTheClockGoesBack) {
    // The bubble holds the level above the item it is made from, here 3 from 2. Level 10 has none
    // above it, so the last check gets null.
    ItemPtr bubble = factory.CreateBubbleData(*factory.Create("5001#1=2"));
    ASSERT_TRUE(bubble->IsBubble());
    // A fraction of a second shows the difference between memory and save: the remaining time
    // counts from the exact moment of the first look, while the text keeps whole seconds.
    time->now += 0.75;
    EXPECT_EQ(bubble->GetItemLevel(), 3);
    EXPECT_DOUBLE_EQ(bubble->GetBubbleRemainTime(host), 60);
    time->Advance(20);
    EXPECT_DOUBLE_EQ(bubble->GetBubbleRemainTime(host), 40);
    EXPECT_EQ(bubble->CreateCfgString(), "5001#1=3#3=1#4=1800000000");
    time->Advance(-100);
    // The clock now stands before the bubble's start. Its life begins again at 60 seconds instead
    // of growing beyond that.
    EXPECT_DOUBLE_EQ(bubble->GetBubbleRemainTime(host), 60);
    EXPECT_EQ(factory.CreateBubbleData(*factory.Create("5001#1=10")), nullptr);
}

}  // namespace
}  // namespace lb::merge
