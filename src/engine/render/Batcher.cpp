#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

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

glm::vec4 Unpack(std::uint32_t c) {
    return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
            static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
}

enum class ClipResult { Inside, Outside, Clipped, Rotated };

// Clips an axis-aligned quad to the rectangle, interpolating its UVs and corner tints; a quad that is not
// axis-aligned is left for the per-pixel clip.
ClipResult ClipQuad(const Quad& quad, const ClipRect& rect, Quad& out) {
    constexpr float kEpsilon = 1e-3f;
    const glm::vec2 c0 = quad.corners[0];
    const glm::vec2 e1 = quad.corners[1] - c0;
    const glm::vec2 e3 = quad.corners[3] - c0;
    const bool alongX = std::abs(e1.y) < kEpsilon && std::abs(e3.x) < kEpsilon;
    const bool alongY = std::abs(e1.x) < kEpsilon && std::abs(e3.y) < kEpsilon;
    const glm::vec2 far = c0 + e1 + e3 - quad.corners[2];
    if (!(alongX || alongY) || std::abs(far.x) > kEpsilon || std::abs(far.y) > kEpsilon) {
        return ClipResult::Rotated;
    }
    glm::vec2 lo = glm::min(glm::min(quad.corners[0], quad.corners[1]), glm::min(quad.corners[2], quad.corners[3]));
    glm::vec2 hi = glm::max(glm::max(quad.corners[0], quad.corners[1]), glm::max(quad.corners[2], quad.corners[3]));
    if (lo.x >= rect.min.x && lo.y >= rect.min.y && hi.x <= rect.max.x && hi.y <= rect.max.y) {
        return ClipResult::Inside;
    }
    glm::vec2 clo = glm::max(lo, rect.min);
    glm::vec2 chi = glm::min(hi, rect.max);
    const float len1 = alongX ? e1.x : e1.y;
    const float len3 = alongX ? e3.y : e3.x;
    if (clo.x >= chi.x || clo.y >= chi.y || std::abs(len1) < kEpsilon || std::abs(len3) < kEpsilon) {
        return ClipResult::Outside;
    }
    out = quad;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 p = glm::clamp(quad.corners[i], clo, chi);
        glm::vec2 d = p - c0;
        float s = (alongX ? d.x : d.y) / len1;
        float t = (alongX ? d.y : d.x) / len3;
        float w[4] = {(1 - s) * (1 - t), s * (1 - t), s * t, (1 - s) * t};
        glm::vec2 uv{0.0f};
        glm::vec4 tint{0.0f};
        for (int k = 0; k < 4; ++k) {
            uv += quad.uvs[k] * w[k];
            tint += Unpack(quad.cornerTint[k]) * w[k];
        }
        out.corners[i] = p;
        out.uvs[i] = uv;
        out.cornerTint[i] = PackRgba(tint);
    }
    return ClipResult::Clipped;
}

// How far back a quad looks for a batch of its own array: a few batches, and no more quads drawn since than
// this, so that building stays linear in the list.
constexpr std::size_t kLookBackBatches = 8;
constexpr std::size_t kMostQuadsChecked = 512;
// How far back a mask looks for an earlier write of the same shapes.
constexpr std::size_t kLookBackMasks = 8;

glm::vec4 Bounds(const Quad& quad) {
    glm::vec2 lo = glm::min(glm::min(quad.corners[0], quad.corners[1]), glm::min(quad.corners[2], quad.corners[3]));
    glm::vec2 hi = glm::max(glm::max(quad.corners[0], quad.corners[1]), glm::max(quad.corners[2], quad.corners[3]));
    return {lo.x, lo.y, hi.x, hi.y};
}

// Touching counts as overlapping: a shared edge may round either way.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
    return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w;
}

// A quad whose every corner packs to no colour and no alpha leaves each pixel as it was, in either blend.
bool Invisible(const Quad& quad) {
    const bool additive = quad.blend == BlendMode::Additive;
    return std::all_of(std::begin(quad.cornerTint), std::end(quad.cornerTint),
                       [&](std::uint32_t tint) { return Premultiplied(quad.color, tint, additive) == 0; });
}

// An untextured shape at least half opaque at every corner passes the mask's alpha test at every pixel, so
// it is written without it (and without the shader that discards).
bool NeedsAlphaTest(const Quad& shape) {
    if (shape.texture != 0 || shape.blend == BlendMode::Additive) {
        return true;
    }
    constexpr std::uint32_t kHalfAlpha = 128;
    return std::any_of(std::begin(shape.cornerTint), std::end(shape.cornerTint),
                       [&](std::uint32_t tint) { return Premultiplied(shape.color, tint, false) >> 24 < kHalfAlpha; });
}

ClipRect ClipOf(const DrawList& list, std::uint16_t index) {
    return index != 0 && index < list.clips.size() && list.clips[index].enabled ? list.clips[index] : ClipRect{};
}

bool SameShape(const DrawList& list, const Quad& a, const Quad& b) {
    const ClipRect ca = ClipOf(list, a.clip);
    const ClipRect cb = ClipOf(list, b.clip);
    return std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners)) &&
           std::equal(std::begin(a.uvs), std::end(a.uvs), std::begin(b.uvs)) && a.color == b.color &&
           std::equal(std::begin(a.cornerTint), std::end(a.cornerTint), std::begin(b.cornerTint)) &&
           a.texture == b.texture && a.blend == b.blend && ca.enabled == cb.enabled &&
           (!ca.enabled || (ca.min == cb.min && ca.max == cb.max));
}

// Two masks that write the same stencil pixels: containers masked by the same cells share one write.
bool SameMask(const DrawList& list, const StencilMask& a, const StencilMask& b) {
    return a.inverted == b.inverted && std::equal(a.shapes.begin(), a.shapes.end(), b.shapes.begin(), b.shapes.end(),
                                                  [&](const Quad& x, const Quad& y) { return SameShape(list, x, y); });
}

glm::vec4 MaskBounds(const StencilMask& mask) {
    glm::vec4 bounds{0.0f};
    for (std::size_t i = 0; i < mask.shapes.size(); ++i) {
        const glm::vec4 b = Bounds(mask.shapes[i]);
        bounds = i == 0 ? b
                        : glm::vec4(glm::min(glm::vec2(bounds), glm::vec2(b)),
                                    glm::max(glm::vec2(bounds.z, bounds.w), glm::vec2(b.z, b.w)));
    }
    return bounds;
}

// Whether every pixel whose centre lies in `bounds` passes the per-pixel clip to `rect`, which the shader
// takes in whole pixels.
bool PixelsWithin(const glm::vec4& bounds, const ClipRect& rect) {
    constexpr float kSlack = 1e-3f;
    auto firstCentre = [](float from) { return std::ceil(from - 0.5f - kSlack); };
    auto lastCentre = [](float to) { return std::floor(to - 0.5f + kSlack); };
    return firstCentre(bounds.x) >= ToPixel(rect.min.x) && firstCentre(bounds.y) >= ToPixel(rect.min.y) &&
           lastCentre(bounds.z) < ToPixel(rect.max.x) && lastCentre(bounds.w) < ToPixel(rect.max.y);
}

}  // namespace

void Batcher::Build(const DrawList& list, glm::vec2 viewport, const TextureResolver* resolver) {
    _resolver = resolver;
    _vertices.clear();
    _stagedBatch.clear();
    _stagedBounds.clear();
    _batchStart.clear();
    _moved = false;
    _commands.clear();
    _maskRef.assign(list.masks.size(), 0);
    _maskBounds.assign(list.masks.size(), glm::vec4(0.0f));
    _written.clear();
    _viewport = viewport;
    _nextRef = 1;
    _pendingClear = false;
    std::uint16_t filledHoles = 0;  // last inverted mask whose holes are filled; masks come in draw order

    for (const Quad& quad : list.quads) {
        std::uint16_t mask = quad.stencil < list.masks.size() ? quad.stencil : 0;
        // A shade's first quad gives its holes their colour, seen or not.
        if (Invisible(quad) && !list.masks[mask].inverted) {
            continue;
        }
        if (mask == 0) {
            Begin(StencilPass::None, 0);
            AddQuad(quad, list, 0, nullptr);
            continue;
        }
        if (_maskRef[mask] == 0) {
            _maskBounds[mask] = MaskBounds(list.masks[mask]);
            _maskRef[mask] = WrittenRef(list, mask);
        }
        if (_maskRef[mask] == 0) {
            if (_nextRef > kMaxStencilRef) {
                // Out of stencil values: start over on a cleared stencil (earlier masks are finished).
                std::fill(_maskRef.begin(), _maskRef.end(), 0);
                _written.clear();
                _nextRef = 1;
                _pendingClear = true;
            }
            _maskRef[mask] = _nextRef++;
            WriteMask(list, mask, _maskRef[mask]);
        }
        std::uint8_t ref = _maskRef[mask];
        const StencilMask& stencil = list.masks[mask];
        Begin(stencil.inverted ? StencilPass::NotEqual : StencilPass::Equal, ref);
        AddQuad(quad, list, 0, nullptr, stencil.inverted ? nullptr : &_maskBounds[mask]);
        if (stencil.inverted && filledHoles != mask) {
            FillHoles(list, mask, ref, quad.color);
            filledHoles = mask;
        }
    }
    Finish();
}

std::size_t Batcher::BatchFor(std::uint32_t group, const glm::vec4& bounds, bool perPixel) const {
    const std::size_t last = _commands.size() - 1;
    const DrawCommand& current = _commands[last];
    for (std::size_t k = last; k-- > 0 && last - k <= kLookBackBatches;) {
        // Clearing the stencil is the one step that touches pixels no quad covers.
        if (_commands[k + 1].clearStencil) {
            return last;
        }
        const DrawCommand& earlier = _commands[k];
        if (earlier.group != group || earlier.stencil != current.stencil || earlier.stencilRef != current.stencilRef ||
            (perPixel && !earlier.perPixel)) {
            continue;
        }
        // Quads staged since the next batch began are the ones drawn after this batch (some went further back).
        const std::size_t from = _batchStart[k + 1];
        if (_stagedBatch.size() - from > kMostQuadsChecked) {
            return last;
        }
        for (std::size_t i = from; i < _stagedBatch.size(); ++i) {
            if (_stagedBatch[i] > k && Overlap(_stagedBounds[i], bounds)) {
                return last;  // any batch further back has this quad after it too
            }
        }
        return k;
    }
    return last;
}

void Batcher::Finish() {
    std::uint32_t first = 0;
    for (DrawCommand& command : _commands) {
        command.firstQuad = first;
        first += command.quadCount;
    }
    if (!_moved) {
        return;
    }
    _staged.assign(_vertices.begin(), _vertices.end());
    _cursor.resize(_commands.size());
    for (std::size_t k = 0; k < _commands.size(); ++k) {
        _cursor[k] = _commands[k].firstQuad;
    }
    for (std::size_t i = 0; i < _stagedBatch.size(); ++i) {
        std::copy_n(&_staged[i * 4], 4, &_vertices[static_cast<std::size_t>(_cursor[_stagedBatch[i]]++) * 4]);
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
    command.stencil = pass;
    command.stencilRef = ref;
    command.clearStencil = _pendingClear;
    _pendingClear = false;
    _commands.push_back(command);
    _batchStart.push_back(static_cast<std::uint32_t>(_stagedBatch.size()));
}

std::uint8_t Batcher::WrittenRef(const DrawList& list, std::uint16_t maskIndex) const {
    const StencilMask& mask = list.masks[maskIndex];
    if (mask.inverted) {
        return 0;  // a shade's holes are filled once, after its first quad
    }
    for (std::size_t i = _written.size(); i-- > 0 && _written.size() - i <= kLookBackMasks;) {
        const WrittenMask& earlier = _written[i];
        if (!SameMask(list, list.masks[earlier.mask], mask)) {
            continue;
        }
        // The stencil still holds that mask where no mask written after it overlaps it.
        const bool overwritten =
            std::any_of(_written.begin() + static_cast<std::ptrdiff_t>(i) + 1, _written.end(),
                        [&](const WrittenMask& later) { return Overlap(later.bounds, earlier.bounds); });
        return overwritten ? 0 : earlier.ref;
    }
    return 0;
}

void Batcher::WriteMask(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref) {
    const StencilMask& mask = list.masks[maskIndex];
    Begin(StencilPass::WriteShape, ref);
    // A shade's holes take the whole shape (its soft edge is drawn by FillHoles); a mask takes the opaque part.
    for (const Quad& shape : mask.shapes) {
        AddQuad(shape, list, !mask.inverted && NeedsAlphaTest(shape) ? kVertexAlphaTest : 0, nullptr);
    }
    _written.push_back(WrittenMask{maskIndex, ref, _maskBounds[maskIndex]});
}

void Batcher::FillHoles(const DrawList& list, std::uint16_t maskIndex, std::uint8_t ref, glm::vec4 shade) {
    Begin(StencilPass::EqualOnce, ref);
    for (const Quad& shape : list.masks[maskIndex].shapes) {
        AddQuad(shape, list, kVertexInvertAlpha, &shade);
    }
}

void Batcher::AddQuad(const Quad& original, const DrawList& list, std::uint16_t extraFlags,
                      const glm::vec4* overrideColor, const glm::vec4* maskBounds) {
    const Quad* source = &original;
    bool perPixel = (extraFlags & kVertexAlphaTest) != 0;
    const bool clipped = original.clip != 0 && original.clip < list.clips.size() && list.clips[original.clip].enabled;
    if (clipped) {
        switch (ClipQuad(original, list.clips[original.clip], _clipped)) {
            case ClipResult::Outside:
                return;
            case ClipResult::Clipped:
                source = &_clipped;
                break;
            case ClipResult::Rotated:
                // Inside a mask that lies within the clip, the stencil already keeps it to the clip.
                perPixel = maskBounds == nullptr || !PixelsWithin(*maskBounds, list.clips[original.clip]);
                break;
            case ClipResult::Inside:
                break;
        }
    }
    const Quad& quad = *source;
    std::uint16_t flags = extraFlags;
    TextureLocation location;
    const glm::vec4 bounds = Bounds(quad);
    std::size_t batch = _commands.size() - 1;
    if (quad.texture == 0) {
        flags |= kVertexUntextured;
    } else {
        location = _resolver != nullptr ? _resolver->Locate(quad.texture) : TextureLocation{quad.texture, 0, {1, 1}};
        if (location.group == 0) {
            flags |= kVertexUntextured;  // a texture that is gone draws as its colour
        } else if (_commands.back().group == 0) {
            _commands.back().group = location.group;
        } else if (_commands.back().group != location.group) {
            batch = BatchFor(location.group, bounds, perPixel);
            if (batch != _commands.size() - 1) {
                _moved = true;
            } else {
                // Another array: a new batch with the same stencil state.
                DrawCommand next;
                next.stencil = _commands.back().stencil;
                next.stencilRef = _commands.back().stencilRef;
                next.group = location.group;
                _commands.push_back(next);
                _batchStart.push_back(static_cast<std::uint32_t>(_stagedBatch.size()));
                batch = _commands.size() - 1;
            }
        }
    }
    _commands[batch].perPixel |= perPixel;

    std::int16_t clip[4] = {0, 0, ToPixel(_viewport.x), ToPixel(_viewport.y)};
    if (clipped) {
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
        v.u = quad.uvs[i].x * location.uvScale.x;
        v.v = quad.uvs[i].y * location.uvScale.y;
        v.color = Premultiplied(color, quad.cornerTint[i], additive);
        v.layer = location.layer;
        v.flags = flags;
        std::copy(std::begin(clip), std::end(clip), v.clip);
    }
    ++_commands[batch].quadCount;
    _stagedBatch.push_back(static_cast<std::uint32_t>(batch));
    _stagedBounds.push_back(bounds);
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
