#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/play/matching/MatchMatrix.h"
#include "puzzle/play/matching/MatchMatrixGroup.h"

namespace lb::test {
namespace {

TEST(MatchMatrix, ThreeAcrossTheMoveGroupsAroundTheMovedPiece) {
    BoardFixture f({"23232", "41142", "23232"});
    auto moved = f.page->GetElementAt(1, 3);
    ASSERT_EQ(moved->ElementColor(), ElementColor::Blue);
    // Put a red at (1,3) as if it had just moved up into the line.
    moved->SetElementColor(ElementColor::Red);
    MatchMatrix matrix(moved, TileDirection::Up, false);
    auto group = matrix.CheckMatching(*f.page);
    ASSERT_TRUE(group);
    ASSERT_EQ(group->MatchedElements.size(), 3u);
    EXPECT_EQ(group->MatchedElements[0]->Col(), 1);  // board order
    EXPECT_FLOAT_EQ(group->MatchedElements[2]->MatchInfo()->CollectDelayTime, 0.1f);
}

struct SpecialCase {
    const char* name;
    std::vector<std::string> rows;
    int row, col;
    TileDirection direction;
    EffectType effect;
};

// 1 = red; the moved red stands at (row, col) and came from the cell behind the move.
const SpecialCase kSpecials[] = {
    {"horizontal four makes a column special", {"23232", "11214", "23432"}, 1, 2, TileDirection::Up, EffectType::Col},
    {"vertical four makes a row special",
     {"23232", "31424", "24343", "31232", "41323"},
     2,
     1,
     TileDirection::Left,
     EffectType::Row},
    {"five in a line makes a rainbow", {"23232", "11211", "23432"}, 1, 2, TileDirection::Up, EffectType::Rainbow},
    {"an L makes a bomb", {"21323", "21434", "32113", "24343"}, 2, 1, TileDirection::Up, EffectType::Bomb},
    {"a square makes a plane", {"23432", "21123", "21234", "34343"}, 2, 2, TileDirection::Up, EffectType::Single},
};

TEST(MatchMatrix, ShapesMakeTheirSpecialOnTheMovedPiece) {
    for (const auto& c : kSpecials) {
        SCOPED_TRACE(c.name);
        BoardFixture f(c.rows);
        auto moved = f.page->GetElementAt(c.row, c.col);
        moved->SetElementColor(ElementColor::Red);
        MatchMatrix matrix(moved, c.direction, false);
        auto group = matrix.CheckMatching(*f.page);
        ASSERT_TRUE(group);
        EXPECT_EQ(moved->MatchInfo()->CombineEffectType, c.effect);
        for (const auto& e : group->MatchedElements) {
            EXPECT_EQ(e->MatchStatus(), MatchStatus::Matching);
        }
    }
}

TEST(MatchMatrix, BusyOrOtherColouredNeighboursNeverJoin) {
    BoardFixture f({"23232", "41142", "23232"});
    auto moved = f.page->GetElementAt(1, 3);
    moved->SetElementColor(ElementColor::Red);
    f.page->GetElementAt(1, 1)->SetMoveStatus(MoveStatus::Moving);
    MatchMatrix matrix(moved, TileDirection::Up, false);
    EXPECT_EQ(matrix.CheckMatching(*f.page), nullptr);
    MatchMatrix none(moved, TileDirection::None, false);
    EXPECT_EQ(none.CheckMatching(*f.page), nullptr);
}

TEST(MatchMatrixGroup, CascadeFindsLinesThroughTheLandedPiece) {
    BoardFixture f({"23232", "11314", "23212"});
    MatchMatrixGroup matcher;
    EXPECT_EQ(matcher.CheckMatching(*f.page, f.page->GetElementAt(0, 0)), nullptr);
    f.page->GetElementAt(1, 2)->SetElementColor(ElementColor::Red);
    auto group = matcher.CheckMatching(*f.page, f.page->GetElementAt(1, 2));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->MatchedElements.size(), 4u);
    EXPECT_EQ(f.page->GetElementAt(1, 2)->MatchInfo()->CombineEffectType, EffectType::Col);
}

}  // namespace
}  // namespace lb::test
