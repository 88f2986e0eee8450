#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/scene/World.h"

// Counts heap allocations while asked: a looping emitter must not allocate once its pool is made.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
void* Counted(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace
void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Counted(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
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
    DrawList list;
    for (int i = 0; i < 120; ++i) {
        world.Tick(1.0f / 60.0f);
        list.Clear();
        world.Draw(list);
    }
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 60; ++i) {
        world.Tick(1.0f / 60.0f);
        list.Clear();
        world.Draw(list);
    }
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(list.quads.size(), 300u);
}

}  // namespace
}  // namespace lb
