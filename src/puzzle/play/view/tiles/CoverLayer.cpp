/*
 * Draws what lies over the pieces of a board page and keeps handles to the drawn nodes, in maps
 * keyed by cell or by wall edge. Init stores the page, makes the container objects and scans the
 * page once, and each tile passes through the Create methods. After that the model stays the
 * source of truth: RedrawCell, UpdateTopCover and UpdateTileWall read it again and change the
 * nodes found through the maps. The Remove methods take a node out of its map at once and let the
 * picture fade on its own. Init has to come first, since the containers and the page pointer are
 * set there.
 */
#include "puzzle/play/view/tiles/CoverLayer.h"

#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/tiles/PortalNodes.h"
#include "puzzle/play/view/tiles/TileGeneratorNode.h"
#include "puzzle/play/view/tiles/TileLayer.h"

namespace lb {

namespace {

constexpr float kHalf = BoardGeometry::kHalfTile;
// A hard wall's end piece, from the middle of its edge.
constexpr float kHardWallEnd = 0.46f;
// The covers' orders start here, so that a cover's own pictures can sit below or above it.
constexpr int kCoverOrderBase = 100;

// The parent owns the new child. A caller that needs it later keeps a handle to the returned
// object.
Object& AddSprite(Object& parent, const char* name, const std::string& sprite, glm::vec2 at, float rotation = 0.0f) {
    Object& o = parent.AddChild(name);
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(sprite));
    o.SetLocalPosition2D(at);
    o.SetRotation(rotation);
    return o;
}

// Turns a picture drawn for downward gravity so that its lower side faces the way pieces fall: at
// -90 degrees its local down points left, at 90 right. Down and other values leave it as drawn.
float GravityRotation(TileGravity gravity) {
    switch (gravity) {
        case TileGravity::Left:
            return -90.0f;
        case TileGravity::Right:
            return 90.0f;
        case TileGravity::Up:
            return 180.0f;
        default:
            return 0.0f;
    }
}

// Reads the page's configuration, not the tile data, and gives false where there is no wall. The
// callers add these results up as 0 or 1, and they also ask about cells just outside the page.
bool IsHardWall(const TilePageCfg& cfg, int row, int col, TileDirection direction) {
    auto wall = cfg.GetTileWall(row, col, direction);
    return wall && wall->WallType() == TileWallType::HardWall;
}

}  // namespace

// The middle of a cell in this layer's coordinates. Edges and corners are reached from it by half
// a tile, with y growing upwards.
glm::vec2 CoverLayer::Cell(int row, int col) const {
    return TilePos::GetTilePosition(row, col, _contentSize);
}

// Run it once per layer: a further call would add a second set of containers and leave the maps
// filled from the first. The page is kept by pointer, so it must outlive the layer's use of it.
// Without a configuration the containers still exist but stay empty.
void CoverLayer::Init(const lb::TilePage& page, glm::vec2 contentSize) {
    _page = &page;
    _contentSize = contentSize;
    Object& self = GetObject();
    _exits = &self.AddChild("TileExits");
    _walls = &self.AddChild("TileWalls");
    _wallTaps = &self.AddChild("TileWallTaps");
    _portals = &self.AddChild("TilePortals");
    _topCovers = &self.AddChild("TopCovers");
    _topCovers->Add<SortGroup>();
    _generators = &self.AddChild("TileGenerators");
    const TilePageCfgPtr& cfg = page.TilePageCfg();
    if (!cfg) {
        return;
    }
    // The scan goes one cell past the page on each side, because a wall cap belongs to the top
    // left corner of its cell. With RowBegin 0 and RowEnd 8 it covers rows -1 to 9, so corners on
    // the lower and right rim get their turn too.
    for (int row = cfg->RowBegin - 1; row <= cfg->RowEnd + 1; ++row) {
        for (int col = cfg->ColBegin - 1; col <= cfg->ColEnd + 1; ++col) {
            const TileData* tile = page.GetTileAt(row, col);
            if (tile && tile->TileType != TileType::None) {
                CreateTopCover(row, col);
                if (tile->TileWallUp)
                    CreateTileWall(row, col, TileDirection::Up);
                if (tile->TileWallLeft)
                    CreateTileWall(row, col, TileDirection::Left);
                if (tile->TileWallDown)
                    CreateTileWall(row, col, TileDirection::Down);
                if (tile->TileWallRight)
                    CreateTileWall(row, col, TileDirection::Right);
                CreateTilePortal(row, col);
                CreateTileGenerator(row, col);
                CreateTileExit(row, col);
            }
            // Outside the tile check on purpose: a corner where hard walls meet may be the top
            // left corner of a cell that has no tile.
            CreateWallTap(row, col);
        }
    }
}

// The cap is centred on the corner itself, half a tile left of and above the middle of the cell.
void CoverLayer::CreateWallTap(int row, int col) {
    const TilePageCfgPtr& cfg = _page->TilePageCfg();
    if (cfg && NeedsWallTap(*cfg, row, col)) {
        _wallTapNodes[TilePos::GetKey(row, col)] = &AddSprite(*_wallTaps, "WallTap", ElementRes::GetWallTapAlatsName(),
                                                              Cell(row, col) + glm::vec2(-kHalf, kHalf));
    }
}

// Covers the top and left edges of the cell but not its lower and right ones, which are stored
// under the cells below and to the right. A change to those edges needs a redraw of those
// neighbours as well. Does nothing before Init.
void CoverLayer::RedrawCell(int row, int col) {
    if (!_page) {
        return;
    }
    const int key = TilePos::GetKey(row, col);
    // The old nodes have to go before anything is made: CreateTileWall skips an edge that is
    // already in its map, and UpdateTopCover returns early for a cell without a cover.
    for (auto* nodes : {&_topCoverNodes, &_topWallNodes, &_leftWallNodes, &_wallTapNodes, &_portalEnterNodes,
                        &_portalExitNodes, &_generatorNodes, &_exitNodes}) {
        TileLayer::DropNode(*nodes, key);
    }
    // A tile of type None counts as no tile, the same rule that Init applies.
    auto tileAt = [this](int r, int c) {
        const TileData* tile = _page->GetTileAt(r, c);
        return tile && tile->TileType != TileType::None ? tile : nullptr;
    };
    // Each edge is drawn from whichever of its two tiles holds the wall.
    auto wallOn = [&](int r, int c, TileDirection side) {
        const TileData* tile = tileAt(r, c);
        return tile && tile->GetTileWall(side);
    };
    // The cell's own wall is preferred and the neighbour's is the fallback, so one edge gets one
    // node. For cell (3, 3) the top edge comes from its Up wall or else from the Down wall of (2,
    // 3); both give the same key.
    if (wallOn(row, col, TileDirection::Up)) {
        CreateTileWall(row, col, TileDirection::Up);
    } else if (wallOn(row - 1, col, TileDirection::Down)) {
        CreateTileWall(row - 1, col, TileDirection::Down);
    }
    if (wallOn(row, col, TileDirection::Left)) {
        CreateTileWall(row, col, TileDirection::Left);
    } else if (wallOn(row, col - 1, TileDirection::Right)) {
        CreateTileWall(row, col - 1, TileDirection::Right);
    }
    CreateWallTap(row, col);
    if (tileAt(row, col)) {
        CreateTopCover(row, col);
        CreateTilePortal(row, col);
        CreateTileGenerator(row, col);
        CreateTileExit(row, col);
    }
}

// Hay.

void CoverLayer::CreateTopCover(int row, int col) {
    UpdateTopCover(row, col);
}

Object* CoverLayer::GetTopCoverNode(int row, int col) const {
    auto it = _topCoverNodes.find(TilePos::GetKey(row, col));
    return it == _topCoverNodes.end() ? nullptr : it->second.Get();
}

// Brings the hay picture in line with the model. A first cover gets a node, its sort order and a
// map entry; a later change of level swaps the sprite on the same node, so its place and order
// stay as they were.
void CoverLayer::UpdateTopCover(int row, int col) {
    const TileData* tile = _page ? _page->GetTileAt(row, col) : nullptr;
    std::string sprite;
    if (tile && tile->TopCover) {
        sprite =
            ElementRes::GetCoverAlatsName(tile->TopCover->CoverType(), static_cast<int>(tile->TopCover->CoverLevel()));
    }
    Object* node = GetTopCoverNode(row, col);
    if (sprite.empty()) {
        return;  // the hit that takes the last bale removes the node
    }
    if (!node) {
        node = &AddSprite(*_topCovers, "CoverNode", sprite, Cell(row, col));
        ReOrder(*node, tile->TopCover->CoverType(), row, col);
        _topCoverNodes[TilePos::GetKey(row, col)] = node;
        return;
    }
    node->Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(sprite));
}

// For row 2, column 3 hay gets 2 + 3 + 100 = 105 and another cover type 3 - 2 + 100 = 101. The
// base keeps the second formula above zero while the row is less than 100 greater than the column.
int CoverLayer::CoverOrder(TileCoverType type, int row, int col) {
    if (type == TileCoverType::Hay || type == TileCoverType::Grassplot) {
        return row + col + kCoverOrderBase;
    }
    return col - row + kCoverOrderBase;
}

void CoverLayer::ReOrder(Object& node, TileCoverType type, int row, int col) {
    node.GetOrAdd<SortGroup>().SetOrder(CoverOrder(type, row, col));
}

// Forgets the node at once although its picture lives a little longer. GetTopCoverNode therefore
// finds nothing during the fade, and a new cover can take the same cell without touching the old
// one.
void CoverLayer::RemoveTopCoverNode(int row, int col) {
    auto it = _topCoverNodes.find(TilePos::GetKey(row, col));
    if (it == _topCoverNodes.end()) {
        return;
    }
    if (Object* node = it->second.Get()) {
        // The bale bursts: it swells a little and fades.
        node->GetOrAdd<OpacityGroup>();
        ScaleTo(node, 1.15f, 0.2f).Ease(Ease::OutQuad);
        FadeTo(node, 0.0f, 0.2f);
        // Slightly longer than the 0.2 second tweens, so that they reach their end before the
        // object goes.
        node->Destroy(0.22f);
    }
    _topCoverNodes.erase(it);
}

// Walls.

int CoverLayer::EdgeKey(int row, int col, TileDirection direction, TileDirection& edge) {
    switch (direction) {
        case TileDirection::Down:
            ++row;
            edge = TileDirection::Up;
            break;
        case TileDirection::Right:
            ++col;
            edge = TileDirection::Left;
            break;
        default:
            edge = direction;
            break;
    }
    return TilePos::GetKey(row, col);
}

// Makes the node for an edge unless one exists. When both tiles beside the edge hold a wall, the
// first call wins and the second returns early.
void CoverLayer::CreateTileWall(int row, int col, TileDirection direction) {
    TileDirection edge = TileDirection::None;
    int key = EdgeKey(row, col, direction, edge);
    auto& map = edge == TileDirection::Up ? _topWallNodes : _leftWallNodes;
    if (map.count(key) != 0 || (edge != TileDirection::Up && edge != TileDirection::Left)) {
        return;
    }
    auto wall = _page->GetTileWall(row, col, direction);
    if (!wall || wall->WallType() == TileWallType::None) {
        return;
    }
    // The node sits in the middle of the cell that owns the key, which for a Down or Right wall is
    // the neighbour and not the cell passed in.
    TilePos at = TilePos::FromKey(key);
    Object& node = _walls->AddChild("TileWallNode");
    node.SetLocalPosition2D(Cell(at.Row, at.Col));
    // The map entry must be there before UpdateTileWall, which looks the node up again by its edge
    // and would otherwise draw nothing.
    map[key] = &node;
    UpdateTileWall(*wall);
}

Object* CoverLayer::GetTileWallNode(int row, int col, TileDirection direction) const {
    TileDirection edge = TileDirection::None;
    int key = EdgeKey(row, col, direction, edge);
    const auto& map = edge == TileDirection::Up ? _topWallNodes : _leftWallNodes;
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.Get();
}

// Rebuilds the pictures under an existing wall node, and so serves both a new wall and one whose
// level has changed. The node itself stays, which keeps handles to it valid. An edge without a
// node is left alone.
void CoverLayer::UpdateTileWall(const TileWall& wall) {
    Object* node = GetTileWallNode(wall.Row(), wall.Col(), wall.Direction());
    if (!node) {
        return;
    }
    // Child 0 is taken each time because the list shrinks under the loop. This needs DestroyNow:
    // with a delayed Destroy the count would not drop and the loop would not end.
    while (node->ChildCount() > 0) {
        node->Child(0).DestroyNow();
    }
    TileDirection edge = TileDirection::None;
    EdgeKey(wall.Row(), wall.Col(), wall.Direction(), edge);
    bool horizontal = edge == TileDirection::Up;
    // From the middle of the cell to the middle of its top or left edge.
    glm::vec2 at = horizontal ? glm::vec2(0.0f, kHalf) : glm::vec2(-kHalf, 0.0f);
    int level = static_cast<int>(wall.WallLevel());
    if (wall.WallType() == TileWallType::Wall) {
        std::string sprite = ElementRes::GetWallAlatsName(wall.WallType(), level, 0);
        if (!sprite.empty()) {
            // One upright picture serves both directions of a plain wall and is turned for a
            // horizontal one. Hard walls have a picture for each direction instead, index 1 or 4,
            // and are not turned.
            AddSprite(*node, "Wall", sprite, at, horizontal ? 90.0f : 0.0f);
        }
    } else if (wall.WallType() == TileWallType::HardWall) {
        std::string sprite = ElementRes::GetWallAlatsName(wall.WallType(), level, horizontal ? 1 : 4);
        if (!sprite.empty()) {
            AddSprite(*node, "Wall", sprite, at);
            AddHardWallEnds(*node, wall, horizontal, at);
        }
    }
}

// The ends of a hard wall, from the hard walls that meet it there: an end that nothing meets, that two
// or more meet, or that goes on straight gets its end piece; an end met by one wall across it gets none,
// except that a vertical wall draws the joint.
void CoverLayer::AddHardWallEnds(Object& node, const TileWall& wall, bool horizontal, glm::vec2 at) {
    const TilePageCfg* cfg = _page ? _page->TilePageCfg().get() : nullptr;
    if (!cfg) {
        return;
    }
    // The wall line as the top or left edge of the cell (r, c).
    int r = wall.Row() + (wall.Direction() == TileDirection::Down ? 1 : 0);
    int c = wall.Col() + (wall.Direction() == TileDirection::Right ? 1 : 0);
    auto hard = [cfg](int row, int col, TileDirection direction) { return IsHardWall(*cfg, row, col, direction); };
    const TileDirection up = TileDirection::Up;
    const TileDirection left = TileDirection::Left;
    // The first end (right of a horizontal wall, top of a vertical one): straight on, then the two across
    // it; the second end the same, the one straight on last.
    const bool h[6] = {
        horizontal ? hard(r, c + 1, up) : hard(r - 1, c, left),
        horizontal ? hard(r - 1, c + 1, left) : hard(r, c - 1, up),
        horizontal ? hard(r, c + 1, left) : hard(r, c, up),
        horizontal ? hard(r - 1, c, left) : hard(r + 1, c - 1, up),
        horizontal ? hard(r, c, left) : hard(r + 1, c, up),
        horizontal ? hard(r, c - 1, up) : hard(r + 1, c, left),
    };
    // The flags add up as 0 or 1, so each sum says how many of the three possible hard walls meet
    // this end.
    const int first = h[0] + h[1] + h[2];
    const int second = h[3] + h[4] + h[5];
    auto piece = [&](int index, glm::vec2 offset) {
        std::string name = ElementRes::GetWallAlatsName(wall.WallType(), static_cast<int>(wall.WallLevel()), index);
        if (!name.empty()) {
            AddSprite(node, "WallEnd", name, at + offset);
        }
    };
    if (horizontal) {
        // An end stays bare when its single neighbour runs across it. A neighbour straight on,
        // h[0] or h[5], still gets the end piece.
        if (first != 1 || h[0]) {
            piece(3, {kHardWallEnd, 0.0f});
        }
        if (second != 1 || h[5]) {
            piece(2, {-kHardWallEnd, 0.0f});
        }
        return;
    }
    if (first != 1 || h[0]) {
        piece(5, {0.0f, kHardWallEnd});
    } else {
        // The joint lies exactly on the corner, half a tile from the middle, while an end piece
        // sits a little short of it. The wall across picks the picture: h[1] comes from the left
        // and h[2] from the right.
        piece(h[1] ? 8 : 7, {0.0f, kHalf});
    }
    if (second != 1) {
        piece(6, {0.0f, -kHardWallEnd});
    } else if (h[3] || h[4]) {
        piece(h[3] ? 9 : 10, {0.0f, -kHalf});
    } else {
        piece(6, {0.0f, -kHardWallEnd});
    }
}

// Works like RemoveTopCoverNode: the edge is free at once and the picture fades out after it.
void CoverLayer::RemoveTileWallNode(const TileWall& wall) {
    TileDirection edge = TileDirection::None;
    int key = EdgeKey(wall.Row(), wall.Col(), wall.Direction(), edge);
    auto& map = edge == TileDirection::Up ? _topWallNodes : _leftWallNodes;
    auto it = map.find(key);
    if (it == map.end()) {
        return;
    }
    if (Object* node = it->second.Get()) {
        node->GetOrAdd<OpacityGroup>();
        FadeTo(node, 0.0f, 0.2f);
        node->Destroy(0.22f);
    }
    map.erase(it);
}

// Counts the four edges that touch the corner: above, left, right and below. Two walls get no cap,
// whether they run straight on or turn, since AddHardWallEnds draws those meetings with end pieces
// or a joint.
bool CoverLayer::NeedsWallTap(const TilePageCfg& cfg, int row, int col) {
    int count = IsHardWall(cfg, row - 1, col, TileDirection::Left) + IsHardWall(cfg, row, col - 1, TileDirection::Up) +
                IsHardWall(cfg, row, col, TileDirection::Up) + IsHardWall(cfg, row, col, TileDirection::Left);
    return count == 1 || count == 3 || count == 4;
}

// Portals.

void CoverLayer::CreateTilePortal(int row, int col) {
    const TileData* tile = _page->GetTileAt(row, col);
    const int key = TilePos::GetKey(row, col);
    if (const auto& arrive = tile->TilePortalEnter) {
        PortalExitNode& node = PortalExitNode::Create(*_portals, *arrive, tile->TileGravity);
        node.GetObject().SetLocalPosition2D(Cell(arrive->ExitRow(), arrive->ExitCol()));
        _portalExitNodes[key] = &node.GetObject();
    }
    if (const auto& leave = tile->TilePortalExit) {
        PortalEnterNode& node = PortalEnterNode::Create(*_portals, *leave, tile->TileGravity);
        node.GetObject().SetLocalPosition2D(Cell(leave->EnterRow(), leave->EnterCol()));
        _portalEnterNodes[key] = &node.GetObject();
    }
}

PortalEnterNode* CoverLayer::GetPortalEnterNode(int row, int col) const {
    auto it = _portalEnterNodes.find(TilePos::GetKey(row, col));
    return it == _portalEnterNodes.end() || !it->second ? nullptr : it->second->Get<PortalEnterNode>();
}

PortalExitNode* CoverLayer::GetPortalExitNode(int row, int col) const {
    auto it = _portalExitNodes.find(TilePos::GetKey(row, col));
    return it == _portalExitNodes.end() || !it->second ? nullptr : it->second->Get<PortalExitNode>();
}

// Generators and exits.

void CoverLayer::CreateTileGenerator(int row, int col) {
    const TileData* tile = _page->GetTileAt(row, col);
    if (!tile || tile->TileType != TileType::Enter) {
        return;
    }
    TileGenerator* generator = _page->GetTileGenerator(tile->TileGeneratorID);
    if (!generator || generator->TileGeneratorCfg().SpecialElementOddsCfg.empty() ||
        generator->TileGeneratorCfg().Invisibility) {
        return;
    }
    TileGeneratorNode* marker = TileGeneratorNode::Create(*_generators, generator->TileGeneratorCfg());
    if (!marker) {
        return;
    }
    Object& node = marker->GetObject();
    node.SetLocalPosition2D(Cell(row, col));
    node.SetRotation(GravityRotation(tile->TileGravity));
    _generatorNodes[TilePos::GetKey(row, col)] = &node;
}

Object* CoverLayer::GetTileGeneratorNode(int row, int col) const {
    auto it = _generatorNodes.find(TilePos::GetKey(row, col));
    return it == _generatorNodes.end() ? nullptr : it->second.Get();
}

void CoverLayer::RunSpawnAction(int row, int col) {
    if (Object* node = GetTileGeneratorNode(row, col)) {
        if (auto* marker = node->Get<TileGeneratorNode>()) {
            marker->RunSpawnAction();
        }
    }
}

// The whole node is turned by gravity, so the arrows can move along the local y axis whichever way
// the exit faces.
void CoverLayer::CreateTileExit(int row, int col) {
    const TileData* tile = _page->GetTileAt(row, col);
    if (!tile || tile->TileType != TileType::Exit) {
        return;
    }
    Object& node = _exits->AddChild("TileExitNode");
    _exitNodes[TilePos::GetKey(row, col)] = &node;
    node.SetLocalPosition2D(Cell(row, col));
    node.SetRotation(GravityRotation(tile->TileGravity));
    // Two arrows slide out of the lower edge one after the other, for as long as the board lives.
    Object& first = AddSprite(node, "Arrow1", "Elements-TileExit", {0.0f, kExitStart});
    Object& second = AddSprite(node, "Arrow2", "Elements-TileExit", {0.0f, kExitNear});
    first.Add<OpacityGroup>();
    second.Add<OpacityGroup>().SetAlpha(0.0f);
    Handle<Object> a = &first;
    Handle<Object> b = &second;
    // Both loops last two steps of 0.75 seconds and run half a loop apart. The first arrow goes
    // from -0.62 to -0.82 while fading out, jumps to -0.42 unseen and returns to -0.62 while
    // fading in. The second fades in as the first fades out, so the start of each round joins the
    // end of the last without a visible jump.
    Sequence(&first)
        .Append(MoveTo(a, {0.0f, kExitFar}, kExitSeconds).Ease(Ease::Linear))
        .Join(FadeTo(a, 0.0f, kExitSeconds).Ease(Ease::Linear))
        .Then([a] {
            // The callback holds a handle and not a pointer, and checks it, because the arrow may
            // be gone when the callback runs.
            if (Object* o = a.Get())
                o->SetLocalPosition2D({0.0f, kExitNear});
        })
        .Append(MoveTo(a, {0.0f, kExitStart}, kExitSeconds).Ease(Ease::Linear))
        .Join(FadeTo(a, 1.0f, kExitSeconds).Ease(Ease::Linear))
        .Loops(-1);
    Sequence(&second)
        .Append(MoveTo(b, {0.0f, kExitStart}, kExitSeconds).Ease(Ease::Linear))
        .Join(FadeTo(b, 1.0f, kExitSeconds).Ease(Ease::Linear))
        .Append(MoveTo(b, {0.0f, kExitFar}, kExitSeconds).Ease(Ease::Linear))
        .Join(FadeTo(b, 0.0f, kExitSeconds).Ease(Ease::Linear))
        .Then([b] {
            if (Object* o = b.Get())
                o->SetLocalPosition2D({0.0f, kExitNear});
        })
        .Loops(-1);
}

}  // namespace lb
