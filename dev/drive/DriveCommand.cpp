// `loftbook-dev drive`: runs the real game headless from commands on standard input (see DriveScript.h).
// It prints what `tree` and the failures say; a problem anywhere makes the exit code non-zero.

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/Host.h"
#include "drive/DriveHooks.h"
#include "drive/DriveOptions.h"
#include "drive/Driver.h"
#include "engine/core/Diagnostics.h"
#include "platform/Language.h"
#include "tool/Languages.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// Constant initialisation puts the null here before any registrar in another file runs, so a
// factory stored during static start-up is not overwritten.
constinit DriveHooksFactory g_hooks = nullptr;

// Ends with 2 for a bad option value, 1 when the game cannot start or problems were counted during
// the run, and 0 otherwise; ParseOptions can also end the command with a code of its own.
int RunDrive(std::vector<std::string> args) {
    CLI::App app("Runs the game headless from commands on standard input", "loftbook-dev drive");
    DriveOptions options;
    AddDriveOptions(app, options);
    std::string language;
    app.add_option("--language", language,
                   "the device's language by its code (En, Fr, Zht ...), which a player without a chosen one gets");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    std::optional<DriverSettings> read = DriverSettingsOf(options, "drive");
    if (!read) {
        return 2;
    }
    DriverSettings settings = std::move(*read);
    // DriverSettingsOf does not ask for pixels, and `shot` needs them.
    settings.host.pixels = true;
    if (!language.empty()) {
        auto chosen = OfferedLanguageOfCode(language);
        if (!chosen) {
            std::fprintf(stderr,
                         "drive: --language wants the code of an offered language (En, Fr, Zht ...), not '%s'\n",
                         language.c_str());
            return 2;
        }
        settings.host.platform.locale = ParseLocale(VTLanguage::GetLanguageTag(*chosen));
    }
    // The count is taken and the sink set before Start, so that problems met while starting are
    // printed and affect the exit code, while earlier ones do not.
    int before = Diagnostics::ProblemCount();
    Diagnostics::SetProblemSink(
        [](const Problem& p) { std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.message.c_str()); });
    Driver driver(settings);
    std::string error;
    if (!driver.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string line;
    // A failed line does not end the run: its problem is reported, and reading goes on until the
    // input ends.
    while (std::getline(std::cin, line)) {
        driver.RunLine(line);
    }
    return Diagnostics::ProblemCount() == before ? 0 : 1;
}

const CommandRegistrar kDrive("drive", "run the game headless from commands on standard input", RunDrive);

}  // namespace

DriveHooksRegistrar::DriveHooksRegistrar(DriveHooksFactory factory) {
    g_hooks = factory;
}

DriveHooksFactory RegisteredDriveHooks() {
    return g_hooks;
}

}  // namespace lb::dev
