/*
 * Links each command registrar into one list as it is constructed, then searches that list by name
 * or copies it out sorted, since link order across files is unspecified.
 */
#include "tool/Registry.h"

#include <algorithm>
#include <cstring>

namespace lb::dev {
namespace {

// Head of the command list; constant-initialised, so registrars in any file may link in first.
constinit const CommandRegistrar* g_commands = nullptr;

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

// The old head goes into next before the body replaces it, so the newest registrar comes first.
CommandRegistrar::CommandRegistrar(const char* name, const char* summary, CommandRun run)
    : name(name), summary(summary), run(run), next(g_commands) {
    g_commands = this;
}

const CommandRegistrar* FindCommand(std::string_view name) {
    for (const CommandRegistrar* r = g_commands; r; r = r->next) {
        // Of two commands with one name, the one linked last is found.
        if (name == r->name) {
            return r;
        }
    }
    return nullptr;
}

std::vector<const CommandRegistrar*> Commands() {
    return Sorted(g_commands);
}

}  // namespace lb::dev
