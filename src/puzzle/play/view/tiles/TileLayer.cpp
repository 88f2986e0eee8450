#include "puzzle/play/view/tiles/TileLayer.h"

#include "engine/scene/Object.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

using Corner = TileLayer::TileBorderCorner;

constexpr float kHalf = BoardGeometry::kHalfTile;

Object& AddSprite(Object& parent, const char* name, const std::string& sprite, glm::vec2 at, float rotation = 0.0f) {
    Object& o = parent.AddChild(name);
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(sprite));
    o.SetLocalPosition2D(at);
    o.SetRotation(rotation);
    return o;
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
    _covers = &self.AddChild("TileCovers");
    _walls = &self.AddChild("TileWalls");
    const TilePageCfgPtr& cfg = page.TilePageCfg();
    if (!cfg) {
        return;
    }
    for (int row = cfg->RowBegin - 1; row <= cfg->RowEnd + 1; ++row) {
        for (int col = cfg->ColBegin - 1; col <= cfg->ColEnd + 1; ++col) {
            glm::vec2 at = TilePos::GetTilePosition(row, col, contentSize);
            const TileData* tile = page.GetTileAt(row, col);
            if (tile && tile->TileType != TileType::None) {
                AddSprite(*_backgrounds, "TileBGNode", TileBackground(row, col), at);
                CreateTileCover(row, col);
            } else {
                Object& border = _borders->AddChild("TileBGBorder");
                border.SetLocalPosition2D(at);
                if (!InitBorder(border, *cfg, row, col)) {
                    border.Destroy();
                }
            }
        }
    }
}

void TileLayer::CreateTileCover(int row, int col) {
    if (!_page) {
        return;
    }
    int key = TilePos::GetKey(row, col);
    if (auto it = _coverNodes.find(key); it != _coverNodes.end()) {
        if (Object* old = it->second.Get()) {
            old->Destroy();
        }
        _coverNodes.erase(it);
    }
    const TileData* tile = _page->GetTileAt(row, col);
    if (!tile || tile->TileType == TileType::None) {
        return;
    }
    Object* node = nullptr;
    for (const auto& cover : {tile->TileCover}) {
        if (!cover) {
            continue;
        }
        std::string sprite = ElementRes::GetCoverAlatsName(cover->CoverType(), static_cast<int>(cover->CoverLevel()));
        if (sprite.empty()) {
            continue;
        }
        if (!node) {
            node = &_covers->AddChild("CoverNode");
            node->SetLocalPosition2D(TilePos::GetTilePosition(row, col, _contentSize));
        }
        AddSprite(*node, "Cover", sprite, {0.0f, 0.0f});
    }
    if (node) {
        _coverNodes[key] = node;
    }
}

Object* TileLayer::GetTileCoverNode(int row, int col) const {
    auto it = _coverNodes.find(TilePos::GetKey(row, col));
    return it == _coverNodes.end() ? nullptr : it->second.Get();
}

}  // namespace lb
