/*
 * Carries out, on the board layer, the callbacks that the clearing controller makes while it works
 * through a group. State changes go to the board, pure effects go to the attached views, and a few
 * calls do both. Calls that place, hide or shrink a piece also write to its `BoardPiece` record,
 * in some cases only when no views are attached, so a headless board ends up with matching
 * records. Pieces are looked up by cell and then checked against the element, so calls made after
 * a move or swap depend on which cell the piece is still filed under.
 */
#include "puzzle/play/clearing/BoardClearRules.h"

#include <algorithm>

#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/matching/MatchMatrixEffect.h"
#include "puzzle/play/refill/RepairController.h"

namespace lb {

namespace {

// Finds the piece through the element's current row and column, then confirms by address that it
// really shows this element. If the cell is empty or another element's piece stands there, the
// result is null, so callers never alter a neighbour's piece by mistake.
BoardPiecePtr NodeOf(const TilePageLayer& board, const ElementData& element) {
    BoardPiecePtr node = board.GetElementNode(element.Row(), element.Col());
    // Identity counts here, not equality: two elements of the same kind are still different
    // pieces.
    return node && node->Element.get() == &element ? node : nullptr;
}

}  // namespace

// The cast has to be made here, because `ClearBoard` is a private base and `std::make_unique`
// could not do the conversion itself. The controller receives a reference to an object still under
// construction; `_board` is already bound by then, but `_rules` is not set until the controller's
// constructor returns.
BoardClearRules::BoardClearRules(TilePageLayer& board)
    : _board(board), _rules(std::make_unique<ClearController>(static_cast<ClearBoard&>(*this))) {}

BoardClearRules::~BoardClearRules() = default;

// Builds the group for two specials combined with each other. Both must exist, be able to explode
// and be matchable in their present status; otherwise the answer is null and the controller is not
// asked.
MatchingGroupPtr BoardClearRules::CheckEffectMixing(const ElementDataPtr& centre, const ElementDataPtr& other) {
    if (!centre || !other || !centre->IsEffectCanExplode() || !other->IsEffectCanExplode() ||
        !centre->IsStatusMatchable(true) || !other->IsStatusMatchable(true)) {
        return nullptr;
    }
    auto group = std::make_shared<MatchingGroup>();
    _rules->CheckEffectMixing(*group, centre, other);
    // An empty group is turned into null, so the caller needs one test for "no mix" and never
    // receives a group without content.
    return group->IsEmpty() ? nullptr : group;
}

// Delayed work is tied to the board layer, not to this object. The board owns this object, so work
// that ends with the board does not need a lifetime of its own here.
OwnerRef BoardClearRules::WorkOwner() const {
    return &_board;
}
// A plain pointer that keeps nothing alive. Code that holds the page across a delay should take
// `SharedPage` instead.
TilePage* BoardClearRules::Page() const {
    return _board.TilePage().get();
}
// Null when the board has no game data, so callers must test it before counting goals.
// `SharedData` gives the owning form.
GameData* BoardClearRules::Data() const {
    return _board.GameData().get();
}

// Compares addresses, so only the very element under the selected piece counts. With nothing
// selected the answer is false.
bool BoardClearRules::IsSelected(const ElementData& element) const {
    const BoardPiecePtr& selected = _board.SelectedElementNode();
    return selected && selected->Element.get() == &element;
}

void BoardClearRules::ClearTouchesAndSelects() {
    _board.ClearTouchesAndSelects();
}
void BoardClearRules::RefillElementAt(int row, int col) {
    _board.RepairController().RepairElementAt(row, col);
}
void BoardClearRules::CheckDidRepairElements() {
    _board.CheckDidRepairElements();
}

// A null element answers false. Only the cell is passed on, so the board checks whatever stands at
// the element's current row and column.
bool BoardClearRules::CheckMatchingByRepaired(const ElementDataPtr& element) {
    return element && _board.CheckMatchingByRepaired(element->Row(), element->Col());
}

glm::vec2 BoardClearRules::GetTilePosition(int row, int col) const {
    return _board.GetTilePosition(row, col);
}

// The board's waiting list: one goes off per interval, drawn at random among the idle ones.
void BoardClearRules::AddDelayExplodeElement(const ElementDataPtr& element) {
    _board.AddDelayExplodeElement(element);
}

void BoardClearRules::RemoveDelayExplodeElement(const ElementDataPtr& element) {
    _board.RemoveDelayExplodeElement(element);
}

// Asked afresh on each call and not cached, so views attached or detached in the middle of a clear
// are respected from the next step on.
BoardViews* BoardClearRules::Views() const {
    return _board.Views();
}

// Each view step goes to the attached views; a headless board only changes the piece's record.

void BoardClearRules::StopElementActions(const ElementData& element) {
    ToViews(&BoardViews::StopElementActions, element);
}

// With views attached, hiding is left to them and the record is not touched here. Without views,
// the record's opacity goes to 0, and `ShowElementView` sets it back to 1.
void BoardClearRules::HideElementView(const ElementData& element) {
    if (BoardViews* views = Views()) {
        views->HideElementView(element);
    } else if (BoardPiecePtr node = NodeOf(_board, element)) {
        node->Opacity = 0.0f;
    }
}

void BoardClearRules::ShowElementView(const ElementData& element) {
    if (BoardViews* views = Views()) {
        views->ShowElementView(element);
    } else if (BoardPiecePtr node = NodeOf(_board, element)) {
        node->Opacity = 1.0f;
    }
}

// A headless board has no animation to play, so the piece's scale goes straight to 0, the cleared
// state.
void BoardClearRules::PlayNormalClear(const ElementData& element) {
    if (BoardViews* views = Views()) {
        views->PlayNormalClear(element);
    } else if (BoardPiecePtr node = NodeOf(_board, element)) {
        node->Scale = 0.0f;
    }
}

// The record takes the end position at once, with or without views; only the view spends time on
// the way. For a slide of 0.3 seconds, `Position` already equals `to` when this returns, so it
// must not be read as the place where the piece is seen.
void BoardClearRules::SlideElementView(const ElementData& element, glm::vec2 to, float seconds) {
    if (BoardPiecePtr node = NodeOf(_board, element)) {
        node->Position = to;
    }
    if (BoardViews* views = Views()) {
        views->SlideElementView(element, to, seconds);
    }
}

void BoardClearRules::PlayLockBreak(int row, int col, LockType lock, int ropeKind) {
    ToViews(&BoardViews::PlayLockBreak, row, col, lock, ropeKind);
}

void BoardClearRules::ReloadLock(const ElementData& element) {
    ToViews(&BoardViews::ReloadLock, element);
}

// Without views there is no flight, so an element that was meant to fly is simply hidden where it
// stands. An element whose `FlyView` is not set stays visible.
void BoardClearRules::FlyGoal(GoalType type, const ElementDataPtr& element, glm::vec2 from, const GoalFlight& flight) {
    if (BoardViews* views = Views()) {
        views->FlyGoal(type, element, from, flight);
    } else if (element && flight.FlyView) {
        HideElementView(*element);
    }
    // Runs in both cases, so the goal is reported to the board whether or not a flight is shown.
    // Moving it into the branch with views would leave headless boards without it.
    _board.FlyGoal(type, flight.Delay);
}

// Takes the piece off the board first and then tells the views. `delayRecycle` matters only to the
// views; the board's piece goes immediately.
void BoardClearRules::RemoveElementView(const ElementDataPtr& element, float delayRecycle) {
    if (!element) {
        return;
    }
    // If another element's piece already stands on the cell, `NodeOf` gives null and that piece is
    // left in place, while the views are still told to remove the old element.
    if (BoardPiecePtr node = NodeOf(_board, *element)) {
        _board.RemoveElementNode(node);
    }
    if (BoardViews* views = Views()) {
        views->RemoveElementView(element, delayRecycle);
    }
}

// Swaps the replaced element for the new special; either may be null. The replaced piece goes
// first, because `NodeOf` finds it by cell and could miss it once the special's piece is filed on
// the same cell. The views then get both elements in one call, after the removal.
void BoardClearRules::CreateEffectView(const ElementDataPtr& special, const ElementDataPtr& replaced, float grow) {
    if (replaced) {
        RemoveElementView(replaced, 0.0f);
    }
    if (special) {
        _board.CreateElementNode(special);
    }
    if (BoardViews* views = Views()) {
        views->CreateEffectView(special, replaced, grow);
    }
}

void BoardClearRules::PlayEffectExplode(const ElementData& special, bool light) {
    ToViews(&BoardViews::PlayEffectExplode, special, light);
}

void BoardClearRules::PlayRainbowBeam(const ElementData& rainbow, const ElementData& target, float waitSeconds) {
    ToViews(&BoardViews::PlayRainbowBeam, rainbow, target, waitSeconds);
}

void BoardClearRules::PlayObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, bool collected) {
    ToViews(&BoardViews::PlayObstacleHit, element, levelAtHit, clearAll, collected);
}

// Returns the duration the rules should reckon with. The views may answer with their own length; a
// headless board gives back `planned` unchanged, so 0.5 in means 0.5 out and the timing of later
// steps still holds.
float BoardClearRules::PlayTimedObstacleHit(const ElementData& element, int levelAtHit, bool clearAll, float planned) {
    BoardViews* views = Views();
    return views ? views->PlayTimedObstacleHit(element, levelAtHit, clearAll, planned) : planned;
}

void BoardClearRules::CollectBonusCoins(int coins, int row, int col) {
    _board.CollectBonusCoins(coins, row, col);
}

void BoardClearRules::DidExplodeBonusEffect(EffectType effect, int row, int col) {
    _board.DidExplodeBonusEffect(effect, row, col);
}

void BoardClearRules::RunShake(BoardShake shake, float delay) {
    ToViews(&BoardViews::RunShake, shake, delay);
}

void BoardClearRules::PlaySound(const char* name) {
    ToViews(&BoardViews::PlaySound, name);
}

void BoardClearRules::PlayCoverHit(const TileCover& cover, int levelBefore, bool clearAll) {
    ToViews(&BoardViews::PlayCoverHit, cover, levelBefore, clearAll);
}

void BoardClearRules::RemoveCoverView(int row, int col, bool top) {
    ToViews(&BoardViews::RemoveCoverView, row, col, top);
}

void BoardClearRules::PlayCarpetSpread(int row, int col) {
    ToViews(&BoardViews::PlayCarpetSpread, row, col);
}

void BoardClearRules::PlayCarpetRollOut(const ElementData& roll, int before, int after, float start,
                                        float cellSeconds) {
    ToViews(&BoardViews::PlayCarpetRollOut, roll, before, after, start, cellSeconds);
}

void BoardClearRules::CreateCoverView(int row, int col) {
    ToViews(&BoardViews::CreateCoverView, row, col);
}

void BoardClearRules::PlayWallHit(const TileWall& wall) {
    ToViews(&BoardViews::PlayWallHit, wall);
}

void BoardClearRules::RemoveWallView(const TileWall& wall) {
    ToViews(&BoardViews::RemoveWallView, wall);
}

void BoardClearRules::PlayScarfHit(const ScarfData& scarf, int row, int col, bool gone) {
    ToViews(&BoardViews::PlayScarfHit, scarf, row, col, gone);
}

void BoardClearRules::PlayStashOpen(const TileStash& stash, bool collected) {
    ToViews(&BoardViews::PlayStashOpen, stash, collected);
}

void BoardClearRules::PlayJamSpread(int row, int col, TileDirection direction) {
    ToViews(&BoardViews::PlayJamSpread, row, col, direction);
}

void BoardClearRules::PlayPetalCreate(int row, int col) {
    ToViews(&BoardViews::PlayPetalCreate, row, col);
}

void BoardClearRules::RemoveLinkRope(int row1, int col1, int row2, int col2) {
    ToViews(&BoardViews::RemoveLinkRope, row1, col1, row2, col2);
}

void BoardClearRules::PlayJigsawPieceFlight(const JigsawData& jigsaw, glm::vec2 from, int row, int col, float seconds) {
    ToViews(&BoardViews::PlayJigsawPieceFlight, jigsaw, from, row, col, seconds);
}

void BoardClearRules::DidCollectJigsawPiece(const JigsawData& jigsaw, int row, int col) {
    ToViews(&BoardViews::DidCollectJigsawPiece, jigsaw, row, col);
}

void BoardClearRules::PlayJigsawDismiss(const JigsawData& jigsaw) {
    ToViews(&BoardViews::PlayJigsawDismiss, jigsaw);
}

// Treats the element as `FlyGoal` does, hiding it on a headless board if it was meant to fly, but
// reports no goal to the board.
void BoardClearRules::PlayBlindsCollectFlight(const BlindsData& blinds, const ElementDataPtr& element, glm::vec2 from,
                                              const GoalFlight& flight) {
    if (BoardViews* views = Views()) {
        views->PlayBlindsCollectFlight(blinds, element, from, flight);
    } else if (element && flight.FlyView) {
        HideElementView(*element);
    }
}

void BoardClearRules::DidCollectBlinds(const BlindsData& blinds) {
    ToViews(&BoardViews::DidCollectBlinds, blinds);
}

void BoardClearRules::PlayBlindsDismiss(const BlindsData& blinds) {
    ToViews(&BoardViews::PlayBlindsDismiss, blinds);
}

void BoardClearRules::LightRainbowChain(const ElementData& clouds, bool lit) {
    ToViews(&BoardViews::LightRainbowChain, clouds, lit);
}

// The direction is known only to the views, so a headless board answers `None` and callers must
// cope with that value.
TileDirection BoardClearRules::RainbowBlueDirection(int row, int col) const {
    BoardViews* views = Views();
    return views ? views->RainbowBlueDirection(row, col) : TileDirection::None;
}

void BoardClearRules::RemoveRainbowsStartNode(int row, int col) {
    ToViews(&BoardViews::RemoveRainbowsStartNode, row, col);
}

void BoardClearRules::AddRainbowsStartNode(int row, int col, TileDirection blueDirection, const TilePos& next,
                                           const TilePos& last) {
    ToViews(&BoardViews::AddRainbowsStartNode, row, col, blueDirection, next, last);
}

void BoardClearRules::RemoveKiteLine(int row, int col) {
    ToViews(&BoardViews::RemoveKiteLine, row, col);
}

void BoardClearRules::CreateKiteLine(int row, int col, TileDirection direction) {
    ToViews(&BoardViews::CreateKiteLine, row, col, direction);
}

// Hands out a share in the page, so helpers can keep a weak pointer and notice when the page is
// gone.
std::shared_ptr<TilePage> BoardClearRules::SharedPage() const {
    return _board.TilePage();
}

std::shared_ptr<GameData> BoardClearRules::SharedData() const {
    return _board.GameData();
}

bool BoardClearRules::CanRefillStraight(const TileData& tile, TileDirection from) const {
    return _board.RepairController().IsEmptyTileCanBeRepairedStraight(&tile, from);
}

void BoardClearRules::PlayPlaneFlight(const ElementData& plane, int flight, int toRow, int toCol, float swing,
                                      float seconds) {
    ToViews(&BoardViews::PlayPlaneFlight, plane, flight, toRow, toCol, swing, seconds);
}

// Returns at once and does not wait for `delay` or `seconds`. The piece's record is not changed,
// so a headless board sees no effect.
void BoardClearRules::PlaySpawnFlight(const ElementData& element, glm::vec2 from, float scale, float seconds,
                                      float delay) {
    ToViews(&BoardViews::PlaySpawnFlight, element, from, scale, seconds, delay);
}

bool BoardClearRules::IsBoardBusy() const {
    return _board.IsRepairingElements();
}

// A count of 0 only asks the goal panel to show the counts as they are.
void BoardClearRules::UpdateGoal(GoalType type) {
    _board.OnDidCollectGoal.Raise(type, 0, false);
}

void BoardClearRules::CheckGameCollection(const MatchingGroup& group, int row, int col, float delay) {
    _board.CheckGameCollection(group, row, col, delay);
}

void BoardClearRules::CheckGameCollection(EffectType effect, int row, int col, int count, float delay) {
    _board.CheckGameCollection(effect, row, col, count, delay);
}

void BoardClearRules::CheckGameCollection(const ElementData& element, float delay) {
    _board.CheckGameCollection(element, delay);
}

// Goes to the effect matcher, which takes the board layer itself, and not to a method of the board
// like the `CheckGameCollection` calls.
void BoardClearRules::CheckEffectCollection(const MatchingGroup& group, const ElementData& special) {
    MatchMatrixEffect::CheckEffectCollection(group, _board, special);
}

void BoardClearRules::AddNewCreatedJam(const TileCover* jam) {
    _board.AddNewCreatedJam(jam);
}

void BoardClearRules::RemoveNewCreatedJams(const TileCover* jam) {
    _board.RemoveNewCreatedJams(jam);
}

// Call this after the element has changed cells in the page. Its own row and column then name the
// new place, so the piece must be looked up at `from`; `NodeOf` would search the wrong cell.
void BoardClearRules::MoveElementNode(const ElementData& element, const TilePos& from) {
    BoardPiecePtr node = _board.GetElementNode(from.Row, from.Col);
    if (!node || node->Element.get() != &element) {
        return;
    }
    // Lists the cells the element covered before the move, column by column from the old anchor. A
    // 2 by 2 element that stood at row 3, column 4 gives the keys of (3,4), (4,4), (3,5) and
    // (4,5).
    std::vector<int> fromKeys;
    for (int c = 0; c < element.Width(); ++c) {
        for (int r = 0; r < element.Height(); ++r) {
            fromKeys.push_back(TilePos::GetKey(from.Row + r, from.Col + c));
        }
    }
    // The old keys go along because the element can no longer tell which cells it has left.
    _board.MoveElementNode(node, fromKeys);
}

void BoardClearRules::SwapElementNodes(const ElementData& a, const ElementData& b) {
    // Each view still stands on the cell the other element has taken.
    BoardPiecePtr nodeA = _board.GetElementNode(b.Row(), b.Col());
    // Both pieces are fetched before either is filed again. If a now stands at (2,3) and b at
    // (2,4), a's piece is found at (2,4) and b's at (2,3); filing a's piece first could displace
    // the entry needed to find b's.
    BoardPiecePtr nodeB = _board.GetElementNode(a.Row(), a.Col());
    // Either both pieces are refiled or neither is, so a mismatch on one side cannot leave the
    // board half swapped.
    if (!nodeA || !nodeB || nodeA->Element.get() != &a || nodeB->Element.get() != &b) {
        return;
    }
    _board.AddElementNode(nodeA);
    _board.AddElementNode(nodeB);
}

// As with `SlideElementView`, the record jumps to the target straight away. If the piece is not
// filed under the element's current cell, the record is skipped but the views still get the call,
// so refile it with `MoveElementNode` or `SwapElementNodes` first.
void BoardClearRules::TravelElementView(const ElementData& element, glm::vec2 to, float seconds, bool linear) {
    if (BoardPiecePtr node = NodeOf(_board, element)) {
        node->Position = to;
    }
    ToViews(&BoardViews::TravelElementView, element, to, seconds, linear);
}

void BoardClearRules::PlayYoYoCollect(int fromRow, int fromCol, const ElementData& yoyo, float delay, float seconds) {
    ToViews(&BoardViews::PlayYoYoCollect, fromRow, fromCol, yoyo, delay, seconds);
}

void BoardClearRules::PlayCatJump(int fromRow, int fromCol, int toRow, int toCol, float seconds) {
    ToViews(&BoardViews::PlayCatJump, fromRow, fromCol, toRow, toCol, seconds);
}

void BoardClearRules::PlayPokerDeal(const ElementData& dealt, glm::vec2 from, float delay, bool iceLock) {
    ToViews(&BoardViews::PlayPokerDeal, dealt, from, delay, iceLock);
}

void BoardClearRules::PlayElementClip(const ElementData& element, const char* clip) {
    ToViews(&BoardViews::PlayElementClip, element, clip);
}

void BoardClearRules::SetElementViewOrder(const ElementData& element, ElementViewOrder order) {
    ToViews(&BoardViews::SetElementViewOrder, element, order);
}

// Only the views are told. Unlike the slide and travel calls, this leaves the recorded `Position`
// as it is.
void BoardClearRules::ReturnElementView(const ElementData& element) {
    ToViews(&BoardViews::ReturnElementView, element);
}

void BoardClearRules::PlayBoardAnimation(const char* name, int row, int col) {
    ToViews(&BoardViews::PlayBoardAnimation, name, row, col);
}

}  // namespace lb
