#pragma once
// What the editor draws on a still board beside the game's own pictures: every element as one flat icon with
// its colour, level, lock and notes, the arrows that show how pieces flow through each tile, and the marks
// of a stash being dragged. Each node draws its record once; a changed record gets a new node.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Object.h"
#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {

// Board pieces of the editor's own: a sprite by name and a world-space text in the tools' face.
Object& AddBoardSprite(Object& parent, const std::string& sprite, glm::vec2 at = {0.0f, 0.0f}, float rotation = 0.0f,
                       int order = 0);
Object& AddBoardText(Object& parent, std::string text, float size, glm::vec4 colour, glm::vec2 at = {0.0f, 0.0f},
                     int order = 0, bool bold = true);

class EditElementNode : public Component {
  public:
    // The element's icon, centred on its rectangle (the caller places it).
    static EditElementNode& Create(Object& parent, const ElementCfgPtr& element);
    // One piece of a rainbow chain, turned as the chain runs.
    static EditElementNode& CreateRainbows(Object& parent, const ElementCfgPtr& element, int index, float rotation);

    const ElementCfgPtr& ElementCfg() const { return _elementCfg; }
    int Row() const { return _elementCfg ? _elementCfg->Row() : 0; }
    int Col() const { return _elementCfg ? _elementCfg->Col() : 0; }
    int Key() const { return _elementCfg ? _elementCfg->Key() : 0; }
    bool IsEmpty() const { return !_elementCfg || _elementCfg->IsEmpty(); }
    bool IsSelected() const { return static_cast<bool>(_selected); }
    void Selected();
    void Unselected();
    void ReOrder();
    void Destory() { GetObject().DestroyNow(); }

    // The eight directions clockwise from Left, 1 to 8; 0 for any other.
    static int GetYoYoDirectionIndex(TileDirection direction);

  private:
    void Init(const ElementCfgPtr& element);
    void DrawYoYo(Object& self, const lb::ElementCfg& element);

    ElementCfgPtr _elementCfg;
    Handle<Object> _selected;
};

// How pieces move through one cell: a yellow arrow along the tile's gravity, curves for the sides that feed
// it, red where nothing feeds the cell.
class EditGravityNode : public Component {
  public:
    static EditGravityNode& Create(Object& parent, int row, int col, const EditTilePageCfg* page);
    bool IsFed() const { return _fed; }

  private:
    void Init(int row, int col, const EditTilePageCfg* page);
    bool _fed = false;
};

// A tile's square of the board's checkerboard; a protected tile's square is tinted red.
class EditTileBGNode : public Component {
  public:
    static EditTileBGNode& Create(Object& parent);
    void Init(const EditTileCfgPtr& tile);
    // The same square for the tile's record as it is now.
    void Reload(const EditTileCfgPtr& tile);
    static const char* SpriteName(int row, int col) { return (row + col) % 2 == 0 ? "Tile-TileBg_1" : "Tile-TileBg_2"; }

  private:
    EditTileCfgPtr _tileCfg;
    Handle<Object> _tileBGSprite;
};

// Where pieces leave the board: two arrows, one each side of the edge they leave by, turned with the tile's
// gravity. The caller places the node on its cell, as it does the two portal marks below.
class EditTileExitNode : public Component {
  public:
    static EditTileExitNode& Create(Object& parent, const lb::TilePos& cell, TileGravity gravity);
    int Row() const { return _tilePos.Row; }
    int Col() const { return _tilePos.Col; }
    int Key() const { return _tilePos.Key(); }

  private:
    lb::TilePos _tilePos;
};

// The ring where a portal takes pieces in, on its entrance cell.
class EditPortalEnterNode : public Component {
  public:
    static EditPortalEnterNode& Create(Object& parent, std::shared_ptr<TilePortal> portal, TileGravity gravity);
    int Row() const { return _tilePortal ? _tilePortal->EnterRow() : 0; }
    int Col() const { return _tilePortal ? _tilePortal->EnterCol() : 0; }
    int Key() const { return lb::TilePos::GetKey(Row(), Col()); }

  private:
    std::shared_ptr<TilePortal> _tilePortal;
};

// The ring where a portal gives pieces back, on its exit cell.
class EditPortalExitNode : public Component {
  public:
    static EditPortalExitNode& Create(Object& parent, std::shared_ptr<TilePortal> portal, TileGravity gravity);
    int Row() const { return _tilePortal ? _tilePortal->ExitRow() : 0; }
    int Col() const { return _tilePortal ? _tilePortal->ExitCol() : 0; }
    int Key() const { return lb::TilePos::GetKey(Row(), Col()); }

  private:
    std::shared_ptr<TilePortal> _tilePortal;
};

// A blinds' priority over the game's own blinds, first is 1, in its top-left cell, and a red "空" across it
// while it collects nothing. The caller places the node at the centre of the rectangle.
class EditBlindsNode : public Component {
  public:
    static EditBlindsNode& Create(Object& parent, const BlindsCfg& blinds);
    // Rewrites the label after the blinds have been renumbered.
    void UpdateIndex(int index);

  private:
    Handle<Object> _indexText;
    Handle<Object> _emptyText;
};

// A jigsaw's priority over the game's own jigsaw, first is 1, in its anchor cell. The caller places the node
// at the centre of the rectangle round its cells.
class EditJigsawNode : public Component {
  public:
    static EditJigsawNode& Create(Object& parent, const JigsawCfg& jigsaw);
    // Rewrites the label after the jigsaws have been renumbered.
    void UpdateIndex(int index);

  private:
    Handle<Object> _indexText;
};

// An envelope over its cells, as it follows the finger before it is dropped.
class EditTileStashNode : public Component {
  public:
    static EditTileStashNode& Create(Object& parent, std::shared_ptr<lb::TileStash> stash);
    const std::shared_ptr<lb::TileStash>& TileStash() const { return _tileStash; }
    void Destory() { GetObject().DestroyNow(); }

  private:
    std::shared_ptr<lb::TileStash> _tileStash;
};

}  // namespace lb::LevelEditor
