#pragma once
// How the developer tool finds its parts: each command, content check and gallery entry is a registrar
// object at namespace scope in the file that implements it, so a feature adds its own by adding a file
// under dev/ and nothing else. Registrars link into a list at start-up; the tool walks it by name.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lb {
class Assets;
struct Image;
}  // namespace lb

namespace lb::dev {

// A command gets its own arguments (without the command name) and answers the process exit code.
using CommandRun = int (*)(std::vector<std::string> args);

class CommandRegistrar {
  public:
    CommandRegistrar(const char* name, const char* summary, CommandRun run);
    const char* name;
    const char* summary;
    CommandRun run;
    const CommandRegistrar* next = nullptr;
};

const CommandRegistrar* FindCommand(std::string_view name);
std::vector<const CommandRegistrar*> Commands();  // sorted by name

// What a content check sees: the catalogue, and a place to count the files it read. Problems go to
// Diagnostics::Report with their file and line; the tool counts them.
struct CheckContext {
    Assets& assets;
    int files = 0;
};
using CheckRun = void (*)(CheckContext& context);

// A named part of one kind (a check, a gallery entry, a benchmark), linked into its kind's list.
template <class Run>
class Registrar {
  public:
    Registrar(const char* name, Run run) : name(name), run(run), next(head) { head = this; }
    const char* name;
    Run run;
    const Registrar* next;

    // Sorted by name.
    static std::vector<const Registrar*> All() {
        std::vector<const Registrar*> all;
        for (const Registrar* r = head; r; r = r->next) {
            all.push_back(r);
        }
        std::sort(all.begin(), all.end(),
                  [](const Registrar* a, const Registrar* b) { return std::strcmp(a->name, b->name) < 0; });
        return all;
    }

  private:
    // Constant-initialised, so registrars in any file may link in first.
    static inline constinit const Registrar* head = nullptr;
};

using CheckRegistrar = Registrar<CheckRun>;
inline std::vector<const CheckRegistrar*> Checks() {
    return CheckRegistrar::All();
}

// What a gallery entry sees: the catalogue, the screen and language asked for, and where its pictures go.
struct GalleryContext {
    Assets& assets;
    std::string language = "En";
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Saves one picture as DIR/<entry>/<name>.png; counts it, or reports the failed write.
    std::function<void(const std::string& name, const Image& image)> save;
    // The pictures asked for (`gallery --only ENTRY/NAME`); none set means all. An entry may skip drawing the others.
    std::function<bool(const std::string& name)> wants;
    bool Wants(const std::string& name) const { return !wants || wants(name); }
};
using GalleryRun = void (*)(GalleryContext& context);

using GalleryRegistrar = Registrar<GalleryRun>;
inline std::vector<const GalleryRegistrar*> GalleryEntries() {
    return GalleryRegistrar::All();
}

// What a benchmark sees: it measures beside its floor, in the same run, and records each figure; a figure
// beyond its floor is a problem.
struct BenchContext {
    // The last level the memory benchmark plays (`bench --levels N`).
    int memoryLevels = 60;
    // The memory benchmark's game rasterises one frame in this many (`bench --draw-every N`).
    int memoryDrawEvery = 1;
    // Records `value` under `key`; above `ceiling` (or below it when `higherIsBetter`) is reported.
    std::function<void(const std::string& key, double value, double ceiling, bool higherIsBetter)> figure;
};
using BenchRun = void (*)(BenchContext& context);

using BenchRegistrar = Registrar<BenchRun>;
inline std::vector<const BenchRegistrar*> Benchmarks() {
    return BenchRegistrar::All();
}

}  // namespace lb::dev
