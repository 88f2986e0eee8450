/*
 * Finds the moves a board offers and turns each into a hint whose cells can be outlined.
 * CheckMatchHints walks the current window, tries each piece in its neighbours' cells and asks a
 * chain of shape checks which special, if any, the swap would make. The checks share one scratch
 * state: CheckMatching records which cells around the landing cell agree, and later checks read
 * those records, so their order matters. Hints are sorted into priority lists, and only the
 * highest tier that has hints reaches the list GetMatchHint cycles through.
 */
#include "puzzle/model/board/MatchMatrixHint.h"

#include <set>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"

namespace lb {

void MatchHint::AddToMatchElements(const std::vector<ElementDataPtr>& elements) {
    for (const auto& e : elements) {
        AddToMatchElement(e);
    }
}

// Null pieces are dropped here, so readers of the list can rely on non-null entries.
void MatchHint::AddToMatchElement(const ElementDataPtr& element) {
    if (element) {
        _toMatchElements.push_back(element);
    }
}

// Walks the outline of the hint's cells clockwise and keeps a point at each cell corner passed,
// including those on straight edges. The result is cached at the first call, so pieces added later
// have no effect on it. Two cells (0,0) and (0,1) give (0,0), (0,1), (0,2), (1,2), (1,1), (1,0).
const std::vector<TilePos>& MatchHint::GetHintTiles() {
    if (_hintTiles) {
        return *_hintTiles;
    }
    _hintTiles.emplace();
    std::set<int> cells;
    std::vector<TilePos> ordered;
    auto add = [&](const ElementDataPtr& e) {
        if (e && cells.insert(e->Key()).second) {
            ordered.push_back(e->TilePos());
        }
    };
    for (const auto& e : _toMatchElements) {
        add(e);
    }
    // A match forms around the cell of ExchangeElement, where MatchElement lands, so that cell
    // completes the shape. For two swapped specials the list already holds ExchangeElement, so the
    // other one is added.
    add(HintType == lb::HintType::ExchangeEffect ? MatchElement : ExchangeElement);
    if (ordered.empty()) {
        return *_hintTiles;
    }
    auto in = [&](int r, int c) { return r >= 0 && c >= 0 && cells.count(TilePos::GetKey(r, c)) > 0; };
    // Corners clockwise from upper-left: offset, then the cells before, diagonal and after it.
    struct Corner {
        int dr, dc;
        int br, bc, gr, gc, ar, ac;
    };
    static constexpr Corner kCorners[4] = {
        {0, 0, 0, -1, -1, -1, -1, 0},
        {0, 1, -1, 0, -1, 1, 0, 1},
        {1, 1, 0, 1, 1, 1, 1, 0},
        {1, 0, 1, 0, 1, -1, 0, -1},
    };
    TilePos cell = ordered.front();
    int corner = 0;
    std::optional<TilePos> first;
    // Every step either records a new corner point or turns; the bound only guards malformed sets.
    for (int guard = 0; guard < 4 * 4 * static_cast<int>(ordered.size()) + 16; ++guard) {
        int turns = 0;
        while (turns < 4) {
            const Corner& k = kCorners[corner];
            // With all three neighbours present the corner lies inside the shape, so the next one
            // is tried. After four such turns the cell has no free corner and the walk ends.
            if (!(in(cell.Row + k.br, cell.Col + k.bc) && in(cell.Row + k.gr, cell.Col + k.gc) &&
                  in(cell.Row + k.ar, cell.Col + k.ac))) {
                break;
            }
            corner = (corner + 1) % 4;
            ++turns;
        }
        if (turns == 4) {
            break;
        }
        const Corner& k = kCorners[corner];
        TilePos point(cell.Row + k.dr, cell.Col + k.dc);
        if (first && point == *first) {
            break;
        }
        if (!first) {
            first = point;
        }
        _hintTiles->push_back(point);
        // If the after and diagonal cells are both present, the outline turns left onto the
        // diagonal cell and the corner index steps back by one. With only the after cell it runs
        // straight on at the same corner index. Without the after cell it turns to the next corner
        // of the same cell.
        if (in(cell.Row + k.ar, cell.Col + k.ac)) {
            if (in(cell.Row + k.gr, cell.Col + k.gc)) {
                cell = TilePos(cell.Row + k.gr, cell.Col + k.gc);
                corner = (corner + 3) % 4;
            } else {
                cell = TilePos(cell.Row + k.ar, cell.Col + k.ac);
            }
        } else {
            corner = (corner + 1) % 4;
        }
    }
    return *_hintTiles;
}

// Must run before each swap is tested: the checks only ever set results to true, so stale entries
// would count as matches of the next swap.
void MatchMatrixHint::ClearMatchCache() {
    for (bool& result : _matchResults) {
        result = false;
    }
    _matchedElements.clear();
}

// Hands out hints in turn and wraps at the end: with 3 hints the calls give hints 0, 1, 2, 0.
// Returns null when the last CheckMatchHints found none.
MatchHintPtr MatchMatrixHint::GetMatchHint() {
    if (_matchHints.empty()) {
        return nullptr;
    }
    if (m_hintIndex >= static_cast<int>(_matchHints.size())) {
        m_hintIndex = 0;
    }
    return _matchHints[m_hintIndex++];
}

// Copies the piece CheckMatching stored under this index; an index that did not match adds
// nothing. The literal numbers passed in must agree with the named indices such as LEFT1, or the
// hint would silently miss pieces.
void MatchMatrixHint::Add(int index) {
    auto it = _matchedElements.find(index);
    if (it != _matchedElements.end() && it->second) {
        _toMatchElements.push_back(it->second);
    }
}

// Tests whether the piece at one pattern cell would match m once m stands at (row, col). The
// pattern offset is turned by angle, so one set of shapes serves each swap direction. Only success
// is recorded; failure leaves both caches untouched.
bool MatchMatrixHint::CheckMatching(TilePage& page, const ElementData& m, int index, RotateAngle angle, int row,
                                    int col) {
    int dr = MatrixPoints[index][ROW];
    int dc = MatrixPoints[index][COL];
    TileConvert::RotateTilePos(angle, dr, dc);
    int r = row + dr;
    int c = col + dc;
    if (!page.IsTileActive(r, c)) {
        return false;
    }
    ElementDataPtr x = page.GetElementAt(r, c);
    if (!x || !x->IsStatusMatchable(true) || !x->IsMatchable()) {
        return false;
    }
    // Two BrokenRoomLog pieces match whatever their colours.
    bool logs = x->ElementType() == ElementType::BrokenRoomLog && m.ElementType() == ElementType::BrokenRoomLog;
    if (x->ElementColor() != m.ElementColor() && !logs) {
        return false;
    }
    _matchResults[index] = true;
    _matchedElements[index] = x;
    return true;
}

// Runs first in the chain because it fills the six line cells that the other checks read. The
// outer cell of a side is probed only after the inner one matched, so LEFT2 being set implies
// LEFT1. Four matches across plus the moved piece make a line of five.
EffectType MatchMatrixHint::CheckHintMatchRainbow(TilePage& page, const ElementData& m, RotateAngle angle, int row,
                                                  int col) {
    if (CheckMatching(page, m, LEFT1, angle, row, col)) {
        CheckMatching(page, m, LEFT2, angle, row, col);
    }
    if (CheckMatching(page, m, RIGHT1, angle, row, col)) {
        CheckMatching(page, m, RIGHT2, angle, row, col);
    }
    if (CheckMatching(page, m, UP1, angle, row, col)) {
        CheckMatching(page, m, UP2, angle, row, col);
    }
    const bool* r = _matchResults;
    if (r[LEFT1] && r[LEFT2] && r[RIGHT1] && r[RIGHT2]) {
        Add(0);
        Add(1);
        Add(2);
        Add(3);
        if (r[UP1] && r[UP2]) {
            Add(4);
            Add(5);
        }
        return EffectType::Rainbow;
    }
    return EffectType::None;
}

// Relies on the Rainbow check having failed, so LEFT2 and RIGHT2 are not both set here. An arm of
// two upwards plus two on one side, or one on each side, gives a Bomb; a line of four gives Row or
// Col, depending on the swap angle.
EffectType MatchMatrixHint::CheckHintMatchBombRowCol(RotateAngle angle) {
    const bool* r = _matchResults;
    bool l1 = r[LEFT1], l2 = r[LEFT2], r1 = r[RIGHT1], r2 = r[RIGHT2], u1 = r[UP1], u2 = r[UP2];
    if (u1 && u2 && ((l1 && l2) || (r1 && (r2 || l1)))) {
        Add(4);
        Add(5);
        if (l1 && l2) {
            Add(0);
            Add(1);
            if (r1) {
                Add(2);
            }
        } else if (r1 && r2) {
            Add(2);
            Add(3);
            if (l1) {
                Add(0);
            }
        } else {
            Add(0);
            Add(2);
        }
        return EffectType::Bomb;
    }
    if (l1 && r1 && (l2 || r2)) {
        Add(0);
        Add(2);
        Add(l2 ? 1 : 3);
        return angle == RotateAngle::Angle0 || angle == RotateAngle::Angle180 ? EffectType::Col : EffectType::Row;
    }
    return EffectType::None;
}

// Looks for a 2x2 square with the landing cell as one corner, first on the left, then on the
// right. At most one of the extra pieces added to a square can be present, since two of them would
// already have made a Bomb or a line of four.
EffectType MatchMatrixHint::CheckHintMatchSingle(TilePage& page, const ElementData& m, RotateAngle angle, int row,
                                                 int col) {
    const bool* r = _matchResults;
    if (r[LEFT1] && r[UP1]) {
        CheckMatching(page, m, LEFTUP, angle, row, col);
    }
    if (r[RIGHT1] && r[UP1]) {
        CheckMatching(page, m, RIGHTUP, angle, row, col);
    }
    if (!r[UP1]) {
        return EffectType::None;
    }
    if (r[LEFT1] && r[LEFTUP]) {
        Add(4);
        Add(0);
        Add(8);
        if (r[LEFT2]) {
            Add(1);
        }
        if (r[UP2]) {
            Add(5);
        }
        if (r[RIGHT1]) {
            Add(2);
        }
        return EffectType::Single;
    }
    if (r[RIGHT1] && r[RIGHTUP]) {
        Add(4);
        Add(2);
        Add(9);
        if (r[RIGHT2]) {
            Add(3);
        }
        if (r[UP2]) {
            Add(5);
        }
        if (r[LEFT1]) {
            Add(0);
        }
        return EffectType::Single;
    }
    return EffectType::None;
}

// Picks a plain line of three. The earlier checks have already claimed the cases where two of
// these branches hold, so their order decides nothing.
void MatchMatrixHint::CheckHintMatchNormal() {
    const bool* r = _matchResults;
    if (r[LEFT1] && r[RIGHT1]) {
        Add(0);
        Add(2);
    } else if (r[LEFT1] && r[LEFT2]) {
        Add(0);
        Add(1);
    } else if (r[RIGHT1] && r[RIGHT2]) {
        Add(2);
        Add(3);
    } else if (r[UP1] && r[UP2]) {
        Add(4);
        Add(5);
    }
}

void MatchMatrixHint::CheckMatchHints(TilePage* page) {
    // A null page leaves the hints of the last run in place.
    if (!page) {
        return;
    }
    ClearMatchCache();
    m_hintIndex = 0;
    _matchHints.clear();
    for (auto* list : {&_hintList1_1_1, &_hintList1_1_2, &_hintList1_2_1, &_hintList1_2_2, &_hintList2, &_hintList3_1,
                       &_hintList3_2}) {
        list->clear();
    }
    // Set once a special or a plain hint exists. Hints of a lower tier are then no longer built,
    // as the selection at the end would ignore them.
    bool specialFlag = false;
    bool plainFlag = false;
    auto neighbour = [&](int row, int col, TileDirection direction, ElementDataPtr& out) {
        int r = row;
        int c = col;
        TileConvert::TransformTilePos(direction, r, c);
        if (!page->IsTileActive(r, c)) {
            return false;
        }
        TileData* tile = page->GetTileAt(r, c);
        if (!tile || tile->TileType == TileType::None || !page->CheckExchangeable(row, col, r, c)) {
            return false;
        }
        out = page->GetElementAt(r, c);
        return out != nullptr;
    };
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            TileData* tile = page->GetTileAt(row, col);
            ElementDataPtr m = page->GetElementAt(row, col);
            if (!tile || tile->TileType == TileType::None || !m || !m->IsExchangeable()) {
                continue;
            }
            for (TileDirection direction : RoundingDirections) {
                ElementDataPtr e;
                if (!neighbour(row, col, direction, e) || e->IsEmpty() || !e->IsExchangeable()) {
                    continue;
                }
                ClearMatchCache();
                RotateAngle angle = TileConvert::GetRotateAngle(direction);
                _toMatchElements.clear();
                // Only the landing of m is tested here; the other piece gets its own turn as m
                // when the scan reaches its cell.
                int nr = e->Row();
                int nc = e->Col();
                if (!e->IsEffect() && m->IsMatchable()) {
                    if (m->ElementColor() == e->ElementColor()) {
                        continue;
                    }
                    EffectType result = CheckHintMatchRainbow(*page, *m, angle, nr, nc);
                    if (result == EffectType::None) {
                        result = CheckHintMatchBombRowCol(angle);
                    }
                    if (result == EffectType::None) {
                        result = CheckHintMatchSingle(*page, *m, angle, nr, nc);
                    }
                    if (result == EffectType::None && !specialFlag) {
                        CheckHintMatchNormal();
                    }
                    if (_toMatchElements.empty()) {
                        continue;
                    }
                    // A new special needs at least one unlocked Normal piece among the matched
                    // ones; otherwise the move is filed as a plain match.
                    bool canGrow = std::any_of(_toMatchElements.begin(), _toMatchElements.end(), [](const auto& x) {
                        return !x->IsLocked() && x->ElementType() == ElementType::Normal;
                    });
                    EffectType kind = canGrow ? result : EffectType::None;
                    auto hint = std::make_shared<MatchHint>();
                    hint->MatchElement = m;
                    hint->ExchangeElement = e;
                    hint->MatchDirection = direction;
                    hint->AddToMatchElements(_toMatchElements);
                    hint->HintType = kind != EffectType::None ? HintType::NewEffect : HintType::Normal;
                    hint->NewEffectType = kind;
                    if (kind == EffectType::Rainbow) {
                        _hintList1_2_1.push_back(hint);
                    } else if (kind != EffectType::None) {
                        _hintList1_2_2.push_back(hint);
                    } else {
                        _hintList2.push_back(hint);
                    }
                    (kind != EffectType::None ? specialFlag : plainFlag) = true;
                } else if (m->IsEffect() && e->IsEffect() &&
                           (direction == TileDirection::Down || direction == TileDirection::Right)) {
                    // Each pair of specials is seen from both sides, so only Down and Right are
                    // taken, to list it once.
                    auto hint = std::make_shared<MatchHint>();
                    hint->MatchElement = m;
                    hint->ExchangeElement = e;
                    hint->MatchDirection = direction;
                    hint->HintType = HintType::ExchangeEffect;
                    hint->AddToMatchElement(e);
                    (m->IsEffectRainbow() || e->IsEffectRainbow() ? _hintList1_1_1 : _hintList1_1_2).push_back(hint);
                    specialFlag = true;
                }
            }
            // The flags cover only the cells scanned so far, so a fallback hint may still be built
            // before a swap turns up further on; the selection below then drops it.
            if (!m->IsEffect() || specialFlag || plainFlag) {
                continue;
            }
            // A rainbow needs a neighbour to swap with, and one hint per rainbow is enough, hence
            // the break.
            if (m->IsEffectRainbow()) {
                for (TileDirection direction : RoundingDirections) {
                    ElementDataPtr e;
                    if (!neighbour(row, col, direction, e)) {
                        continue;
                    }
                    if (e->IsMatchable() && e->IsExchangeable() && !e->IsLocked() && !e->IsCovered()) {
                        auto hint = std::make_shared<MatchHint>();
                        hint->MatchElement = m;
                        hint->ExchangeElement = e;
                        hint->MatchDirection = direction;
                        hint->HintType = HintType::Rainbow;
                        hint->AddToMatchElement(e);
                        _hintList3_2.push_back(hint);
                        break;
                    }
                }
            } else {
                auto hint = std::make_shared<MatchHint>();
                hint->MatchElement = m;
                hint->HintType = HintType::TapEffect;
                _hintList3_1.push_back(hint);
            }
        }
    }
    BoardRandom& random = page->Random();
    auto append = [&](std::vector<MatchHintPtr>& list) {
        random.Shuffle(list);
        _matchHints.insert(_matchHints.end(), list.begin(), list.end());
    };
    // Only the highest tier is offered, shuffled within each group but not across groups. With 2
    // hints in _hintList1_1_2, 3 in _hintList1_2_2 and 6 in _hintList2, GetMatchHintsCount gives 5
    // and the plain matches are left out.
    if (!_hintList1_1_1.empty() || !_hintList1_1_2.empty() || !_hintList1_2_1.empty() || !_hintList1_2_2.empty()) {
        for (auto* list : {&_hintList1_1_1, &_hintList1_1_2, &_hintList1_2_1, &_hintList1_2_2}) {
            if (!list->empty()) {
                append(*list);
            }
        }
    } else if (!_hintList2.empty()) {
        append(_hintList2);
    } else {
        for (auto* list : {&_hintList3_1, &_hintList3_2}) {
            if (!list->empty()) {
                append(*list);
            }
        }
    }
}

}  // namespace lb
