/*
 * Drives a radial countdown dial whose visible arc is the remaining time divided by a reference
 * total. Init finds the two sprites and sets up the mask, and Show places the arc and then starts
 * a repeating real-time timer that reads OnGetRemainSeconds again on each tick. OnGetRemainSeconds
 * must be set before Show, which otherwise does nothing. Dismiss hides the sprites and stops both
 * the opening sequence and the timer.
 */
#include "merge/board/MergeClock.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

namespace lb::merge {

MergeClock& MergeClock::Create(Object& parent) {
    Object& object = parent.AddChild("MergeClock");
    MergeClock& clock = object.Add<MergeClock>();
    VTSprite::CreateWithAtlasName(kClockSprite, "Clock", &object).SetOrder(0);
    VTSprite::CreateWithAtlasName(kMaskSprite, "ClockMask", &object).SetOrder(1);
    clock.Init();
    return clock;
}

// Handles that are already set are kept, so a repeated call only hides the dial and scales it to
// zero again.
void MergeClock::Init() {
    if (!_clock) {
        if (Object* found = GetObject().Find("Clock")) {
            _clock = found->Get<VTSprite>();
        }
    }
    if (!_mask) {
        if (Object* found = GetObject().Find("ClockMask")) {
            _mask = found->Get<VTSprite>();
        }
    }
    if (_clock) {
        _clock->SetScale(0.0f);
        _clock->SetActive(false);
    }
    if (_mask) {
        _mask->SetScale(0.0f);
        _mask->SetActive(false);
        if (!_hasMaterial) {
            SpriteShape& shape = _mask->SpriteDisplay().Shape();
            shape.type = ImageType::Filled;
            shape.fillMethod = FillMethod::Radial360;
            shape.fillOrigin = FillOrigin::Top;
            shape.clockwise = true;
            _hasMaterial = true;
        }
    }
}

void MergeClock::SetFillAmount(float degrees) {
    if (!_hasMaterial || !_mask) {
        return;
    }
    // The arc is stored unclamped while the shape gets a clamped share: 400 degrees is kept as 400
    // but drawn as a full dial.
    _arc = degrees;
    _mask->SpriteDisplay().Shape().fillAmount = std::clamp(degrees / 360.0f, 0.0f, 1.0f);
}

bool MergeClock::IsShown() const {
    return _mask && _mask->GetObject().ActiveSelf();
}

void MergeClock::Show(float totalSeconds, bool animate) {
    if (!_clock || !_mask || !OnGetRemainSeconds || _counting.IsActive()) {
        return;
    }
    _clock->SetActive(true);
    _mask->SetActive(true);
    const auto remain = static_cast<float>(OnGetRemainSeconds());
    // The lead equals the two opening steps, 0.266 s of growing plus 0.266 s of filling. With 60 s
    // total and 60 s left the reference is 59.468 s, so the arc starts near 363 degrees and is
    // drawn full.
    _totalTime = totalSeconds - kShowLead;
    SetFillAmount(0.0f);
    const float angle = _totalTime > 0.0f ? remain / _totalTime * 360.0f : 0.0f;
    Handle<Object> clock = &_clock->GetObject();
    Handle<Object> mask = &_mask->GetObject();
    SequenceBuilder s = Sequence(this);
    if (animate) {
        _clock->SetScale(0.0f);
        _mask->SetScale(0.0f);
        s.Append(ScaleTo(mask, 1.0f, kGrowSeconds).Ease(Ease::OutBack))
            .Join(ScaleTo(clock, 1.0f, kGrowSeconds).Ease(Ease::OutBack))
            .Append(FloatTo(
                this, [this] { return _arc; }, [this](const float& v) { SetFillAmount(v); }, angle, kGrowSeconds));
    } else {
        _clock->SetScale(1.0f);
        _mask->SetScale(1.0f);
        SetFillAmount(angle);
        s.AppendInterval(0.0f);
    }
    // The refresh timer starts only once the sequence ends, so it can't write the arc while the
    // opening tween is still moving it.
    s.Then([this] { StartAnimation(); }).RealTime();
    _counting = s;
}

void MergeClock::UpdateClock(float totalSeconds, float remainSeconds) {
    if (remainSeconds <= 0.0f) {
        Dismiss();
        return;
    }
    // Show refuses to run while a sequence is active, so the old one has to be dropped first. A
    // refresh timer that is already running carries on and picks up the new reference total.
    _counting.Kill();
    _counting = {};
    Show(totalSeconds, false);
}

void MergeClock::Dismiss() {
    if (_clock) {
        _clock->SetActive(false);
    }
    if (_mask) {
        _mask->SetActive(false);
    }
    _counting.Kill();
    _counting = {};
    StopAnimation();
}

void MergeClock::StartAnimation() {
    if (_routine.IsRunning()) {
        return;
    }
    if (!_hasMaterial || !OnGetRemainSeconds) {
        return;
    }
    _routine = GetWorld().Timers().Every(
        this, kRefreshSeconds, [this] { Refresh(); }, kRepeatForever, Clock::Real);
}

void MergeClock::Refresh() {
    if (!OnGetRemainSeconds) {
        StopAnimation();
        return;
    }
    const auto remain = static_cast<float>(OnGetRemainSeconds());
    if (remain > 0.0f && _totalTime > 0.0f) {
        SetFillAmount(remain / _totalTime * 360.0f);
    } else {
        // Running out ends only the timer. The sprites stay visible until Dismiss.
        StopAnimation();
    }
}

void MergeClock::StopAnimation() {
    _routine.Stop();
    _routine = {};
}

void MergeClock::OnRecycle() {
    Dismiss();
    // Dropping the callback keeps a reused dial from reading the previous owner's time.
    OnGetRemainSeconds = nullptr;
}

}  // namespace lb::merge
