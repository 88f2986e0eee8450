#include "tools/level_editor/board/EditTilePageLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Graphic.h"
#include "engine/ui/SpriteImage.h"
#include "framework/draw/VTDrawNode.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/CoverLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"
#include "puzzle/play/view/tiles/ScarfLayer.h"
#include "puzzle/play/view/tiles/TileLayer.h"
#include "tools/level_editor/board/EditBoardNodes.h"

namespace lb::LevelEditor {
namespace {

constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlue{0.15f, 0.45f, 1.0f, 1.0f};

// The drawing's layers, bottom to top.
enum Layer : int { kTileBackgrounds = 0, kTiles, kLines, kElements, kCovers, kTileMarks, kInfos, kGravity };

Object& Container(Object& parent, const char* name, int order) {
    Object& o = parent.AddChild(name);
    o.Add<SortGroup>().SetOrder(order);
    return o;
}

void FadeSubtree(Object& root, float opacity) {
    std::vector<Graphic*> graphics;
    root.GetAllInChildren<Graphic>(graphics, true);
    for (Graphic* graphic : graphics) {
        glm::vec4 c = graphic->Color();
        c.a = opacity;
        graphic->SetColor(c);
    }
}

void DestroyChildren(Object& parent) {
    while (parent.ChildCount() > 0) {
        parent.Child(parent.ChildCount() - 1).DestroyNow();
    }
}

}  // namespace

EditTilePageLayer::EditTilePageLayer() = default;
EditTilePageLayer::~EditTilePageLayer() = default;

void EditTilePageLayer::Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page, glm::vec2 contentSize) {
    _levelCfg = std::move(level);
    _tilePageCfg = std::move(page);
    _contentSize = contentSize;
    FullRedraw();
}

glm::vec2 EditTilePageLayer::GetTilePosition(int row, int col) const {
    return lb::TilePos::GetTilePosition(row, col, _contentSize);
}

EditTilePageLayer::DrawnPage EditTilePageLayer::Snapshot() const {
    DrawnPage drawn;
    const EditTilePageCfg& page = *_tilePageCfg;
    std::string& rest = drawn.rest;
    for (int bound : {page.RowBegin, page.RowEnd, page.ColBegin, page.ColEnd, page.EditTileRowNum, page.EditTileColNum,
                      _editingYoYo ? _editingYoYo->Key() : -1}) {
        rest += std::to_string(bound) + ",";
    }
    for (int row = page.RowBegin - 1; row <= page.RowEnd + 1; ++row) {
        for (int col = page.ColBegin - 1; col <= page.ColEnd + 1; ++col) {
            const int key = lb::TilePos::GetKey(row, col);
            const EditTileCfgPtr tile = page.GetEditTileCfg(row, col);
            if (!tile || tile->TileType == TileType::None) {
                continue;
            }
            drawn.tiles.emplace(key, tile->CreateTileCfgString());
            if (row < page.RowBegin || row > page.RowEnd || col < page.ColBegin || col > page.ColEnd) {
                continue;
            }
            const EditElementCfgPtr element = page.GetEditElementCfg(row, col);
            if (element && element->Key() == key) {
                drawn.elements.emplace(key, DrawnElement{element->CreateCfgString(), element->ElementType()});
            }
        }
    }
    for (const auto& [id, generator] : page.TileGeneratorCfgs) {
        if (generator) {
            rest += "|g" + generator->CreateCfgString();
        }
    }
    if (auto decks = page.GetPokerGeneratorCfgData()) {
        for (const std::string& deck : *decks) {
            rest += "|d" + deck;
        }
    }
    for (const auto& conveyor : page.ConveyorCfgs) {
        if (conveyor) {
            rest += "|c" + conveyor->CreateCfgString();
        }
    }
    for (const auto& scarf : page.ScarfCfgs) {
        rest += "|s" + scarf.CreateCfgString();
    }
    for (const auto& jigsaw : page.JigsawCfgs) {
        rest += "|j" + std::to_string(jigsaw.Index) + jigsaw.CreateCfgString();
    }
    if (page.BlindsCfgs) {
        for (const auto& blinds : *page.BlindsCfgs) {
            rest += "|b" + std::to_string(blinds.Index) + blinds.CreateCfgString();
        }
    }
    return drawn;
}

void EditTilePageLayer::Redraw() {
    if (_drawing && _elementLayer && _tilePageCfg && _model) {
        DrawnPage now = Snapshot();
        if (now.tiles == _drawn.tiles && now.rest == _drawn.rest && RedrawChangedElements(now)) {
            _drawn = std::move(now);
            return;
        }
    }
    FullRedraw();
}

bool EditTilePageLayer::RedrawChangedElements(const DrawnPage& now) {
    // Clouds and rainbows are drawn as chains, and past a few dozen elements one drawing of the whole page
    // costs less: both are left to it.
    constexpr std::size_t kMostRedrawn = 40;
    auto chained = [](ElementType type) { return type == ElementType::Clouds || type == ElementType::Rainbows; };
    std::vector<int> changed;
    auto before = _drawn.elements.begin();
    auto after = now.elements.begin();
    while (before != _drawn.elements.end() || after != now.elements.end()) {
        int key = 0;
        bool differs = true;
        if (after == now.elements.end() || (before != _drawn.elements.end() && before->first < after->first)) {
            key = before->first;
            if (chained(before->second.type)) {
                return false;
            }
            ++before;
        } else if (before == _drawn.elements.end() || after->first < before->first) {
            key = after->first;
            if (chained(after->second.type)) {
                return false;
            }
            ++after;
        } else {
            key = after->first;
            differs = before->second.text != after->second.text;
            if (differs && (chained(before->second.type) || chained(after->second.type))) {
                return false;
            }
            ++before;
            ++after;
        }
        if (differs) {
            changed.push_back(key);
            if (changed.size() > kMostRedrawn) {
                return false;
            }
        }
    }
    for (int key : changed) {
        DropAnchoredElement(key);
    }
    for (int key : changed) {
        if (now.elements.count(key) != 0) {
            DrawAnchoredElement(*_elementLayer, _tilePageCfg->GetEditElementCfg(key));
        }
    }
    ++_elementRedraws;
    if (_selectedKey >= 0) {
        if (EditElementNode* node = GetEditElementNodeAt(_selectedKey)) {
            node->Selected();
        }
    }
    return true;
}

void EditTilePageLayer::FullRedraw() {
    ++_fullRedraws;
    Object& self = GetObject();
    if (Object* old = _drawing.Get()) {
        old->DestroyNow();
    }
    _groups.clear();
    _tileBGNodes.clear();
    _elementNodes.clear();
    _elementExtras.clear();
    _drawn = {};
    _tileInfos.clear();
    if (!_marks) {
        _marks = Handle<Object>(&Container(self, "DebugLayer", 100));
        _targetPoints = Handle<Object>(&_marks->AddChild("TargetPoints"));
    }
    Object& drawing = Container(self, "TilePageDrawing", 0);
    _drawing = Handle<Object>(&drawing);
    _marks->SetAsLastSibling();
    if (!_tilePageCfg) {
        return;
    }
    // The game's pictures read a still board made from the page; nothing of it runs.
    _model = std::make_unique<lb::TilePage>(_tilePageCfg, _levelCfg, std::make_shared<BoardRandom>(1));
    DrawTileBackgrounds(Container(drawing, "TileBGNodes", kTileBackgrounds));
    Object& tiles = Container(drawing, "TileLayer", kTiles);
    tiles.Add<lb::TileLayer>().Init(*_model, _contentSize);
    if (Object* squares = tiles.Find("TileBGNodes")) {
        squares->SetActive(false);  // the editor's own squares show which tiles are protected
    }
    DrawGrid(Container(drawing, "TileLines", kLines));
    Object& elements = Container(drawing, "ElementNodes", kElements);
    _elementLayer = Handle<Object>(&elements);
    DrawElements(elements);
    Object& covers = Container(drawing, "CoverLayer", kCovers);
    covers.Add<lb::CoverLayer>().Init(*_model, _contentSize);
    covers.AddChild("ScarfLayer").Add<ScarfLayer>().Init(*_model, _contentSize);
    covers.AddChild("JigsawLayer").Add<JigsawLayer>().Init(*_model, _contentSize);
    covers.AddChild("BlindsLayer").Add<BlindsLayer>().Init(*_model, _contentSize);
    if (Object* generators = covers.Find("TileGenerators")) {
        generators->SetAsLastSibling();
    }
    _covers = Handle<Object>(&covers);
    DrawTileMarks(Container(drawing, "TileInfos", kTileMarks));
    _gravity = Handle<Object>(&Container(drawing, "TileGravitys", kGravity));
    DrawGravity();
    ApplyFades();
    if (_selectedKey >= 0) {
        if (EditElementNode* node = GetEditElementNodeAt(_selectedKey)) {
            node->Selected();
        }
    }
    _drawn = Snapshot();
}

void EditTilePageLayer::DrawTileBackgrounds(Object& parent) {
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin - 1; row <= page.RowEnd + 1; ++row) {
        for (int col = page.ColBegin - 1; col <= page.ColEnd + 1; ++col) {
            const EditTileCfgPtr tile = page.GetEditTileCfg(row, col);
            if (!tile || tile->TileType == TileType::None) {
                continue;
            }
            EditTileBGNode& node = EditTileBGNode::Create(parent);
            node.GetObject().SetLocalPosition2D(GetTilePosition(row, col));
            node.Init(tile);
            _tileBGNodes[tile->Key()] = Handle<EditTileBGNode>(&node);
        }
    }
}

EditTileBGNode* EditTilePageLayer::GetTileBGNode(int row, int col) const {
    auto it = _tileBGNodes.find(lb::TilePos::GetKey(row, col));
    return it == _tileBGNodes.end() ? nullptr : it->second.Get();
}

void EditTilePageLayer::DrawGrid(Object& parent) {
    const int rows = _tilePageCfg->EditTileRowNum;
    const int cols = _tilePageCfg->EditTileColNum;
    auto corner = [&](int row, int col) { return GetTilePosition(row, col) + glm::vec2(-kHalf, kHalf); };
    for (int r = 0; r <= rows; ++r) {
        VTDrawNode::Create(0.03f, kWhite, "Row", &parent).DrawLine(corner(r, 0), corner(r, cols));
    }
    for (int c = 0; c <= cols; ++c) {
        VTDrawNode::Create(0.03f, kWhite, "Col", &parent).DrawLine(corner(0, c), corner(rows, c));
    }
}

Object& EditTilePageLayer::Group(Object& groups, int order) {
    auto it = _groups.find(order);
    if (it != _groups.end() && it->second) {
        return *it->second;
    }
    Object& group = Container(groups, "Order", order);
    _groups[order] = Handle<Object>(&group);
    return group;
}

void EditTilePageLayer::DrawElements(Object& groups) {
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            if (page.IsTileEmpty(row, col)) {
                continue;
            }
            EditElementCfgPtr element = page.GetEditElementCfg(row, col);
            if (element && element->Row() == row && element->Col() == col) {
                DrawAnchoredElement(groups, element);
            }
        }
    }
    // Each chain once, from the clouds with the smaller cell.
    std::vector<EditElementCfgPtr> clouds = page.ElementCloudsCfgs();
    std::sort(clouds.begin(), clouds.end(),
              [](const EditElementCfgPtr& a, const EditElementCfgPtr& b) { return a->Key() < b->Key(); });
    std::vector<int> handled;
    for (const EditElementCfgPtr& cloud : clouds) {
        const auto& path = cloud->TargetPoints();
        if (path.empty() || std::find(handled.begin(), handled.end(), cloud->Key()) != handled.end()) {
            continue;
        }
        handled.push_back(path.front().Key());
        handled.push_back(path.back().Key());
        DrawRainbows(groups, path);
    }
}

void EditTilePageLayer::DrawAnchoredElement(Object& groups, const EditElementCfgPtr& element) {
    const ElementType type = element->ElementType();
    if (type == ElementType::Rainbows) {
        return;  // drawn with their chain
    }
    DrawElement(groups, element);
    std::vector<Handle<Object>>& extras = _elementExtras[element->Key()];
    if (type == ElementType::Buttons) {
        DrawButtonsLines(groups, *element, extras);
    } else if (type == ElementType::Kite) {
        DrawKiteLines(groups, *element, extras);
    } else if (type == ElementType::YoYo) {
        DrawYoYoPoints(groups, *element, extras);
    }
}

void EditTilePageLayer::DropAnchoredElement(int key) {
    std::vector<Object*> drawn;
    if (auto it = _elementNodes.find(key); it != _elementNodes.end()) {
        if (EditElementNode* node = it->second.Get()) {
            drawn.push_back(&node->GetObject());
        }
        _elementNodes.erase(it);
    }
    if (auto it = _elementExtras.find(key); it != _elementExtras.end()) {
        for (Handle<Object>& extra : it->second) {
            if (Object* o = extra.Get()) {
                drawn.push_back(o);
            }
        }
        _elementExtras.erase(it);
    }
    for (Object* o : drawn) {
        o->DestroyNow();
    }
    // A group left empty goes, as a fresh drawing would not have made it.
    for (auto it = _groups.begin(); it != _groups.end();) {
        Object* group = it->second.Get();
        if (group && group->ChildCount() == 0) {
            group->DestroyNow();
            it = _groups.erase(it);
        } else {
            ++it;
        }
    }
}

void EditTilePageLayer::DrawElement(Object& groups, const EditElementCfgPtr& element) {
    const int order = static_cast<int>(ElementRes::GetElementOrder(element.get()));
    EditElementNode& node = EditElementNode::Create(Group(groups, order), element);
    node.GetObject().SetLocalPosition2D(lb::TilePos::GetTilePosition(element->Row(), element->Col(), element->Width(),
                                                                     element->Height(), _contentSize));
    _elementNodes[element->Key()] = Handle<EditElementNode>(&node);
    if (element->ElementType() == ElementType::Poker) {
        DrawPokerLabel(node);
    }
}

void EditTilePageLayer::DrawPokerLabel(EditElementNode& node) {
    const auto& element = node.ElementCfg();
    const PokerGeneratorCfg* deck = _tilePageCfg->GetPokerGeneratorCfg(element->GeneratorCfgID);
    const std::string text = !deck || deck->IsEmpty() ? std::string("空") : std::to_string(deck->GeneratorID);
    AddBoardText(node.GetObject(), text, 50.0f, kBlack, {}, 20);
}

void EditTilePageLayer::DrawRainbows(Object& groups, const std::vector<lb::TilePos>& path) {
    if (path.size() < 3) {
        return;
    }
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        EditElementCfgPtr piece = _tilePageCfg->GetEditElementCfg(path[i].Row, path[i].Col);
        if (!piece) {
            continue;  // a path over cells without records is not drawn further
        }
        const lb::TilePos& before = path[i - 1];
        const lb::TilePos& after = path[i + 1];
        const bool straight = before.Row == after.Row || before.Col == after.Col;
        const TileDirection in = TileConvert::GetDirection(&before, &path[i]);
        float rotation = 0.0f;
        switch (in) {
            case TileDirection::Left:
                rotation = 180.0f;
                break;
            case TileDirection::Up:
                rotation = 90.0f;
                break;
            case TileDirection::Down:
                rotation = -90.0f;
                break;
            default:
                rotation = 0.0f;
                break;
        }
        const int order = static_cast<int>(ElementRes::GetElementOrder(piece.get()));
        EditElementNode& node =
            EditElementNode::CreateRainbows(Group(groups, order), piece, straight ? 1 : 2, rotation);
        node.GetObject().SetLocalPosition2D(GetTilePosition(path[i].Row, path[i].Col));
        _elementNodes[piece->Key()] = Handle<EditElementNode>(&node);
    }
}

void EditTilePageLayer::DrawKiteLines(Object& groups, const EditElementCfg& kite, std::vector<Handle<Object>>& made) {
    const auto& path = kite.TargetPoints();
    if (path.empty()) {
        return;  // a kite read without its path draws no string
    }
    Object& group = Group(groups, static_cast<int>(ElementOrder::KiteLine));
    for (std::size_t i = 0; i < path.size(); ++i) {
        const lb::TilePos& at = path[i];
        const glm::vec2 p = GetTilePosition(at.Row, at.Col);
        if (i == 0 || i + 1 == path.size()) {
            const lb::TilePos& other = i == 0 ? (path.size() > 1 ? path[1] : at) : path[i - 1];
            float rotation = 0.0f;
            if (other.Col < at.Col) {
                rotation = 180.0f;
            } else if (other.Row < at.Row) {
                rotation = 90.0f;
            } else if (other.Row > at.Row) {
                rotation = -90.0f;
            }
            made.emplace_back(&AddBoardSprite(group, "KiteLine-3", p, rotation));
            continue;
        }
        const lb::TilePos& prev = path[i - 1];
        const lb::TilePos& next = path[i + 1];
        if (prev.Row == at.Row && next.Row == at.Row) {
            made.emplace_back(&AddBoardSprite(group, "KiteLine-1", p, 0.0f));
        } else if (prev.Col == at.Col && next.Col == at.Col) {
            made.emplace_back(&AddBoardSprite(group, "KiteLine-1", p, 90.0f));
        } else {
            auto has = [&](int dRow, int dCol) {
                return (prev.Row == at.Row + dRow && next.Col == at.Col + dCol) ||
                       (next.Row == at.Row + dRow && prev.Col == at.Col + dCol);
            };
            float rotation = 270.0f;  // below and left
            if (has(1, 1)) {
                rotation = 0.0f;
            } else if (has(-1, 1)) {
                rotation = 90.0f;
            } else if (has(-1, -1)) {
                rotation = 180.0f;
            }
            made.emplace_back(&AddBoardSprite(group, "KiteLine-2", p, rotation));
        }
    }
}

void EditTilePageLayer::DrawButtonsLines(Object& groups, const EditElementCfg& buttons,
                                         std::vector<Handle<Object>>& made) {
    const auto* links = buttons.LinkedPoints();
    if (!links) {
        return;
    }
    const glm::vec2 p = GetTilePosition(buttons.Row(), buttons.Col());
    for (const lb::TilePos& link : *links) {
        const int dRow = link.Row - buttons.Row();
        const int dCol = link.Col - buttons.Col();
        if (std::abs(dRow) > 1 || std::abs(dCol) > 1 || (dRow == 0 && dCol == 0)) {
            continue;
        }
        float rotation = 0.0f;
        if (dRow == 0) {
            rotation = 90.0f;
        } else if (dCol != 0) {
            rotation = (dRow < 0) == (dCol > 0) ? -45.0f : 45.0f;
        }
        Object& group = Group(groups, static_cast<int>(ElementOrder::ButtonsLine));
        made.emplace_back(
            &AddBoardSprite(group, "EditElements-Buttons-rope", p + glm::vec2(dCol * kHalf, -dRow * kHalf), rotation));
    }
}

void EditTilePageLayer::DrawYoYoPoints(Object& groups, const EditElementCfg& yoyo, std::vector<Handle<Object>>& made) {
    const auto& points = yoyo.YoYoTurningPoints();
    if (!points || points->empty()) {
        return;
    }
    Object& group = Group(groups, static_cast<int>(ElementOrder::YoYoIndicator)).AddChild("YoYoPoints");
    made.emplace_back(&group);
    const bool editing = _editingYoYo && _editingYoYo->Key() == yoyo.Key();
    const float alpha = editing ? 1.0f : 0.5f;
    for (std::size_t i = 0; i < points->size(); ++i) {
        const glm::vec2 p = GetTilePosition((*points)[i].Row, (*points)[i].Col);
        VTDrawNode::Create(0.03f, {0.0f, 1.0f, 0.0f, alpha}, "Point", &group)
            .DrawCircle(p, 0.2f, 2.0f * 3.14159265f, 360, false);
        if (i + 1 < points->size()) {
            const glm::vec2 q = GetTilePosition((*points)[i + 1].Row, (*points)[i + 1].Col);
            VTDrawNode::Create(0.03f, {1.0f, 0.0f, 0.0f, alpha}, "Leg", &group).DrawLine(p, q);
            Object& target = AddBoardSprite(group, "EditYoYo-Target", q);
            if (auto* sprite = target.Get<Graphic>()) {
                sprite->SetColor({1.0f, 1.0f, 1.0f, alpha});
            }
        }
    }
}

void EditTilePageLayer::AddTurnedMark(Object& parent, const char* name, glm::vec2 at, lb::TileGravity gravity,
                                      std::initializer_list<const char*> sprites,
                                      std::initializer_list<glm::vec2> offsets) {
    Object& mark = parent.AddChild(name);
    mark.SetLocalPosition2D(at);
    mark.SetRotation(TileConvert::GetTiGravityRotation(gravity));
    auto offset = offsets.begin();
    for (const char* sprite : sprites) {
        AddBoardSprite(mark, sprite, offset != offsets.end() ? *offset++ : glm::vec2(0.0f));
    }
}

void EditTilePageLayer::DrawTileMarks(Object& parent) {
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            const EditTileCfgPtr tile = page.GetEditTileCfg(row, col);
            if (!tile || tile->IsEmpty()) {
                continue;
            }
            const glm::vec2 p = GetTilePosition(row, col);
            std::string text;
            glm::vec2 at = p;
            if (tile->TileType == TileType::Exit) {
                // Clear of the exit arrows, which stand at the edge the pieces leave by: at the top of the
                // cell, or at its foot when they leave upwards.
                text = "出口";
                at += glm::vec2(0.0f, tile->TileGravity == TileGravity::Up ? -0.4f : 0.4f);
            } else if (tile->TileType == TileType::Enter) {
                const TileGeneratorCfg* generator = page.GetTileGeneratorCfg(tile->TileGeneratorID);
                text = generator && !generator->InitialElementCfgs.empty() ? "*入口" : "入口";
                if (tile->TileGeneratorID > 0) {
                    text += "-" + std::to_string(tile->TileGeneratorID);
                }
                at += glm::vec2(0.0f, 0.4f);
            }
            if (!text.empty()) {
                AddBoardText(parent, text, 25.0f, kRed, at, 1);
                _tileInfos[tile->Key()] = text;
            }
            // Where pieces leave the board, and the two ends of a portal, turned with the cell's gravity.
            if (tile->TileType == TileType::Exit) {
                AddTurnedMark(parent, "TileExit", p, tile->TileGravity,
                              {"EditElements-TileExit", "EditElements-TileExit"},
                              {glm::vec2(0.0f, -0.72f), glm::vec2(0.0f, -0.42f)});
            }
            if (tile->TilePortalExit) {
                AddTurnedMark(parent, "PortalEnter", p, tile->TileGravity, {"EditElements-PortalEnter"},
                              {glm::vec2(0.0f, -0.165f)});
            }
            if (tile->TilePortalEnter) {
                AddTurnedMark(parent, "PortalExit", p, tile->TileGravity, {"EditElements-PortalExit"},
                              {glm::vec2(0.0f, 0.165f)});
            }
            if (const auto& portal = tile->TilePortalExit) {
                // The entrance's arrow to its exit.
                const glm::vec2 from = GetTilePosition(portal->EnterRow(), portal->EnterCol());
                const glm::vec2 to = GetTilePosition(portal->ExitRow(), portal->ExitCol());
                VTDrawNode::Create(0.04f, kBlue, "PortalLine", &parent).DrawLine(from, to);
                const glm::vec2 back = glm::length(from - to) > 0.0f ? glm::normalize(from - to) : glm::vec2(0.0f);
                for (float degrees : {30.0f, -30.0f}) {
                    const float a = degrees * 3.14159265f / 180.0f;
                    const glm::vec2 turned{back.x * std::cos(a) - back.y * std::sin(a),
                                           back.x * std::sin(a) + back.y * std::cos(a)};
                    VTDrawNode::Create(0.04f, kBlue, "PortalHead", &parent).DrawLine(to, to + 0.25f * turned);
                }
            }
        }
    }
    // The priority of each jigsaw and blinds, first is 1.
    for (const JigsawCfg& jigsaw : page.JigsawCfgs) {
        AddBoardText(parent, std::to_string(jigsaw.Index + 1), 30.0f, kRed, GetTilePosition(jigsaw.Row(), jigsaw.Col()),
                     2);
    }
    if (page.BlindsCfgs) {
        for (const BlindsCfg& blinds : *page.BlindsCfgs) {
            AddBoardText(parent, std::to_string(blinds.Index + 1), 30.0f, kRed,
                         GetTilePosition(blinds.MinRow, blinds.MinCol), 2);
            if (blinds.CollectType == BlindsElementType::None) {
                const glm::vec2 centre =
                    (GetTilePosition(blinds.MinRow, blinds.MinCol) + GetTilePosition(blinds.MaxRow, blinds.MaxCol)) *
                    0.5f;
                AddBoardText(parent, "空", 50.0f, kRed, centre, 3);
            }
        }
    }
}

void EditTilePageLayer::DrawGravity() {
    Object* container = _gravity.Get();
    if (!container) {
        return;
    }
    container->SetActive(_gravityShow);
    const EditTilePageCfg& page = *_tilePageCfg;
    for (int row = page.RowBegin; row <= page.RowEnd; ++row) {
        for (int col = page.ColBegin; col <= page.ColEnd; ++col) {
            if (!page.IsTileEmpty(row, col)) {
                EditGravityNode::Create(*container, row, col, &page)
                    .GetObject()
                    .SetLocalPosition2D(GetTilePosition(row, col));
            }
        }
    }
}

int EditTilePageLayer::GravityArrowCount() const {
    const Object* container = _gravity.Get();
    return container ? static_cast<int>(container->ChildCount()) : 0;
}

void EditTilePageLayer::ApplyFades() {
    Object* covers = _covers.Get();
    if (!covers || !_drawing) {
        return;
    }
    if (Object* tileCovers = _drawing->Find("TileLayer/TileCovers")) {
        FadeSubtree(*tileCovers, _coverShow ? 1.0f : 0.5f);
    }
    if (Object* hay = covers->Find("TopCovers")) {
        FadeSubtree(*hay, _coverShow ? 1.0f : 0.5f);
    }
    if (Object* scarfs = covers->Find("ScarfLayer")) {
        FadeSubtree(*scarfs, _scarfShow ? 1.0f : 0.5f);
    }
    if (Object* jigsaws = covers->Find("JigsawLayer")) {
        FadeSubtree(*jigsaws, _jigsawShow ? 1.0f : 0.5f);
    }
    if (Object* blinds = covers->Find("BlindsLayer")) {
        FadeSubtree(*blinds, _blindsShow ? 1.0f : 0.5f);
    }
}

void EditTilePageLayer::SetCoverShow() {
    _coverShow = !_coverShow;
    ApplyFades();
}

void EditTilePageLayer::SetScarfShow() {
    _scarfShow = !_scarfShow;
    ApplyFades();
}

void EditTilePageLayer::SetJigsawShow() {
    _jigsawShow = !_jigsawShow;
    ApplyFades();
}

void EditTilePageLayer::SetBlindsShow() {
    _blindsShow = !_blindsShow;
    ApplyFades();
}

void EditTilePageLayer::SetGravityShow(bool shown) {
    _gravityShow = shown;
    if (Object* container = _gravity.Get()) {
        container->SetActive(shown);
    }
}

EditElementNode* EditTilePageLayer::GetEditElementNodeAt(int key) const {
    auto it = _elementNodes.find(key);
    if (it != _elementNodes.end()) {
        return it->second.Get();
    }
    // A multi-cell element is drawn at its anchor.
    if (_tilePageCfg) {
        if (EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(key); element && element->Key() != key) {
            return GetEditElementNodeAt(element->Key());
        }
    }
    return nullptr;
}

EditElementNode* EditTilePageLayer::GetEditElementNodeAt(int row, int col) const {
    return GetEditElementNodeAt(lb::TilePos::GetKey(row, col));
}

std::string EditTilePageLayer::TileInfoText(int row, int col) const {
    auto it = _tileInfos.find(lb::TilePos::GetKey(row, col));
    return it == _tileInfos.end() ? std::string() : it->second;
}

void EditTilePageLayer::SelectedElementNode(int row, int col) {
    if (EditElementNode* node = GetEditElementNodeAt(row, col)) {
        node->Selected();
        _selectedKey = node->Key();
    }
}

void EditTilePageLayer::UnselectedElementNode(int row, int col) {
    if (EditElementNode* node = GetEditElementNodeAt(row, col)) {
        node->Unselected();
    }
    _selectedKey = -1;
}

void EditTilePageLayer::SetEditingYoYo(EditElementCfgPtr yoyo) {
    _editingYoYo = std::move(yoyo);
    Redraw();
}

void EditTilePageLayer::UpdateTargetPoints(const std::vector<lb::TilePos>& points) {
    ClearTargetPoints();
    Object* container = _targetPoints.Get();
    if (!container) {
        return;
    }
    for (const lb::TilePos& point : points) {
        Object& mark = AddBoardSprite(*container, "Tile-TileBg_1", GetTilePosition(point.Row, point.Col));
        mark.Get<Graphic>()->SetColor({1.0f, 0.0f, 0.0f, 0.2f});
    }
}

void EditTilePageLayer::ClearTargetPoints() {
    if (Object* container = _targetPoints.Get()) {
        DestroyChildren(*container);
    }
}

void EditTilePageLayer::UpdateAddPoints(const std::vector<lb::TilePos>& points) {
    ClearTargetPoints();
    Object* container = _targetPoints.Get();
    if (!container) {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = GetTilePosition(points[i].Row, points[i].Col);
        VTDrawNode::Create(0.03f, kGreen, "Point", container).DrawCircle(p, 0.2f, 2.0f * 3.14159265f, 360, false);
        if (i + 1 < points.size()) {
            VTDrawNode::Create(0.03f, kRed, "Leg", container)
                .DrawLine(p, GetTilePosition(points[i + 1].Row, points[i + 1].Col));
        }
    }
}

void EditTilePageLayer::UpdateAddPointLine(const lb::TilePos& from, const lb::TilePos& to) {
    ClearAddPointLine();
    if (Object* marks = _marks.Get()) {
        VTDrawNode& line = VTDrawNode::Create(0.03f, kRed, "AddPointLine", marks);
        line.DrawLine(GetTilePosition(from.Row, from.Col), GetTilePosition(to.Row, to.Col));
        _addPointLine = Handle<Object>(&line.GetObject());
    }
}

void EditTilePageLayer::ClearAddPointLine() {
    if (Object* line = _addPointLine.Get()) {
        line->DestroyNow();
    }
    _addPointLine = {};
}

void EditTilePageLayer::UpdateGuideMaskTiles(const std::vector<lb::TilePos>& cells) {
    ClearGuideMaskTiles();
    for (const lb::TilePos& cell : cells) {
        Object& mark = AddBoardSprite(*_marks, "Tile-TileBg_1", GetTilePosition(cell.Row, cell.Col));
        mark.Get<Graphic>()->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
        _guideMaskTiles.emplace_back(&mark);
    }
}

void EditTilePageLayer::ClearGuideMaskTiles() {
    for (Handle<Object>& mark : _guideMaskTiles) {
        if (Object* o = mark.Get()) {
            o->DestroyNow();
        }
    }
    _guideMaskTiles.clear();
}

void EditTilePageLayer::UpdateGuideTouchTiles(const std::vector<lb::TilePos>& cells) {
    ClearGuideTouchTiles();
    int number = 1;
    for (const lb::TilePos& cell : cells) {
        Object& mark = AddBoardSprite(*_marks, "Tile-TileBg_1", GetTilePosition(cell.Row, cell.Col));
        mark.Get<Graphic>()->SetColor({0.0f, 1.0f, 0.0f, 0.5f});
        mark.SetLocalScale2D({0.5f, 0.5f});
        AddBoardText(mark, std::to_string(number++), 50.0f, kBlack, {}, 1);
        _guideTouchTiles.emplace_back(&mark);
    }
}

void EditTilePageLayer::ClearGuideTouchTiles() {
    for (Handle<Object>& mark : _guideTouchTiles) {
        if (Object* o = mark.Get()) {
            o->DestroyNow();
        }
    }
    _guideTouchTiles.clear();
}

}  // namespace lb::LevelEditor
