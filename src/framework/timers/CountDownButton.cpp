/*
 * Drives a button's view between its title and a running count-down. The remaining seconds are
 * asked from OnGetRemainSeconds at each tick instead of being counted here, so a late tick
 * corrects itself.
 */
#include "framework/timers/CountDownButton.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "framework/labels/LabelColors.h"
#include "framework/text/CommonUtil.h"

namespace lb {

// The state is not stored: call this again after SetView or SetButtonStyle to bring the view up to
// date.
void CountDownButton::SetEnabled(bool enabled) {
    if (!_view) {
        return;
    }
    _view->SetButtonEnabled(enabled);
    _view->SetTitleColors(GetButtonTitleOutline(enabled), GetButtonTitleShadow(enabled));
}

glm::vec4 CountDownButton::GetButtonTitleOutline(bool enabled) const {
    if (!enabled) {
        return LabelColors::GrayOutline;
    }
    return _buttonStyle == VideoButtonStyle::Blue ? LabelColors::BlueOutline : LabelColors::GreenOutline;
}

glm::vec4 CountDownButton::GetButtonTitleShadow(bool enabled) const {
    if (!enabled) {
        return LabelColors::GrayShadow;
    }
    return _buttonStyle == VideoButtonStyle::Blue ? LabelColors::BlueShadow : LabelColors::GreenShadow;
}

void CountDownButton::ShowButtonTitle(std::string_view titleLocalizedKey, LocalizedFileTag titleLocalizedFileTag) {
    if (_view) {
        _view->SetTitle(titleLocalizedKey, titleLocalizedFileTag);
        _view->SetTitleVisible(true);
    }
}

void CountDownButton::ShowTimeLabel() {
    if (_view) {
        _view->SetTimeIconVisible(true);
        _view->SetTimeLabelVisible(true);
        _view->SetTitleVisible(false);
    }
}

void CountDownButton::HiddenTimeLabel() {
    if (_view) {
        _view->SetTimeIconVisible(false);
        _view->SetTimeLabelVisible(false);
        _view->SetTitleVisible(true);
    }
}

int CountDownButton::UpdateTimeLabel() {
    const int seconds = OnGetRemainSeconds ? std::max(OnGetRemainSeconds(), 0) : 0;
    if (_view) {
        _view->SetTimeText(CommonUtil::TimeFormatting(seconds, true));
    }
    return seconds;
}

// Leaves the choice between title and time to ShowTimeLabel. With no time left,
// OnUpdateTimeFinished is raised inside this call.
void CountDownButton::StartUpdateTime() {
    StopUpdateTime();
    UpdateTimeLabel();
    Step();
}

// Serves as first step and as timer callback; the IsRunning test keeps ticks from starting a
// second timer. From 2 seconds it shows 2, 1, 0, then finishes.
void CountDownButton::Step() {
    if (UpdateTimeLabel() > 0) {
        if (!_routine.IsRunning()) {
            _routine = GetWorld().Timers().Every(
                this, 1.0f, [this] { Step(); }, kRepeatForever, Clock::Real);
        }
        return;
    }
    // Stops before raising, so a listener may start a new count without it being stopped here.
    StopUpdateTime();
    OnUpdateTimeFinished.Raise();
}

void CountDownButton::StopUpdateTime() {
    _routine.Stop();
    _routine = {};
}

}  // namespace lb
