#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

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
// slow on software renderers; COLOUR and TEXTURED leave out what their batches never use, and with ONE_COLOUR a
// quad's colour is taken from one corner instead of blended across it (all its corners have it).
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
    glGenFramebuffers(1, &_copyFramebuffer);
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
        glDeleteTextures(1, &array.texture);
    }
    glDeleteFramebuffers(1, &_copyFramebuffer);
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

void GlRenderer::Premultiply(std::span<const std::uint8_t> rgba, std::size_t count) {
    _scratch.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        unsigned a = rgba[i * 4 + 3];
        _scratch[i * 4 + 0] = static_cast<std::uint8_t>((rgba[i * 4 + 0] * a + 127) / 255);
        _scratch[i * 4 + 1] = static_cast<std::uint8_t>((rgba[i * 4 + 1] * a + 127) / 255);
        _scratch[i * 4 + 2] = static_cast<std::uint8_t>((rgba[i * 4 + 2] * a + 127) / 255);
        _scratch[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
}

namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargeSide = 1024;
// Layers above this side hold a single picture: a 2600 x 1440 room background in a 4096-pixel layer would take
// 64 MB, and its array two layers of it, for 15 MB of pixels. Such a picture gets an array of its own size.
constexpr int kLargestSharedSide = 2048;
// Scratch space beyond this is given back after an upload: the largest pictures come once a scene.
constexpr std::size_t kKeptScratchBytes = 1u << 20;

int SideFor(int width, int height) {
    int side = kSmallestSide;
    while (side < width || side < height) {
        side *= 2;
    }
    return side;
}

}  // namespace

TextureLocation GlRenderer::Locate(TextureId id) const {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        return {};
    }
    const Entry& e = it->second;
    return {e.array + 1, e.layer, glm::vec2(e.size) / glm::vec2(_arrays[e.array].extent)};
}

void GlRenderer::Grow(LayerArray& array) {
    std::size_t old = array.used.size();
    // Small layers double; a large one is 4 to 16 MB, so those arrays grow two layers at a time rather than
    // hold as many empty layers as full ones.
    std::size_t layers = array.own ? 1 : old < 2 ? 2 : array.extent.x >= kLargeSide ? old + 2 : old * 2;
    GLuint grown = 0;
    glGenTextures(1, &grown);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, grown);
    GLint mode = array.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, array.extent.x, array.extent.y, static_cast<GLsizei>(layers), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (array.texture != 0) {
        // The old layers move over through a framebuffer, without a copy on the CPU.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _copyFramebuffer);
        for (std::size_t layer = 0; layer < old; ++layer) {
            if (!array.used[layer]) {
                continue;
            }
            glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, array.texture, 0,
                                      static_cast<GLint>(layer));
            glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), 0, 0, array.extent.x,
                                array.extent.y);
        }
        // Deleting a texture detaches it only from the bound framebuffer: left attached to the copy framebuffer,
        // the old array would live on, all its layers, until the next growth.
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDeleteTextures(1, &array.texture);
    }
    array.texture = grown;
    array.used.resize(layers, false);
}

std::uint32_t GlRenderer::ArrayFor(int width, int height, TextureFilter filter) {
    const int side = std::min(SideFor(width, height), _maxSide);
    const bool own = side > kLargestSharedSide;
    const glm::ivec2 extent = own ? glm::ivec2(width, height) : glm::ivec2(side);
    auto found = std::find_if(_arrays.begin(), _arrays.end(), [&](const LayerArray& a) {
        return own ? a.own && a.texture == 0 : !a.own && a.extent == extent && a.filter == filter;
    });
    if (found == _arrays.end()) {
        _arrays.emplace_back();
        found = _arrays.end() - 1;
    }
    found->extent = extent;
    found->filter = filter;
    found->own = own;
    return static_cast<std::uint32_t>(found - _arrays.begin());
}

void GlRenderer::Release(const Entry& entry) {
    LayerArray& array = _arrays[entry.array];
    array.used[entry.layer] = false;
    if (array.own) {
        glDeleteTextures(1, &array.texture);
        array.texture = 0;
        array.used.clear();
    }
}

std::uint16_t GlRenderer::TakeLayer(std::uint32_t index) {
    LayerArray& array = _arrays[index];
    auto free = std::find(array.used.begin(), array.used.end(), false);
    if (free == array.used.end()) {
        Grow(array);
        free = std::find(array.used.begin(), array.used.end(), false);
    }
    *free = true;
    return static_cast<std::uint16_t>(free - array.used.begin());
}

void GlRenderer::Upload(const Entry& entry, int x, int y, int width, int height, const std::uint8_t* pixels) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _arrays[entry.array].texture);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, entry.layer, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

TextureId GlRenderer::Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) {
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (count == 0 || (!rgba.empty() && rgba.size() < count * 4) || width > _maxSide || height > _maxSide) {
        return 0;
    }
    Entry entry;
    entry.array = ArrayFor(width, height, filter);
    entry.layer = TakeLayer(entry.array);
    entry.size = {width, height};
    // A layer may hold a released texture's pixels: the new one gets its own, plus one texel of its edge
    // repeated beyond it so that filtering at the border does not reach into the rest of the layer.
    const glm::ivec2 extent = _arrays[entry.array].extent;
    int padW = std::min(width + 1, extent.x);
    int padH = std::min(height + 1, extent.y);
    const std::size_t padRow = static_cast<std::size_t>(padW) * 4;
    if (rgba.empty()) {
        _scratch.assign(padRow * static_cast<std::size_t>(padH), 0);
    } else {
        // Row by row, so that the loop over a row's pixels stays simple enough to run several pixels a step.
        _scratch.resize(padRow * static_cast<std::size_t>(padH));
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* p = &rgba[static_cast<std::size_t>(row) * rowBytes];
            std::uint8_t* q = &_scratch[static_cast<std::size_t>(row) * padRow];
            for (std::size_t i = 0; i < rowBytes; i += 4) {
                const unsigned a = p[i + 3];
                q[i + 0] = static_cast<std::uint8_t>((p[i + 0] * a + 127) / 255);
                q[i + 1] = static_cast<std::uint8_t>((p[i + 1] * a + 127) / 255);
                q[i + 2] = static_cast<std::uint8_t>((p[i + 2] * a + 127) / 255);
                q[i + 3] = static_cast<std::uint8_t>(a);
            }
            if (padW > width) {
                std::memcpy(q + rowBytes, q + rowBytes - 4, 4);
            }
        }
        if (padH > height) {
            std::memcpy(&_scratch[static_cast<std::size_t>(height) * padRow],
                        &_scratch[static_cast<std::size_t>(height - 1) * padRow], padRow);
        }
    }
    Upload(entry, 0, 0, padW, padH, _scratch.data());
    if (_scratch.capacity() > kKeptScratchBytes) {
        _scratch = {};
    }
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
    Premultiply(rgba, count);
    Upload(it->second, x, y, width, height, _scratch.data());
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

}  // namespace lb
