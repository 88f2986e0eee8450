/*
 * Holds the hit rules of coloured boxes, skirts and jars, the set-up of glasses, and the movement
 * of yoyos and path-step elements along listed points. The hit rules ask HittingColor which colour
 * a neighbour brings; for a skirt, SetMatchColor records a colour and ClearColor later spends it.
 * Point lists work as queues: the front is the current point, index 1 is the next, and finishing a
 * move drops the front.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"

namespace lb {

namespace {

// The colour a hit carries: a rainbow's chosen colour, otherwise the colour of a matchable piece.
std::optional<ElementColor> HittingColor(const ElementData* other) {
    // Asked first because a rainbow's colour comes from its match record, not from its own colour
    // field. The pointer must not be null here.
    if (other->IsEffectRainbow()) {
        if (!other->MatchInfo()) {
            return std::nullopt;
        }
        return other->MatchInfo()->ExplodeColor;
    }
    if (!other->IsMatchable()) {
        return std::nullopt;
    }
    return other->ElementColor();
}

}  // namespace

bool ElementColoredBox::IsNearByClearable(const ElementData* other) const {
    if (!IsStandardNearByClearable(other)) {
        return false;
    }
    auto color = HittingColor(other);
    return color && *color == ElementColor();
}

ElementGlass::ElementGlass(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) {
    SetElementType(lb::ElementType::Glass);
    SetSize(2, 2);
    MaxLevel = ElementLevel();
}

bool ElementGlass::IsLevelValid(lb::ElementLevel level) {
    return std::find(std::begin(GLASS_LEVELS), std::end(GLASS_LEVELS), level) != std::end(GLASS_LEVELS);
}

ElementSkirt::ElementSkirt(ElementCfgPtr cfg) : FixedElement(cfg) {
    SetElementType(lb::ElementType::Skirt);
    SetSize(2, 2);
    // Set to four whatever the configuration holds. Each skirt taken lowers it by one, so it
    // reaches None after four.
    SetElementLevel(lb::ElementLevel::Lv4);
    if (cfg && cfg->SkirtColors()) {
        _colors = *cfg->SkirtColors();
    }
}

ElementSkirt::ElementSkirt(const ElementData& other) : FixedElement(other) {
    // Any element can be the source, but only a skirt has colours to hand over; from another kind
    // the list stays empty.
    if (auto* skirt = dynamic_cast<const ElementSkirt*>(&other)) {
        _colors = skirt->_colors;
        _matchColor = skirt->_matchColor;
    }
}

void ElementSkirt::SetMatchColor(lb::ElementColor color) {
    // The first colour recorded since the last ClearColor wins; later ones are ignored.
    if (_matchColor == lb::ElementColor::None) {
        _matchColor = color;
    }
}

int ElementSkirt::ClearColor() {
    lb::ElementColor color = _matchColor;
    // The recorded colour is always consumed, so a hit that takes no skirt never blocks the next one.
    _matchColor = lb::ElementColor::None;
    if (color == lb::ElementColor::None || _colors.empty()) {
        return -1;
    }
    // Random takes the first skirt left. With Red, Blue, Green and Yellow at level 4, Blue gives
    // index 1, leaves Red, Green and Yellow, and lowers the level to 3.
    auto it = color == lb::ElementColor::Random ? _colors.begin() : std::find(_colors.begin(), _colors.end(), color);
    if (it == _colors.end()) {
        return -1;
    }
    // Worked out before the erase, which invalidates the iterator, so the index counts the skirts
    // as they stood before the removal.
    int index = static_cast<int>(it - _colors.begin());
    _colors.erase(it);
    SetElementLevel(static_cast<lb::ElementLevel>(std::max(0, static_cast<int>(ElementLevel()) - 1)));
    return index;
}

bool ElementSkirt::IsNearByClearable(const ElementData* other) const {
    if (!IsStandardNearByClearable(other)) {
        return false;
    }
    auto color = HittingColor(other);
    return color && std::find(_colors.begin(), _colors.end(), *color) != _colors.end();
}

bool ElementJar::IsNearByClearable(const ElementData* other) const {
    if (!other || !other->CanClearNearBy() || IsCovered() || IsLocked()) {
        return false;
    }
    lb::MatchType type = other->MatchInfo() ? other->MatchInfo()->MatchType : lb::MatchType::None;
    if (type != lb::MatchType::Normal && type != lb::MatchType::SuperEffect) {
        return false;
    }
    // A jar without a colour takes the hit whatever colour it brings, even when HittingColor would
    // give none.
    if (IsColourless()) {
        return true;
    }
    auto color = HittingColor(other);
    return color && *color == ElementColor();
}

ElementYoYo::ElementYoYo(ElementCfgPtr cfg) : FixedElement(cfg) {
    if (cfg && cfg->YoYoTurningPoints()) {
        _turningPoints = *cfg->YoYoTurningPoints();
    }
    StartAtFirstPoint();
}

ElementYoYo::ElementYoYo(const ElementData& other) : FixedElement(other) {
    if (auto* yoyo = dynamic_cast<const ElementYoYo*>(&other)) {
        // Progress is copied as it stands; a call to StartAtFirstPoint would refill the counts
        // instead.
        _turningPoints = yoyo->_turningPoints;
        _collectCount = yoyo->_collectCount;
        _displayCount = yoyo->_displayCount;
        _yoyoDirection = yoyo->_yoyoDirection;
    }
}

void ElementYoYo::StartAtFirstPoint() {
    if (_turningPoints.empty()) {
        return;
    }
    _collectCount = _displayCount = _turningPoints.front().Count;
    UpdateYoyoDirection();
}

void ElementYoYo::UpdateYoyoDirection() {
    // At the last point there is no next leg, so the previous direction stays.
    if (_turningPoints.size() >= 2) {
        _yoyoDirection = TileConvert::GetDirection(&_turningPoints[0], &_turningPoints[1]);
    }
    if (_yoyoDirection == TileDirection::None) {
        Diagnostics::Log(LogLevel::Error, "UpdateYoyoDirection Error");
    }
}

std::optional<TilePos> ElementYoYo::GetNextTargetPoint() const {
    if (_turningPoints.size() < 2) {
        return std::nullopt;
    }
    return lb::TilePos(_turningPoints[1].Row, _turningPoints[1].Col);
}

std::vector<TilePos> ElementYoYo::GetMovePoints() const {
    auto target = GetNextTargetPoint();
    if (!target || _yoyoDirection == TileDirection::None) {
        return {};
    }
    int dr = target->Row - Row();
    int dc = target->Col - Col();
    // Gives -1, 0 or 1. From row 2, column 3 to row 2, column 6 the steps are 0 and 1 and the
    // count is 3, so the points are columns 4, 5 and 6 of row 2: the start is left out, the target
    // included.
    int stepRow = (dr > 0) - (dr < 0);
    int stepCol = (dc > 0) - (dc < 0);
    int count = std::max(std::abs(dr), std::abs(dc));
    std::vector<lb::TilePos> points;
    for (int i = 1; i <= count; ++i) {
        points.emplace_back(Row() + stepRow * i, Col() + stepCol * i);
    }
    return points;
}

void ElementYoYo::DidMoveFinished() {
    if (_turningPoints.empty()) {
        return;
    }
    // Drops the point just left, so that the target becomes the front and its Count is loaded.
    // Once the last point is dropped, the counts keep their values.
    _turningPoints.erase(_turningPoints.begin());
    StartAtFirstPoint();
}

void PathStepElement::MoveOneStep() {
    _moveSteps -= 1;
    if (!_targetPoints.empty()) {
        _targetPoints.erase(_targetPoints.begin());
    }
}

std::optional<TilePos> PathStepElement::NextTargetPoint() const {
    // A single remaining point is the current one, so there is no next point to give.
    if (_targetPoints.size() < 2) {
        return std::nullopt;
    }
    return _targetPoints[1];
}

}  // namespace lb
