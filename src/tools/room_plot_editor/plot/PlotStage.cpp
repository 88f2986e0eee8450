/*
 * Shows a plot's portraits, talk box and call in the editor, lists its lines for editing and plays
 * it as a preview. EditPlotLayer finds its parts by path in Init; its other methods reach them
 * through handles and skip what is missing. EditTextLayer makes a row for each step and writes
 * edits straight into the plot's step records. PlotPreviewLayer runs PlotLayer on the edited plot
 * by supplying steps and text itself, and goes back to the editor when the plot ends or is
 * skipped.
 */
#include "tools/room_plot_editor/plot/PlotStage.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/plot/PlotScreen.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/plot/EditPlotCfg.h"

namespace lb::PlotEditor {
namespace {

using namespace tools;

// The order has to match PlaceIndex, because Init stores the child at path i in _roles[i].
constexpr const char* kRolePaths[] = {"LeftRoles/Role_1", "LeftRoles/Role_2", "RightRoles/Role_1", "RightRoles/Role_2"};
constexpr const char* kPlotAtlases[] = {"ui/Kit.png", "MainScene/PlotLayer/PlotLayer.png"};
constexpr const char* kEditorScene = "PlotEditor";

// The place of a portrait in the list: left 1, left 2, right 1, right 2; -1 for any other place.
int PlaceIndex(RoleDirection direction, int index) {
    if (index != 1 && index != 2) {
        return -1;
    }
    if (direction == RoleDirection::Left) {
        return index - 1;
    }
    // The right side follows the two left places: right 1 gives 2 and right 2 gives 3.
    return direction == RoleDirection::Right ? index + 1 : -1;
}

void LoadPlotAtlases() {
    if (Assets::HasInstance()) {
        for (const char* atlas : kPlotAtlases) {
            Assets::Instance().Atlases().Load(atlas);
        }
    }
}

// No world, no template loader and a failed build all end the same way: a missing asset is
// reported and null returned, so callers have to test the result.
Object* Instantiate(const char* address, Object* parent) {
    World* world = World::InstanceOrNull();
    Object* built = world && TemplateLoader::HasInstance()
                        ? TemplateLoader::Instance().Instantiate(address, *world, parent)
                        : nullptr;
    if (!built) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "no template there");
    }
    return built;
}

}  // namespace

// ---- the stage

EditPlotLayer* EditPlotLayer::Create(Object& parent) {
    LoadPlotAtlases();
    Object* built = Instantiate(kAddress, &parent);
    // Init is left to the caller. Until it has run, the handles are empty and the update methods
    // change nothing.
    return built ? &built->GetOrAdd<EditPlotLayer>() : nullptr;
}

void EditPlotLayer::Init(EditPlotCfgPtr plot) {
    _plot = std::move(plot);
    // Narrow screens shrink the portraits and the box as the game's player does.
    _fitScale = PlotScreen::FitScale();
    Object& object = GetObject();
    for (std::size_t i = 0; i < _roles.size(); ++i) {
        if (Object* child = object.Find(kRolePaths[i])) {
            PlotRoleNode& role = child->GetOrAdd<PlotRoleNode>();
            role.Init(_fitScale);
            // Portraits start hidden, and UpdateRole shows them place by place.
            role.SetActive(false);
            _roles[i] = Handle<PlotRoleNode>(&role);
        }
    }
    if (Object* content = object.Find("Content")) {
        _content = Handle<PlotContentNode>(&content->GetOrAdd<PlotContentNode>());
        _content->Init(_fitScale);
        _content->SetActive(false);
    }
    if (Object* black = object.Find("BlackLayer")) {
        _blackLayer = Handle<VTNode>(&black->GetOrAdd<VTNode>());
    }
    if (Object* text = object.Find("BlackLayerText")) {
        _blackText = Handle<VTText>(&text->GetOrAdd<VTText>());
        _blackText->SetScale(_fitScale);
        _blackText->SetActive(false);
        if (_blackLayer) {
            _blackLayer->SetActive(false);
        }
    }
    if (Object* call = object.Find("PlotCall")) {
        _call = Handle<PlotCallNode>(&call->GetOrAdd<PlotCallNode>());
    }
}

// Null stands both for a place that does not exist, such as index 3, and for a portrait missing
// from the template; callers treat the two alike.
PlotRoleNode* EditPlotLayer::GetRole(RoleDirection direction, int index) const {
    const int place = PlaceIndex(direction, index);
    return place < 0 ? nullptr : _roles[static_cast<std::size_t>(place)].Get();
}

void EditPlotLayer::UpdateRole(RoleDirection direction, int index, int roleID) {
    PlotRoleNode* role = GetRole(direction, index);
    if (!role) {
        return;
    }
    // Role 0 empties the place. Its status goes back to None, which makes the next role put there
    // start as a listener.
    if (roleID == 0) {
        role->SetActive(false);
        role->UpdateStatus(PlotRoleNode::RoleStatus::None, false);
        return;
    }
    role->SetActive(true);
    role->SetPositionX(role->RestX());  // standing at its place, as the player leaves it after entering
    // The new role starts on face 1, so a step's other face has to be set afterwards with
    // UpdateFace.
    role->Reload(std::make_shared<PlotRoleCfg>(roleID, 1, direction, index));
    role->ReloadRoleImage();
    // A status already set is kept, so changing the role of the one who talks does not turn it
    // into a listener.
    if (role->Status() == PlotRoleNode::RoleStatus::None) {
        role->UpdateStatus(PlotRoleNode::RoleStatus::Listening, false);
    }
}

// The portrait at the given place talks and the other visible ones listen. If that place is empty
// or hidden, the visible ones all listen and the talk box stays as it was.
void EditPlotLayer::UpdateTalk(RoleDirection direction, int index) {
    PlotRoleNode* speaker = GetRole(direction, index);
    for (const Handle<PlotRoleNode>& handle : _roles) {
        PlotRoleNode* role = handle.Get();
        if (!role || !role->Active()) {
            continue;
        }
        if (role == speaker) {
            role->UpdateStatus(PlotRoleNode::RoleStatus::Talking, false);
            if (PlotContentNode* content = _content.Get()) {
                content->SetActive(true);
                content->Reload(role->RoleID(), direction, index);
            }
        } else {
            role->UpdateStatus(PlotRoleNode::RoleStatus::Listening, false);
        }
    }
}

void EditPlotLayer::UpdateFace(RoleDirection direction, int index, int faceID) {
    PlotRoleNode* role = GetRole(direction, index);
    if (!role || !role->PlotRoleCfg()) {
        return;
    }
    // Choosing another name leaves the step's placement, and so the faces menu, with the role it had, while the
    // stage shows the chosen one: a face that the shown role does not have would be a blank picture.
    if (faceID < 1 || faceID > GetFaceCount(role->RoleID())) {
        return;
    }
    role->Reload(std::make_shared<PlotRoleCfg>(role->RoleID(), faceID, direction, index));
    role->ReloadRoleImage();
}

// Changes this one portrait; unlike UpdateTalk, it leaves the others and the talk box alone.
void EditPlotLayer::SetActiveRole(RoleDirection direction, int index) {
    if (PlotRoleNode* role = GetRole(direction, index)) {
        role->UpdateStatus(PlotRoleNode::RoleStatus::Talking, false);
    }
}

// The face is taken as given, without the range test of UpdateFace, so the caller has to pass one
// that the role has. Direction and index come from the node itself.
void EditPlotLayer::SetRoleFace(int faceID, RoleDirection direction, int index) {
    if (PlotRoleNode* role = GetRole(direction, index)) {
        role->Reload(std::make_shared<PlotRoleCfg>(role->RoleID(), faceID, role->Direction(), role->RoleIndex()));
        role->ReloadRoleImage();
    }
}

void EditPlotLayer::ActivePlotCall() {
    if (PlotCallNode* call = _call.Get()) {
        call->SetActive(true);
        if (Object* phone = call->GetObject().Find("Phone")) {
            if (VTRawImageWebp* image = phone->Get<VTRawImageWebp>()) {
                image->ReloadWebpTexture("Webp/PlotCall/Phone.bytes");
            }
        }
    }
}

// Puts the stage back to before the first step, hence step number 0. The black layer and the call
// are not touched.
void EditPlotLayer::StartPlot() {
    for (const Handle<PlotRoleNode>& role : _roles) {
        if (role) {
            role->SetActive(false);
        }
    }
    if (_content) {
        _content->SetActive(false);
    }
    _stepNumber = 0;
    _size = GetObject().Size();
}

// ---- the text list

void EditText::Init(const EditPlotStepCfg& step) {
    _step = step.Step;
    // Without a language manager the English text is taken, and a step without text in the
    // language gives an empty field.
    if (TextInput* input = _input.Get()) {
        input->SetText(step.GetText(VTLanguageManager::Instance() ? VTLanguageManager::Instance()->GameLangauge()
                                                                  : VTLanguageType::English)
                           .value_or(std::string()));
    }
    const auto& names = RoleNames();
    // An id outside the list falls back to entry 0, which keeps the index valid: with 10 names,
    // both -1 and 10 give 0.
    const int id = step.ActiveRoleID >= 0 && step.ActiveRoleID < static_cast<int>(names.size()) ? step.ActiveRoleID : 0;
    if (Label* label = _label.Get()) {
        label->SetText(names[static_cast<std::size_t>(id)] + ":");
    }
}

std::string EditText::Title() const {
    Label* label = _label.Get();
    return label ? label->Text() : std::string();
}

EditTextLayer& EditTextLayer::Create(Object& parent) {
    Object& panel = Place(parent, "EditTextLayer", {0.5f, 0.5f}, {0.0f, 0.0f}, {1500.0f, 860.0f});
    PaintPanel(panel, colour::kBar);
    EditTextLayer& layer = panel.Add<EditTextLayer>();
    Object& title = Place(panel, "Title", {0.0f, 1.0f}, {30.0f, -10.0f}, {600.0f, 80.0f});
    title.SetPivot({0.0f, 1.0f});
    AddText(title, "对话文本", 36.0f, TextAnchor::MiddleLeft, colour::kText, true);
    // The lambda refers to the component itself and not to a local, so it still holds after Create
    // has returned.
    Object& close = AddButton(panel, "Close", "关闭", {1.0f, 1.0f}, {-20.0f, -16.0f}, {150.0f, 64.0f}, colour::kWarning,
                              &layer, [&layer] { layer.CloseAction(); });
    close.SetPivot({1.0f, 1.0f});
    Object& list = Fill(panel, "List");
    list.SetOffsetMin({20.0f, 20.0f});
    list.SetOffsetMax({-20.0f, -100.0f});
    PaintPanel(list, colour::kPanel);
    layer._scroll = AddScroll(list, "Viewport", false, 8.0f);
    panel.SetActive(false);
    return layer;
}

// Rebuilds all the rows at each call, since the plot or its steps can differ from the last time. A
// null plot leaves the panel open and empty.
void EditTextLayer::Show(const EditPlotCfgPtr& plot, int step) {
    GetObject().SetActive(true);
    for (Handle<EditText>& row : _rows) {
        if (row) {
            row->GetObject().Destroy();
        }
    }
    _rows.clear();
    if (!plot || !_scroll.content) {
        return;
    }
    for (int n = 1; n <= plot->StepCount(); ++n) {
        // Steps count from 1, so step 3 lies two row heights down; a row is 10 lower than its
        // slot, which makes the gap.
        const float y = -static_cast<float>(n - 1) * kRowHeight;
        Object& object = Place(*_scroll.content, "EditText" + std::to_string(n), {0.0f, 1.0f}, {0.0f, y},
                               {1420.0f, kRowHeight - 10.0f});
        object.SetPivot({0.0f, 1.0f});
        EditText& row = object.Add<EditText>();
        Object& label = Place(object, "Label", {0.0f, 0.5f}, {10.0f, 0.0f}, {260.0f, kRowHeight - 10.0f});
        label.SetPivot({0.0f, 0.5f});
        row._label = Handle<Label>(&AddText(label, {}, 30.0f, TextAnchor::MiddleRight, colour::kDimText));
        // The action below copies this pointer and n, so an edit reaches its own step after the
        // loop has moved on. The text is stored before EndEdit is called with the step's number.
        EditPlotStepCfgPtr record = plot->GetPlotStepCfg(n);
        TextInput& input = AddInput(object, "Input", {0.0f, 0.5f}, {290.0f, 0.0f}, {1120.0f, 70.0f}, {}, this,
                                    [this, record, n](const std::string& text) {
                                        record->EditText(VTLanguageManager::CurrentGameLanguage(), text);
                                        EndEdit(n);
                                    });
        input.GetObject().SetPivot({0.0f, 0.5f});
        row._input = Handle<TextInput>(&input);
        // Has to follow the two handles set above, through which it writes the name and the text.
        row.Init(*record);
        _rows.emplace_back(&row);
    }
    _scroll.content->SetSizeDelta({0.0f, static_cast<float>(plot->StepCount()) * kRowHeight});
    // A step below 1 counts as the first; step 5 centres the row that starts four row heights
    // down.
    CentreOn(_scroll, static_cast<float>(std::max(step, 1) - 1) * kRowHeight, kRowHeight);
}

void EditTextLayer::CloseAction() {
    GetObject().SetActive(false);
}

// ---- the preview

std::string PlotPreviewLayer::RoomPicture(const EditPlotCfg& plot) {
    // Picture 0 is for plot 1 outside building 1. Building 2, room 3 gives Room_2_3_0 for plot 1
    // and Room_2_3_1 for plot 2, while building 1 takes picture 1 for each plot.
    const int picture = plot.PlotID == 1 && plot.BuildingID != 1 ? 0 : 1;
    return fmt::format("Webp/RoomPreview/Room_{}_{}_{}.bytes", plot.BuildingID, plot.RoomID, picture);
}

PlotPreviewLayer* PlotPreviewLayer::Create(EditPlotCfgPtr plot, Object* parent) {
    LoadPlotAtlases();
    Object* built = Instantiate(kAddress, parent);
    // The template has to carry the component itself, because its fields are filled from there;
    // adding a bare one would leave them unset.
    PlotPreviewLayer* layer = built ? built->Get<PlotPreviewLayer>() : nullptr;
    if (!layer) {
        // An object built without the component is removed, so it does not stay behind under the
        // parent.
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    layer->Init(std::move(plot));
    return layer;
}

void PlotPreviewLayer::Init(EditPlotCfgPtr plot) {
    // Stored ahead of the base Init, as UpdateStepCfgs takes the steps from it. The base itself
    // gets null for both of its arguments.
    _editPlot = std::move(plot);
    if (_editPlot) {
        _roomPicture = RoomPicture(*_editPlot);
        // A room without its picture plays over the plain backdrop.
        if (Object* room = GetObject().Find("RoomBg")) {
            const bool exists = Assets::HasInstance() && Assets::Instance().Exists(_roomPicture);
            room->SetActive(exists);
            if (exists) {
                room->GetOrAdd<VTRawImageWebp>().ReloadWebpTexture(_roomPicture);
            }
        }
    }
    PlotLayer::Init(nullptr, nullptr);
}

std::string PlotPreviewLayer::GetContentText() const {
    // The step is held as a base type; one that is null or not an editor step gives an empty text.
    const auto* step = dynamic_cast<const EditPlotStepCfg*>(_currentStep.get());
    return step ? step->GetText(VTLanguageManager::CurrentGameLanguage()).value_or(std::string()) : std::string();
}

void PlotPreviewLayer::UpdateStepCfgs() {
    // The old current step is saved before it is replaced, so this has to run once per change of
    // _stepNumber; a second run would make the previous step equal to the current one.
    _previousStep = _currentStep;
    _currentStep = _editPlot ? _editPlot->GetPlotStepCfg(_stepNumber) : nullptr;
    _nextStep = _editPlot ? _editPlot->GetPlotStepCfg(_stepNumber + 1) : nullptr;
}

void PlotPreviewLayer::PlotDidFinished() {
    BackToEditor();
}

void PlotPreviewLayer::SkipAction() {
    BackToEditor();
}

void PlotPreviewLayer::BackToEditor() {
    // Both the end of the plot and a skip lead here. The flag lets the first through, so the
    // editor is opened once; without a plot it gets plot 1 of building 1, room 1.
    if (_leaving) {
        return;
    }
    _leaving = true;
    // The switch happens at the end of the frame, after the player's own callbacks have returned.
    OpenToolScene(kEditorScene, _editPlot ? _editPlot : std::make_shared<EditPlotCfg>(1, 1, 1));
}

namespace {

// These strings are the names by which a template sets the fields and reaches the skip action, so
// they have to stay in step with the template.
const ComponentRegistrar<PlotPreviewLayer> kPlotPreviewLayer(
    "PlotPreviewLayer", [](ComponentFields<PlotPreviewLayer>& f) {
        f.Field("itemTemplate", &PlotPreviewLayer::SetItemTemplate)
            .Field("blackLayerTextInset", &PlotPreviewLayer::SetBlackLayerTextInset)
            .Operation("SkipAction", &PlotPreviewLayer::SkipAction);
    });

}  // namespace
}  // namespace lb::PlotEditor
