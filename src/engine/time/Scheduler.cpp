/*
 * Keeps timers in a min-heap per clock and in two frame queues, and builds routine waits out of
 * those same timers. Start makes an entry that _entries owns, while heaps, queues and callers hold
 * handles that resolve to null once it is freed. Advance takes the new clocks, runs the next-frame
 * queue, then the scaled heap, then the real one, and last ends routines whose owner is gone;
 * RunEndOfFrame drains the other queue. A routine suspends by starting a timer owned by its own
 * state, and that timer's callback resumes it. Entries and routines may be stopped from inside
 * their own callbacks, so removal is put off while one is running.
 */
#include "engine/time/Scheduler.h"

#include "engine/core/CallbackScope.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace lb {
namespace detail {

// The first two values equal those of Clock, so a kind below kNextFrame can be cast to Clock and
// index _heaps. Kinds from kNextFrame up have no due time: they sit in a queue, fire once and
// cannot be paused.
enum TimerKind : int { kScaled = 0, kReal = 1, kNextFrame = 2, kEndOfFrame = 3 };

struct TimerEntry final : Tracked {
    Scheduler* scheduler = nullptr;
    OwnerRef owner;
    std::function<void()> callback;
    double due = 0.0;
    float interval = 0.0f;
    float pausedRemaining = 0.0f;
    int remaining = 1;  // firings left; kRepeatForever for no end
    int kind = kScaled;
    // Rises with creation and breaks ties between equal due times.
    std::uint64_t order = 0;
    std::uint64_t createdFrame = 0;
    // Version of the entry's latest heap item. An item carrying another number is stale and gets
    // dropped when popped, which spares a search through the heap on pause or reschedule.
    std::uint32_t push = 0;
    // Position in _entries, kept up to date by Free so that removal needs no search.
    std::size_t index = 0;
    bool paused = false;
    bool firing = false;
    bool stopped = false;
};

// Owns the coroutine frame once StartRoutine has released it from the Routine. It is Tracked so
// that handles and wait timers can refer to it and notice its end.
struct RoutineState final : Tracked {
    Scheduler* scheduler = nullptr;
    OwnerRef owner;
    Routine::HandleType coroutine;
    TimerHandle wait;
    std::size_t index = 0;
    bool running = false;
    bool stopped = false;

    bool IsDying() const override { return stopped || !owner.IsLive(); }
};

}  // namespace detail

using detail::RoutineState;
using detail::TimerEntry;

void Routine::promise_type::unhandled_exception() {
    // Rethrows inside Guarded so a routine's exception goes the same way as one from a timer
    // callback. When this returns, the coroutine reaches its final suspend point and Resume finds
    // it done.
    Guarded("routine", [] { std::rethrow_exception(std::current_exception()); });
}

void RoutineHandle::Stop() const {
    if (RoutineState* st = _state.Get()) {
        st->scheduler->EndRoutine(*st);
    }
}

bool RoutineHandle::IsRunning() const {
    const RoutineState* st = _state.Get();
    return st && !st->stopped;
}

void detail::RoutineAwait::await_suspend(Routine::HandleType handle) {
    RoutineState* st = handle.promise().state;
    Scheduler& scheduler = *st->scheduler;
    // The wake-up holds a handle, not a pointer, since the routine may be ended before the timer
    // fires.
    Handle<RoutineState> ref(st);
    auto resume = [ref] {
        if (RoutineState* s = ref.Get()) {
            s->scheduler->Resume(*s);
        }
    };
    switch (kind) {
        case WaitKind::Seconds:
            st->wait = scheduler.After(st, seconds, resume, clock);
            break;
        case WaitKind::NextFrame:
            st->wait = scheduler.NextFrame(st, resume);
            break;
        case WaitKind::EndOfFrame:
            st->wait = scheduler.EndOfFrame(st, resume);
            break;
        case WaitKind::Until: {
            auto poll = std::make_shared<std::function<void()>>();
            *poll = [ref, condition = std::move(until), poll = std::weak_ptr(poll)] {
                RoutineState* s = ref.Get();
                if (!s) {
                    return;
                }
                if (condition()) {
                    s->scheduler->Resume(*s);
                } else if (auto again = poll.lock()) {
                    s->wait = s->scheduler->NextFrame(s, [again] { (*again)(); });
                }
            };
            st->wait = scheduler.NextFrame(st, [poll] { (*poll)(); });
            break;
        }
    }
}

namespace {

// The standard heap functions put the greatest item in front, so ordering by "later" brings the
// earliest there. With equal due times of 2.0, order 3 comes out before order 5.
bool Later(const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

void TimerHandle::Stop() const {
    if (TimerEntry* e = _entry.Get()) {
        e->scheduler->Free(*e);
    }
}

void TimerHandle::Pause() const {
    TimerEntry* e = _entry.Get();
    if (!e || e->paused || e->stopped || e->kind >= detail::kNextFrame) {
        return;
    }
    e->paused = true;
    // Stores the time left instead of the due time, so the clock may run on meanwhile. Due at 5.0
    // and paused at 3.5 leaves 1.5; resumed at 10.0, it is due at 11.5.
    e->pausedRemaining = static_cast<float>(e->due - e->scheduler->_now.Now(static_cast<Clock>(e->kind)));
    ++e->push;  // the entry in the heap goes stale
}

void TimerHandle::Resume() const {
    TimerEntry* e = _entry.Get();
    if (!e || !e->paused || e->stopped) {
        return;
    }
    e->paused = false;
    e->due = e->scheduler->_now.Now(static_cast<Clock>(e->kind)) + e->pausedRemaining;
    e->scheduler->Push(*e);
}

bool TimerHandle::IsRunning() const {
    const TimerEntry* e = _entry.Get();
    return e && !e->stopped;
}

bool TimerHandle::IsPaused() const {
    const TimerEntry* e = _entry.Get();
    return e && e->paused && !e->stopped;
}

float TimerHandle::Remaining() const {
    const TimerEntry* e = _entry.Get();
    if (!e || e->stopped || e->kind >= detail::kNextFrame) {
        return 0.0f;
    }
    if (e->paused) {
        return e->pausedRemaining;
    }
    return std::max(0.0f, static_cast<float>(e->due - e->scheduler->_now.Now(static_cast<Clock>(e->kind))));
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    StopAll();
}

// A negative delay counts as zero, and even zero waits for a later frame because AdvanceClock
// holds back timers made in the current one.
TimerHandle Scheduler::After(OwnerRef owner, float seconds, std::function<void()> callback, Clock clock) {
    return Start(owner, std::max(0.0f, seconds), std::move(callback), 1, static_cast<int>(clock));
}

TimerHandle Scheduler::Every(OwnerRef owner, float interval, std::function<void()> callback, int count, Clock clock) {
    if (count == 0) {
        return {};
    }
    return Start(owner, std::max(0.0f, interval), std::move(callback), count, static_cast<int>(clock));
}

TimerHandle Scheduler::NextFrame(OwnerRef owner, std::function<void()> callback) {
    return Start(owner, 0.0f, std::move(callback), 1, detail::kNextFrame);
}

TimerHandle Scheduler::EndOfFrame(OwnerRef owner, std::function<void()> callback) {
    return Start(owner, 0.0f, std::move(callback), 1, detail::kEndOfFrame);
}

// Gives an empty handle, and keeps nothing, when there is no callback or the owner is already
// gone. Entries are allocated one by one, so their addresses hold while _entries grows.
TimerHandle Scheduler::Start(OwnerRef owner, float interval, std::function<void()> callback, int count, int kind) {
    if (!callback || !owner.IsLive()) {
        return {};
    }
    auto entry = std::make_unique<TimerEntry>();
    TimerEntry& e = *entry;
    e.scheduler = this;
    e.owner = owner;
    e.callback = std::move(callback);
    e.interval = interval;
    e.remaining = count;
    e.kind = kind;
    e.order = _nextOrder++;
    e.createdFrame = _now.frame;
    e.index = _entries.size();
    _entries.push_back(std::move(entry));
    Handle<TimerEntry> handle(&e);
    if (kind == detail::kNextFrame) {
        _frameQueue.push_back(handle);
    } else if (kind == detail::kEndOfFrame) {
        _endQueue.push_back(handle);
    } else {
        e.due = _now.Now(static_cast<Clock>(kind)) + interval;
        Push(e);
    }
    return TimerHandle(handle);
}

void Scheduler::Push(TimerEntry& e) {
    auto& heap = _heaps[e.kind];
    // Raising the version here makes any earlier heap item of this entry stale, so at most one
    // item per entry can fire.
    heap.push_back(HeapItem{e.due, e.order, ++e.push, Handle<TimerEntry>(&e)});
    std::push_heap(heap.begin(), heap.end(), [](const HeapItem& a, const HeapItem& b) { return Later(a, b); });
}

void Scheduler::Free(TimerEntry& e) {
    // The running callback is stored in the entry, so destroying it now would destroy the function
    // being executed. Fire completes the removal.
    if (e.firing) {
        e.stopped = true;  // freed once its callback returns
        return;
    }
    std::size_t index = e.index;
    if (index != _entries.size() - 1) {
        // Fills the gap with the last entry: freeing index 1 of 5 moves entry 4 to index 1. This
        // disturbs the order of _entries, which is why firing order relies on the order field.
        std::swap(_entries[index], _entries.back());
        _entries[index]->index = index;
    }
    _entries.pop_back();
}

RoutineHandle Scheduler::StartRoutine(OwnerRef owner, Routine routine) {
    Routine::HandleType coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    if (!owner.IsLive()) {
        // Release has taken the frame away from the Routine, so nobody else would destroy it.
        coroutine.destroy();
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    RoutineState& st = *state;
    st.scheduler = this;
    st.owner = owner;
    st.coroutine = coroutine;
    st.index = _routines.size();
    // Must be set before the first resume, because await_suspend reads it at the first wait.
    coroutine.promise().state = &st;
    _routines.push_back(std::move(state));
    // Taken before Resume, which frees the state if the routine finishes without waiting; the
    // returned handle is then simply not running.
    Handle<RoutineState> handle(&st);
    Resume(st);
    return RoutineHandle(handle);
}

void Scheduler::Resume(RoutineState& st) {
    // A coroutine that is not suspended must not be resumed, so a nested call does nothing.
    if (st.running) {
        return;
    }
    if (st.stopped || !st.owner.IsLive()) {
        EndRoutine(st);
        return;
    }
    st.running = true;
    st.coroutine.resume();
    st.running = false;
    // A stop requested while the routine ran was only noted; now that it is suspended, its frame
    // can be destroyed.
    if (st.stopped || st.coroutine.done()) {
        EndRoutine(st);
    }
}

void Scheduler::EndRoutine(RoutineState& st) {
    st.stopped = true;
    if (st.running) {
        return;  // ends when it next waits
    }
    // When the routine was woken by this very timer, the timer is firing and is only marked here.
    st.wait.Stop();
    if (st.coroutine) {
        auto coroutine = st.coroutine;
        st.coroutine = {};
        coroutine.destroy();
    }
    const std::size_t index = st.index;
    if (index < _routines.size() && _routines[index].get() == &st) {
        if (index != _routines.size() - 1) {
            std::swap(_routines[index], _routines.back());
            _routines[index]->index = index;
        }
        _routines.pop_back();
    }
}

// Losing an owner wakes nothing by itself, so without this sweep a routine in a long wait would
// keep its frame and captured values until the wait ran out.
void Scheduler::SweepRoutines() {
    // Walks backwards because removal swaps the last element into the gap, and that one has been
    // looked at already. The bound is tested again since ending one routine can remove others.
    for (std::size_t i = _routines.size(); i-- > 0;) {
        if (i < _routines.size() && !_routines[i]->running && _routines[i]->IsDying()) {
            EndRoutine(*_routines[i]);
        }
    }
}

void Scheduler::StopAll(const Tracked* owner) {
    // Routines go first and take their wait timers along; those belong to the routine state, so
    // the owner test in the second loop would not match them.
    for (std::size_t i = _routines.size(); i-- > 0;) {
        if (i < _routines.size() && _routines[i]->owner.Is(owner)) {
            EndRoutine(*_routines[i]);
        }
    }
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (i < _entries.size() && _entries[i]->owner.Is(owner)) {
            Free(*_entries[i]);
        }
    }
}

void Scheduler::StopAll() {
    for (std::size_t i = _routines.size(); i-- > 0;) {
        if (i < _routines.size()) {
            EndRoutine(*_routines[i]);
        }
    }
    for (std::size_t i = _entries.size(); i-- > 0;) {
        if (i < _entries.size()) {
            Free(*_entries[i]);
        }
    }
}

// Counts paused timers and the waits of routines too, but not a firing timer that has already been
// stopped.
std::size_t Scheduler::PendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->stopped; }));
}

std::size_t Scheduler::RoutineCount() const {
    return _routines.size();
}

void Scheduler::Fire(TimerEntry& e, const FrameTime& time) {
    if (e.stopped || !e.owner.IsLive()) {
        e.stopped = true;
        Free(e);
        return;
    }
    e.firing = true;
    {
        // Marked for the routine's owner when a routine wakes: the routine itself may end inside.
        Tracked* owner = e.owner.Get();
        if (auto* routine = dynamic_cast<RoutineState*>(owner)) {
            owner = routine->owner.Get();
        }
        CallbackScope running(owner);
        Guarded("timer", e.callback);
    }
    // Cleared before Free, which would otherwise only mark the entry again.
    e.firing = false;
    // With a count of 3, remaining goes 2, 1, 0 and the third firing ends the timer. The test for
    // kRepeatForever comes first so that an endless timer is never counted down.
    if (e.stopped || (e.remaining != kRepeatForever && --e.remaining <= 0) || e.kind >= detail::kNextFrame) {
        e.stopped = true;
        Free(e);
        return;
    }
    if (!e.paused) {
        // Steps from the old due time, not from now, so late frames cause no drift: due at 1.0
        // with interval 0.1 and fired at 1.03, it is next due at 1.1. After a stall it catches up
        // by one firing a frame.
        e.due += e.interval;
        Push(e);
    }
}

void Scheduler::AdvanceClock(Clock clock, const FrameTime& time) {
    auto& heap = _heaps[static_cast<int>(clock)];
    const double now = time.Now(clock);
    auto later = [](const HeapItem& a, const HeapItem& b) { return Later(a, b); };
    _due.clear();
    // Collects what is due before firing anything, so a timer pushed back by Fire lands in the
    // heap and not in this round, even with a zero interval.
    while (!heap.empty() && heap.front().due <= now) {
        std::pop_heap(heap.begin(), heap.end(), later);
        HeapItem item = heap.back();
        heap.pop_back();
        TimerEntry* e = item.entry.Get();
        if (e && e->push == item.push && !e->paused) {
            _due.push_back(item);
        }
    }
    // Each timer fires at most once a frame, and never in the frame it was made.
    for (std::size_t i = 0; i < _due.size(); ++i) {
        TimerEntry* e = _due[i].entry.Get();
        // Checked again because a callback earlier in this loop may have stopped, paused or
        // rescheduled this timer.
        if (!e || e->push != _due[i].push || e->paused) {
            continue;
        }
        if (e->createdFrame >= time.frame) {
            Push(*e);
            continue;
        }
        Fire(*e, time);
    }
}

void Scheduler::Advance(const FrameTime& time) {
    // Set before any callback runs, so timers started in one count from this frame's clocks and
    // carry its number.
    _now = time;
    if (!_frameQueue.empty()) {
        _frameScratch.clear();
        // Callbacks that ask for another frame append to the emptied queue, not to the list being
        // walked.
        std::swap(_frameScratch, _frameQueue);
        for (const auto& handle : _frameScratch) {
            if (TimerEntry* e = handle.Get()) {
                // Asked for in frame 7 before frame 7 advances, a callback goes back in the queue
                // and runs in frame 8.
                if (e->createdFrame >= time.frame) {
                    _frameQueue.push_back(handle);
                } else {
                    Fire(*e, time);
                }
            }
        }
    }
    AdvanceClock(Clock::Scaled, time);
    AdvanceClock(Clock::Real, time);
    if (!_routines.empty()) {
        SweepRoutines();
    }
}

void Scheduler::RunEndOfFrame(const FrameTime& time) {
    _now = time;
    if (_endQueue.empty()) {
        return;
    }
    _frameScratch.clear();
    // There is no test of the creation frame here, so a callback asked for during this frame still
    // runs at its end. One added by these callbacks waits for the next call.
    std::swap(_frameScratch, _endQueue);
    for (const auto& handle : _frameScratch) {
        if (TimerEntry* e = handle.Get()) {
            Fire(*e, time);
        }
    }
}

}  // namespace lb
