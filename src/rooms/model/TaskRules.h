#pragma once
// What paying, starting and completing a task does to the records, shared by the room scene and the broken-room
// scene so that both save the same things at the same moments. The scenes add the flights and animations.
#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "rooms/model/RoomData.h"

namespace lb {

class BrokenGuideData;
class DelayedBalance;

enum class PayResult {
    Paid,
    Short,    // not enough currency: nothing spent, nothing saved
    Refused,  // a task this line cannot run, or not payable now: nothing spent
};

// What the broken room does once a task's flow has ended.
enum class BrokenRoomEnd {
    ShowLevelHint,         // room 1, no tulip left and no level started: point at the play button
    LogActivityCompleted,  // room 1 after its first task: resume the entry chain
    ShowButtons,           // tasks remain
    DesignCompleted,       // every task is done
};

class TaskRules {
  public:
    // The main line runs building and cleaning tasks; the broken line building tasks and its four mini-games.
    static bool IsPlayableTaskType(StoryBuildingType line, TaskType type);
    // A broken-room task that starts without payment: a mini-game already paid or free.
    static bool IsFreeStart(const TaskData& task);

    // Spends the price and activates the task; the room is saved and `saveWallet` is called after a payment. On the
    // broken line the task's slots move one skin forward, and a building task completes at once.
    static PayResult PayTask(RoomData& room, TaskData& task, DelayedBalance& wallet,
                             const std::function<void()>& saveWallet);
    // Broken line: activates a free or already paid mini-game, saves the room, then moves its slots.
    static bool StartTask(RoomData& room, TaskData& task);
    // Completes the task, unlocks its followers and saves the room; the followers are returned.
    static std::vector<std::shared_ptr<TaskData>> CompleteTask(RoomData& room, TaskData& task);
    // The task's slot and sub-slots one skin forward.
    static void RaiseTaskSlots(RoomData& room, const TaskData& task);

    static BrokenRoomEnd CheckBrokenRoomEnd(const RoomData& room, const BrokenGuideData& guide, int tulips,
                                            int currentTaskID);

    // The end point and the two control points of a curved flight that bends to the left of travel. A flight of
    // no length stays at its end.
    static std::array<glm::vec2, 3> GetBrokenFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart,
                                                     float handlerEnd);
};

}  // namespace lb
