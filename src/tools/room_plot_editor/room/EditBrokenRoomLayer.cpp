/*
 * Ties each picture of the broken room to its record and gives the layers their key lists, lookups
 * and build view. A picture's Init takes slot and index from its object's name and binds the
 * record that PlayEditBuild later reads. Skin layers note a key for each picture added, and
 * OnBound gathers these keys for the room. ShowRandomSkin moves pictures from layers 0 and 1 into
 * the build layer, which is why GetBrokenItemNode looks there when the picture's own layer has no
 * match.
 */
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"

#include <algorithm>

#include "engine/skeleton/Skeleton.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/broken/BrokenBuildingLayer.h"

namespace lb::RoomEditor {
namespace {

constexpr int kBackgroundSlot = 100;
constexpr int kShabbySlot = 101;

void AddOnce(std::vector<std::string>& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

}  // namespace

// Skin 1, slot 12 gives "1_12" for index 0 and "1_12_2" for index 2.
std::string PictureKey(int skinID, int slotID, int idx) {
    std::string key = std::to_string(skinID) + "_" + std::to_string(slotID);
    if (idx >= 1) {
        key += "_" + std::to_string(idx);
    }
    return key;
}

void EditBrokenItemNode::Init(int skinID, EditRoomCfg* record) {
    const ItemName name = ReadItemName(GetObject().Name());
    Idx = name.idx;
    ZOrder = 0;
    Object* image = GetObject().Find(kImageChild);
    if (image != nullptr) {
        // Attached before the base Init runs, so the picture already has its image component
        // there.
        _image = Handle<VTRawImageWebp>(&image->GetOrAdd<VTRawImageWebp>());
    }
    SkinItemNode::Init(StoryBuildingType::Broken, record ? record->BuildingID : 0, record ? record->RoomID : 0,
                       name.slot, skinID, nullptr);
    if (image != nullptr && _image) {
        _image->LoadWebpTexture();
        // Without a texture there is no native size to take, so the node keeps the size it had.
        if (_image->Texture()) {
            _image->Image().SetNativeSize();
            GetObject().EnsureRect();
            GetObject().SetSizeDelta(image->SizeDelta());
        }
    } else if (_image) {
        // The base made an empty picture child for a skeleton picture: it shows nothing.
        _image->SetActive(false);
    }
    if (Object* animation = GetObject().Find("Animation")) {
        _skeleton = Handle<lb::Skeleton>(animation->GetInChildren<lb::Skeleton>(true));
    }
    if (record != nullptr) {
        // Needs Idx, which was set from the name above. Without a record _cfg stays empty and
        // PlayEditBuild returns 0.
        _cfg = BindItemRecord(*this, *record, name.slot, skinID, Idx, ZOrder);
    }
    _originalScale = ScaleX();
}

LayoutItem EditBrokenItemNode::Layout() const {
    return ItemLayout(*this, Idx, ZOrder, _cfg, _rest);
}

float EditBrokenItemNode::PlayEditBuild() {
    if (!_cfg) {
        return 0.0f;
    }
    return PlayBuildOfType(*this, _cfg->AniamtionCfg.BuildType, _cfg->AniamtionCfg.BuildDelay);
}

void EditBrokenSkinLayer::AddSkinItemNodeToList(EditBrokenItemNode& node) {
    SkinLayerT<EditBrokenItemNode>::AddSkinItemNodeToList(node);
    // The key uses this layer's skin id, and a picture added twice still has one key.
    AddOnce(_slotStrings, PictureKey(SkinID(), node.SlotID(), node.Idx));
}

EditBrokenItemNode* EditBrokenSkinLayer::GetSkinItemNode(int slotID, int index) const {
    for (EditBrokenItemNode* node : GetSkinItemNodes(slotID)) {
        if (node->Idx == index) {
            return node;
        }
    }
    return nullptr;
}

void EditBrokenRoomLayer::OnBound() {
    for (int skin = 0; skin < kSkinCount; ++skin) {
        if (EditBrokenSkinLayer* layer = GetLayer(skin)) {
            for (const std::string& key : layer->SlotStrings()) {
                AddOnce(_slotStrings, key);
            }
        }
    }
}

// Null only when neither the skin's own layer nor the build layer holds the slot and index.
EditBrokenItemNode* EditBrokenRoomLayer::GetBrokenItemNode(int skinID, int slotID, int index) const {
    if (EditBrokenSkinLayer* layer = GetLayer(skinID)) {
        if (EditBrokenItemNode* node = layer->GetSkinItemNode(slotID, index)) {
            return node;
        }
    }
    EditBrokenSkinLayer* build = GetLayer(EditSkinID);
    return build ? build->GetSkinItemNode(slotID, index) : nullptr;
}

std::vector<EditBrokenItemNode*> EditBrokenRoomLayer::GetAllBrokenItemNodes(int slotID) const {
    std::vector<EditBrokenItemNode*> nodes;
    if (EditBrokenSkinLayer* layer = GetLayer(1)) {
        nodes = layer->GetSkinItemNodes(slotID);
    }
    for (EditBrokenItemNode* node : GetSkinItemNodes(slotID)) {
        nodes.push_back(node);
    }
    return nodes;
}

void EditBrokenRoomLayer::ShowRandomSkin() {
    if (!IsInited()) {
        return;
    }
    ShowSkins(EditSkinID);
    EditBrokenSkinLayer* build = GetLayer(EditSkinID);
    // Walks a copy, so the loop does not depend on what the moves below do to _slotIDs.
    for (int slot : std::vector<int>(_slotIDs)) {
        if (slot == kShabbySlot) {
            continue;
        }
        // Slot 100 comes from layer 0 and every other slot from layer 1; slot 101 was skipped and
        // stays where it is.
        EditBrokenSkinLayer* layer = GetLayer(slot == kBackgroundSlot ? 0 : 1);
        if (layer == nullptr) {
            continue;
        }
        for (EditBrokenItemNode* node : layer->GetSkinItemNodes(slot)) {
            build->AddSkinItemNode(node);
        }
        // Must follow the loop, which reads the pictures from the slot removed here.
        layer->RemoveSkinItemNode(slot);
    }
    build->ShowAllSlots();
}

// Looks at direct children only. An inactive marker is listed too, with Shown false, and positions
// are relative to the marker's parent.
void EditBrokenRoomLayer::CollectTasks(Object& tasks, std::vector<LayoutTask>& out) const {
    for (std::size_t i = 0; i < tasks.ChildCount(); ++i) {
        Object& marker = tasks.Child(i);
        if (marker.Get<BrokenTaskButton>() == nullptr) {
            continue;
        }
        LayoutTask task;
        task.Name = marker.Name();
        task.Position = marker.LocalPosition2D();
        task.Shown = marker.ActiveSelf();
        out.push_back(task);
    }
}

}  // namespace lb::RoomEditor
