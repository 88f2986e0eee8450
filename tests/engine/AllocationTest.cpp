#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "TestKit.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Graphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

// The replaced operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap allocations while a test asks for it, to hold the frame loop to its promise: no allocation
// in a frame where nothing starts.
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size ? size : 1);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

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
        if (i % 10 == 0) {
            icon.Add<SortGroup>().SetOrder(i);
        }
    }
    DrawList list;
    test::Frames(world, 30);
    world.Draw(list);
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60; ++i) {
        world.Tick(test::kFrame);
        beat.Raise(1);
        world.Draw(list);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(sum, 0);
}

}  // namespace
}  // namespace lb
