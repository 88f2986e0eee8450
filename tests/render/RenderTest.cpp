#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/render/Batcher.h"
#include "engine/render/Lines.h"
#include "engine/render/gl/GlRenderer.h"
#include "platform/desktop/DesktopWindow.h"

namespace lb {
namespace {

Quad Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, TextureId texture = 0) {
    Quad q;
    q.corners[0] = min;
    q.corners[1] = {max.x, min.y};
    q.corners[2] = max;
    q.corners[3] = {min.x, max.y};
    q.uvs[0] = {0, 0};
    q.uvs[1] = {1, 0};
    q.uvs[2] = {1, 1};
    q.uvs[3] = {0, 1};
    q.color = color;
    q.texture = texture;
    return q;
}

// Bytes the process has allocated and not freed (memory the sanitizer holds back after a free is not counted).
long LiveHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#endif
}

// The most resident memory of the process since the last ResetPeakKb, in kB.
long PeakKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// The peak starts again from the present resident memory.
void ResetPeakKb() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One window and renderer for the suite: opening a GL context is the slow part.
class Render : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        WindowOptions options;
        options.size = {64, 64};
        options.vsync = false;
        s_window = DesktopWindow::Open(options, &error).release();
        ASSERT_NE(s_window, nullptr) << error;
        s_renderer = GlRenderer::Create(&error).release();
        ASSERT_NE(s_renderer, nullptr) << error;
        // The whole square window: these tests look at the renderer, not at the window's letterbox for the game.
        s_renderer->SetTarget(s_window->Drawable(), {0, 0}, s_window->Drawable());
    }
    static void TearDownTestSuite() {
        delete s_renderer;
        s_renderer = nullptr;
        // The window stays open to the end of the process: closing it unloads the GL driver, whose own
        // allocations the leak checker would then report.
    }

    FramePixels DrawAndCapture(const DrawList& list) {
        s_renderer->Draw(list);
        auto frame = s_renderer->Capture();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : FramePixels{};
    }

    // An opaque square of one colour.
    static std::vector<std::uint8_t> Filled(int side, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4, 255);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
        }
        return pixels;
    }

    static glm::ivec4 Pixel(const FramePixels& f, int x, int y) {
        const std::uint8_t* p = &f.rgba[(static_cast<std::size_t>(y) * f.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static void ExpectNear(glm::ivec4 got, glm::ivec3 want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 3) << where;
        EXPECT_NEAR(got.g, want.g, 3) << where;
        EXPECT_NEAR(got.b, want.b, 3) << where;
    }

    static inline DesktopWindow* s_window = nullptr;
    static inline GlRenderer* s_renderer = nullptr;
};

TEST_F(Render, ColoursTexturesAndBlendingLandWhereTheyShould) {
    // A 2x1 texture: opaque red on the left, half-transparent green on the right.
    const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128};
    TextureId texture = s_renderer->Create(2, 1, pixels, TextureFilter::Nearest);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(s_renderer->Size(texture), glm::ivec2(2, 1));

    DrawList list;
    list.clearColor = {0, 0, 1, 1};
    list.quads.push_back(Rect({0, 0}, {32, 32}, {1, 1, 1, 1}));            // white, top left
    list.quads.push_back(Rect({32, 0}, {64, 32}, {1, 1, 1, 1}, texture));  // the texture, top right
    Quad add = Rect({0, 32}, {32, 64}, {1, 0, 0, 0.5f});                   // additive half red on blue
    add.blend = BlendMode::Additive;
    list.quads.push_back(add);
    list.quads.push_back(Rect({32, 32}, {64, 64}, {0, 0, 0, 0.5f}));  // half black on blue
    FramePixels f = DrawAndCapture(list);
    ASSERT_EQ(f.width, 64);
    ExpectNear(Pixel(f, 8, 8), {255, 255, 255}, "white");
    ExpectNear(Pixel(f, 40, 8), {255, 0, 0}, "texture left texel");
    ExpectNear(Pixel(f, 56, 8), {0, 128, 127}, "half green over blue");
    ExpectNear(Pixel(f, 8, 56), {128, 0, 255}, "additive");
    ExpectNear(Pixel(f, 56, 56), {0, 0, 127}, "half black");
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    s_renderer->Destroy(texture);
    EXPECT_EQ(s_renderer->Size(texture), glm::ivec2(0));
}

TEST_F(Render, TexturesKeepTheirPixelsAsArraysFillAndFreedPartsAreReused) {
    // Nine textures of one size: large ones fill one shared array and a second is made beside it; a texture
    // made after one is released takes its part. Small ones all share a layer.
    for (int side : {1, 1000}) {
        SCOPED_TRACE(side);
        auto filled = [side](std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Filled(side, r, g, b); };
        std::vector<TextureId> ids;
        for (int i = 0; i < 9; ++i) {
            ids.push_back(s_renderer->Create(side, side, filled(static_cast<std::uint8_t>(25 * i), 0, 255),
                                             TextureFilter::Nearest));
            ASSERT_NE(ids.back(), 0u);
        }
        s_renderer->Destroy(ids[1]);
        ids[1] = s_renderer->Create(side, side, filled(0, 255, 0), TextureFilter::Nearest);
        EXPECT_EQ(s_renderer->Count(), 9);
        DrawList list;
        for (int i = 0; i < 9; ++i) {
            list.quads.push_back(Rect({i * 7.0f, 0}, {i * 7.0f + 6, 6}, {1, 1, 1, 1}, ids[i]));
        }
        FramePixels f = DrawAndCapture(list);
        ExpectNear(Pixel(f, 3, 3), {0, 0, 255}, "first");
        ExpectNear(Pixel(f, 10, 3), {0, 255, 0}, "reused part");
        ExpectNear(Pixel(f, 17, 3), {50, 0, 255}, "third");
        ExpectNear(Pixel(f, 59, 3), {200, 0, 255}, "ninth, in the second array");
        EXPECT_EQ(s_renderer->LastStats().drawCalls, side == 1 ? 1 : 2);
        for (TextureId id : ids) {
            s_renderer->Destroy(id);
        }
    }
}

// Small pictures share a layer side by side; drawn enlarged with linear filtering, each edge shows the picture's
// own colour, never a blend with its neighbour's. A picture made transparent and filled afterwards (a glyph
// page) gets its border too.
TEST_F(Render, PicturesSharingALayerNeverShowTheirNeighbours) {
    std::vector<TextureId> ids;
    for (int i = 0; i < 8; ++i) {
        const bool red = i % 2 == 0;
        if (i == 7) {
            ids.push_back(s_renderer->Create(2, 2, {}, TextureFilter::Linear));
            s_renderer->Update(ids.back(), 0, 0, 2, 2, Filled(2, red ? 255 : 0, red ? 0 : 255, 0));
        } else {
            ids.push_back(s_renderer->Create(2, 2, Filled(2, red ? 255 : 0, red ? 0 : 255, 0), TextureFilter::Linear));
        }
        ASSERT_NE(ids.back(), 0u);
    }
    DrawList list;
    list.clearColor = {0, 0, 1, 1};
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i % 4) * 16;
        const float y = static_cast<float>(i / 4) * 16;
        list.quads.push_back(Rect({x, y}, {x + 16, y + 16}, {1, 1, 1, 1}, ids[i]));
    }
    FramePixels f = DrawAndCapture(list);
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const glm::ivec3 want = i % 2 == 0 ? glm::ivec3(255, 0, 0) : glm::ivec3(0, 255, 0);
        const int x = (i % 4) * 16;
        const int y = (i / 4) * 16;
        for (glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(15, 0), glm::ivec2(0, 15), glm::ivec2(15, 15),
                              glm::ivec2(7, 0), glm::ivec2(0, 7)}) {
            ExpectNear(Pixel(f, x + at.x, y + at.y), want, "edge");
        }
    }
    for (TextureId id : ids) {
        s_renderer->Destroy(id);
    }
}

// An array whose textures are all gone is given back once it has stood empty for a while, and a texture made
// meanwhile takes its room instead of a new array.
TEST_F(Render, AnArrayLeftEmptyIsGivenBackAfterItsIdleTime) {
    constexpr int kSide = 2040;  // nearly a whole layer: no array left with textures has room for it
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}));
    s_renderer->SetIdleRelease(0);
    DrawAndCapture(list);  // the arrays earlier tests left empty go
    s_renderer->SetIdleRelease(3600);
    const std::size_t arrays = s_renderer->ArrayUses().size();
    const long before = LiveHeapKb();
    TextureId first = s_renderer->Create(kSide, kSide, pixels, TextureFilter::Linear);
    ASSERT_NE(first, 0u);
    const long arrayKb = LiveHeapKb() - before;
    EXPECT_EQ(s_renderer->ArrayUses().size(), arrays + 1);
    s_renderer->Destroy(first);
    DrawAndCapture(list);
    TextureId again = s_renderer->Create(kSide, kSide, pixels, TextureFilter::Linear);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(s_renderer->ArrayUses().size(), arrays + 1) << "the empty array is taken again";
    EXPECT_LT(LiveHeapKb() - before, arrayKb + 1024);
    s_renderer->Destroy(again);
    s_renderer->SetIdleRelease(0);
    DrawAndCapture(list);
    s_renderer->SetIdleRelease(2);
    EXPECT_EQ(s_renderer->ArrayUses().size(), arrays);
    EXPECT_LT(LiveHeapKb() - before, arrayKb / 4) << "kB still held of an array of " << arrayKb << " kB";
}

// A scene switch gives back at once the arrays its pictures left empty, however long they would wait, and keeps
// the arrays that still hold a texture.
TEST_F(Render, ReleasingTheUnusedGivesBackOnlyTheEmptyArraysAtOnce) {
    constexpr int kSide = 2040;  // nearly a whole layer: each picture takes an array of its own
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}));
    s_renderer->SetIdleRelease(0);
    DrawAndCapture(list);
    s_renderer->SetIdleRelease(3600);
    const std::size_t arrays = s_renderer->ArrayUses().size();
    std::vector<TextureId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(s_renderer->Create(kSide, kSide, pixels, TextureFilter::Linear));
        ASSERT_NE(ids.back(), 0u);
    }
    const std::size_t full = s_renderer->ArrayUses().size();
    ASSERT_GE(full, arrays + 2);
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        s_renderer->Destroy(ids[i]);
    }
    DrawAndCapture(list);
    EXPECT_EQ(s_renderer->ArrayUses().size(), full) << "kept for the idle time";
    s_renderer->ReleaseUnused();
    const auto uses = s_renderer->ArrayUses();
    EXPECT_EQ(uses.size(), arrays + 1);
    EXPECT_TRUE(std::all_of(uses.begin(), uses.end(), [](const auto& use) { return use.textures > 0; }));
    list.quads[0].texture = ids.back();
    ExpectNear(Pixel(DrawAndCapture(list), 32, 32), {255, 255, 255}, "the picture kept");
    s_renderer->Destroy(ids.back());
    s_renderer->ReleaseUnused();
    s_renderer->SetIdleRelease(2);
    EXPECT_EQ(s_renderer->ArrayUses().size(), arrays);
}

// A small picture goes where it fits tightest, beside another, rather than into a layer left empty, which the next
// picture of a whole layer then takes without a new array.
TEST_F(Render, SmallPicturesLeaveEmptyLayersToTheLargeOnes) {
    constexpr int kWhole = 2040;
    constexpr int kSmall = 300;
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(kWhole) * kWhole * 4, 255);
    std::vector<std::uint8_t> small(static_cast<std::size_t>(kSmall) * kSmall * 4, 255);
    s_renderer->ReleaseUnused();
    const std::size_t arrays = s_renderer->ArrayUses().size();
    // One array: its first layer emptied again, a small picture in its second.
    const TextureId first = s_renderer->Create(kWhole, kWhole, whole, TextureFilter::Linear);
    const TextureId beside = s_renderer->Create(kSmall, kSmall, small, TextureFilter::Linear);
    ASSERT_EQ(s_renderer->ArrayUses().size(), arrays + 1);
    s_renderer->Destroy(first);
    const TextureId next = s_renderer->Create(kSmall, kSmall, small, TextureFilter::Linear);
    const TextureId large = s_renderer->Create(kWhole, kWhole, whole, TextureFilter::Linear);
    ASSERT_NE(next, 0u);
    ASSERT_NE(large, 0u);
    EXPECT_EQ(s_renderer->ArrayUses().size(), arrays + 1);
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {32, 64}, {1, 1, 1, 1}, next));
    list.quads.push_back(Rect({32, 0}, {64, 64}, {1, 1, 1, 1}, large));
    const FramePixels f = DrawAndCapture(list);
    ExpectNear(Pixel(f, 16, 32), {255, 255, 255}, "the small one");
    ExpectNear(Pixel(f, 48, 32), {255, 255, 255}, "the large one");
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    for (TextureId id : {beside, next, large}) {
        s_renderer->Destroy(id);
    }
    s_renderer->ReleaseUnused();
}

// The first shared array holds two whole pictures (the kit and the glyph page, drawn together in one call); every
// later array is one layer, so memory is taken and given back a layer at a time.
TEST_F(Render, TheFirstArrayHoldsTwoLayersAndEveryLaterOneALayer) {
    constexpr int kWhole = 2040;
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(kWhole) * kWhole * 4, 255);
    s_renderer->ReleaseUnused();
    ASSERT_TRUE(s_renderer->ArrayUses().empty()) << "each test runs in a process of its own";
    std::vector<TextureId> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(s_renderer->Create(kWhole, kWhole, whole, TextureFilter::Linear));
        ASSERT_NE(ids.back(), 0u);
    }
    const auto uses = s_renderer->ArrayUses();
    ASSERT_EQ(uses.size(), 3u);
    EXPECT_EQ(uses[0].layers, 2);
    EXPECT_EQ(uses[1].layers, 1);
    EXPECT_EQ(uses[2].layers, 1);
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, ids[0]));
    list.quads.push_back(Rect({8, 8}, {56, 56}, {1, 1, 1, 1}, ids[1]));
    DrawAndCapture(list);
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    for (TextureId id : ids) {
        s_renderer->Destroy(id);
    }
    s_renderer->ReleaseUnused();
}

TEST_F(Render, ClipRectanglesAndCornerTints) {
    DrawList list;
    list.clips.push_back({{16, 16}, {48, 48}, true});
    Quad clipped = Rect({0, 0}, {64, 64}, {1, 1, 1, 1});
    clipped.clip = 1;
    list.quads.push_back(clipped);
    Quad tinted = Rect({0, 0}, {8, 8}, {1, 1, 1, 1});
    for (auto& tint : tinted.cornerTint) {
        tint = PackRgba({0, 1, 0, 1});
    }
    list.quads.push_back(tinted);
    FramePixels f = DrawAndCapture(list);
    ExpectNear(Pixel(f, 10, 32), {0, 0, 0}, "left of the clip");
    ExpectNear(Pixel(f, 32, 32), {255, 255, 255}, "inside the clip");
    ExpectNear(Pixel(f, 32, 52), {0, 0, 0}, "below the clip");
    ExpectNear(Pixel(f, 3, 3), {0, 255, 0}, "green corners");
}

TEST_F(Render, FillMasksItsChildrenAndShadeHasSoftHoles) {
    // The hole's picture: opaque left half, half-transparent right half.
    const std::uint8_t hole[] = {255, 255, 255, 255, 255, 255, 255, 128};
    TextureId holeTexture = s_renderer->Create(2, 1, hole, TextureFilter::Nearest);

    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    StencilMask fill;
    fill.shapes.push_back(Rect({0, 0}, {16, 16}, {1, 1, 1, 1}));
    list.masks.push_back(fill);
    Quad child = Rect({0, 0}, {32, 32}, {1, 0, 0, 1});
    child.stencil = 1;
    list.quads.push_back(child);

    StencilMask shade;
    shade.inverted = true;
    shade.shapes.push_back(Rect({32, 32}, {64, 48}, {1, 1, 1, 1}, holeTexture));
    list.masks.push_back(shade);
    Quad dark = Rect({32, 0}, {64, 64}, {0, 0, 0, 1});
    dark.stencil = 2;
    list.quads.push_back(dark);
    Quad after = Rect({0, 48}, {8, 64}, {0, 1, 0, 1});  // unmasked again
    list.quads.push_back(after);

    FramePixels f = DrawAndCapture(list);
    ExpectNear(Pixel(f, 8, 8), {255, 0, 0}, "child inside the mask");
    ExpectNear(Pixel(f, 24, 24), {255, 255, 255}, "child outside the mask");
    ExpectNear(Pixel(f, 40, 10), {0, 0, 0}, "shade");
    ExpectNear(Pixel(f, 40, 40), {255, 255, 255}, "opaque part of the hole");
    ExpectNear(Pixel(f, 56, 40), {128, 128, 128}, "soft part of the hole");
    ExpectNear(Pixel(f, 4, 56), {0, 255, 0}, "after the masks");
    s_renderer->Destroy(holeTexture);
}

// The cells of a small board with its top-right cell cut off.
StencilMask Cells() {
    StencilMask mask;
    for (glm::vec2 at : {glm::vec2{8, 8}, glm::vec2{8, 32}, glm::vec2{32, 32}}) {
        mask.shapes.push_back(Rect(at, at + glm::vec2(24), {1, 1, 1, 1}));
    }
    return mask;
}

// Containers masked by the same cells share one stencil write while the stencil still holds it; a shape off
// the screen makes the second mask another one with the same pixels, drawn the old way.
TEST_F(Render, ContainersMaskedByTheSameCellsDrawAsWithAMaskEach) {
    auto build = [](bool overlapBetween, bool sameCells) {
        DrawList list;
        list.clearColor = {1, 1, 1, 1};
        list.masks.push_back(Cells());
        StencilMask again = Cells();
        if (!sameCells) {
            again.shapes.push_back(Rect({-10, -10}, {-5, -5}, {1, 1, 1, 1}));
        }
        list.masks.push_back(again);
        // An edge on pixel centres keeps this mask from the scissor: it is written into the stencil.
        list.masks.push_back(StencilMask{{Rect({20, 20}, {44.5f, 44}, {1, 1, 1, 1})}, false});
        Quad pieces = Rect({0, 0}, {64, 64}, {1, 0, 0, 1});
        pieces.stencil = 1;
        list.quads.push_back(pieces);
        if (overlapBetween) {
            Quad between = Rect({0, 0}, {64, 64}, {0, 0, 1, 1});
            between.stencil = 3;
            list.quads.push_back(between);
        }
        Quad streak = Rect({0, 26}, {64, 38}, {0, 1, 0, 0.5f});
        streak.stencil = 2;
        list.quads.push_back(streak);
        return list;
    };
    for (bool overlapBetween : {false, true}) {
        SCOPED_TRACE(overlapBetween ? "another mask written over them in between" : "nothing in between");
        FramePixels apart = DrawAndCapture(build(overlapBetween, false));
        const int apartCalls = s_renderer->LastStats().drawCalls;
        FramePixels shared = DrawAndCapture(build(overlapBetween, true));
        EXPECT_EQ(shared.rgba, apart.rgba);
        // Sharing saves the second write, and both containers then draw in one batch.
        EXPECT_EQ(s_renderer->LastStats().drawCalls, apartCalls - (overlapBetween ? 0 : 2));
        ExpectNear(Pixel(shared, 50, 14), {255, 255, 255}, "the cut cell");
        ExpectNear(Pixel(shared, 4, 30), {255, 255, 255}, "beside the board");
        ExpectNear(Pixel(shared, 12, 12), {255, 0, 0}, "a piece");
        ExpectNear(Pixel(shared, 12, 32), {128, 128, 0}, "the streak over a piece");
    }
}

// An untextured mask shape is drawn without the alpha test when it would pass everywhere; the same shape
// with an opaque white texture keeps the test, and both mask alike.
TEST_F(Render, MaskShapesMaskAlikeWithAndWithoutTheAlphaTest) {
    const std::uint8_t white[] = {255, 255, 255, 255};
    TextureId texture = s_renderer->Create(1, 1, white, TextureFilter::Nearest);
    struct Case {
        float alpha;
        bool shows;
    };
    for (const Case& c : {Case{1.0f, true}, Case{0.6f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.alpha);
        auto draw = [&](TextureId shapeTexture) {
            DrawList list;
            list.masks.push_back(StencilMask{{Rect({0, 0}, {32, 64}, {1, 1, 1, c.alpha}, shapeTexture)}, false});
            Quad child = Rect({0, 0}, {64, 64}, {1, 0, 0, 1});
            child.stencil = 1;
            list.quads.push_back(child);
            return DrawAndCapture(list);
        };
        FramePixels tested = draw(texture);
        FramePixels plain = draw(0);
        EXPECT_EQ(plain.rgba, tested.rgba);
        ExpectNear(Pixel(plain, 16, 32), c.shows ? glm::ivec3{255, 0, 0} : glm::ivec3{0, 0, 0}, "inside the shape");
        ExpectNear(Pixel(plain, 48, 32), {0, 0, 0}, "outside the shape");
    }
    s_renderer->Destroy(texture);
}

// A turned quad under a clip is clipped per pixel, except inside a mask that lies within the clip, where the
// stencil already keeps it there; a shape off the screen takes the mask's bounds past the clip (the per-pixel
// way) without changing its pixels.
TEST_F(Render, ATurnedQuadInAMaskWithinItsClipDrawsAsClippedPerPixel) {
    auto draw = [&](glm::vec2 maskMax, bool offScreenShape) {
        DrawList list;
        list.clips.push_back({{8, 8}, {48.5f, 56}, true});
        StencilMask mask{{Rect({8, 8}, maskMax, {1, 1, 1, 1})}, false};
        if (offScreenShape) {
            mask.shapes.push_back(Rect({-10, -10}, {-5, -5}, {1, 1, 1, 1}));
        }
        list.masks.push_back(mask);
        Quad diamond = Rect({0, 0}, {1, 1}, {1, 0, 0, 1});
        diamond.corners[0] = {32, -8};
        diamond.corners[1] = {72, 32};
        diamond.corners[2] = {32, 72};
        diamond.corners[3] = {-8, 32};
        diamond.clip = 1;
        diamond.stencil = 1;
        list.quads.push_back(diamond);
        return DrawAndCapture(list);
    };
    FramePixels within = draw({48, 56}, false);
    EXPECT_EQ(within.rgba, draw({48, 56}, true).rgba);
    ExpectNear(Pixel(within, 30, 30), {255, 0, 0}, "inside the mask");
    ExpectNear(Pixel(within, 50, 30), {0, 0, 0}, "beside the mask");
    FramePixels past = draw({60, 56}, false);
    ExpectNear(Pixel(past, 47, 30), {255, 0, 0}, "inside the clip");
    ExpectNear(Pixel(past, 49, 30), {0, 0, 0}, "in the mask past the clip");
}

// The stencil is cleared only in frames that use it, before its first write: what an earlier frame's mask left
// there never lets a later frame's quads through.
TEST_F(Render, AMaskNeverSeesTheStencilOfAnEarlierFrame) {
    auto masked = [](glm::vec2 min, glm::vec2 max) {
        DrawList list;
        list.masks.push_back(StencilMask{{Rect(min, max, {1, 1, 1, 1})}, false});
        Quad child = Rect({0, 0}, {64, 64}, {1, 0, 0, 1});
        child.stencil = 1;
        list.quads.push_back(child);
        return list;
    };
    DrawAndCapture(masked({0, 0}, {32, 64}));
    DrawList unmasked;
    unmasked.quads.push_back(Rect({0, 0}, {8, 8}, {0, 1, 0, 1}));
    DrawAndCapture(unmasked);
    FramePixels f = DrawAndCapture(masked({32, 0}, {64, 64}));
    ExpectNear(Pixel(f, 16, 32), {0, 0, 0}, "where the first frame's mask was");
    ExpectNear(Pixel(f, 48, 32), {255, 0, 0}, "inside this frame's mask");
}

// A board of 3 by 2 cells at fractional pixels, no edge near a pixel centre; each cell `overlap` pixels wider
// and higher than the board's pitch, as a board's cells are.
StencilMask TiledCells(float overlap = 0.0f) {
    StencilMask mask;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const glm::vec2 at{7.3f + 15.3f * static_cast<float>(col), 9.8f + 21.6f * static_cast<float>(row)};
            mask.shapes.push_back(Rect(at, at + glm::vec2(15.3f + overlap, 21.6f + overlap), {1, 1, 1, 1}));
        }
    }
    return mask;
}

// Cells that cover a rectangle mask through the scissor, with the very pixels the stencil gives; a shape off the
// screen (which the scissor's rectangle could not hold) takes the same mask back to the stencil.
TEST_F(Render, CellsCoveringARectangleMaskThroughTheScissorAsThroughTheStencil) {
    auto build = [](bool offScreenShape) {
        DrawList list;
        list.clearColor = {1, 1, 1, 1};
        StencilMask mask = TiledCells(1.4f);
        if (offScreenShape) {
            mask.shapes.push_back(Rect({-10, -10}, {-5, -5}, {1, 1, 1, 1}));
        }
        list.masks.push_back(mask);
        list.clips.push_back({{10, 12}, {40.5f, 50}, true});
        list.quads.push_back(Rect({0, 0}, {20, 64}, {0, 0, 1, 1}));  // unmasked, before
        Quad pieces = Rect({0, 0}, {64, 64}, {1, 0, 0, 1});
        pieces.stencil = 1;
        list.quads.push_back(pieces);
        Quad diamond = Rect({0, 0}, {1, 1}, {0, 1, 0, 0.7f});
        diamond.corners[0] = {32, -8};
        diamond.corners[1] = {72, 32};
        diamond.corners[2] = {32, 72};
        diamond.corners[3] = {-8, 32};
        diamond.clip = 1;
        diamond.stencil = 1;
        diamond.blend = BlendMode::Additive;
        list.quads.push_back(diamond);
        list.quads.push_back(Rect({44, 0}, {64, 64}, {0, 0, 0, 0.5f}));  // unmasked, after
        return list;
    };
    auto usesStencil = [](const DrawList& list) {
        Batcher batcher;
        batcher.Build(list, {64, 64});
        return std::any_of(batcher.Commands().begin(), batcher.Commands().end(),
                           [](const DrawCommand& c) { return c.stencil != StencilPass::None; });
    };
    EXPECT_FALSE(usesStencil(build(false)));
    EXPECT_TRUE(usesStencil(build(true)));
    FramePixels scissored = DrawAndCapture(build(false));
    FramePixels stenciled = DrawAndCapture(build(true));
    EXPECT_EQ(scissored.rgba, stenciled.rgba);
    ExpectNear(Pixel(scissored, 8, 12), {255, 0, 0}, "in the first cell");
    ExpectNear(Pixel(scissored, 6, 12), {0, 0, 255}, "left of the board");
    ExpectNear(Pixel(scissored, 30, 54), {255, 255, 255}, "below the board");
    ExpectNear(Pixel(scissored, 30, 30), {255, 179, 0}, "the diamond over a cell");
}

// The cheap builds of the shader draw their quads as the full build does: each case's quads (a colour each,
// faded, additive, turned; or all in opaque white) alone take the cheap build, and beside one quad off the screen
// that needs the full build, they take that one.
TEST_F(Render, CheapShadersDrawAsTheFullOne) {
    std::vector<std::uint8_t> pixels(8 * 8 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<std::uint8_t>(i * 37 % 256);
    }
    TextureId texture = s_renderer->Create(8, 8, pixels, TextureFilter::Linear);
    struct Case {
        const char* what;
        TextureId texture;  // of the case's quads
        TextureId spoiler;  // of the quad off the screen that takes the batch to the full build
        FragmentShader cheap;
        bool white = false;  // every quad in opaque white, blended over the others
    };
    const Case cases[] = {
        {"textured", texture, 0, FragmentShader::Textured},
        {"sampled", texture, 0, FragmentShader::Sampled, true},
        {"colour", 0, texture, FragmentShader::Colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.clearColor = {0.2f, 0.3f, 0.4f, 1};
        list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, c.texture));
        list.quads.push_back(Rect({4, 4}, {40, 30}, {1, 0.5f, 0.25f, 0.6f}, c.texture));
        Quad glow = Rect({20, 20}, {60, 60}, {0.3f, 0.6f, 0.9f, 0.7f}, c.texture);
        glow.blend = BlendMode::Additive;
        list.quads.push_back(glow);
        Quad turned = Rect({0, 0}, {1, 1}, {0.9f, 0.9f, 0.2f, 0.8f}, c.texture);
        turned.corners[0] = {32, 30};
        turned.corners[1] = {50, 44};
        turned.corners[2] = {36, 62};
        turned.corners[3] = {18, 48};
        list.quads.push_back(turned);
        if (c.white) {
            for (Quad& quad : list.quads) {
                quad.color = glm::vec4(1.0f);
                quad.blend = BlendMode::Alpha;
            }
        }
        DrawList spoiled = list;
        spoiled.quads.push_back(Rect({-20, -20}, {-10, -10}, {1, 1, 1, 1}, c.spoiler));

        Batcher batcher;
        batcher.Build(list, {64, 64});
        ASSERT_EQ(batcher.Commands().size(), 1u);
        EXPECT_EQ(ShaderFor(batcher.Commands()[0]), c.cheap);
        batcher.Build(spoiled, {64, 64});
        ASSERT_EQ(batcher.Commands().size(), 1u);
        EXPECT_EQ(ShaderFor(batcher.Commands()[0]), FragmentShader::Full);

        FramePixels cheap = DrawAndCapture(list);
        FramePixels full = DrawAndCapture(spoiled);
        EXPECT_EQ(cheap.rgba, full.rgba);
        EXPECT_NE(Pixel(cheap, 10, 10), Pixel(cheap, 2, 2)) << "the tinted quads show";
    }
    s_renderer->Destroy(texture);
}

// Quads that cover their pixels wholly (opaque colours over opaque textures, scaled and filtered) are drawn
// without blending and give the pixels that blending gives; a texture that an update makes partly transparent
// is blended again where it shows what is under it.
TEST_F(Render, OpaqueBatchesDrawAsBlendedOnes) {
    std::vector<std::uint8_t> opaque(8 * 8 * 4, 255);
    for (std::size_t i = 0; i < opaque.size(); i += 4) {
        opaque[i] = static_cast<std::uint8_t>(i * 37 % 256);
        opaque[i + 1] = static_cast<std::uint8_t>(i * 11 % 256);
    }
    const TextureId picture = s_renderer->Create(8, 8, opaque, TextureFilter::Linear);
    const std::uint8_t clearTexel[] = {0, 0, 0, 0};
    const TextureId seeThrough = s_renderer->Create(1, 1, clearTexel, TextureFilter::Linear);
    DrawList list;
    list.clearColor = {1, 0, 0, 1};
    list.quads.push_back(Rect({0, 0}, {40, 40}, {1, 1, 1, 1}, picture));
    list.quads.push_back(Rect({20, 20}, {64, 50}, {0.5f, 1, 0.25f, 1}, picture));
    DrawList spoiled = list;  // one quad off the screen that the batch must blend for
    spoiled.quads.push_back(Rect({-20, -20}, {-10, -10}, {1, 1, 1, 1}, seeThrough));
    const FramePixels unblended = DrawAndCapture(list);
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    const FramePixels blended = DrawAndCapture(spoiled);
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
    EXPECT_EQ(unblended.rgba, blended.rgba);
    ExpectNear(Pixel(unblended, 50, 60), {255, 0, 0}, "the clear colour beside the quads");
    DrawList alone;
    alone.clearColor = {1, 0, 0, 1};
    alone.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, seeThrough));
    ExpectNear(Pixel(DrawAndCapture(alone), 30, 30), {255, 0, 0}, "the clear colour through a clear texture");

    s_renderer->Update(picture, 0, 0, 1, 1, clearTexel);
    DrawList corner;
    corner.clearColor = {1, 0, 0, 1};
    corner.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, picture));
    ExpectNear(Pixel(DrawAndCapture(corner), 1, 1), {255, 0, 0}, "the clear colour through the cleared texel");
    for (TextureId id : {picture, seeThrough}) {
        s_renderer->Destroy(id);
    }
}

// A shade without holes draws as its quads alone, and a mask without shapes shows nothing: neither touches the
// stencil.
TEST_F(Render, AShadeWithoutHolesAndAMaskWithoutShapesLeaveTheStencilAlone) {
    DrawList list;
    list.clearColor = {1, 1, 1, 1};
    list.masks.push_back(StencilMask{{}, true});
    list.masks.push_back(StencilMask{{}, false});
    list.quads.push_back(Rect({0, 0}, {32, 64}, {1, 0, 0, 1}));
    Quad shade = Rect({-100, -100}, {200, 200}, {0, 0, 0, 0.5f});
    shade.stencil = 1;
    list.quads.push_back(shade);
    Quad hidden = Rect({8, 8}, {56, 56}, {0, 1, 0, 1});
    hidden.stencil = 2;
    list.quads.push_back(hidden);
    DrawList plain;
    plain.clearColor = list.clearColor;
    plain.quads = {list.quads[0], list.quads[1]};
    plain.quads[1].stencil = 0;

    Batcher batcher;
    batcher.Build(list, {64, 64});
    for (const DrawCommand& command : batcher.Commands()) {
        EXPECT_EQ(command.stencil, StencilPass::None);
    }
    FramePixels f = DrawAndCapture(list);
    EXPECT_EQ(f.rgba, DrawAndCapture(plain).rgba);
    ExpectNear(Pixel(f, 16, 32), {128, 0, 0}, "shaded red");
    ExpectNear(Pixel(f, 48, 32), {128, 128, 128}, "shaded white, no green");
}

TEST_F(Render, LinesHaveRoundCapsAndRunTheirColours) {
    LineTextures textures(*s_renderer);
    DrawList list;
    const glm::vec2 points[] = {{12, 20}, {52, 20}};
    LineStyle style;
    style.startWidth = style.endWidth = 10.0f;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 1};
    AppendLine(points, style, textures.Disc(), list);
    const glm::vec2 square[] = {{12, 48}, {52, 48}};
    style.roundCaps = false;
    style.startColor = style.endColor = {0, 1, 0, 1};
    AppendLine(square, style, textures.Disc(), list);
    FramePixels f = DrawAndCapture(list);
    ExpectNear(Pixel(f, 9, 20), {255, 0, 0}, "round start cap");
    ExpectNear(Pixel(f, 7, 15), {0, 0, 0}, "outside the round corner");
    ExpectNear(Pixel(f, 55, 20), {0, 0, 255}, "round end cap");
    ExpectNear(Pixel(f, 32, 20), {124, 0, 131}, "colour half way");  // the pixel centre is past the middle
    ExpectNear(Pixel(f, 32, 28), {0, 0, 0}, "beside the line");
    ExpectNear(Pixel(f, 8, 44), {0, 255, 0}, "square corner");
    EXPECT_EQ(list.quads.size(), 4u);  // a segment and two discs, then a segment
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 1);
}

TEST_F(Render, CaptureEncodesPngAndJpeg) {
    DrawList list;
    list.clearColor = {0, 1, 0, 1};
    FramePixels f = DrawAndCapture(list);
    std::string png = EncodePng(f);
    std::string jpeg = EncodeJpeg(f);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    EXPECT_TRUE(EncodePng(FramePixels{}).empty());
}

// Quads of two arrays, in turn: those that cover nothing drawn since their array's last batch join it, and the
// picture is the one drawn in list order.
TEST_F(Render, QuadsJoiningAnEarlierBatchLandAsDrawnInOrder) {
    // Textures of the two filters live in arrays of their own.
    auto plain = [](TextureFilter filter, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return s_renderer->Create(1, 1, Filled(1, r, g, b), filter);
    };
    const TextureId red = plain(TextureFilter::Nearest, 255, 0, 0);
    const TextureId green = plain(TextureFilter::Linear, 0, 255, 0);
    const TextureId blue = plain(TextureFilter::Nearest, 0, 0, 255);
    const TextureId white = plain(TextureFilter::Linear, 255, 255, 255);
    const TextureId yellow = plain(TextureFilter::Nearest, 255, 255, 0);
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {20, 10}, {1, 1, 1, 1}, red));
    list.quads.push_back(Rect({10, 0}, {30, 10}, {1, 1, 1, 1}, green));   // over the red
    list.quads.push_back(Rect({40, 0}, {50, 10}, {1, 1, 1, 1}, blue));    // apart: joins the red's batch
    list.quads.push_back(Rect({45, 0}, {60, 10}, {1, 1, 1, 1}, white));   // over the blue
    list.quads.push_back(Rect({25, 0}, {35, 10}, {1, 1, 1, 1}, yellow));  // over the green: a batch of its own
    FramePixels f = DrawAndCapture(list);
    EXPECT_EQ(s_renderer->LastStats().drawCalls, 3);
    ExpectNear(Pixel(f, 5, 5), {255, 0, 0}, "red");
    ExpectNear(Pixel(f, 15, 5), {0, 255, 0}, "green over red");
    ExpectNear(Pixel(f, 42, 5), {0, 0, 255}, "blue");
    ExpectNear(Pixel(f, 47, 5), {255, 255, 255}, "white over blue");
    ExpectNear(Pixel(f, 20, 5), {0, 255, 0}, "green");
    ExpectNear(Pixel(f, 27, 5), {255, 255, 0}, "yellow over green");
    for (TextureId id : {red, green, blue, white, yellow}) {
        s_renderer->Destroy(id);
    }
}

// Headless hosts never swap: a frame that left its work queued in the driver would pile up there, frame
// after frame, until the process ran out of memory.
TEST_F(Render, FramesThatAreNeverShownDoNotPileUpInTheDriver) {
    DrawList list;
    list.clearColor = {0, 0, 0, 1};
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 8);
        list.quads.push_back(Rect({x, 0}, {x + 56, 64}, {1, 1, 1, 0.01f}));
    }
    auto heldAfter = [&](int frames) {
        DrawAndCapture(list);
        const long before = LiveHeapKb();
        for (int frame = 0; frame < frames; ++frame) {
            s_renderer->Draw(list);
        }
        return LiveHeapKb() - before;
    };
    const long few = heldAfter(20);
    const long many = heldAfter(200);
    EXPECT_LT(many - few, 2 * 1024) << "kB more held after 200 frames than after 20";
    DrawAndCapture(list);
}

// Filling arrays never copies one: a new array is made beside a full one, so the most memory held on the way is
// about what the pictures end up holding, where growing an array held the old and the grown one at once.
TEST_F(Render, ArraysFillWithoutEverHoldingACopy) {
    constexpr int kSide = 1024;
    constexpr long kPictureKb = kSide * kSide * 4 / 1024;
    constexpr int kPictures = 12;
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    DrawAndCapture(list);
    const long before = LiveHeapKb();
    ResetPeakKb();
    const long residentBefore = PeakKb();
    std::vector<TextureId> ids;
    for (int i = 0; i < kPictures; ++i) {
        ids.push_back(s_renderer->Create(kSide, kSide, pixels, TextureFilter::Linear));
        ASSERT_NE(ids.back(), 0u);
    }
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, ids.back()));
    DrawAndCapture(list);
    const long held = LiveHeapKb() - before;
    const long peak = PeakKb() - residentBefore;
    for (TextureId id : ids) {
        s_renderer->Destroy(id);
    }
    EXPECT_LT(held, kPictures * kPictureKb * 3 / 2) << "kB held for " << kPictures << " pictures of " << kPictureKb;
    EXPECT_LT(peak, held + 3 * kPictureKb) << "kB most held on the way to " << held << " kB";
}

// A picture wider than the largest shared layer (a room's 2600 x 1440 background) is held at its own size, drawn
// whole, and given back with its texture.
TEST_F(Render, APictureLargerThanTheSharedLayersHoldsOnlyItsOwnPixels) {
    constexpr int kWidth = 2600;
    constexpr int kHeight = 1440;
    constexpr long kPictureKb = static_cast<long>(kWidth) * kHeight * 4 / 1024;
    // Left half red, right half green, the bottom eighth blue.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 255);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            const bool bottom = y >= kHeight * 7 / 8;
            p[0] = !bottom && x < kWidth / 2 ? 255 : 0;
            p[1] = !bottom && x >= kWidth / 2 ? 255 : 0;
            p[2] = bottom ? 255 : 0;
        }
    }
    DrawList list;
    list.quads.push_back(Rect({0, 0}, {64, 64}, {1, 1, 1, 1}));
    DrawAndCapture(list);
    const long before = LiveHeapKb();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TextureId picture = s_renderer->Create(kWidth, kHeight, pixels, TextureFilter::Nearest);
        ASSERT_NE(picture, 0u);
        list.quads.back() = Rect({0, 0}, {64, 64}, {1, 1, 1, 1}, picture);
        FramePixels f = DrawAndCapture(list);
        ExpectNear(Pixel(f, 2, 2), {255, 0, 0}, "left");
        ExpectNear(Pixel(f, 61, 2), {0, 255, 0}, "right edge");
        ExpectNear(Pixel(f, 2, 62), {0, 0, 255}, "bottom");
        // A 4096-pixel array of two layers would be nine pictures' worth.
        EXPECT_LT(LiveHeapKb() - before, 3 * kPictureKb) << "kB held for a picture of " << kPictureKb << " kB";
        s_renderer->Destroy(picture);
    }
    list.quads.back() = Rect({0, 0}, {64, 64}, {1, 1, 1, 1});
    DrawAndCapture(list);
    // About a picture's worth stays behind after the uploads, the same after two as after one: a second would be
    // a picture whose array was not given back.
    EXPECT_LT(LiveHeapKb() - before, kPictureKb * 3 / 2) << "kB still held once both are gone";
}

// Textures below 100 are layers of one array, the others of a second.
struct TwoArrays final : TextureResolver {
    TextureLocation Locate(TextureId id) const override {
        return {id < 100 ? 1u : 2u, static_cast<std::uint16_t>(id), {0.5f, 0.25f}};
    }
};

TEST(Batching, QuadsOfOneArrayShareADrawCallWhateverTheirBlendOrClip) {
    DrawList list;
    for (int i = 0; i < 300; ++i) {
        Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, static_cast<TextureId>(1 + i % 6));
        q.blend = i % 3 == 0 ? BlendMode::Additive : BlendMode::Alpha;
        q.clip = static_cast<std::uint16_t>(i % 2);
        list.quads.push_back(q);
    }
    list.quads.push_back(Rect({0, 0}, {10, 10}, {1, 0, 0, 1}));  // untextured joins any batch
    list.clips.push_back({{0, 0}, {5, 5}, true});
    TwoArrays arrays;
    Batcher batcher;
    batcher.Build(list, {100, 100}, &arrays);
    EXPECT_EQ(batcher.Stats().drawCalls, 1);
    EXPECT_EQ(batcher.Stats().quads, 301);
    // Layers and the part of the layer a texture covers go into the vertices.
    const BatchVertex& v = batcher.Vertices()[2 * 4 + 2];
    EXPECT_EQ(v.layer, 3);
    EXPECT_FLOAT_EQ(v.u, 0.5f);
    EXPECT_FLOAT_EQ(v.v, 0.25f);

    // A quad of the other array splits the batch; a mask adds its stencil write and a batch of its own (an edge on
    // a pixel centre keeps it from the scissor).
    list.quads[100].texture = 150;
    list.masks.push_back(StencilMask{{Rect({0, 0}, {1.5f, 1}, {1, 1, 1, 1})}, false});
    list.quads[200].stencil = 1;
    batcher.Build(list, {100, 100}, &arrays);
    EXPECT_EQ(batcher.Stats().drawCalls, 6);  // before, other array, after, stencil write, masked, after
    // Without a resolver every texture is its own.
    batcher.Build(list, {100, 100});
    EXPECT_GT(batcher.Stats().drawCalls, 250);
}

// Texture ids 1, 101 and 201 are of arrays 1, 2 and 3.
struct ThreeArrays final : TextureResolver {
    TextureLocation Locate(TextureId id) const override { return {id / 100 + 1, 0, {1, 1}}; }
};

TEST(Batching, AQuadJoinsAnEarlierBatchOfItsArrayWhenItCoversNothingDrawnSince) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> quads;  // array, left edge (quads 10 wide, 10 high)
        std::vector<std::vector<int>> batches;     // per draw call: the quads, by their place in the list
    };
    const Case cases[] = {
        {"icons and frames side by side", {{1, 0}, {2, 20}, {1, 40}, {2, 60}, {1, 80}}, {{0, 2, 4}, {1, 3}}},
        {"covering what came between", {{1, 0}, {2, 5}, {1, 8}}, {{0}, {1}, {2}}},
        {"touching counts as covering", {{1, 0}, {2, 10}, {1, 20}}, {{0}, {1}, {2}}},
        {"past two other arrays", {{1, 0}, {2, 20}, {3, 40}, {1, 60}}, {{0, 3}, {1}, {2}}},
        {"covering a batch further back", {{1, 0}, {2, 20}, {3, 40}, {1, 20}}, {{0}, {1}, {2}, {3}}},
        // A row of buttons: a frame, its icon over it, its text over the icon.
        {"buttons: frames, icons and texts each in one",
         {{1, 0}, {2, 0}, {1, 0}, {1, 20}, {2, 20}, {1, 20}, {1, 40}, {2, 40}, {1, 40}},
         {{0, 3, 6}, {1, 4, 7}, {2, 5, 8}}},
        {"back no further than what it covers",
         {{1, 0}, {2, 0}, {1, 0}, {1, 20}, {2, 20}, {1, 5}},
         {{0, 3}, {1, 4}, {2, 5}}},
    };
    ThreeArrays arrays;
    Batcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        for (auto [array, x] : c.quads) {
            Quad q = Rect({x, 0}, {x + 10, 10}, {1, 1, 1, 1}, static_cast<TextureId>(array * 100 - 99));
            q.uvs[0] = {static_cast<float>(list.quads.size()), 0};  // tells the quads apart in the vertices
            list.quads.push_back(q);
        }
        batcher.Build(list, {100, 100}, &arrays);
        ASSERT_EQ(batcher.Commands().size(), c.batches.size());
        for (std::size_t b = 0; b < c.batches.size(); ++b) {
            const DrawCommand& command = batcher.Commands()[b];
            ASSERT_EQ(command.quadCount, c.batches[b].size()) << "batch " << b;
            for (std::size_t i = 0; i < c.batches[b].size(); ++i) {
                EXPECT_FLOAT_EQ(batcher.Vertices()[(command.firstQuad + i) * 4].u, c.batches[b][i]) << b;
            }
        }
    }
}

TEST(Batching, ClipRectanglesCutAxisAlignedQuadsOnTheCpu) {
    DrawList list;
    list.clips.push_back({{5, 0}, {100, 5}, true});
    Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1);
    q.clip = 1;
    list.quads.push_back(q);
    Quad outside = Rect({0, 20}, {10, 30}, {1, 1, 1, 1}, 1);
    outside.clip = 1;
    list.quads.push_back(outside);
    Batcher batcher;
    batcher.Build(list, {100, 100});
    ASSERT_EQ(batcher.Stats().quads, 1);  // the one outside is dropped
    const auto& v = batcher.Vertices();
    EXPECT_FLOAT_EQ(v[0].x, 5.0f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].y, 5.0f);
    EXPECT_FLOAT_EQ(v[2].v, 0.5f);
    EXPECT_FALSE(batcher.Commands()[0].perPixel);

    // A rotated quad keeps its shape and is clipped per pixel.
    Quad turned = q;
    turned.corners[0] = {5, 0};
    turned.corners[1] = {10, 5};
    turned.corners[2] = {5, 10};
    turned.corners[3] = {0, 5};
    list.quads = {turned};
    batcher.Build(list, {100, 100});
    EXPECT_TRUE(batcher.Commands()[0].perPixel);
    EXPECT_FLOAT_EQ(batcher.Vertices()[0].x, 5.0f);
}

TEST(Batching, ManyMasksWrapTheStencilValuesWithAClear) {
    DrawList list;
    for (int i = 0; i < 200; ++i) {
        // Each mask its own shape, so none shares a stencil write, with an edge on a pixel centre, so none takes the
        // scissor.
        const float x = static_cast<float>(i);
        list.masks.push_back(StencilMask{{Rect({x, 0}, {x + 1.5f, 1}, {1, 1, 1, 1})}, false});
        Quad q = Rect({0, 0}, {1, 1}, {1, 1, 1, 1});
        q.stencil = static_cast<std::uint16_t>(i + 1);
        list.quads.push_back(q);
    }
    Batcher batcher;
    batcher.Build(list, {10, 10});
    int clears = 0;
    for (const auto& c : batcher.Commands()) {
        clears += c.clearStencil ? 1 : 0;
        EXPECT_LE(c.stencilRef, 0x7F);
        EXPECT_GT(c.stencilRef, 0);
    }
    EXPECT_EQ(clears, 1);
}

// A quad that adds no colour and takes none away is left out; the faintest one that does is drawn.
TEST(Batching, QuadsThatLeaveEveryPixelAsItWasAreLeftOut) {
    struct Case {
        const char* what;
        glm::vec4 color;
        std::uint32_t tint;
        BlendMode blend;
        bool drawn;
    };
    const Case cases[] = {
        {"faded out", {1, 1, 1, 0}, kWhiteRgba, BlendMode::Alpha, false},
        {"faded out, additive", {1, 1, 1, 0}, kWhiteRgba, BlendMode::Additive, false},
        {"corners faded out", {1, 1, 1, 1}, PackRgba({1, 1, 1, 0}), BlendMode::Alpha, false},
        {"nearly faded out", {1, 1, 1, 1.0f / 255}, kWhiteRgba, BlendMode::Alpha, true},
        {"black, opaque", {0, 0, 0, 1}, kWhiteRgba, BlendMode::Alpha, true},
        {"black, additive (adds nothing)", {0, 0, 0, 1}, kWhiteRgba, BlendMode::Additive, false},
        {"dark red, additive", {0.01f, 0, 0, 1}, kWhiteRgba, BlendMode::Additive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        Quad q = Rect({0, 0}, {10, 10}, c.color, 1);
        std::fill(std::begin(q.cornerTint), std::end(q.cornerTint), c.tint);
        q.blend = c.blend;
        list.quads.push_back(q);
        Batcher batcher;
        batcher.Build(list, {100, 100});
        EXPECT_EQ(batcher.Stats().quads, c.drawn ? 1 : 0);
    }
}

// Each batch takes the cheapest build of the shader that draws all its quads.
TEST(Batching, EachBatchTakesTheCheapestShaderForAllItsQuads) {
    auto gradient = [] {
        Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1);
        q.cornerTint[2] = PackRgba({1, 0, 0, 1});
        return q;
    };
    auto turned = [] {
        Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1);
        q.corners[1] = {12, 3};
        q.clip = 1;
        return q;
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        FragmentShader shader;
    };
    const Case cases[] = {
        {"colours",
         {Rect({0, 0}, {10, 10}, {1, 0, 0, 1}), Rect({5, 5}, {20, 20}, {0, 1, 0, 0.5f})},
         FragmentShader::Colour},
        {"plain textures",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {20, 20}, {1, 1, 1, 1}, 1)},
         FragmentShader::Sampled},
        {"tinted textures",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {20, 20}, {0, 1, 0, 0.5f}, 1)},
         FragmentShader::Textured},
        {"faded textures",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {20, 20}, {1, 1, 1, 0.99f}, 1)},
         FragmentShader::Textured},
        {"a colour among textures",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {20, 20}, {1, 0, 0, 1})},
         FragmentShader::Full},
        {"a gradient", {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), gradient()}, FragmentShader::Full},
        {"a turned quad under a clip", {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), turned()}, FragmentShader::PerPixel},
    };
    Batcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.clips.push_back({{0, 0}, {8, 8}, true});
        list.quads = c.quads;
        batcher.Build(list, {100, 100});
        ASSERT_EQ(batcher.Commands().size(), 1u);
        EXPECT_EQ(ShaderFor(batcher.Commands()[0]), c.shader);
    }

    // A shade's holes take the full build; its shade, of one colour, the cheapest.
    DrawList shade;
    shade.masks.push_back(StencilMask{{Rect({2, 2}, {8, 8}, {1, 1, 1, 1}, 1)}, true});
    Quad dark = Rect({0, 0}, {100, 100}, {0, 0, 0, 0.6f});
    dark.stencil = 1;
    shade.quads.push_back(dark);
    batcher.Build(shade, {100, 100});
    std::vector<FragmentShader> drawn;
    for (const DrawCommand& command : batcher.Commands()) {
        if (command.stencil != StencilPass::WriteShape) {
            drawn.push_back(ShaderFor(command));
        }
    }
    EXPECT_EQ(drawn, (std::vector<FragmentShader>{FragmentShader::Colour, FragmentShader::Full}));
}

// A batch is drawn without blending only when every quad of it leaves nothing under it showing.
TEST(Batching, OnlyBatchesOfWhollyCoveringQuadsGoWithoutBlending) {
    // Texture 1 is opaque, texture 2 is not.
    struct Textures final : TextureResolver {
        TextureLocation Locate(TextureId id) const override { return {1, 0, {1, 1}, {0, 0}, id == 1}; }
    } textures;
    auto outside = [] {
        Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1);
        q.uvs[2] = {1.5f, 1};
        return q;
    };
    auto additive = [] {
        Quad q = Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1);
        q.blend = BlendMode::Additive;
        return q;
    };
    auto fadedCorner = [] {
        Quad q = Rect({0, 0}, {10, 10}, {1, 0, 0, 1});
        q.cornerTint[2] = PackRgba({1, 1, 1, 0.5f});
        return q;
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        bool blended;
    };
    const Case cases[] = {
        {"an opaque texture, plain and tinted",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {20, 20}, {0.2f, 0.5f, 1, 1}, 1)},
         false},
        {"opaque colours", {Rect({0, 0}, {10, 10}, {1, 0, 0, 1}), Rect({5, 5}, {20, 20}, {0, 1, 0, 1}, 1)}, false},
        {"a texture that is not opaque",
         {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {9, 9}, {1, 1, 1, 1}, 2)},
         true},
        {"a faded quad", {Rect({0, 0}, {10, 10}, {1, 1, 1, 1}, 1), Rect({5, 5}, {9, 9}, {1, 1, 1, 0.99f}, 1)}, true},
        {"a corner faded", {fadedCorner()}, true},
        {"an additive quad", {additive()}, true},
        {"sampled past the texture's edge", {outside()}, true},
    };
    Batcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.quads = c.quads;
        batcher.Build(list, {100, 100}, &textures);
        ASSERT_EQ(batcher.Commands().size(), 1u);
        EXPECT_EQ((batcher.Commands()[0].flags & kVertexSeeThrough) != 0, c.blended);
    }
}

// Which masks go through the scissor: plain shapes (untextured, unclipped, not turned, opaque enough) that cover
// a rectangle, none reaching past it, with no edge of it near a pixel centre (where the rasteriser might round
// either way); any other mask takes the stencil.
TEST(Batching, MasksOfCellsCoveringARectangleTakeTheScissor) {
    auto cells = [](auto change) {
        StencilMask mask = TiledCells();
        change(mask);
        return mask;
    };
    struct Case {
        const char* what;
        StencilMask mask;
        bool scissored;
    };
    const Case cases[] = {
        {"tiled cells", cells([](StencilMask&) {}), true},
        {"a cell missing", cells([](StencilMask& m) { m.shapes.erase(m.shapes.begin() + 4); }), false},
        {"cells overlapping, as a board's do", cells([](StencilMask& m) {
             m.shapes[1].corners[0].x -= 3;
             m.shapes[1].corners[3].x -= 3;
         }),
         true},
        {"a cell sticking out", cells([](StencilMask& m) {
             m.shapes[5].corners[2].y += 2;
             m.shapes[5].corners[3].y += 2;
         }),
         false},
        {"an edge on pixel centres", cells([](StencilMask& m) {
             for (Quad& q : m.shapes) {
                 for (glm::vec2& c : q.corners) {
                     c.x = c.x < 8 ? 7.5f : c.x;
                 }
             }
         }),
         false},
        {"a textured cell", cells([](StencilMask& m) { m.shapes[2].texture = 1; }), false},
        {"a faint cell", cells([](StencilMask& m) { m.shapes[2].color.a = 0.4f; }), false},
        {"a clipped cell", cells([](StencilMask& m) { m.shapes[2].clip = 1; }), false},
        {"a turned cell", cells([](StencilMask& m) { m.shapes[2].corners[1].y += 2; }), false},
        {"a shade's holes", cells([](StencilMask& m) { m.inverted = true; }), false},
    };
    Batcher batcher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.clips.push_back({{0, 0}, {30, 30}, true});
        list.masks.push_back(c.mask);
        Quad q = Rect({0, 0}, {64, 64}, {1, 0, 0, 1});
        q.stencil = 1;
        list.quads.push_back(q);
        batcher.Build(list, {64, 64});
        const DrawCommand& drawn = batcher.Commands().back();
        EXPECT_EQ(drawn.scissored, c.scissored);
        EXPECT_EQ(drawn.stencil == StencilPass::None, c.scissored);
        if (c.scissored) {
            // Pixels whose centres lie in the cells: columns 7 to 52, rows 10 to 52.
            EXPECT_EQ(drawn.scissor, glm::ivec4(7, 10, 53, 53));
        }
    }
}

}  // namespace
}  // namespace lb
