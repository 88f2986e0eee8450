#pragma once
// One named picture inside an atlas page: where it sits, how it stretches (nine-slice borders) and which
// point is its origin. A node that shows a frame holds it by `SpritePtr`, which keeps the page alive even
// after the atlas is unloaded.

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Texture.h"

namespace lb {

// Nine-slice insets in pixels of the frame; all zero means the frame stretches as a whole.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool Any() const { return left > 0.0f || bottom > 0.0f || right > 0.0f || top > 0.0f; }
};

struct SpriteFrame {
    std::string name;
    std::string atlas;          // address of the atlas it came from
    TexturePtr texture;         // the page
    glm::vec4 pixelRect{0.0f};  // x, y (top-left, y down), width, height on the page
    glm::vec4 uv{0.0f};         // u0, v0 (top-left), u1, v1 (bottom-right), in 0..1
    glm::vec2 pivot{0.5f};      // 0..1 of the frame's size, y up (0.5, 0.5 is the centre)
    SpriteBorder border;

    // Size in design units: one pixel of the baked frame is one canvas unit.
    glm::vec2 Size() const { return {pixelRect.z, pixelRect.w}; }
};

using SpritePtr = std::shared_ptr<const SpriteFrame>;

}  // namespace lb
