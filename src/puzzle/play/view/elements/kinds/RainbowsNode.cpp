/*
 * Works out sprite, rotation, flip and outgoing blue side for the cells of a rainbow chain and
 * draws them on the cells' nodes. The RainbowChain functions compute from cell positions alone and
 * report failure as a piece with sprite 0 or an empty rotation. Order matters along a chain: the
 * start node stores its blue side, each linked node reads its predecessor's side and stores the
 * one it leaves on, and the end node only reads. Updating a node before its predecessor would pick
 * up a side that is not settled yet. Lighting is separate state, reapplied after a redraw.
 */
#include "puzzle/play/view/elements/kinds/RainbowsNode.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/PathElements.h"

namespace lb {

namespace {

using D = TileDirection;

constexpr int kStraight = 2;
constexpr int kEnd = 4;
constexpr const char* kShimmer = "ElementRainbows";

const ElementViewRegistrar<ElementRainbowsNode> kView(ElementType::Rainbows);

// Named for the run of the track, not for the side: bands on Left or Right belong to a chain
// running up and down. TileDirection::None fails both this test and the next.
bool IsVertical(D d) {
    return d == D::Left || d == D::Right;
}
bool IsHorizontal(D d) {
    return d == D::Up || d == D::Down;
}

// A bend: where the chain comes in and goes out, and the pieces for the blue band on either side.
struct Bend {
    bool EnterVertically;  // from the cell above or below
    bool FromAboveOrLeft;  // last above (vertical) or left (horizontal) of the bend
    bool ToRightOrBelow;   // next right (vertical entry) or below (horizontal entry)
    RainbowPiece Default;  // the blue band on Right (vertical) or Down (horizontal), or no side given
    RainbowPiece Other;
};

// Sprite 1 has the blue band on the inside of the bend, sprite 3 on the outside. The rotation
// depends on the corner alone, so a corner walked either way looks the same: above to right and
// right to above both use 90 degrees.
constexpr std::array<Bend, 8> kBends{{
    {true, true, true, {1, 90.0f, D::Up}, {3, 90.0f, D::Down}},
    {true, true, false, {3, 180.0f, D::Down}, {1, 180.0f, D::Up}},
    {true, false, true, {1, 0.0f, D::Down}, {3, 0.0f, D::Up}},
    {true, false, false, {3, 270.0f, D::Up}, {1, 270.0f, D::Down}},
    {false, true, true, {1, 270.0f, D::Left}, {3, 270.0f, D::Right}},
    {false, true, false, {3, 180.0f, D::Right}, {1, 180.0f, D::Left}},
    {false, false, true, {1, 0.0f, D::Right}, {3, 0.0f, D::Left}},
    {false, false, false, {3, 90.0f, D::Left}, {1, 90.0f, D::Right}},
}};

// A cloud turning a bend keeps the blue band on the same side of the track: the two sides that do not
// fit the way out are turned, the others stay.
struct IntervalTurn {
    int RowStep;          // next's row against last's
    int ColStep;          // next's column against last's
    bool ColumnChanged;   // the new cell's column differs from last's (else it is the same)
    std::array<D, 4> To;  // Up, Down, Left, Right become
};

// The sides agree with the outgoing sides in kBends, so a change to one table needs the same
// change in the other.
constexpr std::array<IntervalTurn, 8> kTurns{{
    {1, 1, true, {D::Right, D::Left, D::Left, D::Right}},
    {1, 1, false, {D::Up, D::Down, D::Down, D::Up}},
    {1, -1, true, {D::Left, D::Right, D::Left, D::Right}},
    {1, -1, false, {D::Up, D::Down, D::Up, D::Down}},
    {-1, 1, true, {D::Left, D::Right, D::Left, D::Right}},
    {-1, 1, false, {D::Up, D::Down, D::Up, D::Down}},
    {-1, -1, true, {D::Right, D::Left, D::Left, D::Right}},
    {-1, -1, false, {D::Up, D::Down, D::Down, D::Up}},
}};

// The level's chain does not run cell to cell with a fitting band side here.
constexpr std::string_view kBrokenChain = "错误，初始化彩虹轨道时出错，请检查";

// Declared ahead because RainbowChain::Middle calls it before its definition.
RainbowPiece MiddleRule(const TilePos& last, const TilePos& next, const TilePos& current, D d);

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Must follow the order of IntervalTurn::To; -1 marks a side that has no entry there.
int SideIndex(D d) {
    switch (d) {
        case D::Up:
            return 0;
        case D::Down:
            return 1;
        case D::Left:
            return 2;
        case D::Right:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

// The rules of the chain.

RainbowPiece RainbowChain::Middle(const TilePos& last, const TilePos& next, const TilePos& current, D d) {
    RainbowPiece piece = MiddleRule(last, next, current, d);
    if (piece.Sprite == 0) {
        Diagnostics::Log(LogLevel::Warning, kBrokenChain);
    }
    return piece;
}

namespace {

RainbowPiece MiddleRule(const TilePos& last, const TilePos& next, const TilePos& current, D d) {
    bool inRow = last.Row == current.Row;
    bool inCol = last.Col == current.Col;
    // Exactly one of the two must hold: both true is the same cell, both false is a diagonal step.
    if (inRow == inCol) {
        return {};  // the same cell, or one off the chain's row and column
    }
    if (last.Row == next.Row) {
        if (IsVertical(d)) {
            return {};
        }
        // A blue side of None gets past the check above and falls to Down here, as it falls to
        // Right in a column, so a chain without a side still draws.
        return d == D::Up ? RainbowPiece{kStraight, 180.0f, D::Up} : RainbowPiece{kStraight, 0.0f, D::Down};
    }
    if (last.Col == next.Col) {
        if (IsHorizontal(d)) {
            return {};
        }
        return d == D::Left ? RainbowPiece{kStraight, 270.0f, D::Left} : RainbowPiece{kStraight, 90.0f, D::Right};
    }
    bool vertical = inCol;
    if ((vertical && IsHorizontal(d)) || (!vertical && IsVertical(d))) {
        return {};
    }
    // Rows grow downwards, so a smaller row is above. Example: last (1,2), current (2,2), next
    // (2,3) with blue on Left enters from above and leaves right; the first bend matches and its
    // Other piece gives sprite 3 at 90 degrees, blue leaving on Down.
    bool fromAboveOrLeft = vertical ? last.Row < current.Row : last.Col < current.Col;
    bool toRightOrBelow = vertical ? next.Col > current.Col : next.Row > current.Row;
    for (const Bend& bend : kBends) {
        if (bend.EnterVertically == vertical && bend.FromAboveOrLeft == fromAboveOrLeft &&
            bend.ToRightOrBelow == toRightOrBelow) {
            bool other = vertical ? d == D::Left : d == D::Up;
            return other ? bend.Other : bend.Default;
        }
    }
    return {};
}

}  // namespace

// Only the shared row or column counts, not the distance. The same cell or a diagonal one gives no
// rotation.
std::optional<float> RainbowChain::EndRotation(const TilePos& current, const TilePos& neighbour) {
    if (neighbour.Row == current.Row && neighbour.Col != current.Col) {
        return neighbour.Col > current.Col ? 0.0f : 180.0f;
    }
    if (neighbour.Col == current.Col && neighbour.Row != current.Row) {
        return neighbour.Row < current.Row ? 90.0f : 270.0f;
    }
    return std::nullopt;
}

RainbowPiece RainbowChain::Start(const TilePos& current, D blue, const TilePos& next) {
    if (blue == D::None) {
        return {};
    }
    // If `next` is not in line with the cell, this unturned, unflipped end is returned as it
    // stands.
    RainbowPiece piece{kEnd, 0.0f, blue, false};
    if (std::optional<float> rotation = EndRotation(current, next)) {
        piece.Rotation = *rotation;
        bool right = next.Col > current.Col && next.Row == current.Row;
        bool left = next.Col < current.Col && next.Row == current.Row;
        bool above = next.Row < current.Row;
        // Unflipped, the end has blue on Down when it points right; turning it carries blue to
        // Right, Up and Left for above, left and below. The flip is needed for the opposite side
        // in each case.
        piece.Flip = (right && blue == D::Up) || (left && blue == D::Down) || (above && blue == D::Left) ||
                     (!right && !left && !above && blue == D::Right);
    }
    return piece;
}

RainbowPiece RainbowChain::End(const TilePos& current, const TilePos& last, D lastBlue) {
    std::optional<float> rotation = EndRotation(current, last);
    if (!rotation) {
        return {};
    }
    // Exact float comparison holds because EndRotation returns these same literals.
    bool right = *rotation == 0.0f;
    bool above = *rotation == 90.0f;
    bool left = *rotation == 180.0f;
    bool flip = (right && lastBlue == D::Up) || (above && lastBlue == D::Left) || (left && lastBlue == D::Down) ||
                (!right && !above && !left && lastBlue == D::Right);
    // No piece follows the end, so it hands on no blue side. A `lastBlue` of None just leaves it
    // unflipped.
    return {kEnd, *rotation, D::None, flip};
}

RainbowPiece RainbowChain::Interval(const TilePos& current, D blue, const TilePos& next, const TilePos& last) {
    if (blue == D::None) {
        return {};
    }
    // Only a bend changes both row and column between last and next; on a straight run blue keeps
    // its side.
    if (last.Row != next.Row && last.Col != next.Col) {
        int rowStep = Sign(next.Row - last.Row);
        int colStep = Sign(next.Col - last.Col);
        bool changed = current.Col != last.Col;
        // A cloud that changed column must have moved towards next's column, otherwise no turn
        // applies and blue stays as given.
        bool fits = changed ? Sign(current.Col - last.Col) == colStep : true;
        int side = SideIndex(blue);
        for (const IntervalTurn& turn : kTurns) {
            if (fits && side >= 0 && turn.RowStep == rowStep && turn.ColStep == colStep &&
                turn.ColumnChanged == changed) {
                // Example: last (2,2), current (2,3), next (3,3) with blue Up gives steps 1 and 1
                // with the column changed, so Up becomes Right. The end then points down at 270
                // degrees, and blue on Right flips it.
                blue = turn.To[static_cast<std::size_t>(side)];
                break;
            }
        }
    }
    RainbowPiece piece{kEnd, 0.0f, blue, false};
    if (std::optional<float> rotation = EndRotation(current, next)) {
        piece.Rotation = *rotation;
        bool right = *rotation == 0.0f;
        bool left = *rotation == 180.0f;
        bool below = *rotation == 270.0f;
        piece.Flip = (right && blue == D::Up) || (left && blue == D::Down) || (below && blue == D::Right) ||
                     (*rotation == 90.0f && blue == D::Left);
    }
    return piece;
}

// The view.

void ElementRainbowsNode::InitElementNode() {
    // A pooled piece starts unlit, unturned and unflipped, whatever it showed before.
    _piece = {};
    _blue = TileDirection::None;
    _activated = false;
    // Only the image is straight: _piece keeps sprite 0, so PieceSprite() reports 0 until Show
    // accepts a piece.
    SetElementSprite(fmt::format("Rainbows-{}", kStraight));
    if (SpriteRenderer* sprite = ElementSprite()) {
        sprite->GetObject().SetRotation(0.0f);
        sprite->SetFlip(false, false);
    }
    if (SkeletonAnimation* shimmer = EnsureSkeleton(kShimmer)) {
        shimmer->SetAnimation("Idle_1", true);
    }
    UpdateLight();
}

// Clears just the flag; the colour and shimmer catch up when InitElementNode calls UpdateLight.
void ElementRainbowsNode::OnRecycle() {
    _activated = false;
    ElementNode::OnRecycle();
}

// Without a record this is a default TilePos, which callers could mistake for a real cell; hence
// the record checks on `last` below.
TilePos ElementRainbowsNode::Cell() const {
    return _elementData ? TilePos(_elementData->Row(), _elementData->Col()) : TilePos();
}

void ElementRainbowsNode::Show(const RainbowPiece& piece) {
    if (piece.Sprite == 0) {
        return;
    }
    _piece = piece;
    SetElementSprite(fmt::format("Rainbows-{}", piece.Sprite));
    if (SpriteRenderer* sprite = ElementSprite()) {
        sprite->GetObject().SetRotation(piece.Rotation);
        sprite->SetFlip(false, piece.Flip);
    }
    UpdateLight();
}

void ElementRainbowsNode::UpdateLight() {
    if (SpriteRenderer* sprite = ElementSprite()) {
        sprite->SetColor({1.0f, 1.0f, 1.0f, _activated ? 1.0f : kDimAlpha});
    }
    // The dark chain shimmers; a lit one shines without.
    if (SkeletonAnimation* shimmer = GetSkeletonAnimation()) {
        shimmer->GetObject().SetActive(!_activated);
    }
}

// Does nothing when already lit, so repeated calls are harmless.
void ElementRainbowsNode::Activate() {
    if (!_activated) {
        _activated = true;
        UpdateLight();
    }
}

void ElementRainbowsNode::UnActivate() {
    if (_activated) {
        _activated = false;
        UpdateLight();
    }
}

// On failure both the picture and _blue keep their former values, so the two stay in step.
void ElementRainbowsNode::UpdateStartNode(TileDirection direction, const TilePos& next) {
    RainbowPiece piece = RainbowChain::Start(Cell(), direction, next);
    if (piece.Sprite == 0) {
        return;
    }
    Show(piece);
    _blue = direction;
}

// Leaves _blue alone, since no later piece reads it from here.
void ElementRainbowsNode::UpdateEndNode(const ElementRainbowsNode* last) {
    if (!last || !last->_elementData) {
        return;
    }
    Show(RainbowChain::End(Cell(), last->Cell(), last->BlueDirection()));
}

void ElementRainbowsNode::UpdateLinkedPos(const ElementRainbowsNode* last, const TilePos& next) {
    if (!last || !last->_elementData) {
        return;
    }
    RainbowPiece piece = RainbowChain::Middle(last->Cell(), next, Cell(), last->BlueDirection());
    if (piece.Sprite == 0) {
        return;  // the level's chain is broken here: the piece keeps its straight look
    }
    Show(piece);
    if (auto* rainbow = dynamic_cast<ElementRainbows*>(_elementData.get())) {
        // Cell() returns by value, so the position needs a named variable before its address can
        // be passed.
        TilePos from = last->Cell();
        rainbow->SetLinkedPos(&from, &next);
    }
    // The side blue leaves on, not the one it came in on: the next node reads it through
    // BlueDirection().
    _blue = piece.Blue;
}

// Fails only for a `direction` of None. The stored side is the one after the turn, which may
// differ from `direction`.
void ElementRainbowsNode::UpdateIntervalNode(TileDirection direction, const TilePos& next, const TilePos& last) {
    RainbowPiece piece = RainbowChain::Interval(Cell(), direction, next, last);
    if (piece.Sprite == 0) {
        return;
    }
    Show(piece);
    _blue = piece.Blue;
}

}  // namespace lb
