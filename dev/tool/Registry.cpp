#include "tool/Registry.h"

#include <algorithm>
#include <cstring>

namespace lb::dev {
namespace {

// Heads of the registrar lists; constant-initialised, so registrars in any file may link in first.
constinit const CommandRegistrar* g_commands = nullptr;
constinit const CheckRegistrar* g_checks = nullptr;
constinit const GalleryRegistrar* g_gallery = nullptr;
constinit const BenchRegistrar* g_bench = nullptr;

template <class T>
std::vector<const T*> Sorted(const T* head) {
    std::vector<const T*> all;
    for (const T* r = head; r; r = r->next) {
        all.push_back(r);
    }
    std::sort(all.begin(), all.end(), [](const T* a, const T* b) { return std::strcmp(a->name, b->name) < 0; });
    return all;
}

}  // namespace

CommandRegistrar::CommandRegistrar(const char* name, const char* summary, CommandRun run)
    : name(name), summary(summary), run(run), next(g_commands) {
    g_commands = this;
}

CheckRegistrar::CheckRegistrar(const char* name, CheckRun run) : name(name), run(run), next(g_checks) {
    g_checks = this;
}

GalleryRegistrar::GalleryRegistrar(const char* name, GalleryRun run) : name(name), run(run), next(g_gallery) {
    g_gallery = this;
}

BenchRegistrar::BenchRegistrar(const char* name, BenchRun run) : name(name), run(run), next(g_bench) {
    g_bench = this;
}

const CommandRegistrar* FindCommand(std::string_view name) {
    for (const CommandRegistrar* r = g_commands; r; r = r->next) {
        if (name == r->name) {
            return r;
        }
    }
    return nullptr;
}

std::vector<const CommandRegistrar*> Commands() {
    return Sorted(g_commands);
}
std::vector<const CheckRegistrar*> Checks() {
    return Sorted(g_checks);
}
std::vector<const GalleryRegistrar*> GalleryEntries() {
    return Sorted(g_gallery);
}

std::vector<const BenchRegistrar*> Benchmarks() {
    return Sorted(g_bench);
}

}  // namespace lb::dev
