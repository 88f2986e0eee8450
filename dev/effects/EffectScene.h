#pragma once
// The engine's effects side by side for the gallery: a sparkle burst over a gold button with a shine
// sweep, a confetti burst and a glow trail on a looping flight. Kept apart from the host, since the
// engine's world and the platform's headers do not meet in one file.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

// Nothing (and `error`) without the baked kit or the effect templates.
std::unique_ptr<FrameScene> MakeEffectScene(TextureStore& textures, glm::vec2 screen, std::string* error);

}  // namespace lb::dev
