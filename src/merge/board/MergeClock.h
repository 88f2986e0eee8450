#pragma once
// The countdown dial that source and box views show while they recharge or unlock: a clock face under a
// radial mask whose arc is the share of the time still to run.

#include <functional>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTNode.h"

namespace lb::merge {

class MergeClock : public VTNode {
  public:
    static constexpr const char* kClockSprite = "Items-Indicator-Clock";
    static constexpr const char* kMaskSprite = "Items-Indicator-ClockMask";
    // The reference total is this much shorter than the cool-down, so that the dial is full while it grows.
    static constexpr float kShowLead = 0.532f;
    static constexpr float kGrowSeconds = 0.266f;
    // How often a running dial reads the time again.
    static constexpr float kRefreshSeconds = 0.1f;

    // A dial under `parent`, hidden.
    static MergeClock& Create(Object& parent);

    void Init();
    void Show(float totalSeconds, bool animate);
    void UpdateClock(float totalSeconds, float remainSeconds);
    void Dismiss();
    // The visible arc in degrees (0 to 360; above 360 while the dial is fuller than its reference).
    void SetFillAmount(float degrees);
    float FillAmount() const { return _arc; }
    static float GetFillAmountValue(float fraction) { return fraction * 360.0f; }
    void StartAnimation();
    void StopAnimation();
    bool IsShown() const;
    bool IsRunning() const { return _routine.IsRunning(); }
    void OnRecycle();

    std::function<double()> OnGetRemainSeconds;

  private:
    void Refresh();

    Handle<VTSprite> _clock;
    Handle<VTSprite> _mask;
    TimerHandle _routine;
    TweenRef _counting;
    float _totalTime = 0.0f;
    float _arc = 0.0f;
    bool _hasMaterial = false;
};

}  // namespace lb::merge
