/*
 * Lets the designer choose, add, delete and fill the page's decks and ties the chosen one to the
 * touched poker. _chosen steers the whole dialog: the menu marks it, the kind toggles and the rows
 * edit its entries, and without it those edits do nothing. Handlers write straight into the page's
 * records and then call Reload, so Build is the one place where the view is brought into line with
 * them. Entries are looked up by kind on each edit, which relies on a deck holding at most one
 * entry of a kind.
 */
#include "tools/level_editor/dialogs/PokerGeneratorAlert.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;
using P = PokerElementType;

// The text fields point at literals, which lets the table be constexpr. maxLevel is the upper
// bound for a typed level, counted from 1.
struct PokerKind {
    PokerElementType type;
    const char* name;
    const char* icon;
    int maxLevel;
};

// One table serves the toggles, captions, icons and level bounds, and its order is the order of
// the toggles. A kind missing here gets no toggle, and a deck entry of that kind shows a question
// mark for its name.
constexpr PokerKind kKinds[] = {
    {P::EffectSingle, "单消", "EditElements-Effect_1", 1},  {P::EffectRow, "横消", "EditElements-Effect_2", 1},
    {P::EffectCol, "竖消", "EditElements-Effect_3", 1},     {P::EffectBomb, "炸弹", "EditElements-Effect_4", 1},
    {P::EffectRainbow, "五彩", "EditElements-Effect_5", 1}, {P::Cookie, "饼干", "EditElements-Cookie_1", 3},
    {P::IceLock, "冰块", "EditElements-IceLock-2", 2},      {P::Chick, "小鸡", "EditElements-Chick_1", 3},
    {P::Lollipop, "棒棒糖", "EditElements-Lollipop_1", 4},
};

// The pointer leads into the static table, so it stays valid for the whole run. Null means an
// unlisted kind, and each caller has a fallback for it.
const PokerKind* KindOf(PokerElementType type) {
    for (const PokerKind& kind : kKinds) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

// Number 0 reads as the default deck. The add button never creates it, since NextGeneratorID
// starts at 1.
std::string RuleCaption(int number) {
    return number == 0 ? std::string("默认") : "规则" + std::to_string(number);
}

// Build puts this prefix before the deck number to name a menu button, and MenuOrder strips it to
// get the number back. Only digits may follow it, because std::stoi throws on a name without a
// number.
constexpr const char* kRulePrefix = "Rule";
constexpr const char* kPanelPrefix = "Piece";

}  // namespace

PokerGeneratorAlert& PokerGeneratorAlert::Open(World& world, EditTilePageCfgPtr page, EditElementCfgPtr element,
                                               std::function<void()> onClose) {
    Object& root = world.CreateObject("PokerGeneratorAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<PokerGeneratorAlert>();
    // The page must be set before the deck is looked up, and must not be null. The element may be
    // null: nothing is chosen at first, and picking a deck then changes only what the dialog
    // shows.
    alert._tilePageCfg = std::move(page);
    alert._elementCfg = std::move(element);
    alert._onClose = std::move(onClose);
    // The poker's own deck, when the page still has it; a deck since deleted leaves nothing chosen.
    alert._chosen =
        alert._elementCfg ? alert._tilePageCfg->GetEditPokerGeneratorCfg(alert._elementCfg->GeneratorCfgID) : nullptr;
    alert.Build();
    return alert;
}

int PokerGeneratorAlert::NextGeneratorID(const EditTilePageCfg& page) {
    int id = 1;
    // Takes the lowest free number from 1: with decks 1, 2 and 4 the answer is 3. Numbers of
    // deleted decks are thus used again, which is why deletion has to detach the pokers that named
    // the old deck, or they would deal from the new one. A key whose deck is null still counts as
    // taken, though the menu leaves it out.
    while (page.PokerGeneratorCfgs.count(id)) {
        ++id;
    }
    return id;
}

std::string PokerGeneratorAlert::GetPokerElementIcon(PokerElementType type) {
    const PokerKind* kind = KindOf(type);
    return kind ? kind->icon : std::string();
}

// The fallback is 1 and not 0 because UpdateElementLevel uses the result as the top of a range
// that begins at 1.
int PokerGeneratorAlert::GetMaxElementLevel(PokerElementType type) {
    const PokerKind* kind = KindOf(type);
    return kind ? kind->maxLevel : 1;
}

// Built on the first call and shared afterwards, in the order in which the toggles stand.
const std::vector<PokerElementType>& PokerGeneratorAlert::OfferedTypes() {
    static const std::vector<PokerElementType> types = [] {
        std::vector<PokerElementType> all;
        for (const PokerKind& kind : kKinds) {
            all.push_back(kind.type);
        }
        return all;
    }();
    return types;
}

void PokerGeneratorAlert::SelectedGenerator(int generatorID) {
    // Any negative number means no deck and is stored as -1; 0 is an ordinary deck number.
    if (generatorID < 0) {
        if (_elementCfg) {
            _elementCfg->SetGeneratorCfgID(-1);
        }
        _chosen.reset();
        Reload();
        return;
    }
    EditPokerGeneratorCfgPtr deck = _tilePageCfg->GetEditPokerGeneratorCfg(generatorID);
    // An unknown number leaves the poker, the choice and the view as they were.
    if (!deck) {
        return;
    }
    _chosen = deck;
    if (_elementCfg) {
        _elementCfg->SetGeneratorCfgID(generatorID);
    }
    Reload();
}

void PokerGeneratorAlert::AddGeneratorAction() {
    const int id = NextGeneratorID(*_tilePageCfg);
    // The new deck is selected at once and so given to the touched poker. If the page refuses to
    // create it, the earlier choice stands.
    if (_tilePageCfg->CreatePokerGeneratorCfg(id)) {
        SelectedGenerator(id);
    }
}

void PokerGeneratorAlert::DeleteGeneratorAction() {
    if (!_chosen) {
        return;
    }
    // Every poker of the page that dealt from it, the touched one too, is left without a deck.
    _tilePageCfg->DeletePokerGeneratorCfg(_chosen->GeneratorID);
    // _chosen still points at the removed deck at this moment. Clearing it keeps later edits from
    // going to a deck the page no longer has, and the call also rebuilds the view.
    SelectedGenerator(-1);
}

void PokerGeneratorAlert::SetElementTypeOn(PokerElementType type, bool on) {
    if (!_chosen) {
        return;
    }
    // Testing Contains first keeps a kind from being added twice, which the lookups by kind and
    // the row names depend on. A request that is already met returns without a rebuild.
    if (on && !_chosen->Contains(type)) {
        _chosen->AddGeneratorElementCfg(type);
    } else if (!on && _chosen->Contains(type)) {
        _chosen->RemoveGeneratorElementCfg(type);
    } else {
        return;
    }
    Reload();
}

void PokerGeneratorAlert::UpdateCount(PokerElementType type, const std::string& typed) {
    if (GeneratorElementCfg* entry = _chosen ? _chosen->GetEditGeneratorElementCfg(type) : nullptr) {
        // Zero is within the range here, so an entry can stay in the deck with no pieces;
        // CountText then shows a blank field.
        entry->Count = ReadNumber(typed, 0, kMaxCount);
        Reload();
    }
}

void PokerGeneratorAlert::UpdateElementLevel(PokerElementType type, const std::string& typed) {
    if (GeneratorElementCfg* entry = _chosen ? _chosen->GetEditGeneratorElementCfg(type) : nullptr) {
        // The upper bound depends on the kind: 3 for Cookie, 2 for IceLock, 4 for Lollipop.
        entry->ElementLevel = static_cast<ElementLevel>(ReadNumber(typed, 1, GetMaxElementLevel(type)));
        Reload();
    }
}

// Reads the order from the buttons on screen and not from the page, so it tells what the menu
// really shows. Before the menu has been built the list is empty.
std::vector<int> PokerGeneratorAlert::MenuOrder() const {
    std::vector<int> order;
    const Object* menu = _generatorMenu.Get();
    if (!menu) {
        return order;
    }
    const std::string prefix = kRulePrefix;
    for (std::size_t i = 0; i < menu->ChildCount(); ++i) {
        const std::string& name = menu->Child(i).Name();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. A child named Rule12 yields 12.
        if (name.rfind(prefix, 0) == 0) {
            order.push_back(std::stoi(name.substr(prefix.size())));
        }
    }
    return order;
}

// Comes from the deck's entries and not from the tree; Build makes one row for each entry in this
// same order.
std::vector<PokerElementType> PokerGeneratorAlert::OpenPanels() const {
    std::vector<PokerElementType> types;
    if (_chosen) {
        for (const GeneratorElementCfg& entry : _chosen->GeneratorElementCfgs) {
            types.push_back(entry.Type);
        }
    }
    return types;
}

// A count below 1 and a missing entry both read as blank, so the text alone does not tell them
// apart.
std::string PokerGeneratorAlert::CountText(PokerElementType type) const {
    const GeneratorElementCfg* entry = _chosen ? _chosen->GetEditGeneratorElementCfg(type) : nullptr;
    return entry && entry->Count >= 1 ? std::to_string(entry->Count) : std::string();
}

std::string PokerGeneratorAlert::LevelText(PokerElementType type) const {
    const GeneratorElementCfg* entry = _chosen ? _chosen->GetEditGeneratorElementCfg(type) : nullptr;
    return entry ? std::to_string(static_cast<int>(entry->ElementLevel)) : std::string();
}

void PokerGeneratorAlert::Build() {
    // The handle still points into the tree that Reload has just destroyed, so it is emptied until
    // the new menu exists.
    _generatorMenu = {};
    Object& panel = Fill(GetObject(), "Panel", 60.0f);
    PaintPanel(panel, colour::kBackdrop, kFillSprite);
    // This dialog does not use BuildFrame, so it has to record its root itself; without that
    // Reload would leave the old panel standing.
    _content = Handle<Object>(&panel);
    auto text = [](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                   float textSize, glm::vec4 tint) {
        Object& o = Place(parent, name, {0.0f, 1.0f}, at, size);
        o.SetPivot({0.0f, 1.0f});
        AddText(o, std::move(caption), textSize, TextAnchor::MiddleLeft, tint, true);
        return &o;
    };
    // Gives the buttons a top left pivot to match their anchor, so their positions read like those
    // of the texts.
    auto button = [this](Object& parent, const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size,
                         glm::vec4 tint, std::function<void()> onClick) -> Object& {
        Object& b =
            AddButton(parent, name, std::move(caption), {0.0f, 1.0f}, at, size, tint, this, std::move(onClick), 26.0f);
        b.SetPivot({0.0f, 1.0f});
        return b;
    };
    text(panel, "Title", "扑克规则", {30.0f, -20.0f}, {400.0f, 60.0f}, 40.0f, colour::kMark);
    button(panel, "Close", "关闭", {1600.0f, -20.0f}, {160.0f, 64.0f}, colour::kWarning, [this] { Close(); });

    // The decks in ascending number; choosing one gives it to the touched poker.
    Object& menu = Place(panel, "GeneratorMenu", {0.0f, 1.0f}, {30.0f, -100.0f}, {1740.0f, 60.0f});
    menu.SetPivot({0.0f, 1.0f});
    _generatorMenu = Handle<Object>(&menu);
    // The numbers are gathered and sorted so that the menu's order does not depend on how the page
    // stores its decks. Entries without a deck are skipped.
    std::vector<int> numbers;
    for (const auto& [id, deck] : _tilePageCfg->PokerGeneratorCfgs) {
        if (deck) {
            numbers.push_back(id);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    float x = 0.0f;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int number = numbers[i];
        const bool chosen = _chosen && _chosen->GeneratorID == number;
        Object& rule =
            button(menu, kRulePrefix + std::to_string(number), RuleCaption(number), {x, 0.0f}, {130.0f, 60.0f},
                   chosen ? colour::kChosen : colour::kAction, [this, number] { SelectedGenerator(number); });
        // The button's place is its rank among the decks, which a sparse numbering never runs past.
        rule.SetSiblingIndex(static_cast<int>(std::min(i, menu.ChildCount() - 1)));
        x += 140.0f;
    }
    // x is the width the deck buttons have used, so both buttons move right as decks are added.
    // With three decks x is 420, which puts this one at 470 and the delete button at 650.
    button(panel, "AddRule", "添加规则", {30.0f + x + 20.0f, -100.0f}, {170.0f, 60.0f}, colour::kAction,
           [this] { AddGeneratorAction(); });
    Object& remove = button(panel, "DeleteRule", "删除规则", {30.0f + x + 200.0f, -100.0f}, {170.0f, 60.0f},
                            colour::kWarning, [this] { DeleteGeneratorAction(); });
    tools::SetEnabled(remove, _chosen != nullptr, _chosen ? colour::kWarning : colour::kOff);

    // The piece kinds: on while the deck holds them; nothing to tap without a deck.
    text(panel, "TypesTitle", _chosen ? "牌堆元素" : "牌堆元素(请先选择规则)", {30.0f, -190.0f}, {800.0f, 50.0f}, 32.0f,
         colour::kMark);
    Object& types = Place(panel, "SpecialElements", {0.0f, 1.0f}, {30.0f, -250.0f}, {1740.0f, 700.0f});
    types.SetPivot({0.0f, 1.0f});
    Object& typeRow = Place(types, "Types", {0.0f, 1.0f}, {0.0f, 0.0f}, {1740.0f, 60.0f});
    typeRow.SetPivot({0.0f, 1.0f});
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const PokerElementType type = kKinds[i].type;
        // Captured by the handler, which asks for the opposite; the rebuild after each change
        // keeps it current.
        const bool on = _chosen && _chosen->Contains(type);
        Object& toggle = button(typeRow, "Type" + std::to_string(static_cast<int>(type)), kKinds[i].name,
                                {static_cast<float>(i) * 150.0f, 0.0f}, {140.0f, 60.0f},
                                on ? colour::kChosen : colour::kOff, [this, type, on] { SetElementTypeOn(type, !on); });
        tools::SetEnabled(toggle, _chosen != nullptr, on ? colour::kChosen : colour::kOff);
    }
    Object& count = Place(types, "Count", {0.0f, 1.0f}, {0.0f, -90.0f}, {1740.0f, 600.0f});
    count.SetPivot({0.0f, 1.0f});
    // Without a deck the row area stays empty, while the toggles above are still drawn but
    // disabled.
    if (!_chosen) {
        return;
    }
    // Rows are 76 high and 84 apart, so the third one begins at -168.
    float y = 0.0f;
    for (const GeneratorElementCfg& entry : _chosen->GeneratorElementCfgs) {
        BuildPanel(count, entry, y);
        y -= 84.0f;
    }
}

// The entry is a reference into the deck's list and is not kept. The inputs capture the kind and
// find the entry again when used, so a list changed in the meantime does them no harm. The texts
// are looked up through _chosen, which must be the deck that holds the entry.
void PokerGeneratorAlert::BuildPanel(Object& parent, const GeneratorElementCfg& entry, float y) {
    const PokerElementType type = entry.Type;
    const PokerKind* kind = KindOf(type);
    Object& row =
        Place(parent, kPanelPrefix + std::to_string(static_cast<int>(type)), {0.0f, 1.0f}, {0.0f, y}, {900.0f, 76.0f});
    row.SetPivot({0.0f, 1.0f});
    PaintPanel(row, colour::kPanel);
    Object& icon = Place(row, "Icon", {0.0f, 0.5f}, {10.0f, 0.0f}, {64.0f, 64.0f});
    icon.SetPivot({0.0f, 0.5f});
    auto& image = icon.Add<SpriteImage>();
    image.Shape().preserveAspect = true;
    image.SetRaycastTarget(false);
    // Without an assets instance the row is still built, only with no sprite set on its icon.
    if (Assets::HasInstance()) {
        image.SetSprite(Assets::Instance().Atlases().TryFind(GetPokerElementIcon(type)));
    }
    Object& name = Place(row, "Name", {0.0f, 0.5f}, {90.0f, 0.0f}, {160.0f, 60.0f});
    name.SetPivot({0.0f, 0.5f});
    AddText(name, kind ? kind->name : "?", 28.0f, TextAnchor::MiddleLeft);
    Object& countLabel = Place(row, "CountLabel", {0.0f, 0.5f}, {260.0f, 0.0f}, {80.0f, 60.0f});
    countLabel.SetPivot({0.0f, 0.5f});
    AddText(countLabel, "数量", 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    AddInput(row, "CountInput", {0.0f, 0.5f}, {340.0f, 0.0f}, {160.0f, 60.0f}, CountText(type), this,
             [this, type](const std::string& typed) { UpdateCount(type, typed); })
        .GetObject()
        .SetPivot({0.0f, 0.5f});
    // For a kind without a level field the row ends after the count, and the entry's stored level
    // is left alone.
    if (!HasLevelField(type)) {
        return;
    }
    Object& levelLabel = Place(row, "LevelLabel", {0.0f, 0.5f}, {540.0f, 0.0f}, {80.0f, 60.0f});
    levelLabel.SetPivot({0.0f, 0.5f});
    AddText(levelLabel, "等级", 26.0f, TextAnchor::MiddleLeft, colour::kDimText);
    AddInput(row, "LevelInput", {0.0f, 0.5f}, {620.0f, 0.0f}, {120.0f, 60.0f}, LevelText(type), this,
             [this, type](const std::string& typed) { UpdateElementLevel(type, typed); })
        .GetObject()
        .SetPivot({0.0f, 0.5f});
}

}  // namespace lb::LevelEditor
