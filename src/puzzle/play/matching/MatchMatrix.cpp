/*
 * Tests the piece a swap moved for shapes from the strongest down, then for a plain line, and
 * turns the first hit into one group. CheckShapes serves both CheckCombineEffect, which stops at
 * the answer, and CheckMatching, which also marks a creator and fills the group. The board
 * overload runs the page overload first, then reads the effect, creator and line centre left in
 * the fields to decide what to report and where. Nothing resets those fields, so a matcher serves
 * one check.
 */
#include "puzzle/play/matching/MatchMatrix.h"

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {

MatchMatrix::MatchMatrix(ElementDataPtr element, TileDirection direction, bool isSameColorExchange)
    : MatchShapeMatrix(std::move(element), direction, true, isSameColorExchange, true) {}

EffectType MatchMatrix::CheckShapes(TilePage& page, std::vector<ElementDataPtr>& list) {
    CheckMatchingLine(page);
    list.assign(1, _elementNode);
    if (CheckRainbowShape(list)) {
        return EffectType::Rainbow;
    }
    if (CheckBombShape(list)) {
        return EffectType::Bomb;
    }
    if (EffectType line = CheckRowColShape(list); line != EffectType::None) {
        return line;
    }
    // Only the square test comes after the diagonal probe, so the probe waits until the stronger
    // shapes have failed.
    CheckMatchingDiagonal(page);
    if (CheckSquareShape(list)) {
        return EffectType::Single;
    }
    list.clear();
    return EffectType::None;
}

EffectType MatchMatrix::CheckCombineEffect(TilePage& page) {
    if (!_elementNode) {
        return EffectType::None;
    }
    if (_tileDirection == TileDirection::None) {
        Diagnostics::Log(LogLevel::Warning, "MatchMatrix CheckCombineEffect, direction == TileDirection.None");
        return EffectType::None;
    }
    std::vector<ElementDataPtr> list;
    return CheckShapes(page, list);
}

MatchingGroupPtr MatchMatrix::CheckMatching(TilePage& page) {
    if (!_elementNode || _elementNode->IsCovered()) {
        return nullptr;
    }
    if (_tileDirection == TileDirection::None) {
        Diagnostics::Log(LogLevel::Warning, "MatchMatrix CheckMatching, direction == TileDirection.None");
        return nullptr;
    }
    std::vector<ElementDataPtr> list;
    EffectType effect = CheckShapes(page, list);
    if (effect == EffectType::None) {
        return CheckNormalMatching();
    }
    // Without a creator the group is still returned, but no piece is marked and the board overload
    // reports no special.
    ElementDataPtr creator = FindCreator(list);
    if (creator) {
        creator->MatchInfo()->CombineEffectType = effect;
    }
    _combineEffect = effect;
    _creator = creator;
    auto group = std::make_shared<MatchingGroup>();
    for (const auto& e : list) {
        group->AddMatchingElement(e, MatchType::Normal, true);
    }
    GatherToCreator(creator, list);
    return group;
}

MatchingGroupPtr MatchMatrix::CheckNormalMatching() {
    std::vector<ElementDataPtr> line{_elementNode};
    // Works from the side probe CheckShapes has already made, so it must come after that call.
    _lineCentre = CheckLineShape(line);
    if (!_lineCentre) {
        return nullptr;
    }
    auto group = std::make_shared<MatchingGroup>();
    for (const auto& e : line) {
        group->AddMatchingElement(e, MatchType::Normal, true);
    }
    group->SorrMatchedElements();
    return group;
}

MatchingGroupPtr MatchMatrix::CheckMatching(TilePageLayer& board) {
    MatchingGroupPtr group = CheckMatching(*board.TilePage());
    if (!group) {
        return nullptr;
    }
    if (_combineEffect == EffectType::None) {
        // Three plain, unlocked reds in row 4, columns 2 to 4, count as 3 at (4, 3), even if the
        // moved piece is in column 2.
        const ElementDataPtr& centre = _lineCentre ? _lineCentre : _elementNode;
        board.CheckGameCollection(*group, centre->Row(), centre->Col(), 0.0f);
        return group;
    }
    board.CheckGameCollection(*group, _elementNode->Row(), _elementNode->Col(), 0.0f);
    if (_creator) {
        // The board counts only Single here; for any other effect this call adds nothing.
        board.CheckGameCollection(_combineEffect, _creator->Row(), _creator->Col(), 1, 0.0f);
    }
    return group;
}

}  // namespace lb
