#pragma once
// The log board's counter: the logs collected and the total, "7|11", never a tick.
#include "puzzle/level/hud/GoalNode.h"

namespace lb {

class BrokenRoomGoalNode final : public GoalNode {
  public:
    void Reload(const GoalItem& item) override;
    void UpdatedCount(const GoalItem& item, bool animated) override;
    void ShowCompleted(bool animated) override;
    int TotalCount() const { return _totalCount; }
    // "{collected}|{total}".
    static std::string CountText(int totalCount, int displayCount);

  private:
    bool _hasItem = false;
    int _totalCount = 0;
};

}  // namespace lb
