#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

namespace lb {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec2 aLayerFlags;
layout(location = 4) in vec4 aClip;
uniform highp vec2 uViewport;
out vec2 vUv;
#ifdef ONE_COLOUR
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
out highp vec2 vPixel;
flat out float vLayer;
flat out uint vFlags;
flat out highp vec4 vClip;
void main() {
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vPixel = aPosition;
    vLayer = float(aLayerFlags.x);
    vFlags = aLayerFlags.y;
    vClip = aClip;
}
)";

// Builds of one shader (FragmentShader): PER_PIXEL adds the per-pixel clip and the alpha test, whose discard is
// slow on software renderers; COLOUR, SAMPLED and TEXTURED leave out what their batches never use, and with
// ONE_COLOUR a quad's colour is taken from one corner instead of blended across it (all its corners have it).
// SAMPLED spares the multiply by white, which a software renderer pays at every pixel of most sprites.
constexpr const char* kFragmentShader = R"(
precision mediump float;
precision mediump sampler2DArray;
uniform sampler2DArray uTex;
in vec2 vUv;
#ifdef ONE_COLOUR
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
in highp vec2 vPixel;
flat in float vLayer;
flat in uint vFlags;
flat in highp vec4 vClip;
out vec4 outColor;
void main() {
#if defined(COLOUR)
    outColor = vColor;
#elif defined(SAMPLED)
    outColor = texture(uTex, vec3(vUv, vLayer));
#elif defined(TEXTURED)
    outColor = texture(uTex, vec3(vUv, vLayer)) * vColor;
#else
#ifdef PER_PIXEL
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x >= vClip.z || vPixel.y >= vClip.w) {
        discard;
    }
#endif
    vec4 texel = (vFlags & 1u) == 0u ? texture(uTex, vec3(vUv, vLayer)) : vec4(1.0);
#ifdef PER_PIXEL
    if ((vFlags & 4u) != 0u && texel.a * vColor.a < 0.5) {
        discard;
    }
#endif
    outColor = (vFlags & 2u) != 0u ? vColor * (1.0 - texel.a) : texel * vColor;
#endif
}
)";

// The prefix of each build, in the order of FragmentShader.
constexpr const char* kShaderPrefixes[kFragmentShaderCount] = {
    "#version 300 es\n#define COLOUR\n#define ONE_COLOUR\n",
    "#version 300 es\n#define SAMPLED\n#define ONE_COLOUR\n",
    "#version 300 es\n#define TEXTURED\n#define ONE_COLOUR\n",
    "#version 300 es\n",
    "#version 300 es\n#define PER_PIXEL\n",
};

GLuint Compile(GLenum kind, const char* prefix, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const char* parts[] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error != nullptr) {
            *error = std::string("the graphics driver rejected the shader: ") + log;
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(error)) {
        return nullptr;
    }
    return renderer;
}

bool GlRenderer::Init(std::string* error) {
    for (int variant = 0; variant < kFragmentShaderCount; ++variant) {
        GLuint vs = Compile(GL_VERTEX_SHADER, kShaderPrefixes[variant], kVertexShader, error);
        GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, kShaderPrefixes[variant], kFragmentShader, error) : 0;
        if (fs == 0) {
            if (vs != 0) {
                glDeleteShader(vs);
            }
            return false;
        }
        GLuint program = glCreateProgram();
        _programs[variant] = program;
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) {
            if (error != nullptr) {
                *error = "the graphics driver could not link the shader";
            }
            return false;
        }
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "uTex"), 0);
        _viewportUniforms[variant] = glGetUniformLocation(program, "uViewport");
    }

    glGenVertexArrays(1, &_vao);
    glBindVertexArray(_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    constexpr GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 2, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(BatchVertex, layer)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, clip)));
    EnsureIndices(4096);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxSide);
    glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &_maxLayers);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (glGetError() != GL_NO_ERROR) {
        if (error != nullptr) {
            *error = "the graphics driver failed to set up drawing";
        }
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    for (void* fence : _fences) {
        if (fence != nullptr) {
            glDeleteSync(static_cast<GLsync>(fence));
        }
    }
    for (LayerArray& array : _arrays) {
        if (array.texture != 0) {
            glDeleteTextures(1, &array.texture);
        }
    }
    for (std::uint32_t program : _programs) {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
    glDeleteBuffers(1, &_vbo);
    glDeleteBuffers(1, &_ibo);
    glDeleteVertexArrays(1, &_vao);
}

void GlRenderer::SetTarget(glm::ivec2 drawable, glm::ivec2 areaOrigin, glm::ivec2 areaSize) {
    _drawable = drawable;
    _areaOrigin = areaOrigin;
    _areaSize = areaSize;
}

void GlRenderer::EnsureIndices(std::size_t quads) {
    if (quads <= _indexQuads) {
        return;
    }
    std::size_t count = std::max(quads, _indexQuads * 2);
    _indexScratch.resize(count * 6);
    for (std::size_t q = 0; q < count; ++q) {
        auto base = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* out = &_indexScratch[q * 6];
        out[0] = base;
        out[1] = base + 1;
        out[2] = base + 2;
        out[3] = base + 2;
        out[4] = base + 3;
        out[5] = base;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indexScratch.size() * sizeof(std::uint32_t)),
                 _indexScratch.data(), GL_STATIC_DRAW);
    _indexQuads = count;
}

void GlRenderer::ApplyStencil(const DrawCommand& command) {
    if (command.clearStencil) {
        ClearStencil();
    }
    switch (command.stencil) {
        case StencilPass::None:
            glDisable(GL_STENCIL_TEST);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case StencilPass::WriteShape:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0xFF);
            glStencilFunc(GL_ALWAYS, command.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            break;
        case StencilPass::Equal:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x00);
            glStencilFunc(GL_EQUAL, command.stencilRef, 0x7F);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case StencilPass::NotEqual:
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x00);
            glStencilFunc(GL_NOTEQUAL, command.stencilRef, 0x7F);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
        case StencilPass::EqualOnce:
            // Marks each filled pixel with the top bit, so overlapping holes fill it once.
            glEnable(GL_STENCIL_TEST);
            glStencilMask(0x80);
            glStencilFunc(GL_EQUAL, command.stencilRef, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INVERT);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            break;
    }
}

void GlRenderer::ClearStencil() {
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0xFF);
    glClearStencil(0);
    // Depth is cleared with the stencil though nothing uses it: where the two share a buffer, clearing the stencil
    // alone would have to keep each pixel's depth.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

void GlRenderer::Draw(const DrawList& list) {
    _batcher.Build(list, glm::vec2(_areaSize), this);
    _stats = _batcher.Stats();

    const glm::vec4& clear = list.clearColor;
    const bool letterboxed = _areaOrigin != glm::ivec2(0) || _areaSize != _drawable;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawable.x, _drawable.y);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    if (letterboxed) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
    } else {
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(_areaOrigin.x, _areaOrigin.y, _areaSize.x, _areaSize.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(_areaOrigin.x, _areaOrigin.y, _areaSize.x, _areaSize.y);
    if (letterboxed) {
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    const auto& vertices = _batcher.Vertices();
    if (vertices.empty()) {
        EndFrame();
        return;
    }
    for (int variant = 0; variant < kFragmentShaderCount; ++variant) {
        glUseProgram(_programs[variant]);
        glUniform2f(_viewportUniforms[variant], static_cast<float>(_areaSize.x), static_cast<float>(_areaSize.y));
    }
    int current = kFragmentShaderCount - 1;
    glBindVertexArray(_vao);
    EnsureIndices(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::size_t bytes = vertices.size() * sizeof(BatchVertex);
    if (bytes > _vboBytes) {
        _vboBytes = std::max(bytes, _vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    bool stencilCleared = false;
    bool blending = true;
    glm::ivec4 scissor{0, 0, _areaSize.x, _areaSize.y};
    for (const DrawCommand& command : _batcher.Commands()) {
        if (command.quadCount == 0 && !command.clearStencil) {
            continue;
        }
        if (command.stencil != StencilPass::None && !stencilCleared) {
            ClearStencil();
            stencilCleared = true;
        }
        ApplyStencil(command);
        if (command.quadCount == 0) {
            continue;
        }
        const glm::ivec4 box = command.scissored ? command.scissor : glm::ivec4(0, 0, _areaSize.x, _areaSize.y);
        if (box != scissor) {
            // Scissor boxes count from the bottom left of the drawable; command pixels from the area's top left.
            glScissor(_areaOrigin.x + box.x, _areaOrigin.y + _areaSize.y - box.w, box.z - box.x, box.w - box.y);
            scissor = box;
        }
        const int variant = static_cast<int>(ShaderFor(command));
        const bool blend = (command.flags & kVertexSeeThrough) != 0;
        if (blend != blending) {
            blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            blending = blend;
        }
        if (variant != current) {
            glUseProgram(_programs[variant]);
            current = variant;
        }
        if (command.group != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D_ARRAY, _arrays[command.group - 1].texture);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstQuad) * 6 * 4));
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (!blending) {
        glEnable(GL_BLEND);
    }
    EndFrame();
}

void GlRenderer::EndFrame() {
    // The frame goes to the driver now, and no more than kFramesInFlight frames wait there: where nobody
    // swaps (headless hosts, the tool), frames would otherwise pile up in the driver and memory grow without end.
    constexpr GLuint64 kWaitNanoseconds = 1'000'000'000;
    void*& slot = _fences[_nextFence];
    if (slot != nullptr) {
        glClientWaitSync(static_cast<GLsync>(slot), 0, kWaitNanoseconds);
        glDeleteSync(static_cast<GLsync>(slot));
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    _nextFence = (_nextFence + 1) % kFramesInFlight;
    ReleaseEmptyArrays(_idleRelease);
}

std::optional<FramePixels> GlRenderer::Capture() {
    if (_areaSize.x <= 0 || _areaSize.y <= 0) {
        return std::nullopt;
    }
    FramePixels frame;
    frame.width = _areaSize.x;
    frame.height = _areaSize.y;
    std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    frame.rgba.resize(row * static_cast<std::size_t>(frame.height));
    glReadPixels(_areaOrigin.x, _areaOrigin.y, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // GL rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    for (int y = 0; y < frame.height / 2; ++y) {
        std::uint8_t* a = &frame.rgba[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &frame.rgba[static_cast<std::size_t>(frame.height - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The frame is premultiplied and opaque over its clear colour; make the alpha whole.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) {
        frame.rgba[i] = 255;
    }
    return frame;
}

namespace {

// Every picture up to this side shares layers with others; a larger one (a room's 2600 x 1440 background) has an
// array of its own size.
constexpr int kLargestSharedSide = 2048;
// Shared layers are a little larger than the largest shared picture, so that pictures of power-of-two sides
// with their one-texel borders still fit side by side: two of 1024, four of 512, eight of 256, one of 2048.
constexpr int kSharedLayerSide = 2064;
// Layers of one shared array (17 MB each): made at once, so an array is the step in which memory is taken and
// given back. The first array of a filter has two: it takes what every screen draws and the game loads first
// (the kit and the glyph page), so that texts over the kit's plates share their draw calls.
constexpr int kSharedArrayLayers = 1;
constexpr int kFirstArrayLayers = 2;
// Uploads go through scratch space of about this size, a band of rows at a time.
constexpr std::size_t kScratchBytes = 1u << 20;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Whether every pixel of straight RGBA is opaque.
bool Opaque(std::span<const std::uint8_t> rgba) {
    constexpr std::uint8_t kOpaqueAlpha = 0xFF;
    std::uint8_t all = kOpaqueAlpha;
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        all &= rgba[i];
    }
    return all == kOpaqueAlpha;
}

std::size_t LayerBytes(glm::ivec2 extent) {
    return static_cast<std::size_t>(extent.x) * static_cast<std::size_t>(extent.y) * 4;
}

}  // namespace

TextureLocation GlRenderer::Locate(TextureId id) const {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        return {};
    }
    const Entry& e = it->second;
    const glm::vec2 extent(_arrays[e.array].extent);
    return {e.array + 1, e.layer, glm::vec2(e.size) / extent, glm::vec2(e.origin) / extent, e.opaque};
}

std::uint32_t GlRenderer::MakeArray(glm::ivec2 extent, int layers, TextureFilter filter, bool own) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, extent.x, extent.y, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    auto slot = std::find_if(_arrays.begin(), _arrays.end(), [](const LayerArray& a) { return a.texture == 0; });
    if (slot == _arrays.end()) {
        _arrays.emplace_back();
        slot = _arrays.end() - 1;
    }
    *slot = LayerArray{};
    slot->texture = texture;
    slot->extent = extent;
    slot->filter = filter;
    slot->own = own;
    slot->pages.assign(static_cast<std::size_t>(layers), PageSpace(extent));
    slot->emptySince = SteadySeconds();
    return static_cast<std::uint32_t>(slot - _arrays.begin()) + 1;
}

bool GlRenderer::Place(int width, int height, TextureFilter filter, Entry& entry) {
    entry.size = {width, height};
    if (width > kLargestSharedSide || height > kLargestSharedSide) {
        const std::uint32_t made = MakeArray({width, height}, 1, filter, true);
        if (made == 0) {
            return false;
        }
        entry.array = made - 1;
        entry.layer = 0;
        entry.origin = {0, 0};
        entry.slot = {0, 0, width, height};
        _arrays[entry.array].pages[0].Take({width, height});
        ++_arrays[entry.array].textures;
        return true;
    }
    const int side = std::min(kSharedLayerSide, _maxSide);
    // With its border where it fits; a picture too large for one is alone in its layer, whose edges clamp.
    const bool bordered = width + 2 <= side && height + 2 <= side;
    const glm::ivec2 slotSize = bordered ? glm::ivec2(width + 2, height + 2) : glm::ivec2(side);
    auto takeIn = [&](std::uint32_t index, std::size_t layer) {
        LayerArray& array = _arrays[index];
        const auto at = array.pages[layer].Take(slotSize);
        if (!at) {
            return false;
        }
        entry.array = index;
        entry.layer = static_cast<std::uint16_t>(layer);
        entry.slot = {at->x, at->y, slotSize.x, slotSize.y};
        entry.origin = bordered ? *at + glm::ivec2(1) : *at;
        ++array.textures;
        return true;
    };
    // The tightest room in any layer of the arrays of its kind, the earliest on a tie: small pictures fill the
    // gaps others left and keep whole layers free for the large ones, so that a scene needs as few arrays as
    // its pictures allow, and the later arrays empty out as scenes come and go, and are given back.
    std::uint32_t bestArray = 0;
    std::size_t bestLayer = 0;
    std::optional<glm::ivec2> bestFit;
    for (std::uint32_t index = 0; index < _arrays.size(); ++index) {
        const LayerArray& array = _arrays[index];
        if (array.texture == 0 || array.own || array.filter != filter || array.extent != glm::ivec2(side)) {
            continue;
        }
        for (std::size_t layer = 0; layer < array.pages.size(); ++layer) {
            const auto fit = array.pages[layer].Fit(slotSize);
            if (fit && (!bestFit || fit->x < bestFit->x || (fit->x == bestFit->x && fit->y < bestFit->y))) {
                bestArray = index;
                bestLayer = layer;
                bestFit = fit;
            }
        }
    }
    if (bestFit) {
        return takeIn(bestArray, bestLayer);
    }
    const bool first = std::none_of(_arrays.begin(), _arrays.end(), [&](const LayerArray& array) {
        return array.texture != 0 && !array.own && array.filter == filter;
    });
    const int layers = first ? kFirstArrayLayers : kSharedArrayLayers;
    const std::uint32_t made = MakeArray(glm::ivec2(side), std::min(layers, _maxLayers), filter, false);
    return made != 0 && takeIn(made - 1, 0);
}

void GlRenderer::Release(const Entry& entry) {
    LayerArray& array = _arrays[entry.array];
    array.pages[entry.layer].Give(entry.slot);
    if (--array.textures > 0) {
        return;
    }
    array.emptySince = SteadySeconds();
    if (array.own) {
        glDeleteTextures(1, &array.texture);
        array = LayerArray{};
    }
}

void GlRenderer::ReleaseEmptyArrays(double idleSeconds) {
    const double now = SteadySeconds();
    for (LayerArray& array : _arrays) {
        if (array.texture != 0 && array.textures == 0 && now - array.emptySince >= idleSeconds) {
            glDeleteTextures(1, &array.texture);
            array = LayerArray{};
        }
    }
}

void GlRenderer::ReleaseUnused() {
    ReleaseEmptyArrays(0.0);
}

void GlRenderer::UploadRect(const Entry& entry, int x, int y, int width, int height,
                            std::span<const std::uint8_t> rgba) {
    // The rectangle in the layer, one texel wider on each side where it meets the texture's edge and the slot
    // has room for the border there; each border texel repeats the nearest one of the picture.
    const glm::ivec2 o = entry.origin;
    const glm::ivec4& slot = entry.slot;
    const int x0 = (x == 0 && o.x > slot.x) ? o.x - 1 : o.x + x;
    const int y0 = (y == 0 && o.y > slot.y) ? o.y - 1 : o.y + y;
    const int x1 = (x + width == entry.size.x) ? std::min(o.x + x + width + 1, slot.x + slot.z) : o.x + x + width;
    const int y1 = (y + height == entry.size.y) ? std::min(o.y + y + height + 1, slot.y + slot.w) : o.y + y + height;
    const int left = o.x + x - x0;  // border texels before the rectangle: 0 or 1
    const int top = o.y + y - y0;
    const int w = x1 - x0;
    const int h = y1 - y0;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // In bands of rows, so that the scratch space stays small however large the picture.
    const int bandRows = static_cast<int>(std::max<std::size_t>(1, kScratchBytes / row));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _arrays[entry.array].texture);
    for (int first = 0; first < h; first += bandRows) {
        const int rows = std::min(bandRows, h - first);
        _scratch.resize(row * static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            std::uint8_t* out = &_scratch[static_cast<std::size_t>(r) * row];
            if (rgba.empty()) {
                std::memset(out, 0, row);
                continue;
            }
            const int source = std::clamp(first + r - top, 0, height - 1);
            // Row by row, so that the loop over a row's pixels stays simple enough to run several pixels a step.
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(source) * rowBytes];
            std::uint8_t* q = out + static_cast<std::size_t>(left) * 4;
            for (std::size_t i = 0; i < rowBytes; i += 4) {
                const unsigned a = p[i + 3];
                q[i + 0] = static_cast<std::uint8_t>((p[i + 0] * a + 127) / 255);
                q[i + 1] = static_cast<std::uint8_t>((p[i + 1] * a + 127) / 255);
                q[i + 2] = static_cast<std::uint8_t>((p[i + 2] * a + 127) / 255);
                q[i + 3] = static_cast<std::uint8_t>(a);
            }
            if (left > 0) {
                std::memcpy(out, q, 4);
            }
            if (left + width < w) {
                std::memcpy(q + rowBytes, q + rowBytes - 4, 4);
            }
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x0, y0 + first, entry.layer, w, rows, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        _scratch.data());
    }
}

TextureId GlRenderer::Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) {
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (count == 0 || (!rgba.empty() && rgba.size() < count * 4) || width > _maxSide || height > _maxSide) {
        return 0;
    }
    Entry entry;
    if (!Place(width, height, filter, entry)) {
        return 0;
    }
    // The part may hold a released texture's pixels: the new one gets its own, and its border.
    UploadRect(entry, 0, 0, width, height, rgba);
    // Filtering at its edges reaches the border, or the layer's clamped edge when the picture fills its layer;
    // a picture alone in a shared layer without a border would reach past it.
    const bool edged = _arrays[entry.array].own || entry.origin != glm::ivec2(entry.slot);
    entry.opaque = edged && !rgba.empty() && Opaque(rgba.first(count * 4));
    if (glGetError() != GL_NO_ERROR) {
        Release(entry);
        return 0;
    }
    TextureId id = _nextId++;
    _textures[id] = entry;
    return id;
}

void GlRenderer::Update(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
    auto it = _textures.find(id);
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (it == _textures.end() || count == 0 || rgba.size() < count * 4 || x < 0 || y < 0 ||
        x + width > it->second.size.x || y + height > it->second.size.y) {
        return;
    }
    UploadRect(it->second, x, y, width, height, rgba);
    it->second.opaque = it->second.opaque && Opaque(rgba.first(count * 4));
}

void GlRenderer::Destroy(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        return;
    }
    Release(it->second);
    _textures.erase(it);
}

glm::ivec2 GlRenderer::Size(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? glm::ivec2{0} : it->second.size;
}

std::vector<GlRenderer::ArrayUse> GlRenderer::ArrayUses() const {
    std::vector<ArrayUse> uses;
    for (const LayerArray& array : _arrays) {
        if (array.texture == 0) {
            continue;
        }
        ArrayUse& use = uses.emplace_back();
        use.extent = array.extent;
        use.layers = static_cast<int>(array.pages.size());
        use.textures = array.textures;
        use.own = array.own;
        use.bytes = LayerBytes(array.extent) * array.pages.size();
        for (const PageSpace& page : array.pages) {
            use.takenBytes += page.TakenArea() * 4;
        }
    }
    return uses;
}

std::size_t GlRenderer::ArrayBytes() const {
    std::size_t bytes = 0;
    for (const ArrayUse& use : ArrayUses()) {
        bytes += use.bytes;
    }
    return bytes;
}

}  // namespace lb
