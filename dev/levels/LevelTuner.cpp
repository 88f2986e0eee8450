/*
 * Lets the bot play a level sketch on consecutive seeds and turns the outcome into a move count, a
 * win rate and the level's JSON. Tune notes how many moves each win took, sorts these numbers and
 * takes the one at the band's target share; it then counts the rate from the same games.
 * EncodeTuneResult and DecodeTuneResult carry the result over a process boundary as one
 * tab-separated text, so their field order must match, with the JSON last.
 */
#include "levels/LevelTuner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <sstream>

namespace lb::dev {
namespace {

constexpr int kOpenMoves = 120;
constexpr int kMinMoves = 5;
constexpr char kField = '\t';
constexpr char kItem = '\x1f';

}  // namespace

TuneResult Tune(const LevelSketch& sketch, const TuneOptions& options) {
    TuneResult result;
    std::vector<BotMove> guided = GuidedMoves(sketch);
    int guidedCount = static_cast<int>(guided.size());
    // A preset count skips the search below and is also the count the games are played with. A
    // bonus level without one gets kMinMoves.
    if (sketch.band == Band::Bonus || sketch.moves > 0) {
        result.moves = sketch.moves > 0 ? sketch.moves : kMinMoves;
    }
    std::string open = ToLevelJson(sketch, result.moves > 0 ? result.moves : kOpenMoves);
    std::vector<int> needed;
    int firstWin = INT_MAX;
    for (int run = 0; run < options.runs; ++run) {
        BotGame game = BoardBot::Play(open, options.seed + static_cast<uint64_t>(run), guided);
        result.stuck += game.Stuck ? 1 : 0;
        for (const auto& problem : game.Problems) {
            result.problems.push_back("seed " + std::to_string(options.seed + static_cast<uint64_t>(run)) + ": " +
                                      problem);
        }
        if (game.WonByGivenMoves) {
            result.problems.push_back("a guided move wins the level");
        }
        // A loss counts as INT_MAX, so it sorts behind every win.
        int need = game.Won ? game.MovesUsed : INT_MAX;
        needed.push_back(need);
        if (run < options.mustWinRuns) {
            firstWin = std::min(firstWin, need);
        }
    }
    std::vector<int> sorted = needed;
    std::sort(sorted.begin(), sorted.end());
    if (result.moves == 0) {
        // With 60 runs and a target of 0.5, k is 30, and the 30th smallest need is the fewest
        // moves that win 30 games.
        auto k = static_cast<std::size_t>(std::ceil(TargetWinRate(sketch.band) * options.runs));
        k = std::clamp<std::size_t>(k, 1, sorted.size());
        int moves = sorted[k - 1];
        if (moves == INT_MAX) {
            // Too few games were won to reach the target share, so the quickest win among the
            // first mustWinRuns seeds decides.
            moves = firstWin;
        }
        if (moves == INT_MAX) {
            result.problems.push_back("the bot never wins it");
            moves = kOpenMoves;
        }
        // The player keeps at least one move of their own after the guided swaps.
        result.moves = std::max({moves, kMinMoves, guidedCount + 1});
    }
    int won = 0;
    for (int need : needed) {
        won += need <= result.moves ? 1 : 0;
    }
    result.rate = options.runs > 0 ? static_cast<double>(won) / options.runs : 0.0;
    result.json = ToLevelJson(sketch, result.moves);
    return result;
}

std::string EncodeTuneResult(const TuneResult& result) {
    std::ostringstream out;
    out << result.moves << kField << result.rate << kField << result.stuck << kField;
    for (std::size_t i = 0; i < result.problems.size(); ++i) {
        out << (i ? std::string(1, kItem) : "") << result.problems[i];
    }
    out << kField << result.json;
    return out.str();
}

TuneResult DecodeTuneResult(const std::string& line) {
    TuneResult result;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        auto tab = line.find(kField, start);
        if (tab == std::string::npos) {
            result.problems.push_back("the worker gave no result");
            return result;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    result.moves = std::stoi(fields[0]);
    result.rate = std::stod(fields[1]);
    result.stuck = std::stoi(fields[2]);
    std::stringstream problems(fields[3]);
    std::string item;
    while (std::getline(problems, item, kItem)) {
        if (!item.empty()) {
            result.problems.push_back(item);
        }
    }
    // The rest after the fourth tab is taken whole, so the JSON needs no escaping.
    result.json = line.substr(start);
    return result;
}

}  // namespace lb::dev
