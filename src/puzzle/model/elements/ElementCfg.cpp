/*
 * Converts between an element's cell text and its fields, and keeps an element's linked cells and
 * path in order. The text has the form type#key=value#key=value: Parse changes the fields the text
 * names, and CreateCfgString writes those that differ from their defaults, so a new key needs a
 * branch in both. The base part is the record that live elements copy, and its assignment rebuilds
 * the full path from the stored corner points. Two more constructors skip the text and build a
 * configuration from an element type or a SpecialElementType.
 */
#include "puzzle/model/elements/ElementCfg.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"

namespace lb {

namespace {

constexpr int kMaxSize = BoardGeometry::kMaxCells;

std::string Num(int value) {
    return std::to_string(value);
}

}  // namespace

// ---- ElementBase ----

ElementBase::ElementBase(const ElementBase& other) {
    *this = other;
}

// Copies the record field by field, so a field added to the class must be added here too or copies
// lose it; the copy constructor relies on this as well.
ElementBase& ElementBase::operator=(const ElementBase& other) {
    // Without this check, self-assignment would clear the path lists below before reading them.
    if (this == &other) {
        return *this;
    }
    _tilePos = other._tilePos;
    _width = other._width;
    _height = other._height;
    _elementType = other._elementType;
    _elementColor = other._elementColor;
    _elementLevel = other._elementLevel;
    _effectType = other._effectType;
    _lockType = other._lockType;
    _lockLevel = other._lockLevel;
    _direction = other._direction;
    _hideType = other._hideType;
    _linkedPoints = other._linkedPoints;
    // The corner points are replayed through AddTargetPoint, which refills both lists together, so
    // the copy's full path is derived again from its corners.
    _targetPointsCfg.clear();
    _targetPoints.clear();
    for (const auto& point : other._targetPointsCfg) {
        AddTargetPoint(point.Row, point.Col);
    }
    return *this;
}

// The anchor is the cell with the lowest row and column. At anchor (3,4) with width 2 and height
// 2, the order is (3,4), (4,4), (3,5), (4,5).
std::vector<int> ElementBase::Keys() const {
    std::vector<int> keys;
    for (int c = 0; c < _width; ++c) {
        for (int r = 0; r < _height; ++r) {
            keys.push_back(lb::TilePos::GetKey(Row() + r, Col() + c));
        }
    }
    return keys;
}

// Walks the cells in the same order as Keys, so equal indexes in the two results name the same
// cell.
std::vector<TilePos> ElementBase::Points() const {
    std::vector<lb::TilePos> points;
    for (int c = 0; c < _width; ++c) {
        for (int r = 0; r < _height; ++r) {
            points.emplace_back(Row() + r, Col() + c);
        }
    }
    return points;
}

// A locked element counts as occupied even when its type is None, because the lock itself still
// stands on the cell. An Effect whose effect type is None counts as empty.
bool ElementBase::IsEmpty() const {
    if (IsLocked()) {
        return false;
    }
    return _elementType == lb::ElementType::None ||
           (_elementType == lb::ElementType::Effect && _effectType == lb::EffectType::None);
}

// Creates the list on first use and ignores a cell that is already linked, so repeated calls leave
// one entry.
void ElementBase::AddLinkedPoint(int row, int col) {
    if (!_linkedPoints) {
        _linkedPoints.emplace();
    }
    if (!ContainLinkedPoint(row, col)) {
        _linkedPoints->emplace_back(row, col);
    }
}

// A list that was never created gives false, the same as an empty one.
bool ElementBase::ContainLinkedPoint(int row, int col) const {
    return _linkedPoints && std::any_of(_linkedPoints->begin(), _linkedPoints->end(),
                                        [&](const lb::TilePos& p) { return p.IsEqual(row, col); });
}

// Removing the last cell leaves an empty list rather than no list, so LinkedPoints() then returns
// a non-null pointer to an empty vector.
void ElementBase::RemoveLinkedPoint(int row, int col) {
    if (!_linkedPoints) {
        return;
    }
    auto it = std::find_if(_linkedPoints->begin(), _linkedPoints->end(),
                           [&](const lb::TilePos& p) { return p.IsEqual(row, col); });
    if (it != _linkedPoints->end()) {
        _linkedPoints->erase(it);
    }
}

// Adds one corner and fills in the straight run leading to it. Corners (2,1), (2,4), (4,4) give
// the path (2,1), (2,2), (2,3), (2,4), (3,4), (4,4), with each corner listed once. A corner equal
// to the previous one adds no path cell, because the loop ends at once.
void ElementBase::AddTargetPoint(int row, int col) {
    _targetPointsCfg.emplace_back(row, col);
    if (_targetPointsCfg.size() == 1) {
        _targetPoints.emplace_back(row, col);
        return;
    }
    // The new corner is already at the back, so the previous one is second from the end. The
    // reference stays valid because only _targetPoints grows from here on.
    const lb::TilePos& prev = _targetPointsCfg[_targetPointsCfg.size() - 2];
    if (prev.Row == row) {
        int step = col > prev.Col ? 1 : -1;
        // The step comes before the append, so the previous corner, already in the path, is not
        // added again and the new corner is the last cell added.
        for (int c = prev.Col; c != col;) {
            c += step;
            _targetPoints.emplace_back(row, c);
        }
    } else if (prev.Col == col) {
        int step = row > prev.Row ? 1 : -1;
        for (int r = prev.Row; r != row;) {
            r += step;
            _targetPoints.emplace_back(r, col);
        }
    }
}

// Replaces the whole path. The argument must not be this element's own corner list, which is
// cleared before the loop reads it.
void ElementBase::AddTargetPoints(const std::vector<lb::TilePos>& points) {
    // A path needs a start and an end; with fewer than two points the existing path stays as it
    // was.
    if (points.size() < 2) {
        return;
    }
    _targetPointsCfg.clear();
    _targetPoints.clear();
    for (const auto& point : points) {
        AddTargetPoint(point.Row, point.Col);
    }
}

// ---- ElementCfg ----

ElementCfg::ElementCfg(std::string_view text, int row, int col) : ElementBase(row, col) {
    // The text is read first so that a capacity it gives wins; the default of 4 applies just to a
    // CrystalBall left below 1. Calling Parse directly does not add this default.
    Parse(text);
    if (_elementType == lb::ElementType::CrystalBall && _capacity < 1) {
        _capacity = kCrystalBallCapacity;
    }
}

// The anchor is (0,0) until Init places the element. Colour stays Random, as in a default record.
ElementCfg::ElementCfg(lb::ElementType type, lb::ElementLevel level) : ElementBase(0, 0) {
    _elementType = type;
    _elementLevel = level;
    TargetPointCfgID = 0;
    GeneratorCfgID = 0;
}

// Maps each SpecialElementType to a type plus whichever field carries its variant. The level is
// used by some kinds only: effects, Milkshake, jars and the default case ignore it and keep Lv1.
ElementCfg::ElementCfg(SpecialElementType type, lb::ElementLevel level, bool ringBoxFirst) : ElementBase(0, 0) {
    TargetPointCfgID = 0;
    GeneratorCfgID = 0;
    int value = static_cast<int>(type);
    switch (type) {
        case SpecialElementType::EffectSingle:
        case SpecialElementType::EffectRow:
        case SpecialElementType::EffectCol:
        case SpecialElementType::EffectBomb:
        case SpecialElementType::EffectRainbow:
            _elementType = lb::ElementType::Effect;
            // The number is carried over unchanged, so the five effect entries of
            // SpecialElementType must keep the same numbers as their EffectType counterparts.
            _effectType = static_cast<lb::EffectType>(value);
            break;
        case SpecialElementType::Milkshake:
            _elementType = lb::ElementType::Milkshake;
            break;
        case SpecialElementType::RingBox:
            _elementType = ringBoxFirst ? lb::ElementType::RingBox_1 : lb::ElementType::RingBox_2;
            _elementLevel = level;
            break;
        case SpecialElementType::Cookie:
            _elementType = lb::ElementType::Cookie;
            _elementLevel = level;
            break;
        case SpecialElementType::Jar_0:
            _elementType = lb::ElementType::Jar;
            // Set explicitly, because the record's default colour is Random and not None.
            _elementColor = lb::ElementColor::None;
            break;
        case SpecialElementType::Jar_1:
        case SpecialElementType::Jar_2:
        case SpecialElementType::Jar_3:
        case SpecialElementType::Jar_4:
        case SpecialElementType::Jar_5:
        case SpecialElementType::Jar_6:
            _elementType = lb::ElementType::Jar;
            // The colour is the distance from Jar_0, so an entry three above Jar_0 gets colour
            // number 3. Reordering the Jar entries or the colours would change which jar is built.
            _elementColor = static_cast<lb::ElementColor>(value - static_cast<int>(SpecialElementType::Jar_0));
            break;
        case SpecialElementType::CarpetRollCol:
            _elementType = lb::ElementType::CarpetRoll;
            // The column and row variants share one element type and differ in direction alone.
            _direction = TileDirection::Down;
            _elementLevel = level;
            break;
        case SpecialElementType::CarpetRollRow:
            _elementType = lb::ElementType::CarpetRoll;
            _direction = TileDirection::Right;
            _elementLevel = level;
            break;
        case SpecialElementType::Pinata:
            _elementType = lb::ElementType::Pinata;
            _elementLevel = level;
            break;
        case SpecialElementType::IceLock:
            _elementType = lb::ElementType::Normal;
            _lockType = lb::LockType::Ice;
            // The level counts layers of the lock here; the element beneath keeps level Lv1. A
            // level numbered 0 would leave IsLocked() false.
            _lockLevel = static_cast<int>(level);
            break;
        case SpecialElementType::Jigsaw:
            _elementType = lb::ElementType::Jigsaw;
            _elementLevel = level;
            break;
        case SpecialElementType::Coins:
            _elementType = lb::ElementType::Coins;
            _elementLevel = level;
            break;
        case SpecialElementType::Billiards:
            _elementType = lb::ElementType::Billiards;
            // For this kind the level argument is stored as the capacity, and the element level is
            // left alone.
            _capacity = static_cast<int>(level);
            break;
        case SpecialElementType::Chick:
            _elementType = lb::ElementType::Chick;
            _elementLevel = level;
            break;
        case SpecialElementType::Lollipop:
            _elementType = lb::ElementType::Lollipop;
            _elementLevel = level;
            break;
        case SpecialElementType::BrokenRoomLog:
            _elementType = lb::ElementType::BrokenRoomLog;
            _elementLevel = level;
            break;
        default:
            _elementType = lb::ElementType::Normal;
            break;
    }
}

namespace {

// Reads the list format that WriteCells produces, dropping cells outside the board, so the result
// may be shorter than the text or empty.
std::vector<TilePos> ReadCells(std::string_view value) {
    std::vector<TilePos> cells;
    for (const auto& part : CfgText::Split(value, "|")) {
        TilePos cell(part, "-");
        // Cells off the board would alias other cells' keys.
        if (BoardGeometry::IsCellInRange(cell.Row, cell.Col)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Writes row first, then column: cells (3,4) and (3,7) become 3-4|3-7.
std::string WriteCells(const std::vector<TilePos>& cells) {
    std::vector<std::string> parts;
    for (const auto& cell : cells) {
        parts.push_back(Num(cell.Row) + "-" + Num(cell.Col));
    }
    return CfgText::Join(parts, "|");
}

}  // namespace

// Fields the text doesn't name keep their current values, and when a key appears twice the later
// one generally wins. For example, 5#1=2#7=3=1 gives type 5, width 2 and lock type 3 at level 1,
// provided those numbers are defined. Unknown keys are skipped.
void ElementCfg::Parse(std::string_view text) {
    // Empty text means all defaults; it is also what CreateCfgString returns for a configuration
    // with nothing to write.
    if (text.empty()) {
        return;
    }
    auto items = CfgText::Split(text, "#");
    int type = CfgText::IntValue(items[0], 0);
    // An undefined number leaves the field as it was, so the cast never yields a type the enum
    // lacks. The colour, effect, level, lock and direction branches follow the same rule.
    if (IsDefinedElementType(type)) {
        _elementType = static_cast<lb::ElementType>(type);
    }
    for (size_t i = 1; i < items.size(); ++i) {
        auto kv = CfgText::Split(items[i], "=");
        // An item without a value is skipped and the rest are still read.
        if (kv.size() < 2) {
            continue;
        }
        const std::string& key = kv[0];
        const std::string& value = kv[1];
        if (key == CfgKeyWidth) {
            // A size below 1 covers no cell; one beyond the board loops over cells that cannot exist.
            _width = std::clamp(CfgText::IntValue(value, 1), 1, kMaxSize);
        } else if (key == CfgKeyHeight) {
            _height = std::clamp(CfgText::IntValue(value, 1), 1, kMaxSize);
        } else if (key == CfgKeyColor) {
            int color = CfgText::IntValue(value, 0);
            if (IsDefinedElementColor(color)) {
                _elementColor = static_cast<lb::ElementColor>(color);
            }
        } else if (key == CfgKeyEffectType) {
            int effect = CfgText::IntValue(value, 0);
            if (IsDefinedEffectType(effect)) {
                _effectType = static_cast<lb::EffectType>(effect);
            }
        } else if (key == CfgKeyLevel) {
            int level = CfgText::IntValue(value, 0);
            if (IsDefinedElementLevel(level)) {
                _elementLevel = static_cast<lb::ElementLevel>(level);
            }
        } else if (key == CfgKeyLock) {
            int lock = CfgText::IntValue(value, 0);
            if (IsDefinedLockType(lock)) {
                _lockType = static_cast<lb::LockType>(lock);
            }
            // The lock level is the third part of the item. When it is absent or undefined, the
            // level keeps its value, which is 0 in a new configuration, and the element then
            // counts as unlocked.
            if (_lockType != lb::LockType::None && kv.size() > 2) {
                int level = CfgText::IntValue(kv[2], 0);
                if (IsDefinedElementLevel(level)) {
                    _lockLevel = level;
                }
            }
        } else if (key == CfgKeyDirection) {
            int direction = CfgText::IntValue(value, 0);
            if (IsDefinedTileDirection(direction)) {
                _direction = static_cast<TileDirection>(direction);
            }
        } else if (key == CfgKeyTargetPointCfgID) {
            TargetPointCfgID = CfgText::IntValue(value, -1);
        } else if (key == CfgKeyCapacity) {
            _capacity = CfgText::IntValue(value, 0);
        } else if (key == CfgKeyHide) {
            _hideType = static_cast<lb::HideType>(CfgText::IntValue(value, 0));
        } else if (key == CfgKeyLinkedPoints) {
            _linkedPoints = ReadCells(value);
        } else if (key == CfgKeyTargetPoints) {
            // The range check runs first, so a list with fewer than two cells on the board leaves
            // the path unchanged.
            AddTargetPoints(ReadCells(value));
        } else if (key == CfgKeyGeneratorCfgID) {
            GeneratorCfgID = CfgText::IntValue(value, -1);
        } else if (key == CfgKeyYoYo) {
            if (!value.empty()) {
                auto parts = CfgText::Split(value, "|");
                if (!_yoyoTurningPoints) {
                    _yoyoTurningPoints = std::make_shared<std::vector<TurningPoint>>();
                }
                // The list is emptied in place, so configurations sharing it see the new stops
                // too.
                _yoyoTurningPoints->clear();
                for (const auto& part : parts) {
                    // Stops off the board would make flights of any length and alias other cells.
                    TurningPoint point(part);
                    if (BoardGeometry::IsCellInRange(point.Row, point.Col)) {
                        _yoyoTurningPoints->push_back(point);
                    }
                }
            }
        } else if (key == CfgKeyPencils) {
            if (!value.empty()) {
                auto parts = CfgText::Split(value, "|");
                if (!_skirtColors) {
                    _skirtColors = std::make_shared<std::vector<lb::ElementColor>>();
                }
                // As with the turning points, the refill happens in the shared list itself.
                _skirtColors->clear();
                for (const auto& part : parts) {
                    _skirtColors->push_back(static_cast<lb::ElementColor>(CfgText::IntValue(part, 0)));
                }
            }
        }
    }
}

// Writes a field only when it differs from its default, which keeps texts short and lets Parse
// restore it on a new configuration. The anchor is not part of the text; the caller supplies it
// when reading.
std::string ElementCfg::CreateCfgString() const {
    std::string out;
    // Normal is the default type, so its number is omitted and the text starts with # when
    // settings follow.
    if (_elementType != lb::ElementType::Normal) {
        out = Num(static_cast<int>(_elementType));
    }
    auto add = [&out](const char* key, const std::string& value) {
        out += "#";
        out += key;
        out += "=";
        out += value;
    };
    if (_width != 1) {
        add(CfgKeyWidth, Num(_width));
    }
    if (_height != 1) {
        add(CfgKeyHeight, Num(_height));
    }
    if (_elementColor != lb::ElementColor::Random) {
        add(CfgKeyColor, Num(static_cast<int>(_elementColor)));
    }
    // The effect type has meaning for the Effect type alone, so it is dropped for other kinds.
    if (_elementType == lb::ElementType::Effect && _effectType != lb::EffectType::None) {
        add(CfgKeyEffectType, Num(static_cast<int>(_effectType)));
    }
    if (_elementLevel != lb::ElementLevel::Lv1) {
        add(CfgKeyLevel, Num(static_cast<int>(_elementLevel)));
    }
    // Both halves must be set, the same test as IsLocked(). Lock type 3 at level 2 is written as
    // #7=3=2.
    if (_lockType != lb::LockType::None && _lockLevel != 0) {
        add(CfgKeyLock, Num(static_cast<int>(_lockType)) + "=" + Num(_lockLevel));
    }
    // DownRight is left out just as None is, so reading the text back gives None for either.
    if (_direction != TileDirection::None && _direction != TileDirection::DownRight) {
        add(CfgKeyDirection, Num(static_cast<int>(_direction)));
    }
    // Here -1 means no id, while 0 is a real id and is written.
    if (TargetPointCfgID >= 0) {
        add(CfgKeyTargetPointCfgID, Num(TargetPointCfgID));
    }
    if (_capacity > 0) {
        add(CfgKeyCapacity, Num(_capacity));
    }
    if (_hideType != lb::HideType::None) {
        add(CfgKeyHide, Num(static_cast<int>(_hideType)));
    }
    if (_linkedPoints && !_linkedPoints->empty()) {
        add(CfgKeyLinkedPoints, WriteCells(*_linkedPoints));
    }
    if (!_targetPointsCfg.empty()) {
        // The corners are written, not the full path; AddTargetPoint derives the rest on reading.
        add(CfgKeyTargetPoints, WriteCells(_targetPointsCfg));
    }
    if (GeneratorCfgID >= 0) {
        add(CfgKeyGeneratorCfgID, Num(GeneratorCfgID));
    }
    // Parse accepts these lists for any type, but they are written only for the type that owns
    // them.
    if (_elementType == lb::ElementType::YoYo && _yoyoTurningPoints) {
        std::vector<std::string> parts;
        for (const auto& point : *_yoyoTurningPoints) {
            parts.push_back(point.CreateCfgString());
        }
        std::string text = CfgText::Join(parts, "|");
        // An empty list gives empty text, and the key is then left out; Parse ignores an empty
        // value for this key anyway.
        if (!text.empty()) {
            add(CfgKeyYoYo, text);
        }
    }
    if (_elementType == lb::ElementType::Skirt && _skirtColors) {
        std::vector<std::string> parts;
        for (auto color : *_skirtColors) {
            parts.push_back(Num(static_cast<int>(color)));
        }
        std::string text = CfgText::Join(parts, "|");
        if (!text.empty()) {
            add(CfgKeyPencils, text);
        }
    }
    return out;
}

}  // namespace lb
