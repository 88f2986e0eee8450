// The travelling kinds on screen: the yo-yo's number and squashes, kite lines, yo-yo markers.

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/skeleton/SkeletonData.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/kinds/MoverNodes.h"
#include "puzzle/play/view/tiles/PathLayer.h"
#include "puzzle_controller/BoardFixture.h"

namespace lb::test {
namespace {

class MoverViews : public ::testing::Test {
  protected:
    void Open(const std::vector<std::vector<std::string>>& rows) {
        f = std::make_unique<BoardFixture>(CellsLevelJson(rows), 7);
        Assets::SetInstance(&assets);
        SkeletonLibrary::SetInstance(&skeletons);
        view = &f->board->GetObject().Add<BoardView>();
        view->Init();
        f->Run(0.05f);
    }
    void TearDown() override {
        if (f) {
            f->scoped.world.DestroyAll();
        }
        SkeletonLibrary::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }
    std::vector<PathLayer::Piece> Pieces(const char* sprite) const {
        std::vector<PathLayer::Piece> out;
        for (const auto& p : PathLayer::PiecesOf(*f->page, f->board->PageContentSize())) {
            if (p.Sprite == sprite) {
                out.push_back(p);
            }
        }
        return out;
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    SkeletonLibrary skeletons;
    std::unique_ptr<BoardFixture> f;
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
    // A step on: the line starts from the kite's new cell.
    dynamic_cast<ElementKite&>(*f->page->GetElementAt(2, 1)).MoveOneStep();
    EXPECT_EQ(Pieces("KiteLine-3")[0].At, f->board->GetTilePosition(2, 2));
}

}  // namespace
}  // namespace lb::test
