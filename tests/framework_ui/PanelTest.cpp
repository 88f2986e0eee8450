/*
 * Checks sliding UI strips, the screen metrics they are placed by, and the animated counter. The
 * fixture builds a strip anchored to one edge of the canvas, and the tests then drive the screen
 * size, the safe area or the clock. Positions are in canvas units measured from the centre, so a
 * 1080-high window has its top edge at y = 540. Expected values are written as sums to show where
 * each comes from.
 */
#include "engine/scene/OpacityGroup.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class PanelTest : public test::UiFixture {
  protected:
    // A strip of the template's shape: a top or bottom one spans the width, a side one the height.
    BaseUIPanel& MakePanel(UIDirection direction, glm::vec2 size) {
        Object& o = ui.AddChild("Panel");
        o.EnsureRect();
        const bool across = direction == UIDirection::Top || direction == UIDirection::Bottom;
        const float y = direction == UIDirection::Bottom ? 0.0f : 1.0f;
        // Left anchors at x = 0 and Right at x = 1; for Top and Bottom this value goes unused, as
        // y is for the side strips.
        const float x = direction == UIDirection::Right ? 1.0f : 0.0f;
        o.SetAnchorMin(across ? glm::vec2(0.0f, y) : glm::vec2(x, 0.0f));
        o.SetAnchorMax(across ? glm::vec2(1.0f, y) : glm::vec2(x, 1.0f));
        // The stretched axis takes a zero delta, so its length is that of the parent: Top with {0,
        // 200} is as wide as the canvas and 200 high.
        o.SetSizeDelta(across ? glm::vec2(0.0f, size.y) : glm::vec2(size.x, 0.0f));
        auto& panel = o.Add<BaseUIPanel>();
        panel.SetDirection(direction);
        // Init comes after the anchors, size and direction, because the shown and hidden positions
        // depend on them.
        panel.Init();
        return panel;
    }
    bool TakesInput(BaseUIPanel& panel) { return panel.GetOpacityGroup().BlocksInput(); }
};

TEST_F(PanelTest, SideStripsKeepClearOfTheUnsafeMargin) {
    w.world.Screen().SetScreenSize({2400, 1080});
    w.world.Screen().SetSafeArea({60, 0}, {2340, 1080});  // a notch on the left
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeLeftEdge(), 60.0f);
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeRightEdge(), 0.0f);
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeHorizontalEdge(), 60.0f);
    // The larger side margin is taken off both sides: 2400 - 2 * 60 = 2280, and 2280 / 1920 =
    // 1.1875.
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetScaleByWidth(), (2400.0f - 120.0f) / 1920.0f);

    BaseUIPanel& left = MakePanel(UIDirection::Left, {300, 0});
    EXPECT_EQ(left.ShownPosition(), glm::vec2(-1200 + 60, 0));
    // The hidden place ignores the margin: the window's edge at -1200 less the strip's own width
    // of 300.
    EXPECT_EQ(left.HiddenPosition(), glm::vec2(-1200 - 300, 0));
    EXPECT_FLOAT_EQ(left.ContentHeightOf(), 1080.0f);
}

TEST_F(PanelTest, ScreenMetricsInCanvasUnits) {
    struct Case {
        glm::vec2 screen;
        float fitWidth;
        bool pad, narrower;
    } cases[] = {
        {{1920, 1080}, 1920, false, false}, {{2400, 1080}, 2400, false, false}, {{2048, 1536}, 1440, true, true},
        {{1920, 1200}, 1728, true, true},   {{1800, 1080}, 1800, false, true},
    };
    // The fitted width is 1080 times the aspect ratio: 2048 / 1536 * 1080 = 1440. The last case,
    // 1800 wide, is narrower than 1920 and still no pad.
    for (const Case& c : cases) {
        w.world.Screen().SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(VTDeviceUtil::GetFitWinWidth(), c.fitWidth) << c.screen.x;
        EXPECT_EQ(VTDeviceUtil::IsPadResolution(), c.pad) << c.screen.x;
        EXPECT_EQ(VTDeviceUtil::IsNarrowerThanDesignWinWidth(), c.narrower) << c.screen.x;
    }
    w.world.Screen().SetScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetScaleByWidth(), 1.0f);
    // A safe area reaching past the screen: top and right never negative, bottom and left as they are.
    w.world.Screen().SetSafeArea({-20, -10}, {2000, 1200});
    // Unclamped, the top would be 1080 - (1200 - 10) = -110 and the right 1920 - (2000 - 20) =
    // -60.
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeTopEdge(), 0.0f);
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeRightEdge(), 0.0f);
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeLeftEdge(), -20.0f);
    EXPECT_FLOAT_EQ(VTDeviceUtil::GetSafeBottomEdge(), -10.0f);
}

TEST_F(PanelTest, AScaledTopStripStillSpansTheWindow) {
    w.world.Screen().SetScreenSize({2400, 1080});
    BaseUIPanel& top = MakePanel(UIDirection::Top, {0, 200});
    top.SetUIPanelScale(0.8f);
    // At scale 0.8 the strip must be 2400 / 0.8 = 3000 wide to fill the window, so 300 more hangs
    // over each side. Negative offsets mean outwards.
    EXPECT_FLOAT_EQ(top.OffsetLeft(), -300.0f);
    EXPECT_FLOAT_EQ(top.OffsetRight(), -300.0f);
    EXPECT_FLOAT_EQ(top.ContentWidthOf(), 3000.0f);
}

TEST_F(PanelTest, SlidesOnRealTimeWithItsInputOffWhileItMoves) {
    // With game time stopped, the slides below can finish only if they run on real time.
    w.world.SetTimeScale(0.0f);
    BaseUIPanel& top = MakePanel(UIDirection::Top, {0, 200});
    top.SetPosition2D({0, 540});
    top.ShowUI(true);  // already shown: nothing
    EXPECT_TRUE(TakesInput(top));

    // The 0.3 is a delay before the slide. Input goes off at once, yet the strip is still at 540
    // after 0.29 s; it ends 200 higher, its own height, and is then deactivated.
    top.HiddenUI(true, 0.3f);
    EXPECT_EQ(top.Status(), UIStatus::Hidden);
    EXPECT_FALSE(TakesInput(top));
    w.Run(0.29f);
    EXPECT_FLOAT_EQ(top.Position2D().y, 540.0f);
    w.Run(0.3f);
    EXPECT_FLOAT_EQ(top.Position2D().y, 740.0f);
    EXPECT_FALSE(top.GetObject().ActiveSelf());

    // Cut off half-way back in, then sent in again: input returns only when the slide-in has ended.
    top.ShowUI(true);
    EXPECT_TRUE(top.GetObject().ActiveSelf());
    w.Run(0.1f);
    top.HiddenUI(true);
    top.ShowUI(true);
    // A new slide-in starts from the hidden place, not from where the interrupted one stopped.
    EXPECT_FLOAT_EQ(top.Position2D().y, 740.0f);
    EXPECT_FALSE(TakesInput(top));
    w.Run(0.4f);
    EXPECT_FLOAT_EQ(top.Position2D().y, 540.0f);
    EXPECT_TRUE(TakesInput(top));

    // A disabled panel never takes input; enabling it does so at once, even while hidden.
    top.Unable();
    top.HiddenUI(false);
    top.ShowUI(true);
    w.Run(0.4f);
    EXPECT_FALSE(TakesInput(top));
    top.HiddenUI(false);
    top.Enable();
    EXPECT_TRUE(TakesInput(top));
}

TEST_F(PanelTest, ACounterCountsUpAGainAndShowsASpendAtOnce) {
    Object& o = ui.AddChild("Coins");
    o.EnsureRect();
    o.AddChild(BasePanel::kIcon).Add<VTImage>();
    auto& text = o.AddChild(BasePanel::kCountLabel).Add<VTText>();
    auto& coins = o.Add<BasePanel>();
    coins.Init();
    coins.UpdateCountLabel(1250, false);
    EXPECT_EQ(text.TextString(), "1 250");
    coins.UpdateCountLabel(2000, true);
    w.Run(0.2f);
    EXPECT_GT(coins.ShownCount(), 1250);
    EXPECT_LT(coins.ShownCount(), 2000);
    // A lower number replaces the text at once and must also stop the count towards 2000, which
    // the wait of 0.6 s would otherwise reveal.
    coins.UpdateCountLabel(500, true);  // a spend during the count
    EXPECT_EQ(text.TextString(), "500");
    w.Run(0.6f);
    EXPECT_EQ(text.TextString(), "500");
    // A negative count is shown as zero.
    coins.UpdateCountLabel(-5, true);
    EXPECT_EQ(text.TextString(), "0");
}

}  // namespace
}  // namespace lb
