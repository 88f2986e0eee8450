#pragma once
// Routines: C++ coroutines run by the scheduler and owned by an object. Inside one, `co_await Wait(0.5f)`,
// `co_await WaitReal(1)`, `co_await NextFrame()`, `co_await EndOfFrame()` and `co_await WaitUntil(pred)` pause
// it. A routine ends with its owner; stopping it destroys its frame (captured values included).
//
//   Routine Blink(Handle<Object> icon) {
//       for (int i = 0; i < 3; ++i) { icon->SetActive(false); co_await Wait(0.1f); icon->SetActive(true); }
//   }
//   world.Timers().StartRoutine(this, Blink(_icon));

#include <coroutine>
#include <exception>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/time/FrameTime.h"

namespace lb {

namespace detail {
struct RoutineState;
}

class Routine {
  public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }
    HandleType Release() {
        HandleType h = _handle;
        _handle = {};
        return h;
    }

  private:
    explicit Routine(HandleType handle) : _handle(handle) {}
    HandleType _handle;
};

// Refers to a started routine; no-ops once it has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void Stop() const;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

  private:
    friend class Scheduler;
    explicit RoutineHandle(Handle<detail::RoutineState> state) : _state(state) {}
    Handle<detail::RoutineState> _state;
};

namespace detail {

enum class WaitKind { Seconds, NextFrame, EndOfFrame, Until };

struct RoutineAwait {
    WaitKind kind;
    float seconds = 0.0f;
    Clock clock = Clock::Scaled;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType handle);
    void await_resume() const noexcept {}
};

}  // namespace detail

inline detail::RoutineAwait Wait(float seconds) {
    return {detail::WaitKind::Seconds, seconds, Clock::Scaled, {}};
}
inline detail::RoutineAwait WaitReal(float seconds) {
    return {detail::WaitKind::Seconds, seconds, Clock::Real, {}};
}
inline detail::RoutineAwait NextFrame() {
    return {detail::WaitKind::NextFrame, 0.0f, Clock::Scaled, {}};
}
inline detail::RoutineAwait EndOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0.0f, Clock::Scaled, {}};
}
inline detail::RoutineAwait WaitUntil(std::function<bool()> condition) {
    return {detail::WaitKind::Until, 0.0f, Clock::Scaled, std::move(condition)};
}

}  // namespace lb
