#pragma once
// The notice the lobby shows when its merge button is tapped while the merge mode is still locked: a line
// naming the level that opens it, and June sliding in beside it.

#include "engine/core/Handle.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTAlertBase.h"

namespace lb::merge {

class MergeLockedAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Merge/GameUI/MergeLockedAlert.prefab";
    static constexpr float kBaseWidth = 1760.0f;
    static constexpr float kRoleX = -680.0f;

    static MergeLockedAlert* Create();
    void Init() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    float FitScale() const { return _fitScale; }
    AlertRole* Character() const { return _character.Get(); }

  private:
    void FitResolution();

    Handle<VTLocalizedText> _buttonText;
    Handle<AlertRole> _character;
    float _fitScale = 1.0f;
};

}  // namespace lb::merge
