/*
 * Draws the jigsaws of a page, one node for each record, with separate groups for backgrounds,
 * placed pieces and the outline. Init rebuilds the nodes from the page; backgrounds and outline
 * are fixed from then on, while UpdateJigsaw adds or removes pieces to match the record.
 * DidCollect updates first and then animates the new piece, and PlayDismiss lets the finished
 * jigsaw go. Nodes are found by the address of their JigsawData, so a record must stay at its
 * address while it is shown.
 */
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

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kHalf = kTile * 0.5f;
constexpr float kCornerSize = 0.2f;
constexpr float kBarWidth = 0.4f;
constexpr const char* kBgs = "Bgs";
constexpr const char* kPieces = "Pieces";
constexpr const char* kBorders = "Borders";

// How the outline behaves at a corner of a cell: Out bends around the cell, In bends inwards, None
// runs straight on or does not pass there.
enum class Corner { None, Out, In };

// A cell has no piece yet while it is in either list: still a target, or with its action under
// way.
bool IsWaiting(const JigsawData& jigsaw, const TilePos& cell) {
    auto has = [&](const std::vector<TilePos>& list) {
        return std::find(list.begin(), list.end(), cell) != list.end();
    };
    return has(jigsaw.TargetTilePoints) || has(jigsaw.ActioningPoints);
}

// The same name is used under Bgs and under Pieces, which is how UpdateJigsaw pairs a piece with
// its background. DidCollect builds it from TilePos::GetKey, so the keys of TilePoints must be
// made the same way.
std::string CellName(int key) {
    return "JigsawCell_" + std::to_string(key);
}

Object& AddSprite(Object& parent, const char* name, const std::string& sprite, glm::vec2 at, float rotation) {
    Object& o = parent.AddChild(name);
    auto& renderer = o.Add<SpriteRenderer>();
    // The child is made even without a picture, so it can still be found by name and PlacedPieces
    // counts it.
    if (!sprite.empty()) {
        renderer.SetSprite(ElementSprites::Find(sprite));  // a lone cell's piece has no picture
    }
    o.SetLocalPosition2D(at);
    o.SetRotation(rotation);
    return o;
}

// The four corners of a cell: where they lie, which two sides and which diagonal neighbour they touch.
struct CornerSpot {
    int Row1, Col1;  // the first side's neighbour
    int Row2, Col2;  // the second side's neighbour
    glm::vec2 At;
    float OutRotation;
    float InRotation;
    float BgRotation;  // of the rounded background quarter
};
constexpr CornerSpot kCorners[] = {
    {-1, 0, 0, -1, {-kHalf, kHalf}, 0.0f, 180.0f, -90.0f},  // up left
    {-1, 0, 0, 1, {kHalf, kHalf}, -90.0f, 90.0f, 180.0f},   // up right
    {0, -1, 1, 0, {-kHalf, -kHalf}, 90.0f, -90.0f, 0.0f},   // down left
    {0, 1, 1, 0, {kHalf, -kHalf}, 180.0f, 0.0f, 90.0f},     // down right
};
// Indexes into kCorners, so the rows of that table must keep this order.
enum CornerIndex { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

}  // namespace

// A cell with neighbours left and right has bits 4 + 2 = 6, and entry 6 gives JigsawPiece-11.
// Without neighbours the entry is 0 and the name stays empty.
std::string JigsawLayer::PieceSprite(const JigsawData& jigsaw, int row, int col) {
    // By the neighbours up, left, right and down, as bits 8, 4, 2, 1.
    static constexpr int kByNeighbours[16] = {0, 13, 10, 1, 12, 3, 11, 2, 15, 14, 7, 4, 9, 6, 8, 5};
    int bits = (jigsaw.IsJigsaw(row - 1, col) ? 8 : 0) | (jigsaw.IsJigsaw(row, col - 1) ? 4 : 0) |
               (jigsaw.IsJigsaw(row, col + 1) ? 2 : 0) | (jigsaw.IsJigsaw(row + 1, col) ? 1 : 0);
    int number = kByNeighbours[bits];
    return number ? "JigsawPiece-" + std::to_string(number) : std::string();
}

// Can be called again: the old nodes are destroyed and forgotten first. Null records and those
// without cells are skipped, and a record listed twice gets one node.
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
    Object& bgs = node.AddChild(kBgs);
    node.AddChild(kPieces);
    Object& borders = node.AddChild(kBorders);
    for (const auto& [key, cell] : jigsaw.TilePoints) {
        glm::vec2 at = TilePos::GetTilePosition(cell.Row, cell.Col, 1, 1, _contentSize) - centre;
        Object& bg = bgs.AddChild(CellName(key));
        bg.SetLocalPosition2D(at);
        CreateBg(bg, jigsaw, cell.Row, cell.Col);
        bool inside = true;
        // A cell with all eight neighbours in the jigsaw has no outline. The diagonals count too,
        // since a missing one alone still needs an inner corner. The search stops at the first
        // gap.
        for (int dr = -1; dr <= 1 && inside; ++dr) {
            for (int dc = -1; dc <= 1 && inside; ++dc) {
                inside = jigsaw.IsJigsaw(cell.Row + dr, cell.Col + dc);
            }
        }
        if (!inside) {
            Object& border = borders.AddChild("JigsawBorder");
            border.SetLocalPosition2D(at);
            CreateBorder(border, jigsaw, cell.Row, cell.Col);
        }
    }
    // The record must be in the map before UpdateJigsaw, which finds the node there. The
    // backgrounds must be ready as well, because pieces take their positions from them.
    _nodes.emplace(&jigsaw, &node);
    UpdateJigsaw(jigsaw);
}

// Builds the background from four quarters, so each corner can be round or square by itself. A
// corner is round when both sides next to it are free; the diagonal neighbour plays no part.
void JigsawLayer::CreateBg(Object& parent, const JigsawData& jigsaw, int row, int col) {
    const float quarter = kHalf * 0.5f;
    for (const CornerSpot& spot : kCorners) {
        bool open =
            !jigsaw.IsJigsaw(row + spot.Row1, col + spot.Col1) && !jigsaw.IsJigsaw(row + spot.Row2, col + spot.Col2);
        glm::vec2 at{spot.At.x > 0.0f ? quarter : -quarter, spot.At.y > 0.0f ? quarter : -quarter};
        AddSprite(parent, "Quarter", open ? "Jigsaw-Bg-2" : "Jigsaw-Bg-1", at, open ? spot.BgRotation : 0.0f);
    }
    // Each seam is drawn once, by the cell left of it or above it.
    if (jigsaw.IsJigsaw(row, col + 1)) {
        AddSprite(parent, "Seam", "Jigsaw-Bg-line", {kHalf, 0.0f}, 90.0f);
    }
    if (jigsaw.IsJigsaw(row + 1, col)) {
        AddSprite(parent, "Seam", "Jigsaw-Bg-line", {0.0f, -kHalf}, 0.0f);
    }
}

// Settles all four corners first, because the length of each side bar depends on the corners at
// its two ends.
void JigsawLayer::CreateBorder(Object& parent, const JigsawData& jigsaw, int row, int col) {
    Corner corners[4];
    for (int i = 0; i < 4; ++i) {
        const CornerSpot& spot = kCorners[i];
        bool n1 = jigsaw.IsJigsaw(row + spot.Row1, col + spot.Col1);
        bool n2 = jigsaw.IsJigsaw(row + spot.Row2, col + spot.Col2);
        bool diagonal = jigsaw.IsJigsaw(row + spot.Row1 + spot.Row2, col + spot.Col1 + spot.Col2);
        // Take cells (0, 0), (0, 1) and (1, 1). At the lower right of (0, 0) one side and the
        // diagonal are filled, so it is In but not drawn. At the lower left of (0, 1) both sides
        // are filled and the diagonal is empty, so it is In and drawn there. One filled side
        // without the diagonal gives None, and the bar runs on to the next cell.
        corners[i] = !n1 && !n2                                          ? Corner::Out
                     : (n1 && n2 && !diagonal) || (n1 != n2 && diagonal) ? Corner::In
                                                                         : Corner::None;
        // Where the outline turns through the neighbour's cell, nothing is drawn here.
        if (corners[i] == Corner::Out) {
            AddSprite(parent, "Corner", "Jigsaw-Border-4", spot.At, spot.OutRotation);
        } else if (corners[i] == Corner::In && n1 && n2) {
            AddSprite(parent, "Corner", "Jigsaw-Border-1", spot.At, spot.InRotation);
        }
    }
    // First is the left or lower end of the side and Second the right or upper one. The shift
    // below relies on this, as a positive value moves the bar towards Second.
    struct Side {
        int Row, Col;
        CornerIndex First, Second;
        glm::vec2 Edge;
        bool AlongX;
        float Rotation;
    };
    const Side sides[] = {
        {-1, 0, UpLeft, UpRight, {0.0f, kHalf}, true, 0.0f},
        {1, 0, DownLeft, DownRight, {0.0f, -kHalf}, true, 180.0f},
        {0, -1, DownLeft, UpLeft, {-kHalf, 0.0f}, false, 90.0f},
        {0, 1, DownRight, UpRight, {kHalf, 0.0f}, false, -90.0f},
    };
    for (const Side& side : sides) {
        if (jigsaw.IsJigsaw(row + side.Row, col + side.Col)) {
            continue;
        }
        bool first = corners[side.First] != Corner::None;
        bool second = corners[side.Second] != Corner::None;
        // A corner at one end takes 0.2 off the bar and moves its middle 0.1 away from that end.
        // Corners at both ends take off 0.4 and the shifts cancel out. In corners drawn by the
        // neighbour shorten the bar too.
        float length = kTile - (first ? kCornerSize : 0.0f) - (second ? kCornerSize : 0.0f);
        float shift = ((first ? kCornerSize : 0.0f) - (second ? kCornerSize : 0.0f)) * 0.5f;
        glm::vec2 at = side.Edge + (side.AlongX ? glm::vec2(shift, 0.0f) : glm::vec2(0.0f, shift));
        Object& bar = AddSprite(parent, "Bar", "Jigsaw-Border-2", at, side.Rotation);
        auto& renderer = *bar.Get<SpriteRenderer>();
        // Sliced drawing stretches the middle of the picture and keeps its ends, so bars of
        // different lengths look alike. The length is set along x, and the rotation then stands
        // the bar up on the left and right sides.
        renderer.Shape().type = ImageType::Sliced;
        renderer.SetSize({length, kBarWidth});
    }
}

Object* JigsawLayer::GetJigsawNode(const JigsawData& jigsaw) const {
    auto it = _nodes.find(&jigsaw);
    return it == _nodes.end() ? nullptr : it->second.Get();
}

// Compares every cell with the record and changes just what differs, so it can be called
// repeatedly. It does nothing once PlayDismiss has dropped the node.
void JigsawLayer::UpdateJigsaw(const JigsawData& jigsaw) {
    Object* node = GetJigsawNode(jigsaw);
    Object* pieces = node ? node->Find(kPieces) : nullptr;
    Object* bgs = node ? node->Find(kBgs) : nullptr;
    if (!pieces || !bgs) {
        return;
    }
    for (const auto& [key, cell] : jigsaw.TilePoints) {
        Object* piece = pieces->Find(CellName(key));
        bool filled = !IsWaiting(jigsaw, cell);
        if (filled && !piece) {
            Object* bg = bgs->Find(CellName(key));
            AddSprite(*pieces, "Piece", PieceSprite(jigsaw, cell.Row, cell.Col),
                      bg ? bg->LocalPosition2D() : glm::vec2(0.0f), 0.0f)
                .SetName(CellName(key));
        } else if (!filled && piece) {
            // Removed at once and not at a later time, so that PlacedPieces, which counts
            // children, is right straight away.
            piece->DestroyNow();
        }
    }
}

// Counts the pieces on show, not those in the record, so the result follows the last UpdateJigsaw.
// It is 0 for a jigsaw without a node.
int JigsawLayer::PlacedPieces(const JigsawData& jigsaw) const {
    Object* node = GetJigsawNode(jigsaw);
    Object* pieces = node ? node->Find(kPieces) : nullptr;
    return pieces ? static_cast<int>(pieces->ChildCount()) : 0;
}

// The update comes first because it makes the piece that is animated here. If the record still
// lists the cell as waiting there is no piece, and nothing moves. The piece starts at 1.3, dips to
// 0.95 and settles at 1.0 within 0.22 seconds.
void JigsawLayer::DidCollect(const JigsawData& jigsaw, int row, int col) {
    UpdateJigsaw(jigsaw);
    Object* node = GetJigsawNode(jigsaw);
    Object* pieces = node ? node->Find(kPieces) : nullptr;
    Object* cell = pieces ? pieces->Find(CellName(TilePos::GetKey(row, col))) : nullptr;
    if (!cell) {
        return;
    }
    Handle<Object> c = cell;
    cell->SetLocalScale2D({1.3f, 1.3f});
    Sequence(cell)
        .Append(ScaleTo(c, 0.95f, 0.12f).Ease(Ease::InSine))
        .Append(ScaleTo(c, 1.0f, 0.1f).Ease(Ease::OutSine));
}

// The record is dropped from the map at once while the object plays out its delay and fade and is
// then destroyed. A second call finds nothing and returns, and later updates leave the fading node
// alone.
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
