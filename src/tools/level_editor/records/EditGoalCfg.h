#pragma once
// The level's goal list as the editor changes it: entries in the order added, at most one of a type.

#include <memory>

#include "puzzle/model/level/Goal.h"

namespace lb::LevelEditor {

using EditGoalItemCfg = GoalItemCfg;

// Edits the goal record the level holds (and writes); the record is shared with the level.
class EditGoalCfg {
  public:
    explicit EditGoalCfg(std::shared_ptr<GoalCfg> goals) : _goals(std::move(goals)) {}

    // The first entry of the type, or none.
    EditGoalItemCfg* GetEditGoalItem(GoalType type) const;
    // Appends an entry; nothing when the type is listed already.
    void AddGoal(GoalType type, int count);
    // Removes every entry of the type.
    void RemoveGoal(GoalType type);
    // Sets the count of the type's entry; nothing when it is absent.
    void SetGoal(GoalType type, int count);
    bool Contains(GoalType type) const { return _goals && _goals->Contains(type); }
    std::size_t Count() const { return _goals ? _goals->GoalItemCfgs().size() : 0; }
    const std::vector<GoalItemCfg>& Items() const { return _goals->GoalItemCfgs(); }

  private:
    std::shared_ptr<GoalCfg> _goals;
};

}  // namespace lb::LevelEditor
