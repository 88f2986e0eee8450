#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/render/Batcher.h"
#include "engine/text/TextDraw.h"

// Counts heap allocations of this test program, so a test can prove that a steady frame makes none. It is a
// program of its own because it replaces the allocator (the GL driver must not load into it).
// (The compiler cannot see that the replaced operator new is malloc underneath.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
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

Quad Sprite(float x, float y, TextureId texture) {
    Quad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + 64, y};
    q.corners[2] = {x + 64, y + 64};
    q.corners[3] = {x, y + 64};
    q.texture = texture;
    return q;
}

// The benchmark's scene: a background, 300 sprites of two atlas pages, 30 skeletons of eight parts from two
// more pages, 20 texts from the glyph page, in the interleaved order the sorting layers give.
void BuildScene(DrawList& list, const TextLayout& text) {
    list.Clear();
    list.quads.push_back(Sprite(0, 0, 1));
    for (int i = 0; i < 300; ++i) {
        list.quads.push_back(Sprite(static_cast<float>(i % 30) * 60, static_cast<float>(i / 30) * 100,
                                    static_cast<TextureId>(2 + i % 2)));
        if (i % 10 == 0) {
            for (int part = 0; part < 8; ++part) {
                Quad q = Sprite(static_cast<float>(part) * 10, 500, static_cast<TextureId>(4 + part % 2));
                q.blend = part == 7 ? BlendMode::Additive : BlendMode::Alpha;
                list.quads.push_back(q);
            }
        }
    }
    for (int i = 0; i < 20; ++i) {
        TextDrawParams params;
        params.toScreen[2] = glm::vec3(100.0f, 50.0f * static_cast<float>(i), 1.0f);
        params.outlineAlpha = 0.5f;
        AppendText(text, params, list);
    }
}

// Atlas pages, the background and the glyph page of one size class share an array.
struct OneArray final : TextureResolver {
    TextureLocation Locate(TextureId id) const override { return {1, static_cast<std::uint16_t>(id), {1, 1}}; }
};

TEST(SteadyFrame, TheBenchSceneIsOneBatchAndASteadyFrameAllocatesNothing) {
    OneArray arrays;
    TextLayout text;
    for (int g = 0; g < 24; ++g) {  // eight glyphs with shadow and outline
        GlyphQuad& q = text.quads.emplace_back();
        q.texture = 6;
        q.layer = static_cast<GlyphLayer>(g / 8);
        for (auto& c : q.colors) {
            c = glm::vec4(1.0f);
        }
    }
    DrawList list;
    Batcher batcher;
    BuildScene(list, text);
    batcher.Build(list, {1920, 1080}, &arrays);
    EXPECT_LE(batcher.Stats().drawCalls, 20);
    EXPECT_EQ(batcher.Stats().drawCalls, 1);

    long before = g_allocations.load();
    for (int frame = 0; frame < 3; ++frame) {
        BuildScene(list, text);
        batcher.Build(list, {1920, 1080}, &arrays);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace lb
