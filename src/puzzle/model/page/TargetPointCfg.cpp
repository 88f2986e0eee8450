/*
 * Keeps an ordered list of cells under an ID and converts it to and from text. In "1=3#2=4,5-4,6"
 * the ID is 3 and the cells are (4,5) and (4,6).
 */
#include "puzzle/model/page/TargetPointCfg.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"

namespace lb {

// Goes through AddPoint, so a cell that the other list holds twice is copied once, under the new
// ID.
TargetPointCfg::TargetPointCfg(int id, const TargetPointCfg& other) : ID(id) {
    for (const auto& p : other.TargetPoints) {
        AddPoint(p.Row, p.Col);
    }
}

bool TargetPointCfg::Contain(int row, int col) const {
    return std::any_of(TargetPoints.begin(), TargetPoints.end(), [&](const TilePos& p) { return p.IsEqual(row, col); });
}

void TargetPointCfg::AddPoint(int row, int col) {
    if (!Contain(row, col)) {
        TargetPoints.emplace_back(row, col);
    }
}

void TargetPointCfg::AddPoint(int row1, int col1, int row2, int col2) {
    // Clamped to the board so that a stray corner cannot make an endless rectangle.
    int r0 = std::clamp(std::min(row1, row2), 0, BoardGeometry::kMaxCells - 1);
    int r1 = std::clamp(std::max(row1, row2), 0, BoardGeometry::kMaxCells - 1);
    int c0 = std::clamp(std::min(col1, col2), 0, BoardGeometry::kMaxCells - 1);
    int c1 = std::clamp(std::max(col1, col2), 0, BoardGeometry::kMaxCells - 1);
    // Both corners are included, whichever way round they are given: (3,4) and (2,5) add (2,4),
    // (2,5), (3,4) and (3,5).
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            AddPoint(r, c);
        }
    }
}

void TargetPointCfg::DeletePoint(int row, int col) {
    // Removes every copy of the cell, since Parse appends without checking for duplicates.
    std::erase_if(TargetPoints, [&](const TilePos& p) { return p.IsEqual(row, col); });
}

void TargetPointCfg::Parse(std::string_view text) {
    // Nothing is cleared first: cells read from the text are added after those already held.
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "#", "=")) {
        if (kv.key == CfgKeyID) {
            ID = CfgText::IntValue(kv.value, 0);
        } else if (kv.key == CfgKeyPoints) {
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                TilePos cell(part, ",");
                // Cells off the board are dropped one by one; the rest of the list still loads.
                if (BoardGeometry::IsCellInRange(cell.Row, cell.Col)) {
                    TargetPoints.push_back(cell);
                }
            }
        }
    }
}

std::string TargetPointCfg::CreateCfgString() const {
    std::string out = std::string(CfgKeyID) + "=" + std::to_string(ID);
    if (!TargetPoints.empty()) {
        std::vector<std::string> cells;
        for (const auto& p : TargetPoints) {
            cells.push_back(p.GetPosString());
        }
        out += std::string("#") + CfgKeyPoints + "=" + CfgText::Join(cells, "-");
    }
    return out;
}

}  // namespace lb
