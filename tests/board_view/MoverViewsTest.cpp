// The travelling kinds on screen: the yo-yo's number and squashes, kite lines, yo-yo markers.

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/kinds/MoverNodes.h"
#include "puzzle/play/view/elements/kinds/RainbowsNode.h"
#include "puzzle/play/view/tiles/PathLayer.h"

namespace lb::test {
namespace {

class MoverViews : public ::testing::Test {
  protected:
    void Open(const std::vector<std::vector<std::string>>& rows) {
        f = std::make_unique<KindsFixture>(rows);
        view = f->view;
    }
    void TearDown() override { f.reset(); }
    std::vector<PathLayer::Piece> Pieces(const char* sprite) const {
        std::vector<PathLayer::Piece> out;
        for (const auto& p : view->Paths()->Shown()) {
            if (p.Sprite == sprite) {
                out.push_back(p);
            }
        }
        return out;
    }
    // The kite line's piece on a cell, or none.
    std::optional<PathLayer::Piece> LineAt(int row, int col) const {
        for (const auto& p : view->Paths()->Shown()) {
            if (!p.Marker && p.At == f->board->GetTilePosition(row, col)) {
                return p;
            }
        }
        return std::nullopt;
    }
    // A blast on the cell hits what stands there.
    void HitCell(int row, int col) {
        auto& rules = dynamic_cast<BoardClearRules&>(f->board->ClearController()).Rules();
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(row, col, MatchType::Effect);
        rules.CheckExplodeElement(row, col, 0.0f, *group, blast, true);
        f->board->ClearMatchingGroup(group);
    }
    // Runs frame by frame until the element stands on the cell in the page (the frame its step starts).
    void RunUntilOn(const ElementDataPtr& element, int row, int col) {
        for (int frame = 0; frame < 120 && f->page->GetElementAt(row, col) != element; ++frame) {
            f->Run(kFrame);
        }
        ASSERT_EQ(f->page->GetElementAt(row, col), element);
    }
    // Runs on to `seconds` after the step started.
    void RunTo(float seconds) {
        for (; _since + kFrame / 2.0f < seconds; _since += kFrame) {
            f->Run(kFrame);
        }
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    float _since = 0.0f;

    std::unique_ptr<KindsFixture> f;
    BoardView* view = nullptr;
};

TEST_F(MoverViews, YoYoShowsWhatItStillWantsAndHidesTheNumberWhileItFlies) {
    Open({{"", "", "", ""}, {"29#4=1#a=1>1.0-2>12|1>1.3", "", "", ""}, {"", "", "", ""}});
    auto& node = dynamic_cast<ElementYoYoNode&>(*view->GetElementNodeAt(1, 0));
    EXPECT_EQ(node.ShownNumber(), 12);
    dynamic_cast<ElementYoYo&>(*f->page->GetElementAt(1, 0)).DidCollect(5);
    view->PlayElementClip(*f->page->GetElementAt(1, 0), "Collect");
    EXPECT_EQ(node.ShownNumber(), 7);
    view->PlayElementClip(*f->page->GetElementAt(1, 0), "StartMove");
    EXPECT_EQ(node.ShownNumber(), -1);
    // Its marker stands on the cell it flies to.
    auto markers = Pieces("Elements-YoYoTarget");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].At, f->board->GetTilePosition(1, 3));
}

TEST_F(MoverViews, YoYoLandsWithASquashAcrossTheWayItFlewNotTheWayItFliesNext) {
    // Up, up again, right, then left: each squash follows the leg just flown.
    Open({{"", "", "", ""}, {"", "", "", ""}, {"29#4=1#a=1>2.0-2>3|1>1.0-2>3|1>0.0-2>3|1>0.3-2>3|1>0.1", "", "", ""}});
    const ElementDataPtr element = f->page->GetElementAt(2, 0);
    auto& yoyo = dynamic_cast<ElementYoYo&>(*element);
    auto& node = dynamic_cast<ElementYoYoNode&>(*view->GetElementNodeAt(2, 0));
    struct Leg {
        float SquashX;  // at the height of the first squash
        float SquashY;
    };
    for (const Leg& leg : {Leg{1.1f, 0.9f}, Leg{1.1f, 0.9f}, Leg{0.9f, 1.1f}}) {
        view->PlayElementClip(*element, "StartMove");
        f->Run(ElementYoYoNode::kMovePrepareSeconds + 0.05f);
        yoyo.DidMoveFinished();
        view->PlayElementClip(*element, "Land");
        f->Run(0.1f);
        const glm::vec3 scale = node.Container().LocalScale();
        EXPECT_NEAR(scale.x, leg.SquashX, 0.03f);
        EXPECT_NEAR(scale.y, leg.SquashY, 0.03f);
        f->Run(0.5f);
    }
}

TEST_F(MoverViews, AYoYoOnItsLastLegKeepsItsMarkerWhileItFliesAndTakesItAlongWhenItLandsToLeave) {
    // Red, one piece to go, then the last leg: three cells to the right.
    Open({{"", "", "", ""}, {"29#4=1#a=1>1.0-2>1|1>1.3", "", "", ""}, {"#4=1", "", "", ""}});
    const ElementDataPtr yoyo = f->page->GetElementAt(1, 0);
    HitCell(2, 0);
    RunUntilOn(yoyo, 1, 3);
    const float arrival = ElementYoYoNode::kMovePrepareSeconds + 3 * 0.133f;
    RunTo(arrival - 0.05f);
    auto markers = Pieces("Elements-YoYoTarget");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].At, f->board->GetTilePosition(1, 3));
    RunTo(arrival + 0.1f);
    EXPECT_EQ(f->page->GetElementAt(1, 3), yoyo);  // still on its cell as it hops away
    EXPECT_TRUE(Pieces("Elements-YoYoTarget").empty());
    RunTo(arrival + 0.5f);
    EXPECT_NE(f->page->GetElementAt(1, 3), yoyo);  // gone, its cell refilled
    EXPECT_TRUE(Pieces("Elements-YoYoTarget").empty());
}

TEST_F(MoverViews, KiteLineRunsAlongTheRestOfItsPathWithItsBendAndEnds) {
    Open({{"", "", "", "", ""},
          {"", "", "", "", ""},
          {"", "25#13=2-1|2-3|3-3", "", "", ""},
          {"", "", "", "", ""},
          {"", "", "", "", ""}});
    auto ends = Pieces("KiteLine-3");
    auto straight = Pieces("KiteLine-1");
    auto bends = Pieces("KiteLine-2");
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_EQ(straight.size(), 1u);
    ASSERT_EQ(bends.size(), 1u);
    EXPECT_EQ(ends[0].At, f->board->GetTilePosition(2, 1));
    EXPECT_EQ(ends[0].Rotation, 0.0f);   // towards the cell on its right
    EXPECT_EQ(ends[1].Rotation, 90.0f);  // the last cell's neighbour is above it
    EXPECT_EQ(bends[0].At, f->board->GetTilePosition(2, 3));
    EXPECT_EQ(bends[0].Rotation, 270.0f);  // joins the left and lower edges
}

TEST_F(MoverViews, AFlyingKiteTakesItsLineAlongACellAtATime) {
    Open({{"", "", "", "", ""},
          {"", "", "", "", ""},
          {"25#13=2-0|2-2|4-2", "", "", "", ""},
          {"", "", "", "", ""},
          {"", "", "", "", ""}});
    const ElementDataPtr kite = f->page->GetElementAt(2, 0);
    HitCell(2, 0);
    RunUntilOn(kite, 2, 1);
    // The line on the cell it leaves goes a beat after it sets off, the piece on its new cell a beat later,
    // when the line starts again from there towards where it flies next.
    RunTo(0.03f);
    ASSERT_TRUE(LineAt(2, 0));
    EXPECT_EQ(LineAt(2, 0)->Sprite, "KiteLine-3");
    EXPECT_EQ(LineAt(2, 1)->Sprite, "KiteLine-1");
    RunTo(0.09f);
    EXPECT_FALSE(LineAt(2, 0));
    ASSERT_TRUE(LineAt(2, 1));
    EXPECT_EQ(LineAt(2, 1)->Sprite, "KiteLine-1");
    RunTo(0.15f);
    ASSERT_TRUE(LineAt(2, 1));
    EXPECT_EQ(LineAt(2, 1)->Sprite, "KiteLine-3");
    EXPECT_EQ(LineAt(2, 1)->Rotation, 0.0f);  // on to the right
    EXPECT_EQ(LineAt(2, 2)->Sprite, "KiteLine-2");
    EXPECT_EQ(Pieces("KiteLine-3").size(), 2u);
}

TEST_F(MoverViews, ACloudsTrailStartMovesOnABeatAfterItAndNotOntoTheLastRainbow) {
    Open({{"", "", "", "", ""},
          {"41#13=1-0|1-3", "42", "42", "41#13=1-3|1-0", ""},
          {"", "", "", "", ""},
          {"", "", "", "", ""}});
    const ElementDataPtr cloud = f->page->GetElementAt(1, 0);
    const TileDirection blue = view->RainbowBlueDirection(1, 1);
    HitCell(1, 0);
    RunUntilOn(cloud, 1, 1);
    RunTo(0.03f);
    EXPECT_NE(view->GetRainbowsEnd(1, 0), nullptr);
    EXPECT_EQ(view->GetRainbowsEnd(1, 1), nullptr);
    RunTo(0.09f);
    EXPECT_EQ(view->GetRainbowsEnd(1, 0), nullptr);
    ASSERT_NE(view->GetRainbowsEnd(1, 1), nullptr);
    EXPECT_EQ(view->GetRainbowsEnd(1, 1)->BlueDirection(), blue);
    RunTo(1.0f);
    // The next step leaves only the other cloud's cell ahead: no start piece follows it there.
    HitCell(1, 1);
    _since = 0.0f;
    RunUntilOn(cloud, 1, 2);
    RunTo(0.09f);
    EXPECT_EQ(view->GetRainbowsEnd(1, 1), nullptr);
    EXPECT_EQ(view->GetRainbowsEnd(1, 2), nullptr);
}

}  // namespace
}  // namespace lb::test
