#include "puzzle/play/matching/MatchMatrix.h"

#include "engine/core/Diagnostics.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {

MatchMatrix::MatchMatrix(ElementDataPtr element, TileDirection direction, bool isSameColorExchange)
    : _elementNode(std::move(element)), _tileDirection(direction), _isSameColorExchange(isSameColorExchange) {}

bool MatchMatrix::Probe(TilePage& page, int index, RotateAngle angle) {
    int dr = MatrixPoints[index][ROW];
    int dc = MatrixPoints[index][COL];
    TileConvert::RotateTilePos(angle, dr, dc);
    int row = _elementNode->Row() + dr;
    int col = _elementNode->Col() + dc;
    if (!page.IsTileActive(row, col)) {
        return false;
    }
    ElementDataPtr other = page.GetElementAt(row, col);
    if (!other || other->IsEmpty() || !other->IsStatusMatchable(true) || other->IsCovered() ||
        !_elementNode->IsMatch(other.get())) {
        return false;
    }
    _matchresult[index] = true;
    _matchedElements[index] = other;
    return true;
}

void MatchMatrix::Push(std::vector<ElementDataPtr>& list, int index) const {
    auto it = _matchedElements.find(index);
    if (it != _matchedElements.end()) {
        list.push_back(it->second);
    }
}

EffectType MatchMatrix::CheckShapes(TilePage& page, RotateAngle angle, std::vector<ElementDataPtr>& list) {
    bool same = _isSameColorExchange;
    if (Probe(page, LEFT1, angle)) {
        Probe(page, LEFT2, angle);
    }
    if (Probe(page, RIGHT1, angle)) {
        Probe(page, RIGHT2, angle);
    }
    if (Probe(page, UP1, angle)) {
        Probe(page, UP2, angle);
    }
    if (same && Probe(page, DOWN1, angle)) {
        Probe(page, DOWN2, angle);
    }
    list.clear();
    list.push_back(_elementNode);
    auto push = [&](std::initializer_list<int> slots) {
        for (int s : slots) {
            Push(list, s);
        }
    };
    auto ruleY = [&] {
        if (Has(RIGHT1) && Has(RIGHT2)) {
            push({RIGHT1, RIGHT2});
            if (Has(LEFT1)) {
                push({LEFT1});
            }
        } else {
            push({LEFT1, RIGHT1});
        }
    };
    if (Has(LEFT1) && Has(LEFT2) && Has(RIGHT1) && Has(RIGHT2)) {
        push({LEFT1, RIGHT1, LEFT2, RIGHT2});
        if (Has(UP1) && Has(UP2)) {
            push({UP1, UP2});
        }
        return EffectType::Rainbow;
    }
    if (same && Has(UP1) && Has(UP2) && Has(DOWN1) && Has(DOWN2)) {
        push({UP1, DOWN1, UP2, DOWN2});
        if (Has(LEFT1) && Has(LEFT2)) {
            push({LEFT1, LEFT2});
        }
        return EffectType::Rainbow;
    }
    if (Has(UP1) && Has(UP2) && ((Has(LEFT1) && Has(LEFT2)) || (Has(RIGHT1) && (Has(RIGHT2) || Has(LEFT1))))) {
        push({UP1, UP2});
        if (Has(LEFT1) && Has(LEFT2)) {
            push({LEFT1, LEFT2});
            if (Has(RIGHT1)) {
                push({RIGHT1});
            }
        } else {
            ruleY();
        }
        return EffectType::Bomb;
    }
    if (same && Has(LEFT1) && Has(LEFT2) && Has(DOWN1) && (Has(DOWN2) || Has(UP1))) {
        push({LEFT1, LEFT2});
        if (Has(DOWN2)) {
            push({DOWN1, DOWN2});
            if (Has(UP1)) {
                push({UP1});
            }
        } else {
            push({UP1, DOWN1});
        }
        return EffectType::Bomb;
    }
    if (same && Has(DOWN1) && Has(DOWN2) && ((Has(LEFT1) && Has(RIGHT1)) || (Has(RIGHT1) && Has(RIGHT2)))) {
        push({DOWN1, DOWN2});
        ruleY();
        return EffectType::Bomb;
    }
    if (same && Has(RIGHT1) && Has(RIGHT2) && Has(UP1) && Has(DOWN1)) {
        push({RIGHT1, RIGHT2, UP1, DOWN1});
        return EffectType::Bomb;
    }
    bool across = _tileDirection == TileDirection::Left || _tileDirection == TileDirection::Right;
    if (Has(LEFT1) && Has(RIGHT1) && (Has(LEFT2) || Has(RIGHT2))) {
        push({LEFT1, RIGHT1, Has(LEFT2) ? LEFT2 : RIGHT2});
        return across ? EffectType::Row : EffectType::Col;
    }
    if (same && Has(UP1) && Has(DOWN1) && (Has(UP2) || Has(DOWN2))) {
        push({UP1, DOWN1, Has(UP2) ? UP2 : DOWN2});
        return across ? EffectType::Col : EffectType::Row;
    }
    if (Has(LEFT1) && Has(UP1)) {
        Probe(page, LEFTUP, angle);
    }
    if (Has(RIGHT1) && Has(UP1)) {
        Probe(page, RIGHTUP, angle);
    }
    if (same && Has(LEFT1) && Has(DOWN1)) {
        Probe(page, LEFTDOWN, angle);
    }
    if (same && Has(RIGHT1) && Has(DOWN1)) {
        Probe(page, RIGHTDOWN, angle);
    }
    auto square = [&](int a, int b, int corner, std::initializer_list<int> extra) {
        if (!Has(a) || !Has(b) || !Has(corner)) {
            return false;
        }
        push({a, b, corner});
        for (int s : extra) {
            if (Has(s) && (s != DOWN1 || same)) {
                push({s});
                break;
            }
        }
        return true;
    };
    if (square(UP1, LEFT1, LEFTUP, {LEFT2, UP2, RIGHT1, DOWN1}) ||
        square(UP1, RIGHT1, RIGHTUP, {RIGHT2, UP2, LEFT1, DOWN1}) ||
        (same && square(DOWN1, LEFT1, LEFTDOWN, {LEFT2, DOWN2, RIGHT1, UP1})) ||
        (same && square(DOWN1, RIGHT1, RIGHTDOWN, {RIGHT2, DOWN2, LEFT1, UP1}))) {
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
    return CheckShapes(page, TileConvert::GetRotateAngle(_tileDirection), list);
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
    EffectType effect = CheckShapes(page, TileConvert::GetRotateAngle(_tileDirection), list);
    if (effect == EffectType::None) {
        return CheckNormalMatching();
    }
    ElementDataPtr creator;
    bool allPlain = true;
    for (const auto& e : list) {
        if (!creator && e->IsNormal() && !e->IsLocked()) {
            creator = e;
        }
        allPlain = allPlain && e->IsNormal();
    }
    if (creator) {
        creator->MatchInfo()->CombineEffectType = effect;
    }
    _combineEffect = effect;
    _creator = creator;
    auto group = std::make_shared<MatchingGroup>();
    for (const auto& e : list) {
        group->AddMatchingElement(e, MatchType::Normal, true);
    }
    if (creator && allPlain) {
        for (const auto& e : list) {
            if (e != creator) {
                e->MatchInfo()->SetCombineEffectPos(creator->Row(), creator->Col());
                creator->MatchInfo()->CombineEffectElements.push_back(e);
            }
        }
    }
    return group;
}

MatchingGroupPtr MatchMatrix::CheckNormalMatching() {
    static constexpr int kLines[6][2] = {{LEFT1, LEFT2}, {LEFT1, RIGHT1}, {RIGHT1, RIGHT2},
                                         {UP1, UP2},     {UP1, DOWN1},    {DOWN1, DOWN2}};
    for (int i = 0; i < 6; ++i) {
        bool behind = kLines[i][0] == DOWN1 || kLines[i][1] == DOWN1;
        if ((behind && !_isSameColorExchange) || !Has(kLines[i][0]) || !Has(kLines[i][1])) {
            continue;
        }
        // The middle of the three: the moved piece between its two neighbours, else the one beside it.
        const bool between =
            (kLines[i][0] == LEFT1 && kLines[i][1] == RIGHT1) || (kLines[i][0] == UP1 && kLines[i][1] == DOWN1);
        _lineCentre = between ? _elementNode : _matchedElements[kLines[i][0]];
        auto group = std::make_shared<MatchingGroup>();
        group->AddMatchingElement(_elementNode, MatchType::Normal, true);
        group->AddMatchingElement(_matchedElements[kLines[i][0]], MatchType::Normal, true);
        group->AddMatchingElement(_matchedElements[kLines[i][1]], MatchType::Normal, true);
        group->SorrMatchedElements();
        return group;
    }
    return nullptr;
}

MatchingGroupPtr MatchMatrix::CheckMatching(TilePageLayer& board) {
    MatchingGroupPtr group = CheckMatching(*board.TilePage());
    if (!group) {
        return nullptr;
    }
    if (_combineEffect == EffectType::None) {
        const ElementDataPtr& centre = _lineCentre ? _lineCentre : _elementNode;
        board.CheckGameCollection(*group, centre->Row(), centre->Col(), 0.0f);
        return group;
    }
    board.CheckGameCollection(*group, _elementNode->Row(), _elementNode->Col(), 0.0f);
    if (_creator) {
        board.CheckGameCollection(_combineEffect, _creator->Row(), _creator->Col(), 1, 0.0f);
    }
    return group;
}

}  // namespace lb
