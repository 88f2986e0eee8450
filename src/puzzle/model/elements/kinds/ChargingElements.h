#pragma once
// Obstacles that charge, fire or collect: fire trucks, plasma balls, glasses, toasters, refrigerators,
// wardrobes and snowmen.

#include <algorithm>
#include <vector>

#include "puzzle/model/elements/kinds/LayeredElements.h"

namespace lb {

class ElementFireTruck : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    bool IsPermanent() const override { return true; }
    // Charged by one hit, fires on the next.
    bool IsReady = false;
};

class ElementPlasma : public FixedNearByElement {
  public:
    static constexpr int kFireCharge = 2;
    using FixedNearByElement::FixedNearByElement;
    bool IsPermanent() const override { return true; }
    // Charges taken so far; the hit after the second fires the ball.
    int ProgressIndex = 0;
};

// A 2 by 2 glass of 4, 6 or 8 hits.
class ElementGlass : public FixedNearByElement {
  public:
    explicit ElementGlass(ElementCfgPtr cfg);
    ElementGlass(const ElementData& other) : FixedNearByElement(other), MaxLevel(other.ElementLevel()) {
        SetSize(2, 2);
    }

    static constexpr lb::ElementLevel GLASS_LEVELS[] = {lb::ElementLevel::Lv4, lb::ElementLevel::Lv6,
                                                        lb::ElementLevel::Lv8};
    static bool IsLevelValid(lb::ElementLevel level);
    lb::ElementLevel MaxLevel = lb::ElementLevel::Lv4;
};

class ElementToaster : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
    bool IsPermanent() const override { return true; }
    bool IsNearByClearable(const ElementData* other) const override {
        return !Finished && IsStandardNearByClearable(other);
    }
    bool Finished = false;
};

class ElementRefrigerator : public FixedNearByElement {
  public:
    explicit ElementRefrigerator(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) { SetSize(2, 2); }
    ElementRefrigerator(const ElementData& other) : FixedNearByElement(other) { SetSize(2, 2); }
    static constexpr int kSodaCount = 9;
    bool IsClearDoor = false;
    int Sodas = kSodaCount;
    // Hands out up to `count` sodas and gives how many left.
    int CollectSoda(int count) {
        int taken = std::min(std::max(count, 0), Sodas);
        Sodas -= taken;
        return taken;
    }
    bool IsClearAllSoda() const { return Sodas <= 0; }
};

// A wardrobe of four skirts; a match of a skirt's colour takes that skirt.
class ElementSkirt : public FixedElement {
  public:
    explicit ElementSkirt(ElementCfgPtr cfg);
    ElementSkirt(const ElementData& other);

    const std::vector<lb::ElementColor>& Colors() const { return _colors; }
    lb::ElementColor MatchColor() const { return _matchColor; }
    void SetMatchColor(lb::ElementColor color);
    // Consumes the recorded colour (always) and gives the index of the skirt that leaves, or -1.
    int ClearColor();
    bool IsCompleted() const { return ElementLevel() == lb::ElementLevel::None; }
    bool IsNearByClearable(const ElementData* other) const override;

  private:
    std::vector<lb::ElementColor> _colors;
    lb::ElementColor _matchColor = lb::ElementColor::None;
};

class ElementSnowman : public FixedNearByElement {
  public:
    using FixedNearByElement::FixedNearByElement;
};

}  // namespace lb
