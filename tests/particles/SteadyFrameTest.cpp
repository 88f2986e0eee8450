/*
 * Warms up eight looping emitters, half local and half world space, then counts allocations over
 * 60 frames of ticking and drawing and expects none.
 */
#include <gtest/gtest.h>

#include "tool/Allocations.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"

// A looping emitter must not allocate once its pool is made.
namespace lb {
namespace {

TEST(ParticleFrame, LoopingEmittersAllocateNothingInASteadyFrame) {
    World world;
    Object& ui = world.CreateObject("UI");
    ui.Add<Canvas>();
    for (int i = 0; i < 8; ++i) {
        Object& o = world.CreateObject("Emitter", &ui);
        auto& p = o.Add<ParticleSystem>();
        ParticleSettings& s = p.Settings();
        s.maxParticles = 80;
        s.looping = true;
        s.rate = 120.0f;
        s.burst = 10;
        s.flutter = 1.0f;
        s.palette = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        s.space = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
        p.Restart();
    }
    // One list is reused for all frames, so Clear and Draw can work in storage it already has.
    DrawList list;
    // Two seconds of warm-up let pools and buffers reach their working size before counting
    // starts.
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60.0f);
        list.Clear();
        world.Draw(list);
    }
    const long before = dev::AllocationCount();
    dev::CountAllocations(true);
    for (int i = 0; i < 60; ++i) {
        world.Tick(1.0f / 60.0f);
        list.Clear();
        world.Draw(list);
    }
    dev::CountAllocations(false);
    EXPECT_EQ(dev::AllocationCount() - before, 0);
    // Shows that the counted frames really drew particles; the pools allow up to 8 * 80 = 640.
    EXPECT_GT(list.quads.size(), 300u);
}

}  // namespace
}  // namespace lb
