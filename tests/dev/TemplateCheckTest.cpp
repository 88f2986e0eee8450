/*
 * Writes small popup templates to disk, runs the registered check named "templates" over them and
 * compares the problems it reports with the one expected. Problems travel through the process-wide
 * sink in Diagnostics, which the helper redirects into a list for the length of the check and then
 * replaces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// One template in a folder of its own, built by the "templates" check.
std::vector<std::string> TemplateProblems(const std::string& xml) {
    auto root = std::filesystem::temp_directory_path() / ("template-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Alert");
    std::ofstream(root / "Alert/Sample.prefab") << xml;
    std::vector<std::string> problems;
    {
        // The inner block ends the life of the assets before their folder is deleted.
        Assets assets(AssetsSettings{{root}, nullptr});
        CheckContext context{assets};
        // The sink holds a reference to the local list, so it must be replaced before this
        // function returns.
        Diagnostics::SetProblemSink([&](const Problem& problem) { problems.push_back(problem.message); });
        for (const auto* check : Checks()) {
            if (std::string(check->name) == "templates") {
                check->run(context);
            }
        }
        // From here on a reported problem fails the running test instead of being collected.
        Diagnostics::SetProblemSink([](const Problem& problem) {
            ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
        });
    }
    std::filesystem::remove_all(root);
    return problems;
}

TEST(TemplateCheck, BuildsEveryTemplateThroughTheGamesLoader) {
    struct Case {
        const char* what;
        const char* button;   // the button's node inside a confirmation popup
        const char* problem;  // nullptr: the template builds cleanly
    };
    const Case cases[] = {
        {"an operation the popup offers", R"(<AlertButton onClick="Confirm"/>)", nullptr},
        {"a misspelled operation", R"(<AlertButton onClick="Confrim"/>)", "Confrim"},
        {"a sprite no atlas holds", R"(<AlertButton/><SpriteImage sprite="Kit-Button-Pink"/>)", "Kit-Button-Pink"},
        {"a misspelled field", R"(<AlertButton onClik="Confirm"/>)", "onClik"},
    };
    for (const auto& c : cases) {
        // The case's fragment becomes the content of the Yes node inside a ReconfirmAlert popup,
        // so onClick="Confirm" is looked up among that popup's operations.
        auto problems = TemplateProblems(std::string(R"(<node name="Sample"><ReconfirmAlert/><node name="Yes">)") +
                                         c.button + "</node></node>");
        if (!c.problem) {
            EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems.front());
            continue;
        }
        // One message naming the faulty word is enough; further problems do not fail the case. If
        // no check were called "templates", the list would stay empty and these cases would fail
        // here.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
            return problem.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what << ": expected a problem naming " << c.problem << ", got " << problems.size()
                           << (problems.empty() ? "" : ": " + problems.front());
    }
}

}  // namespace
}  // namespace lb::dev
