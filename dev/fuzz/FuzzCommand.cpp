// `loftbook-dev fuzz [--only NAME] [--runs N | --seconds S] [--seed N]`: each reader of outside bytes (the save,
// the level files, the text files, the designers' workbooks) is fed mutations of the game's own files: bytes flipped,
// cut, repeated and spliced, tokens at the edges of numbers and markup put in. Inputs a reader accepts join the corpus,
// so the mutations reach past the first check. A crash or a sanitizer finding ends the run with the input written to
// `fuzz-<target>-crash.bin` in the working folder; the seed and a run count replay it exactly.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "fuzz/FuzzTargets.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define LOFTBOOK_FUZZ_DEATH_CALLBACK 1
#endif

namespace lb::dev {
namespace {

constexpr size_t kMaxInput = 1 << 18;
constexpr size_t kMaxCorpus = 512;

// The input under test and where to keep it if the process dies on it (read by the sanitizer's last call).
struct Current {
    std::string target;
    std::string input;
};
Current* gCurrent = nullptr;  // the running command's, for the death callback only

void KeepCurrent() {
    if (!gCurrent) {
        return;
    }
    const std::string path = "fuzz-" + gCurrent->target + "-crash.bin";
    std::ofstream(path, std::ios::binary) << gCurrent->input;
    std::fprintf(stderr, "fuzz: the input is in %s\n", path.c_str());
}

class Mutator {
  public:
    Mutator(unsigned seed, const std::vector<std::string>& tokens) : _random(seed), _tokens(tokens) {}

    std::string Mutate(const std::vector<std::string>& corpus) {
        std::string input = corpus[Below(corpus.size())];
        const int steps = 1 + static_cast<int>(Below(6));
        for (int i = 0; i < steps; ++i) {
            Step(input, corpus);
        }
        if (input.size() > kMaxInput) {
            input.resize(kMaxInput);
        }
        return input;
    }

  private:
    size_t Below(size_t n) { return n == 0 ? 0 : _random() % n; }

    void Step(std::string& s, const std::vector<std::string>& corpus) {
        const size_t at = Below(s.size() + 1);
        switch (Below(9)) {
            case 0:  // one bit
                if (!s.empty()) {
                    s[Below(s.size())] ^= static_cast<char>(1 << Below(8));
                }
                break;
            case 1:  // one byte
                if (!s.empty()) {
                    s[Below(s.size())] = static_cast<char>(Below(256));
                }
                break;
            case 2:  // a cut
                s.erase(at, 1 + Below(std::min<size_t>(64, s.size() - at + 1)));
                break;
            case 3: {  // a piece repeated
                const size_t length = 1 + Below(std::min<size_t>(128, s.size() - at + 1));
                s.insert(at, s.substr(at, length));
                break;
            }
            case 4:
            case 5:  // a token put in
                s.insert(at, _tokens[Below(_tokens.size())]);
                break;
            case 6:  // a number replaced by a token
                ReplaceNumber(s);
                break;
            case 7: {  // spliced with another input
                const std::string& other = corpus[Below(corpus.size())];
                const size_t from = Below(other.size() + 1);
                s = s.substr(0, at) + other.substr(from, 1 + Below(512));
                break;
            }
            default:  // the end cut off, as a torn file
                s.resize(at);
                break;
        }
    }

    void ReplaceNumber(std::string& s) {
        for (int tries = 0; tries < 8 && !s.empty(); ++tries) {
            size_t from = Below(s.size());
            if (!std::isdigit(static_cast<unsigned char>(s[from]))) {
                continue;
            }
            size_t to = from;
            while (from > 0 && std::isdigit(static_cast<unsigned char>(s[from - 1]))) {
                --from;
            }
            while (to < s.size() && std::isdigit(static_cast<unsigned char>(s[to]))) {
                ++to;
            }
            s.replace(from, to - from, _tokens[Below(_tokens.size())]);
            return;
        }
    }

    std::mt19937 _random;
    const std::vector<std::string>& _tokens;
};

struct Figures {
    long runs = 0;
    long accepted = 0;
    size_t corpus = 0;
    int problems = 0;
};

Figures Fuzz(const FuzzTarget& target, unsigned seed, long runs, double seconds, Current& current) {
    Figures figures;
    std::vector<std::string> corpus = target.seeds();
    if (corpus.empty()) {
        corpus.emplace_back("{}");
    }
    Mutator mutator(seed, target.tokens);
    const auto start = std::chrono::steady_clock::now();
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "fuzz %s: run %ld: %s\n", target.name, figures.runs, what.c_str());
        if (figures.problems++ == 0) {
            KeepCurrent();
        }
    };
    current.target = target.name;
    for (const auto& input : std::vector<std::string>(corpus)) {  // the seeds themselves first
        current.input = input;
        target.run(input, fail);
    }
    while (runs > 0 ? figures.runs < runs
                    : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        current.input = mutator.Mutate(corpus);
        ++figures.runs;
        if (target.run(current.input, fail)) {
            ++figures.accepted;
            if (corpus.size() < kMaxCorpus) {
                corpus.push_back(current.input);
            } else {
                corpus[figures.runs % kMaxCorpus] = current.input;
            }
        }
    }
    figures.corpus = corpus.size();
    return figures;
}

int RunFuzz(std::vector<std::string> args) {
    CLI::App app("Feeds mutated files to the save, level, text and workbook readers", "loftbook-dev fuzz");
    std::vector<std::string> only;
    long runs = 0;
    double seconds = 10.0;
    unsigned seed = 1;
    std::string replay;
    app.add_option("--only", only, "targets to run (save, level, text, workbook, feature)");
    app.add_option("--runs", runs, "mutations per target (replaces --seconds; the same count replays a run)");
    app.add_option("--seconds", seconds, "time per target")->capture_default_str();
    app.add_option("--seed", seed, "random seed of the mutations")->capture_default_str();
    app.add_option("--replay", replay, "run one input file through the one target of --only");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    ToolAssets assets;  // the seeds are the game's own files
    // The readers report bad input as they should; only crashes and broken promises count here.
    Diagnostics::SetProblemSink([](const Problem&) {});
    Current current;
    gCurrent = &current;
#ifdef LOFTBOOK_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(KeepCurrent);
#endif
    int problems = 0;
    long total = 0;
    for (const FuzzTarget& target : FuzzTargets()) {
        if (!only.empty() && std::find(only.begin(), only.end(), target.name) == only.end()) {
            continue;
        }
        if (!replay.empty()) {
            std::ifstream in(replay, std::ios::binary);
            std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bool failed = false;
            target.run(input, [&](const std::string& what) {
                std::fprintf(stderr, "fuzz %s: %s\n", target.name, what.c_str());
                failed = true;
            });
            problems += failed ? 1 : 0;
            continue;
        }
        const Figures f = Fuzz(target, seed, runs, seconds, current);
        std::printf("%s runs=%ld accepted=%ld corpus=%zu problems=%d\n", target.name, f.runs, f.accepted, f.corpus,
                    f.problems);
        std::fflush(stdout);
        problems += f.problems;
        total += f.runs;
    }
    gCurrent = nullptr;
    std::printf("runs=%ld problems=%d\n", total, problems);
    return problems == 0 ? 0 : 1;
}

const CommandRegistrar kFuzz("fuzz", "mutated files fed to the save, level, text and workbook readers", RunFuzz);

}  // namespace
}  // namespace lb::dev
