#pragma once
// Views of producers: a source shows whether it can drop (its ready shimmer and energy mark) or the dial of
// its recharge; a box shows its help mark while locked, the dial while it unlocks and its shimmer once open.

#include "engine/core/Event.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeClock.h"

namespace lb::merge {

class MergeClock;
class SourceItemData;

// The ready shimmer of producers: a glint that turns slowly behind the picture, and the kind's twinkles
// around it (a skeleton playing "Idle") where the game has them.
class ProducerIdle {
  public:
    static constexpr const char* kSourceTwinkles = "Merge/Animation/SourceIdle.skeleton";
    static constexpr const char* kBoxTwinkles = "Merge/Animation/BoxIdle.skeleton";
    static constexpr const char* kCurrencyTwinkles = "Merge/Animation/CurrencyIdle.skeleton";

    void Find(Object& container, const char* twinkles);
    void Show();
    void Hide();
    bool IsShown() const;

  private:
    Handle<Object> _object;
    Handle<Object> _twinkles;
};

// Finds or makes a producer view's shimmer and dial, the dial reading the view's own item.
void SetUpProducerParts(ItemNode& view, ProducerIdle& idle, Handle<MergeClock>& clock);

class SourceNode : public ItemNode {
  public:
    void InitItemNode() override;
    void UpdateItemSprite(const std::string& spriteName) override;
    void ShowClock(bool animated) override;
    void HideClock() override;
    void CheckUpdateTime() override;
    void DidSpawnItem() override;
    void OnRecycle() override;

    void ShowEnergy();
    void HideEnergy();
    void ShowIdle() { _idle.Show(); }
    void HideIdle() { _idle.Hide(); }
    void IndicateUnable();
    void IndicateIdle();
    void IndicateCharging(bool animated);
    bool IsIdleShown() const { return _idle.IsShown(); }
    bool IsEnergyShown() const;
    MergeClock* Clock() const { return _clock.Get(); }
    bool IsTimerRunning() const { return _timer.IsRunning(); }

    // A charging source has its minimum capacity back.
    Event<> OnChargeToMinCap;

  private:
    SourceItemData* Source() const;
    void StartUpdateTime();
    void StopUpdateTime();
    void Tick();

    ProducerIdle _idle;
    Handle<MergeClock> _clock;
    Handle<VTSprite> _energyMark;
    TimerHandle _timer;
};

}  // namespace lb::merge
