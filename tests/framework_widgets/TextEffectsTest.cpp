/*
 * Checks the text effects that rework a label's laid-out glyph quads: FontGradient, UITextBend and
 * the shadow fades of ShadowExtend. QuadShaper replaces the real text shaper with quads of a fixed
 * size, so that each expected corner and colour can be worked out by hand. The gradient is checked
 * through the label's own layout, while the bend is mostly applied directly to a layout built in
 * the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framework/text/TextEffects.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// One white 20 by 40 quad per character, from x 0 rightwards, its bottom at y 0.
class QuadShaper final : public TextShaper {
  public:
    int shapes = 0;
    void Shape(std::string_view text, const TextStyle&, float, TextLayout& out) override {
        ++shapes;
        out.Clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            GlyphQuad q;
            const float x = 20.0f * static_cast<float>(i);
            // Corners run from the top left clockwise: 0 and 1 are the top edge, 2 and 3 the
            // bottom. The second character, for example, spans x 20 to 40.
            q.corners[0] = {x, 40}, q.corners[1] = {x + 20, 40}, q.corners[2] = {x + 20, 0}, q.corners[3] = {x, 0};
            q.uvs[0] = {0, 0}, q.uvs[1] = {1, 0}, q.uvs[2] = {1, 1}, q.uvs[3] = {0, 1};
            for (auto& c : q.colors) {
                c = glm::vec4(1.0f);
            }
            out.quads.push_back(q);
        }
    }
    glm::vec2 Measure(std::string_view text, const TextStyle&) override {
        return {20.0f * static_cast<float>(text.size()), 40.0f};
    }
};

class TextEffectsTest : public ::testing::Test {
  protected:
    TextEffectsTest() { TextShaper::Install(&shaper); }
    ~TextEffectsTest() override {
        // The labels go while the shaper is still installed; only then is it taken out.
        w.world.DestroyAll();
        TextShaper::Install(nullptr);
    }
    Label& Text(const std::string& text) {
        Object& o = w.world.CreateObject("Title");
        o.EnsureRect();
        o.SetSizeDelta({400, 40});
        auto& label = o.Add<Label>();
        label.SetText(text);
        // The bend test depends on this size: a radius of 20 is below 44, one of 1000 is not.
        label.SetFontSize(44);
        return label;
    }
    static ColorGradient Keys(std::vector<ColorGradient::Key> keys) { return {std::move(keys)}; }

    // Declared before the world, so it is destroyed after it and outlives the labels that use it.
    QuadShaper shaper;
    test::ScopedWorld w;
};

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

TEST_F(TextEffectsTest, GradientCutsEachCharacterIntoBands) {
    Label& label = Text("ab");
    auto& gradient = label.GetObject().Add<FontGradient>();
    gradient.gradientColor = Keys({{kWhite, 0.0f}, {kRed, 1.0f}});
    gradient.isMultiplyTextColor = false;
    gradient.Rebuild();
    const auto* q = &label.Layout().quads;
    ASSERT_EQ(q->size(), 2u);  // one band (two triangles) per character
    EXPECT_EQ((*q)[0].colors[0], kWhite);
    EXPECT_EQ((*q)[0].colors[1], kWhite);
    EXPECT_EQ((*q)[0].colors[2], kRed);
    EXPECT_EQ((*q)[0].colors[3], kRed);

    gradient.isVertical = false;
    gradient.Rebuild();
    // The layout is fetched anew after each Rebuild, so the checks don't rest on a pointer from
    // before it.
    q = &label.Layout().quads;
    EXPECT_EQ((*q)[1].colors[0], kWhite);  // left white, right red
    EXPECT_EQ((*q)[1].colors[3], kWhite);
    EXPECT_EQ((*q)[1].colors[1], kRed);
    EXPECT_EQ((*q)[1].colors[2], kRed);
    EXPECT_EQ((*q)[1].corners[0], glm::vec2(20, 40));

    // Multiplying goes through 8 bits: white on white is 254.
    gradient.isVertical = true;
    gradient.isMultiplyTextColor = true;
    gradient.Rebuild();
    EXPECT_FLOAT_EQ(label.Layout().quads[0].colors[0].r, 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(label.Layout().quads[0].colors[2].g, 0.0f);

    // A middle key adds a band; the cut lies at its fraction of what is left (0.5, then 0.75 of the rest).
    gradient.isMultiplyTextColor = false;
    gradient.gradientColor = Keys({{kWhite, 0.0f}, {kRed, 0.5f}, {kRed, 0.75f}, {kWhite, 1.0f}});
    gradient.Rebuild();
    q = &label.Layout().quads;
    // Four keys give three bands, and two characters make six quads. The first cut halves the
    // height of 40 and leaves 20; the second takes 0.75 of that, 15, and leaves 5; the last band
    // ends at 0.
    ASSERT_EQ(q->size(), 6u);
    EXPECT_FLOAT_EQ((*q)[0].corners[3].y, 20.0f);
    EXPECT_FLOAT_EQ((*q)[1].corners[3].y, 5.0f);
    EXPECT_FLOAT_EQ((*q)[2].corners[3].y, 0.0f);

    gradient.gradientColor = Keys({{kRed, 0.0f}});
    gradient.Rebuild();
    EXPECT_TRUE(label.Layout().quads.empty());  // one key draws nothing

    gradient.SetEnabled(false);
    // Switching the effect off brings back the two plain quads.
    EXPECT_EQ(label.Layout().quads.size(), 2u);
}

TEST_F(TextEffectsTest, BendPutsCharactersOnAnArc) {
    Label& label = Text("a");
    auto& bend = label.GetObject().Add<UITextBend>();
    bend.SetBendOffsetY(-5);
    bend.SetBendRadius(1000);
    // The offset is part of the radius read back: 1000 - 5 = 995.
    EXPECT_FLOAT_EQ(bend.BendRadius(), 995.0f);
    bend.SetBendRadius(0);  // ignored
    EXPECT_FLOAT_EQ(bend.BendRadius(), 995.0f);

    // A character centred on the origin stays upright and moves by the offset only.
    label.SetText("a");
    const std::vector<GlyphQuad> straight = [&] {
        TextLayout l;
        shaper.Shape("a", {}, 1, l);
        for (auto& q : l.quads) {
            for (auto& p : q.corners) {
                // The quad is 20 wide, so moving it 10 to the left centres it on x 0, where the
                // bend turns nothing.
                p.x -= 10;
            }
        }
        return l.quads;
    }();
    TextLayout layout;
    layout.quads = straight;
    bend.ModifyMesh(layout);
    EXPECT_NEAR(layout.quads[0].corners[0].x, -10.0f, 1e-3f);
    // The top edge goes from 40 to 45: an offset of -5 raises the character by 5.
    EXPECT_NEAR(layout.quads[0].corners[0].y, 45.0f, 1e-3f);

    // A quarter of the way round, the character is turned by -90 degrees.
    const float r = bend.BendRadius();
    layout.quads = straight;
    for (auto& p : layout.quads[0].corners) {
        // A distance along the line becomes the same length of arc, so r * pi / 2 is a quarter of
        // the circle whatever the radius.
        p.x += r * std::numbers::pi_v<float> / 2.0f;
    }
    bend.ModifyMesh(layout);
    const GlyphQuad& turned = layout.quads[0];
    const glm::vec2 up = turned.corners[0] - turned.corners[3];  // was straight up
    EXPECT_NEAR(up.x, 40.0f, 1e-2f);
    EXPECT_NEAR(up.y, 0.0f, 1e-2f);
    // The middle lies 20 above the character's foot and the offset adds 5, so it ends up 995 + 25
    // = 1020 from the centre.
    EXPECT_NEAR((turned.corners[0].x + turned.corners[2].x) / 2.0f, r + 25.0f,
                1e-1f);  // its middle, 25 above the pivot, now points right

    // A radius below the font size switches the bend off.
    bend.SetBendRadius(20);
    // 20 is below the font size of 44, so the radius counts as 0 and only the offset of -5 is
    // left.
    EXPECT_FLOAT_EQ(bend.BendRadius(), -5.0f);
    layout.quads = straight;
    bend.ModifyMesh(layout);
    EXPECT_EQ(layout.quads[0].corners[0], straight[0].corners[0]);
}

TEST_F(TextEffectsTest, ShadowFadesKeepTheColour) {
    Label& label = Text("a");
    label.EditStyle([](TextStyle& s) { s.shadow.color = {0.1f, 0.2f, 0.3f, 1.0f}; });
    ShadowExtend::SetOpacity(label, ShadowKind::Shadow, 0.4f);
    EXPECT_EQ(label.Style().shadow.color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(ShadowExtend::GetOpacity(label, ShadowKind::Outline), 1.0f);
    ShadowExtend::DOShadowFade(label, ShadowKind::Shadow, 0.0f, 0.5f);
    // 40 ticks are about 0.67 s, enough for the 0.5 s fade to finish.
    for (int i = 0; i < 40; ++i) {
        w.world.Tick(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(ShadowExtend::GetOpacity(label, ShadowKind::Shadow), 0.0f);
}

}  // namespace
}  // namespace lb
