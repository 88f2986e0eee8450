#pragma once
// The room layout document of a room or broken room: read once from the packaged assets
// ("Configs/Buildings/RoomEditor/RoomEditorCfg_<1|4>_<building>_<room>.json"), written on request into the tools'
// storage ("/RoomEditor/" or "/BrokenRoomEditor/"). What is written is what the editing layer hands over as it
// stands on screen: each slot's pictures per skin, the task markers and the slots' build particles.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/FileSystem.h"
#include "tools/room_plot_editor/room/EditRoomCfg.h"

namespace lb::RoomEditor {

enum class LayoutKind { Room, BrokenRoom };

// The packaged address and the written path (under the storage folder) of a room's document.
std::string LayoutAssetAddress(LayoutKind kind, int buildingID, int roomID);
std::string LayoutFilePath(LayoutKind kind, int buildingID, int roomID);

// The records of the room from its packaged document; empty records when there is none. A document that is not
// JSON is reported (in `error` and to the log) and gives empty records too.
EditRoomCfg ReadRoomLayout(LayoutKind kind, int buildingID, int roomID, std::string* error = nullptr);

// One picture as it stands: its place, pivot, X scale and drawing order, the animation settings of its record,
// and the clean settings of a picture that has them.
struct LayoutItem {
    int Idx = 0;
    glm::vec2 Position{0.0f};
    glm::vec2 Pivot{0.5f};
    float ScaleX = 1.0f;
    int ZOrder = 0;
    SkinAniamtionCfg Aniamtion;
    std::optional<std::pair<float, SlotCleanParticle>> Clean;
};

// A task marker: its object's name (the task id), its place, whether the marker itself is shown, and where the
// skin chooser opens for it.
struct LayoutTask {
    std::string Name;
    glm::vec2 Position{0.0f};
    bool Shown = true;
    ChooseSkinPos SkinPos = ChooseSkinPos::None;
};

// Slot id -> skin id -> the skin's pictures, in any order.
using LayoutSlots = std::map<int, std::map<int, std::vector<LayoutItem>>>;

// The document text, pretty printed: "SkinItemCfgs" (slot 100 only with skin 0), "TaskPosCfgs" and, when a
// slot has particles, "Particles" (each slot's list sorted by index).
std::string WriteRoomLayout(LayoutKind kind, const LayoutSlots& slots, const std::vector<LayoutTask>& tasks,
                            EditRoomCfg& room);

// Writes the document into the tools' storage (atomically), making the folder; the result tells a failure.
FileResult SaveRoomLayout(LayoutKind kind, int buildingID, int roomID, const std::string& text);

// "0.##": at most two decimals, no trailing zeros, a point as separator.
std::string FormatDecimal(float value);

}  // namespace lb::RoomEditor
