/*
 * Checks the views that join or span cells: rainbow chains between clouds, ropes between tied
 * buttons, jigsaw frames, and the number on a billiards rack. The rainbow geometry is tested first
 * as plain calculations on positions and a blue side, then on a board, where the side worked out
 * for one piece is what the next one starts from. The board tests build a level from cell strings
 * or JSON, take the views from it, and drive them through view calls, the clearing rules or a
 * drag, running time forward where a change needs it. The last test destroys the board in
 * mid-flight and keeps time running.
 */
#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/core/Diagnostics.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/view/elements/kinds/PictureNodes.h"
#include "puzzle/play/view/elements/kinds/RainbowsNode.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"

namespace lb::test {
namespace {

using D = TileDirection;

TEST(RainbowChain, MiddlePiecesFollowTheBlueSideOfThePieceBefore) {
    struct Case {
        TilePos last, next, current;
        // The side must lie across the way of travel: Up or Down along a row, Left or Right along
        // a column. None is accepted and gives Down on a row and Right on a column.
        D lastBlue;
        // 2 is a straight piece, 1 a bend with blue on the inside, 3 a bend with blue on the
        // outside, and 0 means no piece fits.
        int sprite;
        // Degrees, counter-clockwise. A straight piece has blue Down at 0, so 90 brings it to
        // Right and 180 to Up.
        float rotation;
        // The side handed on to the piece after, which a bend changes. Coming from the left with
        // blue Down and leaving below, blue lies inside the bend, so on the way down it is Left.
        D blue;
    };
    const Case cases[] = {
        {{4, 1}, {4, 3}, {4, 2}, D::Down, 2, 0.0f, D::Down},    // straight along a row
        {{4, 1}, {4, 3}, {4, 2}, D::None, 2, 0.0f, D::Down},    // no side yet: as Down
        {{4, 1}, {4, 3}, {4, 2}, D::Up, 2, 180.0f, D::Up},      // the band upside down
        {{3, 2}, {5, 2}, {4, 2}, D::None, 2, 90.0f, D::Right},  // straight down a column
        {{4, 3}, {5, 4}, {4, 4}, D::Down, 1, 270.0f, D::Left},  // in from the left, out below
        {{4, 3}, {5, 4}, {4, 4}, D::Up, 3, 270.0f, D::Right},   // the same bend, blue outside
        {{3, 4}, {4, 5}, {4, 4}, D::Right, 1, 90.0f, D::Up},    // in from above, out to the right
        {{5, 4}, {4, 3}, {4, 4}, D::Left, 1, 270.0f, D::Down},  // in from below, out to the left
        {{4, 5}, {3, 4}, {4, 4}, D::Up, 1, 90.0f, D::Right},    // in from the right, out above
        {{4, 1}, {4, 3}, {4, 2}, D::Left, 0, 0.0f, D::None},    // a column side on a row: no piece
        {{4, 4}, {5, 4}, {4, 4}, D::Down, 0, 0.0f, D::None},    // last on the piece itself
    };
    int logged = 0;
    // The sink counts messages through a reference to the local above, so it has to come off
    // before the test returns. The checks in the loop are EXPECTs, which do not leave the test
    // early and skip that step.
    Diagnostics::SetLogSink([&](LogLevel, std::string_view) { ++logged; });
    for (const Case& c : cases) {
        RainbowPiece piece = RainbowChain::Middle(c.last, c.next, c.current, c.lastBlue);
        EXPECT_EQ(piece.Sprite, c.sprite) << c.current.Row << "," << c.current.Col << " from " << c.last.Col;
        // With sprite 0 there is nothing to draw, so the rotation and side are not compared.
        if (c.sprite) {
            EXPECT_EQ(piece.Rotation, c.rotation) << c.current.Col;
            EXPECT_EQ(piece.Blue, c.blue) << c.current.Col;
        }
    }
    Diagnostics::SetLogSink(nullptr);
    EXPECT_EQ(logged, 2);  // each broken piece says so
}

// An end piece has one picture for both sides of the band: rotation points it along the chain, and
// the flip swaps the side. Heading down at 90 degrees, the unflipped picture has blue on the
// Right, so Left needs the flip.
TEST(RainbowChain, EndPiecesPointAlongTheChainAndFlipToKeepTheBlueSide) {
    RainbowPiece start = RainbowChain::Start({4, 1}, D::Down, {4, 2});
    EXPECT_EQ(start.Sprite, 4);
    EXPECT_EQ(start.Rotation, 0.0f);
    EXPECT_FALSE(start.Flip);
    EXPECT_TRUE(RainbowChain::Start({4, 1}, D::Up, {4, 2}).Flip);
    EXPECT_EQ(RainbowChain::Start({4, 1}, D::None, {4, 2}).Sprite, 0);

    RainbowPiece end = RainbowChain::End({7, 4}, {6, 4}, D::Left);  // the piece before lies above
    EXPECT_EQ(end.Rotation, 90.0f);
    EXPECT_TRUE(end.Flip);
    EXPECT_FALSE(RainbowChain::End({7, 4}, {6, 4}, D::Right).Flip);
    EXPECT_EQ(RainbowChain::End({7, 4}, {6, 5}, D::Left).Sprite, 0);  // not in its row or column

    // A cloud that moved round a bend turns the blue side to fit the way on.
    RainbowPiece turned = RainbowChain::Interval({4, 4}, D::Down, {5, 4}, {4, 3});
    // The same answer as the middle piece that enters from the left with Down and leaves below, so
    // a moved cloud joins the rest of the chain without a break in the band.
    EXPECT_EQ(turned.Blue, D::Left);
    EXPECT_EQ(turned.Rotation, 270.0f);
    EXPECT_EQ(RainbowChain::Interval({4, 3}, D::Down, {4, 4}, {4, 2}).Blue, D::Down);  // a straight step
}

// Buttons tied in a row and across (the first link written at both ends), and a billiards rack.
class ChainViews : public ::testing::Test {
  protected:
    // The button on (1,1) names both (1,2) and (2,2); (1,2) names (1,1) back, but (2,2) names
    // nobody. So one link is written twice and must still make one rope, and the other is written
    // once and must not be missed.
    ChainViews()
        : f({{"", "", "", "", "", "", ""},
             {"", "15#6=1#12=1-2|2-2", "15#6=1#12=1-1", "", "", "", "23#4=2#10=5"},
             {"", "", "15#6=1", "", "", "", ""},
             {"", "", "", "", "", "", ""},
             {"", "", "", "", "", "", ""},
             {"", "", "", "", "", "", ""},
             {"", "", "", "", "", "", ""}}) {}

    KindsFixture f;
};

TEST_F(ChainViews, ButtonsTiedAtBothEndsHaveOneRopeThatOneRemovalTakes) {
    ASSERT_NE(f.view->GetLinkRope(1, 1, 1, 2), nullptr);
    ASSERT_NE(f.view->GetLinkRope(1, 1, 2, 2), nullptr);
    // One row down and one column across is a diagonal, hence 45 degrees.
    EXPECT_EQ(f.view->GetLinkRope(1, 1, 2, 2)->Rotation(), 45.0f);
    EXPECT_EQ(f.view->GetLinkRope(1, 2, 2, 2), nullptr);  // not tied
    // Asked for with the ends swapped: the same pointer must come back, which shows that the order
    // of the ends does not matter and that no second rope lies on top.
    Object* rope = f.view->GetLinkRope(1, 2, 1, 1);
    ASSERT_EQ(rope, f.view->GetLinkRope(1, 1, 1, 2));
    f.view->RemoveLinkRope(1, 2, 1, 1);
    EXPECT_EQ(f.view->GetLinkRope(1, 1, 1, 2), nullptr);
    // The removed rope is gone from the lookup before any time has run; these frames show that its
    // removal does not take the neighbouring rope along.
    f.Run(0.2f);
    EXPECT_NE(f.view->GetLinkRope(1, 1, 2, 2), nullptr);
}

TEST_F(ChainViews, ABilliardsRackShowsTheBallsItHasLeft) {
    auto* rack = dynamic_cast<ElementBilliardsNode*>(f.view->GetElementNodeAt(1, 6));
    ASSERT_NE(rack, nullptr);
    EXPECT_EQ(rack->ShownCount(), 5);
    auto& record = dynamic_cast<ElementBilliards&>(*f.page->GetElementAt(1, 6));
    // The record is lowered before the hit is played, and the rack must show 4 straight
    // afterwards, with no frame run in between.
    record.Count = 4;
    f.view->PlayObstacleHit(record, 1, false, false);
    EXPECT_EQ(rack->ShownCount(), 4);
    EXPECT_EQ(ElementBilliardsNode::CountSprite(ElementColor::Green, 4), "Elements-Billiards-Number-2-4");
    EXPECT_EQ(ElementBilliardsNode::CountSprite(ElementColor::None, 4), "");
}

// A chain from a cloud on (4,1) right to (4,4) and down to a cloud on (7,4).
TEST(RainbowChainViews, TheChainRunsUnbrokenThroughItsBendAndLightsWhileACloudMoves) {
    std::vector<std::vector<std::string>> rows(9, std::vector<std::string>(9, ""));
    // The numbers after 13 are the chain's corners as row-column: the cloud's own cell, the bend
    // on (4,4), then the far cloud. The other cloud lists them in reverse.
    rows[4][1] = "41#8=4#13=4-1|4-4|7-4";
    for (auto [r, c] : {std::pair{4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}}) {
        rows[r][c] = "42";
    }
    rows[7][4] = "41#13=7-4|4-4|4-1";
    KindsFixture f(CellsLevelJson(rows));
    // Looks the view up afresh on each call and gives null where the cell holds no rainbow piece.
    auto piece = [&](int r, int c) { return dynamic_cast<ElementRainbowsNode*>(f.view->GetElementNodeAt(r, c)); };
    ElementRainbowsNode* start = f.view->GetRainbowsEnd(4, 1);
    ElementRainbowsNode* end = f.view->GetRainbowsEnd(7, 4);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(start->Piece().Rotation, 0.0f);
    EXPECT_FALSE(start->Piece().Flip);
    ASSERT_NE(piece(4, 4), nullptr);
    EXPECT_EQ(piece(4, 3)->BlueDirection(), D::Down);
    EXPECT_EQ(piece(4, 4)->PieceSprite(), 1);
    EXPECT_EQ(piece(4, 4)->Piece().Rotation, 270.0f);
    // Down along the row becomes Left at the bend, and the column below it keeps Left as far as
    // the end piece, which is why that one is flipped.
    EXPECT_EQ(piece(6, 4)->BlueDirection(), D::Left);
    EXPECT_EQ(end->Piece().Rotation, 90.0f);
    EXPECT_TRUE(end->Piece().Flip);

    const ElementData& cloud = *f.page->GetElementAt(4, 1);
    f.view->LightRainbowChain(cloud, true);
    EXPECT_TRUE(start->IsActivated());
    EXPECT_TRUE(piece(5, 4)->IsActivated());
    EXPECT_TRUE(end->IsActivated());
    f.view->LightRainbowChain(cloud, false);
    EXPECT_FALSE(piece(5, 4)->IsActivated());

    // The cloud takes the piece on (4,2): the chain's start moves there and keeps the band's side.
    const TileDirection blue = f.view->RainbowBlueDirection(4, 2);
    EXPECT_EQ(blue, D::Down);
    // The blue side was read from (4,2) before the start is moved there. (4,1), (4,2) and (4,3)
    // lie in one row, so the step is straight and Down stays Down.
    f.view->RemoveRainbowsStartNode(4, 1);
    f.view->AddRainbowsStartNode(4, 2, blue, {4, 3}, {4, 1});
    EXPECT_EQ(f.view->GetRainbowsEnd(4, 1), nullptr);
    ASSERT_NE(f.view->GetRainbowsEnd(4, 2), nullptr);
    EXPECT_EQ(f.view->GetRainbowsEnd(4, 2)->BlueDirection(), D::Down);
}

TEST(RainbowChainViews, CloudsThatMeetTakeTheirChainsEndsWithThem) {
    KindsFixture f(CellsLevelJson(
        {{"#4=2", "#4=3", "#4=4"}, {"41#13=1-0|1-1|1-2", "42", "41#13=1-2|1-1|1-0"}, {"#4=3", "#4=4", "#4=2"}},
        "34=2"));
    ASSERT_NE(f.view->GetRainbowsEnd(1, 0), nullptr);
    ASSERT_NE(f.view->GetRainbowsEnd(1, 2), nullptr);
    auto& rules = dynamic_cast<BoardClearRules&>(f.board->ClearController()).Rules();
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData blast(1, 0, MatchType::Effect);
    rules.CheckExplodeElement(1, 0, 0.0f, *group, blast, true);
    f.board->ClearMatchingGroup(group);
    f.Run(2.0f);  // a step onto the rainbow, the meeting, a moment, and both are gone
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Clouds)->Count(), 0);
    // The middle column is checked too, since a cloud's step moves its chain's start onto that
    // cell.
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(f.view->GetRainbowsEnd(1, col), nullptr) << col;
    }
}

TEST(RainbowChainViews, APooledPieceComesBackUnlitUnturnedAndUnflipped) {
    KindsFixture f({{"", "", ""}, {"", "42", ""}, {"", "", ""}});
    auto* piece = dynamic_cast<ElementRainbowsNode*>(f.view->GetElementNodeAt(1, 1));
    ASSERT_NE(piece, nullptr);
    piece->UpdateStartNode(D::Up, {1, 2});  // flipped
    piece->Activate();
    ASSERT_TRUE(piece->Piece().Flip);
    ElementDataPtr record = f.page->GetElementAt(1, 1);
    f.view->Pools().Recycle(piece);
    auto* again = dynamic_cast<ElementRainbowsNode*>(&f.view->Pools().Spawn(record, f.view->ElementLayerObject()));
    // If the pool gave out a different view, the checks below would pass without showing that the
    // old state was cleared.
    ASSERT_EQ(again, piece);  // the same view, from its pool
    EXPECT_FALSE(again->IsActivated());
    EXPECT_FALSE(again->Piece().Flip);
    EXPECT_EQ(again->BlueDirection(), D::None);
}

// Counts direct children only, not deeper ones; a child without a renderer or without a sprite
// counts as nothing.
int CountSprites(const Object& parent, const std::string& sprite) {
    int n = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const auto* r = parent.Child(i).Get<SpriteRenderer>();
        n += r && r->Sprite() && r->Sprite()->name == sprite ? 1 : 0;
    }
    return n;
}

TEST(JigsawFrameViews, ASquareFrameHasARoundedQuarterAndAnOuterCornerAtEachCorner) {
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"7":["1:1,1-1,2-2,1-2,2|2:0"]}]})";
    KindsFixture f(level);
    const JigsawData& jigsaw = *f.page->JigsawDatas().front();
    Object* node = f.view->JigsawLayerObject().Get<JigsawLayer>()->GetJigsawNode(jigsaw);
    ASSERT_NE(node, nullptr);
    Object& bgs = *node->Find("Bgs");
    Object& borders = *node->Find("Borders");
    ASSERT_EQ(bgs.ChildCount(), 4u);
    ASSERT_EQ(borders.ChildCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(CountSprites(bgs.Child(i), "Jigsaw-Bg-2"), 1);
        EXPECT_EQ(CountSprites(borders.Child(i), "Jigsaw-Border-4"), 1);
        ASSERT_EQ(CountSprites(borders.Child(i), "Jigsaw-Border-2"), 2);
        for (std::size_t j = 0; j < borders.Child(i).ChildCount(); ++j) {
            const auto* bar = borders.Child(i).Child(j).Get<SpriteRenderer>();
            if (bar && bar->Sprite() && bar->Sprite()->name == "Jigsaw-Border-2") {
                EXPECT_NEAR(bar->Size().x, 0.94f, 1e-4f);  // one cell less its outer corner
            }
        }
    }
    // Seams right of the left column and below the top row.
    int seams = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        seams += CountSprites(bgs.Child(i), "Jigsaw-Bg-line");
    }
    // Two cells have a seam on their right and two have one below, making 4; the outer edges add
    // none.
    EXPECT_EQ(seams, 4);
    EXPECT_EQ(JigsawLayer::PieceSprite(jigsaw, 1, 1), "JigsawPiece-1");  // neighbours right and below
    EXPECT_EQ(JigsawLayer::PieceSprite(jigsaw, 2, 2), "JigsawPiece-9");  // up and left
}

TEST(JigsawFrameViews, ALoneCellGetsFourRoundedQuartersAndNoPiecePicture) {
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"7":["1:2,2|2:0"]}]})";
    KindsFixture f(level);
    JigsawData& jigsaw = *f.page->JigsawDatas().front();
    auto& layer = *f.view->JigsawLayerObject().Get<JigsawLayer>();
    Object* node = layer.GetJigsawNode(jigsaw);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(CountSprites(node->Find("Bgs")->Child(0), "Jigsaw-Bg-2"), 4);
    EXPECT_EQ(CountSprites(node->Find("Borders")->Child(0), "Jigsaw-Border-2"), 4);
    EXPECT_EQ(JigsawLayer::PieceSprite(jigsaw, 2, 2), "");
    // The targets are emptied by hand and the collection is reported directly, so no match has to
    // be played.
    jigsaw.TargetTilePoints.clear();
    layer.DidCollect(jigsaw, 2, 2);  // no sprite asked for, so nothing is reported missing
    EXPECT_EQ(layer.PlacedPieces(jigsaw), 1);
}

TEST(JigsawFrameViews, AnLShapedFrameTurnsInwardsAtItsInnerCorner) {
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"7":["1:1,1-2,1-2,2|2:0"]}]})";
    KindsFixture f(level);
    const JigsawData& jigsaw = *f.page->JigsawDatas().front();
    Object* node = f.view->JigsawLayerObject().Get<JigsawLayer>()->GetJigsawNode(jigsaw);
    ASSERT_NE(node, nullptr);
    Object& borders = *node->Find("Borders");
    // An inner corner belongs to a cell with two neighbours in the frame and a gap diagonally
    // between them. (2,1) has (1,1) above and (2,2) to the right, but (1,2) is missing.
    int inner = 0;
    for (std::size_t i = 0; i < borders.ChildCount(); ++i) {
        inner += CountSprites(borders.Child(i), "Jigsaw-Border-1");
    }
    EXPECT_EQ(inner, 1);                                                 // on (2,1), towards the missing (1,2)
    EXPECT_EQ(JigsawLayer::PieceSprite(jigsaw, 2, 1), "JigsawPiece-7");  // up and right
}

TEST(ReleaseViews, LeavingWhileRollsAndAJigsawPieceFlyRunsNothingLater) {
    std::vector<std::vector<std::string>> rows(7, std::vector<std::string>(7, ""));
    rows[3][0] = rows[3][1] = rows[2][2] = "#4=1";
    rows[4][0] = "30#6=1";
    rows[4][1] = rows[5][0] = rows[5][1] = "-1";
    rows[4][2] = "21#6=1";
    std::string level = CellsLevelJson(rows);
    // The jigsaw field goes in just before the closing brackets, inside the page object, hence its
    // leading comma. If the level text did not contain them, insert would throw.
    level.insert(level.rfind("}]}"), R"(,"7":["1:0,5-0,6|2:0"])");
    auto f = std::make_unique<KindsFixture>(level);
    f->board->StartGame();
    // The dragged piece lands beside the two of its kind on row 3 and completes a line of three.
    f->Drag(2, 2, 3, 2);
    const JigsawData& jigsaw = *f->page->JigsawDatas().front();
    // Steps in short slices, up to two seconds in all, to stop as soon as a piece is in flight
    // rather than after it has landed.
    for (int i = 0; i < 40 && jigsaw.ActioningPoints.empty(); ++i) {
        f->Run(0.05f);
    }
    ASSERT_EQ(jigsaw.ActioningPoints.size(), 1u);  // the piece is on its way, and the rolls with it
    // The fixture and its world outlive the board, so time can still run. A callback left over
    // from the flights would fire in the next three seconds and touch destroyed objects; reaching
    // the end is the test.
    f->board->GetObject().DestroyNow();
    f->Run(3.0f);
    SUCCEED();
}

}  // namespace
}  // namespace lb::test
