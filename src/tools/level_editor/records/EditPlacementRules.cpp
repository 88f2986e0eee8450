// Which element kinds, overlays and paths may share a cell: the checks every board edit asks first.

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/MatchInfo.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {
namespace {

bool Holds(const std::vector<lb::TilePos>& cells, int row, int col) {
    return std::any_of(cells.begin(), cells.end(), [&](const lb::TilePos& cell) { return cell.IsEqual(row, col); });
}

// The cells after `from` up to and including `to`, along their shared row or column.
std::vector<lb::TilePos> CellsBetween(const lb::TilePos& from, const lb::TilePos& to) {
    // The two cells must share a row or column, which callers test with SharesLine first;
    // otherwise the steps can miss the target and the loop doesn't end. From (2,2) to (2,5) it
    // gives (2,3), (2,4) and (2,5); equal cells give an empty list.
    std::vector<lb::TilePos> cells;
    const int dRow = to.Row > from.Row ? 1 : (to.Row < from.Row ? -1 : 0);
    const int dCol = to.Col > from.Col ? 1 : (to.Col < from.Col ? -1 : 0);
    lb::TilePos at = from;
    while (!at.IsEqual(to)) {
        at.Set(at.Row + dRow, at.Col + dCol);
        cells.push_back(at);
    }
    return cells;
}

bool SharesLine(const lb::TilePos& a, const lb::TilePos& b) {
    return a.Row == b.Row || a.Col == b.Col;
}

}  // namespace

// What a cell must not be; every rule also asks for a board tile.
enum EditTilePageCfg::CellRule : unsigned {
    // One bit for each rule, so a check combines what it needs with | and PassesCellRules tests
    // just those.
    NoConveyor = 1u << 0,
    NoScarf = 1u << 1,
    NoJigsaw = 1u << 2,
    NoBlinds = 1u << 3,
    NoKitePath = 1u << 4,
    NoYoYo = 1u << 5,
    NoYoYoPoint = 1u << 6,
    NoCloudsPath = 1u << 7,
    NoHay = 1u << 8,
    NoStash = 1u << 9,
};

// A rule's lookup runs only when its bit is set. With rules 0 the cell merely has to be a board
// tile.
bool EditTilePageCfg::PassesCellRules(int row, int col, unsigned rules) const {
    if (IsTileEmpty(row, col)) {
        return false;
    }
    return !((rules & NoConveyor) && IsConveyor(row, col)) && !((rules & NoScarf) && IsScarf(row, col)) &&
           !((rules & NoJigsaw) && IsJigsaw(row, col)) && !((rules & NoBlinds) && IsBlinds(row, col)) &&
           !((rules & NoKitePath) && IsElementKit(row, col)) && !((rules & NoYoYo) && IsElementYoYo(row, col)) &&
           !((rules & NoYoYoPoint) && IsElementYoYoPoints(row, col)) &&
           !((rules & NoCloudsPath) && IsElementClouds(row, col)) && !((rules & NoHay) && IsCoveredHay(row, col)) &&
           !((rules & NoStash) && GetTileStash(row, col));
}

bool EditTilePageCfg::IsFullCovered(const std::vector<lb::TilePos>* cells, const std::vector<lb::TilePos>* covering) {
    if (!cells || !covering) {
        return false;
    }
    // An empty list of cells counts as covered, while a null list on either side does not.
    return std::all_of(cells->begin(), cells->end(),
                       [&](const lb::TilePos& cell) { return Holds(*covering, cell.Row, cell.Col); });
}

// Whichever jigsaw or blinds touches one of the cells must hold all of them. Cells (3,3) and (3,4)
// pass when both or neither lie under a jigsaw, and fail when it covers only (3,3).
bool EditTilePageCfg::IsElementFullyCovered(const std::vector<lb::TilePos>& cells) const {
    for (const lb::TilePos& cell : cells) {
        if (const JigsawCfg* jigsaw = GetJigsawCfg(cell.Row, cell.Col)) {
            if (!std::all_of(cells.begin(), cells.end(),
                             [&](const lb::TilePos& other) { return jigsaw->IsJigsaw(other.Row, other.Col); })) {
                return false;
            }
        }
        if (const BlindsCfg* blinds = GetBlindsCfg(cell.Row, cell.Col)) {
            if (!std::all_of(cells.begin(), cells.end(),
                             [&](const lb::TilePos& other) { return blinds->Contains(other.Row, other.Col); })) {
                return false;
            }
        }
    }
    return true;
}

// Collects the whole chain by walking from button to button. The chain doubles as the list of
// visited buttons, so it must start empty, and closed chains still end. A cell without a button
// adds nothing.
void EditTilePageCfg::GetAllLinkdedButtons(int row, int col, std::vector<EditElementCfgPtr>* chain) const {
    if (!chain) {
        return;
    }
    EditElementCfgPtr button = GetEditElementCfg(row, col);
    if (!button || button->ElementType() != ElementType::Buttons ||
        std::find(chain->begin(), chain->end(), button) != chain->end()) {
        return;
    }
    chain->push_back(button);
    for (const auto& offset : MatrixPoint::RoundingOffset3) {
        const int r = button->Row() + offset[0];
        const int c = button->Col() + offset[1];
        EditElementCfgPtr next = GetEditElementCfg(r, c);
        // A link may be recorded on just one of the two buttons, so both are asked; looking at one
        // side would make the result depend on where the walk starts.
        if (next && next->ElementType() == ElementType::Buttons &&
            (button->ContainLinkedPoint(r, c) || next->ContainLinkedPoint(button->Row(), button->Col()))) {
            GetAllLinkdedButtons(r, c, chain);
        }
    }
}

// True when a cover over these cells would not cut through what stands on (row, col). An empty
// cell can't be cut and passes.
bool EditTilePageCfg::IsFullyCoveringElements(int row, int col, const std::vector<lb::TilePos>& cells) const {
    EditElementCfgPtr element = GetEditElementCfg(row, col);
    if (!element) {
        return true;
    }
    if (!element->IsSingleTile()) {
        const std::vector<lb::TilePos> points = element->Points();
        if (!IsFullCovered(&points, &cells)) {
            return false;
        }
    }
    // Each button is an element of its own, so the size test above doesn't see the chain; all its
    // linked buttons must lie under the cover too.
    if (element->ElementType() == ElementType::Buttons) {
        std::vector<EditElementCfgPtr> chain;
        GetAllLinkdedButtons(row, col, &chain);
        for (const EditElementCfgPtr& button : chain) {
            if (!Holds(cells, button->Row(), button->Col())) {
                return false;
            }
        }
    }
    return true;
}

bool EditTilePageCfg::IsConveyorFullCovered(int row, int col, const std::vector<lb::TilePos>& cells) const {
    const ConveyorCfg* conveyor = GetConveyor(row, col);
    // Compares the full path rather than the corners, because a belt can leave the cover between
    // two corners that are both inside it.
    return !conveyor || IsFullCovered(&conveyor->TilePoints, &cells);
}

bool EditTilePageCfg::IsCloudsFullyCovered(int row, int col, const std::vector<lb::TilePos>& cells) const {
    // Goes through all the clouds, since the cell may lie on the path of any of them; paths that
    // don't touch the cell are not tested.
    for (const EditElementCfgPtr& clouds : ElementCloudsCfgs()) {
        if (Holds(clouds->TargetPoints(), row, col) && !IsFullCovered(&clouds->TargetPoints(), &cells)) {
            return false;
        }
    }
    return true;
}

bool EditTilePageCfg::CheckElementValid(ElementType type, int row, int col) const {
    if (IsTileEmpty(row, col)) {
        return false;
    }
    // Kinds without a case keep 0 and need only a board tile. The listed ones name the paths and
    // overlays they can't stand on: a milkshake, for example, may stand on a kite's path, but a
    // toaster may not.
    unsigned rules = 0;
    switch (type) {
        case ElementType::Toaster:
        case ElementType::CrystalBall:
        case ElementType::FireTruck:
        case ElementType::Candle:
        case ElementType::Safe:
        case ElementType::Plasma:
            rules = NoKitePath | NoYoYoPoint | NoCloudsPath;
            break;
        case ElementType::Milkshake:
            rules = NoYoYoPoint | NoCloudsPath;
            break;
        case ElementType::YoYo:
            rules = NoConveyor | NoYoYoPoint | NoKitePath | NoCloudsPath;
            break;
        case ElementType::Snowman:
            rules = NoKitePath | NoYoYoPoint | NoCloudsPath | NoHay | NoScarf | NoJigsaw | NoBlinds;
            break;
        default:
            break;
    }
    return PassesCellRules(row, col, rules);
}

// Looks at the shape of a multi-cell element. A one-cell element passes without its cell being
// read; CheckElementValid is the test for a single cell.
bool EditTilePageCfg::CheckElemenetValid(const EditElementCfg* element) const {
    if (!element) {
        return false;
    }
    if (element->IsSingleTile()) {
        return true;
    }
    const std::vector<lb::TilePos> cells = element->Points();
    for (const lb::TilePos& cell : cells) {
        if (!PassesCellRules(cell.Row, cell.Col, NoConveyor | NoScarf | NoKitePath | NoYoYoPoint | NoCloudsPath)) {
            return false;
        }
    }
    // The rules look at cells one at a time, so a piece half under a jigsaw or blinds is caught
    // only here.
    return IsElementFullyCovered(cells);
}

bool EditTilePageCfg::CheckTileStashValid(const TileStash* stash) const {
    if (!stash) {
        return false;
    }
    // A stash may span several cells, and one bad cell refuses the whole stash.
    for (int key : stash->Keys()) {
        const lb::TilePos cell = lb::TilePos::FromKey(key);
        if (!PassesCellRules(cell.Row, cell.Col, NoConveyor)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(cell.Row, cell.Col);
        // The kind decides, through the static test, so a plain game record is enough here.
        if (element && EditElementCfg::IsPermanentAndImmovable(element->ElementType())) {
            return false;
        }
    }
    return true;
}

bool EditTilePageCfg::CheckButtonsPointsValid(const std::vector<lb::TilePos>* cells) const {
    if (!cells) {
        return false;
    }
    for (const lb::TilePos& cell : *cells) {
        if (!PassesCellRules(cell.Row, cell.Col, NoConveyor | NoScarf | NoCloudsPath | NoHay)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(cell.Row, cell.Col);
        if (element && (element->ElementType() == ElementType::Kite || element->ElementType() == ElementType::Spool)) {
            return false;
        }
    }
    // New buttons join the chains already at their cells, so the cover test has to see those
    // chains whole. If a cell belongs to a chain of three and only one of them is under blinds,
    // the edit is refused. The loop reads the given cells while the copy grows, which keeps its
    // iterators valid.
    std::vector<lb::TilePos> checked = *cells;
    for (const lb::TilePos& cell : *cells) {
        std::vector<EditElementCfgPtr> chain;
        GetAllLinkdedButtons(cell.Row, cell.Col, &chain);
        for (const EditElementCfgPtr& button : chain) {
            if (!Holds(checked, button->Row(), button->Col())) {
                checked.push_back(button->TilePos());
            }
        }
    }
    return IsElementFullyCovered(checked);
}

// Needs at least two cells. NoScarf refuses any cell that already has a scarf, and unlike the
// blinds test nothing here exempts the candidate itself.
bool EditTilePageCfg::CheckScarfCfgValid(const ScarfCfg* scarf) const {
    if (!scarf || scarf->TilePoints.size() < 2) {
        return false;
    }
    for (const lb::TilePos& cell : scarf->TilePoints) {
        if (!PassesCellRules(cell.Row, cell.Col,
                             NoConveyor | NoScarf | NoJigsaw | NoBlinds | NoYoYoPoint | NoCloudsPath)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(cell.Row, cell.Col);
        if (element && (!element->IsSingleTile() || element->ElementType() == ElementType::Buttons ||
                        element->ElementType() == ElementType::Snowman)) {
            return false;
        }
    }
    return true;
}

namespace {

// A jigsaw or blinds over these cells: no scarf under it, nothing taken by the other kind of cover, every
// multi-cell element, button chain, belt and clouds path wholly inside or outside, no snowman, and at least one
// board tile.
template <class Taken>
bool CoverFits(const EditTilePageCfg& page, const std::vector<lb::TilePos>& cells, Taken&& taken) {
    bool anyTile = false;
    for (const lb::TilePos& cell : cells) {
        // The caller says what counts as taken, because jigsaws and blinds exclude different
        // things. The three covering tests take the full list of cells, as each asks whether
        // something reaching this cell also lies elsewhere.
        if (page.IsScarf(cell.Row, cell.Col) || taken(cell) ||
            !page.IsFullyCoveringElements(cell.Row, cell.Col, cells) ||
            !page.IsConveyorFullCovered(cell.Row, cell.Col, cells) ||
            !page.IsCloudsFullyCovered(cell.Row, cell.Col, cells)) {
            return false;
        }
        const ElementCfg* element = page.GetElementCfg(cell.Row, cell.Col);
        if (element && element->ElementType() == ElementType::Snowman) {
            return false;
        }
        // Holes in the board are allowed under a cover as long as one cell is a tile; an empty
        // list therefore fails.
        anyTile = anyTile || !page.IsTileEmpty(cell.Row, cell.Col);
    }
    return anyTile;
}

}  // namespace

bool EditTilePageCfg::CheckJigsawCfgValid(const JigsawCfg* jigsaw) const {
    if (!jigsaw || jigsaw->TilePoints.size() < 2) {
        return false;
    }
    // The map's cells are flattened to a list, which is the form the covering tests take.
    std::vector<lb::TilePos> cells;
    for (const auto& [key, cell] : jigsaw->TilePoints) {
        cells.push_back(cell);
    }
    return CoverFits(*this, cells, [&](const lb::TilePos& cell) { return IsBlinds(cell.Row, cell.Col); });
}

bool EditTilePageCfg::CheckBlindsCfgValid(const BlindsCfg* blinds) const {
    // Bounds are inclusive. Blinds must lie on the board and span at least two rows and two
    // columns, so a strip one cell wide is refused.
    if (!blinds || blinds->MinRow < RowBegin || blinds->MaxRow > RowEnd || blinds->MinCol < ColBegin ||
        blinds->MaxCol > ColEnd || blinds->MinRow == blinds->MaxRow || blinds->MinCol == blinds->MaxCol) {
        return false;
    }
    std::vector<lb::TilePos> cells;
    // Rows 2 to 3 and columns 4 to 6 give 2 * 3 = 6 cells.
    for (int row = blinds->MinRow; row <= blinds->MaxRow; ++row) {
        for (int col = blinds->MinCol; col <= blinds->MaxCol; ++col) {
            cells.emplace_back(row, col);
        }
    }
    return CoverFits(*this, cells, [&](const lb::TilePos& cell) {
        // Blinds already on the page find themselves here, and comparing pointers lets them pass,
        // so they can be checked again in place. A copy with the same bounds would be refused.
        const BlindsCfg* other = GetBlindsCfg(cell.Row, cell.Col);
        return IsJigsaw(cell.Row, cell.Col) || (other && other != blinds);
    });
}

// Not a pure test: on success it also appends the corner to the belt, so the caller must not add
// it again. Every refusal comes before that step and leaves the belt unchanged.
bool EditTilePageCfg::CheckConveyorCfgValid(EditConveyorCfg* conveyor, const lb::TilePos* cell) const {
    if (!conveyor || !cell) {
        return false;
    }
    std::vector<lb::TilePos> added;
    // The first corner brings only its own cell; later ones bring the cells on the way from the
    // last corner.
    if (conveyor->TilePointsCfg.empty()) {
        added.push_back(*cell);
    } else {
        const lb::TilePos& last = conveyor->TilePointsCfg.back();
        if (!SharesLine(last, *cell)) {
            return false;
        }
        // Returning to the first corner closes the belt and needs three corners or more, as fewer
        // would run back along the same line.
        const bool closing = conveyor->TilePointsCfg.front().IsEqual(*cell);
        if (closing && conveyor->TilePointsCfg.size() < 3) {
            return false;
        }
        // Any other cell of the path is refused as a corner; the first one is let through only
        // because it closes the loop.
        if (!closing && Holds(conveyor->TilePoints, cell->Row, cell->Col)) {
            return false;
        }
        added = CellsBetween(last, *cell);
        // The first corner is in the path already and would fail the crossing test below. Closing
        // (1,1), (1,4), (4,4), (4,1) gives (3,1), (2,1), (1,1), and the last is dropped.
        if (closing && !added.empty()) {
            added.pop_back();
        }
    }
    for (const lb::TilePos& at : added) {
        if (!PassesCellRules(at.Row, at.Col,
                             NoStash | NoConveyor | NoScarf | NoKitePath | NoYoYo | NoYoYoPoint | NoCloudsPath)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(at.Row, at.Col);
        if (element && (!element->IsSingleTile() || element->ElementType() == ElementType::Buttons)) {
            return false;
        }
        // The end cell may be free while the way there crosses the belt, so each cell on the way
        // is compared too.
        if (Holds(conveyor->TilePoints, at.Row, at.Col)) {
            return false;
        }
    }
    // The old path and the new cells are tested together, since each part alone could sit wholly
    // inside or outside a cover while the belt crosses its edge.
    std::vector<lb::TilePos> path = conveyor->TilePoints;
    path.insert(path.end(), added.begin(), added.end());
    if (!IsElementFullyCovered(path)) {
        return false;
    }
    conveyor->AddTilePoint(cell, &added);
    return true;
}

namespace {

// The new cells of a kite's or clouds' path, or none when the cell can't extend it.
std::optional<std::vector<lb::TilePos>> PathExtension(const EditElementCfg& element, const lb::TilePos& cell) {
    if (Holds(element.TargetPoints(), cell.Row, cell.Col)) {
        return std::nullopt;
    }
    // A path without points starts at the cell itself, in line with nothing.
    if (element.TargetPointsCfg().empty()) {
        return std::vector<lb::TilePos>{cell};
    }
    const lb::TilePos& last = element.TargetPointsCfg().back();
    if (!SharesLine(last, cell)) {
        return std::nullopt;
    }
    return CellsBetween(last, cell);
}

}  // namespace

// Only tests; unlike the belt check it leaves the kite's path as it is. Scarves, hay and partial
// covers don't stop a kite, whereas a clouds path is refused by all three.
bool EditTilePageCfg::CheckElementKiteValid(const EditElementCfg* kite, const lb::TilePos* cell) const {
    if (!kite || !cell) {
        return false;
    }
    const auto added = PathExtension(*kite, *cell);
    if (!added) {
        return false;
    }
    for (const lb::TilePos& at : *added) {
        if (!PassesCellRules(at.Row, at.Col, NoConveyor | NoKitePath | NoYoYo | NoYoYoPoint | NoCloudsPath)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(at.Row, at.Col);
        // Multi-cell elements block the way, single ones don't. The second half keeps the path
        // from crossing itself between its end cells.
        if ((element && !element->IsSingleTile()) || Holds(kite->TargetPoints(), at.Row, at.Col)) {
            return false;
        }
    }
    return true;
}

bool EditTilePageCfg::CheckElementCloudsValid(const EditElementCfg* clouds, const lb::TilePos* cell) const {
    if (!clouds || !cell) {
        return false;
    }
    const auto added = PathExtension(*clouds, *cell);
    if (!added) {
        return false;
    }
    for (const lb::TilePos& at : *added) {
        if (!PassesCellRules(at.Row, at.Col,
                             NoConveyor | NoScarf | NoKitePath | NoYoYo | NoYoYoPoint | NoCloudsPath | NoHay)) {
            return false;
        }
        const ElementCfg* element = GetElementCfg(at.Row, at.Col);
        if ((element && !element->IsSingleTile()) || Holds(clouds->TargetPoints(), at.Row, at.Col)) {
            return false;
        }
    }
    // The clouds' whole path must lie inside or outside a cover, so the present cells are tested
    // together with the new ones.
    std::vector<lb::TilePos> path = clouds->TargetPoints();
    path.insert(path.end(), added->begin(), added->end());
    return IsElementFullyCovered(path);
}

bool EditTilePageCfg::CheckElementYoYoValid(const EditElementCfg* yoyo, const lb::TilePos* cell) const {
    if (!yoyo || !cell) {
        return false;
    }
    const auto& points = yoyo->YoYoTurningPoints();
    if (points && !points->empty()) {
        const TurningPoint& last = points->back();
        const int dRow = std::abs(cell->Row - last.Row);
        const int dCol = std::abs(cell->Col - last.Col);
        // A leg runs straight or along an exact diagonal. From (4,4), both (4,7) and (6,6) pass,
        // while (5,6) fails with differences of 1 and 2.
        if (dRow != 0 && dCol != 0 && dRow != dCol) {
            return false;
        }
    }
    // Rules apply to the turning point alone; the cells passed on the way to it are not looked at.
    if (!PassesCellRules(cell->Row, cell->Col,
                         NoConveyor | NoScarf | NoKitePath | NoYoYo | NoYoYoPoint | NoCloudsPath)) {
        return false;
    }
    const EditElementCfgPtr element = GetEditElementCfg(cell->Row, cell->Col);
    if (!element) {
        return true;
    }
    const ElementType type = element->ElementType();
    // The point may share its cell with a movable single piece, apart from the kinds named here.
    return !element->IsPermanentAndImmovable() && element->IsSingleTile() && type != ElementType::Milkshake &&
           type != ElementType::Candle && type != ElementType::Snowman;
}

bool EditTilePageCfg::CheckTileWallValid(const lb::TilePos* cell, TileWallType type, TileDirection direction) const {
    if (!cell || type == TileWallType::None || !TileConvert::IsStraightDirection(direction)) {
        return false;
    }
    const TileCfg* tile = GetTileCfg(cell->Row, cell->Col);
    if (!tile) {
        return false;
    }
    // The side is a side of the board, whatever the tile's gravity, and so is the cell across it.
    lb::TilePos across = *cell;
    TileConvert::TransformTilePos(direction, across.Row, across.Col);
    // Only a hard wall is refused between two belt cells, and they needn't belong to the same
    // belt.
    if (type == TileWallType::HardWall && IsConveyor(cell->Row, cell->Col) && IsConveyor(across.Row, across.Col)) {
        return false;
    }
    for (const EditElementCfgPtr& clouds : ElementCloudsCfgs()) {
        const auto& path = clouds->TargetPoints();
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (!path[i].IsEqual(*cell)) {
                continue;
            }
            // A wall may not stand between two successive cells of a clouds path, in either
            // direction. With (2,2) followed by (2,3), the right side of (2,2) is refused, and so
            // is the left side of (2,3).
            if ((i > 0 && path[i - 1].IsEqual(across)) || (i + 1 < path.size() && path[i + 1].IsEqual(across))) {
                return false;
            }
        }
    }
    // Enter and exit tiles are judged along the fall, so this tile's gravity is turned into board
    // directions before the side is compared.
    const TileDirection down = TileConvert::TransformDirection(tile->TileGravity, TileDirection::Down);
    const TileDirection up = TileConvert::ReverseDirection(down);
    // Across the board's edge there may be no tile; then only this tile's own type counts.
    const TileCfg* neighbour = GetTileCfg(across.Row, across.Col);
    const bool neighbourIs = neighbour != nullptr;
    // The upstream side must stay open where pieces come in, or where the tile above is an exit.
    if (direction == up &&
        (tile->TileType == TileType::Enter || (neighbourIs && neighbour->TileType == TileType::Exit))) {
        return false;
    }
    // The same two openings seen from the other tile: below an exit, and above an enter tile.
    // Testing both sides gives one answer for a shared edge when the two tiles have the same
    // gravity.
    if (direction == down) {
        if (tile->TileType == TileType::Exit) {
            return false;
        }
        if (neighbourIs && neighbour->TileType == TileType::Enter) {
            return false;
        }
    }
    return true;
}

}  // namespace lb::LevelEditor
