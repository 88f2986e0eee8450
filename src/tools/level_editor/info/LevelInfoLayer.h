#pragma once
// The level's page besides its board: number, moves, difficulty, the piece colours in play and the goals with
// their counts. Every change goes straight into the level record; a goal row per goal.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb {

class Label;
class TextInput;
class Toggle;

namespace LevelEditor {

// The option toggles of the panel: each carries the one value it sets.
class ToggleLevelDifficulty final : public Component {
  public:
    LevelDifficulty Difficulty = LevelDifficulty::Normal;
};
class ToggleColor final : public Component {
  public:
    ElementColor Color = ElementColor::Red;
};
class ToggleGoalType final : public Component {
  public:
    GoalType Type = GoalType::Normal_1;
};

// One goal's row: its icon and its count.
class EditGoalNode final : public Component {
  public:
    void Init(std::shared_ptr<EditLevelCfg> level, GoalType type);
    void Reload();
    GoalType Type() const { return _type; }
    // None when the board's recount sets the count (it is shown, not typed).
    TextInput* CountInputField() const;
    std::string CountText() const;
    // Whether the designer types the count; the board's recount sets the others.
    static bool IsTyped(GoalType type);

  private:
    std::shared_ptr<EditLevelCfg> _levelCfg;
    GoalType _type = GoalType::None;
    Handle<TextInput> _countInputField;
    Handle<Label> _countText;
};

class LevelInfoLayer final : public Component {
  public:
    static constexpr std::size_t kMostGoals = 3;
    // The strip along the panel's bottom right left free for the close button the scene puts there.
    static constexpr float kCloseButtonRoom = 108.0f;
    static constexpr const char* kGoalIconPrefix = "Goals-Icon-";

    // Builds the panel on its object from the level; building it changes nothing in the level.
    void Init(std::shared_ptr<EditLevelCfg> level);
    void SetLevelDifficulty(LevelDifficulty difficulty);
    void SetElementColor(ElementColor color);
    void SetLevelGoal(GoalType type);
    void AddGoalNode(GoalType type);
    void RemoveGoalNode(GoalType type);
    void CheckNormalGoalTypes();
    // Recounts the goals from the board and shows them; the scene calls it each time the panel shows.
    void UpdateLevelGoals();

    TextInput* MovesInput() const;
    const std::vector<Handle<EditGoalNode>>& GoalNodes() const { return _editGoalNodes; }
    Toggle* GoalToggle(GoalType type) const;
    Toggle* ColorToggle(ElementColor color) const;
    Toggle* DifficultyToggle(LevelDifficulty difficulty) const;
    // The goal types the panel offers, in its order.
    static const std::vector<GoalType>& OfferedGoals();

  private:
    void Lay();

    std::shared_ptr<EditLevelCfg> _levelCfg;
    Handle<TextInput> _movesInputField;
    Handle<Object> _goalTransform;
    std::vector<Handle<EditGoalNode>> _editGoalNodes;
    std::vector<Handle<ToggleGoalType>> _toggleGoalTypes;
    std::vector<Handle<ToggleColor>> _toggleColors;
    std::vector<Handle<ToggleLevelDifficulty>> _toggleDifficulties;
};

}  // namespace LevelEditor
}  // namespace lb
