/*
 * Holds the frame loop to making no heap allocation once everything is running. One test fills a
 * world with tweens, timers, listeners and sorted images, lets it warm up, then counts over 60
 * frames; the other makes sure that the counter reacts at all.
 */
#include <gtest/gtest.h>

#include "tool/Allocations.h"

#include "TestKit.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Graphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

// The frame loop promises no heap allocation in a frame where nothing starts.
namespace lb {
namespace {

// Update and draw-list building both.
TEST(Frame, SteadyFrameAllocatesNothing) {
    World world;
    Event<int> beat;
    std::vector<Handle<Object>> idle;
    int sum = 0;
    for (int i = 0; i < 300; ++i) {
        Object& o = world.CreateObject("sprite");
        auto& r = o.Add<test::Recorder>();
        beat.Add(&r, &test::Recorder::PingWith);
        MoveXTo(&o, 5.0f, 0.5f).Loops(-1, LoopType::Yoyo);
        Sequence(&o).Append(ScaleTo(&o, 2.0f, 0.3f)).AppendInterval(0.1f).Then([&] { ++sum; }).Loops(-1);
        world.Timers().Every(&o, 0.2f, [&] { ++sum; });
        Object& off = world.CreateObject("pooled");
        off.Add<test::Recorder>();
        // Pooled objects stay in the world while inactive, and the loop has to pass them without
        // allocating.
        off.SetActive(false);
        idle.emplace_back(&off);
    }
    Object& ui = world.CreateObject("ui");
    ui.Add<Canvas>();
    for (int i = 0; i < 100; ++i) {
        Object& icon = ui.AddChild("icon");
        icon.EnsureRect();
        icon.Add<SpriteImage>();
        ScaleTo(&icon, 1.5f, 0.4f).Loops(-1, LoopType::Yoyo);
        // Gives ten of the hundred icons a sort order of their own, 0 to 90, so that sorting is
        // part of the measured draw.
        if (i % 10 == 0) {
            icon.Add<SortGroup>().SetOrder(i);
        }
    }
    DrawList list;
    // Buffers may grow during these frames and the first draw; the same list is reused below to
    // keep its capacity.
    test::Frames(world, 30);
    world.Draw(list);
    const long before = dev::AllocationCount();
    dev::CountAllocations(true);
    for (int i = 0; i < 60; ++i) {
        world.Tick(test::kFrame);
        beat.Raise(1);
        world.Draw(list);
    }
    dev::CountAllocations(false);
    EXPECT_EQ(dev::AllocationCount() - before, 0);
    // Proves that the callbacks ran, so the zero isn't that of an idle world.
    EXPECT_GT(sum, 0);
}

// The count above is only worth something if the counter sees what the game's own code allocates.
TEST(Frame, CounterSeesTheGamesAllocations) {
    World world;
    const long before = dev::AllocationCount();
    dev::CountAllocations(true);
    world.CreateObject("new");
    dev::CountAllocations(false);
    EXPECT_GT(dev::AllocationCount() - before, 0);
}

}  // namespace
}  // namespace lb
