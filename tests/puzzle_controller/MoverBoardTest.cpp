// The travelling kinds on the real board: the bot wins each kind's level and one of them all together, rabbit boxes
// step back once per move, a piece a yo-yo lands on keeps the board busy until its goal icon leaves, and a board left
// while a yo-yo is in the air runs nothing later.

#include <fstream>
#include <sstream>
#include "engine/core/SourceTree.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/controller/BoardBot.h"

namespace lb::test {
namespace {

std::string KindLevel(const std::string& name) {
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/kinds/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Six by six, colours that make no line; `cells` replaces some ("r,c" -> cell string).
std::string StripedLevel(const std::map<std::string, std::string>& cells) {
    std::vector<std::vector<std::string>> rows(6, std::vector<std::string>(6));
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 6; ++c) {
            auto it = cells.find(std::to_string(r) + "," + std::to_string(c));
            rows[r][c] = it != cells.end() ? it->second : "#4=" + std::to_string((2 * r + c) % 4 + 1);
        }
    }
    return CellsLevelJson(rows, "1=30", 20);
}

TEST(MoverBoard, TheBotWinsEachTravellersLevelWithoutBreakingTheBoard) {
    for (const char* name : {"yoyo", "kite", "clouds", "cathouse", "rabbits", "travellers"}) {
        SCOPED_TRACE(name);
        std::string level = KindLevel(name);
        ASSERT_FALSE(level.empty());
        for (uint64_t seed = 1; seed <= 2; ++seed) {
            BotGame game = BoardBot::Play(level, seed);
            EXPECT_TRUE(game.Won) << seed;
            EXPECT_FALSE(game.Stuck) << seed;
            EXPECT_TRUE(game.Problems.empty()) << seed << ": " << (game.Problems.empty() ? "" : game.Problems[0]);
        }
    }
}

TEST(MoverBoard, ARabbitBoxThatAMoveMissedLetsOneGoAndTheMoveSettlesOnce) {
    // A yellow line made far from the box.
    BoardFixture f(StripedLevel({{"0,0", "43"},
                                 {"0,1", "-1"},
                                 {"1,0", "-1"},
                                 {"1,1", "-1"},
                                 {"5,4", "#4=3"},
                                 {"5,5", "#4=3"},
                                 {"4,3", "#4=3"}}),
                   5);
    auto& box = dynamic_cast<ElementRabbits&>(*f.page->GetElementAt(0, 0));
    box.Increase();
    f.board->StartGame(false);
    f.Run(2.0f);
    int settles = f.settles;
    f.Drag(4, 3, 5, 3);
    f.Run(4.0f);
    EXPECT_EQ(f.moves, 1);
    EXPECT_EQ(box.Progress(), 0);
    EXPECT_EQ(f.settles - settles, 1);
}

TEST(MoverBoard, APieceAYoYoLandsOnKeepsTheBoardBusyUntilItsGoalIconLeaves) {
    // On this seed a yo-yo stops on a blue piece the level collects. The piece is hit just as the yo-yo lands, and
    // is no longer busy itself, so the board once settled with the blue goal counted and its icon still to leave.
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/puzzle_controller/yoyo_board.json");
    std::stringstream level;
    level << in.rdbuf();
    ASSERT_FALSE(level.str().empty());
    BotGame game = BoardBot::Play(level.str(), 406191);
    EXPECT_FALSE(game.Stuck);
    EXPECT_TRUE(game.Problems.empty()) << (game.Problems.empty() ? "" : game.Problems[0]);
    EXPECT_GT(game.MovesUsed, 10);  // it once stopped at the tenth move
}

TEST(MoverBoard, LeavingWhileAYoYoFliesRunsNothingLater) {
    std::string level = KindLevel("yoyo");
    auto f = std::make_unique<BoardFixture>(level, 3);
    auto yoyo = std::dynamic_pointer_cast<ElementYoYo>(f->page->GetElementAt(6, 0));
    ASSERT_TRUE(yoyo);
    auto& rules = dynamic_cast<BoardClearRules&>(f->board->ClearController()).Rules();
    f->board->StartGame(false);
    f->Run(3.0f);
    // Its pieces land after 0.8 s; the settle then sends it off, and the board goes mid-flight.
    for (int i = 0; i < yoyo->TurningPoints().front().Count; ++i) {
        rules.DoYoYoCollectAnimation(yoyo, 3, 3, 0.0f, 0.0f);
    }
    f->Run(1.3f);
    EXPECT_EQ(yoyo->MatchStatus(), MatchStatus::Actioning);
    EXPECT_EQ(f->page->GetElementAt(6, 6), yoyo);
    f->board->GetObject().DestroyNow();
    f->Run(3.0f);
    SUCCEED();
}

}  // namespace
}  // namespace lb::test
