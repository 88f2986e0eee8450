#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/play/matching/SingleEffectTarget.h"

namespace lb::test {
namespace {

const std::vector<std::string> kBoard = {"23423", "14L34", "31242", "24323", "32434"};

TEST(SingleEffectTarget, ColourGoalsPreferLockedPiecesThenFreeOnes) {
    BoardFixture f(kBoard);
    SingleEffectTarget target(f.game, f.page);
    auto points = target.GetTargetPoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].Key(), TilePos(1, 2).Key());
    f.page->GetElementAt(1, 2)->SetLockLevel(0);
    f.page->GetElementAt(1, 2)->SetLockType(LockType::None);
    EXPECT_EQ(target.GetTargetPoints().size(), 3u);  // every red
}

TEST(SingleEffectTarget, WithoutAnOpenGoalAnyPlainPieceButRainbowsWillDo) {
    BoardFixture f({"23W23", "14234", "31242"}, 7, "5=1");
    f.game->Goal->CollectGoal(GoalType::Normal_5, 1);
    SingleEffectTarget target(f.game, f.page);
    auto points = target.GetTargetPoints();
    EXPECT_EQ(points.size(), 14u);
    for (const auto& p : points) {
        EXPECT_NE(p.Key(), TilePos(0, 2).Key());
    }
    EXPECT_EQ(target.GetTargetPoints2().size(), 15u);  // not emptied: every cell that is not forbidden
}

TEST(SingleEffectTarget, AnswersNothingOnceTheBoardIsGone) {
    auto f = std::make_unique<BoardFixture>(kBoard);
    SingleEffectTarget target(f->game, f->page);
    f.reset();
    EXPECT_TRUE(target.GetTargetPoints().empty());
    EXPECT_TRUE(target.GetTargetPoints2().empty());
}

}  // namespace
}  // namespace lb::test
