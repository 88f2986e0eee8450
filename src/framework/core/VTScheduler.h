#pragma once
// Repeating interval schedules, and posts to the main thread from any thread. Every schedule and post names its
// owner and is skipped once the owner is gone; work that must outlive every scene names a long-lived owner
// (`world.LongLived("Grants")`). A one-off wait is `Timers().After(this, ...)`.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Owner.h"
#include "engine/scene/Component.h"

namespace lb {

class World;

// One interval schedule (named so beside the engine's timer service): fires every interval of scaled time, `repeat`
// times or forever.
class IntervalScheduler {
  public:
    static constexpr int REPEAT_FOREVER = -1;

    IntervalScheduler(OwnerRef owner, std::function<void()> callback, float interval, int repeat);

    int Tag = 0;

    // Advances by dt; true when it fired in this call (at most once, the remainder carries over).
    bool Update(float dt);
    // Done: fired its count, or its owner is gone.
    bool IsExhausted() const { return (!_runForever && _timesExecuted >= _repeat) || !_owner.IsLive(); }
    int TimesExecuted() const { return _timesExecuted; }

  private:
    OwnerRef _owner;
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

    // Interval schedules, ending with their owner; a repeat of 0 or less adds nothing.
    std::shared_ptr<IntervalScheduler> Schedule(OwnerRef owner, std::function<void()> callback, float interval,
                                                int repeat);
    std::shared_ptr<IntervalScheduler> ScheduleOnce(OwnerRef owner, std::function<void()> callback, float interval) {
        return Schedule(std::move(owner), std::move(callback), interval, 1);
    }
    std::shared_ptr<IntervalScheduler> GetSchedulerByTag(int tag) const;
    void Remove(const std::shared_ptr<IntervalScheduler>& scheduler);
    // Only the first schedule in list order with that tag.
    void RemoveByTag(int tag);
    std::size_t ScheduleCount() const { return _schedules.size(); }

    void Update(float deltaSeconds) override;

  private:
    std::vector<std::shared_ptr<IntervalScheduler>> _schedules;
};

// Actions for the main thread from any thread, each after a delay in real time; they run in the order
// queued once their delays are over, while their owner lives. Without a running world the action is dropped.
// A worker posts with an owner made on the main thread before it started.
class VTThread {
  public:
    static void RunOnMainThread(OwnerRef owner, std::function<void()> action, float delayTime = 0.0f);

    template <class T>
    static void RunOnMainThread(OwnerRef owner, std::function<void(T)> action, T paramObject, float delayTime = 0.0f) {
        if (!action) {
            return;
        }
        RunOnMainThread(
            std::move(owner), [action = std::move(action), param = std::move(paramObject)]() { action(param); },
            delayTime);
    }
};

// Runs an action at once on the main thread, or posts it there from another thread; skipped once its owner is gone.
class VTThreadReal {
  public:
    static void RunOnMainThread(OwnerRef owner, std::function<void()> action);
};

}  // namespace lb
