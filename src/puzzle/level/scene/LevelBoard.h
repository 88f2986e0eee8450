#pragma once
// What the level asks of the board beyond play: placing pre-level and continue specials, the in-level
// hammers, turning the moves left into specials and setting every special off at the end of a level.

#include <vector>

#include <glm/vec2.hpp>

#include "puzzle/model/elements/ElementData.h"
#include "puzzle/model/elements/ElementTypes.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb {

enum class BoosterType : int;

struct LevelBoard {
    static constexpr float kPlaceInterval = 0.15f;
    // A pre-level special lands on its piece this long after its animation starts.
    static constexpr float kPreBoosterLandSeconds = 0.18f;

    // Ordinary pieces that stand still, unlocked and uncovered, and could become specials, in cell order.
    static std::vector<ElementDataPtr> GetNormalElements(const TilePageLayer& board);
    // Specials on the board, in cell order.
    static std::vector<ElementDataPtr> GetEffectElements(const TilePageLayer& board);

    // Turns random ordinary pieces into those specials (None entries skipped), advancing `delay` by the
    // placing interval per special; false, placing nothing, when there are too few ordinary pieces. Each
    // piece is held from the call; its animation starts at its delay and the special lands 0.18 s later, when a
    // red piece's bowknot is reported (`TilePageLayer::OnRunCollectionAction`), as for what a hammer hits.
    static bool CreatePreBoosterEffect(TilePageLayer& board, const std::vector<EffectType>& types, float& delay);
    // The hammer strikes this long after the tap; what it hits goes after its clear delay.
    static constexpr float kHammerStrikeSeconds = 1.05f;
    static constexpr float kHammerClearSeconds = 0.3f;
    static constexpr float kHammerPieceClearSeconds = 0.2f;
    // The hammer hits the topmost thing on one cell, the cross hammer its row and column; false when
    // nothing there can be hit (nor under blinds or a jigsaw).
    static bool UseGameBooster(TilePageLayer& board, int row, int col, BoosterType type);
    // Sets the specials off, one every 0.15 s in random order (the board's delayed explosions): rainbows only
    // when no other special is left, so they go last; false when there is none. `scheduled` gets those set off.
    static bool ClearEffectElementNodes(TilePageLayer& board, std::vector<ElementDataPtr>* scheduled = nullptr);
    // One bonus move: a trail flies from `fromWorld` (the moves counter) to the cell in 0.25 s, and 0.278 s
    // after the call the piece there becomes a row, column or bomb special (a plane in an airplane event).
    // The move earns its collect-event items as the trail lands: five bowknots, or one plane.
    static constexpr float kBonusTrailSeconds = 0.25f;
    static constexpr float kBonusTurnSeconds = 0.278f;
    static constexpr int kBowknotEvent = TilePageLayer::kBowknotCollection;
    static constexpr int kAirplaneEvent = TilePageLayer::kAirplaneCollection;
    static constexpr int kBonusBowknots = 5;
    static bool CreateBonusEffect(TilePageLayer& board, int row, int col, glm::vec2 fromWorld, int collectEvent);
};

}  // namespace lb
