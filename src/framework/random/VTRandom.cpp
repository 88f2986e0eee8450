/*
 * Turns two streams of a seeded generator into bounded draws, and adds stateless helpers for
 * angles, rotation and curves. The integer helpers end in RandomInt64Between and the float ranges
 * in RandomFloatBetween; both order their bounds and skip the generator when the bounds are equal.
 * A source must be registered through SetInstance before real draws; without one, they return
 * their lower bound. Game draws share one stream, so adding or reordering a call shifts the later
 * results of a seeded run.
 */
#include "framework/random/VTRandom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Diagnostics.h"

namespace lb {

namespace {

// Not owned: nothing here deletes it, so the source must stay alive while it is registered.
VTRandomSource* registeredSource = nullptr;

// Being nonzero, it gives the two engines different seeds; changing it reorders the shuffles of
// existing seeds.
constexpr std::uint64_t kShuffleStreamSalt = 0x9e3779b97f4a7c15ULL;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;

// Null is handed back after the report, so callers still have to test the result.
VTRandomSource* Source() {
    if (registeredSource == nullptr) {
        Diagnostics::Report(ProblemKind::Logic, "VTRandom", "no random source registered");
    }
    return registeredSource;
}

}  // namespace

VTRandomSource::VTRandomSource(std::uint64_t seed) : _draws(seed), _shuffles(seed ^ kShuffleStreamSalt) {}

float VTRandomSource::FloatInclusive(float a, float b) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    constexpr double kSteps = static_cast<double>((1u << 24) - 1u);
    const double unit = static_cast<double>(_draws() >> 40) / kSteps;
    // Computed in double, so b - a cannot overflow even when the two floats lie at opposite ends
    // of their range.
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * unit);
}

std::int64_t VTRandomSource::IntInclusive(std::int64_t lo, std::int64_t hi) {
    // The distribution requires lo <= hi. This return also leaves the stream where it was.
    if (hi <= lo) {
        return lo;
    }
    std::uniform_int_distribution<std::int64_t> distribution(lo, hi);
    return distribution(_draws);
}

std::int64_t VTRandomSource::ShuffleIndex(std::int64_t count) {
    // A count of 0 would give the distribution an upper bound of -1, below its lower bound.
    if (count <= 1) {
        return 0;
    }
    std::uniform_int_distribution<std::int64_t> distribution(0, count - 1);
    return distribution(_shuffles);
}

VTRandomSource* VTRandomSource::Instance() {
    return registeredSource;
}

void VTRandomSource::SetInstance(VTRandomSource* source) {
    registeredSource = source;
}

std::int64_t VTRandom::SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // Overflow needs two operands of the same sign, so the sign of b alone tells which limit
        // was passed.
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return result;
}

bool VTRandom::RandomBool() {
    // An even split: 8388607 / 16777215 lies just under 0.5 and 8388608 / 16777215 just over it.
    return Random0_1() >= 0.5f;
}

float VTRandom::Random0_1() {
    VTRandomSource* source = Source();
    return source != nullptr ? source->FloatInclusive(0.0f, 1.0f) : 0.0f;
}

float VTRandom::RandomPercent() {
    VTRandomSource* source = Source();
    return source != nullptr ? source->FloatInclusive(0.0f, 100.0f) : 0.0f;
}

std::int64_t VTRandom::RandomInt64Between(std::int64_t begin, std::int64_t end) {
    const std::int64_t lo = std::min(begin, end);
    const std::int64_t hi = std::max(begin, end);
    if (lo == hi) {
        return lo;
    }
    VTRandomSource* source = Source();
    if (source == nullptr) {
        return lo;
    }
    // Drawn inclusively, so hi + 1 is never formed and cannot overflow.
    return source->IntInclusive(lo, hi);
}

int VTRandom::RandomIntBetween(int begin, int end) {
    return static_cast<int>(RandomInt64Between(begin, end));
}

int VTRandom::RandomIntRange(int center, int range) {
    // Widened before the arithmetic: center 2147483647 with range 10 gives hi = 2147483657, which
    // is then clamped back to 2147483647.
    const std::int64_t lo = std::int64_t{center} - range;
    const std::int64_t hi = std::int64_t{center} + range;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(RandomInt64Between(std::clamp(lo, kMin, kMax), std::clamp(hi, kMin, kMax)));
}

int VTRandom::RandomInt(int value) {
    // The value itself can come out: 3 gives 0, 1, 2 or 3, so an index into n elements needs n -
    // 1.
    return RandomIntBetween(0, value);
}

float VTRandom::RandomFloatBetween(float begin, float end) {
    const float lo = std::min(begin, end);
    const float hi = std::max(begin, end);
    if (hi - lo == 0.0f) {
        return lo;
    }
    VTRandomSource* source = Source();
    return source != nullptr ? source->FloatInclusive(lo, hi) : lo;
}

float VTRandom::RandomFloatRange(float center, float range) {
    return RandomFloatBetween(center - range, center + range);
}

float VTRandom::RandomFloat(float value) {
    return RandomFloatBetween(0.0f, value);
}

bool VTRandom::RandomWeightedBool(std::int64_t trueWeight, std::int64_t falseWeight) {
    // Weights 1 and 3 draw r from 0 to 4, and 0 and 1 win: two cases in five.
    const std::int64_t r = RandomInt64Between(0, SaturatingAdd(trueWeight, falseWeight));
    return r <= trueWeight;
}

bool VTMath::NearlyEqual(float a, float b) {
    constexpr float kFloor = 8.0f * std::numeric_limits<float>::denorm_min();
    // The tolerance scales with the larger magnitude, about 0.001 at 1000. The floor keeps it
    // above zero, without which the strict comparison would find 0 and 0 unequal.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), kFloor);
    return std::fabs(b - a) < tolerance;
}

bool VTMath::NearlyEqual(double a, double b) {
    constexpr double kFactor = static_cast<double>(0.000001f);
    constexpr double kFloor = 8.0 * static_cast<double>(std::numeric_limits<float>::denorm_min());
    const double tolerance = std::max(kFactor * std::max(std::fabs(a), std::fabs(b)), kFloor);
    return std::fabs(b - a) < tolerance;
}

glm::vec3 VTVectorUtil::RotateRound(const glm::vec3& position, const glm::vec3& center, float angle) {
    const float radians = angle * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const glm::vec3 offset = position - center;
    // A point at (1, 0) turned by 90 degrees about the origin lands on (0, 1); z is kept.
    return center + glm::vec3(offset.x * c - offset.y * s, offset.x * s + offset.y * c, offset.z);
}

float VTVectorUtil::GetAngle(const glm::vec2& point) {
    return std::atan2(point.y, point.x);
}

float VTVectorUtil::GetAngle(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = glm::length(from) * glm::length(to);
    float angle = 0.0f;
    if (lengths > 0.0f) {
        // Rounding can push the ratio slightly past 1, where acos would return NaN.
        angle = std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
    }
    // From +Z to +X gives 90, the reverse 270. Parallel or zero-length input has no positive y and
    // gives 360, not 0.
    return glm::cross(from, to).y > 0.0f ? angle : 360.0f - angle;
}

glm::vec3 VTBezier::Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * control + t * t * end;
}

glm::vec3 VTBezier::Bezier3(const glm::vec3& start, const glm::vec3& control1, const glm::vec3& control2,
                            const glm::vec3& end, float t) {
    const float u = 1.0f - t;
    return u * u * u * start + 3.0f * t * u * u * control1 + 3.0f * t * t * u * control2 + t * t * t * end;
}

std::vector<glm::vec3> VTBezier::Bezier2Path(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end) {
    std::vector<glm::vec3> points;
    points.reserve(kPathPoints);
    for (int i = 0; i < kPathPoints; ++i) {
        // Starting at i + 1 makes the last t exactly 1, so the path finishes on end.
        points.push_back(Bezier2(start, control, end, static_cast<float>(i + 1) / kPathPoints));
    }
    return points;
}

}  // namespace lb
