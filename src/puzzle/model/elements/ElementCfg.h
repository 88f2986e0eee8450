/*
 * Holds an element's settings in two layers. ElementBase is the plain record, with getters for
 * everyone and protected fields that the derived classes set; ElementCfg adds the text format,
 * capacity, ids and per-kind lists. A configuration is built from cell text or from a type, placed
 * by its row and column, and its base part is then copied into a live element. Corner points and
 * the full path are kept as a pair and should change only through the AddTargetPoint methods.
 */
#pragma once
// What the level file says about an element (the cell string), and the record shared with live elements.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/model/elements/ElementTypes.h"
#include "puzzle/model/page/ConveyorCfg.h"

namespace lb {

// Anchor cell, size, kind, colour, level, effect, lock, direction, hide flag, linked cells and path.
class ElementBase {
  public:
    ElementBase() = default;
    ElementBase(int row, int col) : _tilePos(row, col) {}
    // Hand-written along with the assignment, because the full path is rebuilt from its corners
    // instead of being copied.
    ElementBase(const ElementBase& other);
    ElementBase& operator=(const ElementBase& other);
    virtual ~ElementBase() = default;

    // Moves the anchor only; linked cells and path points are absolute board cells and do not
    // shift with it.
    void Init(int row, int col) { _tilePos = lb::TilePos(row, col); }

    // A method that shares its name with a type hides that type inside the class, which is why
    // types are written with lb:: here.
    const lb::TilePos& TilePos() const { return _tilePos; }
    int Row() const { return _tilePos.Row; }
    int Col() const { return _tilePos.Col; }
    int Key() const { return _tilePos.Key(); }
    // Cells covered, column by column.
    std::vector<int> Keys() const;
    std::vector<lb::TilePos> Points() const;

    int Width() const { return _width; }
    int Height() const { return _height; }
    lb::ElementType ElementType() const { return _elementType; }
    lb::ElementColor ElementColor() const { return _elementColor; }
    lb::ElementLevel ElementLevel() const { return _elementLevel; }
    lb::EffectType EffectType() const { return _effectType; }
    lb::LockType LockType() const { return _lockType; }
    int LockLevel() const { return _lockLevel; }
    TileDirection Direction() const { return _direction; }
    lb::HideType HideType() const { return _hideType; }
    // Null means no list was ever set. The pointer refers to this element's own storage, so it
    // must not outlive the element or its list.
    const std::vector<lb::TilePos>* LinkedPoints() const { return _linkedPoints ? &*_linkedPoints : nullptr; }
    const std::vector<lb::TilePos>& TargetPointsCfg() const { return _targetPointsCfg; }
    const std::vector<lb::TilePos>& TargetPoints() const { return _targetPoints; }

    bool IsSingleTile() const { return _width <= 1 && _height <= 1; }
    bool IsRandomColor() const { return _elementColor == lb::ElementColor::Random; }
    bool IsNormal() const { return _elementType == lb::ElementType::Normal; }
    bool IsEffect() const { return _elementType == lb::ElementType::Effect; }
    // Both parts count: a lock type whose level has dropped to 0 no longer locks.
    bool IsLocked() const { return _lockType != lb::LockType::None && _lockLevel != 0; }
    bool IsEmpty() const;

    void AddLinkedPoint(int row, int col);
    bool ContainLinkedPoint(int row, int col) const;
    void RemoveLinkedPoint(int row, int col);
    void AddTargetPoint(int row, int col);
    void AddTargetPoints(const std::vector<lb::TilePos>& points);

  protected:
    // Defaults here double as the values CreateCfgString omits, so changing one changes what
    // existing texts mean.
    lb::TilePos _tilePos;
    int _width = 1;
    int _height = 1;
    lb::ElementType _elementType = lb::ElementType::Normal;
    lb::ElementColor _elementColor = lb::ElementColor::Random;
    lb::ElementLevel _elementLevel = lb::ElementLevel::Lv1;
    lb::EffectType _effectType = lb::EffectType::None;
    lb::LockType _lockType = lb::LockType::None;
    int _lockLevel = 0;
    TileDirection _direction = TileDirection::None;
    lb::HideType _hideType = lb::HideType::None;
    std::optional<std::vector<lb::TilePos>> _linkedPoints;
    // Corner points as given by the level or the caller.
    std::vector<lb::TilePos> _targetPointsCfg;
    // The cells walked along the corners, derived by AddTargetPoint.
    std::vector<lb::TilePos> _targetPoints;
};

// Copies duplicate the base record, but share the two list pointers with the source.
class ElementCfg : public ElementBase {
  public:
    // These strings are the keys inside stored level text, so changing one makes Parse skip that
    // setting in existing levels.
    static constexpr const char* CfgKeyWidth = "1";
    static constexpr const char* CfgKeyHeight = "2";
    static constexpr const char* CfgKeyColor = "4";
    static constexpr const char* CfgKeyEffectType = "5";
    static constexpr const char* CfgKeyLevel = "6";
    static constexpr const char* CfgKeyLock = "7";
    static constexpr const char* CfgKeyDirection = "8";
    static constexpr const char* CfgKeyTargetPointCfgID = "9";
    static constexpr const char* CfgKeyCapacity = "10";
    static constexpr const char* CfgKeyHide = "11";
    static constexpr const char* CfgKeyLinkedPoints = "12";
    static constexpr const char* CfgKeyTargetPoints = "13";
    static constexpr const char* CfgKeyGeneratorCfgID = "14";
    static constexpr const char* CfgKeyYoYo = "a";
    static constexpr const char* CfgKeyPencils = "b";
    static constexpr int kCrystalBallCapacity = 4;

    ElementCfg(int row, int col) : ElementBase(row, col) {}
    ElementCfg(std::string_view text, int row, int col);
    ElementCfg(const ElementCfg& other) = default;
    // Copies everything first and then overrides the colour, leaving the source's colour
    // untouched.
    ElementCfg(const ElementCfg& other, lb::ElementColor color) : ElementCfg(other) { _elementColor = color; }
    // Keeps both ids at -1, so neither id is written to the text.
    ElementCfg(lb::ElementType type, lb::ElementColor color) : ElementBase(0, 0) {
        _elementType = type;
        _elementColor = color;
    }
    // Generator-made configurations carry ids 0, not -1.
    ElementCfg(lb::ElementType type, lb::ElementLevel level);
    ElementCfg(SpecialElementType type, lb::ElementLevel level, bool ringBoxFirst);

    // A value of -1 means none; CreateCfgString writes ids from 0 upwards.
    int TargetPointCfgID = -1;
    int GeneratorCfgID = -1;
    int Capacity() const { return _capacity; }
    void SetCapacity(int capacity) { _capacity = capacity; }
    // Shared with copies, as the level format's copies are.
    const std::shared_ptr<std::vector<lb::ElementColor>>& SkirtColors() const { return _skirtColors; }
    const std::shared_ptr<std::vector<TurningPoint>>& YoYoTurningPoints() const { return _yoyoTurningPoints; }
    // Replaces this configuration's pointer only; copies made earlier keep the old list.
    void SetSkirtColors(std::shared_ptr<std::vector<lb::ElementColor>> colors) { _skirtColors = std::move(colors); }
    void SetYoYoTurningPoints(std::shared_ptr<std::vector<TurningPoint>> points) {
        _yoyoTurningPoints = std::move(points);
    }

    void SetElementColor(lb::ElementColor color) { _elementColor = color; }

    void Parse(std::string_view text);
    std::string CreateCfgString() const;

    // Multiplying the cell key by ten leaves the last digit to tell apart ids on one cell: key 34
    // gives 342 here and 343 for the cake roll.
    int CakeBoxTargetPointID() const { return Key() * 10 + 2; }
    int CakeRollTargetPointID() const { return Key() * 10 + 3; }
    static constexpr int CakeBoxDefaultTargetPointID = 0;
    static constexpr int CakeRollDefaultTargetPointID = 1;
    // An index below 1 gives the id 0. The index must stay below 10: key 12 with index 11 would
    // give 131, the same as key 13 with index 1.
    int GetJuicerTargetPointID(int idx) const { return idx < 1 ? 0 : Key() * 10 + idx; }

  private:
    int _capacity = 0;
    // Null until Parse reads a non-empty value or a caller sets a list.
    std::shared_ptr<std::vector<lb::ElementColor>> _skirtColors;
    std::shared_ptr<std::vector<TurningPoint>> _yoyoTurningPoints;
};

using ElementCfgPtr = std::shared_ptr<ElementCfg>;

}  // namespace lb
