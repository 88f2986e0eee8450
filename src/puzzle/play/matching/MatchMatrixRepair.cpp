/*
 * Runs single shape tests for one piece and turns a hit into a record that claims the shape's
 * pieces. Each test goes through Probe, which checks the piece's status, reads its sides and seeds
 * a fresh list, and then through Record. A miss gives nullopt and records nothing, so a caller can
 * try the kinds in any order it needs.
 */
#include "puzzle/play/matching/MatchMatrixRepair.h"

namespace lb {

MatchMatrixRepair::MatchMatrixRepair(ElementDataPtr element)
    : MatchShapeMatrix(std::move(element), TileDirection::Up, false, true, false) {}

std::optional<MatchingGroupRepair> MatchMatrixRepair::Record(const std::vector<ElementDataPtr>& shape,
                                                             EffectType effect) const {
    MatchingGroupRepair record;
    record.CombineEffect = effect;
    for (const auto& e : shape) {
        record.AddMatchingElement(e);
    }
    return record;
}

// Must succeed before a shape test runs; the callers' short-circuit or early return sees to that.
// It reads the board anew each time, so a later test does not work from an earlier test's
// neighbours.
bool MatchMatrixRepair::Probe(TilePage& page, std::vector<ElementDataPtr>& shape) {
    if (!IsStatusMatchable()) {
        return false;
    }
    CheckMatchingLine(page);
    shape.assign(1, _elementNode);
    return true;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckCombineRainbow(TilePage& page) {
    std::vector<ElementDataPtr> shape;
    return Probe(page, shape) && CheckRainbowShape(shape) ? Record(shape, EffectType::Rainbow) : std::nullopt;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckCombineBomb(TilePage& page) {
    std::vector<ElementDataPtr> shape;
    return Probe(page, shape) && CheckBombShape(shape) ? Record(shape, EffectType::Bomb) : std::nullopt;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckCombineRowCol(TilePage& page) {
    std::vector<ElementDataPtr> shape;
    // The shape test itself tells which line special results, so its answer is passed on to the
    // record.
    const EffectType effect = Probe(page, shape) ? CheckRowColShape(shape) : EffectType::None;
    return effect != EffectType::None ? Record(shape, effect) : std::nullopt;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckCombineSingle(TilePage& page) {
    std::vector<ElementDataPtr> shape;
    if (!Probe(page, shape)) {
        return std::nullopt;
    }
    // The side probe does not cover the corner that completes a square, so the diagonals are read
    // as well.
    CheckMatchingDiagonal(page);
    return CheckSquareShape(shape) ? Record(shape, EffectType::Single) : std::nullopt;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckMatching(TilePage& page) {
    // The first hit ends the search: its pieces are claimed by then, so going on could not give
    // them to a weaker shape.
    for (auto test : {&MatchMatrixRepair::CheckCombineRainbow, &MatchMatrixRepair::CheckCombineBomb,
                      &MatchMatrixRepair::CheckCombineRowCol, &MatchMatrixRepair::CheckCombineSingle,
                      &MatchMatrixRepair::CheckNormalMatching}) {
        if (std::optional<MatchingGroupRepair> record = (this->*test)(page)) {
            return record;
        }
    }
    return std::nullopt;
}

std::optional<MatchingGroupRepair> MatchMatrixRepair::CheckNormalMatching(TilePage& page) {
    std::vector<ElementDataPtr> line;
    ElementDataPtr centre = Probe(page, line) ? CheckLineShape(line) : nullptr;
    if (!centre) {
        return std::nullopt;
    }
    // Record returns a value here in every case, so the centre can be set on it directly. Only
    // plain lines get one: for columns 2 to 4 it is the piece in column 3.
    std::optional<MatchingGroupRepair> record = Record(line, EffectType::None);
    record->CenterNode = std::move(centre);
    return record;
}

}  // namespace lb
