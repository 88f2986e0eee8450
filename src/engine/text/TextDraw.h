#pragma once
// Puts a laid-out text into the draw list: the node's transform takes the layout's units (y up, origin at
// the box centre) to screen pixels; the tint and the fades of letters, outline and shadow apply without reshaping.

#include <glm/mat3x3.hpp>

#include "engine/render/DrawList.h"
#include "engine/text/TextShaper.h"

namespace lb {

struct TextDrawParams {
    glm::mat3 toScreen{1.0f};  // layout units to screen pixels (y down)
    glm::vec4 tint{1.0f};      // multiplies every layer (node colour and opacity)
    float faceAlpha = 1.0f;    // the letters' own fade (and the inline pictures')
    float outlineAlpha = 1.0f;
    float shadowAlpha = 1.0f;
    std::uint16_t clip = 0;
    std::uint16_t stencil = 0;
};

void AppendText(const TextLayout& layout, const TextDrawParams& params, DrawList& list);

}  // namespace lb
