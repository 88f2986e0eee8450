/*
 * Describes a rectangle of blinds, the kind of piece it collects and how many. Parse and
 * CreateCfgString convert it from and to text, while the static methods and the sprite name
 * translate between board elements, collect types, colours and icons. A MinRow of -1 marks a
 * configuration without a rectangle, and the cell list and the text output both test for it. The
 * cell list is a cache that assignment discards.
 */
#include "puzzle/model/page/BlindsCfg.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/elements/ElementCfg.h"

namespace lb {

// Takes any two opposite corners: (5,2) and (3,7) give rows 3 to 5 and columns 2 to 7.
BlindsCfg::BlindsCfg(const TilePos& start, const TilePos& end)
    : MinRow(std::min(start.Row, end.Row)),
      MinCol(std::min(start.Col, end.Col)),
      MaxRow(std::max(start.Row, end.Row)),
      MaxCol(std::max(start.Col, end.Col)) {}

BlindsCfg::BlindsCfg(const BlindsCfg& other) {
    *this = other;
}

// Copies the configuration but not the cell map, which the target rebuilds from its new bounds on
// the next TilePoints call. The copy constructor goes through here too, so a new field has to be
// added to this list or copies will lose it. References got earlier from the target's TilePoints
// see the map emptied.
BlindsCfg& BlindsCfg::operator=(const BlindsCfg& other) {
    CollectCount = other.CollectCount;
    CollectType = other.CollectType;
    Index = other.Index;
    MinRow = other.MinRow;
    MinCol = other.MinCol;
    MaxRow = other.MaxRow;
    MaxCol = other.MaxCol;
    _tilePoints.clear();
    _tilePointsBuilt = false;
    return *this;
}

const std::map<int, TilePos>& BlindsCfg::TilePoints() const {
    if (!_tilePointsBuilt) {
        // Set before the rectangle is tested, so a configuration without one also counts as built
        // and keeps returning the empty map until an assignment clears the flag.
        _tilePointsBuilt = true;
        if (MinRow != -1) {
            for (int r = MinRow; r <= MaxRow; ++r) {
                for (int c = MinCol; c <= MaxCol; ++c) {
                    _tilePoints.emplace(lb::TilePos::GetKey(r, c), lb::TilePos(r, c));
                }
            }
        }
    }
    return _tilePoints;
}

// Types 1 to 6 use their own number as the icon number, and 7 to 12 count from 1 again under icon
// 16: type 9 gives "Goals-Icon-16_3". From 13 on, type and icon numbers follow no common step, so
// each is listed. Types without an icon give an empty string.
std::string BlindsCfg::GetCollectElementSpriteName() const {
    int value = static_cast<int>(CollectType);
    if (value >= 1 && value <= 6) {
        return "Goals-Icon-" + std::to_string(value);
    }
    if (value >= 7 && value <= 12) {
        return "Goals-Icon-16_" + std::to_string(value - 6);
    }
    switch (CollectType) {
        case BlindsElementType::Book:
            return "Goals-Icon-7";
        case BlindsElementType::Cookie:
            return "Goals-Icon-17";
        case BlindsElementType::Billiards:
            return "Goals-Icon-25";
        case BlindsElementType::Jar:
            return "Goals-Icon-20";
        case BlindsElementType::Chick:
            return "Goals-Icon-29";
        case BlindsElementType::Lollipop:
            return "Goals-Icon-30";
        default:
            return "";
    }
}

// Colour 3 gives type 3 for a normal piece and type 9 for a coloured box. The colour is checked
// before the cast because a value outside 1 to 6 would land in another type's range: a normal
// piece with 7 would read as ColoredBox_1.
BlindsElementType BlindsCfg::GetBlindsElementType(const ElementBase* element) {
    if (!element) {
        return BlindsElementType::None;
    }
    int color = static_cast<int>(element->ElementColor());
    bool colored = color >= 1 && color <= 6;
    switch (element->ElementType()) {
        case ElementType::Normal:
            return colored ? static_cast<BlindsElementType>(color) : BlindsElementType::None;
        case ElementType::ColoredBox:
            return colored ? static_cast<BlindsElementType>(color + 6) : BlindsElementType::None;
        case ElementType::Book:
            return BlindsElementType::Book;
        case ElementType::Cookie:
            return BlindsElementType::Cookie;
        case ElementType::Billiards:
            return BlindsElementType::Billiards;
        case ElementType::Jar:
            return BlindsElementType::Jar;
        case ElementType::Chick:
            return BlindsElementType::Chick;
        case ElementType::Lollipop:
            return BlindsElementType::Lollipop;
        default:
            return BlindsElementType::None;
    }
}

// Goes back from type to colour: 3 and 9 both give colour 3. Types from 13 on have no colour.
ElementColor BlindsCfg::GetElementColor(BlindsElementType type) {
    int value = static_cast<int>(type);
    if (value >= 1 && value <= 6) {
        return static_cast<ElementColor>(value);
    }
    if (value >= 7 && value <= 12) {
        return static_cast<ElementColor>(value - 6);
    }
    return ElementColor::None;
}

// Changes only the fields whose keys occur, so parsing into a filled configuration merges the two,
// and a rejected rectangle leaves the earlier bounds in place. "1:2-3-4-5|2:0" sets rows 2 to 4,
// columns 3 to 5 and index 0, and leaves the collect type and count as they were.
void BlindsCfg::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "|", ":")) {
        if (kv.key == CfgKeyPoints) {
            auto parts = CfgText::Split(kv.value, "-");
            // Fewer than four numbers is no rectangle; one off the board would alias other cells.
            if (parts.size() < 4) {
                continue;
            }
            int minRow = CfgText::IntValue(parts[0], 0);
            int minCol = CfgText::IntValue(parts[1], 0);
            int maxRow = CfgText::IntValue(parts[2], 0);
            int maxCol = CfgText::IntValue(parts[3], 0);
            if (!BoardGeometry::IsCellInRange(minRow, minCol) || !BoardGeometry::IsCellInRange(maxRow, maxCol)) {
                continue;
            }
            MinRow = minRow;
            MinCol = minCol;
            MaxRow = maxRow;
            MaxCol = maxCol;
        } else if (kv.key == CfgKeyIndex) {
            Index = CfgText::IntValue(kv.value, 0);
        } else if (kv.key == CfgKeyCollectType) {
            CollectType = static_cast<BlindsElementType>(CfgText::IntValue(kv.value, 0));
        } else if (kv.key == CfgKeyCollectCount) {
            CollectCount = CfgText::IntValue(kv.value, 0);
        }
    }
}

// Leaves out what is unset: no rectangle, a negative index, type None, or a count below 1. Rows 2
// to 4, columns 3 to 5, index 0, type 13 and count 8 give "1:2-3-4-5|2:0|3:13|4:8".
std::string BlindsCfg::CreateCfgString() const {
    std::vector<std::string> items;
    if (MinRow != -1) {
        items.push_back(std::string(CfgKeyPoints) + ":" + std::to_string(MinRow) + "-" + std::to_string(MinCol) + "-" +
                        std::to_string(MaxRow) + "-" + std::to_string(MaxCol));
    }
    if (Index >= 0) {
        items.push_back(std::string(CfgKeyIndex) + ":" + std::to_string(Index));
    }
    if (CollectType != BlindsElementType::None) {
        items.push_back(std::string(CfgKeyCollectType) + ":" + std::to_string(static_cast<int>(CollectType)));
    }
    if (CollectCount > 0) {
        items.push_back(std::string(CfgKeyCollectCount) + ":" + std::to_string(CollectCount));
    }
    return CfgText::Join(items, "|");
}

}  // namespace lb
