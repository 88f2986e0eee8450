#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/VTScheduler.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

TEST(VTSchedulerTest, CallbacksRunLaterSkipDeadOwnersAndRunOwnerlessOnes) {
    test::ScopedWorld w;
    Object& owner = w.world.CreateObject("Owner");
    Object& doomed = w.world.CreateObject("Doomed");
    std::vector<int> order;
    VTScheduler::PerformCallback(
        &owner, [&] { order.push_back(1); }, 0.0f);
    VTScheduler::PerformCallback(
        &doomed, [&] { order.push_back(2); }, 0.0f);
    VTScheduler::PerformCallback(
        nullptr, [&] { order.push_back(3); }, 0.0f);
    VTScheduler::PerformCallback(&owner, nullptr, 0.0f);  // a wait that calls nothing
    EXPECT_TRUE(order.empty());                           // never inside the call, not even for no delay
    doomed.DestroyNow();
    w.world.Tick(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(VTSchedulerTest, ScaledCallbacksWaitWhileTimeIsPausedRealOnesDoNot) {
    test::ScopedWorld w;
    int scaled = 0;
    int real = 0;
    VTScheduler::PerformCallback(
        nullptr, [&] { ++scaled; }, 0.5f);
    VTScheduler::PerformCallback(
        nullptr, [&] { ++real; }, 0.5f, true);
    w.world.SetTimeScale(0.0f);
    w.Run(1.0f, 0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    w.world.SetTimeScale(1.0f);
    w.Run(0.6f, 0.1f);
    EXPECT_EQ(scaled, 1);
}

TEST(VTSchedulerTest, StopAllCallbacksCancelsEveryPendingWait) {
    test::ScopedWorld w;
    Object& owner = w.world.CreateObject("Owner");
    int calls = 0;
    VTScheduler::PerformCallback(
        &owner, [&] { ++calls; }, 0.2f);
    TimerHandle single = VTScheduler::PerformCallback(
        nullptr, [&] { ++calls; }, 0.2f, true);
    VTScheduler::PerformCallback(
        nullptr, [&] { ++calls; }, 0.3f);
    EXPECT_EQ(VTScheduler::Instance()->PendingCallbacks(), 3u);
    single.Stop();
    EXPECT_EQ(VTScheduler::Instance()->PendingCallbacks(), 2u);
    VTScheduler::StopAllCallbacks();
    w.Run(1.0f, 0.1f);
    EXPECT_EQ(calls, 0);
    // The scheduler lives on across scene loads.
    EXPECT_EQ(w.world.Find(VTScheduler::kObjectName)->Get<VTScheduler>(), VTScheduler::Instance());
}

TEST(VTSchedulerTest, IntervalSchedulesFireTheirCountAndSurviveChangesDuringThePass) {
    test::ScopedWorld w;
    VTScheduler& scheduler = *VTScheduler::Instance();
    int once = 0;
    int thrice = 0;
    int forever = 0;  // counts a long-running schedule
    scheduler.ScheduleOnce([&] { ++once; }, 0.5f);
    scheduler.Schedule([&] { ++thrice; }, 0.25f, 3);
    EXPECT_EQ(scheduler.Schedule([] {}, 1.0f, 0), nullptr);
    EXPECT_EQ(scheduler.Schedule(nullptr, 1.0f, 1), nullptr);
    // Schedule refuses a repeat of 0 or less, so it never runs forever.
    EXPECT_EQ(scheduler.Schedule([] {}, 1.0f, IntervalScheduler::REPEAT_FOREVER), nullptr);
    auto first = scheduler.Schedule([&] { ++forever; }, 1.0f, 100);
    w.Run(3.05f, 0.05f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(thrice, 3);
    EXPECT_EQ(forever, 3);  // once a second under a steady frame time
    EXPECT_EQ(scheduler.ScheduleCount(), 1u);

    // A callback that removes the schedule after it and adds a new one.
    scheduler.Remove(first);
    std::shared_ptr<IntervalScheduler> later;
    int laterCalls = 0;
    int added = 0;
    scheduler.Schedule(
        [&] {
            scheduler.Remove(later);
            scheduler.ScheduleOnce([&] { ++added; }, 0.0f);
        },
        0.0f, 1);
    later = scheduler.Schedule([&] { ++laterCalls; }, 0.0f, 1);
    w.world.Tick(0.05f);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(added, 0);  // made during the pass, advanced from the next frame on
    w.world.Tick(0.05f);
    EXPECT_EQ(added, 1);
}

TEST(VTSchedulerTest, TagsFindAndRemoveTheFirstInListOrder) {
    test::ScopedWorld w;
    VTScheduler& scheduler = *VTScheduler::Instance();
    int a = 0;
    int b = 0;
    auto first = scheduler.Schedule([&] { ++a; }, 0.1f, 5);
    auto second = scheduler.Schedule([&] { ++b; }, 0.1f, 5);
    first->Tag = 7;
    second->Tag = 7;
    EXPECT_EQ(scheduler.GetSchedulerByTag(7), first);
    scheduler.RemoveByTag(7);
    EXPECT_EQ(scheduler.GetSchedulerByTag(7), second);
    EXPECT_EQ(scheduler.GetSchedulerByTag(8), nullptr);
}

TEST(VTThreadTest, ActionsFromOtherThreadsRunInDelayOrderOnTheMainThread) {
    test::ScopedWorld w;
    std::vector<int> order;
    std::thread([&] {
        VTThread::RunOnMainThread([&] { order.push_back(5); }, 0.5f);
        VTThread::RunOnMainThread([&] { order.push_back(0); }, 0.0f);
        VTThread::RunOnMainThread<int>([&](int value) { order.push_back(value); }, 2, 0.2f);
    }).join();
    w.world.Tick(0.016f);
    EXPECT_EQ(order, std::vector<int>{0});
    w.Run(1.0f, 0.05f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 5}));

    // The delay counts from the start of the first frame that sees the action: two frames of 0.25 s make 0.5 s.
    order.clear();
    VTThread::RunOnMainThread([&] { order.push_back(7); }, 0.5f);
    w.world.Tick(0.25f);
    EXPECT_TRUE(order.empty());
    w.world.Tick(0.25f);
    EXPECT_EQ(order, std::vector<int>{7});

    // An action that queues another makes it wait for the next frame.
    order.clear();
    VTThread::RunOnMainThread([&] {
        order.push_back(1);
        VTThread::RunOnMainThread([&] { order.push_back(2); });
    });
    w.world.Tick(0.016f);
    EXPECT_EQ(order, std::vector<int>{1});
    w.world.Tick(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(VTThreadTest, RealRunsAtOnceOnTheMainThreadAndDropsWithoutAWorld) {
    int calls = 0;
    VTThreadReal::RunOnMainThread([&] { ++calls; });  // no world: dropped with a warning
    VTThread::RunOnMainThread([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    test::ScopedWorld w;
    VTThreadReal::RunOnMainThread([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    std::thread([&] { VTThreadReal::RunOnMainThread([&] { ++calls; }); }).join();
    EXPECT_EQ(calls, 1);
    w.world.Tick(0.016f);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace lb
