#pragma once
// Random draws for game logic with inclusive bounds and weighted choices, plus the small geometry helpers
// of flying effects. Every draw comes from the generator the application registered, so that a run is a
// function of its seed.

#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lb {

// The game's seeded generator. Draws and list shuffles use separate streams that never mix.
class VTRandomSource {
  public:
    explicit VTRandomSource(std::uint64_t seed);

    // A float between a and b, both ends included.
    float FloatInclusive(float a, float b);
    // An integer from lo to hi, both included; lo when hi <= lo.
    std::int64_t IntInclusive(std::int64_t lo, std::int64_t hi);
    // An index from 0 to count - 1 for shuffling, from the shuffle stream.
    std::int64_t ShuffleIndex(std::int64_t count);

    static VTRandomSource* Instance();
    static void SetInstance(VTRandomSource* source);

  private:
    std::mt19937_64 _draws;
    std::mt19937_64 _shuffles;
};

class VTRandom {
  public:
    static bool RandomBool();
    static float Random0_1();
    static float RandomPercent();
    // Both bounds can come out; the order of the arguments does not matter.
    static int RandomIntBetween(int begin, int end);
    static std::int64_t RandomInt64Between(std::int64_t begin, std::int64_t end);
    static int RandomIntRange(int center, int range);
    static int RandomInt(int value);
    static float RandomFloatBetween(float begin, float end);
    static float RandomFloatRange(float center, float range);
    static float RandomFloat(float value);
    // True with probability (t + 1) / (t + f + 1): the draw runs over 0..t+f inclusive.
    static bool RandomWeightedBool(std::int64_t trueWeight, std::int64_t falseWeight);

    // Draws a key from (key, weight) entries in their enumeration order. The draw runs over 0..sum
    // inclusive, so the first entry also wins 0; an empty range gives the default key.
    template <class Range, class Key>
    static Key RandomWeightedDraw(const Range& weights, Key defaultKey) {
        std::int64_t sum = 0;
        for (const auto& [key, weight] : weights) {
            sum = SaturatingAdd(sum, static_cast<std::int64_t>(weight));
        }
        const std::int64_t r = RandomInt64Between(0, sum);
        std::int64_t total = 0;
        for (const auto& [key, weight] : weights) {
            total = SaturatingAdd(total, static_cast<std::int64_t>(weight));
            if (total >= r) {
                return key;
            }
        }
        return defaultKey;
    }

    template <class Range>
    static auto RandomWeightedDraw(const Range& weights) {
        using Key = std::remove_cvref_t<decltype(std::begin(weights)->first)>;
        return RandomWeightedDraw(weights, Key{});
    }

    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
};

class VTMath {
  public:
    static bool NearlyEqual(float a, float b);
    static bool NearlyEqual(double a, double b);
};

class VTVectorUtil {
  public:
    // position rotated about center by angle degrees around the Z axis.
    static glm::vec3 RotateRound(const glm::vec3& position, const glm::vec3& center, float angle);
    // Direction of the point in radians.
    static float GetAngle(const glm::vec2& point);
    // Unsigned angle in degrees, or 360 minus it unless the cross product's y is positive.
    static float GetAngle(const glm::vec3& from, const glm::vec3& to);
};

class VTBezier {
  public:
    static constexpr int kPathPoints = 100;

    static glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t);
    static glm::vec3 Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2,
                             const glm::vec3& end, float t);
    // Points at t = 0.01 to 1.00; the start point itself is not included.
    static std::vector<glm::vec3> Bezier2Path(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end);
};

}  // namespace lb
