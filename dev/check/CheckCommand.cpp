// `loftbook-dev check`: runs every registered content check over the baked and committed assets.

#include <algorithm>
#include <cstdio>

#include "tool/Options.h"
#include "tool/Registry.h"
#include "tool/ToolAssets.h"
#include "tool/Work.h"

namespace lb::dev {
namespace {

// Parses the options, opens the assets once and runs the registered checks in turn over one shared
// context, so the file count adds up across them. The problem count decides the exit code.
int RunCheck(std::vector<std::string> args) {
    CLI::App app("Loads every asset and reports problems with their file and line", "loftbook-dev check");
    std::vector<std::string> only;
    app.add_option("--only", only, "run just these checks");
    // A value here is the exit code to end with, before any asset is opened.
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    ToolAssets tool;
    CheckContext context{tool.Get()};
    auto checks = Checks();
    Progress progress("check", checks.size());
    for (const auto* check : checks) {
        // An empty list means no choice was made, so nothing is skipped.
        if (!only.empty() && std::find(only.begin(), only.end(), check->name) == only.end()) {
            continue;
        }
        check->run(context);
        progress.Step(check->name);
    }
    std::printf("files=%d problems=%d\n", context.files, tool.Problems());
    return tool.Problems() == 0 ? 0 : 1;
}

const CommandRegistrar kCheck("check", "load every asset and report problems (last line: files= problems=)", RunCheck);

}  // namespace
}  // namespace lb::dev
