/*
 * Runs one page of a matching board: it turns touches into swaps and taps, clears what matches,
 * steps falling pieces frame by frame and has the gaps refilled. A swap changes the records at
 * once and is judged by a timer callback when its time is up. Groups go to the clear controller,
 * cells to the repair controller, and pieces that land are checked for new matches.
 * CheckDidRepairElements is the common gate: it does nothing while work is running, then carries
 * out what the last move still owes and raises the settled event. Init has to run before
 * StartGame.
 */
#include "puzzle/play/controller/TilePageLayer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/ElementFactory.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/matching/MatchMatrix.h"
#include "puzzle/play/matching/MatchMatrixEffect.h"
#include "puzzle/play/refill/RepairController.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kHalf = BoardGeometry::kHalfTile;
constexpr float kMargin = BoardGeometry::kMargin;

// Removes by pointer, not by cell or content; a node that is not in the list leaves it unchanged.
void Erase(std::vector<BoardPiecePtr>& list, const BoardPiecePtr& node) {
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}

// A node moves once: a second entry is refused with a warning.
void AddOnce(std::vector<BoardPiecePtr>& list, const BoardPiecePtr& node, const char* what) {
    if (!node) {
        return;
    }
    if (std::find(list.begin(), list.end(), node) != list.end()) {
        Diagnostics::Log(LogLevel::Warning, std::string(what) + " error, did Contains " +
                                                std::to_string(node->Element->Row()) + "_" +
                                                std::to_string(node->Element->Col()));
        return;
    }
    list.push_back(node);
}

}  // namespace

// True for a cell exactly one step away along one axis. From (3, 4), the cell (3, 5) counts, while
// the diagonal (4, 5) and (3, 4) itself do not.
bool TileTouch::IsNearTile(const lb::TilePos& pos) const {
    return (pos.Row == TilePos.Row && std::abs(pos.Col - TilePos.Col) == 1) ||
           (pos.Col == TilePos.Col && std::abs(pos.Row - TilePos.Row) == 1);
}

TilePageLayer::TilePageLayer() = default;
TilePageLayer::~TilePageLayer() = default;

// Takes shared ownership of the data and builds a node for the elements on the page. The page size
// must be known before the nodes are made, because CreateElementNode derives their positions from
// it.
void TilePageLayer::Init(std::shared_ptr<lb::GameData> gameData, std::shared_ptr<lb::TilePage> tilePage) {
    _gameData = std::move(gameData);
    _tilePage = std::move(tilePage);
    _pageContentSize = GetPageContentSize(_tilePage.get());
    _repairController = std::make_unique<lb::RepairController>(*this);
    // A controller installed earlier through SetClearController is kept; the default is made only
    // when there is none.
    if (!_clearController) {
        _clearController = std::make_unique<BoardClearRules>(*this);
    }
    for (const auto& [key, element] : _tilePage->ElementDatas()) {
        // An element can be stored under several keys when it spans cells. Taking it just at its
        // own key gives it one node instead of one per cell.
        if (element && !element->IsEmpty() && element->Key() == key) {
            CreateElementNode(element);
        }
    }
}

void TilePageLayer::SetClearController(std::unique_ptr<BoardClearing> clearing) {
    _clearController = std::move(clearing);
}

// Matches already on the board are cleared before the first repair, so the refill sees their cells
// as busy. If that started any clear or movement, the closing check returns at once and the settle
// comes later.
void TilePageLayer::StartGame(bool hintSettingOn) {
    EnableHint(hintSettingOn);
    CheckAllMatchingElements();
    _repairController->RepairAllElements();
    CheckDidRepairElements();
}

// Geometry.

glm::vec2 TilePageLayer::GetPageContentSize(const lb::TilePage* tilePage) {
    // Without a page, or with an empty one, the size is zero, so no margin is added either.
    if (!tilePage || tilePage->IsEmpty()) {
        return {0.0f, 0.0f};
    }
    return {tilePage->TotalColNum() * kTile + 2 * kMargin, tilePage->TotalRowNum() * kTile + 2 * kMargin};
}

glm::vec2 TilePageLayer::GetTilePosition(int row, int col) const {
    return TilePos::GetTilePosition(row, col, _pageContentSize);
}

glm::vec2 TilePageLayer::GetTilePositionToWorldSpace(int row, int col) const {
    return GetObject().LocalToWorld(GetTilePosition(row, col));
}

lb::TilePos TilePageLayer::GetTilePos(float worldX, float worldY) const {
    glm::vec2 local = GetObject().WorldToLocal({worldX, worldY});
    float width = _pageContentSize.x;
    float height = _pageContentSize.y;
    // The local origin is the middle of the page, y grows upwards and rows grow downwards, hence
    // the division by minus kTile. Half a tile below the top edge gives 0.5 and row 0; half a tile
    // above it gives -0.5, which floor turns into row -1, where a bare cast would have given row
    // 0.
    int row = static_cast<int>(std::floor((local.y - (height / 2 - kMargin)) / -kTile));
    // The same for columns, measured from the left edge of the tiles, which lies one margin inside
    // the page.
    int col = static_cast<int>(std::floor((local.x - (kMargin - width / 2)) / kTile));
    return lb::TilePos(row, col);
}

// The element layer's cell map.

BoardPiecePtr TilePageLayer::GetElementNode(int row, int col) const {
    // Negative indexes must not reach the key. Keys are unpacked further down as key / 200 and key
    // % 200, and under that packing (1, -1) would be 199, the key of a cell in row 0.
    if (row < 0 || col < 0) {
        return nullptr;
    }
    auto it = _elementNodes.find(lb::TilePos(row, col).Key());
    return it == _elementNodes.end() ? nullptr : it->second;
}

// Makes the view-side node and enters it in the cell map. The page's record is not touched, so the
// element should already be on its cell.
BoardPiecePtr TilePageLayer::CreateElementNode(const ElementDataPtr& element) {
    auto node = std::make_shared<BoardPiece>();
    node->Element = element;
    node->Position = GetTilePosition(element->Row(), element->Col());
    AddElementNode(node);
    return node;
}

// Enters the node under every cell its element covers, replacing whatever was registered there.
// The keys come from the element's current cell, so the record has to be moved first.
void TilePageLayer::AddElementNode(const BoardPiecePtr& node) {
    for (int key : node->Element->Keys()) {
        _elementNodes[key] = node;
    }
}

// For an element whose record has already moved: fromKeys are the cells it held before, which its
// own Keys() no longer name.
void TilePageLayer::MoveElementNode(const BoardPiecePtr& node, const std::vector<int>& fromKeys) {
    for (int key : fromKeys) {
        auto it = _elementNodes.find(key);
        // Another piece may have taken the old cell by now; its entry has to stay.
        if (it != _elementNodes.end() && it->second == node) {
            _elementNodes.erase(it);
        }
    }
    AddElementNode(node);
}

// Looks the node up by the element's current keys, so it has to run before the record changes
// cell. Called afterwards it would miss the old entries and leave them in the map.
void TilePageLayer::RemoveElementNode(const BoardPiecePtr& node) {
    for (int key : node->Element->Keys()) {
        auto it = _elementNodes.find(key);
        if (it != _elementNodes.end() && it->second == node) {
            _elementNodes.erase(it);
        }
    }
}

// Touches.

void TilePageLayer::Select(const BoardPiecePtr& node) {
    Unselect();
    if (node) {
        node->Selected = true;
        _selectedElementNode = node;
    }
}

void TilePageLayer::Unselect() {
    if (_selectedElementNode) {
        _selectedElementNode->Selected = false;
        _selectedElementNode.reset();
    }
}

void TilePageLayer::ClearTouchesAndSelects() {
    _beginTouch.reset();
    Unselect();
}

// Starts a touch and decides what is selected. The result is false only when the touched piece
// cannot be swapped now; an empty or inactive cell gives true and a touch without a node, which
// lets a piece selected before be swapped into that cell on release.
bool TilePageLayer::OnTouchBegan(float worldX, float worldY) {
    TileTouch touch;
    touch.WorldLocation = {worldX, worldY};
    touch.TilePos = GetTilePos(worldX, worldY);
    _beginTouch = touch;
    int row = touch.TilePos.Row;
    int col = touch.TilePos.Col;
    // The checks run in this order so that the tile is read only on an active cell and the element
    // only on a real tile.
    const TileData* tile = _tilePage->IsTileActive(row, col) ? _tilePage->GetTileAt(row, col) : nullptr;
    ElementDataPtr element = tile && tile->TileType != TileType::None ? _tilePage->GetElementAt(row, col) : nullptr;
    if (!element || element->IsEmpty()) {
        return true;
    }
    if (!element->IsStatusExchangeable() || !element->IsExchangeable()) {
        ClearTouchesAndSelects();
        return false;
    }
    // A selection that has been cleared since must go before the touch is compared with it.
    if (_selectedElementNode && _selectedElementNode->Element->IsStatusCleared()) {
        Unselect();
    }
    BoardPiecePtr node = GetElementNode(row, col);
    if (node) {
        bool nearSelection = false;
        if (_selectedElementNode) {
            TileTouch selected;
            selected.TilePos = _selectedElementNode->Element->TilePos();
            nearSelection = selected.IsInTile(touch.TilePos) || selected.IsNearTile(touch.TilePos);
        }
        // A touch on the selected piece or beside it keeps the selection, so that the release can
        // act on both. With (2, 3) selected, touching (2, 4) leaves (2, 3) selected and lifting
        // the finger there swaps the two; touching (2, 6) selects that piece instead.
        if (!nearSelection) {
            Select(node);
        }
        _beginTouch->ElementNode = node;
    }
    return true;
}

// Reads a drag that has not left its cell. The caller passes the starting cell in row and col, and
// on true one of them has moved by one step; on false both are unchanged.
bool TilePageLayer::CheckExchangeInTile(float beginX, float beginY, float currentX, float currentY, int& row,
                                        int& col) const {
    float dx = currentX - beginX;
    float dy = currentY - beginY;
    // Half a tile, scaled because the touch points are in world space.
    float threshold = kHalf * GetObject().WorldScale().x;
    if (std::max(std::abs(dx), std::abs(dy)) <= threshold) {
        return false;
    }
    // The longer axis decides, and a tie goes to the vertical. With a threshold of 30, a drag of
    // (40, -10) adds one to the column, and a drag of (10, 40) takes one off the row, since up on
    // the screen is a lower row.
    if (std::abs(dx) > std::abs(dy)) {
        col += dx > 0 ? 1 : -1;
    } else {
        row += dy > 0 ? -1 : 1;
    }
    return true;
}

// Swaps as soon as the drag is clear enough, without waiting for the release. It needs a touch
// that began on a piece, and that piece must still be free to swap.
void TilePageLayer::OnTouchMoved(float worldX, float worldY) {
    if (!_beginTouch || !_beginTouch->ElementNode || !_beginTouch->ElementNode->Element->IsStatusExchangeable()) {
        return;
    }
    lb::TilePos at = GetTilePos(worldX, worldY);
    if (!_tilePage->IsTileActive(at.Row, at.Col)) {
        return;
    }
    int row = _beginTouch->TilePos.Row;
    int col = _beginTouch->TilePos.Col;
    // Inside the starting cell the direction of the drag picks the neighbour, and only while the
    // game is being played. Once the finger is over a neighbouring cell, that cell is the target;
    // anything further away or diagonal is ignored.
    if (_beginTouch->IsInTile(at) && _gameData->Status == GameStatus::Playing) {
        if (!CheckExchangeInTile(_beginTouch->WorldLocation.x, _beginTouch->WorldLocation.y, worldX, worldY, row,
                                 col)) {
            return;
        }
    } else if (_beginTouch->IsNearTile(at)) {
        row = at.Row;
        col = at.Col;
    } else {
        return;
    }
    BoardPiecePtr node = _beginTouch->ElementNode;
    CheckExchangeElement(node, row, col);
    // Dropping the touch limits a drag to one swap: later move events find no begun touch and
    // return.
    ClearTouchesAndSelects();
}

// Ends a touch in one of three ways: a short drag inside the cell swaps, a release on the piece
// that was selected by this touch or before counts as a tap, and a touch that began elsewhere
// swaps the selected piece with the cell under the finger.
void TilePageLayer::OnTouchEnded(float worldX, float worldY) {
    if (!_beginTouch || !_selectedElementNode) {
        return;
    }
    lb::TilePos at = GetTilePos(worldX, worldY);
    int row = _beginTouch->TilePos.Row;
    int col = _beginTouch->TilePos.Col;
    if (_beginTouch->IsInTile(at) && _gameData->Status == GameStatus::Playing &&
        CheckExchangeInTile(_beginTouch->WorldLocation.x, _beginTouch->WorldLocation.y, worldX, worldY, row, col)) {
        // The copy keeps the piece at hand, because the selection can be reset while the swap is
        // handled.
        BoardPiecePtr selected = _selectedElementNode;
        CheckExchangeElement(selected, row, col);
        ClearTouchesAndSelects();
        return;
    }
    // The touch began on the selected piece itself. If it cannot be set off by a tap it simply
    // stays selected, waiting for a second touch.
    if (_beginTouch->ElementNode == _selectedElementNode) {
        if (_selectedElementNode->Element->IsMatchableByTaps()) {
            BoardPiecePtr selected = _selectedElementNode;
            ClearTouchesAndSelects();
            TapClearElement(selected);
        }
        return;
    }
    // Here the touch began on a neighbour or on an empty cell while another piece was selected.
    // The check below refuses a release that is not next to the selected piece.
    BoardPiecePtr selected = _selectedElementNode;
    CheckExchangeElement(selected, at.Row, at.Col);
    ClearTouchesAndSelects();
}

// Moves.

void TilePageLayer::CheckExchangeElement(const BoardPiecePtr& selected, int row, int col) {
    if (!selected) {
        return;
    }
    const ElementData& from = *selected->Element;
    TileTouch near;
    near.TilePos = from.TilePos();
    if (!near.IsNearTile(lb::TilePos(row, col)) || !_tilePage->IsTileActive(row, col) ||
        !_tilePage->CheckExchangeable(from.Row(), from.Col(), row, col)) {
        return;
    }
    ElementDataPtr target = _tilePage->GetElementAt(row, col);
    // An occupied cell is settled here; a piece that may not be swapped never falls through to the
    // handling of empty cells.
    if (target && !target->IsEmpty()) {
        if (target->IsExchangeable() && target->IsStatusExchangeable()) {
            ExchangeElementNode(selected, target);
        }
        return;
    }
    // An empty record can be busy too, when another swap is using it.
    if (target && !target->IsStatusExchangeable()) {
        return;
    }
    const TileData* tile = _tilePage->GetTileAt(row, col);
    if (!tile || tile->TileType == TileType::None || _tilePage->IsCovered(row, col)) {
        return;
    }
    // The swap exchanges two records, so a bare cell is given an empty one to trade with.
    // FinishSwap or FinishSwapBack takes it off the page again.
    if (!target) {
        target = ElementFactory::CreateEmpty(row, col);
        _tilePage->SetElement(target);
    }
    ExchangeElementNode(selected, target);
}

// Compares the cells the two records hold now and gives a the side it lies on and b the opposite
// one: a at (2, 3) and b at (2, 4) yield Left and Right. Once the records have been exchanged, as
// in MatchSwapped, that is also the way each piece has moved.
void TilePageLayer::SwapDirections(const ElementData& a, const ElementData& b, TileDirection& dirA,
                                   TileDirection& dirB) const {
    if (a.Col() < b.Col()) {
        dirA = TileDirection::Left;
        dirB = TileDirection::Right;
    } else if (a.Col() > b.Col()) {
        dirA = TileDirection::Right;
        dirB = TileDirection::Left;
    } else if (a.Row() < b.Row()) {
        dirA = TileDirection::Up;
        dirB = TileDirection::Down;
    } else {
        dirA = TileDirection::Down;
        dirB = TileDirection::Up;
    }
}

// Trades the cells of the two records and brings the cell map in line. Calling it a second time
// with the same arguments undoes the swap, which is how FinishSwap sends pieces back.
void TilePageLayer::ExchangeRecords(const BoardPiecePtr& node, const ElementDataPtr& toElement,
                                    const BoardPiecePtr& other) {
    // Both nodes leave the map while their elements still know the old cells; after the exchange
    // the keys are the new ones.
    RemoveElementNode(node);
    if (other) {
        RemoveElementNode(other);
    }
    _tilePage->ExchangeElement(node->Element, toElement);
    AddElementNode(node);
    if (other) {
        AddElementNode(other);
    }
    for (const BoardPiecePtr& n : {node, other}) {
        if (n) {
            n->Element->SetMoveStatus(MoveStatus::Exchanging);
            // Registered under the new cell's key. DidExchangeElement erases by the same key, so
            // the element must not change cell while it counts as exchanging.
            _exchangingElements[n->Element->Key()] = n;
        }
    }
    node->Dragged = true;
}

// Starts a swap that has passed the checks; the result is judged when kExchangeSeconds have gone
// by. A null partner node stands for an empty target cell from here on.
void TilePageLayer::ExchangeElementNode(const BoardPiecePtr& node, const ElementDataPtr& toElement) {
    if (!node || !toElement || !node->Element->IsStatusExchangeable() || !toElement->IsStatusExchangeable()) {
        return;
    }
    BoardPiecePtr other = toElement->IsEmpty() ? nullptr : GetElementNode(toElement->Row(), toElement->Col());
    // Two specials do not trade cells but go off together, so they take a path of their own that
    // leaves the records alone.
    if (other && node->Element->IsEffect() && other->Element->IsEffect()) {
        ExchangeEffectElement(node, other);
        return;
    }
    StopHint();
    ExchangeRecords(node, toElement, other);
    if (BoardViews* views = Views()) {
        views->PlaySound("Swap");
    }
    // The captured shared pointers keep the pieces alive until the timer fires.
    GetWorld().Timers().After(this, kExchangeSeconds,
                              [this, node, other, toElement] { DidExchangeElement(node, other, toElement, false); });
}

// Runs at the end of both the way there and the way back. The exchanging marks must be gone first,
// because the matchers look at the pieces' status and the settle check counts them as running
// work.
void TilePageLayer::DidExchangeElement(const BoardPiecePtr& node, const BoardPiecePtr& other,
                                       const ElementDataPtr& toElement, bool isBack) {
    for (const BoardPiecePtr& n : {node, other}) {
        if (n) {
            _exchangingElements.erase(n->Element->Key());
            n->Element->SetMoveStatus(MoveStatus::None);
            n->Position = GetTilePosition(n->Element->Row(), n->Element->Col());
            n->Dragged = false;
        }
    }
    if (isBack) {
        FinishSwapBack(node, other, toElement);
    } else {
        FinishSwap(node, other, toElement);
    }
}

MatchingGroupPtr TilePageLayer::CheckMatching(const BoardPiecePtr& node, TileDirection direction,
                                              bool isSameColorExchange) {
    if (!node || !node->Element || node->Element->IsEmpty()) {
        return nullptr;
    }
    MatchMatrix matrix(node->Element, direction, isSameColorExchange);
    return matrix.CheckMatching(*this);
}

// Looks for a match around both swapped pieces; call it when the records are on the cells to be
// tested. An empty partner is not searched, so the second group is then null.
std::pair<MatchingGroupPtr, MatchingGroupPtr> TilePageLayer::MatchSwapped(const BoardPiecePtr& node,
                                                                          const BoardPiecePtr& other,
                                                                          const ElementDataPtr& toElement) {
    TileDirection dirA = TileDirection::None;
    TileDirection dirB = TileDirection::None;
    SwapDirections(*node->Element, *toElement, dirA, dirB);
    // Tells the matcher that both pieces match each other, in which case the swap has changed
    // nothing on the board by itself.
    bool same = other && node->Element->IsMatch(other->Element.get());
    MatchingGroupPtr groupA = CheckMatching(node, dirA, same);
    MatchingGroupPtr groupB = other ? CheckMatching(other, dirB, same) : nullptr;
    return {groupA, groupB};
}

// Judges a swap after its time is up. Without a group the pieces go back and no move is counted;
// with one, the move is accepted, the groups are cleared and the cells involved are offered for
// refill.
void TilePageLayer::FinishSwap(const BoardPiecePtr& node, const BoardPiecePtr& other, const ElementDataPtr& toElement) {
    MatchingGroupPtr groupA;
    MatchingGroupPtr groupB;
    // The plain matcher marks what it finds, so only one matcher runs for a swap.
    bool special = node->Element->IsEffect() || (other && other->Element->IsEffect());
    if (!special) {
        std::tie(groupA, groupB) = MatchSwapped(node, other, toElement);
    } else {
        // A rainbow moved onto an empty cell does not go off.
        bool rainbowIntoEmpty = node->Element->IsEffectRainbow() && toElement->IsEmpty();
        TileDirection dirA = TileDirection::None;
        TileDirection dirB = TileDirection::None;
        SwapDirections(*node->Element, *toElement, dirA, dirB);
        groupA =
            rainbowIntoEmpty
                ? nullptr
                : MatchMatrixEffect(node->Element, other ? other->Element : nullptr, dirA, dirB).CheckMatching(*this);
    }
    if (!groupA && !groupB) {
        // The records are exchanged back at once and the return trip gets its own timer.
        // AcceptMove is not reached, so combo, conveyors and jam stay as they were.
        ExchangeRecords(node, toElement, other);
        GetWorld().Timers().After(this, kExchangeSeconds,
                                  [this, node, other, toElement] { DidExchangeElement(node, other, toElement, true); });
        return;
    }
    // Must come before the groups are cleared: it reads whether jam was broken for the previous
    // move, and this move's clearing may change that answer.
    const bool jamDue = AcceptMove();
    if (!special) {
        PlayMatchSoundEffect();
    }
    if (groupA) {
        ClearMatchingGroup(groupA);
    }
    if (groupB) {
        ClearMatchingGroup(groupB);
    }
    // A milkshake swapped onto an exit leaves there with the move.
    for (const BoardPiecePtr& n : {node, other}) {
        if (n && n->Element->ElementType() == ElementType::Milkshake) {
            _clearController->CheckCollectMilkshake(n->Element);
        }
    }
    OnDidExchangeElements.Raise();
    // A piece caught in a group is no longer movable, and its cell is repaired when the clearing
    // ends. This is for the one that stays and may now have room to fall.
    if (node->Element->IsStatusMovable()) {
        _repairController->RepairElementAt(node->Element->Row(), node->Element->Col());
    }
    if (toElement->IsEmpty()) {
        // After the swap the empty record lies on the cell the piece came from. It is taken off
        // only if it still holds that cell, since something else may have been put there
        // meanwhile; the cell is then open for refill.
        if (_tilePage->GetElementAt(toElement->Row(), toElement->Col()) == toElement) {
            _tilePage->RemoveElement(toElement);
        }
        _repairController->RepairElementAt(toElement->Row(), toElement->Col());
    } else if (other && other->Element->IsStatusMovable()) {
        _repairController->RepairElementAt(other->Element->Row(), other->Element->Col());
    }
    SpreadDueJam(jamDue);
    CheckDidRepairElements();
}

// The pieces are home again after a swap that matched nothing. They are matched once more, because
// neighbours may have landed while they were away. Such a match raises the combo but is not a
// move, so AcceptMove is left out.
void TilePageLayer::FinishSwapBack(const BoardPiecePtr& node, const BoardPiecePtr& other,
                                   const ElementDataPtr& toElement) {
    auto [groupA, groupB] = MatchSwapped(node, other, toElement);
    if (groupA || groupB) {
        _gameData->AddMatchCombo();
        PlayMatchSoundEffect();
    }
    if (groupA) {
        ClearMatchingGroup(groupA);
    } else {
        _repairController->RepairElementAt(node->Element->Row(), node->Element->Col());
    }
    if (groupB) {
        ClearMatchingGroup(groupB);
        // Leaving here skips no cleanup of an empty record: the second group exists only when
        // there was a second piece.
        return;
    }
    if (toElement->IsEmpty() && _tilePage->GetElementAt(toElement->Row(), toElement->Col()) == toElement) {
        _tilePage->RemoveElement(toElement);
    }
    _repairController->RepairElementAt(toElement->Row(), toElement->Col());
    CheckDidRepairElements();
}

// Books a move: raises the combo and notes that conveyors, jam and rabbits are due at the next
// settle. It returns whether the move before still has a jam to spread. If two moves are made
// before the board settles, the second finds _spreadJam set and, unless jam was broken, spreads
// for the first now; its own turn waits for the settle.
bool TilePageLayer::AcceptMove() {
    _gameData->AddMatchCombo();
    const bool jamDue = _spreadJam && !(_clearController && _clearController->DidBreakJam());
    _moveConveyor = true;
    _spreadJam = true;
    _regressRabbits = true;
    return jamDue;
}

void TilePageLayer::SpreadDueJam(bool due) {
    if (due) {
        CheckSpreadJam();
    }
}

// Sets off a special by a tap, with no partner and no direction. It counts as a move just like a
// swap.
void TilePageLayer::TapClearElement(const BoardPiecePtr& node) {
    if (!node || !node->Element->IsMatchableByTaps() || !node->Element->IsStatusExchangeable()) {
        return;
    }
    StopHint();
    const bool jamDue = AcceptMove();
    MatchingGroupPtr group =
        MatchMatrixEffect(node->Element, nullptr, TileDirection::None, TileDirection::None).CheckMatching(*this);
    if (group && !group->IsEmpty()) {
        ClearMatchingGroup(group);
    }
    SpreadDueJam(jamDue);
    OnDidExchangeElements.Raise();
}

// Only the picture of the dragged special moves, onto the other's place; both records and the cell
// map keep their cells. Each is entered as exchanging under its own unchanged key, which keeps the
// board from settling meanwhile.
void TilePageLayer::ExchangeEffectElement(const BoardPiecePtr& node, const BoardPiecePtr& toNode) {
    if (!node || !toNode || !node->Element->IsStatusExchangeable() || !toNode->Element->IsStatusExchangeable()) {
        return;
    }
    StopHint();
    for (const BoardPiecePtr& n : {node, toNode}) {
        n->Element->SetMoveStatus(MoveStatus::Exchanging);
        _exchangingElements[n->Element->Key()] = n;
    }
    node->Dragged = true;
    node->Position = toNode->Position;
    GetWorld().Timers().After(this, kExchangeSeconds, [this, node, toNode] { DidExchangeEffectElement(node, toNode); });
}

void TilePageLayer::DidExchangeEffectElement(const BoardPiecePtr& node, const BoardPiecePtr& toNode) {
    for (const BoardPiecePtr& n : {node, toNode}) {
        _exchangingElements.erase(n->Element->Key());
        n->Element->SetMoveStatus(MoveStatus::None);
        n->Dragged = false;
    }
    // The records stay on their cells; the dragged one moved towards the other.
    TileDirection dirA = TileDirection::None;
    TileDirection dirB = TileDirection::None;
    SwapDirections(*toNode->Element, *node->Element, dirB, dirA);
    MatchingGroupPtr group = MatchMatrixEffect(node->Element, toNode->Element, dirA, dirB).CheckMatching(*this);
    if (!group) {
        // The record never left its cell, so putting the picture back on it is enough to undo the
        // swap.
        node->Position = GetTilePosition(node->Element->Row(), node->Element->Col());
        Diagnostics::Log(LogLevel::Error, "两个特效元素交换，结果没有消除，需要检查一下");
        CheckDidRepairElements();
        return;
    }
    const bool jamDue = AcceptMove();
    ClearMatchingGroup(group);
    SpreadDueJam(jamDue);
    OnDidExchangeElements.Raise();
}

void TilePageLayer::PlayMatchSoundEffect() {
    // Each match of a cascade sounds a step higher, up to the sixth.
    const int combo = _gameData ? _gameData->MatchCombo : 0;
    if (BoardViews* views = Views(); views && combo > 0) {
        views->PlaySound(("Match_" + std::to_string(std::min(combo, 6))).c_str());
    }
}

// Touch and selection are dropped before the group goes to the clear controller, so that no input
// keeps hold of a piece that is about to vanish. Null and empty groups are ignored.
void TilePageLayer::ClearMatchingGroup(const MatchingGroupPtr& group) {
    if (group && !group->IsEmpty()) {
        ClearTouchesAndSelects();
        _clearController->ClearMatchingGroup(group);
    }
}

// Frame loop.

void TilePageLayer::AddMovingElementNode(const BoardPiecePtr& node) {
    AddOnce(_movingElements, node, "AddMovingElementNode");
}

void TilePageLayer::AddEnteringElementNode(const BoardPiecePtr& node) {
    AddOnce(_enteringElements, node, "AddEnteringElementNode");
}

// Full size at distance 0, shrinking evenly to nothing at kPortalShrinkDistance and staying at 0
// beyond it; half that distance gives 0.5.
float TilePageLayer::PortalScale(float distance) {
    return std::clamp(1.0f - distance / kPortalShrinkDistance, 0.0f, 1.0f);
}

// Moves a piece into a portal and, once it has sunk far enough, puts it at the other end. The
// scale follows how far it is from PortalExit_1 while it sinks, and how far it still is from
// PortalEnter_2 once it comes out.
void TilePageLayer::SinkIntoPortal(BoardPiece& node, MoveInfo& info, MoveTilePos& step, float budget) {
    const glm::vec2 way = step.PortalExit_2 - node.Position;
    const float left = glm::length(way);
    if (left > 0.0f) {
        node.Position += way * (std::min(budget, left) / left);
    }
    // With no way left the piece counts as fully sunk, so it cannot get stuck at the end point;
    // the test also keeps the division above away from zero.
    const float sunk = left > 0.0f ? glm::distance(node.Position, step.PortalExit_1) : kPortalSinkDistance;
    if (sunk < kPortalSinkDistance) {
        node.Scale = PortalScale(sunk);
        return;
    }
    // Through: it comes out of the exit as far short of its centre as it has yet to go, against the exit's
    // gravity, and walks the rest of the step as a plain fall onto the exit.
    ElementData& element = *node.Element;
    element.SetMoveStatus(MoveStatus::PortalEnter);
    // Distance travelled too far in the frame is credited on the other side. With a sink distance
    // of D, a piece that has sunk 1.25 D comes out 0.75 D short of the centre.
    const float rest = std::max(0.0f, 2.0f * kPortalSinkDistance - sunk);
    const glm::vec2 back = step.PortalEnter_1 - step.PortalEnter_2;
    const float backLength = glm::length(back);
    node.Position = step.PortalEnter_2 + (backLength > 0.0f ? back * (rest / backLength) : glm::vec2(0.0f));
    if (step.PortalEnterGravity != TileGravity::None) {
        info.SetMoveDirection(TileConvert::TransformDirection(step.PortalEnterGravity, TileDirection::Down));
    }
    step.Set(element.Row(), element.Col());
    // The step now leads to the exit's centre and both axes are open again, so StepMovement can
    // walk it like any other waypoint.
    step.Position = step.PortalEnter_2;
    step.IsMoveXDone = false;
    step.IsMoveYDone = false;
    node.Scale = PortalScale(glm::distance(node.Position, step.Position));
}

// Moves a piece along its path by one frame and returns whether it is still under way; false means
// the path is used up or there was no move to make. Distance left over at a waypoint is carried
// into the next step, so a long frame does not slow the fall: with 10 to go and a waypoint 4 away,
// 6 remain for the next one.
bool TilePageLayer::StepMovement(BoardPiece& node, float dt) {
    MoveInfo* info = node.Element->MoveInfo().get();
    if (!info) {
        return false;
    }
    float budget = 0.0f;
    info->UpdateVelocity(dt);
    budget = info->MoveSpeed() * dt;
    // With a budget of 0 the loop is skipped and the piece, staying where it is, still counts as
    // moving.
    while (budget > 0.0f) {
        MoveInfo::StepPtr step = info->GetNextMoveTilePos();
        if (!step) {
            return false;
        }
        if (node.Element->MoveStatus() == MoveStatus::PortalExit && step->IsPortalPassage()) {
            SinkIntoPortal(node, *info, *step, budget);
            return true;  // the frame that takes it through ends there
        }
        // Reaching the waypoint while coming out of a portal sets the scale to exactly 1, since
        // the gradual growth further down is passed over when the path ends here.
        const bool rising = node.Element->MoveStatus() == MoveStatus::PortalEnter && step->IsPortalPassage();
        glm::vec2 delta = step->Position - node.Position;
        float distance = std::abs(delta.x) + std::abs(delta.y);
        if (distance <= budget) {
            node.Position = step->Position;
            if (rising) {
                node.Scale = 1.0f;
            }
            budget -= distance;
            // The reached cell is recorded as the end of the move before its step is dropped from
            // the path and the next one is taken up.
            info->SetEndTilePos(step->Row, step->Col);
            info->RemoveFrontMovePath();
            info->MoveToNextTilePos();
            if (!info->ToMovePath()) {
                return false;
            }
            continue;
        }
        // Straight at the waypoint: a diagonal slide cuts the corner between the cells rather than passing
        // over the piece beside it. The way is counted along both axes, so a slide lasts as long as before.
        if (delta.x != 0.0f && delta.y != 0.0f) {
            // The same share is taken off both axes. For a way of (30, -40) the distance is 70,
            // and a budget of 35 moves the piece by (15, -20).
            node.Position += delta * (budget / distance);
            break;
        }
        for (int axis = 0; axis < 2 && budget > 0.0f; ++axis) {
            float d = delta[axis];
            float stepLength = std::min(std::abs(d), budget);
            node.Position[axis] += d > 0 ? stepLength : -stepLength;
            budget -= stepLength;
        }
    }
    if (node.Element->MoveStatus() == MoveStatus::PortalEnter) {
        if (const MoveInfo::StepPtr& step = info->ToMovePath(); step && step->IsPortalPassage()) {
            node.Scale = PortalScale(glm::distance(node.Position, step->Position));  // grows back out of the exit
        }
    }
    return true;
}

// One frame: moves the pieces, deals with those that have arrived, sets off at most one delayed
// special and counts towards the next hint. Arrivals are gathered first and handled together, so
// that matches are looked for when all the pieces of this frame are in place.
void TilePageLayer::Update(float deltaSeconds) {
    if (_pausedUpdate || !_tilePage) {
        return;
    }
    _endMovingElements.clear();
    auto advance = [&](std::vector<BoardPiecePtr>& list, bool entering) {
        for (const BoardPiecePtr& node : std::vector<BoardPiecePtr>(list)) {
            bool moving = StepMovement(*node, deltaSeconds);
            if (entering && node->Element->MoveInfo() && node->Element->MoveInfo()->ToMovePath()) {
                glm::vec2 to = node->Element->MoveInfo()->ToMovePath()->Position;
                float left = std::abs(to.x - node->Position.x) + std::abs(to.y - node->Position.y);
                // A new piece fades in over the last kEnterFadeDistance before its waypoint:
                // invisible further out, half visible at half that distance.
                node->Opacity = std::clamp(1.0f - left / kEnterFadeDistance, 0.0f, 1.0f);
            }
            if (!moving) {
                node->Opacity = 1.0f;
                if (const MoveInfo* info = node->Element->MoveInfo().get()) {
                    TileData* tile = _tilePage->GetTileAt(node->Element->Row(), node->Element->Col());
                    if (tile && tile->TileType == TileType::Enter) {
                        // A piece arriving on an Enter tile leaves its speed and gravity with the
                        // tile. CheckEndMovingElements puts the starting values back if the piece
                        // comes to rest there.
                        tile->ResetEnterSpeed(info->MoveSpeed(), info->MoveGravity());
                    }
                }
                _endMovingElements.push_back(node);
            }
        }
    };
    advance(_movingElements, false);
    advance(_enteringElements, true);
    for (const BoardPiecePtr& node : _endMovingElements) {
        Erase(_movingElements, node);
        Erase(_enteringElements, node);
        // The status must be None before the arrivals are checked: there, any other value means
        // the piece has been sent on again.
        node->Element->SetMoveStatus(MoveStatus::None);
    }
    // The board may settle only if no arrival set anything going; otherwise the work that was
    // started brings the settle later.
    if (!_endMovingElements.empty() && CheckEndMovingElements()) {
        CheckDidRepairElements();
    }
    if (!_delayExplodeElements.empty()) {
        _delayExplodeTimer += deltaSeconds;
        // One special per interval. The timer also returns to zero while the list is empty, so the
        // first of a new batch waits a full interval.
        if (_delayExplodeTimer > kDelayExplodeInterval) {
            _delayExplodeTimer = 0.0f;
            ExplodeOneDelayed();
        }
    } else {
        _delayExplodeTimer = 0.0f;
    }
    // Idle time adds up only while nothing is running on the board. The wait differs between the
    // first hint and the repeats.
    if (_hintEnable && !IsRepairingElements()) {
        _hintTime += deltaSeconds;
        if (_hintTime > (_hinting ? kHintAgainSeconds : kHintIdleSeconds)) {
            ShowHint();
        }
    }
}

// A special is queued once, however often it is reported; null is ignored.
void TilePageLayer::AddDelayExplodeElement(const ElementDataPtr& element) {
    if (element &&
        std::find(_delayExplodeElements.begin(), _delayExplodeElements.end(), element) == _delayExplodeElements.end()) {
        _delayExplodeElements.push_back(element);
    }
}

void TilePageLayer::RemoveDelayExplodeElement(const ElementDataPtr& element) {
    _delayExplodeElements.erase(std::remove(_delayExplodeElements.begin(), _delayExplodeElements.end(), element),
                                _delayExplodeElements.end());
}

// Sets off one randomly chosen special from the delayed list, at most one per call.
void TilePageLayer::ExplodeOneDelayed() {
    // Drawn without replacement: when every entry is still moving, nothing goes off this time.
    std::vector<ElementDataPtr> draw = _delayExplodeElements;
    while (!draw.empty()) {
        int pick = _tilePage->Random().IntBetween(0, static_cast<int>(draw.size()) - 1);
        ElementDataPtr element = draw[pick];
        draw.erase(draw.begin() + pick);
        // One that something else took meanwhile (a blast, or its cell) is dropped.
        if (element->MatchStatus() != MatchStatus::DelayExplode ||
            _tilePage->GetElementAt(element->Row(), element->Col()) != element) {
            Diagnostics::Log(LogLevel::Info, "elementNode->getMatchStatus() != MatchStatus.DelayExplode");
            RemoveDelayExplodeElement(element);
            continue;
        }
        // Still moving: it leaves this draw but stays in the list for a later interval.
        if (element->MoveStatus() != MoveStatus::None) {
            continue;
        }
        RemoveDelayExplodeElement(element);
        _clearController->ExplodeDelayed(element);
        return;
    }
}

// Idle hint.

void TilePageLayer::EnableHint(bool settingOn) {
    if (settingOn) {
        _hintEnable = true;
    }
}

void TilePageLayer::DisableHint() {
    _hintEnable = false;
    StopHint();
}

// Returns to the state of a freshly changed board, so the idle wait starts over and the next hint
// searches anew. Swaps and taps call it before they start.
void TilePageLayer::StopHint() {
    _hintTime = 0.0f;
    _hinting = false;
    DismissHint(false);
}

// Takes down the old hint, picks the next one and marks its pieces for a limited time. The idle
// count restarts even when no hint was found.
void TilePageLayer::ShowHint() {
    if (!_hintEnable) {
        return;
    }
    DismissHint(false);
    // The first hint since the board last changed searches afresh; the ones after it take the finder's
    // next move in turn.
    if (!_hinting) {
        _tilePage->CheckMovable();
    }
    _hinting = true;
    _hintTime = 0.0f;
    MatchHintPtr hint = _tilePage->GetMatchHint();
    if (hint) {
        if (hint->MatchElement) {
            _matchHintElements.push_back(hint->MatchElement);
        }
        // These two kinds light up the whole group that would match, leaving out the moved piece
        // because it is already listed. The other kinds add the swap partner, except a tap, which
        // needs none.
        if (hint->HintType == HintType::Normal || hint->HintType == HintType::NewEffect) {
            for (const auto& element : hint->ToMatchElements()) {
                if (element && element != hint->MatchElement) {
                    _matchHintElements.push_back(element);
                }
            }
        } else if (hint->ExchangeElement && hint->HintType != HintType::TapEffect) {
            _matchHintElements.push_back(hint->ExchangeElement);
        }
    }
    _dismissHint = GetWorld().Timers().After(this, kHintShowSeconds, [this] { DismissHint(true); });
    if (BoardViews* views = Views(); views && hint && !_matchHintElements.empty()) {
        views->ShowHint(_matchHintElements, hint);
    }
}

// The timer is stopped first, so that the one started for an earlier hint cannot take down a later
// one. The views are told only if pieces were marked.
void TilePageLayer::DismissHint(bool animated) {
    _dismissHint.Stop();
    if (BoardViews* views = Views(); views && !_matchHintElements.empty()) {
        views->DismissHint(animated);
    }
    _matchHintElements.clear();
}

// Handles the pieces that arrived in this frame and returns true when none of it set anything
// going. The passes run in order over all arrivals: covers, further falling, coming to rest, cells
// waiting for a match, and new matches. Falling goes before matching, so a piece that can still
// drop is not matched on its way.
bool TilePageLayer::CheckEndMovingElements() {
    if (_endMovingElements.empty()) {
        return true;
    }
    std::vector<BoardPiecePtr> ended = _endMovingElements;
    for (const BoardPiecePtr& node : ended) {
        CheckElementCovered(*node->Element);
    }
    bool quiet = true;
    for (const BoardPiecePtr& node : ended) {
        ElementData& e = *node->Element;
        // An earlier turn of this loop may have sent this piece on through the refill.
        if (e.MoveStatus() != MoveStatus::None) {
            quiet = false;
            continue;
        }
        const TileData* tile = _tilePage->GetTileAt(e.Row(), e.Col());
        // It stays on the exit instead of falling further; the last pass collects it.
        if (e.ElementType() == ElementType::Milkshake && tile && tile->TileType == TileType::Exit) {
            continue;
        }
        // The cell is remembered beforehand, because a move changes the record. It is the cell
        // left behind that needs a refill.
        int row = e.Row();
        int col = e.Col();
        if (_repairController->CheckElementMove(node)) {
            _repairController->RepairElementAt(row, col);
            quiet = false;
        }
    }
    for (const BoardPiecePtr& node : ended) {
        ElementData& e = *node->Element;
        if (e.MoveStatus() != MoveStatus::None) {
            continue;
        }
        // Truly at rest: the picture is put exactly on its cell, and the Enter tile forgets the
        // speed of the fall.
        if (e.MatchStatus() == MatchStatus::None) {
            node->Position = GetTilePosition(e.Row(), e.Col());
            if (TileData* tile = _tilePage->GetTileAt(e.Row(), e.Col()); tile && tile->TileType == TileType::Enter) {
                tile->ResetEnterSpeed(MoveConstant::MoveSpeedStart, MoveConstant::GravityStart);
            }
            e.ClearMoveInfo();
        } else if (e.IsTintEffect()) {
            // A rainbow's beam caught it on its way: it turns into its special on its cell.
            node->Position = GetTilePosition(e.Row(), e.Col());
            e.ClearMoveInfo();
        }
    }
    if (!_waitMatchingElements.empty()) {
        // Swapped out before the walk, because a check can put cells back on the waiting list;
        // those are kept for the next arrivals instead of being visited in this loop.
        _waitMatchingElementsCache.swap(_waitMatchingElements);
        _waitMatchingElements.clear();
        for (int key : _waitMatchingElementsCache) {
            // A key of 405 is row 2, column 5. The call stands before the && so that the check
            // runs even when quiet is already false.
            quiet = !CheckMatchingByRepaired(key / 200, key % 200) && quiet;
        }
        _waitMatchingElementsCache.clear();
    }
    for (const BoardPiecePtr& node : ended) {
        ElementData& e = *node->Element;
        // Leaves out pieces that are moving again or that a group from this same pass or an
        // earlier step has already taken.
        if (e.MoveStatus() != MoveStatus::None || e.MatchStatus() != MatchStatus::None ||
            !_tilePage->IsTileActive(e.Row(), e.Col())) {
            continue;
        }
        const bool acted = e.ElementType() == ElementType::Milkshake
                               ? _clearController->CheckCollectMilkshake(node->Element)
                               : CheckMatchingByRepaired(node);
        quiet = quiet && !acted;
    }
    return quiet;
}

// Sets or lifts the mark of a hay cover according to the top cover of the cell the element is on
// now. It has to be repeated whenever an element comes to rest on a new cell.
void TilePageLayer::CheckElementCovered(ElementData& element) const {
    const TileCover* top = _tilePage->GetTopCover(element.Row(), element.Col());
    if (top && top->CoverType() == TileCoverType::Hay && static_cast<int>(top->CoverLevel()) > 0) {
        element.MarkCovered(ElementCoveredType::Hay);
    } else {
        element.ClearCovered(ElementCoveredType::Hay);
    }
}

bool TilePageLayer::CheckMatchingByRepaired(int row, int col) {
    return CheckMatchingByRepaired(GetElementNode(row, col));
}

// Looks for matches around a resting piece and clears them; true means at least one group was
// cleared. Specials are left out, as they go off by a swap, a tap or a blast rather than by
// landing.
bool TilePageLayer::CheckMatchingByRepaired(const BoardPiecePtr& node) {
    if (!node || !node->Element->IsStatusMatchable(false) || !node->Element->IsMatchable() ||
        node->Element->IsEffect()) {
        return false;
    }
    // Walk a copy: clearing a group may run another check on the same matcher.
    std::vector<MatchingGroupRepair> records = _matchMatrixGroup.CheckMatching(*_tilePage, node->Element);
    bool cleared = false;
    for (MatchingGroupRepair& record : records) {
        if (MatchingGroupPtr group = record.CreateMatchingGroup(*this)) {
            ClearMatchingGroup(group);  // which hits the covers under it and spreads carpet
            cleared = true;
        } else {
            // The match cannot be made yet. Its pieces are released and their cells noted, to be
            // checked again after the next arrivals.
            WaitMatchingElements(record.RevokeMatching());
        }
    }
    if (cleared) {
        // One step of the combo for the check as a whole, even if it cleared several groups.
        _gameData->AddMatchCombo();
        PlayMatchSoundEffect();
    }
    return cleared;
}

// Keeps cells rather than pieces, each once, so the later check looks at whatever lies there by
// then.
void TilePageLayer::WaitMatchingElements(const std::vector<ElementDataPtr>& elements) {
    for (const ElementDataPtr& e : elements) {
        if (std::find(_waitMatchingElements.begin(), _waitMatchingElements.end(), e->Key()) ==
            _waitMatchingElements.end()) {
            _waitMatchingElements.push_back(e->Key());
        }
    }
}

// Both ends of the row and column ranges are included.
void TilePageLayer::CheckAllMatchingElements() {
    for (int row = _tilePage->CurrentRowBegin(); row <= _tilePage->CurrentRowEnd(); ++row) {
        for (int col = _tilePage->CurrentColBegin(); col <= _tilePage->CurrentColEnd(); ++col) {
            CheckMatchingByRepaired(row, col);
        }
    }
}

// True while any work is running that will change the board. Whatever is counted here has to be
// taken off before its end calls CheckDidRepairElements, or that call returns without settling.
bool TilePageLayer::IsRepairingElements() const {
    return !_movingElements.empty() || !_exchangingElements.empty() || !_enteringElements.empty() ||
           !_waitMatchingElements.empty() || !_delayExplodeElements.empty() ||
           (_clearController && _clearController->IsClearing()) || _collectingGoalCount > 0 || _movingConveyor;
}

// Safe to call after any piece of work, since it returns while something is still running. When
// the board is quiet it runs the steps owed for the last move in a fixed order: waiting work,
// conveyors, rabbits, jam. The settled event follows only if none of the first two took over.
void TilePageLayer::CheckDidRepairElements() {
    // Steps below may settle again from inside; the outer run raises the event once.
    if (_settling || IsRepairingElements()) {
        return;
    }
    _settling = true;
    if (_clearController && _clearController->CheckWaitingWork()) {
        _settling = false;
        return;  // that work settles again when it ends
    }
    // The cascade is over, so the next match starts counting from the beginning; during the bonus
    // effect the combo runs on.
    if (_gameData->Status != GameStatus::BonusEffect) {
        _gameData->ClearMatchCombo();
    }
    if (_moveConveyor) {
        // The flag is lowered before the belts start. The settle at their end then passes this
        // step and goes on to rabbits and jam instead of moving the belts again.
        _moveConveyor = false;
        if (MoveConveyorNode()) {
            _settling = false;
            return;  // the advance settles again when it ends
        }
    }
    if (_regressRabbits) {
        _regressRabbits = false;
        if (_clearController) {
            _clearController->CheckRegressRabbits();  // instant: the settle goes on
        }
    }
    // Both answers are read before they are reset, so the next move starts with a clean slate.
    const bool spread = _spreadJam;
    const bool broke = _clearController && _clearController->DidBreakJam();
    _spreadJam = false;
    if (_clearController) {
        _clearController->ResetDidBreakJam();
    }
    if (spread && !broke) {
        CheckSpreadJam();
    } else {
        // The jams made during this move may be sources from the next one on. CheckSpreadJam
        // empties the same list itself.
        ClearNewCreatedJams();
    }
    // Lowered before the event, so that a listener that changes the board can bring about another
    // settle.
    _settling = false;
    OnDidRepairElements.Raise();
}

// The direct neighbours in the order up, right, down, left, without inactive cells and tiles of
// type None. A corner of the page yields at most two. CheckSpreadJam draws from the list by index,
// so the order affects which cell a given random number picks.
std::vector<TilePos> TilePageLayer::GetRoundingTileData(int row, int col) const {
    std::vector<TilePos> around;
    for (auto [dr, dc] : {std::pair{-1, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{0, -1}}) {
        const int r = row + dr;
        const int c = col + dc;
        if (!_tilePage->IsTileActive(r, c)) {
            continue;
        }
        if (TileData* tile = _tilePage->GetTileAt(r, c); tile && tile->TileType != TileType::None) {
            around.push_back(TilePos(r, c));
        }
    }
    return around;
}

// Notes a jam that may not spread at the next turn. Covers are told apart by address and null is
// ignored.
void TilePageLayer::AddNewCreatedJam(const TileCover* jam) {
    if (jam && !IsNewCreatedJam(jam)) {
        _newCreatedJams.push_back(jam);
    }
}

bool TilePageLayer::IsNewCreatedJam(const TileCover* jam) const {
    return std::find(_newCreatedJams.begin(), _newCreatedJams.end(), jam) != _newCreatedJams.end();
}

// The list holds plain pointers, so a cover that goes away should be taken out; a later cover at
// the same address would otherwise be mistaken for it.
void TilePageLayer::RemoveNewCreatedJams(const TileCover* jam) {
    std::erase(_newCreatedJams, jam);
}

// Lets one jam grow onto one neighbouring cell and returns whether it did. Sources and their
// neighbours are drawn at random without replacement, so a free place is found if there is one,
// and with all jams hemmed in the result is false.
bool TilePageLayer::CheckSpreadJam() {
    std::vector<TilePos> sources;
    for (int row = _tilePage->CurrentRowBegin(); row <= _tilePage->CurrentRowEnd(); ++row) {
        for (int col = _tilePage->CurrentColBegin(); col <= _tilePage->CurrentColEnd(); ++col) {
            const TileCover* cover = _tilePage->GetTileCover(row, col);
            // A source must be an idle jam that is not covered itself and was not made during this
            // move.
            if (cover && cover->CoverType() == TileCoverType::Jam && static_cast<int>(cover->CoverLevel()) >= 1 &&
                cover->Status == MatchStatus::None && !_tilePage->IsCovered(row, col) && !IsNewCreatedJam(cover)) {
                sources.push_back(TilePos(row, col));
            }
        }
    }
    // Emptied only now, because the search above still needed it.
    ClearNewCreatedJams();
    BoardRandom& random = _tilePage->Random();
    // Takes a random entry out of the list and returns it. The list must not be empty; with one
    // entry both bounds are 0.
    auto draw = [&random](std::vector<TilePos>& from) {
        const int pick = random.IntBetween(0, static_cast<int>(from.size()) - 1);
        TilePos taken = from[static_cast<std::size_t>(pick)];
        from.erase(from.begin() + pick);
        return taken;
    };
    std::optional<TilePos> source;
    std::optional<TilePos> target;
    while (!target && !sources.empty()) {
        source = draw(sources);
        std::vector<TilePos> around = GetRoundingTileData(source->Row, source->Col);
        while (!target && !around.empty()) {
            TilePos cell = draw(around);
            // The cell must be without a tile cover and the page must allow jam there.
            if (!_tilePage->GetTileCover(cell.Row, cell.Col) &&
                _tilePage->CheckTileCanSpreadJam(cell.Row, cell.Col, false)) {
                target = cell;
            }
        }
    }
    if (!target) {
        // A source is set only if there was a jam to try, so a board without jam logs nothing.
        if (source) {
            Diagnostics::Log(LogLevel::Info, "did not find any tile node fo spread Jam !~!~");
        }
        return false;
    }
    TileData* tile = _tilePage->GetTileAt(target->Row, target->Col);
    tile->SpreadTileCover(TileCoverType::Jam, TileCoverLevel::Lv1);
    std::shared_ptr<TileCover> jam = tile->TileCover;
    // While it is being created the jam is not idle, which keeps it from being a source until the
    // timer below releases it.
    jam->Status = MatchStatus::Actioning;
    jam->Creating = true;
    const int row = target->Row;
    const int col = target->Col;
    if (BoardViews* views = Views()) {
        // The way from the source cell to the new jam.
        const int dr = row - source->Row;
        const int dc = col - source->Col;
        const TileDirection from = dr < 0   ? TileDirection::Up
                                   : dr > 0 ? TileDirection::Down
                                   : dc < 0 ? TileDirection::Left
                                            : TileDirection::Right;
        // From a source at (4, 2) to a new jam at (3, 2) the row difference is -1, so the
        // direction is Up.
        views->PlayJamSpread(row, col, from);
    }
    GetWorld().Timers().After(this, kJamSpreadSeconds, [this, jam, row, col] {
        // The captured pointer keeps the jam alive, so its status can be reset even when the cell
        // has lost it. A view is made only if the jam is still there.
        jam->Status = MatchStatus::None;
        jam->Creating = false;
        if (_tilePage->GetTileCover(row, col) != jam.get()) {
            return;  // the cell lost it meanwhile
        }
        if (BoardViews* views = Views()) {
            views->CreateCoverView(row, col);
        }
    });
    if (GoalItem* item = _gameData->Goal ? _gameData->Goal->GetGoalItem(GoalType::Jam) : nullptr) {
        // The count is negative because the board now has one more jam on it.
        item->Collect(-1);
        item->DidCollect(-1);
        OnDidCollectGoal.Raise(GoalType::Jam, 0, false);  // a count of 0: the panel shows the new count
    }
    return true;
}

// Moves the pieces on the page's belts one cell on. True means a timer is running that will match,
// refill and settle at its end; the caller must then leave the settling to it.
bool TilePageLayer::MoveConveyorNode() {
    const auto& cfg = _tilePage->TilePageCfg();
    if (!cfg || cfg->ConveyorCfgs.empty()) {
        return false;
    }
    std::vector<ElementDataPtr> moved;
    std::vector<std::vector<lb::TilePos>> belts;
    for (const ConveyorCfgPtr& conveyorCfg : cfg->ConveyorCfgs) {
        if (!conveyorCfg) {
            continue;
        }
        const ConveyorCfg& conveyor = *conveyorCfg;
        std::vector<lb::TilePos> cells;
        std::set<int> seen;
        bool usable = true;
        for (const lb::TilePos& cell : conveyor.TilePoints) {
            if (!_tilePage->IsTileInPageRange(cell.Row, cell.Col)) {
                // The walk goes on, but a single bad cell rules out the whole belt.
                usable = false;
            }
            ElementDataPtr there = _tilePage->GetElementAt(cell.Row, cell.Col);
            if (there && !there->IsSingleTile()) {
                usable = false;  // a large element cannot ride a belt
            }
            // A path that closes by naming its first cell again, such as A B C A, is reduced to A
            // B C, so no cell is advanced twice.
            if (seen.insert(cell.Key()).second) {
                cells.push_back(cell);
            }
        }
        // A belt of one cell has nowhere to go.
        if (!usable || cells.size() < 2) {
            continue;
        }
        AdvanceBelt(conveyor, cells, moved);
        belts.push_back(std::move(cells));
    }
    // Only pieces with a node are listed, so belts carrying nothing visible do not hold up the
    // settle.
    if (moved.empty()) {
        return false;
    }
    _movingConveyor = true;
    GetWorld().Timers().After(this, kConveyorSeconds, [this, moved, belts] {
        std::vector<ElementDataPtr> still;
        for (const ElementDataPtr& element : moved) {
            // Something may have taken a piece off its cell during the ride; that one is no longer
            // handled here.
            if (_tilePage->GetElementAt(element->Row(), element->Col()) == element) {
                CheckElementCovered(*element);
                still.push_back(element);
            }
        }
        if (!_clearController->ReleaseHeldElements(still)) {
            // All of them are released before any is matched. In a single loop, a match of two
            // riders would find the second one still busy.
            for (const ElementDataPtr& element : still) {
                element->SetStatus(MatchStatus::None);
            }
            for (const ElementDataPtr& element : still) {
                CheckMatchingByRepaired(GetElementNode(element->Row(), element->Col()));
            }
        }
        // The whole belt is offered for refill, including cells that were left empty by the
        // advance.
        for (const auto& cells : belts) {
            for (const lb::TilePos& cell : cells) {
                _repairController->RepairElementAt(cell.Row, cell.Col);
            }
        }
        // Lowered before the settle check, which would otherwise still see the belts as moving.
        _movingConveyor = false;
        CheckDidRepairElements();
    });
    return true;
}

// Moves the elements in two passes: first all are lifted off, then each is set on the next cell.
// Done in one pass, an element would be written over the neighbour that had not moved yet. The
// pieces with a node are added to moved and stay Actioning until the ride is over.
void TilePageLayer::AdvanceBelt(const ConveyorCfg& conveyor, const std::vector<lb::TilePos>& cells,
                                std::vector<ElementDataPtr>& moved) {
    BoardViews* views = Views();
    std::vector<ElementDataPtr> taken(cells.size());
    std::vector<BoardPiecePtr> nodes(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        taken[i] = _tilePage->GetElementAt(cells[i].Row, cells[i].Col);
        if (!taken[i]) {
            continue;
        }
        if (BoardPiecePtr node = GetElementNode(cells[i].Row, cells[i].Col); node && node->Element == taken[i]) {
            // A selected piece is about to change cell, so the touch and the selection that refer
            // to it are dropped.
            if (node == _selectedElementNode) {
                ClearTouchesAndSelects();
            }
            if (views) {
                views->StopElementActions(*taken[i]);
            }
            // The map is cleared while the element still names its old cell.
            RemoveElementNode(node);
            nodes[i] = node;
        }
        _tilePage->RemoveElement(taken[i]);
    }
    // The last cell of an open belt hands its element back to the first: it sinks away past the belt's end and
    // comes up on the first cell from the side of the belt's second corner.
    auto towards = [this](const lb::TilePos& from, const lb::TilePos& to) {
        const glm::vec2 way = GetTilePosition(to.Row, to.Col) - GetTilePosition(from.Row, from.Col);
        const float length = std::abs(way.x) + std::abs(way.y);
        return length > 0.0f ? way / length : glm::vec2(0.0f);
    };
    const std::size_t last = cells.size() - 1;
    const lb::TilePos& secondCorner =
        conveyor.TilePointsCfg.size() > 1 ? conveyor.TilePointsCfg[1] : cells[std::min<std::size_t>(1, last)];
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!taken[i]) {
            continue;
        }
        // Wraps around at the end: on a belt of 4 cells, index 3 goes to (3 + 1) % 4 = 0.
        const lb::TilePos& to = cells[(i + 1) % cells.size()];
        taken[i]->SetTilePos(to);
        _tilePage->SetElement(taken[i]);
        if (!nodes[i]) {
            continue;  // a record without a view only changes cells
        }
        const BoardPiecePtr& node = nodes[i];
        AddElementNode(node);
        // The place before the move; the last piece of an open belt starts sinking from there.
        const glm::vec2 from = node->Position;
        node->Position = GetTilePosition(to.Row, to.Col);
        taken[i]->SetStatus(MatchStatus::Actioning);
        moved.push_back(taken[i]);
        if (!views) {
            continue;
        }
        // On a loop the last cell borders on the first, so the piece travels like the others. On
        // an open belt it leaves in the direction of the last step and comes in along the first
        // one.
        if (i == last && !conveyor.Loop) {
            const glm::vec2 out = from + towards(cells[last - 1], cells[last]) * kConveyorWrapOffset;
            const glm::vec2 in = node->Position + towards(cells[0], secondCorner) * kConveyorWrapOffset;
            views->WrapElementView(*taken[i], out, in, node->Position, kConveyorStepSeconds);
        } else {
            views->TravelElementView(*taken[i], node->Position, kConveyorStepSeconds, true);
        }
    }
}

void TilePageLayer::FlyGoal(GoalType type, float delay) {
    // Counted from the call on, not from take-off, so the board stays unsettled through the delay
    // as well.
    ++_collectingGoalCount;
    // Lands when its flight ends: after the delay, the wiggle of the goals that wiggle, and the flight. The
    // landing is told while the item still counts as flying, so nobody listening takes the board for settled
    // (nor ends the level) before what the landing sets off has begun; the settle check comes last.
    GetWorld().Timers().After(this, delay + GoalFlight::LeadSeconds(type) + kGoalFlightSeconds, [this, type] {
        if (GoalItem* item = _gameData->Goal->GetGoalItem(type)) {
            item->DidCollect(1);
        }
        OnDidCollectGoal.Raise(type, 1, true);
        _clearController->DidCollectGoal(type);
        --_collectingGoalCount;
        CheckDidRepairElements();
    });
}

void TilePageLayer::DidExplodeBonusEffect(EffectType effect, int row, int col) {
    OnDidExplodeBonusEffect.Raise(effect, row, col);
}

void TilePageLayer::CollectBonusCoins(int coins, int row, int col) {
    if (_gameData) {
        _gameData->AddBonusCoins(coins);
    }
    OnCollectBonusCoins.Raise(coins, row, col);
}

// Plain clearing.

void BoardClearing::ExplodeDelayed(const ElementDataPtr& special) {
    special->SetStatus(MatchStatus::None);
    special->ClearMatchInfo();
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(special, MatchType::Effect, false);
    ClearMatchingGroup(group);
}

// Clears each element of the group after a short delay, and books it for its goal at once if the
// goal still takes it.
void PlainClearing::ClearMatchingGroup(const MatchingGroupPtr& group) {
    for (const ElementDataPtr& element : group->GetAllMatchingNodes()) {
        // An element that two groups share is taken once, so it is neither cleared nor counted
        // twice. The set holds bare pointers; the shared pointer in the timer keeps the element
        // alive until DidClearElement takes it out.
        if (!_clearing.insert(element.get()).second) {
            continue;
        }
        element->SetStatus(MatchStatus::Clearing);
        GoalType type = Goal::GetGoalType(element.get());
        auto& goal = *_board.GameData()->Goal;
        if (goal.CanCollect(type)) {
            goal.CollectGoal(type, 1);
            _board.FlyGoal(type, element->MatchInfo()->CollectDelayTime);
        }
        _board.GetWorld().Timers().After(this, kClearDelay, [this, element] {
            if (!_board.IsDying()) {
                DidClearElement(element);
            }
        });
    }
}

// Takes the element off the map and the page, then has its cells refilled and asks for a settle.
// Removal comes first, because the refill needs to find the cells free.
void PlainClearing::DidClearElement(const ElementDataPtr& element) {
    _clearing.erase(element.get());
    auto& page = *_board.TilePage();
    // Read before the element is removed, and for a large element it holds several cells, which
    // all need a refill.
    std::vector<TilePos> cells = element->Points();
    if (BoardPiecePtr node = _board.GetElementNode(element->Row(), element->Col()); node && node->Element == element) {
        _board.RemoveElementNode(node);
    }
    // The cell may hold another element by now, which has to stay.
    if (page.GetElementAt(element->Row(), element->Col()) == element) {
        page.RemoveElement(element);
    }
    element->SetStatus(MatchStatus::Cleared);
    for (const TilePos& cell : cells) {
        _board.RepairController().RepairElementAt(cell.Row, cell.Col);
    }
    _board.CheckDidRepairElements();
}

}  // namespace lb
