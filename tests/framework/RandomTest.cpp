/*
 * Checks the random helpers for bounds, weights and repeatability, then float comparison and the
 * vector and curve helpers. Each random test installs a ScopedRandom with a fixed seed, so even
 * the statistical checks draw the same sequence on every run of the same build. The expected
 * shares follow from how a draw maps to a weight, worked out beside the checks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/random/VTRandom.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

// Large enough for the tolerances below: the standard error is about 0.002 for a share of 1/11 and
// 0.003 for 0.8, so each tolerance is roughly five of them.
constexpr int kDraws = 20000;

TEST(VTRandomTest, IntegerBoundsAreInclusiveInEitherOrder) {
    test::ScopedRandom random(3);
    EXPECT_EQ(VTRandom::RandomIntBetween(5, 5), 5);
    EXPECT_EQ(VTRandom::RandomInt(0), 0);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int value = VTRandom::RandomIntBetween(7, 3);
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 7);
        seen.insert(value);
    }
    // The values 3, 4, 5, 6 and 7: both ends must turn up although the bounds were passed in
    // reverse.
    EXPECT_EQ(seen.size(), 5u);
    std::set<int> bits;
    for (int i = 0; i < 100; ++i) {
        bits.insert(VTRandom::RandomInt(1));
    }
    EXPECT_EQ(bits, (std::set<int>{0, 1}));
    // The top of the range has no successor; the draw must still stay inside.
    const int top = VTRandom::RandomIntBetween(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max());
    EXPECT_GE(top, std::numeric_limits<int>::max() - 1);
    EXPECT_EQ(VTRandom::RandomFloatBetween(2.0f, 2.0f), 2.0f);
    // Takes a centre and a spread, unlike RandomFloatBetween: 10 and 1 mean 9 to 11.
    const float f = VTRandom::RandomFloatRange(10.0f, 1.0f);
    EXPECT_GE(f, 9.0f);
    EXPECT_LE(f, 11.0f);
}

TEST(VTRandomTest, WeightedDrawFavoursTheFirstEntryByOne) {
    test::ScopedRandom random(11);
    // The draw runs over 0..sum inclusive: A at weight 0 still wins 1 in 11.
    const std::vector<std::pair<char, int>> zeroFirst = {{'A', 0}, {'B', 10}};
    const std::vector<std::pair<char, int>> zeroLast = {{'A', 10}, {'B', 0}};
    int firstWins = 0;
    for (int i = 0; i < kDraws; ++i) {
        firstWins += VTRandom::RandomWeightedDraw(zeroFirst, 'x') == 'A' ? 1 : 0;
        // With A at 10 the draws 0 to 10 all fall to A, so B can never win. In the other list only
        // a draw of 0 falls to A.
        ASSERT_EQ(VTRandom::RandomWeightedDraw(zeroLast, 'x'), 'A');
    }
    EXPECT_NEAR(static_cast<double>(firstWins) / kDraws, 1.0 / 11.0, 0.01);
    EXPECT_EQ(VTRandom::RandomWeightedDraw(std::map<int, int>{}, -5), -5);

    int trues = 0;
    for (int i = 0; i < kDraws; ++i) {
        trues += VTRandom::RandomWeightedBool(3, 1) ? 1 : 0;
        // With both weights 0 the only possible draw is 0, which belongs to true.
        ASSERT_TRUE(VTRandom::RandomWeightedBool(0, 0));
    }
    // Weights 3 and 1 give the five draws 0 to 4, of which 0 to 3 are true: 4/5, not 3/4.
    EXPECT_NEAR(static_cast<double>(trues) / kDraws, 0.8, 0.015);
}

TEST(VTRandomTest, HugeWeightsSaturateInsteadOfWrapping) {
    test::ScopedRandom random(5);
    constexpr int kMax = std::numeric_limits<int>::max();
    // Adding two of these weights already exceeds 64 bits; a wrapped sum of the first two would be
    // -2. With the sum held at the maximum, entry 3 lies beyond the range and cannot be drawn.
    const std::vector<std::pair<int, std::int64_t>> weights = {
        {1, std::numeric_limits<std::int64_t>::max()}, {2, std::numeric_limits<std::int64_t>::max()}, {3, kMax}};
    for (int i = 0; i < 100; ++i) {
        const int key = VTRandom::RandomWeightedDraw(weights, 0);
        ASSERT_TRUE(key == 1 || key == 2) << key;
    }
    EXPECT_TRUE(VTRandom::RandomWeightedBool(std::numeric_limits<std::int64_t>::max(), 5));
}

TEST(VTRandomTest, SameSeedSameRun) {
    std::vector<int> first;
    std::vector<int> second;
    {
        test::ScopedRandom random(42);
        for (int i = 0; i < 20; ++i) {
            first.push_back(VTRandom::RandomIntBetween(0, 1000));
        }
    }
    {
        // The first ScopedRandom has ended with its block, so this seed starts the sequence
        // afresh.
        test::ScopedRandom random(42);
        for (int i = 0; i < 20; ++i) {
            second.push_back(VTRandom::RandomIntBetween(0, 1000));
        }
    }
    EXPECT_EQ(first, second);
}

TEST(VTMathTest, NearlyEqualScalesWithMagnitude) {
    EXPECT_TRUE(VTMath::NearlyEqual(1000000.0f, 1000000.5f));
    EXPECT_FALSE(VTMath::NearlyEqual(0.0f, 0.000001f));
    EXPECT_TRUE(VTMath::NearlyEqual(0.0f, 0.0f));
    // Doubles get a similarly broad tolerance: a gap of 0.5 at one million, 5e-7 of the value,
    // still counts as equal.
    EXPECT_TRUE(VTMath::NearlyEqual(1000000.0, 1000000.5));
    EXPECT_FALSE(VTMath::NearlyEqual(0.0, 0.000001));
}

TEST(GeometryTest, RotationAnglesAndCurves) {
    // The offset from the pivot is (1, 0); a quarter turn makes it (0, 1), and adding the pivot
    // gives (1, 2). The z comes from the point unchanged.
    const glm::vec3 rotated = VTVectorUtil::RotateRound({2, 1, 5}, {1, 1, 0}, 90.0f);
    EXPECT_NEAR(rotated.x, 1.0f, 1e-5f);
    EXPECT_NEAR(rotated.y, 2.0f, 1e-5f);
    EXPECT_EQ(rotated.z, 5.0f);
    // This overload answers in radians, while the one taking two vectors answers in degrees.
    EXPECT_NEAR(VTVectorUtil::GetAngle(glm::vec2(0, 1)), 1.5707963f, 1e-6f);
    // In the XY plane the cross product's y is 0: always the 360-minus branch.
    EXPECT_NEAR(VTVectorUtil::GetAngle(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)), 270.0f, 1e-3f);

    // The control point is the midpoint, so x is simply 100t. The first entry is at t = 0.01 and
    // the last at t = 1: the start point is left out and the end point kept.
    const auto path = VTBezier::Bezier2Path({0, 0, 0}, {50, 0, 0}, {100, 0, 0});
    ASSERT_EQ(path.size(), 100u);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].x, static_cast<float>(i + 1), 1e-3f);
    }
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 30/8 + 10/8 = 5 and y = 30/8 + 30/8
    // = 7.5.
    const glm::vec3 mid = VTBezier::Bezier3({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, 0.5f);
    EXPECT_NEAR(mid.x, 5.0f, 1e-5f);
    EXPECT_NEAR(mid.y, 7.5f, 1e-5f);
}

}  // namespace
}  // namespace lb
