#pragma once
// The view of a chest: help mark while locked, the dial while it unlocks, its shimmer once it can be opened.

#include "engine/core/Event.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeClock.h"
#include "merge/board/SourceNode.h"

namespace lb::merge {

class BoxItemData;
class MergeClock;

class BoxNode : public ItemNode {
  public:
    void InitItemNode() override;
    void ShowClock(bool animated) override;
    void HideClock() override;
    void CheckUpdateTime() override;
    void DidSpawnItem() override;
    void OnRecycle() override;

    void ShowMark();
    void HideMark();
    void ShowIdle() { _idle.Show(); }
    void HideIdle() { _idle.Hide(); }
    void IndicateBurried();
    void IndicateUnlocked();
    void IndicateCounting(bool animated);
    void IndicateLocked();
    // The player starts the countdown.
    void Unlock();
    bool IsIdleShown() const { return _idle.IsShown(); }
    bool IsMarkShown() const;
    MergeClock* Clock() const { return _clock.Get(); }

    // The unlock countdown has ended.
    Event<> OnClockFinished;

  private:
    BoxItemData* Box() const;
    void Tick();

    ProducerIdle _idle;
    Handle<MergeClock> _clock;
    Handle<VTSprite> _mark;
    TimerHandle _timer;
};

}  // namespace lb::merge
