#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace lb {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec2 aSlotFlags;
layout(location = 4) in vec4 aClip;
uniform highp vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out highp vec2 vPixel;
flat out uint vSlot;
flat out uint vFlags;
flat out highp vec4 vClip;
void main() {
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vPixel = aPosition;
    vSlot = aSlotFlags.x;
    vFlags = aSlotFlags.y;
    vClip = aClip;
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex0;
uniform sampler2D uTex1;
uniform sampler2D uTex2;
uniform sampler2D uTex3;
uniform sampler2D uTex4;
uniform sampler2D uTex5;
uniform sampler2D uTex6;
uniform sampler2D uTex7;
in vec2 vUv;
in vec4 vColor;
in highp vec2 vPixel;
flat in uint vSlot;
flat in uint vFlags;
flat in highp vec4 vClip;
out vec4 outColor;
void main() {
    if (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x >= vClip.z || vPixel.y >= vClip.w) {
        discard;
    }
    vec4 texel = vec4(1.0);
    if ((vFlags & 1u) == 0u) {
        if (vSlot == 0u) texel = texture(uTex0, vUv);
        else if (vSlot == 1u) texel = texture(uTex1, vUv);
        else if (vSlot == 2u) texel = texture(uTex2, vUv);
        else if (vSlot == 3u) texel = texture(uTex3, vUv);
        else if (vSlot == 4u) texel = texture(uTex4, vUv);
        else if (vSlot == 5u) texel = texture(uTex5, vUv);
        else if (vSlot == 6u) texel = texture(uTex6, vUv);
        else texel = texture(uTex7, vUv);
    }
    if ((vFlags & 4u) != 0u && texel.a * vColor.a < 0.5) {
        discard;
    }
    outColor = (vFlags & 2u) != 0u ? vColor * (1.0 - texel.a) : texel * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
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
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fs = vs != 0 ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (fs == 0) {
        if (vs != 0) {
            glDeleteShader(vs);
        }
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (!linked) {
        if (error != nullptr) {
            *error = "the graphics driver could not link the shader";
        }
        return false;
    }
    glUseProgram(_program);
    for (int i = 0; i < kTextureSlots; ++i) {
        std::string name = "uTex" + std::to_string(i);
        glUniform1i(glGetUniformLocation(_program, name.c_str()), i);
    }
    _viewportUniform = glGetUniformLocation(_program, "uViewport");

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
    glVertexAttribIPointer(3, 2, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, slot)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_SHORT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, clip)));
    EnsureIndices(4096);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
    for (auto& [id, size] : _textures) {
        GLuint name = id;
        glDeleteTextures(1, &name);
    }
    if (_program != 0) {
        glDeleteProgram(_program);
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
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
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

void GlRenderer::Draw(const DrawList& list) {
    _batcher.Build(list, glm::vec2(_areaSize));
    _stats = _batcher.Stats();

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawable.x, _drawable.y);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // the letterbox bars
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(_areaOrigin.x, _areaOrigin.y, _areaSize.x, _areaSize.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(_areaOrigin.x, _areaOrigin.y, _areaSize.x, _areaSize.y);
    const glm::vec4& clear = list.clearColor;
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);

    const auto& vertices = _batcher.Vertices();
    if (vertices.empty()) {
        return;
    }
    glUseProgram(_program);
    glUniform2f(_viewportUniform, static_cast<float>(_areaSize.x), static_cast<float>(_areaSize.y));
    glBindVertexArray(_vao);
    EnsureIndices(vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    std::size_t bytes = vertices.size() * sizeof(BatchVertex);
    if (bytes > _vboBytes) {
        _vboBytes = std::max(bytes, _vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    for (const DrawCommand& command : _batcher.Commands()) {
        if (command.quadCount == 0 && !command.clearStencil) {
            continue;
        }
        ApplyStencil(command);
        if (command.quadCount == 0) {
            continue;
        }
        for (int slot = 0; slot < kTextureSlots; ++slot) {
            if (command.textures[slot] != 0) {
                glActiveTexture(GL_TEXTURE0 + slot);
                glBindTexture(GL_TEXTURE_2D, command.textures[slot]);
            }
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(command.firstQuad) * 6 * 4));
    }
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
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

TextureId GlRenderer::Create(int width, int height, std::span<const std::uint8_t> rgba, TextureFilter filter) {
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (count == 0 || (!rgba.empty() && rgba.size() < count * 4)) {
        return 0;
    }
    if (rgba.empty()) {
        _scratch.assign(count * 4, 0);
    } else {
        Premultiply(rgba, count);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _scratch.data());
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    _textures[name] = {width, height};
    return name;
}

void GlRenderer::Update(TextureId id, int x, int y, int width, int height, std::span<const std::uint8_t> rgba) {
    auto it = _textures.find(id);
    std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    if (it == _textures.end() || count == 0 || rgba.size() < count * 4 || x < 0 || y < 0 || x + width > it->second.x ||
        y + height > it->second.y) {
        return;
    }
    Premultiply(rgba, count);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, _scratch.data());
}

void GlRenderer::Destroy(TextureId id) {
    if (_textures.erase(id) != 0) {
        GLuint name = id;
        glDeleteTextures(1, &name);
    }
}

glm::ivec2 GlRenderer::Size(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? glm::ivec2{0} : it->second;
}

}  // namespace lb
