// Benchmark "bake": a bake of the game's assets with nothing changed stays under a second.

#include <chrono>
#include <filesystem>
#include "engine/core/SourceTree.h"

#include "bake/Baker.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr double kUnchangedBakeSeconds = 1.0;

void BenchBake(BenchContext& context) {
    std::error_code ec;
    auto out = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
    auto options = DefaultBakeOptions(std::filesystem::path(::lb::SourceTreeDir()) / "assets", out);
    options.quiet = true;
    Bake(options);  // brings the output up to date first
    auto start = std::chrono::steady_clock::now();
    Bake(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    context.figure("bake_seconds", seconds, kUnchangedBakeSeconds, false);
}

const BenchRegistrar kBake("bake", BenchBake);

}  // namespace
}  // namespace lb::dev
