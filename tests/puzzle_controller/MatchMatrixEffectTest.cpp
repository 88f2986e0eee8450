#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/play/controller/BoardBot.h"
#include "puzzle/play/matching/MatchMatrixEffect.h"

namespace lb::test {
namespace {

int CoverLevel(const TilePage& page, int row, int col) {
    const TileCover* cover = page.GetTileCover(row, col);
    return cover ? static_cast<int>(cover->CoverLevel()) : 0;
}

void ExpectInvariantsHold(TilePageLayer& board) {
    for (const auto& problem : BoardBot::CheckInvariants(board)) {
        ADD_FAILURE() << problem;
    }
}

// A special that a move sets off goes off with the move: its blast is in the move's own group, so the grass
// under it takes one hit, from the blast, and not a second one from the move.
TEST(MatchMatrixEffect, ASpecialSetOffByAMoveHitsTheGrassUnderItOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int row, col;        // the special
        int toRow, toCol;    // where it is dragged; itself for a tap
        float blastSeconds;  // its blast has landed, its cell not yet refilled
    };
    const Case cases[] = {
        {"a tapped bomb", {"23423", "14134", "31B42", "24323", "32434"}, 2, 2, 2, 2, 0.3f},
        {"a row special swapped with a piece", {"23423", "14134", "31R42", "24323", "32434"}, 2, 2, 2, 3, 0.3f},
        {"a rainbow swapped with a piece", {"23423", "14134", "31W42", "24323", "32434"}, 2, 2, 2, 3, 1.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two layers of grass where the special stands when it goes off.
        std::string tiles = "3,3,3,3,3";
        tiles.replace(static_cast<std::size_t>(c.toCol) * 2, 1, "3|2:1#2");
        BoardFixture f(WithRowTiles(PlainLevelJson(c.rows), c.toRow, tiles), 7);
        f.board->StartGame(false);
        ASSERT_EQ(CoverLevel(*f.page, c.toRow, c.toCol), 2);
        if (c.row == c.toRow && c.col == c.toCol) {
            const glm::vec2 at = f.At(c.row, c.col);
            f.board->OnTouchBegan(at.x, at.y);
            f.board->OnTouchEnded(at.x, at.y);
        } else {
            f.Drag(c.row, c.col, c.toRow, c.toCol);
            f.Run(TilePageLayer::kExchangeSeconds + 0.01f);
        }
        EXPECT_EQ(f.moves, 1);
        f.Run(c.blastSeconds);
        EXPECT_EQ(CoverLevel(*f.page, c.toRow, c.toCol), 1);
        f.Run(6.0f);
        ExpectInvariantsHold(*f.board);
    }
}

TEST(MatchMatrixEffect, ATappedBombComesBackWithItsBlastAlreadySetUp) {
    BoardFixture f({"23423", "14134", "31B42", "24323", "32434"});
    f.board->StartGame(false);
    const ElementDataPtr bomb = f.page->GetElementAt(2, 2);
    MatchingGroupPtr group =
        MatchMatrixEffect(bomb, nullptr, TileDirection::None, TileDirection::None).CheckMatching(*f.board);
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->ExplodingElements.empty());
    ASSERT_EQ(group->MatchedElements.size(), 25u);  // the bomb, then its 5 x 5 square
    EXPECT_EQ(group->MatchedElements.front(), bomb);
    f.board->ClearMatchingGroup(group);
    f.Run(6.0f);
    ExpectInvariantsHold(*f.board);
}

// Logs match each other whatever their colour, and a rainbow swapped with one takes every log on the board.
TEST(MatchMatrixEffect, ARainbowSwappedWithALogTakesEveryLog) {
    const std::string log = "500";
    const std::vector<std::vector<std::string>> rows = {
        {"#4=2", "#4=3", "#4=4", "#4=2", "#4=3"},     {"#4=1", "#4=4", "#4=1", "#4=3", "#4=4"},
        {"#4=3", CellText('W'), log, "#4=4", "#4=2"}, {"#4=2", "#4=4", "#4=3", "#4=2", log},
        {log, "#4=2", "#4=4", "#4=3", "#4=4"},
    };
    BoardFixture f(CellsLevelJson(rows, "500=3"), 7);
    f.board->StartGame(false);
    f.Drag(2, 1, 2, 2);
    f.Run(6.0f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::BrokenRoomLog)->Count(), 0);
    ExpectInvariantsHold(*f.board);
}

}  // namespace
}  // namespace lb::test
