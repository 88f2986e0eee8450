/*
 * Checks how VTTouchHandler turns raw input into began, moved, ended and cancelled calls, and when
 * two VTTouch records mean the same touch. RecordingBoard polls the input on each update and logs
 * the calls it gets. The fixture adds one button, so that a touch can land on a control or on
 * empty space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/input/VTTouchHandler.h"
#include "framework_ui/UiFixture.h"

namespace lb {
namespace {

class RecordingBoard final : public VTTouchHandler {
  public:
    std::vector<std::string> calls;
    bool accept = true;
    void Update(float) override { UpdateInput(); }
    bool OnTouchBegan(VTTouch&) override {
        calls.push_back("began");
        // The answer decides the finger's fate: after false, no further call comes for it.
        return accept;
    }
    void OnTouchMoved(VTTouch&) override { calls.push_back("moved"); }
    void OnTouchEnded(VTTouch&) override { calls.push_back("ended"); }
    void OnTouchCancelled(VTTouch&) override {
        calls.push_back("cancelled");
        CancelAllTouches();  // re-entered from a cancel: each finger is still cancelled once
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class TouchHandlerTest : public test::UiFixture {
  protected:
    // A touch at (500, 0) lands on this button; one at (-300, 0) misses it.
    TouchHandlerTest() { Box(ui, "Button", {200, 200}, {500, 0}); }
    RecordingBoard& board = w.world.CreateObject("Board").Add<RecordingBoard>();
};

TEST_F(TouchHandlerTest, FollowsAFingerFromStartToEnd) {
    Down({-300, 0});
    Frames(3);  // held still: a move each frame
    Up({-300, 0});
    EXPECT_EQ(board.Count("began"), 1);
    EXPECT_GE(board.Count("moved"), 3);
    EXPECT_EQ(board.Count("ended"), 1);
    EXPECT_EQ(board.Count("cancelled"), 0);
    EXPECT_EQ(board.TrackedCount(), 0u);
}

TEST_F(TouchHandlerTest, ControlsSwallowTouchesUnlessSwitchedOff) {
    Tap({500, 0});
    EXPECT_TRUE(board.calls.empty());

    // Lifted over the control: the end is swallowed, so the first empty frame cancels the finger.
    Down({-300, 0});
    Move({500, 0});
    // Counted after the move onto the button, so the check below covers the lift alone.
    const int movesBefore = board.Count("moved");
    Up({500, 0});
    Frames(1);
    EXPECT_EQ(board.Count("moved"), movesBefore);
    EXPECT_EQ(board.Count("ended"), 0);
    EXPECT_EQ(board.Count("cancelled"), 1);

    board.calls.clear();
    board.SetSwallowTouch(false);
    Tap({500, 0});
    EXPECT_EQ(board.Count("began"), 1);
    EXPECT_EQ(board.Count("ended"), 1);
}

TEST_F(TouchHandlerTest, RefusedTouchesAreIgnoredForTheirLife) {
    board.accept = false;
    Down({-300, 0});
    Move({-200, 0});
    Up({-200, 0});
    Frames(1);
    // The whole log is compared, so a later move, end or cancel would fail the test too.
    EXPECT_EQ(board.calls, std::vector<std::string>{"began"});
}

TEST(TouchRecordTest, SameFingerMeansSameTouch) {
    Touch one;
    one.id = 1;
    Touch two;
    two.id = 2;
    const VTTouch a(one, false);
    const VTTouch b(one, false);
    const VTTouch c(two, false);
    // A record with neither a finger nor the mouse matches nothing and has its location at the
    // origin.
    const VTTouch none;
    EXPECT_TRUE(a.IsSameTouch(&b));
    EXPECT_FALSE(a.IsSameTouch(&c));
    EXPECT_FALSE(a.IsSameTouch(nullptr));
    EXPECT_FALSE(none.IsSameTouch(&a));
    EXPECT_EQ(none.Location(), glm::vec3(0.0f));
    const VTTouch mouse(std::nullopt, true);
    const VTTouch otherMouse(std::nullopt, true);
    // Mouse records carry no finger id, yet two of them count as the same touch.
    EXPECT_TRUE(mouse.IsSameTouch(&otherMouse));
}

}  // namespace
}  // namespace lb
