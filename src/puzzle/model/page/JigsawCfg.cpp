/*
 * Keeps the cells of a jigsaw in a map ordered by cell key and splits them into connected groups
 * on request. Whatever edits the map ends in UpdatePos, which derives the bounds and the
 * representative cell from it, so code that changes TilePoints directly has to call it too.
 * JigsawData copies a configuration and tracks which cells are still targets and which are being
 * acted on.
 */
#include "puzzle/model/page/JigsawCfg.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/CfgText.h"

namespace lb {

void JigsawCfg::Init() {
    Index = 0;
    TilePoints.clear();
    MinRow = MaxRow = MinCol = MaxCol = RowCount = ColCount = 0;
    TilePos = lb::TilePos();
}

// Points with the same key collapse into one entry, the last one winning. An empty list leaves the
// reset state with just the index set.
void JigsawCfg::Init(const std::vector<lb::TilePos>& points, int index) {
    Init();
    Index = index;
    if (points.empty()) {
        return;
    }
    for (const auto& p : points) {
        TilePoints[p.Key()] = p;
    }
    UpdatePos();
}

// Works from the whole map, since removing a cell can shrink the bounds. The first cell seeds them
// and the others widen them: (2,3), (4,3) and (4,5) give rows 2 to 4 and columns 3 to 5, so 3 by
// 3.
void JigsawCfg::UpdatePos() {
    bool first = true;
    for (const auto& [key, p] : TilePoints) {
        if (first) {
            MinRow = MaxRow = p.Row;
            MinCol = MaxCol = p.Col;
            first = false;
            continue;
        }
        MinRow = std::min(MinRow, p.Row);
        MaxRow = std::max(MaxRow, p.Row);
        MinCol = std::min(MinCol, p.Col);
        MaxCol = std::max(MaxCol, p.Col);
    }
    RowCount = MaxRow - MinRow + 1;
    ColCount = MaxCol - MinCol + 1;
    // The map is ordered, so this is the cell with the smallest key, whatever order the cells were
    // added in.
    TilePos = TilePoints.empty() ? lb::TilePos() : TilePoints.begin()->second;
}

// Empty text leaves the jigsaw as it is, while text without a usable cell resets it through Init.
// Repeated points keys add up, and Init comes last because it would wipe an index set earlier.
void JigsawCfg::Parse(std::string_view text) {
    if (text.empty()) {
        return;
    }
    std::vector<lb::TilePos> cells;
    int index = 0;
    for (const auto& kv : CfgText::Pairs(text, "|", ":")) {
        if (kv.key == CfgKeyPoints) {
            for (const auto& part : CfgText::Split(kv.value, "-")) {
                lb::TilePos cell(part, ",");
                if (BoardGeometry::IsCellInRange(cell.Row, cell.Col)) {
                    cells.push_back(cell);
                }
            }
        } else if (kv.key == CfgKeyIndex) {
            index = CfgText::IntValue(kv.value, 0);
        }
    }
    Init(cells, index);
}

std::string JigsawCfg::CreateCfgString() const {
    std::string out = std::string(CfgKeyIndex) + ":" + std::to_string(Index);
    if (!TilePoints.empty()) {
        std::vector<std::string> cells;
        for (const auto& [key, p] : TilePoints) {
            cells.push_back(p.GetPosString());
        }
        out += std::string("|") + CfgKeyPoints + ":" + CfgText::Join(cells, "-");
    }
    return out;
}

// A cell already present stays as it is, since emplace does not overwrite.
void JigsawCfg::AddTilePoint(int row, int col) {
    TilePoints.emplace(lb::TilePos::GetKey(row, col), lb::TilePos(row, col));
    UpdatePos();
}

void JigsawCfg::DeleteTilePoint(int row, int col) {
    TilePoints.erase(lb::TilePos::GetKey(row, col));
    UpdatePos();
}

void JigsawCfg::AddTilePoints(const std::vector<lb::TilePos>& points) {
    for (const auto& p : points) {
        TilePoints.emplace(p.Key(), p);
    }
    UpdatePos();
}

void JigsawCfg::DeleteTilePoints(const std::vector<lb::TilePos>& points) {
    for (const auto& p : points) {
        TilePoints.erase(p.Key());
    }
    UpdatePos();
}

namespace {

// Moves the neighbours of `cell` still in `left` into `group`, depth first: up, down, left, right. The
// cell comes by value: `group` grows under it.
void GrowGroup(lb::TilePos cell, std::map<int, lb::TilePos>& left, std::vector<lb::TilePos>& group) {
    constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : kSteps) {
        int row = cell.Row + step[0];
        int col = cell.Col + step[1];
        auto it = left.find(lb::TilePos::GetKey(row, col));
        // A step over the board's edge can produce the key of a different cell, so the cell found
        // must also match in row and column.
        if (it == left.end() || !it->second.IsEqual(row, col)) {
            continue;
        }
        // Copied first, because the erase destroys the map entry. Erasing before the recursion
        // keeps a cell from being entered twice and bounds the depth by the number of cells.
        lb::TilePos next = it->second;
        left.erase(it);
        group.push_back(next);
        GrowGroup(next, left, group);
    }
}

}  // namespace

// Each group starts from the last cell left, so a split keeps the order the editor numbers them in.
std::vector<std::vector<TilePos>> JigsawCfg::GetSplitTilePoints() const {
    std::vector<std::vector<lb::TilePos>> groups;
    std::map<int, lb::TilePos> left = TilePoints;
    // Each round removes at least its seed, so the loop ends. Two cells side by side and a third
    // touching them only at a corner give two groups, of 2 and 1.
    while (!left.empty()) {
        auto seed = std::prev(left.end());
        std::vector<lb::TilePos> group{seed->second};
        left.erase(seed);
        GrowGroup(group.front(), left, group);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Every cell starts as a target, in key order.
JigsawData::JigsawData(const JigsawCfg& cfg) : JigsawCfg(cfg) {
    for (const auto& [key, p] : TilePoints) {
        TargetTilePoints.push_back(p);
    }
}

// The pointer leads into TargetTilePoints and holds only until that list changes, as it does in
// AddActioningPoint; copy the cell to keep it longer.
const TilePos* JigsawData::GetRandomPoint(BoardRandom& random) const {
    if (TargetTilePoints.empty()) {
        return nullptr;
    }
    return &TargetTilePoints[random.IntBetween(0, static_cast<int>(TargetTilePoints.size()) - 1)];
}

// Taking the cell off the targets keeps GetRandomPoint from choosing it again.
void JigsawData::AddActioningPoint(const lb::TilePos& cell) {
    ActioningPoints.push_back(cell);
    std::erase_if(TargetTilePoints, [&](const lb::TilePos& p) { return p.IsEqual(cell); });
}

// The cell does not return to TargetTilePoints, so finishing an action does not make it a target
// again.
void JigsawData::RemoveActioningPoint(const lb::TilePos& cell) {
    std::erase_if(ActioningPoints, [&](const lb::TilePos& p) { return p.IsEqual(cell); });
}

}  // namespace lb
