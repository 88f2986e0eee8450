/*
 * Draws what the level editor shows on its board: element icons, gravity arrows, tile backgrounds,
 * exit and portal marks, cover priorities and stashes. Each Create adds a child object, puts its
 * node component on it and builds the picture from small sprites and texts made by AddBoardSprite
 * and AddBoardText. Drawing orders are small numbers inside one node, and a sort group then orders
 * whole element icons against each other by cell. The nodes keep handles to the parts that change
 * later, such as the selection frame, the tinted background and the priority label, and check them
 * before use. Everything else is drawn once.
 */
#include "tools/level_editor/board/EditBoardNodes.h"

#include "engine/assets/Assets.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/draw/VTDrawNode.h"
#include "puzzle/model/core/TileConvert.h"
#include "tools/kit/ToolsUi.h"
#include "tools/level_editor/board/EditElementRes.h"

namespace lb::LevelEditor {
namespace {

constexpr float kCell = BoardGeometry::kTileSize;
constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
// The skirts' places inside a wardrobe, left to right from the back.
constexpr glm::vec2 kSkirtPositions[4] = {{0.4f, -0.2f}, {0.1f, -0.2f}, {-0.2f, -0.2f}, {-0.5f, -0.2f}};

// An envelope lies across when it faces a side.
float EnvelopeRotation(TileDirection direction) {
    return direction == TileDirection::Left || direction == TileDirection::Right ? 90.0f : 0.0f;
}

// An empty name or a missing Assets instance gives null, which callers must expect.
SpritePtr FindSprite(const std::string& name) {
    if (name.empty() || !Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().Find(name, "level editor board");
}

}  // namespace

// A sprite that cannot be found still yields its object, so the caller can place or keep it like
// any other. The rotation is in degrees.
Object& AddBoardSprite(Object& parent, const std::string& sprite, glm::vec2 at, float rotation, int order) {
    Object& o = parent.AddChild(sprite.empty() ? "Sprite" : sprite);
    auto& renderer = o.Add<SpriteRenderer>();
    renderer.SetSprite(FindSprite(sprite));
    renderer.SetOrder(order);
    o.SetLocalPosition2D(at);
    o.SetRotation(rotation);
    return o;
}

Object& AddBoardText(Object& parent, std::string text, float size, glm::vec4 colour, glm::vec2 at, int order,
                     bool bold) {
    Object& o = parent.AddChild("VTTextMesh");
    auto& label = o.Add<Label>();
    // Sizes are given as for the interface and scaled to the board's units: a size of 30 becomes
    // 0.3.
    label.SetUnitScale(0.01f);
    label.EditStyle([&](TextStyle& s) {
        s.font = tools::kTextFont;
        s.language = tools::kTextLanguage;
        s.size = size;
        s.anchor = TextAnchor::MiddleCenter;
        // A text wider than the cell runs over its edge in one line and is not wrapped.
        s.horizontal = HorizontalWrap::Overflow;
        s.vertical = VerticalWrap::Overflow;
        s.richText = false;
        s.bold = bold;
        s.color = colour;
    });
    // The box is in the node's own units: one cell. Board texts only show; the board's touches come to the
    // scene, and the palette beside the board keeps its taps.
    label.SetBox({kCell, kCell});
    label.SetRaycastTarget(false);
    label.SetText(std::move(text));
    label.SetOrder(order);
    o.SetLocalPosition2D(at);
    return o;
}

// Element icons

EditElementNode& EditElementNode::Create(Object& parent, const ElementCfgPtr& element) {
    Object& o = parent.AddChild("EditElementNode");
    auto& node = o.Add<EditElementNode>();
    node.Init(element);
    return node;
}

// Init draws nothing for rainbows, since their picture depends on an index and a rotation the
// element alone does not give here. Any other element, or none, leaves a node without a picture,
// but still sorted.
EditElementNode& EditElementNode::CreateRainbows(Object& parent, const ElementCfgPtr& element, int index,
                                                 float rotation) {
    Object& o = parent.AddChild("EditElementNode");
    auto& node = o.Add<EditElementNode>();
    node._elementCfg = element;
    if (element && element->ElementType() == ElementType::Rainbows) {
        AddBoardSprite(o, "EditElements-Clouds-Rainbows-" + std::to_string(index), {}, rotation);
    }
    node.ReOrder();
    return node;
}

// Counts clockwise from left, 1 to 8, to match the numbers at the end of the sprite names. 0
// stands for no direction, and DrawYoYo then leaves out both the number's background and the
// arrow.
int EditElementNode::GetYoYoDirectionIndex(TileDirection direction) {
    switch (direction) {
        case TileDirection::Left:
            return 1;
        case TileDirection::UpLeft:
            return 2;
        case TileDirection::Up:
            return 3;
        case TileDirection::UpRight:
            return 4;
        case TileDirection::Right:
            return 5;
        case TileDirection::DownRight:
            return 6;
        case TileDirection::Down:
            return 7;
        case TileDirection::DownLeft:
            return 8;
        default:
            return 0;
    }
}

// Adds children and never removes any, so it is meant for a fresh node; a second call would draw
// over the first picture. Without an element the node stays empty and gets no sort group.
void EditElementNode::Init(const ElementCfgPtr& element) {
    _elementCfg = element;
    if (!element) {
        return;
    }
    Object& self = GetObject();
    switch (element->ElementType()) {
        case ElementType::Normal:
            // A random colour has no sprite of its own, so a word takes its place.
            if (element->ElementColor() == ElementColor::Random) {
                AddBoardText(self, "随机", 30.0f, kBlack);
            } else {
                AddBoardSprite(self, EditElementRes::GetNormalElementAlatsName(element->ElementColor()));
            }
            break;
        case ElementType::RingBox_2:
            AddBoardSprite(self, EditElementRes::GetElementAlatsName(element.get()));
            AddBoardText(self, "空", 30.0f, kRed, {}, 1);
            break;
        case ElementType::Billiards: {
            AddBoardSprite(self, EditElementRes::GetElementAlatsName(element.get()));
            const std::string capacity = std::to_string(element->Capacity());
            // The sprite name joins the colour's number and the capacity: colour 3 with capacity 5
            // gives "EditElements-Billiards-Number-3-5". A random colour borrows the digits of
            // colour 1 and adds the word below them.
            if (element->ElementColor() != ElementColor::Random) {
                AddBoardSprite(self, "EditElements-Billiards-Number-" +
                                         std::to_string(static_cast<int>(element->ElementColor())) + "-" + capacity);
            } else {
                AddBoardSprite(self, "EditElements-Billiards-Number-1-" + capacity);
                AddBoardText(self, "随机", 20.0f, kBlack, {0.0f, -0.25f}, 1);
            }
            break;
        }
        case ElementType::YoYo:
            DrawYoYo(self, *element);
            break;
        case ElementType::Skirt: {
            AddBoardSprite(self, "EditElements-Skirt-Box");
            const auto& colors = element->SkirtColors();
            // With fewer than four colours the box is shown empty, because the loop reads exactly
            // four.
            if (colors && colors->size() >= 4) {
                for (int i = 0; i < 4; ++i) {
                    // The orders fall from 4 to 1: the first colour, furthest right at 0.4, lies
                    // on top, and the fourth, at -0.5, lies at the back.
                    AddBoardSprite(self, "EditElements-Skirt-" + std::to_string(static_cast<int>((*colors)[i])),
                                   kSkirtPositions[i], 0.0f, 4 - i);
                }
            }
            break;
        }
        case ElementType::Clouds:
            AddBoardSprite(self, "EditElements-Clouds-Clouds");
            break;
        case ElementType::Candy:
        case ElementType::CakeRoll:
        case ElementType::Cake:
        case ElementType::Bullion:
        // Nothing is drawn here for these types, but a lock and the sorting below still apply to
        // them.
        case ElementType::Rainbows:
            break;
        case ElementType::None:
            AddBoardText(self, "空", 30.0f, kRed);
            break;
        default:
            AddBoardSprite(self, EditElementRes::GetElementAlatsName(element.get()));
            break;
    }
    // Both the type and a level other than 0 are needed. Order 5 puts the lock above every part of
    // the icon, since these use 0 to 4, and below the selection frame at 10.
    if (element->LockType() != LockType::None && element->LockLevel() != 0) {
        AddBoardSprite(self, EditElementRes::GetElementLockAlatsName(element->LockType(), element->LockLevel()), {},
                       0.0f, 5);
    }
    ReOrder();
}

// Builds the picture in layers, from the body at order 0 through colour, number background and
// arrow to the digits at 4. The arrow needs both a colour and a direction, as its sprite name
// holds the two.
void EditElementNode::DrawYoYo(Object& self, const lb::ElementCfg& element) {
    AddBoardSprite(self, "EditYoYo-YoYo");
    const bool coloured = element.ElementColor() != ElementColor::None;
    const std::string colour = EditElementRes::ColorName(element.ElementColor());
    if (coloured) {
        AddBoardSprite(self, "EditYoYo-Color-" + colour, {}, 0.0f, 1);
    }
    const EditElementCfg view(element);
    const int direction = GetYoYoDirectionIndex(view.YoYoDirection());
    if (direction != 0) {
        AddBoardSprite(self, "EditYoYo-Number-Bg-" + std::to_string(direction), {}, 0.0f, 2);
        if (coloured) {
            AddBoardSprite(self, "EditYoYo-Arrow-" + colour + "-" + std::to_string(direction), {}, 0.0f, 3);
        }
    }
    // One digit sits alone at -0.1; two are set either side of that point, so 12 becomes a 1 at
    // -0.2 and a 2 at 0. A count of 0 or less shows no number.
    const int count = view.YoYoCollectCount();
    if (count >= 1 && count <= 9) {
        AddBoardSprite(self, "EditYoYo-Number-" + std::to_string(count), {-0.1f, -0.04f}, 0.0f, 4);
    } else if (count >= 10) {
        AddBoardSprite(self, "EditYoYo-Number-" + std::to_string(count / 10), {-0.2f, -0.04f}, 0.0f, 4);
        AddBoardSprite(self, "EditYoYo-Number-" + std::to_string(count % 10), {0.0f, -0.04f}, 0.0f, 4);
    }
}

// Calling it again while the frame exists changes nothing, so frames never pile up.
void EditElementNode::Selected() {
    if (_selected) {
        return;
    }
    _selected = Handle<Object>(&AddBoardSprite(GetObject(), "EditElements-selected", {}, 0.0f, 10));
}

void EditElementNode::Unselected() {
    if (Object* frame = _selected.Get()) {
        frame->DestroyNow();
    }
    // Cleared so that the next Selected call makes a new frame.
    _selected = {};
}

// Lower rows of the count and higher columns come out on top: row 2, column 3 gives 101, and row
// 3, column 3 gives 100. The group is reused when present, so this can be called again whenever
// the cell has changed.
void EditElementNode::ReOrder() {
    if (auto* group = GetObject().Get<SortGroup>()) {
        group->SetOrder(100 - Row() + Col());
    } else {
        GetObject().Add<SortGroup>().SetOrder(100 - Row() + Col());
    }
}

// Gravity arrows

namespace {

// The board's y axis points up, so a downward pull is negative. Any value outside the three listed
// cases is taken as down.
glm::vec2 Unit(TileGravity gravity) {
    switch (gravity) {
        case TileGravity::Left:
            return {-1.0f, 0.0f};
        case TileGravity::Right:
            return {1.0f, 0.0f};
        case TileGravity::Up:
            return {0.0f, 1.0f};
        default:
            return {0.0f, -1.0f};
    }
}

}  // namespace

EditGravityNode& EditGravityNode::Create(Object& parent, int row, int col, const EditTilePageCfg* page) {
    Object& o = parent.AddChild("EditGravityNode");
    auto& node = o.Add<EditGravityNode>();
    node.Init(row, col, page);
    return node;
}

// Draws how pieces enter this cell and where they leave it. Directions are meant relative to the
// cell's own gravity, as if it always pulled down: Up is the cell upstream, Left and Right are the
// sides. Yellow lines mean something feeds the cell, red that nothing does. Without a page or a
// tile, or for a tile of type None, nothing is drawn.
void EditGravityNode::Init(int row, int col, const EditTilePageCfg* page) {
    if (!page) {
        return;
    }
    const EditTileCfgPtr tile = page->GetEditTileCfg(row, col);
    if (!tile || tile->TileType == TileType::None) {
        return;
    }
    const TileGravity g = tile->TileGravity;
    auto neighbourGravity = [&](TileDirection d) {
        // Copies, because the transform moves the position it is given and the cell's own row and
        // column are needed for the next neighbour.
        int r = row;
        int c = col;
        TileConvert::TransformTilePos(g, d, r, c);
        return page->GetTileGravity(r, c);
    };
    auto relative = [&](TileDirection d) { return TileConvert::TransformGravity(g, d); };
    // An entrance or a cell with TilePortalEnter set counts as fed from upstream whatever its
    // neighbour does.
    const bool straight =
        tile->TileType == TileType::Enter || tile->TilePortalEnter || neighbourGravity(TileDirection::Up) == g;
    // A side neighbour feeds this cell when it pulls towards it. For a cell pulling down, that is
    // a left neighbour pulling right or a right neighbour pulling left.
    const bool fromLeft = neighbourGravity(TileDirection::Left) == relative(TileDirection::Right);
    const bool fromRight = neighbourGravity(TileDirection::Right) == relative(TileDirection::Left);
    const glm::vec2 down = Unit(g);
    // The flow turned by a quarter: for down, {0, -1}, it is {1, 0}. The arrowhead's two strokes
    // start 0.1 to either side along it and meet at the tip.
    const glm::vec2 across{-down.y, down.x};
    const glm::vec2 tip = kHalf * down;
    const glm::vec2 start = -kHalf * down;
    const glm::vec2 a1 = 0.37f * down - 0.1f * across;
    const glm::vec2 a2 = 0.37f * down + 0.1f * across;
    // The middles of the edges towards the relative left and right neighbours.
    glm::vec2 left;
    glm::vec2 right;
    // The relative sides turn with the gravity. When it pulls left, the whole picture is turned a
    // quarter clockwise, so the relative left is the top edge and the relative right the bottom
    // one.
    switch (g) {
        case TileGravity::Left:
            left = {0.0f, kHalf}, right = {0.0f, -kHalf};
            break;
        case TileGravity::Right:
            left = {0.0f, -kHalf}, right = {0.0f, kHalf};
            break;
        case TileGravity::Up:
            left = {kHalf, 0.0f}, right = {-kHalf, 0.0f};
            break;
        default:
            left = {-kHalf, 0.0f}, right = {kHalf, 0.0f};
            break;
    }
    glm::vec4 colour{1.0f, 1.0f, 0.0f, 1.0f};
    Object& self = GetObject();
    // Takes the colour by reference, so the change to red further down also reaches the lines
    // drawn after it.
    auto line = [&](glm::vec2 from, glm::vec2 to) {
        VTDrawNode::Create(0.04f, colour, "Line", &self).DrawLine(from, to);
    };
    if (straight || fromLeft || fromRight) {
        _fed = true;
        if (straight) {
            line(tip, start);
        }
        // Several feeds may hold at once, and each adds its own line to the same tip. The curve
        // runs from the side's edge to the tip, bent by a control point at the cell's centre.
        if (fromLeft) {
            VTDrawNode::Create(0.04f, colour, "Curve", &self).DrawQuadBezier(tip, {0.0f, 0.0f}, left, 100);
        }
        if (fromRight) {
            VTDrawNode::Create(0.04f, colour, "Curve", &self).DrawQuadBezier(tip, {0.0f, 0.0f}, right, 100);
        }
    } else {
        const TileGravity rRight = relative(TileDirection::Right);
        const TileGravity rLeft = relative(TileDirection::Left);
        const TileGravity rDown = relative(TileDirection::Down);
        const TileGravity rUp = relative(TileDirection::Up);
        const TileGravity upLeft = neighbourGravity(TileDirection::UpLeft);
        const TileGravity upRight = neighbourGravity(TileDirection::UpRight);
        const TileGravity downLeft = neighbourGravity(TileDirection::DownLeft);
        const TileGravity downRight = neighbourGravity(TileDirection::DownRight);
        // Without a direct feed, a diagonal neighbour is enough when it pulls into a cell next to
        // this one. For a cell pulling down, the upper left neighbour counts when it pulls right,
        // into the cell above, or down, into the cell at the left.
        _fed = upLeft == rRight || upLeft == rDown || upRight == rLeft || upRight == rDown || downLeft == rRight ||
               downLeft == rUp || downRight == rLeft || downRight == rUp;
        if (!_fed) {
            colour = {1.0f, 0.0f, 0.0f, 1.0f};
        }
        line(tip, start);
    }
    // Drawn last, once the colour is settled, so the arrowhead matches its line.
    line(a1, tip);
    line(a2, tip);
}

// Tile backgrounds

EditTileBGNode& EditTileBGNode::Create(Object& parent) {
    // The node is empty until Init gives it a tile; before that Reload only stores the tile and
    // draws nothing.
    return parent.AddChild("EditTileBGNode").Add<EditTileBGNode>();
}

void EditTileBGNode::Init(const EditTileCfgPtr& tile) {
    if (!tile) {
        return;
    }
    // The handle has to be set before Reload, which paints through it.
    _tileBGSprite = Handle<Object>(&AddBoardSprite(GetObject(), SpriteName(tile->Row(), tile->Col())));
    Reload(tile);
}

// Serves both the first drawing and later changes of the tile, and repaints the same sprite
// without adding another.
void EditTileBGNode::Reload(const EditTileCfgPtr& tile) {
    _tileCfg = tile;
    Object* sprite = _tileBGSprite.Get();
    if (!sprite || !tile) {
        return;
    }
    auto* renderer = sprite->Get<SpriteRenderer>();
    // The old picture stays when the new one cannot be found.
    if (SpritePtr picture = FindSprite(SpriteName(tile->Row(), tile->Col()))) {
        renderer->SetSprite(picture);
    }
    // White is set explicitly, so a tile that is no longer protected loses its red tint.
    renderer->SetColor(tile->Protected ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f) : glm::vec4(1.0f));
}

// Exit and portal marks

namespace {

// A mark of one cell's edge, turned with the tile's gravity so that it follows where the pieces go.
template <class Node>
Node& AddTurnedMark(Object& parent, const char* name, TileGravity gravity,
                    std::initializer_list<std::pair<const char*, glm::vec2>> sprites) {
    Object& mark = parent.AddChild(name);
    // The offsets are written for a cell that pulls down, with negative y downstream; turning the
    // parent carries the sprites to the right edge for the other gravities.
    mark.SetRotation(TileConvert::GetTiGravityRotation(gravity));
    for (const auto& [sprite, at] : sprites) {
        AddBoardSprite(mark, sprite, at);
    }
    return mark.Add<Node>();
}

// A cover's priority label: first is 1.
void ShowIndex(const Handle<Object>& text, int index) {
    // A label that was never made, or is gone, is passed over.
    if (Object* label = text.Get()) {
        label->Get<Label>()->SetText(std::to_string(index + 1));
    }
}

// The plain red of the board's labels.
constexpr glm::vec4 kLabelRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

EditTileExitNode& EditTileExitNode::Create(Object& parent, const lb::TilePos& cell, TileGravity gravity) {
    // One just outside and one just inside the downstream edge.
    auto& node = AddTurnedMark<EditTileExitNode>(
        parent, "EditTileExitNode", gravity,
        {{"EditElements-TileExit", {0.0f, -0.72f}}, {"EditElements-TileExit", {0.0f, -0.42f}}});
    node._tilePos = cell;
    return node;
}

EditPortalEnterNode& EditPortalEnterNode::Create(Object& parent, std::shared_ptr<TilePortal> portal,
                                                 TileGravity gravity) {
    // The entrance sits in the downstream half of its cell and the exit mark in the upstream half,
    // so both can be read when one cell has the two.
    auto& node = AddTurnedMark<EditPortalEnterNode>(parent, "EditPortalEnterNode", gravity,
                                                    {{"EditElements-PortalEnter", {0.0f, -0.165f}}});
    node._tilePortal = std::move(portal);
    return node;
}

EditPortalExitNode& EditPortalExitNode::Create(Object& parent, std::shared_ptr<TilePortal> portal,
                                               TileGravity gravity) {
    auto& node = AddTurnedMark<EditPortalExitNode>(parent, "EditPortalExitNode", gravity,
                                                   {{"EditElements-PortalExit", {0.0f, 0.165f}}});
    node._tilePortal = std::move(portal);
    return node;
}

// Blinds and jigsaw priorities

EditBlindsNode& EditBlindsNode::Create(Object& parent, const BlindsCfg& blinds) {
    Object& o = parent.AddChild("EditBlindsNode");
    auto& node = o.Add<EditBlindsNode>();
    // The middle of the top left cell, measured from the centre of the whole cover. With 3 columns
    // and 2 rows it is (1 - 3) = -2 half tiles across and (2 - 1) = 1 half tile up.
    const glm::vec2 topLeft{static_cast<float>(1 - blinds.ColCount()) * kHalf,
                            static_cast<float>(blinds.RowCount() - 1) * kHalf};
    node._indexText = Handle<Object>(&AddBoardText(o, {}, 30.0f, kLabelRed, topLeft, 2));
    // Blinds that collect nothing say so in large type at their centre, one order above the
    // priority.
    if (blinds.CollectType == BlindsElementType::None) {
        node._emptyText = Handle<Object>(&AddBoardText(o, "空", 50.0f, kLabelRed, {}, 3));
    }
    // The label was made without text, so the number goes in through the same path that later
    // changes use.
    node.UpdateIndex(blinds.Index);
    return node;
}

void EditBlindsNode::UpdateIndex(int index) {
    ShowIndex(_indexText, index);
}

EditJigsawNode& EditJigsawNode::Create(Object& parent, const JigsawCfg& jigsaw) {
    Object& o = parent.AddChild("EditJigsawNode");
    auto& node = o.Add<EditJigsawNode>();
    const float width = static_cast<float>(jigsaw.ColCount) * kCell;
    const float height = static_cast<float>(jigsaw.RowCount) * kCell;
    // The label goes on the jigsaw's own cell, not on the corner of its bounds. The first terms
    // give the middle of the top left cell, and the differences step from there, with rows
    // counting downwards. In bounds of 3 columns by 2 rows, a cell one column and one row from the
    // minimum lands at 0 across and half a cell below the centre.
    const glm::vec2 anchor{kHalf - width / 2.0f + static_cast<float>(jigsaw.Col() - jigsaw.MinCol) * kCell,
                           height / 2.0f - kHalf + static_cast<float>(jigsaw.MinRow - jigsaw.Row()) * kCell};
    node._indexText = Handle<Object>(&AddBoardText(o, {}, 30.0f, kLabelRed, anchor, 2));
    node.UpdateIndex(jigsaw.Index);
    return node;
}

void EditJigsawNode::UpdateIndex(int index) {
    ShowIndex(_indexText, index);
}

// Stash preview

EditTileStashNode& EditTileStashNode::Create(Object& parent, std::shared_ptr<lb::TileStash> stash) {
    Object& o = parent.AddChild("EditTileStashNode");
    auto& node = o.Add<EditTileStashNode>();
    node._tileStash = std::move(stash);
    // Only envelopes have a picture here; another type, or no stash, gives a node that shows
    // nothing but still keeps what it was handed.
    if (node._tileStash && node._tileStash->Type() == TileStashType::Envelope) {
        AddBoardSprite(o, EditElementRes::GetEnvelopeAlatsName(node._tileStash->EnvelopeType()), {},
                       EnvelopeRotation(node._tileStash->Direction()));
    }
    return node;
}

}  // namespace lb::LevelEditor
