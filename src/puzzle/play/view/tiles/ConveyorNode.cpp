/*
 * Draws a conveyor belt from its list of cells in two passes: first the carpet under each cell,
 * then the arrows that glide over it. For the carpet, each cell looks up to three steps along the
 * belt both ways and picks a piece for each of its quarters. For the arrows, the ways into and out
 * of a cell decide between a straight pass and a turn taken from a table. The arrows run as
 * endless tweens timed so that one leaves a cell's edge as the next cell's arrow starts there.
 * Cell steps count rows downwards, while positions have y pointing up.
 */
#include "puzzle/play/view/tiles/ConveyorNode.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr float kTile = BoardGeometry::kTileSize;
constexpr const char* kArrowSprite = "Conveyor-Arrow";

// The result is a step in cells, x for rows and y for columns, so Up is {-1, 0}. None gives {0,
// 0}, which CheckDirection treats as no direction.
glm::ivec2 Offset(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return {-1, 0};
        case TileDirection::Left:
            return {0, -1};
        case TileDirection::Down:
            return {1, 0};
        case TileDirection::Right:
            return {0, 1};
        case TileDirection::UpLeft:
            return {-1, -1};
        case TileDirection::UpRight:
            return {-1, 1};
        case TileDirection::DownLeft:
            return {1, -1};
        case TileDirection::DownRight:
            return {1, 1};
        default:
            return {0, 0};
    }
}

// The way the belt runs from one cell to the next; none between cells that are not in one row or column.
TileDirection Travel(const TilePos& from, const TilePos& to) {
    // Only the sign of the difference counts, so the cells may lie far apart: from column 1 to
    // column 4 in one row is Right. Init relies on this where it closes a loop.
    if (from.Row == to.Row && from.Col != to.Col) {
        return from.Col < to.Col ? TileDirection::Right : TileDirection::Left;
    }
    if (from.Col == to.Col && from.Row != to.Row) {
        return from.Row < to.Row ? TileDirection::Down : TileDirection::Up;
    }
    return TileDirection::None;
}

// Where an arrow on a straight cell moves in one pass, and its angle (0 points right).
struct Straight {
    glm::vec2 step;
    float angle;
};

// Steps are in local space with y up, unlike those of Offset. None gives a zero step, so the
// arrows of a belt of one cell stay at its centre.
Straight StraightOf(TileDirection direction) {
    switch (direction) {
        case TileDirection::Up:
            return {{0.0f, kHalf}, 90.0f};
        case TileDirection::Left:
            return {{-kHalf, 0.0f}, 180.0f};
        case TileDirection::Down:
            return {{0.0f, -kHalf}, -90.0f};
        case TileDirection::Right:
            return {{kHalf, 0.0f}, 0.0f};
        default:
            return {{0.0f, 0.0f}, 0.0f};
    }
}

// An arrow's way through a turning cell: in at the middle of one edge, round the corner, out at another.
struct Turn {
    TileDirection in;
    TileDirection out;
    glm::vec2 entry;  // from the cell's centre
    float angle;      // on entering
    float turn;       // turned by on the way round
    glm::vec2 exit;
};

constexpr glm::vec2 kTop{0.0f, kHalf};
constexpr glm::vec2 kBottom{0.0f, -kHalf};
constexpr glm::vec2 kLeft{-kHalf, 0.0f};
constexpr glm::vec2 kRight{kHalf, 0.0f};

// A row holds together when angle plus turn is the heading of the way out: Down to Left enters at
// -90, turns by -90 and leaves at -180, which points left. Positive turns run anticlockwise.
// Straight passes and reversals have no row.
constexpr Turn kTurns[] = {
    {TileDirection::Down, TileDirection::Left, kTop, -90.0f, -90.0f, kLeft},
    {TileDirection::Down, TileDirection::Right, kTop, -90.0f, 90.0f, kRight},
    {TileDirection::Up, TileDirection::Left, kBottom, 90.0f, 90.0f, kLeft},
    {TileDirection::Up, TileDirection::Right, kBottom, 90.0f, -90.0f, kRight},
    {TileDirection::Left, TileDirection::Up, kRight, -180.0f, -90.0f, kTop},
    {TileDirection::Left, TileDirection::Down, kRight, -180.0f, 90.0f, kBottom},
    {TileDirection::Right, TileDirection::Up, kLeft, 0.0f, 90.0f, kTop},
    {TileDirection::Right, TileDirection::Down, kLeft, 0.0f, -90.0f, kBottom},
};

// An arrow's rounds through a turning cell, for ever: in to the middle of the entry half, along the curve to
// the middle of the exit half while it turns, then out to the edge.
void RunTurn(Handle<Object> arrow, glm::vec2 centre, const Turn& turn) {
    Object* o = arrow.Get();
    if (!o) {
        return;
    }
    // One round takes 2t: half of t in, t round the curve and half of t out. The straight legs
    // cover a quarter tile in t/2, the same speed as arrows on straight cells.
    const float t = ConveyorNode::kArrowSeconds;
    const glm::vec2 entry = centre + turn.entry;
    const glm::vec2 exit = centre + turn.exit;
    // The curve runs between these two points, each halfway from the centre to an edge. Its
    // control points lie halfway again towards the centre, which rounds the corner.
    const glm::vec2 q1 = (centre + entry) * 0.5f;
    const glm::vec2 q2 = (centre + exit) * 0.5f;
    const float angle = turn.angle;
    // Set here as well as in the callback, so the arrow already stands at the entry before the
    // sequence first runs.
    o->SetLocalPosition2D(entry);
    o->SetRotation(angle);
    // The callback puts position and angle back at the start of a round. The rotation is relative,
    // so without the reset each round would begin a quarter turn further on.
    Sequence(o)
        .InsertCallback(0.0f,
                        [arrow, entry, angle] {
                            if (Object* a = arrow.Get()) {
                                a->SetLocalPosition2D(entry);
                                a->SetRotation(angle);
                            }
                        })
        .Append(MoveTo(arrow, q1, t * 0.5f).Ease(Ease::Linear))
        .Append(PathTo(arrow, {PathSegment{q2, (centre + q1) * 0.5f, (centre + q2) * 0.5f}}, t).Ease(Ease::Linear))
        .Join(RotateTo(arrow, turn.turn, t, RotateMode::Relative).Ease(Ease::Linear))
        .Append(MoveTo(arrow, exit, t * 0.5f).Ease(Ease::Linear))
        .Loops(-1);
}

}  // namespace

// Cells.

ConveyorTileNode& ConveyorTileNode::Create(Object& parent, const TilePos* point, const std::vector<TilePos>& points,
                                           bool loop) {
    auto& node = parent.AddChild("ConveyorTileNode").Add<ConveyorTileNode>();
    node.Init(point, points, loop);
    return node;
}

// A null point leaves the cell empty, at row and column 0.
void ConveyorTileNode::Init(const TilePos* point, const std::vector<TilePos>& points, bool loop) {
    if (!point) {
        return;
    }
    _row = point->Row;
    _col = point->Col;
    // The order must match kQuarterPieces and the quarter numbers in CreateConveyorSprite, because
    // q indexes all three.
    constexpr TileDirection kCorners[kQuarters] = {TileDirection::UpLeft, TileDirection::UpRight,
                                                   TileDirection::DownLeft, TileDirection::DownRight};
    const std::array<int, kQuarters> pieces = QuarterPieces(*point, points, loop);
    for (int q = 0; q < kQuarters; ++q) {
        if (pieces[q] != 0) {
            CreateConveyorSprite(pieces[q], kCorners[q]);
        }
    }
}

std::optional<TilePos> ConveyorTileNode::GetPoint(int offset, const TilePos* point, const std::vector<TilePos>* points,
                                                  bool loop) {
    if (!point || !points) {
        return std::nullopt;
    }
    // The first match is used, so a cell that occurs twice in the list is always read at its
    // earlier place.
    auto it = std::find(points->begin(), points->end(), *point);
    if (it == points->end()) {
        return std::nullopt;
    }
    // Signed, so that stepping back from the first cell gives a negative index instead of
    // wrapping.
    const long long count = static_cast<long long>(points->size());
    long long at = (it - points->begin()) + offset;
    if (at < 0 || at >= count) {
        if (!loop) {
            return std::nullopt;
        }
        // The remainder of a negative number is negative or zero in C++, hence the added count:
        // three steps back from index 0 of 4 cells gives -3, then 1.
        at = ((at % count) + count) % count;
    }
    return (*points)[static_cast<std::size_t>(at)];
}

bool ConveyorTileNode::CheckDirection(const TilePos& point, const std::optional<TilePos>& checkPoint,
                                      TileDirection direction) {
    // A zero step is refused, otherwise a cell would count as its own neighbour, which a loop of
    // one cell would run into.
    const glm::ivec2 d = Offset(direction);
    if (!checkPoint || d == glm::ivec2(0, 0)) {
        return false;
    }
    return checkPoint->Row == point.Row + d.x && checkPoint->Col == point.Col + d.y;
}

// Each quarter looks at the two neighbours it touches and the diagonal between them. In the middle
// of a level belt the upper quarters get 5 and the lower ones 6; in an upright one the left
// quarters get 7 and the right ones 8. A side without a neighbour on the belt does not count, even
// if another stretch of the belt lies there.
std::array<int, ConveyorTileNode::kQuarters> ConveyorTileNode::QuarterPieces(const TilePos& point,
                                                                             const std::vector<TilePos>& points,
                                                                             bool loop) {
    // The first three fields say where the quarter looks, the others which piece it shows in each
    // case.
    struct Quarter {
        TileDirection vertical, horizontal, diagonal;
        int closed, inner, horizontalEdge, verticalEdge, outer;
    };
    static constexpr Quarter kQuarterPieces[kQuarters] = {
        {TileDirection::Up, TileDirection::Left, TileDirection::UpLeft, 17, 11, 5, 7, 1},
        {TileDirection::Up, TileDirection::Right, TileDirection::UpRight, 16, 13, 5, 8, 2},
        {TileDirection::Down, TileDirection::Left, TileDirection::DownLeft, 14, 12, 6, 7, 3},
        {TileDirection::Down, TileDirection::Right, TileDirection::DownRight, 15, 10, 6, 8, 4},
    };
    // Before and after, one to three steps along the belt.
    std::optional<TilePos> before[4];
    std::optional<TilePos> after[4];
    for (int k = 1; k <= 3; ++k) {
        before[k] = GetPoint(-k, &point, &points, loop);
        after[k] = GetPoint(k, &point, &points, loop);
    }
    auto is = [&point](const std::optional<TilePos>& cell, TileDirection way) {
        return CheckDirection(point, cell, way);
    };
    std::array<int, kQuarters> pieces{};
    for (int q = 0; q < kQuarters; ++q) {
        const Quarter& piece = kQuarterPieces[q];
        // Joined: the belt passes from this cell straight into that neighbour.
        const bool verticalBefore = is(before[1], piece.vertical);
        const bool verticalAfter = is(after[1], piece.vertical);
        const bool horizontalBefore = is(before[1], piece.horizontal);
        const bool horizontalAfter = is(after[1], piece.horizontal);
        const bool vertical = verticalBefore || verticalAfter;
        const bool horizontal = horizontalBefore || horizontalAfter;
        if (vertical && horizontal) {
            // Both sides are joined, so the belt turns here and this quarter is inside the bend.
            // If it also reaches the diagonal cell two steps away, the bend closes on itself: in a
            // loop of 2 by 2 cells the top left cell shows 15 in its lower right quarter, while a
            // wider bend shows 10.
            const bool wraps = is(before[2], piece.diagonal) || is(after[2], piece.diagonal);
            pieces[q] = wraps ? piece.closed : piece.inner;
        } else if (vertical || horizontal) {
            const int edge = horizontal ? piece.horizontalEdge : piece.verticalEdge;
            // The side this quarter is not joined to, where the belt may still return three steps
            // away.
            const TileDirection other = horizontal ? piece.vertical : piece.horizontal;
            const bool joinedAfter = horizontal ? horizontalAfter : verticalAfter;
            const bool joinedBefore = horizontal ? horizontalBefore : verticalBefore;
            // The belt bends back round this corner: the quarter is drawn only where it comes back by it.
            if (joinedAfter && is(after[2], piece.diagonal)) {
                // Take the belt (1,0), (1,1), (0,1). Seen from (1,0), the second step lies
                // up-right, so the upper right quarter shows nothing. If the belt goes on to
                // (0,0), the third step lies straight above and the quarter shows edge 5.
                pieces[q] = is(after[3], other) ? edge : 0;
            } else if (joinedBefore && is(before[2], piece.diagonal)) {
                pieces[q] = is(before[3], other) ? edge : 0;
            } else {
                pieces[q] = edge;
            }
        } else {
            // Joined on neither side, as at the free end of a belt or the outside of a bend.
            pieces[q] = piece.outer;
        }
    }
    return pieces;
}

void ConveyorTileNode::CreateConveyorSprite(int index, TileDirection direction) {
    glm::vec2 sign;
    int quarter = 0;
    switch (direction) {
        case TileDirection::UpLeft:
            sign = {-1.0f, 1.0f};
            quarter = 0;
            break;
        case TileDirection::UpRight:
            sign = {1.0f, 1.0f};
            quarter = 1;
            break;
        case TileDirection::DownLeft:
            sign = {-1.0f, -1.0f};
            quarter = 2;
            break;
        case TileDirection::DownRight:
            sign = {1.0f, -1.0f};
            quarter = 3;
            break;
        default:
            return;
    }
    SpritePtr sprite = ElementSprites::Find(GetCarpetAtlasName(index));
    // Each piece lies against the cell's centre at its own size.
    const glm::vec2 half = sprite ? sprite->Size() / (2.0f * kCanvasUnitsPerWorldUnit) : glm::vec2(kHalf * 0.5f);
    Object& o = GetObject().AddChild("Quarter");
    o.Add<SpriteRenderer>().SetSprite(std::move(sprite));
    o.SetLocalPosition2D(sign * half);
    _sprites[quarter] = &o;
}

// Belts.

ConveyorNode& ConveyorNode::Create(Object& parent, const ConveyorCfg& cfg) {
    auto& node = parent.AddChild("ConveyorNode").Add<ConveyorNode>();
    node.Init(cfg);
    return node;
}

// Subtracting the bounding box's origin makes the result independent of where the belt lies on the
// board. With 3 columns from MinCol 2, columns 2, 3 and 4 lie at -1, 0 and 1 tiles; with 2 rows up
// to MaxRow 5, row 4 lies at +0.5 and row 5 at -0.5.
glm::vec2 ConveyorNode::CellCentre(int row, int col) const {
    return {kHalf - static_cast<float>(_cfg.ColCount) * kHalf + static_cast<float>(col - _cfg.MinCol) * kTile,
            -static_cast<float>(_cfg.RowCount) * kHalf - kHalf + static_cast<float>(_cfg.MaxRow - row + 1) * kTile};
}

void ConveyorNode::Init(const ConveyorCfg& cfg) {
    // Stored first, because CellCentre reads the bounds from this copy and the point list below
    // refers into it.
    _cfg = cfg;
    const std::vector<TilePos>& points = _cfg.TilePoints;
    for (const TilePos& point : points) {
        ConveyorTileNode& cell = ConveyorTileNode::Create(GetObject(), &point, points, _cfg.Loop);
        cell.GetObject().SetLocalPosition2D(CellCentre(point.Row, point.Col));
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const TilePos& cell = points[i];
        std::optional<TilePos> prev;
        std::optional<TilePos> next;
        if (i > 0) {
            prev = points[i - 1];
        } else if (_cfg.Loop && !_cfg.TilePointsCfg.empty()) {
            // The neighbour across a loop's seam comes from TilePointsCfg, not from TilePoints. It
            // need not touch this cell, as Travel only asks for a shared row or column. If that
            // list is empty, the loop's ends are treated like those of an open belt.
            prev = _cfg.TilePointsCfg.back();
        }
        if (i + 1 < points.size()) {
            next = points[i + 1];
        } else if (_cfg.Loop && !_cfg.TilePointsCfg.empty()) {
            next = _cfg.TilePointsCfg.front();
        }
        const bool starting = !prev;
        const bool ending = !next;
        const TileDirection in = prev ? Travel(*prev, cell) : TileDirection::None;
        // An end cell takes its one known way for both directions, so it is always straight: the
        // first cell uses its way out, the last its way in. A lone cell gets None twice.
        TileDirection direction1 = starting ? TileDirection::None : in;
        TileDirection direction2 = direction1;
        if (next) {
            const TileDirection out = Travel(cell, *next);
            direction1 = starting ? out : in;
            direction2 = out;
        }
        CreateArrow(cell.Row, cell.Col, direction1, direction2, starting, ending);
    }
}

void ConveyorNode::CreateArrow(int row, int col, TileDirection direction1, TileDirection direction2, bool starting,
                               bool ending) {
    const glm::vec2 centre = CellCentre(row, col);
    const Turn* turn = nullptr;
    // Equal directions leave turn null, which means a straight pass from here on. The pointer
    // refers into the constant table, so it stays valid.
    if (direction1 != direction2) {
        for (const Turn& t : kTurns) {
            turn = t.in == direction1 && t.out == direction2 ? &t : turn;
        }
        if (!turn) {
            return;  // cells that are not edge neighbours: the level format never makes such a belt
        }
    }
    auto arrow = [this](const char* name) -> Object& {
        Object& o = GetObject().AddChild(name);
        auto& sprite = o.Add<SpriteRenderer>();
        sprite.SetSprite(ElementSprites::Find(kArrowSprite));
        sprite.SetOrder(kArrowOrder);
        // The fades and the SetAlpha call below need this group on the arrow.
        o.Add<OpacityGroup>();
        return o;
    };
    Object& a = arrow("ArrowA");
    Object& b = arrow("ArrowB");
    Handle<Object> ha = &a;
    Handle<Object> hb = &b;
    const float t = kArrowSeconds;
    if (!turn) {
        // Two arrows half a cell apart, each moving half a cell and starting again: an even flow.
        const Straight s = StraightOf(direction1);
        a.SetLocalPosition2D(centre);
        a.SetRotation(s.angle);
        b.SetLocalPosition2D(centre - s.step);
        b.SetRotation(s.angle);
        auto passA = Sequence(&a).Append(MoveTo(ha, centre + s.step, t).Ease(Ease::Linear));
        // A covers the second half of the cell, so it is the one to fade as the belt ends.
        if (ending) {
            passA.Join(FadeTo(ha, 0.0f, t).Ease(Ease::OutSine));
        }
        passA.Loops(-1);
        auto passB = Sequence(&b).Append(MoveTo(hb, centre, t).Ease(Ease::Linear));
        if (starting) {
            // B covers the first half of the cell, so it fades in. The alpha is zeroed beforehand
            // so that the fade has a range to run through.
            b.Get<OpacityGroup>()->SetAlpha(0.0f);
            passB.Join(FadeTo(hb, 1.0f, t).Ease(Ease::InSine));
        }
        passB.Loops(-1);
        return;
    }
    // A goes round from the entry edge; B starts half a round behind, from the middle on its way out.
    RunTurn(ha, centre, *turn);
    // B already has its heading for the way out, angle plus turn, as it leaves the centre.
    b.SetLocalPosition2D(centre);
    b.SetRotation(turn->angle + turn->turn);
    const Turn round = *turn;
    // This first leg takes t, half of a full round of 2t. B therefore enters its own endless round
    // as A is midway along the curve, and the two stay half a round apart.
    Sequence(&b).Append(MoveTo(hb, centre + turn->exit, t).Ease(Ease::Linear)).Then([hb, centre, round] {
        RunTurn(hb, centre, round);
    });
}

}  // namespace lb
