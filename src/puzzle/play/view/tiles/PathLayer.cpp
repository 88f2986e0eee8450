#include "puzzle/play/view/tiles/PathLayer.h"

#include <algorithm>
#include <set>

#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr const char* kStraight = "KiteLine-1";
constexpr const char* kCorner = "KiteLine-2";
constexpr const char* kEnd = "KiteLine-3";
constexpr const char* kMarker = "Elements-YoYoTarget";

// Turns in degrees, counter-clockwise on screen; the pictures point right, and the corner joins the cell's
// lower and right edges.
float TowardsNeighbour(const TilePos& cell, const TilePos& next) {
    if (next.Col > cell.Col) {
        return 0.0f;
    }
    if (next.Col < cell.Col) {
        return 180.0f;
    }
    return next.Row < cell.Row ? 90.0f : -90.0f;
}

float CornerTurn(const TilePos& cell, const TilePos& a, const TilePos& b) {
    const bool above = a.Row < cell.Row || b.Row < cell.Row;
    const bool left = a.Col < cell.Col || b.Col < cell.Col;
    if (!above && !left) {
        return 0.0f;
    }
    if (above && !left) {
        return 90.0f;
    }
    return above ? 180.0f : 270.0f;
}

}  // namespace

std::vector<PathLayer::Piece> PathLayer::PiecesOf(const TilePage& page, glm::vec2 content) {
    std::vector<Piece> pieces;
    auto at = [&content](const TilePos& cell) { return TilePos::GetTilePosition(cell.Row, cell.Col, 1, 1, content); };
    // Kite lines along what is left of each path.
    for (const auto& kite : page.KiteDatas()) {
        const std::vector<TilePos>& path = kite->TargetPoints();
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TilePos& cell = path[i];
            if (path.size() == 1) {
                pieces.push_back({kEnd, at(cell), 0.0f, false});
            } else if (i == 0 || i + 1 == path.size()) {
                pieces.push_back({kEnd, at(cell), TowardsNeighbour(cell, path[i == 0 ? 1 : i - 1]), false});
            } else {
                const TilePos& a = path[i - 1];
                const TilePos& b = path[i + 1];
                if (a.Row == b.Row) {
                    pieces.push_back({kStraight, at(cell), 0.0f, false});
                } else if (a.Col == b.Col) {
                    pieces.push_back({kStraight, at(cell), 90.0f, false});
                } else {
                    pieces.push_back({kCorner, at(cell), CornerTurn(cell, a, b), false});
                }
            }
        }
    }
    // One marker per cell that an uncovered yo-yo flies to next.
    std::set<int> marked;
    for (const auto& [key, element] : page.ElementDatas()) {
        const auto* yoyo = dynamic_cast<const ElementYoYo*>(element.get());
        if (!yoyo || yoyo->IsCovered() || key != yoyo->Key()) {
            continue;
        }
        if (std::optional<TilePos> target = yoyo->GetNextTargetPoint(); target && marked.insert(target->Key()).second) {
            pieces.push_back({kMarker, at(*target), 0.0f, true});
        }
    }
    return pieces;
}

void PathLayer::Sync(const TilePage& page, glm::vec2 contentSize) {
    std::vector<Piece> wanted = PiecesOf(page, contentSize);
    if (wanted == _shown) {
        return;
    }
    for (const Handle<Object>& h : _objects) {
        if (Object* o = h.Get()) {
            o->DestroyNow();
        }
    }
    _objects.clear();
    for (const Piece& piece : wanted) {
        Object* parent = piece.Marker && _markers ? _markers.Get() : &GetObject();
        Object& o = parent->AddChild(piece.Marker ? "YoYoMarker" : "PathPiece");
        o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(piece.Sprite));
        o.SetLocalPosition2D(piece.At);
        o.SetRotation(piece.Rotation);
        if (piece.Marker) {
            ScaleTo(&o, kMarkerPulse, kMarkerPulseSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
        }
        _objects.emplace_back(&o);
    }
    _shown = std::move(wanted);
}

}  // namespace lb
