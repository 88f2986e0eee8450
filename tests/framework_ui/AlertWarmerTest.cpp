#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Label.h"
#include "framework/ui/AlertWarmer.h"
#include "framework/ui/VTAlertBase.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

// Keeps what each layout was asked for.
class RecordingShaper final : public TextShaper {
  public:
    struct Call {
        std::string text;
        glm::vec2 box;
        float size;
        float pixels;
    };
    std::vector<Call> calls;
    void Shape(std::string_view text, const TextStyle& style, float pixelsPerUnit, TextLayout& out) override {
        calls.push_back({std::string(text), style.box, style.size, pixelsPerUnit});
        out.Clear();
        out.fontSize = style.size;
    }
    glm::vec2 Measure(std::string_view text, const TextStyle& style) override {
        return {static_cast<float>(text.size()) * style.size, style.size};
    }
};

class AlertWarmerTest : public test::UiFixture {
  protected:
    // A popup with a title and, in a scaled panel, a line and a hidden note.
    static VTAlertBase* MakePopup(World& world) {
        Object& root = world.CreateObject("Popup");
        root.AddChild(VTAlertBase::kShadowLayer).Add<VTImage>();
        Object& container = test::UiFixture::Box(root, VTAlertBase::kContainer, {800, 600});
        Text(container, "Title", {400, 80}, "Settings");
        Object& panel = container.AddChild("Panel");
        panel.EnsureRect();
        panel.SetSizeDelta({600, 300});
        panel.SetLocalScale2D(glm::vec2(1.5f));
        Text(panel, "Line", {500, 60}, "Music");
        Text(panel, "Note", {500, 60}, "Hidden").SetActive(false);
        auto& alert = root.Add<VTAlertBase>();
        alert.Init();
        return &alert;
    }
    static Object& Text(Object& parent, const char* name, glm::vec2 size, const char* text) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        Label& label = o.Add<Label>();
        label.SetText(text);
        label.SetFontSize(40);
        return o;
    }
    std::size_t Popups() {
        std::vector<VTAlertBase*> alerts;
        w.world.FindComponents<VTAlertBase>(alerts);
        return alerts.size();
    }
    void DrawFrames(int n) {
        DrawList list;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            w.world.Draw(list);
        }
    }
};

// The texts are laid out ahead one a frame, exactly as the popup's opening will lay them out, and the popup built to
// read them is gone before anything is drawn.
TEST_F(AlertWarmerTest, LaysOutAheadWhatTheOpeningLaysOut) {
    struct Case {
        glm::vec2 screen;
        float layerScale;
    };
    for (const Case& c : {Case{{1920, 1080}, 1.0f}, Case{{1440, 1080}, 1.25f}}) {
        RecordingShaper shaper;
        TextShaper::Install(&shaper);
        w.world.Screen().SetScreenSize(c.screen);
        Object& layer = ui.AddChild("Layer");
        layer.EnsureRect();
        layer.SetLocalScale2D(glm::vec2(c.layerScale));
        auto& node = layer.Add<VTNode>();
        auto& warmer = layer.Add<AlertWarmer>();
        warmer.Warm(Handle<Object>(&layer), MakePopup);
        Frames(1);
        EXPECT_EQ(Popups(), 0u) << "the popup read is ended within its frame";
        for (int i = 0; i < 5 && !warmer.IsDone(); ++i) {
            const std::size_t before = shaper.calls.size();
            DrawFrames(1);
            EXPECT_LE(shaper.calls.size(), before + 1) << "one text a frame";
        }
        EXPECT_TRUE(warmer.IsDone());
        const std::vector<RecordingShaper::Call> ahead = shaper.calls;
        ASSERT_EQ(ahead.size(), 2u) << "the title and the line; the hidden note is not shown";

        shaper.calls.clear();
        VTAlertBase* alert = MakePopup(w.world);
        alert->ShowInNode(&node);
        DrawFrames(30);
        // The show's grow reaches the resting size through its own products: the same to a rounding.
        ASSERT_EQ(shaper.calls.size(), ahead.size()) << c.screen.x;
        for (std::size_t i = 0; i < ahead.size(); ++i) {
            EXPECT_EQ(shaper.calls[i].text, ahead[i].text);
            EXPECT_EQ(shaper.calls[i].box, ahead[i].box) << ahead[i].text;
            EXPECT_EQ(shaper.calls[i].size, ahead[i].size) << ahead[i].text;
            EXPECT_FLOAT_EQ(shaper.calls[i].pixels, ahead[i].pixels) << ahead[i].text << " " << c.screen.x;
        }
        alert->GetObject().Destroy();
        layer.Destroy();
        Frames(1);
        TextShaper::Install(nullptr);
    }
}

// A text laid out ahead where a hidden label stands, in a scaled node, is laid out as that label's draw lays
// it out once it shows it: the same box, size and pixels per unit, so its glyphs are the ones drawn.
TEST_F(AlertWarmerTest, ALabelsTextLaidOutNowMatchesItsDrawWhereItStands) {
    RecordingShaper shaper;
    TextShaper::Install(&shaper);
    Object& layer = ui.AddChild("Layer");
    layer.EnsureRect();
    layer.SetLocalScale2D(glm::vec2(0.8f));
    Object& text = Text(layer, "Count", {300, 60}, "100|100");
    text.SetActive(false);
    AlertWarmer::LayOutNow(*text.Get<Label>(), "42|100");
    ASSERT_EQ(shaper.calls.size(), 1u);
    const RecordingShaper::Call ahead = shaper.calls[0];
    EXPECT_EQ(ahead.text, "42|100");
    EXPECT_EQ(text.Get<Label>()->Text(), "100|100") << "the label keeps its own text";

    shaper.calls.clear();
    text.Get<Label>()->SetText("42|100");
    text.SetActive(true);
    DrawFrames(1);
    ASSERT_EQ(shaper.calls.size(), 1u);
    EXPECT_EQ(shaper.calls[0].box, ahead.box);
    EXPECT_EQ(shaper.calls[0].size, ahead.size);
    EXPECT_FLOAT_EQ(shaper.calls[0].pixels, ahead.pixels);
    layer.Destroy();
    Frames(1);
    TextShaper::Install(nullptr);
}

}  // namespace
}  // namespace lb
