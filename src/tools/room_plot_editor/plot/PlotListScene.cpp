/*
 * Lists the store's plots by building and room and opens the chosen one in the editor scene. Build
 * adds the scene component, and Lay makes the widgets and hands their handles to the list layer;
 * OnStart reads the store and then calls the layer's Init, which needs those handles. Switching on
 * a building toggle rebuilds the room toggles and switches one on, which shows that room's table;
 * a table is made on the first visit and kept until a reload. The layer's _building and _room pick
 * the current table and are the target of new plots and deletions.
 */
#include "tools/room_plot_editor/plot/PlotListScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"
#include "tools/room_plot_editor/plot/EditPlotManager.h"
#include "tools/room_plot_editor/plot/PlotKit.h"

namespace lb::PlotEditor {
namespace {

using namespace tools;

constexpr float kTopHeight = PlotTopBar::kHeight;
constexpr float kRoomStripHeight = 88.0f;
constexpr float kBuildingColumnWidth = 300.0f;
constexpr glm::vec2 kRoomToggleSize{200.0f, 64.0f};
constexpr glm::vec2 kBuildingToggleSize{270.0f, 64.0f};
constexpr float kToggleSpacing = 12.0f;
constexpr glm::vec4 kOffLabel{0.5f, 0.5f, 0.5f, 1.0f};

EditPlotManager& Store() {
    return EditPlotManager::Instance();
}

// Key of a table in the layer's map and the end of its object's name: building 2, room 3 gives
// "2_3". The underscore keeps building 1, room 12 apart from building 11, room 2.
std::string TableKey(int building, int room) {
    return fmt::format("{}_{}", building, room);
}

// A list toggle, its label grey until it is switched on.
Object& MakeToggleObject(Object& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size) {
    Object& object = MakePlateToggle(parent, name, {}, anchor, position, size);
    if (Label* label = LabelOf(object)) {
        label->SetTextColor(kOffLabel);
    }
    return object;
}

}  // namespace

// ---- toggles

void PlotListToggle::Init(int number, std::string label, ToggleGroup& group) {
    _number = number;
    // The object needs its label and its Toggle before Init runs, as MakePlateToggle builds them;
    // a missing one is skipped.
    if (Label* text = LabelOf(GetObject())) {
        text->SetText(std::move(label));
        text->SetTextColor(kOffLabel);
    }
    if (Toggle* toggle = GetToggle()) {
        toggle->SetGroup(Handle<ToggleGroup>(&group));
        toggle->OnValueChanged.Add(this, &PlotListToggle::IsOnChange);
    }
}

Toggle* PlotListToggle::GetToggle() const {
    return GetObject().Get<Toggle>();
}

std::string PlotListToggle::Text() const {
    Label* label = LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

// Switching off just greys the label and raises nothing, so the layer hears of the new choice and
// not of the one it replaces.
void PlotListToggle::IsOnChange(bool on) {
    if (Label* label = LabelOf(GetObject())) {
        label->SetTextColor(on ? colour::kText : kOffLabel);
    }
    if (on) {
        DidSelected.Raise(_number);
    }
}

// Buildings count from 1 and the array from 0, so building 3 reads kNames[2]. The 8 has to grow
// with the array, or an added name would not be shown.
std::string BuildingListToggle::GetBuildingName(int building) {
    static const char* const kNames[] = {"婚礼", "公寓", "咖啡店", "游艇", "老宅", "民宿", "工作室", "小镇"};
    return building >= 1 && building <= 8 ? kNames[building - 1] : "未命名";
}

// ---- plot buttons

std::string PlotListItemButton::TitleOf(const EditPlotCfg& plot) {
    return "对话" + std::to_string(plot.PlotID) + (plot.IsEmpty ? "(空)" : "");
}

PlotListItemButton& PlotListItemButton::Create(Object& parent, EditPlotCfgPtr plot) {
    Object& object = Place(parent, "PlotListItemButton", {0.0f, 1.0f}, {0.0f, 0.0f}, kSize);
    object.SetPivot({0.0f, 1.0f});
    PaintPanel(object, colour::kBar, kButtonSprite);
    Object& text = Fill(object, "Text", 6.0f);
    AddText(text, {}, 40.0f, TextAnchor::MiddleCenter, colour::kText, true);
    auto& item = object.Add<PlotListItemButton>();
    object.Add<Clickable>().OnClick.Add(&item, &PlotListItemButton::Clicked);
    // Comes last because it writes the title into the "Text" child made above.
    item.Reload(std::move(plot));
    return item;
}

// A null plot leaves the button blank, and Clicked then raises nothing. The colour goes back to
// normal here, so a mark set by UpdateLastEditItem is lost.
void PlotListItemButton::Reload(EditPlotCfgPtr plot) {
    _plot = std::move(plot);
    if (Label* label = LabelOf(GetObject())) {
        label->SetText(_plot ? TitleOf(*_plot) : std::string());
        label->SetTextColor(colour::kText);
    }
}

void PlotListItemButton::UpdateLastEditItem() {
    if (Label* label = LabelOf(GetObject())) {
        label->SetTextColor(kMarked);
    }
}

std::string PlotListItemButton::Text() const {
    Label* label = LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

glm::vec4 PlotListItemButton::TextColour() const {
    Label* label = LabelOf(GetObject());
    return label ? label->Style().color : glm::vec4(0.0f);
}

void PlotListItemButton::Clicked() {
    if (_plot) {
        OnSelectedPlot.Raise(_plot);
    }
}

// ---- a room's table

void PlotListTableLayer::Init(int building, int room) {
    _building = building;
    _room = room;
    _scroll = AddScroll(GetObject(), "Viewport", false, 8.0f);
    // Needs the scroll made just above, since AddButton hangs the buttons on its content.
    CreateListItem();
}

// Asks the room for the ids from 1 to the count. An id the room does not hold gets no button, so a
// button's index in _items can be lower than its id minus 1.
void PlotListTableLayer::CreateListItem() {
    _plotCount = std::max(0, Store().GetRoomPlotCount(_building, _room));
    // The error text counts only together with a count of 0: a room that has plots is shown even
    // if LastError still holds something.
    if (_plotCount == 0 && !Store().LastError().empty()) {
        // A workbook that is there but cannot be read is told, not offered as an empty room.
        ShowMessage("错误", Store().LastError());
        return;
    }
    if (_plotCount == 0) {
        // A room without plots offers its first one, to be made.
        AddButton(std::make_shared<EditPlotCfg>(_building, _room, 1));
        // Counts the offered plot, so that AddNewPlot goes on with id 2 instead of making a second
        // plot 1.
        _plotCount = 1;
        return;
    }
    EditPlotRoomCfgPtr room = Store().GetEditRoomCfg(_building, _room);
    for (int id = 1; id <= _plotCount; ++id) {
        if (EditPlotCfgPtr plot = room ? room->GetPlotCfg(id) : nullptr) {
            AddButton(plot);
        }
    }
}

PlotListItemButton& PlotListTableLayer::AddButton(EditPlotCfgPtr plot) {
    const glm::vec2 size = PlotListItemButton::kSize;
    auto& item = PlotListItemButton::Create(*_scroll.content, std::move(plot));
    // The index is the item's place before it joins _items. Index 7 is column 2, row 1, which
    // gives x = 16 + 2 * 346 = 708 and y = -16 - 86 = -102.
    const int index = static_cast<int>(_items.size());
    const int column = index % kColumns, row = index / kColumns;
    item.GetObject().SetAnchoredPosition({kSpacing + static_cast<float>(column) * (size.x + kSpacing),
                                          -kSpacing - static_cast<float>(row) * (size.y + kSpacing)});
    item.OnSelectedPlot.Add(this, &PlotListTableLayer::Open);
    _items.emplace_back(&item);
    // Rounds up to whole rows: index 4 gives (4 + 5) / 5 = 1 row and index 5 gives 2, for a
    // content height of 16 + 2 * 86 = 188.
    const int rows = (index + kColumns) / kColumns;
    _scroll.content->SetSizeDelta({0.0f, kSpacing + static_cast<float>(rows) * (size.y + kSpacing)});
    return item;
}

// The plot is read without a null test, which holds because Clicked raises the event only for a
// button that has one. The log line comes first, as the plot is moved away in the call after it.
void PlotListTableLayer::Open(EditPlotCfgPtr plot) {
    Diagnostics::Log(LogLevel::Info,
                     fmt::format("进入场景ID {}, 房间ID {}, 对话ID {}", plot->BuildingID, plot->RoomID, plot->PlotID));
    OpenToolScene(PlotListScene::kEditorScene, std::move(plot));
}

// Compares ids instead of using plotID as an index, because ids can have gaps. The division drops
// the remainder, so the button at index 7 is in row 1, whose top is 16 + 86 = 102 down. An id
// without a button leaves the list as it is.
void PlotListTableLayer::ShowLastEditPlot(int plotID) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        PlotListItemButton* item = _items[i].Get();
        if (item && item->PlotCfg() && item->PlotCfg()->PlotID == plotID) {
            const float rowHeight = PlotListItemButton::kSize.y + kSpacing;
            CentreOn(_scroll, kSpacing + static_cast<float>(i / kColumns) * rowHeight, PlotListItemButton::kSize.y);
            item->UpdateLastEditItem();
            return;
        }
    }
}

// The new id is the count plus one. Nothing here passes the plot to the store, so ReloadListItem
// drops its button again unless the plot has been saved by then.
void PlotListTableLayer::AddNewPlot() {
    ++_plotCount;
    Diagnostics::Log(LogLevel::Info, fmt::format("场景ID {}, 房间ID {}, 对话ID {}", _building, _room, _plotCount));
    AddButton(std::make_shared<EditPlotCfg>(_building, _room, _plotCount));
}

void PlotListTableLayer::ReloadListItem() {
    // The objects go before their handles: with _items cleared first, the old buttons would stay
    // on screen with nothing left to reach them by.
    for (Handle<PlotListItemButton>& item : _items) {
        if (item) {
            item->GetObject().Destroy();
        }
    }
    _items.clear();
    // CreateListItem can return after an error without adding a button, and the old height would
    // then remain.
    if (_scroll.content) {
        _scroll.content->SetSizeDelta({0.0f, 0.0f});
    }
    CreateListItem();
}

// ---- the list

void PlotListLayer::Init(EditPlotCfgPtr plot) {
    if (TextInput* input = _deleteInput.Get()) {
        input->SetText({});
    }
    if (plot) {
        _building = plot->BuildingID;
        _room = plot->RoomID;
    } else {
        // Without a plot to return to, the list opens on the last room of the last building: with
        // 3 buildings and 2 rooms in the third, on building 3, room 2.
        _building = Store().TotalBuildingPlotCount;
        _room = Store().GetTotalRoomCount(_building);
    }
    // Without any workbook the last building is none: open on building 1, room 1, where the first plot is made.
    if (_building < 1) {
        _building = 1;
    }
    if (_room < 1) {
        _room = 1;
    }
    Reload();
    // Marking has to wait for Reload, which makes the table that holds the button.
    if (plot) {
        ShowLastEditPlot(*plot);
    }
}

// Null means that the room's table was not made since the last reload, or that its object is gone.
// Using find instead of the index operator keeps a mere lookup from adding an entry.
PlotListTableLayer* PlotListLayer::Table(int building, int room) const {
    auto found = _tables.find(TableKey(building, room));
    return found == _tables.end() ? nullptr : found->second.Get();
}

BuildingListToggle& PlotListLayer::AddBuildingToggle(int building) {
    // Takes the count before the new toggle joins: the first lies at -12, the third at -12 - 2 *
    // 76 = -164.
    const float y =
        -kToggleSpacing - static_cast<float>(_buildingToggles.size()) * (kBuildingToggleSize.y + kToggleSpacing);
    Object& object = MakeToggleObject(*_buildings.content, "Building" + std::to_string(building), {0.5f, 1.0f},
                                      {0.0f, y}, kBuildingToggleSize);
    auto& toggle = object.Add<BuildingListToggle>();
    toggle.Init(building, BuildingListToggle::Label(building), *_buildingGroup);
    // Has to be in place before the caller switches the toggle on, or the selection would go
    // unheard.
    toggle.DidSelected.Add(this, &PlotListLayer::DidSelectedBuilding);
    _buildingToggles.emplace_back(&toggle);
    // Now the new toggle is counted: three of them need 12 + 3 * 76 = 240.
    _buildings.content->SetSizeDelta({0.0f, kToggleSpacing + static_cast<float>(_buildingToggles.size()) *
                                                                 (kBuildingToggleSize.y + kToggleSpacing)});
    return toggle;
}

RoomListToggle& PlotListLayer::AddRoomToggle(int room) {
    // Room 2 starts at 12 + 212 = 224, a toggle's width and one gap after room 1.
    const float x = kToggleSpacing + static_cast<float>(_roomToggles.size()) * (kRoomToggleSize.x + kToggleSpacing);
    Object& object =
        MakeToggleObject(*_rooms.content, "Room" + std::to_string(room), {0.0f, 0.5f}, {x, 0.0f}, kRoomToggleSize);
    auto& toggle = object.Add<RoomListToggle>();
    toggle.Init(room, RoomListToggle::Label(room), *_roomGroup);
    toggle.DidSelected.Add(this, &PlotListLayer::DidSelectedRoom);
    _roomToggles.emplace_back(&toggle);
    _rooms.content->SetSizeDelta(
        {kToggleSpacing + static_cast<float>(_roomToggles.size()) * (kRoomToggleSize.x + kToggleSpacing), 0.0f});
    return toggle;
}

// Drops the toggles and all the tables, builds the building toggles anew and selects _building
// again. The rooms and the table follow from that selection, so callers set _building and _room
// first.
void PlotListLayer::Reload() {
    if (!_buildings.content || !_rooms.content || !_tableHolder || !_buildingGroup || !_roomGroup) {
        return;
    }
    for (Handle<BuildingListToggle>& toggle : _buildingToggles) {
        if (toggle) {
            toggle->GetObject().Destroy();
        }
    }
    for (Handle<RoomListToggle>& toggle : _roomToggles) {
        if (toggle) {
            toggle->GetObject().Destroy();
        }
    }
    for (auto& [key, table] : _tables) {
        if (table) {
            table->GetObject().Destroy();
        }
    }
    _buildingToggles.clear();
    _roomToggles.clear();
    _tables.clear();
    _deleteNumber = 0;
    // At least one toggle is made, so an empty store still offers building 1.
    const int count = std::max(Store().TotalBuildingPlotCount, 1);
    for (int building = 1; building <= count; ++building) {
        AddBuildingToggle(building);
    }
    if (_building >= 1 && _building <= count) {
        // The number is kept aside and _building set to 0, so that the test after SetIsOn can tell
        // whether the toggle's event reached DidSelectedBuilding. A toggle that was on already may
        // not report a change, and the list would then be left without a building.
        const int building = _building;
        _building = 0;  // nothing shown yet
        if (BuildingListToggle* toggle = _buildingToggles[static_cast<std::size_t>(building - 1)].Get()) {
            toggle->GetToggle()->SetIsOn(true);
            if (_building != building) {  // it was on already: select it all the same
                DidSelectedBuilding(building);
            }
            // The same distance from the top as in AddBuildingToggle: building 3 gives 12 + 2 * 76
            // = 164.
            CentreOn(_buildings,
                     kToggleSpacing + static_cast<float>(building - 1) * (kBuildingToggleSize.y + kToggleSpacing),
                     kBuildingToggleSize.y);
        }
    }
}

void PlotListLayer::HideCurrentTable() {
    if (PlotListTableLayer* table = CurrentTable()) {
        table->GetObject().SetActive(false);
    }
}

void PlotListLayer::DidSelectedBuilding(int building) {
    // Hiding comes before the change of _building, because the current table is found by _building
    // and _room; afterwards the lookup would miss the one on screen.
    HideCurrentTable();
    _building = building;
    ReloadRooms();
}

void PlotListLayer::ReloadRooms() {
    for (Handle<RoomListToggle>& toggle : _roomToggles) {
        if (toggle) {
            toggle->GetObject().Destroy();
        }
    }
    _roomToggles.clear();
    if (_rooms.content) {
        _rooms.content->SetSizeDelta({0.0f, 0.0f});
    }
    // A building without rooms still gets a toggle for room 1, which also keeps the clamp's upper
    // bound from falling below its lower one.
    const int count = std::max(Store().GetTotalRoomCount(_building), 1);
    for (int room = 1; room <= count; ++room) {
        AddRoomToggle(room);
    }
    // A building always opens on a room (the first when none was chosen), never on a room no toggle reaches.
    _room = std::clamp(_room, 1, count);
    // The clamp has made room - 1 a valid index: room 4, carried over to a building with 2 rooms,
    // is now 2. As in Reload, the 0 set next shows whether the toggle's event arrived.
    const int room = _room;
    _room = 0;
    if (RoomListToggle* toggle = _roomToggles[static_cast<std::size_t>(room - 1)].Get()) {
        toggle->GetToggle()->SetIsOn(true);
        if (_room != room) {
            DidSelectedRoom(room);
        }
        CentreOn(_rooms, kToggleSpacing + static_cast<float>(room - 1) * (kRoomToggleSize.x + kToggleSpacing),
                 kRoomToggleSize.x);
    }
}

void PlotListLayer::DidSelectedRoom(int room) {
    // Again the old table is hidden while _room still names it. Coming from ReloadRooms, _room is
    // 0 and no table is found.
    HideCurrentTable();
    _room = room;
    UpdatePlotListTableLayer();
}

void PlotListLayer::UpdatePlotListTableLayer() {
    // The number typed for deletion was for the room shown before.
    _deleteNumber = 0;
    if (TextInput* input = _deleteInput.Get()) {
        input->SetText({});
    }
    // A table made earlier is just switched on, so it keeps the unsaved plots added to it.
    if (PlotListTableLayer* table = CurrentTable()) {
        table->GetObject().SetActive(true);
        return;
    }
    Object* holder = _tableHolder.Get();
    if (!holder) {
        return;
    }
    Object& object = Fill(*holder, "Table" + TableKey(_building, _room));
    auto& table = object.Add<PlotListTableLayer>();
    table.Init(_building, _room);
    // The table is entered even if Init showed an error and made no buttons, so coming back to the
    // room does not repeat the message.
    _tables[TableKey(_building, _room)] = Handle<PlotListTableLayer>(&table);
}

void PlotListLayer::ShowLastEditPlot(const EditPlotCfg& plot) {
    // Nothing is switched here: the plot is marked only if Reload ended on its building and its
    // room.
    if (plot.BuildingID < 1 || plot.BuildingID > static_cast<int>(_buildingToggles.size())) {
        return;
    }
    if (_building != plot.BuildingID) {
        return;
    }
    if (plot.RoomID != _room) {
        return;  // the building's last room was chosen instead of one it does not have
    }
    if (PlotListTableLayer* table = CurrentTable()) {
        table->ShowLastEditPlot(plot.PlotID);
    }
}

// The bounds passed for the number are 0 and the store's plot count, not the table's. The result
// is written back, so the field shows what a press of delete will use; 0 means no plot, and
// DeletePlot returns on it.
void PlotListLayer::EndDeleteEdit(const std::string& text) {
    const int count = Store().GetRoomPlotCount(_building, _room);
    _deleteNumber = ReadNumber(text, 0, count);
    if (TextInput* input = _deleteInput.Get()) {
        input->SetText(std::to_string(_deleteNumber));
    }
}

void PlotListLayer::BackAction() {
    VTSceneManager::LoadScene(PlotListScene::kHubScene);
}

void PlotListLayer::ReloadAction() {
    Store().ReloadPlotCfgs();
    // The workbooks can hold fewer buildings or rooms than before. From building 4 with 3 left,
    // the list goes to the last room of building 3; if just the room is gone, it goes to the last
    // room of the same building.
    if (_building > Store().TotalBuildingPlotCount) {
        _building = Store().TotalBuildingPlotCount;
        _room = Store().GetTotalRoomCount(_building);
    } else if (_room > Store().GetTotalRoomCount(_building)) {
        _room = Store().GetTotalRoomCount(_building);
    }
    // With nothing left the counts bring 0, while Reload makes toggles from number 1 on.
    _building = std::max(_building, 1);
    _room = std::max(_room, 1);
    Reload();
}

void PlotListLayer::CreateNewBuilding() {
    if (!_buildings.content || !_buildingGroup) {
        return;
    }
    Store().CreateNewBuilding();
    // Building toggles are numbered from 1 without gaps, so the count plus one is the next number:
    // after 4 comes 5.
    BuildingListToggle& toggle = AddBuildingToggle(static_cast<int>(_buildingToggles.size()) + 1);
    _room = 1;
    // Nothing more has to be called: the toggle raises DidSelected, which builds the new
    // building's rooms and the table of room 1.
    toggle.GetToggle()->SetIsOn(true);
    CentreOn(
        _buildings,
        kToggleSpacing + static_cast<float>(_buildingToggles.size() - 1) * (kBuildingToggleSize.y + kToggleSpacing),
        kBuildingToggleSize.y);
}

void PlotListLayer::CreateNewRoom() {
    if (!_rooms.content || !_roomGroup) {
        return;
    }
    // The new room is just a toggle at first. The store is not told of it, so the next
    // ReloadRooms, which goes by the store's count, drops it unless the store counts it by then.
    RoomListToggle& toggle = AddRoomToggle(static_cast<int>(_roomToggles.size()) + 1);
    toggle.GetToggle()->SetIsOn(true);
    CentreOn(_rooms,
             kToggleSpacing + static_cast<float>(_roomToggles.size() - 1) * (kRoomToggleSize.x + kToggleSpacing),
             kRoomToggleSize.x);
}

void PlotListLayer::CreateNewPlot() {
    if (PlotListTableLayer* table = CurrentTable()) {
        table->AddNewPlot();
    }
}

void PlotListLayer::DeletePlot() {
    // A number typed and not yet confirmed with Enter counts once the designer presses delete.
    if (TextInput* input = _deleteInput.Get(); input != nullptr && input->IsFocused()) {
        // Ending the edit runs EndDeleteEdit, which sets _deleteNumber, so it has to come before
        // the number is read below.
        input->EndEdit();
    }
    // The number is checked again against the room shown now and the plot looked up by its id.
    const int number = _deleteNumber;
    // Cleared ahead of the early returns, so a refused number does not wait for the next press.
    _deleteNumber = 0;
    if (TextInput* input = _deleteInput.Get()) {
        input->SetText({});
    }
    if (number < 1 || number > Store().GetRoomPlotCount(_building, _room)) {
        return;
    }
    EditPlotRoomCfgPtr room = Store().GetEditRoomCfg(_building, _room);
    EditPlotCfgPtr plot = room ? room->GetPlotCfg(number) : nullptr;
    if (!plot) {
        return;
    }
    if (PlotStoreResult deleted = Store().DeletePlotStepCfg(*plot); !deleted) {
        ShowMessage("错误", deleted.message);
    }
    // Rebuilt after a failure too, so the buttons follow what the store holds.
    if (PlotListTableLayer* table = CurrentTable()) {
        table->ReloadListItem();
    }
}

// ---- the scene

void PlotListScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    // Kept until OnStart, which hands it to the layer once the store has been read.
    _plot = ToolSceneData<EditPlotCfg>(data);
}

// The flag lets the work run once. A second pass would read the store again and rebuild the list,
// losing the plots not yet saved.
void PlotListScene::OnStart() {
    if (_isInited) {
        return;
    }
    _isInited = true;
    Store().ReloadPlotCfgs();
    if (PlotListLayer* layer = _layer.Get()) {
        layer->Init(_plot);
    }
}

void PlotListScene::OnDestroy() {
    _resLoader.UnloadAllRes();
}

void PlotListScene::Build(World& world) {
    Object& root = world.CreateObject(kSceneName);
    root.Add<Canvas>();
    root.Add<PlotListScene>().Lay();
}

void PlotListScene::Lay() {
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    Object& root = GetObject();
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);
    PlotListLayer& layer = root.Add<PlotListLayer>();
    _layer = Handle<PlotListLayer>(&layer);
    // The button actions capture this raw pointer. The layer is also passed as their owner, and an
    // action ends with its owner, so the pointer is not used after the layer is gone.
    PlotListLayer* self = &layer;

    // Just the layout helper is local; the bar's object sits under root and stays after Lay
    // returns.
    PlotTopBar top(root);
    top.Button("Back", "返回", 150.0f, colour::kWarning, self, [self] { self->BackAction(); });
    top.Caption("Title", "剧情列表", 200.0f, 36.0f, true, colour::kText);
    top.Button("NewBuilding", "新建场景", 190.0f, colour::kAction, self, [self] { self->NewBuildingAction(); });
    top.Button("NewRoom", "新建房间", 190.0f, colour::kAction, self, [self] { self->NewRoomAction(); });
    top.Button("NewPlot", "新建对话", 190.0f, colour::kAction, self, [self] { self->NewPlotAction(); });
    top.Button("Reload", "重新加载", 190.0f, colour::kAction, self, [self] { self->ReloadAction(); });
    top.Caption("DeleteTitle", "删除对话", 130.0f, 30.0f, false, colour::kDimText);
    TextInput& input = AddInput(top.Bar(), "DeletePlotID", {0.0f, 0.5f}, {top.X(), 0.0f}, {120.0f, 64.0f}, {}, self,
                                [self](const std::string& text) { self->EndDeleteEdit(text); });
    input.GetObject().SetPivot({0.0f, 0.5f});
    layer._deleteInput = Handle<TextInput>(&input);
    // The field was placed by hand at X(), so the bar does not know its width: 134 is its 120 plus
    // the 14 that a button leaves behind it.
    top.Skip(134.0f);
    top.Button("DeletePlot", "删除", 130.0f, colour::kWarning, self, [self] { self->DeletePlotAction(); });

    // Buildings down the left, sized by the height left under the bar.
    Object& buildings =
        Place(root, "Buildings", {0.0f, 1.0f}, {12.0f, -kTopHeight - 12.0f}, {kBuildingColumnWidth, 0.0f});
    buildings.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    buildings.SetPivot({0.0f, 1.0f});
    // The anchors span the root's left edge, so the offsets are distances from its corners: 12
    // above the bottom, and 96 + 12 = 108 below the top.
    buildings.SetOffsetMin({12.0f, 12.0f});
    buildings.SetOffsetMax({12.0f + kBuildingColumnWidth, -kTopHeight - 12.0f});
    PaintPanel(buildings, colour::kPanel);
    layer._buildings = AddScroll(buildings, "Viewport", false, 4.0f);
    layer._buildingGroup = Handle<ToggleGroup>(&buildings.Add<ToggleGroup>());

    // Rooms along the top, sized by the width beside the buildings.
    const float left = 24.0f + kBuildingColumnWidth;
    // Here left is 324: a margin of 12, the column of 300 and a gap of 12.
    Object& rooms = Place(root, "Rooms", {0.0f, 1.0f}, {left, -kTopHeight - 12.0f}, {0.0f, kRoomStripHeight});
    rooms.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The strip reaches from 108 to 196 below the top, which is its height of 88.
    rooms.SetOffsetMin({left, -kTopHeight - 12.0f - kRoomStripHeight});
    rooms.SetOffsetMax({-12.0f, -kTopHeight - 12.0f});
    PaintPanel(rooms, colour::kPanel, kFillSprite);
    layer._rooms = AddScroll(rooms, "Viewport", true, 4.0f);
    layer._roomGroup = Handle<ToggleGroup>(&rooms.Add<ToggleGroup>());

    Object& tables = Fill(root, "Tables");
    tables.SetOffsetMin({left, 12.0f});
    // The strip ends at 196, so a top edge at 96 + 24 + 88 = 208 leaves a gap of 12 under it.
    tables.SetOffsetMax({-12.0f, -kTopHeight - 24.0f - kRoomStripHeight});
    PaintPanel(tables, colour::kPanel);
    layer._tableHolder = Handle<Object>(&tables);
}

namespace {

// The constructors of these static objects do the registering at program start, so the scene and
// its hub entry need no call from elsewhere.
const SceneRegistrar kPlotList(PlotListScene::kSceneName, &PlotListScene::Build);
const tools::TestHubEntryRegistrar kPlotEntry({"剧情编辑", "剧情列表", 30, PlotListScene::kSceneName, {}, {}});

}  // namespace
}  // namespace lb::PlotEditor
