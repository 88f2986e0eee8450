#pragma once
// The room editor's room templates, made from the game's own room configuration and room pictures, so that every
// room the story ships (and every room added to it) has one: "Room_{building}_{room}" for the main story and
// "BrokenRoom_{building}_{room}" for broken rooms. A template holds the build layer "CustomSkin", one layer
// "Skin_0" .. "Skin_3" per skin with the skin's pictures named "slot" or "slot_idx" at the places the
// configuration gives them, the task markers under "Tasks" and the room's preview pictures "预览图-N".

#include <string>
#include <vector>

#include "rooms/model/StoryTypes.h"

namespace lb {

class Object;

namespace RoomEditor {

// The size of a room's picture area.
inline constexpr float kRoomWidth = 2600.0f;
inline constexpr float kRoomHeight = 1440.0f;

// "Room_2_1" or "BrokenRoom_1_3".
std::string RoomTemplateName(bool broken, int buildingID, int roomID);

// The templates of every room of the story line (Main or Broken), building by building, room by room.
std::vector<std::string> RoomTemplateNames(bool broken);

// Builds the template of that name under `parent` (inactive, for the scene to copy); null when no room of the
// story has that name.
Object* BuildRoomTemplate(const std::string& name, Object& parent);

}  // namespace RoomEditor
}  // namespace lb
