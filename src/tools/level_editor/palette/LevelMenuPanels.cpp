// The palette's rows under the options: the chosen kind's levels, colours, directions and typed count, its
// drop-point lists, and the tutorial's steps.

#include <algorithm>
#include <cmath>

#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "framework/text/VTString.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/model/level/GuideCfg.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/dialogs/ColourCaption.h"
#include "tools/level_editor/palette/LevelMenuLayer.h"
#include "tools/level_editor/records/EditGuideCfg.h"
#include "tools/level_editor/records/EditLevelCfg.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;
using L = LevelMenuLayer;

constexpr float kRowHeight = 52.0f;
constexpr float kInputHeight = 64.0f;
constexpr float kGap = 8.0f;
constexpr float kTitleHeight = 40.0f;
// The step from one column to the next: the button's 134 plus the 8 of kGap. Three buttons start
// at 16, 158 and 300 and the last ends at 434, so a change to the button width or the gap has to
// be carried over here by hand.
constexpr float kColumn = 142.0f;
constexpr float kButtonWidth = 134.0f;

// The order the colour buttons stand in, whatever order the level lists its colours in.
// KindColours filters this list, so it also decides which colour comes first and serves as the
// fallback in TakeKindChoices.
constexpr ElementColor kColourOrder[] = {ElementColor::Red,  ElementColor::Green,  ElementColor::Yellow,
                                         ElementColor::Blue, ElementColor::Purple, ElementColor::Orange};

// None is a choice a kind can offer (Colours::LevelOrNone), so it gets its caption here and the
// other colours go to ColourCaption.
const char* ColourName(ElementColor colour) {
    return colour == ElementColor::None ? "无" : ColourCaption(colour);
}

const char* DirectionName(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return "上";
        case TileDirection::Right:
            return "右";
        case TileDirection::Down:
            return "下";
        case TileDirection::Left:
            return "左";
        default:
            return "无";
    }
}

// Both ends are included: Levels(1, 3) gives levels 1, 2 and 3. A `from` above `to` gives an empty
// list. A kind whose levels have gaps, such as the glass, lists them one by one in the table.
std::vector<ElementLevel> Levels(int from, int to) {
    std::vector<ElementLevel> levels;
    for (int level = from; level <= to; ++level) {
        levels.push_back(static_cast<ElementLevel>(level));
    }
    return levels;
}

bool Has(const std::vector<ElementColor>& colours, ElementColor colour) {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

// Lays rows of buttons, three a row, from the top of an area down.
class Rows {
  public:
    // A Rows lives only while one area is being laid out. The callbacks handed to it outlive it,
    // so they must capture the layer and plain values, not the Rows.
    Rows(Object& area, const Component* owner) : _area(area), _owner(owner) {}

    // A title resets the column without stepping past an unfinished row of buttons, so EndRow has
    // to be called first or the title would land on top of those buttons.
    void Title(const std::string& name, const std::string& caption) {
        Object& o = Place(_area, name, {0.0f, 1.0f}, {16.0f, -_y}, {420.0f, kTitleHeight});
        o.SetPivot({0.0f, 1.0f});
        AddText(o, caption, 26.0f, TextAnchor::MiddleLeft, colour::kMark, true);
        _y += kTitleHeight;
        _column = 0;
    }
    // Places the button in the next free column and leaves the row open, so the depth moves only
    // when a fourth button wraps or EndRow is called. The chosen green wins over the tint passed
    // in.
    Object& Button(const std::string& name, std::string caption, bool chosen, std::function<void()> onClick,
                   glm::vec4 colour = colour::kAction) {
        // The wrap is put off until a button needs it. After three buttons the row is full but
        // still open; the fourth moves the depth from, say, 8 to 68 and starts again at x 16.
        // Wrapping right after the third would make EndRow miss the row it has to close, or leave
        // a blank one.
        if (_column == 3) {
            NewRow();
        }
        Object& b = AddButton(_area, name, std::move(caption), {0.0f, 1.0f},
                              {16.0f + static_cast<float>(_column) * kColumn, -_y}, {kButtonWidth, kRowHeight},
                              chosen ? colour::kChosen : colour, _owner, std::move(onClick), 24.0f);
        b.SetPivot({0.0f, 1.0f});
        ++_column;
        return b;
    }
    // A check takes a whole row, so an open row of buttons is closed first. The listener is added
    // after the toggle has been built with its starting state.
    Toggle& Check(const std::string& name, std::string caption, bool on, std::function<void(bool)> changed) {
        EndRow();
        Toggle& toggle =
            AddToggle(_area, name, std::move(caption), {0.0f, 1.0f}, {16.0f, -_y}, {420.0f, kRowHeight}, on);
        toggle.GetObject().SetPivot({0.0f, 1.0f});
        toggle.OnValueChanged.Add(_owner, std::move(changed));
        _y += kRowHeight + kGap;
        return toggle;
    }
    // The caption runs from 16 to 166 and the field from 170 to 370, on a row of their own. The
    // caption object takes the field's name with "Title" added, so the two can be told apart by
    // name.
    TextInput& Input(const std::string& name, const std::string& caption, std::string text,
                     std::function<void(const std::string&)> onEnd) {
        EndRow();
        Object& title = Place(_area, name + "Title", {0.0f, 1.0f}, {16.0f, -_y}, {150.0f, kInputHeight});
        title.SetPivot({0.0f, 1.0f});
        AddText(title, caption, 26.0f, TextAnchor::MiddleLeft);
        TextInput& input = AddInput(_area, name, {0.0f, 1.0f}, {170.0f, -_y}, {200.0f, kInputHeight}, std::move(text),
                                    _owner, std::move(onEnd));
        input.GetObject().SetPivot({0.0f, 1.0f});
        _y += kInputHeight + kGap;
        return input;
    }
    // Counts side by side, each its name over its number.
    void Counts(const std::string& name, const std::vector<std::string>& texts) {
        // The counts do not wrap: three texts end at 434, the same edge as three buttons, and a
        // fourth would run on to the right. An empty list draws nothing but still takes the height
        // of the row.
        EndRow();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Object& o = Place(_area, name + std::to_string(i), {0.0f, 1.0f},
                              {16.0f + static_cast<float>(i) * kColumn, -_y}, {kButtonWidth, 76.0f});
            o.SetPivot({0.0f, 1.0f});
            AddText(o, texts[i], 24.0f, TextAnchor::MiddleCenter);
        }
        _y += 76.0f + kGap;
    }
    // Closes a row that holds at least one button and does nothing otherwise, so calling it twice
    // adds no blank row.
    void EndRow() {
        if (_column > 0) {
            NewRow();
        }
    }

  private:
    void NewRow() {
        _y += kRowHeight + kGap;
        _column = 0;
    }
    Object& _area;
    const Component* _owner;
    // How far the next row lies below the top of the area. It grows downwards and is negated when
    // an object is placed, as the anchors are at the top and y points up.
    float _y = 8.0f;
    // The next free column, 0 to 3; 3 means a full row that has not been closed yet.
    int _column = 0;
};

}  // namespace

// Looks the kind up in a table built on the first call and not changed afterwards, so the pointer
// stays good and callers need not copy the entry. Null means the kind has no rows of its own,
// which callers must test for.
const L::KindMenu* LevelMenuLayer::KindMenuOf(ElementType type) {
    using E = ElementType;
    using C = Colours;
    using P = PointList;
    // The values follow the order of KindMenu's fields. The crystal ball's entry, for example,
    // reads: no levels, the level's colours, no directions, a count from 4 to 11, and target
    // lists. Trailing fields left out keep their defaults, and a capacityHigh of 0 means no typed
    // count.
    static const std::vector<KindMenu> kKinds = {
        {E::Book, Levels(1, 5)},
        {E::Statue, Levels(1, 3)},
        {E::RingBox_1, Levels(1, 4)},
        {E::Cookie, Levels(1, 3)},
        {E::ColoredBox, Levels(1, 3), C::Level},
        {E::CatHouse, Levels(1, 4)},
        {E::Buttons, Levels(1, 3)},
        {E::CarpetRoll, Levels(1, 3), C::None, true},
        {E::Pinata, Levels(1, 3), C::None, false, 0, 0, P::Targets},
        {E::Juicer, Levels(1, 3), C::None, false, 0, 0, P::Juicer},
        {E::Candle, Levels(1, 2), C::RedYellow},
        {E::Jigsaw, Levels(1, 5)},
        {E::Hydrangea, Levels(1, 4)},
        {E::JamJar, Levels(1, 3)},
        {E::Poker, Levels(1, 5), C::None, false, 0, 0, P::Targets},
        {E::CakeBox, Levels(1, 4), C::None, false, 0, 0, P::CakeBox},
        {E::Chick, Levels(1, 3)},
        {E::Lollipop, Levels(1, 4)},
        {E::Glass, {ElementLevel::Lv4, ElementLevel::Lv6, ElementLevel::Lv8}},
        {E::CrystalBall, {}, C::Level, false, 4, 11, P::Targets},
        {E::Safe, {}, C::None, false, 1, 9, P::Targets},
        {E::Jar, {}, C::LevelOrNone},
        {E::Billiards, {}, C::Billiards, false, 1, 9},
        {E::YoYo, {}, C::Level},
        {E::FireTruck, {}, C::None, true},
    };
    for (const KindMenu& kind : kKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

std::string LevelMenuLayer::MaskBoosterName(int booster) {
    switch (static_cast<BoosterType>(booster)) {
        case BoosterType::Hammer:
            return "小锤";
        case BoosterType::HammerCross:
            return "大锤";
        case BoosterType::Shuffle:
            return "重排";
        default:
            return "无";  // none, and any number that is not one of the three
    }
}

// The level is asked each time instead of the page being kept, so the drop points and jigsaw
// counts follow the page being edited at that moment. Null without a level.
std::shared_ptr<EditTilePageCfg> LevelMenuLayer::Page() const {
    return _level ? _level->CurrentEditTilePageCfg() : nullptr;
}

// An option tied to no colour is always offered, and without a level there is nothing to filter
// by, so all of them are.
bool LevelMenuLayer::Offered(const Option& option) const {
    return !option.levelColour || !_level || Has(_level->ElementColors(), *option.levelColour);
}

// The colours a kind offers, in button order. For Colours::Level, a level listing blue and then
// red gives red, blue, because kColourOrder is walked and not the level's list. The first entry
// matters: TakeKindChoices falls back to it.
std::vector<ElementColor> LevelMenuLayer::KindColours(const KindMenu& kind) const {
    std::vector<ElementColor> colours;
    // Gives the reference below something to bind to when there is no level. Its contents are not
    // looked at then, as the loop tests for the level first.
    const std::vector<ElementColor> none;
    const std::vector<ElementColor>& level = _level ? _level->ElementColors() : none;
    switch (kind.colours) {
        case Colours::None:
            break;
        case Colours::LevelOrNone:
            // None goes in before the level's colours, which makes it the fallback for such a
            // kind.
            colours.push_back(ElementColor::None);
            [[fallthrough]];
        case Colours::Level:
            for (ElementColor colour : kColourOrder) {
                // Without a level all six colours are offered.
                if (!_level || Has(level, colour)) {
                    colours.push_back(colour);
                }
            }
            break;
        case Colours::Billiards:
            // Random is added unconditionally, so this list is not empty even without a level.
            // Unlike the case above, no level here means Random alone and not all six.
            colours.push_back(ElementColor::Random);
            for (ElementColor colour : kColourOrder) {
                if (_level && Has(_level->BilliardsColors(), colour)) {
                    colours.push_back(colour);
                }
            }
            break;
        case Colours::RedYellow:
            colours = {ElementColor::Red, ElementColor::Yellow};
            break;
    }
    return colours;
}

// Sets the current level, colour, direction and count for the chosen kind, starting from what was
// last chosen for it and correcting what the kind or the level does not offer. It neither redraws
// nor writes the kept choices; the caller shows the rows afterwards.
void LevelMenuLayer::TakeKindChoices() {
    const KindMenu* kind = KindMenuOf(ElementTypeValue);
    // ElementTypeValue can still name a kind while another main menu is open; the shared values,
    // such as DirectionValue, are left alone then.
    if (!kind || (MainMenu != MainMenuTag::Element1 && MainMenu != MainMenuTag::Element2)) {
        return;
    }
    const ElementType type = kind->type;
    if (!kind->levels.empty()) {
        auto kept = _kindLevels.find(type);
        // A kind with no kept level carries on with the current one if it has it. Coming from a
        // statue at level 3 to the glass, which has 4, 6 and 8, gives 4.
        ElementLevel level = kept != _kindLevels.end() ? kept->second : ElementLevelValue;
        if (std::find(kind->levels.begin(), kind->levels.end(), level) == kind->levels.end()) {
            level = kind->levels.front();
        }
        ElementLevelValue = level;
    }
    const std::vector<ElementColor> colours = KindColours(*kind);
    if (kind->colours != Colours::None) {
        auto kept = _kindColours.find(type);
        ElementColor colour = kept != _kindColours.end() ? kept->second : ElementColorValue;
        // The level's colours may have changed since the colour was kept. With green kept and a
        // level that now has red and blue, red is used; green stays in the map and returns once
        // the level has it again.
        if (!Has(colours, colour)) {
            // The list is empty when the level has none of the six colours. The current colour
            // stays then, since front() must not be called on an empty list.
            colour = colours.empty() ? ElementColorValue : colours.front();
        }
        ElementColorValue = colour;
    }
    if (kind->directions) {
        // With nothing kept, the direction in hand carries over to the new kind.
        if (auto kept = _kindDirections.find(type); kept != _kindDirections.end()) {
            DirectionValue = kept->second;
        }
    }
    if (kind->capacityHigh > 0) {
        auto kept = _kindCapacities.find(type);
        // The starting count when none has been kept: 1 for billiards, 4 for the others, which is
        // also the lowest the crystal ball allows.
        const int fallback = type == ElementType::Billiards ? 1 : 4;
        // SetKindCapacity stores its number unchecked, so the range is applied here: a kept 20
        // becomes 9 for the safe, whose range is 1 to 9.
        Capacity =
            std::clamp(kept != _kindCapacities.end() ? kept->second : fallback, kind->capacityLow, kind->capacityHigh);
    }
}

// Sets the level in hand and remembers it for this kind, then rebuilds the rows so that the green
// moves to the new button. The kind's table is consulted only when the choice is taken again in
// TakeKindChoices.
void LevelMenuLayer::ChooseLevel(ElementLevel level) {
    ElementLevelValue = level;
    _kindLevels[ElementTypeValue] = level;
    ShowSubMenu();
}

void LevelMenuLayer::ChooseColour(ElementColor colour) {
    ElementColorValue = colour;
    _kindColours[ElementTypeValue] = colour;
    ShowSubMenu();
}

void LevelMenuLayer::ChooseDirection(TileDirection direction) {
    DirectionValue = direction;
    _kindDirections[ElementTypeValue] = direction;
    ShowSubMenu();
}

// Keeps the clamped number and not the typed one: 12 for the safe is stored as 9, and the redraw
// writes 9 back into the field. A kind without a count ignores the call.
void LevelMenuLayer::SetCapacity(int capacity) {
    const KindMenu* kind = KindMenuOf(ElementTypeValue);
    if (!kind || kind->capacityHigh <= 0) {
        return;
    }
    Capacity = std::clamp(capacity, kind->capacityLow, kind->capacityHigh);
    _kindCapacities[ElementTypeValue] = Capacity;
    ShowSubMenu();
}

// If the chosen option has lost its colour, the main menu is chosen anew; otherwise the options
// are laid out again and the choice stays. Either way the listener is told last, after the choices
// have settled.
void LevelMenuLayer::UpdateElementColor() {
    bool chosenLeft = false;
    for (const Menu& menu : Menus()) {
        if (menu.tag != MainMenu) {
            continue;
        }
        for (const Option& option : menu.options) {
            // An option is known by its caption alone, so captions must be unique within a menu.
            if (option.caption == _chosenOption && !Offered(option)) {
                chosenLeft = true;
            }
        }
    }
    if (chosenLeft) {
        ChooseMainMenu(MainMenu);
    } else {
        ShowOptions();
        // Comes before the rows are shown so that they mark the colour that replaced one the level
        // no longer has.
        TakeKindChoices();
        ShowSubMenu();
        MarkChosen();
    }
    if (OnUpdateElementColor) {
        OnUpdateElementColor();
    }
}

// The rows under the options

void LevelMenuLayer::ShowSubMenu() {
    // The rows are thrown away and built afresh from the members on each call, so a method that
    // changes a shown value sets the member and then calls this. Nothing may be held on to from
    // the old rows, not even the button whose click led here.
    if (Object* old = _subMenu.Get()) {
        old->Destroy();
    }
    // Cleared before the early return below, so that the handle does not go on naming the
    // destroyed frame when there is no right panel.
    _subMenu = {};
    Object* right = _right.Get();
    if (!right) {
        return;
    }
    Object& frame = right->AddChild("SubMenu");
    frame.EnsureRect();
    frame.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    frame.SetOffsetMin({0.0f, 0.0f});
    // The frame fills the panel and only its top edge is lowered: with _optionsBottom at 300 the
    // rows get everything from 300 below the panel's top down to its foot.
    frame.SetOffsetMax({0.0f, -_optionsBottom});
    _subMenu = Handle<Object>(&frame);
    // A long list of drop points or steps scrolls within the room left under the options, and opens on the
    // chosen one.
    const Scroll scroll = AddScroll(frame, "View", false, 0.0f);
    Object& area = *scroll.content;
    LaySubMenu(area);
    float extent = 0.0f;
    // The scroll's content must be as tall as its lowest row. Rows gives its objects a top-left
    // pivot, so a row's foot is its depth plus its height: a button at y -68 and 52 high ends at
    // 120, and with the gap the content is 128 high.
    for (std::size_t i = 0; i < area.ChildCount(); ++i) {
        const Object& row = area.Child(i);
        extent = std::max(extent, -row.AnchoredPosition().y + row.SizeDelta().y);
    }
    area.SetSizeDelta({0.0f, extent + kGap});
    std::string chosen;
    // These names must match the ones ShowGuideMenu and ShowKindMenu give their buttons. If they
    // differ, or the chosen list is not on show, Find gives nothing and the view is not moved.
    if (MainMenu == MainMenuTag::Guide && _guideStep) {
        chosen = "Step" + std::to_string(_guideStep->StepID);
    } else if (_selectedTargetPoint) {
        chosen = "Points" + std::to_string(*_selectedTargetPoint);
    }
    if (const Object* button = chosen.empty() ? nullptr : area.Find(chosen)) {
        CentreOn(scroll, -button->AnchoredPosition().y, button->SizeDelta().y);
    }
}

// Picks the one set of rows that fits the main menu. Menus without rows of their own leave the
// area empty.
void LevelMenuLayer::LaySubMenu(Object& area) {
    if (MainMenu == MainMenuTag::Guide) {
        ShowGuideMenu(area);
        return;
    }
    if (MainMenu == MainMenuTag::Special && Special == SpecialTag::Jigsaw) {
        Rows rows(area, this);
        rows.Counts("JigsawPieces", JigsawInfoTexts());
        return;
    }
    if (MainMenu == MainMenuTag::Special && Special == SpecialTag::Gravity) {
        // Whether a touch sets the gravity down the flow, to the edge or the first gap, or on its cell only.
        Rows rows(area, this);
        // The check already shows its new state, so only the member is set and nothing is rebuilt.
        // SetGravityContinuous is for changes made elsewhere, where the check has to follow.
        rows.Check("GravityContinuous", "连续重力", GravityContinuous, [this](bool on) { GravityContinuous = on; });
        return;
    }
    if (MainMenu != MainMenuTag::Element1 && MainMenu != MainMenuTag::Element2) {
        return;
    }
    if (const KindMenu* kind = KindMenuOf(ElementTypeValue)) {
        ShowKindMenu(area, *kind);
    }
}

void LevelMenuLayer::ShowKindMenu(Object& area, const KindMenu& kind) {
    Rows rows(area, this);
    // The poker has target lists as well; they are hidden while a tap on one opens its deck
    // editor.
    const bool pointsShown = kind.points != PointList::None && !EditPokerRule;
    // While the drop points or a yo-yo's path are edited the kind's own menus step aside, as its pieces are
    // chosen, not placed.
    const bool choosing = (_targetPointMode && pointsShown) || (kind.type == ElementType::YoYo && EditYoYo);
    if (!choosing) {
        if (!kind.levels.empty()) {
            rows.Title("LevelTitle", "等级");
            for (ElementLevel level : kind.levels) {
                rows.Button("Level" + std::to_string(static_cast<int>(level)), std::to_string(static_cast<int>(level)),
                            level == ElementLevelValue, [this, level] { ChooseLevel(level); });
            }
            rows.EndRow();
        }
        // Empty for a kind without colours, which then gets no title either.
        const std::vector<ElementColor> colours = KindColours(kind);
        if (!colours.empty()) {
            rows.Title("ColourTitle", "颜色");
            for (ElementColor colour : colours) {
                rows.Button("Colour" + std::to_string(static_cast<int>(colour)), ColourName(colour),
                            colour == ElementColorValue, [this, colour] { ChooseColour(colour); });
            }
            rows.EndRow();
        }
        if (kind.directions) {
            rows.Title("DirectionTitle", "方向");
            for (TileDirection direction :
                 {TileDirection::Up, TileDirection::Right, TileDirection::Down, TileDirection::Left}) {
                rows.Button("Direction" + std::to_string(static_cast<int>(direction)), DirectionName(direction),
                            direction == DirectionValue, [this, direction] { ChooseDirection(direction); });
            }
            rows.EndRow();
        }
        if (kind.capacityHigh > 0) {
            rows.Input("Capacity",
                       "数量(" + std::to_string(kind.capacityLow) + "-" + std::to_string(kind.capacityHigh) + ")",
                       std::to_string(Capacity),
                       [this](const std::string& text) { SetCapacity(VTString::IntValue(text, 0)); });
        }
    }
    if (kind.type == ElementType::Jigsaw) {
        rows.Counts("JigsawPieces", JigsawInfoTexts());
    }
    if (kind.type == ElementType::YoYo && EditYoYo) {
        // The counts stand on the board at their turning points.
        const bool counts = Action == LevelMenuTag::ActionTag::Editer;
        rows.Title("YoYoTitle", !_yoyo ? (counts ? "点一个溜溜球，输入各落点数量" : "点一个溜溜球，再点它的落点")
                                : counts ? "在棋盘上输入各落点数量(1-99)"
                                         : "溜溜球落点");
    }
    if (!pointsShown) {
        return;
    }
    rows.Title("PointsTitle", kind.points == PointList::Targets ? "目标点" : "掉落点");
    // One button both starts and ends the mode. The new state is worked out when it is clicked,
    // not when the row is laid.
    rows.Button("EditPoints", _targetPointMode ? "结束编辑" : "编辑", _targetPointMode,
                [this] { SetTargetPointMode(!_targetPointMode); });
    rows.EndRow();
    if (!_targetPointMode) {
        return;
    }
    if (kind.points == PointList::Targets) {
        rows.Button("AddPoints", "新建", false, [this] { AddTargetPointCfg(); });
        // Copying and deleting work on the chosen list and do nothing while none is chosen.
        rows.Button("CopyPoints", "复制", false, [this] { CopyTargetPointCfg(); });
        rows.Button(
            "DeletePoints", "删除", false, [this] { DeleteTargetPointCfg(); }, colour::kWarning);
        rows.EndRow();
        if (auto page = Page()) {
            // The page keeps its lists by kind and then by number; a kind without any yet has no
            // entry, so it is looked up without creating one.
            if (auto lists = page->TargetPointCfgs.find(ElementTypeValue); lists != page->TargetPointCfgs.end()) {
                for (const auto& [id, list] : lists->second) {
                    // A plain copy for the callback to capture, as C++ before C++20 does not let a
                    // lambda capture a structured binding. It also keeps the callback from
                    // referring into the page's map, whose lists can be deleted.
                    const int number = id;
                    const bool chosen = _selectedTargetPoint && *_selectedTargetPoint == number;
                    rows.Button("Points" + std::to_string(number), "落点" + std::to_string(number), chosen,
                                [this, number, chosen] {
                                    // Clicking the list already chosen lets go of it.
                                    SelectedTargetPointCfg(chosen ? std::nullopt : std::optional<int>(number));
                                });
                }
            }
        }
        return;
    }
    // A juicer's lists: its level's default, then its own; a cake box's: the level's defaults, then its own.
    const std::vector<std::string> indices = kind.points == PointList::Juicer
                                                 ? std::vector<std::string>{"默认", "1", "2", "3"}
                                                 : std::vector<std::string>{"默认盒", "默认卷", "盒", "卷"};
    // The position in the list is the value TargetPointIndex takes, so reordering the captions
    // would change which list is edited. For the cake box 0 and 1 are the level's defaults and 2
    // and 3 its own. The fourth button wraps to a second row.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int index = static_cast<int>(i);
        rows.Button("PointIndex" + std::to_string(index), indices[i], index == TargetPointIndex, [this, index] {
            TargetPointIndex = index;
            ShowSubMenu();
            if (OnTargetPointIndexChanged) {
                OnTargetPointIndexChanged();
            }
        });
    }
}

// Drop points

std::vector<std::string> LevelMenuLayer::JigsawInfoTexts() const {
    auto page = Page();
    // Without a page there are no texts, and Counts draws nothing.
    if (!page) {
        return {};
    }
    return {"所需图块\n" + std::to_string(page->GetTotalJigsawPieces()),
            "棋盘图块\n" + std::to_string(page->GetElementJigsawPieces()),
            "入口图块\n" + std::to_string(page->GetCreateJigsawPieces())};
}

void LevelMenuLayer::UpdateJigsawInfo() {
    // Rebuilds the rows only while the counts are on show. The test mirrors the jigsaw branches of
    // LaySubMenu and ShowKindMenu and has to change along with them.
    const bool shown = (MainMenu == MainMenuTag::Special && Special == SpecialTag::Jigsaw) ||
                       ((MainMenu == MainMenuTag::Element1 || MainMenu == MainMenuTag::Element2) &&
                        ElementTypeValue == ElementType::Jigsaw);
    if (shown) {
        ShowSubMenu();
    }
}

// Null lets go of the yo-yo. The rows only ask whether there is one, to choose the title's
// wording.
void LevelMenuLayer::ShowYoYoCounts(std::shared_ptr<EditElementCfg> yoyo) {
    _yoyo = std::move(yoyo);
    ShowSubMenu();
}

// Turning the mode on or off starts over with no list chosen and the default index. Only
// OnEditModeChanged is raised for this, not the events for the selection or the index, so its
// listener must take those resets into account.
void LevelMenuLayer::SetTargetPointMode(bool on) {
    _targetPointMode = on;
    _selectedTargetPoint.reset();
    TargetPointIndex = 0;
    ShowSubMenu();
    if (OnEditModeChanged) {
        OnEditModeChanged();
    }
}

void LevelMenuLayer::MarkTargetPointCfg(std::optional<int> id) {
    _selectedTargetPoint = id;
    ShowSubMenu();
}

void LevelMenuLayer::SelectedTargetPointCfg(std::optional<int> id) {
    // The choice is stored and shown before the event, so a listener that reads
    // SelectedTargetPoint gets the new one.
    MarkTargetPointCfg(id);
    if (OnSelectedTargetPointCfg) {
        OnSelectedTargetPointCfg(id);
    }
}

void LevelMenuLayer::AddTargetPointCfg() {
    if (auto page = Page()) {
        // The page may return no list; the current choice is then left as it was. A new list
        // becomes the chosen one at once.
        if (TargetPointCfg* list = page->CreateTargetPointCfg(ElementTypeValue, nullptr)) {
            SelectedTargetPointCfg(list->ID);
        }
    }
}

void LevelMenuLayer::CopyTargetPointCfg() {
    auto page = Page();
    if (!page || !_selectedTargetPoint) {
        return;
    }
    const TargetPointCfg* source = page->GetEditTargetPointCfg(ElementTypeValue, *_selectedTargetPoint);
    if (!source) {
        return;
    }
    const TargetPointCfg copy = *source;  // the new list may move the one it copies
    if (TargetPointCfg* list = page->CreateTargetPointCfg(ElementTypeValue, &copy)) {
        // The copy is chosen under its own number, so further edits go to it and not to its
        // source.
        SelectedTargetPointCfg(list->ID);
    }
}

void LevelMenuLayer::DeleteTargetPointCfg() {
    auto page = Page();
    if (!page || !_selectedTargetPoint) {
        return;
    }
    if (const TargetPointCfg* list = page->GetEditTargetPointCfg(ElementTypeValue, *_selectedTargetPoint)) {
        page->DeleteTargetPointCfg(ElementTypeValue, list);
    }
    // The choice is dropped even when the page no longer has the list, so that no number without a
    // list stays chosen.
    SelectedTargetPointCfg(std::nullopt);
}

// The tutorial's steps

void LevelMenuLayer::ReloadGuideStepCfgButtons() {
    // Lets go of the old step first, so that a level without a tutorial or without a step 1 ends
    // with none chosen. When there is a step 1 the listener is told twice, first of none and then
    // of that step.
    SelectedGuideStepCfg(nullptr);
    if (!_level) {
        return;
    }
    if (auto guide = _level->EditGuide()) {
        if (EditGuideStepCfgPtr first = guide->GetEditGuideStepCfg(1)) {
            SelectedGuideStepCfg(first);
        }
    }
}

void LevelMenuLayer::SelectedGuideStepCfg(const std::shared_ptr<EditGuideStepCfg>& step) {
    _guideStep = step;
    // The steps are drawn only under the guide menu; under another menu the choice changes without
    // a redraw, but the listener is still told.
    if (MainMenu == MainMenuTag::Guide) {
        ShowSubMenu();
    }
    if (OnSelectedGuideStepCfg) {
        OnSelectedGuideStepCfg(step);
    }
}

void LevelMenuLayer::AddGuideStepCfg() {
    if (_level) {
        SelectedGuideStepCfg(_level->AddGuideStepCfg());
    }
}

void LevelMenuLayer::DeleteGuideStepCfg() {
    if (!_level || !_guideStep) {
        return;
    }
    // A second owner that keeps the step alive until the method ends, past the point where
    // _guideStep is cleared.
    const std::shared_ptr<EditGuideStepCfg> step = _guideStep;
    _level->DeleteGuideStepCfg(step.get());
    SelectedGuideStepCfg(nullptr);
}

void LevelMenuLayer::SetMaskBooster() {
    if (!_guideStep) {
        return;
    }
    BoosterType next = BoosterType::None;
    // Each click moves one on: none, Hammer, HammerCross, Shuffle and back to none, so four clicks
    // come full circle.
    switch (static_cast<BoosterType>(_guideStep->MaskBooster)) {
        case BoosterType::None:
            next = BoosterType::Hammer;
            break;
        case BoosterType::Hammer:
            next = BoosterType::HammerCross;
            break;
        case BoosterType::HammerCross:
            next = BoosterType::Shuffle;
            break;
        default:
            break;  // the last, and any other number, go back to none
    }
    _guideStep->SetMaskBooster(next);
    ShowSubMenu();
}

std::string LevelMenuLayer::MaskBoosterText() const {
    // Without a step the number 0 is looked up in its place.
    return "遮罩道具: " + MaskBoosterName(_guideStep ? _guideStep->MaskBooster : 0);
}

void LevelMenuLayer::SetMaskGoal(bool on) {
    // No redraw is needed, as the check already shows its state. ShowGuideMenu switches the check
    // off while no step is chosen.
    if (_guideStep) {
        _guideStep->SetMaskGoal(on);
    }
}

void LevelMenuLayer::SetContentPosX(const std::string& text) {
    if (_guideStep) {
        _guideStep->SetContentPosX(VTString::IntValue(text, 0));
    }
    // Redrawn even without a step, so that the field shows what is stored and not what was typed.
    // X is stored as typed, while Y is held to a range.
    ShowSubMenu();
}

void LevelMenuLayer::SetContentPosY(const std::string& text) {
    if (_guideStep) {
        // The limits are floats and std::clamp takes a single type, so the typed number is made a
        // float first. The result is cut towards zero when stored: a limit of 300.5 would be kept
        // as 300.
        const float y = std::clamp(static_cast<float>(VTString::IntValue(text, 0)), GuideStepCfg::MinContentPositionY,
                                   GuideStepCfg::MaxContentPositionY);
        _guideStep->SetContentPosY(static_cast<int>(std::trunc(y)));
    }
    ShowSubMenu();
}

void LevelMenuLayer::ShowGuideMenu(Object& area) {
    Rows rows(area, this);
    rows.Button("AddStep", "添加步骤", false, [this] { AddGuideStepCfg(); });
    rows.Button(
        "DeleteStep", "删除步骤", false, [this] { DeleteGuideStepCfg(); }, colour::kWarning);
    rows.EndRow();
    rows.Title("StepsTitle", "步骤");
    if (_level) {
        if (auto guide = _level->EditGuide()) {
            for (const auto& [number, step] : guide->GuideStepCfgs) {
                // The guide's map holds its steps by their base type; one that is not an editor's
                // step gets no button.
                EditGuideStepCfgPtr edit = std::dynamic_pointer_cast<EditGuideStepCfg>(step);
                if (!edit) {
                    continue;
                }
                // Compares the step objects themselves, so a new step that takes over an old
                // number does not count as chosen.
                const bool chosen = edit == _guideStep;
                // Named by StepID and not by the map's key, because ShowSubMenu looks for that
                // name to scroll to the chosen step.
                rows.Button("Step" + std::to_string(edit->StepID), VTString::ToString(edit->StepID), chosen,
                            [this, edit, chosen] { SelectedGuideStepCfg(chosen ? nullptr : edit); });
            }
        }
    }
    rows.EndRow();
    rows.Check("MaskTiles", "遮罩格子", MaskTileFlag, [this](bool on) { SetMaskTileFlag(on); });
    rows.Check("TouchTiles", "点击格子", TouchTileFlag, [this](bool on) { SetTouchTileFlag(on); });
    // The check shows the chosen step's own setting, so it reads off and takes no clicks while
    // there is none.
    Toggle& goals = rows.Check("MaskGoalButton", "遮罩目标", _guideStep && _guideStep->MaskGoals,
                               [this](bool on) { SetMaskGoal(on); });
    goals.SetInteractable(_guideStep != nullptr);
    Object& booster = rows.Button("MaskBoosterButton", MaskBoosterText(), false, [this] { SetMaskBooster(); });
    // Widened to two columns: 268 + 142 - 134 = 276, from 16 to 292. Rows still counts it as one
    // column, so the row is ended right after it, or the next button would lie over its right
    // half.
    booster.SetSizeDelta({kButtonWidth * 2.0f + kColumn - kButtonWidth, kRowHeight});
    rows.EndRow();
    // The position is shown as whole numbers, and the fields stay empty without a step.
    const std::string x = _guideStep ? VTString::ToString(static_cast<int>(_guideStep->ContentPosition.x)) : "";
    const std::string y = _guideStep ? VTString::ToString(static_cast<int>(_guideStep->ContentPosition.y)) : "";
    TextInput& xInput =
        rows.Input("ContentPosXInput", "内容X", x, [this](const std::string& text) { SetContentPosX(text); });
    TextInput& yInput =
        rows.Input("ContentPosYInput", "内容Y", y, [this](const std::string& text) { SetContentPosY(text); });
    if (!_guideStep) {
        // Without a step the fields take no edits.
        xInput.SetEnabled(false);
        yInput.SetEnabled(false);
    }
}

}  // namespace lb::LevelEditor
