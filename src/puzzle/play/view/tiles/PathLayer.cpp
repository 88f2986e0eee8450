#include "puzzle/play/view/tiles/PathLayer.h"

#include <algorithm>
#include <set>
#include <typeinfo>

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

float TurnOf(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return 90.0f;
        case TileDirection::Down:
            return -90.0f;
        case TileDirection::Left:
            return 180.0f;
        default:
            return 0.0f;
    }
}

glm::vec2 CellCentre(int row, int col, glm::vec2 content) {
    return TilePos::GetTilePosition(row, col, 1, 1, content);
}

}  // namespace

std::vector<std::pair<int, PathLayer::Piece>> PathLayer::KiteLinePiecesOf(const TilePage& page, glm::vec2 content) {
    std::vector<std::pair<int, Piece>> pieces;
    auto add = [&pieces, &content](const TilePos& cell, const char* sprite, float rotation) {
        pieces.push_back({cell.Key(), {sprite, CellCentre(cell.Row, cell.Col, content), rotation, false}});
    };
    for (const auto& kite : page.KiteDatas()) {
        const std::vector<TilePos>& path = kite->TargetPoints();
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TilePos& cell = path[i];
            if (path.size() == 1) {
                add(cell, kEnd, 0.0f);
            } else if (i == 0 || i + 1 == path.size()) {
                add(cell, kEnd, TowardsNeighbour(cell, path[i == 0 ? 1 : i - 1]));
            } else {
                const TilePos& a = path[i - 1];
                const TilePos& b = path[i + 1];
                if (a.Row == b.Row) {
                    add(cell, kStraight, 0.0f);
                } else if (a.Col == b.Col) {
                    add(cell, kStraight, 90.0f);
                } else {
                    add(cell, kCorner, CornerTurn(cell, a, b));
                }
            }
        }
    }
    return pieces;
}

std::vector<PathLayer::Piece> PathLayer::MarkersOf(const TilePage& page, glm::vec2 content,
                                                   const std::vector<std::weak_ptr<const ElementData>>& leaving) {
    // One marker per cell that an uncovered yo-yo flies to next.
    std::vector<Piece> markers;
    std::set<int> marked;
    for (const auto& [key, element] : page.ElementDatas()) {
        // Asked of every piece each frame: the exact type is one compare where a failed cast walks the hierarchy
        // (nothing derives from a yo-yo).
        if (!element || typeid(*element) != typeid(ElementYoYo)) {
            continue;
        }
        const auto* yoyo = static_cast<const ElementYoYo*>(element.get());
        if (yoyo->IsCovered() || key != yoyo->Key() ||
            std::any_of(leaving.begin(), leaving.end(),
                        [yoyo](const auto& gone) { return gone.lock().get() == yoyo; })) {
            continue;
        }
        if (std::optional<TilePos> target = yoyo->GetNextTargetPoint(); target && marked.insert(target->Key()).second) {
            markers.push_back({kMarker, CellCentre(target->Row, target->Col, content), 0.0f, true});
        }
    }
    return markers;
}

std::vector<PathLayer::Piece> PathLayer::Shown() const {
    std::vector<Piece> shown;
    for (const auto& [key, drawn] : _kiteLines) {
        shown.push_back(drawn.Shape);
    }
    shown.insert(shown.end(), _markerShapes.begin(), _markerShapes.end());
    return shown;
}

Object& PathLayer::Draw(const Piece& piece) {
    Object* parent = piece.Marker && _markers ? _markers.Get() : &GetObject();
    Object& o = parent->AddChild(piece.Marker ? "YoYoMarker" : "PathPiece");
    o.Add<SpriteRenderer>().SetSprite(ElementSprites::Find(piece.Sprite));
    o.SetLocalPosition2D(piece.At);
    o.SetRotation(piece.Rotation);
    return o;
}

void PathLayer::Drop(Drawn& drawn) {
    if (Object* o = drawn.Sprite.Get()) {
        o->DestroyNow();
    }
}

void PathLayer::InitKiteLines(const TilePage& page, glm::vec2 contentSize) {
    for (auto& [key, drawn] : _kiteLines) {
        Drop(drawn);
    }
    _kiteLines.clear();
    for (const auto& [key, piece] : KiteLinePiecesOf(page, contentSize)) {
        if (auto it = _kiteLines.find(key); it != _kiteLines.end()) {
            Drop(it->second);  // two paths through one cell: the later kite's piece shows
        }
        _kiteLines[key] = {piece, &Draw(piece)};
    }
}

void PathLayer::CreateKiteLine(int row, int col, TileDirection direction, glm::vec2 contentSize) {
    if (direction == TileDirection::None) {
        return;
    }
    RemoveKiteLine(row, col);
    const Piece piece{kEnd, CellCentre(row, col, contentSize), TurnOf(direction), false};
    _kiteLines[TilePos::GetKey(row, col)] = {piece, &Draw(piece)};
}

void PathLayer::RemoveKiteLine(int row, int col) {
    if (auto it = _kiteLines.find(TilePos::GetKey(row, col)); it != _kiteLines.end()) {
        Drop(it->second);
        _kiteLines.erase(it);
    }
}

void PathLayer::DropMarker(const std::shared_ptr<const ElementData>& yoyo) {
    if (yoyo) {
        _leaving.push_back(yoyo);
    }
}

void PathLayer::Sync(const TilePage& page, glm::vec2 contentSize) {
    std::erase_if(_leaving, [&page](const auto& gone) {
        const auto yoyo = gone.lock();
        return !yoyo || page.GetElementAt(yoyo->Row(), yoyo->Col()) != yoyo;  // off the board by now
    });
    std::vector<Piece> wanted = MarkersOf(page, contentSize, _leaving);
    if (wanted == _markerShapes) {
        return;
    }
    for (const Handle<Object>& h : _markerSprites) {
        if (Object* o = h.Get()) {
            o->DestroyNow();
        }
    }
    _markerSprites.clear();
    for (const Piece& piece : wanted) {
        Object& o = Draw(piece);
        ScaleTo(&o, kMarkerPulse, kMarkerPulseSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
        _markerSprites.emplace_back(&o);
    }
    _markerShapes = std::move(wanted);
}

}  // namespace lb
