#pragma once
// The short-lived pictures of the board's animation layer: clears, blasts, beams, flights and shakes.
// Each makes its own objects under the layer it is given and ends them itself, so they go with the board.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/elements/ElementTypes.h"
#include "puzzle/play/clearing/ClearBoard.h"

namespace lb {

class Object;

struct BoardEffects {
    // The glow colour of a piece colour (white for none).
    static glm::vec4 ColorOf(ElementColor color);

    static void NormalClear(Object& layer, glm::vec2 at, ElementColor color);
    static void ObstacleHit(Object& layer, glm::vec2 at, glm::vec4 color = {1.0f, 0.95f, 0.85f, 1.0f});
    // A fire truck's water reaching a cell: a splash of blue that stays on the cell.
    static void WaterSplash(Object& layer, glm::vec2 at);
    // The layer an obstacle lost: its old picture swells and fades over the cell while bits of `color` fly.
    static void LayerPeel(Object& layer, glm::vec2 at, const std::string& sprite, glm::vec4 color);
    // A finished obstacle's picture leaves the board: up a cell, swelling, then off to the right, fading.
    static Object& FlyAway(Object& layer, glm::vec2 at, const std::string& sprite);
    // A jigsaw picture piece pops out of its box, grows, and arcs into its cell, landing after `seconds`.
    static void JigsawPieceFlight(Object& layer, const std::string& sprite, glm::vec2 from, glm::vec2 to,
                                  float seconds);
    // A cat leaps from its house to another in one arc of `seconds`, landing a little smaller.
    static void CatJump(Object& layer, const std::string& sprite, glm::vec2 from, glm::vec2 to, float seconds);
    static void Shake(Object& boardLayer, BoardShake shake, std::function<void()> done);
    // An icon flies from `from` to `target` (the layer's space) after `delay`; without a target it rises
    // and fades where it is.
    static void GoalFlight(Object& layer, const std::string& sprite, glm::vec2 from, std::optional<glm::vec2> target,
                           float delay, float seconds, float scale);
};

}  // namespace lb
