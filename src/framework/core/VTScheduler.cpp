/*
 * Keeps a list of interval schedules and advances each one from the component's per-frame Update,
 * dropping those that are exhausted. A schedule counts its own time and runs its callback, while
 * the list decides how long it stays. The two thread classes are separate from that list: they
 * hand actions to the main-thread queue of the running world.
 */
#include "framework/core/VTScheduler.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/PersistentService.h"

namespace lb {

IntervalScheduler::IntervalScheduler(OwnerRef owner, std::function<void()> callback, float interval, int repeat)
    : _owner(std::move(owner)),
      _callback(std::move(callback)),
      _interval(interval),
      _repeat(repeat),
      _runForever(repeat == REPEAT_FOREVER) {}

bool IntervalScheduler::Update(float dt) {
    if (!_owner.IsLive()) {
        return false;
    }
    _elapsed += dt;
    if (_elapsed < _interval) {
        return false;
    }
    // Subtracting instead of zeroing keeps the rhythm: with an interval of 1, 0.9 elapsed and a dt
    // of 0.3, it fires and keeps 0.2. A dt of 2.5 from zero fires once and leaves 1.5, so the next
    // update fires as well.
    _elapsed -= _interval;
    // Counted before the callback, so TimesExecuted already includes the current run when the
    // callback reads it. For an endless schedule it stays 0.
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

std::shared_ptr<IntervalScheduler> VTScheduler::Schedule(OwnerRef owner, std::function<void()> callback, float interval,
                                                         int repeat) {
    // Callers must expect null here, for an owner already gone as well as for an empty callback.
    if (!callback || repeat <= 0 || !owner.IsLive()) {
        return nullptr;
    }
    auto scheduler = std::make_shared<IntervalScheduler>(std::move(owner), std::move(callback), interval, repeat);
    _schedules.push_back(scheduler);
    return scheduler;
}

std::shared_ptr<IntervalScheduler> VTScheduler::GetSchedulerByTag(int tag) const {
    // Tag starts at 0 and is set by the caller after scheduling, so asking for 0 finds the first
    // schedule still untagged.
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
    // Schedules added by a callback are not in the copy and get their first time in the next
    // update. The copy also keeps a schedule alive when its own callback removes it.
    for (const auto& scheduler : schedules) {
        if (std::find(_schedules.begin(), _schedules.end(), scheduler) == _schedules.end()) {
            continue;  // removed by an earlier callback of this pass
        }
        scheduler->Update(deltaSeconds);
        // Also true once the owner is gone, which is how such schedules leave the list. Remove
        // does nothing if the callback has already taken the schedule out.
        if (scheduler->IsExhausted()) {
            Remove(scheduler);
        }
    }
}

void VTThread::RunOnMainThread(OwnerRef owner, std::function<void()> action, float delayTime) {
    if (!action) {
        return;
    }
    if (World* world = World::InstanceOrNull()) {
        world->MainThread().Post(std::move(owner), std::move(action), delayTime);
    }
}

void VTThreadReal::RunOnMainThread(OwnerRef owner, std::function<void()> action) {
    if (!action) {
        return;
    }
    World* world = World::InstanceOrNull();
    if (world == nullptr) {
        Diagnostics::Log(LogLevel::Warning,
                         "VTThreadReal action will not run, because VTThreadReal did not initialized!");
        return;
    }
    world->MainThread().RunOnMainThread(std::move(owner), std::move(action));
}

}  // namespace lb
