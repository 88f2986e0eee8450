/*
 * Turns a room's layout into JSON text and back into records. Writing goes bottom up: small
 * helpers format places and decimals, these feed the object of one picture with its animation, and
 * the writer groups the pictures by slot and skin, then adds task markers and particles. Reading
 * hands the parsed document to EditRoomCfg and falls back to empty records. Building the text and
 * saving it are separate calls, so the text can be had without touching storage. The JSON type
 * keeps keys in the order they are added, so the order of the assignments is the order in the
 * document.
 */
#include "tools/room_plot_editor/room/RoomLayoutFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "data/coding/JsonData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/text/VTString.h"
#include "framework/ui/VTNode.h"
#include "platform/Platform.h"

namespace lb::RoomEditor {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kBackgroundSlot = 100;

// Both the packaged address and the written path take their number from here, so the two file
// names stay the same for a room.
int KindNumber(LayoutKind kind) {
    return kind == LayoutKind::BrokenRoom ? 4 : 1;
}

// "x,y" of a place, each coordinate truncated toward zero.
std::string PositionText(glm::vec2 position) {
    // The integer cast also drops a negative zero: (12.9, -3.7) gives "12,-3" and (-0.4, 5) gives
    // "0,5".
    return fmt::format("{},{}", static_cast<long long>(std::trunc(position.x)),
                       static_cast<long long>(std::trunc(position.y)));
}

// A float setting as it was typed: the shortest decimal that reads back as the same float (0.4, not
// 0.4000000059604645, which is the float's exact value).
double AsTyped(float value) {
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

// The two kinds keep different sets of keys. A room writes AniType, plus BuildType for General
// only, and returns early; delay, spine names, disappear and idle types reach the document only
// for a broken room, each left out at its default.
Json Animation(LayoutKind kind, const SkinAniamtionCfg& cfg) {
    Json object = Json::object();
    object["AniType"] = static_cast<int>(cfg.AniType);
    if (kind == LayoutKind::Room) {
        if (cfg.AniType == SkinAniType::General) {
            object["BuildType"] = static_cast<int>(cfg.BuildType);
        }
        return object;
    }
    if (cfg.BuildType != SkinBuildType::None) {
        object["BuildType"] = static_cast<int>(cfg.BuildType);
    }
    if (cfg.BuildDelay > 0.0f) {
        object["BuildDelay"] = AsTyped(cfg.BuildDelay);
    }
    const std::pair<const char*, const std::optional<std::string>*> names[] = {
        {"EnterSpineName", &cfg.EnterSpineName}, {"ShowSpineName", &cfg.ShowSpineName},
        {"IdleSpineName", &cfg.IdleSpineName},   {"DisappearSpineName", &cfg.DisappearSpineName},
        {"StillSpineName", &cfg.StillSpineName},
    };
    // Tests whether the optional is set, not its text: a name set to an empty string is still
    // written.
    for (const auto& [key, name] : names) {
        if (*name) {
            object[key] = **name;
        }
    }
    if (cfg.SkinDisappearType != SkinDisappearType::None) {
        object["SkinDisappearType"] = static_cast<int>(cfg.SkinDisappearType);
    }
    if (cfg.SkinIdleType != SkinIdleType::None) {
        object["SkinIdleType"] = static_cast<int>(cfg.SkinIdleType);
    }
    return object;
}

Json Item(LayoutKind kind, const LayoutItem& item) {
    Json object = Json::object();
    object["Idx"] = item.Idx;
    object["Pos"] = PositionText(item.Position);
    const std::string pivot = FormatDecimal(item.Pivot.x) + "," + FormatDecimal(item.Pivot.y);
    // Compared after rounding, so a pivot of (0.501, 0.5) counts as the default and is left out.
    if (pivot != "0.5,0.5") {
        object["Pivot"] = pivot;
    }
    if (!VTNumber::IsFloatEqual(item.ScaleX, 1.0f)) {
        object["Scale"] = AsTyped(item.ScaleX);
    }
    object["ZOrder"] = item.ZOrder;
    // A room picture built plainly, without a build animation, needs no animation object.
    const bool plain =
        item.Aniamtion.AniType == SkinAniType::General && item.Aniamtion.BuildType == SkinBuildType::None;
    if (kind == LayoutKind::BrokenRoom || !plain) {
        object["Aniamtion"] = Animation(kind, item.Aniamtion);
    }
    if (item.Clean) {
        Json clean = Json::object();
        // Written as a string such as "0.4", whereas BuildDelay above is a JSON number.
        clean["Delay"] = FormatDecimal(item.Clean->first);
        clean["Particle"] = static_cast<int>(item.Clean->second);
        object["CleanAniamtion"] = clean;
    }
    return object;
}

}  // namespace

std::string FormatDecimal(float value) {
    // Two decimals, a half rounded away from zero as the layout's readers round it (0.125 is 0.13).
    const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
    std::string text = fmt::format("{:.2f}", rounded);
    // The two fixed decimals guarantee a point, which stops this loop: 100 goes from "100.00" to
    // "100." and then "100", never to "1".
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    // A small negative such as -0.001 rounds to negative zero and arrives here as "-0".
    return text == "-0" ? "0" : text;
}

std::string LayoutAssetAddress(LayoutKind kind, int buildingID, int roomID) {
    return fmt::format("Configs/Buildings/RoomEditor/RoomEditorCfg_{}_{}_{}.json", KindNumber(kind), buildingID,
                       roomID);
}

std::string LayoutFilePath(LayoutKind kind, int buildingID, int roomID) {
    return fmt::format("{}RoomEditorCfg_{}_{}_{}.json",
                       kind == LayoutKind::BrokenRoom ? "/BrokenRoomEditor/" : "/RoomEditor/", KindNumber(kind),
                       buildingID, roomID);
}

// `error` is written only when a document exists but cannot be loaded or parsed. A missing
// document and a successful read leave it untouched, so a caller must pass in an empty string to
// tell them apart.
EditRoomCfg ReadRoomLayout(LayoutKind kind, int buildingID, int roomID, std::string* error) {
    const std::string address = LayoutAssetAddress(kind, buildingID, roomID);
    if (!Assets::HasInstance() || !Assets::Instance().Exists(address)) {
        return EditRoomCfg(buildingID, roomID);  // a room without a layout starts from its template
    }
    std::optional<std::string> text = Assets::Instance().LoadText(address);
    JsonDataPtr root;
    std::string reason;
    if (!text || !JsonData::Parse(*text, root, &reason) || !root) {
        const std::string message = address + " is not a layout document: " + (text ? reason : "unreadable");
        Diagnostics::Log(LogLevel::Warning, message);
        if (error) {
            *error = message;
        }
        return EditRoomCfg(buildingID, roomID);
    }
    return EditRoomCfg(buildingID, roomID, *root);
}

std::string WriteRoomLayout(LayoutKind kind, const LayoutSlots& slots, const std::vector<LayoutTask>& tasks,
                            EditRoomCfg& room) {
    Json document = Json::object();
    Json items = Json::object();
    for (const auto& [slot, skins] : slots) {
        Json slotObject = Json::object();
        for (const auto& [skin, pictures] : skins) {
            // A slot whose skins are all skipped still gets its key, with an empty object.
            if (pictures.empty() || (slot == kBackgroundSlot && skin != 0)) {
                continue;
            }
            // The slots are const, so a copy is sorted; the sort is stable, so pictures with equal
            // indexes keep the order they came in.
            std::vector<LayoutItem> sorted = pictures;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const LayoutItem& a, const LayoutItem& b) { return a.Idx < b.Idx; });
            Json array = Json::array();
            for (const LayoutItem& item : sorted) {
                array.push_back(Item(kind, item));
            }
            slotObject[std::to_string(skin)] = array;
        }
        items[std::to_string(slot)] = slotObject;
    }
    document["SkinItemCfgs"] = items;
    Json taskPositions = Json::object();
    for (const LayoutTask& task : tasks) {
        if (!task.Shown) {
            continue;
        }
        std::string text = PositionText(task.Position);
        if (kind == LayoutKind::Room && task.SkinPos == ChooseSkinPos::Middle) {
            text += "|2";
        }
        // Names that give the same number share a key, and the later marker replaces the earlier
        // one. A room marker at (120, -45) with the chooser in the middle gives "120,-45|2".
        taskPositions[std::to_string(VTString::IntValue(task.Name, 0))] = text;
    }
    document["TaskPosCfgs"] = taskPositions;
    Json particles = Json::object();
    // Goes by the slots handed over, so particles recorded for a slot without an entry there are
    // not written.
    for (const auto& [slot, skins] : slots) {
        std::shared_ptr<EditSlotCfg> cfg = room.GetSlotCfg(slot);
        if (cfg->BuildParticles.empty()) {
            continue;
        }
        // Sorts the room's own list in place, so the records stay reordered after the export.
        std::stable_sort(cfg->BuildParticles.begin(), cfg->BuildParticles.end(),
                         [](const auto& a, const auto& b) { return a->Idx < b->Idx; });
        Json array = Json::array();
        for (const auto& particle : cfg->BuildParticles) {
            if (particle->Type == SlotParticleType::None) {
                continue;
            }
            Json object = Json::object();
            object["Idx"] = particle->Idx;
            object["Type"] = static_cast<int>(particle->Type);
            object["Pos"] = PositionText(particle->Position);
            array.push_back(object);
        }
        particles[std::to_string(slot)] = array;
    }
    if (!particles.empty()) {
        document["Particles"] = particles;
    }
    return document.dump(2);
}

FileResult SaveRoomLayout(LayoutKind kind, int buildingID, int roomID, const std::string& text) {
    if (!Platform::HasInstance()) {
        return FileResult::Failure(FileError::WriteFailed, "no storage for the room layout");
    }
    FileSystem& files = Platform::Instance().Files();
    // The layout path begins with a slash, so it is appended directly to the user data folder, and
    // the search for the last slash below always finds one.
    const std::string path = Platform::Instance().GetFolders().UserData() + LayoutFilePath(kind, buildingID, roomID);
    if (FileResult made = files.CreateFolder(path.substr(0, path.rfind('/'))); !made) {
        return made;
    }
    return files.Write(path, text);
}

}  // namespace lb::RoomEditor
