#pragma once
// The broken room as the player sees it: the pictures of the skin each slot shows, stacked by their order,
// on a layer the size of the room's background. The scene zooms and pans it.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "framework/ui/VTNode.h"

namespace lb {

class RoomData;
struct SkinItemCfg;

class BrokenBuildingLayer : public VTNode {
  public:
    static constexpr float kWidth = 2600.0f;
    static constexpr float kHeight = 1440.0f;

    static BrokenBuildingLayer* Create(std::shared_ptr<RoomData> room, Object& parent);
    // A skeleton item's template: "Spine/Prefabs/BrokenRoom/Room_1_{room}/{skin}_{slot}.prefab".
    static std::string SkeletonAddress(const RoomData& room, int slot, int skin);

    void Init(std::shared_ptr<RoomData> room);
    // Shows every slot at the skin its record holds, dropping pictures of skins no longer shown.
    void Reload();
    // The items' opening animations; answers how long they take (0 when none plays).
    float PlayBeginAnimation() const { return 0.0f; }

    bool DesignMode() const { return _designMode; }
    void SetDesignMode(bool on) { _designMode = on; }
    const std::shared_ptr<RoomData>& Room() const { return _room; }
    // The node of a slot's item, when it is shown.
    Object* ItemNode(int slot, int idx = 0) const;

    Event<> MainLayeyShowUI;
    Event<> MainLayeyHiddenUI;

  private:
    void ShowItem(int slot, int skin, const SkinItemCfg& item);
    void SortItems();

    std::shared_ptr<RoomData> _room;
    Handle<Object> _items;
    bool _designMode = false;
};

}  // namespace lb
