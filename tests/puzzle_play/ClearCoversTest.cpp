#include "ClearFixture.h"

namespace lb::test {
namespace {

class CoversTest : public ClearingTest {
  protected:
    // A row blast from a special that nothing else touches, its centre at (row, col).
    void RowBlast(int row, int col) {
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(row, col, MatchType::Effect);
        clear->CheckExplodeRowElements(*group, blast);
        clear->ClearMatchingGroup(group);
    }
    int Count(GoalType type) const {
        const GoalItem* item = data->Goal->GetGoalItem(type);
        return item ? item->Count() : -1;
    }
};

TEST_F(CoversTest, GrassTakesQueuedHitsUpToItsLevelAndOpensTheStashOnlyWhenAllItsGrassIsGone) {
    // Level-2 grass at (2,1) holds half of a two-cell envelope; level-1 grass at (2,2) holds the other half.
    Build({{2, "3,3|2:1#2|11:3=1,3|2:1#1,3,3,3,3"}});
    data->Goal->Init(std::make_shared<GoalCfg>("13=1"));
    TileCover* grass = page->GetTileCover(2, 1);
    ASSERT_NE(grass, nullptr);

    RowBlast(2, 4);  // reaches both grass cells
    Run(0.1f);
    RowBlast(2, 4);
    // Two hits pending on the level-2 grass: a third one finds no room.
    auto third = std::make_shared<MatchingGroup>();
    clear->CheckExplodeTileCover(2, 1, 0.0f, MatchType::Effect, *third);
    EXPECT_TRUE(third->MatchedTileCovers.empty());
    EXPECT_TRUE(clear->IsClearing());
    Run(1.5f);

    EXPECT_EQ(board->Calls("cover").size(), 3u);  // two on the level-2 grass, one on the level-1
    EXPECT_EQ(page->GetTileCover(2, 1), nullptr);
    EXPECT_EQ(page->GetTileCover(2, 2), nullptr);
    ASSERT_EQ(board->Calls("stash").size(), 1u);  // opened once, by the end of the last grass
    EXPECT_EQ(Count(GoalType::Envelope), 0);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(CoversTest, ACoverUnderAnObstacleOrALockedPieceIsNotHit) {
    Build({{3, "3,3|2:1#1,3|2:1#1,3|2:1#1,3,3,3"}});
    Place(ElementFactory::Create(std::make_shared<ElementCfg>("2#6=2", 3, 1)));       // a book
    Place(ElementFactory::Create(std::make_shared<ElementCfg>("#4=2#7=3=1", 3, 2)));  // an iced piece
    RowBlast(3, 5);
    Run(1.0f);
    EXPECT_NE(page->GetTileCover(3, 1), nullptr);
    EXPECT_NE(page->GetTileCover(3, 2), nullptr);
    EXPECT_EQ(page->GetTileCover(3, 3), nullptr);
}

TEST_F(CoversTest, HayFreesThePieceUnderItAndAMatchBesideItHitsIt) {
    Build({{1, "3,3|3:11#2,3,3,3,3,3"}});
    auto under = page->GetElementAt(1, 1);
    ASSERT_TRUE(under->IsCovered(ElementCoveredType::Hay));
    // A match beside the hay: the near-by pass hits it once.
    clear->ClearMatchingGroup(Group({Red(2, 0), Red(2, 1), Red(2, 2)}));
    Run(1.0f);
    ASSERT_NE(page->GetTopCover(1, 1), nullptr);
    EXPECT_EQ(page->GetTopCover(1, 1)->CoverLevel(), TileCoverLevel::Lv1);
    EXPECT_EQ(under->MatchStatus(), MatchStatus::None);  // the piece under it is untouched

    page->GetTopCover(1, 1)->ClearAll = true;
    page->GetTopCover(1, 1)->UpdateCoverLevel(TileCoverLevel::Lv2);
    RowBlast(1, 4);
    Run(1.0f);
    EXPECT_EQ(page->GetTopCover(1, 1), nullptr);  // clear-all takes both levels in one hit
    EXPECT_FALSE(under->IsCovered());
    EXPECT_EQ(board->Calls("hay gone").size(), 1u);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(CoversTest, BombHitsOnlyTheWallsInsideItsSquareAndABrokenWallRefillsBothSides) {
    // (3,3) has walls on all four sides; (1,3) an Up wall on the square's top row.
    Build({{1, "3,3,3,3|4:1#1#1,3,3,3"}, {3, "3,3,3,3|4:1#1#1|5:2#1#1|6:4#1#1|7:8#1#1,3,3,3"}});
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData bomb(3, 3, MatchType::Effect);
    clear->CheckExplodeBombElements(*group, bomb);
    EXPECT_EQ(group->MatchedTileWalls.size(), 4u);  // the four around (3,3), not the one at the top edge
    clear->ClearMatchingGroup(group);
    Run(1.0f);
    for (TileDirection side : {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right}) {
        EXPECT_EQ(page->GetTileWall(3, 3, side), nullptr);
    }
    EXPECT_NE(page->GetTileWall(1, 3, TileDirection::Up), nullptr);
    EXPECT_EQ(board->Calls("wall gone").size(), 4u);
    // Both sides of the broken Right wall were refilled.
    auto refills = board->Calls("refill");
    EXPECT_TRUE(std::any_of(refills.begin(), refills.end(), [](const Call& c) { return c.Row == 3 && c.Col == 4; }));
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(CoversTest, ScarfLosesItsEndCellPerHitAndCountsWhenTheLastGoes) {
    Build({}, R"(,"6":["2,1|2,2"])");
    data->Goal->Init(std::make_shared<GoalCfg>("18=1"));
    auto scarf = page->GetScarfData(2, 1);
    ASSERT_NE(scarf, nullptr);
    ASSERT_EQ(scarf->TilePoints.size(), 2u);
    for (int hit = 0; hit < 2; ++hit) {
        auto group = std::make_shared<MatchingGroup>();
        clear->CheckExplodeScarf(2, 1, 0.1f, MatchType::Effect, *group);
        clear->ClearMatchingGroup(group);
        Run(0.6f);
        EXPECT_EQ(scarf->MatchStatus, MatchStatus::None);
    }
    EXPECT_EQ(page->GetScarfData(2, 1), nullptr);
    EXPECT_EQ(page->GetScarfData(2, 2), nullptr);
    EXPECT_EQ(Count(GoalType::Scarf), 0);
    EXPECT_EQ(board->Calls("fly").size(), 1u);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(CoversTest, CarpetSpreadsOverAWholeMatchOnceAndIsCountedWhenLaid) {
    Build({{4, "3|2:2#1,3,3,3,3,3,3"}});
    data->Goal->Init(std::make_shared<GoalCfg>("11=10"));
    auto group = Group({Red(4, 0), Red(4, 1), Red(4, 2)});
    clear->ClearMatchingGroup(group);
    EXPECT_EQ(Count(GoalType::Carpet), 10);  // counted when laid, not when scheduled
    // A second blast over the same cells while they wait counts nothing more.
    RowBlast(4, 1);
    Run(1.0f);
    EXPECT_TRUE(page->IsCoveredCarpet(4, 1));
    EXPECT_TRUE(page->IsCoveredCarpet(4, 2));
    EXPECT_EQ(Count(GoalType::Carpet), 8);
    EXPECT_EQ(board->Calls("carpet").size(), 2u);
    EXPECT_EQ(board->Calls("carpet view").size(), 2u);

    // A match that touches no carpet lays none.
    clear->ClearMatchingGroup(Group({Red(6, 2), Red(6, 3), Red(6, 4)}));
    Run(1.0f);
    EXPECT_FALSE(page->IsCoveredCarpet(6, 3));
    EXPECT_FALSE(clear->IsClearing());
}

// The carpet laid last ends the clearing, also with no goal icon to land (no Carpet goal, or it is done) and
// when another blast laid it meanwhile: each time the board is asked to settle, or the move never ends.
TEST_F(CoversTest, TheLastCarpetLaidAsksTheBoardToSettle) {
    for (bool laidMeanwhile : {false, true}) {
        SCOPED_TRACE(laidMeanwhile);
        Build({});
        SpreadTilePos cell(2, 3);
        cell.SetDelayTime(0.2f);
        clear->SpreadCarpetTiles({{cell.Key(), cell}});
        ASSERT_TRUE(clear->IsClearing());
        if (laidMeanwhile) {
            page->GetTileAt(2, 3)->SpreadCarpet();
        }
        int settles = board->settleChecks;
        Run(0.3f);
        EXPECT_FALSE(clear->IsClearing());
        EXPECT_GT(board->settleChecks, settles);
        EXPECT_TRUE(page->IsCoveredCarpet(2, 3));
    }
}

// A cell already waiting for carpet from one blast (a carpet roll's far end, say) is laid by another blast
// that carries carpet there sooner, and counted once.
TEST_F(CoversTest, ACellWaitingForCarpetIsLaidByWhicheverBlastReachesItFirst) {
    data->Goal->Init(std::make_shared<GoalCfg>("11=10"));
    auto spread = [this](float delay) {
        SpreadTilePos cell(2, 3);
        cell.SetDelayTime(delay);
        clear->SpreadCarpetTiles({{cell.Key(), cell}});
    };
    spread(0.8f);
    spread(0.1f);
    Run(0.15f);
    EXPECT_TRUE(page->IsCoveredCarpet(2, 3));
    EXPECT_EQ(Count(GoalType::Carpet), 9);
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Carpet), 9);
    EXPECT_EQ(board->Calls("carpet").size(), 1u);
    EXPECT_EQ(board->Calls("carpet view").size(), 1u);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(CoversTest, JamAndPetalsCountWhenTheirCoverGoes) {
    Build({{5, "3|2:3#1,3|2:4#1,3,3,3,3,3"}});
    data->Goal->Init(std::make_shared<GoalCfg>("19=3#24=3"));
    RowBlast(5, 4);
    EXPECT_TRUE(clear->DidBreakJam());
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Jam), 2);
    EXPECT_EQ(Count(GoalType::Petal), 2);
    EXPECT_EQ(page->GetTileCover(5, 0), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

}  // namespace
}  // namespace lb::test
