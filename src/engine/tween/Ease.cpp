/*
 * Turns progress into eased progress by closed formulas, and samples keyframed curves. A Curve
 * sorts its keys by time once, on construction; Smooth goes through the same constructor, so it
 * derives tangents from ordered neighbours, and Curve::Evaluate relies on that order for its
 * binary search.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace lb {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // the usual overshoot of the Back eases (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

}  // namespace

float Evaluate(Ease ease, float t) {
    // Limits the input only; Back results still leave 0..1, such as about 1.088 for OutBack at
    // 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InExpo:
            // 2^-10 is about 0.001, not 0, so the start is pinned to avoid a small jump.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
    }
    return t;
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
    // Stable, so two keys at one time keep their given order and form a jump: the value runs up to
    // the first and goes on from the second.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Curve Curve::Smooth(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    auto& k = curve._keys;
    for (std::size_t i = 0; i < k.size(); ++i) {
        float tangent = 0.0f;
        // Slope between both neighbours: keys (0, 0), (1, 2), (2, 2) give the middle one (2 - 0) /
        // (2 - 0) = 1. End keys stay flat.
        if (i > 0 && i + 1 < k.size() && k[i + 1].time > k[i - 1].time) {
            tangent = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
        }
        k[i].inTangent = tangent;
        k[i].outTangent = tangent;
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // For a time strictly between the first and last key, the result is neither begin nor end, so
    // both neighbours exist.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // Tangents are slopes per unit of time, so span scales them to u. Values 0 and 1 with flat
    // tangents give 0.156 at u = 0.25.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.outTangent + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * span * b.inTangent;
}

}  // namespace lb
