#pragma once
// The lowest layer of the board view: checkered tile backgrounds and the rounded outline drawn by the
// empty cells around and inside the board, then the covers on the tiles (grass, carpet, jam, petals,
// hay) and the walls between cells.

#include <functional>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/animation/AnimationType.h"
#include "puzzle/model/core/BoardTypes.h"

namespace lb {

class AnimationNode;
class Object;
class TilePage;
class TilePageCfg;

class TileLayer : public Component {
  public:
    static constexpr float kOutCornerInset = 0.18f;
    static constexpr float kInCornerInset = 0.36f;
    static constexpr float kBarInside = 0.52f;

    enum class TileBorderCorner : int { None = 0, Out = 1, In = 2 };

    TileLayer() = default;
    TileLayer(const TileLayer&) = delete;

    void Init(const lb::TilePage& page, glm::vec2 contentSize);
    // An edited board: one cell drawn again from the model at once (its background or outline piece, the
    // envelope over it, its cover with the edges of the jam and carpet around it, its portal marks), and the
    // belts drawn again from the page.
    void RedrawCell(int row, int col);
    void RedrawConveyors();
    // The node a table of nodes by cell holds for a cell, destroyed at once and forgotten.
    static void DropNode(std::map<int, Handle<Object>>& nodes, int key);
    // Redraws the cover of one cell from the model (after it changed).
    void CreateTileCover(int row, int col);
    Object* GetTileCoverNode(int row, int col) const;
    // The cover of a cell is gone: its node fades out.
    void RemoveTileCoverNode(int row, int col);
    // The envelope stash covering a cell (every cell of a stash gives the same node).
    Object* GetTileStashNode(int row, int col) const;
    void RemoveTileStashNode(int row, int col);

    // One-shot pooled animations on a cell, each in its own container between the covers and the portal
    // marks; they go back to their pool when their clip ends. An empty pool shows nothing.
    void CreatePetalAnimation(int row, int col);
    void CreateCarpetAnimation(int row, int col);
    // Jam spreads onto a cell (with its sound); the way it came from does not change the picture.
    void CreateJamSpreadAnimation2(int row, int col, TileDirection direction);
    void CreateJamExplodeAnimation(int row, int col);
    void InitPetalAnimationContainer();
    void InitJamAnimationContainer();
    // The container of one of the animations above, or none before its first use.
    Object* CarpetAnimations() const { return _carpetAnimations.Get(); }
    Object* JamAnimations() const { return _jamAnimations.Get(); }
    Object* PetalAnimations() const { return _petalAnimations.Get(); }
    // The jam spreading sound; set by the board view.
    void SetSoundPlayer(std::function<void(const char*)> player) { _sound = std::move(player); }

    // The outline pieces of one empty cell; false when no neighbour holds a tile.
    static bool InitBorder(Object& node, const TilePageCfg& cfg, int row, int col);
    // The piece a quarter of a jam or carpet area shows (0: none), from whether its diagonal, vertical
    // and horizontal neighbours are covered too. Quarters: 0 up-left, 1 up-right, 2 down-left, 3 down-right.
    static int QuarterPiece(bool jam, int quarter, bool diagonal, bool vertical, bool horizontal);
    // The background sprite of a tile cell.
    static const char* TileBackground(int row, int col) {
        return (row + col) % 2 == 0 ? "Tile-TileBg_1" : "Tile-TileBg_2";
    }

  private:
    const lb::TilePage* _page = nullptr;  // the board's page; lives as long as the board
    glm::vec2 _contentSize{0.0f};
    Handle<Object> _backgrounds;
    Handle<Object> _borders;
    Handle<Object> _conveyors;
    Handle<Object> _stashes;
    Handle<Object> _covers;
    Handle<Object> _portals;
    std::map<int, Handle<Object>> _backgroundNodes;
    std::map<int, Handle<Object>> _borderNodes;
    std::map<int, std::vector<Handle<Object>>> _portalNodes;
    std::map<int, Handle<Object>> _coverNodes;
    std::map<int, Handle<Object>> _stashNodes;
    std::map<int, TileCoverType> _quarterCovers;  // cells whose cover node is drawn in quarters
    Handle<Object> _carpetAnimations;
    Handle<Object> _jamAnimations;
    Handle<Object> _petalAnimations;
    std::function<void(const char*)> _sound;

    // Makes an animation container once, drawn in its place among the layer's containers.
    Object& AnimationContainer(Handle<Object>& container, const char* name, int order);
    void PlayOnCell(AnimationNode& node, Object& container, int row, int col, const char* clip);

    void CreateTileStash(int row, int col);
    // Jam and carpet draw connected areas from quarter pieces that follow their neighbours.
    bool IsCoveredLike(TileCoverType type, int row, int col) const;
    void ReloadQuarters(int row, int col);
    void ReloadAround(int row, int col);
    void CreateTileBackground(int row, int col);
    void CreateTilePortal(int row, int col);
    void CreateConveyors();
};

}  // namespace lb
