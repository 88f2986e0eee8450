// The level tools: the designers' rules the level check holds every level to, the generator's promises
// (same seed, same boards; no board twice), and the hand-drawn tutorials played through on the real board.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "levels/ForkPool.h"
#include "levels/HandLevels.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelSketch.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr const char* kBoosters = R"([{"Type": 1, "UnlockLevelID": 9, "Price": 270}])";
// The one text present is for level 2, step 1, so a one-step tutorial passes on level 2 while on
// level 3 it reports Level_3_1 as missing.
constexpr const char* kTexts = R"(<strings><string key="Level_2_1">Swap!</string></strings>)";

// A folder of level files and the texts and boosters they are checked against; the check's problems.
class LevelCheckFolder {
  public:
    // The process id keeps test processes running side by side apart. Two of these alive in one
    // process would share the path, and the first destroyed would delete the other's files, so a
    // test holds one at a time.
    LevelCheckFolder() {
        _root = std::filesystem::temp_directory_path() / ("levels-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Configs/Levels");
        std::filesystem::create_directories(_root / "Configs/Game");
        std::filesystem::create_directories(_root / "GuideText");
        Write("Configs/Game/BoosterCfg.json", kBoosters);
        Write("GuideText/GuideText-En.xml", kTexts);
    }
    ~LevelCheckFolder() { std::filesystem::remove_all(_root); }

    // Replaces the whole English file, the default Level_2_1 included, so a caller passes every
    // text it needs in one call. Keys and texts go in unchanged and must already be valid XML.
    void Texts(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::string xml = "<strings>";
        for (const auto& [key, text] : texts) {
            xml += "<string key=\"" + key + "\">" + text + "</string>";
        }
        Write("GuideText/GuideText-En.xml", xml + "</strings>");
    }

    void Level(int id, const std::string& json) { Write("Configs/Levels/Level_" + std::to_string(id) + ".json", json); }
    void Remove(const std::string& relative) { std::filesystem::remove(_root / relative); }
    void Write(const std::string& relative, const std::string& text) {
        // An ofstream creates no folders, so a path such as Levels/Magic needs this first. The
        // temporary stream below closes at the end of its statement, so the file is complete
        // before a check reads it.
        std::filesystem::create_directories((_root / relative).parent_path());
        std::ofstream(_root / relative) << text;
    }

    // Runs the registered check of that name on the folder and returns each problem as "where:
    // message". A name no check has runs nothing and gives an empty list, so it must match
    // exactly.
    std::vector<std::string> Problems(const std::string& checkName = "levels") {
        Assets assets(AssetsSettings{{_root}, nullptr});
        CheckContext context{assets};
        std::vector<std::string> problems;
        // The sink outlives this call but holds a reference to the local list, so it must be
        // replaced before the method returns; a later report would otherwise write to a dead
        // vector.
        Diagnostics::SetProblemSink(
            [&](const Problem& problem) { problems.push_back(problem.where + ": " + problem.message); });
        for (const auto* check : Checks()) {
            if (check->name == checkName) {
                check->run(context);
            }
        }
        // From here on a reported problem fails the running test instead of being collected.
        Diagnostics::SetProblemSink([](const Problem& problem) {
            ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
        });
        return problems;
    }

  private:
    std::filesystem::path _root;
};

// Builds a level of 7 rows by 5 columns, 35 tiles, in which row 3 varies and row 0 holds the tiles
// that bring new pieces. `extra` lands just before the closing brace, so it has to start with a
// comma.
std::string Board(const std::string& tileRow3, const std::string& cellRow3, const std::string& goals,
                  const std::string& extra = "") {
    std::string tiles = R"({"0":"1,1,1,1,1","1":"3,3,3,3,3","2":"3,3,3,3,3","3":")" + tileRow3 +
                        R"(","4":"3,3,3,3,3","5":"3,3,3,3,3","6":"3,3,3,3,3"})";
    std::string cells =
        R"({"0":",,,,","1":",,,,","2":",,,,","3":")" + cellRow3 + R"(","4":",,,,","5":",,,,","6":",,,,"})";
    return R"({"3":20,"6":")" + goals + R"(","4":[1,2,3,4],"5":[{"1":"0,0","2":)" + tiles + R"(,"3":)" + cells +
           R"(,"4":["1:0|2:1=10#2=10#3=10#4=10"]}])" + extra + "}";
}

// Changes the first match only. A text without `from` comes back unchanged, and the case would
// then check the plain board, so `from` must match Board's spelling exactly.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelCheck, HoldsLevelsToTheDesignersRules) {
    struct Case {
        const char* what;
        // The number matters too: it picks the text key (level 3, step 1 gives Level_3_1) and
        // decides whether a pre-level booster unlocks there.
        int id;
        std::string json;
        const char* problem;  // nullptr: the level passes
    };
    // Two rows traced: ",2,,," holds one book, so the goal 7=3 asks 3 of 1. The cloud at 3-0 names
    // the path 3-0|3-4 and its partner must name it reversed, 3-4|3-0; ending in 3-1 breaks the
    // way back.
    const Case cases[] = {
        {"a plain level with its book counted", 1, Board("3,3,3,3,3", ",2,,,", "1=10#7=1"), nullptr},
        {"a wall facing another side than its key", 1, Board("3,3|4:2#1,3,3,3", ",,,,", "1=10"), "faces"},
        {"a portal written on its enter tile", 1, Board("3,3|8:3#1#4#1,3,3,3", ",,,,", "1=10"), "not on its exit tile"},
        {"a book goal larger than the books", 1, Board("3,3,3,3,3", ",2,,,", "7=3"), "asks 3 of 1"},
        {"a book goal smaller than the books", 1, Board("3,3,3,3,3", ",2,,2,", "7=1"), "asks 1 of 2"},
        {"moves written as a numeric text", 1, Replaced(Board("3,3,3,3,3", ",,,,", "1=10"), R"("3":20)", R"("3":"20")"),
         nullptr},
        {"moves written as a word", 1, Replaced(Board("3,3,3,3,3", ",,,,", "1=10"), R"("3":20)", R"("3":"thirty")"),
         "written as text \"thirty\""},
        {"a key the reader does not know", 1, Board("3,3,3,3,3", ",,,,", "1=10", R"(,"moves":30)"),
         "unknown key \"moves\""},
        {"a board without a spawning tile", 1,
         Replaced(Board("3,3,3,3,3", ",,,,", "1=10"), R"("0":"1,1,1,1,1")", R"("0":"3,3,3,3,3")"),
         "no tile that brings new pieces"},
        // 35 tiles: one carpeted, one under grass, so 33 can still take carpet.
        {"a carpet goal of every tile it can reach", 1, Board("3|2:2#1,3|2:1#1,3,3,3", ",,,,", "11=33"), nullptr},
        {"a carpet goal counting a tile under grass", 1, Board("3|2:2#1,3|2:1#1,3,3,3", ",,,,", "11=34"),
         "asks 34 of 33"},
        {"a blue candle", 1, Board("3,3,3,3,3", ",20#4=4,,,", "23=1"), "neither red nor yellow"},
        {"a coloured box of a colour the level lacks", 1, Board("3,3,3,3,3", ",10#4=6,,,", "16=1"), "lack"},
        {"a big element over a cell not written -1", 1, Board("3,3,3,3,3", ",22#1=2#2=2,,,", "24=16"),
         "not written -1"},
        {"a lollipop rule bounded by a minimum", 1,
         R"({"3":20,"6":"1=5","5":[{"1":"0,0","2":{"0":"1,1,1","1":"3,3,3","2":"3,3,3"},"4":["1:0|2:1=10#2=10|3:1=24#6=2#4=5"]}]})",
         "never counts"},
        {"a tutorial step without its text", 3, Board("3,3,3,3,3", ",,,,", "1=10", R"(,"10":[{"1":"1","2":"0,0"}])"),
         "Level_3_1 is missing"},
        {"a tutorial with its text", 2,
         Board("3,3,3,3,3", ",,,,", "1=10", R"(,"10":[{"1":"1","2":"0,0","3":["3,1","3,2"]}])"), nullptr},
        {"a guided swap between cells apart", 2,
         Board("3,3,3,3,3", ",,,,", "1=10", R"(,"10":[{"1":"1","2":"0,0","3":["3,1","3,3"]}])"), "apart"},
        {"a tutorial on a level that unlocks a pre-level booster", 9,
         Board("3,3,3,3,3", ",,,,", "1=10", R"(,"10":[{"1":"1","2":"0,0"}])"), "pre-level booster"},
        {"two clouds facing each other over a rainbow", 1,
         Board("3,3,3,3,3", "41#8=4#13=3-0|3-4,42,42,42,41#13=3-4|3-0", "34=2"), nullptr},
        {"a cloud whose partner's path does not run back", 1,
         Board("3,3,3,3,3", "41#8=4#13=3-0|3-4,42,42,42,41#13=3-4|3-1", "34=2"), "going back"},
        {"clouds whose chain has no direction", 1, Board("3,3,3,3,3", "41#13=3-0|3-4,42,42,42,41#13=3-4|3-0", "34=2"),
         "without a direction"},
        {"a piece in the rainbow between two clouds", 1,
         Board("3,3,3,3,3", "41#8=4#13=3-0|3-4,42,,42,41#13=3-4|3-0", "34=2"), "no rainbow at 3,2"},
        {"a board that does not start at column 0", 1,
         R"({"3":20,"6":"1=5","5":[{"1":"0,0","2":{"0":",1,1,1","1":",3,3,3","2":",3,3,3"}}]})", "row 0 and column 0"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the previous level file is gone and cannot add its problems.
        LevelCheckFolder folder;
        folder.Level(c.id, c.json);
        auto problems = folder.Problems();
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        // One problem with the expected words is enough; others beside it are allowed, whereas a
        // passing case above allows none.
        bool found = false;
        for (const auto& problem : problems) {
            found = found || problem.find(c.problem) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.problem << "\", got " << problems.size() << " problems"
                           << (problems.empty() ? "" : ": " + problems.front());
    }
}

// The game plays an empty stand-in for a main level without its file and never reaches one past the last, so the
// check counts every number from the first to the last main level, and those only.
TEST(LevelCheck, EveryMainLevelHasItsFileAndNoneLiesBeyondTheLast) {
    const int last = LevelConstant::MaxLevelCount;
    auto file = [](int id) { return "Configs/Levels/Level_" + std::to_string(id) + ".json"; };
    LevelCheckFolder folder;
    for (int id = 1; id <= last; ++id) {
        folder.Level(id, "{}");
    }
    // Challenge levels have folders and numbers of their own.
    folder.Write("Configs/Levels/Magic/Level_" + std::to_string(last + 5) + ".json", "{}");
    // The full set has to pass first, or the cases below would prove nothing about the one file
    // they change. The Magic file numbered last + 5 must not count as lying beyond the last.
    EXPECT_EQ(folder.Problems("main_levels"), std::vector<std::string>{});

    struct Case {
        const char* what;
        int removed;  // 0: none
        int added;    // 0: none
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"the first level missing", 1, 0, {file(1) + ": main level has no file"}},
        {"the last level missing", last, 0, {file(last) + ": main level has no file"}},
        {"a level past the last",
         0,
         last + 1,
         {file(last + 1) + ": lies beyond the last main level " + std::to_string(last)}},
    };
    // The cases share the folder, so each undoes its change at the end: a removed file is written
    // back, an added one deleted. Otherwise its problem would show up in the next case as well.
    for (const auto& c : cases) {
        if (c.removed) {
            folder.Remove(file(c.removed));
        }
        if (c.added) {
            folder.Level(c.added, "{}");
        }
        EXPECT_EQ(folder.Problems("main_levels"), c.problems) << c.what;
        if (c.removed) {
            folder.Level(c.removed, "{}");
        }
        if (c.added) {
            folder.Remove(file(c.added));
        }
    }
}

// The two generators with seed 7 are called for the same ids in the same order, so the comparison
// holds even if Generate carries state from one level to the next.
TEST(LevelGenerator, GivesTheSameBoardsAgainAndNeverRepeatsOne) {
    LevelGenerator first(7);
    LevelGenerator second(7);
    LevelGenerator other(8);
    std::set<std::string> boards;
    int differ = 0;
    for (int id = 51; id <= 450; ++id) {
        LevelSketch a = first.Generate(id);
        LevelSketch b = second.Generate(id);
        EXPECT_EQ(ToLevelJson(a, 20), ToLevelJson(b, 20)) << "level " << id;
        differ += ToLevelJson(a, 20) != ToLevelJson(other.Generate(id), 20) ? 1 : 0;
        // The key that stands for a board: its rows, each closed by a slash, then gravity, belts
        // and the number of portals. Boards that agree in all of these count as a repeat, even if
        // their portals differ otherwise.
        std::string board;
        for (const auto& row : a.rows) {
            board += row + "/";
        }
        board += std::to_string(a.gravity);
        for (const auto& belt : a.conveyors) {
            board += belt;
        }
        EXPECT_TRUE(boards.insert(board + std::to_string(a.portals.size())).second)
            << "level " << id << " repeats a board";
    }
    // 51 to 450 are 400 levels, so at least 391 must differ between seeds 7 and 8.
    EXPECT_GT(differ, 390);
}

TEST(LevelGenerator, KeepsTheDesignersRules) {
    LevelGenerator generator(1);
    LevelCheckFolder folder;
    std::vector<std::pair<std::string, std::string>> texts;
    // Every generated level, each with the first of its candidate boards.
    for (int id = 51; id <= LevelConstant::MaxLevelCount; ++id) {
        LevelSketch sketch = generator.Generate(id);
        folder.Level(id, ToLevelJson(sketch, 25));
        auto more = GuideTexts(sketch);
        // Gathered over the loop and written once below, because Texts replaces the file: a call
        // per level would leave only the last call's texts, and earlier tutorials would be
        // reported as missing theirs.
        texts.insert(texts.end(), more.begin(), more.end());
    }
    folder.Texts(texts);
    auto problems = folder.Problems();
    EXPECT_TRUE(problems.empty()) << problems.size()
                                  << " problems, first: " << (problems.empty() ? "" : problems.front());
}

// The kinds that arrive on drawn levels late in the game come back in the generated levels after them, each
// seen again within a few dozen levels, and none before its own level.
TEST(LevelGenerator, BringsTheLateKindsBackRegularly) {
    struct Late {
        const char* what;
        int intro;
        std::string chars;  // map characters that place it
    };
    const Late kinds[] = {{"juicers", 761, "%"},        {"tied buttons", 851, "&+"}, {"pokers", 941, "^`"},
                          {"carpet rolls", 1031, "~/"}, {"yo-yos", 1661, "()"},      {"clouds", 1751, "[]"}};
    // The largest allowed distance between sightings, in level numbers: seen on 800, a kind must
    // be back by 875.
    constexpr int kLongestAbsence = 75;
    LevelGenerator generator(1);
    std::map<std::string, std::vector<int>> seen;
    for (int id = 51; id <= LevelConstant::MaxLevelCount; ++id) {
        LevelSketch sketch = generator.Generate(id);
        for (const auto& kind : kinds) {
            bool placed = std::any_of(sketch.rows.begin(), sketch.rows.end(), [&](const std::string& row) {
                return row.find_first_of(kind.chars) != std::string::npos;
            });
            if (placed) {
                // Levels are visited in rising order, so each list is sorted: its front is the
                // first sighting, and neighbours give the gaps.
                seen[kind.what].push_back(id);
            }
        }
    }
    for (const auto& kind : kinds) {
        // A kind never placed gets an empty list here, and the assert below ends the test before
        // front() is called on it.
        const auto& ids = seen[kind.what];
        ASSERT_FALSE(ids.empty()) << kind.what;
        EXPECT_GE(ids.front(), kind.intro) << kind.what << " before its level";
        // Starting from the intro level makes the wait until the first sighting a gap too: juicers
        // first seen on 800 would give 800 - 761 = 39.
        int last = kind.intro;
        int longest = 0;
        for (int id : ids) {
            longest = std::max(longest, id - last);
            last = id;
        }
        // The stretch after the last sighting counts as well; without it a kind that vanished for
        // good would pass.
        longest = std::max(longest, LevelConstant::MaxLevelCount - last);
        EXPECT_LE(longest, kLongestAbsence) << kind.what << " seen on " << ids.size() << " levels";
    }
}

TEST(ForkMap, AnswersEveryIndexInItsPlaceWhateverTheWorkers) {
    // One worker, a few, and almost one per index. The square differs for each index, so an answer
    // in the wrong place shows.
    for (int jobs : {1, 3, 8}) {
        auto results = ForkMap(10, jobs, [](std::size_t i) { return std::to_string(i * i) + " done"; });
        ASSERT_EQ(results.size(), 10u);
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i], std::to_string(i * i) + " done") << "jobs " << jobs;
        }
    }
    EXPECT_TRUE(ForkMap(0, 4, [](std::size_t) { return std::string("x"); }).empty());
}

// A child that hangs (as a fork of a threaded sanitized process can, in the allocator) is stopped, and a new one
// answers the rest of its share: no index is lost and none is answered twice.
TEST(ForkMap, AHungWorkerIsReplacedAndItsShareStillAnswered) {
    // The file is the memory of the hang: the workers are forks, so a variable set in the one that
    // hangs would not be seen by its replacement. The path is built before forking and is the same
    // in all.
    auto marker = std::filesystem::temp_directory_path() / ("loftbook-forkmap-hang-" + std::to_string(::getpid()));
    // A file left under this name would make index 3 answer at once, and the test would pass
    // without any hang.
    std::filesystem::remove(marker);
    auto results = ForkMap(
        6, 2,
        [&](std::size_t i) {
            // The first worker to reach index 3 writes the marker and stops there; the one that
            // takes over finds it, skips the block and answers "3".
            if (i == 3 && !std::filesystem::exists(marker)) {
                std::ofstream(marker) << "hung once";
                // pause returns after a handled signal, so the loop is what keeps the worker hung.
                for (;;) {
                    ::pause();
                }
            }
            return std::to_string(i);
        },
        1);
    std::filesystem::remove(marker);
    ASSERT_EQ(results.size(), 6u);
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], std::to_string(i));
    }
}

TEST(HandLevels, TutorialsPlayThroughOnTheRealBoard) {
    for (const auto& sketch : HandLevels()) {
        auto guided = GuidedMoves(sketch);
        if (guided.empty()) {
            continue;
        }
        // The guided moves have to work whatever the seed, so each sketch is played with three.
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            BotGame game = BoardBot::Play(ToLevelJson(sketch, 30), seed, guided);
            EXPECT_TRUE(game.Problems.empty())
                << "level " << sketch.id << ": " << (game.Problems.empty() ? "" : game.Problems.front());
            EXPECT_FALSE(game.WonByGivenMoves) << "level " << sketch.id << " is won by its guided moves";
            // Each guided move must cost exactly one of the 30 moves: two of them leave 28.
            EXPECT_EQ(game.MovesLeftAfterGiven, 30 - static_cast<int>(guided.size())) << "level " << sketch.id;
        }
    }
}

}  // namespace
}  // namespace lb::dev
