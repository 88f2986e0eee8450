#include "engine/render/Batcher.h"

#include <algorithm>

namespace lb {
namespace {

// Stencil values: the low seven bits name a mask; the top bit marks hole pixels already filled.
constexpr std::uint8_t kMaxStencilRef = 0x7F;

std::int16_t ToPixel(float v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768.0f, 32767.0f));
}

std::uint32_t Premultiplied(glm::vec4 c, std::uint32_t tint, bool additive) {
    glm::vec4 t{static_cast<float>(tint & 0xFF) / 255.0f, static_cast<float>((tint >> 8) & 0xFF) / 255.0f,
                static_cast<float>((tint >> 16) & 0xFF) / 255.0f, static_cast<float>(tint >> 24) / 255.0f};
    c *= t;
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    glm::vec4 p{c.r * c.a, c.g * c.a, c.b * c.a, additive ? 0.0f : c.a};
    return PackRgba(p);
}

}  // namespace

void Batcher::Build(const DrawList& list, glm::vec2 viewport) {
    _vertices.clear();
    _commands.clear();
    _maskRef.assign(list.masks.size(), 0);
    _viewport = viewport;
    _nextRef = 1;
    _pendingClear = false;
    std::uint16_t filledHoles = 0;  // last inverted mask whose holes are filled; masks come in draw order

    for (const Quad& quad : list.quads) {
        std::uint16_t mask = quad.stencil < list.masks.size() ? quad.stencil : 0;
        if (mask == 0) {
            Begin(StencilPass::None, 0);
            AddQuad(quad, list, 0, nullptr);
            continue;
        }
        if (_maskRef[mask] == 0) {
            if (_nextRef > kMaxStencilRef) {
                // Out of stencil values: start over on a cleared stencil (earlier masks are finished).
                std::fill(_maskRef.begin(), _maskRef.end(), 0);
                _nextRef = 1;
                _pendingClear = true;
            }
            _maskRef[mask] = _nextRef++;
            WriteMask(list, mask, _maskRef[mask]);
        }
        std::uint8_t ref = _maskRef[mask];
        const StencilMask& stencil = list.masks[mask];
        Begin(stencil.inverted ? StencilPass::NotEqual : StencilPass::Equal, ref);
        AddQuad(quad, list, 0, nullptr);
        if (stencil.inverted && filledHoles != mask) {
            FillHoles(list, mask, ref, quad.color);
            filledHoles = mask;
        }
    }
}

void Batcher::Begin(StencilPass pass, std::uint8_t ref) {
    if (!_commands.empty() && !_pendingClear) {
        DrawCommand& last = _commands.back();
        if (last.stencil == pass && last.stencilRef == ref) {
            return;
        }
        if (last.quadCount == 0) {
            last.stencil = pass;
            last.stencilRef = ref;
            return;
        }
    }
    DrawCommand command;
    command.firstQuad = static_cast<std::uint32_t>(_vertices.size() / 4);
    command.stencil = pass;
    command.stencilRef = ref;
    command.clearStencil = _pendingClear;
    _pendingClear = false;
    _commands.push_back(command);
}

void Batcher::WriteMask(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref) {
    const StencilMask& mask = list.masks[maskIndex];
    Begin(StencilPass::WriteShape, ref);
    // A shade's holes take the whole shape (its soft edge is drawn by FillHoles); a mask takes the opaque part.
    std::uint8_t flags = mask.inverted ? 0 : kVertexAlphaTest;
    for (const Quad& shape : mask.shapes) {
        AddQuad(shape, list, flags, nullptr);
    }
}

void Batcher::FillHoles(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref, glm::vec4 shade) {
    Begin(StencilPass::EqualOnce, ref);
    for (const Quad& shape : list.masks[maskIndex].shapes) {
        AddQuad(shape, list, kVertexInvertAlpha, &shade);
    }
}

void Batcher::AddQuad(const Quad& quad, const DrawList& list, std::uint8_t extraFlags, const glm::vec4* overrideColor) {
    std::uint8_t slot = 0;
    std::uint8_t flags = extraFlags;
    if (quad.texture == 0) {
        flags |= kVertexUntextured;
    } else {
        auto* textures = &_commands.back().textures;
        auto found = std::find(textures->begin(), textures->end(), quad.texture);
        if (found == textures->end()) {
            found = std::find(textures->begin(), textures->end(), TextureId{0});
            if (found == textures->end()) {
                // Every slot is taken: a new batch with the same stencil state.
                DrawCommand next;
                next.firstQuad = static_cast<std::uint32_t>(_vertices.size() / 4);
                next.stencil = _commands.back().stencil;
                next.stencilRef = _commands.back().stencilRef;
                _commands.push_back(next);
                textures = &_commands.back().textures;
                found = textures->begin();
            }
            *found = quad.texture;
        }
        slot = static_cast<std::uint8_t>(found - textures->begin());
    }

    std::int16_t clip[4] = {0, 0, ToPixel(_viewport.x), ToPixel(_viewport.y)};
    if (quad.clip != 0 && quad.clip < list.clips.size() && list.clips[quad.clip].enabled) {
        const ClipRect& rect = list.clips[quad.clip];
        clip[0] = ToPixel(rect.min.x);
        clip[1] = ToPixel(rect.min.y);
        clip[2] = ToPixel(rect.max.x);
        clip[3] = ToPixel(rect.max.y);
    }
    glm::vec4 color = overrideColor != nullptr ? *overrideColor : quad.color;
    bool additive = quad.blend == BlendMode::Additive;
    for (int i = 0; i < 4; ++i) {
        BatchVertex& v = _vertices.emplace_back();
        v.x = quad.corners[i].x;
        v.y = quad.corners[i].y;
        v.u = quad.uvs[i].x;
        v.v = quad.uvs[i].y;
        v.color = Premultiplied(color, quad.cornerTint[i], additive);
        v.slot = slot;
        v.flags = flags;
        v.pad[0] = v.pad[1] = 0;
        std::copy(std::begin(clip), std::end(clip), v.clip);
    }
    ++_commands.back().quadCount;
}

RenderStats Batcher::Stats() const {
    RenderStats stats;
    for (const DrawCommand& command : _commands) {
        if (command.quadCount == 0) {
            continue;
        }
        ++stats.drawCalls;
        if (command.stencil != StencilPass::WriteShape) {
            ++stats.batches;
        }
        stats.quads += static_cast<int>(command.quadCount);
    }
    return stats;
}

}  // namespace lb
