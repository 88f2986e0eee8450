// The editable page and its records: conversion of a loaded page, tiles and bounds, element removal,
// generator rules, decks and drop-point lists, locks, yo-yo paths, odds and belts.

#include <gtest/gtest.h>

#include <string>

#include "tools/EditPageFixture.h"
#include "tools/level_editor/records/EditLevelCfg.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {
namespace {

// A plain level with a 2x2 refrigerator, a 2x1 envelope over two tiles, a second generator and a belt.
std::string ShippedLikeLevel() {
    LevelCfg level(3, LevelType::Main);
    TilePageCfg& page = *level.CurrentTilePageCfg();
    auto fridge = std::make_shared<ElementCfg>(std::string_view("6#1=2#2=2"), 1, 1);
    page.ElementCfgs[lb::TilePos::GetKey(1, 1)] = fridge;
    // The refrigerator is stored at its top-left cell (1,1), and the other three of its 2x2 cells
    // hold -1 as a marker. Loading must turn each marker into a reference to the one refrigerator.
    for (auto [row, col] : {std::pair{1, 2}, {2, 1}, {2, 2}}) {
        page.ElementCfgs[lb::TilePos::GetKey(row, col)] =
            std::make_shared<ElementCfg>(std::string_view("-1"), row, col);
    }
    TileStash stash(TileStashType::Envelope, TileDirection::Left, EnvelopeType::Rectangle_1, 4, 4);
    page.GetTileCfg(4, 4)->TileStash = std::make_shared<TileStash>(stash);
    page.TileGeneratorCfgs[1] = std::make_shared<TileGeneratorCfg>(1, level.ElementColors());
    page.GetTileCfg(0, 3)->TileGeneratorID = 1;
    page.ConveyorCfgs.push_back(std::make_shared<ConveyorCfg>(std::vector<lb::TilePos>{{6, 0}, {6, 3}}, false));
    return level.CreateLevelCfgData();
}

TEST(EditPage, ALoadedPageBecomesEditableAndWritesBackAsItWasRead) {
    const std::string file = ShippedLikeLevel();
    EditLevelCfg level(3, file, LevelType::Main);
    auto page = level.CurrentEditTilePageCfg();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->EditTileRowNum, 9);
    EXPECT_EQ(page->EditTileColNum, 11);
    auto fridge = page->GetEditElementCfg(1, 1);
    ASSERT_TRUE(fridge);
    EXPECT_EQ(fridge->ElementType(), ElementType::Refrigerator);
    for (auto [row, col] : {std::pair{1, 2}, {2, 1}, {2, 2}}) {
        // Compares pointers: all four cells must hold the same record, so a change made through
        // one shows in the others. Adding up cell by cell would count this refrigerator four
        // times.
        EXPECT_EQ(page->GetEditElementCfg(row, col), fridge) << row << "," << col;
    }
    EXPECT_EQ(level.GetElementCount(ElementType::Refrigerator), 1);
    EXPECT_TRUE(page->GetEditTileGeneratorCfg(1));
    ASSERT_EQ(page->ConveyorCfgs.size(), 1u);
    EXPECT_TRUE(page->GetEditConveyor(6, 2));
    const auto stash = page->GetEditTileCfg(4, 4)->TileStash;
    ASSERT_TRUE(stash);
    for (int key : stash->Keys()) {
        EXPECT_EQ(page->GetEditTileCfg(key)->TileStash, stash);
    }
    // An exact text match, so writing must undo what loading did to the shared cells and keep the
    // order and format of the text.
    EXPECT_EQ(level.CreateLevelCfgData(), file);
}

TEST(EditPage, RemovingTilesNarrowsTheBoundsOnlyAtTheirEdge) {
    EditTilePageCfg page;
    // A new page has rows 0 to 8 and columns 0 to 10. Emptying the whole of row 0 moves RowBegin
    // to 1, while the hole at (4,5) leaves other tiles in its row and column and so moves no
    // bound.
    for (int col = 0; col <= 10; ++col) {
        const lb::TilePos cell(0, col);
        page.RemoveTile(&cell);
    }
    EXPECT_EQ(page.RowBegin, 1);
    const lb::TilePos middle(4, 5);
    page.RemoveTile(&middle);
    EXPECT_EQ(std::tuple(page.RowBegin, page.RowEnd, page.ColBegin, page.ColEnd), std::tuple(1, 8, 0, 10));

    const lb::TilePos far(11, 12);
    ASSERT_TRUE(page.CreateNewTile(&far, TileType::Normal));
    EXPECT_EQ(std::tuple(page.RowEnd, page.ColEnd), std::tuple(11, 12));
    // The copy sizes its grid by the last index plus one: RowEnd 11 gives 12 rows and ColEnd 12
    // gives 13 columns. The emptied row 0 still counts towards the 12.
    EXPECT_EQ(EditTilePageCfg(page).EditTileRowNum, 12);
    EXPECT_EQ(EditTilePageCfg(page).EditTileColNum, 13);
}

TEST(EditPage, ANewTileDropsWhatTheOldOneHeld) {
    EditTilePageCfg page;
    const lb::TilePos cell(3, 3);
    auto old = page.GetEditTileCfg(3, 3);
    old->SetTileCover(TileCoverType::Jam, TileCoverLevel::Lv1);
    old->SetTileWall(TileWallType::Wall, TileWallLevel::Lv1, TileDirection::Left);
    auto fresh = page.CreateNewTile(&cell, TileType::Exit);
    EXPECT_FALSE(fresh->TileCover);
    EXPECT_FALSE(fresh->TileWallLeft);
    EXPECT_EQ(page.GetEditTileCfg(3, 3), fresh);
}

TEST(EditPage, RemovingOneEndOfACloudsChainTakesTheWholeChain) {
    EditTilePageCfg page;
    auto start = Put(page, ElementType::Clouds, 5, 1);
    auto end = Put(page, ElementType::Clouds, 5, 4);
    // Each end is given both ends as targets, and the list is filled with the cells between: (5,1)
    // and (5,4) give the four cells of columns 1 to 4.
    for (auto* clouds : {start.get(), end.get()}) {
        clouds->AddTargetPoint(5, 1);
        clouds->AddTargetPoint(5, 4);
    }
    for (int col = 2; col <= 3; ++col) {
        Put(page, ElementType::Rainbows, 5, col);
    }
    ASSERT_EQ(start->TargetPoints().size(), 4u);
    // Removal follows the chain from (5,1) through the rainbows to the other end, clearing the
    // cells and the clouds list. Otherwise rainbows or a lone end would stay with nothing to join.
    page.RemoveEditElementCfg(5, 1);
    for (int col = 1; col <= 4; ++col) {
        EXPECT_FALSE(page.GetEditElementCfg(5, col)) << col;
    }
    EXPECT_TRUE(page.ElementCloudsCfgs().empty());
    // The records stay usable by whoever still holds them.
    EXPECT_EQ(end->TargetPoints().size(), 4u);
}

TEST(EditPage, RemovingARainbowLeavesTheChainButUnlistsItsClouds) {
    EditTilePageCfg page;
    auto start = Put(page, ElementType::Clouds, 5, 1);
    auto end = Put(page, ElementType::Clouds, 5, 3);
    for (auto* clouds : {start.get(), end.get()}) {
        clouds->AddTargetPoint(5, 1);
        clouds->AddTargetPoint(5, 3);
    }
    Put(page, ElementType::Rainbows, 5, 2);
    // Taking out a middle piece breaks the chain without clearing it: the clouds stay in their
    // cells but leave ElementCloudsCfgs. Being on the grid thus does not imply being in that list.
    page.RemoveEditElementCfg(5, 2);
    EXPECT_FALSE(page.GetEditElementCfg(5, 2));
    EXPECT_EQ(page.GetEditElementCfg(5, 1), start);
    EXPECT_TRUE(page.ElementCloudsCfgs().empty());
}

TEST(EditPage, GeneratorRulesAreLimitedAndDeletingOneSendsItsEntrancesToTheDefault) {
    EditTilePageCfg page;
    const std::vector<ElementColor> colors{ElementColor::Red, ElementColor::Blue};
    // Ids 0 to 10 make eleven rules, which is the limit; a twelfth yields null. Blue, handed in
    // with the colours, starts with weight 10.
    for (int id = 0; id < 11; ++id) {
        ASSERT_TRUE(page.CreateTileGeneratorCfg(id, colors)) << id;
    }
    EXPECT_FALSE(page.CreateTileGeneratorCfg(11, colors));
    EXPECT_EQ(page.GetEditTileGeneratorCfg(3)->GetNormalElementOdds(ElementColor::Blue), 10);
    page.GetEditTileCfg(0, 4)->SetTileGeneratorID(3);
    // Rule 0 is the default and survives deletion, so the entrance that used rule 3 can fall back
    // to 0 without naming a missing rule.
    page.DeleteTileGeneratorCfg(0);
    EXPECT_TRUE(page.GetEditTileGeneratorCfg(0));
    page.DeleteTileGeneratorCfg(3);
    EXPECT_FALSE(page.GetEditTileGeneratorCfg(3));
    EXPECT_EQ(page.GetEditTileCfg(0, 4)->TileGeneratorID, 0);
}

TEST(EditPage, DecksAndDropPointLists) {
    EditTilePageCfg page;
    auto poker = Put(page, ElementType::Poker, 2, 2);
    poker->SetGeneratorCfgID(2);
    auto deck = page.CreatePokerGeneratorCfg(2);
    EXPECT_FALSE(page.CheckAllPokerHasCfg());  // every entry at count 0
    // One entry with a count above 0 is enough to complete the deck. The add returns null when
    // that type is already there, so the result can be used directly just for a new type.
    deck->AddGeneratorElementCfg(PokerElementType::Cookie)->Count = 2;
    EXPECT_FALSE(deck->AddGeneratorElementCfg(PokerElementType::Cookie));
    EXPECT_TRUE(page.CheckAllPokerHasCfg());
    page.DeletePokerGeneratorCfg(2);
    EXPECT_EQ(poker->GeneratorCfgID, -1);

    for (int i = 0; i < 4; ++i) {
        page.CreateTargetPointCfg(ElementType::Pinata, nullptr);
    }
    // The four lists have ids 0 to 3. With 2 deleted, the next list takes that gap and not 4.
    // Numbering is kept per element type, so the crystal ball starts at 0.
    page.DeleteTargetPointCfg(ElementType::Pinata, page.GetEditTargetPointCfg(ElementType::Pinata, 2));
    EXPECT_EQ(page.CreateTargetPointCfg(ElementType::Pinata, nullptr)->ID, 2);
    EXPECT_EQ(page.CreateTargetPointCfg(ElementType::CrystalBall, nullptr)->ID, 0);
}

TEST(EditPage, DeletingADropPointListUnlinksEveryElementOfThePage) {
    EditTilePageCfg page;
    // (10,12) lies outside the starting 9 x 11 cells, so the unlinking has to reach cells added
    // later and not stop at the original size.
    const lb::TilePos far(10, 12);
    page.CreateNewTile(&far, TileType::Normal);
    auto inside = Put(page, ElementType::CrystalBall, 3, 3);
    auto beyond = Put(page, ElementType::CrystalBall, 10, 12);
    TargetPointCfg* list = page.CreateTargetPointCfg(ElementType::CrystalBall, nullptr);
    inside->SetTargetPointCfgID(list->ID);
    beyond->SetTargetPointCfgID(list->ID);
    page.DeleteTargetPointCfg(ElementType::CrystalBall, list);
    EXPECT_EQ(inside->TargetPointCfgID, -1);
    // Left linked, it would name the next list made with the freed id.
    EXPECT_EQ(beyond->TargetPointCfgID, -1);
}

TEST(EditPage, JigsawsAndBlindsKeepTheirPriorityInListOrder) {
    EditTilePageCfg page;
    for (int i = 0; i < 3; ++i) {
        page.AddJigsawCfg(JigsawCfg({lb::TilePos(i * 2, 0), lb::TilePos(i * 2, 1)}, 0));
    }
    // Index follows the place in the list: with the middle jigsaw gone, the third moves from 2 to
    // 1.
    page.RemoveJigsawCfg(&page.JigsawCfgs[1]);
    ASSERT_EQ(page.JigsawCfgs.size(), 2u);
    EXPECT_EQ(page.JigsawCfgs[0].Index, 0);
    EXPECT_EQ(page.JigsawCfgs[1].Index, 1);
    const BlindsCfg blinds(lb::TilePos(1, 1), lb::TilePos(2, 2));
    page.AddBlindsCfg(blinds);
    page.AddBlindsCfg(blinds);
    EXPECT_EQ(page.BlindsCfgs->size(), 1u);
}

TEST(EditPage, JigsawPiecesNeededOnTheBoardAndBroughtIn) {
    EditTilePageCfg page;
    // Two jigsaws of four cells need 8 pieces. Of the three pieces placed, the one at (0,0) counts
    // although it lies on the first jigsaw's cells; with (3,3) that makes 2.
    page.AddJigsawCfg(JigsawCfg({{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0));
    page.AddJigsawCfg(JigsawCfg({{5, 5}, {5, 6}, {6, 5}, {6, 6}}, 0));
    Put(page, ElementType::Jigsaw, 3, 3);
    Put(page, ElementType::Jigsaw, 0, 0);
    Put(page, ElementType::Jigsaw, 5, 6);  // under the last jigsaw: not counted
    EXPECT_EQ(page.GetTotalJigsawPieces(), 8);
    EXPECT_EQ(page.GetElementJigsawPieces(), 2);
}

TEST(EditPage, ResetLeavesTheDefaultPage) {
    EditTilePageCfg page;
    page.CreateTileGeneratorCfg(1, {ElementColor::Red});
    page.CreatePokerGeneratorCfg(1);
    page.CreateTargetPointCfg(ElementType::Safe, nullptr);
    page.AddScarfCfg(ScarfCfg(lb::TilePos(1, 1), lb::TilePos(1, 3)));
    page.AddConveyorCfg(std::make_shared<EditConveyorCfg>());
    Put(page, ElementType::Kite, 4, 4);
    // (0,0) is an entrance by default, so it is made plain first; otherwise the check after Reset
    // would pass with the tile untouched.
    page.GetEditTileCfg(0, 0)->SetTileType(TileType::Normal);
    page.Reset();
    EXPECT_TRUE(page.TileGeneratorCfgs.empty());
    EXPECT_TRUE(page.PokerGeneratorCfgs.empty());
    EXPECT_TRUE(page.TargetPointCfgs[ElementType::Safe].empty());
    EXPECT_TRUE(page.ScarfCfgs.empty());
    EXPECT_TRUE(page.ConveyorCfgs.empty());
    EXPECT_TRUE(page.ElementKiteCfgs().empty());
    EXPECT_EQ(page.GetEditTileCfg(0, 0)->TileType, TileType::Enter);
    EXPECT_EQ(page.GetEditElementCfg(4, 4)->ElementType(), ElementType::Normal);
    // Reset fills the whole 9 x 11 grid with normal pieces, 99 in all, including the cell where
    // the kite was.
    EXPECT_EQ(page.GetElementCount(ElementType::Normal), 99);
}

TEST(EditCells, LocksFollowWhatEachKindAccepts) {
    struct Case {
        ElementType type;
        LockType lock;
        bool taken;
    };
    for (const Case& c :
         {Case{ElementType::Juicer, LockType::Rope_1, false}, Case{ElementType::Normal, LockType::Rope_1, true},
          Case{ElementType::None, LockType::Rope_2, true}, Case{ElementType::Book, LockType::Rope_1, false},
          Case{ElementType::Jar, LockType::Ice, false}, Case{ElementType::Cookie, LockType::Ice, false},
          Case{ElementType::Billiards, LockType::Ice, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EditElementCfg element(0, 0);
        element.SetElementType(c.type);
        EXPECT_EQ(element.IsLockable(c.lock), c.taken);
        // A lock the element does not accept is ignored and leaves None; level 0 takes a lock off
        // again.
        element.SetLock(c.lock, 1);
        EXPECT_EQ(element.LockType(), c.taken ? c.lock : LockType::None);
        element.SetLock(c.lock, 0);
        EXPECT_EQ(element.LockType(), LockType::None);
    }
}

TEST(EditCells, AYoYoPathGrowsAlongItsLegAndIsCutBackToAPoint) {
    EditElementCfg yoyo(0, 0);
    EXPECT_EQ(yoyo.YoYoCollectCount(), 1);
    const lb::TilePos own(0, 0), second(0, 2), further(0, 4), corner(2, 4), last(2, 6);
    yoyo.AddYoYoTurningPoint(&own);
    EXPECT_EQ(yoyo.YoYoDirection(), TileDirection::None);
    yoyo.AddYoYoTurningPoint(&second);
    // (0,4) continues the line from (0,0) through (0,2), so it moves the end of that leg and (0,2)
    // drops out as a point; the size stays 2.
    yoyo.AddYoYoTurningPoint(&further);  // in line: the leg grows
    ASSERT_EQ(yoyo.YoYoTurningPoints()->size(), 2u);
    EXPECT_TRUE(yoyo.ContainsYoYoTurningPoint(0, 4));
    EXPECT_EQ(yoyo.YoYoDirection(), TileDirection::Right);
    EXPECT_EQ(yoyo.YoYoTurningPoints()->back().Count, 10);
    yoyo.AddYoYoTurningPoint(&corner);
    yoyo.AddYoYoTurningPoint(&last);
    ASSERT_EQ(yoyo.YoYoTurningPoints()->size(), 4u);
    const lb::TilePos absent(7, 7);
    yoyo.RemoveYoYoTurningPoint(&absent);
    EXPECT_EQ(yoyo.YoYoTurningPoints()->size(), 4u);
    // Removing a point cuts the path there: (0,4), (2,4) and (2,6) go and the start is left, since
    // each later leg begins where the one before it ends.
    yoyo.RemoveYoYoTurningPoint(&further);
    EXPECT_EQ(yoyo.YoYoTurningPoints()->size(), 1u);
}

TEST(EditCells, SpecialRulesAreLimitedInNumberAndOdds) {
    EditTileGeneratorCfg generator(1, {ElementColor::Red});
    ASSERT_TRUE(generator.AddSpecialElementOdds(SpecialElementType::Cookie));
    EXPECT_FALSE(generator.AddSpecialElementOdds(SpecialElementType::Cookie));
    EXPECT_EQ(generator.AddSpecialElementOdds(SpecialElementType::Milkshake)->MinCount, 1);
    EXPECT_EQ(generator.AddSpecialElementOdds(SpecialElementType::RingBox)->MinCount, 1);
    // Cookie, milkshake and ring box fill the three places, so a fourth kind is refused.
    EXPECT_FALSE(generator.AddSpecialElementOdds(SpecialElementType::Pinata));
    EXPECT_EQ(generator.GetEditSpecialElementOdds(SpecialElementType::Cookie)->MinCount, 0);

    EXPECT_TRUE(generator.SetSpecialElementOdds(SpecialElementType::Cookie, 60));
    EXPECT_TRUE(generator.SetSpecialElementOdds(SpecialElementType::Milkshake, 30));
    // The sum is checked with the old value left out: 60 + 40 is 100 and allowed, while counting
    // the earlier 30 as well would give 130. At 41 the sum is 101, so the call fails and 40 stays.
    EXPECT_TRUE(generator.SetSpecialElementOdds(SpecialElementType::Milkshake, 40));
    EXPECT_FALSE(generator.SetSpecialElementOdds(SpecialElementType::Milkshake, 41));
    EXPECT_EQ(generator.GetTotalSpecialElementOdds(), 100);
}

TEST(EditCells, ColourChangesReachWeightsAndInitialPieces) {
    EditTileGeneratorCfg generator(1, {});
    generator.SetNormalElementOdds(ElementColor::Red, 5);
    generator.SetNormalElementOdds(ElementColor::Green, 7);
    generator.UpdateNormalElementOdds({ElementColor::Red, ElementColor::Blue});
    EXPECT_EQ(generator.GetNormalElementOdds(ElementColor::Red), 5);
    EXPECT_EQ(generator.GetNormalElementOdds(ElementColor::Green), 0);
    EXPECT_EQ(generator.GetNormalElementOdds(ElementColor::Blue), 10);

    generator.AddInitialElementCfg(0, ElementCfg(ElementType::Normal, ElementColor::Green));
    generator.AddInitialElementCfg(1, ElementCfg(ElementType::Jar, ElementColor::Green));
    generator.AddInitialElementCfg(2, ElementCfg(ElementType::Normal, ElementColor::Random));
    generator.AddInitialElementCfg(3, ElementCfg(ElementType::Cookie, ElementColor::Green));
    generator.AddInitialElementCfg(0, ElementCfg(ElementType::Normal, ElementColor::Green));
    // Green is no longer allowed, which removes the normal pieces and the jar. Random names no
    // fixed colour and stays, and so does the cookie although it was given green. The survivors
    // keep their order.
    generator.UpdateInitialElementColor({ElementColor::Red});
    ASSERT_EQ(generator.InitialElementCfgs.size(), 2u);
    EXPECT_EQ(generator.InitialElementCfgs[0].ElementColor(), ElementColor::Random);
    EXPECT_EQ(generator.InitialElementCfgs[1].ElementType(), ElementType::Cookie);
}

TEST(EditCells, ABeltClosedOnItsFirstCornerIsALoop) {
    EditConveyorCfg belt;
    const std::vector<lb::TilePos> corners{{0, 0}, {0, 3}, {2, 3}, {2, 0}};
    std::vector<lb::TilePos> none;
    for (const lb::TilePos& corner : corners) {
        belt.AddTilePoint(&corner, &none);
    }
    // Coming back to the first corner sets Loop and adds no fifth point; the closing leg from
    // (2,0) to (0,0) is implied by the flag.
    belt.AddTilePoint(&corners.front(), &none);
    EXPECT_TRUE(belt.Loop);
    EXPECT_EQ(belt.TilePointsCfg.size(), 4u);
}

TEST(EditCells, WallsAndCoversNeedATypeAndALevel) {
    EditTileCfg tile(TileType::Normal, 2, 2);
    tile.SetTileWall(TileWallType::Wall, TileWallLevel::Lv1, TileDirection::Down);
    ASSERT_TRUE(tile.TileWallDown);
    // A diagonal is no side of a tile, so it is ignored and not split into an upper and a left
    // wall.
    tile.SetTileWall(TileWallType::Wall, TileWallLevel::Lv1, TileDirection::UpLeft);
    EXPECT_FALSE(tile.TileWallUp || tile.TileWallLeft);
    // Level None removes a wall already set, and type None does the same for a cover, even with a
    // level given.
    tile.SetTileWall(TileWallType::Wall, TileWallLevel::None, TileDirection::Down);
    EXPECT_FALSE(tile.TileWallDown);
    tile.SetTopCover(TileCoverType::Hay, TileCoverLevel::Lv2);
    EXPECT_EQ(tile.TopCover->CoverLevel(), TileCoverLevel::Lv2);
    tile.SetTopCover(TileCoverType::None, TileCoverLevel::Lv2);
    EXPECT_FALSE(tile.TopCover);
}

}  // namespace
}  // namespace lb::LevelEditor
