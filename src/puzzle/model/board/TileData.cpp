/*
 * Builds a tile's state for play and keeps its flags in step with its covers and stash. The
 * constructor clones the configuration, the Remove and Spread methods change that clone, and the
 * two gravity tests read only TileGravity to say from where and to where a move may go.
 */
#include "puzzle/model/board/TileData.h"

namespace lb {

TileData::TileData(const TileCfg* cfg) {
    // Without a configuration the tile keeps its default values.
    if (!cfg) {
        return;
    }
    TileType = cfg->TileType;
    TilePos = cfg->TilePos;
    TileGravity = cfg->TileGravity;
    TileGeneratorID = cfg->TileGeneratorID;
    Protected = cfg->Protected;
    // Each part is cloned rather than shared, so play does not alter the level's configuration and
    // further tiles can be built from it; null parts stay null.
    auto copy = [](const auto& source) {
        using T = typename std::decay_t<decltype(source)>::element_type;
        return source ? std::make_shared<T>(*source) : nullptr;
    };
    TileStash = copy(cfg->TileStash);
    TileCover = copy(cfg->TileCover);
    TopCover = copy(cfg->TopCover);
    TileWallUp = copy(cfg->TileWallUp);
    TileWallLeft = copy(cfg->TileWallLeft);
    TileWallDown = copy(cfg->TileWallDown);
    TileWallRight = copy(cfg->TileWallRight);
    TilePortalEnter = copy(cfg->TilePortalEnter);
    TilePortalExit = copy(cfg->TilePortalExit);
}

void TileData::RemoveTileCover() {
    TileCover.reset();
    CanCoverCarpet = true;
    IsCoveredGrassplot = false;
    IsCoveredPetal = false;
}

void TileData::RemoveTileStash() {
    TileStash.reset();
    IsHidingStash = false;
}

void TileData::RemoveTileWall(TileDirection direction) {
    if (auto* slot = GetTileWallSlot(direction)) {
        slot->reset();
    }
}

void TileData::SpreadCarpet() {
    // Any cover already there, of whatever type, keeps the carpet out.
    if (TileCover) {
        return;
    }
    TileCover = std::make_shared<lb::TileCover>(TileCoverType::Carpet, TileCoverLevel::Lv1, Row(), Col());
    IsCoveredCarpet = true;
    CanCoverCarpet = false;
}

// An existing cover of the same type only changes level; one of another type stays and the request
// is ignored.
void TileData::SpreadTileCover(TileCoverType type, TileCoverLevel level) {
    if (!TileCover) {
        TileCover = std::make_shared<lb::TileCover>(type, level, Row(), Col());
        CanCoverCarpet = false;
    } else if (TileCover->CoverType() == type) {
        TileCover->UpdateCoverLevel(level);
    }
}

// False for the side gravity pulls towards and its two diagonals: with Down, a move may come from
// Up, Left, Right, UpLeft or UpRight, but not from Down, DownLeft or DownRight.
bool TileData::IsGravityMoveFrom(TileDirection from) const {
    using D = TileDirection;
    using G = lb::TileGravity;
    switch (from) {
        case D::Up:
            return TileGravity != G::Up;
        case D::Left:
            return TileGravity != G::Left;
        case D::Down:
            return TileGravity != G::Down;
        case D::Right:
            return TileGravity != G::Right;
        case D::UpLeft:
            return TileGravity != G::Left && TileGravity != G::Up;
        case D::UpRight:
            return TileGravity != G::Right && TileGravity != G::Up;
        case D::DownLeft:
            return TileGravity != G::Down && TileGravity != G::Left;
        case D::DownRight:
            return TileGravity != G::Down && TileGravity != G::Right;
        default:
            return true;
    }
}

// Allows the pull direction and its two diagonals, so Down permits Down, DownLeft and DownRight;
// any other gravity value permits nothing.
bool TileData::IsGravityMoveTo(TileDirection to) const {
    using D = TileDirection;
    switch (TileGravity) {
        case lb::TileGravity::Down:
            return to == D::Down || to == D::DownLeft || to == D::DownRight;
        case lb::TileGravity::Left:
            return to == D::Left || to == D::UpLeft || to == D::DownLeft;
        case lb::TileGravity::Right:
            return to == D::Right || to == D::UpRight || to == D::DownRight;
        case lb::TileGravity::Up:
            return to == D::Up || to == D::UpLeft || to == D::UpRight;
        default:
            return false;
    }
}

}  // namespace lb
