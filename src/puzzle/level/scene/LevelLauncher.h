#pragma once
// How a level is started and what the level scene needs of its surroundings: the attempt's record built
// from the player's data, the switch into the level scene, the board's seed, picture and place on screen.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include "framework/assets/AddressableRes.h"

namespace lb {

class BoardView;
class GameData;
class GameScene;
class Level;
class LevelCfg;
class Object;
class TilePageLayer;

struct LevelLauncher {
    static constexpr const char* kBackground = "Webp/GameLayerBg/1.bytes";
    static constexpr const char* kTreasureRoundBackground = "Webp/GameLayerBg/2.bytes";
    static constexpr const char* kQuestBackground = "Webp/GameLayerBg/2.bytes";
    static constexpr const char* kNoMoreMatches = AddressableRes::GamePrefab_NoMoreMatches;
    static constexpr float kBannerPopSeconds = 0.25f;
    static constexpr float kBannerStandSeconds = 0.9f;

    // A fresh attempt at main level `levelId` from the player's record: first try, tuning, collect event.
    static std::shared_ptr<lb::GameData> MakeGameData(int levelId);
    // An attempt at a level read elsewhere (a test level, the editor's).
    static std::shared_ptr<lb::GameData> MakeGameData(std::shared_ptr<LevelCfg> cfg);
    // The magic challenge's level to play now (level 8 once all are passed); null without a running record.
    static std::shared_ptr<Level> MagicChallengeLevel();
    // The treasure challenge's level of the current round, drawn once and kept until it is won; null without one.
    static std::shared_ptr<Level> TreasureChallengeLevel();
    // A fresh attempt at a level of either challenge, or any other level already made.
    static std::shared_ptr<lb::GameData> MakeGameData(std::shared_ptr<Level> level);
    // Switches to the level scene with the record, as the lobby's play button does; false while a switch
    // runs or without a record. The leaving scene's atlases are handed over.
    static bool ReplaceGameScene(std::shared_ptr<lb::GameData> gameData);

    // A board seed from the run's random source, so that a seeded run replays.
    static unsigned long long NextBoardSeed();
    static std::string BackgroundAddress(const lb::GameData& gameData);
    // The board's views, on the board's object.
    static BoardView* AttachBoardView(TilePageLayer& board);
    // The banner over a board without moves.
    static void ShowNoMoreMatches(GameScene& scene);
    // The same banner under any popup container, at the board's scale.
    static void ShowNoMoreMatches(Object* parent, float scale);
};

}  // namespace lb
