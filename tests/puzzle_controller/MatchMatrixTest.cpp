/*
 * Checks how matching shapes are found, both for a piece the player moved and for pieces that come
 * to rest. A move goes through MatchMatrix, which returns a finished group with its pieces already
 * Matching, or null. A cascade goes through MatchMatrixGroup, which returns records whose pieces
 * are only Waiting; each record then becomes a group through CreateMatchingGroup or gives its
 * pieces back through RevokeMatching. Most tests recolour or lay out pieces and ask the matcher
 * directly, while two start the game and let the board run the checks itself.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/play/matching/MatchMatrix.h"
#include "puzzle/play/matching/MatchMatrixGroup.h"
#include "puzzle/play/matching/MatchMatrixRepair.h"

namespace lb::test {
namespace {

TEST(MatchMatrix, ThreeAcrossTheMoveGroupsAroundTheMovedPiece) {
    // Row 1 holds reds at columns 1 and 2; recolouring the 4 at column 3 completes the line
    // without playing a real move.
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
    // In board order the moved piece, at column 3, comes last, and it is the one checked for the
    // delay.
    EXPECT_FLOAT_EQ(group->MatchedElements[2]->MatchInfo()->CollectDelayTime, 0.1f);
}

// The layouts leave the moved cell in another colour, and the test paints it red. For the first
// case row 1 goes from 11214 to 11114, a horizontal four.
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
        // The special is recorded on the moved piece itself, which is why the cases need no
        // separate cell for it.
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
    // With (1,1) on its way elsewhere only two reds are free to join, one short of a line, and the
    // matcher answers null rather than an empty group.
    f.page->GetElementAt(1, 1)->SetMoveStatus(MoveStatus::Moving);
    MatchMatrix matrix(moved, TileDirection::Up, false);
    EXPECT_EQ(matrix.CheckMatching(*f.page), nullptr);
    MatchMatrix none(moved, TileDirection::None, false);
    EXPECT_EQ(none.CheckMatching(*f.page), nullptr);
}

// Rows of a board where 1 is red and x a filler that never matches (a chequer of 2 and 3); L is a red tied with
// a rope.
std::vector<std::string> Chequered(std::vector<std::string> rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == 'x') {
                // Cells that share a side differ in the parity of r + c, so two fillers side by
                // side never have the same colour. In row 1, "x11x" becomes "3112". Other
                // characters, such as L or the dot of an empty cell, stay as they are.
                rows[r][c] = (r + c) % 2 ? '3' : '2';
            }
        }
    }
    return rows;
}

// A record boiled down to what can be compared and printed. An effect of None means a plain line
// that clears without leaving a special.
struct Found {
    EffectType effect;
    std::size_t pieces;
    int row, col;  // the piece the shape was found from
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{effect " << static_cast<int>(f.effect) << ", " << f.pieces << " at " << f.row << "," << f.col
               << "}";
}

// Starts from one resting piece but searches the whole set of reds joined to it by their sides, so
// a T is found at its junction (1,2) even when its foot at (3,2) landed last.
TEST(MatchMatrixGroup, ACascadeFindsEveryShapeOfTheConnectedSetStrongestFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int row, col;  // the piece that came to rest
        std::vector<Found> found;
        // Left at -1 when there is no shape or the first one makes no special, which skips the
        // creator checks. It can differ from the cell the shape was found from: a rainbow found
        // from a tied middle at (1,3) grows at (1,2).
        int creatorRow = -1, creatorCol = -1;  // where the first shape's special grows
    };
    // A piece belongs to one shape only, and the stronger shape takes it first. Where the L and
    // the column of four share (2,2), the bomb uses it, and (3,2), (4,2) and (5,2) remain as a
    // line of three.
    const std::vector<Case> cases = {
        {"a T landing on its foot makes one bomb at the junction",
         {"xxxxx", "x111x", "xx1xx", "xx1xx", "xxxxx"},
         3,
         2,
         {{EffectType::Bomb, 5, 1, 2}},
         1,
         2},
        {"the same T landing on an arm",
         {"xxxxx", "x111x", "xx1xx", "xx1xx", "xxxxx"},
         1,
         1,
         {{EffectType::Bomb, 5, 1, 2}},
         1,
         2},
        {"a square makes a plane", {"xxxx", "x11x", "x11x", "xxxx"}, 2, 2, {{EffectType::Single, 4, 2, 2}}, 2, 2},
        {"a horizontal four makes a column special",
         {"xxxxxx", "x1111x", "xxxxxx"},
         1,
         4,
         {{EffectType::Col, 4, 1, 3}},
         1,
         3},
        {"a vertical four makes a row special", {"x1x", "x1x", "x1x", "x1x"}, 0, 1, {{EffectType::Row, 4, 1, 1}}, 1, 1},
        {"a line of five makes a rainbow on its middle piece",
         {"xxxxxxx", "x11111x", "xxxxxxx"},
         1,
         1,
         {{EffectType::Rainbow, 5, 1, 3}},
         1,
         3},
        {"with the middle piece tied, on the inner piece before it",
         {"xxxxxxx", "x11L11x", "xxxxxxx"},
         1,
         1,
         {{EffectType::Rainbow, 5, 1, 3}},
         1,
         2},
        {"a line of six makes a rainbow of five and leaves one",
         {"xxxxxxxx", "x111111x", "xxxxxxxx"},
         1,
         6,
         {{EffectType::Rainbow, 5, 1, 4}},
         1,
         4},
        {"an L and a line of four sharing a piece: the bomb takes it, three of the line remain",
         {"1xxx", "1xxx", "111x", "xx1x", "xx1x", "xx1x", "xxxx"},
         0,
         0,
         {{EffectType::Bomb, 5, 2, 0}, {EffectType::None, 3, 3, 2}},
         2,
         0},
        {"pieces that touch only at a corner are not connected", {"xxxxxx", "x11xxx", "xxx111", "xxxxxx"}, 1, 1, {}},
        {"a chain of sides connects them",
         {"xxxxxx", "x111xx", "xxx111", "xxxxxx"},
         1,
         1,
         {{EffectType::None, 3, 1, 1}, {EffectType::None, 3, 2, 3}}},
        {"a plain piece with no line of three", {"xxxx", "x11x", "xxxx"}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f(Chequered(c.rows));
        MatchMatrixGroup matcher;
        std::vector<MatchingGroupRepair> records = matcher.CheckMatching(*f.page, f.page->GetElementAt(c.row, c.col));
        std::vector<Found> found;
        for (const MatchingGroupRepair& record : records) {
            const ElementDataPtr& from = record.MatchedElements.front();
            found.push_back({record.CombineEffect, record.MatchedElements.size(), from->Row(), from->Col()});
            for (const ElementDataPtr& e : record.MatchedElements) {
                // Waiting marks a piece as taken by a record, before any group exists.
                EXPECT_EQ(e->MatchStatus(), MatchStatus::Waiting) << "claimed until the board takes it";
            }
        }
        EXPECT_EQ(found, c.found);
        // Also keeps front() below from being called on an empty list.
        if (records.empty() || c.creatorRow < 0) {
            continue;
        }
        // The special grows on its creator and every other piece of the shape gathers onto it.
        MatchingGroupPtr group = records.front().CreateMatchingGroup(*f.board);
        ASSERT_TRUE(group);
        const ElementDataPtr creator = f.page->GetElementAt(c.creatorRow, c.creatorCol);
        EXPECT_EQ(creator->MatchInfo()->CombineEffectType, c.found.front().effect);
        // The creator does not gather onto itself, so the T's five pieces leave four here.
        EXPECT_EQ(creator->MatchInfo()->CombineEffectElements.size(), c.found.front().pieces - 1);
        for (const ElementDataPtr& e : group->MatchedElements) {
            EXPECT_EQ(e->MatchStatus(), MatchStatus::Matching);
            if (e != creator) {
                // Each gathering piece carries the creator's cell as its target.
                EXPECT_EQ(e->MatchInfo()->CombineEffectPos, TilePos(c.creatorRow, c.creatorCol));
            }
        }
    }
}

// Follows one unfinished line twice: first by hand through a record that is refused and given
// back, then through the board, which keeps the cells and tries again.
TEST(MatchMatrixGroup, AShapeWithAPieceStillFallingIsGivenBackAndCheckedOnceItLands) {
    BoardFixture f(Chequered({"xxxxx", "x11xx", "xxxxx", "xxxxx"}));
    f.board->StartGame(false);
    f.Run(0.1f);
    const int goal = f.game->Goal->GetGoalItem(GoalType::Normal_1)->Count();
    // A red is still on its way into the line's third cell.
    BoardPiecePtr falling = f.board->GetElementNode(1, 3);
    falling->Element->SetElementColor(ElementColor::Red);
    falling->Element->SetMoveStatus(MoveStatus::Moving);
    // The board has to know the piece is moving, or the short run further down would not bring it
    // to rest.
    f.board->AddMovingElementNode(falling);

    MatchMatrixGroup matcher;
    std::vector<MatchingGroupRepair> records = matcher.CheckMatching(*f.page, f.page->GetElementAt(1, 1));
    // Unlike a move's matcher, this one counts the piece still falling into (1,3), so the line is
    // found early.
    ASSERT_EQ(records.size(), 1u);
    // The refusal comes here: no group is made while one of the pieces is still moving.
    EXPECT_EQ(records[0].CreateMatchingGroup(*f.board), nullptr);
    // Giving the three pieces back clears their Waiting mark, leaving them free for the board's
    // own check that follows.
    EXPECT_EQ(records[0].RevokeMatching().size(), 3u);
    EXPECT_EQ(f.page->GetElementAt(1, 2)->MatchStatus(), MatchStatus::None);

    EXPECT_FALSE(f.board->CheckMatchingByRepaired(1, 1));
    EXPECT_TRUE(f.board->IsRepairingElements()) << "its cells wait for the next check";
    EXPECT_FALSE(f.board->CheckMatchingByRepaired(1, 2));  // a second look lists no cell twice
    f.Run(0.02f);  // it lands; the waiting cells are checked again and the line goes
    // Three reds cleared once: the goal counts down by exactly the length of the line.
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Normal_1)->Count(), goal - 3);
    f.Run(3.0f);
    EXPECT_FALSE(f.board->IsRepairingElements());
}

TEST(MatchMatrixGroup, ASquareThatFallsTogetherBecomesAPlane) {
    // The square stands two rows above empty cells and lands whole.
    BoardFixture f(Chequered({"x11x", "x11x", "x..x", "x..x", "xxxx"}));
    f.board->StartGame(false);
    f.Run(4.0f);
    int planes = 0;
    // Looks over the whole page, so the test does not depend on which cell the plane ends up in.
    for (const auto& [key, element] : f.page->ElementDatas()) {
        planes += element->IsEffectSingle() ? 1 : 0;
    }
    EXPECT_EQ(planes, 1);
    EXPECT_FALSE(f.board->IsRepairingElements());
}

// MatchMatrixRepair looks only at shapes anchored on the given piece, not at the whole connected
// set, so the same T gives different answers from different cells.
TEST(MatchMatrixGroup, OnePieceAnchorsItsStrongestShape) {
    struct Case {
        const char* what;
        int row, col;
        // Empty means no shape at all, which is not the same as EffectType::None, a line of three
        // without a special.
        std::optional<EffectType> effect;
        size_t pieces;
    };
    const std::vector<Case> cases = {
        {"the T's junction anchors the bomb", 1, 2, EffectType::Bomb, 5},
        {"its foot only a line of three up the stem", 3, 2, EffectType::None, 3},
        {"an arm's end the line of three along the bar", 1, 1, EffectType::None, 3},
        {"a piece of another colour nothing", 0, 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f(Chequered({"xxxxx", "x111x", "xx1xx", "xx1xx", "xxxxx"}));
        MatchMatrixRepair matrix(f.page->GetElementAt(c.row, c.col));
        std::optional<MatchingGroupRepair> record = matrix.CheckMatching(*f.page);
        // An assertion, so that c.effect is known to hold a value wherever it is read below.
        ASSERT_EQ(record.has_value(), c.effect.has_value());
        if (record) {
            EXPECT_EQ(record->CombineEffect, *c.effect);
            EXPECT_EQ(record->MatchedElements.size(), c.pieces);
        }
    }
}

}  // namespace
}  // namespace lb::test
