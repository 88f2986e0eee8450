/*
 * Drives small scripted boards through drags and boosters, and checks when pieces, jam and goal
 * counts change. RulesBoard writes jam into the level text, hands the text to BoardFixture, then
 * installs BoardClearRules and starts the game, so the hammer and jam tests run under those rules;
 * the later tests use the fixture directly. Time passes through Run, and several tests look twice,
 * once while an effect is pending and once after it is over. The fixture's move and settle
 * counters and the goal's counts are the state they compare.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoardFixture.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/controller/BoardBot.h"

namespace lb::test {
namespace {

// No three equal digits stand in line at the start, so nothing matches by itself. Dragging (2,1)
// up to (1,1) turns row 1 from 14134 into 11134, a match over columns 0 to 2; the jam tests pick
// their cells by whether that match covers them.
const std::vector<std::string> kBoard = {
    "23423", "14134", "31242", "24323", "32434",
};

// The swap board with the full clearing rules, jam under the cells listed as "row,col".
struct RulesBoard : BoardFixture {
    explicit RulesBoard(const std::vector<std::pair<int, int>>& jam = {}, const std::string& goals = "1=30")
        : BoardFixture(WithJam(jam, goals), 7) {
        // The rules go in before StartGame, so the whole game runs on them. The false turns hints
        // off, and settles is zeroed last so that settling during the start is not counted.
        board->SetClearController(std::make_unique<BoardClearRules>(*board));
        board->StartGame(false);
        settles = 0;
    }
    // Static because its result is an argument of the base constructor, when no fixture exists yet
    // to call it on.
    static std::string WithJam(const std::vector<std::pair<int, int>>& jam, const std::string& goals) {
        std::vector<std::vector<std::string>> cells;
        for (const std::string& row : kBoard) {
            cells.emplace_back();
            for (char ch : row) {
                cells.back().push_back(CellText(ch));
            }
        }
        std::string json = CellsLevelJson(cells, goals);
        for (int row = 0; row < 5; ++row) {
            std::string tiles;
            for (int col = 0; col < 5; ++col) {
                // The pairs are row first, then column, and a cell listed twice is still marked
                // once.
                const bool hasJam = std::find(jam.begin(), jam.end(), std::pair{row, col}) != jam.end();
                tiles += std::string(col ? "," : "") + (row == 0 ? "1" : "3") + (hasJam ? "|2:3#1" : "");
            }
            // The closing quote is left out of both the searched text and its replacement, so the
            // one already in the JSON ends the row. With jam at (4,4), row 4 goes from 3,3,3,3,3
            // to 3,3,3,3,3|2:3#1. The searched text must match the helper's output exactly, since
            // replace throws out_of_range when find returns npos.
            const std::string plain = "\"" + std::to_string(row) + "\":\"" + (row == 0 ? "1,1,1,1,1" : "3,3,3,3,3");
            json.replace(json.find(plain), plain.size(), "\"" + std::to_string(row) + "\":\"" + tiles);
        }
        return json;
    }
    int JamCells() const {
        int count = 0;
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                // A cell without a cover gives null, and covers of other types are not counted.
                const TileCover* cover = page->GetTileCover(row, col);
                count += cover && cover->CoverType() == TileCoverType::Jam ? 1 : 0;
            }
        }
        return count;
    }
    // What the goal still asks for, which is set by the goal string and not by the jam placed. The
    // two have to be kept in step by the test, as with 25 cells and 19=25.
    int JamGoal() const { return game->Goal->GetGoalItem(GoalType::Jam)->Count(); }
};

TEST(BoardHammer, StrikesAfterItsSwingAndCostsNoMove) {
    struct Case {
        BoosterType type;
        int cleared;  // pieces taken from row 2 and column 2 together
    };
    for (Case c : {Case{BoosterType::Hammer, 1}, Case{BoosterType::HammerCross, 9}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        RulesBoard f;
        std::vector<ElementDataPtr> line;
        for (int i = 0; i < 5; ++i) {
            line.push_back(f.page->GetElementAt(2, i));
            // The centre already came in with the row, so the list holds nine different pieces:
            // five from the row and four more from the column.
            if (i != 2) {
                line.push_back(f.page->GetElementAt(i, 2));
            }
        }
        ASSERT_TRUE(LevelBoard::UseGameBooster(*f.board, 2, 2, c.type));
        EXPECT_EQ(f.moves, 0);
        f.Run(1.0f);  // the hammer is still coming down
        for (const ElementDataPtr& e : line) {
            EXPECT_EQ(f.page->GetElementAt(e->Row(), e->Col()), e);
        }
        EXPECT_TRUE(f.board->IsRepairingElements());
        f.Run(3.0f);
        int gone = 0;
        for (const ElementDataPtr& e : line) {
            // Status is read from the pieces held since before the strike, because refilling puts
            // other pieces into their cells. A line piece taken by a later cascade would count as
            // well, so the expected 1 and 9 depend on this exact board.
            gone += e->MatchStatus() == MatchStatus::Cleared ? 1 : 0;
        }
        EXPECT_EQ(gone, c.cleared);
        EXPECT_FALSE(f.board->IsRepairingElements());
        EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
    }
}

TEST(BoardHammer, OnAnEmptyCellItHitsTheJamAndIsRefusedWithoutOne) {
    RulesBoard f({{4, 4}}, "19=1");
    f.page->RemoveElement(f.page->GetElementAt(3, 3));
    // Three refusals: an emptied cell without jam, a cell outside the 5 x 5 page, and a booster
    // that is not accepted here even though (2,2) holds a piece.
    EXPECT_FALSE(LevelBoard::UseGameBooster(*f.board, 3, 3, BoosterType::Hammer));
    EXPECT_FALSE(LevelBoard::UseGameBooster(*f.board, 9, 9, BoosterType::Hammer));
    EXPECT_FALSE(LevelBoard::UseGameBooster(*f.board, 2, 2, BoosterType::Shuffle));
    f.page->RemoveElement(f.page->GetElementAt(4, 4));
    ASSERT_TRUE(LevelBoard::UseGameBooster(*f.board, 4, 4, BoosterType::Hammer));
    f.Run(1.0f);
    EXPECT_EQ(f.JamGoal(), 1);
    f.Run(2.0f);
    EXPECT_EQ(f.page->GetTileCover(4, 4), nullptr);
    EXPECT_EQ(f.JamGoal(), 0);
}

TEST(BoardJam, GrowsOneCellAfterAMoveThatBrokeNone) {
    RulesBoard f({{4, 4}}, "19=1");
    int updates = 0;
    f.board->OnDidCollectGoal.Add(f.board, [&updates](GoalType type, int count, bool) {
        // Growth is told through the same event as collecting, but with a count of 0, which keeps
        // it apart from jam that was really collected.
        updates += type == GoalType::Jam && count == 0 ? 1 : 0;
    });
    f.Drag(2, 1, 1, 1);  // a match at the top, far from the jam
    f.Run(3.0f);
    ASSERT_EQ(f.moves, 1);
    EXPECT_EQ(f.JamCells(), 2);
    // The jam sits in the corner, so (3,4) and (4,3) are the only neighbours it can grow into;
    // either one is accepted.
    const TileCover* grown = f.page->GetTileCover(3, 4) ? f.page->GetTileCover(3, 4) : f.page->GetTileCover(4, 3);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->CoverType(), TileCoverType::Jam);
    EXPECT_EQ(grown->Status, MatchStatus::None);
    EXPECT_FALSE(grown->Creating);
    // The new cell is added to the goal, 1 + 1 = 2, and the shown count follows at once because no
    // item has to fly.
    EXPECT_EQ(f.JamGoal(), 2);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Jam)->DisplayCount(), 2);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

TEST(BoardJam, DoesNotGrowAfterAMoveThatBrokeJamNorWithoutAMove) {
    RulesBoard f({{1, 0}, {4, 4}}, "19=2");
    f.Drag(2, 1, 1, 1);  // the match runs over the jam at (1,0)
    f.Run(3.0f);
    ASSERT_EQ(f.moves, 1);
    // The goal drops from 2 to 1 and stays there; growth after this move would have brought both
    // it and the cell count back to 2.
    EXPECT_EQ(f.page->GetTileCover(1, 0), nullptr);
    EXPECT_EQ(f.JamCells(), 1);
    EXPECT_EQ(f.JamGoal(), 1);

    // A booster is no move: the jam stays as it is.
    ASSERT_TRUE(LevelBoard::UseGameBooster(*f.board, 0, 0, BoosterType::Hammer));
    f.Run(3.0f);
    EXPECT_EQ(f.JamCells(), 1);
}

TEST(BoardJam, JamLaidInThisMoveOrWithNoFreeNeighbourDoesNotGrow) {
    RulesBoard f({{4, 4}}, "19=1");
    // A null cover is accepted and must not disturb the list.
    f.board->AddNewCreatedJam(nullptr);
    f.board->AddNewCreatedJam(f.page->GetTileCover(4, 4));
    EXPECT_FALSE(f.board->CheckSpreadJam());
    EXPECT_EQ(f.JamCells(), 1);
    EXPECT_TRUE(f.board->CheckSpreadJam());  // the list was forgotten with the first check
    // No time is run after the check, so the new cover is on the page as soon as CheckSpreadJam
    // returns.
    EXPECT_EQ(f.JamCells(), 2);

    std::vector<std::pair<int, int>> all;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            all.emplace_back(row, col);
        }
    }
    RulesBoard full(all, "19=25");
    EXPECT_FALSE(full.board->CheckSpreadJam());
    EXPECT_EQ(full.JamGoal(), 25);
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

TEST(BoardPreBooster, LockedPiecesNeverBecomeSpecials) {
    // Two of the four pieces are tied: three specials do not fit, two go onto the free pieces.
    BoardFixture f(std::vector<std::string>{"L2", "3L"}, 7);
    float delay = 0.0f;
    EXPECT_FALSE(
        LevelBoard::CreatePreBoosterEffect(*f.board, {EffectType::Bomb, EffectType::Row, EffectType::Col}, delay));
    // The refusal is all or nothing: both free pieces are still normal, so no special was placed
    // before the lack of room was noticed.
    EXPECT_EQ(LevelBoard::GetNormalElements(*f.board).size(), 2u);
    ASSERT_TRUE(LevelBoard::CreatePreBoosterEffect(*f.board, {EffectType::Bomb, EffectType::Row}, delay));
    f.Run(1.0f);
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 0}}) {
        EXPECT_TRUE(f.page->GetElementAt(row, col)->IsEffect()) << row << "," << col;
    }
    for (auto [row, col] : {std::pair{0, 0}, std::pair{1, 1}}) {
        const auto& tied = f.page->GetElementAt(row, col);
        EXPECT_FALSE(tied->IsEffect()) << row << "," << col;
        EXPECT_TRUE(tied->IsLocked());
    }
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// A landing is told while its own item still counts as flying, so a listener never finds the board settled
// (and ends the level) before what the landing sets off has begun; the settle comes after the last landing.
TEST(BoardGoals, EachLandingIsToldWhileItsItemStillFliesAndTheBoardSettlesAfterTheLast) {
    BoardFixture f(kBoard, 7, "1=3");
    f.board->StartGame(false);
    // Taken inside the callback, since these values move on with the next landing. For the second
    // of three landings they are 2 flying, 0 settles and 1 shown.
    struct Landing {
        int flying;
        int settles;
        int shown;
    };
    std::vector<Landing> landings;
    f.board->OnDidCollectGoal.Add(f.board, [&](GoalType type, int, bool) {
        landings.push_back(
            {f.board->CollectingGoalCount(), f.settles, f.game->Goal->GetGoalItem(type)->DisplayCount()});
    });
    f.settles = 0;
    f.Drag(2, 1, 1, 1);  // three reds in row 1: the goal's count is 0 at once, its three items take off
    f.Run(0.6f);
    ASSERT_EQ(f.game->Goal->GetGoalItem(GoalType::Normal_1)->Count(), 0);
    EXPECT_EQ(f.board->CollectingGoalCount(), 3);
    f.Run(2.0f);
    ASSERT_EQ(landings.size(), 3u);
    for (std::size_t i = 0; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(landings[i].flying, 3 - static_cast<int>(i));  // itself and those still in the air
        EXPECT_EQ(landings[i].settles, 0);
        EXPECT_EQ(landings[i].shown, 2 - static_cast<int>(i));  // the shown count has already dropped
    }
    EXPECT_EQ(f.board->CollectingGoalCount(), 0);
    EXPECT_EQ(f.settles, 1);
}

TEST(BoardGoals, TheLastToastLandingTurnsEveryIdleToasterDone) {
    // Toasters in the bottom corners.
    BoardFixture f(PlainLevelJson({"23423", "14134", "31242", "24323", "T243T"}, "10=1"), 7);
    f.board->StartGame(false);
    ASSERT_TRUE(LevelBoard::UseGameBooster(*f.board, 4, 0, BoosterType::Hammer));
    f.Run(2.0f);  // the bread is still in the air
    auto* hit = dynamic_cast<ElementToaster*>(f.page->GetElementAt(4, 0).get());
    auto* other = dynamic_cast<ElementToaster*>(f.page->GetElementAt(4, 4).get());
    // The casts give null if a cell holds anything but a toaster, so this has to come before
    // either pointer is used.
    ASSERT_TRUE(hit && other);
    // Only the toaster at (4,0) was struck. The other one changes when the toast lands, not when
    // the goal's item takes off.
    EXPECT_FALSE(other->Finished);
    f.Run(2.0f);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Toast)->DisplayCount(), 0);
    EXPECT_TRUE(hit->Finished);
    EXPECT_TRUE(other->Finished);
    EXPECT_TRUE(BoardBot::CheckInvariants(*f.board).empty());
}

}  // namespace
}  // namespace lb::test
