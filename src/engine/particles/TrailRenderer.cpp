/*
 * Records where a moving node has been and draws the path as a ribbon that changes width and
 * colour with age. LateUpdate ages the points, drops the expired ones and adds the current
 * position; Draw joins the points with one quad per segment. Points are kept in world space,
 * oldest first, and both the expiry and the drawing depend on that order. When emission stops, the
 * recorded points age away and the ribbon shrinks from its tail.
 */
#include "engine/particles/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/Texture.h"
#include "engine/particles/EffectFields.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {

void TrailRenderer::SetMaxPoints(int points) {
    // At least two points, the fewest that make a segment.
    _maxPoints = std::max(2, points);
    _points.reserve(static_cast<std::size_t>(_maxPoints));
}

void TrailRenderer::OnCreate() {
    _points.reserve(static_cast<std::size_t>(_maxPoints));
}

void TrailRenderer::LateUpdate(float dt) {
    if (_points.empty() && !_emitting) {
        return;
    }
    // Ageing comes before recording, so a point added below starts at age 0.
    for (Point& p : _points) {
        p.age += dt;
    }
    // Ages fall from front to back, so the first point still young enough ends the expired run.
    // With a life of 0.5, ages 0.6, 0.5 and 0.3 lose the first two; if none is young enough, all
    // go.
    const auto expired = std::find_if(_points.begin(), _points.end(), [this](const Point& p) { return p.age < _life; });
    _points.erase(_points.begin(), expired);
    if (!_emitting) {
        return;
    }
    const glm::vec2 here = GetObject().WorldPosition();
    // Measured from the last recorded point, so slow movement adds up until it is far enough. A
    // node at rest adds nothing and its trail runs out.
    if (!_points.empty() && glm::length(here - _points.back().world) < _minDistance) {
        return;
    }
    // Making room before the push keeps the vector within its reserved capacity.
    if (_points.size() >= static_cast<std::size_t>(_maxPoints)) {
        _points.erase(_points.begin());
    }
    _points.push_back(Point{here, 0.0f});
}

void TrailRenderer::Draw(const DrawContext& context, DrawList& list) const {
    // The head is where the node is now, so the ribbon never lags a frame behind it.
    const std::size_t recorded = _points.size();
    const bool liveHead = _emitting;
    const std::size_t count = recorded + (liveHead ? 1 : 0);
    // A life of 0 must stop here, as the ages are divided by it below.
    if (count < 2 || _life <= 0.0f) {
        return;
    }
    const glm::mat3 world = GetObject().WorldMatrix();
    if (std::abs(glm::determinant(world)) < 1e-12f) {
        return;  // scaled to nothing
    }
    const glm::mat3 toLocal = glm::inverse(world);
    // Index 0 is the oldest point, and the index just past the recorded ones is the live head.
    // AddQuad expects node-local points, so each is brought back from world space. The inner world
    // is a position and hides the matrix of that name.
    auto point = [&](std::size_t i) {
        const glm::vec2 world = i < recorded ? _points[i].world : GetObject().WorldPosition();
        return glm::vec2(toLocal * glm::vec3(world, 1.0f));
    };
    // 0 at the head, 1 at the tail.
    auto along = [&](std::size_t i) { return i < recorded ? std::min(1.0f, _points[i].age / _life) : 0.0f; };
    const glm::vec4 head = Color();
    auto colorAt = [&](float t) { return head + (_endColor - head) * t; };
    auto halfWidthAt = [&](float t) { return 0.5f * (_startWidth + (_endWidth - _startWidth) * t); };
    // Half the ribbon's width, at right angles to the line between the point's two neighbours.
    // Neighbouring segments share this offset, so their edges meet at bends without gaps. At
    // either end the point stands in for its missing neighbour, and coinciding points fall back to
    // +x to avoid a division by zero. Widths of 10 to 0 give an offset of 2.5 at t = 0.5.
    auto sideAt = [&](std::size_t i) {
        const glm::vec2 before = point(i > 0 ? i - 1 : i);
        const glm::vec2 after = point(i + 1 < count ? i + 1 : i);
        glm::vec2 d = after - before;
        const float length = glm::length(d);
        d = length > 1e-6f ? d / length : glm::vec2(1.0f, 0.0f);
        return glm::vec2(-d.y, d.x) * halfWidthAt(along(i));
    };

    const TextureId texture = _sprite && _sprite->texture ? _sprite->texture->Id() : 0;
    const glm::vec4 uv = _sprite ? _sprite->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    // Across the ribbon runs the middle column of the sprite: its soft profile becomes the ribbon's edge.
    const float u = 0.5f * (uv.x + uv.z);
    const glm::vec2 uvs[4] = {{u, uv.y}, {u, uv.y}, {u, uv.w}, {u, uv.w}};
    glm::vec2 a = point(0);
    glm::vec2 sideA = sideAt(0);
    std::uint32_t tintA = PackRgba(colorAt(along(0)));
    for (std::size_t i = 1; i < count; ++i) {
        const glm::vec2 b = point(i);
        const glm::vec2 sideB = sideAt(i);
        const std::uint32_t tintB = PackRgba(colorAt(along(i)));
        const glm::vec2 corners[4] = {a + sideA, b + sideB, b - sideB, a - sideA};
        context.AddQuad(list, corners, uvs, glm::vec4(1.0f), texture, Blend());
        // The quad goes in white and gets its colours here, which relies on AddQuad having just
        // appended it. Corners 0 and 3 lie at a, 1 and 2 at b, so the colour blends along the
        // segment and matches the next one at the joint.
        Quad& q = list.quads.back();
        q.cornerTint[0] = q.cornerTint[3] = tintA;
        q.cornerTint[1] = q.cornerTint[2] = tintB;
        a = b;
        sideA = sideB;
        tintA = tintB;
    }
    if (texture != 0) {
        // After the loop a is the newest point, so this square of the start width covers the blunt
        // front end with the whole sprite.
        const float r = halfWidthAt(0.0f);
        context.AddQuad(list, a - glm::vec2(r), a + glm::vec2(r), uv, head, texture, Blend());
    }
}

namespace {

void DescribeTrail(ComponentFields<TrailRenderer>& f) {
    EffectGraphicFields(f);
    f.Field("sprite", &TrailRenderer::SetSprite)
        .Field("life", &TrailRenderer::SetLife)
        .Field("startWidth", &TrailRenderer::SetStartWidth)
        .Field("endWidth", &TrailRenderer::SetEndWidth)
        .Field("endColor", &TrailRenderer::SetEndColor)
        .Field("minDistance", &TrailRenderer::SetMinDistance)
        .Field("maxPoints", &TrailRenderer::SetMaxPoints)
        .Field("emitting", &TrailRenderer::SetEmitting)
        .Operation("Clear", &TrailRenderer::Clear);
}

// Defined after DescribeTrail because it takes that function's address; its constructor runs
// during static initialisation, without a call from elsewhere.
const ComponentRegistrar<TrailRenderer> kTrailRenderer("TrailRenderer", &DescribeTrail);

}  // namespace
}  // namespace lb
