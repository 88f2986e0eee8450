#pragma once
// Turns a draw list into vertices and the few draw commands the GPU needs. Quads share a batch while their
// textures fit the sampler slots and their stencil state is the same; blending (alpha or additive) and clip
// rectangles are per vertex, so they never split a batch. Buffers are kept between frames, so a steady
// frame allocates nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace lb {

inline constexpr int kTextureSlots = 8;

struct BatchVertex {
    float x, y;
    float u, v;
    std::uint32_t color;  // premultiplied rgba bytes; alpha 0 with colour is additive
    std::uint8_t slot;    // sampler slot of the texture
    std::uint8_t flags;   // BatchVertexFlags
    std::uint8_t pad[2];
    std::int16_t clip[4];  // pixels: x0, y0, x1, y1 (y down)
};
static_assert(sizeof(BatchVertex) == 32);

enum BatchVertexFlags : std::uint8_t {
    kVertexUntextured = 1,   // colour only
    kVertexInvertAlpha = 2,  // colour times (1 - texture alpha): the soft edge of a hole in a shade
    kVertexAlphaTest = 4,    // discard pixels below half alpha (mask shapes)
};

enum class StencilPass : std::uint8_t {
    None,        // stencil off
    WriteShape,  // write the reference value where shapes are, no colour
    Equal,       // draw where the stencil holds the reference
    NotEqual,    // draw elsewhere
    EqualOnce,   // draw where it holds the reference, and clear it there (each pixel once)
};

struct DrawCommand {
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
    std::array<TextureId, kTextureSlots> textures{};  // 0 in unused slots
    StencilPass stencil = StencilPass::None;
    std::uint8_t stencilRef = 0;
    bool clearStencil = false;  // clear the whole stencil before this command
};

class Batcher {
  public:
    // viewport: the drawing area in pixels (clip rectangles that are off become the whole area).
    void Build(const DrawList& list, glm::vec2 viewport);

    const std::vector<BatchVertex>& Vertices() const { return _vertices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    RenderStats Stats() const;

  private:
    void AddQuad(const Quad& quad, const DrawList& list, std::uint8_t extraFlags, const glm::vec4* overrideColor);
    void Begin(StencilPass pass, std::uint8_t ref);
    void WriteMask(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref);
    void FillHoles(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref, glm::vec4 shade);

    std::vector<BatchVertex> _vertices;
    std::vector<DrawCommand> _commands;
    std::vector<std::uint8_t> _maskRef;  // per mask of the list: its stencil value, 0 until written
    glm::vec2 _viewport{0.0f};
    std::uint8_t _nextRef = 1;
    bool _pendingClear = false;
};

}  // namespace lb
