/*
 * Plays small boards and checks the collect events they raise, as an ordered list of kind, count,
 * cell and delay. Each case gets its own board: a subscriber is hooked up, the expected list is
 * worked out from the untouched layout, the game starts, the case makes its move and a quarter of
 * a second runs. The two lists are compared whole, so a missing, extra or reordered report fails
 * just as a wrong number does.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/play/matching/MatchMatrixEffect.h"

namespace lb::test {
namespace {

// One report of collect-event items, with the cell it rises from.
struct Report {
    int type = 0;
    int count = 0;
    int row = 0;
    int col = 0;
    // Compared exactly by the defaulted ==, so the expected value has to be the constant the board
    // passes on, not a rounded copy.
    float delay = 0.0f;
    bool operator==(const Report&) const = default;
};

// Lets gtest print a failed comparison as readable reports.
std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << "{type " << r.type << ", " << r.count << " at " << r.row << "," << r.col << " after " << r.delay
               << "}";
}

constexpr int kBowknot = TilePageLayer::kBowknotCollection;
constexpr int kAirplane = TilePageLayer::kAirplaneCollection;

// Press and release at one point with no movement between, which sets a special off where it
// stands; a swap goes through Drag instead.
void Tap(BoardFixture& f, int row, int col) {
    const glm::vec2 at = f.At(row, col);
    f.board->OnTouchBegan(at.x, at.y);
    f.board->OnTouchEnded(at.x, at.y);
}

// Hands over the whole page and leaves it to GetBowknotCollectionCount to pick what counts. The
// answer changes once pieces clear, so it has to be asked before the game starts.
int RedPieces(const BoardFixture& f) {
    std::vector<ElementDataPtr> all;
    for (const auto& [key, element] : f.page->ElementDatas()) {
        all.push_back(element);
    }
    return TilePageLayer::GetBowknotCollectionCount(all);
}

// What the real board reports as play goes on (red is colour 1), up to the refill of the cells cleared.
TEST(BoardCollection, MatchesBlastsAndNewPlanesReportTheirItemsAtTheirCells) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::function<void(BoardFixture&)> play;
        // A function rather than a plain list because the bomb case has to count the reds on its
        // own board.
        std::function<std::vector<Report>(BoardFixture&)> expected;
    };
    const std::vector<Case> cases = {
        {"a line of three reds, at its middle",
         {"23414", "34342", "11234", "23142", "41323"},
         [](BoardFixture& f) { f.Drag(3, 2, 2, 2); },
         [](BoardFixture&) {
             // The 1 dragged up from (3,2) turns row 2 from 11234 into 11134; the middle of that
             // line is (2,1).
             return std::vector<Report>{{kBowknot, 3, 2, 1, 0.0f}};
         }},
        {"a locked red counts only for its lock",
         {"23414", "34342", "L1234", "23142", "41323"},
         [](BoardFixture& f) { f.Drag(3, 2, 2, 2); },
         [](BoardFixture&) {
             return std::vector<Report>{{kBowknot, 2, 2, 1, 0.0f}};
         }},
        {"a square of reds makes a plane",
         {"23414", "31142", "21234", "23142", "41323"},
         [](BoardFixture& f) { f.Drag(3, 2, 2, 2); },
         [](BoardFixture&) {
             // Two reports for one match, in this order: the four reds, then the new plane, both
             // at the dragged piece's cell.
             return std::vector<Report>{{kBowknot, 4, 2, 2, 0.0f}, {kAirplane, 1, 2, 2, 0.0f}};
         }},
        {"a line of three that lies on the board from the start",
         {"23414", "34342", "11134", "23242", "41323"},
         [](BoardFixture&) {},
         [](BoardFixture&) {
             return std::vector<Report>{{kBowknot, 3, 2, 1, 0.0f}};
         }},
        {"a square that lies on the board from the start, at the piece that becomes its plane",
         {"23414", "31142", "21134", "23242", "41323"},
         [](BoardFixture&) {},
         [](BoardFixture&) {
             return std::vector<Report>{{kBowknot, 4, 1, 1, 0.0f}, {kAirplane, 1, 1, 1, 0.0f}};
         }},
        {"a square of tied reds makes no plane and counts nothing",
         {"23414", "3LL42", "2LL34", "23242", "41323"},
         [](BoardFixture&) {},
         [](BoardFixture&) { return std::vector<Report>{}; }},
        {"a bomb's blast, as it lands",
         {"23414", "31342", "21B34", "13142", "41323"},
         [](BoardFixture& f) { Tap(f, 2, 2); },
         [](BoardFixture& f) {
             // The 5 x 5 blast around (2,2) covers this whole board, so the count is all its reds.
             return std::vector<Report>{{kBowknot, RedPieces(f), 2, 2, MatchMatrixEffect::kBombCollectionDelay}};
         }},
        {"a piece swapped with a row special: its line at its middle, the blast without the line's reds",
         {"23423", "34142", "21R14", "24132", "32434"},
         [](BoardFixture& f) { f.Drag(2, 2, 2, 3); },
         [](BoardFixture&) {
             // The swap puts a 1 at (2,2) between those at (1,2) and (3,2). The special, now at
             // (2,3), sweeps row 2, where only the 1 at (2,1) is still uncounted.
             return std::vector<Report>{{kBowknot, 3, 2, 2, 0.0f},
                                        {kBowknot, 1, 2, 3, MatchMatrixEffect::kLineCollectionDelay}};
         }},
        {"in the bonus phase only its moves",
         {"23414", "31342", "21B34", "13142", "41323"},
         [](BoardFixture& f) {
             f.game->Status = GameStatus::BonusEffect;
             // The trail first: the bomb's blast takes the whole board with the tap.
             LevelBoard::CreateBonusEffect(*f.board, 4, 0, f.At(0, 0), kBowknot);
             Tap(f, 2, 2);
         },
         [](BoardFixture&) {
             // The tapped bomb adds no report of its own in this phase.
             return std::vector<Report>{{kBowknot, LevelBoard::kBonusBowknots, 4, 0, LevelBoard::kBonusTrailSeconds}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f(c.rows);
        std::vector<Report> reports;
        // Added before StartGame so that lines already on the board are caught too. The event
        // carries a world point, turned back into a cell here.
        f.board->OnRunCollectionAction.Add(f.board, [&](int type, glm::vec2 world, int count, float delay) {
            const TilePos cell = f.board->GetTilePos(world.x, world.y);
            reports.push_back({type, count, cell.Row, cell.Col, delay});
        });
        const std::vector<Report> expected = c.expected(f);
        f.board->StartGame(false);
        c.play(f);
        f.Run(0.25f);
        EXPECT_EQ(reports, expected);
    }
}

}  // namespace
}  // namespace lb::test
