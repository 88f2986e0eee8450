#pragma once
// A text shaper for tests that need no fonts: one square quad per byte of text, left to right from the box
// centre, the style's size a side. It counts its layouts and keeps the size on screen of the last.

#include <string_view>

#include "engine/text/TextShaper.h"

namespace lb::test {

class BlockShaper final : public TextShaper {
  public:
    int shapes = 0;
    float lastPixels = 0.0f;
    void Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) override {
        ++shapes;
        lastPixels = pixelsPerUnit;
        out.Clear();
        out.fontSize = style.size;
        for (std::size_t i = 0; i < text.size(); ++i) {
            GlyphQuad q;
            const float x = static_cast<float>(i) * style.size;
            q.corners[0] = {x, style.size};
            q.corners[1] = {x + style.size, style.size};
            q.corners[2] = {x + style.size, 0};
            q.corners[3] = {x, 0};
            for (auto& c : q.colors) {
                c = style.color;
            }
            out.quads.push_back(q);
        }
    }
    glm::vec2 Measure(std::string_view text, const TextStyle& style) override {
        return {static_cast<float>(text.size()) * style.size, style.size};
    }
};

}  // namespace lb::test
