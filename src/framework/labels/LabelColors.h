#pragma once
// The outline and shadow colours of the titles of the blue, green and greyed-out buttons.

#include <glm/vec4.hpp>

namespace lb {

struct LabelColors {
    static constexpr glm::vec4 BlueOutline{0.0f, 114.0f / 255.0f, 221.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 BlueShadow = BlueOutline;
    static constexpr glm::vec4 GreenOutline{0.0f, 158.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 GreenShadow{0.0f, 135.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 GrayOutline{135.0f / 255.0f, 135.0f / 255.0f, 135.0f / 255.0f, 1.0f};
    static constexpr glm::vec4 GrayShadow = GrayOutline;
};

}  // namespace lb
