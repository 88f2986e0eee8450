#pragma once
// The room layout editor's scenes. "RoomList" lists every room and broken room of the story; a room opens in
// "RoomEditor", a broken room in "BrokenRoomEditor" (the same scene set up for the broken rooms). The editor
// shows the room from its template and drives the build panel: slot buttons, skin buttons, the lists that set
// each picture's build animation, skeleton names, disappear and idle animations, and the slot's build particles;
// plus the views, the export and the way back.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "framework/assets/VTResLoader.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/ui/VTNode.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class SpriteImage;
class World;

namespace RoomEditor {

class EditBrokenItemNode;
class EditBrokenRoomLayer;
class EditRoomLayer;
class EditSkinItemNode;
class EditSlotParticle;

// The scene parameter of "RoomEditor": {"BuildingID": building, "RoomID": room}.
using RoomEditorParam = std::map<std::string, int>;

class EditSlotButton final : public VTNode {
  public:
    int SlotID() const { return _slotID; }
    void SetSlotID(int slotID);
    int Index() const { return _index; }
    void SetIndex(int index);
    void OnSelected();
    void OnUnselected();
    void Clear();
    std::string Text() const;

  private:
    int _slotID = 0;
    int _index = 0;
};

class EditSkinButton final : public VTNode {
  public:
    int SkinID = 0;
    int Index = 0;
    int SlotID() const { return _slotID; }
    void SetSlotID(int slotID);
    void ShowSkinAndIndex();
    void OnSelected();
    void OnUnselected();
    bool Selected() const { return _selected; }
    std::string Text() const;

  private:
    int _slotID = 0;
    bool _selected = false;
};

// Marks the room editor's scene object; it holds nothing and does nothing.
class EditRoomTool final : public Component {};

// The kit object of a slot or skin button: a white plate with its dark label, tapped to act.
void SetButtonLabel(Object& button, std::string text);

class RoomListScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "RoomList";

    static void Build(World& world);
    void AwakeWithData(std::shared_ptr<SceneParam>) override {}
    // "building_room": opens the room in the editor; anything else is ignored.
    void RoomButtonAction(const std::string& roomName);
    void BrokenRoomButtonAction(const std::string& roomName);
    void BackAction();
    void OnDestroy() override;

  private:
    void Lay();
    VTResLoader _resLoader;
};

class EditRoomScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "RoomEditor";
    static constexpr const char* kBrokenSceneName = "BrokenRoomEditor";

    static void Build(World& world);
    static void BuildBroken(World& world);

    StoryBuildingType StoryType = StoryBuildingType::Main;
    int BuildingID = 2;
    int RoomID = 1;

    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;
    bool IsBroken() const { return StoryType == StoryBuildingType::Broken; }

    // Views.
    void ShowSkins(int skinID);
    void ShowCleanSkin();
    void ShowRandomSkin();
    void ShowBuildSkin();
    void ShowTasks(bool shown);
    void ExportButtonAction();
    void BackAction();
    void BuildSlotButtonAction(EditSlotButton* slotButton);
    void BuildSkinButtonAction(EditSkinButton* skinButton);
    // The lists, on a change of choice.
    void SetSkinAniType();
    void SetSkinBuildType();
    void SetSpineAniTiming();
    void SetSpineName();
    void SetDisappearAnimation();
    void SetIdleAnimation();
    void SetParticlesVisable();
    void EndDelayEdit(const std::string& text);
    void AddParticle();
    void DeleteParticle(EditSlotParticle* marker);

    EditRoomLayer* RoomLayer() const { return _roomLayer.Get(); }
    EditBrokenRoomLayer* BrokenLayer() const { return _brokenLayer.Get(); }
    const std::vector<std::string>& Templates() const { return _templates; }
    std::vector<EditSlotButton*> SlotButtons() const;
    std::vector<EditSkinButton*> SkinButtons() const;
    EditSlotButton* SelectedSlot() const { return _slotButton.Get(); }
    EditSkinButton* SelectedSkin() const { return _skinButton.Get(); }
    const std::vector<Handle<EditSkinItemNode>>& EditedNodes() const { return _itemNodes; }
    EditBrokenItemNode* EditedPicture() const { return _brokenNode.Get(); }
    bool BuildPanelShown() const;
    DropDown* AniTypeList() const { return _aniType.Get(); }
    DropDown* BuildTypeList() const { return _buildType.Get(); }
    DropDown* SpineTimingList() const { return _spineTiming.Get(); }
    DropDown* SpineNameList() const { return _spineName.Get(); }
    DropDown* DisappearList() const { return _disappear.Get(); }
    DropDown* IdleList() const { return _idle.Get(); }
    DropDown* ParticlesList() const { return _particlesVisible.Get(); }
    TextInput* DelayInput() const { return _delayInput.Get(); }
    Object* AddParticleButton() const { return _addParticle.Get(); }
    // The last message the designer was shown.
    const std::string& LastMessage() const { return _lastMessage; }

  private:
    static void BuildScene(World& world, const char* name, StoryBuildingType type);
    void Lay();
    void StartUp();
    void FitRoom();
    void ShowBuildButtons();
    void HiddenBuildButtons();
    void UpdateSkinItemNodes(int slotID);
    void UpdateBrokenItemNode(int skinID, int slotID, int index);
    void UpdateDropDownOptions();
    void ReloadSpineNameDropdown(SkinSpineAniTiming aniTiming);
    void EndTyping();
    EditSkinButton& AddSkinButton(Object& parent);
    EditSlotButton& AddSlotButton(Object& parent);
    void Tell(std::string message);
    void ShowList(DropDown* list, bool shown);
    void ShowGroup(const char* path, bool shown);

    bool _started = false;
    std::vector<std::string> _templates;
    Handle<EditRoomLayer> _roomLayer;
    Handle<EditBrokenRoomLayer> _brokenLayer;
    Handle<Object> _room;
    Handle<Object> _buildPanel;
    Handle<Object> _skinContainer;
    Handle<Object> _slotContainer;
    Handle<EditSlotButton> _slotButton;
    Handle<EditSkinButton> _skinButton;
    std::vector<Handle<EditSkinButton>> _skinButtons;
    std::vector<Handle<EditSkinItemNode>> _itemNodes;
    Handle<EditBrokenItemNode> _brokenNode;
    Handle<DropDown> _aniType;
    Handle<DropDown> _buildType;
    Handle<DropDown> _spineTiming;
    Handle<DropDown> _spineName;
    Handle<DropDown> _disappear;
    Handle<DropDown> _idle;
    Handle<DropDown> _particlesVisible;
    Handle<Object> _delayGroup;
    Handle<TextInput> _delayInput;
    Handle<Object> _addParticle;
    Handle<Object> _tasksToggle;
    Handle<Label> _title;
    std::string _lastMessage;
    VTResLoader _resLoader;
};

}  // namespace RoomEditor
}  // namespace lb
