#pragma once
// The lobby's entry to the merge mode: locked, the button names the level at which the mode opens; once
// unlocked it shows the player's merge energy (or "Full") and keeps it current every second. The first time
// the mode opens it shakes its padlock off before the tutorial points at it.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "lobby/MainButtons.h"

namespace lb {
class World;
}

namespace lb::merge {

class MergeData;

class MergeButton final : public MainButtonBase {
  public:
    static constexpr const char* kAddress = "MainScene/MainLayer/MergeButton.prefab";
    static constexpr const char* kLocked = "Locked";
    static constexpr const char* kUnlock = "Unlock";
    static constexpr const char* kUnlocked = "Unlocked";
    static constexpr float kEnergyShowDelay = 0.3f;

    static MergeButton* Create(World& world);
    void Init() override;
    // The current player's merge record.
    void Bind(std::shared_ptr<MergeData> merge) { _merge = std::move(merge); }
    // The first-time unlock show; its length in seconds, 0 when nothing was played.
    float Unlock();
    void StartTimer();
    void StopTimer();
    void UpdateEnergyCount();
    void OnPrepareReplaceScene() override;

    bool IsEnergyShown() const;
    bool IsLevelTextShown() const;
    bool IsFullShown() const;
    const std::string& EnergyText() const;
    bool IsTimerRunning() const { return _timer.IsRunning(); }

  private:
    std::shared_ptr<MergeData> Merge() const;

    Handle<VTText> _text;
    Handle<VTLocalizedText> _full;
    Handle<Object> _energy;
    Handle<Object> _levelText;
    Handle<VTSkeletonGraphic> _animation;
    std::shared_ptr<MergeData> _merge;
    bool _energyBound = false;
    TimerHandle _timer;
};

}  // namespace lb::merge
