/*
 * Pins down who may still be reached or called when objects die in the middle of a frame. Handles
 * tell a dying object from one that is gone, events deliver to a fixed set of listeners and leave
 * out those whose owner has ended, and CallbackScope keeps an object in place while its own code
 * runs. Most tests end an object at an awkward moment, then run frames or raise again to see what
 * is left.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/core/CallbackScope.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Event.h"
#include "engine/tween/Tweens.h"

namespace lb {
namespace {

using test::Frames;
using test::Recorder;

TEST(Handle, TurnsFalseOnDestructionAndThrowsWhenUsed) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>();
    Handle<Object> ho(&o);
    Handle<Recorder> hr(&r);
    Handle<Component> base = hr;
    // A handle widened to the base type can be narrowed again and still leads to the same
    // component.
    EXPECT_EQ(base.As<Recorder>().Get(), &r);
    o.Destroy();
    // Destroy takes effect at the end of the frame. Until then the handle is true but no longer
    // live; after a frame it is empty.
    EXPECT_TRUE(ho);
    EXPECT_FALSE(ho.IsLive());
    Frames(world, 1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_THROW(hr->Ping(), EmptyHandleError);
    // A new object in the freed slot is not reached through the old handle.
    Object& again = world.CreateObject("again");
    EXPECT_FALSE(ho);
    EXPECT_NE(Handle<Object>(&again), ho);
}

TEST(Handle, EmptyHandleInsideCallbackIsReportedAndFrameGoesOn) {
    std::vector<Problem> problems;
    // Collects problems in place of the usual sink, since the empty handle below is expected to
    // report one.
    Diagnostics::SetProblemSink([&](const Problem& p) { problems.push_back(p); });
    World world;
    Object& owner = world.CreateObject("owner");
    Handle<Object> gone(&world.CreateObject("gone"));
    gone->DestroyNow();
    int later = 0;
    // Both timers are due in the same frame. The first throws on its empty handle, and the second
    // shows that the loop caught this and went on.
    world.Timers().After(&owner, 0.0f, [gone] { gone->SetActive(false); });
    world.Timers().After(&owner, 0.0f, [&] { ++later; });
    Frames(world, 2);
    EXPECT_EQ(later, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, ProblemKind::EmptyHandle);
    // Lets go of the local vector and leaves a sink that turns a reported problem into a test
    // failure.
    Diagnostics::SetProblemSink([](const Problem& p) { ADD_FAILURE() << p.message; });
}

TEST(Event, ListenerKnownByOwnerAndMethodIsAddedOnce) {
    World world;
    auto& a = world.CreateObject("a").Add<Recorder>();
    auto& b = world.CreateObject("b").Add<Recorder>();
    Event<> changed;
    changed.Add(&a, &Recorder::Ping);
    // The same owner and method again: ignored, so the raise below counts one ping for a and not
    // two.
    changed.Add(&a, &Recorder::Ping);
    changed.Add(&b, &Recorder::Ping);
    EXPECT_TRUE(changed.Contains(&a, &Recorder::Ping));
    changed.Raise();
    EXPECT_EQ(a.pings, 1);
    changed.Remove(&a, &Recorder::Ping);
    changed.Raise();
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(b.pings, 2);
    changed.Remove(&b, &Recorder::Ping);
    EXPECT_TRUE(changed.IsEmpty());

    Event<int> amount;
    amount.Add(&a, &Recorder::PingWith);
    amount.Raise(10);
    // One ping from before plus the 10 passed along.
    EXPECT_EQ(a.pings, 11);
}

TEST(Event, DeliveryRunsOverSnapshotAndSkipsDeadOwners) {
    World world;
    auto& a = world.CreateObject("a").Add<Recorder>();
    auto& b = world.CreateObject("b").Add<Recorder>();
    auto& c = world.CreateObject("c").Add<Recorder>();
    Event<> e;
    int added = 0;
    bool first = true;
    e.Add(&a, [&] {
        // Makes its changes in the first delivery alone; a second round would add one more
        // listener and spoil the count.
        if (!first) {
            return;
        }
        first = false;
        e.Remove(&b, &Recorder::Ping);                       // still called in this delivery
        e.Add(&a, std::function<void()>([&] { ++added; }));  // not called in this delivery
        c.GetObject().Destroy();                             // its owner is dying: skipped now
    });
    e.Add(&b, &Recorder::Ping);
    e.Add(&c, &Recorder::Ping);
    e.Raise();
    EXPECT_EQ(b.pings, 1);
    EXPECT_EQ(c.pings, 0);
    EXPECT_EQ(added, 0);
    // Lets the destroyed object go for good before the second delivery.
    Frames(world, 1);
    e.Raise();
    // The removal holds from the second delivery on, and the listener added during the first now
    // gets its first call.
    EXPECT_EQ(b.pings, 1);
    EXPECT_EQ(added, 1);
}

TEST(Event, ListenerThatDestroysItsOwnerIsSafe) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>();
    Event<> e;
    e.Add(&r, [&o] { o.DestroyNow(); });
    e.Add(&r, &Recorder::Ping);
    e.Raise();  // the second listener's owner is gone before its turn
    // Raising also clears out listeners whose owner has died, so nothing is left in the event.
    EXPECT_TRUE(e.IsEmpty());
}

TEST(Event, RecordOwnedListenerEndsWithRecord) {
    Event<> e;
    int calls = 0;
    auto record = std::make_shared<int>(1);
    // The owner here is no scene object but a shared record, held weakly: subscribing doesn't keep
    // it alive, and its end silences the listener.
    e.Add(std::weak_ptr<const void>(record), [&] { ++calls; });
    e.Raise();
    record.reset();
    e.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, RecyclingOwnerEndsItsListeners) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.Add<Recorder>();
    Event<> e;
    e.Add(&r, &Recorder::Ping);
    // Ends the subscriptions while the object itself lives on, as a pool needs between two uses.
    o.EndOwnedWork();
    e.Raise();
    EXPECT_EQ(r.pings, 0);
    e.Add(&r, &Recorder::Ping);  // a fresh subscription after recycling works
    e.Raise();
    EXPECT_EQ(r.pings, 1);
}

// An object ended at once (itself or one above it) from inside one of its own callbacks, whichever way the loop
// called it: it is dying from the call (its work stops, handles say so, touching it is safe) and goes when the
// callback returns.
TEST(Lifetime, DestroyNowInsideAnOwnCallbackWaitsForItToReturn) {
    enum class Via { Timer, Tween, Listener, OwnScope };
    // Four ways into the callback, each ending the object itself and then its parent: eight runs,
    // each in a fresh world.
    for (Via via : {Via::Timer, Via::Tween, Via::Listener, Via::OwnScope}) {
        for (bool above : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(via)) + (above ? " parent" : " itself"));
            World world;
            Object& top = world.CreateObject("top");
            Object& o = top.AddChild("o");
            auto& r = o.Add<Recorder>();
            Handle<Object> h(&o);
            Object& ended = above ? top : o;
            bool dyingButThere = false;
            int laterWork = 0;
            std::function<void()> callback = [&] {
                // Queued just before the end. It belongs to the dying object, so it must never
                // run, however many frames follow.
                world.Timers().After(&r, 0.0f, [&] { ++laterWork; });
                ended.DestroyNow();
                // The state in between: the handle still gives the object and the parent still
                // finds it, but it no longer counts as live.
                dyingButThere = h.Get() == &o && !h.IsLive() && top.Find("o") == &o;
                // Touches the component after its object was ended, which works only because
                // removal waits for the callback.
                r.Ping();
            };
            Event<> e;
            switch (via) {
                case Via::Timer:
                    world.Timers().After(&r, 0.0f, callback);
                    Frames(world, 2);
                    break;
                case Via::Tween:
                    Sequence(&r).AppendInterval(0.01f).Then(callback);
                    Frames(world, 5);
                    break;
                case Via::Listener:
                    e.Add(&r, callback);
                    e.Raise();
                    break;
                case Via::OwnScope: {
                    // The scope stands in for the loop, marking r as running. The object outlives
                    // the callback here and goes when the scope closes, so the handle is still
                    // true inside the block.
                    CallbackScope running(&r);
                    callback();
                    EXPECT_TRUE(h);
                    break;
                }
            }
            EXPECT_TRUE(dyingButThere);
            EXPECT_FALSE(h);
            // Ending the parent takes the one root away; ending the child leaves it.
            EXPECT_EQ(world.RootCount(), above ? 0u : 1u);
            Frames(world, 3);
            EXPECT_EQ(laterWork, 0);
        }
    }
}

// Raise tells a raiser that opened its own scope whether it survived its listeners: not once one ended it (at
// once or at the end of the frame), nor when the event itself went with what held it.
TEST(Event, RaiseTellsTheRaiserWhetherItSurvived) {
    enum class End { Nothing, Now, EndOfFrame, Sibling };
    for (End end : {End::Nothing, End::Now, End::EndOfFrame, End::Sibling}) {
        SCOPED_TRACE(static_cast<int>(end));
        World world;
        Object& popup = world.CreateObject("popup");
        Object& other = world.CreateObject("other");
        auto& raiser = popup.Add<Recorder>();
        auto& listener = world.CreateObject("scene").Add<Recorder>();
        Event<> clicked;
        // The listener belongs to another object, so what it ends is the raiser and not itself.
        clicked.Add(&listener, [&] {
            if (end == End::Now) {
                popup.DestroyNow();
            } else if (end == End::EndOfFrame) {
                popup.Destroy();
            } else if (end == End::Sibling) {
                other.DestroyNow();
            }
        });
        Handle<Object> h(&popup);
        bool survived = false;
        {
            CallbackScope running(&raiser);
            survived = clicked.Raise();
            EXPECT_TRUE(h);  // still there while its call runs
        }
        // Destroying an unrelated object doesn't count against the raiser, but a destruction that
        // waits for the end of the frame already does.
        EXPECT_EQ(survived, end == End::Nothing || end == End::Sibling);
        // No frame has run yet, so a popup due to go at the end of the frame is still there; the
        // one ended at once went as the scope closed.
        EXPECT_EQ(static_cast<bool>(h), end != End::Now);
    }

    World world;
    auto& listener = world.CreateObject("scene").Add<Recorder>();
    auto holder = std::make_unique<Event<>>();
    Event<>* event = holder.get();
    // The listener destroys the event that is calling it. Raise has to come back without touching
    // the event again and answers false, even though no raiser opened a scope.
    event->Add(&listener, [&] { holder.reset(); });
    EXPECT_FALSE(event->Raise());
    Event<> quiet;
    // With no listeners there is nothing to end the raiser, so the answer is true.
    EXPECT_TRUE(quiet.Raise());
}

}  // namespace
}  // namespace lb
