#pragma once
// A pre-level booster handed from a start popup to the level: the level record keeps them (PreBoosterChoice);
// these functions give the kind its type and say whether placing it takes one from stock.

#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

using PreBooster = PreBoosterChoice;

inline PreBooster MakePreBooster(BoosterType type, bool isGuide = false, bool isUnlimited = false,
                                 bool isVideo = false) {
    PreBooster booster;
    booster.BoosterType = static_cast<int>(type);
    booster.IsGuide = isGuide;
    booster.IsUnlimited = isUnlimited;
    booster.IsVideo = isVideo;
    return booster;
}

inline BoosterType KindOf(const PreBooster& booster) {
    return static_cast<BoosterType>(booster.BoosterType);
}

// Tutorial, unlimited-window and video boosters are never taken from stock, nor are added moves.
inline bool IsChargedFromStock(const PreBooster& booster) {
    return !booster.IsGuide && !booster.IsUnlimited && !booster.IsVideo && KindOf(booster) != BoosterType::Add3Moves;
}

}  // namespace lb
