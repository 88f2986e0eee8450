#pragma once
// How the developer tool finds its parts: each command, content check and gallery entry is a registrar
// object at namespace scope in the file that implements it, so a feature adds its own by adding a file
// under dev/ and nothing else. Registrars link into a list at start-up; the tool walks it by name.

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

class CheckRegistrar {
  public:
    CheckRegistrar(const char* name, CheckRun run);
    const char* name;
    CheckRun run;
    const CheckRegistrar* next = nullptr;
};

std::vector<const CheckRegistrar*> Checks();  // sorted by name

// What a gallery entry sees: the catalogue, the screen and language asked for, and where its pictures go.
struct GalleryContext {
    Assets& assets;
    std::string language = "En";
    int screenWidth = 1920;
    int screenHeight = 1080;
    // Saves one picture as DIR/<entry>/<name>.png; counts it, or reports the failed write.
    std::function<void(const std::string& name, const Image& image)> save;
};
using GalleryRun = void (*)(GalleryContext& context);

class GalleryRegistrar {
  public:
    GalleryRegistrar(const char* name, GalleryRun run);
    const char* name;
    GalleryRun run;
    const GalleryRegistrar* next = nullptr;
};

std::vector<const GalleryRegistrar*> GalleryEntries();  // sorted by name

// What a benchmark sees: it measures beside its floor, in the same run, and records each figure; a figure
// beyond its floor is a problem.
struct BenchContext {
    // Records `value` under `key`; above `ceiling` (or below it when `higherIsBetter`) is reported.
    std::function<void(const std::string& key, double value, double ceiling, bool higherIsBetter)> figure;
};
using BenchRun = void (*)(BenchContext& context);

class BenchRegistrar {
  public:
    BenchRegistrar(const char* name, BenchRun run);
    const char* name;
    BenchRun run;
    const BenchRegistrar* next = nullptr;
};

std::vector<const BenchRegistrar*> Benchmarks();  // sorted by name

}  // namespace lb::dev
