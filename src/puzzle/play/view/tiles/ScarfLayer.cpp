#include "puzzle/play/view/tiles/ScarfLayer.h"

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr const char* kFront = "Scarf-Front";
constexpr const char* kEnding = "Scarf-Ending";
constexpr const char* kLoop = "Scarf-Loop";

// Cell pieces are laid out top to bottom from the start cell; the view turns them to the scarf's way.
float RotationOf(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return 180.0f;
        case TileDirection::Left:
            return -90.0f;
        case TileDirection::Right:
            return 90.0f;
        default:
            return 0.0f;
    }
}

glm::vec2 Step(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return {0.0f, 1.0f};
        case TileDirection::Left:
            return {-1.0f, 0.0f};
        case TileDirection::Right:
            return {1.0f, 0.0f};
        default:
            return {0.0f, -1.0f};
    }
}

void SetPiece(Object& cell, const char* sprite) {
    cell.Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(sprite));
}

}  // namespace

glm::vec2 ScarfLayer::Cell(int row, int col) const {
    return TilePos::GetTilePosition(row, col, 1, 1, _contentSize);
}

void ScarfLayer::Init(const TilePage& page, glm::vec2 contentSize) {
    _contentSize = contentSize;
    for (auto& [record, view] : _scarfs) {
        if (Object* node = view.Node.Get()) {
            node->Destroy();
        }
    }
    _scarfs.clear();
    for (const auto& [key, scarf] : page.ScarfDatas()) {
        if (scarf && !_scarfs.contains(scarf.get())) {
            CreateScarfNode(*scarf);
        }
    }
}

void ScarfLayer::CreateScarfNode(const ScarfData& scarf) {
    int length = static_cast<int>(scarf.TilePoints.size());
    if (length < 1) {
        return;
    }
    Object& node = GetObject().AddChild("ScarfNode");
    glm::vec2 start = Cell(scarf.StartPos.Row, scarf.StartPos.Col);
    node.SetLocalPosition2D(start + Step(scarf.Direction) * (static_cast<float>(length) * kTile * 0.5f - kTile * 0.5f));
    node.SetRotation(RotationOf(scarf.Direction));
    ScarfView view;
    view.Node = &node;
    view.Cells.resize(static_cast<std::size_t>(length));
    // Made from the fringe back, so that each piece lies over the one after it and the fringe slides under.
    for (int i = length - 1; i >= 0; --i) {
        Object& cell = node.AddChild("ScarfCellNode");
        cell.Add<SpriteRenderer>();
        cell.Add<OpacityGroup>();
        SetPiece(cell, i == 0 ? kEnding : i + 1 == length ? kFront : kLoop);
        cell.SetLocalPosition2D(
            {0.0f, static_cast<float>(length) * kTile * 0.5f - (static_cast<float>(i) + 0.5f) * kTile});
        view.Cells[static_cast<std::size_t>(i)] = &cell;
    }
    _scarfs.emplace(&scarf, std::move(view));
}

Object* ScarfLayer::GetScarfNode(const ScarfData& scarf) const {
    auto it = _scarfs.find(&scarf);
    return it == _scarfs.end() ? nullptr : it->second.Node.Get();
}

int ScarfLayer::CellCount(const ScarfData& scarf) const {
    auto it = _scarfs.find(&scarf);
    return it == _scarfs.end() ? 0 : static_cast<int>(it->second.Cells.size());
}

void ScarfLayer::PlayHit(const ScarfData& scarf, bool gone) {
    auto it = _scarfs.find(&scarf);
    if (it == _scarfs.end()) {
        return;
    }
    ScarfView& view = it->second;
    Object* node = view.Node.Get();
    if (!node || view.Cells.empty()) {
        _scarfs.erase(it);
        return;
    }
    if (gone || view.Cells.size() == 1) {
        FadeTo(node, 0.0f, kPullSeconds).Ease(Ease::InQuad);
        ScaleTo(node, 0.85f, kPullSeconds).Ease(Ease::InBack);
        node->GetOrAdd<OpacityGroup>();
        node->Destroy(kPullSeconds);
        _scarfs.erase(it);
        return;
    }
    // The fringe slides back under the next piece and fades; that piece takes the fringe.
    Handle<Object> front = view.Cells.back();
    view.Cells.pop_back();
    if (Object* f = front.Get()) {
        MoveTo(front, f->LocalPosition2D() + glm::vec2(0.0f, kTile), kPullSeconds).Ease(Ease::InSine);
        FadeTo(front, 0.0f, kPullSeconds).Ease(Ease::InQuad);
        f->Destroy(kPullSeconds);
    }
    if (view.Cells.size() > 1) {
        if (Object* next = view.Cells.back().Get()) {
            SetPiece(*next, kFront);
        }
    }
}

}  // namespace lb
