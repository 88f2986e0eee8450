#pragma once
// What a page is checked for before a test play, and the jigsaw pieces it needs, holds and brings in. Each
// check is true when the page is sound.

#include "puzzle/model/level/Goal.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/page/TilePageCfg.h"

namespace lb::LevelEditor {

bool CheckElementJuicerValid(const TilePageCfg& page);
bool CheckAllPokerHasCfg(const TilePageCfg& page);
bool CheckYoyoCfgValid(const TilePageCfg& page);
bool CheckAllCakeBoxCfgValid(const TilePageCfg& page);
bool CheckBlindsElementValid(const TilePageCfg& page, const GoalCfg* goals);

int GetTotalJigsawPieces(const TilePageCfg& page);
int GetElementJigsawPieces(const TilePageCfg& page);
int GetCreateJigsawPieces(const TilePageCfg& page);

// The goal a blinds' collection counts towards; None for what no goal counts.
GoalType BlindsGoalType(BlindsElementType type);

}  // namespace lb::LevelEditor
