#pragma once
// A count-down label beside an animated clock, as sale, event and offer popups show it: the clock ticks
// ("Idle") while time runs and stops ("Stop") when it is over.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/assets/AddressableRes.h"

namespace lb {

class IAnimationSkeleton;
class Object;
class TimerLabel;

class TimePanel : public Component {
  public:
    static constexpr const char* kClockChild = "Clock";
    static constexpr const char* kTimerLabelChild = "TimerLabel";
    static constexpr const char* kIdleAnimation = "Idle";
    static constexpr const char* kStopAnimation = "Stop";
    // The popup's own show and dismiss durations, which the clock follows.
    static constexpr float kShowActionDuration = 0.4f;
    static constexpr float kDismissActionDuration = 0.25f;

    TimePanel() = default;
    TimePanel(const TimePanel&) = delete;

    static constexpr const char* kTemplateAddress = AddressableRes::CommonPrefab_TimePanel;
    // The clock and the units of the count-down; whatever shows a panel holds it.
    static constexpr const char* kAtlas = "Common/Common.png";

    // A panel built from the shared template under the parent, initialised; null without the template.
    static TimePanel* Create(Object* parent);

    // Binds "Clock" and "TimerLabel" and shows the finished text until time is given.
    void Init();
    virtual int GetRemainSeconds() { return OnGetRemainSeconds ? OnGetRemainSeconds() : 0; }
    void StartUpdateTime();
    void StopUpdateTime();
    void UpdateTimeLabel(int seconds);
    // Fades the clock in with the popup that holds the panel, or out (stopping the count) as it closes.
    void ShowInAlert();
    void DismissInAlert(float timeScale);

    TimerLabel* Label() const;

    std::function<int()> OnGetRemainSeconds;
    Event<> OnUpdateTimeFinished;

  private:
    void OnTimerDidFinished();
    void PlayClock(const char* animation, bool loop);

    Handle<Component> _timerLabel;
    Handle<Component> _clockAnimation;
    Handle<Object> _clock;
};

}  // namespace lb
