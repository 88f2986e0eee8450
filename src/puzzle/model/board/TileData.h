#pragma once
// A tile at play: a private copy of its configuration plus the flags that change while the level runs.

#include "puzzle/model/tiles/TileCfg.h"

namespace lb {

class TileData : public TileCfg {
  public:
    explicit TileData(const TileCfg* cfg);

    float EnterSpeed = MoveConstant::MoveSpeedStart;
    float EnterSpeedGravity = MoveConstant::GravityStart;
    bool IsCoveredCarpet = false;
    bool CanCoverCarpet = true;
    bool IsCoveredGrassplot = false;
    bool IsHidingStash = false;
    bool IsCoveredPetal = false;

    void RemoveTileCover();
    void RemoveTopCover() { TopCover.reset(); }
    void RemoveTileStash();
    void RemoveTileWall(TileDirection direction);
    void SpreadCarpet();
    void SpreadTileCover(TileCoverType type, TileCoverLevel level);
    void ResetEnterSpeed(float speed, float gravity) {
        EnterSpeed = speed;
        EnterSpeedGravity = gravity;
    }
    bool IsGravityMoveFrom(TileDirection fromDirection) const;
    bool IsGravityMoveTo(TileDirection toDirection) const;
};

using TileDataPtr = std::shared_ptr<TileData>;

}  // namespace lb
