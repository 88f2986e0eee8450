#pragma once
// The framework's widgets (lettered numbers, bubbles, tips) on a popup's paper, for the gallery; apart from
// the host, since the engine's world and the platform's headers do not meet in one file.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

// Nothing (and `error`) without the baked kit.
std::unique_ptr<FrameScene> MakeWidgetScene(TextureStore& textures, glm::vec2 screen, std::string* error);

}  // namespace lb::dev
