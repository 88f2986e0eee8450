#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "support/BlockShaper.h"

namespace lb {
namespace {

struct Texts : ::testing::Test {
    test::BlockShaper shaper;
    World world;
    Object& ui = world.CreateObject("ui");
    Texts() {
        TextShaper::Install(&shaper);
        world.Screen().SetScreenSize({1920, 1080});
        ui.Add<Canvas>();
    }
    ~Texts() override { TextShaper::Install(nullptr); }
};

TEST_F(Texts, LabelLaysOutOnChangeAndDrawsAtItsBoxCentre) {
    Object& o = ui.AddChild("label");
    o.EnsureRect();
    o.SetSizeDelta({400, 100});
    o.SetAnchoredPosition({100, 0});
    auto& label = o.Add<Label>();
    label.SetText("ab");
    label.SetFontSize(10);
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_FLOAT_EQ(list.quads[1].corners[0].x, 960 + 100 + 10);
    EXPECT_FLOAT_EQ(list.quads[1].corners[0].y, 540 - 10);
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 1) << "an unchanged label is not laid out again";
    o.SetLocalScale({1.1f, 1.1f, 1});  // a small scale change keeps the glyphs
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 1);
    o.SetLocalScale({3, 3, 1});  // a big one rasterises them sharp again
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 2);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 3.0f);
    label.SetText("abc");
    EXPECT_EQ(label.Layout().quads.size(), 3u);
    EXPECT_FLOAT_EQ(label.PreferredSize().x, 30.0f);
}

// A popup growing from half its size: held at its rest, the text is laid out once, for the size it has there.
TEST_F(Texts, AHeldLabelKeepsItsRestingSizeOnScreenWhileTheHolderScales) {
    Object& holder = ui.AddChild("holder");
    holder.EnsureRect();
    Object& o = holder.AddChild("label");
    o.EnsureRect();
    o.SetSizeDelta({400, 100});
    auto& label = o.Add<Label>();
    label.SetText("ab");
    label.HoldSizeAt(Handle<Object>(&holder), 0.8f);
    DrawList list;
    for (float scale : {0.4f, 0.5f, 0.65f, 0.84f, 0.8f}) {
        holder.SetLocalScale({scale, scale, 1});
        world.Draw(list);
        ASSERT_EQ(list.quads.size(), 2u);
        EXPECT_NEAR(list.quads[1].corners[1].x - list.quads[1].corners[0].x, 40 * scale, 1e-3)
            << "drawn at the size of the moment";
    }
    EXPECT_EQ(shaper.shapes, 1);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 0.8f);
    label.SetText("abc");  // a new text is laid out at once, still for the resting size
    holder.SetLocalScale({0.5f, 0.5f, 1});
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 2);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 0.8f);
    label.ReleaseSize();  // let go, the size of the moment counts again
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 3);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 0.5f);
}

// A text whose node shrinks to nothing before it pops in again (a reward that bounces in, a bar that pops
// away): at zero scale it draws nothing and keeps its layout, instead of being laid out again for a size it
// never shows and once more when it is back. One never laid out is still laid out, so it is ready when shown.
TEST_F(Texts, ALabelScaledToNothingKeepsItsLayout) {
    Object& o = ui.AddChild("label");
    o.EnsureRect();
    o.SetSizeDelta({400, 100});
    auto& label = o.Add<Label>();
    label.SetText("ab");
    DrawList list;
    o.SetLocalScale({0, 0, 1});
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 1) << "laid out once, ready for its first showing";
    o.SetLocalScale({0.5f, 0.5f, 1});
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 2);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 0.5f);
    o.SetLocalScale({0, 0, 1});
    world.Draw(list);
    EXPECT_TRUE(list.quads.empty());
    o.SetLocalScale({0.5f, 0.5f, 1});
    world.Draw(list);
    EXPECT_EQ(shaper.shapes, 2) << "back at its size with the layout it had";
}

TEST_F(Texts, WorldTextWithCanvasSizedStylesLandsWhereTheSameLabelOnTheCanvasWould) {
    Object& sign = world.CreateObject("sign");  // a root outside the canvas: world units
    sign.SetLocalPosition2D({1.0f, 0.0f});
    auto& label = sign.Add<Label>();
    label.SetBox({400, 100});
    label.SetUnitScale(0.01f);
    label.SetText("ab");
    label.SetFontSize(10);
    DrawList list;
    world.Draw(list);
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_NEAR(list.quads[1].corners[0].x, 960 + 100 + 10, 1e-3);
    EXPECT_NEAR(list.quads[1].corners[0].y, 540 - 10, 1e-3);
    EXPECT_FLOAT_EQ(shaper.lastPixels, 1.0f) << "rasterised at its size on screen, not at a hundredth";
}

TEST_F(Texts, TextInputTypesWithinItsLimitAndEndsOnEnterOrFocusLoss) {
    Object& field = ui.AddChild("field");
    field.EnsureRect();
    field.SetSizeDelta({400, 80});
    auto& label = field.Add<Label>();
    auto& input = field.Add<TextInput>();
    input.SetLabel(&label);
    input.SetCharacterLimit(4);
    std::vector<std::string> changes;
    std::string ended;
    input.OnChanged.Add(&field,
                        std::function<void(const std::string&)>([&](const std::string& t) { changes.push_back(t); }));
    input.OnEndEdit.Add(&field, std::function<void(const std::string&)>([&](const std::string& t) { ended = t; }));
    Input& keys = world.GetInput();
    keys.PointerDown(0, {960, 540});
    keys.PointerUp(0, {960, 540});
    test::Frames(world, 3);
    ASSERT_TRUE(input.IsFocused());
    keys.TextTyped("h\xC3\xA9llo");  // five characters, one of two bytes
    test::Frames(world, 1);
    EXPECT_EQ(input.Text(), "h\xC3\xA9ll");
    keys.KeyDown(Key::Backspace);
    keys.KeyDown(Key::Backspace);  // two presses in one frame
    test::Frames(world, 1);
    EXPECT_EQ(input.Text(), "h\xC3\xA9");
    keys.KeyDown(Key::Backspace);
    test::Frames(world, 1);
    EXPECT_EQ(input.Text(), "h");
    EXPECT_EQ(label.Text(), "h");
    keys.KeyDown(Key::Enter);
    test::Frames(world, 1);
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended, "h");
    EXPECT_EQ(changes.size(), 3u);

    input.Focus();
    keys.SetFocus(&ui);  // another field takes the keyboard
    ended.clear();
    test::Frames(world, 1);
    EXPECT_EQ(ended, "h");
}

// While the field has the keyboard a caret blinks just after its text and follows it as it grows; it goes when
// the edit ends, and the label itself holds only the text.
TEST_F(Texts, TextInputShowsABlinkingCaretAfterItsTextWhileEditing) {
    Object& field = ui.AddChild("field");
    field.EnsureRect();
    field.SetSizeDelta({400, 80});
    auto& label = field.Add<Label>();
    label.SetAnchor(TextAnchor::MiddleCenter);
    auto& input = field.Add<TextInput>();
    input.SetLabel(&label);
    EXPECT_EQ(input.Caret(), nullptr);
    input.Focus();
    test::Frames(world, 1);
    ASSERT_NE(input.Caret(), nullptr);
    const Object& caret = input.Caret()->GetObject();
    EXPECT_TRUE(caret.ActiveInHierarchy());
    // Positions in the field's own units, from the middle of its box.
    const float empty = caret.AnchoredPosition().x;
    EXPECT_NEAR(empty, 0.0f, 10.0f) << "an empty centred field has its caret in the middle";

    Input& keys = world.GetInput();
    keys.TextTyped("June");
    test::Frames(world, 2);  // typed, then laid out
    EXPECT_EQ(label.Text(), "June");
    const float typed = caret.AnchoredPosition().x;
    EXPECT_GT(typed, empty + 20.0f) << "the caret follows the text";
    EXPECT_NEAR(typed, label.PreferredSize().x * 0.5f, 10.0f) << "just after the last character";

    test::Frames(world, 45);  // three quarters of a second: in the dark half of the blink
    EXPECT_FALSE(caret.ActiveInHierarchy()) << "it blinks";
    test::Frames(world, 30);
    EXPECT_TRUE(caret.ActiveInHierarchy());

    input.EndEdit();
    EXPECT_FALSE(caret.ActiveInHierarchy());
}

}  // namespace
}  // namespace lb
