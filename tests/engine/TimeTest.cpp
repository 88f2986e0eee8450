/*
 * Steps a World by hand, frame by frame, and checks when the work scheduled in it runs. Timers,
 * routines and posts are asked for first, then Frames or Tick moves the clock, and the callbacks
 * write into locals captured by reference that the expectations read. This work is tied to an
 * owner and ends with it, so several tests destroy or stop the owner midway and count what still
 * runs. Where Frames is given no length, the numbers take a frame as a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "TestKit.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace lb {
namespace {

using test::Frames;
using test::kFrame;
using test::Recorder;

// A callback that asks for another zero wait gets it on the next frame, not in the same pass, so 4
// is missing after the first frame and present after the second.
TEST(Scheduler, ZeroDelayRunsOnALaterFrameAndTiesKeepOrder) {
    World world;
    Object& o = world.CreateObject("o");
    std::vector<int> order;
    world.Timers().After(&o, 0.0f, [&] { order.push_back(1); });
    world.Timers().After(&o, 0.0f, [&] { order.push_back(2); });
    world.Timers().After(&o, 0.0f, [&] {
        order.push_back(3);
        world.Timers().After(&o, 0.0f, [&] { order.push_back(4); });
    });
    Frames(world, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    Frames(world, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// A wait of d seconds fires on the first frame whose clock has moved d or more since it was asked for, never a
// frame later: at 60 frames a second 2.5 s is frame 150 (frame times summed in float reach 2.5 only on frame
// 151), and a wait asked for inside a callback counts from that callback's frame. Under uneven frames a wait that
// ends exactly on a frame's clock fires on that frame, and one a little longer on the next.
TEST(Scheduler, AWaitFiresOnTheFirstFrameAtOrAfterItsLength) {
    struct Row {
        float seconds;
        std::uint64_t frame;  // at 60 frames a second
    };
    // Each length times 60 is a whole number of frames, such as 3.6 * 60 = 216. Every due time
    // thus falls right on a frame's edge, where a rounding error would show as one frame too many.
    const Row rows[] = {{0.1f, 6}, {0.25f, 15}, {0.9f, 54}, {1.0f, 60}, {2.5f, 150}, {3.6f, 216}};
    for (const Row& row : rows) {
        for (Clock clock : {Clock::Scaled, Clock::Real}) {
            SCOPED_TRACE(testing::Message() << row.seconds << (clock == Clock::Real ? " s real" : " s scaled"));
            World world;
            Object& o = world.CreateObject("o");
            std::vector<std::uint64_t> fired;
            world.Timers().After(
                &o, row.seconds, [&] { fired.push_back(world.Time().frame); }, clock);
            // Asked for on frame 24, inside a callback.
            world.Timers().After(&o, 0.4f, [&] {
                // The outer wait of 0.4 s ends on frame 24, so for the 0.1 s row the first timer
                // fires on frame 6 and this one on frame 30.
                world.Timers().After(
                    &o, row.seconds, [&] { fired.push_back(world.Time().frame); }, clock);
            });
            Frames(world, static_cast<int>(row.frame) + 30);
            EXPECT_EQ(fired, (std::vector<std::uint64_t>{row.frame, row.frame + 24}));
        }
    }

    // Frame lengths that add up exactly: 1/64, 1/32, 3/64, 1/128, 1/16 over and over.
    const float lengths[] = {1.0f / 64, 1.0f / 32, 3.0f / 64, 1.0f / 128, 1.0f / 16};
    World world;
    Object& o = world.CreateObject("o");
    // The frame lengths are whole numbers of 128ths, so their sums are exact in double and in
    // float, and a wait can end precisely on a frame's clock. After frame 3 it stands at 2 + 4 + 6
    // = 12 of them, or 0.09375 s.
    double clock = 0.0;
    std::vector<std::pair<float, std::uint64_t>> expected;
    for (std::uint64_t frame = 1; frame <= 40; ++frame) {
        clock += lengths[(frame - 1) % 5];
        if (frame % 7 == 3) {
            expected.emplace_back(static_cast<float>(clock), frame);                    // ends on this frame's clock
            // 1/1024 s is shorter than the shortest frame, 1/128 s, so the very next frame is sure
            // to pass it.
            expected.emplace_back(static_cast<float>(clock) + 1.0f / 1024, frame + 1);  // a little past it
        }
    }
    // One slot per wait keeps the check independent of firing order. A slot still at 0 means its
    // wait never fired, since the earliest expected frame is 3.
    std::vector<std::uint64_t> fired(expected.size(), 0);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.Timers().After(&o, expected[i].first, [&, i] { fired[i] = world.Time().frame; });
    }
    // Must go through the lengths in the same order as the loop above, which counts from 1. The
    // last expected frame is 39, so 42 frames reach them all.
    for (int frame = 0; frame < 42; ++frame) {
        world.Tick(lengths[frame % 5]);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i], expected[i].second) << "a wait of " << expected[i].first << " s";
    }
}

TEST(Scheduler, ScaledAndRealTime) {
    World world;
    Object& o = world.CreateObject("o");
    int scaled = 0;
    int real = 0;
    // At scale 0 the scaled clock stands still, while 40 frames move the real one by 0.67 s, past
    // the 0.5 s asked for.
    world.SetTimeScale(0.0f);
    world.Timers().After(&o, 0.5f, [&] { ++scaled; });
    world.Timers().After(
        &o, 0.5f, [&] { ++real; }, Clock::Real);
    Frames(world, 40);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    world.SetTimeScale(2.0f);
    // At double speed 16 frames are worth 0.53 s of scaled time, enough for the wait; at normal
    // speed they would give only 0.27 s.
    Frames(world, 16);
    EXPECT_EQ(scaled, 1);
}

TEST(Scheduler, RepeatingPauseResumeAndStop) {
    World world;
    Object& o = world.CreateObject("o");
    int fired = 0;
    TimerHandle t = world.Timers().Every(
        &o, 0.1f, [&] { ++fired; }, 3);
    Frames(world, 7, 0.05f);  // 0.35 s: fired at 0.1, 0.2, 0.3
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(t.IsRunning());

    int ticks = 0;
    TimerHandle forever = world.Timers().Every(&o, 0.1f, [&] { ++ticks; });
    // 0.15 s brings one firing, at 0.1 s. The ten paused frames would hold five more intervals,
    // but none is made up after Resume: the next 0.1 s adds just one.
    Frames(world, 3, 0.05f);
    forever.Pause();
    Frames(world, 10, 0.05f);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(forever.IsPaused());
    forever.Resume();
    Frames(world, 2, 0.05f);
    EXPECT_EQ(ticks, 2);
    forever.Stop();
    Frames(world, 10, 0.05f);
    EXPECT_EQ(ticks, 2);
}

TEST(Scheduler, StopFromInsideAndStopAllOfOwner) {
    World world;
    Object& a = world.CreateObject("a");
    Object& b = world.CreateObject("b");
    int fired = 0;
    // Declared before the timer is made because the callback captures it by reference. The
    // callback first runs in a later frame, when the assignment is done.
    TimerHandle self;
    self = world.Timers().Every(&a, 0.0f, [&] {
        ++fired;
        self.Stop();
    });
    int others = 0;
    // A repeat of 0 s fires once a frame, so after StopAll on a, three frames add 3 from b alone.
    world.Timers().Every(&a, 0.0f, [&] { ++others; });
    world.Timers().Every(&b, 0.0f, [&] { ++others; });
    Frames(world, 3);
    EXPECT_EQ(fired, 1);
    world.Timers().StopAll(&a);
    others = 0;
    Frames(world, 3);
    EXPECT_EQ(others, 3);
}

TEST(Scheduler, OwnerDestroyedOrRecycledInsideItsOwnTimerIsSafe) {
    World world;
    Object& o = world.CreateObject("o");
    int fired = 0;
    world.Timers().Every(&o, 0.0f, [&] {
        ++fired;
        o.DestroyNow();  // the timer's own owner, from inside the timer
    });
    // Due on the same frame as the repeat but asked for after it, so its owner is already gone
    // when its turn comes and it must not run.
    world.Timers().After(&o, 0.0f, [&] { ++fired; });
    Frames(world, 3);
    EXPECT_EQ(fired, 1);

    Object& pooled = world.CreateObject("pooled");
    int pooledFired = 0;
    world.Timers().Every(&pooled, 0.0f, [&] {
        ++pooledFired;
        pooled.EndOwnedWork();
    });
    Frames(world, 3);
    EXPECT_EQ(pooledFired, 1);
    EXPECT_EQ(world.Timers().PendingCount(), 0u);
}

TEST(Scheduler, NextFrameAndEndOfFrame) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>();
    std::vector<std::string> seen;
    r.onUpdate = [&] { seen.push_back("update"); };
    Frames(world, 1);
    seen.clear();
    // Asked for in the reverse of the expected order, to show that the place in the frame decides:
    // next-frame work runs before component updates, end-of-frame work after them.
    world.Timers().EndOfFrame(&o, [&] { seen.push_back("end"); });
    world.Timers().NextFrame(&o, [&] { seen.push_back("next"); });
    Frames(world, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"next", "update", "end"}));
}

// Keeps references to the caller's list and handle across its waits, so both must outlive it. self
// may be null; otherwise it is read only after two waits, when StartRoutine has long returned and
// the handle is filled in.
Routine Steps(std::vector<int>& out, RoutineHandle* self) {
    out.push_back(1);
    co_await NextFrame();
    out.push_back(2);
    co_await Wait(0.1f);
    out.push_back(3);
    if (self) {
        self->Stop();  // from inside: ends at the next wait
    }
    co_await NextFrame();
    out.push_back(4);
}

TEST(Routine, RunsStepsAndStopsFromInsideOrWithOwner) {
    World world;
    Object& o = world.CreateObject("o");
    std::vector<int> out;
    RoutineHandle h = world.Timers().StartRoutine(&o, Steps(out, nullptr));
    // StartRoutine runs the body up to its first wait before it returns, so 1 is there although no
    // frame has run.
    EXPECT_EQ(out, (std::vector<int>{1}));
    Frames(world, 1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    Frames(world, 10);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(h.IsRunning());

    std::vector<int> stopped;
    RoutineHandle self;
    self = world.Timers().StartRoutine(&o, Steps(stopped, &self));
    Frames(world, 12);
    EXPECT_EQ(stopped, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world.Timers().RoutineCount(), 0u);

    std::vector<int> owned;
    Object& owner = world.CreateObject("owner");
    world.Timers().StartRoutine(&owner, Steps(owned, nullptr));
    // The routine is still waiting for its second step here, so destroying the owner leaves
    // nothing after 1.
    owner.Destroy();
    Frames(world, 12);
    EXPECT_EQ(owned, (std::vector<int>{1}));
    EXPECT_EQ(world.Timers().RoutineCount(), 0u);
}

Routine UntilFlag(bool& flag, int& done) {
    co_await WaitUntil([&] { return flag; });
    ++done;
}

TEST(Routine, WaitUntilAndStopAll) {
    World world;
    Object& o = world.CreateObject("o");
    bool flag = false;
    int done = 0;
    world.Timers().StartRoutine(&o, UntilFlag(flag, done));
    Frames(world, 5);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(world, 2);
    EXPECT_EQ(done, 1);
    // Lowered again so that the second routine has to wait. Raising it after StopAll then finds
    // nobody waiting, and done stays at 1.
    flag = false;
    world.Timers().StartRoutine(&o, UntilFlag(flag, done));
    world.Timers().StopAll(&o);
    flag = true;
    Frames(world, 3);
    EXPECT_EQ(done, 1);
}

// Work without an owner does not compile: a wait, a post from another thread and a tween's callback all name one.
template <class T>
concept WaitsForNobody = requires(T& t) {
    // In a requires expression a call that does not compile makes the concept false instead of
    // breaking the build, so the assertions below can demand that it fails. They speak of the
    // literal nullptr, not of an Object pointer that holds null at run time.
    t.After(nullptr, 0.0f, std::function<void()>());
};
template <class T>
concept PostsForNobody = requires(T& t) {
    t.Post(nullptr, std::function<void()>());
};
template <class T>
concept CompletesForAnyone = requires(const T& t) {
    t.Then(std::function<void()>());
    t.OnComplete(std::function<void()>());
};
template <class T>
concept CompletesForNobody = requires(const T& t) {
    t.Then(nullptr, std::function<void()>());
};
static_assert(!std::is_constructible_v<OwnerRef, std::nullptr_t>);
static_assert(!WaitsForNobody<Scheduler>);
static_assert(!PostsForNobody<MainThreadQueue>);
static_assert(!CompletesForAnyone<TweenBuilder> && !CompletesForNobody<TweenBuilder>);
static_assert(CompletesForAnyone<SequenceBuilder>, "a sequence's callbacks end with the sequence's owner");

// Work of the few jobs that must outlive every scene (a grant) names a long-lived owner; a scene object's work
// ends with its scene.
TEST(Owners, ALongLivedOwnerOutlivesSceneLoadsAndASceneObjectsWorkEndsWithIt) {
    World world;
    world.RegisterScene("Next", [](World&) {});
    Object& scene = world.CreateObject("Scene");
    std::vector<int> order;
    const NamedOwner& grants = world.LongLived("Grants");
    EXPECT_EQ(&world.LongLived("Grants"), &grants);
    EXPECT_EQ(grants.Name(), "Grants");
    // Both waits last 0.1 s, but the scene swaps at the end of the first frame. The plain object
    // goes with the old scene and takes its wait along; the long-lived owner keeps its own.
    world.Timers().After(grants, 0.1f, [&] { order.push_back(1); });
    world.Timers().After(&scene, 0.1f, [&] { order.push_back(2); });
    world.LoadScene("Next");
    Frames(world, 20);
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST(MainThreadQueue, PostsFromOtherThreadsRunInOrderWithDelayWhileTheirOwnerLives) {
    World world;
    // Made on the main thread, carried by the worker.
    const OwnerRef owner(world.LongLived("Test"));
    Object& popup = world.CreateObject("Popup");
    const OwnerRef closed(&popup);
    std::vector<int> order;
    // Joined before the first frame, so all four posts are queued by then. Posts without a delay
    // keep their order: frame 1 runs 1 and 2, and the one made from inside 2 follows on frame 2.
    std::thread worker([&] {
        world.MainThread().Post(owner, [&] { order.push_back(1); });
        world.MainThread().Post(
            owner, [&] { order.push_back(3); }, 0.5f);
        world.MainThread().Post(
            closed, [&] { order.push_back(9); }, 0.1f);
        world.MainThread().Post(owner, [&] {
            order.push_back(2);
            world.MainThread().Post(
                owner, [&] { order.push_back(4); }, 0.0f);  // runs in a later frame
        });
    });
    worker.join();
    popup.DestroyNow();        // closed before its post runs: the post is skipped
    world.SetTimeScale(0.0f);  // the delay is real time
    Frames(world, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(world, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
    Frames(world, 40);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
    int inline_ = 0;
    // On the main thread this runs the work at once, with no frame in between. The destroyed
    // owner's work is still skipped, so the count is 1.
    world.MainThread().RunOnMainThread(owner, [&] { ++inline_; });
    world.MainThread().RunOnMainThread(closed, [&] { ++inline_; });
    EXPECT_EQ(inline_, 1);
}

TEST(Scenes, LoadSwapsAtFrameEndAndKeepsPersistentObjects) {
    World world;
    int builds = 0;
    world.RegisterScene("Lobby", [&](World& w) {
        ++builds;
        w.CreateObject("lobbyRoot");
    });
    Object& keeper = world.CreateObject("keeper");
    keeper.SetPersistent(true);
    world.CreateObject("old");
    world.LoadScene("Lobby");
    // The swap waits for the end of the frame, so right after the call the old object can still be
    // found.
    EXPECT_TRUE(world.Find("old"));
    Frames(world, 1);
    EXPECT_FALSE(world.Find("old"));
    EXPECT_TRUE(world.Find("keeper"));
    EXPECT_TRUE(world.Find("lobbyRoot"));
    EXPECT_EQ(world.SceneName(), "Lobby");
    Handle<Object> first(world.Find("lobbyRoot"));
    world.LoadScene("Lobby");  // the same scene again
    Frames(world, 1);
    EXPECT_EQ(builds, 2);
    // A handle follows one object, not its name, so it tests false although a new lobbyRoot
    // exists.
    EXPECT_FALSE(first);
    EXPECT_TRUE(world.Find("lobbyRoot"));
}

}  // namespace
}  // namespace lb
