/*
 * Turns two end cells into a straight run and writes those ends back as text. Init is where
 * Direction, Length and TilePoints are derived together, and Parse goes through it. ScarfData
 * works on a copy that Explode shortens from the end.
 */
#include "puzzle/model/page/ScarfCfg.h"

#include <cstdlib>

#include "puzzle/model/core/CfgText.h"

namespace lb {

void ScarfCfg::Init(const TilePos* start, const TilePos* end) {
    TilePoints.clear();
    // Ends off the board would give cells that alias others, or runs of any length.
    if (!start || !end || !BoardGeometry::IsCellInRange(start->Row, start->Col) ||
        !BoardGeometry::IsCellInRange(end->Row, end->Col)) {
        StartPos = EndPos = TilePos();
        Length = 0;
        Direction = TileDirection::Up;
        _hasEnds = false;
        return;
    }
    _hasEnds = true;
    StartPos = *start;
    EndPos = *end;
    // From (2,5) to (2,3) this gives Left, Length 3 and the cells (2,5), (2,4), (2,3). Equal ends
    // give Right and a single cell.
    if (start->Row == end->Row) {
        Direction = end->Col < start->Col ? TileDirection::Left : TileDirection::Right;
        Length = std::abs(start->Col - end->Col) + 1;
    } else {
        Direction = end->Row < start->Row ? TileDirection::Up : TileDirection::Down;
        Length = std::abs(start->Row - end->Row) + 1;
    }
    TilePos cell = StartPos;
    for (int i = 0; i < Length; ++i) {
        TilePoints.push_back(cell);
        switch (Direction) {
            case TileDirection::Up:
                cell.Row -= 1;
                break;
            case TileDirection::Left:
                cell.Col -= 1;
                break;
            case TileDirection::Down:
                cell.Row += 1;
                break;
            default:
                cell.Col += 1;
                break;
        }
    }
}

void ScarfCfg::Parse(std::string_view text) {
    // Empty text changes nothing, whereas text without exactly two parts resets the scarf to
    // having no ends.
    if (text.empty()) {
        return;
    }
    auto parts = CfgText::Split(text, "|");
    if (parts.size() != 2) {
        Init(nullptr, nullptr);
        return;
    }
    TilePos start(parts[0], ",");
    TilePos end(parts[1], ",");
    Init(&start, &end);
}

std::string ScarfCfg::CreateCfgString() const {
    // Without this an unset scarf would be written as two default cells.
    if (!_hasEnds) {
        return "";
    }
    return StartPos.GetPosString() + "|" + EndPos.GetPosString();
}

void ScarfData::Explode() {
    // The cells run from start to end, so the last one is the end cell. StartPos and EndPos keep
    // their configured values.
    if (!TilePoints.empty()) {
        TilePoints.pop_back();
    }
    Length -= 1;
}

}  // namespace lb
