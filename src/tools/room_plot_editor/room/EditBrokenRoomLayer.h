#pragma once
// The broken room on screen in the room layout editor: the room layer's structure with the broken room's
// pictures, which are still images or skeletons and carry their own animation settings, so that every picture
// is listed under a key ("skin_slot" or "skin_slot_idx") and edited on its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "rooms/broken/BrokenItemNode.h"
#include "tools/room_plot_editor/room/RoomLayerBase.h"

namespace lb {

namespace RoomEditor {

// "{skin}_{slot}" for index 0 and below, "{skin}_{slot}_{idx}" otherwise.
std::string PictureKey(int skinID, int slotID, int idx);

class EditBrokenItemNode final : public BrokenItemNode {
  public:
    int Idx = 0;
    // Always 0 for a broken picture.
    int ZOrder = 0;
    // The place the template gave the picture in its room, which keeps the build view's pictures in the order
    // the room draws them.
    int TemplateOrder = 0;
    const std::shared_ptr<RoomEditor::EditSkinItemCfg>& EditSkinItemCfg() const { return _cfg; }
    lb::Skeleton* SkeletonGraphic() const { return _skeleton.Get(); }

    void Init(int skinID, EditRoomCfg* record);
    int DrawOrder() const { return TemplateOrder; }
    LayoutItem Layout() const;
    BuildRest& Rest() { return _rest; }
    void StopBuild() { StopBuildSequence(); }
    // The picture's own build animation after its build delay; its length with the delay.
    float PlayEditBuild();

  private:
    std::shared_ptr<RoomEditor::EditSkinItemCfg> _cfg;
    BuildRest _rest;
    Handle<lb::Skeleton> _skeleton;
};

class EditBrokenSkinLayer final : public SkinLayerT<EditBrokenItemNode> {
  public:
    void AddSkinItemNodeToList(EditBrokenItemNode& node) override;
    const std::vector<std::string>& SlotStrings() const { return _slotStrings; }
    EditBrokenItemNode* GetSkinItemNode(int slotID, int index) const;

  private:
    std::vector<std::string> _slotStrings;
};

class EditBrokenRoomLayer final : public RoomLayerT<EditBrokenSkinLayer, EditBrokenItemNode> {
  public:
    std::vector<std::string>& SlotStrings() { return _slotStrings; }
    EditBrokenItemNode* GetBrokenItemNode(int skinID, int slotID, int index) const;
    // Skin layer 1's pictures of the slot, then the build layer's.
    std::vector<EditBrokenItemNode*> GetAllBrokenItemNodes(int slotID) const;
    void ShowRandomSkin() override;

  protected:
    LayoutKind Kind() const override { return LayoutKind::BrokenRoom; }
    int PreviewCount() const override { return 2; }
    float PlayNodeBuild(EditBrokenItemNode& node) override { return node.PlayEditBuild(); }
    void CollectTasks(Object& tasks, std::vector<LayoutTask>& out) const override;
    void OnBound() override;

  private:
    std::vector<std::string> _slotStrings;
};

}  // namespace RoomEditor
}  // namespace lb
