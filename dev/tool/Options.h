#pragma once
// Option parsing shared by the commands: parses `args` into `app`; on --help or a bad option gives the
// exit code to return at once.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace lb::dev {

inline std::optional<int> ParseOptions(CLI::App& app, std::vector<std::string> args) {
    std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
    try {
        app.parse(args);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

}  // namespace lb::dev
