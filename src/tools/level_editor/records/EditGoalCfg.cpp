/*
 * Edits the goal list in place through the shared record; without a record lookups find nothing
 * and changes do nothing.
 */
#include "tools/level_editor/records/EditGoalCfg.h"

#include <algorithm>

namespace lb::LevelEditor {

EditGoalItemCfg* EditGoalCfg::GetEditGoalItem(GoalType type) const {
    if (!_goals) {
        return nullptr;
    }
    auto& items = _goals->MutableGoalItemCfgs();
    auto it = std::find_if(items.begin(), items.end(), [&](const GoalItemCfg& item) { return item.Type == type; });
    // The pointer goes straight into the list's storage, so adding or removing a goal can leave it
    // dangling; fetch it again after either.
    return it != items.end() ? &*it : nullptr;
}

void EditGoalCfg::AddGoal(GoalType type, int count) {
    if (_goals && !Contains(type)) {
        _goals->MutableGoalItemCfgs().push_back(GoalItemCfg{type, count});
    }
}

void EditGoalCfg::RemoveGoal(GoalType type) {
    if (_goals) {
        std::erase_if(_goals->MutableGoalItemCfgs(), [&](const GoalItemCfg& item) { return item.Type == type; });
    }
}

void EditGoalCfg::SetGoal(GoalType type, int count) {
    if (EditGoalItemCfg* item = GetEditGoalItem(type)) {
        item->Count = count;
    }
}

}  // namespace lb::LevelEditor
