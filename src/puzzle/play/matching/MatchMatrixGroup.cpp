/*
 * Collects the connected set around one piece, then runs one pass per kind of shape over the whole
 * set and gathers the records. The walk fills the piece list and the matrix list side by side, and
 * the passes shrink the matrix list as pieces anchor a shape or stop being matchable. All working
 * lists are members that each check clears and refills, so the returned list must be used before
 * the next check.
 */
#include "puzzle/play/matching/MatchMatrixGroup.h"

#include <algorithm>

#include "puzzle/model/board/TilePage.h"

namespace lb {

namespace {
// A cell's key is row * 200 + col, so row 3, column 7 gives 607; keys stay distinct while columns
// run from 0 to 199.
constexpr int kCellKeyRow = 200;
// Row stands for columns too, as CheckShape sends both to the same test. None comes last, so lines
// of three get only what the specials left.
constexpr EffectType kPasses[] = {EffectType::Rainbow, EffectType::Bomb, EffectType::Row, EffectType::Single,
                                  EffectType::None};
}  // namespace

const std::vector<MatchingGroupRepair>& MatchMatrixGroup::CheckMatching(TilePage& page, const ElementDataPtr& element) {
    _result.clear();
    _allCenterElements.clear();
    _searchResult.clear();
    _allMatchMatrix.clear();
    if (!element || element->IsEmpty()) {
        return _result;
    }
    _allCenterElements.push_back(element);
    _searchResult[element->Row() * kCellKeyRow + element->Col()] = true;
    // The starting piece enters without Visit's tests; if its status rules it out, the first pass
    // drops it.
    _allMatchMatrix.emplace_back(element);
    CheckNearMatchMatrix(element, page);
    for (EffectType kind : kPasses) {
        if (_allMatchMatrix.empty()) {
            break;
        }
        CheckMatchingResults(page, kind);
    }
    return _result;
}

bool MatchMatrixGroup::Visit(TilePage& page, const ElementData& from, int row, int col) {
    const int key = row * kCellKeyRow + col;
    // A rejected cell is stored as false, yet count() finds it all the same, so no cell is judged
    // twice.
    if (!page.IsTileActive(row, col) || _searchResult.count(key)) {
        return false;
    }
    ElementDataPtr other = page.GetElementAt(row, col);
    const bool joins = other && !other->IsEmpty() && !other->IsCovered() && from.IsMatch(other.get()) &&
                       other->MatchStatus() == MatchStatus::None;
    _searchResult[key] = joins;
    if (joins) {
        _allCenterElements.push_back(other);
        _allMatchMatrix.emplace_back(other);
    }
    return joins;
}

void MatchMatrixGroup::CheckNearMatchMatrix(const ElementDataPtr& element, TilePage& page) {
    // The walk keeps its own path instead of recursing, so that a board-wide colour cannot run the stack out.
    _searchPath.assign(1, {element.get(), 0});
    while (!_searchPath.empty()) {
        SearchStep& step = _searchPath.back();
        if (step.side == 4) {
            _searchPath.pop_back();
            continue;
        }
        const ElementData& from = *step.element;
        // The side is advanced before the push below, which may reallocate the path and leave
        // `step` dangling; `from` refers to the piece itself and is not affected.
        const int side = step.side++;
        const int row = from.Row() + MatrixPoint::RoundingOffset[side][MatrixPoint::ROW];
        const int col = from.Col() + MatrixPoint::RoundingOffset[side][MatrixPoint::COL];
        if (Visit(page, from, row, col)) {
            _searchPath.push_back({_allCenterElements.back().get(), 0});
        }
    }
}

std::optional<MatchingGroupRepair> MatchMatrixGroup::CheckShape(MatchMatrixRepair& matrix, TilePage& page,
                                                                EffectType kind) const {
    switch (kind) {
        case EffectType::Rainbow:
            return matrix.CheckCombineRainbow(page);
        case EffectType::Bomb:
            return matrix.CheckCombineBomb(page);
        case EffectType::Row:
        case EffectType::Col:
            return matrix.CheckCombineRowCol(page);
        case EffectType::Single:
            return matrix.CheckCombineSingle(page);
        default:
            return matrix.CheckNormalMatching(page);
    }
}

void MatchMatrixGroup::CheckMatchingResults(TilePage& page, EffectType kind) {
    for (MatchMatrixRepair& matrix : _allMatchMatrix) {
        // Checked again in each pass, because a shape found a moment ago may have claimed this
        // piece.
        if (!matrix.IsStatusMatchable()) {
            matrix.DidMatched = true;
            continue;
        }
        matrix.UpdateMatchResults();
        if (std::optional<MatchingGroupRepair> record = CheckShape(matrix, page, kind)) {
            _result.push_back(std::move(*record));
            matrix.DidMatched = true;
        }
    }
    // Erased only after the loop, since removal inside it would upset the iteration. Matrices that
    // anchored nothing stay for the next, weaker kind.
    std::erase_if(_allMatchMatrix, [](const MatchMatrixRepair& matrix) { return matrix.DidMatched; });
}

}  // namespace lb
