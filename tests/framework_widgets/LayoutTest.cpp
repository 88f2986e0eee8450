/*
 * Checks the grid layout, the size fitter and programmed scrolling by exact numbers. The grid
 * tests build a group and loose items, hand the items over and read back cells, sizes and
 * positions. Laying out moves the items into cells that the group owns, so clearing the group
 * destroys them too. The scroll test also plays a real drag against a running animation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Diagnostics.h"
#include "framework/layout/VTLayoutGroup.h"
#include "framework/layout/VTScrollRect.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class LayoutTest : public test::UiFixture {
  protected:
    // Anchors and pivot sit at the parent's top left, so the grid grows right and down and cell
    // positions have a negative y.
    VTLayoutGroup& Group(LayoutDirection direction, glm::vec2 spacing, int padding, int limit) {
        Object& o = ui.AddChild("Grid");
        o.EnsureRect();
        o.SetAnchors({0, 1}, {0, 1});
        o.SetPivot({0, 1});
        auto& g = o.Add<VTLayoutGroup>();
        g.SetLayoutDirection(direction);
        g.SetSpacing(spacing);
        g.SetPadding({padding, padding, padding, padding});
        g.SetLimit(limit);
        return g;
    }
    std::vector<Object*> Items(int n) {
        std::vector<Object*> items;
        for (int i = 0; i < n; ++i) {
            Object& o = ui.AddChild("Item" + std::to_string(i));
            o.EnsureRect();
            o.SetSizeDelta({80, 80});
            items.push_back(&o);
        }
        return items;
    }
};

TEST_F(LayoutTest, GridsGrowInTheirDirection) {
    auto& vertical = Group(LayoutDirection::Vertical, {10, 20}, 5, 3);
    const auto items = Items(7);
    const Handle<Object> first = items[0];
    vertical.StartLayout(items);
    EXPECT_EQ(vertical.TotalColNumber(), 3);
    EXPECT_EQ(vertical.TotalRowNumber(), 3);
    // Cells are 100 wide and high although the items are 80: 5 + 3 * 100 + 2 * 10 + 5 = 330, and 5
    // + 3 * 100 + 2 * 20 + 5 = 350.
    EXPECT_EQ(vertical.GetObject().SizeDelta(), glm::vec2(330, 350));
    const VTLayoutItem& cell = *vertical.Items()[4].Get();
    EXPECT_EQ(glm::ivec2(cell.Row(), cell.Col()), glm::ivec2(1, 1));
    // This is the cell's centre in row 1, column 1: x = 5 + 100 + 10 + 50, y = -(5 + 100 + 20 +
    // 50).
    EXPECT_EQ(cell.GetObject().AnchoredPosition(), glm::vec2(165, -175));
    EXPECT_EQ(items[4]->Parent(), &cell.GetObject());
    EXPECT_EQ(items[4]->AnchoredPosition(), glm::vec2(0, 0));

    auto& horizontal = Group(LayoutDirection::Horizontal, {10, 20}, 5, 3);
    horizontal.StartLayout(Items(7));
    EXPECT_EQ(glm::ivec2(horizontal.TotalRowNumber(), horizontal.TotalColNumber()), glm::ivec2(3, 3));
    EXPECT_EQ(glm::ivec2(horizontal.Items()[4]->Row(), horizontal.Items()[4]->Col()), glm::ivec2(1, 1));
    // In the horizontal direction the limit counts rows, so items fill a column first: item 6 has
    // row 6 % 3 = 0 and column 6 / 3 = 2.
    EXPECT_EQ(glm::ivec2(horizontal.Items()[6]->Row(), horizontal.Items()[6]->Col()), glm::ivec2(0, 2));

    vertical.StartEmptyLayout();
    EXPECT_EQ(vertical.TotalRowNumber(), 0);
    // Only the top and bottom padding of 5 remain.
    EXPECT_EQ(vertical.GetObject().SizeDelta().y, 10);
    // A handle is used since it reads as null once its object is gone, where the raw pointer in
    // items would dangle.
    EXPECT_EQ(first.Get(), nullptr);  // cleared with its cell

    // A limit of 0 counts as 1 instead of dividing by zero.
    vertical.SetLimit(0);
    vertical.StartLayout(Items(2));
    EXPECT_EQ(glm::ivec2(vertical.TotalColNumber(), vertical.TotalRowNumber()), glm::ivec2(1, 2));
}

TEST_F(LayoutTest, ScrollTargetsAndCurrentCell) {
    auto& g = Group(LayoutDirection::Vertical, {10, 10}, 0, 3);
    const auto items = Items(9);
    g.StartLayout(items);
    std::vector<std::string> logged;
    Diagnostics::SetLogSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    // The expected values follow index * 100 + (index - 1) * 10 + 50 on both axes, which gives 40
    // for index 0, 150 for 1 and 260 for 2.
    EXPECT_EQ(g.GetTargetPositionInLayout(0), glm::vec2(40, 40));
    EXPECT_EQ(g.GetTargetPositionInLayout(items[5]), glm::vec2(2 * 100 + 10 + 50, 100 + 0 + 50));
    EXPECT_EQ(g.GetTargetPositionInLayout(1, 2), g.GetTargetPositionInLayout(5));
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(g.GetTargetPositionInLayout(9), glm::vec2(0, 0));
    EXPECT_EQ(g.GetTargetPositionInLayout(static_cast<const Object*>(nullptr)), glm::vec2(0, 0));
    EXPECT_EQ(g.GetTargetPositionInLayout(-1, 0), glm::vec2(0, 0));
    EXPECT_EQ(g.GetTargetPositionInLayout(5, 0), glm::vec2(0, 0));  // no such cell: no diagnostic
    // The sink writes to a local vector, so it is removed before the ASSERT below can leave the
    // test.
    Diagnostics::SetLogSink(nullptr);
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("Grid 挂载的VTLayoutGroup"), std::string::npos);
    EXPECT_NE(logged[0].find("索引"), std::string::npos);

    const struct {
        glm::vec2 offset;
        glm::ivec2 cell;
    } cases[] = {{{-50, 0}, {0, 0}}, {{-100, 0}, {2, 0}}, {{300, 0}, {0, 0}}, {{0, 150}, {0, 2}}, {{-1000, 0}, {2, 0}}};
    for (const auto& c : cases) {
        g.SetAnchoredPosition(c.offset);
        EXPECT_EQ(g.GetCurrentItemIndexInLayout(), c.cell) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(LayoutTest, ReloadKeepsStayingItemsAndReleasesDroppedCellsOnce) {
    auto& g = Group(LayoutDirection::Vertical, {0, 0}, 0, 2);
    auto items = Items(3);
    g.StartLayout(items);
    Object* droppedCell = items[2]->Parent();
    items.pop_back();
    g.Reload(items);
    EXPECT_EQ(g.TotalItemNumber(), 2);
    EXPECT_FALSE(droppedCell->ActiveSelf());  // hidden, its item inside it
    Frames(1);
    // A dropped cell survives one whole reload cycle, hidden; the next Reload lets it go.
    ASSERT_FALSE(droppedCell->IsDestroyRequested());
    g.Reload(items);
    EXPECT_TRUE(droppedCell->IsDestroyRequested() || droppedCell->IsDying());
    EXPECT_EQ(items[0]->Parent()->Parent(), &g.GetObject());
}

TEST_F(LayoutTest, FitterShrinksWithinItsLimits) {
    Object& o = ui.AddChild("Fit");
    o.EnsureRect();
    o.SetSizeDelta({1000, 100});
    auto& fitter = o.Add<VTContentSizeFitter>();
    fitter.SetPerfectWidth(500);
    // The scale is 500 / 1000 and applies at once, without a frame.
    EXPECT_EQ(o.LocalScale(), glm::vec3(0.5f));
    o.SetSizeDelta({400, 100});
    Frames(1);
    // 500 / 400 would be 1.25, but the fitter does not enlarge, so the scale stops at 1. A resize
    // is noticed only after a frame here.
    EXPECT_EQ(o.LocalScale(), glm::vec3(1.0f));
}

TEST_F(LayoutTest, ScrollToPositionCentresTheTarget) {
    VTScrollRect& view = VTScrollRect::Create("View", &ui);
    view.GetObject().SetSizeDelta({600, 1000});
    view.SetHorizontal(false);
    view.SetMovementType(MovementType::Unrestricted);
    Object& content = view.GetObject().AddChild("Content");
    content.EnsureRect();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 3000});
    view.SetContent(&content);
    const struct {
        float target;
        // The offset is the target minus half the view, kept between 0 and 3000 - 1000: 200 - 500
        // becomes 0, 2800 - 500 becomes 2000, and 1500 - 500 stays 1000.
        float y;
    } cases[] = {{200, 0}, {2800, 2000}, {1500, 1000}};
    for (const auto& c : cases) {
        view.ScrollToPosition({0, c.target}, false);
        EXPECT_EQ(content.AnchoredPosition().y, c.y) << c.target;
    }
    int begins = 0;
    view.OnBeginDragCallback = [&] { ++begins; };
    // The animation starts from 1000, where the last case left the content, and heads for 2000;
    // five frames cover about 0.08 of its 0.7 seconds.
    view.ScrollToPosition({0, 2800}, true, 0.7f);
    Frames(5);
    const float during = content.AnchoredPosition().y;
    EXPECT_GT(during, 1000.0f);
    EXPECT_LT(during, 2000.0f);
    // The view needs a picture inside it for the touch to land on.
    Box(ui, "Hit", {600, 1000}).SetParent(&view.GetObject(), false);
    Down({0, 0});
    Move({0, 60});
    Move({0, 80});
    const float held = content.AnchoredPosition().y;
    // One second outlasts the rest of the animation, so a scroll still running would have reached
    // 2000 by now. The check below that held is under 1900 shows it had not already arrived when
    // the finger took over.
    Frames(60);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(content.AnchoredPosition().y, held);  // the drag stopped the scroll
    EXPECT_LT(held, 1900.0f);
}

}  // namespace
}  // namespace lb
