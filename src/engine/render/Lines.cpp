/*
 * Turns a polyline into quads appended to a draw list, and makes the soft disc texture that rounds
 * it. The line is measured first, then walked again to place a quad per segment, and once more for
 * the discs. Each walk adds up the same lengths, so segments and discs agree on width and colour
 * at a shared point.
 */
#include "engine/render/Lines.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

namespace lb {
namespace {
constexpr int kDiscSize = 64;
}

// The store is kept by pointer and used again on destruction, so it must outlive this object.
LineTextures::LineTextures(TextureStore& store) : _store(&store) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kDiscSize) * kDiscSize * 4, 255);
    const float radius = kDiscSize / 2.0f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            // One texel of soft edge keeps the rim smooth at any size.
            float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            // Only alpha is written; the colour stays white so that the corner tints decide it.
            // With radius 32, the texel at x 0, y 31 has its centre about 31.504 from the middle,
            // giving alpha 0.496 and the byte 126; the corner texels clamp to 0.
            rgba[(static_cast<std::size_t>(y) * kDiscSize + x) * 4 + 3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    _disc = store.Create(kDiscSize, kDiscSize, rgba, TextureFilter::Linear);
}

LineTextures::~LineTextures() {
    _store->Destroy(_disc);
}

void AppendLine(std::span<const glm::vec2> points, const LineStyle& style, TextureId disc, DrawList& list) {
    if (points.size() < 2) {
        return;
    }
    // Where along the line each point lies, for the width and the colour.
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += glm::length(points[i] - points[i - 1]);
    }
    // Turns a distance into a share from 0 to 1. Points at x 0, 10 and 30 give 0, 1/3 and 1, so a
    // width running from 4 to 1 is 3 at the middle point. When all points coincide the share is 0,
    // which avoids dividing by zero.
    auto at = [&](float distance) { return total > 0.0f ? distance / total : 0.0f; };
    auto widthAt = [&](float t) { return style.startWidth + (style.endWidth - style.startWidth) * t; };
    auto colorAt = [&](float t) { return style.startColor + (style.endColor - style.startColor) * t; };
    // The quad's own colour stays white, so the line's colour comes from the tints alone.
    auto quad = [&](const glm::vec2(&corners)[4], const glm::vec4(&colors)[4], TextureId texture) {
        Quad& q = list.quads.emplace_back();
        for (int i = 0; i < 4; ++i) {
            q.corners[i] = corners[i];
            q.cornerTint[i] = PackRgba(colors[i]);
        }
        q.uvs[0] = {0.0f, 0.0f};
        q.uvs[1] = {1.0f, 0.0f};
        q.uvs[2] = {1.0f, 1.0f};
        q.uvs[3] = {0.0f, 1.0f};
        q.texture = texture;
        q.blend = style.blend;
        q.clip = style.clip;
        q.stencil = style.stencil;
    };
    auto discAt = [&](glm::vec2 p, float t) {
        float r = widthAt(t) / 2.0f;
        glm::vec4 c = colorAt(t);
        const glm::vec2 corners[4] = {p + glm::vec2(-r, -r), p + glm::vec2(r, -r), p + glm::vec2(r, r),
                                      p + glm::vec2(-r, r)};
        const glm::vec4 colors[4] = {c, c, c, c};
        quad(corners, colors, disc);
    };

    float walked = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        glm::vec2 a = points[i - 1];
        glm::vec2 b = points[i];
        float length = glm::length(b - a);
        // Repeated points have no direction, and dividing by their length would spoil the corners
        // with NaN.
        if (length <= 0.0f) {
            continue;
        }
        float ta = at(walked);
        float tb = at(walked + length);
        walked += length;
        glm::vec2 along = (b - a) / length;
        glm::vec2 side{-along.y, along.x};
        glm::vec2 ea{0.0f};
        glm::vec2 eb{0.0f};
        if (!style.roundCaps) {
            // Square ends reach half a width beyond the end points, as the discs would.
            if (i == 1) {
                ea = -along * widthAt(ta) / 2.0f;
            }
            if (i + 1 == points.size()) {
                eb = along * widthAt(tb) / 2.0f;
            }
        }
        float ha = widthAt(ta) / 2.0f;
        float hb = widthAt(tb) / 2.0f;
        // Corners go round the outline, so colours pair up as start, end, end, start. From (0, 0)
        // to (10, 0) at width 4 without end extensions they are (0, 2), (10, 2), (10, -2), (0,
        // -2).
        const glm::vec2 corners[4] = {a + ea + side * ha, b + eb + side * hb, b + eb - side * hb, a + ea - side * ha};
        glm::vec4 ca = colorAt(ta);
        glm::vec4 cb = colorAt(tb);
        const glm::vec4 colors[4] = {ca, cb, cb, ca};
        quad(corners, colors, 0);
    }
    // Discs go in after the segments and so lie over the joints. Repeated points are not skipped
    // here: a line whose points all coincide still shows as dots of the start width.
    if (style.roundCaps && disc != 0) {
        walked = 0.0f;
        discAt(points[0], 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            walked += glm::length(points[i] - points[i - 1]);
            discAt(points[i], at(walked));
        }
    }
}

}  // namespace lb
