#pragma once
// The framework's layout and drawing widgets (scroll list, grid, title effects, guide lines, a skeleton
// node) for the gallery; apart from the host, since the world and the platform's headers do not meet.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "bench/FrameScene.h"

namespace lb::dev {

// Nothing (and `error`) without the baked kit.
std::unique_ptr<FrameScene> MakeFrameworkWidgetScene(TextureStore& textures, glm::vec2 screen, std::string* error);

}  // namespace lb::dev
