/*
 * Checks how queued pointer and key events turn into touch phases, handler calls and back-key
 * calls. A test builds boxes under a canvas, queues events on the world's Input, and lets ticks of
 * the world play them out. It then reads either the touches themselves or a log shared by the
 * handlers on the boxes, where the order of entries is what counts. A touch shows one phase per
 * tick, so a press and release queued together still need several ticks.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/input/HitShape.h"
#include "engine/input/Input.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

// Logs the pointer events it receives as "name:event".
class Logger : public PointerHandler {
  public:
    // The log is borrowed and may be shared by several handlers, so its entries give the order of
    // calls across objects.
    Logger(std::vector<std::string>* log, bool drags = false) : _log(log), _drags(drags) {}
    std::function<void()> onClick;
    void OnPointerDown(PointerEvent&) override { Note("down"); }
    void OnPointerUp(PointerEvent&) override { Note("up"); }
    void OnPointerEnter(PointerEvent&) override { Note("enter"); }
    void OnPointerExit(PointerEvent&) override { Note("exit"); }
    // The note comes before the callback, because the callback may destroy this object and Note
    // reads the object's name.
    void OnPointerClick(PointerEvent&) override {
        Note("click");
        if (onClick) {
            onClick();
        }
    }
    // Decides who gets a drag: a handler that answers false is passed over in favour of an
    // ancestor that answers true.
    bool WantsDrag() const override { return _drags; }
    void OnBeginDrag(PointerEvent&) override { Note("begin-drag"); }
    void OnDrag(PointerEvent&) override { Note("drag"); }
    void OnEndDrag(PointerEvent&) override { Note("end-drag"); }

  private:
    void Note(const char* what) { _log->push_back(GetObject().Name() + ":" + what); }
    std::vector<std::string>* _log;
    bool _drags;
};

// Member order matters: input and ui are bound from world as the fixture is built, so world has to
// stay above them.
struct Touching : ::testing::Test {
    World world;
    Input& input = world.GetInput();
    Object& ui = world.CreateObject("ui");
    std::vector<std::string> log;
    // Screen pixel of a canvas point on the 1920x1080 screen.
    static glm::vec2 Px(glm::vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }

    // The screen size has to match the 960 and 540 in Px. Canvas y runs up and pixel y runs down,
    // so canvas (0, 40) is pixel (960, 500).
    Touching() {
        world.Screen().SetScreenSize({1920, 1080});
        ui.Add<Canvas>();
    }
    // The image is what a touch can hit; a box gets no events of its own until a handler is added.
    // Among siblings that overlap, the one made later lies on top.
    Object& Box(Object& parent, const char* name, glm::vec2 size, glm::vec2 at = {0, 0}) {
        Object& o = parent.AddChild(name);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        o.Add<SpriteImage>();
        return o;
    }
    // Press and release are queued before the first tick, so the three frames are needed for the
    // touch to begin, rest and end.
    void Tap(glm::vec2 canvas) {
        input.PointerDown(0, Px(canvas));
        input.PointerUp(0, Px(canvas));
        test::Frames(world, 3);
    }
};

TEST_F(Touching, PhasesAndAMoveEvenWhenPressAndReleaseArriveTogether) {
    input.PointerDown(kMouseFinger, {10, 10});
    input.PointerUp(kMouseFinger, {10, 10});
    std::vector<TouchPhase> phases;
    // Four ticks for three phases: a touch that lingered after Ended would add a fourth entry and
    // fail the comparison.
    for (int i = 0; i < 4; ++i) {
        world.Tick(test::kFrame);
        for (const auto& t : input.Touches()) {
            phases.push_back(t.phase);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));

    input.PointerDown(3, {100, 100});
    world.Tick(test::kFrame);
    world.Tick(test::kFrame);
    world.Tick(test::kFrame);
    ASSERT_NE(input.Find(3), nullptr);
    EXPECT_EQ(input.Find(3)->phase, TouchPhase::Stationary);
    // The move and the cancel share a tick. The phase is Cancelled, yet the position is still the
    // moved one: (110 - 960) / 100 = -8.5 world units.
    input.PointerMove(3, {110, 100});
    input.PointerCancel(3);
    world.Tick(test::kFrame);
    EXPECT_EQ(input.Find(3)->phase, TouchPhase::Cancelled);
    EXPECT_NEAR(input.Find(3)->world.x, (110 - 960) / 100.0f, 1e-4);
}

// A quick drag on a slow frame: press, moves and release arrive together. The touch still begins where the
// finger went down, so it picks up what lies there, then moves to and ends where it was let go.
TEST_F(Touching, AQuickDragWithinOneFrameBeginsWhereTheFingerWentDown) {
    input.PointerDown(2, {100, 100});
    input.PointerMove(2, {300, 200});
    input.PointerMove(2, {500, 300});
    input.PointerUp(2, {500, 300});
    std::vector<std::pair<TouchPhase, glm::vec2>> seen;
    for (int i = 0; i < 4; ++i) {
        world.Tick(test::kFrame);
        for (const auto& t : input.Touches()) {
            seen.emplace_back(t.phase, t.screen);
        }
    }
    // Five queued steps give three entries. The release waits for a tick of its own, and the two
    // moves merge into one, so (300, 200) is never seen.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(TouchPhase::Began, glm::vec2(100, 100)));
    EXPECT_EQ(seen[1], std::make_pair(TouchPhase::Moved, glm::vec2(500, 300)));
    EXPECT_EQ(seen[2], std::make_pair(TouchPhase::Ended, glm::vec2(500, 300)));
}

TEST_F(Touching, OverUiOnlyAboveUserInterfaceThatTakesTouches) {
    Box(ui, "button", {100, 100});
    Object& sprite = world.CreateObject("sprite");
    // At 100 pixels to a world unit, x = 4 lies 400 pixels right of the centre, exactly under
    // finger 2. That finger does touch something, but not user interface.
    sprite.SetLocalPosition2D({4, 0});
    auto frame = std::make_shared<SpriteFrame>();
    frame->pixelRect = {0, 0, 100, 100};
    sprite.Add<SpriteRenderer>().SetSprite(frame);
    input.PointerDown(1, Px({0, 0}));
    input.PointerDown(2, Px({400, 0}));
    world.Tick(test::kFrame);
    EXPECT_TRUE(input.IsOverUi(1));
    EXPECT_FALSE(input.IsOverUi(2));
}

TEST_F(Touching, TapBubblesToTheNearestHandlerAndClicks) {
    Object& button = Box(ui, "button", {200, 100});
    button.Add<Logger>(&log);
    Box(button, "label", {50, 20});  // the topmost graphic, without a handler of its own
    // The point is inside the label, which spans 25 to each side, so the button can only hear of
    // it through its child.
    Tap({10, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click", "button:exit"}));
    log.clear();
    // The button ends 100 from the centre, so a tap at 500 reaches no handler.
    Tap({500, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(Touching, DragGoesToTheScrollerAndUpComesBeforeEndDrag) {
    Object& list = Box(ui, "list", {600, 600});
    list.Add<Logger>(&log, true);
    Object& item = Box(list, "item", {200, 100});
    item.Add<Logger>(&log);
    input.PointerDown(0, Px({0, 0}));
    world.Tick(test::kFrame);
    // At y = 40 the finger is still on the item, whose half height is 50, so the drag begins
    // without an exit. At 80 it is off the item but well inside the list.
    input.PointerMove(0, Px({0, 40}));
    world.Tick(test::kFrame);
    input.PointerMove(0, Px({0, 80}));
    world.Tick(test::kFrame);
    input.PointerUp(0, Px({0, 80}));
    world.Tick(test::kFrame);
    // The finger leaves the item on the way; the item still hears its up, before the list's end of drag.
    EXPECT_EQ(log, (std::vector<std::string>{"item:enter", "list:enter", "item:down", "list:begin-drag", "list:drag",
                                             "item:exit", "list:drag", "item:up", "list:end-drag", "list:exit"}));
}

TEST_F(Touching, OpacityGroupsClipsAndShapesDecideWhatIsHit) {
    Object& below = Box(ui, "below", {400, 400});
    below.Add<Logger>(&log);
    Object& glass = Box(ui, "glass", {400, 400});
    glass.Add<Logger>(&log);
    // The glass lies on top, but a group that does not block input lets the touch through to the
    // box beneath.
    glass.Add<OpacityGroup>().SetBlocksInput(false);
    Tap({0, 0});
    // Entry 0 is the enter, so entry 1 tells who took the press.
    EXPECT_EQ(log[1], "below:down");

    log.clear();
    Object& view = Box(ui, "view", {100, 100}, {0, 300});
    view.Add<RectClip>();
    // The view's own image must not catch the touch, so that only the row and its clip decide. The
    // earlier boxes end at 200 and lie outside both taps.
    view.Get<SpriteImage>()->SetRaycastTarget(false);
    Box(view, "wide", {1000, 50}).Add<Logger>(&log);
    Tap({300, 300});  // the wide row sticks out of its clip here
    EXPECT_TRUE(log.empty());
    Tap({0, 300});
    EXPECT_EQ(log[1], "wide:down");

    log.clear();
    Object& diamond = Box(ui, "diamond", {200, 200}, {-500, 0});
    // The shape is the set of points with |x| + |y| up to 100 around the centre: (90, 90) adds up
    // to 180 and misses, (20, 20) to 40 and hits.
    diamond.Add<HitShape>().SetPoints({{0, 100}, {100, 0}, {0, -100}, {-100, 0}});
    diamond.Add<Logger>(&log);
    Tap({-500 + 90, 90});  // inside the box, outside the diamond
    EXPECT_TRUE(log.empty());
    Tap({-500 + 20, 20});
    EXPECT_EQ(log[1], "diamond:down");

    // Starts as true, so that the false checked below can only have come from Pick.
    bool interactable = true;
    diamond.Add<OpacityGroup>().SetInteractable(false);
    // Pick is called here without a tick, so the draw order is built by hand first.
    world.Order().Build(world);
    // A group that is not interactable still catches the touch, unlike one that does not block
    // input; Pick returns the object and reports the state separately.
    EXPECT_EQ(input.Pick(Px({-500, 0}), nullptr, &interactable), &diamond);
    EXPECT_FALSE(interactable);
}

TEST_F(Touching, DestroyingTheButtonInsideItsOwnClickIsSafe) {
    Object& button = Box(ui, "button", {200, 100});
    auto& logger = button.Add<Logger>(&log);
    logger.onClick = [&button] { button.DestroyNow(); };
    Tap({0, 0});
    EXPECT_EQ(ui.ChildCount(), 0u);
    Object& pooled = Box(ui, "pooled", {200, 100});
    // The second way to go: destruction is only asked for, and the object's owned work is ended
    // while its click is still running.
    pooled.Add<Logger>(&log).onClick = [&pooled] {
        pooled.Destroy();
        pooled.EndOwnedWork();
    };
    Tap({0, 0});
    EXPECT_EQ(ui.ChildCount(), 0u);
}

TEST_F(Touching, BackKeyGoesToTheLastListenerFirst) {
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    Object& c = world.CreateObject("c");
    std::vector<std::string> asked;
    // The return value says whether the key was used up: true stops the round, false passes it to
    // the listener added before.
    input.BackKey().Add(&a, [&] {
        asked.push_back("a");
        return true;
    });
    input.BackKey().Add(&b, [&] {
        asked.push_back("b");
        input.BackKey().Remove(&b);  // closes itself while asked
        return true;
    });
    input.BackKey().Add(&c, [&] {
        asked.push_back("c");
        return false;
    });
    input.KeyDown(Key::Back);
    world.Tick(test::kFrame);
    // c declines and b accepts, so a is not asked. With b removed, the next press runs from c
    // straight on to a.
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "b"}));
    input.KeyDown(Key::Back);
    world.Tick(test::kFrame);
    EXPECT_EQ(asked, (std::vector<std::string>{"c", "b", "c", "a"}));
    c.DestroyNow();
    input.KeyDown(Key::Back);
    world.Tick(test::kFrame);
    EXPECT_EQ(asked.back(), "a");
}

}  // namespace
}  // namespace lb
