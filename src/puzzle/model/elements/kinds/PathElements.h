#pragma once
// Kinds that travel or hold others: yo-yos, kites, clouds, rainbow chains, cat houses, rabbit boxes,
// jam jars and jigsaw boxes.

#include <optional>
#include <vector>

#include "puzzle/model/elements/kinds/LayeredElements.h"
#include "puzzle/model/page/ConveyorCfg.h"

namespace lb {

// Collects pieces of its colour, then flies to its next turning point.
class ElementYoYo : public FixedElement {
  public:
    explicit ElementYoYo(ElementCfgPtr cfg);
    ElementYoYo(const ElementData& other);

    const std::vector<TurningPoint>& TurningPoints() const { return _turningPoints; }
    int CollectCount() const { return _collectCount; }
    int DisplayCount() const { return _displayCount; }
    TileDirection YoYoDirection() const { return _yoyoDirection; }

    bool IsClearable() const override { return false; }

    void UpdateYoyoDirection();
    std::optional<lb::TilePos> GetNextTargetPoint() const;
    std::vector<lb::TilePos> GetMovePoints() const;
    void Collect(int count) { _collectCount = std::max(0, _collectCount - count); }
    void DidCollect(int count) { _displayCount = std::max(0, _displayCount - count); }
    void DidMoveFinished();

  private:
    void StartAtFirstPoint();

    std::vector<TurningPoint> _turningPoints;
    int _collectCount = -1;
    int _displayCount = -1;
    TileDirection _yoyoDirection = TileDirection::None;
};

// Steps along its configured path, one step per hit.
class PathStepElement : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;

    int MoveSteps() const { return _moveSteps; }
    void AddMoveSteps(int steps) { _moveSteps += steps; }
    void MoveOneStep();
    std::optional<lb::TilePos> NextTargetPoint() const;

  protected:
    int _moveSteps = 0;
};

class ElementKite : public PathStepElement {
  public:
    using PathStepElement::PathStepElement;
};

class ElementClouds : public PathStepElement {
  public:
    using PathStepElement::PathStepElement;
    void ClearMoveSteps() { _moveSteps = 0; }
};

class ElementRainbows : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool IsClearable() const override { return false; }
};

class ElementCatHouse : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    bool CanSpreadTileCover(TileCoverType type) const override { return type != TileCoverType::Jam; }
};

class ElementRabbits : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
};

class ElementJamJar : public NearByElement {
  public:
    using NearByElement::NearByElement;
};

class ElementJigsaw : public NearByElement {
  public:
    using NearByElement::NearByElement;
};

}  // namespace lb
