#pragma once
// One goal on the HUD or in a popup: the goal's picture with the count still to collect, a tick once it is
// done, a cross when the level was lost with it open. The count drops when a collected piece lands.

#include <optional>

#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTNode.h"
#include "puzzle/model/level/Goal.h"

namespace lb {

class GoalNode : public VTNode {
  public:
    static constexpr const char* kTemplate = AddressableRes::CommonPrefab_GoalNode;
    static constexpr float kCollectPulse = 1.25f;
    static constexpr float kCollectSeconds = 0.12f;

    static GoalNode* Create(Object* parent);
    void Init();
    // Shows the item's picture and shown count; a goal already done on display shows its tick.
    virtual void Reload(const GoalItem& item);
    virtual void UpdatedCount(const GoalItem& item, bool animated);
    virtual void ShowCompleted(bool animated);
    void HiddenCompleted();
    void ShowFail();
    GoalType Type() const { return _type; }
    int ShownCount() const { return _shownCount; }
    bool IsCompletedShown() const;

  private:
    GoalType _type = GoalType::None;
    int _shownCount = 0;
};

// The row of goals that the start, continue and quit popups show.
class LevelGoalsNode : public VTNode {
  public:
    static constexpr float kPopupScale = 1.23f;
    void Init(const Goal* goal);
    const std::vector<Handle<GoalNode>>& GoalNodes() const { return _goalNodes; }

  private:
    std::vector<Handle<GoalNode>> _goalNodes;
};

}  // namespace lb
