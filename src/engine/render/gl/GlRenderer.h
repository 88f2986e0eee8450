#pragma once
// The OpenGL ES 3 back end: one shader (in a few builds, the cheapest each batch allows), one vertex layout,
// premultiplied alpha. Textures are parts of layers of texture arrays, a few arrays per layer size and filter,
// so that a draw call covers every texture of an array with one sample per pixel. It needs a current GL
// context (the desktop window's) for its whole life.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/PageSpace.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"

namespace lb {

class GlRenderer final : public Renderer, public TextureStore, private TextureResolver {
  public:
    // Compiles the shader; on failure the renderer is not usable and error says why.
    static std::unique_ptr<GlRenderer> Create(std::string* error);
    ~GlRenderer() override;

    // The drawing area inside the window's drawable (letterbox), in drawable pixels, origin bottom left.
    void SetTarget(glm::ivec2 drawable, glm::ivec2 areaOrigin, glm::ivec2 areaSize);

    void Draw(const DrawList& list) override;
    RenderStats LastStats() const override { return _stats; }
    std::optional<FramePixels> Capture() override;

    TextureId Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) override;
    void Update(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> rgba) override;
    void Destroy(TextureId id) override;
    glm::ivec2 Size(TextureId id) const override;
    int Count() const override { return static_cast<int>(_textures.size()); }
    void ReleaseUnused() override;

    // What the texture arrays hold, for the benchmarks' breakdown and the tests.
    struct ArrayUse {
        glm::ivec2 extent{0};
        int layers = 0;
        int textures = 0;
        bool own = false;
        std::size_t bytes = 0;       // of the whole array
        std::size_t takenBytes = 0;  // of the parts its textures take, borders included
    };
    std::vector<ArrayUse> ArrayUses() const;
    std::size_t ArrayBytes() const;
    // How long an array left without textures waits before it is given back (a scene that comes again soon
    // finds it); tests shorten it.
    void SetIdleRelease(double seconds) { _idleRelease = seconds; }

  private:
    // A texture array of a fixed number of layers, made at once and never grown: a new one is made beside it when
    // all are full, so no copy ever holds the old and the new together, and an array whose textures are all gone
    // is given back. Each layer packs several pictures (each with a border of its edge texels repeated, so that
    // filtering never reaches a neighbour) or holds one that fills most of it.
    struct LayerArray {
        std::uint32_t texture = 0;  // 0: a free slot of _arrays
        glm::ivec2 extent{0};       // of each layer: square for shared arrays, the picture's own size for its own
        TextureFilter filter = TextureFilter::Linear;
        std::vector<PageSpace> pages;  // one per layer
        int textures = 0;
        // One picture larger than the largest shared layer, in an array of one layer of its own size, given back
        // with it.
        bool own = false;
        double emptySince = 0;  // seconds on the steady clock, while it holds no texture
    };
    struct Entry {
        std::uint32_t array = 0;  // index into _arrays
        std::uint16_t layer = 0;
        glm::ivec2 size{0};
        glm::ivec2 origin{0};  // of the picture in its layer
        glm::ivec4 slot{0};    // x, y, width, height taken in the layer, its border included
        bool opaque = false;   // every texel of it and of its border
    };

    GlRenderer() = default;
    TextureLocation Locate(TextureId id) const override;
    // Finds room for a new texture in an array of its layer size and filter, making an array when all are full;
    // false when the driver cannot make one.
    bool Place(int width, int height, TextureFilter filter, Entry& entry);
    std::uint32_t MakeArray(glm::ivec2 extent, int layers, TextureFilter filter, bool own);
    // Frees the texture's part of its layer; an array of its own goes with it.
    void Release(const Entry& entry);
    // Gives back the shared arrays that have held no texture for that long.
    void ReleaseEmptyArrays(double idleSeconds);
    // Uploads a rectangle of the texture (pixels straight; none makes it transparent), and the border texels
    // beside it where it touches the texture's edge.
    void UploadRect(const Entry& entry, int x, int y, int width, int height, std::span<const std::uint8_t> rgba);
    bool Init(std::string* error);
    void ApplyStencil(const DrawCommand& command);
    // Frames without a mask never touch the stencil, so it is cleared before the first command that does.
    void ClearStencil();
    void EndFrame();
    void EnsureIndices(std::size_t quads);

    std::uint32_t _programs[kFragmentShaderCount] = {};  // by FragmentShader
    std::uint32_t _vao = 0;
    std::uint32_t _vbo = 0;
    std::uint32_t _ibo = 0;
    std::size_t _indexQuads = 0;
    std::size_t _vboBytes = 0;
    int _viewportUniforms[kFragmentShaderCount] = {-1, -1, -1, -1};
    glm::ivec2 _drawable{0};
    glm::ivec2 _areaOrigin{0};
    glm::ivec2 _areaSize{0};
    Batcher _batcher;
    RenderStats _stats;
    std::vector<LayerArray> _arrays;
    std::unordered_map<TextureId, Entry> _textures;
    TextureId _nextId = 1;
    static constexpr int kFramesInFlight = 2;
    void* _fences[kFramesInFlight] = {};  // GL sync objects of the last frames handed to the driver
    int _nextFence = 0;
    int _maxSide = 0;
    int _maxLayers = 0;
    double _idleRelease = 2.0;
    std::vector<std::uint8_t> _scratch;
    std::vector<std::uint32_t> _indexScratch;
};

}  // namespace lb
