#pragma once
// Jars, linked buttons, billiards racks, coins, milkshakes and spools.

#include "puzzle/model/elements/kinds/LayeredElements.h"

namespace lb {

// Takes the colour of the first match beside it when it has none.
class ElementJar : public ElementData {
  public:
    using ElementData::ElementData;
    bool IsColourless() const {
        return ElementColor() == lb::ElementColor::None || ElementColor() == lb::ElementColor::Random;
    }
    bool IsNearByClearable(const ElementData* other) const override;
    // A colour a hit brought, taken on the jar's next hit.
    lb::ElementColor MatchingColor = lb::ElementColor::None;
};

class ElementButtons : public LevelledElement<FixedNearByElement, lb::ElementType::Buttons> {
  public:
    using LevelledElement::LevelledElement;
    // Cleared with its whole tied group once.
    bool DidClearAll = false;
    // The pending hit: a plain break, or the clear of the tied group.
    bool Breaking = false;
    bool ClearingLinked = false;
};

// Matches like a piece of its colour; gives up one ball per clear.
class ElementBilliards : public ElementData {
  public:
    explicit ElementBilliards(ElementCfgPtr cfg) : ElementData(cfg), Count(cfg ? cfg->Capacity() : 0) {}
    ElementBilliards(const ElementData& other) : ElementData(other), Count(other.Capacity()) {}
    ElementBilliards(int row, int col, lb::ElementColor color, int capacity) : ElementData(row, col), Count(capacity) {
        SetElementType(lb::ElementType::Billiards);
        SetElementColor(color);
    }

    int Count = 0;

    bool IsMatchable() const override {
        return !IsCovered() && ElementColor() != lb::ElementColor::None && ElementColor() != lb::ElementColor::Random;
    }
    bool IsMatch(const ElementData* other) const override {
        return other && other->IsMatchable() && IsMatch(other->ElementColor());
    }
    bool IsMatch(lb::ElementColor color) const override { return IsMatchable() && color == ElementColor(); }
    bool CanClearNearBy() const override { return !ClearAll && !IsLocked() && !IsCovered(); }
    bool CanSpreadCarpet() const override { return CanSpreadCarpetWithLock(); }
};

// Moves and swaps even when locked or covered.
class ElementCoins : public NearByElement {
  public:
    using NearByElement::NearByElement;
    bool IsMoveable() const override { return true; }
    bool IsExchangeable() const override { return true; }
};

// Only its lock can be hit; it leaves the board through an exit tile.
class ElementMilkshake : public ElementData {
  public:
    using ElementData::ElementData;
    ElementMilkshake(int row, int col) : ElementData(row, col) { SetElementType(lb::ElementType::Milkshake); }
    bool IsClearable() const override { return IsLocked() && !IsCovered(); }
    bool CanSpreadCarpet() const override { return true; }
};

// Inert: stays where the level puts it.
class ElementSpool : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool IsClearable() const override { return false; }
};

}  // namespace lb
