#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/play/controller/BoardBot.h"

namespace lb::test {
namespace {

std::string ReadKindLevel(const std::string& name) {
    std::ifstream in((std::string(::lb::SourceTreeDir()) + "/tests/data") + "/kinds/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each kind's small level, played by the bot on the real board: its goals can only be met through the
// kind's own rules (cakes from boxes and rolls, statues freed by a full jigsaw or by blinds that rolled up);
// the mix puts them on one board with billiards, tied buttons and coloured boxes.
TEST(BotKindLevels, TheBotWinsEachKindsLevelWithoutBreakingTheBoard) {
    for (const char* name : {"cake.json", "jigsaw.json", "blinds.json", "overlay_mix.json"}) {
        SCOPED_TRACE(name);
        std::string level = ReadKindLevel(name);
        ASSERT_FALSE(level.empty());
        int won = 0;
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            BotGame game = BoardBot::Play(level, seed);
            EXPECT_FALSE(game.Stuck) << seed;
            EXPECT_TRUE(game.Problems.empty()) << seed << ": " << (game.Problems.empty() ? "" : game.Problems[0]);
            won += game.Won ? 1 : 0;
        }
        EXPECT_GT(won, 0);
    }
}

// A player who leaves in the middle of a move (specials firing, planes in the air, goal icons flying) tears the
// board down with its timers and pooled effects; the next game in the same process plays as if nothing was left.
TEST(BotKindLevels, LeavingMidMoveTearsTheBoardDownAndTheNextGamePlays) {
    for (const char* name : {"specials.json", "travellers.json", "overlay_mix.json"}) {
        SCOPED_TRACE(name);
        std::string level = ReadKindLevel(name);
        ASSERT_FALSE(level.empty());
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            BotGame left = BoardBot::Play(level, seed, {}, static_cast<int>(seed));
            EXPECT_TRUE(left.Left) << seed;
            EXPECT_TRUE(left.Problems.empty()) << seed << ": " << (left.Problems.empty() ? "" : left.Problems[0]);
        }
        BotGame next = BoardBot::Play(level, 9);
        EXPECT_FALSE(next.Left);
        EXPECT_FALSE(next.Stuck);
        EXPECT_TRUE(next.Problems.empty()) << (next.Problems.empty() ? "" : next.Problems[0]);
        EXPECT_EQ(BoardBot::Play(level, 9).Trace, next.Trace);
    }
}

}  // namespace
}  // namespace lb::test
