/*
 * Lets the user choose and edit the rule by which a tile entrance hands out pieces, and, in a
 * second dialog, the rule's list of first pieces. Edits go straight into the rule object; Reload
 * then drops the old panel and Build draws a new one from the data, so the widgets hold nothing
 * that must be kept in step. Opening runs from Open through SelectedGenerator to Reload and Build,
 * with the page, level and entrance stored first. The second dialog edits the same rule, and its
 * closing callback redraws the first.
 */
#include "tools/level_editor/dialogs/TileGeneratorAlert.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/board/EditElementRes.h"
#include "tools/level_editor/dialogs/ColourCaption.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;

// One row of the table that the toggles, row names, icons and level limits are all read from, so a
// new kind needs an entry here to be offered.
struct SpecialKind {
    SpecialElementType type;
    const char* name;
    const char* icon;
    // Upper bound for the typed level; at 1 the kind gets no level field.
    int maxLevel;
};

using S = SpecialElementType;

// The special elements an entrance may bring, with their icons and highest levels.
constexpr SpecialKind kSpecials[] = {
    {S::EffectSingle, "单消", "EditElements-Effect_1", 1},
    {S::EffectRow, "横消", "EditElements-Effect_2", 1},
    {S::EffectCol, "竖消", "EditElements-Effect_3", 1},
    {S::EffectBomb, "炸弹", "EditElements-Effect_4", 1},
    {S::EffectRainbow, "五彩", "EditElements-Effect_5", 1},
    {S::Milkshake, "奶昔", "EditElements-Milkshake", 1},
    {S::RingBox, "戒指盒", "EditElements-RingBox_3", 5},
    {S::Cookie, "饼干", "EditElements-Cookie_1", 3},
    {S::Jar_0, "罐子", "EditElements-Jar_0", 1},
    {S::Jar_1, "红罐", "EditElements-Jar_1", 1},
    {S::Jar_2, "绿罐", "EditElements-Jar_2", 1},
    {S::Jar_3, "黄罐", "EditElements-Jar_3", 1},
    {S::Jar_4, "蓝罐", "EditElements-Jar_4", 1},
    {S::Jar_5, "紫罐", "EditElements-Jar_5", 1},
    {S::Jar_6, "橙罐", "EditElements-Jar_6", 1},
    {S::CarpetRollCol, "地毯竖", "EditElements-CarpetRoll-1_1", 3},
    {S::CarpetRollRow, "地毯横", "EditElements-CarpetRoll-2_1", 3},
    {S::Pinata, "彩罐", "EditElements-Pinata-1", 3},
    {S::IceLock, "冰块", "EditElements-IceLock-2", 2},
    {S::Jigsaw, "拼图块", "EditElements-Jigsaw_2", 2},
    {S::Coins, "金币", "EditElements-Coins", 1},
    {S::Billiards, "台球", "EditElements-Billiards-1", 9},
    {S::Chick, "小鸡", "EditElements-Chick_1", 3},
    {S::Lollipop, "棒棒糖", "EditElements-Lollipop_1", 4},
    {S::Bullion, "金条", "", 1},
    {S::BrokenRoomLog, "木头", "EditElements-BrokenRoomLog", 1},
};

// Linear search by type. The result points into the constant table, so it stays valid for the
// whole run; a type without an entry gives null, and the callers here supply their own fallback.
const SpecialKind* KindOf(SpecialElementType type) {
    for (const SpecialKind& kind : kSpecials) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

// Gives null for an empty name and also while no Assets instance exists, so the dialog can be
// built without loaded art.
SpritePtr Icon(const std::string& name) {
    return name.empty() || !Assets::HasInstance() ? nullptr : Assets::Instance().Atlases().TryFind(name);
}

// A piece's icon; nothing at all where it has none, so that a title beneath shows.
void ShowIcon(Object& parent, const std::string& name, glm::vec2 at, float side) {
    SpritePtr sprite = Icon(name);
    if (!sprite) {
        return;
    }
    // Anchor and pivot are both the parent's top left corner, so `at` is the offset of the icon's
    // own top left corner and y grows more negative downwards. The dialogs place their texts,
    // buttons and fields the same way.
    Object& icon = Place(parent, "Icon", {0.0f, 1.0f}, at, {side, side});
    icon.SetPivot({0.0f, 1.0f});
    auto& image = icon.Add<SpriteImage>();
    image.Shape().preserveAspect = true;
    // The icon may lie on a button, as in the list of first pieces; as a raycast target it would
    // catch the tap meant for that button.
    image.SetRaycastTarget(false);
    image.SetSprite(std::move(sprite));
}

// The fallback names a special the rule holds but the table does not list, so its odds row still
// has a caption.
const char* SpecialName(SpecialElementType type) {
    const SpecialKind* kind = KindOf(type);
    return kind ? kind->name : "特殊";
}

}  // namespace

// `page` must not be null, and `level` must not be null when the page has no rules yet. `tile` may
// be null: rule 0 is then shown and choosing rules assigns nothing to an entrance.
TileGeneratorAlert& TileGeneratorAlert::Open(World& world, std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page,
                                             EditTileCfgPtr tile, std::function<void()> onClose) {
    Object& root = world.CreateObject("TileGeneratorAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<TileGeneratorAlert>();
    alert._levelCfg = std::move(level);
    alert._tilePageCfg = std::move(page);
    alert._tileCfg = std::move(tile);
    alert._onClose = std::move(onClose);
    // A page without rules gets the default one before anything is selected, so there is something
    // to choose.
    if (alert._tilePageCfg->TileGeneratorCfgs.empty()) {
        alert._tilePageCfg->CreateTileGeneratorCfg(LevelConstant::DefaultTileGeneratorID,
                                                   alert._levelCfg->ElementColors());
    }
    // This both chooses and draws. It returns without drawing when the page has no rule of that
    // number, which is why `_chosen` is tested next.
    alert.SelectedGenerator(alert._tileCfg ? alert._tileCfg->TileGeneratorID : 0);
    if (!alert._chosen) {
        // The entrance names a rule the page lacks: the rules and the close button still show, to choose one.
        alert.Reload();
    }
    return alert;
}

// The distance from Jar_0 is taken as the number of the jar's colour, so the jars must follow
// Jar_0 in the same order as the colours are numbered. A distance of 3, for example, asks the
// level for the colour numbered 3. Jar_0 itself gives 0 and counts as colourless. Without a level
// no coloured jar is offered.
bool TileGeneratorAlert::OffersSpecial(SpecialElementType type) const {
    const int jar = static_cast<int>(type) - static_cast<int>(SpecialElementType::Jar_0);
    if (jar < 1 || jar > static_cast<int>(ElementColor::Orange)) {
        return true;  // not a jar of a colour
    }
    return _levelCfg && _levelCfg->ContainsColor(static_cast<ElementColor>(jar));
}

// Returns the lowest free number from 0 upward, so gaps left by deleted rules are filled again:
// with rules 0, 1 and 3 the result is 2.
int TileGeneratorAlert::NextGeneratorID(const EditTilePageCfg& page) {
    int id = 0;
    while (page.TileGeneratorCfgs.count(id)) {
        ++id;
    }
    return id;
}

// Choosing a rule is also what assigns it to the entrance. An unknown number leaves the choice,
// the entrance and the drawn panel as they were.
void TileGeneratorAlert::SelectedGenerator(int generatorID) {
    EditTileGeneratorCfgPtr rule = _tilePageCfg->GetEditTileGeneratorCfg(generatorID);
    if (!rule) {
        return;
    }
    _chosen = rule;
    if (_tileCfg) {
        _tileCfg->SetTileGeneratorID(generatorID);
    }
    Reload();
}

// The new rule starts from the level's colours and is chosen at once, which also gives it to the
// entrance. If the page creates nothing, the present choice stays.
void TileGeneratorAlert::AddGeneratorAction() {
    const int id = NextGeneratorID(*_tilePageCfg);
    if (_tilePageCfg->CreateTileGeneratorCfg(id, _levelCfg->ElementColors())) {
        SelectedGenerator(id);
    }
}

void TileGeneratorAlert::DeleteGeneratorAction() {
    if (!_chosen) {
        return;
    }
    // The default rule has to stay, because it is what the entrance falls back to when another
    // rule is deleted.
    if (_chosen->GeneratorID == LevelConstant::DefaultTileGeneratorID) {
        ShowMessage("错误", "默认规则无法删除！~！~");
        return;
    }
    _tilePageCfg->DeleteTileGeneratorCfg(_chosen->GeneratorID);
    // The dialog lets go of the deleted rule before the default is looked up; selecting the
    // default then moves the entrance over to it and redraws.
    _chosen.reset();
    SelectedGenerator(LevelConstant::DefaultTileGeneratorID);
}

void TileGeneratorAlert::InvisibilityAction() {
    if (_chosen) {
        _chosen->SetInvisibility(!_chosen->Invisibility);
        Reload();
    }
}

// Removal is tested first and does not ask OffersSpecial, so a coloured jar can still be taken out
// after the level has lost its colour. Adding does ask.
void TileGeneratorAlert::ToggleSpecial(SpecialElementType type) {
    if (!_chosen) {
        return;
    }
    if (_chosen->Contains(type)) {
        _chosen->RemoveSpecialElementOdds(type);
    } else if (OffersSpecial(type)) {
        _chosen->AddSpecialElementOdds(type);
    }
    Reload();
}

// Colour odds are relative weights, not percentages, hence the range up to 999; NormalOddsTip
// turns them into shares.
void TileGeneratorAlert::SetNormalOdds(ElementColor color, int odds) {
    if (_chosen) {
        _chosen->SetNormalElementOdds(color, std::clamp(odds, 0, 999));
        Reload();
    }
}

// Special odds are percentages, hence the limit of 100. What they leave over is shared among the
// colours.
void TileGeneratorAlert::SetSpecialOdds(SpecialElementType type, int odds) {
    if (_chosen) {
        _chosen->SetSpecialElementOdds(type, std::clamp(odds, 0, 100));
        Reload();
    }
}

void TileGeneratorAlert::SetSpecialLimit(SpecialElementType type, int limit) {
    if (!_chosen) {
        return;
    }
    // The count and level setters write through this pointer into the chosen rule's own entry. It
    // is null when the rule does not hold the type, and nothing is written then.
    if (SpecialElementOdds* rule = _chosen->GetEditSpecialElementOdds(type)) {
        rule->LimitCount = std::clamp(limit, 0, 999);
    }
    Reload();
}

void TileGeneratorAlert::SetSpecialMaxCount(SpecialElementType type, int count) {
    if (SpecialElementOdds* rule = _chosen ? _chosen->GetEditSpecialElementOdds(type) : nullptr) {
        rule->MaxCount = std::clamp(count, 0, 999);
        Reload();
    }
}

void TileGeneratorAlert::SetSpecialMinCount(SpecialElementType type, int count) {
    if (SpecialElementOdds* rule = _chosen ? _chosen->GetEditSpecialElementOdds(type) : nullptr) {
        rule->MinCount = std::clamp(count, 0, 999);
        Reload();
    }
}

// The upper bound depends on the kind: a typed 7 becomes 3 for a cookie but stays 7 for billiards.
// A type missing from the table is held at 1.
void TileGeneratorAlert::SetSpecialLevel(SpecialElementType type, int level) {
    if (SpecialElementOdds* rule = _chosen ? _chosen->GetEditSpecialElementOdds(type) : nullptr) {
        rule->ElementLevel = static_cast<ElementLevel>(std::clamp(level, 1, GetMaxElementLevel(type)));
        Reload();
    }
}

std::string TileGeneratorAlert::GetSpecialElementIcon(SpecialElementType type) {
    const SpecialKind* kind = KindOf(type);
    return kind ? kind->icon : std::string();
}

int TileGeneratorAlert::GetMaxElementLevel(SpecialElementType type) {
    const SpecialKind* kind = KindOf(type);
    return kind ? kind->maxLevel : 1;
}

// Tests the enum's number, so it relies on the five effects being numbered 1 to 5. Build leaves
// out the minimum field where this is false.
bool TileGeneratorAlert::HasMinCount(SpecialElementType type) {
    const int value = static_cast<int>(type);
    return value < 1 || value > 5;  // the five effects come at most, never at least
}

void TileGeneratorAlert::EditInitialElementsAction() {
    // The handle keeps a second tap from opening another copy while one is open.
    if (!_chosen || _initialAlert) {
        return;
    }
    // The callback holds a handle instead of `this`, so if the outer dialog is gone by the time
    // the inner one closes, Get gives null and nothing is touched.
    Handle<TileGeneratorAlert> self(this);
    auto& alert = InitialElementAlert::Open(GetObject(), _levelCfg, _chosen, [self] {
        if (TileGeneratorAlert* owner = self.Get()) {
            // Cleared so that the button can open the dialog again; the redraw then picks up the
            // changed list and its count.
            owner->_initialAlert = {};
            owner->Reload();
        }
    });
    _initialAlert = Handle<InitialElementAlert>(&alert);
}

void TileGeneratorAlert::AddInitialElement(const ElementCfg& element) {
    if (_chosen) {
        // Inserting at an index equal to the size appends.
        _chosen->AddInitialElementCfg(_chosen->InitialElementCfgs.size(), element);
        Reload();
    }
}

void TileGeneratorAlert::DeleteLastInitialElement() {
    // The empty test matters beyond having nothing to delete: size() is unsigned, so size() - 1 on
    // an empty list would wrap to a huge index.
    if (_chosen && !_chosen->InitialElementCfgs.empty()) {
        _chosen->DeleteInitialElementCfg(_chosen->InitialElementCfgs.size() - 1);
        Reload();
    }
}

void TileGeneratorAlert::Close() {
    if (_onClose) {
        // The callback is moved into a local and the member cleared before the call, so it runs at
        // most once even if Close is entered again from within it.
        auto done = std::move(_onClose);
        _onClose = nullptr;
        done();
    }
    // Gone at the end of the frame, after the tap that closed it has returned.
    GetObject().Destroy();
}

// The colours together get what the specials leave: special odds of 10 and 15 give a title of 75%.
std::string TileGeneratorAlert::NormalOddsTitle() const {
    const int special = _chosen ? _chosen->GetTotalSpecialElementOdds() : 0;
    return "基础元素概率(" + std::to_string(100 - special) + "%)";
}

// The colour's share of all draws: its weight over the total weight, scaled by the percentage left
// by the specials. With specials at 20 and a weight of 1 in a total of 3, the share is 80 * 1 / 3
// = 26.67, shown as 27%.
std::string TileGeneratorAlert::NormalOddsTip(ElementColor color) const {
    if (!_chosen) {
        return "0%";
    }
    const float total = static_cast<float>(_chosen->NormalElementOdds.GetTotalOdds());
    // With all weights at 0 there is nothing to divide by.
    if (total <= 0.0f) {
        return "0%";
    }
    const float share = static_cast<float>(100 - _chosen->GetTotalSpecialElementOdds()) *
                        static_cast<float>(_chosen->GetNormalElementOdds(color)) / total;
    // Rounding up keeps a small but possible share from showing as 0%. It also means the shown
    // shares can add up to more than the title: three colours at 27% make 81, not 80.
    return std::to_string(static_cast<int>(std::ceil(share))) + "%";
}

// Replaces the whole panel instead of updating widgets. The tap that led here often comes from a
// button on the old panel; destruction waits for the end of the frame, so that button's callback
// can still return.
void TileGeneratorAlert::Reload() {
    if (Object* old = _content.Get()) {
        old->Destroy();
    }
    Build();
}

// Draws from the page and the chosen rule. What it makes hangs under `panel`, so that destroying
// the panel removes the lot.
void TileGeneratorAlert::Build() {
    Object& root = GetObject();
    Object& panel = Fill(root, "Panel", 60.0f);
    PaintPanel(panel, colour::kBackdrop, kFillSprite);
    // Kept for the next Reload; without it the old panel would stay beneath the new one.
    _content = Handle<Object>(&panel);
    auto text = [&](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                    float textSize = 30.0f, glm::vec4 colour = colour::kText) {
        Object& o = Place(parent, name, {0.0f, 1.0f}, at, size);
        o.SetPivot({0.0f, 1.0f});
        AddText(o, std::move(caption), textSize, TextAnchor::MiddleLeft, colour, true);
        return &o;
    };
    auto button = [&](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                      glm::vec4 colour, std::function<void()> onClick) {
        Object& b = AddButton(parent, name, std::move(caption), {0.0f, 1.0f}, at, size, colour, this,
                              std::move(onClick), 26.0f);
        b.SetPivot({0.0f, 1.0f});
        return &b;
    };
    auto input = [&](Object& parent, const std::string& name, std::string shown, glm::vec2 at, float width,
                     std::function<void(const std::string&)> onEnd) {
        AddInput(parent, name, {0.0f, 1.0f}, at, {width, 60.0f}, std::move(shown), this, std::move(onEnd))
            .GetObject()
            .SetPivot({0.0f, 1.0f});
    };
    // A count of 0 shows as an empty field, which sets it apart from a number that was entered.
    auto countText = [](int count) { return count > 0 ? std::to_string(count) : std::string(); };
    text(panel, "Title", "入口规则", {30.0f, -20.0f}, {400.0f, 60.0f}, 40.0f, colour::kMark);
    button(panel, "Close", "关闭", {1600.0f, -20.0f}, {160.0f, 64.0f}, colour::kWarning, [this] { Close(); });

    // The rules in ascending number: choosing one gives it to the touched entrance.
    float x = 30.0f;
    for (const auto& [id, rule] : _tilePageCfg->TileGeneratorCfgs) {
        // A copy for the callback: the loop's structured binding ends with the iteration, while
        // the button is tapped much later.
        const int number = id;
        const bool chosen = _chosen && _chosen->GeneratorID == number;
        button(panel, "Rule" + std::to_string(number),
               number == 0 ? std::string("默认") : "规则" + std::to_string(number), {x, -100.0f}, {130.0f, 60.0f},
               chosen ? colour::kChosen : colour::kAction, [this, number] { SelectedGenerator(number); });
        // Buttons are 130 wide with a gap of 10. After two rules x is 310, which puts the add
        // button at 330 and the delete button at 510, so both move right as rules are added.
        x += 140.0f;
    }
    button(panel, "AddRule", "添加规则", {x + 20.0f, -100.0f}, {170.0f, 60.0f}, colour::kAction,
           [this] { AddGeneratorAction(); });
    button(panel, "DeleteRule", "删除规则", {x + 200.0f, -100.0f}, {170.0f, 60.0f}, colour::kWarning,
           [this] { DeleteGeneratorAction(); });
    // The rest reads the chosen rule. Without one, the rule buttons and the close button above are
    // enough to pick one.
    if (!_chosen) {
        return;
    }
    button(panel, "Invisibility", _chosen->Invisibility ? "隐藏" : "显示", {1400.0f, -20.0f}, {160.0f, 64.0f},
           colour::kAction, [this] { InvisibilityAction(); });

    // Colour odds and their shares.
    text(panel, "NormalOddsTitle", NormalOddsTitle(), {30.0f, -190.0f}, {600.0f, 50.0f}, 32.0f, colour::kMark);
    float y = -250.0f;
    // Lists the colours the rule itself holds, without asking the level.
    for (const auto& [color, odds] : _chosen->NormalElementOdds.ElementOdds()) {
        const ElementColor c = color;
        const std::string key = std::to_string(static_cast<int>(c));
        text(panel, "Colour" + key, ColourCaption(c), {30.0f, y}, {120.0f, 56.0f});
        // The range given here matches the clamp in SetNormalOdds; change both together. The
        // setter redraws the panel, which refreshes all the shares, since changing one weight
        // changes the total.
        input(panel, "Odds" + key, std::to_string(odds), {160.0f, y}, 140.0f,
              [this, c](const std::string& typed) { SetNormalOdds(c, ReadNumber(typed, 0, 999)); });
        text(panel, "Tip" + key, NormalOddsTip(c), {320.0f, y}, {120.0f, 56.0f}, 30.0f, colour::kDimText);
        y -= 70.0f;
    }

    // Special elements: up to three, each with its odds, how many in all, at most and at least, and its level.
    text(panel, "SpecialTitle", "特殊元素概率", {640.0f, -190.0f}, {400.0f, 50.0f}, 32.0f, colour::kMark);
    // A jar of a colour is offered while the level has that colour; one the rule already holds stays, to be taken out.
    constexpr int kPerRow = 9;
    // Counts the buttons drawn, not the table entries, so skipped jars leave no gap in the grid.
    // The tenth button has shown = 9, giving column 0 and row 1, at x 640 and y -314.
    std::size_t shown = 0;
    for (const SpecialKind& kind : kSpecials) {
        const SpecialElementType type = kind.type;
        if (!_chosen->Contains(type) && !OffersSpecial(type)) {
            continue;
        }
        button(panel, "Special" + std::to_string(static_cast<int>(type)), kind.name,
               {640.0f + static_cast<float>(shown % kPerRow) * 124.0f,
                -250.0f - static_cast<float>(shown / kPerRow) * 64.0f},
               {116.0f, 56.0f}, _chosen->Contains(type) ? colour::kChosen : colour::kOff,
               [this, type] { ToggleSpecial(type); });
        ++shown;
    }
    // The 26 kinds fill at most three rows of nine, the last ending at y -434. A fourth row would
    // start at -442 and run into the odds rows that begin here.
    y = -460.0f;
    // The callbacks below capture the type and look the entry up again when they run. They must
    // not capture `rule`, a reference into a list that toggling a special changes.
    for (const SpecialElementOdds& rule : _chosen->SpecialElementOddsCfg) {
        const SpecialElementType type = rule.Type;
        const std::string key = std::to_string(static_cast<int>(type));
        Object& row = Place(panel, "SpecialOdds" + key, {0.0f, 1.0f}, {640.0f, y}, {1130.0f, 68.0f});
        row.SetPivot({0.0f, 1.0f});
        PaintPanel(row, colour::kPanel);
        ShowIcon(row, GetSpecialElementIcon(type), {6.0f, -4.0f}, 60.0f);
        text(row, "Name", SpecialName(type), {72.0f, -4.0f}, {110.0f, 60.0f}, 26.0f);
        // Running x position inside the row, moved on by `field`. The first field starts at 186
        // and, at width 100, the next at 186 + 60 + 100 + 14 = 360. A field that is left out lets
        // the later ones close up.
        float fx = 186.0f;
        auto field = [&](const char* name, const char* caption, std::string shown, float width,
                         std::function<void(const std::string&)> onEnd) {
            text(row, std::string(name) + "Label", caption, {fx, -4.0f}, {60.0f, 60.0f}, 24.0f, colour::kDimText);
            input(row, name, std::move(shown), {fx + 60.0f, -4.0f}, width, std::move(onEnd));
            fx += 60.0f + width + 14.0f;
        };
        field("Odds", "概率", std::to_string(rule.Odds), 100.0f,
              [this, type](const std::string& typed) { SetSpecialOdds(type, ReadNumber(typed, 0, 100)); });
        field("LimitCount", "总数", countText(rule.LimitCount), 100.0f,
              [this, type](const std::string& typed) { SetSpecialLimit(type, ReadNumber(typed, 0, 999)); });
        field("MaxCount", "最多", countText(rule.MaxCount), 100.0f,
              [this, type](const std::string& typed) { SetSpecialMaxCount(type, ReadNumber(typed, 0, 999)); });
        if (HasMinCount(type)) {
            field("MinCount", "最少", countText(rule.MinCount), 100.0f,
                  [this, type](const std::string& typed) { SetSpecialMinCount(type, ReadNumber(typed, 0, 999)); });
        }
        // Kinds with a single level have nothing to choose. With all five fields present the level
        // input ends at x 1022, within the row's 1130.
        if (GetMaxElementLevel(type) > 1) {
            field("ElementLevel", "等级", std::to_string(static_cast<int>(rule.ElementLevel)), 80.0f,
                  [this, type](const std::string& typed) {
                      SetSpecialLevel(type, ReadNumber(typed, 1, GetMaxElementLevel(type)));
                  });
        }
        // A row is 68 high with a gap of 8. Three rows end at y -680, just above the title of the
        // first pieces at -720.
        y -= 76.0f;
    }

    // The first pieces, handed out before the odds are drawn from; their own dialog edits them.
    const std::size_t count = _chosen->InitialElementCfgs.size();
    text(panel, "InitialTitle", "初始元素(" + std::to_string(count) + ")", {30.0f, -720.0f}, {400.0f, 50.0f}, 32.0f,
         colour::kMark);
    button(panel, "EditInitial", "编辑初始元素", {30.0f, -780.0f}, {220.0f, 64.0f}, colour::kAction,
           [this] { EditInitialElementsAction(); });
    Object& strip = Place(panel, "InitialElements", {0.0f, 1.0f}, {270.0f, -780.0f}, {1500.0f, 80.0f});
    strip.SetPivot({0.0f, 1.0f});
    // The strip is a preview: 18 nodes, 80 apart, fit its width of 1500. The title above gives the
    // full count, and pieces past the 18th stay in the rule.
    for (std::size_t i = 0; i < count && i < 18; ++i) {
        const ElementCfg& element = _chosen->InitialElementCfgs[i];
        Object& node = Place(strip, "Initial" + std::to_string(i), {0.0f, 1.0f}, {static_cast<float>(i) * 80.0f, 0.0f},
                             {68.0f, 68.0f});
        node.SetPivot({0.0f, 1.0f});
        PaintPanel(node, colour::kPanel);
        ShowIcon(node, InitialElementAlert::NodeIcon(element), {4.0f, -4.0f}, 60.0f);
        // Drawn after the icon, since a piece can have both; a random piece has just the title.
        if (const std::string title = InitialElementAlert::NodeTitle(element); !title.empty()) {
            text(node, "Title", title, {4.0f, -4.0f}, {60.0f, 60.0f}, 24.0f);
        }
    }
}

// The first pieces' dialog

namespace {

// A kind the second dialog can create, with the caption used both on its button and in
// ChosenCaption.
struct TypeOption {
    ElementType type;
    const char* name;
};

constexpr TypeOption kInitialTypes[] = {
    {ElementType::Normal, "普通"},       {ElementType::Effect, "特效"}, {ElementType::RingBox_1, "戒指盒1"},
    {ElementType::RingBox_2, "戒指盒2"}, {ElementType::Cookie, "饼干"}, {ElementType::Jar, "罐子"},
};

// Pairs an effect with its caption, for the effect menu and for naming a chosen effect piece.
struct EffectOption {
    EffectType effect;
    const char* name;
};

constexpr EffectOption kEffects[] = {{EffectType::Single, "单消"},
                                     {EffectType::Row, "横消"},
                                     {EffectType::Col, "竖消"},
                                     {EffectType::Bomb, "炸弹"},
                                     {EffectType::Rainbow, "五彩"}};

// The levels a kind's menu offers.
int LevelsOf(ElementType type) {
    switch (type) {
        case ElementType::RingBox_1:
        case ElementType::RingBox_2:
            return 5;
        case ElementType::Cookie:
            return 3;
        // Kinds without levels give 0, so the menu's loop over levels draws nothing for them.
        default:
            return 0;
    }
}

}  // namespace

// Hangs the dialog under `parent` and stretches it over the same area. The fields are filled
// before Build, which reads the rule and the level's colours; it copes with either being null.
InitialElementAlert& InitialElementAlert::Open(Object& parent, std::shared_ptr<EditLevelCfg> level,
                                               EditTileGeneratorCfgPtr rule, std::function<void()> onClose) {
    Object& root = parent.AddChild("InitialElementAlert");
    root.EnsureRect();
    root.Stretch();
    auto& alert = root.Add<InitialElementAlert>();
    alert._levelCfg = std::move(level);
    alert._rule = std::move(rule);
    alert._onClose = std::move(onClose);
    alert.Build();
    return alert;
}

void InitialElementAlert::ChooseType(ElementType type) {
    _type = type;
    // Goes back to 1 because the new kind may have fewer levels: level 5 of a ring box would be
    // out of range for a cookie.
    _level = 1;
    // A jar without a colour is stored as None, a normal piece without one as Random; Build makes
    // the same distinction for its random button.
    _color = type == ElementType::Jar ? ElementColor::None : ElementColor::Random;
    Reload();
}

void InitialElementAlert::ChooseColor(ElementColor color) {
    _color = color;
    Reload();
}

void InitialElementAlert::ChooseEffect(EffectType effect) {
    _effect = effect;
    Reload();
}

void InitialElementAlert::ChooseLevel(int level) {
    _level = level;
    Reload();
}

// Builds a piece from the menus' state. Just the property that belongs to the kind is written, so
// a colour or level left over from another kind does not end up in an effect piece.
ElementCfg InitialElementAlert::CreateElementCfg() const {
    EditElementCfg element(0, 0);
    element.SetElementType(_type);
    switch (_type) {
        case ElementType::Normal:
            element.SetElementColor(_color);
            break;
        case ElementType::Effect:
            element.SetEffectType(_effect);
            break;
        case ElementType::RingBox_1:
        case ElementType::RingBox_2:
        case ElementType::Cookie:
            element.SetElementLevel(static_cast<ElementLevel>(_level));
            break;
        case ElementType::Jar:
            element.SetElementColor(_color);
            break;
        default:
            break;
    }
    return element;
}

// Inserts ahead of the chosen piece or appends when none is chosen, which `_selected` marks with
// -1.
void InitialElementAlert::AddAction() {
    if (!_rule) {
        return;
    }
    const std::size_t size = _rule->InitialElementCfgs.size();
    // Before the chosen piece, which stays chosen; at the end without one.
    if (_selected >= 0 && static_cast<std::size_t>(_selected) < size) {
        _rule->AddInitialElementCfg(static_cast<std::size_t>(_selected), CreateElementCfg());
        // The insertion pushed the chosen piece one place back. With piece 2 chosen, the new one
        // takes index 2 and the selection moves to 3, so repeated adding lines new pieces up in
        // the order they were added.
        ++_selected;
    } else {
        _rule->AddInitialElementCfg(size, CreateElementCfg());
    }
    Reload();
}

// Removes the chosen piece, or the last one when none is chosen. The index is kept, so pressing
// again removes the piece that moved up: with index 1 chosen, the former piece 2 goes next.
void InitialElementAlert::DeleteAction() {
    if (!_rule || _rule->InitialElementCfgs.empty()) {
        return;
    }
    const std::size_t size = _rule->InitialElementCfgs.size();
    if (_selected >= 0 && static_cast<std::size_t>(_selected) < size) {
        _rule->DeleteInitialElementCfg(static_cast<std::size_t>(_selected));
        // The piece now in its place is chosen, if there is one.
        if (static_cast<std::size_t>(_selected) >= _rule->InitialElementCfgs.size()) {
            // Reached when the last piece was the chosen one: of five pieces, deleting index 4
            // leaves four, and 4 no longer names a piece.
            _selected = -1;
        }
    } else {
        // The list is known not to be empty here, so size - 1 cannot wrap.
        _rule->DeleteInitialElementCfg(size - 1);
    }
    Reload();
}

// Needs a chosen piece. It deletes and inserts at the same index; for the last piece that index
// equals the shortened size, so the insertion appends. The selection stays on the index and now
// names the new piece.
void InitialElementAlert::ReplaceAction() {
    if (!_rule || _selected < 0 || static_cast<std::size_t>(_selected) >= _rule->InitialElementCfgs.size()) {
        return;
    }
    const auto index = static_cast<std::size_t>(_selected);
    _rule->DeleteInitialElementCfg(index);
    _rule->AddInitialElementCfg(index, CreateElementCfg());
    Reload();
}

void InitialElementAlert::SelectedElementAction(int index) {
    // Tapping the chosen piece again drops the choice, which brings back adding at the end and
    // deleting the last.
    _selected = index == _selected ? -1 : index;
    Reload();
}

// A normal piece of random colour gets no icon; NodeTitle makes the same test and gives it a word
// instead, so the two conditions must stay alike. Both dialogs draw their pieces through this
// pair.
std::string InitialElementAlert::NodeIcon(const ElementCfg& element) {
    if (element.IsNormal() && element.IsRandomColor()) {
        return {};
    }
    return EditElementRes::GetElementAlatsName(&element);
}

std::string InitialElementAlert::NodeTitle(const ElementCfg& element) {
    if (element.IsNormal() && element.IsRandomColor()) {
        return "随机";
    }
    // This kind carries a word as well as the icon asked for in NodeIcon.
    return element.ElementType() == ElementType::RingBox_2 ? "空" : "";
}

// Describes the chosen piece from the rule's list, not from the menus, which may be set to
// something else. The position is counted from 1: index 2 holding a cookie of level 3 reads
// "选中：第3个 · 饼干 3级".
std::string InitialElementAlert::ChosenCaption() const {
    if (!_rule || _selected < 0 || static_cast<std::size_t>(_selected) >= _rule->InitialElementCfgs.size()) {
        return "未选中：新元素加在最后";
    }
    const ElementCfg& element = _rule->InitialElementCfgs[static_cast<std::size_t>(_selected)];
    // Stays as the name if the piece's kind is not among those the menu offers.
    std::string what = "元素";
    for (const TypeOption& option : kInitialTypes) {
        if (option.type == element.ElementType()) {
            what = option.name;
        }
    }
    switch (element.ElementType()) {
        case ElementType::Normal:
        case ElementType::Jar:
            what += std::string(" ") + ColourCaption(element.ElementColor());
            break;
        case ElementType::Effect:
            for (const EffectOption& effect : kEffects) {
                if (effect.effect == element.EffectType()) {
                    // Both the space and the name are C strings, so one has to become a
                    // std::string before they can be joined.
                    what += std::string(" ") + effect.name;
                }
            }
            break;
        case ElementType::RingBox_1:
        case ElementType::RingBox_2:
        case ElementType::Cookie:
            what += " " + std::to_string(static_cast<int>(element.ElementLevel())) + "级";
            break;
        default:
            break;
    }
    return "选中：第" + std::to_string(_selected + 1) + "个 · " + what;
}

void InitialElementAlert::Build() {
    Object& shade = Fill(GetObject(), "Shade");
    PaintPanel(shade, {0.0f, 0.0f, 0.0f, 0.6f}, kFillSprite);
    // The shade is the root of what is drawn, with the panel inside it, so removing it takes
    // everything along.
    _content = Handle<Object>(&shade);
    Object& panel = Place(shade, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {1500.0f, 700.0f});
    PaintPanel(panel, colour::kBackdrop);
    auto text = [](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                   float textSize, glm::vec4 tint) {
        Object& o = Place(parent, name, {0.0f, 1.0f}, at, size);
        o.SetPivot({0.0f, 1.0f});
        AddText(o, std::move(caption), textSize, TextAnchor::MiddleLeft, tint, true);
    };
    auto button = [&](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                      glm::vec4 tint, std::function<void()> onClick) -> Object& {
        Object& b =
            AddButton(parent, name, std::move(caption), {0.0f, 1.0f}, at, size, tint, this, std::move(onClick), 26.0f);
        b.SetPivot({0.0f, 1.0f});
        return b;
    };
    auto chosen = [](bool on) { return on ? colour::kChosen : colour::kOff; };
    text(panel, "Title", "初始元素", {30.0f, -20.0f}, {400.0f, 60.0f}, 40.0f, colour::kMark);
    button(panel, "Close", "关闭", {1320.0f, -20.0f}, {150.0f, 64.0f}, colour::kWarning, [this] { Close(); });
    // What is chosen is named here: the menus below make the next piece, whatever the chosen one is.
    text(panel, "Chosen", ChosenCaption(), {440.0f, -20.0f}, {860.0f, 60.0f}, 30.0f,
         _selected >= 0 ? colour::kChosen : colour::kDimText);

    // The pieces in order; the chosen one is framed in green.
    Object& elements = Place(panel, "Elements", {0.0f, 1.0f}, {30.0f, -100.0f}, {1440.0f, 170.0f});
    elements.SetPivot({0.0f, 1.0f});
    const std::size_t count = _rule ? _rule->InitialElementCfgs.size() : 0;
    // Two rows of 16 fit the box. Index 17 lands in column 1 of row 1, at x 88 and y -86. Pieces
    // past the 32nd stay in the rule without a button.
    for (std::size_t i = 0; i < count && i < 32; ++i) {
        const ElementCfg& element = _rule->InitialElementCfgs[i];
        // The callback needs its own copy, as an int because `_selected` uses -1 for no choice.
        const int index = static_cast<int>(i);
        Object& node = button(elements, "Node" + std::to_string(i), NodeTitle(element),
                              {static_cast<float>(i % 16) * 88.0f, -static_cast<float>(i / 16) * 86.0f}, {80.0f, 80.0f},
                              index == _selected ? colour::kChosen : colour::kPanel,
                              [this, index] { SelectedElementAction(index); });
        ShowIcon(node, NodeIcon(element), {8.0f, -8.0f}, 64.0f);
    }

    // The menus a new piece is made from.
    text(panel, "TypeTitle", "新元素", {30.0f, -290.0f}, {120.0f, 56.0f}, 28.0f, colour::kDimText);
    float x = 160.0f;
    for (const TypeOption& option : kInitialTypes) {
        const ElementType type = option.type;
        button(panel, "Type" + std::to_string(static_cast<int>(type)), option.name, {x, -290.0f}, {150.0f, 56.0f},
               chosen(_type == type), [this, type] { ChooseType(type); });
        x += 160.0f;
    }
    text(panel, "OptionTitle", "选项", {30.0f, -366.0f}, {120.0f, 56.0f}, 28.0f, colour::kDimText);
    x = 160.0f;
    // Adds one option button and moves x on through the captured reference, so the branches below
    // need no layout of their own; x must be set back to 160 first, as the kind buttons moved it.
    auto option = [&](const std::string& name, const char* caption, bool on, std::function<void()> choose) {
        button(panel, name, caption, {x, -366.0f}, {130.0f, 56.0f}, chosen(on), std::move(choose));
        x += 140.0f;
    };
    if (_type == ElementType::Normal || _type == ElementType::Jar) {
        // The value that stands for no fixed colour differs by kind, so tapping the random button
        // stores None for a jar and Random for a normal piece.
        const ElementColor none = _type == ElementType::Jar ? ElementColor::None : ElementColor::Random;
        option("ColorRandom", "随机", _color == none || _color == ElementColor::Random,
               [this, none] { ChooseColor(none); });
        // Without a level the list is empty and just the random button remains. The list is a
        // temporary, which the range-based for keeps alive until the loop ends.
        for (ElementColor color : _levelCfg ? _levelCfg->ElementColors() : std::vector<ElementColor>{}) {
            option("Color" + std::to_string(static_cast<int>(color)), ColourCaption(color), _color == color,
                   [this, color] { ChooseColor(color); });
        }
    } else if (_type == ElementType::Effect) {
        for (const EffectOption& effect : kEffects) {
            const EffectType value = effect.effect;
            option("Effect" + std::to_string(static_cast<int>(value)), effect.name, _effect == value,
                   [this, value] { ChooseEffect(value); });
        }
    } else {
        // Must have a caption for the highest number LevelsOf returns, now 5, as the loop indexes
        // it with level - 1.
        static const char* const kLevels[] = {"1级", "2级", "3级", "4级", "5级"};
        for (int level = 1; level <= LevelsOf(_type); ++level) {
            option("Level" + std::to_string(level), kLevels[level - 1], _level == level,
                   [this, level] { ChooseLevel(level); });
        }
    }

    // What a new piece does: before the chosen one (or at the end), in its place, or the chosen (or last) one goes.
    const bool any = _selected >= 0;
    button(panel, "Add", any ? "插入" : "添加", {160.0f, -480.0f}, {170.0f, 64.0f}, colour::kAction,
           [this] { AddAction(); });
    Object& replace = button(panel, "Replace", "替换", {350.0f, -480.0f}, {170.0f, 64.0f}, colour::kAction,
                             [this] { ReplaceAction(); });
    // Replacing has no meaning without a chosen piece, so the button is greyed out; ReplaceAction
    // checks the selection itself as well.
    tools::SetEnabled(replace, any, any ? colour::kAction : colour::kOff);
    button(panel, "Delete", any ? "删除选中" : "删除最后", {540.0f, -480.0f}, {200.0f, 64.0f}, colour::kWarning,
           [this] { DeleteAction(); });
}

}  // namespace lb::LevelEditor
