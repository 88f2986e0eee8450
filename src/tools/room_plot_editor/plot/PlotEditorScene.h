#pragma once
// "PlotEditor" edits one plot step by step: the step list and the menus of the shown step (dialogue or black,
// role places with their names, faces and talk marks, the call event, the clear flag), the stage that shows the
// choices, and the list of texts. What changes the plot: adding a step (a copy of the shown one), deleting one
// (never the last), a role name chosen at an empty place (the role with face 1) and "空" at a place (the role
// goes). The other menus only change the stage. Preview saves the plot and plays it in "PlotPreview"; return
// goes back to "PlotList" without saving.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/assets/VTResLoader.h"
#include "framework/scenes/GameSceneManager.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/room_plot_editor/plot/EditPlotCfg.h"

namespace lb {

class Label;
class Toggle;
class ToggleGroup;
class VTRawImageWebp;
class World;

namespace PlotEditor {

class EditPlotLayer;
class EditTextLayer;

struct PlotMenuTag {
    enum class DialogueModeTag : int32_t { None = 0, Dialogue = 1, Black = 2 };
    enum class PlotMainTag : int32_t { None = 0, Role = 1, Special = 2 };
    enum class RolePosTag : int32_t { None = 0, Left_1 = 1, Left_2 = 2, Right_1 = 3, Right_2 = 4 };
    enum class CallType : int32_t { None = 0, Call = 1, Receive = 2 };
    enum class ItemType : int32_t { Ring = 3, LastWish = 4 };
};

// The editor's toggles: the engine toggle on the same object, its state read and written; writing it notifies
// the toggle's listeners as a tap would, SetSilently does not.
class ToggleButton : public Component {
  public:
    Toggle* GetToggle() const;
    bool IsOn() const;
    void SetIsOn(bool on);
    void SetSilently(bool on);
    std::string Text() const;
    void SetText(std::string text);
    Event<> OnSwitchedOn;
    // Joins the group (when given) and raises OnSwitchedOn whenever the toggle is switched on.
    void Attach(ToggleGroup* group);

  private:
    void Changed(bool on);
};

class TogglePlotStep final : public ToggleButton {
  public:
    int Step = 0;
    void SetStep(int step);
};

class ToggleDialogueMode final : public ToggleButton {
  public:
    PlotMenuTag::DialogueModeTag Tag = PlotMenuTag::DialogueModeTag::None;
};

class TogglePlotMain final : public ToggleButton {
  public:
    PlotMenuTag::PlotMainTag Tag = PlotMenuTag::PlotMainTag::None;
};

class ToggleRolePos final : public ToggleButton {
  public:
    RoleDirection Direction = RoleDirection::Left;
    int RoleIndex = 1;
    int RoleID = 0;
    // The name of the role standing there, "空" for none.
    void SetName(const std::shared_ptr<PlotRoleCfg>& placement);
};

class ToggleTalkMark final : public ToggleButton {
  public:
    RoleDirection Direction = RoleDirection::Left;
    int RoleIndex = 1;
};

class ToggleRoleName final : public ToggleButton {
  public:
    int RoleID = 0;
    void SetPlotRole(int roleID);
};

class ToggleRoleFace final : public ToggleButton {
  public:
    int RoleID = 0;
    int FaceID = 0;
    Handle<VTRawImageWebp> Image;
    void SetFace(int roleID, int faceID);
};

class ToggleCallName final : public ToggleButton {
  public:
    static const std::vector<std::string>& CallNames();
    int CallNameID = 0;
    void SetCallName(int id);
};

class ToggleCallAvatar final : public ToggleButton {
  public:
    static constexpr int AvatarCount = 8;
    int AvatarID = 0;
    Handle<VTRawImageWebp> Image;
    void SetAvatar(int id);
};

class CallTypeToggle final : public ToggleButton {
  public:
    PlotMenuTag::CallType CallTypeTag = PlotMenuTag::CallType::None;
};

class PlotMenuLayer final : public Component {
  public:
    void Init(EditPlotCfgPtr plot);

    void SelectedPlot(int step);
    void SelectedMode(PlotMenuTag::DialogueModeTag mode);
    void SelectedMenu(PlotMenuTag::PlotMainTag tag);
    void SelectedRolePos(RoleDirection direction, int index, int roleID);
    void ActiveTalkMark(RoleDirection direction, int index);
    void SelectedRoleName(int roleID);
    void SelectedPlotFace(int faceID);
    void SelectedCallName(int id);
    void SelectedCallAvatar(int id);
    void SelectEvent(int eventID);
    void SelectedClear(bool flag);
    void SetCallEvent(int eventID);
    void AddPlotAction();
    void DeletePlotAction();
    void ShowTextLayerAction();
    void PlayButtonAction();

    const EditPlotCfgPtr& Plot() const { return _editPlotCfg; }
    const EditPlotStepCfgPtr& CurrentStep() const { return _currentEditStepCfg; }
    const std::shared_ptr<PlotRoleCfg>& CurrentRole() const { return _currentEditRoleCfg; }
    RoleDirection CurrentDirection() const { return _currentDirection; }
    int CurrentIndex() const { return _currentRoleIndex; }
    const std::vector<Handle<TogglePlotStep>>& StepToggles() const { return _togglePlotSteps; }
    bool BottomShown() const;
    bool CallMenuShown() const;
    Object* RolesMenu() const { return _rolesMenu.Get(); }
    Object* FacesMenu() const { return _facesMenu.Get(); }
    Object* RolePosMenu() const { return _rolePosMenu.Get(); }
    Object* DialogueModeMenu() const { return _dialogueMode.Get(); }
    Object* CallNamesMenu() const { return _callNames.Get(); }

    Event<int> OnSelectedPlot;
    Event<bool> OnSelectedMode;
    Event<RoleDirection, int, int> OnSelectedRole;
    Event<RoleDirection, int> OnSetTalkMark;
    Event<RoleDirection, int, int> OnSelectedFace;
    Event<int> OnSelectedEvent;
    Event<int> OnShowTextLayer;

  private:
    friend class PlotEditorScene;
    void UpdateCurrentPos();
    void UpdateMode(bool black);
    void UpdateRolePos();
    void UpdateRoleName();
    void UpdateRoleFacesMenu();
    void UpdateEvent();
    void UpdateCallType();
    void UpdateCallName();
    void UpdateCallAvatar();
    void UpdateClear();
    TogglePlotStep& MakeStepToggle(int step, int at);
    void LayStepToggles();
    void ShowBottom(bool shown);
    void ShowCallMenu(bool shown);

    EditPlotCfgPtr _editPlotCfg;
    EditPlotStepCfgPtr _currentEditStepCfg;
    std::shared_ptr<PlotRoleCfg> _currentEditRoleCfg;
    RoleDirection _currentDirection = RoleDirection::Left;
    int _currentRoleIndex = 1;
    std::vector<Handle<TogglePlotStep>> _togglePlotSteps;
    std::vector<Handle<ToggleTalkMark>> _toggleTalkMarks;

    Handle<Object> _topUI;
    Handle<Object> _bottomUI;
    Handle<Label> _plotText;
    tools::Scroll _plotMenu;
    Handle<ToggleGroup> _plotGroup;
    Handle<Object> _dialogueMode;
    Handle<Object> _mainMenu;
    Handle<Object> _rolePosMenu;
    Handle<Object> _roleTalkMarks;
    Handle<Object> _rolesMenu;
    Handle<Object> _facesMenu;
    Handle<Object> _callNames;
    Handle<Object> _callAvatars;
    Handle<Object> _roleOptions;
    Handle<Object> _specialOptions;
    Handle<Object> _callMenu;
    Handle<ToggleButton> _nullEventToggle;
    Handle<ToggleButton> _callEventToggle;
    Handle<ToggleButton> _receiveCallToggle;
    Handle<ToggleButton> _callingCallToggle;
    Handle<ToggleButton> _clearToggle;
};

// "PlotPreview": the edited plot played by the game's plot player over the room; it returns to "PlotEditor".
class PlotPreviewScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "PlotPreview";
    static void Build(World& world);
    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    EditPlotCfgPtr _plot;
    bool _isInited = false;
    VTResLoader _resLoader;
};

class PlotEditorScene final : public VTSceneBase {
  public:
    static constexpr const char* kSceneName = "PlotEditor";
    static constexpr const char* kListScene = "PlotList";
    static constexpr const char* kPreviewScene = "PlotPreview";
    static constexpr float kStageScale = 0.6f;

    static void Build(World& world);
    void AwakeWithData(std::shared_ptr<SceneParam> data) override;
    void OnStart() override;
    void OnDestroy() override;
    void ShowTextEditor(int step);
    void ReturnButtonAction();
    // Draws the first step's roles and talking role on the stage when the scene opens.
    void ShowFirstStep();

    PlotMenuLayer* Menu() const { return _menu.Get(); }
    EditPlotLayer* Stage() const { return _stage.Get(); }
    EditTextLayer* Texts() const { return _texts.Get(); }
    const EditPlotCfgPtr& Plot() const { return _plot; }

  private:
    void Lay();

    EditPlotCfgPtr _plot;
    bool _isInited = false;
    Handle<PlotMenuLayer> _menu;
    Handle<EditPlotLayer> _stage;
    Handle<EditTextLayer> _texts;
    VTResLoader _resLoader;
};

}  // namespace PlotEditor
}  // namespace lb
