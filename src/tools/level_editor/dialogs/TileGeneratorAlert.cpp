#include "tools/level_editor/dialogs/TileGeneratorAlert.h"

#include <algorithm>
#include <cmath>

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

struct SpecialKind {
    SpecialElementType type;
    const char* name;
};

// The special elements an entrance may bring, as the palette names them.
constexpr SpecialKind kSpecials[] = {
    {SpecialElementType::EffectRow, "横消"},  {SpecialElementType::EffectCol, "竖消"},
    {SpecialElementType::EffectBomb, "炸弹"}, {SpecialElementType::Milkshake, "奶昔"},
    {SpecialElementType::RingBox, "戒指盒"},  {SpecialElementType::Cookie, "饼干"},
    {SpecialElementType::Pinata, "彩罐"},     {SpecialElementType::Jigsaw, "拼图块"},
    {SpecialElementType::Billiards, "台球"},  {SpecialElementType::Chick, "小鸡"},
    {SpecialElementType::Lollipop, "棒棒糖"}, {SpecialElementType::Coins, "金币"},
};

const char* SpecialName(SpecialElementType type) {
    for (const SpecialKind& kind : kSpecials) {
        if (kind.type == type) {
            return kind.name;
        }
    }
    return "特殊";
}

}  // namespace

TileGeneratorAlert& TileGeneratorAlert::Open(World& world, std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page,
                                             EditTileCfgPtr tile, std::function<void()> onClose) {
    Object& root = world.CreateObject("TileGeneratorAlert");
    root.Add<Canvas>().SetOrder(3);
    auto& alert = root.Add<TileGeneratorAlert>();
    alert._levelCfg = std::move(level);
    alert._tilePageCfg = std::move(page);
    alert._tileCfg = std::move(tile);
    alert._onClose = std::move(onClose);
    if (alert._tilePageCfg->TileGeneratorCfgs.empty()) {
        alert._tilePageCfg->CreateTileGeneratorCfg(LevelConstant::DefaultTileGeneratorID,
                                                   alert._levelCfg->ElementColors());
    }
    alert.SelectedGenerator(alert._tileCfg ? alert._tileCfg->TileGeneratorID : 0);
    return alert;
}

int TileGeneratorAlert::NextGeneratorID(const EditTilePageCfg& page) {
    int id = 0;
    while (page.TileGeneratorCfgs.count(id)) {
        ++id;
    }
    return id;
}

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
    if (_chosen->GeneratorID == LevelConstant::DefaultTileGeneratorID) {
        ShowMessage("错误", "默认规则无法删除！~！~");
        return;
    }
    _tilePageCfg->DeleteTileGeneratorCfg(_chosen->GeneratorID);
    _chosen.reset();
    SelectedGenerator(LevelConstant::DefaultTileGeneratorID);
}

void TileGeneratorAlert::InvisibilityAction() {
    if (_chosen) {
        _chosen->SetInvisibility(!_chosen->Invisibility);
        Reload();
    }
}

void TileGeneratorAlert::ToggleSpecial(SpecialElementType type) {
    if (!_chosen) {
        return;
    }
    if (_chosen->Contains(type)) {
        _chosen->RemoveSpecialElementOdds(type);
    } else {
        _chosen->AddSpecialElementOdds(type);
    }
    Reload();
}

void TileGeneratorAlert::SetNormalOdds(ElementColor color, int odds) {
    if (_chosen) {
        _chosen->SetNormalElementOdds(color, std::clamp(odds, 0, 999));
        Reload();
    }
}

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
    if (SpecialElementOdds* rule = _chosen->GetEditSpecialElementOdds(type)) {
        rule->LimitCount = std::clamp(limit, 0, 999);
    }
    Reload();
}

void TileGeneratorAlert::AddInitialElement(const ElementCfg& element) {
    if (_chosen) {
        _chosen->AddInitialElementCfg(_chosen->InitialElementCfgs.size(), element);
        Reload();
    }
}

void TileGeneratorAlert::DeleteLastInitialElement() {
    if (_chosen && !_chosen->InitialElementCfgs.empty()) {
        _chosen->DeleteInitialElementCfg(_chosen->InitialElementCfgs.size() - 1);
        Reload();
    }
}

void TileGeneratorAlert::Close() {
    if (_onClose) {
        auto done = std::move(_onClose);
        _onClose = nullptr;
        done();
    }
    // Gone at the end of the frame, after the tap that closed it has returned.
    GetObject().Destroy();
}

std::string TileGeneratorAlert::NormalOddsTitle() const {
    const int special = _chosen ? _chosen->GetTotalSpecialElementOdds() : 0;
    return "基础元素概率(" + std::to_string(100 - special) + "%)";
}

std::string TileGeneratorAlert::NormalOddsTip(ElementColor color) const {
    if (!_chosen) {
        return "0%";
    }
    const float total = static_cast<float>(_chosen->NormalElementOdds.GetTotalOdds());
    if (total <= 0.0f) {
        return "0%";
    }
    const float share = static_cast<float>(100 - _chosen->GetTotalSpecialElementOdds()) *
                        static_cast<float>(_chosen->GetNormalElementOdds(color)) / total;
    return std::to_string(static_cast<int>(std::ceil(share))) + "%";
}

void TileGeneratorAlert::Reload() {
    if (Object* old = _content.Get()) {
        old->Destroy();
    }
    Build();
}

void TileGeneratorAlert::Build() {
    Object& root = GetObject();
    Object& panel = Fill(root, "Panel", 60.0f);
    PaintPanel(panel, colour::kBackdrop, kFillSprite);
    _content = Handle<Object>(&panel);
    auto text = [&](Object& parent, const char* name, std::string caption, glm::vec2 at, glm::vec2 size,
                    float textSize = 30.0f, glm::vec4 colour = colour::kText) {
        Object& o = Place(parent, name, {0.0f, 1.0f}, at, size);
        o.SetPivot({0.0f, 1.0f});
        AddText(o, std::move(caption), textSize, TextAnchor::MiddleLeft, colour, true);
        return &o;
    };
    auto button = [&](const std::string& name, std::string caption, glm::vec2 at, glm::vec2 size, glm::vec4 colour,
                      std::function<void()> onClick) {
        Object& b =
            AddButton(panel, name, std::move(caption), {0.0f, 1.0f}, at, size, colour, this, std::move(onClick), 26.0f);
        b.SetPivot({0.0f, 1.0f});
        return &b;
    };
    text(panel, "Title", "入口规则", {30.0f, -20.0f}, {400.0f, 60.0f}, 40.0f, colour::kMark);
    button("Close", "关闭", {1600.0f, -20.0f}, {160.0f, 64.0f}, colour::kWarning, [this] { Close(); });

    // The rules: choosing one gives it to the touched entrance.
    float x = 30.0f;
    for (const auto& [id, rule] : _tilePageCfg->TileGeneratorCfgs) {
        const int number = id;
        const bool chosen = _chosen && _chosen->GeneratorID == number;
        button("Rule" + std::to_string(number), number == 0 ? std::string("默认") : "规则" + std::to_string(number),
               {x, -100.0f}, {130.0f, 60.0f}, chosen ? colour::kChosen : colour::kAction,
               [this, number] { SelectedGenerator(number); });
        x += 140.0f;
    }
    button("AddRule", "添加规则", {x + 20.0f, -100.0f}, {170.0f, 60.0f}, colour::kAction,
           [this] { AddGeneratorAction(); });
    button("DeleteRule", "删除规则", {x + 200.0f, -100.0f}, {170.0f, 60.0f}, colour::kWarning,
           [this] { DeleteGeneratorAction(); });
    if (!_chosen) {
        return;
    }
    button("Invisibility", _chosen->Invisibility ? "隐藏" : "显示", {1400.0f, -20.0f}, {160.0f, 64.0f}, colour::kAction,
           [this] { InvisibilityAction(); });

    // Colour odds and their shares.
    text(panel, "NormalOddsTitle", NormalOddsTitle(), {30.0f, -190.0f}, {600.0f, 50.0f}, 32.0f, colour::kMark);
    float y = -250.0f;
    for (const auto& [color, odds] : _chosen->NormalElementOdds.ElementOdds()) {
        const ElementColor c = color;
        const std::string key = std::to_string(static_cast<int>(c));
        text(panel, ("Colour" + key).c_str(), ColourCaption(c), {30.0f, y}, {120.0f, 56.0f});
        TextInput& input =
            AddInput(panel, "Odds" + key, {0.0f, 1.0f}, {160.0f, y}, {140.0f, 64.0f}, std::to_string(odds), this,
                     [this, c](const std::string& typed) { SetNormalOdds(c, ReadNumber(typed, 0, 999)); });
        input.GetObject().SetPivot({0.0f, 1.0f});
        text(panel, ("Tip" + key).c_str(), NormalOddsTip(c), {320.0f, y}, {120.0f, 56.0f}, 30.0f, colour::kDimText);
        y -= 74.0f;
    }

    // Special elements: up to three, each with its odds and how many may come in all.
    text(panel, "SpecialTitle", "特殊元素概率", {700.0f, -190.0f}, {400.0f, 50.0f}, 32.0f, colour::kMark);
    for (std::size_t i = 0; i < std::size(kSpecials); ++i) {
        const SpecialElementType type = kSpecials[i].type;
        button("Special" + std::to_string(static_cast<int>(type)), kSpecials[i].name,
               {700.0f + static_cast<float>(i % 6) * 150.0f, -250.0f - static_cast<float>(i / 6) * 70.0f},
               {140.0f, 60.0f}, _chosen->Contains(type) ? colour::kChosen : colour::kOff,
               [this, type] { ToggleSpecial(type); });
    }
    y = -410.0f;
    for (const SpecialElementOdds& rule : _chosen->SpecialElementOddsCfg) {
        const SpecialElementType type = rule.Type;
        const std::string key = std::to_string(static_cast<int>(type));
        text(panel, ("SpecialName" + key).c_str(), SpecialName(type), {700.0f, y}, {140.0f, 56.0f});
        text(panel, ("OddsLabel" + key).c_str(), "概率", {850.0f, y}, {80.0f, 56.0f}, 26.0f, colour::kDimText);
        AddInput(panel, "SpecialOdds" + key, {0.0f, 1.0f}, {930.0f, y}, {120.0f, 64.0f}, std::to_string(rule.Odds),
                 this, [this, type](const std::string& typed) { SetSpecialOdds(type, ReadNumber(typed, 0, 100)); })
            .GetObject()
            .SetPivot({0.0f, 1.0f});
        text(panel, ("LimitLabel" + key).c_str(), "总数", {1070.0f, y}, {80.0f, 56.0f}, 26.0f, colour::kDimText);
        AddInput(panel, "LimitCount" + key, {0.0f, 1.0f}, {1150.0f, y}, {120.0f, 64.0f},
                 rule.LimitCount > 0 ? std::to_string(rule.LimitCount) : std::string(), this,
                 [this, type](const std::string& typed) { SetSpecialLimit(type, ReadNumber(typed, 0, 999)); })
            .GetObject()
            .SetPivot({0.0f, 1.0f});
        y -= 74.0f;
    }

    // The first pieces, handed out before the odds are drawn from.
    const std::size_t count = _chosen->InitialElementCfgs.size();
    text(panel, "InitialTitle", "初始元素(" + std::to_string(count) + ")", {30.0f, -700.0f}, {400.0f, 50.0f}, 32.0f,
         colour::kMark);
    button("AddInitial", "添加随机", {30.0f, -760.0f}, {170.0f, 60.0f}, colour::kAction,
           [this] { AddInitialElement(ElementCfg(ElementType::Normal, ElementColor::Random)); });
    button("DeleteInitial", "删除最后", {210.0f, -760.0f}, {170.0f, 60.0f}, colour::kWarning,
           [this] { DeleteLastInitialElement(); });
    for (std::size_t i = 0; i < count && i < 12; ++i) {
        const ElementCfg& element = _chosen->InitialElementCfgs[i];
        text(panel, ("Initial" + std::to_string(i)).c_str(),
             element.IsRandomColor() && element.IsNormal() ? std::string("随机")
                                                           : std::string(ColourCaption(element.ElementColor())),
             {400.0f + static_cast<float>(i) * 90.0f, -760.0f}, {80.0f, 60.0f}, 26.0f);
    }
}

}  // namespace lb::LevelEditor
