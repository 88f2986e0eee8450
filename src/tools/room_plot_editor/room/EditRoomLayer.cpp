/*
 * Prepares the pictures of a room template for editing and gives the room layer its own ways to
 * gather, mix and play them. A picture takes its slot and index from its object's name, loads its
 * texture and is then tied to the room's record, which the build animation and the export read
 * later. The random view moves pictures out of the skin layers into the build layer, so a picture
 * belongs to one layer at a time.
 */
#include "tools/room_plot_editor/room/EditRoomLayer.h"

#include "engine/ui/SpriteImage.h"
#include "framework/random/VTRandom.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb::RoomEditor {
namespace {

constexpr int kBackgroundSlot = 100;
constexpr int kShabbySlot = 101;

}  // namespace

void EditSkinItemNode::Init(int skinID, EditRoomCfg* record) {
    const ItemName name = ReadItemName(GetObject().Name());
    Idx = name.idx;
    // Skin 0 and the background slot keep the ZOrder they already hold. It is settled here because
    // BindItemRecord receives it below.
    if (name.slot != kBackgroundSlot && skinID != 0) {
        ZOrder = GetObject().SiblingIndex();
    }
    // The picture is the object's own; the base binds it instead of making a child for it.
    _image = Handle<VTRawImageWebp>(&GetObject().GetOrAdd<VTRawImageWebp>());
    SkinItemNode::Init(StoryBuildingType::Main, record ? record->BuildingID : 0, record ? record->RoomID : 0, name.slot,
                       skinID, nullptr);
    _image->LoadWebpTexture();
    if (_image->Texture()) {
        _image->Image().SetNativeSize();  // the picture at its own size, as the room shows it
    }
    if (record != nullptr) {
        _cfg = BindItemRecord(*this, *record, name.slot, skinID, Idx, ZOrder);
    }
    _originalScale = ScaleX();
}

LayoutItem EditSkinItemNode::Layout() const {
    return ItemLayout(*this, Idx, ZOrder, _cfg, _rest);
}

std::vector<EditSkinItemNode*> EditRoomLayer::GetAllSkinItemNodes(int slotID) const {
    std::vector<EditSkinItemNode*> nodes;
    for (int skin = 1; skin < kSkinCount; ++skin) {
        if (EditSkinLayer* layer = GetLayer(skin)) {
            for (EditSkinItemNode* node : layer->GetSkinItemNodes(slotID)) {
                nodes.push_back(node);
            }
        }
    }
    for (EditSkinItemNode* node : GetSkinItemNodes(slotID)) {
        nodes.push_back(node);
    }
    return nodes;
}

void EditRoomLayer::ShowRandomSkin() {
    if (!IsInited()) {
        return;
    }
    ShowSkins(EditSkinID);
    EditSkinLayer* build = GetLayer(EditSkinID);
    // Walks a copy of the ids, so a change to _slotIDs during the moves cannot upset the loop.
    for (int slot : std::vector<int>(_slotIDs)) {
        if (slot == kShabbySlot) {
            continue;
        }
        const int source = slot == kBackgroundSlot ? 0 : VTRandom::RandomIntBetween(1, 3);
        EditSkinLayer* layer = GetLayer(source);
        if (layer == nullptr) {
            continue;
        }
        // The pictures are listed and handed over before the slot is dropped from its source
        // layer, which would otherwise have none left to give.
        for (EditSkinItemNode* node : layer->GetSkinItemNodes(slot)) {
            build->AddSkinItemNode(node);
        }
        layer->RemoveSkinItemNode(slot);
    }
    build->ShowAllSlots();
}

float EditRoomLayer::PlayNodeBuild(EditSkinItemNode& node) {
    return PlayBuildOfType(node, node.EditSkinItemCfg()->AniamtionCfg.BuildType, 0.0f);
}

void EditRoomLayer::CollectTasks(Object& tasks, std::vector<LayoutTask>& out) const {
    for (std::size_t i = 0; i < tasks.ChildCount(); ++i) {
        Object& marker = tasks.Child(i);
        const EditTaskButton* button = marker.Get<EditTaskButton>();
        // Children without an EditTaskButton are not markers and stay out of the export.
        if (button == nullptr) {
            continue;
        }
        LayoutTask task;
        task.Name = marker.Name();
        task.Position = marker.LocalPosition2D();
        // The marker's own flag: the container itself stays hidden while the designer works.
        task.Shown = marker.ActiveSelf();
        task.SkinPos = button->SkinPos;
        out.push_back(task);
    }
}

}  // namespace lb::RoomEditor
