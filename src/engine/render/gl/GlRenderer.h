#pragma once
// The OpenGL ES 3 back end: one shader (in a few builds, the cheapest each batch allows), one vertex layout,
// premultiplied alpha. Textures are layers of texture arrays, one array per size class and filter, grown as
// needed, so that a draw call covers every texture of a class with one sample per pixel. It needs a current GL
// context (the desktop window's) for its whole life.

#include <memory>
#include <unordered_map>

#include "engine/render/Batcher.h"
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

  private:
    struct LayerArray {
        std::uint32_t texture = 0;
        glm::ivec2 extent{0};  // of each layer: square for shared arrays, the picture's own size for its own
        TextureFilter filter = TextureFilter::Linear;
        std::vector<bool> used;
        // One picture larger than the largest shared layer, in an array of one layer of its own size, given back
        // with it; a free slot when its texture is 0.
        bool own = false;
    };
    struct Entry {
        std::uint32_t array = 0;  // index into _arrays
        std::uint16_t layer = 0;
        glm::ivec2 size{0};
    };

    GlRenderer() = default;
    TextureLocation Locate(TextureId id) const override;
    std::uint16_t TakeLayer(std::uint32_t array);
    // The array a new texture of this size goes into: the shared one of its size class, or one of its own.
    std::uint32_t ArrayFor(int width, int height, TextureFilter filter);
    // Frees the texture's layer; an array of its own goes with it.
    void Release(const Entry& entry);
    void Grow(LayerArray& array);
    void Upload(const Entry& entry, int x, int y, int width, int height, const std::uint8_t* pixels);
    bool Init(std::string* error);
    void ApplyStencil(const DrawCommand& command);
    // Frames without a mask never touch the stencil, so it is cleared before the first command that does.
    void ClearStencil();
    void EndFrame();
    void EnsureIndices(std::size_t quads);
    void Premultiply(std::span<const std::uint8_t> rgba, std::size_t count);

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
    std::uint32_t _copyFramebuffer = 0;
    static constexpr int kFramesInFlight = 2;
    void* _fences[kFramesInFlight] = {};  // GL sync objects of the last frames handed to the driver
    int _nextFence = 0;
    int _maxSide = 0;
    std::vector<std::uint8_t> _scratch;
    std::vector<std::uint32_t> _indexScratch;
};

}  // namespace lb
