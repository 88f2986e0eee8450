/*
 * Joins a TimerLabel, which does the counting, with a clock animation that follows it. The label
 * asks the panel for the remaining seconds and reports the end back, upon which the clock stops
 * and the panel raises its own event. Init must run before the other methods have anything to act
 * on; until then they find empty handles and do nothing visible.
 */
#include "framework/timers/TimePanel.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "framework/timers/TimerLabel.h"

namespace lb {

// The caller must handle null. An instance without a TimePanel is destroyed again so that it does
// not stay under the parent.
TimePanel* TimePanel::Create(Object* parent) {
    if (parent == nullptr || !TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(kTemplateAddress, parent->GetWorld(), parent);
    auto* panel = built != nullptr ? built->Get<TimePanel>() : nullptr;
    if (panel == nullptr) {
        if (built != nullptr) {
            Diagnostics::Report(ProblemKind::BadContent, kTemplateAddress, "the template has no TimePanel");
            built->Destroy();
        }
        return nullptr;
    }
    panel->Init();
    return panel;
}

// May be called again: parts already bound are skipped, so the finish handler is not added twice,
// but the label is set back to 0. A missing clock is tolerated silently, a missing label is
// reported.
void TimePanel::Init() {
    if (!_clockAnimation) {
        if (Object* clock = GetObject().Find(kClockChild)) {
            _clock = clock;
            IAnimationSkeleton* skeleton = IAnimationSkeleton::OnObject(*clock, true);
            if (skeleton == nullptr) {
                skeleton = IAnimationSkeleton::OnObject(*clock, false);
            }
            // The handle holds a Component, so the interface is cast across here and back at each
            // use. With no skeleton it stays empty, and the next Init searches again.
            _clockAnimation = Handle<Component>(dynamic_cast<Component*>(skeleton));
        }
        if (auto* skeleton = dynamic_cast<IAnimationSkeleton*>(_clockAnimation.Get())) {
            skeleton->PrepareTextures();
        }
    }
    if (!_timerLabel) {
        Object* child = GetObject().Find(kTimerLabelChild);
        TimerLabel* label = child != nullptr ? child->Get<TimerLabel>() : nullptr;
        if (label == nullptr) {
            Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(), "a time panel without its \"TimerLabel\"");
            return;
        }
        _timerLabel = Handle<Component>(label);
        // Goes through the virtual GetRemainSeconds, so a subclass that overrides it also feeds
        // the label.
        label->OnGetRemainSeconds = [this] { return GetRemainSeconds(); };
        label->OnTimerDidFinished.Add(this, &TimePanel::OnTimerDidFinished);
    }
    if (TimerLabel* label = Label()) {
        label->UpdateTimeLabel(0, true);
    }
}

TimerLabel* TimePanel::Label() const {
    return dynamic_cast<TimerLabel*>(_timerLabel.Get());
}

void TimePanel::PlayClock(const char* animation, bool loop) {
    if (auto* clock = dynamic_cast<IAnimationSkeleton*>(_clockAnimation.Get())) {
        clock->PlayAnimation(animation, loop);
    }
}

void TimePanel::StartUpdateTime() {
    TimerLabel* label = Label();
    if (label == nullptr) {
        return;
    }
    // With less than one second left the panel goes straight to its finished look, without calling
    // OnTimerDidFinished itself.
    if (GetRemainSeconds() < 1) {
        label->UpdateTimeLabel(0, true);
        StopUpdateTime();
        return;
    }
    // Played before the label starts: should the label finish at once, "Stop" is then the last
    // animation, not "Idle".
    PlayClock(kIdleAnimation, true);
    label->StartUpdateTime(true);
}

void TimePanel::StopUpdateTime() {
    PlayClock(kStopAnimation, false);
    if (TimerLabel* label = Label()) {
        label->StopUpdateTime();
    }
}

void TimePanel::UpdateTimeLabel(int seconds) {
    if (TimerLabel* label = Label()) {
        label->UpdateTimeLabel(seconds, true);
    }
}

void TimePanel::ShowInAlert() {
    Object* clock = _clock.Get();
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    if (clock == nullptr || curves == nullptr) {
        return;
    }
    // Starts from invisible so that the fade has its full range. Without curves the method has
    // already returned, and the clock keeps its opacity.
    clock->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    FadeTo(clock, 1.0f, kShowActionDuration).Ease(curves->AlertShowOpacity);
}

void TimePanel::DismissInAlert(float timeScale) {
    // Comes before the checks, so the count ends even when there is nothing to fade. The scale
    // stretches the fade: 2 makes 0.25 seconds into 0.5.
    StopUpdateTime();
    Object* clock = _clock.Get();
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    if (clock == nullptr || curves == nullptr) {
        return;
    }
    FadeTo(clock, 0.0f, kDismissActionDuration * timeScale).Ease(curves->AlertDismissOpacity);
}

void TimePanel::OnTimerDidFinished() {
    // Stops the clock before raising, so a listener that starts a new count keeps its "Idle"
    // animation.
    PlayClock(kStopAnimation, false);
    OnUpdateTimeFinished.Raise();
}

}  // namespace lb
