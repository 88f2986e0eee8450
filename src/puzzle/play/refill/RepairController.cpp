/*
 * Refills the board after cells empty and shuffles it when asked. A sweep over the current page
 * tries to move each cell's piece onward, then pulls a replacement into the freed cell from a
 * generator, a portal or a neighbour, and that pull recurses up the supply line. Separate const
 * checks look ahead to see whether a cell can still be supplied; they steer both the pull and the
 * choice between falling straight and sliding diagonally. Moves change the page's records and the
 * board's nodes at once, while the path steps added to the element carry the visible motion.
 * Shuffling swaps records until the board is playable, then moves the views once.
 */
#include "puzzle/play/refill/RepairController.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/page/TileGeneratorCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {

namespace {

// Board directions, used without turning them by a cell's gravity; IsTileCanBeRepaired lets
// IsGravityMoveFrom rule out the sides that cannot feed the cell.
constexpr TileDirection kDirections[] = {TileDirection::Up,       TileDirection::Down,     TileDirection::Left,
                                         TileDirection::Right,    TileDirection::UpLeft,   TileDirection::UpRight,
                                         TileDirection::DownLeft, TileDirection::DownRight};

// Null counts as closed, so the result of Neighbour or GetTileAt can be passed straight in.
bool IsOpen(const TileData* tile) {
    return tile && tile->TileType != TileType::None;
}

// The portal arriving at `tile`, when it is wired to this cell.
const TilePortal* IncomingPortal(const TileData* tile) {
    const TilePortal* portal = tile->TilePortalEnter.get();
    // A portal whose two ends are the same cell counts as none, which keeps a cell from feeding
    // itself. The tile must not be null; callers check that first.
    return portal && portal->ExitKey() == tile->Key() && portal->EnterKey() != tile->Key() ? portal : nullptr;
}

// The portal leaving from `tile`.
const TilePortal* OutgoingPortal(const TileData* tile) {
    const TilePortal* portal = tile->TilePortalExit.get();
    return portal && portal->EnterKey() == tile->Key() && portal->ExitKey() != tile->Key() ? portal : nullptr;
}

}  // namespace

// The direction is relative to the tile's own gravity, so Up means the side pieces fall from,
// wherever that lies on the board. Cells outside the active area give null.
const TileData* RepairController::Neighbour(const TileData* tile, TileDirection direction) const {
    int row = tile->Row();
    int col = tile->Col();
    TileConvert::TransformTilePos(tile->TileGravity, direction, row, col);
    return _board.TilePage()->IsTileActive(row, col) ? _board.TilePage()->GetTileAt(row, col) : nullptr;
}

// Returns whether anything moved or spawned.
bool RepairController::RepairAllElements() {
    auto& page = *_board.TilePage();
    bool any = false;
    for (int row = page.CurrentRowBegin(); row <= page.CurrentRowEnd(); ++row) {
        for (int col = page.CurrentColBegin(); col <= page.CurrentColEnd(); ++col) {
            // The call stands before `|| any` on purpose: the other way round, the first success
            // would short-circuit and leave the remaining cells unvisited.
            any = RepairElementAt(row, col) || any;
        }
    }
    return any;
}

bool RepairController::RepairElementAt(int row, int col) {
    std::set<int> chain;
    return Repair(row, col, chain);
}

// Empties the cell if its piece can move on, then finds one source for the gap and repairs that in
// turn. With piece A above piece B above a gap, B drops into the gap, the call on A's cell drops A
// into B's place, and the chain climbs until it meets a generator or a cell with nothing to give.
// The result is true if anything along the chain moved.
bool RepairController::Repair(int row, int col, std::set<int>& chain) {
    auto& page = *_board.TilePage();
    // Two cells that feed each other (portals both ways) would pull for ever.
    if (!chain.insert(TilePos(row, col).Key()).second) {
        return false;
    }
    bool repaired = false;
    if (BoardPiecePtr node = _board.GetElementNode(row, col)) {
        // A piece that cannot leave still fills the cell, so there is nothing to pull in.
        if (!CheckElementMove(node)) {
            return false;
        }
        repaired = true;
    } else if (ElementDataPtr record = page.GetElementAt(row, col); record && !record->IsEmpty()) {
        return false;  // a record without a view (an overlay's cell) stays put
    }
    const TileData* tile = page.GetTileAt(row, col);
    if (!IsOpen(tile) || page.IsCoveredImmovable(row, col)) {
        return repaired;
    }
    // A generator cell makes its own piece and never looks at its neighbours.
    if (tile->TileType == TileType::Enter) {
        return CreateElementAt(tile) != nullptr || repaired;
    }
    // A portal with something to deliver comes before the neighbours. The recursive call lets the
    // entrance's piece move through CheckElementMove, which tries the portal first.
    if (const TilePortal* portal = IncomingPortal(tile)) {
        std::set<int> ignore{portal->EnterKey()};
        const TileData* source = page.GetTileAt(portal->EnterRow(), portal->EnterCol());
        if (IsOpen(source) && IsTileCanBeRepaired(source, ignore)) {
            return Repair(portal->EnterRow(), portal->EnterCol(), chain) || repaired;
        }
    }
    // Straight sources are tried in random order, each at most once, so Up has no priority over
    // the sides. The first that can supply is final: if its piece cannot move yet, no other source
    // is tried in this call.
    std::vector<TileDirection> straight{TileDirection::Up, TileDirection::Left, TileDirection::Right};
    while (!straight.empty()) {
        int pick = page.Random().IntBetween(0, static_cast<int>(straight.size()) - 1);
        TileDirection direction = straight[pick];
        if (IsEmptyTileCanBeRepairedStraight(tile, direction)) {
            const TileData* source = Neighbour(tile, direction);
            return Repair(source->Row(), source->Col(), chain) || repaired;
        }
        straight.erase(straight.begin() + pick);
    }
    // Diagonals come into play only when no straight source can supply the cell. The source still
    // chooses its own move, straight before diagonal, so the pull does not force its piece into
    // this cell.
    std::vector<TileDirection> diagonal{TileDirection::UpLeft, TileDirection::UpRight};
    while (!diagonal.empty()) {
        int pick = page.Random().IntBetween(0, static_cast<int>(diagonal.size()) - 1);
        TileDirection direction = diagonal[pick];
        if (IsEmptyTileCanBeRepairedDiagonal(tile, direction)) {
            const TileData* source = Neighbour(tile, direction);
            return Repair(source->Row(), source->Col(), chain) || repaired;
        }
        diagonal.erase(diagonal.begin() + pick);
    }
    return repaired;
}

// Returns null, with the board untouched, when the page supplies no element.
BoardPiecePtr RepairController::CreateElementAt(const TileData* tile) {
    auto& page = *_board.TilePage();
    auto& game = *_board.GameData();
    ElementDataPtr element = game.Status == GameStatus::BonusEffect ? page.CreateBonusElementData(tile)
                                                                    : page.CreateNewElementData(tile, game.Goal.get());
    if (!element) {
        return nullptr;
    }
    // Starts one cell against the tile's gravity, just outside the board, and enters from there.
    int outRow = tile->Row();
    int outCol = tile->Col();
    TileConvert::TransformTilePos(tile->TileGravity, TileDirection::Up, outRow, outCol);
    // The element stands outside the board while its node is placed and the first path step is
    // added. It must get the tile's position back before SetElement, since the record belongs to
    // the generator cell from then on.
    element->SetTilePos(outRow, outCol);
    auto node = std::make_shared<BoardPiece>();
    node->Element = element;
    node->Position = _board.GetTilePosition(outRow, outCol);
    node->Opacity = 0.0f;
    element->AddMovePath(tile->Row(), tile->Col(), _board.PageContentSize());
    auto* tileData = page.GetTileAt(tile->Row(), tile->Col());
    // The tile's entry speed is used up by this piece and then reset, so the next spawn begins at
    // the start values unless the tile is given a new speed in between.
    element->MoveInfo()->SetMoveSpeed(tileData->EnterSpeed, tileData->EnterSpeedGravity);
    tileData->ResetEnterSpeed(MoveConstant::MoveSpeedStart, MoveConstant::GravityStart);
    element->SetMoveStatus(MoveStatus::Entering);
    element->SetTilePos(tile->Row(), tile->Col());
    page.SetElement(element);
    _board.AddElementNode(node);
    _board.AddEnteringElementNode(node);
    if (BoardViews* views = _board.Views()) {
        views->PlayGeneratorSpawn(tile->Row(), tile->Col());
    }
    return node;
}

// Tries the ways out in fixed order: portal, straight down, then the two diagonals. True means the
// piece has already been moved in the records, so the caller may treat its old cell as free.
bool RepairController::CheckElementMove(const BoardPiecePtr& node) {
    if (!node || !node->Element) {
        return false;
    }
    ElementData& element = *node->Element;
    if (!element.IsMoveable() || !element.IsStatusMovable()) {
        return false;
    }
    auto& page = *_board.TilePage();
    const TileData* tile = page.GetTileAt(element.Row(), element.Col());
    if (!tile) {
        return false;
    }
    // A portal whose exit is closed or occupied does not hold the piece; it goes on to the
    // ordinary moves below.
    if (const TilePortal* portal = OutgoingPortal(tile)) {
        const TileData* exit = page.GetTileAt(portal->ExitRow(), portal->ExitCol());
        if (IsOpen(exit) && page.IsTileActive(exit->Row(), exit->Col()) && CanReceive(exit)) {
            MoveElementToPortal(node, *portal, tile, exit);
            return true;
        }
    }
    // A milkshake that has reached an exit cell stays there instead of falling or sliding on.
    if (element.ElementType() == ElementType::Milkshake && tile->TileType == TileType::Exit) {
        return false;
    }
    if (CheckElementMoveStraight(node)) {
        return true;
    }
    // A coin toss decides which diagonal is tried first, so neither side is favoured when both are
    // open; the other is tried if the first fails.
    TileDirection first = page.Random().Bool() ? TileDirection::DownLeft : TileDirection::DownRight;
    TileDirection second = first == TileDirection::DownLeft ? TileDirection::DownRight : TileDirection::DownLeft;
    return CheckElementMoveDiagonal(node, first) || CheckElementMoveDiagonal(node, second);
}

// An empty record with a movable status counts as free space; StartMove removes it before the
// piece takes the cell.
bool RepairController::CanReceive(const TileData* tile) const {
    auto& page = *_board.TilePage();
    if (page.IsCoveredImmovable(tile->Row(), tile->Col())) {
        return false;
    }
    ElementDataPtr there = page.GetElementAt(tile->Row(), tile->Col());
    return !there || (there->IsEmpty() && there->IsStatusMovable());
}

bool RepairController::CheckElementMoveStraight(const BoardPiecePtr& node) {
    auto& page = *_board.TilePage();
    const TileData* tile = page.GetTileAt(node->Element->Row(), node->Element->Col());
    const TileData* target = Neighbour(tile, TileDirection::Down);
    // The target is asked about the opposite side. If this tile's gravity turns Down into Left on
    // the board, the piece leaves leftwards and the target must accept pieces from its Right.
    TileDirection board = TileConvert::TransformDirection(tile->TileGravity, TileDirection::Down);
    if (!IsOpen(target) || !target->IsGravityMoveFrom(TileConvert::ReverseDirection(board)) ||
        !page.CheckExchangeable(tile->Row(), tile->Col(), board) || !CanReceive(target)) {
        return false;
    }
    MoveElementToTile(node, target);
    return true;
}

bool RepairController::CheckElementMoveDiagonal(const BoardPiecePtr& node, TileDirection toDirection) {
    auto& page = *_board.TilePage();
    const TileData* tile = page.GetTileAt(node->Element->Row(), node->Element->Col());
    const TileData* target = Neighbour(tile, toDirection);
    TileDirection board = TileConvert::TransformDirection(tile->TileGravity, toDirection);
    if (!IsOpen(target) || !target->IsGravityMoveFrom(TileConvert::ReverseDirection(board)) ||
        !page.CheckExchangeable(tile->Row(), tile->Col(), board) || !CanReceive(target)) {
        return false;
    }
    // A diagonal slide gives way whenever the target can still be supplied straight, even if that
    // piece has yet to arrive. Without this, pieces would slip sideways into gaps that their own
    // column is about to fill.
    for (TileDirection side : {TileDirection::Up, TileDirection::Left, TileDirection::Right, TileDirection::Down}) {
        if (IsEmptyTileCanBeRepairedStraight(target, side)) {
            return false;
        }
    }
    MoveElementToTile(node, target);
    return true;
}

void RepairController::MoveElementToTile(const BoardPiecePtr& node, const TileData* toTile) {
    node->Element->AddMovePath(toTile->Row(), toTile->Col(), _board.PageContentSize());
    StartMove(node, toTile, MoveStatus::Moving);
}

// The record goes directly to the exit cell; only the path step knows about the detour through the
// portal.
void RepairController::MoveElementToPortal(const BoardPiecePtr& node, const TilePortal& portal,
                                           const TileData* entrance, const TileData* exit) {
    // One step carries the whole passage: its cell lies one beyond the entrance along the entrance's gravity,
    // the way the piece sinks; it comes out of the exit from the cell before it against the exit's gravity.
    int beyondRow = entrance->Row();
    int beyondCol = entrance->Col();
    TileConvert::TransformTilePos(entrance->TileGravity, TileDirection::Down, beyondRow, beyondCol);
    int beforeRow = exit->Row();
    int beforeCol = exit->Col();
    TileConvert::TransformTilePos(exit->TileGravity, TileDirection::Up, beforeRow, beforeCol);
    auto step = std::make_shared<MoveTilePos>(beyondRow, beyondCol, _board.PageContentSize());
    // The step's names follow the piece's view, not the portal's: its PortalExit pair is the
    // sinking leg at the portal's entrance, and its PortalEnter pair is the emerging leg at the
    // portal's exit.
    step->PortalExit_1 = _board.GetTilePosition(entrance->Row(), entrance->Col());
    step->PortalExit_2 = step->Position;
    step->PortalEnter_1 = _board.GetTilePosition(beforeRow, beforeCol);
    step->PortalEnter_2 = _board.GetTilePosition(exit->Row(), exit->Col());
    step->PortalEnterGravity = exit->TileGravity;
    node->Element->AddMovePath(std::move(step), _board.PageContentSize());
    StartMove(node, exit, MoveStatus::PortalExit);
    if (BoardViews* views = _board.Views()) {
        views->PlayPortalTransport(portal);
    }
}

// Callers add the path step first. The node is taken off the board before its element changes cell
// and put back after, because the board holds nodes under a key that follows the element's
// position. Only an element with no move status yet gets the new status and joins the moving
// nodes.
void RepairController::StartMove(const BoardPiecePtr& node, const TileData* toTile, MoveStatus status) {
    if (_board.SelectedElementNode() == node) {
        _board.ClearTouchesAndSelects();
    }
    ElementData& element = *node->Element;
    _board.RemoveElementNode(node);
    ElementDataPtr there = _board.TilePage()->GetElementAt(toTile->Row(), toTile->Col());
    if (there && there != node->Element) {
        _board.TilePage()->RemoveElement(there);  // an empty record makes room
    }
    _board.TilePage()->MoveElement(node->Element, toTile);
    _board.AddElementNode(node);
    if (element.MoveStatus() != MoveStatus::None) {
        Diagnostics::Log(LogLevel::Warning, "[MoveElementToTile] => elementNode.MoveStatus == MoveStatus.None");
        return;
    }
    element.SetMoveStatus(status);
    _board.AddMovingElementNode(node);
}

// Looks ahead without changing the board: can this cell hand over a piece, now or once current
// motion and clearing end? The set is shared down the whole recursion and never unwound, so loops
// of cells end, and each question needs a fresh set.
bool RepairController::IsTileCanBeRepaired(const TileData* tile, std::set<int>& ignoreTiles) const {
    if (!IsOpen(tile)) {
        return false;
    }
    auto& page = *_board.TilePage();
    if (ElementDataPtr element = page.GetElementAt(tile->Row(), tile->Col()); element && !element->IsEmpty()) {
        if (element->IsStatusMovable()) {
            return element->IsMoveable();
        }
        // A piece already on its way counts as supply, although it cannot be moved at this moment.
        if (element->MoveStatus() != MoveStatus::None) {
            return true;
        }
        if (element->IsPermanent() || !element->IsMoveable()) {
            return false;
        }
        // A piece stays unless it is being cleared; an obstacle being hit stays while it has levels left.
        if (element->IsNormal() || element->IsEffect()) {
            // A piece being cleared falls through, and the cell is judged as if already empty. If
            // it lies below a generator that may feed it, the search reaches the generator and
            // answers true.
            if (element->MatchStatus() != MatchStatus::Clearing) {
                return true;
            }
        } else if (element->ElementLevel() > ElementLevel::None) {
            return true;
        }
    }
    if (page.IsCoveredImmovable(tile->Row(), tile->Col())) {
        return false;
    }
    if (tile->TileType == TileType::Enter) {
        return true;
    }
    // With a usable portal the entrance's answer is final. The neighbours are searched only if the
    // entrance is closed or already visited.
    if (const TilePortal* portal = IncomingPortal(tile)) {
        const TileData* source = page.GetTileAt(portal->EnterRow(), portal->EnterCol());
        if (!ignoreTiles.count(portal->EnterKey()) && IsOpen(source)) {
            ignoreTiles.insert(tile->Key());
            return IsTileCanBeRepaired(source, ignoreTiles);
        }
    }
    // Marked before the neighbours are searched, so none of them can name this cell as its own
    // source.
    ignoreTiles.insert(tile->Key());
    for (TileDirection direction : kDirections) {
        int row = tile->Row();
        int col = tile->Col();
        TileConvert::TransformTilePos(direction, row, col);
        if (ignoreTiles.count(TilePos(row, col).Key()) || !page.IsTileActive(row, col) ||
            !tile->IsGravityMoveFrom(direction)) {
            continue;
        }
        const TileData* neighbour = page.GetTileAt(row, col);
        // Both ends must agree: this cell accepts from that side, the neighbour sends towards it,
        // and nothing between them blocks the exchange.
        if (!IsOpen(neighbour) || !neighbour->IsGravityMoveTo(TileConvert::ReverseDirection(direction)) ||
            !page.CheckExchangeable(tile->Row(), tile->Col(), direction)) {
            continue;
        }
        if (IsTileCanBeRepaired(neighbour, ignoreTiles)) {
            return true;
        }
    }
    return false;
}

// Whether the tile is empty is not tested here; callers ask only after freeing the cell or finding
// it free. The direction is relative to the tile's gravity and is turned into a board direction
// for the side checks.
bool RepairController::IsEmptyTileCanBeRepairedStraight(const TileData* tile, TileDirection fromDirection) const {
    auto& page = *_board.TilePage();
    TileDirection board = TileConvert::TransformDirection(tile->TileGravity, fromDirection);
    if (!IsOpen(tile) || !tile->IsGravityMoveFrom(board) || page.IsCoveredImmovable(tile->Row(), tile->Col())) {
        return false;
    }
    const TileData* source = nullptr;
    // An incoming portal replaces the neighbour as source whatever direction was asked, so the
    // neighbour's gravity and the border between the cells do not matter.
    if (const TilePortal* portal = IncomingPortal(tile)) {
        source = page.GetTileAt(portal->EnterRow(), portal->EnterCol());
    } else {
        source = Neighbour(tile, fromDirection);
        if (!IsOpen(source) || !source->IsGravityMoveTo(TileConvert::ReverseDirection(board)) ||
            !page.CheckExchangeable(tile->Row(), tile->Col(), board)) {
            return false;
        }
    }
    if (!IsOpen(source)) {
        return false;
    }
    // The tile itself is ignored from the start, or the source could count the very gap it should
    // fill as its supply.
    std::set<int> ignore{tile->Key()};
    return IsTileCanBeRepaired(source, ignore);
}

// Same test as the straight one, but portals play no part: the source is always the diagonal
// neighbour itself.
bool RepairController::IsEmptyTileCanBeRepairedDiagonal(const TileData* tile, TileDirection fromDirection) const {
    auto& page = *_board.TilePage();
    TileDirection board = TileConvert::TransformDirection(tile->TileGravity, fromDirection);
    if (!IsOpen(tile) || !tile->IsGravityMoveFrom(board) || page.IsCoveredImmovable(tile->Row(), tile->Col())) {
        return false;
    }
    const TileData* source = Neighbour(tile, fromDirection);
    if (!IsOpen(source) || !source->IsGravityMoveTo(TileConvert::ReverseDirection(board)) ||
        !page.CheckExchangeable(tile->Row(), tile->Col(), board)) {
        return false;
    }
    std::set<int> ignore{tile->Key()};
    return IsTileCanBeRepaired(source, ignore);
}

void RepairController::RecolourShuffled(ElementData& element, int attempt) {
    if (!element.IsNormal()) {
        return;
    }
    auto& page = *_board.TilePage();
    // First the colours the board's generator makes, given only to pieces of such a colour; later any of the
    // level's colours.
    if (const TileGenerator* generator = page.DefaultTileGenerator();
        generator && attempt <= kShuffleGeneratorColours) {
        // A piece whose colour has no odds in the generator keeps it, and so does one for which
        // the draw gives no play colour. Neither falls back to the level's colours during these
        // attempts.
        if (generator->TileGeneratorCfg().NormalElementOdds.GetOdds(element.ElementColor()) > 0) {
            if (ElementColor color = generator->RandomColor(page.Random()); IsPlayColor(color)) {
                element.SetElementColor(color);
            }
        }
        return;
    }
    // Reached in later attempts, or from the first recolouring on a board without a default
    // generator.
    if (page.LevelCfg()) {
        element.SetElementColor(page.LevelCfg()->RandomColor(page.Random()));
    }
}

// Swaps the records of loose pieces until the board has a move, or a match that may be accepted.
// Special pieces join in only for the booster. Returns false once the attempts run out.
bool RepairController::ShuffleElements(bool useBooster) {
    auto& page = *_board.TilePage();
    std::vector<BoardPiecePtr> candidates;
    std::map<const ElementData*, int> startKeys;
    for (const auto& [key, node] : _board.ElementNodes()) {
        const ElementData& e = *node->Element;
        // Skips nodes stored under a key other than their element's own, as well as locked,
        // covered and off-page pieces, which must keep their cells.
        if (e.Key() != key || e.IsLocked() || e.IsCovered() || !page.IsTileActive(e.Row(), e.Col())) {
            continue;
        }
        if (e.IsNormal() || (useBooster && e.IsEffect())) {
            candidates.push_back(node);
            startKeys[&e] = key;
        }
    }
    // Too few pieces to trade still go through the attempts: from the 101st they are recoloured, and a board
    // that already has a move is taken as it is.
    bool hasMatches = false;
    for (int attempt = 1;; ++attempt) {
        page.Random().Shuffle(candidates);
        for (std::size_t i = 0; i < candidates.size(); i += 2) {
            BoardPiecePtr a = candidates[i];
            // With an odd count the last piece trades with the first: of five, index 4 pairs with
            // index 0, which has already had its turn in this pass. A lone candidate pairs with
            // itself and can only be recoloured.
            BoardPiecePtr b = candidates[i + 1 < candidates.size() ? i + 1 : 0];
            int keyA = a->Element->Key();
            int keyB = b->Element->Key();
            // No swap may bring a piece back to its starting cell. If a began on key 1 and b on
            // key 2, they trade once; should they meet again in those places, b's key 1 equals a's
            // start and the swap is refused.
            if (a != b && keyB != startKeys[a->Element.get()] && keyA != startKeys[b->Element.get()]) {
                _board.RemoveElementNode(a);
                _board.RemoveElementNode(b);
                page.ExchangeElement(a->Element, b->Element);
                _board.AddElementNode(a);
                _board.AddElementNode(b);
            }
            if (attempt >= kShuffleRecolour) {
                RecolourShuffled(*a->Element, attempt);
                if (b != a) {
                    RecolourShuffled(*b->Element, attempt);
                }
            }
        }
        hasMatches = page.CheckMatchingElements();
        // The booster takes a ready-made match at once. Otherwise such a board is shuffled again
        // until enough attempts have passed, since a board with a move but no match is preferred.
        if (hasMatches && (useBooster || attempt >= kShuffleAcceptMatches)) {
            break;
        }
        if (!hasMatches) {
            // CheckMovable has to run on the new layout before the hint count is read.
            page.CheckMovable();
            if (page.GetMatchHintsCount() > 0) {
                break;
            }
            if (attempt >= kShuffleGiveUp) {
                Diagnostics::Log(LogLevel::Warning, "Shuffle count >= 300, then should fail, game over");
                OnShuffleElementsFail.Raise();
                return false;
            }
        }
    }
    BoardViews* views = _board.Views();
    // The attempts changed only the records, so each view makes a single move from its old place
    // to its final one. Position is updated even when there are no views.
    for (const auto& node : candidates) {
        const glm::vec2 to = _board.GetTilePosition(node->Element->Row(), node->Element->Col());
        if (views && node->Position != to) {
            views->ShuffleElementView(*node->Element, to, kShuffleMoveSeconds);
        }
        node->Position = to;
    }
    // Success is reported after a delay, and accepted matches are cleared only after that event.
    // The callback uses this controller, so it must still exist when the timer fires.
    _board.GetWorld().Timers().After(&_board, kShuffleReportSeconds, [this, hasMatches] {
        OnShuffleElementsSuccess.Raise();
        if (hasMatches) {
            _board.CheckAllMatchingElements();
        }
    });
    return true;
}

}  // namespace lb
