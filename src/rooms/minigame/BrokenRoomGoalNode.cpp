/*
 * Keeps a goal counter's label in step with a GoalItem and plays a short clip on animated changes;
 * the total is fixed at Reload, and updates before the first Reload are ignored.
 */
#include "rooms/minigame/BrokenRoomGoalNode.h"

#include "engine/skeleton/ClipAnimator.h"
#include "engine/template/ComponentRegistry.h"
#include "puzzle/level/hud/LevelUi.h"
#include "rooms/view/ViewParts.h"

namespace lb {
namespace {
constexpr const char* kCountLabel = "CountLabel";
constexpr const char* kCollectClip = "Collect";
}  // namespace

// displayCount is what is still to be collected, so the difference is what is already in: a total
// of 11 with 4 left gives 7 and 11.
std::string BrokenRoomGoalNode::CountText(int totalCount, int displayCount) {
    return CountOfText(totalCount - displayCount, totalCount);
}

void BrokenRoomGoalNode::Reload(const GoalItem& item) {
    GoalNode::Reload(item);
    _hasItem = true;
    // The count at this moment becomes the total, so the label starts at zero collected.
    _totalCount = item.DisplayCount();
    level_ui::SetText(GetObject(), kCountLabel, CountText(_totalCount, item.DisplayCount()));
    HiddenCompleted();
}

void BrokenRoomGoalNode::UpdatedCount(const GoalItem& item, bool animated) {
    if (!_hasItem) {
        return;
    }
    level_ui::SetText(GetObject(), kCountLabel, CountText(_totalCount, item.DisplayCount()));
    if (animated) {
        if (auto* animator = GetObject().Get<ClipAnimator>()) {
            // Logs land in quick succession: each pop starts from the resting pose, not from the last one's middle.
            animator->Stop(true);
            animator->Play(kCollectClip);
        }
    }
}

void BrokenRoomGoalNode::ShowCompleted(bool) {}

const ComponentRegistrar<BrokenRoomGoalNode> kBrokenRoomGoalNode("BrokenRoomGoalNode");

}  // namespace lb
