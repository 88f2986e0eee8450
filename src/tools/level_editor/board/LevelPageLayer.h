#pragma once
// The level editor's board: every edit that must change the page and its drawing together, with what else
// has to go, move or follow so that the page stays whole (what hangs on a removed element, the walls of a
// deleted tile, the belt through it, the jigsaw it leaves too small). A refused edit changes nothing and
// says nothing. Each edit ends with one drawing of the page.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tools/level_editor/board/EditTilePageLayer.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb::LevelEditor {

class LevelPageLayer : public Component {
  public:
    static constexpr float kScale = 0.85f;
    static constexpr glm::vec2 kPosition{-0.5f, 0.0f};

    void Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page);
    // Back to the default page.
    void Reset();
    const std::shared_ptr<EditLevelCfg>& LevelCfg() const { return _levelCfg; }
    const EditTilePageCfgPtr& TilePageCfg() const { return _tilePageCfg; }
    EditTilePageLayer* View() const { return _tilePageLayer.Get(); }
    glm::vec2 GetTilePosition(int row, int col) const;
    glm::vec2 GetTilePositionToWorldSpace(int row, int col) const;
    // The cell under a point of the board's own space; false off the editing grid.
    bool CellAt(glm::vec2 local, lb::TilePos& cell) const;
    int RedrawCount() const { return _redraws; }

    // Tiles.
    void SetTileType(const lb::TilePos* cell, TileType type);
    void SetTileProtected(const lb::TilePos* cell);
    void SetTileGravity(int row, int col, TileGravity gravity);
    void CheckRemoveTileWall(int row, int col);

    // Covers.
    void SetTileCover(const lb::TilePos* cell, TileCoverType type, TileCoverLevel level);
    void RemoveTileCover(const lb::TilePos* cell) { SetTileCover(cell, TileCoverType::None, TileCoverLevel::None); }
    void SetAllTileCover(TileCoverType type, TileCoverLevel level);
    void ClearAllTileCover() { SetAllTileCover(TileCoverType::None, TileCoverLevel::None); }
    void SetTopCover(int row, int col, TileCoverType type, TileCoverLevel level);
    void SetAllTopCover(TileCoverType type, TileCoverLevel level);
    void ClearAllTopCover();

    // Walls, portals, stashes, belts, scarfs.
    void SetTileWall(const lb::TilePos* cell, TileWallType type, TileWallLevel level, TileDirection direction);
    void RemoveTileWall(int row, int col, TileDirection direction);
    void SetTilePortal(const lb::TilePos* entrance, const lb::TilePos* exit);
    void RemoveTilePortal(const lb::TilePos* cell);
    void SetTileStash(const lb::TilePos* cell, const TileStash* stash);
    void RemoveTileStash(int row, int col);
    void ClearAllTileStash();
    void AddConveyor(const EditConveyorCfg* conveyor);
    void RemoveConveyor(int row, int col);
    void SetScarf(const lb::TilePos* start, const lb::TilePos* end);
    void RemoveScarf(int row, int col);

    // Jigsaws and blinds.
    void AddJigsaw(const lb::TilePos* start, const lb::TilePos* end);
    void RemoveJigsaw(int row, int col, bool removeAll);
    void SetJigsawPriority(const lb::TilePos* cell);
    void CheckJigsawValid();
    bool SetBlinds(const lb::TilePos* start, const lb::TilePos* end);
    void RemoveBlinds(const lb::TilePos* cell);
    void SetBlindsPriority(const lb::TilePos* cell);
    void CheckRemoveBlindsCfg(const lb::TilePos* cell);

    // Removing elements with what hangs on them.
    void ResetElement(int row, int col);
    void RemoveElement(int key);
    void RemoveElementButtonsLine(const EditElementCfg* buttons);
    void RemoveJuicerTargetPointCfg(const EditElementCfg* juicer);
    void RemoveCakeBoxTargetPointCfg(const EditElementCfg* cakeBox);
    void CheckRemoveYoYoPoints(const lb::TilePos* cell);
    void RemoveElementClouds(int row, int col);
    void DeleteElementKite(int row, int col);
    void RemoveElementKite(int row, int col);
    void RemoveElementKite(const EditElementCfgPtr& kite);
    void RemoveElementYoYo(const lb::TilePos* cell);

    // Placing elements; each clears the cell first, so no part of an old element survives.
    void SetElementNone(const lb::TilePos* cell);
    void SetElementColor(const lb::TilePos* cell, ElementColor color);
    void SetEffectType(const lb::TilePos* cell, EffectType effect);
    void SetElement(const lb::TilePos* cell, ElementType type, ElementLevel level);
    void SetElementCrystalBall(const lb::TilePos* cell, ElementType type, ElementColor color, int capacity);
    void SetElementSafe(const lb::TilePos* cell, int capacity);
    void SetElementColoredBox(const lb::TilePos* cell, ElementType type, ElementLevel level, ElementColor color);
    void SetElementFireTruck(const lb::TilePos* cell, ElementType type, TileDirection direction);
    void SetElementCatHouse(const lb::TilePos* cell, ElementLevel level);
    void EditElementCatHouse(const lb::TilePos* cell);
    void SetElementJar(const lb::TilePos* cell, ElementType type, ElementColor color);
    void SetElementCarpetRoll(const lb::TilePos* cell, ElementType type, ElementLevel level, TileDirection direction);
    void SetElementCandle(const lb::TilePos* cell, ElementType type, ElementLevel level, ElementColor color);
    void SetElementBilliards(const lb::TilePos* cell, ElementColor color, int capacity);
    void SetElementYoYo(const lb::TilePos* cell, ElementColor color);
    void SetLock(const lb::TilePos* cell, LockType type, int level);
    void SetMultipleElement(const lb::TilePos* cell, ElementType type, ElementLevel level);
    void SetElementKite(const std::vector<lb::TilePos>& corners);
    void SetElementClouds(std::vector<lb::TilePos> corners);
    void UpdateRainbows(const std::vector<lb::TilePos>& path);
    void ReverseRainbows(int row, int col);
    void UpdateElementCfgCapacity(int capacity, ElementType type);
    // Clears elements whose colour the level no longer has.
    void UpdateElementColor();

  private:
    // One drawing at the end of the outermost edit.
    class Edit {
      public:
        explicit Edit(LevelPageLayer& layer) : _layer(layer) { ++_layer._editDepth; }
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

      private:
        LevelPageLayer& _layer;
    };

    bool IsBoardTile(int row, int col) const { return !_tilePageCfg->IsTileEmpty(row, col); }
    EditElementCfgPtr PlainElementAt(int row, int col);
    // The common placement: same kind changes in place, another kind replaces the cell's element.
    template <class Same, class Fresh>
    EditElementCfgPtr Place(const lb::TilePos* cell, ElementType type, bool check, bool keepLock, Same&& same,
                            Fresh&& fresh);
    void ClearUnder(const lb::TilePos& cell);
    void DropPortal(const std::shared_ptr<TilePortal>& portal);
    void UpdateJigsawIndex() {}
    void Redraw();

    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTilePageCfgPtr _tilePageCfg;
    Handle<EditTilePageLayer> _tilePageLayer;
    int _editDepth = 0;
    int _redraws = 0;
};

}  // namespace lb::LevelEditor
