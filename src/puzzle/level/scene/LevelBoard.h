#pragma once
// What the level asks of the board beyond play: placing pre-level and continue specials, the in-level
// hammers, turning the moves left into specials and setting every special off at the end of a level.

#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class TilePageLayer;
enum class BoosterType : int;

struct LevelBoard {
    static constexpr float kPlaceInterval = 0.15f;

    // Ordinary pieces that stand still and could become specials, in cell order.
    static std::vector<ElementDataPtr> GetNormalElements(const TilePageLayer& board);
    // Specials on the board, in cell order.
    static std::vector<ElementDataPtr> GetEffectElements(const TilePageLayer& board);

    // Turns random ordinary pieces into those specials (None entries skipped), advancing `delay` by the
    // placing interval per special; false, placing nothing, when there are too few ordinary pieces.
    static bool CreatePreBoosterEffect(TilePageLayer& board, const std::vector<EffectType>& types, float& delay);
    // The hammer strikes this long after the tap; what it hits goes after its clear delay.
    static constexpr float kHammerStrikeSeconds = 1.05f;
    static constexpr float kHammerClearSeconds = 0.3f;
    static constexpr float kHammerPieceClearSeconds = 0.2f;
    // The hammer hits the topmost thing on one cell, the cross hammer its row and column; false when
    // nothing there can be hit (nor under blinds or a jigsaw).
    static bool UseGameBooster(TilePageLayer& board, int row, int col, BoosterType type);
    // Sets every special off, one after the other; false when there is none.
    static bool ClearEffectElementNodes(TilePageLayer& board);
    // One bonus move: the piece at the cell becomes a row or column special.
    static bool CreateBonusEffect(TilePageLayer& board, int row, int col);
};

}  // namespace lb
