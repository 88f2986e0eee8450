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

// Packs a straight-alpha colour (0 to 1 a channel) into the bytes r, g, b, a in memory order.
constexpr std::uint32_t PackRgba(glm::vec4 c) {
    auto byte = [](float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}
inline constexpr std::uint32_t kWhiteRgba = 0xFFFFFFFFu;

struct Quad {
    glm::vec2 corners[4];  // screen pixels, y down: top-left, top-right, bottom-right, bottom-left
    glm::vec2 uvs[4];
    glm::vec4 color{1.0f};  // straight alpha; premultiplied by the renderer
    // Per-corner colours multiplied with `color` (text gradients); white leaves it as it is.
    std::uint32_t cornerTint[4] = {kWhiteRgba, kWhiteRgba, kWhiteRgba, kWhiteRgba};
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint16_t clip = 0;     // index into DrawList::clips, 0 is none
    std::uint16_t stencil = 0;  // index into DrawList::masks, 0 is none
};

// A mask a group of quads is drawn through.
// - A fill that masks its children (inverted false): the quads show only where the shapes' pixels are at
//   least half opaque (sprite-shaped masks work).
// - A shade with holes (inverted true): the quads (the shade) show outside the shapes; inside each shape the
//   shade's colour is drawn faded by the shape's own alpha, so the holes have the sprite's soft, rotated edge.
//   The shade's colour is the colour of the first quad that uses the mask.
// Masks are written into the stencil when a quad first uses them (a mask of the same shapes as one the
// stencil still holds shares it; plain shapes that tile a rectangle keep their quads to it with the scissor
// instead); nesting one mask in another is not supported (the inner one wins).
struct StencilMask {
    std::vector<Quad> shapes;  // drawn into the stencil only
    bool inverted = false;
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
