#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteImage.h"
#include "gallery/LayoutCheck.h"
#include "gallery/ScreenNames.h"

namespace lb::dev {
namespace {

// Squares of the style's size, one a byte, on one line centred in the box; best fit takes the largest size
// whose line fits the box's width; lines that do not fit the box's height are cut.
class SquareShaper final : public TextShaper {
  public:
    void Shape(std::string_view text, const TextStyle& style, float, TextLayout& out) override {
        out.Clear();
        float size = style.size;
        const float n = static_cast<float>(text.size());
        if (style.bestFit && style.box.x > 0.0f) {
            size = std::clamp(style.box.x / n, style.bestFitMin, style.bestFitMax);
        }
        out.fontSize = size;
        out.size = {n * size, size};
        out.offset = -out.size * 0.5f;
        out.lineCount = 1;
        out.truncated = style.box.y > 0.0f && size > style.box.y && style.vertical == VerticalWrap::Truncate;
        out.plain.assign(text.begin(), text.end());
        GlyphQuad q;  // one quad over the whole line
        q.corners[0] = {out.offset.x, out.offset.y + out.size.y};
        q.corners[1] = out.offset + out.size;
        q.corners[2] = {out.offset.x + out.size.x, out.offset.y};
        q.corners[3] = out.offset;
        out.quads.push_back(q);
    }
    glm::vec2 Measure(std::string_view text, const TextStyle& style) override {
        return {static_cast<float>(text.size()) * style.size, style.size};
    }
};

struct Scene {
    SquareShaper shaper;
    World world;
    Object& ui = world.CreateObject("ui");
    Scene() {
        TextShaper::Install(&shaper);
        world.Screen().SetScreenSize({1920, 1080});
        ui.Add<Canvas>();
    }
    ~Scene() { TextShaper::Install(nullptr); }

    Object& Box(Object& parent, const char* name, const char* sprite, glm::vec2 size, glm::vec2 at = {}) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        auto& image = o.Add<SpriteImage>();
        auto frame = std::make_shared<SpriteFrame>();
        frame->name = sprite;
        image.SetSprite(frame);
        image.SetType(ImageType::Sliced);
        return o;
    }
    Label& Text(Object& parent, const char* text, glm::vec2 box, float size) {
        Object& o = parent.AddChild("Title");
        o.EnsureRect();
        o.SetSizeDelta(box);
        auto& label = o.Add<Label>();
        label.SetText(text);
        label.EditStyle([&](TextStyle& s) {
            s.size = size;
            s.horizontal = HorizontalWrap::Overflow;
        });
        return label;
    }
    std::vector<LayoutFinding> Check() {
        DrawList list;
        world.Draw(list);
        return CheckLayout(world, 1080.0f);
    }
};

// Nothing found when `where` is empty; else one finding, on that object, holding those words.
void ExpectOneFinding(const std::vector<LayoutFinding>& findings, const char* where, const char* words) {
    if (*where == '\0') {
        EXPECT_TRUE(findings.empty()) << findings.front().where << ": " << findings.front().what;
        return;
    }
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].where, where);
    EXPECT_NE(findings[0].what.find(words), std::string::npos) << findings[0].what;
}

// What each label on a button is found to be, with the words a finding must hold.
TEST(LayoutCheck, FindsTextsThatDoNotFitTheirBoxOrButton) {
    struct Case {
        const char* name;
        const char* text;
        glm::vec2 box;
        float size;
        bool bestFit;
        float bestFitMin;
        const char* finding;  // empty: nothing found
    } cases[] = {
        {"fits", "Play", {300, 60}, 40, false, 0, ""},
        {"too wide for its box and button", "Nutzungsbedingungen", {300, 60}, 40, false, 0, "wide in a box"},
        {"cut off", "Play", {300, 30}, 40, false, 0, "cut off"},
        {"shrunk within the floor", "Continue", {300, 60}, 40, true, 30, ""},
        {"shrunk below the floor", "A very long button word", {300, 60}, 40, true, 10, "below 24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Object& button = scene.Box(scene.ui, "Button", "Kit-Button-Green", {360, 120});
        Label& label = scene.Text(button, c.text, c.box, c.size);
        label.EditStyle([&](TextStyle& s) {
            s.bestFit = c.bestFit;
            s.bestFitMin = c.bestFitMin;
            s.bestFitMax = c.size;
        });
        const auto findings = scene.Check();
        if (*c.finding == '\0') {
            EXPECT_TRUE(findings.empty()) << findings.front().what;
            continue;
        }
        ASSERT_FALSE(findings.empty());
        EXPECT_NE(findings.front().what.find(c.finding), std::string::npos) << findings.front().what;
        EXPECT_EQ(findings.front().where, "ui/Button/Title");
    }
}

TEST(LayoutCheck, ATextInAWideBoxStillKeepsInsideItsButton) {
    Scene scene;
    Object& button = scene.Box(scene.ui, "Button", "Kit-Button-Blue", {200, 100});
    scene.Text(button, "Terms of use", {600, 60}, 40);  // 480 wide: fits its box, not the button
    const auto findings = scene.Check();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].what.find("sticks out of Button"), std::string::npos) << findings[0].what;
}

TEST(LayoutCheck, ARowThatRunsPastItsPanelIsFoundButNotInAScrolledList) {
    for (bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled);
        Scene scene;
        Object& panel = scene.Box(scene.ui, "Goals", "Kit-Panel-Inset", {400, 200});
        Object& holder = panel.AddChild("Holder");
        holder.EnsureRect();
        holder.Stretch();
        if (scrolled) {
            holder.Add<RectClip>();
        }
        Object& row = holder.AddChild("Row");
        row.EnsureRect();
        row.Stretch();
        row.Add<HorizontalLayout>();
        for (const char* name : {"Goal1", "Goal2", "Goal3"}) {
            scene.Box(row, name, "Goal-Icon", {180, 180}).Get<SpriteImage>()->SetType(ImageType::Simple);
        }
        row.Get<HorizontalLayout>()->Rebuild();
        const auto findings = scene.Check();
        if (scrolled) {
            EXPECT_TRUE(findings.empty());
            continue;
        }
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].where, "ui/Goals/Holder/Row/Goal3");
        EXPECT_NE(findings[0].what.find("crosses the edge of Goals"), std::string::npos) << findings[0].what;
    }
}

// A control keeps inside its panel in every area: below the panel's foot in a plain area, across its edge, or
// showing past it through a viewport that is too tall; a row scrolled out of its viewport is hidden on purpose.
TEST(LayoutCheck, AControlOutsideItsPanelIsFoundWhereverItStands) {
    struct Case {
        const char* name;
        bool clipped;
        float viewport;  // the holder's height (the panel is 200 high)
        float buttonY;   // the button's centre, from the panel's centre
        float buttonHeight;
        const char* where;  // empty: nothing found
        const char* finding;
    } cases[] = {
        {"inside", false, 200, 0, 60, "", ""},
        {"below the foot", false, 200, -190, 60, "ui/Tools/Holder/Button", "lies outside Tools by 120"},
        {"across the foot", false, 200, -100, 60, "ui/Tools/Holder/Button", "crosses the edge of Tools by 30"},
        {"scrolled out of its viewport", true, 200, -190, 60, "", ""},
        {"half scrolled out of its viewport", true, 200, -100, 60, "", ""},
        {"shown through a viewport past the foot", true, 500, -190, 60, "ui/Tools/Holder/Button", "lies outside Tools"},
        {"a badge taller than its plate, over its end", false, 200, -90, 240, "", ""},
        {"a badge taller than its plate, past its foot", false, 200, -300, 240, "ui/Tools/Holder/Button",
         "lies outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Object& panel = scene.Box(scene.ui, "Tools", "Tools-Panel", {400, 200});
        Object& holder = panel.AddChild("Holder");
        holder.EnsureRect();
        holder.SetAnchors({0, 1}, {1, 1});
        holder.SetPivot({0.5f, 1});
        holder.SetSizeDelta({0, c.viewport});
        if (c.clipped) {
            holder.Add<RectClip>();
        }
        Object& button =
            scene.Box(holder, "Button", "Tools-Button", {200, c.buttonHeight}, {0, c.buttonY - (100 - c.viewport / 2)});
        button.Add<Clickable>();
        ExpectOneFinding(scene.Check(), c.where, c.finding);
    }
}

// A button or a text that shows keeps on the screen (1920 wide here); the content of a scroll window lies past
// its edge on purpose, and a control wholly off the screen (a bar slid away) is not drawn where a player looks.
TEST(LayoutCheck, AControlOrATextAcrossTheScreensEdgeIsFound) {
    struct Case {
        const char* name;
        float x;            // the centre, from the screen's centre
        bool text;          // a text of 8 letters, 320 wide, in a box 1200 wide; else a button 300 wide
        bool scrolled;      // in a scroll window's content
        const char* where;  // empty: nothing found
        const char* finding;
    } cases[] = {
        {"a button inside", 700, false, false, "", ""},
        {"a button across the right edge", 900, false, false, "ui/Thing", "runs off the screen by 90"},
        {"a button across the left edge", -850, false, false, "ui/Thing", "runs off the screen by 40"},
        {"a button wholly off", 1300, false, false, "", ""},
        {"a button across the edge in a scroll window", 900, false, true, "", ""},
        {"a text across the edge", 900, true, false, "ui/Title", "\"Shop now\" runs off the screen by 100"},
        {"a text whose box crosses the edge but not its letters", 500, true, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        Object* parent = &scene.ui;
        if (c.scrolled) {
            Object& view = scene.ui.AddChild("View");
            view.EnsureRect();
            view.Stretch();
            view.Add<ScrollView>();
            parent = &view;
        }
        if (c.text) {
            scene.Text(*parent, "Shop now", {1200, 60}, 40).GetObject().SetAnchoredPosition({c.x, 0});
        } else {
            scene.Box(*parent, "Thing", "Kit-Button-Green", {300, 100}, {c.x, 0}).Add<Clickable>();
        }
        ExpectOneFinding(scene.Check(), c.where, c.finding);
    }
}

// The check counts the texts it looked at: an entry that shows none needs no other language.
TEST(LayoutCheck, CountsTheTextsItLooksAt) {
    Scene scene;
    int texts = 0;
    DrawList list;
    scene.world.Draw(list);
    EXPECT_TRUE(CheckLayout(scene.world, 1080.0f, &texts).empty());
    EXPECT_EQ(texts, 0);
    Object& button = scene.Box(scene.ui, "Button", "Kit-Button-Green", {360, 120});
    scene.Text(button, "Play", {300, 60}, 40);
    scene.Text(scene.ui, "Level 3", {300, 60}, 40);
    DrawList again;
    scene.world.Draw(again);
    EXPECT_TRUE(CheckLayout(scene.world, 1080.0f, &texts).empty());
    EXPECT_EQ(texts, 2);
}

// `gallery --once`: pictures whose names differ only in their numbers show one screen.
TEST(LayoutCheck, PicturesDifferingOnlyInTheirNumbersShowOneScreen) {
    EXPECT_EQ(ScreenOf("room_1_1_mixed"), ScreenOf("room_14_2_mixed"));
    EXPECT_EQ(ScreenOf("room_4_2_skin_1"), ScreenOf("room_4_2_skin_3"));
    EXPECT_NE(ScreenOf("room_1_1_mixed"), ScreenOf("room_1_1_as_found"));
    EXPECT_NE(ScreenOf("coin-shop"), ScreenOf("coin-shop-more"));
    EXPECT_EQ(ScreenOf("settings"), "settings");
}

}  // namespace
}  // namespace lb::dev
