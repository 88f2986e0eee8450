/*
 * Starts tweens on objects of a World, steps the clock by hand and compares the values the objects
 * hold with ones worked out from the ease and the time passed. A call such as MoveXTo returns a
 * builder that takes options and can be kept as a handle; where a test drops it, the World's
 * runner still plays the tween. Callbacks write into locals of the test, and the runner's count
 * shows that finished, killed or ownerless tweens are gone.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

using test::Frames;

// world must stay the first member: members are initialised in the order they are declared, and
// node is created in it.
struct TweenWorld : ::testing::Test {
    World world;
    Object& node = world.CreateObject("node");
    float X() const { return node.LocalPosition().x; }
};

TEST(Ease, EndpointsHoldAndBackOvershoots) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBack); ++e) {
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5) << e;
    }
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    // The default ease is three quarters done at half time. Later tests rely on this value
    // wherever they multiply by 0.75.
    EXPECT_FLOAT_EQ(Evaluate(kDefaultEase, 0.5f), 0.75f);
}

TEST(Ease, CurveInterpolatesAndMayOvershoot) {
    Curve curve({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    // Taken as a cubic Hermite segment that leaves with slope 4 and arrives flat, the value at 0.6
    // is 4 * 0.096 + 0.648 = 1.032, just above the end value. Past the last key, the curve holds
    // that key's value.
    EXPECT_GT(curve.Evaluate(0.6f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 1.0f);
}

TEST_F(TweenWorld, MovesWithDefaultEaseAndTakesStartWhenItStarts) {
    MoveXTo(&node, 10.0f, 1.0f).Delay(0.5f);
    Frames(world, 8, 0.05f);  // in the delay the start value changes
    node.SetLocalPosition({2, 0, 0});
    Frames(world, 12, 0.05f);  // 0.5 s into the tween
    // The move runs from 2, not from 0, because the start is read when the delay ends: 2 + 8 *
    // 0.75 = 8.
    EXPECT_NEAR(X(), 2.0f + 8.0f * 0.75f, 1e-3);
    Frames(world, 20, 0.05f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenWorld, SequenceAtTheCallSiteRunsOnRealTime) {
    world.SetTimeScale(0.0f);
    node.SetLocalScale({0, 0, 1});
    int shown = 0;
    // Join starts the fade together with the scale, so the sequence lasts 0.4 s, not 0.6 s, and
    // Then runs once the longer one is done. With the time scale at 0, only RealTime lets any of
    // it move.
    Sequence(&node)
        .Append(ScaleTo(&node, 1.0f, 0.4f).Ease(Ease::OutBack))
        .Join(FadeTo(&node, 0.5f, 0.2f))
        .Then([&] { ++shown; })
        .RealTime();
    Frames(world, 60);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(node.Get<OpacityGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(shown, 1);
}

TEST_F(TweenWorld, StepsKeepOrderWhenOneFrameSpansSeveral) {
    std::vector<std::string> order;
    // The callbacks sit at 0.1 s and 0.3 s, and the inserted one at 0.05 s, ahead of both although
    // it is added last. Each must see the steps before it finished and the later ones not yet
    // applied: a reads 10, and b reads 10 + 5 = 15.
    Sequence(&node)
        .Append(MoveXTo(&node, 10.0f, 0.1f))
        .Then([&] { order.push_back("a:" + std::to_string(static_cast<int>(X()))); })
        .Append(MoveBy(&node, {5.0f, 0.0f}, 0.1f))  // starts from where the first left it
        .AppendInterval(0.1f)
        .Then([&] { order.push_back("b:" + std::to_string(static_cast<int>(X()))); })
        .InsertCallback(0.05f, [&] { order.push_back("early"); });
    world.Tick(0.2f);  // the first frame of a tween only starts the clock
    world.Tick(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "a:10", "b:15"}));
    EXPECT_FLOAT_EQ(X(), 15.0f);
}

TEST_F(TweenWorld, RestartAndYoyoLoops) {
    int loopsDone = 0;
    int completed = 0;
    Sequence(&node)
        .Append(MoveXTo(&node, 4.0f, 0.5f).Ease(Ease::Linear))
        .Then([&] { ++loopsDone; })
        .Loops(3, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    Frames(world, 70, 0.05f);
    EXPECT_EQ(loopsDone, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(X(), 4.0f);

    node.SetLocalPosition({0, 0, 0});
    MoveXTo(&node, 8.0f, 0.5f).Ease(Ease::Linear).Loops(2, LoopType::Yoyo);
    Frames(world, 15, 0.05f);  // 0.75 s: half way back
    // The second pass runs backwards from 8, so a quarter of a second into it x is back at 4. An
    // even number of yoyo passes ends at the start value, 0.
    EXPECT_NEAR(X(), 4.0f, 0.5f);
    Frames(world, 10, 0.05f);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(TweenWorld, FromJumpsNowAndEndsAtTheCurrentValue) {
    node.SetLocalScale({2, 2, 1});
    // From swaps the ends: the scale jumps to 0 in this very call, before any frame, and the 2 it
    // had becomes the target.
    ScaleTo(&node, 0.0f, 0.3f).From();
    EXPECT_FLOAT_EQ(node.LocalScale().x, 0.0f);
    Frames(world, 30);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 2.0f);
}

TEST_F(TweenWorld, KillAndCompleteByHandleOwnerOrAll) {
    int done = 0;
    TweenBuilder a = MoveXTo(&node, 10.0f, 1.0f).OnComplete(&node, [&] { ++done; });
    Frames(world, 2);
    a.Complete();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(a.IsActive());

    Object& other = world.CreateObject("other");
    MoveXTo(&node, 0.0f, 1.0f).OnComplete(&node, [&] { ++done; });
    MoveXTo(&other, 5.0f, 1.0f);
    // Ends only this object's tweens, where they stand and without OnComplete. KillAll(true) below
    // instead puts the remaining tween at its end value, though no frame has run since it was
    // made.
    KillTweens(&node);
    EXPECT_EQ(world.Tweens().CountOf(&node), 0u);
    EXPECT_EQ(world.Tweens().Count(), 1u);
    EXPECT_EQ(done, 1) << "a kill does not complete";
    world.Tweens().KillAll(true);
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 5.0f);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenWorld, KillCompleteAndDestroyFromInsideOwnCallbacks) {
    TweenBuilder self;
    int updates = 0;
    // Captures self by reference, since the builder is assigned only after this lambda exists.
    // Five frames with a single update show that the kill takes hold at once.
    self = MoveXTo(&node, 10.0f, 1.0f).OnUpdate(&node, [&] {
        ++updates;
        self.Kill();
    });
    Frames(world, 5);
    EXPECT_EQ(updates, 1);

    int completions = 0;
    TweenBuilder finishing;
    // Two frames cannot finish a 1 s move, so x reaches 3 only through Complete. Called from
    // inside the tween's own update, it must still report completion just once.
    finishing = MoveXTo(&node, 3.0f, 1.0f).OnUpdate(&node, [&] { finishing.Complete(); }).OnComplete(&node, [&] {
        ++completions;
    });
    Frames(world, 2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_EQ(completions, 1);

    // The owner destroyed and another recycled inside their own tween callbacks.
    Object& doomed = world.CreateObject("doomed");
    int after = 0;
    // The steps behind the one that destroys the owner must not run, even if they are due in the
    // same frame.
    Sequence(&doomed).Append(MoveXTo(&doomed, 1.0f, 0.05f)).Then([&] { doomed.DestroyNow(); }).Then([&] { ++after; });
    Object& pooled = world.CreateObject("pooled");
    Sequence(&pooled).Then([&] { pooled.EndOwnedWork(); }).AppendInterval(0.1f).Then([&] { ++after; });
    Frames(world, 20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenWorld, PausedStartGoToAndElapsed) {
    TweenBuilder t = MoveXTo(&node, 10.0f, 1.0f).Ease(Ease::Linear).Paused();
    Frames(world, 10);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    // Sets the value at once but does not start the tween, so the five frames after it change
    // nothing until Play.
    t.GoTo(0.5f);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    Frames(world, 5);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    t.Play();
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(X(), 7.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.75f);
}

TEST_F(TweenWorld, RunsOnInactiveObjectsAndEndsWithOwner) {
    node.SetActive(false);
    MoveXTo(&node, 1.0f, 0.1f);
    Frames(world, 10);
    EXPECT_FLOAT_EQ(X(), 1.0f);

    Object& owner = world.CreateObject("owner");
    int done = 0;
    // The sequence belongs to owner although it moves node, so destroying owner stops the move
    // partway.
    Sequence(&owner).Append(MoveXTo(&node, 5.0f, 0.5f)).Then([&] { ++done; });
    Frames(world, 5);
    owner.Destroy();
    Frames(world, 60);
    EXPECT_EQ(done, 0);
    EXPECT_LT(X(), 5.0f);
}

// A tween belongs to the object it moves; a callback given to it by other code (a popup animating a coin of the
// scene) also ends with that code's owner, while the tween itself plays on.
TEST_F(TweenWorld, CallbacksGivenByAnotherOwnerEndWithItToo) {
    Object& popup = world.CreateObject("popup");
    std::vector<std::string> heard;
    MoveXTo(&node, 5.0f, 0.3f)
        .OnStart(&popup, [&] { heard.push_back("start"); })
        .OnUpdate(&popup, [&] { heard.push_back("update"); })
        .Then(&popup, [&] { heard.push_back("popup done"); });
    MoveYTo(&node, 2.0f, 0.3f).Then(&node, [&] { heard.push_back("node done"); });
    Frames(world, 2, 0.05f);
    // Stops the test here if nothing was heard, because front and back need a list that is not
    // empty.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), "start");
    EXPECT_EQ(heard.back(), "update");
    popup.DestroyNow();
    heard.clear();
    Frames(world, 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"node done"}));
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenWorld, ColourAndFillTweensEaseToTheirEndsAndEndWithTheirImage) {
    auto& image = node.Add<SpriteImage>();
    image.SetType(ImageType::Filled);
    ColorTo(&image, {1.0f, 0.0f, 0.0f, 0.5f}, 1.0f);
    FillTo(&image, 0.25f, 1.0f);
    Frames(world, 10, 0.05f);  // halfway: the default ease is three quarters there
    EXPECT_NEAR(image.Color().g, 0.25f, 1e-3);
    EXPECT_NEAR(image.Color().a, 1.0f - 0.5f * 0.75f, 1e-3);
    EXPECT_NEAR(image.FillAmount(), 1.0f - 0.75f * 0.75f, 1e-3);
    // Destroys the component, not its object, and that alone has to end both tweens.
    image.Destroy();
    Frames(world, 2);
    EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenWorld, RotationShortestBeyondAndRelative) {
    node.SetRotation(350.0f);
    // The short way from 350 to 10 is 20 degrees forward, and the result is kept as 370, not
    // wrapped. The same holds for the relative turn below: 720 + 90 = 810.
    RotateTo(&node, 10.0f, 0.1f);
    Frames(world, 10);
    EXPECT_FLOAT_EQ(node.Rotation(), 370.0f);
    node.SetRotation(0.0f);
    RotateTo(&node, 720.0f, 0.1f, RotateMode::Beyond360).Ease(Ease::Linear);
    world.Tick(0.0f);
    world.Tick(0.05f);
    EXPECT_NEAR(node.Rotation(), 360.0f, 1e-3);
    Frames(world, 10);
    RotateTo(&node, 90.0f, 0.1f, RotateMode::Relative);
    Frames(world, 10);
    EXPECT_FLOAT_EQ(node.Rotation(), 810.0f);
}

TEST_F(TweenWorld, PathAtEvenSpeedAndJumpLands) {
    // A straight path whose control points crowd one end: even speed still puts the middle at the middle.
    PathTo(&node, {PathSegment{{10, 0}, {9, 0}, {9.5f, 0}}}, 1.0f).Ease(Ease::Linear);
    // Taken as a cubic Bezier from 0 to 10, the path is already at (27 + 28.5 + 10) / 8 = 8.2 at
    // parameter one half. Reaching 5 at half time therefore needs progress measured by length.
    world.Tick(0.0f);
    Frames(world, 10, 0.05f);
    EXPECT_NEAR(X(), 5.0f, 0.1f);
    Frames(world, 11, 0.05f);
    EXPECT_NEAR(X(), 10.0f, 1e-4);

    // Two hops in 1 s take 0.5 s each, so the first peaks at 0.25 s with the full height of 3.
    JumpTo(&node, {0, 0}, 3.0f, 2, 1.0f).Ease(Ease::Linear);
    world.Tick(0.0f);
    world.Tick(0.25f);  // the top of the first hop
    EXPECT_NEAR(node.LocalPosition().y, 3.0f, 1e-3);
    Frames(world, 4, 0.25f);
    EXPECT_NEAR(node.LocalPosition().y, 0.0f, 1e-5);
    EXPECT_NEAR(X(), 0.0f, 1e-5);
}

}  // namespace
}  // namespace lb
