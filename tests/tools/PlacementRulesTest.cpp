// Which edits the page allows: kinds on cells, multi-cell elements, belts, kite, clouds and yo-yo paths,
// stashes, scarfs, blinds, buttons and walls.

#include <gtest/gtest.h>

#include "tools/EditPageFixture.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {
namespace {

// A kite's or clouds' path, every cell of it.
void Path(EditElementCfg& element, std::initializer_list<lb::TilePos> cells) {
    // Points go in one at a time in the order listed, and each caller lists the element's own cell
    // first: the kite put at (5, 5) starts its path with {5, 5}.
    for (const lb::TilePos& cell : cells) {
        element.AddTargetPoint(cell.Row, cell.Col);
    }
}

// One page carries all the obstacles, laid on cells that do not overlap, so each refusal below has
// a single cause.
TEST(PlacementRules, KindsOnCells) {
    EditTilePageCfg page;
    page.AddJigsawCfg(JigsawCfg({{1, 0}, {1, 1}}, 0));
    page.AddBlindsCfg(BlindsCfg(lb::TilePos(3, 0), lb::TilePos(4, 1)));
    page.AddScarfCfg(ScarfCfg(lb::TilePos(6, 0), lb::TilePos(6, 2)));
    page.GetEditTileCfg(7, 7)->SetTopCover(TileCoverType::Hay, TileCoverLevel::Lv1);
    auto yoyo = Put(page, ElementType::YoYo, 8, 8);
    const lb::TilePos own(8, 8), point(8, 10);
    // The yo-yo's own cell is its first turning point, so the stretch to (8, 10) has a start.
    yoyo->AddYoYoTurningPoint(&own);
    yoyo->AddYoYoTurningPoint(&point);
    auto kite = Put(page, ElementType::Kite, 5, 5);
    Path(*kite, {{5, 5}, {5, 6}, {5, 7}});
    auto clouds = Put(page, ElementType::Clouds, 0, 8);
    Path(*clouds, {{0, 8}, {0, 9}, {0, 10}});
    // The belt is given by its two corners. The cases at (2, 6) lie between them, so the yo-yo is
    // refused there only if the cells between count as belt too.
    page.AddConveyorCfg(std::make_shared<EditConveyorCfg>(std::vector<lb::TilePos>{{2, 5}, {2, 8}}, false));
    const lb::TilePos hole(4, 9);
    // Two ways for a cell to have no tile: taken off the page here, set to type None on the next
    // line. An element must be refused on both.
    page.RemoveTile(&hole);
    page.GetEditTileCfg(4, 10)->SetTileType(TileType::None);

    struct Case {
        ElementType type;
        int row, col;
        bool allowed;
    };
    // Some cells appear twice with different kinds, because the answer depends on the pair: (5, 6)
    // on the kite's path takes a Book but not a Candle, and (2, 6) on the belt takes a Milkshake
    // but not a YoYo.
    for (const Case& c : {
             Case{ElementType::Snowman, 1, 1, false},                                              // jigsaw
             Case{ElementType::Snowman, 3, 1, false},                                              // blinds
             Case{ElementType::Snowman, 6, 1, false},                                              // scarf
             Case{ElementType::Snowman, 7, 7, false},                                              // hay
             Case{ElementType::Snowman, 8, 10, false},                                             // yo-yo point
             Case{ElementType::Snowman, 4, 4, true}, Case{ElementType::Book, 5, 6, true},          // kite path
             Case{ElementType::Candle, 5, 6, false},                                               // kite path
             Case{ElementType::YoYo, 2, 6, false},                                                 // belt
             Case{ElementType::Milkshake, 2, 6, true}, Case{ElementType::Milkshake, 0, 9, false},  // clouds path
             Case{ElementType::Book, 4, 9, false},                                                 // no tile
             Case{ElementType::Book, 4, 10, false},  // a tile of type None
         }) {
        EXPECT_EQ(page.CheckElementValid(c.type, c.row, c.col), c.allowed)
            << static_cast<int>(c.type) << " at " << c.row << "," << c.col;
    }
}

TEST(PlacementRules, AMultiCellElementLiesWhollyInsideOrOutsideAJigsaw) {
    EditTilePageCfg page;
    page.AddJigsawCfg(JigsawCfg({{2, 2}, {2, 3}, {3, 2}, {3, 3}}, 0));
    // These elements are never put on the page. They are candidates handed to the check, so the
    // three cannot get in each other's way.
    auto element = [](int row, int col) {
        EditElementCfg fridge(row, col);
        fridge.SetElementType(ElementType::Refrigerator);
        fridge.SetWidth(2);
        fridge.SetHeight(2);
        return fridge;
    };
    // A 2x2 element reaches from its own cell to the next row and column. At (2, 3) it covers (2,
    // 3) and (3, 3) in the jigsaw but (2, 4) and (3, 4) outside it; at (2, 2) it fills the jigsaw
    // exactly.
    const EditElementCfg half = element(2, 3), inside = element(2, 2), outside = element(5, 5);
    EXPECT_FALSE(page.CheckElemenetValid(&half));
    EXPECT_TRUE(page.CheckElemenetValid(&inside));
    EXPECT_TRUE(page.CheckElemenetValid(&outside));
}

// CheckConveyorCfgValid does more than answer: when it accepts a point it also adds it to the
// belt, with the cells leading there. The order of the calls is therefore part of the test, and
// the accepted steps use ASSERT because later ones build on them.
TEST(PlacementRules, ABeltGrowsCornerByCornerAndClosesOnItsFirst) {
    EditTilePageCfg page;
    EditConveyorCfg belt;
    const lb::TilePos a(0, 0), b(0, 3), c(2, 3), off(2, 2), d(2, 0);
    ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &a));
    ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &b));
    // From (0, 3) to (2, 2) is two rows and one column, so no straight segment joins them. The
    // refusal must leave the belt as it was, or the count of 6 below would be off.
    EXPECT_FALSE(page.CheckConveyorCfgValid(&belt, &off));
    ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &c));
    // Four cells from (0, 0) to (0, 3), then (1, 3) and (2, 3); the shared corner counts once.
    EXPECT_EQ(belt.TilePoints.size(), 6u);
    EXPECT_FALSE(page.CheckConveyorCfgValid(&belt, &a));  // two corners only, not yet a ring
    ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &d));
    ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &a));
    EXPECT_TRUE(belt.Loop);
    // Closing sets Loop and does not store the first corner a second time. The cells go from 6 to
    // 9 with (2, 2), (2, 1) and (2, 0), then to 10 with (1, 0).
    EXPECT_EQ(belt.TilePointsCfg.size(), 4u);
    EXPECT_EQ(belt.TilePoints.size(), 10u);
    // (1, 0) lies on the closing side alone, so finding it shows that side was filled in as well.
    EXPECT_TRUE(std::find(belt.TilePoints.begin(), belt.TilePoints.end(), lb::TilePos(1, 0)) != belt.TilePoints.end());
}

// Each obstacle covers (4, 2), halfway along the segment from (4, 0) to (4, 4). Both ends are
// free, so the check has to look at the cells between them.
TEST(PlacementRules, ABeltSegmentOverSomethingItCannotCarryIsRefusedWhole) {
    struct Case {
        const char* what;
        void (*lay)(EditTilePageCfg&);
    };
    for (const Case& c : {
             Case{"stash",
                  [](EditTilePageCfg& page) {
                      page.GetEditTileCfg(4, 2)->SetTileStash(std::make_shared<TileStash>(
                          TileStashType::Envelope, TileDirection::Up, EnvelopeType::None, 4, 2));
                  }},
             Case{"scarf",
                  [](EditTilePageCfg& page) {
                      // The scarf runs down column 2 and meets the belt's row with its middle
                      // cell, not with either end.
                      page.AddScarfCfg(ScarfCfg({3, 2}, {5, 2}));
                  }},
             Case{"yo-yo", [](EditTilePageCfg& page) { Put(page, ElementType::YoYo, 4, 2); }},
             Case{"buttons", [](EditTilePageCfg& page) { Put(page, ElementType::Buttons, 4, 2); }},
             Case{"2x2", [](EditTilePageCfg& page) { Put(page, ElementType::Refrigerator, 4, 2, 2, 2); }},
         }) {
        SCOPED_TRACE(c.what);
        EditTilePageCfg page;
        c.lay(page);
        EditConveyorCfg belt;
        const lb::TilePos start(4, 0), end(4, 4);
        ASSERT_TRUE(page.CheckConveyorCfgValid(&belt, &start));
        EXPECT_FALSE(page.CheckConveyorCfgValid(&belt, &end));
        // Nothing of the refused segment may stay, not even (4, 1), which is free and comes before
        // the obstacle. Just the start remains.
        EXPECT_EQ(belt.TilePoints.size(), 1u);
        EXPECT_EQ(belt.TilePointsCfg.size(), 1u);
    }
}

TEST(PlacementRules, AKiteMayRunIntoAJigsawButCloudsStayInsideOrOutside) {
    EditTilePageCfg page;
    page.AddJigsawCfg(JigsawCfg({{3, 3}, {3, 4}}, 0));
    EditElementCfg kite(3, 1);
    kite.SetElementType(ElementType::Kite);
    // A new point is judged from the last one already in the path, so the element's own cell has
    // to be added first.
    kite.AddTargetPoint(3, 1);
    const lb::TilePos into(3, 4);
    EXPECT_TRUE(page.CheckElementKiteValid(&kite, &into));

    EditElementCfg clouds(3, 3);
    clouds.SetElementType(ElementType::Clouds);
    clouds.AddTargetPoint(3, 3);
    // The jigsaw ends at (3, 4), so a path on to (3, 6) would leave it at (3, 5).
    const lb::TilePos inside(3, 4), leaving(3, 6), bent(4, 4);
    EXPECT_TRUE(page.CheckElementCloudsValid(&clouds, &inside));
    EXPECT_FALSE(page.CheckElementCloudsValid(&clouds, &leaving));
    EXPECT_FALSE(page.CheckElementCloudsValid(&clouds, &bent));  // not in line with the last point
}

TEST(PlacementRules, AYoYoPointMustBeInLineAndOnAPieceItCanPass) {
    EditTilePageCfg page;
    auto yoyo = Put(page, ElementType::YoYo, 4, 4);
    const lb::TilePos own(4, 4);
    yoyo->AddYoYoTurningPoint(&own);
    // A diagonal counts as in line here: (6, 6) is two rows and two columns away, while (6, 5) is
    // two and one. The candle and the milkshake both stand in line with (4, 4), so their refusals
    // come from the piece and not from the direction.
    const lb::TilePos knight(6, 5), diagonal(6, 6), candle(2, 2), shake(4, 7);
    Put(page, ElementType::Candle, 2, 2);
    Put(page, ElementType::Milkshake, 4, 7);
    EXPECT_FALSE(page.CheckElementYoYoValid(yoyo.get(), &knight));
    EXPECT_TRUE(page.CheckElementYoYoValid(yoyo.get(), &diagonal));
    EXPECT_FALSE(page.CheckElementYoYoValid(yoyo.get(), &candle));
    EXPECT_FALSE(page.CheckElementYoYoValid(yoyo.get(), &shake));
}

TEST(PlacementRules, BlindsStashesAndButtons) {
    EditTilePageCfg page;
    // Both blinds cover four cells, so it is the shape that decides: one row of four is refused,
    // two by two is allowed.
    const BlindsCfg row(lb::TilePos(1, 1), lb::TilePos(1, 4));
    const BlindsCfg square(lb::TilePos(1, 1), lb::TilePos(2, 2));
    EXPECT_FALSE(page.CheckBlindsCfgValid(&row));
    EXPECT_TRUE(page.CheckBlindsCfgValid(&square));
    // A page of its own, so that the missing tiles do not touch the stash checks that follow.
    EditTilePageCfg holes;
    // The first entry has to spell out std::pair: the loop takes the list's element type from it,
    // and the bare braces after it have none.
    for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
        holes.GetEditTileCfg(r, c)->SetTileType(TileType::None);
    }
    EXPECT_FALSE(holes.CheckBlindsCfgValid(&square));

    Put(page, ElementType::CrystalBall, 6, 6);
    // The two stashes differ only in their row, so the ball at (6, 6) is what turns the answer for
    // the one at (6, 5).
    const TileStash onBall(TileStashType::Envelope, TileDirection::Up, EnvelopeType::Rectangle_1, 6, 5);
    const TileStash plain(TileStashType::Envelope, TileDirection::Up, EnvelopeType::Rectangle_1, 7, 5);
    EXPECT_FALSE(page.CheckTileStashValid(&onBall));
    EXPECT_TRUE(page.CheckTileStashValid(&plain));
    page.AddConveyorCfg(std::make_shared<EditConveyorCfg>(std::vector<lb::TilePos>{{8, 0}, {8, 5}}, false));
    const TileStash onBelt(TileStashType::Envelope, TileDirection::Up, EnvelopeType::Rectangle_1, 8, 4);
    EXPECT_FALSE(page.CheckTileStashValid(&onBelt));

    // Three linked buttons; the line drawn over two of them inside a jigsaw reaches the third outside.
    EditTilePageCfg board;
    board.AddJigsawCfg(JigsawCfg({{3, 3}, {3, 4}}, 0));
    auto b1 = Put(board, ElementType::Buttons, 3, 3);
    auto b2 = Put(board, ElementType::Buttons, 3, 4);
    auto b3 = Put(board, ElementType::Buttons, 3, 5);
    b2->AddLinkedPoint(3, 3);
    // The link that leads outside is recorded on the third button, which is not among the drawn
    // points. The check has to follow the chain beyond the cells it is given.
    b3->AddLinkedPoint(3, 4);
    const std::vector<lb::TilePos> drawn{{3, 3}, {3, 4}};
    EXPECT_FALSE(board.CheckButtonsPointsValid(&drawn));
    // With this link cut, the chain is just (3, 3) and (3, 4), both in the jigsaw.
    b3->RemoveLinkedPoints();
    EXPECT_TRUE(board.CheckButtonsPointsValid(&drawn));
}

TEST(PlacementRules, WallsBesideEntrancesExitsBeltsAndClouds) {
    EditTilePageCfg page;
    const lb::TilePos entrance(0, 4), secondRow(1, 4), exit(7, 4);
    page.GetEditTileCfg(7, 4)->SetTileType(TileType::Exit);
    page.GetEditTileCfg(6, 6)->SetTileType(TileType::Exit);
    const lb::TilePos belowExitRow(7, 6);
    EXPECT_FALSE(page.CheckTileWallValid(&entrance, TileWallType::Wall, TileDirection::UpLeft));
    // The same side takes a Wall two lines below, so it is the type None that is refused here.
    EXPECT_FALSE(page.CheckTileWallValid(&entrance, TileWallType::None, TileDirection::Down));
    EXPECT_FALSE(page.CheckTileWallValid(&entrance, TileWallType::Wall, TileDirection::Up));
    EXPECT_TRUE(page.CheckTileWallValid(&entrance, TileWallType::Wall, TileDirection::Down));
    // This must come after the check above: the same wall under (0, 4) was allowed until the cell
    // below became an entrance.
    page.GetEditTileCfg(1, 4)->SetTileType(TileType::Enter);
    EXPECT_FALSE(page.CheckTileWallValid(&entrance, TileWallType::Wall, TileDirection::Down));  // entrance below
    EXPECT_TRUE(page.CheckTileWallValid(&secondRow, TileWallType::Wall, TileDirection::Right));
    EXPECT_FALSE(page.CheckTileWallValid(&exit, TileWallType::Wall, TileDirection::Down));
    EXPECT_TRUE(page.CheckTileWallValid(&exit, TileWallType::Wall, TileDirection::Up));
    // A wall stands on an edge shared by two cells. The top of (7, 6) is the bottom of the exit at
    // (6, 6), so it is refused just like a wall under an exit itself.
    EXPECT_FALSE(page.CheckTileWallValid(&belowExitRow, TileWallType::Wall, TileDirection::Up));  // exit above

    page.AddConveyorCfg(std::make_shared<EditConveyorCfg>(std::vector<lb::TilePos>{{4, 0}, {4, 3}}, false));
    const lb::TilePos onBelt(4, 1);
    // The edge between (4, 1) and (4, 2) lies across the belt's run, where a HardWall is refused
    // but a plain Wall may stand.
    EXPECT_FALSE(page.CheckTileWallValid(&onBelt, TileWallType::HardWall, TileDirection::Right));
    EXPECT_TRUE(page.CheckTileWallValid(&onBelt, TileWallType::Wall, TileDirection::Right));

    auto clouds = Put(page, ElementType::Clouds, 5, 1);
    Path(*clouds, {{5, 1}, {5, 2}, {5, 3}});
    const lb::TilePos cloud(5, 2);
    // The right edge of (5, 2) parts it from (5, 3), the next cell of the path, so even a plain
    // Wall is refused. The lower edge leads off the path.
    EXPECT_FALSE(page.CheckTileWallValid(&cloud, TileWallType::Wall, TileDirection::Right));
    EXPECT_TRUE(page.CheckTileWallValid(&cloud, TileWallType::Wall, TileDirection::Down));
}

TEST(PlacementRules, TheCellAcrossAWallIsTheBoardsNeighbourOnATurnedTile) {
    // A tile falling left: its right side faces the cell on its right, not the one its gravity turns to.
    EditTilePageCfg page;
    auto clouds = Put(page, ElementType::Clouds, 5, 1);
    Path(*clouds, {{5, 1}, {5, 2}, {5, 3}});
    page.GetEditTileCfg(5, 2)->SetTileGravity(TileGravity::Left);
    const lb::TilePos cloud(5, 2);
    // If sides turned with gravity, the answers would swap: the right side would face a cell above
    // or below, off the path, and the upper side would face (5, 3).
    EXPECT_FALSE(page.CheckTileWallValid(&cloud, TileWallType::Wall, TileDirection::Right));
    EXPECT_TRUE(page.CheckTileWallValid(&cloud, TileWallType::Wall, TileDirection::Up));

    page.AddConveyorCfg(std::make_shared<EditConveyorCfg>(std::vector<lb::TilePos>{{3, 0}, {3, 3}}, false));
    page.GetEditTileCfg(3, 1)->SetTileGravity(TileGravity::Up);
    const lb::TilePos onBelt(3, 1);
    // The left edge of (3, 1) is shared with (3, 0), the belt's first cell, so a HardWall there is
    // refused on an upturned tile too.
    EXPECT_FALSE(page.CheckTileWallValid(&onBelt, TileWallType::HardWall, TileDirection::Left));
}

}  // namespace
}  // namespace lb::LevelEditor
