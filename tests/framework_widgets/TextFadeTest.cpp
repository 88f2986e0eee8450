#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/render/TextureStore.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationExtensions.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

// Per character a shadow, an outline (each when the style has it) and a face, coloured as the text engine
// colours them; counts its layouts.
class LayeredShaper final : public TextShaper {
  public:
    int shapes = 0;
    void Shape(std::string_view text, const TextStyle& style, float, TextLayout& out) override {
        ++shapes;
        out.Clear();
        auto add = [&](GlyphLayer layer, glm::vec4 color, float x) {
            GlyphQuad q;
            q.corners[0] = {x, 40}, q.corners[1] = {x + 20, 40}, q.corners[2] = {x + 20, 0}, q.corners[3] = {x, 0};
            for (auto& c : q.colors) {
                c = color;
            }
            q.layer = layer;
            q.texture = 1;
            out.quads.push_back(q);
        };
        for (std::size_t i = 0; i < text.size(); ++i) {
            const float x = 20.0f * static_cast<float>(i);
            if (style.shadow.enabled) {
                add(GlyphLayer::Shadow, style.shadow.color, x);
            }
            if (style.outline.enabled) {
                add(GlyphLayer::Outline, style.outline.color, x);
            }
            add(GlyphLayer::Face, style.color, x);
        }
    }
    glm::vec2 Measure(std::string_view text, const TextStyle&) override {
        return {20.0f * static_cast<float>(text.size()), 40.0f};
    }
};

// What a drawn quad's alpha comes to: its corner's colour times the quad's.
float AlphaOf(const Quad& q) {
    return static_cast<float>(q.cornerTint[0] >> 24) / 255.0f * q.color.a;
}

struct Layers {
    float shadow = -1.0f, outline = -1.0f, face = -1.0f;
};

class TextFadeTest : public test::UiFixture {
  protected:
    TextFadeTest() { TextShaper::Install(&shaper); }
    ~TextFadeTest() override {
        w.world.DestroyAll();
        TextShaper::Install(nullptr);
    }
    template <class T>
    T& Titled(const char* text) {
        T* made = nullptr;
        if constexpr (std::is_same_v<T, VTLocalizedText>) {
            made = &VTLocalizedText::Create("Title", &ui);
        } else {
            made = &VTText::Create({}, "Title", &ui);
        }
        T& title = *made;
        title.GetObject().SetSizeDelta({400, 60});
        title.SetTextString(text);
        title.SetOutline({0.4f, 0.2f, 0.0f, 1.0f}, 3.0f);
        title.SetShadow({0.0f, 0.0f, 0.0f, 0.5f}, {0.0f, -4.0f});
        return title;
    }
    // The alpha each layer of the (one-character) text is drawn with.
    Layers Drawn() {
        DrawList list;
        w.world.Draw(list);
        Layers drawn;
        EXPECT_EQ(list.quads.size(), 3u);
        if (list.quads.size() == 3u) {
            drawn = {AlphaOf(list.quads[0]), AlphaOf(list.quads[1]), AlphaOf(list.quads[2])};
        }
        return drawn;
    }

    LayeredShaper shaper;
};

// A popup's title fading in is laid out once, not once a frame, and each frame draws it at the alpha the
// fade has reached: the letters, and (for a localised text) the outline and the shadow with them.
TEST_F(TextFadeTest, AFadeIsLaidOutOnceAndDrawnAtEachStep) {
    VTLocalizedText& title = Titled<VTLocalizedText>("7");
    title.SetOpacity(0.0f);
    DrawList list;
    w.world.Draw(list);
    EXPECT_TRUE(list.quads.empty()) << "an unseen text draws nothing";
    const int before = shaper.shapes;
    AnimationExtensions::DOTextFade(title, 1.0f, 0.2f);
    for (int frame = 0; frame < 6; ++frame) {
        w.Run(1.0f / 60.0f);
        const float a = title.Opacity();
        ASSERT_GT(a, 0.0f);
        ASSERT_LT(a, 1.0f);
        const Layers drawn = Drawn();
        EXPECT_NEAR(drawn.face, a, 0.01f) << "frame " << frame;
        EXPECT_NEAR(drawn.outline, a, 0.01f) << "frame " << frame;
        EXPECT_NEAR(drawn.shadow, 0.5f * a, 0.01f) << "frame " << frame;
    }
    w.Run(0.2f);
    EXPECT_FLOAT_EQ(title.Opacity(), 1.0f);
    const Layers rest = Drawn();
    EXPECT_NEAR(rest.face, 1.0f, 0.01f);
    EXPECT_NEAR(rest.outline, 1.0f, 0.01f);
    EXPECT_NEAR(rest.shadow, 0.5f, 0.01f);
    EXPECT_LE(shaper.shapes - before, 1) << "the fade laid the text out again";
}

// The opacity of a plain text is its letters' alone (the outline and shadow keep theirs); a colour set later
// sets it too, as the colour's alpha always did.
TEST_F(TextFadeTest, APlainTextsOpacityIsItsLettersAlphaAndItsColoursAlpha) {
    VTText& text = Titled<VTText>("7");
    Drawn();
    const int laid = shaper.shapes;
    text.SetOpacity(0.25f);
    Layers drawn = Drawn();
    EXPECT_NEAR(drawn.face, 0.25f, 0.01f);
    EXPECT_NEAR(drawn.outline, 1.0f, 0.01f);
    EXPECT_NEAR(drawn.shadow, 0.5f, 0.01f);
    EXPECT_EQ(shaper.shapes, laid);
    text.Text().SetTextColor({1.0f, 0.0f, 0.0f, 0.6f});
    EXPECT_FLOAT_EQ(text.Opacity(), 0.6f);
    EXPECT_NEAR(Drawn().face, 0.6f, 0.01f);
    text.SetOpacity(0.0f);
    DrawList list;
    w.world.Draw(list);
    EXPECT_EQ(list.quads.size(), 2u) << "the letters are not drawn at all, their outline and shadow are";
}

// Words in a colour of their own and the pictures among the letters fade with the text, as a faded-out
// text hides them too.
TEST_F(TextFadeTest, ColouredWordsFadeWithTheirText) {
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    std::string error;
    auto pango = PangoTextShaper::Create(store, options, &error);
    ASSERT_NE(pango, nullptr) << error;
    TextShaper::Install(pango.get());
    VTText& text = VTText::Create("Win <color=#ff8000>3</color> more", {}, &ui);
    text.GetObject().SetSizeDelta({600, 80});
    text.SetOpacity(0.5f);
    DrawList list;
    w.world.Draw(list);
    ASSERT_FALSE(list.quads.empty());
    for (const Quad& q : list.quads) {
        EXPECT_NEAR(AlphaOf(q), 0.5f, 0.01f);
    }
    text.SetOpacity(0.0f);
    list.Clear();
    w.world.Draw(list);
    EXPECT_TRUE(list.quads.empty());
    w.world.DestroyAll();
    TextShaper::Install(&shaper);
}

}  // namespace
}  // namespace lb
