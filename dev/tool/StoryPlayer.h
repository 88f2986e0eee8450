#pragma once
// The records of a player put far into the game by the tool: rooms finished as a player finishes them, a player
// standing in a main room with everything before it done, and a magic challenge under way.

namespace lb {
class RoomData;
class StoryData;
namespace events {
class MagicChallengeData;
}
}  // namespace lb

namespace lb::dev {

// Every task done and the reward taken, as after a finished room; false when the room could not be written.
bool FinishRoom(RoomData& room);

// Main room B_R unlocked and current: the rooms before it, building by building, finished, its building and every
// earlier one open, the room tutorial done. False when the room is not configured or a room could not be written.
bool StandInMainRoom(StoryData& story, int buildingID, int roomID);

// A magic challenge that opened an hour ago and ends in three days and five hours, its help and start already
// seen, `passed` levels won and the map caught up with them except for the last `growing`, which it shows on
// entering.
void BeginMagicChallenge(events::MagicChallengeData& magic, int passed, int growing);

}  // namespace lb::dev
