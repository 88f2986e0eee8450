#pragma once
// The editing board's drawing of one editable page. The game's own board pictures draw the tiles, borders,
// belts, envelopes, covers, walls, portals, generators, exits, scarfs, jigsaws and blinds from the page as a
// still board; the editor adds the grid, an icon for every element, the tiles' labels, the gravity arrows,
// kite paths, button ropes, rainbow chains, yo-yo paths, poker labels and its marks. It never changes the
// page: after every edit the board asks it to draw again from the page, so what it shows is always what a
// fresh drawing of the same page shows.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "tools/level_editor/records/EditLevelCfg.h"

namespace lb {
class TilePage;
}

namespace lb::LevelEditor {

class EditElementNode;
class EditTileBGNode;

class EditTilePageLayer : public Component {
  public:
    static constexpr glm::vec2 kContentSize{12.74f, 10.46f};

    EditTilePageLayer();
    ~EditTilePageLayer() override;

    void Init(std::shared_ptr<EditLevelCfg> level, EditTilePageCfgPtr page, glm::vec2 contentSize = kContentSize);
    // Draws the page again from its records; the marks and the selection stay. Only what changed since the
    // last drawing is drawn again: the changed elements, and the changed tiles with the cells around them
    // whose pictures follow them (outlines, jam and carpet edges, wall ends and caps, gravity arrows), the
    // belts, scarfs, jigsaws or blinds when theirs changed. The result is the same as a fresh drawing.
    void Redraw();
    // Drawings of the whole page, of the changed elements and of the changed cells, since the layer was made.
    int FullRedrawCount() const { return _fullRedraws; }
    int ElementRedrawCount() const { return _elementRedraws; }
    int CellRedrawCount() const { return _cellRedraws; }

    glm::vec2 GetTilePosition(int row, int col) const;
    EditElementNode* GetEditElementNodeAt(int row, int col) const;
    EditElementNode* GetEditElementNodeAt(int key) const;
    // The label of an entrance or an exit; empty for other cells.
    std::string TileInfoText(int row, int col) const;
    int ElementNodeCount() const { return static_cast<int>(_elementNodes.size()); }
    EditTileBGNode* GetTileBGNode(int row, int col) const;
    int GravityArrowCount() const;

    // The selected element's frame, kept across drawings.
    void SelectedElementNode(int row, int col);
    void UnselectedElementNode(int row, int col);

    // Marks: cells of a drop-point list, a path being laid, a tutorial step's cells.
    void UpdateTargetPoints(const std::vector<lb::TilePos>& points);
    void ClearTargetPoints();
    void UpdateAddPoints(const std::vector<lb::TilePos>& points);
    void ClearAddPoints() { ClearTargetPoints(); }
    // The red line of a stroke being drawn, from its first cell's centre to its last's.
    void UpdateAddPointLine(const lb::TilePos& from, const lb::TilePos& to);
    void ClearAddPointLine();
    void UpdateGuideMaskTiles(const std::vector<lb::TilePos>& cells);
    void ClearGuideMaskTiles();
    void UpdateGuideTouchTiles(const std::vector<lb::TilePos>& cells);
    void ClearGuideTouchTiles();
    // The yo-yo being edited draws its path at full strength, the others at half.
    void SetEditingYoYo(EditElementCfgPtr yoyo);

    // Covers, scarfs, jigsaws and blinds fade to half while off; the gravity arrows show only while on.
    bool CoverShow() const { return _coverShow; }
    bool ScarfShow() const { return _scarfShow; }
    bool JigsawShow() const { return _jigsawShow; }
    bool BlindsShow() const { return _blindsShow; }
    bool GravityShow() const { return _gravityShow; }
    void SetCoverShow();
    void SetScarfShow();
    void SetJigsawShow();
    void SetBlindsShow();
    void SetGravityShow() { SetGravityShow(!_gravityShow); }
    void SetGravityShow(bool shown);

  private:
    // What a drawing showed, as the level file writes it: every tile, every element by its anchor cell, and
    // the page's other records in one text.
    struct DrawnElement {
        std::string text;
        ElementType type = ElementType::None;
    };
    struct DrawnPage {
        std::map<int, std::string> tiles;
        std::map<int, DrawnElement> elements;
        std::string bounds;
        int editingYoYo = -1;
        std::string generators;
        std::string decks;
        std::string conveyors;
        std::string scarfs;
        std::string jigsaws;
        std::string blinds;
        std::vector<int> conveyorCells;
    };
    DrawnPage Snapshot() const;
    void FullRedraw();
    // False, having drawn nothing, when so much changed that a drawing of the whole page costs less.
    bool RedrawChanges(const DrawnPage& now);
    bool ChangedElements(const DrawnPage& now, std::vector<int>& changed) const;
    // The still board's tile of a cell read again from the page, and its generators when their ids stayed.
    void ReloadModelTile(int row, int col);
    bool ReloadModelGenerators();
    void RedrawCells(const std::vector<int>& cells);
    // A scarf, jigsaw or blinds layer of the game's made again from the page's records.
    void RedrawOverlay(const char* name);
    void DrawTileBackground(Object& parent, int row, int col);
    void DrawTileMarks(Object& parent, int row, int col);
    void DrawOverlayMarks(Object& parent);
    void DrawGravityArrow(Object& parent, int row, int col);
    void DrawTileBackgrounds(Object& parent);
    void DrawGrid(Object& parent);
    void DrawElements(Object& parent);
    // An element drawn from its anchor cell with what hangs on it (ropes, kite strings, a yo-yo's path), and
    // that drawing taken away again.
    void DrawAnchoredElement(Object& groups, const EditElementCfgPtr& element);
    void DropAnchoredElement(int key);
    void DrawElement(Object& groups, const EditElementCfgPtr& element);
    void DrawRainbows(Object& groups, const std::vector<lb::TilePos>& path);
    void DrawKiteLines(Object& groups, const EditElementCfg& kite, std::vector<Handle<Object>>& made);
    void DrawButtonsLines(Object& groups, const EditElementCfg& buttons, std::vector<Handle<Object>>& made);
    void DrawYoYoPoints(Object& groups, const EditElementCfg& yoyo, std::vector<Handle<Object>>& made);
    void DrawPokerLabel(EditElementNode& node);
    void DrawGravity();
    void ApplyFades();
    Object& Group(Object& groups, int order);

    std::shared_ptr<EditLevelCfg> _levelCfg;
    EditTilePageCfgPtr _tilePageCfg;
    glm::vec2 _contentSize = kContentSize;
    std::unique_ptr<lb::TilePage> _model;
    Handle<Object> _drawing;
    Handle<Object> _elementLayer;
    DrawnPage _drawn;
    int _fullRedraws = 0;
    int _elementRedraws = 0;
    int _cellRedraws = 0;
    Handle<Object> _tileMarks;
    std::map<int, std::vector<Handle<Object>>> _tileMarkNodes;
    std::vector<Handle<Object>> _overlayMarks;
    std::map<int, Handle<Object>> _gravityNodes;
    Handle<Object> _marks;
    Handle<Object> _targetPoints;
    Handle<Object> _addPointLine;
    Handle<Object> _gravity;
    Handle<Object> _covers;
    std::map<int, Handle<Object>> _groups;
    std::map<int, Handle<EditTileBGNode>> _tileBGNodes;
    std::map<int, Handle<EditElementNode>> _elementNodes;
    std::map<int, std::vector<Handle<Object>>> _elementExtras;
    std::map<int, std::string> _tileInfos;
    std::vector<Handle<Object>> _guideMaskTiles;
    std::vector<Handle<Object>> _guideTouchTiles;
    EditElementCfgPtr _editingYoYo;
    int _selectedKey = -1;
    bool _coverShow = true;
    bool _scarfShow = true;
    bool _jigsawShow = true;
    bool _blindsShow = true;
    bool _gravityShow = false;
};

}  // namespace lb::LevelEditor
