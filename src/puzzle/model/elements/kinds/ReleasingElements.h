/*
 * Specialises the shared element bases: constructors fix type, level, colour or footprint,
 * overrides decide which elements may be targeted, and public fields hold the progress of the
 * hits. No method here advances those counters, so the code that plays the hits has to keep them
 * in range. Some kinds also derive a target-point id, Key() * 10 plus a small index, and hand it
 * out through GetTargetPointCfgID.
 */
#pragma once
// Kinds that put new elements onto drop cells: crystal balls, pinatas, candies, juicers, pokers,
// cake boxes, cake rolls, cakes, safes and gold bullions.

#include "puzzle/model/elements/kinds/LayeredElements.h"

namespace lb {

class ElementCrystalBall : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    // Turns another element into a ball: the base takes over the other's data first, then type and
    // colour are overwritten. ProgressIndex starts at 0 whatever the other was.
    ElementCrystalBall(lb::ElementColor color, const ElementData& other) : FixedNearByElement(other) {
        SetElementType(lb::ElementType::CrystalBall);
        SetElementColor(color);
    }
    bool IsPermanent() const override { return true; }
    static constexpr int kBurstCharge = 2;
    // Charges taken; the hit after the second bursts the ball.
    int ProgressIndex = 0;
    // Pieces of the ball's own colour are not replaced by it.
    bool IsTargetElementValid(const ElementData* element) const override {
        // The null and empty tests must stay ahead of the colour test: they keep ElementColor()
        // from being called through a null pointer and let an empty cell pass without comparing
        // colours.
        return IsStandardTargetElementValid(element) &&
               (!element || element->IsEmpty() || element->ElementColor() != ElementColor());
    }
};

class ElementPinata : public LevelledElement<NearByElement, lb::ElementType::Pinata> {
  public:
    using LevelledElement::LevelledElement;
    // No colour test here, unlike the crystal ball: the standard check alone decides.
    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element);
    }
    int GetDefaultTargetPointCfgID() const override { return 0; }
};

class ElementCandy : public NearByElement {
  public:
    explicit ElementCandy(ElementCfgPtr cfg) : NearByElement(std::move(cfg)) { Normalise(); }
    ElementCandy(const ElementData& other) : NearByElement(other) { Normalise(); }
    ElementCandy(int row, int col) : NearByElement(row, col) { Normalise(); }

  private:
    // Runs in the constructor body, after the base has taken its values from the config or the
    // other element, so a candy gets the Random colour whatever the source had.
    void Normalise() {
        SetElementType(lb::ElementType::Candy);
        SetElementColor(lb::ElementColor::Random);
    }
};

class ElementJuicer : public FixedNearByElement {
  public:
    explicit ElementJuicer(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) { SetSize(1, 2); }
    ElementJuicer(const ElementData& other) : FixedNearByElement(other) { SetSize(1, 2); }
    ElementJuicer(lb::ElementLevel level, const ElementData& other) : FixedNearByElement(other) {
        SetElementType(lb::ElementType::Juicer);
        SetElementLevel(level);
    }

    int TargetPointIdx = 1;
    // Charge starts at 1, so three hits fill the juicer: to 2, to 3, then to 4.
    static constexpr int kFullCharge = 4;
    // 1 when placed, one more per hit; full at 4.
    int Charge = 1;

    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element);
    }
    // Key 57 with index 1 gives 571, with index 2 gives 572. The index has to stay between 0 and
    // 9: index 10 would give 580, the id of key 58 with index 0.
    int GetTargetPointCfgID() const override { return Key() * 10 + TargetPointIdx; }
    int GetDefaultTargetPointCfgID() const override { return 0; }
};

class ElementPoker : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element);
    }
    int GetDefaultTargetPointCfgID() const override { return 0; }
    // Gives -1 when the element has no config to read the generator from.
    int GeneratorCfgID() const { return ElementCfg() ? ElementCfg()->GeneratorCfgID : -1; }
};

class ElementCakeBox : public FixedNearByElement {
  public:
    explicit ElementCakeBox(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) { Setup(); }
    ElementCakeBox(const ElementData& other) : FixedNearByElement(other) { Setup(); }

    int TargetPointID = 0;
    int RollTargetPointID = 0;

    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element);
    }
    int GetTargetPointCfgID() const override { return TargetPointID; }
    int GetDefaultTargetPointCfgID() const override { return 0; }

  private:
    // Both ids are fixed at construction: key 57 gives 572 for the box and 573 for the roll. Being
    // stored, they do not follow a later change of the key, unlike the juicer's id, which is
    // computed on each call.
    void Setup() {
        SetElementType(lb::ElementType::CakeBox);
        SetSize(2, 2);
        TargetPointID = Key() * 10 + 2;
        RollTargetPointID = Key() * 10 + 3;
    }
};

class ElementCakeRoll : public FixedNearByElement {
  public:
    ElementCakeRoll(int row, int col) : FixedNearByElement(row, col) {
        SetElementType(lb::ElementType::CakeRoll);
        SetElementLevel(lb::ElementLevel::Lv2);
        SetSize(1, 2);
    }
    ElementCakeRoll(const ElementData& other) : FixedNearByElement(other) {}

    // No constructor sets this, so it stays 0 until outside code assigns it.
    int TargetPointID = 0;

    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element);
    }
    int GetTargetPointCfgID() const override { return TargetPointID; }
    int GetDefaultTargetPointCfgID() const override { return 1; }
};

class ElementCake : public FixedNearByElement {
  public:
    ElementCake(int row, int col) : FixedNearByElement(row, col) {
        SetElementType(lb::ElementType::Cake);
        SetElementLevel(lb::ElementLevel::Lv1);
    }
    ElementCake(const ElementData& other) : FixedNearByElement(other) {}
};

class ElementSafe : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool Finished = false;
    static constexpr int kClosedProgress = 3;
    // Hits left before it opens: 3, 2, 1; the hit at 1 opens it.
    int Progress = kClosedProgress;

    // Finished is tested first, so a finished safe refuses hits from neighbours whatever the
    // standard rule says.
    bool IsNearByClearable(const ElementData* other) const override {
        return !Finished && IsStandardNearByClearable(other);
    }
    bool IsPermanent() const override { return true; }
    bool IsTargetElementValid(const ElementData* element) const override {
        return IsStandardTargetElementValid(element) &&
               (!element || element->IsEmpty() || element->ElementColor() != ElementColor());
    }
    int GetDefaultTargetPointCfgID() const override { return 0; }
};

// The first hit cracks it, the second collects it.
class ElementBullion : public NearByElement {
  public:
    ElementBullion(int row, int col) : NearByElement(row, col) {
        SetElementType(lb::ElementType::Bullion);
        SetElementLevel(lb::ElementLevel::Lv2);
    }
    ElementBullion(const ElementData& other) : NearByElement(other) {}
};

}  // namespace lb
