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

    // Met by the other cloud of its chain and counted: it only waits to leave with it.
    bool IsCollecting = false;
};

// One cell of the track between two clouds.
class ElementRainbows : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool IsClearable() const override { return false; }

    std::optional<lb::TilePos> LastPos;
    std::optional<lb::TilePos> NextPos;
    void SetLinkedPos(const lb::TilePos* last, const lb::TilePos* next) {
        if (last && next) {
            LastPos = *last;
            NextPos = *next;
        }
    }
};

// A chest of one to four levels that may hold a cat. The hide state says whether the cat is out (Hided);
// a hit on a house with its cat out makes the cat jump to a closed neighbour when it can.
class ElementCatHouse : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    bool CanSpreadTileCover(TileCoverType type) const override { return type != TileCoverType::Jam; }

    bool IsCatOut() const { return HideType() != lb::HideType::None; }
    // The plan of the hit being played: this house's cat jumps away, a cat jumps onto it (after the delay).
    bool WillHide = false;
    bool WillShow = false;
    float WillShowDelay = 0.0f;
    void ResetPlan() {
        WillHide = WillShow = false;
        WillShowDelay = 0.0f;
    }
};

// A 2 by 2 box of four rabbits: each hit catches one, a move without a hit lets one go.
class ElementRabbits : public FixedNearByElement {
  public:
    static constexpr int MAX_PROGRESS = 4;

    explicit ElementRabbits(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) {
        SetElementType(lb::ElementType::Rabbits);
        SetSize(2, 2);
    }
    ElementRabbits(const ElementData& other) : FixedNearByElement(other) {
        if (auto* rabbits = dynamic_cast<const ElementRabbits*>(&other)) {
            _progress = rabbits->_progress;
            DidExplode = rabbits->DidExplode;
        }
    }

    int Progress() const { return _progress; }
    bool IsCompleted() const { return _progress == MAX_PROGRESS; }
    void Increase() {
        if (_progress < MAX_PROGRESS) {
            ++_progress;
        }
    }
    void Decrease() {
        if (_progress > 0) {
            --_progress;
        }
    }
    bool DidExplode = false;

  private:
    int _progress = 0;
};

class ElementJamJar : public NearByElement {
  public:
    using NearByElement::NearByElement;
};

class ElementJigsaw : public NearByElement {
  public:
    using NearByElement::NearByElement;
    ElementJigsaw(lb::ElementLevel level, const ElementData& other) : NearByElement(other) {
        SetElementType(lb::ElementType::Jigsaw);
        SetElementLevel(level);
    }
};

}  // namespace lb
