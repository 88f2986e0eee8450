#include "puzzle/play/matching/SingleEffectTarget.h"

#include <algorithm>
#include <map>

#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/GameData.h"

namespace lb {

namespace {

// Goals whose every element of one kind is a target alike.
const std::map<GoalType, ElementType> kKindGoals = {
    {GoalType::Book, ElementType::Book},
    {GoalType::Statue, ElementType::Statue},
    {GoalType::Toast, ElementType::Toaster},
    {GoalType::ColoredBox, ElementType::ColoredBox},
    {GoalType::Coins, ElementType::Coins},
    {GoalType::Kite, ElementType::Kite},
    {GoalType::Chick, ElementType::Chick},
    {GoalType::Lollipop, ElementType::Lollipop},
    {GoalType::Skirt, ElementType::Skirt},
    {GoalType::Flask, ElementType::Snowman},
    {GoalType::Clouds, ElementType::Clouds},
    {GoalType::Rabbit, ElementType::Rabbits},
    {GoalType::BrokenRoomLog, ElementType::BrokenRoomLog},
};

constexpr ElementType kBarriers[] = {
    ElementType::Book,     ElementType::RingBox_1,  ElementType::RingBox_2,  ElementType::Refrigerator,
    ElementType::Statue,   ElementType::ColoredBox, ElementType::Cookie,     ElementType::CatHouse,
    ElementType::Jar,      ElementType::Buttons,    ElementType::CarpetRoll, ElementType::Pinata,
    ElementType::Candy,    ElementType::Jigsaw,     ElementType::Hydrangea,  ElementType::Billiards,
    ElementType::Coins,    ElementType::Kite,       ElementType::JamJar,     ElementType::Poker,
    ElementType::CakeBox,  ElementType::CakeRoll,   ElementType::Cake,       ElementType::Chick,
    ElementType::Lollipop, ElementType::Skirt,      ElementType::Glass,      ElementType::Bullion,
    ElementType::Clouds,   ElementType::Rabbits,
};

}  // namespace

SingleEffectTarget::SingleEffectTarget(std::shared_ptr<GameData> gameData, std::shared_ptr<TilePage> tilePage)
    : _gameData(gameData), _tilePage(tilePage) {
    if (!gameData || !tilePage) {
        return;
    }
    for (const auto& item : gameData->Goal->GoalItems()) {
        bool second =
            (item.Type >= GoalType::Normal_1 && item.Type <= GoalType::Normal_6) || item.Type == GoalType::Candle;
        (second ? _checkGoals_2 : _checkGoals_1).push_back(item.Type);
    }
    if (!tilePage->JigsawDatas().empty()) {
        _checkGoals_1.push_back(GoalType::Jigsaw);
    }
    if (!tilePage->BlindsDatas().empty()) {
        _checkGoals_2.push_back(GoalType::Blinds);
    }
}

bool SingleEffectTarget::IsPieceOrSpecial(const ElementData& element) {
    return element.IsNormal() || element.IsEffect();
}

bool SingleEffectTarget::CheckTargetIsBarrier(const ElementData& element) {
    if (element.ElementType() == ElementType::Candle && element.ElementLevel() == ElementLevel::Lv1) {
        return true;
    }
    return std::find(std::begin(kBarriers), std::end(kBarriers), element.ElementType()) != std::end(kBarriers);
}

bool SingleEffectTarget::CheckTileForbid(int row, int col) const {
    auto page = _tilePage.lock();
    return !page || page->IsTileEmpty(row, col) || page->IsCoveredBlinds(row, col) || page->IsCoveredJigsaw(row, col) ||
           page->IsTileProtected(row, col);
}

bool SingleEffectTarget::IsUsable(const ElementData& element) const {
    return element.IsStatusMatchable(true) && !element.IsCovered();
}

void SingleEffectTarget::AddTargetPoint(std::vector<TilePos>& list, int row, int col, const ElementData& element) {
    list.push_back(element.IsSingleTile() ? element.TilePos() : TilePos(row, col));
}

void SingleEffectTarget::ClearTiers() {
    _targetPoints_1.clear();
    _targetPoints_2.clear();
    _targetPoints_3.clear();
    _targetPoints_4.clear();
}

const std::vector<TilePos>& SingleEffectTarget::Best() const {
    for (const auto* tier : {&_targetPoints_1, &_targetPoints_2, &_targetPoints_3}) {
        if (!tier->empty()) {
            return *tier;
        }
    }
    return _targetPoints_4;
}

std::vector<TilePos> SingleEffectTarget::GetTargetPoints() {
    ClearTiers();
    auto page = _tilePage.lock();
    auto game = _gameData.lock();
    if (!page || !game) {
        return {};
    }
    for (auto* rank : {&_checkGoals_1, &_checkGoals_2}) {
        page->Random().Shuffle(*rank);
        for (GoalType type : *rank) {
            if (type != GoalType::Blinds && type != GoalType::Jigsaw) {
                const GoalItem* item = game->Goal->GetGoalItem(type);
                if (!item || item->IsCompleted()) {
                    continue;
                }
            }
            auto points = GetTargetPointsForGoalType(type);
            if (!points.empty()) {
                return points;
            }
        }
    }
    ClearTiers();
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (TileCover* hay = page->GetTopCover(row, col)) {
                if (hay->GetMatchingCoverQueue().CheckMatchingValid()) {
                    _targetPoints_1.push_back(hay->TilePos);
                }
                continue;
            }
            if (auto scarf = page->GetScarfData(row, col)) {
                if (scarf->MatchStatus == MatchStatus::None) {
                    _targetPoints_1.emplace_back(row, col);
                }
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (!element || element->IsEmpty() || !IsUsable(*element)) {
                continue;
            }
            if (CheckTargetIsBarrier(*element)) {
                AddTargetPoint(_targetPoints_2, row, col, *element);
            } else if (element->ElementType() == ElementType::Juicer) {
                _targetPoints_1.push_back(element->TilePos());
            } else if (element->IsLocked()) {
                AddTargetPoint(_targetPoints_2, row, col, *element);
            } else if (IsPieceOrSpecial(*element) && !element->IsEffectRainbow()) {
                _targetPoints_3.push_back(element->TilePos());
            }
        }
    }
    return Best();
}

std::vector<TilePos> SingleEffectTarget::GetTargetPointsForGoalType(GoalType goalType) {
    ClearTiers();
    auto page = _tilePage.lock();
    if (!page) {
        return {};
    }
    ElementColor goalColor = Goal::GetNormalGoalColor(goalType);
    auto kind = kKindGoals.find(goalType);
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (goalType == GoalType::Scarf) {
                if (auto scarf = page->GetScarfData(row, col); scarf && scarf->MatchStatus == MatchStatus::None) {
                    _targetPoints_1.emplace_back(row, col);
                }
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (!element || element->IsEmpty() || !IsUsable(*element)) {
                continue;
            }
            ElementType type = element->ElementType();
            if (goalColor != ElementColor::None) {
                if (element->IsNormal() && Goal::GetGoalType(element.get()) == goalType) {
                    (element->IsLocked() ? _targetPoints_1 : _targetPoints_2).push_back(element->TilePos());
                } else if (type == ElementType::CrystalBall && element->ElementColor() == goalColor) {
                    _targetPoints_3.push_back(element->TilePos());
                }
            } else if (kind != kKindGoals.end()) {
                if (type == kind->second) {
                    AddTargetPoint(_targetPoints_1, row, col, *element);
                }
            } else if (goalType == GoalType::Cookie && type == ElementType::Cookie) {
                (element->IsLocked() ? _targetPoints_1 : _targetPoints_2).push_back(element->TilePos());
            } else if (goalType == GoalType::Candle && type == ElementType::Candle &&
                       element->ElementLevel() == ElementLevel::Lv1) {
                _targetPoints_1.push_back(element->TilePos());
            }
        }
    }
    return Best();
}

std::vector<TilePos> SingleEffectTarget::GetTargetPoints2() {
    auto page = _tilePage.lock();
    if (!page) {
        return {};
    }
    for (int row = page->CurrentRowBegin(); row <= page->CurrentRowEnd(); ++row) {
        for (int col = page->CurrentColBegin(); col <= page->CurrentColEnd(); ++col) {
            if (CheckTileForbid(row, col)) {
                continue;
            }
            if (TileCover* hay = page->GetTopCover(row, col)) {
                _targetPoints_1.push_back(hay->TilePos);
                continue;
            }
            if (page->GetScarfData(row, col)) {
                _targetPoints_1.emplace_back(row, col);
                continue;
            }
            ElementDataPtr element = page->GetElementAt(row, col);
            if (element && !element->IsEmpty() && (CheckTargetIsBarrier(*element) || element->IsLocked())) {
                AddTargetPoint(_targetPoints_1, row, col, *element);
            } else {
                _targetPoints_2.emplace_back(row, col);
            }
        }
    }
    return Best();
}

}  // namespace lb
