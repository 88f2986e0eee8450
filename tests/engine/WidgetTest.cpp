/*
 * Builds small widget trees on a canvas, sends them touches and wheel turns, and checks the
 * resulting layout, values and events. The drag and tap helpers run frames along with the input so
 * that widgets can react; the layout tests call Rebuild instead and read sizes without a frame.
 * Input positions are given in canvas units from the middle of the screen with y upwards, and one
 * helper turns them into pixels.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"

namespace lb {
namespace {

// The member order matters: input and ui are references obtained from world, so world has to be
// built first.
struct Widgets : ::testing::Test {
    World world;
    Input& input = world.GetInput();
    Object& ui = world.CreateObject("ui");
    Widgets() {
        world.Screen().SetScreenSize({1920, 1080});
        ui.Add<Canvas>();
    }
    // Screen pixels start at the top left with y downwards, hence the half sizes of the 1920 by
    // 1080 screen and the flipped y. The canvas point (0, 100) becomes the pixel (960, 440). If
    // the screen size changes, these two numbers must follow.
    static glm::vec2 Px(glm::vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    Object& Box(Object& parent, const char* name, glm::vec2 size, bool graphic = true) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        if (graphic) {
            o.Add<SpriteImage>();
        }
        return o;
    }
    // Moves in equal steps with a frame after each, so fewer steps make a faster drag: 200 units
    // in 4 steps are 50 a frame. The last step lands exactly on the end point, and the release
    // adds no movement.
    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        input.PointerDown(0, Px(from));
        world.Tick(test::kFrame);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(0, Px(from + (to - from) * (static_cast<float>(i) / steps)));
            world.Tick(test::kFrame);
        }
        input.PointerUp(0, Px(to));
        world.Tick(test::kFrame);
    }
    void Tap(glm::vec2 at) {
        input.PointerDown(0, Px(at));
        input.PointerUp(0, Px(at));
        test::Frames(world, 3);
    }
};

TEST_F(Widgets, LinearLayoutsPlaceChildrenAndFitAtOnce) {
    Object& column = Box(ui, "column", {300, 100}, false);
    auto& layout = column.Add<VerticalLayout>();
    layout.SetPadding({10, 10, 20, 5});
    layout.SetSpacing(8);
    layout.SetFitsContent(true);
    Object& a = Box(column, "a", {100, 50});
    Object& hidden = Box(column, "hidden", {100, 500});
    hidden.SetActive(false);
    Object& b = Box(column, "b", {200, 30});
    layout.Rebuild();
    // Top padding, a, one gap, b and bottom padding make 113, which replaces the given height of
    // 100. The inactive child counts for neither its 500 nor a second gap.
    EXPECT_FLOAT_EQ(column.Size().y, 20 + 50 + 8 + 30 + 5);
    // Positions from the column's top-left corner, centres of the children.
    const Rect r = column.LocalRect();
    EXPECT_FLOAT_EQ(a.LocalPosition().y, r.max.y - 20 - 25);
    EXPECT_FLOAT_EQ(b.LocalPosition().y, r.max.y - 20 - 50 - 8 - 15);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, r.min.x + 10 + 100);

    layout.SetChildAlignment(Alignment::UpperCenter);
    layout.Rebuild();
    // Centred across the column, the child sits at 0 because the left and right padding are equal.
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 0.0f);

    Object& row = Box(ui, "row", {500, 60}, false);
    auto& horizontal = row.Add<HorizontalLayout>();
    horizontal.SetSpacing(10);
    horizontal.SetControlsCrossSize(true);
    Object& c = Box(row, "c", {40, 10});
    Object& d = Box(row, "d", {60, 10});
    horizontal.Rebuild();
    // Controlling the cross size stretches the children to the row's height, 60 instead of 10.
    // Along the row they keep their widths, so d is centred at -250 + 40 + 10 + 30 = -170.
    EXPECT_FLOAT_EQ(c.Size().y, 60.0f);
    EXPECT_FLOAT_EQ(d.LocalPosition().x, -250 + 40 + 10 + 30);
}

TEST_F(Widgets, GridFillsRowsWithFixedColumns) {
    Object& grid = Box(ui, "grid", {0, 0}, false);
    auto& layout = grid.Add<GridLayout>();
    layout.SetPaddingAll(5);
    layout.SetCellSize({100, 100});
    layout.SetSpacing({10, 20});
    layout.SetConstraint(GridConstraint::FixedColumns);
    layout.SetConstraintCount(3);
    layout.SetFitsContent(true);
    std::vector<Object*> items;
    for (int i = 0; i < 7; ++i) {
        items.push_back(&Box(grid, "item", {10, 10}));
    }
    layout.Rebuild();
    EXPECT_EQ(layout.Columns(), 3);
    EXPECT_EQ(layout.Rows(), 3);
    // Seven items in three columns need three rows. The width is 3 * 100 + 2 * 10 + 2 * 5 = 330
    // and the height 3 * 100 + 2 * 20 + 2 * 5 = 350.
    EXPECT_FLOAT_EQ(grid.Size().x, 330.0f);
    EXPECT_FLOAT_EQ(grid.Size().y, 350.0f);
    // Item 4: row 1, column 1, its centre at (165, -175) from the top-left corner.
    EXPECT_FLOAT_EQ(items[4]->AnchoredPosition().x, 5 + 110 + 50);
    EXPECT_FLOAT_EQ(items[4]->AnchoredPosition().y, -(5 + 120 + 50));
    // The cell size replaces the item's own size of 10.
    EXPECT_FLOAT_EQ(items[4]->Size().x, 100.0f);
}

TEST_F(Widgets, ScrollViewDragsWithInertiaAndSnapsBackElastically) {
    Object& view = Box(ui, "view", {400, 400});
    view.Add<RectClip>();
    Object& content = Box(view, "content", {400, 2000}, false);
    // Ties the content to the view's top edge and full width, so a size delta of 0 across means as
    // wide as the view. With the pivot on its top edge as well, an anchored y of 0 is the top of
    // the list and larger values are further down.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 2000});
    content.SetAnchoredPosition({0, 0});
    Box(content, "row", {400, 2000});
    auto& scroll = view.Add<ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    int began = 0, ended = 0, changes = 0;
    scroll.OnBeginDragged.Add(&view, [&] { ++began; });
    scroll.OnEndDragged.Add(&view, [&] { ++ended; });
    scroll.OnValueChanged.Add(&view, std::function<void(glm::vec2)>([&](glm::vec2) { ++changes; }));

    Drag({0, -100}, {0, 100}, 4);  // a quick flick upwards
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    const float released = content.AnchoredPosition().y;
    // The drag starts where the finger was when it passed the threshold (50 units in), so the content
    // follows the remaining 150 units, plus the first frame of its glide.
    EXPECT_GE(released, 150.0f);
    EXPECT_LT(released, 200.0f);
    EXPECT_GT(scroll.Velocity().y, 0.0f);
    test::Frames(world, 20);
    EXPECT_GT(content.AnchoredPosition().y, released) << "inertia carries it on";
    // Ten seconds of frames let the glide die out. The comparison with 0 is exact, so the speed
    // has to end at zero and not just come close.
    test::Frames(world, 600);
    EXPECT_EQ(scroll.Velocity().y, 0.0f);
    EXPECT_GT(changes, 0);

    // Dragged past the top, it stretches less than the finger moved and springs back.
    scroll.SetNormalizedPosition({0, 1});
    test::Frames(world, 2);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);
    // The finger moves 300 units down while the content is already at its top, so the whole pull
    // goes into stretching.
    Drag({0, 100}, {0, -200}, 10);
    const float stretched = content.AnchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -300.0f);
    test::Frames(world, 120);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);

    // The mouse wheel moves it too, but never past the edge.
    input.Wheel(Px({0, 0}), {0, 300});
    test::Frames(world, 1);
    EXPECT_NEAR(content.AnchoredPosition().y, 300.0f, 0.5f);
    // Taken in full, this would put the content at 300 - 1000 = -700; the wheel stops at the edge
    // instead of stretching.
    input.Wheel(Px({0, 0}), {0, -1000});
    test::Frames(world, 1);
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(Widgets, ToggleGroupTurnsTheOldOffFirstAndSilentSetsStayQuiet) {
    Object& groupObject = Box(ui, "group", {600, 100}, false);
    auto& group = groupObject.Add<ToggleGroup>();
    std::vector<std::string> heard;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Object& o = Box(groupObject, "t", {100, 100});
        o.SetAnchoredPosition({-200.0f + 200.0f * static_cast<float>(i), 0});
        Object& mark = Box(o, "mark", {50, 50});
        auto& t = o.Add<Toggle>();
        t.SetMark(&mark);
        t.SetGroup(&group);
        // i is captured by value because the callback outlives the loop pass, while heard is
        // shared by all three toggles.
        t.OnValueChanged.Add(&o, std::function<void(bool)>([&heard, i](bool on) {
            heard.push_back(std::to_string(i) + (on ? ":on" : ":off"));
        }));
        toggles.push_back(&t);
    }
    // The silent set still shows the mark; only the callbacks are left out.
    toggles[0]->SetIsOnSilently(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toggles[0]->GetObject().Find("mark")->ActiveSelf());
    Tap({0, 0});  // the middle one
    // The old toggle reports off before the new one reports on, so listeners never hear of two
    // being on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0:off", "1:on"}));
    EXPECT_EQ(group.ActiveToggle(), toggles[1]);
    EXPECT_FALSE(toggles[0]->GetObject().Find("mark")->ActiveSelf());
    Tap({0, 0});  // the group keeps one on
    EXPECT_TRUE(toggles[1]->IsOn());
    group.SetAllowsSwitchOff(true);
    Tap({0, 0});
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(Widgets, SliderFollowsTheFingerWithinItsRange) {
    Object& bar = Box(ui, "bar", {400, 40});
    Object& fill = Box(bar, "fill", {0, 0});
    fill.Stretch();
    auto& slider = bar.Add<Slider>();
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill);
    float heard = -1;
    slider.OnValueChanged.Add(&bar, std::function<void(float)>([&](float v) { heard = v; }));
    Tap({100, 0});  // three quarters along
    // The bar runs from -200 to 200, so x = 100 is 0.75 of the way, or 7.5, which whole numbers
    // round up to 8. The fill follows the rounded value: 0.8, not 0.75.
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    EXPECT_FLOAT_EQ(heard, 8.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.8f);
    // Ends 200 units beyond the bar's left end, and the value stays at the lower limit.
    Drag({100, 0}, {-400, 0}, 5);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(Widgets, DropDownOpensPicksAndCloses) {
    Object& box = Box(ui, "choice", {300, 80});
    auto& caption = box.Add<Label>();
    auto& drop = box.Add<DropDown>();
    drop.SetCaption(&caption);
    drop.SetOptions({"English", "Deutsch", "Français"});
    EXPECT_EQ(caption.Text(), "English");
    int heard = -1;
    drop.OnValueChanged.Add(&box, std::function<void(int)>([&](int v) { heard = v; }));
    Tap({0, 0});
    ASSERT_TRUE(drop.IsOpen());
    // The rows hang below the control, 80 units each: the second is centred 120 below its middle.
    Tap({0, -40 - 80 - 40});
    // The control ends at -40, so the second row spans -120 to -200 and the tap at -160 hits its
    // middle. Indices count from 0, and the initial -1 cannot be mistaken for a choice.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(caption.Text(), "Deutsch");
    EXPECT_FALSE(drop.IsOpen());
    // IsOpen turns false at once, but the list object is only expected to be gone after another
    // frame.
    test::Frames(world, 1);
    EXPECT_EQ(box.Find("List"), nullptr);
}

}  // namespace
}  // namespace lb
