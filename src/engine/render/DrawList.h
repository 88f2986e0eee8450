#pragma once
// The seam between the scene and the renderer: each frame the scene is walked once into a flat list of
// textured quads in draw order, which the renderer batches. Building it only reads the scene, so the game
// runs the same with or without a renderer.

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace lb {

using TextureId = std::uint32_t;  // 0 is no texture (a plain colour quad)

enum class BlendMode : std::uint8_t { Alpha, Additive };

struct ClipRect {
    glm::vec2 min{0.0f};  // screen pixels, y down
    glm::vec2 max{0.0f};
    bool enabled = false;
};

struct Quad {
    glm::vec2 corners[4];     // screen pixels, y down: top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvs[4];
    glm::vec4 color{1.0f};    // premultiplied by the renderer
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint16_t clip = 0;   // index into DrawList::clips, 0 is none
    std::uint16_t stencil = 0;  // index into DrawList::masks, 0 is none
};

// A mask a group of quads is drawn through (a fill that masks its children, a shade with holes).
struct StencilMask {
    std::vector<Quad> shapes;  // drawn into the stencil only
    bool inverted = false;     // draw outside the shapes (a shade with holes)
};

struct DrawList {
    std::vector<Quad> quads;
    std::vector<ClipRect> clips{ClipRect{}};
    std::vector<StencilMask> masks{StencilMask{}};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Clear() {
        quads.clear();
        clips.resize(1);
        masks.resize(1);
    }
};

}  // namespace lb
