/*
 * Checks the points that the drawing calls produce, and how lines get their renderer. Shapes drawn
 * on one node pile up in a single point list, so the expected counts and indices carry over from
 * one call to the next. A fresh node is created where a test needs to count from zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/draw/VTDrawNode.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// The tolerance absorbs float rounding from sines, cosines and curve weights; z is compared
// exactly because flat drawing must leave it at 0.
void ExpectNear(glm::vec3 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_EQ(actual.z, 0.0f);
}

TEST(DrawNodeTest, ShapesAppendToOnePolyline) {
    test::ScopedWorld w;
    VTDrawNode& node = VTDrawNode::Create(3, {1, 0, 0, 1});
    EXPECT_EQ(node.GetObject().Name(), "VTDrawNode");
    EXPECT_EQ(node.Renderer().CornerVertices(), 5);
    node.DrawRect({0, 0}, {10, 20});
    node.DrawLine({30, 30}, {40, 40});
    const auto& rendered = node.Renderer().Positions();
    ASSERT_EQ(rendered.size(), 6u);
    // The rectangle gives four corners, going up the left side first and not repeating the start;
    // the line adds its two ends.
    const glm::vec2 expected[] = {{0, 0}, {0, 20}, {10, 20}, {10, 0}, {30, 30}, {40, 40}};
    for (int i = 0; i < 6; ++i) {
        ExpectNear(rendered[static_cast<std::size_t>(i)], expected[i]);
    }

    VTDrawNode& circle = VTDrawNode::Create(1, glm::vec4(1));
    circle.DrawCircle({5, 5}, 2, 0, 4, true);
    // Four segments give five rim points, the last closing on the first, and the final true adds
    // the centre: 4 + 1 + 1 = 6.
    const glm::vec2 around[] = {{7, 5}, {5, 7}, {3, 5}, {5, 3}, {7, 5}, {5, 5}};
    ASSERT_EQ(circle.Points().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        ExpectNear(circle.Points()[static_cast<std::size_t>(i)], around[i]);
    }
    circle.DrawCircle({0, 0}, 1, 0, 0, false);  // no segments: no division by zero
    EXPECT_EQ(circle.Points().size(), 8u);

    VTDrawNode& curve = VTDrawNode::Create(1, glm::vec4(1));
    curve.DrawQuadBezier({0, 0}, {10, 10}, {20, 0}, 2);
    ASSERT_EQ(curve.Points().size(), 3u);
    // Two segments put the middle point at t = 0.5: 0.5 * (10, 10) + 0.25 * (20, 0) = (10, 5).
    ExpectNear(curve.Points()[1], {10, 5});
    ExpectNear(curve.Points()[2], {20, 0});
    curve.DrawCubicBezier({0, 0}, {0, 10}, {10, 10}, {10, 0}, 2);
    ASSERT_EQ(curve.Points().size(), 6u);
    // Index 4 is the cubic's middle point, after three quadratic points and the cubic's start: x =
    // 3.75 + 1.25, y = 3.75 + 3.75.
    ExpectNear(curve.Points()[4], {5, 7.5f});

    curve.SetStartColor({0.2f, 0.4f, 0.6f, 1});
    curve.SetOpacity(0.5f);
    EXPECT_EQ(curve.StartColor(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST(DrawNodeTest, LinesFindOrMakeTheirRenderer) {
    test::ScopedWorld w;
    VTLine& line = VTLine::Create(4, {0, 0}, {100, 50}, "");
    EXPECT_EQ(line.GetObject().Name(), "VTLine");
    EXPECT_EQ(line.StartWidth(), 4.0f);
    EXPECT_EQ(line.Renderer().CapVertices(), 0);
    line.SetPosition(1, {7, 8});
    EXPECT_EQ(line.Renderer().GetPosition(1), glm::vec3(7, 8, 0));

    Object& o = w.world.CreateObject("Existing");
    auto& own = o.Add<LineRenderer>();
    own.SetStartWidth(9);
    auto& fresh = o.Add<VTLine>();
    EXPECT_EQ(fresh.StartWidth(), 9.0f);  // the renderer already there
    EXPECT_EQ(&fresh.Renderer(), &own);
}

}  // namespace
}  // namespace lb
