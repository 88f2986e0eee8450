/*
 * Checks how jam jars and logs break, and what that does to the goals. Each test builds a board,
 * sets a goal, schedules a hit through the controller and runs game time until the clearing has
 * ended. Then it reads the page, the goal counts and the calls recorded by the board. Goals are
 * set after Build, since Build makes new goal data.
 */
#include <set>

#include "ClearFixture.h"

namespace lb::test {
namespace {

class JamJarTest : public ClearingTest {
  protected:
    // The level goes at the end of the cell text, so Jar(2, 3, 3) is made from "27#6=2".
    ElementDataPtr Jar(int level, int row, int col) {
        return Place(ElementFactory::Create(std::make_shared<ElementCfg>("27#6=" + std::to_string(level), row, col)));
    }
    // One plain blast hit centred on the element's own cell, with no delay and no clear-all.
    void Hit(const ElementDataPtr& element) {
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(element->Row(), element->Col(), MatchType::Effect);
        clear->CheckExplodeElement(element->Row(), element->Col(), 0.0f, *group, blast, true);
        clear->ClearMatchingGroup(group);
    }
    // A cell without a cover counts as not jammed, and so does one with another cover type such as
    // grass.
    bool IsJam(int row, int col) const {
        const TileCover* cover = page->GetTileCover(row, col);
        return cover && cover->CoverType() == TileCoverType::Jam;
    }
    int Jam() const { return data->Goal->GetGoalItem(GoalType::Jam)->Count(); }
};

TEST_F(JamJarTest, LosesALevelPerHitAndJamsTheFreeCellsAroundItWhenDestroyed) {
    // Idle jam at (2,2) stays as it is; the rest of the 3 x 3 block around (3,3) takes new jam.
    Build({{2, "3,3,3|2:3#1,3,3,3,3"}});
    data->Goal->Init(std::make_shared<GoalCfg>("19=10"));  // the jam cell and nine for the jar
    ElementDataPtr jar = Jar(2, 3, 3);

    Hit(jar);
    // Long enough for the first hit to finish, so that the second meets a jar that is idle again.
    Run(0.6f);
    EXPECT_EQ(page->GetElementAt(3, 3), jar);
    EXPECT_EQ(static_cast<int>(jar->ElementLevel()), 1);
    EXPECT_EQ(jar->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(IsJam(3, 4));
    EXPECT_FALSE(clear->IsClearing());

    Hit(jar);
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    // Counts the whole 3 x 3 block, including the jar's own cell: eight new jams and the idle one
    // at (2,2) make nine.
    int cells = 0;
    for (int row = 2; row <= 4; ++row) {
        for (int col = 2; col <= 4; ++col) {
            cells += IsJam(row, col) ? 1 : 0;
            if (const TileCover* cover = page->GetTileCover(row, col)) {
                // A cover left in a hit or half-created state would show that the spreading never
                // finished.
                EXPECT_EQ(cover->Status, MatchStatus::None);
                EXPECT_FALSE(cover->Creating);
            }
        }
    }
    EXPECT_EQ(cells, 9);
    // Two rows above the jar, so just outside the block.
    EXPECT_FALSE(IsJam(1, 3));
    EXPECT_EQ(Jam(), 9);  // one cell missed: the goal gives it back
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Jam)->DisplayCount(), 9);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(JamJarTest, AClearAllHitDestroysItAtOnceAndJamBeingClearedComesBackWhole) {
    Build({{2, "3,3,3|2:3#1,3,3,3,3"}});
    data->Goal->Init(std::make_shared<GoalCfg>("19=10"));
    ElementDataPtr jar = Jar(3, 3, 3);
    // The jam at (2,2) is hit in the same blast that takes all the jar's levels.
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData blast(3, 3, MatchType::Effect);
    // Set before the check below, which is given the blast; a plain hit would only take the jar
    // from level 3 to 2.
    blast.ClearAll = true;
    clear->CheckExplodeElement(3, 3, 0.0f, *group, blast, true);
    clear->CheckExplodeTileCover(2, 2, 0.1f, MatchType::Effect, *group);
    // Makes sure that the jam really was hit; otherwise finding it whole at the end would prove
    // nothing.
    ASSERT_EQ(group->MatchedTileCovers.size(), 1u);
    clear->ClearMatchingGroup(group);
    Run(1.5f);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_TRUE(IsJam(2, 2));
    EXPECT_EQ(static_cast<int>(page->GetTileCover(2, 2)->CoverLevel()), 1);
    // Ten wanted and nine jam cells on the board: the hit at (2,2) takes nothing off in the end,
    // because that jam is back.
    EXPECT_EQ(Jam(), 9);
    // Only the eight new cells count as jam made this move; the jam that came back whole may still grow.
    std::set<std::pair<int, int>> fresh;
    // A set, so a cell reported more than once counts once.
    for (const Call& c : board->Calls("new jam")) {
        fresh.insert({c.Row, c.Col});
    }
    EXPECT_EQ(fresh.size(), 8u);
    EXPECT_FALSE(fresh.count({2, 2}));
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(JamJarTest, ALogCountsOnlyBelowLevelTwoOrWhenAClearAllTakesIt) {
    struct Case {
        int level;
        bool clearAll;
        int goalAfter;
    };
    // From a goal of 3, a level 1 log brings it to 2, a level 2 log under a plain hit leaves it at
    // 3, and clear-all on level 2 brings it to 2.
    for (Case c : {Case{1, false, 2}, Case{2, false, 3}, Case{2, true, 2}}) {
        // Labels a failure with level and flag in one number: 10, 20 or 21.
        SCOPED_TRACE(c.level * 10 + c.clearAll);
        Build({});
        data->Goal->Init(std::make_shared<GoalCfg>("500=3"));
        ElementDataPtr log =
            Place(ElementFactory::Create(std::make_shared<ElementCfg>("500#6=" + std::to_string(c.level), 3, 3)));
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(3, 3, MatchType::Effect);
        blast.ClearAll = c.clearAll;
        clear->CheckExplodeElement(3, 3, 0.0f, *group, blast, true);
        clear->ClearMatchingGroup(group);
        Run(1.0f);
        // The log leaves the cell in all three cases, so only the goal count tells them apart.
        EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
        EXPECT_EQ(data->Goal->GetGoalItem(GoalType::BrokenRoomLog)->Count(), c.goalAfter);
        EXPECT_FALSE(clear->IsClearing());
    }
}

}  // namespace
}  // namespace lb::test
