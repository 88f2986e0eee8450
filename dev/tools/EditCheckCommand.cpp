// `loftbook-dev editcheck`: every level the game ships, main and magic challenge, opened in the level editor's
// store and saved without an edit, as a designer who opens a level and presses Play would. Each must read back
// as it was written, keep the goal counts it ships with (the save recounts them from the board) and give none of
// the warnings a test play would show: those are listed and counted apart, and fail the check like a problem.
// A row for each level that fails or warns; last line `levels= equal= warnings= problems=`.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tool/Options.h"
#include "tool/Registry.h"
#include "tools/level_editor/records/PageChecks.h"
#include "tools/level_editor/store/EditLevelManager.h"

namespace lb::dev {
namespace {

using LevelEditor::EditLevelCfg;
using LevelEditor::EditLevelManager;

std::string GoalText(const EditLevelCfg& level) {
    std::string text;
    for (const GoalItemCfg& item : level.GoalCfg()->GoalItemCfgs()) {
        text +=
            (text.empty() ? "" : " ") + std::to_string(static_cast<int>(item.Type)) + "=" + std::to_string(item.Count);
    }
    return text;
}

// The warnings the editor shows before a test play of the level, joined.
std::string Warnings(const EditLevelCfg& level) {
    std::string text;
    for (const TilePageCfgPtr& page : level.TilePages()) {
        if (!page) {
            continue;
        }
        const int total = LevelEditor::GetTotalJigsawPieces(*page);
        const int pieces = LevelEditor::GetElementJigsawPieces(*page) + LevelEditor::GetCreateJigsawPieces(*page);
        if (total > 0 ? pieces != total : pieces > 0) {
            text += " jigsaw pieces " + std::to_string(pieces) + " of " + std::to_string(total) + ";";
        }
        if (!LevelEditor::CheckElementJuicerValid(*page)) {
            text += " juicer without its default drop points;";
        }
        if (!LevelEditor::CheckAllPokerHasCfg(*page)) {
            text += " poker without a deck;";
        }
        if (!LevelEditor::CheckYoyoCfgValid(*page)) {
            text += " yo-yo without a turning point;";
        }
        if (!LevelEditor::CheckAllCakeBoxCfgValid(*page)) {
            text += " cake box without its spare drop points;";
        }
        if (!LevelEditor::CheckBlindsElementValid(*page, level.GoalCfg().get())) {
            text += " blinds collecting a goal of the level;";
        }
        break;  // the editor edits and checks the first page
    }
    return text;
}

struct Tally {
    int levels = 0;
    int equal = 0;
    int warnings = 0;
    int problems = 0;
};

void CheckLevel(EditLevelManager& store, FileSystem& files, const std::string& name,
                const std::shared_ptr<EditLevelCfg>& level, const std::string& savedPath, Tally& tally) {
    if (!level || level->Empty) {
        return;  // nothing shipped under that number
    }
    ++tally.levels;
    const std::string goals = GoalText(*level);
    if (FileResult saved = store.SaveLevelCfg(level); !saved) {
        std::printf("%s: not saved: %s\n", name.c_str(), saved.message.c_str());
        ++tally.problems;
        return;
    }
    std::optional<std::string> written = files.Read(savedPath);
    EditLevelCfg readBack(level->LevelID, level->LevelType);
    readBack.ChallengeID = level->ChallengeID;
    const bool parsed = written && readBack.Parse(*written);
    bool sound = true;
    if (!parsed || readBack.CreateLevelCfgData() != *written) {
        std::printf("%s: does not read back as written\n", name.c_str());
        sound = false;
    } else {
        ++tally.equal;
    }
    if (const std::string recounted = GoalText(*level); recounted != goals) {
        std::printf("%s: goals %s become %s when saved\n", name.c_str(), goals.c_str(), recounted.c_str());
        sound = false;
    }
    if (const std::string warnings = Warnings(*level); !warnings.empty()) {
        std::printf("%s: warns before its test play:%s\n", name.c_str(), warnings.c_str());
        ++tally.warnings;  // a designer opening it would be warned: a shipped level must not be
    }
    tally.problems += sound ? 0 : 1;
}

int RunEditCheck(std::vector<std::string> args) {
    CLI::App app("Opens and saves every shipped level in the level editor's store", "loftbook-dev editcheck");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    // The editor's storage in memory, over the game's shipped assets.
    HeadlessPlatform headless = MakeHeadlessPlatform();
    Platform::Install(headless.platform.get());
    Assets assets(AssetsSettings{Assets::DefaultRoots(), nullptr});
    Assets::SetInstance(&assets);
    EditLevelManager::ResetInstance();
    const int reportsBefore = Diagnostics::ProblemCount();
    Tally tally;
    {
        EditLevelManager& store = EditLevelManager::Instance();
        for (int id = 1; id <= EditLevelManager::kShippedMainLevels; ++id) {
            CheckLevel(store, *headless.files, "Level_" + std::to_string(id), store.GetMainLevelCfg(id),
                       store.GetEditMainLevelCfgFile(id), tally);
        }
        for (int challenge = 1; challenge <= EditLevelManager::MaxChallengeID; ++challenge) {
            for (int id = 1; id <= store.GetChallengeLevelCount(challenge); ++id) {
                CheckLevel(store, *headless.files,
                           "ChallengeLevel_" + std::to_string(challenge) + "/Level_" + std::to_string(id),
                           store.GetChallengeLevelCfg(challenge, id), store.GetEditChallengeLevelCfgFile(id, challenge),
                           tally);
            }
        }
    }
    EditLevelManager::ResetInstance();
    Assets::SetInstance(nullptr);
    Platform::Install(nullptr);
    tally.problems += Diagnostics::ProblemCount() - reportsBefore;
    std::printf("levels=%d equal=%d warnings=%d problems=%d\n", tally.levels, tally.equal, tally.warnings,
                tally.problems);
    return tally.problems == 0 && tally.warnings == 0 ? 0 : 1;
}

const CommandRegistrar kEditCheck("editcheck", "open and save every shipped level in the level editor", RunEditCheck);

}  // namespace
}  // namespace lb::dev
