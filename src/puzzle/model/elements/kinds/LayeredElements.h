#pragma once
// Obstacles that lose one layer per hit: books, statues, ring boxes, coloured boxes, cookies, chicks,
// lollipops, hydrangeas, carpet rolls and candles.

#include "puzzle/model/elements/ElementData.h"

namespace lb {

// Neither falls nor can be swapped.
class FixedElement : public ElementData {
  public:
    using ElementData::ElementData;
    FixedElement(const ElementData& other) : ElementData(other) {}
    bool IsMoveable() const override { return false; }
    bool IsExchangeable() const override { return false; }
};

// A fixed obstacle hit by neighbouring line matches.
class FixedNearByElement : public FixedElement {
  public:
    using FixedElement::FixedElement;
    FixedNearByElement(const ElementData& other) : FixedElement(other) {}
    bool IsNearByClearable(const ElementData* other) const override { return IsStandardNearByClearable(other); }
};

// A falling obstacle hit by neighbouring line matches.
class NearByElement : public ElementData {
  public:
    using ElementData::ElementData;
    NearByElement(const ElementData& other) : ElementData(other) {}
    bool IsNearByClearable(const ElementData* other) const override { return IsStandardNearByClearable(other); }
};

// A kind that can also be made during play: a copy of another element, or a bare one at a cell,
// with this kind and the given level.
template <typename Base, lb::ElementType Kind>
class LevelledElement : public Base {
  public:
    using Base::Base;
    LevelledElement(const ElementData& other) : Base(other) {}
    LevelledElement(lb::ElementLevel level, const ElementData& other) : Base(other) {
        this->SetElementType(Kind);
        this->SetElementLevel(level);
    }
    LevelledElement(int row, int col, lb::ElementLevel level) : Base(row, col) {
        this->SetElementType(Kind);
        this->SetElementLevel(level);
    }
};

class ElementBook : public LevelledElement<FixedNearByElement, lb::ElementType::Book> {
  public:
    using LevelledElement::LevelledElement;
};

// Only blasts hit a statue.
class ElementStatue : public LevelledElement<FixedElement, lb::ElementType::Statue> {
  public:
    using LevelledElement::LevelledElement;
};

class ElementRingBox_1 : public LevelledElement<NearByElement, lb::ElementType::RingBox_1> {
  public:
    using LevelledElement::LevelledElement;
};

class ElementRingBox_2 : public LevelledElement<NearByElement, lb::ElementType::RingBox_2> {
  public:
    using LevelledElement::LevelledElement;
};

// Hit only by matches (or rainbows) of its own colour.
class ElementColoredBox : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool IsNearByClearable(const ElementData* other) const override;
    bool CanSpreadTileCover(TileCoverType type) const override { return type != TileCoverType::Jam; }
};

// Stops a line blast running through its cell.
class ElementCookie : public LevelledElement<NearByElement, lb::ElementType::Cookie> {
  public:
    using LevelledElement::LevelledElement;
    bool IsInterceptEffect() const override { return true; }
};

// Only blasts hit a chick.
class ElementChick : public LevelledElement<ElementData, lb::ElementType::Chick> {
  public:
    using LevelledElement::LevelledElement;
};

class ElementLollipop : public LevelledElement<NearByElement, lb::ElementType::Lollipop> {
  public:
    using LevelledElement::LevelledElement;
};

class ElementHydrangea : public FixedNearByElement {
  public:
    explicit ElementHydrangea(ElementCfgPtr cfg) : FixedNearByElement(std::move(cfg)) { SetSize(2, 2); }
    ElementHydrangea(const ElementData& other) : FixedNearByElement(other) { SetSize(2, 2); }
};

class ElementCarpetRoll : public NearByElement {
  public:
    using NearByElement::NearByElement;
};

// Only an unlit candle is lit by a neighbouring match.
class ElementCandle : public FixedElement {
  public:
    using FixedElement::FixedElement;
    bool IsNearByClearable(const ElementData* other) const override {
        return ElementLevel() == lb::ElementLevel::Lv1 && IsStandardNearByClearable(other);
    }
};

}  // namespace lb
