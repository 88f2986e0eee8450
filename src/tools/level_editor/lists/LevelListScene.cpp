/*
 * Builds and drives two list scenes, one for main levels and one for challenges, each with a strip
 * of page toggles above a grid of level buttons. Build makes the canvas, Lay fills it and hands
 * the layer its parts, and OnStart then calls Init, which needs those parts in place. A toggle
 * that turns on reaches UpdateLevelListTableLayer through DidSelectedPage; that hides the old grid
 * and shows the new one, building it on the first visit. The challenge layer keeps this path and
 * overrides how pages, titles and new levels are worked out. Levels, counts and the batch capture
 * range live in the EditLevelManager singleton.
 */
#include "tools/level_editor/lists/LevelListScene.h"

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
#include "tools/level_editor/scene/EditorAtlases.h"
#include "tools/level_editor/store/EditLevelManager.h"
#include "tools/room_plot_editor/hub/TestHubEntries.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;

// The top bar and the page strip stack downward from the top edge. Lay adds both heights when it
// places the grid below them, so a change here moves the grid too.
constexpr float kTopHeight = 96.0f;
constexpr float kStripHeight = 88.0f;
// AddToggle places a toggle and SelectPage centres on it from this size and spacing, so both
// follow a change here.
constexpr glm::vec2 kToggleSize{230.0f, 64.0f};
constexpr float kToggleSpacing = 12.0f;
constexpr glm::vec4 kOffLabel{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kHard{179.0f / 255.0f, 72.0f / 255.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSuperHard{212.0f / 255.0f, 32.0f / 255.0f, 96.0f / 255.0f, 1.0f};
constexpr glm::vec4 kEmpty{1.0f, 0.0f, 1.0f, 1.0f};

// Counts are read afresh through this singleton at each use, because a reload or a new level can
// change them.
EditLevelManager& Store() {
    return EditLevelManager::Instance();
}

// Finds the label by the child name "Text", which AddToggle and LevelListItemButton::Create both
// give it. Callers skip a null label, so renaming that child would leave captions blank without
// any error.
Label* LabelOf(Object& object) {
    Object* text = object.Find("Text");
    return text ? text->Get<Label>() : nullptr;
}

}  // namespace

// ---- page toggles

std::string LevelListToogle::Label(LevelType type, int pageIndex) {
    if (type == LevelType::MagicChallenge) {
        return "副本" + std::to_string(pageIndex + 1);
    }
    // Page indexes start at 0 and level numbers at 1: index 2 gives "201-300". The upper end is
    // the page's full span, even when fewer levels exist.
    return std::to_string(pageIndex * LevelListLayer::kPageSize + 1) + "-" +
           std::to_string(pageIndex * LevelListLayer::kPageSize + LevelListLayer::kPageSize);
}

// Expects the object to hold its Toggle and its "Text" child already; whichever is missing is
// skipped.
void LevelListToogle::Init(LevelType type, int pageIndex, ToggleGroup& group) {
    _levelType = type;
    _pageIndex = pageIndex;
    // The type is written lb::Label because the static method Label of this class hides the plain
    // name.
    if (lb::Label* label = LabelOf(GetObject())) {
        label->SetText(Label(type, pageIndex));
        label->SetTextColor(kOffLabel);
    }
    if (Toggle* toggle = GetToggle()) {
        toggle->SetGroup(Handle<ToggleGroup>(&group));
        toggle->OnValueChanged.Add(this, &LevelListToogle::IsOnChange);
    }
}

Toggle* LevelListToogle::GetToggle() const {
    return GetObject().Get<Toggle>();
}

// Both changes recolour the label, but the page event goes out for "on" alone. Otherwise the
// toggle being left would ask for its own page as well.
void LevelListToogle::IsOnChange(bool on) {
    if (lb::Label* label = LabelOf(GetObject())) {
        label->SetTextColor(on ? colour::kText : kOffLabel);
    }
    if (on) {
        DidSelectedPage.Raise(_pageIndex);
    }
}

// ---- level items

std::string LevelListItemButton::TitleOf(const EditLevelCfg* level) {
    if (!level) {
        return {};
    }
    std::string title;
    switch (level->LevelDifficulty) {
        case LevelDifficulty::Hard:
            title = "困难关卡";
            break;
        case LevelDifficulty::SuperHard:
            title = "超难关卡";
            break;
        default:
            title = "关卡";
            break;
    }
    title += std::to_string(level->LevelID);
    // Empty is tested first, so an empty level shows "(空)" wherever it came from. A hard level 12
    // that is neither empty nor from the bundle reads "困难关卡12(改)".
    if (level->Empty) {
        title += "(空)";
    } else if (!level->LoadFromBundle) {
        title += "(改)";
    }
    return title;
}

// Follows the title's precedence: Empty outranks difficulty, so an empty hard level gets kEmpty
// and not kHard.
glm::vec4 LevelListItemButton::ColourOf(const EditLevelCfg* level) {
    if (!level) {
        return colour::kText;
    }
    if (level->Empty) {
        return kEmpty;
    }
    switch (level->LevelDifficulty) {
        case LevelDifficulty::Hard:
            return kHard;
        case LevelDifficulty::SuperHard:
            return kSuperHard;
        default:
            return colour::kText;
    }
}

LevelListItemButton& LevelListItemButton::Create(Object& parent, std::shared_ptr<EditLevelCfg> level) {
    Object& object = Place(parent, "LevelListItemButton", {0.0f, 1.0f}, {0.0f, 0.0f}, kSize);
    // The pivot matches the top left anchor, so the position CreateListItem sets is the button's
    // top left corner.
    object.SetPivot({0.0f, 1.0f});
    PaintPanel(object, colour::kBar, kButtonSprite);
    Object& text = Fill(object, "Text", 6.0f);
    AddText(text, {}, 40.0f, TextAnchor::MiddleCenter, colour::kText, true);
    auto& item = object.Add<LevelListItemButton>();
    object.Add<Clickable>().OnClick.Add(&item, &LevelListItemButton::Clicked);
    // Reload comes last because it writes the title into the "Text" child, which was added blank
    // above.
    item.Reload(std::move(level));
    return item;
}

// Records are compared by pointer, not by content. _shown lets the first call through even for a
// null level, which equals the initial null _levelCfg and would otherwise return early.
void LevelListItemButton::Reload(std::shared_ptr<EditLevelCfg> level) {
    if (_shown && level == _levelCfg) {
        return;
    }
    _shown = true;
    _levelCfg = std::move(level);
    if (lb::Label* label = LabelOf(GetObject())) {
        label->SetText(TitleOf(_levelCfg.get()));
        label->SetTextColor(ColourOf(_levelCfg.get()));
    }
}

// Replaces the difficulty's colour with the mark. The mark lives in this button's label and panel,
// so a table rebuilt by Reload starts without it.
void LevelListItemButton::UpdateLastEditItem() {
    if (lb::Label* label = LabelOf(GetObject())) {
        label->SetTextColor(kMarked);
    }
    Recolour(GetObject(), colour::kAction);
}

std::string LevelListItemButton::Text() const {
    lb::Label* label = LabelOf(GetObject());
    return label ? label->Text() : std::string();
}

glm::vec4 LevelListItemButton::TextColour() const {
    lb::Label* label = LabelOf(GetObject());
    return label ? label->Style().color : glm::vec4(0.0f);
}

// The button passes its own record to the editor scene as data; without a record a click does
// nothing.
void LevelListItemButton::Clicked() {
    if (_levelCfg) {
        OpenToolScene(LevelListScene::kEditorScene, _levelCfg);
    }
}

// ---- page tables

void LevelListTableLayer::Init(LevelType type, int pageIndex) {
    _levelType = type;
    _pageIndex = pageIndex;
    _scroll = AddScroll(GetObject(), "Viewport", false, 8.0f);
    // A challenge page has at least MaxLevelCount places, and more when the store counts more
    // levels for that challenge.
    if (type == LevelType::MagicChallenge) {
        CreateListItem(1, std::max(EditLevelManager::MaxLevelCount, Store().GetChallengeLevelCount(pageIndex + 1)));
    } else {
        // With 250 levels, page index 2 runs from 201 to min(250, 300) = 250, so the last page
        // stops at the last level.
        const int first = pageIndex * LevelListLayer::kPageSize + 1;
        CreateListItem(first, std::min(Store().TotalMainLevelCount, first + LevelListLayer::kPageSize - 1));
    }
}

// Appends the buttons in level order, and ShowLastEditLevel depends on that order: it finds a
// button by the level's distance from the page's first. When last is below first, no button is
// made.
void LevelListTableLayer::CreateListItem(int first, int last) {
    if (!_scroll.content) {
        return;
    }
    const glm::vec2 size = LevelListItemButton::kSize;
    int index = 0;
    for (int levelID = first; levelID <= last; ++levelID, ++index) {
        auto level = _levelType == LevelType::MagicChallenge ? Store().GetChallengeLevelCfg(_pageIndex + 1, levelID)
                                                             : Store().GetMainLevelCfg(levelID);
        auto& item = LevelListItemButton::Create(*_scroll.content, std::move(level));
        // Index 7 falls in column 2, row 1: x = 16 + 2 * 346 = 708 and y = -16 - 86 = -102. y is
        // negative because the grid grows down from the top left corner.
        const int column = index % kColumns, row = index / kColumns;
        item.GetObject().SetAnchoredPosition({kSpacing + static_cast<float>(column) * (size.x + kSpacing),
                                              -kSpacing - static_cast<float>(row) * (size.y + kSpacing)});
        _items.emplace_back(&item);
    }
    // Rounds up to whole rows: 12 levels need (12 + 4) / 5 = 3 rows, so the content is 16 + 3 * 86
    // = 274 high and the last row can be scrolled to.
    const int rows = (index + kColumns - 1) / kColumns;
    _scroll.content->SetSizeDelta({0.0f, kSpacing + static_cast<float>(rows) * (size.y + kSpacing)});
}

// The index counts from the page's first level, starting at 0. An index outside the page neither
// scrolls nor marks anything.
void LevelListTableLayer::ShowLastEditLevel(int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) {
        return;
    }
    const float rowHeight = LevelListItemButton::kSize.y + kSpacing;
    // The row's top is worked out as in CreateListItem, so the two formulas have to change
    // together.
    CentreOn(_scroll, kSpacing + static_cast<float>(index / kColumns) * rowHeight, LevelListItemButton::kSize.y);
    if (LevelListItemButton* item = _items[static_cast<std::size_t>(index)].Get()) {
        item->UpdateLastEditItem();
    }
}

// ---- the list

void LevelListLayer::Init(std::shared_ptr<EditLevelCfg> level) {
    // Lay makes the number fields for the main list alone; in the challenge list both handles are
    // empty and the loop skips them.
    for (TextInput* input : {_startInput.Get(), _endInput.Get()}) {
        if (!input) {
            continue;
        }
        input->SetText({});
        // The callback keeps a handle and checks it again when editing ends. It reads the level
        // count at that moment too, so levels made after Init are counted.
        Handle<TextInput> self(input);
        input->OnEndEdit.Add(this, [self](const std::string& text) {
            if (TextInput* field = self.Get()) {
                field->SetText(std::to_string(ReadNumber(text, 0, Store().TotalMainLevelCount)));
            }
        });
    }
    // Reload opens the page _pageIndex names, so the list starts on its last page. Reload must
    // precede ShowLastEditLevel, which selects among the toggles Reload makes and moves to the
    // page of a level handed back.
    _pageIndex = GetTotalPageCount() - 1;
    Reload();
    ShowLastEditLevel(std::move(level));
}

void LevelListLayer::ReloadTitle() {
    if (Label* title = _titleText.Get()) {
        const int count = Store().TotalMainLevelCount;
        title->SetText(count >= 1 ? "总关数(" + std::to_string(count) + ")" : std::string("总关数"));
    }
}

TextInput* LevelListLayer::StartInput() const {
    return _startInput.Get();
}

TextInput* LevelListLayer::EndInput() const {
    return _endInput.Get();
}

std::string LevelListLayer::Title() const {
    Label* title = _titleText.Get();
    return title ? title->Text() : std::string();
}

// A ceiling in integers: 100 levels give 99 / 100 + 1 = 1 page and 101 give 2. With no levels, -1
// / 100 truncates to 0, so one empty page remains.
int LevelListLayer::GetTotalPageCount() const {
    return (Store().TotalMainLevelCount - 1) / kPageSize + 1;
}

// Null means that the page has had no table built since the last Reload, or that the index is no
// page, such as the -1 Reload sets.
LevelListTableLayer* LevelListLayer::Table(int pageIndex) const {
    auto it = _tables.find(pageIndex);
    return it != _tables.end() ? it->second.Get() : nullptr;
}

// Toggles have to be added in page order without gaps: the position comes from pageIndex, while
// the content's width and SelectPage's lookup go by the place in _toggles.
void LevelListLayer::AddToggle(int pageIndex) {
    Object* content = _strip.content;
    ToggleGroup* group = _toggleGroup.Get();
    if (!content || !group) {
        return;
    }
    // Each toggle takes 230 + 12 = 242, so page index 2 starts at 12 + 2 * 242 = 496.
    const float x = kToggleSpacing + static_cast<float>(pageIndex) * (kToggleSize.x + kToggleSpacing);
    Object& object = Place(*content, "Page" + std::to_string(pageIndex), {0.0f, 0.5f}, {x, 0.0f}, kToggleSize);
    PaintPanel(object, colour::kBar, kButtonSprite);
    Object& mark = Fill(object, "Mark");
    PaintPanel(mark, colour::kChosen, kButtonSprite);
    Object& text = Fill(object, "Text", 6.0f);
    AddText(text, {}, 30.0f, TextAnchor::MiddleCenter, kOffLabel, true);
    auto& toggle = object.Add<Toggle>();
    toggle.SetMark(Handle<Object>(&mark));
    auto& page = object.Add<LevelListToogle>();
    // Init looks up the label and the Toggle made above, so both must exist by now.
    page.Init(_levelType, pageIndex, *group);
    page.DidSelectedPage.Add(this, &LevelListLayer::DidSelectedPage);
    _toggles.emplace_back(&page);
    content->SetSizeDelta(
        {kToggleSpacing + static_cast<float>(_toggles.size()) * (kToggleSize.x + kToggleSpacing), 0.0f});
}

// Selects a page from code by turning its toggle on, which sends the page through the same events
// as a tap on it. An index without a toggle is ignored.
void LevelListLayer::SelectPage(int pageIndex) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(_toggles.size())) {
        return;
    }
    LevelListToogle* page = _toggles[static_cast<std::size_t>(pageIndex)].Get();
    if (!page || !page->GetToggle()) {
        return;
    }
    page->GetToggle()->SetIsOn(true);
    // Shown already (a toggle that was on raises nothing): make sure its table is up.
    if (_pageIndex != pageIndex || !Table(pageIndex)) {
        UpdateLevelListTableLayer(pageIndex);
    }
    CentreOn(_strip, kToggleSpacing + static_cast<float>(pageIndex) * (kToggleSize.x + kToggleSpacing), kToggleSize.x);
}

// Drops all toggles and tables, then makes the toggles again; tables return one at a time as pages
// are opened. The title and page count come from virtual methods, so both lists share this.
void LevelListLayer::Reload() {
    if (!_strip.content || !_tableGroup) {
        return;
    }
    // Counting upward works because a destroyed object goes at the end of the frame, so the
    // children do not shift during the loop.
    for (std::size_t i = 0; i < _strip.content->ChildCount(); ++i) {
        _strip.content->Child(i).Destroy();
    }
    for (auto& [page, table] : _tables) {
        if (table) {
            table->GetObject().Destroy();
        }
    }
    // Both must be empty before AddToggle runs, since it sizes the strip by the number of toggles
    // and SelectPage indexes into them.
    _toggles.clear();
    _tables.clear();
    ReloadTitle();
    const int count = GetTotalPageCount();
    for (int page = 0; page < count; ++page) {
        AddToggle(page);
    }
    if (_pageIndex >= 0 && _pageIndex < count) {
        // The page is copied before the field is set to -1. With -1, UpdateLevelListTableLayer
        // finds no table to hide and SelectPage cannot take the page for one already shown.
        const int page = _pageIndex;
        _pageIndex = -1;  // nothing shown yet
        SelectPage(page);
    }
}

void LevelListLayer::DidSelectedPage(int pageIndex) {
    UpdateLevelListTableLayer(pageIndex);
}

// The hide comes before _pageIndex changes, because its lookup needs the old page. Asked for the
// page already up, this switches the table off and on again, so it ends visible.
void LevelListLayer::UpdateLevelListTableLayer(int pageIndex) {
    if (LevelListTableLayer* current = Table(_pageIndex)) {
        current->GetObject().SetActive(false);
    }
    _pageIndex = pageIndex;
    if (LevelListTableLayer* table = Table(pageIndex)) {
        table->GetObject().SetActive(true);
        return;
    }
    Object* group = _tableGroup.Get();
    if (!group) {
        return;
    }
    // First visit to the page: its buttons are built now and kept for later visits, until Reload
    // drops them.
    Object& object = Fill(*group, "Table" + std::to_string(pageIndex));
    auto& table = object.Add<LevelListTableLayer>();
    table.Init(_levelType, pageIndex);
    _tables[pageIndex] = Handle<LevelListTableLayer>(&table);
}

void LevelListLayer::ShowLastEditLevel(std::shared_ptr<EditLevelCfg> level) {
    if (!level) {
        return;
    }
    // Level 250 is on page 249 / 100 = 2, at place 250 - 201 = 49. Subtracting 1 first keeps level
    // 100 on page 0, at place 99.
    const int page = (level->LevelID - 1) / kPageSize;
    if (page < 0 || page >= static_cast<int>(_toggles.size())) {
        return;
    }
    // Selecting the page also builds its table, so the lookup below has to follow it.
    SelectPage(page);
    if (LevelListTableLayer* table = Table(page)) {
        table->ShowLastEditLevel(level->LevelID - (page * kPageSize + 1));
    }
}

std::shared_ptr<EditLevelCfg> LevelListLayer::CreateNewLevelCfg() {
    return Store().CreateNewLevelCfg();
}

void LevelListLayer::ReloadAction() {
    Store().ReloadMainLevelCfgs();
    // The reloaded store may have fewer pages. Without this limit Reload would find the old index
    // out of range and open no page.
    _pageIndex = std::min(_pageIndex, GetTotalPageCount() - 1);
    Reload();
}

void LevelListLayer::AutoCaptureAction() {
    TextInput* start = _startInput.Get();
    TextInput* end = _endInput.Get();
    if (!start || !end) {
        return;
    }
    const int first = ReadNumber(start->Text(), 0, Store().TotalMainLevelCount);
    const int last = ReadNumber(end->Text(), 0, Store().TotalMainLevelCount);
    // Level numbers start at 1, so a range that touches 0 or runs backwards starts nothing.
    if (last < first || last < 1 || first < 1) {
        return;
    }
    // Opens the first level that is not empty, while the stored range stays as typed: for 5 to 9
    // with 5 and 6 empty, level 7 opens and StartLevelID is 5. The store is set before the scene
    // opens, and a range of empty levels leaves it untouched.
    for (int levelID = first; levelID <= last; ++levelID) {
        auto level = Store().GetMainLevelCfg(levelID);
        if (level && !level->Empty) {
            Store().AutoCapture = true;
            Store().StartLevelID = first;
            Store().EndLevelID = last;
            OpenToolScene(LevelListScene::kEditorScene, level);
            return;
        }
    }
}

void LevelListLayer::BackAction() {
    VTSceneManager::LoadScene(LevelListScene::kHubScene);
}

void LevelListLayer::NewLevelAction() {
    // CreateNewLevelCfg is virtual, so the same button makes a main level or a level of the
    // challenge on show. A null result opens nothing.
    if (auto level = CreateNewLevelCfg()) {
        OpenToolScene(LevelListScene::kEditorScene, level);
    }
}

void LevelListLayer::CheckElementJuicerValid() {
    std::string report = "=====果汁机没有配备默认掉落点的关卡======\n";
    int found = 0;
    for (int levelID = 1; levelID <= Store().TotalMainLevelCount; ++levelID) {
        auto level = Store().GetMainLevelCfg(levelID);
        // The test for no pages must come before front() below, which needs at least one.
        if (!level || level->TilePages().empty() || level->GetElementCount(ElementType::Juicer) <= 0) {
            continue;
        }
        // Looks at the first tile page and at index 0 for the juicer. A missing entry and an entry
        // without points are reported alike.
        const TargetPointCfg* points = level->TilePages().front()->GetTargetPointCfg(ElementType::Juicer, 0);
        if (!points || points->TargetPoints.empty()) {
            report += "Level_" + std::to_string(levelID) + "\n";
            ++found;
        }
    }
    // Kept without the "没有" that the message adds when no level is found; in that case it holds
    // just the heading.
    _juicerReport = report;
    // The designer reads the report in the message; the log keeps a copy for a run with a log sink.
    Diagnostics::Log(LogLevel::Info, report);
    tools::ShowMessage("果汁机检查", found == 0 ? report + "没有" : report);
}

// ---- the challenge list

void ChallengeLevelListLayer::ReloadTitle() {
    // Reload calls this, so the caption Lay gave the title is blanked when the list starts.
    if (Label* title = _titleText.Get()) {
        title->SetText({});
    }
}

void ChallengeLevelListLayer::ShowLastEditLevel(std::shared_ptr<EditLevelCfg> level) {
    if (!level) {
        return;
    }
    // A page is a challenge here and its items start at level 1: challenge 3, level 5 is page 2,
    // item 4.
    const int page = level->ChallengeID - 1;
    if (page < 0 || page >= static_cast<int>(_toggles.size())) {
        return;
    }
    SelectPage(page);
    if (LevelListTableLayer* table = Table(page)) {
        table->ShowLastEditLevel(level->LevelID - 1);
    }
}

// Unlike the main list, a count of zero gives no pages at all.
int ChallengeLevelListLayer::GetTotalPageCount() const {
    return Store().TotalChallengeCount;
}

std::shared_ptr<EditLevelCfg> ChallengeLevelListLayer::CreateNewLevelCfg() {
    return Store().CreateNewChallengeLevelCfg(_pageIndex + 1);
}

void ChallengeLevelListLayer::ReloadAction() {
    Store().ReloadChallengeLevelCfgs();
    // A page that no longer exists falls back to the first challenge, where the main list falls
    // back to its last page.
    if (_pageIndex >= Store().TotalChallengeCount) {
        _pageIndex = 0;
    }
    Reload();
}

// Takes the whole challenge, 1 to its level count, as the range and opens the first level that is
// not empty.
void ChallengeLevelListLayer::AutoCaptureAction() {
    const int challengeID = _pageIndex + 1;
    const int count = Store().GetChallengeLevelCount(challengeID);
    if (count < 1) {
        return;
    }
    for (int levelID = 1; levelID <= count; ++levelID) {
        auto level = Store().GetChallengeLevelCfg(challengeID, levelID);
        if (level && !level->Empty) {
            Store().AutoCapture = true;
            Store().StartLevelID = 1;
            Store().EndLevelID = count;
            OpenToolScene(LevelListScene::kEditorScene, level);
            return;
        }
    }
}

// Adds a single toggle instead of calling Reload, so the tables already built stay. It relies on
// the store placing the new challenge last.
void ChallengeLevelListLayer::NewChallengeAction() {
    Store().CreateNewChallenge();
    const int page = GetTotalPageCount() - 1;
    AddToggle(page);
    SelectPage(page);
}

// ---- the scene

void LevelListScene::AwakeWithData(std::shared_ptr<SceneParam> data) {
    _levelCfg = ToolSceneData<EditLevelCfg>(data);
    // Taken on here, under the fade from the hub, so that the level a designer picks opens at once.
    HoldEditorAtlases(GetWorld());
}

// Runs once: a second Init would add the number fields' handlers again and rebuild the pages.
void LevelListScene::OnStart() {
    if (_isInited) {
        return;
    }
    _isInited = true;
    if (LevelListLayer* layer = _layer.Get()) {
        layer->Init(_levelCfg);
    }
}

void LevelListScene::OnDestroy() {
    _resLoader.UnloadAllRes();
}

void LevelListScene::Build(World& world, const char* name, bool challenge) {
    Object& root = world.CreateObject(name);
    root.Add<Canvas>();
    root.Add<LevelListScene>().Lay(challenge);
}

void LevelListScene::BuildMain(World& world) {
    Build(world, kMainScene, false);
}

void LevelListScene::BuildChallenge(World& world) {
    Build(world, kChallengeScene, true);
}

void LevelListScene::Lay(bool challenge) {
    _resLoader.LoadSpriteAtlasAsset(kToolsAtlas);
    Object& root = GetObject();
    PaintPanel(Fill(root, "Backdrop"), colour::kBackdrop, kFillSprite);
    // Both arms of the conditional need one type, hence the cast to the base. Virtual calls still
    // reach the challenge's overrides.
    LevelListLayer* layer =
        challenge ? static_cast<LevelListLayer*>(&root.Add<ChallengeLevelListLayer>()) : &root.Add<LevelListLayer>();
    _layer = Handle<LevelListLayer>(layer);

    Object& top = Place(root, "TopUI", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, kTopHeight});
    top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(top, colour::kBar, kFillSprite);
    float x = 20.0f;
    // x is the running left edge, shared with the code between the calls, so the order of calls is
    // the order on screen. "Back" starts at 20 and is 150 wide, so the title starts at 20 + 150 +
    // 14 = 184.
    auto button = [&](const char* name, const char* caption, float width, glm::vec4 colour,
                      std::function<void()> action) {
        Object& made =
            AddButton(top, name, caption, {0.0f, 0.5f}, {x, 0.0f}, {width, 68.0f}, colour, layer, std::move(action));
        made.SetPivot({0.0f, 0.5f});
        x += width + 14.0f;
        return &made;
    };
    button("Back", "返回", 150.0f, colour::kWarning, [layer] { layer->BackAction(); });
    Object& title = Place(top, "Title", {0.0f, 0.5f}, {x, 0.0f}, {challenge ? 200.0f : 300.0f, kTopHeight});
    title.SetPivot({0.0f, 0.5f});
    layer->_titleText = Handle<Label>(
        &AddText(title, challenge ? "副本关卡" : "主线关卡", 36.0f, TextAnchor::MiddleLeft, colour::kText, true));
    x += challenge ? 200.0f : 300.0f;
    button("NewLevel", "新建关卡", 190.0f, colour::kAction, [layer] { layer->NewLevelAction(); });
    if (challenge) {
        // The cast holds because the same flag chose the layer's type above; NewChallengeAction is
        // not part of the base class.
        auto* challengeLayer = static_cast<ChallengeLevelListLayer*>(layer);
        button("NewChallenge", "新建副本", 190.0f, colour::kAction,
               [challengeLayer] { challengeLayer->NewChallengeAction(); });
    }
    button("Reload", "重新加载", 190.0f, colour::kAction, [layer] { layer->ReloadAction(); });
    if (!challenge) {
        button("CheckJuicer", "检查果汁机", 210.0f, colour::kAction, [layer] { layer->CheckElementJuicerValid(); });
        Object& from = Place(top, "StartTitle", {0.0f, 0.5f}, {x, 0.0f}, {70.0f, kTopHeight});
        from.SetPivot({0.0f, 0.5f});
        AddText(from, "从", 30.0f, TextAnchor::MiddleCenter, colour::kDimText);
        x += 70.0f;
        TextInput& start = AddInput(top, "StartLevelID", {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 64.0f}, {}, layer, {});
        start.GetObject().SetPivot({0.0f, 0.5f});
        x += 150.0f;
        Object& to = Place(top, "EndTitle", {0.0f, 0.5f}, {x, 0.0f}, {70.0f, kTopHeight});
        to.SetPivot({0.0f, 0.5f});
        AddText(to, "到", 30.0f, TextAnchor::MiddleCenter, colour::kDimText);
        x += 70.0f;
        TextInput& end = AddInput(top, "EndLevelID", {0.0f, 0.5f}, {x, 0.0f}, {150.0f, 64.0f}, {}, layer, {});
        end.GetObject().SetPivot({0.0f, 0.5f});
        // The field's width of 150 plus the gap of 14 that the button lambda adds after a button.
        x += 164.0f;
        layer->_startInput = Handle<TextInput>(&start);
        layer->_endInput = Handle<TextInput>(&end);
    }
    button("AutoCapture", challenge ? "截图本副本" : "批量截图", 190.0f, colour::kChosen,
           [layer] { layer->AutoCaptureAction(); });

    Object& strip = Place(root, "Pages", {0.5f, 1.0f}, {0.0f, -kTopHeight}, {0.0f, kStripHeight});
    strip.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    PaintPanel(strip, colour::kPanel, kFillSprite);
    layer->_strip = AddScroll(strip, "Viewport", true, 4.0f);
    layer->_toggleGroup = Handle<ToggleGroup>(&strip.Add<ToggleGroup>());

    Object& tables = Fill(root, "Tables");
    // The grid's top lies 96 + 88 + 12 = 196 below the screen's top; the other sides keep a margin
    // of 12.
    tables.SetOffsetMax({-12.0f, -kTopHeight - kStripHeight - 12.0f});
    tables.SetOffsetMin({12.0f, 12.0f});
    PaintPanel(tables, colour::kPanel);
    layer->_tableGroup = Handle<Object>(&tables);
}

namespace {

const SceneRegistrar kMainLevelList(LevelListScene::kMainScene, &LevelListScene::BuildMain);
const SceneRegistrar kChallengeLevelList(LevelListScene::kChallengeScene, &LevelListScene::BuildChallenge);
const tools::TestHubEntryRegistrar kMainEntry({"关卡编辑", "主线关卡", 10, LevelListScene::kMainScene, {}, {}});
const tools::TestHubEntryRegistrar kChallengeEntry(
    {"关卡编辑", "副本关卡", 11, LevelListScene::kChallengeScene, {}, {}});
// The broken room's log board has no list: the hub opens it in the editor, whose Back comes back to the hub.
const tools::TestHubEntryRegistrar kBrokenRoomEntry({"关卡编辑", "卖惨关卡", 12, LevelListScene::kEditorScene, {}, [] {
                                                         // The store is asked for the record when this
                                                         // callback runs, not while the static entry is being
                                                         // constructed.
                                                         OpenToolScene(LevelListScene::kEditorScene,
                                                                       Store().GetBrokenRoomLevelCfg());
                                                     }});

}  // namespace
}  // namespace lb::LevelEditor
