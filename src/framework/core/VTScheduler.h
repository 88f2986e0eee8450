#pragma once
// Delayed callbacks on the main thread in scaled or real time, and repeating interval schedules. A callback
// names its owner and is skipped once the owner is gone; one without an owner belongs to the scheduler,
// which lives across scene loads, so it always runs.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"

namespace lb {

class World;

// One interval schedule (named so beside the engine's timer service): fires every interval of scaled time, `repeat`
// times or forever.
class IntervalScheduler {
  public:
    static constexpr int REPEAT_FOREVER = -1;

    IntervalScheduler(std::function<void()> callback, float interval, int repeat);

    int Tag = 0;

    // Advances by dt; true when it fired in this call (at most once, the remainder carries over).
    bool Update(float dt);
    bool IsExhausted() const { return !_runForever && _timesExecuted >= _repeat; }
    int TimesExecuted() const { return _timesExecuted; }

  private:
    std::function<void()> _callback;
    float _interval = 0.0f;
    int _repeat = 0;
    float _elapsed = 0.0f;
    int _timesExecuted = 0;
    bool _runForever = false;
};

class VTScheduler final : public Component {
  public:
    static constexpr const char* kObjectName = "VTScheduler";

    // The scheduler of the registered world, made on first use on a persistent object; null without a world.
    static VTScheduler* Instance();
    static VTScheduler* InstanceIn(World& world);

    // Calls back after delayTime seconds, never within this call. An empty owner means the scheduler's own.
    static TimerHandle PerformCallback(OwnerRef owner, std::function<void()> callback, float delayTime,
                                       bool realtime = false);
    // Stops every callback started through PerformCallback (scenes do this before they switch).
    static void StopAllCallbacks();

    // Interval schedules; a repeat of 0 or less adds nothing.
    std::shared_ptr<IntervalScheduler> Schedule(std::function<void()> callback, float interval, int repeat);
    std::shared_ptr<IntervalScheduler> ScheduleOnce(std::function<void()> callback, float interval) {
        return Schedule(std::move(callback), interval, 1);
    }
    std::shared_ptr<IntervalScheduler> GetSchedulerByTag(int tag) const;
    void Remove(const std::shared_ptr<IntervalScheduler>& scheduler);
    // Only the first schedule in list order with that tag.
    void RemoveByTag(int tag);
    std::size_t ScheduleCount() const { return _schedules.size(); }
    std::size_t PendingCallbacks() const;

    void Update(float deltaSeconds) override;

  private:
    TimerHandle Start(OwnerRef owner, std::function<void()> callback, float delayTime, bool realtime);
    void StopAll();

    std::vector<std::shared_ptr<IntervalScheduler>> _schedules;
    std::vector<TimerHandle> _callbacks;
    std::size_t _pruneAt = 16;
};

// Actions for the main thread from any thread, each after a delay in real time; they run in the order
// queued once their delays are over. Without a running world the action is dropped.
class VTThread {
  public:
    static void RunOnMainThread(std::function<void()> action, float delayTime = 0.0f);

    template <class T>
    static void RunOnMainThread(std::function<void(T)> action, T paramObject, float delayTime = 0.0f) {
        if (!action) {
            return;
        }
        RunOnMainThread([action = std::move(action), param = std::move(paramObject)]() { action(param); }, delayTime);
    }
};

// Runs an action at once on the main thread, or posts it there from another thread.
class VTThreadReal {
  public:
    static void RunOnMainThread(std::function<void()> action);
};

}  // namespace lb
