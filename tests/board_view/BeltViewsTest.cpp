// A belt's advance on screen: the pieces ride it, and an open belt's last piece comes back at its start.

#include <cmath>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"

namespace lb::test {
namespace {

// Row 2 is an open belt from (2,0) to (2,3), moving right.
const char* kOpenBelt =
    R"({"3":5,"6":"1=3","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3"},)"
    R"("3":{"0":"#4=1,#4=2,#4=3,#4=4","1":"#4=3,#4=4,#4=1,#4=2","2":"#4=1,#4=2,#4=3,#4=4"},"5":["1:2,0-2,3"]}]})";

TEST(BeltViews, PiecesRideTheBeltAndTheLastComesBackAtTheStart) {
    KindsFixture f{std::string(kOpenBelt)};
    f.board->StartGame(false);
    f.Run(0.1f);
    std::vector<Object*> views;
    for (int col = 0; col < 4; ++col) {
        views.push_back(&f.Node(2, col).GetObject());
    }
    const glm::vec2 first = f.board->GetTilePosition(2, 0);
    const glm::vec2 second = f.board->GetTilePosition(2, 1);
    const glm::vec2 last = f.board->GetTilePosition(2, 3);
    ASSERT_TRUE(f.board->MoveConveyorNode());
    f.Run(0.075f);
    // Halfway out of the belt's end: a quarter of the way to the edge, half its size.
    EXPECT_NEAR(views[3]->LocalPosition2D().x, last.x + 0.1425f, 0.05f);
    EXPECT_NEAR(views[3]->LocalScale().x, 0.5f, 0.15f);
    f.Run(0.075f);
    // Near the middle of its way (a frame either side), not on either cell.
    EXPECT_NEAR(views[0]->LocalPosition2D().x, (first.x + second.x) / 2.0f, 0.1f);
    f.Run(0.3f);
    for (int col = 0; col < 4; ++col) {
        // The same view, one cell on (the last one back on the first cell), at its full size.
        Object& now = f.Node(2, (col + 1) % 4).GetObject();
        EXPECT_EQ(&now, views[col]) << col;
        EXPECT_EQ(now.LocalPosition2D(), f.board->GetTilePosition(2, (col + 1) % 4)) << col;
        EXPECT_NEAR(now.LocalScale().x, 1.0f, 1e-4f) << col;
    }
}

}  // namespace
}  // namespace lb::test
