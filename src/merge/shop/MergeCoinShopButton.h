#pragma once
// The merge coin shop's button on the HUD's right side. The scene opens the shop from it; the button keeps
// its hint badge up to date: a daily box waiting, a shop that may open and was never opened, or a new deal
// day that has begun, checked again every 3 s of real time while the button is active.

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/VTButton.h"

namespace lb::merge {

class MergeData;

class MergeCoinShopButton final : public VTButton {
  public:
    static constexpr float kCheckSeconds = 3.0f;

    void Init();
    void UpdateHint();
    void StartCheckHint();
    void StopCheckHint();
    void OnDisable() override;
    bool IsHintShown() const;
    // The hint rule over the two records.
    static bool ShouldHint(MergeData& merge);

  private:
    Handle<Object> _hint;
    TimerHandle _updateHint;
    bool _updatingHint = false;
};

}  // namespace lb::merge
