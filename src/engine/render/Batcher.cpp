#include "engine/render/Batcher.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

constexpr float kEpsilon = 1e-3f;

// Whether the quad is a rectangle with its sides along the axes (its first side along x or along y).
bool AxisAligned(const Quad& quad, bool* alongX = nullptr) {
    const glm::vec2 c0 = quad.corners[0];
    const glm::vec2 e1 = quad.corners[1] - c0;
    const glm::vec2 e3 = quad.corners[3] - c0;
    const bool x = std::abs(e1.y) < kEpsilon && std::abs(e3.x) < kEpsilon;
    const bool y = std::abs(e1.x) < kEpsilon && std::abs(e3.y) < kEpsilon;
    const glm::vec2 far = c0 + e1 + e3 - quad.corners[2];
    if (alongX != nullptr) {
        *alongX = x;
    }
    return (x || y) && std::abs(far.x) <= kEpsilon && std::abs(far.y) <= kEpsilon;
}

// Clips an axis-aligned quad to the rectangle, interpolating its UVs and corner tints; a quad that is not
// axis-aligned is left for the per-pixel clip.
ClipResult ClipQuad(const Quad& quad, const ClipRect& rect, Quad& out) {
    bool alongX = false;
    if (!AxisAligned(quad, &alongX)) {
        return ClipResult::Rotated;
    }
    const glm::vec2 c0 = quad.corners[0];
    const glm::vec2 e1 = quad.corners[1] - c0;
    const glm::vec2 e3 = quad.corners[3] - c0;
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

// Whether the quad leaves nothing of what is under it showing, so that drawing it over or in place of it gives the
// same pixels: opaque at every corner, in the plain blend, and of an opaque colour or sampled only inside an
// opaque texture.
bool CoversWholly(const Quad& quad, const std::uint32_t (&colors)[4], std::uint16_t flags,
                  const TextureLocation& location) {
    constexpr std::uint32_t kOpaqueAlpha = 0xFF;
    if ((flags & (kVertexInvertAlpha | kVertexAlphaTest)) != 0 || quad.blend != BlendMode::Alpha ||
        std::any_of(std::begin(colors), std::end(colors), [](std::uint32_t c) { return c >> 24 != kOpaqueAlpha; })) {
        return false;
    }
    return (flags & kVertexUntextured) != 0 ||
           (location.opaque && std::all_of(std::begin(quad.uvs), std::end(quad.uvs), [](glm::vec2 uv) {
                return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
            }));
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

// Pixels a plain shape writes into the stencil for certain, and those it may write: the rasteriser snaps edges
// to its own grid, so a pixel whose centre lies this close to an edge could fall either way.
constexpr float kEdgeMargin = 1.0f / 16.0f;
constexpr float kFarthestEdge = 30000.0f;

struct ShapeCover {
    glm::ivec4 sure;      // x0, y0, x1, y1, ends excluded
    glm::ivec4 possible;  // sure, grown by the pixels near its edges
};

// The first pixel whose centre lies past `edge` (less `margin`).
int FirstPixel(float edge, float margin) {
    return static_cast<int>(std::ceil(edge - 0.5f - margin));
}

// A shape the scissor could stand for: a rectangle along the axes, untextured, unclipped and at least half opaque
// (so written without the alpha test).
std::optional<ShapeCover> CoverOf(const DrawList& list, const Quad& shape) {
    if (NeedsAlphaTest(shape) || ClipOf(list, shape.clip).enabled || !AxisAligned(shape)) {
        return std::nullopt;
    }
    const glm::vec4 b = Bounds(shape);
    if (std::max({std::abs(b.x), std::abs(b.y), std::abs(b.z), std::abs(b.w)}) > kFarthestEdge) {
        return std::nullopt;
    }
    ShapeCover cover;
    cover.sure = {FirstPixel(b.x, -kEdgeMargin), FirstPixel(b.y, -kEdgeMargin), FirstPixel(b.z, kEdgeMargin),
                  FirstPixel(b.w, kEdgeMargin)};
    cover.possible = {FirstPixel(b.x, kEdgeMargin), FirstPixel(b.y, kEdgeMargin), FirstPixel(b.z, -kEdgeMargin),
                      FirstPixel(b.w, -kEdgeMargin)};
    return cover;
}

bool Empty(const glm::ivec4& r) {
    return r.x >= r.z || r.y >= r.w;
}

bool Within(const glm::ivec4& inner, const glm::ivec4& outer) {
    return Empty(inner) || (inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w);
}

}  // namespace

// The pixels a mask lets through, when they make one rectangle: its shapes (cells, which may overlap) cover every
// pixel of it for certain and may cover none outside it. The scissor then keeps its quads to exactly the pixels
// the stencil would.
std::optional<glm::ivec4> Batcher::TiledPixels(const DrawList& list, const StencilMask& mask) {
    constexpr std::size_t kMostGridCells = 1u << 16;
    if (mask.inverted || mask.shapes.empty()) {
        return std::nullopt;
    }
    _sure.clear();
    _possible.clear();
    _edgesX.clear();
    _edgesY.clear();
    glm::ivec4 whole{0};
    for (const Quad& shape : mask.shapes) {
        const auto cover = CoverOf(list, shape);
        if (!cover) {
            return std::nullopt;
        }
        _possible.push_back(cover->possible);
        if (Empty(cover->sure)) {
            continue;
        }
        const glm::ivec4& r = cover->sure;
        whole = _sure.empty() ? r
                              : glm::ivec4(std::min(whole.x, r.x), std::min(whole.y, r.y), std::max(whole.z, r.z),
                                           std::max(whole.w, r.w));
        _sure.push_back(r);
        _edgesX.insert(_edgesX.end(), {r.x, r.z});
        _edgesY.insert(_edgesY.end(), {r.y, r.w});
    }
    const bool spills =
        std::any_of(_possible.begin(), _possible.end(), [&](const glm::ivec4& r) { return !Within(r, whole); });
    if (_sure.empty() || spills) {
        return std::nullopt;
    }
    // Every cell of the grid the shapes' edges make must be covered.
    auto unique = [](std::vector<int>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(_edgesX);
    unique(_edgesY);
    const std::size_t columns = _edgesX.size() - 1;
    const std::size_t rows = _edgesY.size() - 1;
    if (columns * rows > kMostGridCells) {
        return std::nullopt;
    }
    _covered.assign(columns * rows, 0);
    auto index = [](const std::vector<int>& edges, int at) {
        return static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), at) - edges.begin());
    };
    for (const glm::ivec4& r : _sure) {
        const std::size_t x0 = index(_edgesX, r.x);
        const std::size_t x1 = index(_edgesX, r.z);
        for (std::size_t y = index(_edgesY, r.y), y1 = index(_edgesY, r.w); y < y1; ++y) {
            std::fill(_covered.begin() + static_cast<std::ptrdiff_t>(y * columns + x0),
                      _covered.begin() + static_cast<std::ptrdiff_t>(y * columns + x1), 1);
        }
    }
    if (std::find(_covered.begin(), _covered.end(), 0) != _covered.end()) {
        return std::nullopt;
    }
    return whole;
}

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
    _maskWay.assign(list.masks.size(), MaskWay::Unknown);
    _maskScissor.resize(list.masks.size());
    _written.clear();
    _viewport = viewport;
    _nextRef = 1;
    _pendingClear = false;
    std::uint16_t filledHoles = 0;  // last inverted mask whose holes are filled; masks come in draw order

    for (const Quad& quad : list.quads) {
        std::uint16_t mask = quad.stencil < list.masks.size() ? quad.stencil : 0;
        const StencilMask& stencil = list.masks[mask];
        // A shade's first quad gives its holes their colour, seen or not.
        if (Invisible(quad) && !(stencil.inverted && !stencil.shapes.empty())) {
            continue;
        }
        if (mask != 0 && stencil.shapes.empty()) {
            // Without shapes a mask shows nothing and a shade has no holes: neither needs the stencil.
            if (!stencil.inverted) {
                continue;
            }
            mask = 0;
        }
        if (mask == 0) {
            Begin(StencilPass::None, 0);
            AddQuad(quad, list, 0, nullptr);
            continue;
        }
        if (const glm::ivec4* scissor = ScissorOf(list, mask)) {
            Begin(StencilPass::None, 0, scissor);
            AddQuad(quad, list, 0, nullptr, &_maskBounds[mask]);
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
    auto joins = [&](const DrawCommand& earlier) {
        return earlier.group == group && earlier.stencil == current.stencil &&
               earlier.stencilRef == current.stencilRef && earlier.scissored == current.scissored &&
               earlier.scissor == current.scissor && (!perPixel || earlier.perPixel);
    };
    // The batches it may go back to: a few, with no more quads drawn since than checked, and none before a clear
    // of the stencil (the one step that touches pixels no quad covers).
    std::size_t lowest = last;
    bool any = false;
    for (std::size_t k = last; k-- > 0 && last - k <= kLookBackBatches;) {
        if (_commands[k + 1].clearStencil || _stagedBatch.size() - _batchStart[k + 1] > kMostQuadsChecked) {
            break;
        }
        lowest = k;
        any = any || joins(_commands[k]);
    }
    if (!any) {
        return last;
    }
    // The latest batch that holds a quad it covers: it must be drawn after that one. Quads staged before the
    // lowest batch's successor began are all in batches up to the lowest.
    std::size_t after = lowest;
    for (std::size_t i = _stagedBatch.size(); i-- > _batchStart[lowest + 1];) {
        if (_stagedBatch[i] > after && Overlap(_stagedBounds[i], bounds)) {
            after = _stagedBatch[i];
            if (after == last) {
                return last;
            }
        }
    }
    // The earliest it may join, so that the next quads of the other arrays find their batches behind it too.
    for (std::size_t k = after; k < last; ++k) {
        if (joins(_commands[k])) {
            return k;
        }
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

const glm::ivec4* Batcher::ScissorOf(const DrawList& list, std::uint16_t maskIndex) {
    if (_maskWay[maskIndex] == MaskWay::Unknown) {
        auto pixels = TiledPixels(list, list.masks[maskIndex]);
        _maskWay[maskIndex] = pixels ? MaskWay::Scissor : MaskWay::Stencil;
        if (pixels) {
            const glm::ivec2 area{ToPixel(_viewport.x), ToPixel(_viewport.y)};
            const glm::ivec2 lo = glm::clamp(glm::ivec2(pixels->x, pixels->y), glm::ivec2(0), area);
            const glm::ivec2 hi = glm::clamp(glm::ivec2(pixels->z, pixels->w), lo, area);
            _maskScissor[maskIndex] = {lo.x, lo.y, hi.x, hi.y};
            _maskBounds[maskIndex] = MaskBounds(list.masks[maskIndex]);
        }
    }
    return _maskWay[maskIndex] == MaskWay::Scissor ? &_maskScissor[maskIndex] : nullptr;
}

namespace {

bool SameScissor(const DrawCommand& command, const glm::ivec4* scissor) {
    return scissor != nullptr ? command.scissored && command.scissor == *scissor : !command.scissored;
}

void SetScissor(DrawCommand& command, const glm::ivec4* scissor) {
    command.scissored = scissor != nullptr;
    command.scissor = scissor != nullptr ? *scissor : glm::ivec4(0);
}

}  // namespace

void Batcher::Begin(StencilPass pass, std::uint8_t ref, const glm::ivec4* scissor) {
    if (!_commands.empty() && !_pendingClear) {
        DrawCommand& last = _commands.back();
        if (last.stencil == pass && last.stencilRef == ref && SameScissor(last, scissor)) {
            return;
        }
        if (last.quadCount == 0) {
            last.stencil = pass;
            last.stencilRef = ref;
            SetScissor(last, scissor);
            return;
        }
    }
    DrawCommand command;
    command.stencil = pass;
    command.stencilRef = ref;
    SetScissor(command, scissor);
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
        } else if (batch = BatchFor(location.group, bounds, perPixel); batch != _commands.size() - 1) {
            _moved = true;
        } else if (_commands.back().group != location.group) {
            // Another array: a new batch with the same stencil state.
            DrawCommand next;
            next.stencil = _commands.back().stencil;
            next.stencilRef = _commands.back().stencilRef;
            next.scissored = _commands.back().scissored;
            next.scissor = _commands.back().scissor;
            next.group = location.group;
            _commands.push_back(next);
            _batchStart.push_back(static_cast<std::uint32_t>(_stagedBatch.size()));
            batch = _commands.size() - 1;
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
    std::uint32_t colors[4];
    for (int i = 0; i < 4; ++i) {
        colors[i] = Premultiplied(color, quad.cornerTint[i], additive);
    }
    if (!std::all_of(colors + 1, colors + 4, [&](std::uint32_t c) { return c == colors[0]; })) {
        flags |= kVertexBlended;
    }
    if (colors[0] != kWhiteRgba) {
        flags |= kVertexTinted;
    }
    if (!CoversWholly(quad, colors, flags, location)) {
        flags |= kVertexSeeThrough;
    }
    _commands[batch].flags |= flags;
    for (int i = 0; i < 4; ++i) {
        BatchVertex& v = _vertices.emplace_back();
        v.x = quad.corners[i].x;
        v.y = quad.corners[i].y;
        v.u = quad.uvs[i].x * location.uvScale.x + location.uvOffset.x;
        v.v = quad.uvs[i].y * location.uvScale.y + location.uvOffset.y;
        v.color = colors[i];
        v.layer = location.layer;
        v.flags = flags;
        std::copy(std::begin(clip), std::end(clip), v.clip);
    }
    ++_commands[batch].quadCount;
    _stagedBatch.push_back(static_cast<std::uint32_t>(batch));
    _stagedBounds.push_back(bounds);
}

FragmentShader ShaderFor(const DrawCommand& command) {
    if (command.perPixel) {
        return FragmentShader::PerPixel;
    }
    if ((command.flags & (kVertexInvertAlpha | kVertexBlended)) != 0) {
        return FragmentShader::Full;
    }
    // A batch samples its array only once some quad has a texture there.
    if (command.group == 0) {
        return FragmentShader::Colour;
    }
    if ((command.flags & ~(kVertexTinted | kVertexSeeThrough)) != 0) {
        return FragmentShader::Full;
    }
    return (command.flags & kVertexTinted) != 0 ? FragmentShader::Textured : FragmentShader::Sampled;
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
