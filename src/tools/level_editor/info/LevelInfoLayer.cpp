/*
 * Builds the level editor's settings panel and writes each choice into the shared EditLevelCfg:
 * moves, difficulty, piece colours and goals. Init stores the level, Lay creates the controls
 * already showing the level's values, then goal rows are added, and only after that are the
 * toggles' handlers attached. From there a toggle edits the level and brings the goal rows into
 * line with it. Removing a colour also withdraws the goal tied to it, through
 * CheckNormalGoalTypes. Each goal row holds the same level pointer and reads its count back from
 * it, so Reload is what makes a changed count visible.
 */
#include "tools/level_editor/info/LevelInfoLayer.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "tools/kit/ToolScenes.h"
#include "tools/kit/ToolsScroll.h"
#include "tools/kit/ToolsUi.h"

namespace lb::LevelEditor {
namespace {

using namespace tools;

struct GoalName {
    GoalType type;
    const char* name;
};

// The goal kinds the panel offers, by their names in the level format.
const std::vector<GoalName>& GoalNames() {
    // The order here is the order of the cells in the goal grid, since OfferedGoals copies it. A
    // kind left out gets no toggle, and Init then makes no row for it even when the level has that
    // goal.
    static const std::vector<GoalName> names = {
        {GoalType::Normal_1, "Normal_1"},
        {GoalType::Normal_2, "Normal_2"},
        {GoalType::Normal_3, "Normal_3"},
        {GoalType::Normal_4, "Normal_4"},
        {GoalType::Normal_5, "Normal_5"},
        {GoalType::Normal_6, "Normal_6"},
        {GoalType::Book, "Book"},
        {GoalType::Statue, "Statue"},
        {GoalType::Ring, "Ring"},
        {GoalType::Toast, "Toast"},
        {GoalType::Carpet, "Carpet"},
        {GoalType::Soda, "Soda"},
        {GoalType::Envelope, "Envelope"},
        {GoalType::Milkshake, "Milkshake"},
        {GoalType::Cat, "Cat"},
        {GoalType::ColoredBox, "ColoredBox"},
        {GoalType::Cookie, "Cookie"},
        {GoalType::Scarf, "Scarf"},
        {GoalType::Jam, "Jam"},
        {GoalType::Jar, "Jar"},
        {GoalType::Buttons, "Buttons"},
        {GoalType::Candy, "Candy"},
        {GoalType::Candle, "Candle"},
        {GoalType::Petal, "Petal"},
        {GoalType::Billiards, "Billiards"},
        {GoalType::Coins, "Coins"},
        {GoalType::Kite, "Kite"},
        {GoalType::Cake, "Cake"},
        {GoalType::Chick, "Chick"},
        {GoalType::Lollipop, "Lollipop"},
        {GoalType::Skirt, "Skirt"},
        {GoalType::Bullion, "Bullion"},
        {GoalType::Flask, "Flask"},
        {GoalType::Clouds, "Clouds"},
        {GoalType::Rabbit, "Rabbit"},
        {GoalType::BrokenRoomLog, "BrokenRoomLog"},
        {GoalType::Blinds, "Blinds"},
        {GoalType::Jigsaw, "Jigsaw"},
    };
    return names;
}

// Falls back to "?" for a kind outside the table, so callers can use the result as a label or
// object name without a null check.
const char* NameOf(GoalType type) {
    for (const GoalName& entry : GoalNames()) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "?";
}

// The swatch is RGBA in the range 0 to 1 and tints only the toggle's mark, not its text.
struct ColorName {
    ElementColor color;
    const char* name;
    glm::vec4 swatch;
};
// Lay walks this table with a fixed count of six, so a change in its length must be matched there.
const ColorName kColors[] = {
    {ElementColor::Red, "Red", {0.90f, 0.22f, 0.22f, 1.0f}},
    {ElementColor::Green, "Green", {0.25f, 0.72f, 0.30f, 1.0f}},
    {ElementColor::Yellow, "Yellow", {0.95f, 0.80f, 0.15f, 1.0f}},
    {ElementColor::Blue, "Blue", {0.22f, 0.45f, 0.92f, 1.0f}},
    {ElementColor::Purple, "Purple", {0.62f, 0.32f, 0.85f, 1.0f}},
    {ElementColor::Orange, "Orange", {0.96f, 0.55f, 0.15f, 1.0f}},
};

struct DifficultyName {
    LevelDifficulty difficulty;
    const char* name;
};
// Lay reads exactly three entries, left to right in this order.
const DifficultyName kDifficulties[] = {
    {LevelDifficulty::Normal, "普通"}, {LevelDifficulty::Hard, "困难"}, {LevelDifficulty::SuperHard, "超难"}};

// The sprite's name is the prefix followed by the kind's numeric value, so renumbering GoalType
// would change which icon is found. Without an Assets instance there is no atlas to ask, and the
// result is null.
SpritePtr GoalIcon(GoalType type) {
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().TryFind(LevelInfoLayer::kGoalIconPrefix +
                                                std::to_string(static_cast<int>(type)));
}

// An image already on the object is reused, so a second call changes only the sprite. A new one
// keeps the sprite's proportions and is no raycast target, leaving clicks to what lies around it.
void ShowIcon(Object& icon, GoalType type) {
    auto* image = icon.Get<SpriteImage>();
    if (!image) {
        image = &icon.Add<SpriteImage>();
        image->Shape().preserveAspect = true;
        image->SetRaycastTarget(false);
    }
    image->SetSprite(GoalIcon(type));
}

// Anchor and pivot are both the top left corner, so `at` is the heading's own top left and a more
// negative y puts it lower in the parent.
Object& Heading(Object& parent, const char* name, const char* text, glm::vec2 at) {
    Object& heading = Place(parent, name, {0.0f, 1.0f}, at, {220.0f, 60.0f});
    heading.SetPivot({0.0f, 1.0f});
    AddText(heading, text, 30.0f, TextAnchor::MiddleLeft, colour::kMark, true);
    return heading;
}

}  // namespace

const std::vector<GoalType>& LevelInfoLayer::OfferedGoals() {
    // Built once, on the first call, from GoalNames; later calls return the same vector, so
    // holding the reference is fine.
    static const std::vector<GoalType> types = [] {
        std::vector<GoalType> all;
        for (const GoalName& entry : GoalNames()) {
            all.push_back(entry.type);
        }
        return all;
    }();
    return types;
}

bool EditGoalNode::IsTyped(GoalType type) {
    // Every count the board's recount does not decide is typed, or a goal such as coins, blinds or a jigsaw
    // could never get one.
    return !EditLevelCfg::RecountsGoal(type);
}

// Builds the row one of two ways: a dimmed label for a count that the board decides, or an input
// for a typed one. Only one of _countText and _countInputField is set, and Reload and CountText
// rely on that to tell the two apart. The level must be stored before Reload runs, as the count is
// read from it.
void EditGoalNode::Init(std::shared_ptr<EditLevelCfg> level, GoalType type) {
    _levelCfg = std::move(level);
    _type = type;
    Object& row = GetObject();
    PaintPanel(row, colour::kBar);
    Object& icon = Place(row, "Icon", {0.0f, 0.5f}, {12.0f, 0.0f}, {72.0f, 72.0f});
    icon.SetPivot({0.0f, 0.5f});
    ShowIcon(icon, type);
    Object& name = Place(row, "Name", {0.0f, 0.5f}, {100.0f, 0.0f}, {240.0f, 72.0f});
    name.SetPivot({0.0f, 0.5f});
    AddText(name, NameOf(type), 30.0f, TextAnchor::MiddleLeft);
    if (!IsTyped(type)) {
        // The board's recount sets this count; it is shown, not typed.
        Object& shown = Place(row, "Count", {1.0f, 0.5f}, {-12.0f, 0.0f}, {180.0f, 64.0f});
        shown.SetPivot({1.0f, 0.5f});
        PaintPanel(shown, colour::kOff);
        Object& text = Fill(shown, "Text", 8.0f);
        _countText = Handle<Label>(&AddText(text, {}, 30.0f, TextAnchor::MiddleCenter, colour::kDimText));
        Reload();
        return;
    }
    // The callback holds a handle instead of a bare pointer and checks it on each call, because a
    // row is destroyed when its goal is taken off.
    Handle<EditGoalNode> self(this);
    TextInput& count = AddInput(row, "Count", {1.0f, 0.5f}, {-12.0f, 0.0f}, {180.0f, 64.0f}, {}, this,
                                [self](const std::string& text) {
                                    EditGoalNode* node = self.Get();
                                    if (!node || !node->_levelCfg) {
                                        return;
                                    }
                                    // The typed text is read with the bounds 0 and 999999, stored,
                                    // and then Reload writes the stored count back, so the field
                                    // shows what the level holds and not the raw text.
                                    const int value = ReadNumber(text, 0, 999999);
                                    node->_levelCfg->Goals().SetGoal(node->_type, value);
                                    node->Reload();
                                });
    count.GetObject().SetPivot({1.0f, 0.5f});
    _countInputField = Handle<TextInput>(&count);
    Reload();
}

// Shows 0 both when there is no level and when the level lacks this goal, so the row can be
// refreshed at any time. Whichever of the two count controls exists gets the text.
void EditGoalNode::Reload() {
    const EditGoalItemCfg* item = _levelCfg ? _levelCfg->Goals().GetEditGoalItem(_type) : nullptr;
    const std::string count = std::to_string(item ? item->Count : 0);
    if (TextInput* input = _countInputField.Get()) {
        input->SetText(count);
    }
    if (Label* shown = _countText.Get()) {
        shown->SetText(count);
    }
}

TextInput* EditGoalNode::CountInputField() const {
    return _countInputField.Get();
}

TextInput* LevelInfoLayer::MovesInput() const {
    return _movesInputField.Get();
}

// The input is asked first, then the label; before Init neither exists and the result is empty.
std::string EditGoalNode::CountText() const {
    if (TextInput* input = _countInputField.Get()) {
        return input->Text();
    }
    Label* shown = _countText.Get();
    return shown ? shown->Text() : std::string();
}

// Searches by the kind stored beside each toggle and skips empty handles. Null means the panel
// offers no such kind, which Init uses to decide whether a goal gets a row.
Toggle* LevelInfoLayer::GoalToggle(GoalType type) const {
    for (const auto& toggle : _toggleGoalTypes) {
        if (toggle && toggle->Type == type) {
            return toggle->GetObject().Get<Toggle>();
        }
    }
    return nullptr;
}

Toggle* LevelInfoLayer::ColorToggle(ElementColor color) const {
    for (const auto& toggle : _toggleColors) {
        if (toggle && toggle->Color == color) {
            return toggle->GetObject().Get<Toggle>();
        }
    }
    return nullptr;
}

Toggle* LevelInfoLayer::DifficultyToggle(LevelDifficulty difficulty) const {
    for (const auto& toggle : _toggleDifficulties) {
        if (toggle && toggle->Difficulty == difficulty) {
            return toggle->GetObject().Get<Toggle>();
        }
    }
    return nullptr;
}

// Needs a non-null _levelCfg, which Init checks first. Toggles take their starting state from the
// level here, while nothing listens yet, so laying out the panel edits nothing. Each toggle
// carries a small component with its value, and the handles to those components are what the
// lookups and Init go through.
void LevelInfoLayer::Lay() {
    Object& root = GetObject();
    Object& container = Fill(root, "Container", 0.0f);
    PaintPanel(container, colour::kPanel);

    Object& levelText = Place(container, "LevelText", {0.0f, 1.0f}, {30.0f, -20.0f}, {600.0f, 70.0f});
    levelText.SetPivot({0.0f, 1.0f});
    AddText(levelText, "关卡 " + std::to_string(_levelCfg->LevelID), 44.0f, TextAnchor::MiddleLeft, colour::kText,
            true);

    Heading(container, "MoveTitle", "步数", {30.0f, -110.0f});
    Object& moves = Place(container, "Move", {0.0f, 1.0f}, {260.0f, -110.0f}, {200.0f, 60.0f});
    moves.SetPivot({0.0f, 1.0f});
    Handle<LevelInfoLayer> self(this);
    TextInput& count = AddInput(moves, "Count", {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 60.0f},
                                std::to_string(_levelCfg->Moves), this, [self](const std::string& text) {
                                    LevelInfoLayer* layer = self.Get();
                                    if (!layer || !layer->_levelCfg) {
                                        return;
                                    }
                                    // The lower bound is 1, unlike a goal's count, which may be 0.
                                    // The number is written back to the field after it is stored;
                                    // the field is reached through the member because the local
                                    // reference does not exist yet when the callback is created.
                                    const int value = ReadNumber(text, 1, 9999);
                                    layer->_levelCfg->SetMoves(value);
                                    if (TextInput* field = layer->_movesInputField.Get()) {
                                        field->SetText(std::to_string(value));
                                    }
                                });
    count.GetObject().SetPivot({0.0f, 0.5f});
    _movesInputField = Handle<TextInput>(&count);

    // Difficulty: one of three.
    Heading(container, "DifficultyTitle", "难度", {30.0f, -190.0f});
    Object& difficulty = Place(container, "Difficulty", {0.0f, 1.0f}, {260.0f, -190.0f}, {600.0f, 60.0f});
    difficulty.SetPivot({0.0f, 1.0f});
    auto& difficultyGroup = difficulty.Add<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        // Toggles are 180 wide at a step of 190, which leaves a gap of 10; the third starts at 380
        // and ends at 560, inside the 600 wide area.
        Toggle& toggle = AddToggle(difficulty, kDifficulties[i].name, kDifficulties[i].name, {0.0f, 0.5f},
                                   {static_cast<float>(i) * 190.0f, 0.0f}, {180.0f, 56.0f},
                                   kDifficulties[i].difficulty == _levelCfg->LevelDifficulty);
        toggle.GetObject().SetPivot({0.0f, 0.5f});
        // The shared group makes the three exclusive. The starting state is set when the toggle is
        // created, before it joins the group.
        toggle.SetGroup(Handle<ToggleGroup>(&difficultyGroup));
        auto& value = toggle.GetObject().Add<ToggleLevelDifficulty>();
        value.Difficulty = kDifficulties[i].difficulty;
        _toggleDifficulties.emplace_back(&value);
    }

    // Piece colours: any of six.
    Heading(container, "ElementColorTitle", "元素颜色", {30.0f, -270.0f});
    Object& colours = Place(container, "ElementColor", {0.0f, 1.0f}, {260.0f, -270.0f}, {600.0f, 130.0f});
    colours.SetPivot({0.0f, 1.0f});
    const auto& playing = _levelCfg->ElementColors();
    for (int i = 0; i < 6; ++i) {
        // Three to a row: index 4 (Purple) gives column 1 and row 1, so it sits at x 190, y -64.
        const glm::vec2 at{static_cast<float>(i % 3) * 190.0f, -static_cast<float>(i / 3) * 64.0f};
        Toggle& toggle = AddToggle(colours, kColors[i].name, kColors[i].name, {0.0f, 1.0f}, at, {180.0f, 56.0f},
                                   std::find(playing.begin(), playing.end(), kColors[i].color) != playing.end());
        toggle.GetObject().SetPivot({0.0f, 1.0f});
        // The mark is looked up by its path inside the toggle and may be absent, in which case the
        // toggle simply keeps its usual colour.
        if (Object* box = toggle.GetObject().Find("Box/Mark")) {
            Recolour(*box, kColors[i].swatch);
        }
        auto& value = toggle.GetObject().Add<ToggleColor>();
        value.Color = kColors[i].color;
        _toggleColors.emplace_back(&value);
    }

    // The goals: a row each, at most three.
    Heading(container, "GoalTitle", "关卡目标", {30.0f, -420.0f});
    Object& goals = Place(container, "Goal", {0.0f, 1.0f}, {30.0f, -490.0f}, {820.0f, 300.0f});
    goals.SetPivot({0.0f, 1.0f});
    _goalTransform = Handle<Object>(&goals);

    // The goal kinds to choose from, ending above the panel's close button in the bottom right corner.
    Object& typesPanel = Place(container, "GoalTypePanel", {1.0f, 1.0f}, {-20.0f, -20.0f}, {960.0f, 0.0f});
    // Anchoring to the full right edge lets the panel grow with the container's height. The
    // offsets below then fix the width at 960 (from -980 to -20) and lift the bottom edge by
    // kCloseButtonRoom.
    typesPanel.SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    typesPanel.SetOffsetMin({-980.0f, kCloseButtonRoom});
    typesPanel.SetOffsetMax({-20.0f, -20.0f});
    PaintPanel(typesPanel, colour::kBar);
    Heading(typesPanel, "GoalTypeTitle", "目标类型", {20.0f, -6.0f});
    Object& typesArea = Fill(typesPanel, "Area", 0.0f);
    // The 66 units left free at the top are the heading's 60 plus its offset of 6.
    typesArea.SetOffsetMax({0.0f, -66.0f});
    Scroll scroll = AddScroll(typesArea, "GoalType", false, 6.0f);
    constexpr int kColumns = 3;
    constexpr glm::vec2 kCell{306.0f, 64.0f};
    int index = 0;
    for (GoalType type : OfferedGoals()) {
        // Index 7 falls in column 1 of row 2, so x is 8 + 312 = 320 and y is -6 - 140 = -146.
        const glm::vec2 at{8.0f + static_cast<float>(index % kColumns) * (kCell.x + 6.0f),
                           -6.0f - static_cast<float>(index / kColumns) * (kCell.y + 6.0f)};
        Object& cell = Place(*scroll.content, NameOf(type), {0.0f, 1.0f}, at, kCell);
        cell.SetPivot({0.0f, 1.0f});
        // The toggle gives up 54 units of the cell's width so that the 50 wide icon, set 2 in from
        // the right edge, does not overlap it.
        Toggle& toggle = AddToggle(cell, "Toggle", NameOf(type), {0.0f, 0.5f}, {0.0f, 0.0f}, {kCell.x - 54.0f, kCell.y},
                                   _levelCfg->Goals().Contains(type));
        toggle.GetObject().SetPivot({0.0f, 0.5f});
        Object& icon = Place(cell, "Icon", {1.0f, 0.5f}, {-2.0f, 0.0f}, {50.0f, 50.0f});
        icon.SetPivot({1.0f, 0.5f});
        ShowIcon(icon, type);
        // Put on the toggle's object, whose parent is the cell; CheckNormalGoalTypes depends on
        // that nesting to hide the toggle and its icon together.
        auto& value = toggle.GetObject().Add<ToggleGoalType>();
        value.Type = type;
        _toggleGoalTypes.emplace_back(&value);
        ++index;
    }
    // The row count is rounded up so a partly filled last row can still be scrolled to: 38 kinds
    // give (38 + 2) / 3 = 13 rows, and 12 + 13 * 70 = 922 in height.
    scroll.content->SetSizeDelta(
        {0.0f, 12.0f + static_cast<float>((index + kColumns - 1) / kColumns) * (kCell.y + 6.0f)});
}

// A null level leaves the panel empty, with no controls and no handlers. Otherwise the order
// matters: the toggles must exist before GoalToggle can be asked, and the final check runs last so
// that goals whose colour the level lacks are dropped at opening.
void LevelInfoLayer::Init(std::shared_ptr<EditLevelCfg> level) {
    _levelCfg = std::move(level);
    if (!_levelCfg) {
        return;
    }
    Lay();
    // Rows for the goals the level has, in its order, before any handler listens.
    for (const GoalItemCfg& item : std::vector<GoalItemCfg>(_levelCfg->Goals().Items())) {
        if (GoalToggle(item.Type)) {
            AddGoalNode(item.Type);
        }
    }
    for (const auto& toggle : _toggleDifficulties) {
        const LevelDifficulty difficulty = toggle->Difficulty;
        toggle->GetObject().Get<Toggle>()->OnValueChanged.Add(this, [this, difficulty](bool on) {
            // Changing the choice switches one toggle on and another off; only the one switched on
            // sets the difficulty.
            if (on) {
                SetLevelDifficulty(difficulty);
            }
        });
    }
    for (const auto& toggle : _toggleColors) {
        const ElementColor color = toggle->Color;
        // The new toggle state is ignored: SetElementColor flips whatever the level holds. That
        // works because Lay started each toggle in agreement with the level.
        toggle->GetObject().Get<Toggle>()->OnValueChanged.Add(this, [this, color](bool) { SetElementColor(color); });
    }
    for (const auto& toggle : _toggleGoalTypes) {
        const GoalType type = toggle->Type;
        toggle->GetObject().Get<Toggle>()->OnValueChanged.Add(this, [this, type](bool) { SetLevelGoal(type); });
    }
    CheckNormalGoalTypes();
}

void LevelInfoLayer::SetLevelDifficulty(LevelDifficulty difficulty) {
    _levelCfg->SetDifficulty(difficulty);
}

// Adds the colour if the level lacks it and removes it otherwise. The goal check must follow the
// change, since it compares the goals with the colours now in the level.
void LevelInfoLayer::SetElementColor(ElementColor color) {
    const auto& colors = _levelCfg->ElementColors();
    if (std::find(colors.begin(), colors.end(), color) != colors.end()) {
        _levelCfg->RemoveColor(color);
    } else {
        _levelCfg->AddColor(color);
    }
    CheckNormalGoalTypes();
}

// The goal list, not the toggle's new state, decides between taking the kind off and adding it.
void LevelInfoLayer::SetLevelGoal(GoalType type) {
    EditGoalCfg goals = _levelCfg->Goals();
    if (goals.Contains(type)) {
        goals.RemoveGoal(type);
        RemoveGoalNode(type);
        return;
    }
    // At the limit the kind is refused with a message and its toggle is put back to off, so the
    // grid does not show a goal that was not taken.
    if (goals.Count() >= kMostGoals) {
        tools::ShowMessage("错误", "关卡目标数已经有3个了，无法添加!~!~");
        if (Toggle* toggle = GoalToggle(type)) {
            toggle->SetIsOn(false);
        }
        return;
    }
    goals.AddGoal(type, 0);
    // The recount comes before the row is made because the row reads its count from the level
    // while it is being built.
    _levelCfg->UpdateLevelGoals();
    AddGoalNode(type);
}

// Does nothing until Lay has made the goal area. The new row goes below the existing ones: rows
// are 88 high at a step of 96, so the third is at -192 and ends at -280, within the area's 300.
void LevelInfoLayer::AddGoalNode(GoalType type) {
    Object* goals = _goalTransform.Get();
    if (!goals) {
        return;
    }
    const float y = -static_cast<float>(_editGoalNodes.size()) * 96.0f;
    Object& row = Place(*goals, std::string("Goal_") + NameOf(type), {0.0f, 1.0f}, {0.0f, y}, {820.0f, 88.0f});
    row.SetPivot({0.0f, 1.0f});
    auto& node = row.Add<EditGoalNode>();
    node.Init(_levelCfg, type);
    _editGoalNodes.emplace_back(&node);
}

// Touches only the row, not the level's goal, so callers remove the goal themselves. A kind
// without a row is ignored, which makes a repeated call harmless.
void LevelInfoLayer::RemoveGoalNode(GoalType type) {
    auto it = std::find_if(_editGoalNodes.begin(), _editGoalNodes.end(),
                           [&](const Handle<EditGoalNode>& node) { return node && node->Type() == type; });
    if (it == _editGoalNodes.end()) {
        return;
    }
    (*it)->GetObject().Destroy();
    // Erasing the handle keeps the list free of gaps, as a row's index gives its position: with
    // the first of three gone, the others move from -96 and -192 to 0 and -96.
    _editGoalNodes.erase(it);
    // The rows below move up.
    for (std::size_t i = 0; i < _editGoalNodes.size(); ++i) {
        if (EditGoalNode* node = _editGoalNodes[i].Get()) {
            node->GetObject().SetAnchoredPosition({0.0f, -static_cast<float>(i) * 96.0f});
        }
    }
}

// Keeps the colour goals in step with the level's colours. A goal whose colour is gone loses its
// cell, its tick, its entry in the level and its row. When the colour returns, the cell is shown
// again but the goal stays off until it is chosen anew. Hidden cells leave their place in the grid
// empty, as the others are not moved.
void LevelInfoLayer::CheckNormalGoalTypes() {
    const auto& colors = _levelCfg->ElementColors();
    for (const auto& toggle : std::vector<Handle<ToggleGoalType>>(_toggleGoalTypes)) {
        if (!toggle) {
            continue;
        }
        const GoalType type = toggle->Type;
        const int value = static_cast<int>(type);
        // Only kinds numbered 1 to 6 are tied to a piece colour; the rest are offered whatever the
        // colours are.
        if (value < 1 || value > 6) {
            continue;
        }
        const bool offered = std::find(colors.begin(), colors.end(), Goal::GetNormalGoalColor(type)) != colors.end();
        Object& cell = *toggle->GetObject().Parent();
        cell.SetActive(offered);
        if (!offered) {
            if (Toggle* on = toggle->GetObject().Get<Toggle>(); on && on->IsOn()) {
                // Switching the toggle off can run SetLevelGoal through its handler, so the level
                // is asked afresh below instead of relying on an answer taken before this call.
                on->SetIsOn(false);
            }
            if (_levelCfg->Goals().Contains(type)) {
                _levelCfg->Goals().RemoveGoal(type);
                RemoveGoalNode(type);
            }
        }
    }
}

// Recounts first, then lets each row read the result. Rows are neither added nor removed here,
// only their numbers change.
void LevelInfoLayer::UpdateLevelGoals() {
    _levelCfg->UpdateLevelGoals();
    for (const auto& node : _editGoalNodes) {
        if (node) {
            node->Reload();
        }
    }
}

}  // namespace lb::LevelEditor
