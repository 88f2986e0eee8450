#pragma once
// Which scene to open, why, over which loading picture, and the atlases the leaving scene hands over. The
// records are shared: the switch stores one and the next scene root takes it when it wakes.

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/VTResLoader.h"
#include "framework/scenes/SceneType.h"

namespace lb {

class GameData;

enum class MainSource : int {
    None = 0,
    AppLaunch = 1,
    PuzzleQuit = 2,
    PuzzleComplete = 3,
    PuzzleFailed = 4,
    Room = 5,
    NewRoom = 6,
    PassAllLevels = 7,
    TreasureChallenge = 8,
    MagicChallenge = 9,
    MergeScene = 10,
    NightMare = 11,
    NewNightMare = 12
};

// The loading pictures of a level: one-shot levels 4, super hard 3, hard 2, the rest 1.
int LoadingBackgroundFor(int levelType, int difficulty);

class SceneParam {
  public:
    static constexpr int kOneShotLevelType = 4;
    static constexpr int kHardDifficulty = 1;
    static constexpr int kSuperHardDifficulty = 2;

    virtual ~SceneParam() = default;
    // The engine's scene name of the type; "" for None.
    static std::string SceneNameOf(SceneType type);
    std::string SceneName() const { return SceneNameOf(_sceneType); }
    lb::SceneType GetSceneType() const { return _sceneType; }
    void SetSceneType(lb::SceneType type) { _sceneType = type; }
    int SceneBg() const { return _sceneBg; }
    void SetSceneBg(int levelType, int difficulty) { _sceneBg = LoadingBackgroundFor(levelType, difficulty); }
    // The atlases the leaving scene loaded and hands over, so they are not released and loaded again; the
    // next scene takes them over into its own loader (VTResLoader::DidLoad). None when nothing is handed over.
    std::shared_ptr<VTResLoader> ResLoader;

  protected:
    explicit SceneParam(lb::SceneType type) : _sceneType(type) {}

  private:
    lb::SceneType _sceneType;
    int _sceneBg = 1;
};

// The lobby-type scenes: why they open.
class SceneParamLobby : public SceneParam {
  public:
    MainSource Source() const { return _source; }

  protected:
    SceneParamLobby(lb::SceneType type, MainSource source, std::shared_ptr<VTResLoader> res)
        : SceneParam(type), _source(source) {
        ResLoader = std::move(res);
    }

  private:
    MainSource _source;
};

struct SceneParamRoom final : SceneParamLobby {
    explicit SceneParamRoom(MainSource source, std::shared_ptr<VTResLoader> res = nullptr)
        : SceneParamLobby(SceneType::Room, source, std::move(res)) {}
};
struct SceneParamBroken final : SceneParamLobby {
    explicit SceneParamBroken(MainSource source, std::shared_ptr<VTResLoader> res = nullptr)
        : SceneParamLobby(SceneType::BrokenRoom, source, std::move(res)) {}
};
struct SceneParamMerge final : SceneParamLobby {
    explicit SceneParamMerge(MainSource source, std::shared_ptr<VTResLoader> res = nullptr)
        : SceneParamLobby(SceneType::Merge, source, std::move(res)) {}
};
struct SceneParamMagicChallenge final : SceneParamLobby {
    explicit SceneParamMagicChallenge(MainSource source, std::shared_ptr<VTResLoader> res = nullptr)
        : SceneParamLobby(SceneType::MagicChallenge, source, std::move(res)) {}
};
struct SceneParamTreasure final : SceneParamLobby {
    SceneParamTreasure(MainSource source, std::shared_ptr<VTResLoader> res, bool showWelcome)
        : SceneParamLobby(SceneType::TreasureChallenge, source, std::move(res)), ShowWelcome(showWelcome) {}
    bool ShowWelcome;
};
// The level to play: its number and look, and the attempt's record that the start popup filled (pre-level
// boosters, first try); the level scene builds a record of its own when none is handed over.
struct SceneParamPuzzle final : SceneParam {
    SceneParamPuzzle(int levelId, int levelType, int difficulty, std::shared_ptr<VTResLoader> res = nullptr,
                     std::shared_ptr<lb::GameData> gameData = nullptr)
        : SceneParam(SceneType::Puzzle), LevelId(levelId), GameData(std::move(gameData)) {
        SetSceneBg(levelType, difficulty);
        ResLoader = std::move(res);
    }
    int LevelId;
    std::shared_ptr<lb::GameData> GameData;
};

}  // namespace lb
