#include "engine/scene/BandMask.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/template/ComponentRegistry.h"

namespace lb {
namespace {

constexpr float kDegrees = 0.01745329252f;

// A convex polygon of at most eight corners, cut by half-planes in place.
struct Polygon {
    glm::vec2 points[8];
    int count = 0;

    // Keeps the part where dot(p, normal) <= limit.
    void Cut(glm::vec2 normal, float limit) {
        glm::vec2 kept[8];
        int n = 0;
        for (int i = 0; i < count && n < 8; ++i) {
            const glm::vec2 a = points[i];
            const glm::vec2 b = points[(i + 1) % count];
            const float da = glm::dot(a, normal) - limit;
            const float db = glm::dot(b, normal) - limit;
            if (da <= 0.0f) {
                kept[n++] = a;
            }
            if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) {
                if (n < 8) {
                    kept[n++] = a + (b - a) * (da / (da - db));
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            points[i] = kept[i];
        }
        count = n;
    }
};

}  // namespace

void BandMask::OnCreate() {
    GetObject().EnsureRect();
    // The band is a stencil only; what shows is the children.
    GetObject().GetOrAdd<Mask>().SetShowsGraphic(false);
}

void BandMask::Draw(const DrawContext& context, DrawList& list) const {
    const Rect rect = GetObject().LocalRect();
    const glm::vec2 centre = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    const glm::vec2 normal{-std::sin(_angle * kDegrees), std::cos(_angle * kDegrees)};
    const float reach = std::abs(half.x * normal.x) + std::abs(half.y * normal.y) + _width * 0.5f;
    const float offset = -reach + 2.0f * reach * _position;
    Polygon shape;
    shape.count = 4;
    shape.points[0] = rect.min - centre;
    shape.points[1] = glm::vec2(rect.max.x, rect.min.y) - centre;
    shape.points[2] = rect.max - centre;
    shape.points[3] = glm::vec2(rect.min.x, rect.max.y) - centre;
    shape.Cut(normal, offset + _width * 0.5f);
    shape.Cut(-normal, -(offset - _width * 0.5f));
    if (shape.count < 3) {
        return;
    }
    // A fan of quads over the convex polygon; an odd corner left over makes a triangle (a repeated corner).
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 1; i + 1 < shape.count; i += 2) {
        const int last = i + 2 < shape.count ? i + 2 : i + 1;
        const glm::vec2 corners[4] = {centre + shape.points[0], centre + shape.points[i], centre + shape.points[i + 1],
                                      centre + shape.points[last]};
        context.AddQuad(list, corners, uvs, Color(), 0);
    }
}

namespace {
const ComponentRegistrar<BandMask> kBandMask("BandMask", [](ComponentFields<BandMask>& f) {
    f.Field("angle", &BandMask::SetAngle).Field("width", &BandMask::SetWidth).Field("position", &BandMask::SetPosition);
});
}  // namespace

}  // namespace lb
