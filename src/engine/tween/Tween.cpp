/*
 * Drives tweens from the frame clock and builds sequences out of them. TweenRunner::Advance steps
 * each running tween to a new total time through SeekTotal, which handles delay, start, loops,
 * rendering and callbacks. A sequence is itself a tween whose Render seeks its steps through the
 * same SeekTotal, so nesting needs no extra path. Callbacks may kill tweens at any point, so the
 * code checks _killed again after running them, defers the removal of a busy tween, and empties
 * list slots that Advance closes up later.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/CallbackScope.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

namespace lb {
namespace {

// Beyond this many loops in one frame the skipped ones are not shown one by one.
constexpr int kMaxLoopsPerStep = 1000;

// A point on a sequence's timeline that only fires its completion callbacks.
class MarkTween final : public Tween {
  public:
    // An interval passes its length and so stretches the sequence; a callback mark passes 0.
    explicit MarkTween(float duration) { _duration = duration; }

  protected:
    void Render(float, bool) override {}
};

}  // namespace

// Tween.

float Tween::TotalDuration() const {
    if (_loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return _delay + _duration * static_cast<float>(_loops);
}

Object* Tween::OwnerObject() {
    Tracked* owner = _owner.Get();
    return owner ? owner->OwnerObject() : nullptr;
}

float Tween::Eased(float progress) const {
    // A curve wins over the ease. Progress is spread over the curve's own time range, so with keys
    // from 2 to 6 a progress of 0.5 samples at 4.
    if (_curve) {
        const auto& keys = _curve->Keys();
        return keys.empty() ? progress : _curve->Evaluate(keys.front().time + progress * _curve->Duration());
    }
    return Evaluate(_ease, progress);
}

std::function<void()> Tween::OwnedBy(OwnerRef owner, std::function<void()> callback) {
    if (!callback || owner.IsEmpty()) {
        return {};
    }
    return [owner = std::move(owner), callback = std::move(callback)] {
        // Checked at each call, not when wrapping, as the owner may go away in between.
        if (owner.IsLive()) {
            CallbackScope running(owner.Get());
            callback();
        }
    };
}

void Tween::Fire(const std::function<void()>& callback) {
    if (callback) {
        CallbackScope running(_owner.Get());
        Guarded("tween callback", callback);
    }
}

void Tween::RenderLoop(int loop, float t) {
    // Odd yoyo loops run mirrored: with duration 2, loop 1 at t = 0.5 shows point 1.5.
    const bool forward = !(_loopType == LoopType::Yoyo && loop % 2 == 1);
    Render(forward ? t : _duration - t, forward);
}

void Tween::ResetForLoop() {
    // _begun stays set, so a repeated step keeps its first start values and does not fire OnStart
    // again.
    _complete = false;
    _total = 0.0f;
    _loop = 0;
    RestartLoop();
}

void Tween::Finish() {
    // Set before the callbacks, so a seek forward from inside one of them does not complete the
    // tween a second time. A kill from a callback stops the remaining ones.
    _complete = true;
    for (std::size_t i = 0; i < _onComplete.size() && !_killed; ++i) {
        Fire(_onComplete[i]);
    }
}

// Moves to an absolute time that includes the delay. Forward moves start the tween, cross loops
// one by one and fire callbacks; backward moves only show the point.
void Tween::SeekTotal(float total) {
    if (_killed) {
        return;
    }
    if (total < _total) {
        // Going back (a yoyo of an enclosing sequence, or a jump): show the point, fire nothing.
        _total = total;
        // Lets a later forward seek complete the tween again, callbacks included.
        _complete = false;
        // Before Begin there are no start values to show.
        if (!_begun) {
            return;
        }
        const float local = std::max(0.0f, total - _delay);
        if (_duration <= 0.0f) {
            return;
        }
        _loop = static_cast<int>(std::floor(local / _duration));
        // The exact end belongs to the last loop: 3 loops of 1 s at 3.0 show loop 2 at its full
        // length, not a loop 3.
        if (_loops >= 0) {
            _loop = std::min(_loop, _loops - 1);
        }
        RenderLoop(_loop, std::min(_duration, local - static_cast<float>(_loop) * _duration));
        return;
    }
    // Stored even during the delay, since Step adds each frame's time to it.
    _total = total;
    if (_complete || total < _delay) {
        return;
    }
    if (!_begun) {
        _begun = true;
        Begin();
        Fire(_onStart);
        // OnStart may have killed the tween, which must then not render.
        if (_killed) {
            return;
        }
    }
    const float local = total - _delay;
    // Nothing to divide by or loop over: a ValueTween shows its end value for this call, and the
    // tween completes at once whatever its loop count.
    if (_duration <= 0.0f) {
        Render(0.0f, true);
        Finish();
        return;
    }
    // The cap keeps the quotient within the range of int.
    int reached = static_cast<int>(std::min(local / _duration, 2.0e9f));
    if (_loops >= 0) {
        reached = std::min(reached, _loops);
    }
    if (reached - _loop > kMaxLoopsPerStep) {
        // Keeps just the last finished loop: 5000 loops crossed from loop 0 show only the one with
        // index 4999.
        _loop = reached - 1;
    }
    // Each crossed loop is shown at its full end before the next begins, so the steps of a
    // sequence are not skipped on a long frame. With 3 loops of 1 s, going from 0.5 to 2.3 ends
    // loops 0 and 1, then shows 0.3 of loop 2.
    while (_loop < reached) {
        RenderLoop(_loop, _duration);
        ++_loop;
        if (_killed) {
            return;
        }
        if (_loops >= 0 && _loop >= _loops) {
            Finish();
            return;
        }
        RestartLoop();
    }
    RenderLoop(_loop, local - static_cast<float>(_loop) * _duration);
    // Fires once per forward seek, however many loops it crossed, and not on the seek that
    // finishes the tween.
    Fire(_onUpdate);
}

// Sequences.

void SequenceTween::Place(std::unique_ptr<Tween> tween, float start, bool joinable) {
    // An endless step would make the sequence's duration infinite, so it is cut to one loop.
    if (tween->_loops < 0) {
        Diagnostics::Report(ProblemKind::Logic, "tween", "an endless tween cannot be part of a sequence");
        tween->_loops = 1;
    }
    tween->_parent = this;
    tween->_runner = _runner;
    Item item;
    item.start = std::max(0.0f, start);
    item.tween = std::move(tween);
    // Goes after steps with the same start, so equal starts run in the order they were added.
    auto at =
        std::upper_bound(_items.begin(), _items.end(), item.start, [](float s, const Item& i) { return s < i.start; });
    // Marks leave the join point alone: after a step at 0 and an interval, Join still starts at 0.
    if (joinable) {
        _lastStart = item.start;
    }
    _items.insert(at, std::move(item));
    Recompute();
}

// Takes the latest end, not that of the last item. It runs only from Place, so a delay or loop
// count changed on a step afterwards is not counted until something else is placed.
void SequenceTween::Recompute() {
    float end = 0.0f;
    for (const auto& item : _items) {
        end = std::max(end, item.start + item.tween->TotalDuration());
    }
    _duration = end;
}

void SequenceTween::Render(float t, bool forward) {
    float at = t;
    // An ease set on the sequence bends its whole timeline: InQuad over 4 s at t = 2 plays the
    // steps at 1 s.
    if (_easeSet && _duration > 0.0f) {
        at = Eased(t / _duration) * _duration;
    }
    const std::size_t count = _items.size();
    for (std::size_t n = 0; n < count && !_killed; ++n) {
        // On the way back the steps run in reverse, so when two move the same value the earlier
        // one has the last word.
        Item& item = _items[forward ? n : count - 1 - n];
        Tween& step = *item.tween;
        if (step._killed) {
            continue;
        }
        // A step whose owner is gone drops out alone; the rest of the timeline goes on.
        if (!step._owner.IsLive()) {
            step._killed = true;
            continue;
        }
        float rel = at - item.start;
        if (rel < 0.0f) {
            // The timeline moved back before this step, so it returns to its start once; last = 0
            // prevents a repeat.
            if (item.last > 0.0f) {
                item.last = 0.0f;
                step.SeekTotal(0.0f);
            }
            continue;
        }
        // A finished step stays at its total duration, so the comparison below skips it on later
        // frames. The initial last of -1 differs from any rel here, so a step at 0 still gets its
        // first seek.
        rel = std::min(rel, step.TotalDuration());
        if (rel == item.last) {
            continue;
        }
        item.last = rel;
        step.SeekTotal(rel);
    }
}

void SequenceTween::RestartLoop() {
    for (auto& item : _items) {
        // Marks the step as not yet sought, so that even one at time 0 runs again in the next
        // loop.
        item.last = -1.0f;
        item.tween->ResetForLoop();
    }
}

// Handles and builders.

void TweenRef::Kill(bool complete) const {
    Tween* t = _tween.Get();
    if (!t || t->_killed) {
        return;
    }
    // The tween is inside its own SeekTotal, so destroying it now would pull it from under the
    // running code. Step acts on the flags once that call returns.
    if (t->_busy) {
        if (complete) {
            t->_completeRequested = true;
        } else {
            t->_killed = true;
        }
        return;
    }
    // The sequence owns its steps, so a step is only marked and Render then passes over it.
    if (t->_parent) {
        if (complete && !t->_complete) {
            Guarded("tween", [&] { t->SeekTotal(t->TotalDuration()); });
        }
        t->_killed = true;
        return;
    }
    if (t->_runner) {
        t->_runner->Finish(*t, complete);
    }
}

void TweenRef::Pause() const {
    if (Tween* t = _tween.Get()) {
        t->_paused = true;
    }
}

void TweenRef::Play() const {
    if (Tween* t = _tween.Get()) {
        t->_paused = false;
    }
}

void TweenRef::GoTo(float seconds, bool play) const {
    Tween* t = _tween.Get();
    if (!t || t->_killed) {
        return;
    }
    // A jump forward fires the callbacks it passes, as normal progress does; a jump back fires
    // none.
    Guarded("tween", [&] { t->SeekTotal(std::max(0.0f, seconds)); });
    t->_paused = !play;
}

float TweenRef::Elapsed() const {
    const Tween* t = _tween.Get();
    return t ? t->Elapsed() : 0.0f;
}

float TweenRef::Duration() const {
    const Tween* t = _tween.Get();
    return t ? t->Duration() : 0.0f;
}

TweenBuilder TweenBuilder::From() const {
    // ApplyFrom reads the relative flag at once, so Relative must come before From. With a current
    // value of 10 and a given 5, Relative().From() starts at 15, while From().Relative() starts at
    // 5.
    return Set([](Tween& t) { Guarded("tween", [&] { t.ApplyFrom(); }); });
}

TweenBuilder TweenBuilder::Relative() const {
    return Set([](Tween& t) { t.ApplyRelative(); });
}

namespace {

SequenceTween* Open(const TweenRef& ref) {
    auto* seq = static_cast<SequenceTween*>(ref.Get());
    // Elapsed time also catches a sequence still waiting in its delay, which has not begun yet.
    if (seq && (seq->IsStarted() || seq->Elapsed() > 0.0f)) {
        Diagnostics::Report(ProblemKind::Logic, "tween", "a sequence cannot change once it has started");
        return nullptr;
    }
    return seq;
}

std::unique_ptr<Tween> TakeStep(const TweenRef& step) {
    Tween* t = step.Get();
    if (!t) {
        return nullptr;
    }
    if (t->IsStarted() || t->Elapsed() > 0.0f) {
        Diagnostics::Report(ProblemKind::Logic, "tween", "a tween that has started cannot join a sequence");
        return nullptr;
    }
    // Ownership passes from the runner to the caller. A tween already in a sequence has left the
    // runner's list, so Take gives null and it cannot be placed twice.
    return detail::RunnerOf(t)->Take(*t);
}

}  // namespace

SequenceBuilder SequenceBuilder::Insert(float at, const TweenRef& tween) const {
    if (SequenceTween* seq = Open(*this)) {
        if (auto step = TakeStep(tween)) {
            seq->Place(std::move(step), at);
        }
    }
    return *this;
}

SequenceBuilder SequenceBuilder::Append(const TweenRef& tween) const {
    if (SequenceTween* seq = Open(*this)) {
        if (auto step = TakeStep(tween)) {
            seq->Place(std::move(step), seq->Duration());
        }
    }
    return *this;
}

SequenceBuilder SequenceBuilder::Join(const TweenRef& tween) const {
    if (SequenceTween* seq = Open(*this)) {
        if (auto step = TakeStep(tween)) {
            seq->Place(std::move(step), seq->LastStart());
        }
    }
    return *this;
}

SequenceBuilder SequenceBuilder::AppendInterval(float seconds) const {
    if (SequenceTween* seq = Open(*this)) {
        auto mark = std::make_unique<MarkTween>(std::max(0.0f, seconds));
        // Marks do not pass through Adopt, so they get the sequence's owner here; Render checks it
        // before seeking a step.
        mark->SetOwner(seq->Owner());
        seq->Place(std::move(mark), seq->Duration(), false);
    }
    return *this;
}

SequenceBuilder SequenceBuilder::InsertCallback(float at, std::function<void()> callback) const {
    if (SequenceTween* seq = Open(*this)) {
        auto mark = std::make_unique<MarkTween>(0.0f);
        mark->SetOwner(seq->Owner());
        // Stored without OwnedBy, as the callback shares the sequence's owner.
        mark->_onComplete.push_back(std::move(callback));
        seq->Place(std::move(mark), at, false);
    }
    return *this;
}

SequenceBuilder SequenceBuilder::Then(std::function<void()> callback) const {
    SequenceTween* seq = Open(*this);
    // A step appended later starts at the same time but sits behind this mark, so the callback
    // runs first.
    return seq ? InsertCallback(seq->Duration(), std::move(callback)) : *this;
}

namespace detail {

TweenRunner* RunnerOf(const Tracked* owner) {
    if (!owner) {
        return nullptr;
    }
    // A tween is Tracked too, so TakeStep can pass one and reach the world of its owner.
    Object* object = const_cast<Tracked*>(owner)->OwnerObject();
    return object ? &object->GetWorld().Tweens() : nullptr;
}

Tween* Adopt(TweenRunner* runner, std::unique_ptr<Tween> tween, const Tracked* owner) {
    tween->SetOwner(OwnerRef(owner));
    return runner->Add(std::move(tween));
}

}  // namespace detail

SequenceBuilder Sequence(const Tracked* owner) {
    TweenRunner* runner = detail::RunnerOf(owner);
    if (!runner) {
        // An empty builder: the chained calls find no tween and do nothing.
        return SequenceBuilder();
    }
    return SequenceBuilder(detail::Adopt(runner, std::make_unique<SequenceTween>(), owner));
}

// The runner.

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

Tween* TweenRunner::Add(std::unique_ptr<Tween> tween) {
    Tween* t = tween.get();
    t->_runner = this;
    t->_runnerIndex = static_cast<int>(_active.size());
    _active.push_back(std::move(tween));
    return t;
}

std::unique_ptr<Tween> TweenRunner::Take(Tween& tween) {
    const int index = tween._runnerIndex;
    // Comparing the slot as well rejects a tween whose index belongs to another runner's list.
    if (index < 0 || index >= static_cast<int>(_active.size()) || _active[index].get() != &tween) {
        return nullptr;
    }
    // Leaves a null slot rather than erasing it, so other tweens' indices hold and a running
    // Advance is not disturbed.
    auto owned = std::move(_active[index]);
    tween._runnerIndex = -1;
    _dirty = true;
    return owned;
}

void TweenRunner::Remove(Tween& tween) {
    const int index = tween._runnerIndex;
    if (index >= 0 && index < static_cast<int>(_active.size()) && _active[index].get() == &tween) {
        // Must come before the reset, which destroys the tween.
        tween._runnerIndex = -1;
        _active[index].reset();
        _dirty = true;
    }
}

void TweenRunner::Finish(Tween& tween, bool complete) {
    if (complete && !tween._complete && !tween._killed) {
        if (tween._loops < 0) {
            // Makes the total finite: in loop 4 with duration 2 and no delay, the tween seeks to
            // 10.
            tween._loops = tween._loop + 1;  // an endless tween completes its current loop
        }
        // While busy, a Kill from a completion callback only sets a flag instead of entering
        // Finish again.
        tween._busy = true;
        Guarded("tween", [&] { tween.SeekTotal(tween.TotalDuration()); });
        tween._busy = false;
    }
    tween._killed = true;
    // Destroys a tween that is still in the list, so callers must not touch it afterwards.
    Remove(tween);
}

void TweenRunner::Step(Tween& tween, float dt) {
    tween._busy = true;
    Guarded("tween", [&] { tween.SeekTotal(tween._total + dt); });
    tween._busy = false;
    // A callback asked for completion during the seek; it is carried out now that the tween is no
    // longer busy.
    if (tween._completeRequested) {
        tween._completeRequested = false;
        Finish(tween, true);
    } else if (tween._complete || tween._killed) {
        tween._killed = true;
        Remove(tween);
    }
}

void TweenRunner::Advance(const FrameTime& time) {
    // Fixed up front, so tweens added by callbacks take their first step on the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = _active[i].get();
        if (!t) {
            continue;
        }
        // Checked before the pause, so a paused tween also goes when its owner does. It ends
        // without completion callbacks.
        if (t->_killed || !t->_owner.IsLive()) {
            t->_killed = true;
            Remove(*t);
            continue;
        }
        if (!t->_paused) {
            Step(*t, time.Delta(t->_realTime ? Clock::Real : Clock::Scaled));
        }
    }
    // Slots are closed up only after the loop, and the indices are renumbered to match.
    if (_dirty) {
        _active.erase(std::remove(_active.begin(), _active.end(), nullptr), _active.end());
        for (std::size_t i = 0; i < _active.size(); ++i) {
            _active[i]->_runnerIndex = static_cast<int>(i);
        }
        _dirty = false;
    }
}

bool TweenRunner::Matches(const Tween& tween, const Tracked* owner) const {
    const Tracked* mine = tween._owner.Get();
    if (!mine || !owner) {
        return false;
    }
    // A component matches only its own tweens; an object also matches those of its components, as
    // tested below.
    if (mine == owner) {
        return true;
    }
    // An object's tweens include those of its components.
    return const_cast<Tracked*>(owner)->OwnerObject() == owner && const_cast<Tracked*>(mine)->OwnerObject() == owner;
}

void TweenRunner::Kill(const Tracked* owner, bool complete) {
    // The size is read anew each round, so matching tweens added by completion callbacks are
    // killed too. Steps inside a sequence are not in this list and end with it.
    for (std::size_t i = 0; i < _active.size(); ++i) {
        Tween* t = _active[i].get();
        if (t && !t->_killed && Matches(*t, owner)) {
            TweenRef(t).Kill(complete);
        }
    }
}

void TweenRunner::KillAll(bool complete) {
    for (std::size_t i = 0; i < _active.size(); ++i) {
        if (Tween* t = _active[i].get(); t && !t->_killed) {
            TweenRef(t).Kill(complete);
        }
    }
}

std::size_t TweenRunner::Count() const {
    // Null slots and killed tweens can remain until the next Advance, so both are left out. A
    // sequence counts as one.
    return static_cast<std::size_t>(
        std::count_if(_active.begin(), _active.end(), [](const auto& t) { return t && !t->_killed; }));
}

std::size_t TweenRunner::CountOf(const Tracked* owner) const {
    return static_cast<std::size_t>(std::count_if(
        _active.begin(), _active.end(), [&](const auto& t) { return t && !t->_killed && Matches(*t, owner); }));
}

}  // namespace lb
