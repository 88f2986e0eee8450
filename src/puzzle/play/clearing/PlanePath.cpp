#include "puzzle/play/clearing/PlanePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace lb {

namespace {

// The big circle is never smaller than this, so a near target still gets a full loop.
constexpr float kMinBigRadius = 1.995f;
constexpr float kSameCellNudge = 0.1f;

glm::vec2 Rotate(glm::vec2 point, glm::vec2 about, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const glm::vec2 d = point - about;
    return about + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

}  // namespace

float PlanePath::LowestSwing(float distance) {
    return distance <= 1.71f ? 10.0f : (distance <= 2.85f ? 40.0f : 70.0f);
}

PlanePath PlanePath::Make(glm::vec2 from, glm::vec2 to, float swing) {
    PlanePath p;
    p.From = from;
    if (glm::length(to - from) < 1e-5f) {
        to += glm::vec2(kSameCellNudge, kSameCellNudge);
    }
    p.To = to;
    p.Swing = to.x < from.x ? -std::abs(swing) : std::abs(swing);
    // The foot of the target on the line swung away from it: the big loop lies along that line.
    const glm::vec2 r = Rotate(to, from, p.Swing);
    const glm::vec2 foot = from + (r - from) * std::cos(p.Swing * std::numbers::pi_v<float> / 180.0f);
    glm::vec2 c1 = foot;
    if (glm::length(foot - from) <= kMinBigRadius) {
        const glm::vec2 dir = glm::length(foot - from) > 0.0f ? glm::normalize(foot - from) : glm::vec2(1.0f, 0.0f);
        c1 = from + dir * kMinBigRadius;
    }
    p.BigCentre = c1;
    p.SecondStart = 2.0f * c1 - from;
    p.Foot = foot;
    p.SmallCentre = (p.SecondStart + foot) * 0.5f;
    // Both arcs turn the way that leaves the plane heading for the target at the foot.
    p.Turn = p.Swing < 0.0f ? -180.0f : 180.0f;
    const float pi = std::numbers::pi_v<float>;
    p.BigLength = pi * glm::length(from - c1);
    p.SmallLength = pi * glm::length(foot - p.SecondStart) * 0.5f;
    p.StraightLength = glm::length(foot - to);
    const float total = p.Length();
    if (total > 1e-6f) {
        p.BigShare = p.BigLength / total;
        p.SmallShare = p.SmallLength / total;
    }
    return p;
}

glm::vec2 PlanePath::At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t < BigShare) {
        return Rotate(From, BigCentre, Turn * (t / BigShare));
    }
    t -= BigShare;
    if (t < SmallShare) {
        return Rotate(SecondStart, SmallCentre, Turn * (t / SmallShare));
    }
    t -= SmallShare;
    const float rest = 1.0f - BigShare - SmallShare;
    const float u = rest > 1e-6f ? t / rest : 1.0f;
    return Foot + (To - Foot) * u;
}

}  // namespace lb
