#pragma once
// Easing functions of tweens, and keyframed curves that may overshoot.

#include <cstdint>
#include <memory>
#include <vector>

namespace lb {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps progress 0..1 to eased progress (0 at 0, 1 at 1; Back overshoots in between).
float Evaluate(Ease ease, float t);

// A keyframed curve: cubic Hermite segments between keys, with the keys' tangents.
class Curve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);
    // Keys with tangents that make a smooth line through them (Catmull-Rom like; flat at the ends).
    static Curve Smooth(std::vector<Key> keys);

    float Evaluate(float time) const;  // clamped to the first and last key
    float Duration() const { return _keys.empty() ? 0.0f : _keys.back().time - _keys.front().time; }
    const std::vector<Key>& Keys() const { return _keys; }

  private:
    std::vector<Key> _keys;
};

using CurvePtr = std::shared_ptr<const Curve>;

}  // namespace lb
