/*
 * Bakes score and recipe files into levelled Ogg files by running command-line tools in temporary
 * folders. BakeSounds finds the sources, gives each a content key, and works through them in
 * parallel: an unchanged output is left alone, a known key is copied from the cache, and the rest
 * go through Render. Render builds a WAV, measures it and encodes it with one gain. The manifest
 * in the output folder carries the keys from one run to the next, and also tells which outputs no
 * longer belong there. The report, the new manifest and the progress display are shared between
 * workers and guarded by one mutex.
 */
#include "bake/Sounds.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "bake/Hash.h"
#include "tool/Work.h"

extern char** environ;

namespace lb::dev {
namespace fs = std::filesystem;
namespace {

// Part of every key, so a new value makes every sound render again. The gain, sample rate, target
// levels and tool arguments are not in the key themselves; a change to any of them takes effect on
// already baked sounds only together with a new version here.
constexpr const char* kSoundVersion = "sound-2";
constexpr const char* kManifestFile = ".sound-manifest.json";
constexpr int kSampleRate = 44100;
constexpr const char* kMusicGain = "0.6";  // fluidsynth's output gain: full scores clip at its default

// Runs a program with its arguments, never through a shell; its output and errors are collected.
bool Run(const std::vector<std::string>& args, std::string* output) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        *output = "no pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both output streams go into the one pipe, so reports and error messages arrive in a single
    // text. Input comes from /dev/null, so a tool that tries to read gets end of file instead of
    // waiting on the terminal.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument list must end with a null pointer. The other pointers lead into args, which
    // outlives the call.
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    // The pipe is drained before waitpid: a child that fills it would block on its write and never
    // exit, while the parent waited for it.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    if (spawned != 0) {
        *output = args[0] + " is not installed (Debian packages abcmidi, fluidsynth, timgm6mb-soundfont, sox)";
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    *output = std::move(text);
    // A program ended by a signal counts as failed, just like a non-zero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// The first number after a label in a tool's report; none for "-inf" or no number.
std::optional<double> NumberAfter(const std::string& text, std::string_view label) {
    // Takes the first occurrence of the label. strtod skips the padding after it, so "Pk lev dB
    // -3.21" gives -3.21.
    std::size_t at = text.find(label);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const char* start = text.c_str() + at + label.size();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    // Digital silence is reported as -inf, which strtod accepts as a number; it is turned into no
    // value here so that callers fall back to their own default.
    if (end == start || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

// The -200 dB defaults stand for silence and lie well under the -100 dB limit that Render tests.
struct Levels {
    double rms = -200.0;
    double peak = -200.0;
    double seconds = 0.0;
};

// The -n output discards the audio, so only the statistics come back. A missing length becomes 0,
// which then fails the loop length check in Render.
std::optional<Levels> Measure(const fs::path& wav, std::string* error) {
    std::string out;
    if (!Run({"sox", wav.string(), "-n", "stats"}, &out)) {
        *error = "sox stats: " + out;
        return std::nullopt;
    }
    Levels levels;
    levels.rms = NumberAfter(out, "RMS lev dB").value_or(-200.0);
    levels.peak = NumberAfter(out, "Pk lev dB").value_or(-200.0);
    levels.seconds = NumberAfter(out, "Length s").value_or(0.0);
    return levels;
}

// The seconds of one pass of a looping score, from its "% loop: SECONDS" line.
std::optional<double> LoopSeconds(const std::string& score) {
    std::istringstream in(score);
    for (std::string line; std::getline(in, line);) {
        // Only comment lines count, and the first one with the label decides. If its number cannot
        // be read, the score is treated as one that does not loop.
        if (line.rfind("%", 0) == 0) {
            if (std::size_t at = line.find("loop:"); at != std::string::npos) {
                return NumberAfter(line, "loop:");
            }
        }
    }
    return std::nullopt;
}

// The tune body written twice after its header (the lines up to K:).
std::string PlayedTwice(const std::string& score) {
    std::istringstream in(score);
    std::string header, body;
    bool inBody = false;
    for (std::string line; std::getline(in, line);) {
        (inBody ? body : header) += line + "\n";
        if (!inBody && line.rfind("K:", 0) == 0) {
            inBody = true;
        }
    }
    return header + body + body;
}

// Renders the source to a levelled WAV in dir; "" on success, else what went wrong.
std::string Render(const SoundSource& sound, const std::string& text, const fs::path& dir, fs::path* result) {
    std::string out;
    fs::path raw = dir / "raw.wav";
    fs::path cut = dir / "cut.wav";
    if (sound.score) {
        std::optional<double> loop = LoopSeconds(text);
        fs::path abc = dir / "tune.abc";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before abc2midi opens it.
        std::ofstream(abc) << (loop ? PlayedTwice(text) : text);
        fs::path midi = dir / "tune.mid";
        // The exit code alone is not relied on: the MIDI file must exist and the report must not
        // contain "Error".
        if (!Run({"abc2midi", abc.string(), "-o", midi.string()}, &out) || !fs::exists(midi) ||
            out.find("Error") != std::string::npos) {
            return "abc2midi: " + out;
        }
        if (!Run({"fluidsynth", "-ni", "-q", "-g", kMusicGain, "-r", std::to_string(kSampleRate), "-F", raw.string(),
                  kSoundFont, midi.string()},
                 &out)) {
            return "fluidsynth: " + out;
        }
        if (loop) {
            std::string error;
            auto levels = Measure(raw, &error);
            if (!levels) {
                return error;
            }
            // Two passes have to fill two loops, with 0.05 s of slack: a loop of 10 s needs at
            // least 19.95 s of audio. Otherwise the cut below would run past the end. The message
            // halves the length to speak of one pass.
            if (levels->seconds < 2 * *loop - 0.05) {
                return "the score plays " + std::to_string(levels->seconds / 2) + " s, shorter than its loop of " +
                       std::to_string(*loop) + " s";
            }
            // The second pass already carries the first one's tail at its start: it loops without a seam.
            if (!Run({"sox", raw.string(), cut.string(), "trim", std::to_string(*loop), std::to_string(*loop)}, &out)) {
                return "sox trim: " + out;
            }
        } else if (!Run({"sox", raw.string(), cut.string(), "silence", "1", "0.005", "-60d", "reverse", "silence", "1",
                         "0.02", "-70d", "reverse"},
                        &out)) {
            return "sox: " + out;
        }
    } else {
        std::vector<fs::path> voices;
        std::istringstream in(text);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            auto words = Words(line);
            // Blank and comment lines are skipped but still counted, so that an error names the
            // line as an editor shows it.
            if (words.empty() || words[0][0] == '#') {
                continue;
            }
            fs::path voice = dir / ("voice" + std::to_string(voices.size()) + ".wav");
            std::vector<std::string> args{"sox", "-n", "-r",          std::to_string(kSampleRate), "-c", "1",
                                          "-b",  "16", voice.string()};
            // The words of the line follow the output file, where sox expects effects such as
            // synth. Splitting is on white space alone, so quotes have no meaning in a recipe.
            args.insert(args.end(), words.begin(), words.end());
            if (!Run(args, &out)) {
                return "line " + std::to_string(lineNumber) + ": sox: " + out;
            }
            voices.push_back(voice);
        }
        if (voices.empty()) {
            return "a recipe needs at least one voice line";
        }
        std::vector<std::string> mix{"sox"};
        // Mixing with -m needs at least two inputs; a single voice is simply copied to cut.wav.
        if (voices.size() > 1) {
            mix.push_back("-m");
        }
        for (const auto& v : voices) {
            mix.push_back(v.string());
        }
        mix.push_back(cut.string());
        if (!Run(mix, &out)) {
            return "sox mix: " + out;
        }
    }
    std::string error;
    auto levels = Measure(cut, &error);
    if (!levels) {
        return error;
    }
    if (levels->rms < -100) {
        return "the sound is silent";
    }
    // The smaller gain wins, so loudness gives way to the peak ceiling. At -24 RMS and -4 peak the
    // target asks for +6 dB but the ceiling allows +3, and the sound ends at -21 RMS. At -12 RMS
    // and -2 peak the target's -6 dB applies.
    double gain = std::min(kSoundTargetRms - levels->rms, kSoundPeakCeiling - levels->peak);
    *result = dir / "levelled.ogg";
    std::ostringstream g;
    g.precision(3);
    g << std::fixed << gain;
    std::vector<std::string> encode{"sox", cut.string(), "-C", "5", result->string(), "gain", g.str()};
    if (!(sound.score && LoopSeconds(text))) {
        // Ends eased out, so that a cut tail never clicks; loops run on into their start instead.
        encode.insert(encode.end(), {"fade", "0.002", "-0", "0.01"});
    }
    if (!Run(encode, &out)) {
        return "sox encode: " + out;
    }
    return "";
}

std::string ToolIdentity() {
    std::error_code ec;
    ContentHash hash;
    // The sound font is represented by its size, not its contents. The error code keeps a missing
    // font from throwing here.
    hash.Add(kSoundVersion).Add(static_cast<std::uint64_t>(fs::file_size(kSoundFont, ec)));
    return hash.Hex();
}

}  // namespace

// An unreadable or missing folder gives an empty list. Files whose names start with an underscore
// are left out, though folders so named are still entered.
std::vector<SoundSource> DiscoverSounds(const fs::path& source) {
    std::vector<SoundSource> sounds;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        bool score = name.ends_with(".ogg.abc");
        if (!it->is_regular_file() || (!score && !name.ends_with(".ogg.sox")) || name[0] == '_') {
            continue;
        }
        std::string address = it->path().lexically_relative(source).generic_string();
        // Drops ".abc" or ".sox", both four characters, so "click.ogg.abc" becomes the output name
        // "click.ogg".
        address.resize(address.size() - 4);
        sounds.push_back({it->path(), address, score});
    }
    // Directory order is unspecified; sorting makes the order of the work list repeatable.
    std::sort(sounds.begin(), sounds.end(), [](const auto& a, const auto& b) { return a.address < b.address; });
    return sounds;
}

SoundBakeReport BakeSounds(const fs::path& source, const fs::path& out, const fs::path& cache, bool quiet) {
    SoundBakeReport report;
    std::vector<SoundSource> sounds = DiscoverSounds(source);
    report.sounds = static_cast<int>(sounds.size());
    // With exceptions off, a missing or damaged manifest becomes an empty object, and every sound
    // is then looked up or rendered anew.
    nlohmann::json old = nlohmann::json::parse(ReadWholeFile(out / kManifestFile), nullptr, false);
    if (!old.is_object()) {
        old = nlohmann::json::object();
    }
    nlohmann::json manifest = nlohmann::json::object();
    std::string tools = ToolIdentity();
    std::mutex mutex;
    std::optional<Progress> progress;
    if (!quiet && !sounds.empty()) {
        progress.emplace("sounds", sounds.size());
    }
    ParallelFor(sounds.size(), [&](std::size_t i) {
        const SoundSource& sound = sounds[i];
        std::string text = ReadWholeFile(sound.file);
        // The kind is part of the key, so equal text as a score and as a recipe stays apart. The
        // address is not, so a renamed source still finds its render in the cache.
        std::string key = ContentHash().Add(tools).Add(sound.score ? "abc" : "sox").Add(text).Hex();
        fs::path target = out / sound.address;
        std::error_code ec;
        // The contains test has to come first: [] on this non-const object would insert a missing
        // address, while other workers read it. The file test brings back an output that was
        // deleted although its key still matches.
        bool same = old.contains(sound.address) && old[sound.address] == key && fs::exists(target, ec);
        if (!same) {
            // The first two hex digits name a subfolder, so a key starting 3fa9 lies under 3f. An
            // empty cache path turns the cache off.
            fs::path cached = cache.empty() ? fs::path() : cache / key.substr(0, 2) / (key + ".ogg");
            std::string bytes;
            bool hit = !cached.empty() && fs::exists(cached, ec);
            if (hit) {
                bytes = ReadWholeFile(cached);
            } else {
                // mkdtemp writes the final name over the X's, so this must be a writable array.
                // Each sound gets its own folder, as Render uses fixed file names that parallel
                // workers would otherwise overwrite.
                char pattern[] = "/tmp/lb-sound-XXXXXX";
                char* made = ::mkdtemp(pattern);
                fs::path dir = made ? fs::path(made) : fs::path();
                fs::path result;
                std::string problem = made ? Render(sound, text, dir, &result) : "no temporary folder";
                if (problem.empty()) {
                    bytes = ReadWholeFile(result);
                }
                if (made) {
                    fs::remove_all(dir, ec);
                }
                // An empty result counts as a failure as well, and returning here keeps it out of
                // both the cache and the manifest.
                if (!problem.empty() || bytes.empty()) {
                    std::lock_guard lock(mutex);
                    report.problems.push_back({sound.file.string(), 0, problem.empty() ? "nothing rendered" : problem});
                    return;
                }
                if (!cached.empty()) {
                    fs::create_directories(cached.parent_path(), ec);
                    WriteFileAtomically(cached.string(), bytes);
                }
            }
            fs::create_directories(target.parent_path(), ec);
            std::string error;
            bool wrote = WriteFileAtomically(target.string(), bytes, &error);
            std::lock_guard lock(mutex);
            if (!wrote) {
                report.problems.push_back({target.string(), 0, error});
                return;
            }
            ++(hit ? report.cached : report.rendered);
            ++report.written;
        }
        // Unchanged and freshly written sounds meet here. The lock taken after the write ended
        // with its block, so the mutex is not locked twice.
        std::lock_guard lock(mutex);
        manifest[sound.address] = key;
        if (progress) {
            progress->Step(sound.address);
        }
    });
    // Sounds whose sources are gone would otherwise still play.
    for (const auto& [address, key] : old.items()) {
        // A sound that failed in this run is missing from the new manifest too, so its earlier
        // output is removed along with those of deleted sources.
        if (!manifest.contains(address)) {
            std::error_code ec;
            fs::remove(out / address, ec);
        }
    }
    std::string error;
    if (!WriteFileAtomically((out / kManifestFile).string(), manifest.dump(1), &error)) {
        report.problems.push_back({(out / kManifestFile).string(), 0, error});
    }
    return report;
}

}  // namespace lb::dev
