#pragma once
// How a room starts a mini-game task and hears its end. The room hides its interface, calls CreateMiniGame
// (at once for the log board, 0.25 s later for the others), subscribes to the game's OnActivityEnd, then
// calls StartGame. The game asks the room to rebuild through the answers below and waits as long as they say.
#include <functional>
#include <memory>

#include "rooms/model/StoryTypes.h"

namespace lb {

class BrokenActivity;
class Object;
class RoomData;
class TaskData;

// What the room lends the game it starts. Objects must outlive the call only; the game keeps handles.
struct MiniGameHost {
    std::shared_ptr<RoomData> room;
    std::shared_ptr<TaskData> task;
    // The scene's UI canvas: the log board's goal panel goes here.
    Object* uiRoot = nullptr;
    // "BuildingCanvas": the fire, unbox and jigsaw games go here; the log board's own object too.
    Object* buildingCanvas = nullptr;
    // The scene's popup container: banners and the log board's guide.
    Object* alertContainer = nullptr;
    // The fire game: the room's extinguisher item (slot 8's first item); may be null.
    Object* extinguisher = nullptr;
    float buildingLayerScale = 1.0f;

    // Each answer is the seconds the room's rebuild takes (0 when nothing rebuilds). Capture the room by
    // handle: the game may ask after the room is gone, and then hears 0.
    std::function<float(int areaID)> onFireAreaOff;  // OffFire: slots of an extinguished area
    std::function<float(int boxID)> onBoxOpened;     // Unbox: the box's slot (box id = slot id)
    std::function<float()> onJigsawFinished;         // Jigsaw: the current task's slot
};

// Address of each game's object template.
inline constexpr const char* kOffFireSetTemplate = "BrokenRoom/OutFire/BrokenRoomOffFireSet.prefab";
inline constexpr const char* kUnboxSetTemplate = "BrokenRoom/Activity/BrokenRoomUnboxSet.prefab";
inline constexpr const char* kJigsawSetTemplate = "BrokenRoom/Activity/BrokenRoomJigsawSet.prefab";
inline constexpr const char* kLogGoalUITemplate = "BrokenRoom/CollectLog/BrokenRoomGoalUI.prefab";
inline constexpr const char* kLogBoardTemplate = "BrokenRoom/CollectLog/TilePageLayer.prefab";
// Seconds the room waits, after hiding its interface, before it creates a fire, unbox or jigsaw game.
inline constexpr float kMiniGameStartDelay = 0.25f;

// True for the four task types that start a game instead of building at once.
inline bool StartsMiniGame(TaskType type) {
    return type == TaskType::CollectLog || type == TaskType::OffFire || type == TaskType::Unbox ||
           type == TaskType::Jigsaw;
}

// Makes, places and initialises the game of a task type (the host's task decides nothing else); null for
// another type or when its template cannot be made. The game is not started yet.
BrokenActivity* CreateMiniGame(TaskType type, const MiniGameHost& host);

}  // namespace lb
