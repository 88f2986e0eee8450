/*
 * Brings story and challenge records forward by calling the model's own methods in a set order.
 * StandInMainRoom runs FinishRoom on the rooms before the target, then opens the target and makes
 * it current. BeginMagicChallenge works on its own record and reports nothing back.
 */
#include "tool/StoryPlayer.h"

#include <vector>

#include "events/challenges/magic/MagicChallengeData.h"
#include "framework/time/VTDate.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"

namespace lb::dev {

bool FinishRoom(RoomData& room) {
    room.Unlock();
    for (const auto& [id, task] : room.Tasks()) {
        task->SetStatus(TaskStatus::Completed);
    }
    room.SyncSlot();
    room.ClaimReward([](const std::vector<RewardPtr>&) {});
    return room.Save();
}

bool StandInMainRoom(StoryData& story, int buildingID, int roomID) {
    auto line = story.GetStoryBuilding(StoryBuildingType::Main);
    auto building = line ? line->GetBuildingData(buildingID) : nullptr;
    auto room = building ? building->GetRoomData(roomID) : nullptr;
    // Checked before anything is changed, so an unknown room leaves the story as it was.
    if (!room || !room->RoomCfg()) {
        return false;
    }
    bool written = true;
    for (const auto& [id, earlier] : line->Buildings()) {
        // The game opens a building with its first room: the chooser shows it locked until then.
        if (earlier && id < buildingID) {
            earlier->Unlock();
        }
        for (int r : earlier ? earlier->RoomIDs() : std::vector<int>{}) {
            // For building 3, room 2, this takes every room of buildings 1 and 2 and room 1 of
            // building 3.
            auto done = id < buildingID || (id == buildingID && r < roomID) ? earlier->GetRoomData(r) : nullptr;
            if (done && done->RoomCfg()) {
                // FinishRoom stands first so that one failed save does not keep later rooms from
                // being finished.
                written = FinishRoom(*done) && written;
            }
        }
    }
    building->Unlock();
    room->Unlock();
    written = room->Save() && written;
    story.RoomGuideData().DidFinished();
    story.SetCurrentRoom(StoryBuildingType::Main, buildingID, roomID);
    story.SetCurrentBuildingType(StoryBuildingType::Main);
    return written;
}

void BeginMagicChallenge(events::MagicChallengeData& magic, int passed, int growing) {
    const double now = VTDate::Timestamp();
    magic.ActiveNewMagicChallenge(now - 3600, now + 3 * 86400 + 5 * 3600, 1);
    magic.DidShowStart();
    magic.DidShowHelp();
    for (int i = 0; i < passed; ++i) {
        // With passed 5 and growing 2, SynLevel runs at i = 3, after three wins, and rewards are
        // claimed at i = 0 and 1 at most.
        if (i == passed - growing) {
            magic.SynLevel();
        }
        magic.LevelCompleted();
        if (magic.GetRewardID() > 0 && i < passed - growing - 1) {
            magic.ClaimReward(magic.GetRewardID());
        }
    }
    if (growing == 0) {
        magic.SynLevel();
    }
}

}  // namespace lb::dev
