#include "puzzle/play/view/tiles/TileLayer.h"

#include <algorithm>

#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/tiles/ConveyorNode.h"
#include "puzzle/play/view/tiles/CoverLayer.h"

namespace lb {

namespace {

using Corner = TileLayer::TileBorderCorner;

constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr float kQuarter = BoardGeometry::kHalfTile / 2;  // a quarter piece's centre from the cell's
// Where the one-shot animations draw: over the covers (400), under the portal marks (431).
constexpr int kCarpetAnimationOrder = 410;
constexpr int kJamAnimationOrder = 420;
constexpr int kPetalAnimationOrder = 430;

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

Object& AddSprite(Object& parent, const char* name, const std::string& sprite, glm::vec2 at, float rotation = 0.0f) {
    Object& o = parent.AddChild(name);
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(sprite));
    o.SetLocalPosition2D(at);
    o.SetRotation(rotation);
    return o;
}

AnimationNode* SpawnAnimation(AnimationType type) {
    AnimationPools* pools = AnimationPools::Instance();
    return pools ? pools->Spawn(type) : nullptr;
}

float Inset(Corner c) {
    return c == Corner::Out ? TileLayer::kOutCornerInset : (c == Corner::In ? TileLayer::kInCornerInset : 0.0f);
}

const char* BarSprite(Corner a, Corner b) {
    float total = Inset(a) + Inset(b);
    if (total < 0.01f)
        return "Tile-BorderBar_Full";
    if (total < 0.19f)
        return "Tile-BorderBar_Short_1";
    if (total < 0.37f)
        return "Tile-BorderBar_Short_2";
    if (total < 0.55f)
        return "Tile-BorderBar_Short_3";
    return "Tile-BorderBar_Short_4";
}

}  // namespace

bool TileLayer::InitBorder(Object& node, const TilePageCfg& cfg, int row, int col) {
    auto tile = [&](int r, int c) { return !cfg.IsTileEmpty(r, c); };
    bool ul = tile(row - 1, col - 1), u = tile(row - 1, col), ur = tile(row - 1, col + 1);
    bool l = tile(row, col - 1), r = tile(row, col + 1);
    bool dl = tile(row + 1, col - 1), d = tile(row + 1, col), dr = tile(row + 1, col + 1);
    if (!(ul || u || ur || l || r || dl || d || dr)) {
        return false;
    }
    struct CornerSpec {
        bool e1, e2, g;
        glm::vec2 sign;
        float outRotation, inRotation;
    };
    const CornerSpec corners[4] = {
        {u, l, ul, {-1, 1}, 180, 0},
        {u, r, ur, {1, 1}, 90, 270},
        {l, d, dl, {-1, -1}, 270, 90},
        {r, d, dr, {1, -1}, 0, 180},
    };
    Corner kinds[4];
    for (int i = 0; i < 4; ++i) {
        const CornerSpec& c = corners[i];
        if (!c.e1 && !c.e2 && c.g) {
            kinds[i] = Corner::Out;
            AddSprite(node, "Corner", "Tile-BorderCorner_1", c.sign * kHalf, c.outRotation);
        } else if (c.e1 && c.e2) {
            kinds[i] = Corner::In;
            AddSprite(node, "Corner", "Tile-BorderCorner_2", c.sign * (kHalf - kOutCornerInset), c.inRotation);
        } else if (c.e1 != c.e2) {
            kinds[i] = c.g ? Corner::None : Corner::Out;
        } else {
            kinds[i] = Corner::None;
        }
    }
    enum { UL, UR, DL, DR };
    auto bar = [&](Corner c1, Corner c2, bool horizontal, float side, float rotation) {
        float k = (Inset(c1) - Inset(c2)) / 2.0f;
        glm::vec2 at = horizontal ? glm::vec2(k, side) : glm::vec2(side, k);
        AddSprite(node, "Bar", BarSprite(c1, c2), at, rotation);
    };
    if (u)
        bar(kinds[UL], kinds[UR], true, kBarInside, 180);
    if (d)
        bar(kinds[DL], kinds[DR], true, -kBarInside, 0);
    if (l)
        bar(kinds[DL], kinds[UL], false, -kBarInside, 90);
    if (r)
        bar(kinds[DR], kinds[UR], false, kBarInside, 270);
    return true;
}

void TileLayer::Init(const lb::TilePage& page, glm::vec2 contentSize) {
    _page = &page;
    _contentSize = contentSize;
    Object& self = GetObject();
    _backgrounds = &self.AddChild("TileBGNodes");
    _borders = &self.AddChild("TileBGBorders");
    _conveyors = &self.AddChild("Conveyors");
    _conveyors->Add<SortGroup>();  // the belts' arrows draw over the belts only
    _stashes = &self.AddChild("TileStashs");
    _covers = &self.AddChild("TileCovers");
    _covers->Add<SortGroup>();
    _portals = &self.AddChild("TilePortals");
    const TilePageCfgPtr& cfg = page.TilePageCfg();
    if (!cfg) {
        return;
    }
    for (int row = cfg->RowBegin - 1; row <= cfg->RowEnd + 1; ++row) {
        for (int col = cfg->ColBegin - 1; col <= cfg->ColEnd + 1; ++col) {
            const TileData* tile = page.GetTileAt(row, col);
            CreateTileBackground(row, col);
            if (tile && tile->TileType != TileType::None) {
                CreateTileStash(row, col);
                CreateTileCover(row, col);
                CreateTilePortal(row, col);
            }
        }
    }
    CreateConveyors();
}

void TileLayer::CreateTileBackground(int row, int col) {
    const int key = TilePos::GetKey(row, col);
    const glm::vec2 at = TilePos::GetTilePosition(row, col, _contentSize);
    const TileData* tile = _page->GetTileAt(row, col);
    if (tile && tile->TileType != TileType::None) {
        _backgroundNodes[key] = &AddSprite(*_backgrounds, "TileBGNode", TileBackground(row, col), at);
        return;
    }
    Object& border = _borders->AddChild("TileBGBorder");
    border.SetLocalPosition2D(at);
    if (!InitBorder(border, *_page->TilePageCfg(), row, col)) {
        border.DestroyNow();
        return;
    }
    _borderNodes[key] = &border;
}

void TileLayer::DropNode(std::map<int, Handle<Object>>& nodes, int key) {
    if (auto it = nodes.find(key); it != nodes.end()) {
        if (Object* node = it->second.Get()) {
            node->DestroyNow();
        }
        nodes.erase(it);
    }
}

void TileLayer::RedrawCell(int row, int col) {
    const TilePageCfgPtr& cfg = _page ? _page->TilePageCfg() : nullptr;
    if (!cfg) {
        return;
    }
    const int key = TilePos::GetKey(row, col);
    DropNode(_backgroundNodes, key);
    DropNode(_borderNodes, key);
    if (auto it = _portalNodes.find(key); it != _portalNodes.end()) {
        for (Handle<Object>& node : it->second) {
            if (Object* o = node.Get()) {
                o->DestroyNow();
            }
        }
        _portalNodes.erase(it);
    }
    // The envelope lying over the cell goes, and comes back from its anchor while the page still has it.
    std::vector<int> anchors;
    if (Object* stash = GetTileStashNode(row, col)) {
        int anchor = key;
        for (auto it = _stashNodes.begin(); it != _stashNodes.end();) {
            if (it->second.Get() == stash) {
                anchor = std::min(anchor, it->first);
                it = _stashNodes.erase(it);
            } else {
                ++it;
            }
        }
        stash->DestroyNow();
        anchors.push_back(anchor);
    }
    DropNode(_coverNodes, key);
    CreateTileBackground(row, col);
    const TileData* tile = _page->GetTileAt(row, col);
    if (tile && tile->TileType != TileType::None) {
        if (tile->TileStash) {
            anchors.push_back(tile->TileStash->Key());
        }
        CreateTilePortal(row, col);
    }
    for (int anchor : anchors) {
        if (_stashNodes.count(anchor) == 0) {
            const TilePos at = TilePos::FromKey(anchor);
            const TileData* under = _page->GetTileAt(at.Row, at.Col);
            if (under && under->TileType != TileType::None) {
                CreateTileStash(at.Row, at.Col);
            }
        }
    }
    CreateTileCover(row, col);
}

void TileLayer::RedrawConveyors() {
    if (Object* belts = _conveyors.Get()) {
        while (belts->ChildCount() > 0) {
            belts->Child(belts->ChildCount() - 1).DestroyNow();
        }
        CreateConveyors();
    }
}

void TileLayer::CreateTileStash(int row, int col) {
    const TileData* tile = _page->GetTileAt(row, col);
    const auto& stash = tile ? tile->TileStash : nullptr;
    if (!stash || stash->Row() != row || stash->Col() != col || stash->Type() != TileStashType::Envelope) {
        return;
    }
    std::string sprite;
    switch (stash->EnvelopeType()) {
        case EnvelopeType::Rectangle_1:
            sprite = "Elements-Envelope_1";
            break;
        case EnvelopeType::Rectangle_2:
            sprite = "Elements-Envelope_2";
            break;
        case EnvelopeType::Rectangle_3:
            sprite = "Elements-Envelope_3";
            break;
        default:
            return;
    }
    glm::vec2 at = TilePos::GetTilePosition(row, col, _contentSize) +
                   glm::vec2(-kHalf + stash->Width() * BoardGeometry::kTileSize / 2,
                             kHalf - stash->Height() * BoardGeometry::kTileSize / 2);
    bool turned = stash->Direction() == TileDirection::Left || stash->Direction() == TileDirection::Right;
    Object& node = AddSprite(*_stashes, "TileStashNode", sprite, at, turned ? 90.0f : 0.0f);
    for (int key : stash->Keys()) {
        _stashNodes[key] = &node;
    }
}

Object* TileLayer::GetTileStashNode(int row, int col) const {
    auto it = _stashNodes.find(TilePos::GetKey(row, col));
    return it == _stashNodes.end() ? nullptr : it->second.Get();
}

void TileLayer::RemoveTileStashNode(int row, int col) {
    Object* node = GetTileStashNode(row, col);
    if (!node) {
        return;
    }
    for (auto it = _stashNodes.begin(); it != _stashNodes.end();) {
        it = it->second.Get() == node ? _stashNodes.erase(it) : std::next(it);
    }
    node->GetOrAdd<OpacityGroup>();
    ScaleTo(node, 1.2f, 0.25f).Ease(Ease::OutBack);
    FadeTo(node, 0.0f, 0.25f);
    node->Destroy(0.27f);
}

// One-shot animations.

Object& TileLayer::AnimationContainer(Handle<Object>& container, const char* name, int order) {
    if (Object* made = container.Get()) {
        return *made;
    }
    Object& made = GetObject().AddChild(name);
    // Before the portal marks and before any animation container that draws above this one.
    int at = _portals ? _portals->SiblingIndex() : -1;
    const std::pair<Handle<Object>*, int> others[] = {{&_carpetAnimations, kCarpetAnimationOrder},
                                                      {&_jamAnimations, kJamAnimationOrder},
                                                      {&_petalAnimations, kPetalAnimationOrder}};
    for (const auto& [other, otherOrder] : others) {
        if (Object* o = other->Get(); o && otherOrder > order && (at < 0 || o->SiblingIndex() < at)) {
            at = o->SiblingIndex();
        }
    }
    if (at >= 0) {
        made.SetSiblingIndex(at);
    }
    container = &made;
    return made;
}

void TileLayer::PlayOnCell(AnimationNode& node, Object& container, int row, int col, const char* clip) {
    node.GetObject().SetParent(&container, false);
    node.GetObject().SetLocalPosition2D(TilePos::GetTilePosition(row, col, _contentSize));
    node.PlaySpineAnimation(clip, {}, false, true);
}

void TileLayer::InitPetalAnimationContainer() {
    AnimationContainer(_petalAnimations, "PetalAnimations", kPetalAnimationOrder);
}

void TileLayer::InitJamAnimationContainer() {
    AnimationContainer(_jamAnimations, "JamAnimations", kJamAnimationOrder);
}

void TileLayer::CreatePetalAnimation(int row, int col) {
    InitPetalAnimationContainer();
    if (AnimationNode* node = SpawnAnimation(AnimationType::Petal)) {
        PlayOnCell(*node, *_petalAnimations, row, col, "Create");
    }
}

void TileLayer::CreateCarpetAnimation(int row, int col) {
    // The container is made only once a node is there to go in it.
    if (AnimationNode* node = SpawnAnimation(AnimationType::Carpet)) {
        PlayOnCell(*node, AnimationContainer(_carpetAnimations, "CarpetAnimations", kCarpetAnimationOrder), row, col,
                   "Spread");
    }
}

void TileLayer::CreateJamSpreadAnimation2(int row, int col, TileDirection) {
    InitJamAnimationContainer();
    if (AnimationNode* node = SpawnAnimation(AnimationType::Jam)) {
        PlayOnCell(*node, *_jamAnimations, row, col, "Spread");
        if (_sound) {
            _sound("ElementJam");
        }
    }
}

void TileLayer::CreateJamExplodeAnimation(int row, int col) {
    if (AnimationNode* node = SpawnAnimation(AnimationType::Jam)) {
        PlayOnCell(*node, AnimationContainer(_jamAnimations, "JamAnimations", kJamAnimationOrder), row, col, "Explode");
    }
}

void TileLayer::CreateTilePortal(int row, int col) {
    const TileData* tile = _page->GetTileAt(row, col);
    float rotation = GravityRotation(tile->TileGravity);
    std::vector<Handle<Object>>& made = _portalNodes[TilePos::GetKey(row, col)];
    if (const auto& arrive = tile->TilePortalEnter) {
        Object& node = _portals->AddChild("TilePortalExitNode");
        made.emplace_back(&node);
        node.SetLocalPosition2D(TilePos::GetTilePosition(arrive->ExitRow(), arrive->ExitCol(), _contentSize));
        node.SetRotation(rotation);
        AddSprite(node, "Mark", "Elements-PortalExit", {0.0f, kHalf});
    }
    if (const auto& leave = tile->TilePortalExit) {
        Object& node = _portals->AddChild("TilePortalEnterNode");
        made.emplace_back(&node);
        node.SetLocalPosition2D(TilePos::GetTilePosition(leave->EnterRow(), leave->EnterCol(), _contentSize));
        node.SetRotation(rotation);
        AddSprite(node, "Mark", "Elements-PortalEnter", {0.0f, -kHalf});
    }
}

void TileLayer::CreateConveyors() {
    const TilePageCfgPtr& cfg = _page->TilePageCfg();
    for (const ConveyorCfgPtr& beltCfg : cfg->ConveyorCfgs) {
        if (!beltCfg) {
            continue;
        }
        const ConveyorCfg& belt = *beltCfg;
        // At the middle of the belt's bounding box.
        ConveyorNode& node = ConveyorNode::Create(*_conveyors, belt);
        node.GetObject().SetLocalPosition2D(
            TilePos::GetTilePosition(belt.MinRow, belt.MinCol, _contentSize) +
            glm::vec2(-kHalf + static_cast<float>(belt.ColCount) * BoardGeometry::kTileSize / 2,
                      kHalf - static_cast<float>(belt.RowCount) * BoardGeometry::kTileSize / 2));
    }
}

void TileLayer::CreateTileCover(int row, int col) {
    if (!_page) {
        return;
    }
    int key = TilePos::GetKey(row, col);
    bool wasQuarters = _quarterCovers.erase(key) > 0;
    if (auto it = _coverNodes.find(key); it != _coverNodes.end()) {
        if (Object* old = it->second.Get()) {
            old->Destroy();
        }
        _coverNodes.erase(it);
    }
    const TileData* tile = _page->GetTileAt(row, col);
    const auto& cover = tile && tile->TileType != TileType::None ? tile->TileCover : nullptr;
    if (!cover || cover->CoverLevel() == TileCoverLevel::None) {
        if (wasQuarters) {
            ReloadAround(row, col);
        }
        return;
    }
    TileCoverType type = cover->CoverType();
    Object& node = _covers->AddChild("CoverNode");
    node.SetLocalPosition2D(TilePos::GetTilePosition(row, col, _contentSize));
    CoverLayer::ReOrder(node, type, row, col);
    _coverNodes[key] = &node;
    if (type == TileCoverType::Jam || type == TileCoverType::Carpet) {
        _quarterCovers[key] = type;
        for (int q = 0; q < 4; ++q) {
            Object& quarter = node.AddChild("Quarter");
            quarter.Add<SpriteRenderer>();
            quarter.SetLocalPosition2D({q % 2 == 0 ? -kQuarter : kQuarter, q < 2 ? kQuarter : -kQuarter});
        }
        if (type == TileCoverType::Jam) {
            AddSprite(node, "Bubble", (row + col) % 2 == 0 ? "CoverJam-bubble1" : "CoverJam-bubble2", {0.0f, 0.0f});
        }
        ReloadQuarters(row, col);
        ReloadAround(row, col);
        return;
    }
    std::string sprite = ElementRes::GetCoverAlatsName(type, static_cast<int>(cover->CoverLevel()));
    if (!sprite.empty()) {
        AddSprite(node, "Cover", sprite, {0.0f, 0.0f});
    }
}

int TileLayer::QuarterPiece(bool jam, int quarter, bool diagonal, bool vertical, bool horizontal) {
    enum { Inner, Outer, EdgeV, EdgeH, Full };
    static constexpr int kJam[4][5] = {{17, 1, 3, 8, 6}, {16, 4, 2, 9, 6}, {15, 10, 12, 5, 6}, {14, 13, 11, 7, 6}};
    static constexpr int kCarpet[4][5] = {{11, 1, 5, 7, 9}, {13, 2, 5, 8, 9}, {12, 3, 6, 7, 9}, {10, 4, 6, 8, 9}};
    if (quarter < 0 || quarter > 3) {
        return 0;
    }
    int shape = -1;
    if (!diagonal && vertical && horizontal) {
        shape = Inner;
    } else if (!vertical && !horizontal) {
        shape = Outer;
    } else if (!diagonal && !vertical && horizontal) {
        shape = EdgeV;
    } else if (!diagonal && vertical && !horizontal) {
        shape = EdgeH;
    } else if (diagonal && vertical && horizontal) {
        shape = Full;
    } else {
        return 0;  // the diagonal is covered and exactly one side is open: left blank
    }
    return jam ? kJam[quarter][shape] : kCarpet[quarter][shape];
}

bool TileLayer::IsCoveredLike(TileCoverType type, int row, int col) const {
    const TileData* tile = _page ? _page->GetTileAt(row, col) : nullptr;
    if (!tile || !tile->TileCover || tile->TileCover->Status != MatchStatus::None) {
        return false;
    }
    return type == TileCoverType::Jam ? tile->IsCoverJam() : tile->IsCoveredCarpet;
}

void TileLayer::ReloadQuarters(int row, int col) {
    auto kind = _quarterCovers.find(TilePos::GetKey(row, col));
    Object* node = GetTileCoverNode(row, col);
    if (kind == _quarterCovers.end() || !node) {
        return;
    }
    bool jam = kind->second == TileCoverType::Jam;
    auto covered = [&](int dr, int dc) { return IsCoveredLike(kind->second, row + dr, col + dc); };
    for (int q = 0; q < 4; ++q) {
        int dr = q < 2 ? -1 : 1;
        int dc = q % 2 == 0 ? -1 : 1;
        int piece = QuarterPiece(jam, q, covered(dr, dc), covered(dr, 0), covered(0, dc));
        auto* sprite = node->Child(static_cast<std::size_t>(q)).Get<SpriteRenderer>();
        sprite->SetSprite(
            piece == 0 ? nullptr : ElementSprites::Find((jam ? "CoverJam-" : "CoverCarpet-") + std::to_string(piece)));
    }
}

void TileLayer::ReloadAround(int row, int col) {
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr != 0 || dc != 0) {
                ReloadQuarters(row + dr, col + dc);
            }
        }
    }
}

void TileLayer::RemoveTileCoverNode(int row, int col) {
    auto it = _coverNodes.find(TilePos::GetKey(row, col));
    if (it == _coverNodes.end()) {
        return;
    }
    if (Object* node = it->second.Get()) {
        node->GetOrAdd<OpacityGroup>();
        FadeTo(node, 0.0f, 0.2f);
        node->Destroy(0.22f);
    }
    _coverNodes.erase(it);
    if (_quarterCovers.erase(TilePos::GetKey(row, col)) > 0) {
        ReloadAround(row, col);
    }
}

Object* TileLayer::GetTileCoverNode(int row, int col) const {
    auto it = _coverNodes.find(TilePos::GetKey(row, col));
    return it == _coverNodes.end() ? nullptr : it->second.Get();
}

}  // namespace lb
