/*
 * Carries out the editor's changes on one page's records and has the child view draw the page
 * again afterwards. A change normally checks its request first, then opens an Edit; nested calls
 * share the outermost Edit, so a compound change ends in one drawing. New elements mostly replace
 * old ones by the same path: ResetElement undoes the old element's links and leaves a plain
 * record, which is taken off the page, given its new type and filed again. Removing a tile runs
 * through the removal helpers for what lies on it, and their order matters because many of them
 * find their record through the tile or element still being there.
 */
#include "tools/level_editor/board/LevelPageLayer.h"

#include <algorithm>
#include <set>

#include "engine/core/Diagnostics.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/elements/MatchInfo.h"

namespace lb::LevelEditor {
namespace {

// The four sides a wall can stand on; removing a tile walks them to hand its walls over.
constexpr TileDirection kSides[] = {TileDirection::Up, TileDirection::Left, TileDirection::Down, TileDirection::Right};

// The neighbouring cell may lie off the board, so callers test it with IsBoardTile before they
// touch its tile.
lb::TilePos Step(const lb::TilePos& cell, TileDirection direction) {
    lb::TilePos next = cell;
    TileConvert::TransformTilePos(direction, next.Row, next.Col);
    return next;
}

bool Contains(const std::vector<ElementColor>& colors, ElementColor color) {
    return std::find(colors.begin(), colors.end(), color) != colors.end();
}

}  // namespace

// Only the edit that brings the depth back to zero draws. SetAllTileCover, for example, holds one
// edit around a call for each cell, and each of those calls may open its own; the inner ones just
// lower the count, and the page is drawn once at the end.
LevelPageLayer::Edit::~Edit() {
    if (--_layer._editDepth == 0) {
        _layer.Redraw();
    }
}

void LevelPageLayer::Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page) {
    _levelCfg = std::move(level);
    _tilePageCfg = std::move(page);
    Object& self = GetObject();
    Object* child = self.Find("TilePageLayer");
    // An existing child and its view are used again, so a second Init binds the same view to
    // another page instead of stacking a new one.
    if (!child) {
        child = &self.AddChild("TilePageLayer");
    }
    EditTilePageLayer& view = child->GetOrAdd<EditTilePageLayer>();
    _tilePageLayer = Handle<EditTilePageLayer>(&view);
    view.Init(_levelCfg, _tilePageCfg, EditTilePageLayer::kContentSize);
    // The view is set up directly and not through Redraw, so this drawing is counted by hand.
    ++_redraws;
    self.SetLocalScale2D({kScale, kScale});
    self.SetLocalPosition2D(kPosition);
}

void LevelPageLayer::Reset() {
    if (!_tilePageCfg) {
        return;
    }
    Edit edit(*this);
    _tilePageCfg->Reset();
}

// The count rises even when the view is gone, so it tells how many drawings were asked for, not
// how many took place.
void LevelPageLayer::Redraw() {
    if (EditTilePageLayer* view = _tilePageLayer.Get()) {
        view->Redraw();
    }
    ++_redraws;
}

glm::vec2 LevelPageLayer::GetTilePosition(int row, int col) const {
    return lb::TilePos::GetTilePosition(row, col, EditTilePageLayer::kContentSize);
}

glm::vec2 LevelPageLayer::GetTilePositionToWorldSpace(int row, int col) const {
    return GetObject().LocalToWorld(GetTilePosition(row, col));
}

// Turns a point in the layer's own space, with its origin at the middle of the board and y
// pointing up, into a row and column counted from the top left inside the margin. With a content
// size of 12.74 by 10.46, the point (0, 0) gives x = 6.37 and y = 5.23, each less the margin,
// before the division by the tile size.
bool LevelPageLayer::CellAt(glm::vec2 local, lb::TilePos& cell) const {
    const glm::vec2 size = EditTilePageLayer::kContentSize;
    const float x = local.x + size.x / 2.0f - BoardGeometry::kMargin;
    const float y = size.y / 2.0f - BoardGeometry::kMargin - local.y;
    // Tested before the casts, which cut toward zero: a point slightly left of the first column
    // would otherwise count as column 0. On this return the cell is left untouched, while a point
    // past the last row or column has already written it when false is returned.
    if (x < 0.0f || y < 0.0f) {
        return false;
    }
    cell.Set(static_cast<int>(y / BoardGeometry::kTileSize), static_cast<int>(x / BoardGeometry::kTileSize));
    return _tilePageCfg && cell.Row < _tilePageCfg->EditTileRowNum && cell.Col < _tilePageCfg->EditTileColNum;
}

// Files a new plain record for the cell. It opens no edit of its own; ResetElement holds one
// around its calls.
EditElementCfgPtr LevelPageLayer::PlainElementAt(int row, int col) {
    auto plain = std::make_shared<EditElementCfg>(row, col);
    _tilePageCfg->SetEditElementCfg(plain);
    return plain;
}

// Tiles

void LevelPageLayer::SetTileType(const lb::TilePos* cell, TileType type) {
    if (!cell || !_tilePageCfg) {
        return;
    }
    // Opened before the tile is looked up, so every step below, including the many helpers that
    // run when a tile goes, shares one drawing.
    Edit edit(*this);
    EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(cell->Row, cell->Col);
    if (!tile) {
        if (type != TileType::None) {
            _tilePageCfg->CreateNewTile(cell, type);
            // A new tile also gets an element record, so that later edits find one on the cell.
            ResetElement(cell->Row, cell->Col);
        }
        return;
    }
    if (tile->TileType == type) {
        return;
    }
    // A tile's TilePortalEnter is the portal that arrives at it, and TilePortalExit the one that
    // leaves from it, as SetTilePortal files them. An entrance tile cannot be arrived at, so its
    // arriving portal goes; a portal leaving from it may stay. An exit tile below is the mirror
    // case.
    if (type == TileType::Enter) {
        tile->SetTileType(type);
        if (const auto portal = tile->TilePortalEnter;
            portal && _tilePageCfg->GetTileCfg(portal->EnterRow(), portal->EnterCol())) {
            DropPortal(portal);
        }
        // Runs after the type is set, because it reads the new type to choose which wall must go.
        CheckRemoveTileWall(cell->Row, cell->Col);
        return;
    }
    if (type == TileType::Exit || type == TileType::Normal) {
        tile->SetTileType(type);
        // Turning a tile into an exit or a normal one sends its generator back to the default;
        // turning it into an entrance leaves the generator as it was.
        tile->SetTileGeneratorID(LevelConstant::DefaultTileGeneratorID);
        if (type == TileType::Exit) {
            if (const auto portal = tile->TilePortalExit;
                portal && _tilePageCfg->GetTileCfg(portal->ExitRow(), portal->ExitCol())) {
                DropPortal(portal);
            }
            CheckRemoveTileWall(cell->Row, cell->Col);
        }
        return;
    }
    // The tile goes: its walls stay with the neighbours, what lies on it goes with it.
    for (TileDirection side : kSides) {
        // A wall is handed over as the neighbour's opposite side: the Right wall of (2, 3) becomes
        // the Left wall of (2, 4). This has to happen while the tile can still be read. Where the
        // neighbour is not a board tile, the wall goes with the tile.
        const auto wall = tile->GetTileWall(side);
        const lb::TilePos across = Step(*cell, side);
        if (wall && IsBoardTile(across.Row, across.Col)) {
            if (EditTileCfgPtr neighbour = _tilePageCfg->GetEditTileCfg(across.Row, across.Col)) {
                neighbour->SetTileWall(wall->WallType(), wall->WallLevel(), TileConvert::ReverseDirection(side));
            }
        }
    }
    // These run before RemoveTile because they find their records through the cell:
    // RemoveTilePortal returns when the cell has no tile, and SetTileCover when it is not a board
    // tile. Moved below the removal, they could leave a portal's other end or the rest of a stash
    // behind.
    RemoveTileStash(cell->Row, cell->Col);
    RemoveTilePortal(cell);
    RemoveConveyor(cell->Row, cell->Col);
    RemoveScarf(cell->Row, cell->Col);
    SetTileCover(cell, TileCoverType::None, TileCoverLevel::None);
    CheckRemoveYoYoPoints(cell);
    RemoveElementClouds(cell->Row, cell->Col);
    _tilePageCfg->RemoveTile(cell);
    // The kite goes first, as it is found through the cell. ResetElement then frees what the
    // element was linked to and leaves a plain record, and RemoveElement takes that record away
    // too, so the cell ends with no element.
    DeleteElementKite(cell->Row, cell->Col);
    ResetElement(cell->Row, cell->Col);
    RemoveElement(cell->Key());
    // Both checks judge what is left of the board, so they must follow the removal of the tile.
    CheckJigsawValid();
    CheckRemoveBlindsCfg(cell);
}

void LevelPageLayer::DropPortal(const std::shared_ptr<TilePortal>& portal) {
    // Held here: both tiles let go of it.
    const std::shared_ptr<TilePortal> keep = portal;
    if (EditTileCfgPtr entrance = _tilePageCfg->GetEditTileCfg(keep->EnterRow(), keep->EnterCol())) {
        // Each end lets go only if it still holds this very portal; a tile that carries a
        // different one in that slot keeps it.
        if (entrance->TilePortalExit == keep) {
            entrance->SetTilePortalExit(nullptr);
        }
    }
    if (EditTileCfgPtr exit = _tilePageCfg->GetEditTileCfg(keep->ExitRow(), keep->ExitCol())) {
        if (exit->TilePortalEnter == keep) {
            exit->SetTilePortalEnter(nullptr);
        }
    }
}

void LevelPageLayer::SetTileProtected(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    if (EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(cell->Row, cell->Col)) {
        Edit edit(*this);
        tile->SetProtected(!tile->Protected);
    }
}

// Gravity of None is ignored rather than stored. The wall check comes after the change because
// turning an entrance or exit moves the side that has to be open.
void LevelPageLayer::SetTileGravity(int row, int col, TileGravity gravity) {
    if (gravity == TileGravity::None || !IsBoardTile(row, col)) {
        return;
    }
    Edit edit(*this);
    _tilePageCfg->GetEditTileCfg(row, col)->SetTileGravity(gravity);
    CheckRemoveTileWall(row, col);
}

void LevelPageLayer::CheckRemoveTileWall(int row, int col) {
    EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(row, col);
    if (!tile || (tile->TileType != TileType::Enter && tile->TileType != TileType::Exit)) {
        return;
    }
    // Down is turned by the tile's gravity to give the direction things leave in. An exit must be
    // open on that side and an entrance on the opposite one. When the turned direction is Down, an
    // exit loses its Down wall and an entrance its Up wall; other tile types have returned above.
    const TileDirection down = TileConvert::TransformDirection(tile->TileGravity, TileDirection::Down);
    RemoveTileWall(row, col, tile->TileType == TileType::Exit ? down : TileConvert::ReverseDirection(down));
}

// Covers

void LevelPageLayer::SetTileCover(const lb::TilePos* cell, TileCoverType type, TileCoverLevel level) {
    if (!cell || !IsBoardTile(cell->Row, cell->Col)) {
        return;
    }
    EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(cell->Row, cell->Col);
    // A None in either the type or the level means clearing.
    const bool clearing = type == TileCoverType::None || level == TileCoverLevel::None;
    const auto& cover = tile->TileCover;
    // Nothing to clear, or the same cover at the same level already there: returns before an edit
    // is opened, so no drawing is asked for.
    if (clearing ? !cover : (cover && cover->CoverType() == type && cover->CoverLevel() == level)) {
        return;
    }
    // The limits below hold only for laying a cover. Clearing passes them all, which lets
    // ClearUnder and AddConveyor strip a cover whatever stands on the cell.
    if (!clearing) {
        const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
        if (element && element->IsPermanentAndImmovable()) {
            return;
        }
        // The other half of this rule is in SetElementColoredBox and SetElementCatHouse, which
        // take a jam away when they place their element on it. Change the two sides together.
        if (type == TileCoverType::Jam && element &&
            (element->ElementType() == ElementType::ColoredBox || element->ElementType() == ElementType::CatHouse)) {
            return;
        }
        if (_tilePageCfg->IsConveyor(cell->Row, cell->Col)) {
            return;
        }
    }
    Edit edit(*this);
    tile->SetTileCover(type, level);
}

// Each cell goes through SetTileCover with its own checks, so cells that refuse the cover keep
// what they have and the rest still change. On a range of 9 by 9 that is 81 calls and one drawing.
void LevelPageLayer::SetAllTileCover(TileCoverType type, TileCoverLevel level) {
    Edit edit(*this);
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            const lb::TilePos cell(row, col);
            SetTileCover(&cell, type, level);
        }
    }
}

void LevelPageLayer::SetTopCover(int row, int col, TileCoverType type, TileCoverLevel level) {
    // Cells of a cloud chain refuse every change here, clearing included, because this test comes
    // before the one for clearing.
    if (!IsBoardTile(row, col) || _tilePageCfg->IsElementClouds(row, col)) {
        return;
    }
    const bool clearing = type == TileCoverType::None || level == TileCoverLevel::None;
    if (!clearing) {
        const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
        // Elements of more than one cell, buttons and snowmen take no top cover.
        // SetMultipleElement keeps the same rule from its side by clearing the top covers of the
        // cells it takes.
        if (element && (!element->IsSingleTile() || element->ElementType() == ElementType::Buttons ||
                        element->ElementType() == ElementType::Snowman)) {
            return;
        }
    }
    Edit edit(*this);
    _tilePageCfg->GetEditTileCfg(row, col)->SetTopCover(type, level);
}

void LevelPageLayer::SetAllTopCover(TileCoverType type, TileCoverLevel level) {
    Edit edit(*this);
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            SetTopCover(row, col, type, level);
        }
    }
}

void LevelPageLayer::ClearAllTopCover() {
    Edit edit(*this);
    // Walks the tiles themselves instead of calling SetTopCover, so it also reaches cells of cloud
    // chains, which refuse there, and tiles outside the page's row and column range. Only the
    // covers are reset and the map keeps its entries, so the walk is not disturbed.
    for (const auto& [key, tile] : _tilePageCfg->TileCfgs) {
        if (tile && !tile->IsEmpty()) {
            tile->TopCover.reset();
        }
    }
}

// Walls, portals, stashes, belts, scarfs

void LevelPageLayer::SetTileWall(const lb::TilePos* cell, TileWallType type, TileWallLevel level,
                                 TileDirection direction) {
    if (!cell || !TileConvert::IsStraightDirection(direction)) {
        return;
    }
    if (type == TileWallType::None || level == TileWallLevel::None) {
        RemoveTileWall(cell->Row, cell->Col, direction);
        return;
    }
    const auto present = _tilePageCfg->GetTileWall(cell->Row, cell->Col, direction);
    if (present && present->WallType() == type) {
        return;
    }
    const lb::TilePos across = Step(*cell, direction);
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    // Both sides of the edge belong to the same element when the two lookups give the same record.
    // SetMultipleElement clears such inner walls when it places an element, and this test keeps
    // them from coming back.
    if (element && !element->IsSingleTile() && _tilePageCfg->GetEditElementCfg(across.Row, across.Col) == element) {
        return;  // no wall inside a multi-cell element
    }
    Edit edit(*this);
    // The wall between two cells is stored on one side only. A Right wall on (2, 3) is written to
    // that tile, and the Left wall of (2, 4) is cleared so the edge does not count twice. If (2,
    // 3) is not a board tile, the wall is written to (2, 4) as its Left wall instead; if neither
    // is, nothing is stored.
    EditTileCfgPtr neighbour =
        IsBoardTile(across.Row, across.Col) ? _tilePageCfg->GetEditTileCfg(across.Row, across.Col) : nullptr;
    if (IsBoardTile(cell->Row, cell->Col)) {
        _tilePageCfg->GetEditTileCfg(cell->Row, cell->Col)->SetTileWall(type, level, direction);
        if (neighbour) {
            neighbour->SetTileWall(TileWallType::None, TileWallLevel::None, TileConvert::ReverseDirection(direction));
        }
    } else if (neighbour) {
        neighbour->SetTileWall(type, level, TileConvert::ReverseDirection(direction));
    }
}

void LevelPageLayer::RemoveTileWall(int row, int col, TileDirection direction) {
    if (!_tilePageCfg->GetTileWall(row, col, direction)) {
        return;
    }
    Edit edit(*this);
    // The record may sit on either side of the edge, so both are cleared, each only if it is a
    // board tile.
    if (IsBoardTile(row, col)) {
        _tilePageCfg->GetEditTileCfg(row, col)->SetTileWall(TileWallType::None, TileWallLevel::None, direction);
    }
    const lb::TilePos across = Step(lb::TilePos(row, col), direction);
    if (IsBoardTile(across.Row, across.Col)) {
        _tilePageCfg->GetEditTileCfg(across.Row, across.Col)
            ->SetTileWall(TileWallType::None, TileWallLevel::None, TileConvert::ReverseDirection(direction));
    }
}

void LevelPageLayer::SetTilePortal(const lb::TilePos* entrance, const lb::TilePos* exit) {
    if (!entrance || !exit || entrance->IsEqual(*exit)) {
        return;
    }
    EditTileCfgPtr from = _tilePageCfg->GetEditTileCfg(entrance->Row, entrance->Col);
    EditTileCfgPtr to = _tilePageCfg->GetEditTileCfg(exit->Row, exit->Col);
    // A tile has at most one portal leaving and one arriving. An exit tile cannot send and an
    // entrance tile cannot receive, but a normal tile may do both: it can end one portal and start
    // another. An occupied slot refuses the new portal rather than replacing the old one.
    if (!from || from->TileType == TileType::None || from->TileType == TileType::Exit || !to ||
        to->TileType == TileType::None || to->TileType == TileType::Enter || from->TilePortalExit ||
        to->TilePortalEnter) {
        return;
    }
    Edit edit(*this);
    // Both tiles share this one object, and DropPortal relies on that when it compares pointers to
    // find the two ends.
    auto portal = std::make_shared<TilePortal>(entrance->Row, entrance->Col, exit->Row, exit->Col);
    from->SetTilePortalExit(portal);
    to->SetTilePortalEnter(portal);
}

void LevelPageLayer::RemoveTilePortal(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(cell->Row, cell->Col);
    if (!tile) {
        return;
    }
    Edit edit(*this);
    // A tile can be the end of one portal and the start of another, so both are looked at.
    if (const auto arriving = tile->TilePortalEnter;
        arriving && _tilePageCfg->GetTileCfg(arriving->EnterRow(), arriving->EnterCol())) {
        DropPortal(arriving);
    }
    if (const auto leaving = tile->TilePortalExit;
        leaving && _tilePageCfg->GetTileCfg(leaving->ExitRow(), leaving->ExitCol())) {
        DropPortal(leaving);
    }
}

void LevelPageLayer::SetTileStash(const lb::TilePos* cell, const TileStash* stash) {
    if (!cell || !stash) {
        return;
    }
    // The stash passed in serves as a pattern; the one placed is a new record anchored on this
    // cell, so the caller's copy is not changed.
    auto placed =
        std::make_shared<TileStash>(stash->Type(), stash->Direction(), stash->EnvelopeType(), cell->Row, cell->Col);
    // Asked before anything is removed, so a stash that does not fit leaves the old ones standing.
    if (!_tilePageCfg->CheckTileStashValid(placed.get())) {
        return;
    }
    Edit edit(*this);
    // An old stash that overlaps only in part is removed whole, including its cells outside the
    // new one, so that no piece of it stays behind. After that all the cells share the one new
    // record.
    for (int key : placed->Keys()) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        RemoveTileStash(at.Row, at.Col);
    }
    for (int key : placed->Keys()) {
        if (EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(key)) {
            tile->SetTileStash(placed);
        }
    }
}

void LevelPageLayer::RemoveTileStash(int row, int col) {
    // Held here while its tiles let go of it.
    const std::shared_ptr<TileStash> stash = _tilePageCfg->GetTileStash(row, col);
    if (!stash) {
        return;
    }
    Edit edit(*this);
    for (int key : stash->Keys()) {
        // Any cell of a stash will do to remove all of it. A tile is cleared only if it still
        // holds this same record.
        if (EditTileCfgPtr tile = _tilePageCfg->GetEditTileCfg(key); tile && tile->TileStash == stash) {
            tile->SetTileStash(nullptr);
        }
    }
}

void LevelPageLayer::ClearAllTileStash() {
    Edit edit(*this);
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            // The first cell met of a stash clears all its tiles, so its other cells find nothing
            // and return.
            RemoveTileStash(row, col);
        }
    }
}

void LevelPageLayer::AddConveyor(const EditConveyorCfg* conveyor) {
    // A belt needs at least two cells; a shorter path is dropped without a word.
    if (!conveyor || conveyor->TilePoints.size() < 2) {
        return;
    }
    Edit edit(*this);
    // Laid again from its corners, so that its bounds (where it is drawn) follow its path.
    auto added = std::make_shared<EditConveyorCfg>(conveyor->TilePointsCfg, conveyor->Loop);
    // A belt cell bears no cover, and SetTileCover refuses to lay one there. Clearing the covers
    // along the path keeps that true for a belt laid over tiles already covered.
    for (const lb::TilePos& cell : added->TilePoints) {
        SetTileCover(&cell, TileCoverType::None, TileCoverLevel::None);
    }
    _tilePageCfg->AddConveyorCfg(added);
}

void LevelPageLayer::RemoveConveyor(int row, int col) {
    // Any cell of the belt removes the whole belt. The edit is opened only when there is one, so a
    // call on a bare cell asks for no drawing.
    if (EditConveyorCfgPtr conveyor = _tilePageCfg->GetEditConveyor(row, col)) {
        Edit edit(*this);
        _tilePageCfg->RemoveConveyorCfg(conveyor.get());
    }
}

void LevelPageLayer::SetScarf(const lb::TilePos* start, const lb::TilePos* end) {
    // A scarf runs straight along one row or one column: (1, 2) to (1, 5) passes on to the page's
    // check, while (1, 2) to (3, 5) is refused here.
    if (!start || !end || (start->Row != end->Row && start->Col != end->Col)) {
        return;
    }
    const ScarfCfg scarf(*start, *end);
    if (!_tilePageCfg->CheckScarfCfgValid(&scarf)) {
        return;
    }
    Edit edit(*this);
    _tilePageCfg->AddScarfCfg(scarf);
}

void LevelPageLayer::RemoveScarf(int row, int col) {
    if (const ScarfCfg* scarf = _tilePageCfg->GetScarfCfg(row, col)) {
        Edit edit(*this);
        _tilePageCfg->RemoveScarfCfg(scarf);
    }
}

// Jigsaws and blinds

void LevelPageLayer::AddJigsaw(const lb::TilePos* start, const lb::TilePos* end) {
    if (!start || !end) {
        return;
    }
    std::vector<lb::TilePos> cells;
    // The corners may come in any order and are cut to the page's range. With a range of 0 to 8, a
    // start of (5, 6) and an end of (3, 4) give rows 3 to 5 and columns 4 to 6, nine cells. A
    // rectangle wholly outside gives none and returns below.
    for (int row = std::max(std::min(start->Row, end->Row), _tilePageCfg->RowBegin);
         row <= std::min(std::max(start->Row, end->Row), _tilePageCfg->RowEnd); ++row) {
        for (int col = std::max(std::min(start->Col, end->Col), _tilePageCfg->ColBegin);
             col <= std::min(std::max(start->Col, end->Col), _tilePageCfg->ColEnd); ++col) {
            cells.emplace_back(row, col);
        }
    }
    if (cells.empty()) {
        return;
    }
    const JigsawCfg* first = _tilePageCfg->GetJigsawCfg(cells.front().Row, cells.front().Col);
    // When all the cells already lie in one and the same jigsaw there is nothing to add. Cells
    // spread over two jigsaws pass on and join them.
    const bool inOne = first && std::all_of(cells.begin(), cells.end(), [&](const lb::TilePos& cell) {
                           return _tilePageCfg->GetJigsawCfg(cell.Row, cell.Col) == first;
                       });
    if (inOne) {
        return;
    }
    // The jigsaws it touches join it.
    std::vector<const JigsawCfg*> touched;
    for (const lb::TilePos& cell : cells) {
        const JigsawCfg* jigsaw = _tilePageCfg->GetJigsawCfg(cell.Row, cell.Col);
        if (jigsaw && std::find(touched.begin(), touched.end(), jigsaw) == touched.end()) {
            touched.push_back(jigsaw);
        }
    }
    std::vector<lb::TilePos> all = cells;
    for (const JigsawCfg* jigsaw : touched) {
        for (const auto& [key, cell] : jigsaw->TilePoints) {
            if (std::find(all.begin(), all.end(), cell) == all.end()) {
                all.push_back(cell);
            }
        }
    }
    JigsawCfg merged(all, 0);
    // The joined shape is judged while the page is still as it was, so a refusal keeps the jigsaws
    // it touched.
    if (!_tilePageCfg->CheckJigsawCfgValid(&merged)) {
        return;
    }
    Edit edit(*this);
    // The touched records are told apart by their address in the list, so the ones to keep are
    // copied out before the list is cleared; after that the pointers in touched must not be
    // followed. The kept jigsaws are added again in their old order and the joined one last.
    std::vector<JigsawCfg> kept;
    for (const JigsawCfg& jigsaw : _tilePageCfg->JigsawCfgs) {
        if (std::find(touched.begin(), touched.end(), &jigsaw) == touched.end()) {
            kept.push_back(jigsaw);
        }
    }
    _tilePageCfg->JigsawCfgs.clear();
    for (JigsawCfg& jigsaw : kept) {
        _tilePageCfg->AddJigsawCfg(std::move(jigsaw));
    }
    _tilePageCfg->AddJigsawCfg(std::move(merged));
}

void LevelPageLayer::RemoveJigsaw(int row, int col, bool removeAll) {
    JigsawCfg* jigsaw = _tilePageCfg->GetJigsawCfg(row, col);
    if (!jigsaw) {
        return;
    }
    Edit edit(*this);
    if (removeAll) {
        _tilePageCfg->RemoveJigsawCfg(jigsaw);
        return;
    }
    // The cell is taken out of a copy first, because what happens to the real jigsaw depends on
    // what would be left.
    JigsawCfg rest = *jigsaw;
    rest.DeleteTilePoint(row, col);
    if (_tilePageCfg->CheckJigsawCfgValid(&rest)) {
        const auto groups = rest.GetSplitTilePoints();
        if (groups.size() < 2) {
            // Still one piece: it keeps its place, and so its priority, in the list.
            jigsaw->DeleteTilePoint(row, col);
            return;
        }
        // From here the pointer must not be used, as its record has left the list; the pieces were
        // cut from the copy. Each valid piece becomes a jigsaw of its own, and a piece the page
        // does not accept is dropped.
        _tilePageCfg->RemoveJigsawCfg(jigsaw);
        for (const auto& group : groups) {
            JigsawCfg piece(group, 0);
            if (_tilePageCfg->CheckJigsawCfgValid(&piece)) {
                _tilePageCfg->AddJigsawCfg(std::move(piece));
            }
        }
        return;
    }
    if (rest.TilePoints.size() > 1) {
        return;  // the rest would not hold together: refused
    }
    // At most one cell would remain and it does not make a valid jigsaw, so the whole jigsaw goes.
    _tilePageCfg->RemoveJigsawCfg(jigsaw);
}

namespace {

// Moves the record one place up in priority, past the record before it in the list. A loaded file may number
// its records with gaps, so the place in the list is looked up, never taken from the number.
template <class List, class Record>
void RaisePriority(List& list, const Record* record) {
    // The record is found by address, so the caller must pass a pointer into this very list and
    // not a copy.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return &entry == record; });
    if (at == list.end() || at == list.begin() || record->Index <= 0) {
        return;
    }
    auto before = std::prev(at);
    // Swapping the numbers and then the records leaves each number at its place in the list. With
    // A numbered 2 and B numbered 5, raising B gives B with 2, then A with 5. Gaps stay as they
    // were. Afterwards the caller's pointer refers to the record that was passed, not the one that
    // was raised.
    std::swap(before->Index, at->Index);
    std::iter_swap(before, at);
}

}  // namespace

void LevelPageLayer::SetJigsawPriority(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    const JigsawCfg* jigsaw = _tilePageCfg->GetJigsawCfg(cell->Row, cell->Col);
    // Tested here as well as in RaisePriority, so that a jigsaw that cannot rise opens no edit.
    if (!jigsaw || jigsaw->Index <= 0) {
        return;
    }
    Edit edit(*this);
    RaisePriority(_tilePageCfg->JigsawCfgs, jigsaw);
}

// Called after a tile has gone. A jigsaw that no longer passes the page's check is dropped whole,
// not trimmed; the others are added again in the order they had.
void LevelPageLayer::CheckJigsawValid() {
    if (_tilePageCfg->JigsawCfgs.empty()) {
        return;
    }
    Edit edit(*this);
    // Checked on a copy: removing from the list being walked would skip records.
    const std::vector<JigsawCfg> jigsaws = _tilePageCfg->JigsawCfgs;
    std::vector<JigsawCfg> kept;
    for (const JigsawCfg& jigsaw : jigsaws) {
        if (_tilePageCfg->CheckJigsawCfgValid(&jigsaw)) {
            kept.push_back(jigsaw);
        }
    }
    _tilePageCfg->JigsawCfgs.clear();
    for (JigsawCfg& jigsaw : kept) {
        _tilePageCfg->AddJigsawCfg(std::move(jigsaw));
    }
}

// The result tells whether blinds were added; on false the page has not changed.
bool LevelPageLayer::SetBlinds(const lb::TilePos* start, const lb::TilePos* end) {
    if (!start || !end) {
        return false;
    }
    const BlindsCfg blinds(*start, *end);
    if (!_tilePageCfg->CheckBlindsCfgValid(&blinds)) {
        return false;
    }
    Edit edit(*this);
    _tilePageCfg->AddBlindsCfg(blinds);
    return true;
}

void LevelPageLayer::RemoveBlinds(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    if (const BlindsCfg* blinds = _tilePageCfg->GetBlindsCfg(cell->Row, cell->Col)) {
        Edit edit(*this);
        _tilePageCfg->RemoveBlindsCfg(blinds);
    }
}

void LevelPageLayer::SetBlindsPriority(const lb::TilePos* cell) {
    // A page may have no blinds list at all, so it is tested before RaisePriority is handed the
    // list.
    if (!cell || !_tilePageCfg->BlindsCfgs) {
        return;
    }
    const BlindsCfg* blinds = _tilePageCfg->GetBlindsCfg(cell->Row, cell->Col);
    if (!blinds || blinds->Index <= 0) {
        return;
    }
    Edit edit(*this);
    RaisePriority(*_tilePageCfg->BlindsCfgs, blinds);
}

// Blinds outlive the tiles beneath them until the last one goes. Of blinds over four cells, three
// tiles can be removed and the blinds stay; removing the fourth takes them away. It must run after
// the tile has left the page, or that tile would still count.
void LevelPageLayer::CheckRemoveBlindsCfg(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    const BlindsCfg* blinds = _tilePageCfg->GetBlindsCfg(cell->Row, cell->Col);
    if (!blinds) {
        return;
    }
    for (const auto& [key, at] : blinds->TilePoints()) {
        if (IsBoardTile(at.Row, at.Col)) {
            return;
        }
    }
    RemoveBlinds(cell);
}

// Removing elements

void LevelPageLayer::ResetElement(int row, int col) {
    Edit edit(*this);
    // Held here until every step that reads it has run, whatever the page lets go of.
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
    // With nothing there, or only an element of type None, there are no links to undo.
    if (!element || element->ElementType() == ElementType::None) {
        PlainElementAt(row, col);
        return;
    }
    RemoveElementButtonsLine(element.get());
    RemoveJuicerTargetPointCfg(element.get());
    RemoveCakeBoxTargetPointCfg(element.get());
    // Cells, path and corners are copied while the element is still on the page, since the steps
    // below need them once it is gone.
    const std::vector<int> keys = element->Keys();
    const std::vector<lb::TilePos> path = element->TargetPoints();
    const std::vector<lb::TilePos> corners = element->TargetPointsCfg();
    _tilePageCfg->RemoveEditElementCfg(element);
    for (int key : keys) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        PlainElementAt(at.Row, at.Col);
    }
    // A cloud's path covers its whole chain, so the rainbow pieces and the cloud at the far end
    // become plain with it. Resetting a single rainbow piece does not do this; RemoveElementClouds
    // is the way to remove a chain from any of its cells.
    if (element->ElementType() == ElementType::Clouds) {
        for (const lb::TilePos& at : path) {
            PlainElementAt(at.Row, at.Col);
        }
        if (!corners.empty()) {
            PlainElementAt(corners.back().Row, corners.back().Col);
        }
    }
}

// Undoes the same links as ResetElement but puts no plain record in place. It is used where the
// cell is to stay empty or another element is about to take it.
void LevelPageLayer::RemoveElement(int key) {
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(key);
    if (!element) {
        return;
    }
    Edit edit(*this);
    RemoveElementButtonsLine(element.get());
    RemoveJuicerTargetPointCfg(element.get());
    RemoveCakeBoxTargetPointCfg(element.get());
    _tilePageCfg->RemoveEditElementCfg(element);
}

void LevelPageLayer::RemoveElementButtonsLine(const EditElementCfg* buttons) {
    if (!buttons || buttons->ElementType() != ElementType::Buttons) {
        return;
    }
    for (const auto& offset : MatrixPoint::RoundingOffset3) {
        // Linked buttons each record the other, so when one leaves, its neighbours must forget its
        // cell. The leaving element's own list goes with it.
        EditElementCfgPtr next =
            _tilePageCfg->GetEditElementCfg(buttons->Row() + offset[0], buttons->Col() + offset[1]);
        if (next && next->ElementType() == ElementType::Buttons) {
            next->RemoveLinkedPoint(buttons->Row(), buttons->Col());
        }
    }
}

void LevelPageLayer::RemoveJuicerTargetPointCfg(const EditElementCfg* juicer) {
    if (!juicer || juicer->ElementType() != ElementType::Juicer) {
        return;
    }
    // The target lists of a juicer are kept by the page under ids the element holds, so they would
    // stay behind if only the element were removed. A cake box below is treated likewise with its
    // two lists.
    for (int index = 1; index <= 3; ++index) {
        _tilePageCfg->DeleteJuicerTargetPointCfg(juicer->GetJuicerTargetPointID(index));
    }
}

void LevelPageLayer::RemoveCakeBoxTargetPointCfg(const EditElementCfg* cakeBox) {
    if (!cakeBox || cakeBox->ElementType() != ElementType::CakeBox) {
        return;
    }
    _tilePageCfg->DeleteCakeBoxTargetPointCfg(cakeBox->CakeBoxTargetPointID());
    _tilePageCfg->DeleteCakeBoxTargetPointCfg(cakeBox->CakeRollTargetPointID());
}

void LevelPageLayer::CheckRemoveYoYoPoints(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    Edit edit(*this);
    // Any yo-yo on the page may turn on this cell, not just one standing there, so all of them are
    // asked.
    const std::vector<EditElementCfgPtr> yoyos = _tilePageCfg->ElementYoYoCfgs();
    for (const EditElementCfgPtr& yoyo : yoyos) {
        if (yoyo->ContainsYoYoTurningPoint(cell)) {
            yoyo->RemoveYoYoTurningPoint(cell);
        }
    }
}

void LevelPageLayer::RemoveElementClouds(int row, int col) {
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
    if (!element ||
        (element->ElementType() != ElementType::Clouds && element->ElementType() != ElementType::Rainbows)) {
        return;
    }
    // The path is looked up from whichever piece was hit, before that piece leaves the page;
    // afterwards each cell of the chain is reset.
    const auto path = _tilePageCfg->GetCloudsPoints(row, col);
    if (!path) {
        return;
    }
    Edit edit(*this);
    _tilePageCfg->RemoveEditElementCfg(element);
    for (const lb::TilePos& at : *path) {
        ResetElement(at.Row, at.Col);
    }
}

void LevelPageLayer::DeleteElementKite(int row, int col) {
    if (EditElementCfgPtr kite = _tilePageCfg->GetElementKite(row, col)) {
        RemoveElementKite(kite);
    }
}

void LevelPageLayer::RemoveElementKite(int row, int col) {
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
    // Unlike DeleteElementKite, this acts only when the cell itself holds the kite or its spool,
    // so a request on some other element leaves the kite alone.
    if (!element || (element->ElementType() != ElementType::Kite && element->ElementType() != ElementType::Spool)) {
        return;
    }
    if (EditElementCfgPtr kite = _tilePageCfg->GetElementKite(row, col)) {
        RemoveElementKite(kite);
    }
}

void LevelPageLayer::RemoveElementKite(const EditElementCfgPtr& kite) {
    if (!kite) {
        return;
    }
    // The path is read before the kite leaves the page.
    const std::vector<lb::TilePos> path = kite->TargetPoints();
    if (path.empty()) {
        return;
    }
    Edit edit(*this);
    // The path starts at the kite and ends at its spool, as SetElementKite lays it. Only these two
    // cells are reset; the elements under the string between them stay.
    ResetElement(path.front().Row, path.front().Col);
    ResetElement(path.back().Row, path.back().Col);
}

void LevelPageLayer::RemoveElementYoYo(const lb::TilePos* cell) {
    if (!cell) {
        return;
    }
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    if (element && element->ElementType() == ElementType::YoYo) {
        ResetElement(cell->Row, cell->Col);
    }
}

// Placing elements

template <class Same, class Fresh>
EditElementCfgPtr LevelPageLayer::Place(const lb::TilePos* cell, ElementType type, bool check, bool keepLock,
                                        Same&& same, Fresh&& fresh) {
    // The common way to put a one-cell element down. It returns null when refused, having changed
    // nothing, so callers can clear covers only after a success. An element of the same type is
    // adjusted through same; otherwise a new one is built and filled in through fresh.
    if (!cell || !check) {
        return nullptr;
    }
    Edit edit(*this);
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    // The position is compared too, because a larger element is found from each of its cells; only
    // on its anchor cell does it count as already standing here.
    if (element && element->ElementType() == type && element->Row() == cell->Row && element->Col() == cell->Col) {
        same(*element);
        return element;
    }
    // Read before ResetElement, which replaces the record that carries the lock.
    const LockType lock = element ? element->LockType() : LockType::None;
    const int lockLevel = element ? element->LockLevel() : 0;
    ResetElement(cell->Row, cell->Col);
    element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    // The record is off the page while its type and details change and is filed again once
    // complete. The kite, cloud and rainbow code keeps this order as well; follow it when adding a
    // new kind of element.
    _tilePageCfg->RemoveEditElementCfg(element);
    element->SetElementType(type);
    fresh(*element);
    // Matters only for a new element: without keepLock the old lock is lost with the old record.
    // An element adjusted in place keeps its lock either way.
    if (keepLock) {
        element->SetLock(lock, lockLevel);
    }
    _tilePageCfg->SetEditElementCfg(element);
    return element;
}

// For elements that let nothing lie beneath them. The stash goes whole, including its tiles under
// other cells.
void LevelPageLayer::ClearUnder(const lb::TilePos& cell) {
    RemoveTileStash(cell.Row, cell.Col);
    SetTileCover(&cell, TileCoverType::None, TileCoverLevel::None);
}

void LevelPageLayer::SetElementNone(const lb::TilePos* cell) {
    if (!cell || !IsBoardTile(cell->Row, cell->Col)) {
        return;
    }
    Edit edit(*this);
    ResetElement(cell->Row, cell->Col);
    // ResetElement has left a record on the cell, so one is there to be turned to None.
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    element->SetElementType(ElementType::None);
}

void LevelPageLayer::SetElementColor(const lb::TilePos* cell, ElementColor color) {
    Place(
        cell, ElementType::Normal, cell && IsBoardTile(cell->Row, cell->Col), false,
        [&](EditElementCfg& e) { e.SetElementColor(color); }, [&](EditElementCfg& e) { e.SetElementColor(color); });
}

void LevelPageLayer::SetEffectType(const lb::TilePos* cell, EffectType effect) {
    Place(
        cell, ElementType::Effect, cell && IsBoardTile(cell->Row, cell->Col), true,
        [&](EditElementCfg& e) { e.SetEffectType(effect); }, [&](EditElementCfg& e) { e.SetEffectType(effect); });
}

void LevelPageLayer::SetElement(const lb::TilePos* cell, ElementType type, ElementLevel level) {
    const bool valid = cell && _tilePageCfg->CheckElementValid(type, cell->Row, cell->Col);
    Edit edit(*this);
    // The outer edit joins placing and clearing into one drawing. Only permanent, immovable types
    // strip the stash and cover below, in keeping with SetTileCover, which refuses covers under
    // them.
    if (Place(
            cell, type, valid, true, [&](EditElementCfg& e) { e.SetElementLevel(level); },
            [&](EditElementCfg& e) { e.SetElementLevel(level); }) &&
        EditElementCfg::IsPermanentAndImmovable(type)) {
        ClearUnder(*cell);
    }
}

void LevelPageLayer::SetElementCrystalBall(const lb::TilePos* cell, ElementType type, ElementColor color,
                                           int capacity) {
    const bool valid = cell && _tilePageCfg->CheckElementValid(type, cell->Row, cell->Col);
    auto apply = [&](EditElementCfg& e) {
        e.SetElementColor(color);
        e.SetCapacity(capacity);
    };
    Edit edit(*this);
    if (Place(cell, type, valid, false, apply, apply)) {
        ClearUnder(*cell);
    }
}

void LevelPageLayer::SetElementSafe(const lb::TilePos* cell, int capacity) {
    const bool valid = cell && _tilePageCfg->CheckElementValid(ElementType::Safe, cell->Row, cell->Col);
    Edit edit(*this);
    // A safe that already stands here keeps its capacity; the number passed in goes only to a new
    // one. What lies under it is cleared in both cases.
    if (Place(
            cell, ElementType::Safe, valid, false, [](EditElementCfg&) {},
            [&](EditElementCfg& e) { e.SetCapacity(capacity); })) {
        ClearUnder(*cell);
    }
}

void LevelPageLayer::SetElementColoredBox(const lb::TilePos* cell, ElementType type, ElementLevel level,
                                          ElementColor color) {
    bool fresh = false;
    auto apply = [&](EditElementCfg& e) {
        e.SetElementLevel(level);
        e.SetElementColor(color);
    };
    Edit edit(*this);
    Place(cell, type, cell && IsBoardTile(cell->Row, cell->Col), true, apply, [&](EditElementCfg& e) {
        apply(e);
        // Tells a newly built box from one that was merely adjusted. Only the new one can have
        // come down on a jam, since SetTileCover lays none under a box.
        fresh = true;
    });
    if (fresh) {
        if (const auto& cover = _tilePageCfg->GetTileCfg(cell->Row, cell->Col)->TileCover;
            cover && cover->CoverType() == TileCoverType::Jam) {
            SetTileCover(cell, TileCoverType::None, TileCoverLevel::None);
        }
    }
}

void LevelPageLayer::SetElementFireTruck(const lb::TilePos* cell, ElementType type, TileDirection direction) {
    const bool valid = cell && _tilePageCfg->CheckElementValid(type, cell->Row, cell->Col);
    auto apply = [&](EditElementCfg& e) { e.SetElementDirection(direction); };
    Edit edit(*this);
    if (Place(cell, type, valid, true, apply, apply)) {
        ClearUnder(*cell);
    }
}

void LevelPageLayer::SetElementCatHouse(const lb::TilePos* cell, ElementLevel level) {
    bool fresh = false;
    Edit edit(*this);
    Place(
        cell, ElementType::CatHouse, cell && IsBoardTile(cell->Row, cell->Col), false,
        [&](EditElementCfg& e) { e.SetElementLevel(level); },
        [&](EditElementCfg& e) {
            e.SetElementLevel(level);
            fresh = true;
        });
    if (fresh) {
        if (const auto& cover = _tilePageCfg->GetTileCfg(cell->Row, cell->Col)->TileCover;
            cover && cover->CoverType() == TileCoverType::Jam) {
            SetTileCover(cell, TileCoverType::None, TileCoverLevel::None);
        }
    }
}

void LevelPageLayer::EditElementCatHouse(const lb::TilePos* cell) {
    if (!cell || !IsBoardTile(cell->Row, cell->Col)) {
        return;
    }
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    if (!element || element->ElementType() != ElementType::CatHouse) {
        return;
    }
    Edit edit(*this);
    // Switches between None and Hided; a cat house in any other hide state is left as it is.
    if (element->HideType() == HideType::None) {
        element->SetHideType(HideType::Hided);
    } else if (element->HideType() == HideType::Hided) {
        element->SetHideType(HideType::None);
    }
}

void LevelPageLayer::SetElementJar(const lb::TilePos* cell, ElementType type, ElementColor color) {
    auto apply = [&](EditElementCfg& e) {
        e.SetElementColor(color);
        // A jar is set to Lv1 whether it is new or only changes colour.
        e.SetElementLevel(ElementLevel::Lv1);
    };
    Place(cell, type, cell && IsBoardTile(cell->Row, cell->Col), true, apply, apply);
}

void LevelPageLayer::SetElementCarpetRoll(const lb::TilePos* cell, ElementType type, ElementLevel level,
                                          TileDirection direction) {
    auto apply = [&](EditElementCfg& e) {
        e.SetElementLevel(level);
        e.SetElementDirection(direction);
    };
    Place(cell, type, cell && IsBoardTile(cell->Row, cell->Col), true, apply, apply);
}

void LevelPageLayer::SetElementCandle(const lb::TilePos* cell, ElementType type, ElementLevel level,
                                      ElementColor color) {
    auto apply = [&](EditElementCfg& e) {
        e.SetElementLevel(level);
        e.SetElementColor(color);
    };
    Place(cell, type, cell && _tilePageCfg->CheckElementValid(type, cell->Row, cell->Col), true, apply, apply);
}

void LevelPageLayer::SetElementBilliards(const lb::TilePos* cell, ElementColor color, int capacity) {
    auto apply = [&](EditElementCfg& e) {
        e.SetElementColor(color);
        e.SetCapacity(capacity);
    };
    Place(cell, ElementType::Billiards, cell && IsBoardTile(cell->Row, cell->Col), true, apply, apply);
}

void LevelPageLayer::SetElementYoYo(const lb::TilePos* cell, ElementColor color) {
    // A yo-yo without a colour is refused. A new one takes its own cell as the first point of its
    // path, while recolouring an existing one leaves its path alone.
    const bool valid =
        cell && color != ElementColor::None && _tilePageCfg->CheckElementValid(ElementType::YoYo, cell->Row, cell->Col);
    Place(
        cell, ElementType::YoYo, valid, false, [&](EditElementCfg& e) { e.SetElementColor(color); },
        [&](EditElementCfg& e) {
            e.SetElementColor(color);
            e.AddYoYoTurningPoint(cell);
        });
}

void LevelPageLayer::SetLock(const lb::TilePos* cell, LockType type, int level) {
    if (!cell || _tilePageCfg->IsElementClouds(cell->Row, cell->Col) || !IsBoardTile(cell->Row, cell->Col)) {
        return;
    }
    EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    // A normal element without a colour counts as an empty cell, and there is nothing on it to
    // lock.
    if (!element || (element->ElementType() == ElementType::Normal && element->ElementColor() == ElementColor::None)) {
        return;
    }
    Edit edit(*this);
    element->SetLock(type, level);
}

void LevelPageLayer::SetMultipleElement(const lb::TilePos* cell, ElementType type, ElementLevel level) {
    if (!cell) {
        return;
    }
    EditElementCfgPtr present = _tilePageCfg->GetEditElementCfg(cell->Row, cell->Col);
    // The same element already anchored here changes only its level, and when that is equal too no
    // drawing is asked for.
    if (present && present->Row() == cell->Row && present->Col() == cell->Col && present->ElementType() == type) {
        if (present->ElementLevel() != level) {
            Edit edit(*this);
            present->SetElementLevel(level);
        }
        return;
    }
    // All of these are two cells high; the juicer alone is one cell wide.
    int width = 2;
    switch (type) {
        case ElementType::Refrigerator:
        case ElementType::Hydrangea:
        case ElementType::CakeBox:
        case ElementType::Skirt:
        case ElementType::Glass:
        case ElementType::Rabbits:
            break;
        case ElementType::Juicer:
            width = 1;
            break;
        default:
            Diagnostics::Log(LogLevel::Warning, "多格元素，类型不支持");
            return;
    }
    auto element = std::make_shared<EditElementCfg>(cell->Row, cell->Col);
    element->SetElementLevel(level);
    element->SetWidth(width);
    element->SetHeight(2);
    element->SetElementType(type);
    // Tried as a record that is not yet on the page, so a refusal leaves the board untouched.
    if (!_tilePageCfg->CheckElemenetValid(element.get())) {
        return;
    }
    Edit edit(*this);
    // Two passes are needed. Resetting a cell can put plain records on other cells as well, as the
    // end of a cloud chain does along its path; removing in the same pass could see an emptied
    // cell filled again. Once all cells are plain, the second pass empties them.
    for (int key : element->Keys()) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        ResetElement(at.Row, at.Col);
    }
    for (int key : element->Keys()) {
        const lb::TilePos at = lb::TilePos::FromKey(key);
        RemoveElement(key);
        SetTopCover(at.Row, at.Col, TileCoverType::None, TileCoverLevel::None);
    }
    // No wall may stand inside the element. One cell wide, it has a single inner edge. Two by two,
    // it has four: anchored at (2, 3), the first two calls clear the edges from (2, 3) to (2, 4)
    // and (3, 3), the last two those from (3, 4) to the same cells.
    if (width == 1) {
        RemoveTileWall(cell->Row, cell->Col, TileDirection::Down);
    } else {
        RemoveTileWall(cell->Row, cell->Col, TileDirection::Right);
        RemoveTileWall(cell->Row, cell->Col, TileDirection::Down);
        RemoveTileWall(cell->Row + 1, cell->Col + 1, TileDirection::Left);
        RemoveTileWall(cell->Row + 1, cell->Col + 1, TileDirection::Up);
    }
    if (type == ElementType::Skirt && !element->SkirtColors() && !_levelCfg->ElementColors().empty()) {
        // A new wardrobe starts with the level's first colour on all four hangers.
        element->SetSkirtColor(std::make_shared<std::vector<ElementColor>>(4, _levelCfg->ElementColors().front()));
    }
    _tilePageCfg->SetEditElementCfg(element);
}

void LevelPageLayer::SetElementKite(const std::vector<lb::TilePos>& corners) {
    if (corners.size() < 2) {
        return;
    }
    Edit edit(*this);
    const lb::TilePos first = corners.front();
    const lb::TilePos last = corners.back();
    ResetElement(first.Row, first.Col);
    EditElementCfgPtr kite = _tilePageCfg->GetEditElementCfg(first.Row, first.Col);
    _tilePageCfg->RemoveEditElementCfg(kite);
    kite->SetElementType(ElementType::Kite);
    // The kite carries the whole path; the spool placed on the last corner gets none.
    kite->AddTargetPoints(corners);
    _tilePageCfg->SetEditElementCfg(kite);
    ResetElement(last.Row, last.Col);
    EditElementCfgPtr spool = _tilePageCfg->GetEditElementCfg(last.Row, last.Col);
    _tilePageCfg->RemoveEditElementCfg(spool);
    spool->SetElementType(ElementType::Spool);
    _tilePageCfg->SetEditElementCfg(spool);
    // The string cannot cross permanent, immovable elements, snowmen or candles, so those on its
    // way are reset, a larger one entirely even if only one of its cells is crossed. Other
    // elements stay under it. The path is copied, so the resets do not disturb the walk.
    const std::vector<lb::TilePos> path = kite->TargetPoints();
    for (const lb::TilePos& at : path) {
        EditElementCfgPtr on = _tilePageCfg->GetEditElementCfg(at.Row, at.Col);
        if (on && (on->IsPermanentAndImmovable() || on->ElementType() == ElementType::Snowman ||
                   on->ElementType() == ElementType::Candle)) {
            ResetElement(at.Row, at.Col);
        }
    }
}

void LevelPageLayer::SetElementClouds(std::vector<lb::TilePos> corners) {
    if (corners.size() < 2 || corners.front().IsEqual(corners.back())) {
        return;
    }
    if (corners.size() == 2) {
        const lb::TilePos& a = corners[0];
        const lb::TilePos& b = corners[1];
        // At least one cell must lie between the two ends: (2, 3) to (2, 4) is refused, while (2,
        // 3) to (2, 5) leaves room for one rainbow piece.
        if ((a.Row == b.Row && std::abs(a.Col - b.Col) <= 1) || (a.Col == b.Col && std::abs(a.Row - b.Row) <= 1)) {
            return;
        }
    }
    Edit edit(*this);
    const lb::TilePos first = corners.front();
    const lb::TilePos last = corners.back();
    // Both ends are cleared before either cloud is built. An old cloud on the last cell resets its
    // whole path, which could otherwise wipe out a new one just placed on the first.
    ResetElement(first.Row, first.Col);
    ResetElement(last.Row, last.Col);
    EditElementCfgPtr start = _tilePageCfg->GetEditElementCfg(first.Row, first.Col);
    _tilePageCfg->RemoveEditElementCfg(start);
    start->SetElementType(ElementType::Clouds);
    _tilePageCfg->SetEditElementCfg(start);
    for (const lb::TilePos& corner : corners) {
        start->AddTargetPoint(corner.Row, corner.Col);
    }
    EditElementCfgPtr end = _tilePageCfg->GetEditElementCfg(last.Row, last.Col);
    _tilePageCfg->RemoveEditElementCfg(end);
    end->SetElementType(ElementType::Clouds);
    // Each cloud's path runs from itself to the other, so the second one gets the corners
    // backwards.
    std::reverse(corners.begin(), corners.end());
    _tilePageCfg->SetEditElementCfg(end);
    for (const lb::TilePos& corner : corners) {
        end->AddTargetPoint(corner.Row, corner.Col);
    }
    std::vector<lb::TilePos> path = end->TargetPoints();
    // The chain is handed on from the end with the lower key, so the same cells give the same head
    // whichever end the stroke began at.
    if (!path.empty() && path.back().Key() < path.front().Key()) {
        std::reverse(path.begin(), path.end());
    }
    UpdateRainbows(path);
}

void LevelPageLayer::UpdateRainbows(const std::vector<lb::TilePos>& path) {
    if (path.size() <= 2) {
        return;
    }
    Edit edit(*this);
    // Only the cells between the ends become rainbows: in a path of five, those at 1, 2 and 3.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        ResetElement(path[i].Row, path[i].Col);
        EditElementCfgPtr piece = _tilePageCfg->GetEditElementCfg(path[i].Row, path[i].Col);
        _tilePageCfg->RemoveEditElementCfg(piece);
        piece->SetElementType(ElementType::Rainbows);
        _tilePageCfg->SetEditElementCfg(piece);
    }
    // The first clouds says which way the chain is drawn.
    EditElementCfgPtr head = _tilePageCfg->GetEditElementCfg(path.front().Row, path.front().Col);
    // The head's direction is set across the chain's first step: a path that starts (2, 3), (2, 4)
    // runs along a row and gets Down, one that starts down a column gets Right. A direction
    // already set is kept.
    if (head && head->ElementType() == ElementType::Clouds && head->Direction() == TileDirection::None) {
        if (path[0].Row == path[1].Row) {
            head->SetElementDirection(TileDirection::Down);
        } else if (path[0].Col == path[1].Col) {
            head->SetElementDirection(TileDirection::Right);
        }
    }
}

void LevelPageLayer::ReverseRainbows(int row, int col) {
    const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
    if (!element ||
        (element->ElementType() != ElementType::Clouds && element->ElementType() != ElementType::Rainbows)) {
        return;
    }
    const auto path = _tilePageCfg->GetCloudsPoints(row, col);
    if (!path || path->empty()) {
        return;
    }
    // UpdateRainbows gives a direction to one end only, and which end that is depends on the keys,
    // so both are tried and the first that has one is turned.
    for (const lb::TilePos& end : {path->front(), path->back()}) {
        EditElementCfgPtr clouds = _tilePageCfg->GetEditElementCfg(end.Row, end.Col);
        if (clouds && clouds->ElementType() == ElementType::Clouds && clouds->Direction() != TileDirection::None) {
            Edit edit(*this);
            clouds->SetElementDirection(TileConvert::ReverseDirection(clouds->Direction()));
            return;
        }
    }
}

void LevelPageLayer::UpdateElementCfgCapacity(int capacity, ElementType type) {
    // Runs without an edit, so it asks for no drawing itself; the new capacities show when the
    // page is next drawn.
    for (const auto& [key, element] : _tilePageCfg->ElementCfgs) {
        if (element && element->ElementType() == type) {
            element->SetCapacity(capacity);
        }
    }
}

void LevelPageLayer::UpdateElementColor() {
    Edit edit(*this);
    const std::vector<ElementColor>& colors = _levelCfg->ElementColors();
    const std::vector<ElementColor>& billiards = _levelCfg->BilliardsColors();
    // Walked by cell and not over the page's map of elements, because ResetElement takes records
    // out of that map and adds others.
    for (int row = _tilePageCfg->RowBegin; row <= _tilePageCfg->RowEnd; ++row) {
        for (int col = _tilePageCfg->ColBegin; col <= _tilePageCfg->ColEnd; ++col) {
            const EditElementCfgPtr element = _tilePageCfg->GetEditElementCfg(row, col);
            if (!element) {
                continue;
            }
            const ElementColor color = element->ElementColor();
            switch (element->ElementType()) {
                case ElementType::Normal:
                case ElementType::CrystalBall:
                case ElementType::ColoredBox:
                case ElementType::Jar:
                case ElementType::YoYo:
                    // None and Random name no particular colour, so they stay whatever the level's
                    // list holds.
                    if (color != ElementColor::None && color != ElementColor::Random && !Contains(colors, color)) {
                        ResetElement(row, col);
                    }
                    break;
                case ElementType::Billiards:
                    // Billiards are measured against a list of their own, and here only Random is
                    // exempt.
                    if (color != ElementColor::Random && !Contains(billiards, color)) {
                        ResetElement(row, col);
                    }
                    break;
                case ElementType::Skirt: {
                    // A wardrobe without a colour list has nothing to lose.
                    const auto skirts = element->SkirtColors();
                    // One colour that is no longer listed is enough to reset the whole wardrobe.
                    // Its remaining cells then hold plain records when the loop reaches them.
                    if (skirts && std::any_of(skirts->begin(), skirts->end(),
                                              [&](ElementColor c) { return !Contains(colors, c); })) {
                        ResetElement(row, col);
                    }
                    break;
                }
                default:
                    break;
            }
        }
    }
    if (_tilePageCfg->BlindsCfgs) {
        for (BlindsCfg& blinds : *_tilePageCfg->BlindsCfgs) {
            const ElementColor color = BlindsCfg::GetElementColor(blinds.CollectType);
            // The blinds themselves stay, and only what they collect falls back to None. Kinds for
            // which GetElementColor gives -1 are not measured against the colours.
            if (static_cast<int>(color) != -1 && !Contains(colors, color)) {
                blinds.CollectType = BlindsElementType::None;
            }
        }
    }
}

}  // namespace lb::LevelEditor
