/*
 * Builds small scenes with trails, world-space particles, band masks and brightened sprites, draws
 * them into a DrawList and measures the quads and masks that come out. Each test has a World of
 * its own and sets up its components first. Where the effect depends on movement or time it then
 * ticks the World, and Draw comes last. Lengths and areas are taken from quad corners, so the
 * checks compare ratios or convert pixels back to local units instead of relying on a fixed screen
 * scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/scene/BandMask.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Shoelace formula: it sums the cross products of neighbouring corners and halves the result.
// Corners must run in order round the outline, but either direction works because of the abs. A 2
// x 3 rectangle sums to 12 and gives 6.
float QuadArea(const Quad& q) {
    float area = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.corners[i];
        const glm::vec2 b = q.corners[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) * 0.5f;
}

TEST(Trail, FollowsItsNodeNarrowsAndFadesThenExpires) {
    World world;
    Object& coin = world.CreateObject("Coin");
    auto& trail = coin.Add<TrailRenderer>();
    trail.SetLife(0.5f);
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.0f);
    trail.SetColor({1.0f, 0.8f, 0.2f, 1.0f});
    // Twenty ticks take about 0.33 s, less than the 0.5 s life, so no point has expired yet. Each
    // tick sees the node at a new place, which is why 20 points are expected.
    for (int i = 0; i < 20; ++i) {
        coin.SetLocalPosition2D({0.05f * static_cast<float>(i), 0.0f});
        world.Tick(kFrame);
    }
    EXPECT_EQ(trail.PointCount(), 20);
    DrawList list;
    world.Draw(list);
    // Twenty points have 19 gaps between them, with at least one quad for each. The assert also
    // protects front() and back(), which are undefined on an empty vector.
    ASSERT_GE(list.quads.size(), 19u);
    // The tail end is older: narrower and more transparent than the head end.
    const Quad& tail = list.quads.front();
    const Quad& head = list.quads.back();
    // Corners 0 and 3 span the oldest edge of the tail quad, corners 1 and 2 the newest edge of
    // the head quad.
    const float tailWidth = glm::length(tail.corners[0] - tail.corners[3]);
    const float headWidth = glm::length(head.corners[1] - head.corners[2]);
    EXPECT_LT(tailWidth, headWidth * 0.6f);
    // The shift by 24 leaves the top byte of the packed tint, which holds alpha.
    EXPECT_LT(tail.cornerTint[0] >> 24, head.cornerTint[1] >> 24);

    // Standing still adds no points; stopping lets the rest expire.
    world.Tick(kFrame);
    EXPECT_EQ(trail.PointCount(), 20);
    trail.SetEmitting(false);
    // Forty ticks are about 0.67 s, longer than the 0.5 s life, so even the newest point runs out.
    for (int i = 0; i < 40; ++i) {
        world.Tick(kFrame);
    }
    EXPECT_EQ(trail.PointCount(), 0);
    // The quads of the first draw are still in the list and would fail the empty check.
    list.Clear();
    world.Draw(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST(Trail, KeepsAtMostItsPointsAndClearsOnEnable) {
    World world;
    Object& coin = world.CreateObject("Coin");
    auto& trail = coin.Add<TrailRenderer>();
    // A life of 10 s far outlasts the half second of ticks, so the cap of 8 is what removes points
    // here.
    trail.SetLife(10.0f);
    trail.SetMaxPoints(8);
    for (int i = 0; i < 30; ++i) {
        coin.SetLocalPosition2D({static_cast<float>(i), 0.0f});
        world.Tick(kFrame);
    }
    EXPECT_EQ(trail.PointCount(), 8);
    // No tick runs between these calls, so the drop from 8 to 0 comes from the switching itself
    // and not from expiry.
    coin.SetActive(false);
    coin.SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0);  // a recycled node does not draw a streak from its last flight
}

TEST(Trail, ANodeScaledToNothingDrawsNoneOfItsWorldSpaceEffects) {
    World world;
    Object& coin = world.CreateObject("Coin");
    auto& trail = coin.Add<TrailRenderer>();
    auto& dust = coin.AddChild("Dust").Add<ParticleSystem>();
    dust.Settings().space = ParticleSpace::World;
    dust.Settings().burst = 4;
    // Restart follows the settings so that the burst of 4 is emitted with them in force.
    dust.Restart();
    for (int i = 0; i < 5; ++i) {
        coin.SetLocalPosition2D({0.1f * static_cast<float>(i), 0.0f});
        world.Tick(kFrame);
    }
    // A trail needs two points to span a quad. Without this check the empty list below could pass
    // for the wrong reason.
    ASSERT_GT(trail.PointCount(), 1);
    // No tick follows, so the stored points and particles are still there and it is Draw that has
    // to leave them out.
    coin.SetLocalScale2D({0.0f, 0.0f});  // the pop-out tween's last frame
    DrawList list;
    world.Draw(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST(BandMask, RevealsOnlyTheStripInsideTheRectangle) {
    struct Case {
        float angle;
        float position;
        float width;
        // At positions 0 and 1 the 40 unit band shows nothing, so its centre must lie at least 20
        // units beyond the edge. In the last case the width of 1000 exceeds the diagonal of about
        // 224, so the angle no longer matters.
        float expectedArea;  // in local units
    };
    // A 200 x 100 rectangle.
    const Case cases[] = {
        {90.0f, 0.5f, 40.0f, 40.0f * 100.0f},     // upright band in the middle
        {0.0f, 0.5f, 40.0f, 40.0f * 200.0f},      // lying band in the middle
        {90.0f, 0.0f, 40.0f, 0.0f},               // waiting outside the left edge
        {90.0f, 1.0f, 40.0f, 0.0f},               // gone past the right edge
        {45.0f, 0.5f, 1000.0f, 200.0f * 100.0f},  // wider than the rectangle: all of it
    };
    for (const Case& c : cases) {
        World world;
        Object& ui = world.CreateObject("UI");
        ui.Add<Canvas>();
        Object& shine = world.CreateObject("Shine", &ui);
        shine.EnsureRect();
        shine.SetSize({200.0f, 100.0f});
        auto& band = shine.Add<BandMask>();
        band.SetAngle(c.angle);
        band.SetPosition(c.position);
        band.SetWidth(c.width);
        Object& light = world.CreateObject("Light", &shine);
        light.EnsureRect();
        light.SetSize({200.0f, 100.0f});
        light.Add<SpriteImage>();
        DrawList list;
        world.Draw(list);
        ASSERT_EQ(list.quads.size(), 1u);  // the light; the band is not drawn itself
        ASSERT_EQ(list.masks.size(), 2u);
        float area = 0.0f;
        // The mask is read at index 1, the same number the light carries as its stencil value. Its
        // shapes are summed because the strip may be made of several quads.
        for (const Quad& q : list.masks[1].shapes) {
            area += QuadArea(q);
        }
        // The light is 200 units wide, so its first edge gives the scale. Areas grow with the
        // square of it: at 2 pixels per unit, 4000 square units cover 16000 pixels.
        const float pixelsPerUnit = glm::length(list.quads[0].corners[1] - list.quads[0].corners[0]) / 200.0f;
        // The extra 1.0 leaves some tolerance in the cases whose expected area is zero.
        EXPECT_NEAR(area / (pixelsPerUnit * pixelsPerUnit), c.expectedArea, c.expectedArea * 0.01f + 1.0f)
            << c.angle << " " << c.position;
        EXPECT_EQ(list.quads[0].stencil, 1);
    }
}

// A brightness up to 1 scales the colour of a single alpha quad. Above 1 that quad stays at full
// colour and the excess is spread over additive quads: 2.5 gives three quads, and the reds of the
// two additive ones sum to 1.5. Alpha stays 0.8 in every pass.
TEST(Brightness, DarkensByColourAndBrightensWithAddedPasses) {
    struct Case {
        float brightness;
        std::size_t quads;
        float firstRed;
    };
    for (const Case c : {Case{1.0f, 1, 1.0f}, Case{0.5f, 1, 0.5f}, Case{1.5f, 2, 1.0f}, Case{2.5f, 3, 1.0f}}) {
        World world;
        Object& ui = world.CreateObject("UI");
        ui.Add<Canvas>();
        Object& icon = world.CreateObject("Icon", &ui);
        auto& image = icon.Add<SpriteImage>();
        icon.SetSize({100.0f, 100.0f});
        image.SetColor({1.0f, 1.0f, 1.0f, 0.8f});
        image.SetBrightness(c.brightness);
        DrawList list;
        world.Draw(list);
        ASSERT_EQ(list.quads.size(), c.quads) << c.brightness;
        EXPECT_FLOAT_EQ(list.quads[0].color.r, c.firstRed);
        EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.8f);
        EXPECT_EQ(list.quads[0].blend, BlendMode::Alpha);
        float added = 0.0f;
        for (std::size_t i = 1; i < list.quads.size(); ++i) {
            EXPECT_EQ(list.quads[i].blend, BlendMode::Additive);
            EXPECT_FLOAT_EQ(list.quads[i].color.a, 0.8f);
            added += list.quads[i].color.r;
        }
        EXPECT_NEAR(added, std::max(0.0f, c.brightness - 1.0f), 1e-5f);
    }
}

}  // namespace
}  // namespace lb
