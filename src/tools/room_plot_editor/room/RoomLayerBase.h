#pragma once
// What the room and broken-room editing layers share: a skin layer that lists a skin's item pictures by slot,
// and the editing layer that sorts a room template's pictures into one skin layer per skin plus the build layer,
// shows the room in its four views, builds a slot with a skin while its build animation and star particles play,
// places the slot's build particles with draggable markers and exports the layout. Each kind names its own node
// and layer types (EditRoomLayer.h, EditBrokenRoomLayer.h); what differs between them is virtual here.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/input/Pointer.h"
#include "engine/scene/World.h"
#include "framework/ui/VTNode.h"
#include "platform/FileSystem.h"
#include "tools/room_plot_editor/room/EditRoomCfg.h"
#include "tools/room_plot_editor/room/RoomLayoutFile.h"

namespace lb {

class AnimationNode;
class DropDown;
class Label;
class SpriteImage;

namespace RoomEditor {

// The marker of one build particle: its index, a type list and a drag handle that moves the particle.
class EditSlotParticle final : public PointerHandler {
  public:
    static constexpr glm::vec2 kSmall{300.0f, 300.0f};
    static constexpr glm::vec2 kMedium{500.0f, 400.0f};
    static constexpr glm::vec2 kLarge{800.0f, 800.0f};
    static constexpr float kEffectSeconds = 2.0f;

    const std::shared_ptr<SlotParticleCfg>& ParticleCfg() const { return _cfg; }
    void Init(std::shared_ptr<SlotParticleCfg> cfg);
    void UpdateParticleSize();
    // The type list's choice: the particle takes it and plays.
    void SetParticleType();
    void PlayParticle();
    // Deletion goes through the scene.
    void DeleteParticle() {}
    // The live star effects under the marker.
    int PlayingEffects() const;
    // The marker's delete control was tapped.
    Event<EditSlotParticle*> DeleteClicked;

    bool WantsDrag() const override { return true; }
    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnDestroy() override;

  private:
    SlotParticleType ChosenType() const;

    bool _bound = false;
    std::shared_ptr<SlotParticleCfg> _cfg;
    Handle<SpriteImage> _background;
    Handle<Label> _index;
    Handle<DropDown> _type;
    glm::vec2 _touchOffset{0.0f};
    std::vector<Handle<AnimationNode>> _effects;
};

// A room task marker: where the skin chooser opens for its task.
class EditTaskButton final : public VTNode {
  public:
    ChooseSkinPos SkinPos = ChooseSkinPos::None;
};

// The clean settings of a picture of the shabby slot; only the export reads them.
class EditShabbySkinItemNode final : public VTNode {
  public:
    float Delay = 0.0f;
    lb::SlotCleanParticle SlotCleanParticle = lb::SlotCleanParticle::None;
};

// The animation settings a template's picture plays with in the game: a picture that the layout file does not
// hold starts from them, so the editor shows, builds and exports the picture as the room plays it.
class EditItemAnimation final : public VTNode {
  public:
    SkinAniamtionCfg Aniamtion;
};

// The name of an item picture, "slot" or "slot_idx": its slot and index (0 for a part that is not a number).
struct ItemName {
    int slot = 0;
    int idx = 0;
};
ItemName ReadItemName(const std::string& name);

// A picture's record in the room's records (made when missing); a record the layout file holds places the picture.
std::shared_ptr<EditSkinItemCfg> BindItemRecord(VTNode& picture, EditRoomCfg& record, int slotID, int skinID, int idx,
                                                int zOrder);
// The picture as it stands, with its record's animation settings and its clean settings, for the export.
// Where a picture rests while a build animation moves, scales and turns it: a build started over one still under
// way starts from there (not from wherever the first one had got to), and the export writes it.
struct BuildRest {
    glm::vec2 position{0.0f};
    glm::vec2 scale{1.0f};
    float rotation = 0.0f;
    bool building = false;
    int generation = 0;
};

LayoutItem ItemLayout(const VTNode& picture, int idx, int zOrder, const std::shared_ptr<EditSkinItemCfg>& cfg,
                      const BuildRest& rest);

// The pictures of one skin, listed by slot in the order they were first listed.
template <class Node>
class SkinLayerT : public VTNode {
  public:
    int SkinID() const { return _skinID; }
    void SetSkinID(int skinID) { _skinID = skinID; }

    // Binds and lists every item picture below the layer, shown or hidden, in scene order.
    void Init(EditRoomCfg* record);
    virtual void AddSkinItemNodeToList(Node& node);
    // Makes the picture a child of this layer, in drawing order, and lists it.
    void AddSkinItemNode(Node* node);
    // A copy of the slot's list (empty when the slot has none); the layer's own lists are never handed out.
    std::vector<Node*> GetSkinItemNodes(int slotID) const;
    std::vector<Node*> GetAllSkinItemNodes() const;
    void RemoveSkinItemNode(int slotID);
    void CleanSlots();
    void ShowAllSlots();
    void RemoveAllSlots();
    const std::vector<int>& SlotIDs() const { return _slotIDs; }

  protected:
    int _skinID = 0;
    std::vector<int> _slotIDs;
    std::map<int, std::vector<Handle<Node>>> _nodes;
};

// The editing layer of one room template.
template <class Layer, class Node>
class RoomLayerT : public VTNode {
  public:
    static constexpr int EditSkinID = -2;
    static constexpr int kSkinCount = 4;

    int BuildingID = 0;
    int RoomID = 0;

    // Reads the room's layout and binds the template's layers; false (and the reason told) when the template
    // lacks a layer, which leaves the room as it is.
    bool Init();
    bool IsInited() const { return _inited; }
    EditRoomCfg& RoomCfg() { return _roomCfg; }
    const std::string& LastError() const { return _lastError; }

    void ShowSkins(int skinID);
    void ShowCleanSkin();
    void ShowEditBuildSkin();
    virtual void ShowRandomSkin();
    void ResetEditBuildSkin();
    int GetEditSlotSkinID(int slotID) const;
    void BuildSlotSkin(int slotID, int skinID);
    // Plays the build animations of the slot's pictures in the build layer, then its star particles.
    void PlayBuildAnimation(int slotID);
    std::vector<Node*> GetSkinItemNodes(int slotID) const;
    Layer* GetLayer(int skinID) const;
    std::vector<int>& SlotIDs() { return _slotIDs; }

    void SetEditSlotParticle(Object* marker);
    void ReloadParticles(int slotID);
    void CreateParticle(const std::shared_ptr<SlotParticleCfg>& particleCfg);
    void AddParticle(int slotID);
    void DeleteParticle(int slotID, EditSlotParticle* marker);
    void SetParticlesVisable(bool visable);
    const std::map<int, Handle<EditSlotParticle>>& Markers() const { return _markers; }
    // A marker's delete control was tapped; the scene deletes it for its selected slot.
    Event<EditSlotParticle*> MarkerDeleteRequested;
    // The star effects of the last builds still playing.
    int PlayingEffects() const;

    // The layout document of what stands on screen, and its writing into the tools' storage.
    std::string LayoutText();
    FileResult ExportCfg();

    void OnDestroy() override;

  protected:
    virtual LayoutKind Kind() const = 0;
    virtual int PreviewCount() const = 0;
    virtual float PlayNodeBuild(Node& node) = 0;
    virtual void CollectTasks(Object& tasks, std::vector<LayoutTask>& out) const = 0;
    virtual void OnBound() {}
    bool Fail(std::string reason);
    void PlayStars(int slotID);

    bool _inited = false;
    std::string _lastError;
    EditRoomCfg _roomCfg{0, 0};
    std::map<int, Handle<Layer>> _layers;  // -2, 0, 1, 2, 3
    Handle<Layer> _buildLayer;
    std::vector<int> _slotIDs;
    std::map<int, Handle<EditSlotParticle>> _markers;
    Handle<Object> _particles;
    Handle<Object> _markerTemplate;
    std::vector<Handle<AnimationNode>> _effects;
};

// Plays the build animation of that type after the delay; its length with the delay, 0 for a type that plays
// nothing (None, Brush, FadeIn).
template <class Node>
float PlayBuildOfType(Node& node, SkinBuildType type, float delay) {
    BuildRest& rest = node.Rest();
    if (rest.building) {
        node.StopBuild();
        node.SetPosition2D(rest.position);
        node.SetScale2D(rest.scale);
        node.SetRotation2D(rest.rotation);
    } else {
        rest.position = node.Position2D();
        rest.scale = node.Scale2D();
        rest.rotation = node.Rotation2D();
    }
    float length = 0.0f;
    switch (type) {
        case SkinBuildType::Jump:
            length = node.PlayJumpAnimation(delay);
            break;
        case SkinBuildType::Scale:
            length = node.PlayScaleAnimation(delay);
            break;
        case SkinBuildType::Drop:
            length = node.PlayDropAnimation(delay);
            break;
        case SkinBuildType::Swing:
            length = node.PlaySwingAnimation(delay);
            break;
        case SkinBuildType::Grow:
            length = node.PlayGrowAnimation(delay);
            break;
        default:
            break;
    }
    rest.building = length > 0.0f;
    const int generation = ++rest.generation;
    if (rest.building) {
        Handle<Node> self(&node);
        // A little past the end: the animation's last step lands on the rest.
        node.GetWorld().Timers().After(&node, length + 0.05f, [self, generation] {
            if (Node* live = self.Get(); live != nullptr && live->Rest().generation == generation) {
                live->Rest().building = false;
            }
        });
    }
    return length;
}

// Star effects: a pooled effect of the particle type under `parent`, handed back after `seconds` unless it
// went first; the handle for the owner to end it with itself.
Handle<AnimationNode> SpawnStar(SlotParticleType type, Object& parent, glm::vec2 position, Component& owner,
                                float seconds);

}  // namespace RoomEditor
}  // namespace lb
