#include <algorithm>

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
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

std::vector<int> Keys(std::vector<TilePos> points) {
    std::vector<int> keys;
    for (const TilePos& p : points) {
        keys.push_back(p.Key());
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<int> Keys(std::initializer_list<TilePos> points) {
    return Keys(std::vector<TilePos>(points));
}

// Each obstacle goal aims at its kind, the most wanted of them first.
TEST(SingleEffectTarget, ObstacleGoalsTakeTheirBestTier) {
    // A locked and a plain ring box and one of the second kind still at level 1 (which does not count); jars
    // with and without a colour; buttons at levels 2 and 3; a candy and a pinata; billiards with one and three
    // balls; bullion at level 2 and a safe; a cat house with its cat out and one without; jigsaws at levels 1
    // and 2.
    BoardFixture f(CellsLevelJson({{"4#6=2#7=1=1", "4#6=1", "5#6=1", "14#4=2", "14", "#4=1"},
                                   {"15#6=2", "15#6=3", "18", "17#6=1", "23#4=1#10=1", "23#4=2#10=3"},
                                   {"#4=5", "37#4=1#10=4", "13#6=1#11=1", "13#6=1", "21#6=1", "21#6=2"},
                                   {"#4=2", "#4=3", "#4=4", "#4=5", "#4=2", "#4=3"}}),
                   7);
    f.page->SetElement(std::make_shared<ElementBullion>(2, 0));  // only a safe puts one on the board
    SingleEffectTarget target(f.game, f.page);
    const struct {
        GoalType goal;
        std::vector<int> cells;
    } cases[] = {
        {GoalType::Ring, Keys({{0, 0}})},  {GoalType::Jar, Keys({{0, 3}})},       {GoalType::Buttons, Keys({{1, 0}})},
        {GoalType::Candy, Keys({{1, 2}})}, {GoalType::Billiards, Keys({{1, 4}})}, {GoalType::Bullion, Keys({{2, 0}})},
        {GoalType::Cat, Keys({{2, 2}})},   {GoalType::Jigsaw, Keys({{2, 4}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Keys(target.GetTargetPointsForGoalType(c.goal)), c.cells) << "goal " << static_cast<int>(c.goal);
    }
    // The locked ring box taken, the plain one at level 1 comes next.
    f.page->GetElementAt(0, 0)->SetLockType(LockType::None);
    f.page->GetElementAt(0, 0)->SetLockLevel(0);
    EXPECT_EQ(Keys(target.GetTargetPointsForGoalType(GoalType::Ring)), Keys({{0, 1}}));
}

// A milkshake aims at what stands on its way down to the exit; stuck right on top of something that never
// moves, at the cells it could slide down to instead, unless the refill fills those from above anyway.
TEST(SingleEffectTarget, MilkshakeGoalsClearItsWayDown) {
    auto level = [](const std::string& below) {
        return std::string("{\"3\":20,\"6\":\"14=1\",\"4\":[1,2,3,4],\"5\":[{\"1\":\"0,0\",\"2\":{") +
               "\"0\":\"1,1,1\",\"1\":\"3,3,3\",\"2\":\"3,3,3\",\"3\":\"2,2,2\"},\"3\":{" +
               "\"0\":\"#4=1,#4=2,#4=3\",\"1\":\"#4=4,7,#4=5\",\"2\":\"#4=2," + below + ",#4=3\"," +
               "\"3\":\"#4=5,#4=4,#4=1\"}}]}";
    };
    {
        BoardFixture f(level("#4=1"), 7);
        SingleEffectTarget target(f.game, f.page);
        EXPECT_EQ(Keys(target.GetTargetPointsForGoalType(GoalType::Milkshake)), Keys({{2, 1}, {3, 1}}));
        f.page->GetElementAt(3, 1)->SetLockType(LockType::Ice);
        f.page->GetElementAt(3, 1)->SetLockLevel(1);
        EXPECT_EQ(Keys(target.GetTargetPointsForGoalType(GoalType::Milkshake)), Keys({{3, 1}})) << "locked first";
    }
    for (bool refilled : {false, true}) {
        BoardFixture f(level("37#4=1#10=4"), 7);  // a safe right below, which never moves
        SingleEffectTarget target(f.game, f.page, [refilled](const TileData&) { return refilled; });
        std::vector<int> expected = refilled ? std::vector<int>{} : Keys({{2, 0}, {2, 2}});
        EXPECT_EQ(Keys(target.GetTargetPointsForGoalType(GoalType::Milkshake)), expected) << refilled;
    }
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
