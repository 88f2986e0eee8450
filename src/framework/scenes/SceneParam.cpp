/*
 * Pure lookups without state: one turns a level's type and difficulty into the number of its
 * loading picture, the other a scene type into its scene name.
 */
#include "framework/scenes/SceneParam.h"

namespace lb {

int LoadingBackgroundFor(int levelType, int difficulty) {
    // The level type is tested first, so a one-shot level that is also super hard gets 4, not 3.
    if (levelType == SceneParam::kOneShotLevelType) {
        return 4;
    }
    if (difficulty == SceneParam::kSuperHardDifficulty) {
        return 3;
    }
    return difficulty == SceneParam::kHardDifficulty ? 2 : 1;
}

std::string SceneParam::SceneNameOf(lb::SceneType type) {
    switch (type) {
        case SceneType::Room:
            return "RoomScene";
        case SceneType::Puzzle:
            return "GameScene";
        case SceneType::TreasureChallenge:
            return "TreasureChallengeScene";
        case SceneType::MagicChallenge:
            return "MagicChallengeScene";
        case SceneType::Merge:
            return "MergeScene";
        case SceneType::BrokenRoom:
            return "BrokenRoomScene";
        default:
            return "";
    }
}

}  // namespace lb
