/*
 * Supplies the hub's viewer pages for plots, tutorials, task panels, languages and the object
 * pool. The registrars at the end add a component to the page object the hub hands them and call
 * its Build, which reads the configuration and lays out the controls. Each button carries the ids
 * or data of what it stands for, and its click handler passes the button back to the viewer. The
 * tutorial and task viewers show their result on a layer over the button list, hidden again by a
 * close button. Missing configuration leaves a page with fewer controls or none.
 */
#include "tools/room_plot_editor/hub/TestViewers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/config/DataConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"
#include "framework/app/FrameworkPreferences.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/ui/VTDeviceUtil.h"
#include "puzzle/level/guide/GuideWidgets.h"
#include "puzzle/model/level/GuideCfg.h"
#include "puzzle/model/level/LevelCfg.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/plot/PlotLayer.h"
#include "rooms/view/TaskButton.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"

namespace lb::tools {
namespace {

constexpr glm::vec2 kButtonSize{170.0f, 60.0f};
constexpr float kSpacing = 12.0f;
constexpr float kContentNudge = 24.0f;  // the guide viewer's boxes, clear of the page's left edge
constexpr const char* kTaskPanel = "MainScene/BuildingLayer/TaskPanel.prefab";
constexpr const char* kViewerAtlases[] = {"ui/Kit.png", "MainScene/BuildingLayer/BuildingLayer.png",
                                          "Common/Guide.png"};

// Returns null when there is no "Text" child or it has no label, so callers check the result
// before using it.
Label* LabelOf(const Object& object) {
    Object* text = object.Find("Text");
    return text ? text->Get<Label>() : nullptr;
}

// Lays buttons out in rows across `width`, from `y` down; returns the y below the last row.
class Flow {
  public:
    Flow(Object& parent, float width, float y) : _parent(parent), _width(width), _y(y) {}
    Object& Button(std::string_view name, std::string caption, const Component* owner, std::function<void()> action,
                   glm::vec2 size = kButtonSize) {
        // Wraps when the button would pass the right edge. At a width of 576, buttons of 170 start
        // at 12, 194 and 376; the next would run from 558 to 728 and so opens a new row. The
        // second condition lets a button wider than the page stand alone at the start of a row
        // instead of adding empty rows.
        if (_x + size.x > _width && _x > kSpacing) {
            NewRow();
        }
        Object& made = AddButton(_parent, name, std::move(caption), {0.0f, 1.0f}, {_x, _y}, size, colour::kBar, owner,
                                 std::move(action), 26.0f);
        made.SetPivot({0.0f, 1.0f});
        _x += size.x + kSpacing;
        // The tallest button decides how far the next row drops, so sizes can be mixed within a
        // row.
        _rowHeight = std::max(_rowHeight, size.y);
        return made;
    }
    void Heading(std::string_view name, std::string text) {
        // Closes a row that has been started, so the heading never lands beside buttons. With no
        // button since the last heading, nothing is skipped.
        if (_x > kSpacing) {
            NewRow();
        }
        // A strip of its own heads each group.
        Object& heading = Place(_parent, name, {0.0f, 1.0f}, {kSpacing, _y}, {_width - 2.0f * kSpacing, 48.0f});
        heading.SetPivot({0.0f, 1.0f});
        PaintPanel(heading, colour::kBackdrop, kFillSprite);
        Object& label = Fill(heading, "Text");
        label.SetOffsetMin({12.0f, 0.0f});
        AddText(label, std::move(text), 26.0f, TextAnchor::MiddleLeft, colour::kMark, true);
        // The strip's 48 plus a gap of 6. It moves _y directly because a heading is not part of a
        // button row.
        _y -= 54.0f;
    }
    float End() {
        // Counts a partly filled last row. The result is negative, since y runs downward, and
        // callers negate it to get the content's height. Without this call the last row would be
        // missing from that height.
        if (_x > kSpacing) {
            NewRow();
        }
        return _y;
    }

  private:
    void NewRow() {
        _x = kSpacing;
        // A row of 60 starting at y -12 puts the next one at -84. The height is then reset so that
        // a tall row doesn't stretch those after it.
        _y -= _rowHeight + kSpacing;
        _rowHeight = 0.0f;
    }
    // Held by reference, so the parent must outlive the Flow; the viewers use it only as a local
    // inside Build.
    Object& _parent;
    float _width;
    float _x = kSpacing;
    float _y;
    float _rowHeight = 0.0f;
};

// A scrolled list filling the page above `bottom` units, its content as wide as the page.
Scroll PageScroll(Object& page, float bottom) {
    Object& area = Fill(page, "ButtonsLayer");
    area.SetOffsetMin({0.0f, bottom});
    return AddScroll(area, "ViewPort", false, 4.0f);
}

float PageWidth(const Object& page) {
    // Never below 576, so a page that reports a small or zero size still gets rows of several
    // buttons. A page 1400 wide gives 1376.
    return std::max(page.Size().x, 600.0f) - 24.0f;
}

std::shared_ptr<StoryBuildingCfg> Story(StoryBuildingType type) {
    StoryConfig* config = StoryConfig::Instance();
    // Null without a configuration; the Build methods turn that into an empty list of buildings.
    return config ? config->GetStoryBuildingCfg(type) : nullptr;
}

void LoadAtlases() {
    // Without an asset system the pages are still built, only without loading these atlases.
    if (Assets::HasInstance()) {
        for (const char* atlas : kViewerAtlases) {
            Assets::Instance().Atlases().Load(atlas);
        }
    }
}

}  // namespace

// ---- plots

void TestPlotButton::Reload(int building, int room, int plot) {
    Type = StoryBuildingType::Main;
    BuildingID = building;
    RoomID = room;
    PlotID = plot;
    if (Label* label = LabelOf(GetObject())) {
        // The caption joins the room's number and the plot id, so number 12 with plot 3 reads
        // "12_3".
        label->SetText(fmt::format("{}_{}", RoomData::GetTAEventRoomID(building, room, StoryBuildingType::Main), plot));
    }
}

void TestPlotButton::ReloadBroken(int building, int room, int plot) {
    // Reload sets the type to Main and writes a fresh caption, so it has to come first. Done
    // afterwards it would undo both the Broken type and the prefix. Because the caption is
    // rewritten each time, repeated calls don't pile up prefixes.
    Reload(building, room, plot);
    Type = StoryBuildingType::Broken;
    if (Label* label = LabelOf(GetObject())) {
        label->SetText("卖惨" + label->Text());
    }
}

void TestPlotButton::SetLastViewed(bool viewed) {
    _viewed = viewed;
    // Background and text colour change together, so the caption turns dark on the viewed colour
    // and goes back to the normal text colour when the mark is removed.
    Recolour(GetObject(), viewed ? TestPlotLayer::kViewed : colour::kBar);
    if (Label* label = LabelOf(GetObject())) {
        label->SetTextColor(viewed ? glm::vec4(0.1f, 0.1f, 0.1f, 1.0f) : colour::kText);
    }
}

std::string TestPlotButton::Text() const {
    Label* label = LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

void TestPlotLayer::Build(Object& page) {
    Scroll scroll = PageScroll(page, 0.0f);
    Flow flow(*scroll.content, PageWidth(page), -kSpacing);
    for (StoryBuildingType type : {StoryBuildingType::Main, StoryBuildingType::Broken}) {
        std::shared_ptr<StoryBuildingCfg> story = Story(type);
        // A story that is null yields an empty list, so one missing type doesn't keep the other
        // from being listed.
        for (const auto& building : story ? story->BuildingCfgs : std::vector<std::shared_ptr<BuildingCfg>>{}) {
            for (int room : building->RoomIDs) {
                // The number is computed with the Main type for broken rooms too, matching the
                // captions Reload writes; the prefix is what tells the two kinds apart.
                const int number = RoomData::GetTAEventRoomID(building->BuildingID, room, StoryBuildingType::Main);
                flow.Heading(fmt::format("Group_{}_{}_{}", static_cast<int>(type), building->BuildingID, room),
                             fmt::format("{}房间_{} ({}-{})", type == StoryBuildingType::Broken ? "卖惨" : "", number,
                                         building->BuildingID, room));
                std::shared_ptr<RoomCfg> cfg = building->GetRoomCfg(room);
                if (!cfg) {
                    continue;  // the group stays empty
                }
                for (const auto& [id, plot] : cfg->PlotCfgs) {
                    // Made without an action, because the click handler needs the TestPlotButton
                    // that is only added to the object afterwards.
                    Object& object = flow.Button("TestPlotButton", {}, this, {});
                    auto& button = object.Add<TestPlotButton>();
                    if (type == StoryBuildingType::Broken) {
                        button.ReloadBroken(building->BuildingID, room, id);
                    } else {
                        button.Reload(building->BuildingID, room, id);
                    }
                    // The handler sits on the same object as the component it points to. The layer
                    // is its owner, and _buttons keeps handles rather than plain pointers.
                    TestPlotButton* self = &button;
                    if (auto* click = object.Get<Clickable>()) {
                        click->OnClick.Add(this, [this, self] { TestPlotAction(*self); });
                    }
                    _buttons.emplace_back(&button);
                }
            }
        }
    }
    // End gives a negative y, so its negation is the height the list can scroll over.
    scroll.content->SetSizeDelta({0.0f, -flow.End()});
}

void TestPlotLayer::TestPlotAction(TestPlotButton& button) {
    // The key takes its type from the button, which is how a broken room's plot is told from a
    // main one with the same building and room ids.
    auto plot = std::make_shared<PlotData>(RoomKey{button.Type, button.BuildingID, button.RoomID}, button.PlotID);
    // Over the whole hub, as it plays over a room; it goes away when it ends.
    Object* scene = GetObject().GetWorld().Find("TestMain");
    // Falls back to the viewer's own object when no object named "TestMain" is found. If no layer
    // is created nothing plays, but the button is still marked below.
    if (PlotLayer* layer = PlotLayer::Create(nullptr, plot, scene ? scene : &GetObject())) {
        layer->StartPlot();
    }
    // The old mark goes before the new one is set. When the same button is tapped twice, the
    // reverse order would leave it unmarked.
    if (TestPlotButton* last = _lastViewedButton.Get()) {
        last->SetLastViewed(false);
    }
    button.SetLastViewed(true);
    _lastViewedButton = Handle<TestPlotButton>(&button);
}

// ---- guides

const std::vector<int>& TestGuideLayer::GuideLevelIDs() {
    // A fixed list of candidates. Build makes no button for a level that has no configuration,
    // isn't playable or has no tutorial steps, so an id listed here may show nothing.
    static const std::vector<int> ids = {1,   2,    3,    4,    5,    6,    8,    9,    12,   15,   18,   20,  25,  27,
                                         32,  41,   50,   51,   61,   71,   81,   91,   101,  121,  141,  161, 181, 201,
                                         221, 251,  281,  311,  341,  371,  401,  461,  521,  581,  641,  701, 761, 851,
                                         941, 1031, 1121, 1211, 1301, 1391, 1481, 1571, 1661, 1751, 1841, 1931};
    return ids;
}

void TestGuideButton::Reload(std::shared_ptr<GuideCfg> guide) {
    Guide = std::move(guide);
    if (Label* label = LabelOf(GetObject())) {
        // Shows the guide's own id and not the level number from the list; a null guide gives an
        // empty caption.
        label->SetText(Guide ? "关卡" + std::to_string(Guide->GuideID) : std::string());
    }
}

void TestGuideLayer::Build(Object& page) {
    LoadAtlases();
    Scroll scroll = PageScroll(page, 0.0f);
    Flow flow(*scroll.content, PageWidth(page), -kSpacing);
    DataConfig* config = DataConfig::Instance();
    for (int level : GuideLevelIDs()) {
        std::shared_ptr<LevelCfg> cfg = config ? config->GetLevelCfg(level) : nullptr;
        // The order of the tests matters: cfg can only be set when config is, so testing cfg first
        // guards the call through config, and the guide is checked before its steps are read.
        if (!cfg || !config->IsPlayable(*cfg) || !cfg->GuideCfg() || cfg->GuideCfg()->GuideStepCfgs.empty()) {
            continue;
        }
        Object& object = flow.Button("TestGuideButton", {}, this, {});
        auto& button = object.Add<TestGuideButton>();
        button.Reload(cfg->GuideCfg());
        TestGuideButton* self = &button;
        if (auto* click = object.Get<Clickable>()) {
            click->OnClick.Add(this, [this, self] { TestGuideAction(self); });
        }
        _buttons.emplace_back(&button);
    }
    scroll.content->SetSizeDelta({0.0f, -flow.End()});

    // The tutorial's boxes over the buttons, with the close button.
    Object& layer = Fill(page, "GuideLayer");
    // Created after the list, so it covers the buttons while it is active.
    PaintPanel(layer, colour::kBackdrop, kFillSprite);
    layer.SetActive(false);
    _guideLayer = Handle<Object>(&layer);
    // A child of the page and not of the layer, since CloseAction destroys the layer's children
    // and would take the button with them.
    Object& close = AddButton(page, "CloseButton", "关闭", {1.0f, 1.0f}, {-12.0f, -12.0f}, {150.0f, 64.0f},
                              colour::kWarning, this, [this] { CloseAction(); });
    close.SetPivot({1.0f, 1.0f});
    close.SetActive(false);
    _closeButton = Handle<Object>(&close);
}

void TestGuideLayer::TestGuideAction(TestGuideButton* button) {
    Object* layer = _guideLayer.Get();
    if (!button || !button->Guide || !layer) {
        return;
    }
    // Clears the boxes of a tutorial shown earlier; otherwise the new ones would be laid over
    // them. It also hides the layer, so showing it has to follow.
    CloseAction();
    layer->SetActive(true);
    if (Object* close = _closeButton.Get()) {
        close->SetActive(true);
        // Brings the button in front of the layer, where it can be seen and tapped.
        close->SetAsLastSibling();
    }
    // One box per step, in a grid of two columns kept clear of a notch at either side.
    const float inset = std::trunc(VTDeviceUtil::GetSafeHorizontalEdge());
    // The inset is taken off both sides before halving: a layer 1400 wide with an inset of 50
    // gives columns of 650. On a narrow layer a column stays at 400, even if the second then
    // passes the edge.
    const glm::vec2 cell{std::max((layer->Size().x - 2.0f * inset) / 2.0f, 400.0f), 260.0f};
    int index = 0;
    for (const auto& [id, step] : button->Guide->GuideStepCfgs) {
        // The fourth step, index 3, lands in column 1 of row 1, at y -340. The first row starts at
        // -80, just under the close button, which ends at -76.
        const int column = index % 2, row = index / 2;
        Object& holder =
            Place(*layer, "TestGuideContent", {0.0f, 1.0f},
                  {inset + static_cast<float>(column) * cell.x, -80.0f - static_cast<float>(row) * cell.y}, cell);
        holder.SetPivot({0.0f, 1.0f});
        // Without a content box the holder stays empty, and the index still advances, so later
        // steps keep their places.
        if (GuideContent* content = GuideContent::Create(&holder)) {
            content->GetObject().SetLocalScale2D({kContentScale, kContentScale});
            // A little right of its place: the speaker's picture stands out past the box's left end.
            content->GetObject().SetAnchoredPosition({kContentNudge, -40.0f});
            content->UpdateContent(step->GuideContentKey(), false, LocalizedFileTag::Guide);
        }
        ++index;
    }
}

void TestGuideLayer::CloseAction() {
    if (Object* layer = _guideLayer.Get()) {
        // Runs from the last child to the first, so the indexes still to come stay valid even if a
        // child leaves the list at once.
        for (std::size_t i = layer->ChildCount(); i-- > 0;) {
            layer->Child(i).Destroy();
        }
        layer->SetActive(false);
    }
    if (Object* close = _closeButton.Get()) {
        close->SetActive(false);
    }
}

// ---- tasks

void TestSlotButton::Reload(int building, int room) {
    BuildingID = building;
    RoomID = room;
    if (Label* label = LabelOf(GetObject())) {
        // Only Main rooms are listed in this viewer, so the type is fixed here and in
        // TestSlotAction.
        label->SetText(fmt::format("房间_{}", RoomData::GetTAEventRoomID(building, room, StoryBuildingType::Main)));
    }
}

void TestSlotLayer::Build(Object& page) {
    LoadAtlases();
    Scroll scroll = PageScroll(page, 0.0f);
    Flow flow(*scroll.content, PageWidth(page), -kSpacing);
    std::shared_ptr<StoryBuildingCfg> story = Story(StoryBuildingType::Main);
    for (const auto& building : story ? story->BuildingCfgs : std::vector<std::shared_ptr<BuildingCfg>>{}) {
        for (int room : building->RoomIDs) {
            Object& object = flow.Button("TestSlotButton", {}, this, {});
            auto& button = object.Add<TestSlotButton>();
            button.Reload(building->BuildingID, room);
            TestSlotButton* self = &button;
            if (auto* click = object.Get<Clickable>()) {
                click->OnClick.Add(this, [this, self] { TestSlotAction(self); });
            }
            _buttons.emplace_back(&button);
        }
    }
    scroll.content->SetSizeDelta({0.0f, -flow.End()});

    Object& layer = Fill(page, "TestLayer");
    PaintPanel(layer, colour::kBackdrop, kFillSprite);
    Scroll panels = AddScroll(layer, "Viewport", false, 8.0f);
    // The close button ends 76 below the top edge (12 of margin and 64 of height), so 88 leaves
    // another 12 under it.
    panels.viewport->SetOffsetMax({-8.0f, -88.0f});  // below the close button
    _testLayer = Handle<Object>(&layer);
    // The inner scroll's content, not the layer: TestSlotAction fills and empties this object,
    // while the scroll around it stays.
    _content = Handle<Object>(panels.content);
    layer.SetActive(false);
    // Belongs to the page, so it can be shown, hidden and moved to the front independently of the
    // layer.
    Object& close = AddButton(page, "CloseButton", "关闭", {1.0f, 1.0f}, {-12.0f, -12.0f}, {150.0f, 64.0f},
                              colour::kWarning, this, [this] { CloseAction(); });
    close.SetPivot({1.0f, 1.0f});
    close.SetActive(false);
    _closeButton = Handle<Object>(&close);
}

void TestSlotLayer::TestSlotAction(TestSlotButton* button) {
    StoryConfig* config = StoryConfig::Instance();
    // Each lookup depends on the one before and passes null along, so one test further down covers
    // a missing button, configuration, building or room. It comes before any change, and a failed
    // tap leaves the page as it was.
    std::shared_ptr<BuildingCfg> building =
        button && config ? config->GetBuildingCfg(StoryBuildingType::Main, button->BuildingID) : nullptr;
    std::shared_ptr<RoomCfg> room = building ? building->GetRoomCfg(button->RoomID) : nullptr;
    Object* layer = _testLayer.Get();
    Object* content = _content.Get();
    if (!room || !layer || !content || !TemplateLoader::HasInstance()) {
        return;
    }
    layer->SetActive(true);
    // Removes the panels of the room shown before, which are still there because CloseAction only
    // hides the layer.
    for (std::size_t i = content->ChildCount(); i-- > 0;) {
        content->Child(i).Destroy();
    }
    if (Object* close = _closeButton.Get()) {
        close->SetActive(true);
        close->SetAsLastSibling();
    }
    // The game's price panels in a grid, each with its slot id beside it.
    const glm::vec2 cell{460.0f, 230.0f};
    // Whole columns that fit: 1400 / 460 gives 3. The lower bound of 1 prevents a division by zero
    // below on a layer narrower than one cell.
    const int columns = std::max(1, static_cast<int>(layer->Size().x / cell.x));
    int index = 0;
    for (const auto& [id, task] : room->TaskCfgs) {
        const int column = index % columns, row = index / columns;
        Object& holder = Place(*content, "TestTaskPanel", {0.0f, 1.0f},
                               {static_cast<float>(column) * cell.x, -static_cast<float>(row) * cell.y}, cell);
        holder.SetPivot({0.0f, 1.0f});
        Object* built = TemplateLoader::Instance().Instantiate(kTaskPanel, GetObject().GetWorld(), &holder);
        // If the template can't be built or has no TaskPanel, the cell still shows its slot id, so
        // the task isn't lost from the grid.
        if (TaskPanel* panel = built ? built->Get<TaskPanel>() : nullptr) {
            built->SetAnchoredPosition({0.0f, 20.0f});
            panel->Init();
            // Made only to obtain the name key and the atlas name for the panel. The price is
            // taken straight from the room's configuration.
            auto data = std::make_shared<TaskData>(RoomKey{StoryBuildingType::Main, button->BuildingID, button->RoomID},
                                                   id, TaskStatus::Unlocked);
            panel->UpdateTaskName(data->TaskNameKey());
            panel->UpdateStarCount(task->Price);
            panel->UpdateTaskType(data->TaskAtlasName());
        }
        Object& slot = Place(holder, "SlotID", {0.5f, 0.0f}, {0.0f, 4.0f}, {420.0f, 40.0f});
        slot.SetPivot({0.5f, 0.0f});
        AddText(slot, std::to_string(task->SlotID), 26.0f, TextAnchor::MiddleCenter, colour::kText);
        ++index;
    }
    // Rounds the row count up: 7 tasks in 3 columns give (7 + 2) / 3 = 3 rows, a height of 690. A
    // room without tasks gives 0.
    content->SetSizeDelta({0.0f, static_cast<float>((index + columns - 1) / columns) * cell.y});
}

void TestSlotLayer::CloseAction() {
    if (Object* layer = _testLayer.Get()) {
        // Hides the layer but keeps its panels; the next TestSlotAction destroys them before
        // adding its own.
        layer->SetActive(false);
    }
    if (Object* close = _closeButton.Get()) {
        close->SetActive(false);
    }
}

// ---- languages

void LanguageButton::SetLanguageType(VTLanguageType type) {
    if (type == LanguageType) {
        return;
    }
    LanguageType = type;
    if (Label* label = LabelOf(GetObject())) {
        label->SetText(VTLanguage::GetNameCN(type));
    }
}

bool LanguageButton::IsOn() const {
    Toggle* toggle = GetObject().Get<Toggle>();
    // Counts as off when the object has no toggle, so Reload then leaves the text at its rest
    // position.
    return toggle && toggle->IsOn();
}

void LanguageButton::Reload() {
    if (Object* text = GetObject().Find("Text")) {
        // The rest position is taken once, on the first call. Reading it each time would pick up
        // an already shifted text and move it another 50 on every call; this way a rest of 60
        // alternates between 60 and 110.
        if (!_restX) {
            _restX = text->AnchoredPosition().x;  // where the kit puts it, beside the check box
        }
        text->SetAnchoredPosition({*_restX + (IsOn() ? 50.0f : 0.0f), text->AnchoredPosition().y});
    }
}

void LanguageLayer::Build(Object& page) {
    VTLanguageManager* manager = VTLanguageManager::Instance();
    if (!manager) {
        return;
    }
    Object& languages = Fill(page, "Languages");
    ToggleGroup& group = languages.Add<ToggleGroup>();
    const glm::vec2 size{300.0f, 70.0f};
    // A cell is 312 wide with its spacing, so a width of 1376 holds 4 columns, and at least one is
    // used on a narrow page. Index 5 is then column 1 of row 1, at x 324 and y -94.
    const int columns = std::max(1, static_cast<int>(PageWidth(page) / (size.x + kSpacing)));
    int index = 0;
    for (VTLanguageType language : manager->SupportLanguages()) {
        const int column = index % columns, row = index / columns;
        Object& object = AddToggle(languages, VTLanguage::GetName(language), {}, {0.0f, 1.0f},
                                   {kSpacing + static_cast<float>(column) * (size.x + kSpacing),
                                    -kSpacing - static_cast<float>(row) * (size.y + kSpacing)},
                                   size, false)
                             .GetObject();
        object.SetPivot({0.0f, 1.0f});
        auto& button = object.Add<LanguageButton>();
        button.SetLanguageType(language);
        Toggle* toggle = object.Get<Toggle>();
        // Set silently and before the handler is added, so building the page can't itself change
        // or save the language.
        toggle->SetIsOnSilently(language == VTLanguageManager::CurrentGameLanguage());
        toggle->SetGroup(Handle<ToggleGroup>(&group));
        // Comes after the toggle's state is set, because the text's shift depends on it.
        button.Reload();
        LanguageButton* self = &button;
        toggle->OnValueChanged.Add(this, [this, self](bool on) { OnToggleClick(*self, on); });
        _buttons.emplace_back(&button);
        ++index;
    }
}

void LanguageLayer::OnToggleClick(LanguageButton& button, bool on) {
    VTLanguageManager* manager = VTLanguageManager::Instance();
    // Acts only when a button turns on and its language is supported and differs from the current
    // one, so choosing the current language neither switches nor saves.
    if (on && manager && button.LanguageType != VTLanguageManager::CurrentGameLanguage() &&
        manager->IsSupportLanguage(button.LanguageType)) {
        manager->SetGameLangauge(button.LanguageType);
        // Without preferences the game language is still changed, but this method doesn't store
        // it.
        if (FrameworkPreferences* preferences = FrameworkPreferences::Instance()) {
            preferences->SaveLanguageSetting(button.LanguageType);
        }
    }
    // Runs for on and off alike, so a button that is switched off moves its text back.
    button.Reload();
}

// ---- the object pool

ObjectPoolTest::~ObjectPoolTest() = default;

void ObjectPoolTest::Build(Object& page) {
    _parent = Handle<Object>(&Fill(page, "parentTrans"));
    // A parent of its own for the pool, apart from "parentTrans", where spawned objects are
    // placed. OnDestroy removes it after the pool.
    Object& poolParent = page.AddChild("PrefabPool");
    _poolParent = Handle<Object>(&poolParent);
    // The pooled template: a plain button of the tools' kit, kept hidden.
    Object& prefab =
        AddButton(page, "PoolPrefab", "对象", {0.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 60.0f}, colour::kBar, this, {});
    // The template stands on the page itself, so it has to be hidden or it would show up as an
    // extra button.
    prefab.SetActive(false);
    _prefab = Handle<Object>(&prefab);
    _pool = std::make_unique<PrefabObjectPool>(&prefab, &poolParent, 10);
    // Keeps _objects in step when the pool releases an object. It searches by the object held and
    // leaves the loop right after the erase, since the iterator is no longer valid then.
    _pool->ReleaseAction = [this](Handle<Object>& object, const std::optional<PoolParams>&) {
        for (auto it = _objects.begin(); it != _objects.end(); ++it) {
            if (it->second.Get() == object.Get()) {
                _objects.erase(it);
                break;
            }
        }
    };
    Object& spawn = AddButton(page, "SpawnButton", "生成", {0.0f, 1.0f}, {kSpacing, -kSpacing}, {180.0f, 64.0f},
                              colour::kAction, this, [this] { Spawn(); });
    spawn.SetPivot({0.0f, 1.0f});
    Object& recycle = AddButton(page, "RecycleButton", "回收", {0.0f, 1.0f}, {200.0f, -kSpacing}, {180.0f, 64.0f},
                                colour::kWarning, this, [this] { Recycle(); });
    recycle.SetPivot({0.0f, 1.0f});
}

void ObjectPoolTest::Spawn() {
    Object* parent = _parent.Get();
    if (!_pool || !parent) {
        return;
    }
    PoolParams params;
    params.parent = Handle<Object>(parent);
    // _count goes up only when the pool delivers an object, so a failed spawn uses up neither a
    // number nor a place.
    if (Object* object = _pool->Spawn(params)) {
        // Name and caption are set on each spawn, so an object that comes back from the pool
        // doesn't keep its earlier number.
        object->SetName("Obj: " + std::to_string(_count));
        if (Label* label = LabelOf(*object)) {
            label->SetText(object->Name());
        }
        // Six to a row and eight rows: count 7 goes to column 1 of row 1, at x 224 and y -162.
        // Count 48 starts again at the first place, over whatever is still there.
        object->SetAnchoredPosition({kSpacing + static_cast<float>(_count % 6) * 212.0f,
                                     -90.0f - static_cast<float>((_count / 6) % 8) * 72.0f});
        object->SetPivot({0.0f, 1.0f});
        // Keyed by address, so an object has one entry at most and spawning it again replaces the
        // old handle.
        _objects[reinterpret_cast<std::uintptr_t>(object)] = Handle<Object>(object);
        ++_count;
    }
}

void ObjectPoolTest::Recycle() {
    if (_objects.empty() || !_pool) {
        return;
    }
    // Takes the map's first entry, which depends on addresses and need not be the object spawned
    // first.
    auto first = _objects.begin();
    Object* object = first->second.Get();
    // The pointer is read and the entry erased before the pool is called, so this iterator is
    // finished with by the time ReleaseAction may search the map. An entry whose object is already
    // gone is simply dropped.
    _objects.erase(first);
    if (object) {
        _pool->Recycle(object);
    }
}

void ObjectPoolTest::OnDestroy() {
    if (_pool) {
        // The pool is disposed of while its parent object and this component still exist, since
        // its ReleaseAction captures this. Only then is the parent destroyed.
        _pool->Dispose();
        _pool.reset();
    }
    if (Object* pool = _poolParent.Get()) {
        pool->Destroy();
    }
}

namespace {

// An empty scene name makes this a page entry. The object passed in is the one Choose creates for
// the page, so the viewer ends along with it. Orders 40 to 42 place the viewers inside their
// group, and the lowest order in a group also ranks the group itself.
const TestHubEntryRegistrar kPlots(
    {"查看", "剧情", 40, {}, [](Object& content, Component&) { content.Add<TestPlotLayer>().Build(content); }, {}});
const TestHubEntryRegistrar kGuides({"查看",
                                     "新手引导",
                                     41,
                                     {},
                                     [](Object& content, Component&) { content.Add<TestGuideLayer>().Build(content); },
                                     {}});
const TestHubEntryRegistrar kTasks(
    {"查看", "任务面板", 42, {}, [](Object& content, Component&) { content.Add<TestSlotLayer>().Build(content); }, {}});
// A separate group whose lowest order here is 50, which puts it after the group above as long as
// no other entry gives it a lower one.
const TestHubEntryRegistrar kLanguages(
    {"测试", "语言列表", 50, {}, [](Object& content, Component&) { content.Add<LanguageLayer>().Build(content); }, {}});
const TestHubEntryRegistrar kPool(
    {"测试", "对象池", 51, {}, [](Object& content, Component&) { content.Add<ObjectPoolTest>().Build(content); }, {}});

}  // namespace
}  // namespace lb::tools
