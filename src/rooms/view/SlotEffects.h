#pragma once
// The effects a room's slots play, in the main and the broken rooms alike: the star bursts of a slot just built,
// and a piece of the shabby look cleaned away (after its delay it fades out while rising, shrinks near the end and
// is destroyed, and its cleaning particle bursts where it stood).
#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

namespace lb {

class Component;
class Object;
class SkinItemNode;
struct SlotCfg;

class SlotEffects {
  public:
    static constexpr float kParticleSeconds = 2.0f;
    static constexpr float kCleanSeconds = 0.35f;

    // A particle of the animation pools under `parent` at `position`, given back after kParticleSeconds.
    static void SpawnParticle(Object& parent, int animationType, glm::vec2 position);
    // The star bursts of a built slot, under `parent`.
    static void PlayBuildParticles(Object& parent, const SlotCfg& slot);
    // Cleans a piece away; `fade` takes its picture out over kCleanSeconds. Its particle bursts under `parent` on
    // `layer`'s clock, so that it goes with the layer. The answer is when the piece is gone (0 for a piece without
    // its configuration, which is left as it is).
    static float CleanAway(SkinItemNode& piece, TweenBuilder fade, Component& layer, Object& parent);
};

}  // namespace lb
