#pragma once
// Timers owned by an object: one-shot and repeating, in scaled or real time, pausable; callbacks for the
// next frame and the end of the frame. A zero delay runs on a later frame; timers due together run in the
// order they were made; a timer whose owner is gone or recycled never fires.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Owner.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Routine.h"

namespace lb {

namespace detail {
struct TimerEntry;
}

class Scheduler;

// Refers to a started timer; all operations are no-ops once it has ended.
class TimerHandle {
  public:
    TimerHandle() = default;
    void Stop() const;
    void Pause() const;
    void Resume() const;
    bool IsRunning() const;  // started, not ended (paused counts as running)
    bool IsPaused() const;
    float Remaining() const;  // seconds until the next firing
    explicit operator bool() const { return IsRunning(); }

  private:
    friend class Scheduler;
    explicit TimerHandle(Handle<detail::TimerEntry> entry) : _entry(entry) {}
    Handle<detail::TimerEntry> _entry;
};

inline constexpr int kRepeatForever = -1;

class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    TimerHandle After(OwnerRef owner, float seconds, std::function<void()> callback, Clock clock = Clock::Scaled);
    // Fires every interval; count is the number of firings (kRepeatForever: until stopped).
    TimerHandle Every(OwnerRef owner, float interval, std::function<void()> callback, int count = kRepeatForever,
                      Clock clock = Clock::Scaled);
    TimerHandle NextFrame(OwnerRef owner, std::function<void()> callback);
    TimerHandle EndOfFrame(OwnerRef owner, std::function<void()> callback);

    // Starts a routine now: it runs until its first wait before this returns.
    RoutineHandle StartRoutine(OwnerRef owner, Routine routine);

    // Stops the timers and routines of one owner, or all.
    void StopAll(const Tracked* owner);
    void StopAll();
    std::size_t PendingCount() const;
    std::size_t RoutineCount() const;

    // Driven by the world's frame loop: the clocks at the start of a frame, then the firings.
    void SetNow(const FrameTime& time) { _now = time; }
    void Advance(const FrameTime& time);
    void RunEndOfFrame(const FrameTime& time);

  private:
    friend class TimerHandle;
    friend class RoutineHandle;
    friend struct detail::RoutineAwait;
    struct HeapItem {
        double due;
        std::uint64_t order;
        std::uint32_t push;
        Handle<detail::TimerEntry> entry;
    };

    TimerHandle Start(OwnerRef owner, float interval, std::function<void()> callback, int count, int kind);
    void Push(detail::TimerEntry& entry);
    void Free(detail::TimerEntry& entry);
    void Fire(detail::TimerEntry& entry, const FrameTime& time);
    void AdvanceClock(Clock clock, const FrameTime& time);
    void Resume(detail::RoutineState& state);
    void EndRoutine(detail::RoutineState& state);
    void SweepRoutines();

    std::vector<std::unique_ptr<detail::TimerEntry>> _entries;
    std::vector<HeapItem> _heaps[2];
    std::vector<HeapItem> _due;  // scratch, kept to avoid allocating per frame
    std::vector<Handle<detail::TimerEntry>> _frameQueue;
    std::vector<Handle<detail::TimerEntry>> _frameScratch;
    std::vector<Handle<detail::TimerEntry>> _endQueue;
    std::vector<std::unique_ptr<detail::RoutineState>> _routines;
    std::uint64_t _nextOrder = 1;
    FrameTime _now;
};

}  // namespace lb
