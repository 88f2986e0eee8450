#include "framework/core/VTScheduler.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/PersistentService.h"

namespace lb {

IntervalScheduler::IntervalScheduler(std::function<void()> callback, float interval, int repeat)
    : _callback(std::move(callback)), _interval(interval), _repeat(repeat), _runForever(repeat == REPEAT_FOREVER) {}

bool IntervalScheduler::Update(float dt) {
    _elapsed += dt;
    if (_elapsed < _interval) {
        return false;
    }
    _elapsed -= _interval;
    if (!_runForever) {
        ++_timesExecuted;
    }
    if (_callback) {
        _callback();
    }
    return true;
}

VTScheduler* VTScheduler::Instance() {
    return PersistentInstance<VTScheduler>(kObjectName);
}

VTScheduler* VTScheduler::InstanceIn(World& world) {
    return &FindOrCreatePersistent<VTScheduler>(world, kObjectName);
}

TimerHandle VTScheduler::PerformCallback(OwnerRef owner, std::function<void()> callback, float delayTime,
                                         bool realtime) {
    VTScheduler* scheduler = Instance();
    if (scheduler == nullptr) {
        Diagnostics::Report(ProblemKind::Logic, kObjectName, "a delayed callback without a running world");
        return {};
    }
    return scheduler->Start(owner, std::move(callback), delayTime, realtime);
}

void VTScheduler::StopAllCallbacks() {
    if (World* world = World::InstanceOrNull()) {
        if (Object* object = world->Find(kObjectName, true)) {
            if (auto* scheduler = object->Get<VTScheduler>()) {
                scheduler->StopAll();
            }
        }
    }
}

TimerHandle VTScheduler::Start(OwnerRef owner, std::function<void()> callback, float delayTime, bool realtime) {
    // A missing callback still makes a wait, which simply calls nothing.
    if (!callback) {
        callback = [] {};
    }
    // Work nobody owns belongs to the scheduler, which outlives every scene.
    const OwnerRef actualOwner = owner.IsEmpty() ? OwnerRef(this) : owner;
    TimerHandle handle =
        GetWorld().Timers().After(actualOwner, delayTime, std::move(callback), realtime ? Clock::Real : Clock::Scaled);
    if (_callbacks.size() >= _pruneAt) {
        std::erase_if(_callbacks, [](const TimerHandle& h) { return !h.IsRunning(); });
        _pruneAt = std::max<std::size_t>(16, _callbacks.size() * 2);
    }
    _callbacks.push_back(handle);
    return handle;
}

void VTScheduler::StopAll() {
    // Swapped out first: a stop may start new callbacks.
    std::vector<TimerHandle> callbacks;
    callbacks.swap(_callbacks);
    for (const TimerHandle& handle : callbacks) {
        handle.Stop();
    }
}

std::size_t VTScheduler::PendingCallbacks() const {
    return static_cast<std::size_t>(
        std::count_if(_callbacks.begin(), _callbacks.end(), [](const TimerHandle& h) { return h.IsRunning(); }));
}

std::shared_ptr<IntervalScheduler> VTScheduler::Schedule(std::function<void()> callback, float interval, int repeat) {
    if (!callback || repeat <= 0) {
        return nullptr;
    }
    auto scheduler = std::make_shared<IntervalScheduler>(std::move(callback), interval, repeat);
    _schedules.push_back(scheduler);
    return scheduler;
}

std::shared_ptr<IntervalScheduler> VTScheduler::GetSchedulerByTag(int tag) const {
    const auto found =
        std::find_if(_schedules.begin(), _schedules.end(), [tag](const auto& s) { return s->Tag == tag; });
    return found != _schedules.end() ? *found : nullptr;
}

void VTScheduler::Remove(const std::shared_ptr<IntervalScheduler>& scheduler) {
    if (scheduler) {
        std::erase(_schedules, scheduler);
    }
}

void VTScheduler::RemoveByTag(int tag) {
    const auto found =
        std::find_if(_schedules.begin(), _schedules.end(), [tag](const auto& s) { return s->Tag == tag; });
    if (found != _schedules.end()) {
        _schedules.erase(found);
    }
}

void VTScheduler::Update(float deltaSeconds) {
    if (_schedules.empty()) {
        return;
    }
    // Over a copy: a callback may add or remove schedules.
    const std::vector<std::shared_ptr<IntervalScheduler>> schedules = _schedules;
    for (const auto& scheduler : schedules) {
        if (std::find(_schedules.begin(), _schedules.end(), scheduler) == _schedules.end()) {
            continue;  // removed by an earlier callback of this pass
        }
        if (scheduler->Update(deltaSeconds) && scheduler->IsExhausted()) {
            Remove(scheduler);
        }
    }
}

void VTThread::RunOnMainThread(std::function<void()> action, float delayTime) {
    if (!action) {
        return;
    }
    if (World* world = World::InstanceOrNull()) {
        world->MainThread().Post(std::move(action), delayTime);
    }
}

void VTThreadReal::RunOnMainThread(std::function<void()> action) {
    if (!action) {
        return;
    }
    World* world = World::InstanceOrNull();
    if (world == nullptr) {
        Diagnostics::Log(LogLevel::Warning,
                         "VTThreadReal action will not run, because VTThreadReal did not initialized!");
        return;
    }
    world->MainThread().RunOnMainThread(std::move(action));
}

}  // namespace lb
