/*
 * Builds the three option dialogs as trees of buttons and inputs that are thrown away and rebuilt
 * after a change, so no toggle is updated in place. Open creates an object with its own canvas,
 * fills in the dialog's fields and calls Build last, because Build reads them. A handler changes a
 * record, or for the skirt a choice held in the dialog, and then calls Reload, which destroys the
 * tree under _content and runs Build again. BuildFrame must therefore run in each Build, since it
 * sets _content. Close runs the opener's callback while the dialog still exists.
 */
#include "tools/level_editor/dialogs/ElementOptionAlerts.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/dialogs/ColourCaption.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;
using B = BlindsElementType;

// The order carries meaning. BlindsKinds pairs index i with the blinds values 1 + i and 7 + i,
// while BlindsColour gets the colour back from the value alone, so a reordered list would put the
// wrong captions on the toggles.
constexpr ElementColor kColours[] = {ElementColor::Red,  ElementColor::Green,  ElementColor::Yellow,
                                     ElementColor::Blue, ElementColor::Purple, ElementColor::Orange};

// The name is an owned string because the coloured box captions are joined at run time.
struct BlindsKind {
    BlindsElementType type;
    std::string name;
};

// The eighteen kinds in menu order, built on the first call and shared afterwards. Build relies on
// every kind that ShownTypes returns being found here.
const std::vector<BlindsKind>& BlindsKinds() {
    static const std::vector<BlindsKind> kinds = [] {
        std::vector<BlindsKind> all;
        // Index 3 gives value 4 with the blue caption.
        for (int i = 0; i < 6; ++i) {
            all.push_back({static_cast<B>(1 + i), std::string(ColourCaption(kColours[i]))});
        }
        // Index 3 gives value 10 here, which BlindsColour also resolves to blue: (10 - 1) % 6 + 1
        // = 4.
        for (int i = 0; i < 6; ++i) {
            all.push_back({static_cast<B>(7 + i), std::string("彩盒") + ColourCaption(kColours[i])});
        }
        // BlindsColour looks only at the number, so these kinds are offered whatever the level's
        // colours as long as their values stay outside 1 to 12.
        for (const auto& [type, name] :
             {std::pair{B::Book, "书"}, std::pair{B::Cookie, "饼干"}, std::pair{B::Billiards, "台球"},
              std::pair{B::Jar, "罐子"}, std::pair{B::Chick, "小鸡"}, std::pair{B::Lollipop, "棒棒糖"}}) {
            all.push_back({type, name});
        }
        return all;
    }();
    return kinds;
}

// The colour a coloured kind collects: Normal_1 and ColoredBox_1 red ... Normal_6 and ColoredBox_6 orange.
ElementColor BlindsColour(BlindsElementType type) {
    // Value 9 gives (9 - 1) % 6 + 1 = 3, yellow, the same as value 3. Outside 1 to 12 the answer
    // is None, which ShownTypes takes as needing no colour.
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 12 ? static_cast<ElementColor>((value - 1) % 6 + 1) : ElementColor::None;
}

// Anchor and pivot both sit at the top left, so the offset is the text's own top left corner and a
// negative y moves it down from the parent's top edge.
Object& Caption(Object& parent, const std::string& name, std::string text, glm::vec2 at, glm::vec2 size,
                float textSize = 30.0f, glm::vec4 tint = colour::kText) {
    Object& o = Place(parent, name, {0.0f, 1.0f}, at, size);
    o.SetPivot({0.0f, 1.0f});
    AddText(o, std::move(text), textSize, TextAnchor::MiddleLeft, tint, true);
    return o;
}

}  // namespace

// The shared frame

void ElementOptionAlert::Close() {
    // The callback is moved out and the member emptied before the call, so a callback that leads
    // back here, or a second close in the same frame, cannot run it twice. It runs before Destroy
    // so that the opener can still read the dialog, for example through GetElementColors.
    if (_onClose) {
        auto done = std::move(_onClose);
        _onClose = nullptr;
        done();
    }
    // Gone at the end of the frame, after the tap that closed it has returned.
    GetObject().Destroy();
}

Object& ElementOptionAlert::BuildFrame(const char* title, glm::vec2 size) {
    Object& shade = Fill(GetObject(), "Shade");
    PaintPanel(shade, {0.0f, 0.0f, 0.0f, 0.6f}, kFillSprite);
    // The shade is the parent of everything the dialog shows, so this one handle is enough for
    // Reload to remove it all.
    _content = Handle<Object>(&shade);
    Object& panel = Place(shade, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    PaintPanel(panel, colour::kBackdrop);
    // The title stops 260 short of the panel's width to leave room for the close button. On a
    // panel 1100 wide it ends at 870 and the button begins at 920.
    Caption(panel, "Title", title, {30.0f, -20.0f}, {size.x - 260.0f, 60.0f}, 40.0f, colour::kMark);
    Object& close = AddButton(panel, "Close", "关闭", {1.0f, 1.0f}, {-20.0f, -20.0f}, {160.0f, 64.0f}, colour::kWarning,
                              this, [this] { Close(); });
    close.SetPivot({1.0f, 1.0f});
    return panel;
}

void ElementOptionAlert::Reload() {
    // Destroy takes effect at the end of the frame, so the button or input whose handler called
    // this outlives its own callback. Until then the old tree and the new one both hang under the
    // dialog.
    if (Object* old = _content.Get()) {
        old->Destroy();
    }
    _content = {};
    Build();
}

// Blinds

BlindsCollectAlert& BlindsCollectAlert::Open(World& world, EditTilePageCfgPtr page, const lb::TilePos& cell,
                                             std::shared_ptr<EditLevelCfg> level, std::function<void()> onClose) {
    Object& root = world.CreateObject("BlindsCollectAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<BlindsCollectAlert>();
    alert._tilePageCfg = std::move(page);
    alert._cell = cell;
    alert._levelCfg = std::move(level);
    alert._onClose = std::move(onClose);
    alert.Build();
    return alert;
}

// Null is an ordinary answer that each caller handles: the edits do nothing, the count reads 1 and
// no toggle is marked.
BlindsCfg* BlindsCollectAlert::Blinds() const {
    return _tilePageCfg ? _tilePageCfg->GetBlindsCfg(_cell.Row, _cell.Col) : nullptr;
}

// Without a level only the colourless kinds remain. A level with just red and blue offers values
// 1, 4, 7 and 10 plus the colourless ones.
std::vector<BlindsElementType> BlindsCollectAlert::ShownTypes() const {
    std::vector<BlindsElementType> shown;
    for (const BlindsKind& kind : BlindsKinds()) {
        const ElementColor color = BlindsColour(kind.type);
        if (color == ElementColor::None || (_levelCfg && _levelCfg->ContainsColor(color))) {
            shown.push_back(kind.type);
        }
    }
    return shown;
}

// There is a single CollectType, so turning a kind on replaces the previous one. Turning a kind
// off clears the field only when that kind is the one collected, so it cannot wipe another choice.
void BlindsCollectAlert::SetTypeOn(BlindsElementType type, bool on) {
    BlindsCfg* blinds = Blinds();
    if (!blinds) {
        return;
    }
    if (on) {
        blinds->CollectType = type;
    } else if (blinds->CollectType == type) {
        blinds->CollectType = BlindsElementType::None;
    }
    Reload();
}

void BlindsCollectAlert::UpdateCount(const std::string& typed) {
    if (BlindsCfg* blinds = Blinds()) {
        // The reload puts the stored number back into the input, which may differ from the text
        // typed.
        blinds->CollectCount = ReadNumber(typed, 1, kMaxCount);
        Reload();
    }
}

std::string BlindsCollectAlert::CountText() const {
    const BlindsCfg* blinds = Blinds();
    return std::to_string(blinds ? blinds->CollectCount : 1);
}

void BlindsCollectAlert::Build() {
    Object& panel = BuildFrame("百叶窗收集", {1100.0f, 620.0f});
    const BlindsCfg* blinds = Blinds();
    Caption(panel, "TypesTitle", "收集元素", {30.0f, -100.0f}, {400.0f, 50.0f}, 32.0f, colour::kMark);
    Object& menu = Place(panel, "TypesMenu", {0.0f, 1.0f}, {30.0f, -160.0f}, {1040.0f, 290.0f});
    menu.SetPivot({0.0f, 1.0f});
    const std::vector<BlindsElementType> shown = ShownTypes();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const BlindsElementType type = shown[i];
        // The result is used without an end check because every shown type was taken from this
        // same list.
        const auto kind = std::find_if(BlindsKinds().begin(), BlindsKinds().end(),
                                       [type](const BlindsKind& k) { return k.type == type; });
        // The handler captures this value and asks for its opposite. That stays right because
        // SetTypeOn rebuilds the buttons after each change.
        const bool on = blinds && blinds->CollectType == type;
        // Six toggles to a row: index 8 lands in column 2 of row 1, at x 344 and y -72. All
        // eighteen kinds take three rows, 206 high, inside the menu's 290.
        Object& toggle = AddButton(
            menu, "Type" + std::to_string(static_cast<int>(type)), kind->name, {0.0f, 1.0f},
            {static_cast<float>(i % 6) * 172.0f, -static_cast<float>(i / 6) * 72.0f}, {162.0f, 62.0f},
            on ? colour::kChosen : colour::kOff, this, [this, type, on] { SetTypeOn(type, !on); }, 26.0f);
        toggle.SetPivot({0.0f, 1.0f});
    }
    Caption(panel, "CountTitle", "收集数量", {30.0f, -480.0f}, {200.0f, 64.0f}, 32.0f, colour::kMark);
    AddInput(panel, "CountInput", {0.0f, 1.0f}, {250.0f, -480.0f}, {180.0f, 64.0f}, CountText(), this,
             [this](const std::string& typed) { UpdateCount(typed); })
        .GetObject()
        .SetPivot({0.0f, 1.0f});
}

// Billiards

BilliardsColorsAlert& BilliardsColorsAlert::Open(World& world, std::shared_ptr<EditLevelCfg> level,
                                                 std::function<void()> onClose) {
    Object& root = world.CreateObject("BilliardsColorsAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<BilliardsColorsAlert>();
    alert._levelCfg = std::move(level);
    alert._onClose = std::move(onClose);
    alert.Build();
    return alert;
}

// The level must not be null here, nor anywhere else in this dialog; the blinds dialog, in
// contrast, accepts a missing one.
std::vector<ElementColor> BilliardsColorsAlert::ShownColors() const {
    std::vector<ElementColor> shown;
    for (ElementColor color : kColours) {
        if (_levelCfg->ContainsColor(color)) {
            shown.push_back(color);
        }
    }
    return shown;
}

void BilliardsColorsAlert::SetBilliardsColor(ElementColor color) {
    const std::vector<ElementColor>& colors = _levelCfg->BilliardsColors();
    if (std::find(colors.begin(), colors.end(), color) == colors.end()) {
        _levelCfg->AddBilliardsColor(color);
    } else if (colors.size() <= 2) {
        ShowMessage("台球元素颜色", "台球颜色不可少于2种");
    } else {
        _levelCfg->RemoveBilliardsColor(color);
    }
    Reload();
}

void BilliardsColorsAlert::Build() {
    Object& panel = BuildFrame("台球元素颜色", {1100.0f, 360.0f});
    Caption(panel, "Hint", "台球颜色不可少于2种", {30.0f, -100.0f}, {600.0f, 50.0f}, 28.0f, colour::kDimText);
    Object& colors = Place(panel, "Colors", {0.0f, 1.0f}, {30.0f, -180.0f}, {1040.0f, 72.0f});
    colors.SetPivot({0.0f, 1.0f});
    const std::vector<ElementColor>& chosen = _levelCfg->BilliardsColors();
    const std::vector<ElementColor> shown = ShownColors();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const ElementColor color = shown[i];
        const bool on = std::find(chosen.begin(), chosen.end(), color) != chosen.end();
        // One row is enough: the sixth toggle starts at 860 and ends at 1022, within the 1040 of
        // its parent.
        AddButton(colors, "Color" + std::to_string(static_cast<int>(color)), ColourCaption(color), {0.0f, 1.0f},
                  {static_cast<float>(i) * 172.0f, 0.0f}, {162.0f, 64.0f}, on ? colour::kChosen : colour::kOff, this,
                  [this, color] { SetBilliardsColor(color); })
            .SetPivot({0.0f, 1.0f});
    }
}

// Skirts

SkirtColorAlert& SkirtColorAlert::Open(World& world, EditElementCfgPtr skirt, std::shared_ptr<EditLevelCfg> level,
                                       std::function<void()> onClose) {
    Object& root = world.CreateObject("SkirtColorAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<SkirtColorAlert>();
    alert._skirtCfg = std::move(skirt);
    alert._levelCfg = std::move(level);
    alert._onClose = std::move(onClose);
    // A skirt without a colour list reads as an empty one: no group has a colour chosen yet.
    if (alert._skirtCfg) {
        if (const auto& list = alert._skirtCfg->SkirtColors()) {
            // Both lengths bound the copy. A list of three leaves the fourth group at None, and
            // entries past the fourth are ignored.
            for (std::size_t i = 0; i < alert._groups.size() && i < list->size(); ++i) {
                alert._groups[i] = (*list)[i];
            }
        }
    }
    alert.Build();
    return alert;
}

// Changes only the dialog's own array, never the skirt's record. A group outside 0 to 3 is
// ignored. There is no way back to None by tapping: the chosen colour's button just chooses it
// again.
void SkirtColorAlert::SetGroupColor(int group, ElementColor color) {
    if (group < 0 || group >= static_cast<int>(_groups.size())) {
        return;
    }
    _groups[static_cast<std::size_t>(group)] = color;
    Reload();
}

// Gives four colours in group order, never None for an unset group. With the groups None, Blue,
// None, Green and a level whose first colour is yellow, the result is yellow, blue, yellow, green;
// a level with no colours falls back to red.
std::vector<ElementColor> SkirtColorAlert::GetElementColors() const {
    const std::vector<ElementColor>& level = _levelCfg->ElementColors();
    const ElementColor fallback = level.empty() ? ElementColor::Red : level.front();
    std::vector<ElementColor> colors;
    for (ElementColor chosen : _groups) {
        colors.push_back(std::find(std::begin(kColours), std::end(kColours), chosen) != std::end(kColours) ? chosen
                                                                                                           : fallback);
    }
    return colors;
}

void SkirtColorAlert::Build() {
    Object& panel = BuildFrame("衣柜颜色", {1240.0f, 560.0f});
    Object& groups = Place(panel, "ToggleGroups", {0.0f, 1.0f}, {30.0f, -110.0f}, {1180.0f, 400.0f});
    groups.SetPivot({0.0f, 1.0f});
    for (int g = 0; g < static_cast<int>(_groups.size()); ++g) {
        // Object names and captions count from 1, but the handlers below pass the index from 0
        // that SetGroupColor expects.
        Object& group = Place(groups, "Group" + std::to_string(g + 1), {0.0f, 1.0f},
                              {0.0f, -static_cast<float>(g) * 96.0f}, {1180.0f, 80.0f});
        group.SetPivot({0.0f, 1.0f});
        Caption(group, "Label", "颜色" + std::to_string(g + 1), {0.0f, -8.0f}, {130.0f, 64.0f}, 30.0f, colour::kMark);
        float x = 150.0f;
        for (ElementColor color : kColours) {
            if (!_levelCfg->ContainsColor(color)) {
                continue;  // a colour the level lacks is not offered
            }
            const bool on = _groups[static_cast<std::size_t>(g)] == color;
            AddButton(group, "Color" + std::to_string(static_cast<int>(color)), ColourCaption(color), {0.0f, 1.0f},
                      {x, -8.0f}, {150.0f, 64.0f}, on ? colour::kChosen : colour::kOff, this,
                      [this, g, color] { SetGroupColor(g, color); })
                .SetPivot({0.0f, 1.0f});
            // Advances only past a colour that was offered, so the row has no gaps: in a level
            // without green, red stands at 150 and yellow at 314.
            x += 164.0f;
        }
    }
}

}  // namespace lb::LevelEditor
