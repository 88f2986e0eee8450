/*
 * Runs particle emitters through a fixed number of frames and checks how many particles live,
 * where they are drawn and in what colour. Most tests fill a ParticleSettings, hand it to
 * MakeEmitter, advance the World with Frames and then read AliveCount or the quads of a DrawList.
 * Random choices come from a fixed seed, so results repeat between runs. Settings changed later
 * are followed by Restart, which emits the burst at once without waiting for a tick.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"

namespace lb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Tick(kFrame);
    }
}

// Copies the settings in, fixes the seed and only then restarts, so the first burst already uses
// both. The returned reference belongs to an object of the given World and must not be used after
// that World is gone.
ParticleSystem& MakeEmitter(World& world, const ParticleSettings& settings, Object* parent = nullptr) {
    Object& o = world.CreateObject("Emitter", parent);
    auto& p = o.Add<ParticleSystem>();
    p.Settings() = settings;
    p.SetSeed(7);
    p.Restart();
    return p;
}

// The mean of the four corners is the centre even when the particle is rotated.
glm::vec2 QuadCentre(const Quad& q) {
    return (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
}

TEST(Particles, BurstLivesItsLifetimeThenCostsNothing) {
    World world;
    ParticleSettings s;
    s.burst = 12;
    s.lifetime = {0.5f, 0.5f};
    s.duration = 0.1f;
    auto& p = MakeEmitter(world, s);
    EXPECT_EQ(p.AliveCount(), 12);
    // 20 frames are about 0.33 s: past the emission time of 0.1 s but short of the 0.5 s lifetime,
    // so emission has ended while all 12 still live.
    Frames(world, 20);
    EXPECT_EQ(p.AliveCount(), 12);
    EXPECT_FALSE(p.IsEmitting());
    // 32 frames in all are about 0.53 s, just past the lifetime.
    Frames(world, 12);
    EXPECT_EQ(p.AliveCount(), 0);
    EXPECT_FALSE(p.IsAlive());
    DrawList list;
    world.Draw(list);
    EXPECT_TRUE(list.quads.empty());
}

TEST(Particles, RateEmitsOverTheCycleAndLoopsWhenAsked) {
    struct Case {
        bool looping;
        int aliveAfterTwoSeconds;
    };
    for (const Case c : {Case{false, 0}, Case{true, 30}}) {
        World world;
        ParticleSettings s;
        s.rate = 30.0f;
        s.duration = 1.0f;
        s.lifetime = {1.0f, 1.0f};
        s.looping = c.looping;
        s.maxParticles = 100;
        auto& p = MakeEmitter(world, s);
        // One second at 30 per second with a lifetime of one second gives 30 particles. The
        // tolerance of 1 allows for rounding of frame times at the boundary.
        Frames(world, 60);
        EXPECT_NEAR(p.AliveCount(), 30, 1) << c.looping;
        // At 122 frames, about 2.03 s, the single cycle ended a second ago and its last particles
        // have died. The looping emitter replaces each loss and stays at 30.
        Frames(world, 62);
        EXPECT_NEAR(p.AliveCount(), c.aliveAfterTwoSeconds, 1) << c.looping;
        EXPECT_EQ(p.IsEmitting(), c.looping);
    }
}

TEST(Particles, StopEmittingLetsFlyingParticlesLiveOutAndRestartBeginsAgain) {
    World world;
    ParticleSettings s;
    s.rate = 60.0f;
    s.looping = true;
    s.lifetime = {1.0f, 1.0f};
    s.maxParticles = 200;
    auto& p = MakeEmitter(world, s);
    Frames(world, 30);
    const int flying = p.AliveCount();
    ASSERT_GT(flying, 20);
    p.StopEmitting();
    // The oldest particle is now about 0.67 s old, still within its lifetime of 1 s, so the count
    // must not change.
    Frames(world, 10);
    EXPECT_EQ(p.AliveCount(), flying);  // none new, none taken away early
    // 70 frames after the stop, even the youngest particle has passed one second.
    Frames(world, 60);
    EXPECT_EQ(p.AliveCount(), 0);

    p.Settings().burst = 5;
    p.Restart();
    EXPECT_TRUE(p.IsEmitting());
    EXPECT_EQ(p.AliveCount(), 5);
    // No frame runs before the check, so clearing has to remove the 5 living particles
    // immediately.
    p.Stop(/*clear=*/true);
    EXPECT_FALSE(p.IsAlive());
}

TEST(Particles, PoolIsCappedAtItsSize) {
    World world;
    ParticleSettings s;
    // The burst alone asks for 50 places, and the rate adds about 10 more each frame, so the pool
    // of 16 is under pressure throughout.
    s.burst = 50;
    s.rate = 600.0f;
    s.maxParticles = 16;
    s.looping = true;
    auto& p = MakeEmitter(world, s);
    Frames(world, 10);
    EXPECT_EQ(p.AliveCount(), 16);
}

TEST(Particles, MotionFollowsSpeedGravityAndDrag) {
    World world;
    ParticleSettings s;
    s.burst = 1;
    // No spread and equal speed bounds take chance out of the motion, so it can be compared with
    // plain arithmetic.
    s.spread = 0.0f;
    s.direction = 0.0f;
    s.speed = {100.0f, 100.0f};
    s.gravity = {0.0f, -200.0f};
    s.lifetime = {5.0f, 5.0f};
    auto& p = MakeEmitter(world, s);
    DrawList start;
    world.Draw(start);
    ASSERT_EQ(start.quads.size(), 1u);
    Frames(world, 60);
    DrawList later;
    world.Draw(later);
    ASSERT_EQ(later.quads.size(), 1u);
    const glm::vec2 moved = QuadCentre(later.quads[0]) - QuadCentre(start.quads[0]);
    // Turns pixels into units, taking the particle to be 20 units wide by default. A different
    // default size would shift every distance below.
    const float pixelsPerUnit = glm::length(glm::vec2(start.quads[0].corners[1] - start.quads[0].corners[0])) / 20.0f;
    // Right by about 100 units, down (screen y grows downwards) by about half of g t².
    EXPECT_NEAR(moved.x / pixelsPerUnit, 100.0f, 3.0f);
    EXPECT_NEAR(moved.y / pixelsPerUnit, 100.0f, 5.0f);

    // With drag 1 a speed that decays as e^-t covers 100 * (1 - 1/e), about 63 units, in one
    // second. The bounds of 40 and 80 leave room for the way each frame is stepped.
    p.Settings().drag = 1.0f;
    p.Settings().gravity = {0.0f, 0.0f};
    p.Restart();
    Frames(world, 60);
    DrawList dragged;
    world.Draw(dragged);
    // The first drawing still serves as the origin because the emitter has not moved.
    const float slowed = (QuadCentre(dragged.quads[0]) - QuadCentre(start.quads[0])).x / pixelsPerUnit;
    EXPECT_GT(slowed, 40.0f);
    EXPECT_LT(slowed, 80.0f);
}

TEST(Particles, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        World world;
        ParticleSettings s;
        s.burst = 1;
        s.speed = {0.0f, 0.0f};
        s.lifetime = {5.0f, 5.0f};
        s.space = space;
        auto& p = MakeEmitter(world, s);
        DrawList before;
        world.Draw(before);
        // The emitter moves after the particle was born. A local particle is carried along, while
        // a world particle keeps its birthplace, so the shift on screen tells the two apart.
        p.GetObject().SetLocalPosition2D({2.0f, 0.0f});
        Frames(world, 2);
        DrawList after;
        world.Draw(after);
        ASSERT_EQ(after.quads.size(), 1u);
        const float shift = QuadCentre(after.quads[0]).x - QuadCentre(before.quads[0]).x;
        if (space == ParticleSpace::World) {
            EXPECT_NEAR(shift, 0.0f, 0.01f);
        } else {
            EXPECT_GT(shift, 1.0f);
        }
    }
}

TEST(Particles, ColourAndAlphaFollowTheirCurvesAndBlendIsKept) {
    World world;
    ParticleSettings s;
    s.burst = 1;
    s.speed = {0.0f, 0.0f};
    s.lifetime = {1.0f, 1.0f};
    s.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    s.endColor = {0.0f, 0.0f, 1.0f, 1.0f};
    s.alphaOverLife = std::make_shared<Curve>(std::vector<Curve::Key>{{0.0f, 0.0f}, {1.0f, 1.0f}});
    s.sizeOverLife = std::make_shared<Curve>(std::vector<Curve::Key>{{0.0f, 1.0f}, {1.0f, 3.0f}});
    auto& p = MakeEmitter(world, s);
    p.SetBlend(BlendMode::Additive);
    DrawList list;
    world.Draw(list);
    EXPECT_TRUE(list.quads.empty());  // alpha starts at zero: nothing to draw
    // Half the lifetime: red falls from 1 to 0.5, blue and alpha rise to 0.5, and the size curve
    // from 1 to 3 stands at 2.
    Frames(world, 30);
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 1u);
    const Quad& q = list.quads[0];
    EXPECT_NEAR(q.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(q.color.b, 0.5f, 0.03f);
    EXPECT_NEAR(q.color.a, 0.5f, 0.03f);
    EXPECT_EQ(q.blend, BlendMode::Additive);
    const float width = glm::length(q.corners[1] - q.corners[0]);
    p.Restart();
    // One frame is needed because alpha is zero at birth and nothing would be drawn. The size
    // factor is then about 1.03, so the ratio of widths is near 1.94, within the tolerance of 2.
    Frames(world, 1);
    list.Clear();
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_NEAR(width / glm::length(list.quads[0].corners[1] - list.quads[0].corners[0]), 2.0f, 0.1f);
}

TEST(Particles, SameSeedRepeatsAndPaletteColoursEachParticle) {
    World world;
    ParticleSettings s;
    s.burst = 40;
    s.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    auto& p = MakeEmitter(world, s);
    DrawList first;
    world.Draw(first);
    int reds = 0;
    for (const Quad& q : first.quads) {
        // Each particle takes one palette entry whole. A blend of the two would leave both
        // channels below 1.
        EXPECT_TRUE(q.color.r == 1.0f || q.color.g == 1.0f);
        reds += q.color.r == 1.0f ? 1 : 0;
    }
    // About 20 of the 40 should be red. The wide bounds just show that both entries are used.
    EXPECT_GT(reds, 5);
    EXPECT_LT(reds, 35);
    // The seed is set again so that the random sequence starts from its beginning; the test does
    // not count on Restart to do that.
    p.SetSeed(7);
    p.Restart();
    DrawList second;
    world.Draw(second);
    ASSERT_EQ(second.quads.size(), first.quads.size());
    // Exact equality is meant here: the same seed and settings must repeat the same numbers, not
    // merely similar ones.
    EXPECT_EQ(second.quads[3].corners[0], first.quads[3].corners[0]);
}

TEST(Particles, ReadFromATemplate) {
    std::map<std::string, std::string> files{{"Effects/Test.prefab", R"(<node name="Fx">
  <curve name="grow" keys="0 0; 1 1"/>
  <ParticleSystem burst="9" rate="5" lifetime="0.2 0.4" speed="10 20" blend="Additive" space="World"
                  palette="#ff0000; 0 1 0 1" sizeOverLife="grow" gravity="0 -50" maxParticles="32" looping="true"/>
</node>)"}};
    World world;
    // The first callback finds template text by its address and returns nullopt for an unknown
    // one. The second answers every sprite request with a null pointer, as this template needs no
    // picture.
    TemplateLoader loader{[&](std::string_view a) -> std::optional<std::string> {
                              auto it = files.find(std::string(a));
                              return it == files.end() ? std::nullopt : std::optional(it->second);
                          },
                          [](std::string_view, std::string_view) { return SpritePtr(); }};
    Object* fx = loader.Instantiate("Effects/Test.prefab", world);
    ASSERT_NE(fx, nullptr);
    auto* p = fx->Get<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    const ParticleSettings& s = p->Settings();
    EXPECT_EQ(s.burst, 9);
    EXPECT_EQ(s.maxParticles, 32);
    EXPECT_TRUE(s.looping);
    EXPECT_EQ(s.space, ParticleSpace::World);
    EXPECT_EQ(p->Blend(), BlendMode::Additive);
    ASSERT_EQ(s.palette.size(), 2u);
    // The palette mixes both notations, split by a semicolon. The hex form has no alpha digits and
    // gets alpha 1.
    EXPECT_EQ(s.palette[0], glm::vec4(1, 0, 0, 1));
    ASSERT_TRUE(s.sizeOverLife);
    // The attribute holds just the name "grow", so a value here proves it was resolved to the
    // curve declared beside the component.
    EXPECT_FLOAT_EQ(s.sizeOverLife->Evaluate(1.0f), 1.0f);
    EXPECT_EQ(p->AliveCount(), 9);  // played when enabled
}

}  // namespace
}  // namespace lb
