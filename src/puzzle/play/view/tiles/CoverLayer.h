#pragma once
// The board layer over the pieces: hay bales, walls on cell edges with their stone caps, the animated
// mouths of portals, the markers of generators on spawn tiles and the sliding arrows of exit tiles.

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "puzzle/model/core/BoardTypes.h"

namespace lb {

class Object;
class PortalEnterNode;
class PortalExitNode;
class TilePage;
class TilePageCfg;
class TileWall;

class CoverLayer : public Component {
  public:
    static constexpr float kExitStart = -0.62f;
    static constexpr float kExitNear = -0.42f;
    static constexpr float kExitFar = -0.82f;
    static constexpr float kExitSeconds = 0.75f;

    CoverLayer() = default;
    CoverLayer(const CoverLayer&) = delete;

    void Init(const lb::TilePage& page, glm::vec2 contentSize);
    // An edited board: one cell drawn again from the model at once: its hay, the walls on its top and left
    // edges, the stone cap at its top-left corner, its portal mouths, its generator and its exit arrows.
    void RedrawCell(int row, int col);

    // Hay.
    Object* GetTopCoverNode(int row, int col) const;
    // Redraws the hay of a cell from the model; removes the node when no hay is left.
    void UpdateTopCover(int row, int col);
    void RemoveTopCoverNode(int row, int col);
    // Where a cover draws among the covers of its layer: bales and grass overlap from the top-left corner
    // down to the right, the other covers from the bottom-left corner up to the right.
    static int CoverOrder(TileCoverType type, int row, int col);
    // Gives a new cover node its place; the covers' container keeps these places among covers only.
    static void ReOrder(Object& node, TileCoverType type, int row, int col);

    // Walls, keyed by the edge: the top edge or the left edge of a cell.
    Object* GetTileWallNode(int row, int col, TileDirection direction) const;
    void UpdateTileWall(const TileWall& wall);
    void RemoveTileWallNode(const TileWall& wall);
    // The stone cap at the top-left corner of a cell: where one, three or four hard walls meet.
    static bool NeedsWallTap(const TilePageCfg& cfg, int row, int col);

    // Portals, by the cell whose tile is wired to them: the entrance's mouth by its entrance cell, the
    // exit's by its exit cell.
    PortalEnterNode* GetPortalEnterNode(int row, int col) const;
    PortalExitNode* GetPortalExitNode(int row, int col) const;

    Object* GetTileGeneratorNode(int row, int col) const;
    // The generator's propeller turns once when its tile spawns a piece.
    void RunSpawnAction(int row, int col);

  private:
    void CreateTopCover(int row, int col);
    void CreateTileWall(int row, int col, TileDirection direction);
    void CreateTilePortal(int row, int col);
    void CreateTileGenerator(int row, int col);
    void CreateTileExit(int row, int col);
    void CreateWallTap(int row, int col);
    void AddHardWallEnds(Object& node, const TileWall& wall, bool horizontal, glm::vec2 at);
    static int EdgeKey(int row, int col, TileDirection direction, TileDirection& edge);
    glm::vec2 Cell(int row, int col) const;

    const lb::TilePage* _page = nullptr;  // the board's page; lives as long as the board
    glm::vec2 _contentSize{0.0f};
    Handle<Object> _walls;
    Handle<Object> _wallTaps;
    Handle<Object> _portals;
    Handle<Object> _topCovers;
    Handle<Object> _generators;
    Handle<Object> _exits;
    std::map<int, Handle<Object>> _topCoverNodes;
    std::map<int, Handle<Object>> _topWallNodes;   // horizontal walls, by the cell below the line
    std::map<int, Handle<Object>> _leftWallNodes;  // vertical walls, by the cell right of the line
    std::map<int, Handle<Object>> _generatorNodes;
    std::map<int, Handle<Object>> _portalEnterNodes;
    std::map<int, Handle<Object>> _portalExitNodes;
    std::map<int, Handle<Object>> _wallTapNodes;
    std::map<int, Handle<Object>> _exitNodes;
};

}  // namespace lb
