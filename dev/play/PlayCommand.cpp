// `loftbook-dev play`: the bot plays levels on the real board and checks its invariants at each settling:
// the shipped levels, the small level of each kind, or random mixtures of all kinds.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include "engine/core/SourceTree.h"

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "levels/ForkPool.h"
#include "levels/LevelRange.h"
#include "play/MixtureLevels.h"
#include "puzzle/play/controller/BoardBot.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

// One level to play: how its row names it, its text, and the seed of its first game.
struct PlayEntry {
    // Names the entry's printed row and also feeds the hash in PlayGames that picks which games
    // leave early, so changing a label changes those games.
    std::string Label;
    std::string Text;
    // Game k of the entry plays with Seed + k. KindEntries leaves the default of 1 and RunPlay
    // then puts the --seed value in.
    uint64_t Seed = 1;
};

// The sums over all runs of one entry. PlayGames writes them as text in a child process and
// RunPlay reads them back by position, so both must keep the same field order.
struct Tally {
    int Won = 0;
    int Stuck = 0;
    int Problems = 0;
    int Moves = 0;
    int Left = 0;
    double Seconds = 0.0;
};

// A file that cannot be opened gives an empty string, which RunPlay later prints as "missing" and
// counts as a problem.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The splitmix64 mixing step: neighbouring inputs, such as seeds 1 and 2, come out as unrelated
// values.
uint64_t Hash(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// The move in which the game of this key (the level's and the seed's) leaves the level, or 0 when it plays to
// the end: a `share` of the games leave, in one of their first moves.
int LeaveInMove(uint64_t key, double share) {
    uint64_t hash = Hash(key);
    // The hash falls in one of 10000 slots and the lowest ones leave: with a share of 0.25, slots
    // 0 to 2499 leave and 2500 to 9999 play on. A share of 0 lets no game leave, a share of 1
    // makes every game leave.
    if (static_cast<double>(hash % 10000) >= share * 10000.0) {
        return 0;
    }
    // Shifting by 20 draws the move from higher bits than the slot test leans on; the result is 1
    // to 6, so it cannot be mistaken for the 0 of a full game.
    return 1 + static_cast<int>((hash >> 20) % 6);
}

// With the error code passed in, a folder that cannot be opened yields an empty list instead of an
// exception, and RunPlay turns that into exit code 2.
std::vector<PlayEntry> KindEntries(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(dir, error)) {
        if (file.path().extension() == ".json") {
            files.push_back(file.path());
        }
    }
    // Directory order is unspecified; sorting keeps the rows in the same order from run to run.
    std::sort(files.begin(), files.end());
    std::vector<PlayEntry> entries;
    for (const auto& file : files) {
        entries.push_back({"kind=" + file.stem().string(), ReadFile(file.string())});
    }
    return entries;
}

// Mixture i is made from seed + i, and that sum is also the seed of its first game. So mixture 7
// of a long run can be replayed alone with --mix 1 --seed 7, given the same --mix-size. A count of
// 0 gives an empty list, which lets RunPlay call this unconditionally.
std::vector<PlayEntry> MixtureEntries(int count, uint64_t seed, int fewest, int most, const std::string& dump) {
    std::vector<PlayEntry> entries;
    for (int i = 0; i < count; ++i) {
        uint64_t mixSeed = seed + static_cast<uint64_t>(i);
        MixtureLevel level = MakeMixtureLevel(mixSeed, {}, fewest, most);
        std::string kinds;
        for (const auto& kind : level.Kinds) {
            kinds += (kinds.empty() ? "" : "+") + kind;
        }
        entries.push_back({"mix=" + std::to_string(mixSeed) + " kinds=" + kinds, level.Json, mixSeed});
        if (!dump.empty()) {
            std::filesystem::create_directories(dump);
            std::ofstream(dump + "/mix_" + std::to_string(mixSeed) + ".json") << level.Json << '\n';
        }
    }
    return entries;
}

// Runs inside a forked child, so the returned row is all that reaches RunPlay's totals; the trace
// and the problems go straight to standard error. An empty text plays no game and returns a row of
// zeros.
std::string PlayGames(const PlayEntry& entry, int runs, double leaveShare, bool trace) {
    Tally tally;
    for (int run = 0; run < runs && !entry.Text.empty(); ++run) {
        uint64_t seed = entry.Seed + static_cast<uint64_t>(run);
        // The label's hash is mixed into the key so that levels sharing a seed do not all leave in
        // the same run or the same move.
        BotGame game =
            BoardBot::Play(entry.Text, seed, {}, LeaveInMove(std::hash<std::string>{}(entry.Label) ^ seed, leaveShare));
        tally.Seconds += game.GameSeconds;
        if (trace) {
            std::fprintf(stderr, "%s seed=%llu won=%d failed=%d stuck=%d left=%d moves=%d settles=%d seconds=%.1f\n",
                         entry.Label.c_str(), static_cast<unsigned long long>(seed), game.Won, game.Failed, game.Stuck,
                         game.Left, game.MovesUsed, game.Settles, game.GameSeconds);
        }
        tally.Won += game.Won ? 1 : 0;
        tally.Stuck += game.Stuck ? 1 : 0;
        tally.Left += game.Left ? 1 : 0;
        tally.Problems += static_cast<int>(game.Problems.size());
        tally.Moves += game.MovesUsed;
        for (const auto& problem : game.Problems) {
            std::fprintf(stderr, "%s seed %llu: %s\n", entry.Label.c_str(), static_cast<unsigned long long>(seed),
                         problem.c_str());
        }
    }
    // Numbers parted by single spaces, in the order RunPlay extracts them. The last one is this
    // process's CPU clock so far, which also covers earlier entries played by the same worker.
    std::ostringstream row;
    row << tally.Won << ' ' << tally.Stuck << ' ' << tally.Problems << ' ' << tally.Moves << ' ' << tally.Left << ' '
        << tally.Seconds << ' ' << std::clock();
    return row.str();
}

// Returns 0 when no game got stuck and no problem was found, 1 when either happened, and 2 for
// arguments it cannot use.
int RunPlay(std::vector<std::string> args) {
    CLI::App app("The bot plays levels on the real board, checking its invariants at each settling",
                 "loftbook-dev play");
    std::string range;
    int runs = 1;
    uint64_t seed = 1;
    std::string file;
    bool kinds = false;
    std::string dir = std::string(::lb::SourceTreeDir()) + "/tests/data/kinds";
    int mixtures = 0;
    double leaveShare = 0.0;
    bool trace = false;
    std::string dump;
    std::string mixSize = "2-5";
    app.add_option("levels", range, "FIRST[-LAST], or all for every main level");
    app.add_option("--runs", runs, "games per level");
    app.add_option("--seed", seed, "first seed; game k of a level uses seed + k, mixture k is made from seed + k");
    app.add_option("--file", file, "play this level file in place of the committed ones");
    app.add_flag("--kinds", kinds, "play every kind level of --dir");
    app.add_option("--dir", dir, "the folder of kind levels");
    app.add_option("--mix", mixtures, "play this many random mixtures of all kinds");
    app.add_option("--leave-at", leaveShare, "the share of games (0 to 1) that leave the level mid-move");
    app.add_option("--mix-size", mixSize, "FEWEST-MOST kinds in a mixture (2-5)");
    app.add_option("--dump", dump, "write each mixture's level file into this folder (mix_SEED.json)");
    app.add_flag("--trace", trace, "a line for every game on standard error");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    std::vector<PlayEntry> entries;
    ToolAssets tool;
    if (!range.empty()) {
        int first = 0;
        int last = 0;
        if (!ParseLevelRange(range, first, last)) {
            std::fprintf(stderr, "play: levels are FIRST or FIRST-LAST\n");
            return 2;
        }
        for (int id = first; id <= last; ++id) {
            const std::string address = "Configs/Levels/Level_" + std::to_string(id) + ".json";
            // With --file, every id of the range plays that same text, and the check for a
            // committed level file below is skipped.
            std::string text = !file.empty() ? ReadFile(file) : tool.Get().LoadText(address).value_or("");
            if (file.empty() && !tool.Get().Exists(address)) {
                // The game would play an empty stand-in board; here a level without its file is a fault.
                Diagnostics::Report(ProblemKind::MissingAsset, address, "no level file");
                continue;
            }
            entries.push_back({"level=" + std::to_string(id), std::move(text), seed});
        }
    }
    if (kinds) {
        auto found = KindEntries(dir);
        if (found.empty()) {
            std::fprintf(stderr, "play: no kind levels in %s\n", dir.c_str());
            return 2;
        }
        for (auto& entry : found) {
            entry.Seed = seed;
            entries.push_back(std::move(entry));
        }
    }
    // Parsed even when no mixture is asked for, so a malformed --mix-size ends the command in any
    // case.
    int fewest = 0;
    int most = 0;
    if (!ParseLevelRange(mixSize, fewest, most)) {
        std::fprintf(stderr, "play: --mix-size is FEWEST-MOST\n");
        return 2;
    }
    for (auto& entry : MixtureEntries(mixtures, seed, fewest, most, dump)) {
        entries.push_back(std::move(entry));
    }
    if (entries.empty()) {
        std::fprintf(stderr, "play: name levels FIRST[-LAST], --kinds or --mix N\n");
        return 2;
    }
    // Taken after the entries are built, so the speedup leaves out the time spent loading levels
    // and making mixtures.
    std::clock_t started = std::clock();
    Progress progress("play", entries.size());
    // Levels are played side by side in child processes (games share the registered world).
    std::vector<std::string> rows = ForkMap(
        entries.size(), WorkerCount(), [&](std::size_t i) { return PlayGames(entries[i], runs, leaveShare, trace); });
    int levels = 0;
    int games = 0;
    int won = 0;
    int stuck = 0;
    int problems = 0;
    int left = 0;
    double gameSeconds = 0.0;
    // The CPU sum below takes entry i to have run in worker i % workers: with 4 workers, entries
    // 1, 5 and 9 share slot 1. There is at least one slot and never more than there are entries.
    std::size_t workers =
        std::max<std::size_t>(1, std::min<std::size_t>(static_cast<std::size_t>(WorkerCount()), entries.size()));
    std::vector<double> workerCpu(workers, 0.0);  // a forked worker's clock starts at 0
    for (std::size_t i = 0; i < entries.size(); ++i) {
        progress.Step(entries[i].Label);
        if (entries[i].Text.empty()) {
            std::printf("%s missing\n", entries[i].Label.c_str());
            // A missing level makes the command fail, but it is left out of the level and game
            // counts.
            ++problems;
            continue;
        }
        ++levels;
        games += runs;
        Tally tally;
        long clock = 0;
        std::istringstream(rows[i]) >> tally.Won >> tally.Stuck >> tally.Problems >> tally.Moves >> tally.Left >>
            tally.Seconds >> clock;
        // PlayGames never returns an empty row, so an empty one means no result came back for this
        // entry. The tally is still all zeros then, and the loss counts as one problem.
        if (rows[i].empty()) {
            ++tally.Problems;
        }
        gameSeconds += tally.Seconds;
        // The clock grows over a worker's life, so its largest reading is the worker's total:
        // readings of 2, 5 and 9 seconds mean 9, not 16.
        workerCpu[i % workers] = std::max(workerCpu[i % workers], static_cast<double>(clock));
        std::printf("%s runs=%d won=%d stuck=%d problems=%d moves=%d left=%d\n", entries[i].Label.c_str(), runs,
                    tally.Won, tally.Stuck, tally.Problems, tally.Moves, tally.Left);
        // Counts levels won at least once, while stuck and left count games: three wins in five
        // runs add 1 here.
        won += tally.Won > 0 ? 1 : 0;
        stuck += tally.Stuck;
        problems += tally.Problems;
        left += tally.Left;
    }
    // The parent's own CPU time; the time of the forked workers is added from their rows.
    double cpu = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;
    for (double clocks : workerCpu) {
        cpu += clocks / CLOCKS_PER_SEC;
    }
    problems += tool.Problems();
    // The speedup is game seconds per CPU second over all processes: 600 game seconds played in 4
    // CPU seconds print 150.
    std::printf("levels=%d games=%d won=%d stuck=%d problems=%d left=%d speedup=%.0f\n", levels, games, won, stuck,
                problems, left, cpu > 0.0 ? gameSeconds / cpu : 0.0);
    return problems == 0 && stuck == 0 ? 0 : 1;
}

const CommandRegistrar kPlay("play",
                             "the bot plays levels, kind levels or mixtures (last line: levels= games= won= stuck= "
                             "problems= left= speedup=)",
                             RunPlay);

}  // namespace
}  // namespace lb::dev
