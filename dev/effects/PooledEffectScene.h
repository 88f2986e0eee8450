#pragma once
// The live events' pooled effects side by side for the gallery, each started at once over what it plays on in
// the game: the collect event's rising bowknot and airplane counters over a board tile, a gift box's padlock
// bursting off its button, the claimed box's stamp, and the sparkles of a sticker won for the first time.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

// Nothing (and `error`) without the baked atlases or the effect templates.
std::unique_ptr<FrameScene> MakePooledEffectScene(TextureStore& textures, glm::vec2 screen, std::string* error);

}  // namespace lb::dev
