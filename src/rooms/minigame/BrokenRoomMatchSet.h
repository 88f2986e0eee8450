#pragma once
// The log board: a small match board played over the broken room, with one goal, the logs, and no move
// limit. Its guide always runs first; the board plays when the guide ends, and the game ends once all logs
// have landed and the board is still, or when no shuffle can find a move.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "rooms/minigame/BrokenActivity.h"

namespace lb {

class GameData;
class GameLeftUI;
class GoalNode;
class LevelGuideLayer;
class TilePage;
class TilePageLayer;
enum class GoalType : int;

class BrokenRoomMatchSet final : public BrokenActivity {
  public:
    static constexpr const char* kObjectName = "BrokenRoomMatchSet";
    static constexpr const char* kAtlas = "BrokenRoom/GameLayer.png";
    static constexpr const char* kGuideTextPrefix = "SecretStory";
    static constexpr int kMiniGameID = 1;
    static constexpr float kGuideDelay = 0.2f;
    static constexpr float kEndDelay = 0.3f;
    static constexpr float kShuffleDelay = 0.3f;
    static constexpr float kCellUnits = 1.14f * 100.0f;
    static constexpr float kGoalPanelHeight = 232.0f;
    static constexpr float kMargin = 50.0f;

    // Builds the game as a new root of the world, its goal panel under uiRoot; null without a board.
    static BrokenRoomMatchSet* Create(Object* uiRoot, Object* alertContainer, float scale);

    void Init(GameLeftUI* goalPanel, Object* alertContainer, TilePageLayer* board, std::shared_ptr<GameData> data,
              std::shared_ptr<TilePage> page, float scale);
    void StartGame() override;
    void EndGame(bool notSkip) override;
    bool OnTouchBegan(const Touch& touch) override;
    void OnTouchMoved(const Touch& touch) override;
    void OnTouchEnded(const Touch& touch) override;
    void SetEnabled(bool enabled) { _updateInput = enabled; }

    void ShowMatchSet(bool animated, std::function<void()> done);
    void HideMatchSet(bool animated);
    void FitResolution();
    void CheckGuide();
    void CheckLevelGoals();
    void CheckMovable();
    void Reshuffle();

    lb::TilePageLayer* TilePageLayer() const;
    // The counter of the logs, where the room's log flight starts; null once gone.
    lb::GoalNode* GoalNode() const;
    GameLeftUI* GoalPanel() const;
    LevelGuideLayer* GuideLayer() const;
    const std::shared_ptr<lb::GameData>& GetGameData() const { return _gameData; }
    glm::vec2 BoardShownPosition() const { return {0.0f, _boardY}; }

    void OnDestroy() override;

  private:
    void OnDidExchangeElements();
    void OnDidRepairElements();
    void OnDidCollectGoal(GoalType type, int count, bool animated);
    void OnShuffleElementsSuccess();
    void OnShuffleElementsFail();
    void OnDidEndGuide();
    void StartPlay();
    void NotifyGuideSettled();
    bool IsBoardBusy() const;

    Handle<lb::TilePageLayer> _tilePageLayer;
    std::shared_ptr<lb::TilePage> _tilePage;
    std::shared_ptr<lb::GameData> _gameData;
    Handle<GameLeftUI> _brokenRoomGoalUI;
    Handle<LevelGuideLayer> _guideLayer;
    Handle<Object> _gameAlertContainer;
    float _goalShownY = 0.0f;
    float _boardY = 0.0f;
};

}  // namespace lb
