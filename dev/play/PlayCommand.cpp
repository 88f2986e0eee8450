// `loftbook-dev play`: the bot plays levels on the real board and checks its invariants at each settling.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "levels/ForkPool.h"
#include "levels/LevelRange.h"
#include "puzzle/play/controller/BoardBot.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

int RunPlay(std::vector<std::string> args) {
    CLI::App app("The bot plays levels on the real board, checking its invariants at each settling",
                 "loftbook-dev play");
    std::string range;
    int runs = 1;
    uint64_t seed = 1;
    std::string file;
    app.add_option("levels", range, "FIRST[-LAST]")->required();
    app.add_option("--runs", runs, "games per level");
    app.add_option("--seed", seed, "first seed; game k of a level uses seed + k");
    app.add_option("--file", file, "play this level file in place of the committed ones");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    int first = 0;
    int last = 0;
    if (!ParseLevelRange(range, first, last)) {
        std::fprintf(stderr, "play: levels are FIRST or FIRST-LAST\n");
        return 2;
    }
    ToolAssets tool;
    std::vector<std::string> texts;
    for (int id = first; id <= last; ++id) {
        std::string text;
        if (!file.empty()) {
            std::ifstream in(file);
            std::stringstream buffer;
            buffer << in.rdbuf();
            text = buffer.str();
        } else if (auto loaded = tool.Get().LoadText("Configs/Levels/Level_" + std::to_string(id) + ".json")) {
            text = *loaded;
        }
        texts.push_back(std::move(text));
    }
    std::clock_t started = std::clock();
    Progress progress("play", texts.size());
    // Levels are played side by side in child processes (games share the registered world).
    std::vector<std::string> rows = ForkMap(texts.size(), WorkerCount(), [&](std::size_t i) {
        int id = first + static_cast<int>(i);
        int levelWon = 0;
        int levelStuck = 0;
        int levelProblems = 0;
        int moves = 0;
        double seconds = 0.0;
        for (int run = 0; run < runs && !texts[i].empty(); ++run) {
            BotGame game = BoardBot::Play(texts[i], seed + static_cast<uint64_t>(run));
            seconds += game.GameSeconds;
            levelWon += game.Won ? 1 : 0;
            levelStuck += game.Stuck ? 1 : 0;
            levelProblems += static_cast<int>(game.Problems.size());
            moves += game.MovesUsed;
            for (const auto& problem : game.Problems) {
                std::fprintf(stderr, "level %d seed %llu: %s\n", id,
                             static_cast<unsigned long long>(seed + static_cast<uint64_t>(run)), problem.c_str());
            }
        }
        std::ostringstream row;
        row << levelWon << ' ' << levelStuck << ' ' << levelProblems << ' ' << moves << ' ' << seconds << ' '
            << std::clock();
        return row.str();
    });
    int levels = 0;
    int won = 0;
    int stuck = 0;
    int problems = 0;
    double gameSeconds = 0.0;
    std::size_t workers =
        std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(WorkerCount()), texts.size()));
    std::vector<double> workerCpu(workers, 0.0);  // a forked worker's clock starts at 0
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int id = first + static_cast<int>(i);
        progress.Step(std::to_string(id));
        if (texts[i].empty()) {
            std::printf("level=%d missing\n", id);
            ++problems;
            continue;
        }
        ++levels;
        int levelWon = 0;
        int levelStuck = 0;
        int levelProblems = 0;
        int moves = 0;
        double seconds = 0.0;
        long clock = 0;
        std::istringstream(rows[i]) >> levelWon >> levelStuck >> levelProblems >> moves >> seconds >> clock;
        if (rows[i].empty()) {
            ++levelProblems;
        }
        gameSeconds += seconds;
        workerCpu[i % workers] = std::max(workerCpu[i % workers], static_cast<double>(clock));
        std::printf("level=%d runs=%d won=%d stuck=%d problems=%d moves=%d\n", id, runs, levelWon, levelStuck,
                    levelProblems, moves);
        won += levelWon > 0 ? 1 : 0;
        stuck += levelStuck;
        problems += levelProblems;
    }
    double cpu = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    for (double clocks : workerCpu) {
        cpu += clocks / CLOCKS_PER_SEC;
    }
    problems += tool.Problems();
    std::printf("levels=%d won=%d stuck=%d problems=%d speedup=%.0f\n", levels, won, stuck, problems,
                cpu > 0.0 ? gameSeconds / cpu : 0.0);
    return problems == 0 && stuck == 0 ? 0 : 1;
}

const CommandRegistrar kPlay("play", "the bot plays levels (last line: levels= won= stuck= problems= speedup=)",
                             RunPlay);

}  // namespace
}  // namespace lb::dev
