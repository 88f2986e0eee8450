/*
 * Checks how a horizontal list places its entries, hides those out of view and tells a tap from a
 * drag. The fixture builds a 400 by 200 view with its content, and a test adds entries before
 * calling Init, sets spacing and padding, then calls ResetItem to apply them. Visibility is then
 * driven by raising the scroll event directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/layout/ScrollList.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

using list::ScrollList;
using list::ScrollListContent;
using list::ScrollListItem;

class ScrollListTest : public test::UiFixture {
  protected:
    ScrollListTest() {
        Object& view = Box(ui, "List", {400, 200});
        list = &view.Add<ScrollList>();
        list->SetVertical(false);
        list->SetMovementType(MovementType::Unrestricted);
        content = &view.AddChild("Content");
        content->EnsureRect();
        content->SetSizeDelta({400, 200});
        // The qualified name runs ScrollView's own version, whatever ScrollList declares under
        // that name.
        list->lb::ScrollView::SetContent(content);
    }
    ScrollListItem& AddEntry(float width) {
        Object& o = Box(*content, "Entry", {width, 100});
        return o.Add<ScrollListItem>();
    }

    ScrollList* list = nullptr;
    Object* content = nullptr;
};

TEST_F(ScrollListTest, LinesEntriesUpAndShowsOnlyThoseInView) {
    std::vector<ScrollListItem*> entries;
    for (int i = 0; i < 3; ++i) {
        entries.push_back(&AddEntry(200));
    }
    Object& stranger = content->AddChild("NoEntry");  // not lined up, not counted, still shifted
    stranger.SetLocalPosition({10, 7, 3});
    list->Init();
    ASSERT_NE(list->Content(), nullptr);
    list->Content()->SetSpace(20);
    list->Content()->SetPaddingHead(30);
    list->Content()->SetPaddingTail(30);
    list->ResetItem();

    // 30 + 3 * 200 + 2 * 20 + 30 = 700.
    EXPECT_EQ(content->SizeDelta(), glm::vec2(700, 200));
    ASSERT_EQ(list->Content()->Items().size(), 3u);
    // Left edges from the content's centre: -350 + 30 = -320, then 200 + 20 further each time.
    // Positions are at the entries' centres, hence the 100 taken off below.
    const float lefts[] = {-320, -100, 120};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(entries[i]->GetObject().LocalPosition().x - 100, lefts[i]) << i;
    }
    EXPECT_EQ(stranger.LocalPosition(), glm::vec3(10 - 350, 7, 0));

    list->SetNormalizedPosition({0, 0});
    // At the left end the view spans -350 to 50, so the entry starting at 120 is out and the
    // middle one, from -100, is partly in.
    list->OnValueChanged.Raise({0, 0});
    EXPECT_TRUE(entries[0]->Active());
    EXPECT_TRUE(entries[1]->Active());
    EXPECT_FALSE(entries[2]->Active());
    // The list has not moved: the value in the event decides. At 1 the view spans -50 to 350, and
    // the first entry ends at -120.
    list->OnValueChanged.Raise({1, 0});
    EXPECT_FALSE(entries[0]->Active());
    EXPECT_TRUE(entries[2]->Active());

    // The margin of 5: an edge 3 units beyond the view stays shown, 6 units beyond is hidden.
    list->Content()->CheckItemActiveHorizontal(-350, 117);
    EXPECT_TRUE(entries[2]->Active());
    list->Content()->CheckItemActiveHorizontal(-350, 114);
    EXPECT_FALSE(entries[2]->Active());
}

TEST_F(ScrollListTest, TellsWhetherATouchDragged) {
    // Wider than the 400 view, so there is something to scroll.
    AddEntry(800);
    list->Init();
    list->ResetItem();
    std::vector<bool> touches;
    int begins = 0;
    int ends = 0;
    list->OnScrollEndTouch = [&](PointerEvent&, bool dragged) { touches.push_back(dragged); };
    list->OnScrollBeginDrag = [&](PointerEvent&) { ++begins; };
    list->OnScrollEndDrag = [&](PointerEvent&) { ++ends; };

    Tap({0, 0});
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_FALSE(touches[0]);
    EXPECT_EQ(begins, 0);

    Down({0, 0});
    Move({-60, 0});
    Move({-120, 0});
    EXPECT_TRUE(list->IsDragging());
    Up({-120, 0});
    // The end of a touch is reported for taps and drags alike; the flag alone tells them apart,
    // while the begin and end of a drag are raised only for the second touch.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_TRUE(touches[1]);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(list->IsDragging());
}

}  // namespace
}  // namespace lb
