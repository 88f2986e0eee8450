#pragma once
// The room on screen in the room layout editor: the room template's pictures sorted into one layer per skin and
// the build layer, its four views, slot building with build animations and star particles, particle markers,
// and the layout export (RoomLayerBase.h has what it shares with the broken-room layer).

#include <memory>

#include "rooms/view/SkinItemNode.h"
#include "tools/room_plot_editor/room/RoomLayerBase.h"

namespace lb::RoomEditor {

// One picture of a room template, named "slot" or "slot_idx", its picture a WebP image on its own object.
class EditSkinItemNode final : public SkinItemNode {
  public:
    int Idx = 0;
    // Drawing order: the template's order within the room for skins 1 to 3, the template's own value otherwise.
    int ZOrder = 0;
    const std::shared_ptr<RoomEditor::EditSkinItemCfg>& EditSkinItemCfg() const { return _cfg; }

    void Init(int skinID, EditRoomCfg* record);
    int DrawOrder() const { return ZOrder; }
    // The picture as it stands, for the export.
    LayoutItem Layout() const;
    BuildRest& Rest() { return _rest; }
    void StopBuild() { StopBuildSequence(); }

  private:
    std::shared_ptr<RoomEditor::EditSkinItemCfg> _cfg;
    BuildRest _rest;
};

class EditSkinLayer final : public SkinLayerT<EditSkinItemNode> {};

class EditRoomLayer final : public RoomLayerT<EditSkinLayer, EditSkinItemNode> {
  public:
    // The slot's pictures in skin layers 1 to 3, then those in the build layer.
    std::vector<EditSkinItemNode*> GetAllSkinItemNodes(int slotID) const;
    void ShowRandomSkin() override;

  protected:
    LayoutKind Kind() const override { return LayoutKind::Room; }
    int PreviewCount() const override { return 4; }
    float PlayNodeBuild(EditSkinItemNode& node) override;
    void CollectTasks(Object& tasks, std::vector<LayoutTask>& out) const override;
};

}  // namespace lb::RoomEditor
