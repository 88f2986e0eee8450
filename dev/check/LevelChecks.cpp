// Checks of the committed level files: each reads as a level object, reads back unchanged from what the
// writer makes of it, and builds a board that has a move at the start.

#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/LevelCfg.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr const char* kLevelFolder = "Configs/Levels";

bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void Problem(const std::string& address, const std::string& message) {
    Diagnostics::Report(ProblemKind::BadContent, address, message);
}

void CheckPage(const std::string& address, const std::shared_ptr<LevelCfg>& level, const TilePageCfg& page) {
    for (const auto& [key, cfg] : page.ElementCfgs) {
        if (!cfg || cfg->Key() != key) {
            continue;
        }
        std::string at = " at " + cfg->TilePos().GetPosString();
        ElementType type = cfg->ElementType();
        if (type == ElementType::CakeRoll || type == ElementType::Cake || type == ElementType::Bullion) {
            Problem(address, std::string(ElementTypeName(type)) + at + " appears only during play");
        }
        if (type == ElementType::Poker && cfg->GeneratorCfgID > 0 && !page.GetPokerGeneratorCfg(cfg->GeneratorCfgID)) {
            Problem(address, "poker" + at + " deals from missing deck " + std::to_string(cfg->GeneratorCfgID));
        }
    }
    for (const auto& [key, tile] : page.TileCfgs) {
        if (tile->TileType == TileType::Enter && tile->TileGeneratorID > 0 &&
            !page.GetTileGeneratorCfg(tile->TileGeneratorID)) {
            Problem(address, "enter tile at " + tile->TilePos.GetPosString() + " names missing generator " +
                                 std::to_string(tile->TileGeneratorID));
        }
    }
}

void CheckLevels(CheckContext& context) {
    for (const auto& address : context.assets.List(kLevelFolder)) {
        if (!EndsWith(address, ".json")) {
            continue;
        }
        ++context.files;
        auto text = context.assets.LoadText(address);
        if (!text) {
            continue;
        }
        auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
        if (!level->Parse(*text)) {
            Problem(address, "is not a level object");
            continue;
        }
        std::string written = level->CreateLevelCfgData();
        LevelCfg again(1, written, LevelType::Main);
        if (again.CreateLevelCfgData() != written) {
            Problem(address, "does not read back to the same level");
        }
        for (ElementColor color : level->ElementColors()) {
            if (!IsPlayColor(color)) {
                Problem(address, "colour " + std::to_string(static_cast<int>(color)) + " is not a piece colour");
            }
        }
        std::set<GoalType> goals;
        for (const auto& item : level->GoalCfg()->GoalItemCfgs()) {
            if (!goals.insert(item.Type).second) {
                Problem(address, "goal " + std::to_string(static_cast<int>(item.Type)) + " is listed twice");
            }
        }
        for (const auto& page : level->TilePages()) {
            CheckPage(address, level, *page);
        }
        TilePage board(level->CurrentTilePageCfg(), level, std::make_shared<BoardRandom>(1));
        if (!board.IsEmpty() && board.GetMatchHintsCount() == 0) {
            Problem(address, "the board has no move at the start");
        }
    }
}

const CheckRegistrar kLevels("levels", CheckLevels);

}  // namespace
}  // namespace lb::dev
