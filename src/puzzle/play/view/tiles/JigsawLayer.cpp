#include "puzzle/play/view/tiles/JigsawLayer.h"

#include <algorithm>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr const char* kSlot = "Jigsaw-Slot";
constexpr const char* kPiece = "Jigsaw-Piece";

bool IsWaiting(const JigsawData& jigsaw, const TilePos& cell) {
    auto has = [&](const std::vector<TilePos>& list) {
        return std::find(list.begin(), list.end(), cell) != list.end();
    };
    return has(jigsaw.TargetTilePoints) || has(jigsaw.ActioningPoints);
}

std::string CellName(int key) {
    return "JigsawCell_" + std::to_string(key);
}

}  // namespace

void JigsawLayer::Init(const TilePage& page, glm::vec2 contentSize) {
    _contentSize = contentSize;
    for (auto& [record, node] : _nodes) {
        if (Object* o = node.Get()) {
            o->Destroy();
        }
    }
    _nodes.clear();
    for (const auto& jigsaw : page.JigsawDatas()) {
        if (jigsaw && !jigsaw->TilePoints.empty() && !_nodes.contains(jigsaw.get())) {
            CreateJigsawNode(*jigsaw);
        }
    }
}

void JigsawLayer::CreateJigsawNode(const JigsawData& jigsaw) {
    Object& node = GetObject().AddChild("JigsawNode");
    node.Add<OpacityGroup>();
    // Centred on its bounds, so that it swells about its own middle when it goes.
    glm::vec2 centre =
        TilePos::GetTilePosition(jigsaw.MinRow, jigsaw.MinCol, jigsaw.ColCount, jigsaw.RowCount, _contentSize);
    node.SetLocalPosition2D(centre);
    for (const auto& [key, cell] : jigsaw.TilePoints) {
        Object& o = node.AddChild(CellName(key));
        o.Add<SpriteRenderer>();
        o.SetLocalPosition2D(TilePos::GetTilePosition(cell.Row, cell.Col, 1, 1, _contentSize) - centre);
    }
    _nodes.emplace(&jigsaw, &node);
    UpdateJigsaw(jigsaw);
}

Object* JigsawLayer::GetJigsawNode(const JigsawData& jigsaw) const {
    auto it = _nodes.find(&jigsaw);
    return it == _nodes.end() ? nullptr : it->second.Get();
}

void JigsawLayer::UpdateJigsaw(const JigsawData& jigsaw) {
    Object* node = GetJigsawNode(jigsaw);
    if (!node) {
        return;
    }
    for (const auto& [key, cell] : jigsaw.TilePoints) {
        if (Object* o = node->Find(CellName(key))) {
            o->Get<SpriteRenderer>()->SetSprite(ElementSprites::Find(IsWaiting(jigsaw, cell) ? kSlot : kPiece));
        }
    }
}

int JigsawLayer::PlacedPieces(const JigsawData& jigsaw) const {
    if (!GetJigsawNode(jigsaw)) {
        return 0;
    }
    return static_cast<int>(std::count_if(jigsaw.TilePoints.begin(), jigsaw.TilePoints.end(),
                                          [&](const auto& entry) { return !IsWaiting(jigsaw, entry.second); }));
}

void JigsawLayer::DidCollect(const JigsawData& jigsaw, int row, int col) {
    UpdateJigsaw(jigsaw);
    Object* node = GetJigsawNode(jigsaw);
    Object* cell = node ? node->Find(CellName(TilePos::GetKey(row, col))) : nullptr;
    if (!cell) {
        return;
    }
    Handle<Object> c = cell;
    cell->SetLocalScale2D({1.3f, 1.3f});
    Sequence(cell)
        .Append(ScaleTo(c, 0.95f, 0.12f).Ease(Ease::InSine))
        .Append(ScaleTo(c, 1.0f, 0.1f).Ease(Ease::OutSine));
}

void JigsawLayer::PlayDismiss(const JigsawData& jigsaw) {
    auto it = _nodes.find(&jigsaw);
    if (it == _nodes.end()) {
        return;
    }
    if (Object* node = it->second.Get()) {
        // A moment to see it full, then it swells and fades.
        ScaleTo(node, 1.2f, kDismissSeconds).Delay(kDismissDelay).Ease(Ease::InOutSine);
        FadeTo(node, 0.0f, kDismissSeconds).Delay(kDismissDelay).Ease(Ease::InSine);
        node->Destroy(kDismissDelay + kDismissSeconds);
    }
    _nodes.erase(it);
}

}  // namespace lb
