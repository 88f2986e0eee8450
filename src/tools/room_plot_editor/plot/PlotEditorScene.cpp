/*
 * Builds the plot editor's editing and preview scenes in code and runs the menu that edits a plot
 * one step at a time. Lay creates the widgets and gives the menu handles to them; OnStart connects
 * the stage to the menu's events and then starts the menu. A click runs from a toggle's
 * OnSwitchedOn into a Selected method, which works on the current step and tells the stage through
 * an event. The Update methods run the other way, from step to toggles, and set them silently. The
 * step toggles are kept in the same order and number as the plot's steps.
 */
#include "tools/room_plot_editor/plot/PlotEditorScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/plot/PlotScreen.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/plot/PlotKit.h"
#include "tools/room_plot_editor/plot/PlotStage.h"

namespace lb::PlotEditor {
namespace {

using namespace tools;

constexpr float kTopHeight = PlotTopBar::kHeight;
constexpr float kStepColumnWidth = 150.0f;
constexpr glm::vec2 kStepToggleSize{120.0f, 60.0f};
constexpr float kSpacing = 10.0f;
// The stage's size for a screen 1920 wide. Lay takes the height from here, lets the width grow
// with the real screen, and uses this width again to work out how wide the options panel may be.
constexpr glm::vec2 kStageSize{1920.0f * PlotEditorScene::kStageScale, 1080.0f * PlotEditorScene::kStageScale};

// Direction and index together name a place, in the form GetPlotRoleCfg takes them. The caption is
// shown beside the place and also becomes part of the names of its objects.
struct Place2 {
    RoleDirection direction;
    int index;
    const char* caption;
};
// The role places in the order the menu shows them: left 2, left 1, right 1, right 2, as they stand on stage.
constexpr Place2 kPlaces[] = {{RoleDirection::Left, 2, "左2"},
                              {RoleDirection::Left, 1, "左1"},
                              {RoleDirection::Right, 1, "右1"},
                              {RoleDirection::Right, 2, "右2"}};

// Collects the T components of a menu's direct children, in child order; deeper objects are not
// searched and children without a T are skipped. A null menu gives an empty list, so callers can
// loop without a check. The pointers are plain ones and hold only as long as the children live.
template <class T>
std::vector<T*> Below(Object* menu) {
    std::vector<T*> found;
    if (!menu) {
        return found;
    }
    for (std::size_t i = 0; i < menu->ChildCount(); ++i) {
        if (T* toggle = menu->Child(i).Get<T>()) {
            found.push_back(toggle);
        }
    }
    return found;
}

// A caption above a menu.
void Heading(Object& parent, const char* name, const char* text, glm::vec2 position, float width) {
    Object& heading = Place(parent, name, {0.0f, 1.0f}, position, {width, 40.0f});
    heading.SetPivot({0.0f, 1.0f});
    AddText(heading, text, 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
}

// A menu container with its toggle group.
Object& MakeMenu(Object& parent, const char* name, glm::vec2 position, glm::vec2 size) {
    Object& menu = Place(parent, name, {0.0f, 1.0f}, position, size);
    menu.SetPivot({0.0f, 1.0f});
    // MenuToggle looks for this group on the menu object itself, so a menu needs it before its
    // first toggle is made.
    menu.Add<ToggleGroup>();
    return menu;
}

// Adds the T to the very object that MakePlateToggle returns, because Attach looks for the
// engine's toggle on the T's own object. The T comes back by reference so that the caller can set
// its tag, place or number, which the click handlers read later.
template <class T>
T& MenuToggle(Object& menu, std::string_view name, std::string caption, glm::vec2 position, glm::vec2 size,
              float textSize = 28.0f) {
    Object& object = MakePlateToggle(menu, name, std::move(caption), {0.0f, 1.0f}, position, size, textSize);
    T& toggle = object.Add<T>();
    toggle.Attach(menu.Get<ToggleGroup>());
    return toggle;
}

// A toggle showing only a picture: it has no text part.
template <class T>
T& PictureToggle(Object& menu, std::string_view name, glm::vec2 position, glm::vec2 size) {
    T& toggle = MenuToggle<T>(menu, name, {}, position, size, 24.0f);
    if (Object* text = toggle.GetObject().Find("Text")) {
        text->SetActive(false);
    }
    // The picture is 12 smaller each way than its toggle. SetFace and SetAvatar repeat the result
    // as the box to fit: a face toggle of 110 by 140 leaves 98 by 128, and an avatar toggle of 118
    // by 130 leaves 106 by 118. A change of this margin or of a toggle's size has to be made there
    // too.
    Object& picture = Place(toggle.GetObject(), "Image", {0.5f, 0.5f}, {0.0f, 0.0f}, size - glm::vec2(12.0f, 12.0f));
    toggle.Image = Handle<VTRawImageWebp>(&picture.GetOrAdd<VTRawImageWebp>());
    return toggle;
}

// Loads a picture into a toggle's image, shrunk to fit the toggle; a picture the game lacks leaves it empty.
void LoadPicture(VTRawImageWebp* image, const std::string& address, glm::vec2 box) {
    if (!image) {
        return;
    }
    const bool exists = Assets::HasInstance() && Assets::Instance().Exists(address);
    // Hidden rather than left alone, so that a toggle given a new address without a picture does
    // not go on showing the earlier one.
    image->GetObject().SetActive(exists);
    if (!exists) {
        return;
    }
    image->ReloadWebpTextureSync(address);
    const glm::vec2 size = image->GetObject().SizeDelta();
    // A picture without a size keeps its scale, as the ratios below would divide by zero.
    if (size.x > 0.0f && size.y > 0.0f) {
        // The smaller ratio keeps the proportions and the whole picture inside the box: 196 by 200
        // in a box of 98 by 128 gives min(0.5, 0.64) = 0.5. The same rule enlarges a picture
        // smaller than the box.
        const float scale = std::min(box.x / size.x, box.y / size.y);
        image->GetObject().SetLocalScale2D({scale, scale});
    }
}

}  // namespace

// ---- toggles

Toggle* ToggleButton::GetToggle() const {
    // Looked up on each call instead of being stored. It is null when the object has no engine
    // toggle, and the methods below then do nothing or answer false.
    return GetObject().Get<Toggle>();
}

bool ToggleButton::IsOn() const {
    Toggle* toggle = GetToggle();
    return toggle && toggle->IsOn();
}

void ToggleButton::SetIsOn(bool on) {
    if (Toggle* toggle = GetToggle()) {
        toggle->SetIsOn(on);
    }
}

// Used wherever a toggle only has to show what the step holds. With a notifying change,
// UpdateRoleName would land in SelectedRoleName and could clear or place a role just because a
// step was shown.
void ToggleButton::SetSilently(bool on) {
    if (Toggle* toggle = GetToggle()) {
        toggle->SetIsOnSilently(on);
    }
}

std::string ToggleButton::Text() const {
    Label* label = LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

void ToggleButton::SetText(std::string text) {
    if (Label* label = LabelOf(GetObject())) {
        label->SetText(std::move(text));
    }
}

// Joins the group when there is one and subscribes to the engine's toggle in either case. Without
// this call a click does not reach OnSwitchedOn.
void ToggleButton::Attach(ToggleGroup* group) {
    if (Toggle* toggle = GetToggle()) {
        if (group) {
            toggle->SetGroup(Handle<ToggleGroup>(group));
        }
        toggle->OnValueChanged.Add(this, &ToggleButton::Changed);
    }
}

void ToggleButton::Changed(bool on) {
    // Choosing one toggle of a group also switches another off, and the menu's handlers want only
    // the chosen one. Whoever needs both directions has to listen to the engine's toggle, as Init
    // does for the clear switch.
    if (on) {
        OnSwitchedOn.Raise();
    }
}

void TogglePlotStep::SetStep(int step) {
    Step = step;
    SetText(std::to_string(step));
}

// An empty place counts as role 0 and shows the first name, the one for no role. An id outside the
// cast shows that name too, while RoleID keeps the number it was given.
void ToggleRolePos::SetName(const std::shared_ptr<PlotRoleCfg>& placement) {
    RoleID = placement ? placement->RoleID : 0;
    const auto& names = RoleNames();
    const int id = RoleID >= 0 && RoleID < static_cast<int>(names.size()) ? RoleID : 0;
    SetText(names[static_cast<std::size_t>(id)]);
}

void ToggleRoleName::SetPlotRole(int roleID) {
    RoleID = roleID;
    const auto& names = RoleNames();
    // Unlike in SetName, an id outside the cast shows an empty text here, not the name for no
    // role.
    SetText(roleID >= 0 && roleID < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(roleID)] : "");
}

void ToggleRoleFace::SetFace(int roleID, int faceID) {
    RoleID = roleID;
    FaceID = faceID;
    // The address is made of both numbers: role 1 with face 3 loads Webp/PlotRole/1_3.bytes.
    LoadPicture(Image.Get(), fmt::format("Webp/PlotRole/{}_{}.bytes", roleID, faceID), {98.0f, 128.0f});
}

// A name's position in this list is the id its toggle carries, counted from 0. UpdateCallName
// relies on that when it compares an event with the toggles, so reordering the list would make
// stored events show other names.
const std::vector<std::string>& ToggleCallName::CallNames() {
    static const std::vector<std::string> names = {"亲爱的", "警官", "菲欧娜", "未知", "布莱克"};
    return names;
}

void ToggleCallName::SetCallName(int id) {
    CallNameID = id;
    SetText(id >= 0 && id < static_cast<int>(CallNames().size()) ? CallNames()[static_cast<std::size_t>(id)] : "");
}

void ToggleCallAvatar::SetAvatar(int id) {
    AvatarID = id;
    LoadPicture(Image.Get(), fmt::format("Webp/PlotCall/{}.bytes", id), {106.0f, 118.0f});
}

// ---- the menu

bool PlotMenuLayer::BottomShown() const {
    return _bottomUI && _bottomUI->ActiveSelf();
}

bool PlotMenuLayer::CallMenuShown() const {
    return _callMenu && _callMenu->ActiveSelf();
}

void PlotMenuLayer::ShowBottom(bool shown) {
    if (Object* bottom = _bottomUI.Get()) {
        bottom->SetActive(shown);
    }
}

void PlotMenuLayer::ShowCallMenu(bool shown) {
    if (Object* menu = _callMenu.Get()) {
        menu->SetActive(shown);
    }
}

// Makes the toggle of one step and puts it into the list at the zero-based position given. It is
// left at position zero with a provisional number, so LayStepToggles has to follow once the plot
// and the list agree again.
TogglePlotStep& PlotMenuLayer::MakeStepToggle(int step, int at) {
    Object& object =
        MakePlateToggle(*_plotMenu.content, "Step", std::to_string(step), {0.5f, 1.0f}, {0.0f, 0.0f}, kStepToggleSize);
    auto& toggle = object.Add<TogglePlotStep>();
    toggle.Attach(_plotGroup.Get());
    toggle.SetStep(step);
    TogglePlotStep* self = &toggle;
    // The number is read from the toggle at the time of the click. LayStepToggles renumbers
    // toggles after steps are added or deleted, and a number captured here would then select the
    // wrong step.
    toggle.OnSwitchedOn.Add(this, [this, self] { SelectedPlot(self->Step); });
    // Keeps the insertion inside the list: with three toggles, a position of 5 becomes 3 and the
    // toggle is appended.
    at = std::clamp(at, 0, static_cast<int>(_togglePlotSteps.size()));
    _togglePlotSteps.insert(_togglePlotSteps.begin() + at, Handle<TogglePlotStep>(&toggle));
    return toggle;
}

void PlotMenuLayer::LayStepToggles() {
    // Numbered and placed in list order; each toggle stands for the step of its number.
    for (std::size_t i = 0; i < _togglePlotSteps.size(); ++i) {
        if (TogglePlotStep* toggle = _togglePlotSteps[i].Get()) {
            toggle->SetStep(static_cast<int>(i) + 1);
            // Each toggle takes 60 plus a gap of 10, after a first gap of 10: the first three
            // stand at -10, -80 and -150.
            toggle->GetObject().SetAnchoredPosition(
                {0.0f, -kSpacing - static_cast<float>(i) * (kStepToggleSize.y + kSpacing)});
            toggle->GetObject().SetSiblingIndex(static_cast<int>(i));
        }
    }
    if (_plotMenu.content) {
        // Leaves a gap under the last toggle as well: three toggles need 10 + 3 * 70 = 220, while
        // the third one ends at 210.
        _plotMenu.content->SetSizeDelta(
            {0.0f, kSpacing + static_cast<float>(_togglePlotSteps.size()) * (kStepToggleSize.y + kSpacing)});
    }
}

// Connects the menu to a plot, once Lay has set the handles. Only the toggles that exist now are
// found and subscribed here; step and face toggles come and go later and are subscribed where they
// are made. A null plot or one without steps leaves the menu unconnected.
void PlotMenuLayer::Init(EditPlotCfgPtr plot) {
    _editPlotCfg = std::move(plot);
    if (!_editPlotCfg || _editPlotCfg->PlotStepCfgs.empty()) {
        return;
    }
    _currentEditStepCfg = _editPlotCfg->GetPlotStepCfg(1);
    UpdateCurrentPos();
    if (Label* title = _plotText.Get()) {
        title->SetText("剧情_" + std::to_string(_editPlotCfg->PlotID));
    }
    if (_plotMenu.content) {
        for (const EditPlotStepCfgPtr& step : _editPlotCfg->PlotStepCfgs) {
            MakeStepToggle(step->Step, static_cast<int>(_togglePlotSteps.size()));
        }
        LayStepToggles();
    }
    for (ToggleDialogueMode* toggle : Below<ToggleDialogueMode>(_dialogueMode.Get())) {
        toggle->OnSwitchedOn.Add(this, [this, toggle] { SelectedMode(toggle->Tag); });
    }
    for (TogglePlotMain* toggle : Below<TogglePlotMain>(_mainMenu.Get())) {
        toggle->OnSwitchedOn.Add(this, [this, toggle] { SelectedMenu(toggle->Tag); });
    }
    for (ToggleRolePos* toggle : Below<ToggleRolePos>(_rolePosMenu.Get())) {
        // Place and role are read from the toggle when it is clicked, since SetName changes its
        // RoleID with each step shown.
        toggle->OnSwitchedOn.Add(
            this, [this, toggle] { SelectedRolePos(toggle->Direction, toggle->RoleIndex, toggle->RoleID); });
    }
    for (ToggleTalkMark* mark : Below<ToggleTalkMark>(_roleTalkMarks.Get())) {
        _toggleTalkMarks.emplace_back(mark);
        mark->OnSwitchedOn.Add(this, [this, mark] { ActiveTalkMark(mark->Direction, mark->RoleIndex); });
    }
    if (ToggleButton* toggle = _callEventToggle.Get()) {
        toggle->OnSwitchedOn.Add(this, [this] { SelectEvent(1); });
    }
    if (ToggleButton* toggle = _nullEventToggle.Get()) {
        toggle->OnSwitchedOn.Add(this, [this] { SelectEvent(0); });
    }
    for (ToggleRoleName* toggle : Below<ToggleRoleName>(_rolesMenu.Get())) {
        toggle->OnSwitchedOn.Add(this, [this, toggle] { SelectedRoleName(toggle->RoleID); });
    }
    for (ToggleCallName* toggle : Below<ToggleCallName>(_callNames.Get())) {
        toggle->OnSwitchedOn.Add(this, [this, toggle] { SelectedCallName(toggle->CallNameID); });
    }
    for (ToggleCallAvatar* toggle : Below<ToggleCallAvatar>(_callAvatars.Get())) {
        toggle->OnSwitchedOn.Add(this, [this, toggle] { SelectedCallAvatar(toggle->AvatarID); });
    }
    if (ToggleButton* clear = _clearToggle.Get()) {
        if (Toggle* engine = clear->GetToggle()) {
            // Subscribed on the engine's toggle because OnSwitchedOn is silent about switching
            // off, and taking the flag away matters as much as setting it.
            engine->OnValueChanged.Add(this, [this](bool on) { SelectedClear(on); });
        }
    }
    // The first step shows as any chosen step does.
    if (!_togglePlotSteps.empty() && _togglePlotSteps.front()) {
        // Silent because SelectedPlot is called right after; a notifying change would run it
        // twice.
        _togglePlotSteps.front()->SetSilently(true);
    }
    SelectedPlot(1);
}

void PlotMenuLayer::UpdateCurrentPos() {
    // The place of the talking role, else left 1; what stands there is the role the menus edit.
    const EditPlotStepCfg* step = _currentEditStepCfg.get();
    if (step && step->ActiveRole) {
        _currentDirection = step->ActiveRole->Direction;
        _currentRoleIndex = step->ActiveRole->RoleIndex;
    } else {
        _currentDirection = RoleDirection::Left;
        _currentRoleIndex = 1;
    }
    // Null when there is no step or nobody stands at the place, which also happens at left 1 when
    // no role talks. UpdateRoleName then marks role 0 and UpdateRoleFacesMenu shows no faces.
    _currentEditRoleCfg = step ? step->GetPlotRoleCfg(_currentDirection, _currentRoleIndex) : nullptr;
}

// Makes a step the current one and shows it in the menus and on the stage. A number outside the
// plot changes nothing and raises no event, so the earlier step stays current.
void PlotMenuLayer::SelectedPlot(int step) {
    EditPlotStepCfgPtr chosen = _editPlotCfg ? _editPlotCfg->GetPlotStepCfg(step) : nullptr;
    if (!chosen) {
        return;
    }
    _currentEditStepCfg = chosen;
    // Comes before the updates below, which read the place and the placement it sets.
    UpdateCurrentPos();
    // A step without roles counts as a black screen. Its bottom menus are hidden and not
    // refreshed, so they still hold the marks of an earlier step until they are shown again.
    const bool black = chosen->GetRoleCount() == 0;
    UpdateMode(black);
    if (black) {
        ShowBottom(false);
    } else {
        ShowBottom(true);
        UpdateRolePos();
        UpdateRoleName();
        UpdateRoleFacesMenu();
        // Decides from the event number whether the call menu is shown. The three call updates
        // that follow may hide it, when the step has no event, but do not show it, so this one
        // goes first.
        UpdateEvent();
        UpdateCallType();
        UpdateCallName();
        UpdateCallAvatar();
        UpdateClear();
    }
    OnSelectedPlot.Raise(step);
}

void PlotMenuLayer::UpdateMode(bool black) {
    const auto wanted = black ? PlotMenuTag::DialogueModeTag::Black : PlotMenuTag::DialogueModeTag::Dialogue;
    for (ToggleDialogueMode* toggle : Below<ToggleDialogueMode>(_dialogueMode.Get())) {
        toggle->SetSilently(toggle->Tag == wanted);
    }
}

// Handles a click on the mode toggles, where true on the event means black. Going black leaves the
// step's placements as they are, so going back to dialogue can fill the menus from the same step.
void PlotMenuLayer::SelectedMode(PlotMenuTag::DialogueModeTag mode) {
    if (mode == PlotMenuTag::DialogueModeTag::Black) {
        ShowBottom(false);
        if (_currentEditStepCfg) {
            _currentEditStepCfg->EditToBlack();
        }
        UpdateCurrentPos();
        OnSelectedMode.Raise(true);
        return;
    }
    // Shown first and then refreshed, because the menus were not kept up to date if the step was
    // chosen while it counted as black.
    ShowBottom(true);
    UpdateRolePos();
    UpdateRoleName();
    UpdateRoleFacesMenu();
    OnSelectedMode.Raise(false);
}

void PlotMenuLayer::SelectedMenu(PlotMenuTag::PlotMainTag tag) {
    const bool role = tag == PlotMenuTag::PlotMainTag::Role;
    if (Object* options = _roleOptions.Get()) {
        options->SetActive(role);
    }
    if (Object* options = _specialOptions.Get()) {
        options->SetActive(!role);
    }
    if (!role) {
        // Brings the event toggles and the call menu in line with the step each time the special
        // options are opened.
        UpdateEvent();
    }
}

// Moves the role and face menus to another place; who talks does not change. The role id that the
// toggle passes is ignored, as the placement is looked up in the step itself. An index other than
// 1 or 2 counts as an empty place and is not looked up.
void PlotMenuLayer::SelectedRolePos(RoleDirection direction, int index, int) {
    _currentDirection = direction;
    _currentRoleIndex = index;
    _currentEditRoleCfg = _currentEditStepCfg && (index == 1 || index == 2)
                              ? _currentEditStepCfg->GetPlotRoleCfg(direction, index)
                              : nullptr;
    UpdateRoleName();
    UpdateRoleFacesMenu();
}

// Runs for a click on a mark, and from SelectedRoleName when a role is put on a step that had
// none, so that the stage hears of the speaker in both cases.
void PlotMenuLayer::ActiveTalkMark(RoleDirection direction, int index) {
    if (_currentEditStepCfg) {
        _currentEditStepCfg->EditActiveRole(direction, index);
    }
    OnSetTalkMark.Raise(direction, index);
}

// Refreshes three things from the step: the name at each place, the mark on the place being
// edited, and the talk marks. It reads the current place and does not change it.
void PlotMenuLayer::UpdateRolePos() {
    const EditPlotStepCfg* step = _currentEditStepCfg.get();
    for (ToggleRolePos* toggle : Below<ToggleRolePos>(_rolePosMenu.Get())) {
        toggle->SetName(step ? step->GetPlotRoleCfg(toggle->Direction, toggle->RoleIndex) : nullptr);
        toggle->SetSilently(toggle->Direction == _currentDirection && toggle->RoleIndex == _currentRoleIndex);
    }
    for (Handle<ToggleTalkMark>& handle : _toggleTalkMarks) {
        ToggleTalkMark* mark = handle.Get();
        if (!mark) {
            continue;
        }
        const bool placed = step && step->GetPlotRoleCfg(mark->Direction, mark->RoleIndex);
        // Nobody can talk from an empty place, so its mark is hidden until a role stands there.
        mark->GetObject().SetActive(placed);
        // The speaker is recognised by direction and index, not by comparing pointers, so at most
        // one place matches.
        const bool talking = placed && step->ActiveRole && step->ActiveRole->Direction == mark->Direction &&
                             step->ActiveRole->RoleIndex == mark->RoleIndex;
        mark->SetSilently(talking);
    }
}

void PlotMenuLayer::UpdateRoleName() {
    // Showing a role never edits the step: the name toggles are set without notifying.
    const int id = _currentEditRoleCfg ? _currentEditRoleCfg->RoleID : 0;
    for (ToggleRoleName* toggle : Below<ToggleRoleName>(_rolesMenu.Get())) {
        toggle->SetSilently(toggle->RoleID == id);
    }
}

// Builds the face toggles anew for the role being edited, because the number of faces differs from
// role to role. Without a placement, or for a role without faces, the menu stays empty.
void PlotMenuLayer::UpdateRoleFacesMenu() {
    Object* menu = _facesMenu.Get();
    if (!menu) {
        return;
    }
    // Runs from the last child to the first, so the indexes still to come stay right even if a
    // destroyed child leaves the list at once. The test comes before the decrement, which lets the
    // unsigned counter stop after 0.
    for (std::size_t i = menu->ChildCount(); i-- > 0;) {
        menu->Child(i).Destroy();
    }
    if (!_currentEditRoleCfg) {
        return;
    }
    const int role = _currentEditRoleCfg->RoleID;
    const glm::vec2 size{110.0f, 140.0f};
    for (int face = 1; face <= GetFaceCount(role); ++face) {
        // Four faces to a row, counted from 0: face 6 gives column 1 and row 1 and stands at 120,
        // -150.
        const int column = (face - 1) % 4, row = (face - 1) / 4;
        auto& toggle = PictureToggle<ToggleRoleFace>(
            *menu, "Face" + std::to_string(face),
            {static_cast<float>(column) * (size.x + kSpacing), -static_cast<float>(row) * (size.y + kSpacing)}, size);
        toggle.SetFace(role, face);
        toggle.SetSilently(face == _currentEditRoleCfg->FaceID);
        // The face number can be captured by value here, since these toggles are replaced and not
        // renumbered.
        toggle.OnSwitchedOn.Add(this, [this, face] { SelectedPlotFace(face); });
    }
}

// Applies a role from the menu to the place being edited. Role 0 empties the place; on an empty
// place a new placement is made, which starts with face 1. The place itself stays chosen, so
// another role can be picked for it straight away.
void PlotMenuLayer::SelectedRoleName(int roleID) {
    if (!_currentEditStepCfg) {
        return;
    }
    EditPlotStepCfg& step = *_currentEditStepCfg;
    if (roleID == 0) {
        step.ClearRole(_currentDirection, _currentRoleIndex);
        // The placement has just left the step; keeping the pointer would let the face menu go on
        // showing its faces.
        _currentEditRoleCfg = nullptr;
    } else if (_currentEditRoleCfg) {
        step.EditRoleID(_currentDirection, _currentRoleIndex, roleID);
    } else {
        step.CreateRole(_currentDirection, _currentRoleIndex, roleID);
        // Read back from the step, because CreateRole returns nothing and the face menu needs the
        // new placement.
        _currentEditRoleCfg = step.GetPlotRoleCfg(_currentDirection, _currentRoleIndex);
        // The first role on an empty step becomes the speaker on the stage. A second role leaves
        // the speaker alone.
        if (step.GetRoleCount() == 1) {
            ActiveTalkMark(_currentDirection, _currentRoleIndex);
        }
    }
    UpdateRolePos();
    UpdateRoleFacesMenu();
    OnSelectedRole.Raise(_currentDirection, _currentRoleIndex, roleID);
}

void PlotMenuLayer::SelectedPlotFace(int faceID) {
    OnSelectedFace.Raise(_currentDirection, _currentRoleIndex, faceID);
}

void PlotMenuLayer::SelectedCallName(int id) {
    if (_currentEditStepCfg) {
        _currentEditStepCfg->EditCallName(id);
    }
}

void PlotMenuLayer::SelectedCallAvatar(int id) {
    if (_currentEditStepCfg) {
        _currentEditStepCfg->EditCallAvatar(id);
    }
}

void PlotMenuLayer::SelectedClear(bool flag) {
    if (_currentEditStepCfg) {
        _currentEditStepCfg->EditClear(flag);
    }
}

void PlotMenuLayer::SetCallEvent(int eventID) {
    if (_currentEditStepCfg) {
        _currentEditStepCfg->EditEvent(eventID);
    }
}

void PlotMenuLayer::UpdateEvent() {
    const PlotEventCfg* event = _currentEditStepCfg ? _currentEditStepCfg->EventCfg.get() : nullptr;
    const int id = event ? static_cast<int>(event->EventID) : 0;
    ToggleButton* call = _callEventToggle.Get();
    ToggleButton* none = _nullEventToggle.Get();
    // Events 1 and 2 are the two kinds of phone call and share one toggle; UpdateCallType tells
    // them apart. A step without an event counts as 0. Another number leaves both toggles as they
    // were and only hides the call menu.
    if (id == 1 || id == 2) {
        if (call) {
            call->SetSilently(true);
        }
        if (none) {
            none->SetSilently(false);
        }
    } else if (id == 0) {
        if (none) {
            none->SetSilently(true);
        }
        if (call) {
            call->SetSilently(false);
        }
    }
    ShowCallMenu(id == 1 || id == 2);
}

// Marks 1 as an incoming and 2 as an outgoing call. A step without an event hides the call menu
// and leaves these marks alone, as nobody sees them then.
void PlotMenuLayer::UpdateCallType() {
    const PlotEventCfg* event = _currentEditStepCfg ? _currentEditStepCfg->EventCfg.get() : nullptr;
    if (!event) {
        ShowCallMenu(false);
        return;
    }
    const int id = static_cast<int>(event->EventID);
    if (id == 1 || id == 2) {
        if (ToggleButton* receive = _receiveCallToggle.Get()) {
            receive->SetSilently(id == 1);
        }
        if (ToggleButton* calling = _callingCallToggle.Get()) {
            calling->SetSilently(id == 2);
        }
    }
}

void PlotMenuLayer::UpdateCallName() {
    const PlotEventCfg* event = _currentEditStepCfg ? _currentEditStepCfg->EventCfg.get() : nullptr;
    if (!event) {
        ShowCallMenu(false);
        return;
    }
    for (ToggleCallName* toggle : Below<ToggleCallName>(_callNames.Get())) {
        // The event counts names from 1 and the toggles count from 0: an event with CallNameID 2
        // marks toggle 1, and a CallNameID of 0 marks none.
        toggle->SetSilently(toggle->CallNameID + 1 == event->CallNameID);
    }
}

void PlotMenuLayer::UpdateCallAvatar() {
    const PlotEventCfg* event = _currentEditStepCfg ? _currentEditStepCfg->EventCfg.get() : nullptr;
    if (!event) {
        ShowCallMenu(false);
        return;
    }
    for (ToggleCallAvatar* toggle : Below<ToggleCallAvatar>(_callAvatars.Get())) {
        // Avatar ids are compared as they are, without the shift that the call names need.
        toggle->SetSilently(toggle->AvatarID == event->CallAvatarID);
    }
}

void PlotMenuLayer::UpdateClear() {
    if (ToggleButton* clear = _clearToggle.Get()) {
        clear->SetSilently(_currentEditStepCfg && _currentEditStepCfg->Clear);
    }
}

void PlotMenuLayer::SelectEvent(int eventID) {
    if (eventID == 1) {
        if (_currentEditStepCfg && !_currentEditStepCfg->EventCfg) {
            _currentEditStepCfg->EditEvent(1);
        }
        ShowCallMenu(true);
        UpdateCallAvatar();
        UpdateCallName();
        UpdateCallType();
    } else {
        ShowCallMenu(false);
    }
    OnSelectedEvent.Raise(eventID);
}

// Puts a copy of the current step in front of it. The copy takes the number n, and the original
// and the steps after it move up by one. The original stays the current step, so nothing has to be
// shown anew.
void PlotMenuLayer::AddPlotAction() {
    if (!_editPlotCfg || !_currentEditStepCfg || !_plotMenu.content) {
        return;
    }
    const bool selected = std::any_of(_togglePlotSteps.begin(), _togglePlotSteps.end(),
                                      [](const Handle<TogglePlotStep>& t) { return t && t->IsOn(); });
    // Read before the insertion, which renumbers the current step.
    const int n = _currentEditStepCfg->Step;
    // A deep copy with placements, event and texts of its own, so that editing one of the two
    // steps leaves the other alone.
    auto copy = std::make_shared<EditPlotStepCfg>(*_currentEditStepCfg);
    copy->Step = n;
    _editPlotCfg->AddPlotStepCfg(copy);
    // With a marked toggle, the new one goes in front of it, so that the mark stays with the
    // original step. If step 2 of 3 is current, the new toggle lands at index 1 and the marked one
    // becomes number 3. Without a mark the new toggle goes behind, and the numbers come out the
    // same.
    MakeStepToggle(n, selected ? n - 1 : n);
    LayStepToggles();
}

// Deletes the current step from the plot first and its toggle second, so that a refused deletion
// leaves both lists alike. Without a marked step toggle nothing is deleted.
void PlotMenuLayer::DeletePlotAction() {
    if (!_editPlotCfg || !_currentEditStepCfg) {
        return;
    }
    const bool selected = std::any_of(_togglePlotSteps.begin(), _togglePlotSteps.end(),
                                      [](const Handle<TogglePlotStep>& t) { return t && t->IsOn(); });
    if (!selected) {
        return;
    }
    const int n = _currentEditStepCfg->Step;
    // A plot keeps its last step: the editor and the preview need one to show.
    if (!_editPlotCfg->DeletePlotStepCfg(n)) {
        ShowMessage("错误", "剧情至少要有一个步骤");
        return;
    }
    if (n - 1 < static_cast<int>(_togglePlotSteps.size())) {
        if (TogglePlotStep* toggle = _togglePlotSteps[static_cast<std::size_t>(n - 1)].Get()) {
            // The object is destroyed while the list still holds its handle; erasing the entry
            // alone would leave the toggle on the screen.
            toggle->GetObject().Destroy();
        }
        _togglePlotSteps.erase(_togglePlotSteps.begin() + (n - 1));
    }
    LayStepToggles();
    // The step that took its place (or the new last one) is shown next.
    const int next = std::min(n, _editPlotCfg->StepCount());
    // Deleting the third of three steps gives min(3, 2) = 2, the new last step. Deleting the first
    // gives 1, which is now the former second step.
    if (TogglePlotStep* toggle = _togglePlotSteps[static_cast<std::size_t>(next - 1)].Get()) {
        toggle->SetSilently(true);
    }
    // Also needed to let go of the deleted step, which _currentEditStepCfg still points to until
    // another one is chosen.
    SelectedPlot(next);
}

void PlotMenuLayer::ShowTextLayerAction() {
    if (_currentEditStepCfg) {
        OnShowTextLayer.Raise(_currentEditStepCfg->Step);
    }
}

// Saves before previewing and stays in the editor with a message when the file cannot be written,
// so a preview is not opened on unsaved work.
void PlotMenuLayer::PlayButtonAction() {
    if (!_editPlotCfg) {
        return;
    }
    if (PlotStoreResult saved = EditPlotManager::Instance().SavePlotCfgs(*_editPlotCfg); !saved) {
        ShowMessage("错误", saved.message);
        return;
    }
    // The preview gets the record being edited and not a fresh reading of the workbook.
    OpenToolScene(PlotEditorScene::kPreviewScene, _editPlotCfg);
}

// ---- the scene

void PlotEditorScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _plot = ToolSceneData<EditPlotCfg>(data);
    if (!_plot) {
        // Without a plot handed over, plot 1 of building 1, room 1 is opened. A missing or
        // unreadable workbook gives no room, and the check below then makes a new plot in memory.
        EditPlotRoomCfgPtr room = EditPlotManager::Instance().GetEditRoomCfg(1, 1);
        _plot = room ? room->GetPlotCfg(1) : nullptr;
    }
    if (!_plot || _plot->PlotStepCfgs.empty()) {
        // Nothing to edit yet: the first plot of the first room, to be made.
        _plot = std::make_shared<EditPlotCfg>(1, 1, 1);
    }
}

void PlotEditorScene::OnStart() {
    // The event subscriptions below must not be made twice, or one click would reach the stage
    // twice.
    if (_isInited) {
        return;
    }
    _isInited = true;
    // Covers a start that was not preceded by AwakeWithData, so that a plot is there for the stage
    // and the menu.
    if (!_plot) {
        AwakeWithData(nullptr);
    }
    if (EditPlotLayer* stage = _stage.Get()) {
        stage->Init(_plot);
    }
    PlotMenuLayer* menu = _menu.Get();
    if (!menu) {
        return;
    }
    EditPlotLayer* stage = _stage.Get();
    if (stage) {
        menu->OnSelectedPlot.Add(stage, &EditPlotLayer::UpdatePlotPage);
        menu->OnSelectedMode.Add(stage, &EditPlotLayer::UpdateMode);
        menu->OnSelectedRole.Add(stage, &EditPlotLayer::UpdateRole);
        menu->OnSetTalkMark.Add(stage, &EditPlotLayer::UpdateTalk);
        menu->OnSelectedFace.Add(stage, &EditPlotLayer::UpdateFace);
        menu->OnSelectedEvent.Add(stage, &EditPlotLayer::UpdateEvent);
        if (EditTextLayer* texts = _texts.Get()) {
            texts->OnEndEdit.Add(stage, &EditPlotLayer::UpdateContent);
        }
    }
    // Connected outside the stage check, as the text editor opens without a stage too; only its
    // edits need one to be shown on.
    menu->OnShowTextLayer.Add(this, &PlotEditorScene::ShowTextEditor);
    // Comes last because Init already raises OnSelectedPlot for the first step, and a stage
    // connected later would miss it and not show that step.
    menu->Init(_plot);
}

void PlotEditorScene::OnDestroy() {
    _resLoader.UnloadAllRes();
}

void PlotEditorScene::ShowTextEditor(int step) {
    if (EditTextLayer* texts = _texts.Get()) {
        // The text layer shares its root with the panels, so it is put last among them before it
        // opens.
        texts->GetObject().SetAsLastSibling();
        texts->Show(_plot, step);
    }
}

// Goes back without saving; the list scene receives the plot record as it stands in memory.
void PlotEditorScene::ReturnButtonAction() {
    OpenToolScene(kListScene, _plot);
}

void PlotEditorScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    // Lay runs while the scene is being built, because OnStart depends on the stage, menu and text
    // handles that it sets.
    root.Add<PlotEditorScene>().Lay();
}

void PlotEditorScene::Lay() {
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    Object& root = GetObject();
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);
    PlotMenuLayer& menu = root.Add<PlotMenuLayer>();
    _menu = Handle<PlotMenuLayer>(&menu);
    // Plain pointers for the button callbacks. The menu and the scene are components of the same
    // root object, so they live equally long.
    PlotMenuLayer* self = &menu;
    PlotEditorScene* scene = this;

    // The stage, a scaled screen beside the step list: the screen the game shows in a window of this shape, whose
    // portraits stand at its fitted edges, so a wide window makes a wide stage.
    const float screenWidth = std::max(PlotScreen::FitWidth(), VTDeviceUtil::DesignWinWidth);
    // Only the width follows the window: a fitted width of 2160 makes the stage 1.125 times as
    // wide as at 1920, at the same height.
    const glm::vec2 stageSize{screenWidth * kStageScale, kStageSize.y};
    Object& frame = Place(root, "StageFrame", {0.0f, 1.0f}, {kStepColumnWidth + 24.0f, -kTopHeight - 12.0f},
                          stageSize + glm::vec2(8.0f));
    frame.SetPivot({0.0f, 1.0f});
    PaintPanel(frame, colour::kBar);
    // Laid out in full screen units, 1080 high, and scaled down as a whole, so that the stage's
    // content needs no positions of its own for the editor.
    Object& screen = Place(frame, "Screen", {0.5f, 0.5f}, {0.0f, 0.0f}, {screenWidth, 1080.0f});
    screen.SetLocalScale2D({kStageScale, kStageScale});
    // Clips what reaches past the screen's edges, which would otherwise lie over the step list and
    // the menus.
    screen.Add<RectClip>();
    PaintPanel(Fill(screen, "Room"), glm::vec4(0.93f, 0.89f, 0.82f, 1.0f), kFillSprite);
    if (EditPlotLayer* stage = EditPlotLayer::Create(screen)) {
        _stage = Handle<EditPlotLayer>(stage);
    }

    // The top bar: return, the title, the dialogue mode, the step and text actions, preview.
    PlotTopBar top(root);
    menu._topUI = Handle<Object>(&top.Bar());
    top.Button("Return", "返回", 150.0f, colour::kWarning, self, [scene] { scene->ReturnButtonAction(); });
    menu._plotText = Handle<Label>(&top.Caption("Title", {}, 200.0f, 36.0f, true, colour::kText));
    Object& modes = MakeMenu(top.Bar(), "DialogueMode", {top.X(), -14.0f}, {330.0f, 68.0f});
    menu._dialogueMode = Handle<Object>(&modes);
    MenuToggle<ToggleDialogueMode>(modes, "Dialogue", "对话", {0.0f, 0.0f}, {160.0f, 68.0f}).Tag =
        PlotMenuTag::DialogueModeTag::Dialogue;
    MenuToggle<ToggleDialogueMode>(modes, "Black", "黑屏", {170.0f, 0.0f}, {160.0f, 68.0f}).Tag =
        PlotMenuTag::DialogueModeTag::Black;
    // The mode menu is placed by hand and does not move the bar's own position, so its width of
    // 330 and a gap of 20 are skipped here; the next button would otherwise lie on top of it.
    top.Skip(350.0f);
    top.Button("AddStep", "添加步骤", 180.0f, colour::kAction, self, [self] { self->AddPlotAction(); });
    top.Button("DeleteStep", "删除步骤", 180.0f, colour::kWarning, self, [self] { self->DeletePlotAction(); });
    top.Button("Texts", "文本", 130.0f, colour::kAction, self, [self] { self->ShowTextLayerAction(); });
    top.Button("Preview", "保存并预览", 220.0f, colour::kChosen, self, [self] { self->PlayButtonAction(); });

    // The steps down the left.
    Object& steps = Place(root, "Steps", {0.0f, 1.0f}, {12.0f, -kTopHeight - 12.0f}, {kStepColumnWidth, 0.0f});
    // Stretched over the root's full height, so the panel is set by its distances to the edges and
    // not by a size: 12 from the bottom, and the top bar plus 12 from the top.
    steps.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    steps.SetPivot({0.0f, 1.0f});
    steps.SetOffsetMin({12.0f, 12.0f});
    steps.SetOffsetMax({12.0f + kStepColumnWidth, -kTopHeight - 12.0f});
    PaintPanel(steps, colour::kPanel);
    menu._plotMenu = AddScroll(steps, "Viewport", false, 4.0f);
    // The group sits on the panel and not on the scroll's content, so MakeStepToggle hands it over
    // itself where other toggles get theirs through MenuToggle.
    menu._plotGroup = Handle<ToggleGroup>(&steps.Add<ToggleGroup>());

    // The menus of the shown step: places below the stage, roles and specials on the right.
    Object& bottom = Fill(root, "BottomUI");
    // Holds both the places and the options, so ShowBottom takes them away together on a black
    // screen.
    menu._bottomUI = Handle<Object>(&bottom);
    // Adds up the top bar, the gap of 12, the stage, its frame's extra 8 and another gap of 12. It
    // repeats the frame's layout above and has to change along with it.
    const float stageBottom = kTopHeight + 12.0f + kStageSize.y + 8.0f + 12.0f;
    Object& places = Place(bottom, "Places", {0.0f, 1.0f}, {kStepColumnWidth + 24.0f, -stageBottom},
                           {stageSize.x + 8.0f, 1080.0f - stageBottom - 12.0f});
    places.SetPivot({0.0f, 1.0f});
    PaintPanel(places, colour::kPanel);
    Heading(places, "PlacesTitle", "角色位置 (说: 说话的角色)", {20.0f, -8.0f}, 600.0f);
    Object& positions = MakeMenu(places, "RolePos", {20.0f, -56.0f}, {1120.0f, 80.0f});
    menu._rolePosMenu = Handle<Object>(&positions);
    Object& marks = MakeMenu(places, "TalkMarks", {20.0f, -146.0f}, {1120.0f, 60.0f});
    menu._roleTalkMarks = Handle<Object>(&marks);
    // Makes a pair for each place, the toggle that shows who stands there and the talk mark below
    // it. Both get the same direction and index, by which UpdateRolePos and the click handlers
    // find the placement. Places are 285 apart for toggles 270 wide, which leaves a gap of 15.
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const float px = static_cast<float>(i) * 285.0f;
        auto& pos = MenuToggle<ToggleRolePos>(positions, kPlaces[i].caption, RoleNames()[0], {px, 0.0f},
                                              {270.0f, 80.0f}, 28.0f);
        // The place's name stands beside its talk mark, below the toggle that shows who stands there.
        Object& caption = Place(places, std::string("Caption") + kPlaces[i].caption, {0.0f, 1.0f},
                                {20.0f + px, -146.0f}, {80.0f, 56.0f});
        caption.SetPivot({0.0f, 1.0f});
        AddText(caption, kPlaces[i].caption, 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
        pos.Direction = kPlaces[i].direction;
        pos.RoleIndex = kPlaces[i].index;
        // Starts 85 to the right of the place's left edge, just past the caption, which is 80
        // wide.
        auto& mark = MenuToggle<ToggleTalkMark>(marks, std::string("Talk") + kPlaces[i].caption, "说",
                                                {px + 85.0f, 0.0f}, {100.0f, 56.0f}, 28.0f);
        mark.Direction = kPlaces[i].direction;
        mark.RoleIndex = kPlaces[i].index;
    }
    Object& mainMenu = MakeMenu(places, "MainMenu", {20.0f, -222.0f}, {600.0f, 64.0f});
    menu._mainMenu = Handle<Object>(&mainMenu);
    auto& roleTab = MenuToggle<TogglePlotMain>(mainMenu, "Role", "角色", {0.0f, 0.0f}, {180.0f, 64.0f});
    roleTab.Tag = PlotMenuTag::PlotMainTag::Role;
    MenuToggle<TogglePlotMain>(mainMenu, "Special", "特殊", {195.0f, 0.0f}, {180.0f, 64.0f}).Tag =
        PlotMenuTag::PlotMainTag::Special;
    roleTab.SetSilently(true);

    // The menus keep their width beside a wider stage; the screen is wider by more than the stage grew.
    const float sideWidth = 1920.0f - (kStepColumnWidth + 24.0f + kStageSize.x + 8.0f + 12.0f) - 12.0f;
    const float sideLeft = kStepColumnWidth + 24.0f + stageSize.x + 8.0f + 12.0f;
    Object& side = Place(bottom, "Options", {0.0f, 1.0f}, {sideLeft, -kTopHeight - 12.0f},
                         {sideWidth, 1080.0f - kTopHeight - 24.0f});
    side.SetPivot({0.0f, 1.0f});
    PaintPanel(side, colour::kPanel);

    Object& roleOptions = Fill(side, "RoleOptions");
    menu._roleOptions = Handle<Object>(&roleOptions);
    Heading(roleOptions, "RolesTitle", "角色", {16.0f, -8.0f}, 300.0f);
    Object& roles = MakeMenu(roleOptions, "Roles", {16.0f, -50.0f}, {sideWidth - 32.0f, 400.0f});
    menu._rolesMenu = Handle<Object>(&roles);
    const glm::vec2 nameSize{(sideWidth - 32.0f - 2.0f * kSpacing) / 3.0f, 56.0f};
    // Three names to a row: id 4 stands in column 1 of row 1, counted from 0. Role 0 gets a toggle
    // too, and choosing it is how a place is emptied.
    for (int id = 0; id < static_cast<int>(RoleNames().size()); ++id) {
        const int column = id % 3, row = id / 3;
        auto& toggle = MenuToggle<ToggleRoleName>(
            roles, "Role" + std::to_string(id), {},
            {static_cast<float>(column) * (nameSize.x + kSpacing), -static_cast<float>(row) * (nameSize.y + kSpacing)},
            nameSize, 24.0f);
        toggle.SetPlotRole(id);
    }
    Heading(roleOptions, "FacesTitle", "表情", {16.0f, -456.0f}, 300.0f);
    Object& faces = MakeMenu(roleOptions, "Faces", {16.0f, -498.0f}, {sideWidth - 32.0f, 320.0f});
    // Left empty here; UpdateRoleFacesMenu fills it once a role is being edited, and its toggles
    // join the group that MakeMenu added.
    menu._facesMenu = Handle<Object>(&faces);

    Object& special = Fill(side, "SpecialOptions");
    menu._specialOptions = Handle<Object>(&special);
    Heading(special, "EventTitle", "事件", {16.0f, -8.0f}, 300.0f);
    Object& events = MakeMenu(special, "Events", {16.0f, -50.0f}, {400.0f, 60.0f});
    auto& noEvent = MenuToggle<ToggleButton>(events, "NullEvent", "无事件", {0.0f, 0.0f}, {180.0f, 60.0f});
    auto& callEvent = MenuToggle<ToggleButton>(events, "CallEvent", "电话", {195.0f, 0.0f}, {180.0f, 60.0f});
    menu._nullEventToggle = Handle<ToggleButton>(&noEvent);
    menu._callEventToggle = Handle<ToggleButton>(&callEvent);
    Object& call = Place(special, "CallMenu", {0.0f, 1.0f}, {16.0f, -124.0f}, {sideWidth - 32.0f, 560.0f});
    call.SetPivot({0.0f, 1.0f});
    menu._callMenu = Handle<Object>(&call);
    Object& types = MakeMenu(call, "CallTypes", {0.0f, 0.0f}, {400.0f, 60.0f});
    auto& receive = MenuToggle<CallTypeToggle>(types, "Receive", "来电", {0.0f, 0.0f}, {180.0f, 60.0f});
    receive.CallTypeTag = PlotMenuTag::CallType::Receive;
    auto& calling = MenuToggle<CallTypeToggle>(types, "Call", "去电", {195.0f, 0.0f}, {180.0f, 60.0f});
    calling.CallTypeTag = PlotMenuTag::CallType::Call;
    menu._receiveCallToggle = Handle<ToggleButton>(&receive);
    menu._callingCallToggle = Handle<ToggleButton>(&calling);
    Heading(call, "CallNamesTitle", "来电人", {0.0f, -70.0f}, 300.0f);
    Object& names = MakeMenu(call, "CallNames", {0.0f, -112.0f}, {sideWidth - 32.0f, 60.0f});
    menu._callNames = Handle<Object>(&names);
    for (int id = 0; id < static_cast<int>(ToggleCallName::CallNames().size()); ++id) {
        // The text is left empty and filled in by SetCallName from the id. Names are 98 wide and
        // 106 apart, so a gap of 8 remains.
        MenuToggle<ToggleCallName>(names, "CallName" + std::to_string(id), {}, {static_cast<float>(id) * 106.0f, 0.0f},
                                   {98.0f, 56.0f}, 24.0f)
            .SetCallName(id);
    }
    Heading(call, "AvatarsTitle", "头像", {0.0f, -182.0f}, 300.0f);
    Object& avatars = MakeMenu(call, "CallAvatars", {0.0f, -224.0f}, {sideWidth - 32.0f, 280.0f});
    menu._callAvatars = Handle<Object>(&avatars);
    for (int id = 0; id < ToggleCallAvatar::AvatarCount; ++id) {
        // Four pictures to a row: id 5 stands in column 1 of row 1, at 128, -140.
        const int column = id % 4, row = id / 4;
        PictureToggle<ToggleCallAvatar>(avatars, "Avatar" + std::to_string(id),
                                        {static_cast<float>(column) * 128.0f, -static_cast<float>(row) * 140.0f},
                                        {118.0f, 130.0f})
            .SetAvatar(id);
    }
    Object& clearHolder = Place(special, "ClearHolder", {0.0f, 1.0f}, {16.0f, -700.0f}, {300.0f, 60.0f});
    clearHolder.SetPivot({0.0f, 1.0f});
    auto& clear = MenuToggle<ToggleButton>(clearHolder, "Clear", "清屏", {0.0f, 0.0f}, {180.0f, 60.0f});
    if (Toggle* engine = clear.GetToggle()) {
        engine->SetGroup({});  // a switch of its own, not one of a group
    }
    menu._clearToggle = Handle<ToggleButton>(&clear);
    // Fits the role tab marked above: the role options start visible and these hidden, and
    // SelectedMenu swaps the two from then on.
    special.SetActive(false);

    if (EditTextLayer* texts = &EditTextLayer::Create(root)) {
        _texts = Handle<EditTextLayer>(texts);
    }
}

// ---- the preview

void PlotPreviewScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // No plot is made up here as the editor does; OnStart deals with a missing one.
    _plot = ToolSceneData<EditPlotCfg>(data);
}

void PlotPreviewScene::OnStart() {
    if (_isInited) {
        return;
    }
    _isInited = true;
    if (!_plot) {
        // Nothing to play: back to the editor, which opens on the first plot.
        LoadToolScene(PlotEditorScene::kSceneName, nullptr);
        return;
    }
    // The layer is made at the start and not in Build, since it needs the plot that arrives in
    // between.
    if (PlotPreviewLayer* layer = PlotPreviewLayer::Create(_plot, &GetObject())) {
        layer->StartPlot();
    } else {
        // Without a layer there is nothing to play, so the editor opens again with the same plot
        // and the work in memory is kept.
        OpenToolScene(PlotEditorScene::kSceneName, _plot);
    }
}

void PlotPreviewScene::OnDestroy() {
    _resLoader.UnloadAllRes();
}

void PlotPreviewScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    root.Add<PlotPreviewScene>()._resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    PaintPanel(Fill(root, "Backdrop"), glm::vec4(0.93f, 0.89f, 0.82f, 1.0f), kFillSprite);
}

namespace {

// These two objects are constructed during static initialisation and pair each scene's name with
// its builder. Nothing else in this code refers to them, but they have to stay for the scenes to
// be registered.
const SceneRegistrar kPlotEditor(PlotEditorScene::kSceneName, &PlotEditorScene::Build);
const SceneRegistrar kPlotPreview(PlotPreviewScene::kSceneName, &PlotPreviewScene::Build);

}  // namespace
}  // namespace lb::PlotEditor
