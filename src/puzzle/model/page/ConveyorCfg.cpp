/*
 * Expands a belt given by its corners into the list of cells it runs over, and converts belts and
 * turning points from and to text. Parse gathers the corners and the loop flag first and then
 * calls Init once, which rebuilds the belt from nothing. Only the corners and the flag are written
 * back, since the cells can be derived from them.
 */
#include "puzzle/model/page/ConveyorCfg.h"

#include <algorithm>

#include "puzzle/model/core/CfgText.h"

namespace lb {

void ConveyorCfg::Init() {
    Loop = false;
    TilePointsCfg.clear();
    TilePoints.clear();
    MinRow = MaxRow = MinCol = MaxCol = RowCount = ColCount = 0;
}

namespace {

// Appends the cells from a towards b (a excluded); with `includeEnd` false b is left out too.
void AppendStretch(std::vector<TilePos>& path, const TilePos& a, const TilePos& b, bool includeEnd) {
    // With equal cells the step would be -1, and a stretch that leaves out its end would start one
    // cell past b and never meet it.
    if (a.IsEqual(b)) {
        return;
    }
    // A stretch follows one row or one column; corners that share neither add no cells.
    if (a.Row == b.Row) {
        int step = b.Col > a.Col ? 1 : -1;
        // From (2,1) to (2,4) this adds columns 2, 3 and 4, or just 2 and 3 without the end; from
        // (2,4) back to (2,1) it adds 3, 2 and 1.
        for (int c = a.Col + step; includeEnd ? c != b.Col + step : c != b.Col; c += step) {
            path.emplace_back(a.Row, c);
        }
    } else if (a.Col == b.Col) {
        int step = b.Row > a.Row ? 1 : -1;
        for (int r = a.Row + step; includeEnd ? r != b.Row + step : r != b.Row; r += step) {
            path.emplace_back(r, a.Col);
        }
    }
}

}  // namespace

// Each stretch leaves out its start, so shared corners are entered once. Corners (0,0), (0,2),
// (2,2), (2,0) with a loop give 8 cells: seven up to the last corner, then (1,0) to close the
// ring. `points` must not be this belt's own TilePointsCfg, which the reset empties before it is
// read.
void ConveyorCfg::Init(const std::vector<TilePos>& points, bool loop) {
    Init();
    Loop = loop;
    if (points.empty()) {
        return;
    }
    TilePointsCfg = points;
    TilePoints.push_back(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        AppendStretch(TilePoints, points[i - 1], points[i], true);
    }
    if (loop) {
        AppendStretch(TilePoints, points.back(), points.front(), false);
    }
    for (const TilePos& cell : TilePoints) {
        MaxRow = std::max(MaxRow, cell.Row);
        MaxCol = std::max(MaxCol, cell.Col);
        MinRow = std::min(MinRow, cell.Row);
        MinCol = std::min(MinCol, cell.Col);
    }
    RowCount = MaxRow - MinRow + 1;
    ColCount = MaxCol - MinCol + 1;
}

void ConveyorCfg::Parse(std::string_view text) {
    std::vector<TilePos> corners;
    bool loop = false;
    for (const auto& kv : CfgText::Pairs(text, "|", ":")) {
        if (kv.key == CfgKeyPoints) {
            // A repeated points key replaces the earlier corners instead of extending them.
            corners.clear();
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                TilePos corner(part, ",");
                // Corners off the board would alias other cells and make endless stretches.
                if (BoardGeometry::IsCellInRange(corner.Row, corner.Col)) {
                    corners.push_back(corner);
                }
            }
        } else if (kv.key == CfgKeyLoop) {
            loop = CfgText::BoolValue(kv.value);
        }
    }
    // Waits until all pairs are read because the loop key may come before or after the points.
    // Text without usable corners gets here too and clears the belt.
    Init(corners, loop);
}

std::string ConveyorCfg::CreateCfgString() const {
    std::string out;
    if (!TilePointsCfg.empty()) {
        std::vector<std::string> cells;
        for (const TilePos& corner : TilePointsCfg) {
            cells.push_back(corner.GetPosString());
        }
        out = std::string(CfgKeyPoints) + ":" + CfgText::Join(cells, "-");
    }
    if (Loop) {
        if (!out.empty()) {
            out += "|";
        }
        out += std::string(CfgKeyLoop) + ":true";
    }
    return out;
}

bool ConveyorCfg::Contains(int row, int col) const {
    return std::any_of(TilePoints.begin(), TilePoints.end(), [&](const TilePos& p) { return p.IsEqual(row, col); });
}

// Fields whose key is absent keep their values, as does a position with fewer than two numbers.
// "1>3.4-2>6" sets row 3, column 4 and count 6.
void TurningPoint::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    for (const auto& kv : CfgText::Pairs(text, "-", ">")) {
        if (kv.key == CfgKeyTilePos) {
            auto rc = CfgText::Split(kv.value, ".");
            if (rc.size() >= 2) {
                Row = CfgText::IntValue(rc[0], 0);
                Col = CfgText::IntValue(rc[1], 0);
            }
        } else if (kv.key == CfgKeyCount) {
            Count = CfgText::IntValue(kv.value, 0);
        }
    }
}

std::string TurningPoint::CreateCfgString() const {
    std::vector<std::string> items;
    if (Row >= 0 && Col >= 0) {
        items.push_back(std::string(CfgKeyTilePos) + ">" + std::to_string(Row) + "." + std::to_string(Col));
    }
    if (Count > 0) {
        items.push_back(std::string(CfgKeyCount) + ">" + std::to_string(Count));
    }
    return CfgText::Join(items, "-");
}

}  // namespace lb
