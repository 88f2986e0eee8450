#pragma once
// Turns a draw list into vertices and the few draw commands the GPU needs. Textures live in layers of a few
// shared texture arrays (several pictures to a layer), so quads share a batch while their textures are in the same
// array and their stencil state is the same, and every pixel takes one texture sample. Blending (alpha or
// additive) and clip rectangles are per vertex and never split a batch. A quad of another array than the
// batch being filled joins an earlier batch of its own array when it covers no pixel of anything drawn since
// (order only matters where quads overlap), so icons of one array between frames and texts of another do not
// cost a draw call each. Masks of the same shapes (containers masked by the same cells) share one stencil
// write while the stencil still holds it; a mask whose shapes tile a rectangle (a whole board's cells) keeps its
// quads to it with the scissor and no stencil at all; a shade without holes and a mask without shapes need no
// stencil either. Quads that would leave every pixel as it was are left out, and each batch names the cheapest
// build of the shader that draws all its quads; a batch whose every quad covers its pixels wholly (opaque colours
// over opaque textures) is drawn without blending, which gives the same pixels for less work. Buffers are kept
// between frames, so a steady frame allocates nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace lb {

struct BatchVertex {
    float x, y;
    float u, v;            // already moved and scaled to the texture's part of its layer
    std::uint32_t color;   // premultiplied rgba bytes; alpha 0 with colour is additive
    std::uint16_t layer;   // layer of the texture in its array
    std::uint16_t flags;   // BatchVertexFlags
    std::int16_t clip[4];  // pixels: x0, y0, x1, y1 (y down)
};
static_assert(sizeof(BatchVertex) == 32);

// Where a texture lives: its array (0 is none), its layer, and the part of the layer it covers (its size and
// its top left corner, in the layer's texture coordinates).
struct TextureLocation {
    std::uint32_t group = 0;
    std::uint16_t layer = 0;
    glm::vec2 uvScale{1.0f};
    glm::vec2 uvOffset{0.0f};
    bool opaque = false;  // every texel of it, and every texel filtering reaches from inside it, is opaque
};

class TextureResolver {
  public:
    virtual ~TextureResolver() = default;
    virtual TextureLocation Locate(TextureId id) const = 0;
};

enum BatchVertexFlags : std::uint16_t {
    kVertexUntextured = 1,   // colour only
    kVertexInvertAlpha = 2,  // colour times (1 - texture alpha): the soft edge of a hole in a shade
    kVertexAlphaTest = 4,    // discard pixels below half alpha (mask shapes)
    kVertexBlended = 8,      // corners of different colours (gradients), blended across the quad
    kVertexTinted = 16,      // a colour other than opaque white, which the texel is multiplied by
    kVertexSeeThrough = 32,  // may leave some of what is under it showing: blended
};

// Axis-aligned quads are clipped here, on the CPU, so that the common shader never discards (discarding is
// slow on software renderers); a rotated quad under a clip rectangle makes its batch use the shader that
// clips per pixel.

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
    std::uint32_t group = 0;  // the texture array drawn from; 0 while the batch has no textured quad
    StencilPass stencil = StencilPass::None;
    std::uint8_t stencilRef = 0;
    bool clearStencil = false;  // clear the whole stencil before this command
    bool perPixel = false;      // needs the shader that discards (clip of a rotated quad, mask shapes)
    bool scissored = false;     // drawn only inside `scissor`
    std::uint16_t flags = 0;    // every BatchVertexFlags some quad of the batch carries
    glm::ivec4 scissor{0};      // pixels x0, y0, x1, y1 (ends excluded, y down)
};

// The builds of the one shader, cheapest first. Each draws the quads it is chosen for as the full build does;
// the cheap ones leave out what their batch does not need (the texture, the vertex flags, a colour blended
// across the quad), work that a software renderer pays at every pixel.
enum class FragmentShader : std::uint8_t {
    Colour,    // untextured quads of one colour each
    Sampled,   // textured quads in opaque white: the texel as it is (most sprites, and by far most pixels)
    Textured,  // textured quads of one colour each: texel times colour
    Full,      // any mix: gradients, holes' soft edges, quads with and without a texture
    PerPixel,  // Full with the per-pixel clip and the alpha test
};
inline constexpr int kFragmentShaderCount = 5;

FragmentShader ShaderFor(const DrawCommand& command);

class Batcher {
  public:
    // viewport: the drawing area in pixels (clip rectangles that are off become the whole area). Without a
    // resolver every texture is an array of its own.
    void Build(const DrawList& list, glm::vec2 viewport, const TextureResolver* resolver = nullptr);

    const std::vector<BatchVertex>& Vertices() const { return _vertices; }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    RenderStats Stats() const;

  private:
    // maskBounds: the bounds of the mask the quad is drawn through, when it shows only inside it.
    void AddQuad(const Quad& quad, const DrawList& list, std::uint16_t extraFlags, const glm::vec4* overrideColor,
                 const glm::vec4* maskBounds = nullptr);
    void Begin(StencilPass pass, std::uint8_t ref, const glm::ivec4* scissor = nullptr);
    // The scissor that lets through the pixels of the mask, when they make one rectangle; null when the mask
    // takes the stencil.
    const glm::ivec4* ScissorOf(const DrawList& list, std::uint16_t maskIndex);
    std::optional<glm::ivec4> TiledPixels(const DrawList& list, const StencilMask& mask);
    void WriteMask(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref);
    // The stencil value of an earlier mask of the same shapes that the stencil still holds; 0 when none.
    std::uint8_t WrittenRef(const DrawList& list, std::uint16_t maskIndex) const;
    void FillHoles(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref, glm::vec4 shade);
    // The batch a quad of `group` over `bounds` goes into: the earliest one of that array drawn after every batch
    // that holds a quad it overlaps, else the last (which then needs splitting when it is of another array).
    std::size_t BatchFor(std::uint32_t group, const glm::vec4& bounds, bool perPixel) const;
    void Finish();

    // Quads go into _vertices in the order they come, each with its batch and its pixel bounds (x0, y0, x1,
    // y1); when one joined an earlier batch, Finish lays them out batch by batch.
    std::vector<BatchVertex> _vertices;
    std::vector<DrawCommand> _commands;
    std::vector<BatchVertex> _staged;  // the vertices in coming order, while Finish sorts them
    std::vector<std::uint32_t> _stagedBatch;
    std::vector<glm::vec4> _stagedBounds;
    std::vector<std::uint32_t> _batchStart;  // per batch: the staged quads when it began
    std::vector<std::uint32_t> _cursor;
    bool _moved = false;                 // some quad joined an earlier batch
    Quad _clipped;                       // scratch for a quad cut by its clip rectangle
    std::vector<std::uint8_t> _maskRef;  // per mask of the list: its stencil value, 0 until written
    struct WrittenMask {
        std::uint16_t mask;  // index into the list's masks
        std::uint8_t ref;
        glm::vec4 bounds;  // of its shapes: x0, y0, x1, y1
    };
    std::vector<WrittenMask> _written;   // masks in the stencil since it was last cleared, in the order written
    std::vector<glm::vec4> _maskBounds;  // per mask of the list, once it has a stencil value or a scissor
    enum class MaskWay : std::uint8_t { Unknown, Stencil, Scissor };
    std::vector<MaskWay> _maskWay;  // per mask of the list
    std::vector<glm::ivec4> _maskScissor;
    // Scratch for TiledPixels: the shapes' pixels, the edges between them, which cells of their grid are covered.
    std::vector<glm::ivec4> _sure;
    std::vector<glm::ivec4> _possible;
    std::vector<int> _edgesX;
    std::vector<int> _edgesY;
    std::vector<std::uint8_t> _covered;
    glm::vec2 _viewport{0.0f};
    const TextureResolver* _resolver = nullptr;
    std::uint8_t _nextRef = 1;
    bool _pendingClear = false;
};

}  // namespace lb
