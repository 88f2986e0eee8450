// A carpet roll's last layer, played through the real clearing rules on a board with its views: the roll
// parts into half rolls that run out along its line, and each cell's carpet is laid as a half roll passes it.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/elements/kinds/LayeredSkeletonNodes.h"

namespace lb::test {
namespace {

constexpr float kFrame = 1.0f / 240.0f;
// How far a half roll goes in one frame, and a little more.
constexpr float kNear = 0.13f;

struct RollFixture : KindsFixture {
    explicit RollFixture(const std::string& level) : KindsFixture(level) {}

    ElementCarpetRollNode& Roll(int row, int col) const {
        auto* roll = dynamic_cast<ElementCarpetRollNode*>(&Node(row, col));
        EXPECT_NE(roll, nullptr);
        return *roll;
    }
    void Hit(int row, int col) {
        auto& rules = dynamic_cast<BoardClearRules&>(board->ClearController()).Rules();
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(row, col, MatchType::Effect);
        rules.CheckExplodeElement(row, col, 0.0f, *group, blast, true);
        board->ClearMatchingGroup(group);
    }
};

// A level of `rows` (cell strings) over `tiles` (tile strings, "" a hole); the top row spawns.
std::string Level(const std::vector<std::string>& tiles, const std::vector<std::vector<std::string>>& rows) {
    std::string tileRows;
    std::string cellRows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::string cells;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            cells += std::string(c ? "," : "") + rows[r][c];
        }
        tileRows += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + tiles[r] + "\"";
        cellRows += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + cells + "\"";
    }
    return R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{)" + tileRows + R"(},"3":{)" + cellRows + "}}]}";
}

TEST(CarpetRollViews, EachCellsCarpetIsLaidAsAHalfRollPassesItAndEachHalfEndsOnTheLastCellItReached) {
    struct Case {
        const char* what;
        std::vector<std::string> tiles;
        std::vector<std::vector<std::string>> rows;
        int row, col;
        // Where each half roll ends (row, col); none where the roll has no cells that way.
        std::vector<std::pair<int, int>> ends;
    };
    const std::string roll = "16#6=1#8=8";
    // The rows above and below a row roll's row.
    const std::vector<std::string> above = {"#4=1", "#4=2", "#4=3", "#4=4", "#4=1", "#4=2", "#4=3"};
    const std::vector<std::string> below = {"#4=2", "#4=3", "#4=4", "#4=1", "#4=3", "#4=4", "#4=1"};
    const std::vector<Case> cases = {
        {"a row roll mid-row runs out both ways",
         {"1,1,1,1,1,1,1", "3,3,3,3,3,3,3", "3,3,3,3,3,3,3"},
         {above, {"#4=3", "#4=4", "#4=1", roll, "#4=2", "#4=3", "#4=4"}, below},
         1,
         3,
         {{1, 0}, {1, 6}}},
        {"a column roll on the board's foot runs up only",
         {"1,1,1", "3,3,3", "3,3,3", "3,3,3"},
         {{"#4=1", "#4=2", "#4=3"}, {"#4=3", "#4=4", "#4=1"}, {"#4=2", "#4=1", "#4=4"}, {"#4=4", "16#6=1#8=1", "#4=2"}},
         3,
         1,
         {{0, 1}, {-1, -1}}},
        {"a cookie stops a half roll; holes are crossed, and a hole at the end is not rolled onto",
         {"1,1,1,1,1,1,1", "3,3,3,3,,3,", "3,3,3,3,3,3,3"},
         {above, {"#4=3", "12#6=2", "#4=1", roll, "-1", "#4=3", "-1"}, below},
         1,
         3,
         {{1, 1}, {1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RollFixture f(Level(c.tiles, c.rows));
        ElementCarpetRollNode& roll = f.Roll(c.row, c.col);
        f.Hit(c.row, c.col);
        // Watch the roll's line until every half has run out: a cell's carpet appears with a half roll over it.
        std::map<std::pair<int, int>, bool> carpeted;
        int laid = 0;
        for (float t = 0.0f; t < 1.0f; t += kFrame) {
            f.scoped.world.Tick(kFrame);
            for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) {
                for (int col = 0; col < static_cast<int>(c.rows[r].size()); ++col) {
                    const bool onLine = (r == c.row) != (col == c.col) || (r == c.row && col == c.col);
                    if (!onLine || carpeted[{r, col}] || !f.page->IsCoveredCarpet(r, col)) {
                        continue;
                    }
                    carpeted[{r, col}] = true;
                    if (r == c.row && col == c.col) {
                        continue;  // laid under the roll as it fires
                    }
                    ++laid;
                    const int side = r < c.row || col < c.col ? 0 : 1;
                    Object* half = roll.HalfRoll(side);
                    ASSERT_NE(half, nullptr) << "no half roll over " << r << "," << col << " at " << t;
                    const glm::vec2 at = half->WorldPosition();
                    const glm::vec2 cell = f.At(r, col);
                    EXPECT_NEAR(at.x, cell.x, kNear) << r << "," << col << " at " << t;
                    EXPECT_NEAR(at.y, cell.y, kNear) << r << "," << col << " at " << t;
                }
            }
        }
        EXPECT_GT(laid, 0);
        for (int side = 0; side < ElementCarpetRollNode::kHalfRolls; ++side) {
            const auto [row, col] = c.ends[side];
            Object* half = roll.HalfRoll(side);
            if (row < 0) {
                EXPECT_EQ(half, nullptr) << side;
                continue;
            }
            ASSERT_NE(half, nullptr) << side;
            const glm::vec2 end = f.At(row, col);
            EXPECT_NEAR(half->WorldPosition().x, end.x, 1e-3f) << side;
            EXPECT_NEAR(half->WorldPosition().y, end.y, 1e-3f) << side;
        }
        // The roll and its halves ran over the pieces.
        EXPECT_EQ(roll.GetObject().Parent(), f.view->Animations()->Container(AnimationOrder::Top));
    }
}

// A 3 by 3 board with `roll` in its middle.
std::string RollInTheMiddle(const std::string& roll) {
    return Level({"1,1,1", "3,3,3", "3,3,3"},
                 {{"#4=1", "#4=2", "#4=3"}, {"#4=3", roll, "#4=4"}, {"#4=2", "#4=3", "#4=1"}});
}

int HalfRollsOut(const ElementCarpetRollNode& roll) {
    return (roll.HalfRoll(0) ? 1 : 0) + (roll.HalfRoll(1) ? 1 : 0);
}

TEST(CarpetRollViews, ALockedRollRollsOutOnlyOnceItsIceIsGone) {
    RollFixture f(RollInTheMiddle("16#6=1#8=8#7=3=1"));
    ElementCarpetRollNode& roll = f.Roll(1, 1);
    f.Hit(1, 1);
    f.Run(1.0f);
    EXPECT_EQ(HalfRollsOut(roll), 0);
    EXPECT_FALSE(f.page->IsCoveredCarpet(1, 0));
    f.Hit(1, 1);
    f.Run(0.35f);
    EXPECT_EQ(HalfRollsOut(roll), 2);
}

TEST(CarpetRollViews, ARollViewGoesBackToItsPoolWithoutItsHalfRolls) {
    RollFixture f(RollInTheMiddle("16#6=1#8=8"));
    ElementCarpetRollNode& roll = f.Roll(1, 1);
    f.Hit(1, 1);
    f.Run(0.35f);
    ASSERT_EQ(HalfRollsOut(roll), 2);
    f.Run(2.0f);  // the roll has left the board and its view is pooled
    ASSERT_TRUE(roll.IsPooled());
    EXPECT_EQ(HalfRollsOut(roll), 0);
}

}  // namespace
}  // namespace lb::test
