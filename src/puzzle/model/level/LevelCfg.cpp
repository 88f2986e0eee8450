/*
 * Builds level records and the levels offered for play from them, and draws random colours for the
 * board. The record constructors run Init first and then Parse, which relies on the ID and the
 * page that Init has set. Init and the fallback in RandomColor share one default colour list. A
 * Level copies the ID out of its record and keeps a shared pointer to the rest.
 */
#include "puzzle/model/level/LevelCfg.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/core/BoardRandom.h"

namespace lb {

namespace {

const std::vector<ElementColor> kDefaultColors = {ElementColor::Red, ElementColor::Green, ElementColor::Yellow,
                                                  ElementColor::Blue};

}  // namespace

LevelCfg::LevelCfg(int levelID, lb::LevelType type) : LevelType(type) {
    Init(levelID);
}

LevelCfg::LevelCfg(int levelID, std::string_view jsonText, lb::LevelType type) : LevelType(type) {
    Init(levelID);
    Parse(jsonText);
}

LevelCfg::LevelCfg(int challengeID, int levelID) : ChallengeID(challengeID), LevelType(lb::LevelType::MagicChallenge) {
    Init(levelID);
}

LevelCfg::LevelCfg(int challengeID, int levelID, std::string_view jsonText)
    : ChallengeID(challengeID), LevelType(lb::LevelType::MagicChallenge) {
    Init(levelID);
    Parse(jsonText);
}

void LevelCfg::Init(int levelID) {
    LevelID = levelID;
    LevelDifficulty = lb::LevelDifficulty::Normal;
    Moves = kDefaultMoves;
    _goalCfg = std::make_shared<lb::GoalCfg>();
    InitElementColors();
    // Copied after the element colours are reset; copied earlier, it would take the previous list.
    _billiardsColors = _elementColors;
    _tilePages.clear();
    _tilePages.push_back(std::make_shared<TilePageCfg>());
    _guideCfg.reset();
}

void LevelCfg::InitElementColors() {
    _elementColors = kDefaultColors;
}

std::vector<ElementColor> LevelCfg::PlayColors() const {
    std::vector<ElementColor> colors;
    for (ElementColor color : _elementColors) {
        if (IsPlayColor(color)) {
            colors.push_back(color);
        }
    }
    return colors;
}

// The returned reference points into the page list, so adding or removing pages can leave it
// dangling.
const TilePageCfgPtr& LevelCfg::CurrentTilePageCfg() {
    if (_tilePages.empty()) {
        _tilePages.push_back(std::make_shared<TilePageCfg>());
    }
    return _tilePages.front();
}

ElementColor LevelCfg::RandomColor(BoardRandom& random) {
    std::vector<ElementColor> colors = PlayColors();
    if (colors.empty()) {
        Diagnostics::Log(LogLevel::Error, "LevelCfg RandomColor Faild, elementColors count <= 0");
        // Rewrites the record's own colours, so later draws and a saved file see the defaults too.
        InitElementColors();
        colors = _elementColors;
    }
    return colors[random.IntBetween(0, static_cast<int>(colors.size()) - 1)];
}

ElementColor LevelCfg::RandomBilliardsColor(BoardRandom& random) const {
    std::vector<ElementColor> colors;
    for (ElementColor color : _billiardsColors) {
        if (IsPlayColor(color)) {
            colors.push_back(color);
        }
    }
    if (colors.empty()) {
        // No fallback here: the record stays as it is and no number is drawn from random.
        return ElementColor::None;
    }
    return colors[random.IntBetween(0, static_cast<int>(colors.size()) - 1)];
}

bool LevelCfg::ContainsColor(ElementColor color) const {
    return std::find(_elementColors.begin(), _elementColors.end(), color) != _elementColors.end();
}

Level::Level(lb::LevelType type, LevelCfgPtr cfg) : LevelType(type), _levelCfg(std::move(cfg)) {
    // cfg has been moved from by now, so only _levelCfg can be tested; without a record the ID
    // stays 0.
    if (_levelCfg) {
        LevelID = _levelCfg->LevelID;
        LevelDifficulty = _levelCfg->LevelDifficulty;
    }
}

Level::Level(LevelCfgPtr cfg, int levelRound, int extraMoves)
    : LevelRound(levelRound),
      LevelType(lb::LevelType::TreasureChallenge),
      ExtraMoves(extraMoves),
      _levelCfg(std::move(cfg)) {
    if (_levelCfg) {
        LevelID = _levelCfg->LevelID;
    }
}

Level::Level(LevelCfgPtr cfg, int levelGroup)
    : LevelGroup(levelGroup), LevelType(lb::LevelType::MagicChallenge), _levelCfg(std::move(cfg)) {
    if (_levelCfg) {
        LevelID = _levelCfg->LevelID;
    }
}

lb::TALevelType Level::TALevelType() const {
    int value = static_cast<int>(LevelType);
    // Types 1 to 4 carry over by number; BrokenRoom is 5 and gives None.
    return value >= 1 && value <= 4 ? static_cast<lb::TALevelType>(value) : lb::TALevelType::None;
}

}  // namespace lb
