// loftbook-dev: the developer tool. `loftbook-dev COMMAND [OPTIONS]`; commands register themselves.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tool/Registry.h"

namespace {

void PrintUsage() {
    std::fprintf(stderr, "usage: loftbook-dev COMMAND [OPTIONS]   (COMMAND --help for its options)\n\n");
    for (const auto* command : lb::dev::Commands()) {
        std::fprintf(stderr, "  %-10s %s\n", command->name, command->summary);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        PrintUsage();
        return argc < 2 ? 2 : 0;
    }
    const auto* command = lb::dev::FindCommand(argv[1]);
    if (!command) {
        std::fprintf(stderr, "loftbook-dev: unknown command '%s'\n\n", argv[1]);
        PrintUsage();
        return 2;
    }
    // The commands step the game themselves and read no window events, so a quit event made of SIGTERM or SIGINT
    // by SDL's own handlers would wait unread, and `timeout`, a kill or Ctrl-C would leave the tool running: these
    // signals end the tool as they end any program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    try {
        return command->run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "loftbook-dev %s: %s\n", argv[1], e.what());
        return 1;
    }
}
