// The new-game board and the first orders walked the way the tutorial leads the player: three guided oven
// merges, a level-4 oven tapped until the board is full, two guided merges of its drops into the baked item
// that order 101 asks for, and enough cash from orders 101 to 104 for album 1 rank 3, whose level-4 oven
// makes a level-5 oven whose guided drop is chocolate.

#include <gtest/gtest.h>

#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

class TutorialBoard : public ::testing::Test {
  protected:
    lb::test::ScopedRandom random{9};
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    std::shared_ptr<const MergeConfig> config = test::ShippedConfig();
    std::shared_ptr<MergeData> root = std::make_shared<MergeData>();

    void SetUp() override {
        MergeServices services;
        services.config = config;
        services.time = time;
        services.writeSave = [](const IVTCoding&) { return true; };
        root->Attach(std::move(services));
        root->CheckAlbumData();
    }
    MergeTilePage& Board() { return root->GetMergeTilePage(); }

    void GuidedMerge(TilePos from, TilePos to, ItemID id, ItemLevel level) {
        ItemPtr a = Board().GetItemData(from.Row, from.Col);
        ItemPtr b = Board().GetItemData(to.Row, to.Col);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->GetItemID(), id);
        ASSERT_EQ(a->GetItemLevel(), level);
        ASSERT_TRUE(a->IsMoveable());
        ItemPtr merged = Board().MergeItem(*config, a, b);
        ASSERT_NE(merged, nullptr);
        Board().NearbyMergeItemUnlock(to.Row, to.Col);
    }

    void Tap(const std::shared_ptr<SourceItemData>& source) {
        ItemPtr drop = source->Spawn(*root);
        ASSERT_NE(drop, nullptr);
        std::optional<TilePos> tile = Board().GetSpawnPos(source->TilePos(), true);
        ASSERT_TRUE(tile);
        drop->SetTilePos(*tile);
        Board().SetItem(drop);
        source->DidSpawnItem(*root);
        root->UseEnergy(1);
    }
};

TEST_F(TutorialBoard, TheGuidedStepsFindWhatTheyNeed) {
    GuidedMerge(TilePos(5, 3), TilePos(5, 4), ItemID::Oven, 1);
    GuidedMerge(TilePos(5, 4), TilePos(4, 4), ItemID::Oven, 2);
    GuidedMerge(TilePos(4, 4), TilePos(3, 4), ItemID::Oven, 3);

    auto oven = std::dynamic_pointer_cast<SourceItemData>(Board().GetItemData(3, 4));
    ASSERT_NE(oven, nullptr);
    oven->UpdateCounting(*root);
    int taps = 0;
    while (!Board().IsFull() && root->GetEnergyData().CanSpawn()) {
        ASSERT_TRUE(oven->CanSpawn(*root)) << "the oven ran dry before the board was full";
        Tap(oven);
        ++taps;
    }
    EXPECT_EQ(taps, 3);
    for (TilePos pos : {TilePos(5, 3), TilePos(5, 4)}) {
        EXPECT_EQ(Board().GetItemData(pos.Row, pos.Col)->GetItemID(), ItemID::BakedDelights);
    }
    GuidedMerge(TilePos(5, 3), TilePos(5, 4), ItemID::BakedDelights, 1);
    GuidedMerge(TilePos(5, 4), TilePos(4, 3), ItemID::BakedDelights, 2);

    MergeOrderGenerator& orders = root->GetMergeOrderGenerator();
    MergeOrderPtr first = orders.GenerateFixedOrder();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->OrderID, 101);
    EXPECT_EQ(orders.GenerateFixedOrder(), nullptr);  // one card at a time
    ItemPtr made = Board().GetItemData(4, 3);
    EXPECT_EQ(made->GetItemID(), first->Item1ID);
    EXPECT_EQ(made->GetItemLevel(), first->Item1Level);

    // Orders 101 to 104 reach rank 3 of album 1 and no further order waits for it.
    AlbumData& album = root->GetAlbumData();
    int paid = 0;
    for (MergeOrderPtr order = first; order; order = orders.GenerateFixedOrder()) {
        ASSERT_LE(order->OrderID, 104);
        paid += order->Reward(*config);
        album.AddCash(order->Reward(*config));
        orders.OnOrderCompleted(order);
    }
    EXPECT_EQ(album.CurrentRank(), 3);
    EXPECT_GE(paid, album.GetTotalCollectNum(3));

    // Rank 3 pays the level-4 oven through the storage; two of them make the chocolate oven.
    const MergeAlbumBonusCfg* rank3 = album.GetBonusCfg(3);
    ASSERT_TRUE(rank3->Reward.IsMergeItem());
    Board().GetStorageItem()->AddStorageItem(rank3->Reward.ID, rank3->Reward.Level, true);
    ItemPtr stored = Board().GetStorageItem()->Spawn(*root);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->CanMerge(*oven));
    auto top = std::dynamic_pointer_cast<SourceItemData>(ItemFactory(*config).CreateNextLevel(*oven));
    ASSERT_NE(top, nullptr);
    top->UpdateCounting(*root);
    top->ForceSpawnSecProduct = true;
    EXPECT_EQ(top->Spawn(*root)->GetItemID(), ItemID::Chocolate);
}

}  // namespace
}  // namespace lb::merge
