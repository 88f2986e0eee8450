/*
 * Turns the stored points into quads: one for each segment, then discs over the points whose
 * rounding is switched on. Width and colour are blended by a point's place in the list, not by the
 * distance along the line. Only x and y count for drawing and bounds; z is merely kept.
 */
#include "framework/draw/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/template/ComponentRegistry.h"

namespace lb {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end and keeps the rest.
    _points.resize(static_cast<std::size_t>(std::max(0, count)));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        return glm::vec3(0.0f);
    }
    return _points[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    if (index >= 0 && index < PositionCount()) {
        _points[static_cast<std::size_t>(index)] = position;
    }
}

Rect LineRenderer::LocalBounds() const {
    if (_points.empty()) {
        return {};
    }
    // Starts at the first point, because an empty rectangle at zero would pull the origin into the
    // bounds.
    Rect r{glm::vec2(_points[0]), glm::vec2(_points[0])};
    for (const glm::vec3& p : _points) {
        r.min = glm::min(r.min, glm::vec2(p));
        r.max = glm::max(r.max, glm::vec2(p));
    }
    // Half the wider end is enough for every point, since widths between are blends of the two:
    // widths 2 and 6 give a pad of 3.
    const float pad = std::max(_startWidth, _endWidth) / 2.0f;
    r.min -= glm::vec2(pad);
    r.max += glm::vec2(pad);
    return r;
}

void LineRenderer::Disc(const DrawContext& context, DrawList& list, glm::vec2 at, float radius, glm::vec4 color,
                        int vertices) const {
    // A fan of quads (each folded to a triangle) of at least eight sides, so that thin lines look round.
    const int sides = std::max(8, vertices * 4);
    const glm::vec2 uvs[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
        // The last side ends at a full turn and so closes the disc. A vertices value of 5 gives 20
        // sides of 18 degrees; 1 gives the minimum of 8.
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(sides);
        const glm::vec2 p0 = at + radius * glm::vec2(std::cos(a0), std::sin(a0));
        const glm::vec2 p1 = at + radius * glm::vec2(std::cos(a1), std::sin(a1));
        const glm::vec2 corners[4] = {at, p0, p1, p1};
        context.AddQuad(list, corners, uvs, color, 0);
    }
}

void LineRenderer::Draw(const DrawContext& context, DrawList& list) const {
    const std::size_t count = _points.size();
    // Two points are the least that make a segment, and this also keeps the divisor count - 1 in
    // along above zero.
    if (count < 2) {
        return;
    }
    // Three points get 0, 0.5 and 1, however unequal their distances.
    const auto along = [&](std::size_t i) { return static_cast<float>(i) / static_cast<float>(count - 1); };
    const auto colorAt = [&](float t) {
        return (_startColor + (_endColor - _startColor) * t) * Color() * context.tint;
    };
    const auto widthAt = [&](float t) { return _startWidth + (_endWidth - _startWidth) * t; };
    const glm::vec2 uvs[4] = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    for (std::size_t i = 1; i < count; ++i) {
        const glm::vec2 a(_points[i - 1]);
        const glm::vec2 b(_points[i]);
        glm::vec2 d = b - a;
        const float length = glm::length(d);
        // Coincident points have no direction, and dividing by their length would give invalid
        // corners. The discs below are still drawn for them.
        if (length < 1e-6f) {
            continue;
        }
        d /= length;
        // The direction turned a quarter: (1, 0) gives (0, 1), so a width of 4 puts the edges 2
        // above and 2 below the line.
        const glm::vec2 normal(-d.y, d.x);
        const float ta = along(i - 1);
        const float tb = along(i);
        const glm::vec2 sa = normal * widthAt(ta) / 2.0f;
        const glm::vec2 sb = normal * widthAt(tb) / 2.0f;
        const glm::vec2 corners[4] = {a + sa, b + sb, b - sb, a - sa};
        // A quad has a single colour, taken at the middle of its segment; with three points the
        // two segments use 0.25 and 0.75.
        context.AddQuad(list, corners, uvs, colorAt((ta + tb) / 2.0f), 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const bool end = i == 0 || i + 1 == count;
        const int vertices = end ? _capVertices : _cornerVertices;
        if (vertices > 0) {
            Disc(context, list, glm::vec2(_points[i]), widthAt(along(i)) / 2.0f, colorAt(along(i)), vertices);
        }
    }
}

namespace {

const ComponentRegistrar<LineRenderer> kLineRenderer("LineRenderer", [](ComponentFields<LineRenderer>& f) {
    f.Field("startWidth", &LineRenderer::SetStartWidth)
        .Field("endWidth", &LineRenderer::SetEndWidth)
        .Field("startColor", &LineRenderer::SetStartColor)
        .Field("endColor", &LineRenderer::SetEndColor);
});

}  // namespace

}  // namespace lb
