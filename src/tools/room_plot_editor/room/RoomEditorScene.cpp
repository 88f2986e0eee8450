/*
 * Lays out and runs two kinds of tool screen: a list of room templates, and the editor that opens
 * when one is picked, for ordinary or broken rooms. The list passes the building and room numbers
 * as scene data; the editor lays its widgets first, then builds the template and connects the
 * lists once it starts. Choosing a slot selects its built skin and the pictures whose records the
 * lists show. Changes in the lists go straight into those records, which the room layer plays and
 * exports. Either the ordinary or the broken layer handle is filled, so actions ask IsBroken
 * before using one.
 */
#include "tools/room_plot_editor/room/RoomEditorScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/text/VTString.h"
#include "rooms/model/StoryCfg.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"
#include "tools/room_plot_editor/plot/PlotKit.h"
#include "tools/room_plot_editor/room/EditBrokenRoomLayer.h"
#include "tools/room_plot_editor/room/EditRoomLayer.h"
#include "tools/room_plot_editor/room/RoomTemplates.h"

namespace lb::RoomEditor {
namespace {

using namespace tools;

constexpr int kShabbySlot = 101;
constexpr const char* kBrokenRoomAtlas = "BrokenRoom/BuildingLayer.png";
constexpr float kTopHeight = PlotEditor::PlotTopBar::kHeight;
// Shared by the panel's layout and FitRoom, which keeps this width free of the room; a change here
// moves both.
constexpr float kPanelWidth = 470.0f;
constexpr glm::vec2 kSlotButtonSize{96.0f, 60.0f};
constexpr glm::vec2 kSkinButtonSize{96.0f, 60.0f};
constexpr float kGap = 10.0f;
constexpr glm::vec4 kSelected{1.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kUnselected{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMarkerRest{1.0f, 1.0f, 1.0f, 50.0f / 255.0f};

// The offered values of each list, in list order; the option texts are the value names.
struct Option {
    const char* name;
    int value;
};
// List position and stored value differ: position 0 is Spine with value 1. Code must go through
// Chosen and Show and not use a list's Value() as the setting.
constexpr Option kAniTypes[] = {{"Spine", 1}, {"General", 0}};
// The values skip 6, so FadeIn sits at position 6 but is stored as 7. Adding an entry in the
// middle shifts positions only, while changing a value changes what the records hold.
constexpr Option kBuildTypes[] = {{"None", 0},  {"Jump", 1}, {"Scale", 2}, {"Drop", 3},
                                  {"Swing", 4}, {"Grow", 5}, {"FadeIn", 7}};
constexpr Option kTimings[] = {{"Enter", 1}, {"Show", 2}, {"Idle", 3}, {"Disappear", 4}, {"Still", 5}};
constexpr Option kDisappears[] = {{"None", 0}, {"Clean", 1}, {"Cover", 2}, {"FadeOut", 3}};
constexpr Option kIdles[] = {{"None", 0}, {"Float1", 1}, {"Float2", 2}};

template <std::size_t N>
std::vector<std::string> Names(const Option (&options)[N]) {
    // Keeps the table's order, which is what lets Chosen use the list position as an index into
    // the same table.
    std::vector<std::string> names;
    for (const Option& option : options) {
        names.emplace_back(option.name);
    }
    return names;
}

// The value chosen in the list, or none for a choice outside the offered values.
template <std::size_t N>
std::optional<int> Chosen(const DropDown* list, const Option (&options)[N]) {
    // Both ends are checked before the position is used as an index. With kBuildTypes the seven
    // positions 0 to 6 are accepted, and position 6 returns 7.
    if (list == nullptr || list->Value() < 0 || list->Value() >= static_cast<int>(N)) {
        return std::nullopt;
    }
    return options[list->Value()].value;
}

template <std::size_t N>
void Show(DropDown* list, const Option (&options)[N], int value) {
    if (list == nullptr) {
        return;
    }
    // The reverse of Chosen: it looks for the entry with this value and selects its position, so 7
    // in kBuildTypes selects position 6. A value that is not in the table leaves the list's choice
    // as it was.
    for (std::size_t i = 0; i < N; ++i) {
        if (options[i].value == value) {
            list->SetValueSilently(static_cast<int>(i));
        }
    }
}

// Keeps empty parts, so the result has one part more than there are separators: "2_1" gives two
// parts, "2__1" gives three with an empty middle one, and an empty text gives a single empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// A picture key's numbers: skin, slot and index (missing parts are 0).
std::array<int, 3> KeyParts(const std::string& key) {
    const std::vector<std::string> parts = Split(key, '_');
    std::array<int, 3> numbers{0, 0, 0};
    // Parts beyond the third are ignored. "2_12" becomes {2, 12, 0} and "2_12_3" becomes {2, 12,
    // 3}.
    for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
        numbers[i] = VTString::IntValue(parts[i], 0);
    }
    return numbers;
}

// A titled list under a panel group, at `y` from the group's top.
DropDown& TitledList(Object& group, const char* name, const char* title, std::vector<std::string> options, float y,
                     float rowHeight = 48.0f) {
    // The caption must be a sibling of the list and be named after it with "Title" added, since
    // ShowList finds it that way to show or hide the two together.
    Object& caption = Place(group, std::string(name) + "Title", {0.0f, 1.0f}, {12.0f, -y}, {150.0f, 56.0f});
    caption.SetPivot({0.0f, 1.0f});
    AddText(caption, title, 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    DropDown& list =
        AddDropDown(group, name, std::move(options), {0.0f, 1.0f}, {170.0f, -y}, {270.0f, 56.0f}, rowHeight);
    list.GetObject().SetPivot({0.0f, 1.0f});
    return list;
}

Object& Group(Object& panel, const char* name, float top, float height) {
    // `top` counts down from the panel's upper edge, hence the minus sign. The group is 450 wide
    // in the 470 panel, which leaves 10 on each side.
    Object& group = Place(panel, name, {0.5f, 1.0f}, {0.0f, -top}, {kPanelWidth - 20.0f, height});
    group.SetPivot({0.5f, 1.0f});
    return group;
}

}  // namespace

// ---- buttons

void SetButtonLabel(Object& button, std::string text) {
    if (Label* label = PlotEditor::LabelOf(button)) {
        label->SetText(std::move(text));
    }
}

void EditSlotButton::SetSlotID(int slotID) {
    _slotID = slotID;
    // The object is renamed along with its label, so the button for slot 12 becomes "Slot_12".
    SetButtonLabel(GetObject(), slotID == kShabbySlot ? std::string("清理") : std::to_string(slotID));
    GetObject().SetName("Slot_" + std::to_string(slotID));
}

void EditSlotButton::SetIndex(int index) {
    _index = index;
    // An index below 1 is stored but leaves label and name alone. The text is built from _slotID,
    // so SetSlotID has to run first: slot 12 with index 2 reads "12_2" and is named "Slot_12_2".
    if (index >= 1) {
        SetButtonLabel(GetObject(), fmt::format("{}_{}", _slotID, index));
        GetObject().SetName(fmt::format("Slot_{}_{}", _slotID, index));
    }
}

void EditSlotButton::OnSelected() {
    Recolour(GetObject(), kSelected);
}

void EditSlotButton::OnUnselected() {
    Recolour(GetObject(), kUnselected);
}

void EditSlotButton::Clear() {
    Recolour(GetObject(), kUnselected);
}

std::string EditSlotButton::Text() const {
    Label* label = PlotEditor::LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

void EditSkinButton::SetSlotID(int slotID) {
    _slotID = slotID;
    // Uses SkinID as it is now, so the caller sets that field before this call. Slot 12 with skin
    // 2 reads "12-2".
    SetButtonLabel(GetObject(), fmt::format("{}-{}", slotID, SkinID));
}

void EditSkinButton::ShowSkinAndIndex() {
    // Overwrites the label that SetSlotID wrote, so it must come after it. Skin 2 with index 1
    // reads "2-1", and with index 0 just "2".
    SetButtonLabel(GetObject(), Index != 0 ? fmt::format("{}-{}", SkinID, Index) : std::to_string(SkinID));
}

void EditSkinButton::OnSelected() {
    _selected = true;
    Recolour(GetObject(), kSelected);
}

void EditSkinButton::OnUnselected() {
    _selected = false;
    Recolour(GetObject(), kUnselected);
}

std::string EditSkinButton::Text() const {
    Label* label = PlotEditor::LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

// ---- the room list

void RoomListScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    root.Add<RoomListScene>().Lay();
}

namespace {

// Two-part room names, "building_room"; anything else is no room.
std::optional<std::pair<int, int>> ReadRoomName(const std::string& roomName) {
    if (roomName.empty()) {
        return std::nullopt;
    }
    const std::vector<std::string> parts = Split(roomName, '_');
    // Exactly two parts are needed: "2_1" is building 2, room 1, while "2" and "2_1_3" are no room
    // and OpenEditor then does nothing.
    if (parts.size() != 2) {
        return std::nullopt;
    }
    return std::make_pair(VTString::IntValue(parts[0], 0), VTString::IntValue(parts[1], 0));
}

void OpenEditor(const char* scene, const std::string& roomName) {
    if (auto room = ReadRoomName(roomName)) {
        // The key names must match those that EditRoomScene::AwakeWithData looks up; a key it
        // cannot find leaves that number at its earlier value.
        auto param = std::make_shared<RoomEditorParam>();
        (*param)["BuildingID"] = room->first;
        (*param)["RoomID"] = room->second;
        OpenToolScene(scene, param);
    }
}

}  // namespace

void RoomListScene::RoomButtonAction(const std::string& roomName) {
    OpenEditor(EditRoomScene::kSceneName, roomName);
}

void RoomListScene::BrokenRoomButtonAction(const std::string& roomName) {
    OpenEditor(EditRoomScene::kBrokenSceneName, roomName);
}

void RoomListScene::BackAction() {
    VTSceneManager::LoadScene("TestMain");
}

void RoomListScene::OnDestroy() {
    // Gives back what Lay loaded through _resLoader when the scene goes away.
    _resLoader.UnloadAllRes();
}

void RoomListScene::Lay() {
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    Object& root = GetObject();
    // Made first, so that the bar and the list, added later to the same root, are drawn over it.
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);
    PlotEditor::PlotTopBar top(root);
    top.Button("Back", "返回", 150.0f, colour::kWarning, this, [this] { BackAction(); });
    top.Caption("Title", "房间列表", 300.0f, 36.0f, true, colour::kText);

    Object& area = Fill(root, "Rooms");
    area.SetOffsetMin({20.0f, 20.0f});
    area.SetOffsetMax({-20.0f, -kTopHeight - 20.0f});
    PaintPanel(area, colour::kPanel);
    Scroll scroll = AddScroll(area, "Viewport", false, 8.0f);
    constexpr glm::vec2 kButton{230.0f, 80.0f};
    constexpr int kColumns = 7;
    // The running distance from the top of the content. It grows downwards and is negated wherever
    // something is placed, because positions under a top anchor go down with negative y.
    float y = 16.0f;
    for (const bool broken : {false, true}) {
        Object& heading = Place(*scroll.content, broken ? "BrokenHeading" : "RoomHeading", {0.0f, 1.0f}, {16.0f, -y},
                                {600.0f, 60.0f});
        heading.SetPivot({0.0f, 1.0f});
        AddText(heading, broken ? "卖惨房间" : "房间", 34.0f, TextAnchor::MiddleLeft, colour::kText, true);
        y += 72.0f;
        const std::vector<std::string> names = RoomTemplateNames(broken);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // "Room_2_1" -> "2_1"
            const std::string room = names[i].substr(names[i].find('_') + 1);
            // Seven buttons to a row, 246 apart across and 96 apart down. Button 8 falls in column
            // 1 of row 1, at x 262 and 96 below the first row.
            const float x = 16.0f + static_cast<float>(i % kColumns) * (kButton.x + 16.0f);
            const float rowY = y + static_cast<float>(i / kColumns) * (kButton.y + 16.0f);
            // The handler holds copies of `broken` and `room`, since both end with their turn of
            // the loop, long before a press. `room` is the name without its prefix, the two-part
            // form that ReadRoomName accepts.
            Object& button =
                AddButton(*scroll.content, names[i], (broken ? "卖惨 " : "房间 ") + room, {0.0f, 1.0f}, {x, -rowY},
                          kButton, broken ? colour::kOff : colour::kAction, this,
                          [this, broken, room] { broken ? BrokenRoomButtonAction(room) : RoomButtonAction(room); });
            button.SetPivot({0.0f, 1.0f});
        }
        // Rounds the row count up: 8 names take (8 + 6) / 7 = 2 rows, so y moves on by 216. With
        // no names the division gives 0 and just the 24 gap is added before the next heading.
        y += static_cast<float>((names.size() + kColumns - 1) / kColumns) * (kButton.y + 16.0f) + 24.0f;
    }
    // The final y is the height of both lists together, which gives the scroll its range.
    scroll.content->SetSizeDelta({0.0f, y});
}

// ---- the editor

void EditRoomScene::Build(World& world) {
    BuildScene(world, kSceneName, StoryBuildingType::Main);
}

void EditRoomScene::BuildBroken(World& world) {
    BuildScene(world, kBrokenSceneName, StoryBuildingType::Broken);
}

void EditRoomScene::BuildScene(World& world, const char* name, StoryBuildingType type) {
    Object& root = world.CreateObject(name);
    root.Add<Canvas>();
    root.Add<EditRoomTool>();
    auto& scene = root.Add<EditRoomScene>();
    // The kind is set before Lay, which picks the atlas, the template list and the title according
    // to it.
    scene.StoryType = type;
    scene.Lay();
}

void EditRoomScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // Data of another type, or none, leaves both numbers untouched. They have to be in place
    // before StartUp, which makes the template's name out of them.
    if (std::shared_ptr<RoomEditorParam> room = ToolSceneData<RoomEditorParam>(data)) {
        if (auto found = room->find("BuildingID"); found != room->end()) {
            BuildingID = found->second;
        }
        if (auto found = room->find("RoomID"); found != room->end()) {
            RoomID = found->second;
        }
    }
}

void EditRoomScene::OnStart() {
    if (_started) {
        return;
    }
    // Set before the work begins, so that a repeated start returns at once. A second StartUp would
    // build another room and add each list's handler again.
    _started = true;
    StartUp();
}

void EditRoomScene::OnDestroy() {
    _resLoader.UnloadAllRes();
}

void EditRoomScene::Tell(std::string message) {
    // The copy is taken before the message is moved into ShowMessage; the other order would store
    // a moved-from string.
    _lastMessage = message;
    ShowMessage("错误", std::move(message));
}

bool EditRoomScene::BuildPanelShown() const {
    return _buildPanel && _buildPanel->ActiveSelf();
}

void EditRoomScene::ShowList(DropDown* list, bool shown) {
    if (list != nullptr) {
        list->GetObject().SetActive(shown);
        // The caption is looked up by the name TitledList gave it. A list whose caption was
        // renamed, as the disappear list's is in Lay, is shown or hidden without it.
        if (Object* title = list->GetObject().Parent()->Find(list->GetObject().Name() + "Title")) {
            title->SetActive(shown);
        }
    }
}

void EditRoomScene::ShowGroup(const char* path, bool shown) {
    // The path is relative to the build panel. A missing panel or group is passed over without a
    // message.
    if (Object* group = _buildPanel ? _buildPanel->Find(path) : nullptr) {
        group->SetActive(shown);
    }
}

// Creates the widgets only. Most lists are laid with no options, because StartUp fills and
// connects them once the room exists, and the parts that only broken rooms use are laid hidden for
// it to reveal.
void EditRoomScene::Lay() {
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    if (IsBroken()) {
        _resLoader.LoadSpriteAtlasAsset(kBrokenRoomAtlas);  // the broken rooms' skeletons draw from it
    }
    // Kept for StartUp, which checks the requested room against it before building anything.
    _templates = RoomTemplateNames(IsBroken());
    Object& root = GetObject();
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);

    PlotEditor::PlotTopBar top(root);
    top.Button("Back", "返回", 120.0f, colour::kWarning, this, [this] { BackAction(); });
    top.Caption("Title", IsBroken() ? "卖惨房间" : "房间", 150.0f, 32.0f, true, colour::kText);
    // The caption is found again by its path under the root, so that StartUp can replace the
    // general title with the room's own numbers.
    _title = Handle<Label>(GetObject().Find("TopUI/Title")->Get<Label>());
    for (int skin = 0; skin < 4; ++skin) {
        // `skin` is captured by value: each button keeps its own number after the loop has moved
        // on.
        top.Button(("Skin_" + std::to_string(skin)).c_str(), ("皮肤" + std::to_string(skin)).c_str(), 110.0f,
                   colour::kAction, this, [this, skin] { ShowSkins(skin); });
    }
    top.Button("Clean", "清理后", 120.0f, colour::kAction, this, [this] { ShowCleanSkin(); });
    top.Button("Random", "随机", 110.0f, colour::kAction, this, [this] { ShowRandomSkin(); });
    top.Button("Build", "建造", 110.0f, colour::kChosen, this, [this] { ShowBuildSkin(); });
    // A press reads the Tasks object's own active flag and asks for the opposite, so there is no
    // second flag that could disagree with what is on screen.
    Object& tasks = top.Button("ShowTasks", "显示任务", 150.0f, colour::kOff, this, [this] {
        ShowTasks(!(_room && _room->Find("Tasks") && _room->Find("Tasks")->ActiveSelf()));
    });
    _tasksToggle = Handle<Object>(&tasks);
    top.Button("Export", "导出", 120.0f, colour::kWarning, this, [this] { ExportButtonAction(); });

    // The build panel down the right.
    Object& panel = Place(root, "BuildButtons", {1.0f, 1.0f}, {-10.0f, -kTopHeight - 10.0f}, {kPanelWidth, 0.0f});
    // The anchors span the full height at the right edge, so the offsets below decide the size:
    // 470 wide, from 10 above the bottom to 10 under the top bar. They replace the zero height
    // given to Place.
    panel.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetPivot({1.0f, 1.0f});
    panel.SetOffsetMin({-10.0f - kPanelWidth, 10.0f});
    panel.SetOffsetMax({-10.0f, -kTopHeight - 10.0f});
    PaintPanel(panel, colour::kPanel);
    _buildPanel = Handle<Object>(&panel);

    // From the top: the slots, the skins, then the lists, those with the longest option lists highest so that
    // every list opens inside the panel.
    Object& slotsTitle = Place(panel, "SlotTitle", {0.0f, 1.0f}, {14.0f, -4.0f}, {300.0f, 40.0f});
    slotsTitle.SetPivot({0.0f, 1.0f});
    AddText(slotsTitle, "槽位", 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    // The groups are stacked by hand: slots from 44 to 190, skins from 228 to 358, animation from
    // 362 to 548, spine from 554 to 672 and particles from 678 to 926. Making one taller means
    // moving those below it.
    Object& slots = Group(panel, "SlotButtons", 44.0f, 146.0f);
    PaintPanel(slots, colour::kBar, kFillSprite);
    Scroll slotScroll = AddScroll(slots, "Viewport", false, 4.0f);
    slotScroll.content->SetName("Content");
    slotScroll.content->SetSizeDelta({0.0f, 146.0f});
    _slotContainer = Handle<Object>(slotScroll.content);
    // One slot button exists from the start. ShowBuildButtons adds the others as needed and gives
    // up if it finds none.
    AddSlotButton(*slotScroll.content);

    Object& skinsTitle = Place(panel, "SkinTitle", {0.0f, 1.0f}, {14.0f, -192.0f}, {300.0f, 36.0f});
    skinsTitle.SetPivot({0.0f, 1.0f});
    AddText(skinsTitle, "皮肤", 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    Object& skins = Group(panel, "BuildButtons", 228.0f, 130.0f);
    _skinContainer = Handle<Object>(&skins);
    for (int skin = 0; skin < 4; ++skin) {
        EditSkinButton& button = AddSkinButton(skins);
        // SkinID comes first because SetSlotID writes it into the label.
        button.SkinID = skin;
        button.SetSlotID(0);
    }

    Object& animation = Group(panel, "BuildAnimation", 362.0f, 186.0f);
    _buildType = Handle<DropDown>(&TitledList(animation, "BuildType", "建造动画", {}, 0.0f));
    _aniType = Handle<DropDown>(&TitledList(animation, "AniType", "动画类型", {}, 62.0f));
    // The third row of the group: two lists at 0 and 62, then this one at 124, fill its height of
    // 186.
    Object& delay = Place(animation, "AniDelay", {0.0f, 1.0f}, {0.0f, -124.0f}, {kPanelWidth - 20.0f, 62.0f});
    delay.SetPivot({0.0f, 1.0f});
    Object& delayTitle = Place(delay, "Title", {0.0f, 0.5f}, {12.0f, 0.0f}, {150.0f, 56.0f});
    delayTitle.SetPivot({0.0f, 0.5f});
    AddText(delayTitle, "延迟(秒)", 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    TextInput& input = AddInput(delay, "Input", {0.0f, 0.5f}, {170.0f, 0.0f}, {270.0f, 62.0f}, "0", this,
                                [this](const std::string& text) { EndDelayEdit(text); });
    input.GetObject().SetPivot({0.0f, 0.5f});
    _delayGroup = Handle<Object>(&delay);
    _delayInput = Handle<TextInput>(&input);

    Object& spine = Group(panel, "SpineAnimation", 554.0f, 118.0f);
    _spineTiming = Handle<DropDown>(&TitledList(spine, "SpineTiming", "骨骼时机", {}, 0.0f));
    _spineName = Handle<DropDown>(&TitledList(spine, "SpineName", "骨骼动画", {}, 62.0f));
    spine.SetActive(false);

    Object& particle = Group(panel, "BuildParticle", 678.0f, 248.0f);
    _disappear = Handle<DropDown>(&TitledList(particle, "DisappearAnimation", "消失动画", {}, 0.0f));
    // This caption is renamed and hidden by itself, so ShowList no longer finds it. StartUp shows
    // it through the path "BuildParticle/DisappearTitle", which must keep matching this name.
    if (Object* title = particle.Find("DisappearAnimationTitle")) {
        title->SetName("DisappearTitle");
        title->SetActive(false);
    }
    _disappear->GetObject().SetActive(false);
    _particlesVisible = Handle<DropDown>(&TitledList(particle, "Particles", "粒子", {"隐藏粒子", "显示粒子"}, 124.0f));
    Object& add = AddButton(
        particle, "AddParticle", "添加粒子", {1.0f, 1.0f}, {-10.0f, -186.0f}, {270.0f, 56.0f}, colour::kAction, this,
        [this] { AddParticle(); }, 26.0f);
    add.SetPivot({1.0f, 1.0f});
    _addParticle = Handle<Object>(&add);
    // Lies over the particle group on purpose: 740 is 678 + 62, the row left free there between
    // the disappear list at 0 and the particle list at 124. Moving one group without the other
    // makes them collide.
    Object& idle = Group(panel, "IdleAnimation", 740.0f, 56.0f);
    _idle = Handle<DropDown>(&TitledList(idle, "IdleName", "待机动画", {}, 0.0f));
    idle.SetActive(false);

    // The particle marker, copied for each particle of the selected slot.
    Object& marker = Place(panel, "EditSlotParticle", {0.5f, 0.5f}, {0.0f, 0.0f}, EditSlotParticle::kSmall);
    auto& background = PaintPanel(marker, kMarkerRest, kButtonSprite);
    background.SetRaycastTarget(true);
    Object& index = Place(marker, "Idx", {0.5f, 0.5f}, {0.0f, 50.0f}, {160.0f, 120.0f});
    AddText(index, "1", 96.0f, TextAnchor::MiddleCenter, colour::kText, true);
    // The marker is drawn at the room's scale: its texts are large enough to read there.
    DropDown& type = AddDropDown(marker, "Type", {}, {0.5f, 0.5f}, {0.0f, -80.0f}, {260.0f, 96.0f}, 100.0f);
    if (Object* caption = type.GetObject().Find("Text")) {
        // The best-fit ceiling is raised together with the size, so that a lower ceiling does not
        // hold the text below 52.
        caption->Get<Label>()->EditStyle([](TextStyle& style) {
            style.size = 52.0f;
            style.bestFitMax = 52.0f;
        });
    }
    // Gets no handler here. A request to delete reaches the scene through the layer's
    // MarkerDeleteRequested, which StartUp connects to DeleteParticle.
    Object& remove = AddButton(marker, "Delete", "×", {1.0f, 1.0f}, {-6.0f, -6.0f}, {90.0f, 90.0f}, colour::kWarning,
                               nullptr, {}, 60.0f);
    remove.SetPivot({1.0f, 1.0f});
    // Added last, when the marker's index, type list and delete button are already in place under
    // it.
    marker.Add<EditSlotParticle>();
}

EditSlotButton& EditRoomScene::AddSlotButton(Object& parent) {
    // The position is provisional: ShowBuildButtons places the whole grid each time it opens the
    // panel.
    Object& object =
        AddButton(parent, "Slot_0", {}, {0.0f, 1.0f}, {0.0f, 0.0f}, kSlotButtonSize, kUnselected, nullptr, {}, 26.0f);
    object.SetPivot({0.0f, 1.0f});
    if (Label* label = PlotEditor::LabelOf(object)) {
        label->SetTextColor(colour::kBar);
    }
    auto& button = object.Add<EditSlotButton>();
    // The click is connected after creation because it has to pass the button's own component,
    // which exists only now. It holds a handle and not a reference, and BuildSlotButtonAction
    // accepts a null result.
    Handle<EditSlotButton> self(&button);
    object.Get<Clickable>()->OnClick.Add(this, [this, self] { BuildSlotButtonAction(self.Get()); });
    return button;
}

EditSkinButton& EditRoomScene::AddSkinButton(Object& parent) {
    // The number of buttons so far is the new one's place in a grid of four columns. For n = 5
    // that is column 1, row 1: x = 10 + 106 = 116 and y = -70.
    const std::size_t n = _skinButtons.size();
    Object& object = AddButton(parent, "Skin", {}, {0.0f, 1.0f},
                               {10.0f + static_cast<float>(n % 4) * (kSkinButtonSize.x + kGap),
                                -static_cast<float>(n / 4) * (kSkinButtonSize.y + kGap)},
                               kSkinButtonSize, kUnselected, nullptr, {}, 26.0f);
    object.SetPivot({0.0f, 1.0f});
    if (Label* label = PlotEditor::LabelOf(object)) {
        label->SetTextColor(colour::kBar);
    }
    auto& button = object.Add<EditSkinButton>();
    Handle<EditSkinButton> self(&button);
    object.Get<Clickable>()->OnClick.Add(this, [this, self] { BuildSkinButtonAction(self.Get()); });
    _skinButtons.push_back(self);
    return button;
}

std::vector<EditSlotButton*> EditRoomScene::SlotButtons() const {
    std::vector<EditSlotButton*> buttons;
    if (Object* content = _slotContainer.Get()) {
        content->GetAllInChildren(buttons, true);
    }
    return buttons;
}

std::vector<EditSkinButton*> EditRoomScene::SkinButtons() const {
    std::vector<EditSkinButton*> buttons;
    for (const auto& button : _skinButtons) {
        // Buttons that no longer exist are left out, so callers can use each pointer without a
        // check.
        if (button) {
            buttons.push_back(button.Get());
        }
    }
    return buttons;
}

// The order matters here: template, fit, layer, then options and handlers. Each failure is told to
// the designer and ends the start-up, so the lists are connected only for a room whose layer has
// been set up.
void EditRoomScene::StartUp() {
    const std::string name = RoomTemplateName(IsBroken(), BuildingID, RoomID);
    if (std::find(_templates.begin(), _templates.end(), name) == _templates.end()) {
        Tell("没有房间模板 " + name);
        if (_buildPanel) {
            _buildPanel->SetActive(false);
        }
        return;
    }
    Object* room = BuildRoomTemplate(name, GetObject());
    if (room == nullptr) {
        Tell("没有房间模板 " + name);
        return;
    }
    // The room goes to the front of the child list here and the backdrop is put before it further
    // down. The result is backdrop, room, then bar and panel, so the room covers the backdrop but
    // not the controls.
    room->SetSiblingIndex(0);
    if (Label* title = _title.Get()) {
        title->SetText(fmt::format("{} {}_{}", IsBroken() ? "卖惨" : "房间", BuildingID, RoomID));
    }
    _room = Handle<Object>(room);
    room->SetActive(true);
    FitRoom();
    if (IsBroken()) {
        _brokenLayer = Handle<EditBrokenRoomLayer>(room->Get<EditBrokenRoomLayer>());
    } else {
        _roomLayer = Handle<EditRoomLayer>(room->Get<EditRoomLayer>());
    }
    const bool inited = IsBroken() ? _brokenLayer->Init() : _roomLayer->Init();
    if (!inited) {
        Tell(IsBroken() ? _brokenLayer->LastError() : _roomLayer->LastError());
        return;
    }
    if (const std::string& error = IsBroken() ? _brokenLayer->LastError() : _roomLayer->LastError(); !error.empty()) {
        Tell(error);  // a packaged layout that is not one: the room starts from its template
    }
    if (Object* backdrop = GetObject().Find("Backdrop")) {
        backdrop->SetAsFirstSibling();
    }

    // Options are filled in before the handler is added, here and for the lists below, so that
    // filling a list cannot run a setter while no slot or picture is chosen.
    _aniType->SetOptions(Names(kAniTypes));
    _aniType->OnValueChanged.Add(this, [this](int) { SetSkinAniType(); });
    _buildType->SetOptions(Names(kBuildTypes));
    _buildType->OnValueChanged.Add(this, [this](int) { SetSkinBuildType(); });
    _particlesVisible->OnValueChanged.Add(this, [this](int) { SetParticlesVisable(); });
    _addParticle->SetActive(false);
    // Starts with the panel closed; it opens with the build view. ShowBuildButtons does its work
    // only when it finds the panel hidden.
    HiddenBuildButtons();

    if (Object* marker = _buildPanel->Find("EditSlotParticle")) {
        // The marker laid in the panel is a pattern and stays hidden itself; the layer is given it
        // to make the visible ones.
        marker->SetActive(false);
        if (IsBroken()) {
            _brokenLayer->SetEditSlotParticle(marker);
        } else {
            _roomLayer->SetEditSlotParticle(marker);
        }
    }
    auto markerDelete = [this](EditSlotParticle* marker) { DeleteParticle(marker); };
    if (IsBroken()) {
        _brokenLayer->MarkerDeleteRequested.Add(this, markerDelete);
        // From here on the broken room gets its extra settings: spine clips, idle and disappear
        // animations, which Lay left hidden. The ordinary room instead loses the delay row, as
        // EndDelayEdit stores a delay for broken rooms only.
        ShowGroup("SpineAnimation", true);
        _spineTiming->SetOptions(Names(kTimings));
        _spineTiming->OnValueChanged.Add(this, [this](int) { SetSpineAniTiming(); });
        _spineName->OnValueChanged.Add(this, [this](int) { SetSpineName(); });
        ShowGroup("IdleAnimation", true);
        _idle->SetOptions(Names(kIdles));
        _idle->OnValueChanged.Add(this, [this](int) { SetIdleAnimation(); });
        _disappear->GetObject().SetActive(true);
        _disappear->SetOptions(Names(kDisappears));
        _disappear->OnValueChanged.Add(this, [this](int) { SetDisappearAnimation(); });
        ShowGroup("BuildParticle/DisappearTitle", true);
    } else {
        _roomLayer->MarkerDeleteRequested.Add(this, markerDelete);
        ShowGroup("BuildAnimation/AniDelay", false);
    }
}

void EditRoomScene::FitRoom() {
    Object* room = _room.Get();
    if (room == nullptr) {
        return;
    }
    const glm::vec2 canvas = GetWorld().Screen().CanvasSize();
    // What is left beside the panel and under the bar, with margins. A canvas 2000 wide leaves
    // 2000 - 470 - 30 = 1500 for the room.
    const glm::vec2 area{canvas.x - kPanelWidth - 30.0f, canvas.y - kTopHeight - 20.0f};
    // The smaller of the two ratios, used for both directions, so that the whole room fits and
    // keeps its proportions.
    const float scale = std::min(area.x / kRoomWidth, area.y / kRoomHeight);
    room->SetLocalScale2D(glm::vec2(scale));
    // Moves the room from the canvas centre towards the centre of the free area: 245 to the left,
    // half of the panel and its margins, and half the bar's height down.
    room->SetAnchoredPosition({-(kPanelWidth + 20.0f) / 2.0f, -kTopHeight / 2.0f});
}

// ---- views

void EditRoomScene::ShowSkins(int skinID) {
    // The handles stay empty when StartUp ended before finding the layer, and the view buttons
    // then do nothing. The same check guards the other views.
    if (IsBroken() ? !_brokenLayer : !_roomLayer) {
        return;
    }
    IsBroken() ? _brokenLayer->ShowSkins(skinID) : _roomLayer->ShowSkins(skinID);
    // Leaving the build view also closes its panel and drops the chosen slot, so no setting can be
    // made for a slot while another view is on screen.
    HiddenBuildButtons();
}

void EditRoomScene::ShowCleanSkin() {
    if (IsBroken() ? !_brokenLayer : !_roomLayer) {
        return;
    }
    IsBroken() ? _brokenLayer->ShowCleanSkin() : _roomLayer->ShowCleanSkin();
    HiddenBuildButtons();
}

void EditRoomScene::ShowRandomSkin() {
    if (IsBroken() ? !_brokenLayer : !_roomLayer) {
        return;
    }
    IsBroken() ? _brokenLayer->ShowRandomSkin() : _roomLayer->ShowRandomSkin();
    HiddenBuildButtons();
}

void EditRoomScene::ShowBuildSkin() {
    if (IsBroken() ? !_brokenLayer : !_roomLayer) {
        return;
    }
    IsBroken() ? _brokenLayer->ShowEditBuildSkin() : _roomLayer->ShowEditBuildSkin();
    // Hiding first is needed even when the build view is already open: ShowBuildButtons returns at
    // once if the panel is active, so a second press would otherwise refresh nothing.
    HiddenBuildButtons();
    ShowBuildButtons();
}

void EditRoomScene::ShowTasks(bool shown) {
    if (Object* tasks = _room ? _room->Find("Tasks") : nullptr) {
        tasks->SetActive(shown);
    }
    if (Object* toggle = _tasksToggle.Get()) {
        Recolour(*toggle, shown ? colour::kChosen : colour::kOff);
        // The caption names what the next press does, while the colour tells the present state.
        SetCaption(*toggle, shown ? "隐藏任务" : "显示任务");
    }
}

void EditRoomScene::ExportButtonAction() {
    // Has to come before ExportCfg, so that a delay still being typed is in the record when the
    // layout is written.
    EndTyping();
    if (IsBroken() ? !_brokenLayer : !_roomLayer) {
        Tell("没有房间可以导出");
        return;
    }
    const FileResult written = IsBroken() ? _brokenLayer->ExportCfg() : _roomLayer->ExportCfg();
    if (!written) {
        Tell("导出失败: " + written.message);
        return;
    }
    const std::string path = LayoutFilePath(IsBroken() ? LayoutKind::BrokenRoom : LayoutKind::Room, BuildingID, RoomID);
    _lastMessage = "已导出 " + path;
    ShowMessage("导出", _lastMessage);
}

void EditRoomScene::BackAction() {
    VTSceneManager::LoadScene(RoomListScene::kSceneName);
}

void EditRoomScene::HiddenBuildButtons() {
    if (_buildPanel) {
        _buildPanel->SetActive(false);
    }
    // The markers belong to the build view, whose list shows and hides them.
    if (IsBroken() ? static_cast<bool>(_brokenLayer) : static_cast<bool>(_roomLayer)) {
        // Turns the markers off without touching the particle list, whose choice ShowBuildButtons
        // applies again when the panel returns.
        IsBroken() ? _brokenLayer->SetParticlesVisable(false) : _roomLayer->SetParticlesVisable(false);
    }
    if (EditSlotButton* slot = _slotButton.Get()) {
        slot->Clear();
    }
    // With no slot chosen, AddParticle, DeleteParticle and SetSkinBuildType ask the designer to
    // choose one. The skin choice is not reset here; BuildSlotButtonAction does that when a slot
    // is next picked.
    _slotButton = Handle<EditSlotButton>();
}

void EditRoomScene::ShowBuildButtons() {
    if (!_buildPanel || _buildPanel->ActiveSelf()) {
        return;
    }
    _buildPanel->SetActive(true);
    // Restores the markers and the add button to the list's choice, after HiddenBuildButtons
    // switched the markers off.
    SetParticlesVisable();
    std::vector<EditSlotButton*> buttons = SlotButtons();
    if (buttons.empty() || !_slotContainer) {
        return;
    }
    // A reference to the layer's own list, so the sort reorders it there too and not just for
    // these buttons.
    std::vector<int>& ids = IsBroken() ? _brokenLayer->SlotIDs() : _roomLayer->SlotIDs();
    std::sort(ids.begin(), ids.end());
    std::size_t n = 0;
    for (int id : ids) {
        // Slots 100 to 499 get no button, both ends included: 99 and 500 are offered, 100 and 101
        // are not.
        if (id >= 100 && id <= 499) {
            continue;
        }
        // Buttons from an earlier opening are reused in order and new ones made only when they run
        // out. n counts the slots given a button, not the ids looked at, so skipped ids leave no
        // holes.
        if (n >= buttons.size()) {
            buttons.push_back(&AddSlotButton(*_slotContainer));
        }
        buttons[n]->SetSlotID(id);
        buttons[n]->GetObject().SetActive(true);
        ++n;
    }
    constexpr int kColumns = 4;
    // Four to a row, 106 apart across and 70 down, starting 10 in from the corner. Button 5 lands
    // at x 116, y -80.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->GetObject().SetAnchoredPosition(
            {10.0f + static_cast<float>(i % kColumns) * (kSlotButtonSize.x + kGap),
             -10.0f - static_cast<float>(i / kColumns) * (kSlotButtonSize.y + kGap)});
    }
    // Rows are rounded up: 5 buttons make 2 rows, so the content is 20 + 2 * 70 = 160 high and
    // scrolls in the 146 high slot area.
    _slotContainer->SetSizeDelta(
        {0.0f, 20.0f + static_cast<float>((buttons.size() + kColumns - 1) / kColumns) * (kSlotButtonSize.y + kGap)});
    // Opens with the first button chosen, which holds the lowest offered id because the ids were
    // sorted. This also fills the skin buttons and the lists.
    BuildSlotButtonAction(buttons.front());
}

void EditRoomScene::BuildSlotButtonAction(EditSlotButton* slotButton) {
    // Must run before anything is reselected: a pending delay is written to the picture in
    // _brokenNode, which this method is about to replace.
    EndTyping();
    if (slotButton == nullptr) {
        return;
    }
    if (EditSlotButton* previous = _slotButton.Get()) {
        previous->OnUnselected();
    }
    slotButton->OnSelected();
    _slotButton = Handle<EditSlotButton>(slotButton);
    if (EditSkinButton* previous = _skinButton.Get()) {
        previous->OnUnselected();
    }
    // Emptied first, so that a slot with no matching built skin ends with no skin chosen and not
    // with the one from the previous slot.
    _skinButton = Handle<EditSkinButton>();
    const int slot = slotButton->SlotID();
    if (!IsBroken()) {
        if (!_roomLayer) {
            return;
        }
        const int built = _roomLayer->GetEditSlotSkinID(slot);
        // Ordinary rooms have the same four skins for each slot, so the buttons stay and only take
        // the new slot number. The one whose skin the layer reports as built is marked.
        for (EditSkinButton* button : SkinButtons()) {
            button->SetSlotID(slot);
            if (button->SkinID == built) {
                button->OnSelected();
                _skinButton = Handle<EditSkinButton>(button);
            }
        }
        _roomLayer->ReloadParticles(slot);
        // Follows the slot change before UpdateDropDownOptions, which reads the first of these
        // pictures.
        UpdateSkinItemNodes(slot);
    } else {
        if (!_brokenLayer) {
            return;
        }
        const int built = _brokenLayer->GetEditSlotSkinID(slot);
        // A broken room's slots can differ in their pictures, so all the buttons are hidden and
        // then brought back one for each key of this slot.
        for (EditSkinButton* button : SkinButtons()) {
            button->GetObject().SetActive(false);
        }
        std::vector<std::string>& keys = _brokenLayer->SlotStrings();
        // By skin, then slot, then index; a missing index counts as 0.
        std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
            const auto x = KeyParts(a);
            const auto y = KeyParts(b);
            return std::tie(x[0], x[1], x[2]) < std::tie(y[0], y[1], y[2]);
        });
        std::size_t n = 0;
        for (const std::string& key : keys) {
            const auto parts = KeyParts(key);
            // The second number is the slot: for slot 12 the key "2_12_1" passes and "2_3_1" does
            // not.
            if (parts[1] != slot) {
                continue;
            }
            // Fetched anew on each turn, because AddSkinButton may have just extended the list.
            std::vector<EditSkinButton*> buttons = SkinButtons();
            EditSkinButton* button = n < buttons.size() ? buttons[n] : &AddSkinButton(*_skinContainer);
            ++n;
            button->GetObject().SetActive(true);
            button->SkinID = parts[0];
            button->SetSlotID(slot);
            button->Index = parts[2];
            // Comes after SetSlotID, SkinID and Index: it replaces the "slot-skin" label with skin
            // and index, which tells several pictures of one skin apart.
            button->ShowSkinAndIndex();
            // A built skin can have several pictures with one button each. The one with index 1,
            // or with no index in its key, is taken as the starting choice.
            if (button->SkinID == built && (button->Index == 0 || button->Index == 1)) {
                button->OnSelected();
                _skinButton = Handle<EditSkinButton>(button);
            }
        }
        _brokenLayer->ReloadParticles(slot);
        if (EditSkinButton* selected = _skinButton.Get()) {
            UpdateBrokenItemNode(selected->SkinID, slot, selected->Index);
        } else {
            // No picture is chosen, so the old one is let go; otherwise the settings would go on
            // changing a picture of the slot just left.
            _brokenNode = Handle<EditBrokenItemNode>();
        }
    }
    UpdateDropDownOptions();
}

void EditRoomScene::BuildSkinButtonAction(EditSkinButton* skinButton) {
    EndTyping();
    if (skinButton == nullptr) {
        return;
    }
    if (EditSkinButton* previous = _skinButton.Get()) {
        previous->OnUnselected();
    }
    skinButton->OnSelected();
    _skinButton = Handle<EditSkinButton>(skinButton);
    const int slot = skinButton->SlotID();
    if (IsBroken()) {
        if (!_brokenLayer) {
            return;
        }
        // The skin is built into the slot first, then its animation is played, and the picture is
        // looked up last so that the lists describe what is now built. The index does not affect
        // the build; it only picks which picture the settings belong to.
        _brokenLayer->BuildSlotSkin(slot, skinButton->SkinID);
        _brokenLayer->PlayBuildAnimation(slot);
        UpdateBrokenItemNode(skinButton->SkinID, slot, skinButton->Index);
    } else {
        if (!_roomLayer) {
            return;
        }
        _roomLayer->BuildSlotSkin(slot, skinButton->SkinID);
        _roomLayer->PlayBuildAnimation(slot);
        // Collected again after the build, so that the settings reach the slot's present pictures.
        UpdateSkinItemNodes(slot);
    }
    UpdateDropDownOptions();
}

void EditRoomScene::UpdateSkinItemNodes(int slotID) {
    // Empties the list first, so without a room layer no picture remains to be edited. The
    // pictures are held by handle, and the setters check each for null before writing.
    _itemNodes.clear();
    if (_roomLayer) {
        for (EditSkinItemNode* node : _roomLayer->GetAllSkinItemNodes(slotID)) {
            _itemNodes.push_back(Handle<EditSkinItemNode>(node));
        }
    }
}

void EditRoomScene::UpdateBrokenItemNode(int skinID, int slotID, int index) {
    _brokenNode =
        Handle<EditBrokenItemNode>(_brokenLayer ? _brokenLayer->GetBrokenItemNode(skinID, slotID, index) : nullptr);
}

void EditRoomScene::UpdateDropDownOptions() {
    if (!IsBroken()) {
        // The first picture speaks for the whole slot, since the setters write the same type to
        // each of its pictures. Without a picture or a record the lists keep what they showed.
        EditSkinItemNode* first = _itemNodes.empty() ? nullptr : _itemNodes.front().Get();
        if (first == nullptr || !first->EditSkinItemCfg()) {
            return;
        }
        const SkinAniamtionCfg& cfg = first->EditSkinItemCfg()->AniamtionCfg;
        Show(_aniType.Get(), kAniTypes, static_cast<int>(cfg.AniType));
        // In ordinary rooms a Spine picture offers no build type, so the list is hidden. Broken
        // rooms keep it for both types, as seen further down.
        ShowList(_buildType.Get(), cfg.AniType != SkinAniType::Spine);
        if (cfg.AniType != SkinAniType::Spine) {
            Show(_buildType.Get(), kBuildTypes, static_cast<int>(cfg.BuildType));
        }
        return;
    }
    EditBrokenItemNode* picture = _brokenNode.Get();
    if (picture == nullptr || !picture->EditSkinItemCfg()) {
        return;
    }
    const SkinAniamtionCfg& cfg = picture->EditSkinItemCfg()->AniamtionCfg;
    ShowGroup("IdleAnimation", true);
    Show(_aniType.Get(), kAniTypes, static_cast<int>(cfg.AniType));
    Show(_disappear.Get(), kDisappears, static_cast<int>(cfg.SkinDisappearType));
    if (cfg.AniType == SkinAniType::Spine) {
        ShowGroup("SpineAnimation", true);
        // The timing list goes back to Idle for each picture, and the clip names are loaded for
        // that same timing so that the two lists agree.
        Show(_spineTiming.Get(), kTimings, static_cast<int>(SkinSpineAniTiming::Idle));
        ReloadSpineNameDropdown(SkinSpineAniTiming::Idle);
    } else {
        ShowGroup("SpineAnimation", false);
        ShowList(_spineName.Get(), false);
    }
    ShowList(_buildType.Get(), true);
    Show(_buildType.Get(), kBuildTypes, static_cast<int>(cfg.BuildType));
    if (_delayGroup) {
        _delayGroup->SetActive(true);
    }
    if (_delayInput) {
        _delayInput->SetText(VTString::ToString(cfg.BuildDelay));
    }
    Show(_idle.Get(), kIdles, static_cast<int>(cfg.SkinIdleType));
}

void EditRoomScene::ReloadSpineNameDropdown(SkinSpineAniTiming aniTiming) {
    EditBrokenItemNode* picture = _brokenNode.Get();
    Skeleton* skeleton = picture ? picture->SkeletonGraphic() : nullptr;
    // No skeleton, no timing or no record means there is nothing to choose from, so the list is
    // hidden with its caption.
    if (skeleton == nullptr || aniTiming == SkinSpineAniTiming::None || !picture->EditSkinItemCfg()) {
        ShowList(_spineName.Get(), false);
        return;
    }
    ShowList(_spineName.Get(), true);
    // "None" always takes position 0 and the skeleton's clips follow from 1, so a skeleton with
    // two clips gives three options.
    std::vector<std::string> options{"None"};
    for (const std::string& clip : skeleton->ClipNames()) {
        options.push_back(clip);
    }
    const std::optional<std::string> current = picture->EditSkinItemCfg()->AniamtionCfg.GetSpineName(aniTiming);
    // Stays on "None" when the record has no name for this timing or names a clip that the
    // skeleton lacks. The search starts at 1 to pass over "None" itself.
    int chosen = 0;
    for (std::size_t i = 1; i < options.size(); ++i) {
        if (current && options[i] == *current) {
            chosen = static_cast<int>(i);
        }
    }
    // The options go in before the choice, because `chosen` is a position in this new list.
    _spineName->SetOptions(options);
    _spineName->SetValueSilently(chosen);
}

// ---- settings

void EditRoomScene::SetSkinAniType() {
    EndTyping();
    const std::optional<int> chosen = Chosen(_aniType.Get(), kAniTypes);
    if (!chosen) {
        return;
    }
    const auto type = static_cast<SkinAniType>(*chosen);
    if (!IsBroken()) {
        bool changed = false;
        for (const auto& handle : _itemNodes) {
            EditSkinItemNode* node = handle.Get();
            // Only a picture whose type really changes loses its build type. Picking the same type
            // again leaves the records and the build list as they are.
            if (node != nullptr && node->EditSkinItemCfg() && node->EditSkinItemCfg()->AniamtionCfg.AniType != type) {
                node->EditSkinItemCfg()->AniamtionCfg.AniType = type;
                node->EditSkinItemCfg()->AniamtionCfg.BuildType = SkinBuildType::None;
                changed = true;
            }
        }
        if (changed) {
            ShowList(_buildType.Get(), type == SkinAniType::General);
            Show(_buildType.Get(), kBuildTypes, 0);
        }
        return;
    }
    EditBrokenItemNode* picture = _brokenNode.Get();
    if (picture == nullptr || !picture->EditSkinItemCfg()) {
        return;
    }
    SkinAniamtionCfg& cfg = picture->EditSkinItemCfg()->AniamtionCfg;
    // The same rule as for ordinary rooms: a new type starts with no build animation, and the list
    // is set to match the record.
    if (cfg.AniType != type) {
        cfg.AniType = type;
        cfg.BuildType = SkinBuildType::None;
        Show(_buildType.Get(), kBuildTypes, 0);
    }
    ShowList(_buildType.Get(), true);
    if (_delayGroup) {
        _delayGroup->SetActive(true);
    }
    // The clip lists make sense for Spine alone, so choosing General hides them; coming back
    // starts at the Idle timing again.
    ShowGroup("SpineAnimation", type == SkinAniType::Spine);
    if (type == SkinAniType::Spine) {
        Show(_spineTiming.Get(), kTimings, static_cast<int>(SkinSpineAniTiming::Idle));
        ReloadSpineNameDropdown(SkinSpineAniTiming::Idle);
    }
}

void EditRoomScene::SetSkinBuildType() {
    EndTyping();
    const std::optional<int> chosen = Chosen(_buildType.Get(), kBuildTypes);
    EditSlotButton* slot = _slotButton.Get();
    if (!chosen) {
        return;
    }
    if (slot == nullptr) {
        Tell("先选择一个槽位");
        return;
    }
    const auto type = static_cast<SkinBuildType>(*chosen);
    if (!IsBroken()) {
        // The type goes to all of the slot's pictures in every skin layer gathered, not just the
        // built one, so switching skins keeps the choice.
        for (const auto& handle : _itemNodes) {
            if (EditSkinItemNode* node = handle.Get(); node != nullptr && node->EditSkinItemCfg()) {
                node->EditSkinItemCfg()->AniamtionCfg.BuildType = type;
            }
        }
        // Plays at once, so the designer sees the new type without building the slot again.
        _roomLayer->PlayBuildAnimation(slot->SlotID());
        return;
    }
    // Here the type goes to the one chosen picture, while the animation below is played for the
    // whole slot, even if no picture is chosen.
    if (EditBrokenItemNode* picture = _brokenNode.Get(); picture != nullptr && picture->EditSkinItemCfg()) {
        picture->EditSkinItemCfg()->AniamtionCfg.BuildType = type;
    }
    _brokenLayer->PlayBuildAnimation(slot->SlotID());
}

void EditRoomScene::EndTyping() {
    // A delay typed and not yet confirmed with Enter belongs to the picture it was typed for: it counts before
    // the designer's next choice plays, exports or changes the picture.
    if (TextInput* input = _delayInput.Get(); input != nullptr && input->IsFocused()) {
        input->EndEdit();
    }
}

void EditRoomScene::EndDelayEdit(const std::string& text) {
    EditBrokenItemNode* picture = _brokenNode.Get();
    // Ordinary rooms have no delay to store. The value goes to the picture chosen at this moment,
    // which is why EndTyping has to run before a choice replaces it.
    if (!IsBroken() || picture == nullptr || !picture->EditSkinItemCfg()) {
        return;
    }
    picture->EditSkinItemCfg()->AniamtionCfg.BuildDelay = VTString::FloatValue(text, 0.0f);
}

void EditRoomScene::SetSpineAniTiming() {
    if (const std::optional<int> chosen = Chosen(_spineTiming.Get(), kTimings)) {
        // Changes no record: it only reloads the clip list with the name stored for the chosen
        // timing. The name itself is written by SetSpineName.
        ReloadSpineNameDropdown(static_cast<SkinSpineAniTiming>(*chosen));
    }
}

void EditRoomScene::SetSpineName() {
    EndTyping();
    EditBrokenItemNode* picture = _brokenNode.Get();
    const std::optional<int> timing = Chosen(_spineTiming.Get(), kTimings);
    DropDown* names = _spineName.Get();
    if (picture == nullptr || !picture->EditSkinItemCfg() || !timing || names == nullptr || names->Value() < 0 ||
        names->Value() >= static_cast<int>(names->Options().size())) {
        return;
    }
    // The clip is stored under the timing now shown, so each timing keeps its own. The option's
    // text is passed, not its position, as positions depend on the skeleton.
    picture->EditSkinItemCfg()->AniamtionCfg.SetSpineName(static_cast<SkinSpineAniTiming>(*timing),
                                                          names->Options()[names->Value()]);
}

void EditRoomScene::SetDisappearAnimation() {
    EndTyping();
    EditBrokenItemNode* picture = _brokenNode.Get();
    if (const std::optional<int> chosen = Chosen(_disappear.Get(), kDisappears);
        chosen && picture != nullptr && picture->EditSkinItemCfg()) {
        picture->EditSkinItemCfg()->AniamtionCfg.SkinDisappearType = static_cast<SkinDisappearType>(*chosen);
    }
}

void EditRoomScene::SetIdleAnimation() {
    EndTyping();
    EditBrokenItemNode* picture = _brokenNode.Get();
    if (const std::optional<int> chosen = Chosen(_idle.Get(), kIdles);
        chosen && picture != nullptr && picture->EditSkinItemCfg()) {
        picture->EditSkinItemCfg()->AniamtionCfg.SkinIdleType = static_cast<SkinIdleType>(*chosen);
    }
}

void EditRoomScene::SetParticlesVisable() {
    // This list has no value table: position 0 hides the particles and position 1 shows them, in
    // the order given in Lay. Swapping the texts there would reverse the meaning.
    const bool shown = _particlesVisible && _particlesVisible->Value() == 1;
    if (IsBroken() ? static_cast<bool>(_brokenLayer) : static_cast<bool>(_roomLayer)) {
        IsBroken() ? _brokenLayer->SetParticlesVisable(shown) : _roomLayer->SetParticlesVisable(shown);
    }
    if (_addParticle) {
        // The add button follows the markers, so a particle cannot be added while the markers are
        // hidden.
        _addParticle->SetActive(shown);
    }
}

void EditRoomScene::AddParticle() {
    EditSlotButton* slot = _slotButton.Get();
    // The slot is empty outside the build view, since HiddenBuildButtons drops it, so both the
    // slot and the layer are needed before a particle can be added.
    if (slot == nullptr || (IsBroken() ? !_brokenLayer : !_roomLayer)) {
        Tell("先选择一个槽位");
        return;
    }
    IsBroken() ? _brokenLayer->AddParticle(slot->SlotID()) : _roomLayer->AddParticle(slot->SlotID());
}

void EditRoomScene::DeleteParticle(EditSlotParticle* marker) {
    EditSlotButton* slot = _slotButton.Get();
    // A missing marker is ignored quietly, whereas a missing slot is reported, because the layer
    // needs the slot number to know where the marker belongs.
    if (marker == nullptr) {
        return;
    }
    if (slot == nullptr || (IsBroken() ? !_brokenLayer : !_roomLayer)) {
        Tell("先选择一个槽位");
        return;
    }
    IsBroken() ? _brokenLayer->DeleteParticle(slot->SlotID(), marker)
               : _roomLayer->DeleteParticle(slot->SlotID(), marker);
}

namespace {

const SceneRegistrar kRoomList(RoomListScene::kSceneName, &RoomListScene::Build);
// Ordinary and broken rooms share one scene class under two names; the registered build function
// decides which kind is made. OpenEditor uses the same name constants.
const SceneRegistrar kRoomEditor(EditRoomScene::kSceneName, &EditRoomScene::Build);
const SceneRegistrar kBrokenRoomEditor(EditRoomScene::kBrokenSceneName, &EditRoomScene::BuildBroken);
const tools::TestHubEntryRegistrar kRoomEntry({"房间编辑", "房间列表", 25, RoomListScene::kSceneName, {}, {}});

}  // namespace
}  // namespace lb::RoomEditor
