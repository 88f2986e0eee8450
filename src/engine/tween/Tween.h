#pragma once
// Tweens: values moved over time by an ease, bound to an owner and ending with it. A tween starts (takes its
// start values) on its first frame after its delay; sequences place tweens and callbacks on one timeline,
// and when a frame spans several steps they still run in order. Tweens run on inactive objects too.
//
//   Sequence(this)  // ends with this node
//       .Append(ScaleTo(_icon, 1.0f, kPopSeconds).Ease(Ease::OutBack))
//       .Join(FadeTo(_icon, 1.0f, kFadeSeconds))
//       .Then([this] { OnShown.Raise(); })
//       .RealTime();

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Guard.h"
#include "engine/core/Owner.h"
#include "engine/tween/Ease.h"

namespace lb {

class TweenRunner;
class SequenceTween;
class World;

enum class LoopType : std::uint8_t { Restart, Yoyo };

// The base of every tween: timing, loops, ease and callbacks. Subclasses render a point of one loop.
class Tween : public Tracked {
  public:
    ~Tween() override = default;

    float Duration() const { return _duration; }  // one loop, without the delay
    float TotalDuration() const;                  // delay plus all loops; infinite for endless loops
    float Elapsed() const { return _total; }
    bool IsStarted() const { return _begun; }
    bool IsComplete() const { return _complete; }
    bool IsPaused() const { return _paused; }
    bool IsKilled() const { return _killed; }
    bool IsDying() const override { return _killed; }
    Object* OwnerObject() override;
    const OwnerRef& Owner() const { return _owner; }
    void SetOwner(const OwnerRef& owner) { _owner = owner; }
    // A completion that also ends with the given owner, the code that asked for it.
    void AddCompletion(OwnerRef owner, std::function<void()> callback) {
        _onComplete.push_back(OwnedBy(std::move(owner), std::move(callback)));
    }
    // Wraps a callback so that it is skipped once its owner is gone or recycled.
    static std::function<void()> OwnedBy(OwnerRef owner, std::function<void()> callback);

  protected:
    friend class TweenRunner;
    friend class SequenceTween;
    template <class>
    friend class TweenSettings;
    friend class TweenRef;
    friend class TweenBuilder;
    friend class SequenceBuilder;

    // Takes the start values; called once, on the first frame after the delay.
    virtual void Begin() {}
    // Shows the point t (0..Duration) of a loop; forward is false on the way back of a yoyo.
    virtual void Render(float t, bool forward) = 0;
    // A restart loop begins: nested steps run again.
    virtual void RestartLoop() {}
    virtual bool DefaultsToLinear() const { return false; }
    virtual void ApplyFrom() {}
    virtual void ApplyRelative() {}

    float Eased(float progress) const;
    void SeekTotal(float total);
    void Finish();
    void Fire(const std::function<void()>& callback);
    void RenderLoop(int loop, float t);
    void ResetForLoop();

    OwnerRef _owner;
    TweenRunner* _runner = nullptr;
    SequenceTween* _parent = nullptr;
    float _duration = 0.0f;
    float _delay = 0.0f;
    float _total = 0.0f;
    int _loops = 1;  // -1 is endless
    int _loop = 0;
    int _runnerIndex = -1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = kDefaultEase;
    bool _easeSet = false;
    CurvePtr _curve;
    bool _realTime = false;
    bool _paused = false;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
    bool _busy = false;
    bool _completeRequested = false;
    std::function<void()> _onStart;
    std::function<void()> _onUpdate;
    std::vector<std::function<void()>> _onComplete;
};

// A tween that moves one value from a getter to a setter.
template <class T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Adjusts the start and end once the start is known (shortest rotation, relative values).
    using Prepare = void (*)(T& start, T& end);

    ValueTween(Getter get, Setter set, T end, float duration) : _get(std::move(get)), _set(std::move(set)), _end(end) {
        _duration = duration;
    }
    void SetPrepare(Prepare prepare) { _prepare = prepare; }

  protected:
    void ApplyRelative() override { _relative = true; }
    // Jumps to the given value now and tweens back to the current one.
    void ApplyFrom() override {
        if (_fromApplied) {
            return;
        }
        T current = _get();
        T from = _relative ? current + _end : _end;
        _start = from;
        _end = current;
        _fromApplied = true;
        _set(from);
    }
    void Begin() override {
        if (_fromApplied) {
            return;
        }
        _start = _get();
        if (_relative) {
            _end = _start + _end;
        }
        if (_prepare) {
            _prepare(_start, _end);
        }
    }
    void Render(float t, bool) override {
        const float p = Eased(_duration > 0.0f ? t / _duration : 1.0f);
        _set(_start + (_end - _start) * p);
    }

    Getter _get;
    Setter _set;
    T _start{};
    T _end{};
    Prepare _prepare = nullptr;
    bool _relative = false;
    bool _fromApplied = false;
};

// A timeline of tweens, intervals and callbacks.
class SequenceTween final : public Tween {
  public:
    SequenceTween() { _ease = Ease::Linear; }
    // Puts a step on the timeline; a later Join starts with it unless it is only a mark.
    void Place(std::unique_ptr<Tween> tween, float start, bool joinable = true);
    float LastStart() const { return _lastStart; }

  protected:
    void Render(float t, bool forward) override;
    void RestartLoop() override;
    bool DefaultsToLinear() const override { return true; }

  private:
    struct Item {
        float start = 0.0f;
        float last = -1.0f;
        std::unique_ptr<Tween> tween;
    };
    void Recompute();
    std::vector<Item> _items;
    float _lastStart = 0.0f;
};

// Refers to a tween; every operation is a no-op once the tween has ended.
class TweenRef {
  public:
    TweenRef() = default;
    explicit TweenRef(Tween* tween) : _tween(tween) {}

    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;
    // Jumps to a time (delay included) and, when asked, plays on from there.
    void GoTo(float seconds, bool play = false) const;
    float Elapsed() const;
    float Duration() const;
    bool IsActive() const { return static_cast<bool>(_tween) && !_tween->IsKilled(); }
    bool IsPlaying() const { return IsActive() && !_tween->IsPaused() && !_tween->IsComplete(); }
    Tween* Get() const { return _tween.Get(); }

  protected:
    Handle<Tween> _tween;
};

// Chained settings, shared by single tweens and sequences.
template <class Self>
class TweenSettings : public TweenRef {
  public:
    using TweenRef::TweenRef;

    Self Ease(lb::Ease ease) const {
        return Set([&](Tween& t) { t._ease = ease, t._easeSet = true; });
    }
    Self Ease(CurvePtr curve) const {
        return Set([&](Tween& t) { t._curve = std::move(curve), t._easeSet = true; });
    }
    Self Delay(float seconds) const {
        return Set([&](Tween& t) { t._delay = std::max(0.0f, seconds); });
    }
    Self Loops(int count, LoopType type = LoopType::Restart) const {
        return Set([&](Tween& t) { t._loops = count < 0 ? -1 : std::max(1, count), t._loopType = type; });
    }
    // Runs on real time, ignoring the time scale.
    Self RealTime(bool real = true) const {
        return Set([&](Tween& t) { t._realTime = real; });
    }
    Self Paused() const {
        return Set([&](Tween& t) { t._paused = true; });
    }

  protected:
    template <class F>
    Self Set(F&& change) const {
        if (Tween* t = _tween.Get()) {
            change(*t);
        }
        return Self(Get());
    }
};

// A tween belongs to the object it moves, so its callbacks name the owner of the code that gives them as
// well: they run only while both live (`MoveTo(_icon, ...).Then(this, [this] { ... })`).
class TweenBuilder : public TweenSettings<TweenBuilder> {
  public:
    using TweenSettings::TweenSettings;
    // Starts from the given value (set at once) and ends at the current one.
    TweenBuilder From() const;
    // The end value is added to the start value.
    TweenBuilder Relative() const;
    TweenBuilder OnStart(OwnerRef owner, std::function<void()> callback) const {
        return Set([&](Tween& t) { t._onStart = Tween::OwnedBy(std::move(owner), std::move(callback)); });
    }
    TweenBuilder OnUpdate(OwnerRef owner, std::function<void()> callback) const {
        return Set([&](Tween& t) { t._onUpdate = Tween::OwnedBy(std::move(owner), std::move(callback)); });
    }
    TweenBuilder OnComplete(OwnerRef owner, std::function<void()> callback) const {
        return Set([&](Tween& t) { t.AddCompletion(std::move(owner), std::move(callback)); });
    }
    TweenBuilder Then(OwnerRef owner, std::function<void()> callback) const {
        return OnComplete(std::move(owner), std::move(callback));
    }
};

// A sequence's steps and callbacks end with the owner it was started for.
class SequenceBuilder : public TweenSettings<SequenceBuilder> {
  public:
    using TweenSettings::TweenSettings;
    SequenceBuilder OnStart(std::function<void()> callback) const {
        return Set([&](Tween& t) { t._onStart = std::move(callback); });
    }
    SequenceBuilder OnUpdate(std::function<void()> callback) const {
        return Set([&](Tween& t) { t._onUpdate = std::move(callback); });
    }
    SequenceBuilder OnComplete(std::function<void()> callback) const {
        return Set([&](Tween& t) { t._onComplete.push_back(std::move(callback)); });
    }
    SequenceBuilder Append(const TweenRef& tween) const;
    SequenceBuilder Join(const TweenRef& tween) const;  // starts with the step appended last
    SequenceBuilder Insert(float at, const TweenRef& tween) const;
    SequenceBuilder AppendInterval(float seconds) const;
    SequenceBuilder Then(std::function<void()> callback) const;  // a callback at the current end
    SequenceBuilder InsertCallback(float at, std::function<void()> callback) const;
};

// Starts an empty sequence owned by the given object or component.
SequenceBuilder Sequence(const Tracked* owner);
// Any value, through a getter and a setter; the tween ends with its owner.
template <class T>
TweenBuilder To(const Tracked* owner, std::function<T()> get, std::function<void(const T&)> set, T end, float duration);

namespace detail {
TweenRunner* RunnerOf(const Tracked* owner);
Tween* Adopt(TweenRunner* runner, std::unique_ptr<Tween> tween, const Tracked* owner);
}  // namespace detail

template <class T>
TweenBuilder To(const Tracked* owner, std::function<T()> get, std::function<void(const T&)> set, T end,
                float duration) {
    TweenRunner* runner = detail::RunnerOf(owner);
    if (!runner || !get || !set) {
        return TweenBuilder();
    }
    auto tween = std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    return TweenBuilder(detail::Adopt(runner, std::move(tween), owner));
}

}  // namespace lb
