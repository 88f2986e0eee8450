/*
 * Checks the merge board's rules directly on MergeTilePage, with no scene running: tile geometry,
 * the text form of a board, source tracking, spawn search, and merging with unlocking. Items come
 * from a factory fed by the shipped config, get a tile position, and are then handed to a page,
 * either an empty one or one parsed from text. Expectations read the page back, so they depend on
 * the order in which items were placed and removed.
 */
#include <gtest/gtest.h>

#include "merge/MergeTestSupport.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/StorageItemData.h"
#include "support/FrameworkFakes.h"

namespace lb::merge {
namespace {

class MergeBoard : public ::testing::Test {
  protected:
    std::shared_ptr<const MergeConfig> config = test::ShippedConfig();
    // Built from *config, so config has to stay declared above it: members are initialised in
    // declaration order.
    ItemFactory factory{*config};
    lb::test::ScopedRandom random{3};

    // SetItem takes no tile argument and files the item under its own position, so SetTilePos must
    // come first. Placing on an occupied tile replaces what was there.
    ItemPtr Place(MergeTilePage& board, const std::string& cell, int row, int col) {
        ItemPtr item = factory.Create(cell);
        item->SetTilePos(row, col);
        board.SetItem(item);
        return item;
    }
};

TEST_F(MergeBoard, GeometryOfTilesAndPoints) {
    EXPECT_FLOAT_EQ(MergeTilePos::GetTilePosition(0, 0).x, -5.36f);
    EXPECT_FLOAT_EQ(MergeTilePos::GetTilePosition(6, 8).y, -4.02f);
    const glm::vec2 frame = MergeTilePos::PageContentSize();
    // Tiles are 1.34 apart with (3, 4) at the origin, so the left edge is -5.36 - 0.67 = -6.03 and
    // the top edge 4.02 + 0.67 = 4.69. Both points lie 0.01 outside, and give -1 rather than a
    // clamped index.
    EXPECT_EQ(MergeTilePos::GetTilePos({-6.04f, 0.0f}, frame).Col, -1);
    EXPECT_EQ(MergeTilePos::GetTilePos({0.0f, 4.70f}, frame).Row, -1);
    EXPECT_EQ(MergeTilePos::GetTilePos({0.0f, 0.0f}, frame), TilePos(3, 4));
}

TEST_F(MergeBoard, BoardStringRoundTripsAndIgnoresCellsBeyondTheGrid) {
    MergeTilePage board(*config, config->NewGameBoard());
    EXPECT_TRUE(board.IsFull());
    const std::string text = board.CreateCfgString();
    EXPECT_EQ(MergeTilePage(*config, text).CreateCfgString(), text);

    // A comma ends a cell and a dash ends a row, so the two empty cells after the dash put 5003 at
    // row 1, column 2.
    MergeTilePage short_(*config, "5001,5002-,,5003");
    EXPECT_EQ(short_.GetItemData(1, 2)->GetItemID(), ItemID::IceCream);
    ASSERT_NE(short_.GetStorageItem(), nullptr);  // the storage tile is filled even when the text has none

    MergeTilePage wide(*config, "5001,,,,,,,,,5002-,-,-,-,-,-,-5003");
    // The two are 5001 and the storage item that the page adds itself.
    EXPECT_EQ(wide.ItemDatas().size(), 2u);  // the tenth column and eighth row are not read
    const std::string written = wide.CreateCfgString();
    // Seven rows are written back, hence six separators.
    EXPECT_EQ(std::count(written.begin(), written.end(), '-'), 6);
}

TEST_F(MergeBoard, HighestSourcesFollowTheBoard) {
    MergeTilePage board;
    ItemPtr a = Place(board, "1002#1=2", 0, 0);
    ItemPtr b = Place(board, "1002#1=2", 0, 1);
    ItemPtr low = Place(board, "1002#1=1", 0, 2);
    // At level 3 it would outrank both level 2 sources if seals were ignored.
    Place(board, "1002#1=3#2=2", 0, 3);  // sealed sources do not count
    EXPECT_EQ(board.MaxLevelItems(ItemID::Refrigerator).size(), 2u);
    board.RemoveItem(a);
    EXPECT_EQ(board.MaxLevelItems(ItemID::Refrigerator), std::vector<ItemPtr>{b});
    board.RemoveItem(b);
    EXPECT_EQ(board.MaxLevelItems(ItemID::Refrigerator), std::vector<ItemPtr>{low});

    // An item that leaves the board by another road (here: a new item on its tile) is not kept.
    ItemPtr other = Place(board, "5001#1=1", 0, 2);
    // The new item took low's tile, leaving just the sealed level 3 source, which gives an empty
    // list and level 0.
    EXPECT_TRUE(board.MaxLevelItems(ItemID::Refrigerator).empty());
    EXPECT_EQ(board.MaxSourceLevel(ItemID::Refrigerator), 0);
}

TEST_F(MergeBoard, UndeletableSources) {
    MergeTilePage board;
    ItemPtr first = Place(board, "1002#1=3", 0, 0);
    ItemPtr second = Place(board, "1002#1=3", 0, 1);
    // The twin at (0, 1) does not make it deletable, unlike the level 5 pair below.
    EXPECT_TRUE(board.IsUndeletableSourceItem(*first));  // below the top level
    MergeTilePage top;
    ItemPtr a = Place(top, "1002#1=5", 0, 0);
    Place(top, "1002#1=5", 0, 1);
    EXPECT_FALSE(top.IsUndeletableSourceItem(*a));  // another of the top level stays
}

TEST_F(MergeBoard, RingWalkAndEmptyTiles) {
    MergeTilePage board;
    ItemPtr source = Place(board, "1002#1=1", 3, 4);
    std::vector<TilePos> order;
    for (int i = 0; i < 9; ++i) {
        std::optional<TilePos> pos = board.GetSpawnPos(source->TilePos(), true);
        ASSERT_TRUE(pos);
        order.push_back(*pos);
        // Filling the found tile is what moves the next search on. The walk starts above the
        // source and goes clockwise; the ninth result comes from the next ring.
        Place(board, "5003", pos->Row, pos->Col);
    }
    const std::vector<TilePos> expected = {TilePos(2, 4), TilePos(2, 5), TilePos(3, 5), TilePos(4, 5), TilePos(4, 4),
                                           TilePos(4, 3), TilePos(3, 3), TilePos(2, 3), TilePos(1, 3)};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(board.GetSpawnPos(source->TilePos(), false));  // the 8 neighbours are full
    EXPECT_EQ(board.GetEmptyPos(), TilePos(0, 0));

    MergeTilePage full(*config, config->NewGameBoard());
    ItemPtr item = factory.Create("5001");
    // Gives the item a known position, so the check below shows that a refused add leaves it
    // untouched.
    item->SetTilePos(1, 1);
    EXPECT_FALSE(full.TryAddItem(item));
    EXPECT_EQ(item->TilePos(), TilePos(1, 1));
    ItemPtr empty = ItemFactory::CreateEmpty(0, 0);
    full.RemoveItem(full.GetItemData(0, 0));
    full.SetItem(empty);  // an empty item is never stored
    EXPECT_FALSE(full.IsFull());
}

TEST_F(MergeBoard, MergeUnlocksOnlyOrthogonalSealedNeighbours) {
    MergeTilePage board;
    ItemPtr from = Place(board, "5001", 2, 2);
    ItemPtr to = Place(board, "5001", 3, 3);
    ItemPtr above = Place(board, "5002#2=2", 2, 3);
    ItemPtr diagonal = Place(board, "5002#2=2", 4, 4);
    ItemPtr merged = board.MergeItem(*config, from, to);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetItemLevel(), 2);
    EXPECT_EQ(board.GetItemData(2, 2), nullptr);
    // The merged item sits on the second argument's tile, (3, 3). Unlocking is a separate call
    // that returns the items it changed and lowers their lock by one step, here Lv2 to Lv1; (4, 4)
    // touches by a corner and keeps its lock.
    EXPECT_EQ(board.NearbyMergeItemUnlock(3, 3), std::vector<ItemPtr>{above});
    EXPECT_EQ(above->LockLevel(), ItemLockLevel::Lv1);
    EXPECT_EQ(diagonal->LockLevel(), ItemLockLevel::Lv2);
}

}  // namespace
}  // namespace lb::merge
