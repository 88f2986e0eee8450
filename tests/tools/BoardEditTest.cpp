// The board's edits: what placing and removing does to the page, what follows it, and that the drawing
// after each edit is a fresh drawing of the page.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "tools/level_editor/board/EditBoardNodes.h"
#include "tools/level_editor/board/EditTilePageLayer.h"
#include "tools/level_editor/board/LevelPageLayer.h"
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"

namespace lb::LevelEditor {
namespace {

// Every test gets its own world, level and page, since gtest builds a new fixture for each one.
// Edits go in through the board, and the results are read back from the page the board was given.
// Cells are (row, col) from zero on a page of 9 rows by 11 columns, which is where the 99 in the
// counts below comes from.
class BoardEdit : public ::testing::Test {
  protected:
    void SetUp() override {
        // The instance is set before the level and board are built, so code that looks the world
        // up through it while they are set up finds this one.
        World::SetInstance(&world);
        level = std::make_shared<EditLevelCfg>(1841, LevelType::Main);
        page = level->CurrentEditTilePageCfg();
        board = &world.CreateObject("LevelPageLayer").Add<LevelPageLayer>();
        board->Init(level, page);
    }
    // An empty cell gives the cast value -2, so a test that expects a named kind there fails on
    // the comparison instead of dereferencing null.
    ElementType TypeAt(int row, int col) const {
        auto element = page->GetEditElementCfg(row, col);
        return element ? element->ElementType() : static_cast<ElementType>(-2);
    }
    // gtest calls this before the fixture's members are destroyed, so the global pointer is
    // cleared while the world it names still exists.
    void TearDown() override { World::SetInstance(nullptr); }
    // The goal is added with a count of 0 and then recounted by UpdateLevelGoals, so the number
    // returned comes from what lies on the page at that moment. Call it after the edits it should
    // count.
    int Goal(GoalType type) {
        level->Goals().AddGoal(type, 0);
        level->UpdateLevelGoals();
        return level->Goals().GetEditGoalItem(type)->Count;
    }

    // Declared first and so destroyed last: the page and level references held here are released
    // while the world still exists.
    World world;
    std::shared_ptr<EditLevelCfg> level;
    EditTilePageCfgPtr page;
    // Points at a component created inside the world, so it is not deleted here and must not be
    // used once the world is gone.
    LevelPageLayer* board = nullptr;
};

// Checks that multi-tile and single-tile elements placed through the board show up in the page, in
// the goal counts and in the drawing.
TEST_F(BoardEdit, ElementsAndGoalsFromTheBoard) {
    const lb::TilePos a(1, 1), b(4, 6), c(7, 0), d(7, 1), e(7, 2);
    board->SetMultipleElement(&a, ElementType::Refrigerator, ElementLevel::Lv1);
    board->SetMultipleElement(&b, ElementType::Refrigerator, ElementLevel::Lv1);
    for (const lb::TilePos* cell : {&c, &d, &e}) {
        board->SetElement(cell, ElementType::Book, ElementLevel::Lv1);
    }
    // Both cells lie under the refrigerator placed at (1,1), which covers 2 by 2 tiles. They must
    // hold the very same element, not equal copies.
    EXPECT_EQ(page->GetEditElementCfg(2, 2), page->GetEditElementCfg(1, 1));
    // The goal counts soda, not refrigerators: two of them at Lv1 give 18.
    EXPECT_EQ(Goal(GoalType::Soda), 18);
    EXPECT_EQ(Goal(GoalType::Book), 3);
    // One redraw per edit, and the drawing holds one icon per element.
    EXPECT_EQ(board->RedrawCount(), 6);
    // Each refrigerator puts one icon where four plain ones were, so each takes three off the
    // count: 99 - 2 * 3 = 93. The books replace single icons and change nothing.
    EXPECT_EQ(board->View()->ElementNodeCount(), 99 - 6);
}

// Placing an element decides per kind what may stay on the tile: a cookie keeps the rope, a book
// drops it, and a toaster clears both the cover and the stash.
TEST_F(BoardEdit, PlacingKeepsALockTheNewKindCanTake) {
    const lb::TilePos cell(3, 3), other(3, 4), stashed(5, 5);
    board->SetLock(&cell, LockType::Rope_1, 1);
    board->SetElement(&cell, ElementType::Cookie, ElementLevel::Lv1);
    EXPECT_EQ(page->GetEditElementCfg(3, 3)->LockType(), LockType::Rope_1);
    board->SetLock(&other, LockType::Rope_1, 1);
    board->SetElement(&other, ElementType::Book, ElementLevel::Lv1);
    EXPECT_EQ(page->GetEditElementCfg(3, 4)->LockType(), LockType::None);

    board->SetTileCover(&stashed, TileCoverType::Grassplot, TileCoverLevel::Lv1);
    const TileStash envelope(TileStashType::Envelope, TileDirection::Up, EnvelopeType::Rectangle_1, 0, 0);
    board->SetTileStash(&stashed, &envelope);
    // The envelope was placed at (5,5) but is also found from (5,6), so it spans both tiles.
    // Asserting that here gives the last check its meaning: placing on one tile must free the
    // other as well.
    ASSERT_TRUE(page->GetTileStash(5, 6));
    board->SetElement(&stashed, ElementType::Toaster, ElementLevel::Lv1);
    EXPECT_FALSE(page->GetTileCfg(5, 5)->TileCover);
    EXPECT_FALSE(page->GetTileStash(5, 6));
}

TEST_F(BoardEdit, ABeltClosedIntoALoopClearsItsCoversAndGoesWithAnyOfItsTiles) {
    // These covers lie on what becomes the left side of the belt, so closing it has something to
    // clear.
    for (int row = 2; row <= 4; ++row) {
        const lb::TilePos cell(row, 2);
        board->SetTileCover(&cell, TileCoverType::Grassplot, TileCoverLevel::Lv1);
    }
    EditConveyorCfg belt;
    // The check also builds: each accepted tap is added to the belt, so the order of the taps
    // matters. The first four are the corners of a rectangle, and repeating (2,2) closes it.
    for (auto [row, col] : {std::pair{2, 2}, {2, 5}, {4, 5}, {4, 2}, {2, 2}}) {
        const lb::TilePos tap(row, col);
        ASSERT_TRUE(page->CheckConveyorCfgValid(&belt, &tap)) << row << "," << col;
    }
    ASSERT_TRUE(belt.Loop);
    board->AddConveyor(&belt);
    ASSERT_EQ(page->ConveyorCfgs.size(), 1u);
    // The belt runs around rows 2 to 4 and columns 2 to 5, so it has 2 * (3 + 4) - 4 = 10 tiles.
    // The next check counts only the tapped corners, with the repeated first one not stored twice.
    EXPECT_EQ(page->ConveyorCfgs.front()->TilePoints.size(), 10u);
    EXPECT_EQ(page->ConveyorCfgs.front()->TilePointsCfg.size(), 4u);
    EXPECT_EQ(std::tuple(page->ConveyorCfgs.front()->MaxRow, page->ConveyorCfgs.front()->MaxCol),
              std::tuple(4, 5));  // where the belt is drawn
    EXPECT_FALSE(page->GetTileCfg(3, 2)->TileCover);
    // (2,3) was never tapped; it is a tile between two corners, and the belt still bars a yo-yo
    // from it.
    EXPECT_FALSE(page->CheckElementValid(ElementType::YoYo, 2, 3));
    // A tile in the middle of the right side, not a corner. Losing any one tile ends the whole
    // belt instead of leaving it open.
    const lb::TilePos side(3, 5);
    board->SetTileType(&side, TileType::None);
    EXPECT_TRUE(page->ConveyorCfgs.empty());
}

TEST_F(BoardEdit, CloudsLayRainbowsBetweenThemAndGoAsAChain) {
    board->SetElementClouds({lb::TilePos(5, 1), lb::TilePos(5, 5)});
    EXPECT_EQ(TypeAt(5, 1), ElementType::Clouds);
    EXPECT_EQ(TypeAt(5, 5), ElementType::Clouds);
    for (int col = 2; col <= 4; ++col) {
        EXPECT_EQ(TypeAt(5, col), ElementType::Rainbows) << col;
    }
    // Only the two end pieces count towards the goal; the three rainbows between them do not.
    EXPECT_EQ(Goal(GoalType::Clouds), 2);
    // The wall would stand between (5,2) and (5,3), two neighbouring pieces of the chain, and so
    // would cut it.
    const lb::TilePos inside(5, 2);
    EXPECT_FALSE(page->CheckTileWallValid(&inside, TileWallType::Wall, TileDirection::Right));
    // Rainbows are drawn as pieces of the chain.
    EXPECT_TRUE(board->View()->GetEditElementNodeAt(5, 3));

    // The cell given is a rainbow in the middle, yet the whole chain goes, both clouds included,
    // and plain pieces fill all five cells.
    board->RemoveElementClouds(5, 3);
    for (int col = 1; col <= 5; ++col) {
        EXPECT_EQ(TypeAt(5, col), ElementType::Normal) << col;
    }
    EXPECT_TRUE(page->ElementCloudsCfgs().empty());
}

// The chain is drawn with the game's pieces: straight bands along a row or column, a bend at a corner, the blue
// band's side handed from piece to piece from the first clouds; reversing the chain turns every piece over.
TEST_F(BoardEdit, RainbowsAreDrawnAsTheGameDrawsThemAndTurnOverWhenReversed) {
    // Returns the name and rotation of the last child, the one drawn on top. A missing node is
    // reported with EXPECT and an empty pair, because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    auto piece = [&](int row, int col) {
        const EditElementNode* node = board->View()->GetEditElementNodeAt(row, col);
        EXPECT_NE(node, nullptr) << row << "," << col;
        if (!node || node->GetObject().ChildCount() == 0) {
            return std::make_pair(std::string(), 0.0f);
        }
        const Object& sprite = node->GetObject().Child(node->GetObject().ChildCount() - 1);
        return std::make_pair(sprite.Name(), sprite.Rotation());
    };
    const std::string straight = "EditElements-Clouds-Rainbows-2";
    // The middle point is a corner, so (2,4) becomes a rainbow bend and only (2,1) and (5,4) are
    // clouds.
    board->SetElementClouds({lb::TilePos(2, 1), lb::TilePos(2, 4), lb::TilePos(5, 4)});
    EXPECT_EQ(page->GetEditElementCfg(2, 1)->Direction(), TileDirection::Down);
    EXPECT_EQ(piece(2, 2), std::make_pair(straight, 0.0f));
    EXPECT_EQ(piece(2, 3), std::make_pair(straight, 0.0f));
    EXPECT_EQ(piece(2, 4), std::make_pair(std::string("EditElements-Clouds-Rainbows-1"), 270.0f));  // the bend
    EXPECT_EQ(piece(3, 4), std::make_pair(straight, 270.0f));
    EXPECT_EQ(piece(4, 4), std::make_pair(straight, 270.0f));
    // The far clouds takes the side the chain ends on, and it is saved with it.
    EXPECT_EQ(page->GetEditElementCfg(5, 4)->Direction(), TileDirection::Left);

    // Any rainbow of the chain can be named. Straight pieces keep their sprite and turn by 180
    // degrees (0 to 180, 270 to 90), while the bend keeps its 270 degrees and changes sprite,
    // since a half turn would point its arms the wrong way.
    board->ReverseRainbows(3, 4);
    EXPECT_EQ(page->GetEditElementCfg(2, 1)->Direction(), TileDirection::Up);
    EXPECT_EQ(piece(2, 2), std::make_pair(straight, 180.0f));
    EXPECT_EQ(piece(2, 4), std::make_pair(std::string("EditElements-Clouds-Rainbows-3"), 270.0f));
    EXPECT_EQ(piece(3, 4), std::make_pair(straight, 90.0f));
    EXPECT_EQ(page->GetEditElementCfg(5, 4)->Direction(), TileDirection::Right);
}

TEST_F(BoardEdit, DeletingATileKeepsItsWallsAndEndsWhatLayOnIt) {
    const lb::TilePos walled(4, 4), fridge(6, 6), corner(7, 7);
    board->SetTileWall(&walled, TileWallType::Wall, TileWallLevel::Lv1, TileDirection::Up);
    board->SetTileType(&walled, TileType::None);
    // The wall was set on the upper edge of (4,4), which is also the lower edge of (3,4). It must
    // still be found from that side once (4,4) is deleted.
    ASSERT_TRUE(page->GetTileCfg(3, 4)->TileWallDown);
    EXPECT_EQ(page->GetTileCfg(3, 4)->TileWallDown->WallType(), TileWallType::Wall);
    EXPECT_FALSE(page->GetEditElementCfg(4, 4));

    board->SetMultipleElement(&fridge, ElementType::Refrigerator, ElementLevel::Lv1);
    // (7,7) is the far corner of the refrigerator at (6,6). Deleting it ends the whole element,
    // and the three tiles left each get a single plain piece.
    board->SetTileType(&corner, TileType::None);
    EXPECT_FALSE(page->GetEditElementCfg(7, 7));
    for (auto [row, col] : {std::pair{6, 6}, {6, 7}, {7, 6}}) {
        EXPECT_EQ(TypeAt(row, col), ElementType::Normal);
        EXPECT_TRUE(page->GetEditElementCfg(row, col)->IsSingleTile());
    }
    // A new tile there gets a plain piece at once.
    board->SetTileType(&corner, TileType::Normal);
    EXPECT_EQ(TypeAt(7, 7), ElementType::Normal);
}

TEST_F(BoardEdit, JigsawsMergeSplitAndKeepTheirPriorities) {
    // The first two jigsaws are 2 by 2 blocks side by side, in columns 0 to 1 and 2 to 3 of the
    // top two rows.
    const lb::TilePos a(0, 0), b(1, 1), c(0, 2), d(1, 3), e(5, 5), f(6, 6);
    board->AddJigsaw(&a, &b);
    board->AddJigsaw(&c, &d);
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    // A rectangle over both joins them.
    board->AddJigsaw(&b, &c);
    ASSERT_EQ(page->JigsawCfgs.size(), 1u);
    EXPECT_EQ(page->JigsawCfgs[0].TilePoints.size(), 8u);
    board->AddJigsaw(&e, &f);
    const lb::TilePos second(5, 5);
    // Moves the later jigsaw to the front. Its Index and its place in the list must change
    // together, which is why the 4-tile one is then first in JigsawCfgs.
    board->SetJigsawPriority(&second);
    EXPECT_EQ(page->GetJigsawCfg(5, 5)->Index, 0);
    EXPECT_EQ(page->JigsawCfgs[0].TilePoints.size(), 4u);

    // Deleting the tiles under a jigsaw ends it; the others are still checked.
    for (auto [row, col] : {std::pair{5, 5}, {5, 6}, {6, 5}}) {
        const lb::TilePos cell(row, col);
        board->SetTileType(&cell, TileType::None);
    }
    // Only (6,6) is left of the front jigsaw, and it still counts as one. It ends with its last
    // tile, and the other then moves up from index 1 to 0.
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    const lb::TilePos last(6, 6);
    board->SetTileType(&last, TileType::None);
    ASSERT_EQ(page->JigsawCfgs.size(), 1u);
    EXPECT_EQ(page->JigsawCfgs[0].Index, 0);
}

// A piece taken out of a jigsaw that still holds together leaves it where it stood in priority (and so in the
// count of pieces, which skips those under the last jigsaw); one that would cut it in two splits it.
TEST_F(BoardEdit, TakingAPieceOutOfAJigsawKeepsItsPriority) {
    const lb::TilePos a(0, 0), b(1, 1), c(4, 0), d(4, 3);
    board->AddJigsaw(&a, &b);
    board->AddJigsaw(&c, &d);
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    // Leaves an L of three tiles that still hang together, so the jigsaw keeps index 0 and is not
    // added again at the end.
    board->RemoveJigsaw(0, 0, false);
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    EXPECT_EQ(page->GetJigsawCfg(0, 1)->Index, 0);
    EXPECT_EQ(page->JigsawCfgs[0].TilePoints.size(), 3u);
    EXPECT_EQ(page->GetJigsawCfg(0, 0), nullptr);
    EXPECT_EQ(page->GetJigsawCfg(4, 0)->Index, 1);
    // A cell near the end of the row splits it: the lone piece is dropped, the pair goes last.
    board->RemoveJigsaw(4, 1, false);
    ASSERT_EQ(page->JigsawCfgs.size(), 2u);
    EXPECT_EQ(page->GetJigsawCfg(0, 1)->Index, 0);
    EXPECT_EQ(page->GetJigsawCfg(4, 0), nullptr);
    EXPECT_EQ(page->GetJigsawCfg(4, 3)->Index, 1);
}

TEST_F(BoardEdit, PrioritiesOfALoadedFileWithGapsMoveByPlace) {
    const lb::TilePos a(0, 0), b(1, 1), c(3, 3), d(4, 4);
    ASSERT_TRUE(board->SetBlinds(&a, &b));
    ASSERT_TRUE(board->SetBlinds(&c, &d));
    (*page->BlindsCfgs)[0].Index = 2;
    (*page->BlindsCfgs)[1].Index = 7;
    // The second blinds go first by taking over the index in that place: 7 becomes 2 and 2 becomes
    // 7. The numbers are not closed up to 0 and 1, and the list is reordered to match.
    board->SetBlindsPriority(&c);
    EXPECT_EQ(page->GetBlindsCfg(3, 3)->Index, 2);
    EXPECT_EQ(&(*page->BlindsCfgs)[0], page->GetBlindsCfg(3, 3));
    EXPECT_EQ(page->GetBlindsCfg(0, 0)->Index, 7);
}

TEST_F(BoardEdit, AKiteTakesItsSpoolAndGoesWithIt) {
    const lb::TilePos candle(2, 3);
    board->SetElementCandle(&candle, ElementType::Candle, ElementLevel::Lv1, ElementColor::Red);
    // The string runs over (2,1) to (2,4) and down to (4,4), both ends included: 4 + 2 = 6 target
    // points. The candle at (2,3) lies on it.
    board->SetElementKite({lb::TilePos(2, 1), lb::TilePos(2, 4), lb::TilePos(4, 4)});
    EXPECT_EQ(TypeAt(2, 1), ElementType::Kite);
    EXPECT_EQ(TypeAt(4, 4), ElementType::Spool);
    EXPECT_EQ(TypeAt(2, 3), ElementType::Normal);  // a candle can't stay under the string
    EXPECT_EQ(page->GetEditElementCfg(2, 1)->TargetPoints().size(), 6u);
    // Removal is asked for at the spool, the far end, and must still find the kite at (2,1).
    board->RemoveElementKite(4, 4);
    EXPECT_EQ(TypeAt(2, 1), ElementType::Normal);
    EXPECT_EQ(TypeAt(4, 4), ElementType::Normal);
    EXPECT_TRUE(page->ElementKiteCfgs().empty());
}

// What happens depends on the kind: a plain piece falls back to a random colour, a jar is replaced
// by a plain piece, a skirt element stays, and blinds lose their collect type.
TEST_F(BoardEdit, ColoursThatLeaveTheLevelTakeTheirElementsWithThem) {
    const lb::TilePos green(1, 1), jar(1, 2), skirt(3, 3), blindsFrom(6, 0), blindsTo(7, 1);
    board->SetElementColor(&green, ElementColor::Green);
    board->SetElementJar(&jar, ElementType::Jar, ElementColor::Green);
    board->SetMultipleElement(&skirt, ElementType::Skirt, ElementLevel::Lv1);
    ASSERT_TRUE(page->GetEditElementCfg(3, 3)->SkirtColors());
    EXPECT_EQ(page->GetEditElementCfg(3, 3)->SkirtColors()->front(), ElementColor::Red);
    ASSERT_TRUE(board->SetBlinds(&blindsFrom, &blindsTo));
    page->BlindsCfgs->front().CollectType = static_cast<BlindsElementType>(2);
    // Removing the colour changes the level's list; UpdateElementColor then brings the page into
    // line with it, so it has to come second.
    level->RemoveColor(ElementColor::Green);
    board->UpdateElementColor();
    EXPECT_EQ(page->GetEditElementCfg(1, 1)->ElementColor(), ElementColor::Random);
    EXPECT_EQ(TypeAt(1, 2), ElementType::Normal);
    EXPECT_EQ(TypeAt(3, 3), ElementType::Skirt);
    EXPECT_EQ(page->BlindsCfgs->front().CollectType, BlindsElementType::None);

    // A wardrobe read without a colour list is left alone rather than read.
    page->GetEditElementCfg(3, 3)->SetSkirtColor(nullptr);
    board->UpdateElementColor();
    EXPECT_EQ(TypeAt(3, 3), ElementType::Skirt);
}

TEST_F(BoardEdit, EntranceLabelsShowTheirRuleAndItsFirstPieces) {
    auto rule = page->CreateTileGeneratorCfg(1, level->ElementColors());
    page->GetEditTileCfg(0, 3)->SetTileGeneratorID(1);
    // The rule was set directly on the page, not through a board edit, so the test asks for the
    // redraw before it reads the label.
    board->View()->Redraw();
    EXPECT_EQ(board->View()->TileInfoText(0, 3), "入口-1");
    EXPECT_EQ(board->View()->TileInfoText(0, 4), "入口");
    // The star marks a rule that has first pieces of its own. Adding one is enough to turn the
    // label from plain to starred.
    rule->AddInitialElementCfg(0, ElementCfg(ElementType::Normal, ElementColor::Red));
    board->View()->Redraw();
    EXPECT_EQ(board->View()->TileInfoText(0, 3), "*入口-1");
    page->DeleteTileGeneratorCfg(1);
    board->View()->Redraw();
    EXPECT_EQ(board->View()->TileInfoText(0, 3), "入口");
}

TEST_F(BoardEdit, GravityArrowsShowOnlyWhenAskedAndMarkCellsNothingFeeds) {
    EXPECT_FALSE(board->View()->GravityShow());
    // There is an arrow node for each of the 99 cells even while the arrows are hidden.
    EXPECT_EQ(board->View()->GravityArrowCount(), 99);
    board->View()->SetGravityShow();
    EXPECT_TRUE(board->View()->GravityShow());

    Object& parent = world.CreateObject("Arrows");
    EXPECT_TRUE(EditGravityNode::Create(parent, 0, 4, page.get()).IsFed());  // an entrance
    EXPECT_TRUE(EditGravityNode::Create(parent, 5, 4, page.get()).IsFed());  // from the tile above
    // Deletes the eight tiles around (4,4) and leaves the centre, so no neighbour, straight or
    // diagonal, can feed it.
    for (int row = 3; row <= 5; ++row) {
        for (int col = 3; col <= 5; ++col) {
            if (row != 4 || col != 4) {
                const lb::TilePos cell(row, col);
                board->SetTileType(&cell, TileType::None);
            }
        }
    }
    EXPECT_FALSE(EditGravityNode::Create(parent, 4, 4, page.get()).IsFed());
}

// An element's icon is made of its parts in order: a yo-yo's body, colour by name, direction back and arrow,
// and its leg count in one or two digits; a wardrobe's skirts only once it has all four; a random piece its
// text alone.
TEST_F(BoardEdit, AnIconIsDrawnFromItsPartsInOrder) {
    Object& parent = world.CreateObject("Icons");
    // Lists the icon's children in drawing order by name. A part away from the centre also gets
    // its position in hundredths, rounded so that float error can't change the text: -0.2 becomes
    // -20.
    auto parts = [&](const std::shared_ptr<EditElementCfg>& element) {
        std::vector<std::string> names;
        Object& node = EditElementNode::Create(parent, element).GetObject();
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            const Object& part = node.Child(i);
            const glm::vec2 at = part.LocalPosition2D();
            names.push_back(at == glm::vec2(0.0f) ? part.Name()
                                                  : part.Name() + " at " + std::to_string(std::lround(at.x * 100.0f)) +
                                                        "," + std::to_string(std::lround(at.y * 100.0f)));
        }
        return names;
    };
    auto yoyo = [](int count) {
        auto element = std::make_shared<EditElementCfg>(5, 5);
        element->SetElementType(ElementType::YoYo);
        element->SetElementColor(ElementColor::Random);
        for (const lb::TilePos& point : {lb::TilePos(5, 5), lb::TilePos(3, 5)}) {
            element->AddYoYoTurningPoint(&point);
        }
        // Overwrites the count on the first turning point, so a leg of fixed length can show any
        // number.
        element->YoYoTurningPoints()->front().Count = count;
        return element;
    };
    const std::vector<std::string> body = {"EditYoYo-YoYo", "EditYoYo-Color-Random", "EditYoYo-Number-Bg-3",
                                           "EditYoYo-Arrow-Random-3"};
    auto with = [&](std::vector<std::string> digits) {
        std::vector<std::string> all = body;
        all.insert(all.end(), digits.begin(), digits.end());
        return all;
    };
    // The number is split into count / 10 and count % 10, each with its own sprite. So 123 gives
    // 12 and 3, not three digits. A single digit sits at -10, midway between the two places, and 0
    // draws no digit at all.
    EXPECT_EQ(parts(yoyo(12)), with({"EditYoYo-Number-1 at -20,-4", "EditYoYo-Number-2 at 0,-4"}));
    EXPECT_EQ(parts(yoyo(123)), with({"EditYoYo-Number-12 at -20,-4", "EditYoYo-Number-3 at 0,-4"}));
    EXPECT_EQ(parts(yoyo(7)), with({"EditYoYo-Number-7 at -10,-4"}));
    EXPECT_EQ(parts(yoyo(0)), body);

    auto skirt = [](std::vector<ElementColor> colours) {
        auto element = std::make_shared<EditElementCfg>(2, 2);
        element->SetElementType(ElementType::Skirt);
        element->SetSkirtColor(std::make_shared<std::vector<ElementColor>>(std::move(colours)));
        return element;
    };
    using C = ElementColor;
    EXPECT_EQ(parts(skirt({C::Red, C::Green, C::Blue})), std::vector<std::string>{"EditElements-Skirt-Box"});
    // Four skirts are drawn and a fifth colour is ignored. They run from right to left in list
    // order, 30 apart: 40, 10, -20, -50. The sprite number follows the colour, not the place, so
    // blue in third place uses 4 and yellow in fourth uses 3.
    EXPECT_EQ(parts(skirt({C::Red, C::Green, C::Blue, C::Yellow, C::Purple})),
              (std::vector<std::string>{"EditElements-Skirt-Box", "EditElements-Skirt-1 at 40,-20",
                                        "EditElements-Skirt-2 at 10,-20", "EditElements-Skirt-4 at -20,-20",
                                        "EditElements-Skirt-3 at -50,-20"}));
    EXPECT_EQ(parts(std::make_shared<EditElementCfg>(1, 1)), std::vector<std::string>{"VTTextMesh"});
}

// Mixes a multi-tile element, a recolour, a deleted tile and a cloud chain, then compares the
// edited drawing with a second layer built from the same page. An edit that left a stale or
// missing icon would show up as a difference.
TEST_F(BoardEdit, TheDrawingAfterEditsEqualsAFreshDrawing) {
    const lb::TilePos a(2, 2), b(3, 3), c(6, 1);
    board->SetMultipleElement(&a, ElementType::Hydrangea, ElementLevel::Lv2);
    board->SetElementColor(&b, ElementColor::Blue);
    board->SetTileType(&c, TileType::None);
    board->SetElementClouds({lb::TilePos(8, 1), lb::TilePos(8, 6)});
    auto& fresh = world.CreateObject("Fresh").Add<EditTilePageLayer>();
    fresh.Init(level, page);
    EXPECT_EQ(fresh.ElementNodeCount(), board->View()->ElementNodeCount());
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 11; ++col) {
            const EditElementNode* mine = board->View()->GetEditElementNodeAt(row, col);
            const EditElementNode* theirs = fresh.GetEditElementNodeAt(row, col);
            // Asserted, not just expected: once both nodes are known to be present or both absent,
            // testing mine alone is enough before theirs is dereferenced.
            ASSERT_EQ(mine != nullptr, theirs != nullptr) << row << "," << col;
            if (mine) {
                EXPECT_EQ(mine->ElementCfg(), theirs->ElementCfg()) << row << "," << col;
            }
        }
    }
}

}  // namespace
}  // namespace lb::LevelEditor

namespace lb::LevelEditor {
namespace {

// Follows one entrance through the dialog: adding a rule, setting its odds, closing, opening again
// and deleting.
TEST_F(BoardEdit, AnEntranceRuleWithASpecialElementAndAFirstPiece) {
    auto tile = page->GetEditTileCfg(0, 3);
    bool closed = false;
    auto& alert = TileGeneratorAlert::Open(world, level, page, tile, [&] { closed = true; });
    ASSERT_TRUE(page->GetEditTileGeneratorCfg(0));
    alert.AddGeneratorAction();
    ASSERT_TRUE(alert.Chosen());
    // The new rule is chosen in the dialog and assigned to the tile in the same step.
    EXPECT_EQ(alert.Chosen()->GeneratorID, 1);
    EXPECT_EQ(tile->TileGeneratorID, 1);
    alert.ToggleSpecial(SpecialElementType::Cookie);
    alert.SetSpecialOdds(SpecialElementType::Cookie, 20);
    // The cookie's 20% is taken from the plain pieces, leaving 80%. Split evenly over the level's
    // colours, that is 80 / 4 = 20% each.
    EXPECT_EQ(alert.NormalOddsTitle(), "基础元素概率(80%)");
    for (ElementColor color : level->ElementColors()) {
        EXPECT_EQ(alert.NormalOddsTip(color), "20%");
    }
    alert.AddInitialElement(ElementCfg(ElementType::Normal, ElementColor::Random));
    alert.Close();
    EXPECT_TRUE(closed);
    board->View()->Redraw();
    EXPECT_EQ(board->View()->TileInfoText(0, 3), "*入口-1");

    auto& again = TileGeneratorAlert::Open(world, level, page, tile, {});
    // Opening the dialog on a tile that already has a rule starts with that rule chosen, so the
    // delete below acts on rule 1.
    EXPECT_EQ(again.Chosen()->GeneratorID, 1);
    again.DeleteGeneratorAction();
    EXPECT_EQ(tile->TileGeneratorID, 0);
    again.DeleteGeneratorAction();  // the default rule stays
    EXPECT_TRUE(page->GetEditTileGeneratorCfg(0));
    board->View()->Redraw();
    EXPECT_EQ(board->View()->TileInfoText(0, 3), "入口");
    // Rules 0, 1 and 3 take 2 next.
    page->CreateTileGeneratorCfg(1, level->ElementColors());
    page->CreateTileGeneratorCfg(3, level->ElementColors());
    // The lowest free number is taken, not the highest plus one, so a gap left by a deleted rule
    // is filled again.
    EXPECT_EQ(TileGeneratorAlert::NextGeneratorID(*page), 2);
}

}  // namespace
}  // namespace lb::LevelEditor
