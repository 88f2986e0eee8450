#pragma once
// Coloured pieces that form matches, the specials that long or shaped matches make, and logs.

#include "puzzle/model/elements/ElementData.h"

namespace lb {

class ElementNormal : public ElementData {
  public:
    explicit ElementNormal(ElementCfgPtr cfg) : ElementData(std::move(cfg)) {}
    ElementNormal(const ElementData& other) : ElementData(other) {}
    ElementNormal(int row, int col, lb::ElementColor color = lb::ElementColor::Random) : ElementData(row, col) {
        SetElementType(lb::ElementType::Normal);
        SetElementColor(color);
    }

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

class ElementEffect : public ElementData {
  public:
    explicit ElementEffect(ElementCfgPtr cfg) : ElementData(std::move(cfg)) {}
    ElementEffect(const ElementData& other) : ElementData(other) {}
    // A piece turning into a special keeps its cell and record, with the special's type.
    ElementEffect(lb::EffectType effect, const ElementData& source) : ElementData(source) {
        SetElementType(lb::ElementType::Effect);
        SetEffectType(effect);
        SetElementColor(lb::ElementColor::Random);
    }
    ElementEffect(int row, int col, lb::EffectType effect) : ElementData(row, col) {
        SetElementType(lb::ElementType::Effect);
        SetEffectType(effect);
    }

    bool IsMatchableByTaps() const override { return !IsLocked() && !IsCovered() && !IsEffectRainbow(); }
    bool CanClearNearBy() const override { return IsEffectRainbow() && !ClearAll && !IsLocked() && !IsCovered(); }
    bool CanSpreadCarpet() const override { return CanSpreadCarpetWithLock(); }
};

// The piece of the broken-room match game: logs match each other whatever their colour.
class ElementBrokenRoomLog : public ElementData {
  public:
    using ElementData::ElementData;

    bool IsMatchable() const override { return !IsCovered() && IsMoveable(); }
    bool IsMatch(const ElementData* other) const override {
        return other && other->ElementType() == lb::ElementType::BrokenRoomLog;
    }
};

}  // namespace lb
