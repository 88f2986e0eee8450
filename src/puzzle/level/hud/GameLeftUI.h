#pragma once
// The level's left panel: the level number, the moves left and one goal icon per goal, or in bonus levels
// and during the bonus moves a counter of the coins earned.

#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "framework/assets/AddressableRes.h"
#include "puzzle/level/hud/GoalNode.h"
#include "puzzle/level/hud/LevelPanel.h"

namespace lb {

class GameData;

class GameLeftUI final : public LevelPanel {
  public:
    static constexpr const char* kNormal = AddressableRes::GamePrefab_GameLeftUI;
    static constexpr const char* kHard = AddressableRes::GamePrefab_GameLeftUIHard;
    static constexpr const char* kSuperHard = AddressableRes::GamePrefab_GameLeftUISuperHard;
    static constexpr float kWideSpacing = 50.0f;
    static constexpr float kNarrowSpacing = 20.0f;
    // A single goal sits on a card cut to it; more goals, and the bonus coins, take the template's full card.
    static constexpr float kOneGoalCardHeight = 300.0f;

    static const char* TemplateFor(const lb::GameData& gameData);
    static GameLeftUI* Create(const lb::GameData& gameData, Object* parent);
    void Init(const lb::GameData& gameData);
    void UpdateMovesLabel();
    void PulseMoves();
    void InitGoals();
    void ShowBonusCoinsInfo(int coins);
    void AddBonusCoins(int coins);
    int BonusCoinsCount() const { return _bonusCoinsCount; }
    void DidCollectGoal(GoalType type, int count, bool animated);
    void UpdateGoal(GoalType type);
    GoalNode* GetGoalNode(GoalType type) const;
    // World positions; a goal without an icon gives the origin.
    // Where a goal's picture stands (world), and its longest side in world units (0 without one).
    glm::vec2 GetGoalPosition(GoalType type) const;
    float GetGoalIconSize(GoalType type) const;
    glm::vec2 GetMoveLabelPosition() const;
    std::string MovesText() const;

  protected:
    float EdgeSign() const override { return -1.0f; }

  private:
    static void FitGoals(Object& container, float spacing);
    void SetGoalCardHeight(bool oneGoal);

    const lb::GameData* _gameData = nullptr;
    std::map<GoalType, Handle<GoalNode>> _goalNodes;
    int _bonusCoinsCount = 0;
    float _goalCardHeight = 0.0f;  // the template's, read once
};

}  // namespace lb
