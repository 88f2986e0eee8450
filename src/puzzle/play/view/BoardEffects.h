#pragma once
// The board's hand-made effects: sparks, splashes, peels, flying copies and shakes. Their sprites come
// from the animation layer's pool and go back to it when the effect ends, so nothing is made per effect.

#include <cstdint>
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/elements/ElementTypes.h"
#include "puzzle/play/clearing/ClearBoard.h"

namespace lb {

class AnimationLayer;
class Object;

struct BoardEffects {
    // How far and how long the board shakes: √level × 0.0456 each way, 0.22, 0.26 or 0.30 s.
    static float ShakeStrength(BoardShake shake);
    static float ShakeSeconds(BoardShake shake);

    // The glow colour of a piece colour (white for none).
    static glm::vec4 ColorOf(ElementColor color);

    // A hit on a kind that shows no burst of its own: a few bits of `color` fly off the cell.
    static void ObstacleHit(AnimationLayer& fx, glm::vec2 at, glm::vec4 color = {1.0f, 0.95f, 0.85f, 1.0f});
    // A fire truck's water reaching a cell: a splash of blue that stays on the cell.
    static void WaterSplash(AnimationLayer& fx, glm::vec2 at);
    // The layer an obstacle lost: its old picture swells and fades over the cell while bits of `color` fly.
    static void LayerPeel(AnimationLayer& fx, glm::vec2 at, const std::string& sprite, glm::vec4 color);
    // A finished obstacle's sprite leaves the board: up a cell, swelling to 1.2, then 3 cells right and one
    // down, back to its size and fading; then it goes back to the pool (a sprite a view handed over is
    // destroyed). The sprite already stands in its container.
    static void FlyAway(AnimationLayer& fx, Object& sprite);
    // The same with a pooled copy of `sprite` at `at` on the layer.
    static Object& FlyAwayCopy(AnimationLayer& fx, glm::vec2 at, const std::string& sprite);
    // A jigsaw picture piece pops out of its box, grows, and arcs into its cell, landing after `seconds`.
    static void JigsawPieceFlight(AnimationLayer& fx, Object& parent, const std::string& sprite, glm::vec2 from,
                                  glm::vec2 to, float seconds);
    // A cat leaps from its house to another in one arc of `seconds`, landing a little smaller.
    static void CatJump(AnimationLayer& fx, const std::string& sprite, glm::vec2 from, glm::vec2 to, float seconds);
    // Ends a running shake at rest; after `delay` every step of the new one puts the layer a random offset off
    // its rest at the origin, drawn from `seed`; at the end it stands at rest again and `done` runs.
    static void Shake(Object& boardLayer, BoardShake shake, float delay, std::uint32_t seed,
                      std::function<void()> done);
    // What a blinds overlay collects flies into its plate: after `delay`, 1 s along a curve that leaves
    // sideways, tilting to -20 degrees and back, shrinking to `scale` from half way; then it goes back to
    // the pool.
    static void BlindsCollectFlight(AnimationLayer& fx, Object& icon, glm::vec2 to, float delay, float scale);
};

}  // namespace lb
