/*
 * Finds which neighbours of one piece match it and sorts them into shapes. The line probe fills
 * the side slots first; the corner probe builds on its results and finds nothing when run before
 * it. The shape tests then read the filled slots and append neighbours to a list the caller has
 * started with the piece itself, leaving that list untouched when they fail. Running
 * UpdateMatchResults before a test drops neighbours that can no longer be claimed.
 */
#include "puzzle/play/matching/MatchShapeMatrix.h"

#include <algorithm>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"

namespace lb {

MatchShapeMatrix::MatchShapeMatrix(ElementDataPtr element, TileDirection direction, bool isExchanged, bool behind,
                                   bool swapped)
    : _elementNode(std::move(element)),
      _tileDirection(direction),
      _isExchanged(isExchanged),
      _behind(behind),
      _swapped(swapped) {}

// List order decides: in [locked, special, plain] the third piece is answered, while a shape
// starting with a plain, unlocked piece grows on that one.
ElementDataPtr MatchShapeMatrix::FindCreator(const std::vector<ElementDataPtr>& shape) {
    for (const auto& e : shape) {
        if (e->IsNormal() && !e->IsLocked()) {
            return e;
        }
    }
    return nullptr;
}

// All or nothing: a single piece that is not plain, or a null creator, leaves every MatchInfo as
// it was, and CreateMatchingGroup then sorts the pieces instead.
bool MatchShapeMatrix::GatherToCreator(const ElementDataPtr& creator, const std::vector<ElementDataPtr>& shape) {
    if (!creator || !std::all_of(shape.begin(), shape.end(), [](const auto& e) { return e->IsNormal(); })) {
        return false;
    }
    for (const auto& e : shape) {
        if (e != creator) {
            e->MatchInfo()->SetCombineEffectPos(creator->Row(), creator->Col());
            creator->MatchInfo()->CombineEffectElements.push_back(e);
        }
    }
    return true;
}

// The slot's offset is turned in place by the move's direction before it is added to the piece's
// cell, so the same slot index reaches different cells for different moves.
bool MatchShapeMatrix::CheckMatchingIndex(TilePage& page, int index) {
    int dr = MatrixPoints[index][ROW];
    int dc = MatrixPoints[index][COL];
    TileConvert::RotateTilePos(TileConvert::GetRotateAngle(_tileDirection), dr, dc);
    const int row = _elementNode->Row() + dr;
    const int col = _elementNode->Col() + dc;
    if (!page.IsTileActive(row, col)) {
        return false;
    }
    ElementDataPtr other = page.GetElementAt(row, col);
    if (!other || other->IsEmpty() || !other->IsStatusMatchable(_isExchanged) || other->IsCovered() ||
        !_elementNode->IsMatch(other.get())) {
        return false;
    }
    // Flag and piece are set together here and dropped together in UpdateMatchResults, so
    // Has(index) also means that the slot holds a piece.
    _matchResults[index] = true;
    _matchedElements[index] = std::move(other);
    return true;
}

void MatchShapeMatrix::CheckMatchingLine(TilePage& page) {
    if (_lineMatchChecked) {
        return;
    }
    // A later call changes nothing, so a slot that UpdateMatchResults has emptied stays empty.
    _lineMatchChecked = true;
    static constexpr int kSides[4][2] = {{LEFT1, LEFT2}, {RIGHT1, RIGHT2}, {UP1, UP2}, {DOWN1, DOWN2}};
    for (const auto& [first, second] : kSides) {
        // Without `_behind` neither DOWN slot is filled, which also rules out the lower corners
        // and the UP1-DOWN1 line.
        if ((first != DOWN1 || _behind) && CheckMatchingIndex(page, first)) {
            CheckMatchingIndex(page, second);
        }
    }
}

void MatchShapeMatrix::CheckMatchingDiagonal(TilePage& page) {
    if (_diagonalMatchChecked) {
        return;
    }
    _diagonalMatchChecked = true;
    static constexpr int kCorners[4][3] = {
        {LEFT1, UP1, LEFTUP}, {RIGHT1, UP1, RIGHTUP}, {LEFT1, DOWN1, LEFTDOWN}, {RIGHT1, DOWN1, RIGHTDOWN}};
    for (const auto& [side, front, corner] : kCorners) {
        if (Has(side) && Has(front)) {
            CheckMatchingIndex(page, corner);
        }
    }
}

// A first slot can be emptied here while its second stays filled, which is why the shape tests ask
// for both.
void MatchShapeMatrix::UpdateMatchResults() {
    for (int index = 0; index < COUNT; ++index) {
        if (_matchedElements[index] && !_matchedElements[index]->IsStatusMatchable(_isExchanged)) {
            _matchResults[index] = false;
            _matchedElements[index].reset();
        }
    }
}

void MatchShapeMatrix::Push(std::vector<ElementDataPtr>& list, std::initializer_list<int> slots) const {
    for (int slot : slots) {
        if (_matchedElements[slot]) {
            list.push_back(_matchedElements[slot]);
        }
    }
}

void MatchShapeMatrix::PushCrossX(std::vector<ElementDataPtr>& list) const {
    if (Has(LEFT1) && Has(LEFT2)) {
        Push(list, {LEFT1, LEFT2});
        if (Has(RIGHT1)) {
            Push(list, {RIGHT1});
        }
        return;
    }
    // Reached without a left pair: two on the right are taken, else one from each side.
    PushCrossY(list);
}

void MatchShapeMatrix::PushCrossY(std::vector<ElementDataPtr>& list) const {
    if (Has(RIGHT1) && Has(RIGHT2)) {
        Push(list, {RIGHT1, RIGHT2});
        if (Has(LEFT1)) {
            Push(list, {LEFT1});
        }
        return;
    }
    Push(list, {LEFT1, RIGHT1});
}

// Nearest neighbours are appended before the far ones, and the sideways line is tried first. A
// swap that also has UP1 and UP2 ends with seven pieces: the piece itself, four beside it and two
// ahead.
bool MatchShapeMatrix::CheckRainbowShape(std::vector<ElementDataPtr>& list) const {
    if (Has(LEFT1) && Has(LEFT2) && Has(RIGHT1) && Has(RIGHT2)) {
        Push(list, {LEFT1, RIGHT1, LEFT2, RIGHT2});
        if (_swapped && Has(UP1) && Has(UP2)) {
            Push(list, {UP1, UP2});
        }
        return true;
    }
    if (Has(UP1) && Has(UP2) && Has(DOWN1) && Has(DOWN2)) {
        Push(list, {UP1, DOWN1, UP2, DOWN2});
        if (_swapped && Has(LEFT1) && Has(LEFT2)) {
            Push(list, {LEFT1, LEFT2});
        }
        return true;
    }
    return false;
}

// Looks for a line of three on both axes with the piece in common. UP1, UP2, LEFT1 and RIGHT1, for
// example, append the UP pair, then PushCrossX falls through to PushCrossY for one piece from each
// side: five in all.
bool MatchShapeMatrix::CheckBombShape(std::vector<ElementDataPtr>& list) const {
    if (Has(UP1) && Has(UP2) && ((Has(LEFT1) && Has(LEFT2)) || (Has(RIGHT1) && (Has(RIGHT2) || Has(LEFT1))))) {
        Push(list, {UP1, UP2});
        PushCrossX(list);
        return true;
    }
    if (Has(LEFT1) && Has(LEFT2) && Has(DOWN1) && (Has(DOWN2) || Has(UP1))) {
        Push(list, {LEFT1, LEFT2});
        if (Has(DOWN2)) {
            Push(list, {DOWN1, DOWN2});
            if (Has(UP1)) {
                Push(list, {UP1});
            }
        } else {
            Push(list, {UP1, DOWN1});
        }
        return true;
    }
    // LEFT2 cannot be filled along with LEFT1 here, since the branch above would have taken that
    // shape.
    if (Has(DOWN1) && Has(DOWN2) && ((Has(LEFT1) && Has(RIGHT1)) || (Has(RIGHT1) && Has(RIGHT2)))) {
        Push(list, {DOWN1, DOWN2});
        PushCrossY(list);
        return true;
    }
    if (Has(RIGHT1) && Has(RIGHT2) && Has(UP1) && Has(DOWN1)) {
        Push(list, {RIGHT1, RIGHT2, UP1, DOWN1});
        return true;
    }
    return false;
}

// Slots reach two cells, so a line of four is found from its two inner pieces and not from its
// ends. After a move to the left, LEFT1, RIGHT1 and LEFT2 stand in one board column, and the
// answer is Row.
EffectType MatchShapeMatrix::CheckRowColShape(std::vector<ElementDataPtr>& list) const {
    // Slots across a sideways move lie along the board's columns.
    const bool across = _tileDirection == TileDirection::Left || _tileDirection == TileDirection::Right;
    if (Has(LEFT1) && Has(RIGHT1) && (Has(LEFT2) || Has(RIGHT2))) {
        Push(list, {LEFT1, RIGHT1, Has(LEFT2) ? LEFT2 : RIGHT2});
        return across ? EffectType::Row : EffectType::Col;
    }
    if (Has(UP1) && Has(DOWN1) && (Has(UP2) || Has(DOWN2))) {
        Push(list, {UP1, DOWN1, Has(UP2) ? UP2 : DOWN2});
        return across ? EffectType::Col : EffectType::Row;
    }
    return EffectType::None;
}

bool MatchShapeMatrix::CheckSquare(std::vector<ElementDataPtr>& list, int side, int front, int corner,
                                   std::initializer_list<int> extra) const {
    if (!Has(side) || !Has(front) || !Has(corner)) {
        return false;
    }
    Push(list, {front, side, corner});
    // The fifth piece: the first of the listed neighbours; a swap's square may also take the piece behind it.
    const std::size_t choices = _swapped ? extra.size() : extra.size() - 1;
    for (std::size_t i = 0; i < choices; ++i) {
        const int slot = extra.begin()[i];
        if (Has(slot)) {
            Push(list, {slot});
            break;
        }
    }
    return true;
}

bool MatchShapeMatrix::CheckSquareShape(std::vector<ElementDataPtr>& list) const {
    // The first square that holds ends the chain, so pieces of two squares are not mixed in the
    // list.
    return CheckSquare(list, LEFT1, UP1, LEFTUP, {LEFT2, UP2, RIGHT1, DOWN1}) ||
           CheckSquare(list, RIGHT1, UP1, RIGHTUP, {RIGHT2, UP2, LEFT1, DOWN1}) ||
           CheckSquare(list, LEFT1, DOWN1, LEFTDOWN, {LEFT2, DOWN2, RIGHT1, UP1}) ||
           CheckSquare(list, RIGHT1, DOWN1, RIGHTDOWN, {RIGHT2, DOWN2, LEFT1, UP1});
}

ElementDataPtr MatchShapeMatrix::CheckLineShape(std::vector<ElementDataPtr>& list) const {
    static constexpr int kLines[6][2] = {{LEFT1, LEFT2}, {LEFT1, RIGHT1}, {RIGHT1, RIGHT2},
                                         {UP1, UP2},     {UP1, DOWN1},    {DOWN1, DOWN2}};
    for (const auto& [a, b] : kLines) {
        if (!Has(a) || !Has(b)) {
            continue;
        }
        Push(list, {a, b});
        // The middle of the three: the piece itself between two neighbours, else the one beside it.
        const bool between = (Has(LEFT1) && Has(RIGHT1)) || (Has(UP1) && Has(DOWN1));
        return between ? _elementNode : list[(list.size() - 1) / 2];
    }
    return nullptr;
}

}  // namespace lb
