// Brightness of sprites: the colour bytes of a quad stop at 1, so a brighter sprite is the sprite once as
// it is and then again added on top, as often as needed, each pass adding up to one more of its colour.

#include <algorithm>

#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {
constexpr int kMostExtraPasses = 2;  // brightness is capped at 3
}

void SpriteShape::AppendBrightened(const DrawContext& c, DrawList& list, const SpriteFrame* frame, Rect rect,
                                   glm::vec4 color, BlendMode blend) const {
    SpriteShape plain = *this;
    plain.brightness = 1.0f;
    const float b = std::clamp(brightness, 0.0f, 1.0f + kMostExtraPasses);
    if (b <= 1.0f) {
        plain.Append(c, list, frame, rect, {glm::vec3(color) * b, color.a}, blend);
        return;
    }
    plain.Append(c, list, frame, rect, color, blend);
    for (float extra = b - 1.0f; extra > 1e-3f; extra -= 1.0f) {
        // The added pass carries the sprite's own alpha, so its soft edges stay soft.
        plain.Append(c, list, frame, rect, {glm::vec3(color) * std::min(extra, 1.0f), color.a}, BlendMode::Additive);
    }
}

}  // namespace lb
