#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/VTScheduler.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// Schedules and posts without an owner do not compile.
template <class T>
concept SchedulesForNobody = requires(T& t) {
    t.Schedule(nullptr, std::function<void()>(), 1.0f, 1);
};
template <class T>
concept PostsForNobody = requires {
    T::RunOnMainThread(nullptr, std::function<void()>());
};
static_assert(!SchedulesForNobody<VTScheduler>);
static_assert(!PostsForNobody<VTThread> && !PostsForNobody<VTThreadReal>);

TEST(VTSchedulerTest, IntervalSchedulesFireTheirCountAndSurviveChangesDuringThePass) {
    test::ScopedWorld w;
    VTScheduler& scheduler = *VTScheduler::Instance();
    Object& owner = w.world.CreateObject("Owner");
    Object& popup = w.world.CreateObject("Popup");
    int once = 0;
    int thrice = 0;
    int forever = 0;  // counts a long-running schedule
    int closed = 0;   // a schedule of a popup closed before it fires
    scheduler.ScheduleOnce(
        &owner, [&] { ++once; }, 0.5f);
    scheduler.Schedule(
        &owner, [&] { ++thrice; }, 0.25f, 3);
    scheduler.Schedule(
        &popup, [&] { ++closed; }, 0.25f, 3);
    EXPECT_EQ(scheduler.Schedule(
                  &owner, [] {}, 1.0f, 0),
              nullptr);
    EXPECT_EQ(scheduler.Schedule(&owner, nullptr, 1.0f, 1), nullptr);
    // Schedule refuses a repeat of 0 or less, so it never runs forever.
    EXPECT_EQ(scheduler.Schedule(
                  &owner, [] {}, 1.0f, IntervalScheduler::REPEAT_FOREVER),
              nullptr);
    auto first = scheduler.Schedule(
        &owner, [&] { ++forever; }, 1.0f, 100);
    const OwnerRef closedPopup(&popup);
    popup.DestroyNow();
    EXPECT_EQ(scheduler.Schedule(
                  closedPopup, [] {}, 1.0f, 1),
              nullptr);
    w.Run(3.05f, 0.05f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 3);  // once a second under a steady frame time
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(scheduler.ScheduleCount(), 1u);

    // A callback that removes the schedule after it and adds a new one.
    scheduler.Remove(first);
    std::shared_ptr<IntervalScheduler> later;
    int laterCalls = 0;
    int added = 0;
    scheduler.Schedule(
        &owner,
        [&] {
            scheduler.Remove(later);
            scheduler.ScheduleOnce(
                &owner, [&] { ++added; }, 0.0f);
        },
        0.0f, 1);
    later = scheduler.Schedule(
        &owner, [&] { ++laterCalls; }, 0.0f, 1);
    w.world.Tick(0.05f);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(added, 0);  // made during the pass, advanced from the next frame on
    w.world.Tick(0.05f);
    EXPECT_EQ(added, 1);
}

TEST(VTSchedulerTest, TagsFindAndRemoveTheFirstInListOrder) {
    test::ScopedWorld w;
    VTScheduler& scheduler = *VTScheduler::Instance();
    Object& owner = w.world.CreateObject("Owner");
    int a = 0;
    int b = 0;
    auto first = scheduler.Schedule(
        &owner, [&] { ++a; }, 0.1f, 5);
    auto second = scheduler.Schedule(
        &owner, [&] { ++b; }, 0.1f, 5);
    first->Tag = 7;
    second->Tag = 7;
    EXPECT_EQ(scheduler.GetSchedulerByTag(7), first);
    scheduler.RemoveByTag(7);
    EXPECT_EQ(scheduler.GetSchedulerByTag(7), second);
    EXPECT_EQ(scheduler.GetSchedulerByTag(8), nullptr);
}

TEST(VTThreadTest, ActionsFromOtherThreadsRunInDelayOrderOnTheMainThreadWhileTheirOwnerLives) {
    test::ScopedWorld w;
    // Owners are made on the main thread; the worker only carries them.
    const OwnerRef owner(w.world.LongLived("Test"));
    Object& popup = w.world.CreateObject("Popup");
    const OwnerRef closed(&popup);
    std::vector<int> order;
    std::thread([&] {
        VTThread::RunOnMainThread(
            owner, [&] { order.push_back(5); }, 0.5f);
        VTThread::RunOnMainThread(
            owner, [&] { order.push_back(0); }, 0.0f);
        VTThread::RunOnMainThread<int>(
            owner, [&](int value) { order.push_back(value); }, 2, 0.2f);
        VTThread::RunOnMainThread(
            closed, [&] { order.push_back(9); }, 0.1f);
    }).join();
    popup.DestroyNow();
    w.world.Tick(0.016f);
    EXPECT_EQ(order, std::vector<int>{0});
    w.Run(1.0f, 0.05f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 5}));

    // The delay counts from the start of the first frame that sees the action: two frames of 0.25 s make 0.5 s.
    order.clear();
    VTThread::RunOnMainThread(
        owner, [&] { order.push_back(7); }, 0.5f);
    w.world.Tick(0.25f);
    EXPECT_TRUE(order.empty());
    w.world.Tick(0.25f);
    EXPECT_EQ(order, std::vector<int>{7});

    // An action that queues another makes it wait for the next frame.
    order.clear();
    VTThread::RunOnMainThread(owner, [&] {
        order.push_back(1);
        VTThread::RunOnMainThread(owner, [&] { order.push_back(2); });
    });
    w.world.Tick(0.016f);
    EXPECT_EQ(order, std::vector<int>{1});
    w.world.Tick(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(VTThreadTest, RealRunsAtOnceOnTheMainThreadAndDropsWithoutAWorld) {
    int calls = 0;
    {
        NamedOwner alone("Alone");
        VTThreadReal::RunOnMainThread(alone, [&] { ++calls; });  // no world: dropped with a warning
        VTThread::RunOnMainThread(alone, [&] { ++calls; });
    }
    EXPECT_EQ(calls, 0);
    test::ScopedWorld w;
    const OwnerRef owner(w.world.LongLived("Test"));
    VTThreadReal::RunOnMainThread(owner, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    std::thread([&] { VTThreadReal::RunOnMainThread(owner, [&] { ++calls; }); }).join();
    EXPECT_EQ(calls, 1);
    w.world.Tick(0.016f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace lb
