/*
 * Decides what may be done with a room's task and carries it out: paying, starting, completing,
 * and moving the pictures of its slots on. A task goes from Unlocked through Activated to
 * Completed, and the room is saved along the way so that a restart can resume it. The remaining
 * helpers choose what follows in a broken room and shape a flight path.
 */
#include "rooms/model/TaskRules.h"

#include <glm/geometric.hpp>

#include "economy/DelayedBalance.h"
#include "rooms/model/GuideData.h"

namespace lb {

bool TaskRules::IsPlayableTaskType(StoryBuildingType line, TaskType type) {
    if (line == StoryBuildingType::Broken) {
        return type == TaskType::Building || IsMiniGameTaskType(type);
    }
    return type == TaskType::Building || type == TaskType::Clean;
}

// Covers a mini-game already paid for but not finished, and one that costs nothing.
bool TaskRules::IsFreeStart(const TaskData& task) {
    auto cfg = task.TaskCfg();
    return cfg && IsMiniGameTaskType(cfg->Type) &&
           (task.Status() == TaskStatus::Activated || (task.Status() == TaskStatus::Unlocked && cfg->Price == 0));
}

PayResult TaskRules::PayTask(RoomData& room, TaskData& task, DelayedBalance& wallet,
                             const std::function<void()>& saveWallet) {
    auto cfg = task.TaskCfg();
    if (!cfg || task.Status() != TaskStatus::Unlocked || !IsPlayableTaskType(room.BuildingType(), cfg->Type) ||
        cfg->Price < 0) {
        return PayResult::Refused;
    }
    // The last step that can fail; nothing in the room has changed before it.
    if (!wallet.Use(cfg->Price, true)) {
        return PayResult::Short;
    }
    task.SetStatus(TaskStatus::Activated);
    if (room.BuildingType() == StoryBuildingType::Broken) {
        if (cfg->Type == TaskType::Building) {
            // Slots move first, so the single save inside CompleteTask holds the new pictures
            // together with the completed status.
            RaiseTaskSlots(room, task);
            CompleteTask(room, task);
        } else {
            // Saved before the slots move, so a restart replays the game with the old pictures.
            room.Save();
            RaiseTaskSlots(room, task);
        }
    } else {
        room.Save();
    }
    if (saveWallet) {
        // Runs after the room's save on every path.
        saveWallet();
    }
    return PayResult::Paid;
}

bool TaskRules::StartTask(RoomData& room, TaskData& task) {
    if (room.BuildingType() != StoryBuildingType::Broken || !IsFreeStart(task)) {
        return false;
    }
    task.SetStatus(TaskStatus::Activated);
    room.Save();
    RaiseTaskSlots(room, task);
    return true;
}

std::vector<std::shared_ptr<TaskData>> TaskRules::CompleteTask(RoomData& room, TaskData& task) {
    task.SetStatus(TaskStatus::Completed);
    // Must follow the status change, since the tasks waiting for this one are judged by it; the
    // save then covers both.
    auto unlocked = room.CheckUnlockTasks(task.TaskID());
    room.Save();
    return unlocked;
}

void TaskRules::RaiseTaskSlots(RoomData& room, const TaskData& task) {
    auto cfg = task.TaskCfg();
    if (!cfg) {
        return;
    }
    if (auto slot = room.GetSlotData(cfg->SlotID)) {
        slot->RiseSelectedSkinID();
    }
    for (int sub : cfg->SubSlotIDs) {
        if (auto slot = room.GetSlotData(sub)) {
            slot->RiseSelectedSkinID();
        }
    }
}

BrokenRoomEnd TaskRules::CheckBrokenRoomEnd(const RoomData& room, const BrokenGuideData& guide, int tulips,
                                            int currentTaskID) {
    if (room.CheckCompletedAllTasks()) {
        return BrokenRoomEnd::DesignCompleted;
    }
    if (room.RoomID() == 1) {
        // The hint stands before the task check, so it wins when both apply.
        if (!guide.StartedLevel() && tulips < 1) {
            return BrokenRoomEnd::ShowLevelHint;
        }
        if (currentTaskID == StoryConstant::GuideTaskID1) {
            return BrokenRoomEnd::LogActivityCompleted;
        }
    }
    return BrokenRoomEnd::ShowButtons;
}

std::array<glm::vec2, 3> TaskRules::GetBrokenFlyPath(glm::vec2 start, glm::vec2 end, float handlerStart,
                                                     float handlerEnd) {
    glm::vec2 d = start - end;
    float distance = glm::length(d);
    // Both branches below scale by distances, and equal points would divide by zero.
    if (distance <= 0.0f) {
        return {end, end, end};
    }
    // A right-angled corner beside the middle of the line: from (0,0) to (400,0) it is (200,200).
    glm::vec2 corner = (start + end) * 0.5f + glm::vec2(d.y, -d.x) * 0.5f;
    if (distance < 200.0f) {
        // Dividing by the distance gives handles of constant length, about 283 and 212, so even a
        // short flight swings out. From (0,0) to (100,0) they are (-100,200) and (150,150).
        return {end, end + (corner - end) * 400.0f / distance, start + (corner - start) * 300.0f / distance};
    }
    // With both factors 0.5, the flight from (0,0) to (400,0) gets the handles (100,100) and
    // (250,50).
    glm::vec2 p1 = start + (corner - start) * handlerStart;
    return {end, p1, end + (p1 - end) * handlerEnd};
}

}  // namespace lb
