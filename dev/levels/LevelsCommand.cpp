// `loftbook-dev levels`: makes the level files (the hand-drawn ones and the generated rest), sets their moves
// by play, and confirms the win rates on seeds the tuning did not use.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include "engine/core/SourceTree.h"

#include "engine/assets/Assets.h"
#include "levels/ForkPool.h"
#include "levels/HandLevels.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelPlot.h"
#include "levels/LevelRange.h"
#include "levels/LevelTuner.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

const std::string kSourceDir = ::lb::SourceTreeDir();
constexpr const char* kGuideTexts = "/assets/GuideText/GuideText-En.xml";
constexpr const char* kLevelPrefix = "Level_";
constexpr int kFirstLevelsBand = 20;  // levels up to here are held to the beginners' band
constexpr std::size_t kProgressEvery = 100;
constexpr int kCandidates = 5;
constexpr int kChallengeSets = 3;
constexpr int kChallengeLevels = 8;
// GenerateFor gets this plus the set's spread and the place in the ladder. Set 1 asks for 701 to
// 708, set 2 for 1101 to 1108 and set 3 for 1501 to 1508, so no two challenge boards share a
// number.
constexpr int kChallengeLike = 300;  // challenge boards are dressed like main levels from here
constexpr int kChallengeSpread = 400;
constexpr int kLogBoardMoves = 60;
constexpr int kLogBubbleY = -400;  // low, clear of the broken room's own button raised over the shade  // the log board
                                   // counts no moves; the bot still needs a bound
constexpr int kFewestMoves = 14;
// FeelsRight turns down a board tuned outside 14 to 42 moves, except on a bonus level.
constexpr int kMostMoves = 42;

// Work is spread over processes by index, so every hundredth index marks roughly where all of them are.
void ReportProgress(const char* title, std::size_t index, std::size_t count) {
    if (index % kProgressEvery == 0) {
        std::fprintf(stderr, "%s: %zu/%zu\n", title, index, count);
    }
}

std::string LevelPath(const std::string& folder, int id) {
    return folder + "/" + kLevelPrefix + std::to_string(id) + ".json";
}

// A file that cannot be opened reads as an empty string; no error is reported from here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Works in one pass over the input, so the ampersand of an entity it has just written is not
// escaped again. Quotes stay as they are, which is enough for text between tags but not for an
// attribute value.
std::string Escape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

// Puts the tutorial texts into the guide text file, in place of the level texts it held.
bool WriteGuideTexts(const std::vector<std::pair<std::string, std::string>>& texts, std::string& error) {
    std::string path = kSourceDir + kGuideTexts;
    std::istringstream in(ReadFile(path));
    std::string out;
    std::string line;
    bool wrote = false;
    // Appends all texts at the current end of the output and marks them as written, so that they
    // go in once however many old level lines follow.
    auto write = [&] {
        for (const auto& [key, text] : texts) {
            out += "    <string key=\"" + key + "\">" + Escape(text) + "</string>\n";
        }
        wrote = true;
    };
    // The level texts go where they stood, so that other features' texts keep their places.
    while (std::getline(in, line)) {
        // Old level texts are dropped line by line, which relies on each string element standing
        // on a line of its own. The first one dropped marks the place for the new block.
        if (line.find("key=\"Level_") != std::string::npos || line.find("key=\"SecretStory_") != std::string::npos) {
            if (!wrote) {
                write();
            }
            continue;
        }
        // A file that held no level texts yet gets them just before its closing tag.
        if (!wrote && line.find("</strings>") != std::string::npos) {
            write();
        }
        out += line + "\n";
    }
    return WriteFileAtomically(path, out, &error);
}

// The broken room's log board: a small board where logs fall in, with the tutorial the game needs before
// play starts.
LevelSketch BrokenRoomLevel() {
    LevelSketch sketch;
    sketch.id = 1;
    sketch.file = "BrokenRoomLevel/BrokenRoom.json";
    // Gives keys that start with SecretStory_, which WriteGuideTexts also replaces. With the
    // default key they would collide with those of main level 1.
    sketch.textKey = "SecretStory";
    sketch.idea = "the broken room's logs";
    sketch.band = Band::Relief;
    sketch.rows = {"ooooooo", "ooooooo", "owoooow", "ooooooo", "ooowooo", "ooooooo", "ooooooo"};
    sketch.spawnRules = {"1=500#4=12#2=8"};
    // A preset count: Tune plays with it and leaves it as it is.
    sketch.moves = kLogBoardMoves;
    sketch.guide = {Look({}, "Line up three logs to collect them. More tumble in from the top!", true)};
    sketch.guide.front().bubbleY = kLogBubbleY;
    return sketch;
}

// Each level's candidates, in order of preference: a hand-drawn level has one, a generated level a few
// boards, of which the tuner keeps the first whose moves feel right. A run up to the last level adds the challenge
// ladders and the broken room's log board.
std::vector<std::vector<LevelSketch>> Sketches(int first, int last, uint64_t generatorSeed) {
    std::map<int, const LevelSketch*> hand;
    for (const auto& sketch : HandLevels()) {
        // The map holds pointers into the list that HandLevels returns, so that list has to
        // outlive this loop.
        hand[sketch.id] = &sketch;
    }
    LevelGenerator generator(generatorSeed);
    std::vector<std::vector<LevelSketch>> sketches;
    // Starts at 1 even when the range starts later. The levels before it are generated and thrown
    // away, so the generator goes through the same calls for a level whatever range was asked for.
    for (int id = 1; id <= last; ++id) {
        std::vector<LevelSketch> options;
        if (hand.count(id)) {
            options.push_back(*hand[id]);
        } else {
            for (int salt = 0; salt < kCandidates; ++salt) {
                options.push_back(generator.Generate(id, salt));
            }
        }
        if (id >= first) {
            sketches.push_back(std::move(options));
        }
    }
    if (last != LevelConstant::MaxLevelCount) {
        return sketches;
    }
    static constexpr Band kLadder[kChallengeLevels] = {Band::Relief, Band::Normal, Band::Hard,   Band::Normal,
                                                       Band::Relief, Band::Hard,   Band::Normal, Band::SuperHard};
    for (int set = 1; set <= kChallengeSets; ++set) {
        for (int n = 1; n <= kChallengeLevels; ++n) {
            std::vector<LevelSketch> options;
            for (int salt = 0; salt < kCandidates; ++salt) {
                LevelSketch sketch =
                    generator.GenerateFor(kChallengeLike + set * kChallengeSpread + n, kLadder[n - 1], salt);
                // The id becomes the place in the ladder, which repeats in every set and also
                // matches a main level's id. Only the file name tells these levels apart.
                sketch.id = n;
                sketch.file = "ChallengeLevel_" + std::to_string(set) + "/Level_" + std::to_string(n) + ".json";
                options.push_back(std::move(sketch));
            }
            sketches.push_back(std::move(options));
        }
    }
    sketches.push_back({BrokenRoomLevel()});
    return sketches;
}

// Decides whether RunMake stops at a candidate. A problem or a stuck game rules out any board; a
// bonus level then passes at once, while the others also need a move count within the limits and a
// rate within their band.
bool FeelsRight(const LevelSketch& sketch, const TuneResult& result) {
    if (!result.problems.empty() || result.stuck > 0) {
        return false;
    }
    auto [low, high] = BandRange(sketch.band);
    return sketch.band == Band::Bonus ||
           (result.moves >= kFewestMoves && result.moves <= kMostMoves && result.rate >= low && result.rate <= high);
}

// Builds all candidates, tunes them in worker processes, then writes the files and the tutorial
// texts in the parent. Returns 2 for a bad range, 1 when there was a problem or a stuck game, and
// 0 otherwise.
int RunMake(std::vector<std::string> args) {
    CLI::App app("Makes the level files and sets their moves by play", "loftbook-dev levels make");
    std::string range = "1-" + std::to_string(LevelConstant::MaxLevelCount);
    TuneOptions options;
    uint64_t generatorSeed = 1;
    std::string out = kSourceDir + "/assets/Configs/Levels";
    app.add_option("levels", range, "FIRST[-LAST]");
    app.add_option("--runs", options.runs, "tuning games per level");
    app.add_option("--seed", options.seed, "first seed of the tuning games");
    app.add_option("--generator-seed", generatorSeed, "seed of the generated boards");
    app.add_option("--out", out, "folder of the level files");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    int first = 0;
    int last = 0;
    if (!ParseLevelRange(range, first, last)) {
        std::fprintf(stderr, "levels make: levels are FIRST or FIRST-LAST\n");
        return 2;
    }
    // Built before the work is split, so that an index means the same list of candidates in a
    // worker and in the parent.
    std::vector<std::vector<LevelSketch>> candidates = Sketches(first, last, generatorSeed);
    // What a worker changes in memory stays in the worker. The returned string is the only way
    // back, so it carries both the choice and the result.
    std::vector<std::string> lines = ForkMap(candidates.size(), WorkerCount(), [&](std::size_t i) {
        ReportProgress("levels", i, candidates.size());
        TuneResult best;
        std::size_t chosen = 0;
        for (std::size_t k = 0; k < candidates[i].size(); ++k) {
            TuneResult result = Tune(candidates[i][k], options);
            // The first candidate is taken in any case and a later one only if it feels right.
            // When none does, the first, the preferred one, stays.
            if (k == 0 || FeelsRight(candidates[i][k], result)) {
                best = std::move(result);
                chosen = k;
            }
            // Stops at the first good board, which saves the games of the remaining candidates.
            if (FeelsRight(candidates[i][k], best)) {
                break;
            }
        }
        // The candidate's index goes in front of the encoded fields, as in "2", a tab, then the
        // moves. The parent cuts it off again before decoding.
        return std::to_string(chosen) + "\t" + EncodeTuneResult(best);
    });
    std::vector<LevelSketch> sketches;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // strtoul stops at the tab. An empty line gives 0, the first candidate, and the upper
        // bound keeps any number inside the list, which Sketches never leaves empty.
        std::size_t chosen =
            std::min<std::size_t>(std::strtoul(lines[i].c_str(), nullptr, 10), candidates[i].size() - 1);
        sketches.push_back(candidates[i][chosen]);
        auto tab = lines[i].find('\t');
        // A line without a tab becomes empty, and DecodeTuneResult then reports that the worker
        // gave no result.
        lines[i] = tab == std::string::npos ? std::string() : lines[i].substr(tab + 1);
    }
    int problems = 0;
    int written = 0;
    int stuck = 0;
    for (std::size_t i = 0; i < sketches.size(); ++i) {
        const LevelSketch& sketch = sketches[i];
        TuneResult result = DecodeTuneResult(lines[i]);
        for (const auto& problem : result.problems) {
            std::fprintf(stderr, "level %d: %s\n", sketch.id, problem.c_str());
        }
        problems += static_cast<int>(result.problems.size());
        stuck += result.stuck;
        std::string error;
        // A sketch's own file name is relative to the output folder and may name a subfolder such
        // as ChallengeLevel_1, so the parent folder is created first.
        std::string path = sketch.file.empty() ? LevelPath(out, sketch.id) : out + "/" + sketch.file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // Without JSON nothing is written, and a level file from an earlier run stays as it was.
        if (!result.json.empty() && WriteFileAtomically(path, result.json + "\n", &error)) {
            ++written;
        } else {
            std::fprintf(stderr, "level %d: not written %s\n", sketch.id, error.c_str());
            ++problems;
        }
        std::printf("level=%s band=%s moves=%d rate=%.2f idea=\"%s\"\n",
                    sketch.file.empty() ? std::to_string(sketch.id).c_str() : sketch.file.c_str(),
                    BandName(sketch.band), result.moves, result.rate, sketch.idea.c_str());
    }
    // Every candidate's texts of every level, whatever the range made: the chosen board of a level may carry a
    // tutorial that the first lacks, and the levels outside the range keep theirs.
    std::vector<std::pair<std::string, std::string>> texts;
    std::set<std::string> keys;
    // Uses the same generator seed as the boards above; with another one the texts could belong to
    // boards that were not made.
    for (const auto& options : Sketches(1, LevelConstant::MaxLevelCount, generatorSeed)) {
        for (const auto& option : options) {
            for (auto& [key, text] : GuideTexts(option)) {
                // Candidates of one level can share a key. The text met first wins, which is that
                // of the earlier candidate.
                if (keys.insert(key).second) {
                    texts.emplace_back(key, text);
                }
            }
        }
    }
    std::string error;
    if (!WriteGuideTexts(texts, error)) {
        std::fprintf(stderr, "guide texts not written: %s\n", error.c_str());
        ++problems;
    }
    std::printf("levels=%zu written=%d stuck=%d problems=%d\n", sketches.size(), written, stuck, problems);
    return problems == 0 && stuck == 0 ? 0 : 1;
}

// The guided swaps of a level file's tutorial, which a player makes first.
std::vector<BotMove> GuidedMoves(const std::string& text) {
    // The id passed here does not matter, since only the guide steps are read from this object.
    LevelCfg level(1, text, LevelType::Main);
    std::vector<BotMove> moves;
    if (!level.GuideCfg()) {
        return moves;
    }
    for (const auto& [id, stepCfg] : level.GuideCfg()->GuideStepCfgs) {
        const GuideStepCfg& step = *stepCfg;
        // A step with fewer than two touch tiles is a tap or a plain text and gives the bot no
        // swap.
        if (step.TouchTiles.size() >= 2) {
            moves.push_back(
                {step.TouchTiles[0].Row, step.TouchTiles[0].Col, step.TouchTiles[1].Row, step.TouchTiles[1].Col});
        }
    }
    return moves;
}

// The band a committed level is held to, from what its file says.
Band BandOf(int id, const LevelCfg& level) {
    // Asked first, so a bonus level stays one whatever difficulty its file names.
    if (level.GoalCfg()->IsBonusLevel()) {
        return Band::Bonus;
    }
    if (level.LevelDifficulty == LevelDifficulty::Hard) {
        return Band::Hard;
    }
    if (level.LevelDifficulty == LevelDifficulty::SuperHard) {
        return Band::SuperHard;
    }
    // Level 20 still gives Tutorial and level 21 gives Normal. The file has no mark from which
    // Relief could be told here.
    return id <= kFirstLevelsBand ? Band::Tutorial : Band::Normal;
}

// Plays the stored level files without changing them and prints how each win rate lies against its
// band. Workers play the games and return three counts for each level; the parent turns them into
// rates, rows and totals.
int RunConfirm(std::vector<std::string> args) {
    CLI::App app("Plays the level files on fresh seeds and compares each win rate with its band",
                 "loftbook-dev levels confirm");
    std::string range = "1-" + std::to_string(LevelConstant::MaxLevelCount);
    int runs = 40;
    // The tuner's defaults use seeds 1 to 60 and these use 1001 to 1040, so the two do not
    // overlap. Other values for the seed or the runs have to keep them apart.
    uint64_t seed = 1001;
    std::string csv;
    app.add_option("levels", range, "FIRST[-LAST]");
    app.add_option("--runs", runs, "games per level");
    app.add_option("--seed", seed, "first seed");
    app.add_option("--csv", csv, "write id,band,moves,rate rows here");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    int first = 0;
    int last = 0;
    if (!ParseLevelRange(range, first, last)) {
        std::fprintf(stderr, "levels confirm: levels are FIRST or FIRST-LAST\n");
        return 2;
    }
    ToolAssets tool;
    std::vector<std::string> texts;
    for (int id = first; id <= last; ++id) {
        // A file that cannot be loaded becomes an empty text. It keeps its place in the list,
        // because the index gives the level id, and is reported as missing below.
        texts.push_back(tool.Get()
                            .LoadText("Configs/Levels/" + std::string(kLevelPrefix) + std::to_string(id) + ".json")
                            .value_or(""));
    }
    std::vector<std::string> lines = ForkMap(texts.size(), WorkerCount(), [&](std::size_t i) {
        ReportProgress("confirm", i, texts.size());
        int won = 0;
        int stuck = 0;
        int problems = 0;
        std::vector<BotMove> guided = texts[i].empty() ? std::vector<BotMove>{} : GuidedMoves(texts[i]);
        for (int run = 0; run < runs && !texts[i].empty(); ++run) {
            BotGame game = BoardBot::Play(texts[i], seed + static_cast<uint64_t>(run), guided);
            won += game.Won ? 1 : 0;
            stuck += game.Stuck ? 1 : 0;
            problems += static_cast<int>(game.Problems.size());
        }
        // Won, stuck and problems, in the order in which the parent reads them back.
        return std::to_string(won) + " " + std::to_string(stuck) + " " + std::to_string(problems);
    });
    int inBand = 0;
    int banded = 0;
    int problems = 0;
    int stuck = 0;
    std::string rows = "id,band,moves,rate\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int id = first + static_cast<int>(i);
        if (texts[i].empty()) {
            std::printf("level=%d missing\n", id);
            ++problems;
            continue;
        }
        LevelCfg level(id, texts[i], LevelType::Main);
        int won = 0;
        int levelStuck = 0;
        int levelProblems = 0;
        std::istringstream(lines[i]) >> won >> levelStuck >> levelProblems;
        double rate = runs > 0 ? static_cast<double>(won) / runs : 0.0;
        Band band = BandOf(id, level);
        auto [low, high] = BandRange(band);
        // The small margin keeps a rate that lies exactly on the band's edge from falling out
        // through rounding.
        bool ok = rate >= low - 1e-9 && rate <= high + 1e-9;
        // Bonus levels are printed but do not count towards the share in band.
        if (band != Band::Bonus) {
            ++banded;
            inBand += ok ? 1 : 0;
        }
        stuck += levelStuck;
        problems += levelProblems;
        std::printf("level=%d band=%s moves=%d rate=%.2f %s%s\n", id, BandName(band), level.Moves, rate,
                    ok ? "in" : "OUT", levelProblems > 0 ? (" problems=" + std::to_string(levelProblems)).c_str() : "");
        char row[96];
        // snprintf cuts a row that is too long instead of writing past the buffer.
        std::snprintf(row, sizeof row, "%d,%s,%d,%.3f\n", id, BandName(band), level.Moves, rate);
        rows += row;
    }
    std::string error;
    if (!csv.empty() && !WriteFileAtomically(csv, rows, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        ++problems;
    }
    problems += tool.Problems();
    // With no banded level in the range the share is 1, not a division by zero.
    double share = banded > 0 ? static_cast<double>(inBand) / banded : 1.0;
    std::printf("levels=%zu in_band=%d share=%.3f stuck=%d problems=%d\n", texts.size(), inBand, share, stuck,
                problems);
    // Rates outside their band do not change the exit code; only problems and stuck games do.
    return problems == 0 && stuck == 0 ? 0 : 1;
}

int RunLevels(std::vector<std::string> args) {
    if (args.empty()) {
        std::fprintf(stderr,
                     "levels: make [FIRST-LAST] [--runs N] [--seed N] [--generator-seed N] [--out DIR]\n"
                     "        confirm [FIRST-LAST] [--runs N] [--seed N] [--csv FILE]\n"
                     "        plot CSV PNG\n");
        return 2;
    }
    // The step's name is taken off before the rest goes to that step's own option parser. A
    // missing or unknown name returns 2, like a bad range.
    std::string sub = args.front();
    args.erase(args.begin());
    if (sub == "make") {
        return RunMake(std::move(args));
    }
    if (sub == "confirm") {
        return RunConfirm(std::move(args));
    }
    if (sub == "plot") {
        return RunPlot(std::move(args));
    }
    std::fprintf(stderr, "levels: unknown step %s\n", sub.c_str());
    return 2;
}

// An object at namespace scope, so the command is registered during static initialization and main
// can look it up by name.
const CommandRegistrar kLevels("levels",
                               "makes, tunes and confirms the level files (last line: levels= written= problems=)",
                               RunLevels);

}  // namespace
}  // namespace lb::dev
