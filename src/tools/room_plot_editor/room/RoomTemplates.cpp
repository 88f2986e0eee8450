/*
 * Turns one room of the story configuration into a tree of scene objects that the room editor can
 * work on. BuildRoomTemplate parses the template name, looks the room up in StoryConfig and
 * flattens its slots, skins and items into one list of Picture entries. AddLayers ranks those
 * pictures once for the whole room and fills a layer per skin in that order, after which task
 * markers and preview pictures are added. Main and broken rooms share this path; a flag picks the
 * component types and picture files. RoomTemplateName sets the name format, and ParseName checks
 * its result against it.
 */
#include "tools/room_plot_editor/room/RoomTemplates.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/text/VTString.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/view/BuildingRes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"
#include "tools/room_plot_editor/room/EditRoomLayer.h"

namespace lb::RoomEditor {
namespace {

constexpr int kShabbySlot = 101;
// Skins 0 to 3 each get a layer. BuildRoomTemplate drops configured skins outside this range, so
// the constant decides both how many layers exist and which pictures get in.
constexpr int kSkinCount = 4;
constexpr glm::vec2 kTaskMarkerSize{120.0f, 120.0f};

// One picture of the room, flattened so that it can be ranked and grouped without walking the
// configuration again. The shared pointer keeps the item's configuration alive while the tree is
// built.
struct Picture {
    int slot = 0;
    int skin = 0;
    std::shared_ptr<SkinItemCfg> cfg;
};

// A (slot, index) pair's place in the room's drawing order: by the lowest order any of its skins gives it.
using Rank = std::map<std::pair<int, int>, int>;

// Returns the object it was given, so a caller can create, place and add a component in one
// expression. AddPicture does not use it for the item itself, whose pivot and position come from
// the configuration.
Object& RoomRect(Object& object, glm::vec2 size) {
    object.EnsureRect();
    object.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    object.SetPivot({0.5f, 0.5f});
    object.SetAnchoredPosition({0.0f, 0.0f});
    object.SetSizeDelta(size);
    return object;
}

// Index 0 is left out of the name: slot 12 gives "12" for index 0 and "12_2" for index 2.
std::string ItemObjectName(int slot, int idx) {
    return idx > 0 ? fmt::format("{}_{}", slot, idx) : std::to_string(slot);
}

// Finds the lowest ZOrder of each (slot, index) pair over all skins, then numbers the pairs from 0
// without gaps. With slot 5 at orders 30 and 10 in two skins and slot 3 at 20, the lowest values
// are 10 and 20, so slot 5 gets rank 0 and slot 3 rank 1.
Rank RankPictures(const std::vector<Picture>& pictures) {
    std::map<std::pair<int, int>, int> lowest;
    for (const Picture& picture : pictures) {
        const auto key = std::make_pair(picture.slot, picture.cfg->Idx);
        auto [at, added] = lowest.try_emplace(key, picture.cfg->ZOrder);
        if (!added) {
            at->second = std::min(at->second, picture.cfg->ZOrder);
        }
    }
    // The order comes first in the tuple, so equal orders are settled by slot and then by index.
    std::vector<std::tuple<int, int, int>> order;
    for (const auto& [key, z] : lowest) {
        order.emplace_back(z, key.first, key.second);
    }
    std::sort(order.begin(), order.end());
    Rank rank;
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[{std::get<1>(order[i]), std::get<2>(order[i])}] = static_cast<int>(i);
    }
    return rank;
}

// A main room's picture sits on the item object itself. A broken room's picture sits in a child of
// the item, "Animation" or "Image", while the item carries the node with the rank.
void AddPicture(Object& layer, const Picture& picture, bool broken, int buildingID, int roomID, int rank) {
    const SkinItemCfg& cfg = *picture.cfg;
    Object& item = layer.AddChild(ItemObjectName(picture.slot, cfg.Idx));
    item.EnsureRect();
    item.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    item.SetPivot(cfg.Pivot);
    item.SetLocalPosition2D(cfg.Position);
    item.SetLocalScale2D(glm::vec2(cfg.Scale));
    const StoryBuildingType type = broken ? StoryBuildingType::Broken : StoryBuildingType::Main;
    const std::string address =
        BuildingRes::GetSkinItemFile(type, buildingID, roomID, picture.slot, picture.skin, cfg.Idx);
    item.Add<EditItemAnimation>().Aniamtion = cfg.AniamtionCfg;
    if (picture.slot == kShabbySlot && (cfg.CleanDelay > 0.0f || cfg.CleanParticle != SlotCleanParticle::None)) {
        auto& clean = item.Add<EditShabbySkinItemNode>();
        clean.Delay = cfg.CleanDelay;
        clean.SlotCleanParticle = cfg.CleanParticle;
    }
    if (!broken) {
        auto& image = item.Add<VTRawImageWebp>();
        image.SetWebpAsset(address);
        image.Image().SetRaycastTarget(false);
        // The node gets the room-wide rank and not the configured ZOrder, so pictures of one slot
        // and index carry the same number in every skin layer.
        item.Add<EditSkinItemNode>().ZOrder = rank;
        return;
    }
    auto& node = item.Add<EditBrokenItemNode>();
    node.TemplateOrder = rank;
    const std::string skeleton = BrokenItemNode::SkeletonAddress(roomID, picture.skin, picture.slot);
    // The skeleton needs an item of type Spine, both singletons and an existing asset; if one is
    // lacking, the still picture below is used. Once this branch is taken no "Image" child is
    // made.
    if (cfg.AniamtionCfg.AniType == SkinAniType::Spine && Assets::HasInstance() &&
        Assets::Instance().Exists(skeleton) && TemplateLoader::HasInstance()) {
        Object& animation = RoomRect(item.AddChild("Animation"), {0.0f, 0.0f});
        if (Object* built = TemplateLoader::Instance().Instantiate(skeleton, item.GetWorld(), &animation)) {
            built->EnsureRect();
            built->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            built->SetAnchoredPosition({0.0f, 0.0f});
        }
        return;
    }
    Object& picturePart = RoomRect(item.AddChild("Image"), {0.0f, 0.0f});
    auto& image = picturePart.Add<VTRawImageWebp>();
    image.SetWebpAsset(address);
    image.Image().SetRaycastTarget(false);
}

// Markers are named and labelled by the task's own ID, not by the map key. Only main rooms pass on
// ChooseSkinPos.
void AddTasks(Object& root, const RoomCfg& room, bool broken) {
    Object& tasks = RoomRect(root.AddChild("Tasks"), {kRoomWidth, kRoomHeight});
    for (const auto& [id, task] : room.TaskCfgs) {
        Object& marker = tasks.AddChild(std::to_string(task->ID));
        marker.EnsureRect();
        marker.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        marker.SetSizeDelta(kTaskMarkerSize);
        marker.SetLocalPosition2D(task->Position);
        tools::PaintPanel(marker, tools::colour::kMark, tools::kButtonSprite);
        Object& label = tools::Fill(marker, "Text", 6.0f);
        tools::AddText(label, std::to_string(task->ID), 40.0f, TextAnchor::MiddleCenter, tools::colour::kBar, true);
        if (broken) {
            marker.Add<BrokenTaskButton>();
        } else {
            marker.Add<EditTaskButton>().SkinPos = task->ChooseSkinPos;
        }
    }
}

template <class Layer>
void AddLayers(Object& root, const std::vector<Picture>& pictures, bool broken, int buildingID, int roomID) {
    const Rank rank = RankPictures(pictures);
    for (int skin = 0; skin < kSkinCount; ++skin) {
        Object& layer = RoomRect(root.AddChild("Skin_" + std::to_string(skin)), {kRoomWidth, kRoomHeight});
        layer.Add<Layer>().SetSkinID(skin);
        // The pointers lead into `pictures`, which must not change while they are in use. If a
        // skin lists the same slot and index twice, the later entry wins.
        std::map<std::pair<int, int>, const Picture*> ofSkin;
        for (const Picture& picture : pictures) {
            if (picture.skin == skin) {
                ofSkin[{picture.slot, picture.cfg->Idx}] = &picture;
            }
        }
        // In the room's drawing order; a skin without a picture the room draws keeps its place with an empty
        // object, so that a picture's place among its layer's children is its place in the room.
        std::vector<std::pair<int, std::pair<int, int>>> order;
        // Rank is sorted by slot and index, so it is turned round here to sort by place. With
        // places 0, 1 and 2 and a skin 2 that has only the last picture, the layer gets "-", "-"
        // and then the picture.
        for (const auto& [key, place] : rank) {
            order.emplace_back(place, key);
        }
        std::sort(order.begin(), order.end());
        // Skin 0 gets no placeholders: a picture it lacks adds no child, and its later children
        // move up by one.
        for (const auto& [place, key] : order) {
            if (auto found = ofSkin.find(key); found != ofSkin.end()) {
                AddPicture(layer, *found->second, broken, buildingID, roomID, place);
            } else if (skin != 0) {
                layer.AddChild("-");
            }
        }
    }
    // The build layer uses the same component type; its ID of -2 keeps it apart from skins 0 to 3.
    RoomRect(root.AddChild("CustomSkin"), {kRoomWidth, kRoomHeight}).Add<Layer>().SetSkinID(-2);
}

// Accepts a name only if the numbers read from it rebuild exactly the same name. "Room_2_1" splits
// into 2 and 1 and passes, while "Room_02_1" would rebuild as "Room_2_1" and is refused. The
// output arguments may be written even when the result is false.
bool ParseName(const std::string& name, bool& broken, int& buildingID, int& roomID) {
    std::string rest;
    if (name.starts_with("BrokenRoom_")) {
        broken = true;
        rest = name.substr(11);
    } else if (name.starts_with("Room_")) {
        broken = false;
        rest = name.substr(5);
    } else {
        return false;
    }
    const auto at = rest.find('_');
    // Exactly one underscore may follow the prefix, so "Room_2" and "Room_2_1_3" both fail here.
    if (at == std::string::npos || rest.find('_', at + 1) != std::string::npos) {
        return false;
    }
    buildingID = VTString::IntValue(rest.substr(0, at), 0);
    roomID = VTString::IntValue(rest.substr(at + 1), 0);
    return RoomTemplateName(broken, buildingID, roomID) == name;
}

}  // namespace

std::string RoomTemplateName(bool broken, int buildingID, int roomID) {
    return fmt::format("{}_{}_{}", broken ? "BrokenRoom" : "Room", buildingID, roomID);
}

std::vector<std::string> RoomTemplateNames(bool broken) {
    std::vector<std::string> names;
    StoryConfig* config = StoryConfig::Instance();
    const auto story =
        config ? config->GetStoryBuildingCfg(broken ? StoryBuildingType::Broken : StoryBuildingType::Main) : nullptr;
    if (!story) {
        return names;
    }
    for (const auto& building : story->BuildingCfgs) {
        for (int room : building->RoomIDs) {
            names.push_back(RoomTemplateName(broken, building->BuildingID, room));
        }
    }
    return names;
}

Object* BuildRoomTemplate(const std::string& name, Object& parent) {
    bool broken = false;
    int buildingID = 0;
    int roomID = 0;
    StoryConfig* config = StoryConfig::Instance();
    // Every check that returns null comes before the first AddChild, so a null result leaves
    // `parent` as it was.
    if (!ParseName(name, broken, buildingID, roomID) || config == nullptr) {
        return nullptr;
    }
    const StoryBuildingType type = broken ? StoryBuildingType::Broken : StoryBuildingType::Main;
    const std::shared_ptr<RoomCfg> room = config->GetRoomCfg(type, buildingID, roomID);
    if (!room) {
        return nullptr;
    }
    std::vector<Picture> pictures;
    for (const auto& [slotID, slot] : room->SlotCfgs) {
        for (const auto& skin : slot->SkinCfgs) {
            if (skin->SkinID < 0 || skin->SkinID >= kSkinCount) {
                continue;
            }
            for (const auto& item : skin->SkinItemCfgs) {
                pictures.push_back({slot->SlotID, skin->SkinID, item});
            }
        }
    }
    Object& root = RoomRect(parent.AddChild(name), {kRoomWidth, kRoomHeight});
    // Switched off before layers, tasks and previews go in, so the root is already inactive while
    // they are added.
    root.SetActive(false);
    if (broken) {
        root.Add<EditBrokenRoomLayer>();
        AddLayers<EditBrokenSkinLayer>(root, pictures, true, buildingID, roomID);
    } else {
        root.Add<EditRoomLayer>();
        AddLayers<EditSkinLayer>(root, pictures, false, buildingID, roomID);
    }
    AddTasks(root, *room, broken);
    // Even numbers show the room icon and odd ones the design icon, so a broken room gets one of
    // each and a main room two of each. Each picture is 650 by 360, a quarter of the room in both
    // directions.
    const int previews = broken ? 2 : 4;
    for (int i = 0; i < previews; ++i) {
        Object& preview = RoomRect(root.AddChild("预览图-" + std::to_string(i)), {kRoomWidth / 4, kRoomHeight / 4});
        auto& image = preview.Add<VTRawImageWebp>();
        image.SetWebpAsset(i % 2 == 0 ? BuildingRes::GetRoomIconFile(type, buildingID, roomID)
                                      : BuildingRes::GetRoomDesignIconFile(type, buildingID, roomID));
    }
    return &root;
}

}  // namespace lb::RoomEditor
