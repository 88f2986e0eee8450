#pragma once
// The help page of the tulip counter: levels grow tulips, tulips mend the broken room. Its three tips and
// the arrows between them appear one after another; a tap anywhere closes it once it has appeared.
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class VTImage;
class VTLocalizedText;
class VTRawImageWebp;

class TulipHelpAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "BrokenRoom/TulipHelpAlert.prefab";
    static constexpr const char* kLetsGoPicture = "Webp/TulipHelp/LetsGo.bytes";
    // The popup takes taps this long after it starts to appear, in real seconds.
    static constexpr float kShownAfter = 1.5f;
    static constexpr float kPopSeconds = 0.6f;
    static constexpr float kPopFadeSeconds = 0.15f;
    static constexpr float kPopMoveSeconds = 0.3f;

    static TulipHelpAlert* Create();
    void Init() override;
    void LoadResources() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override;

    CurvePtr ScaleCurve;

  private:
    // Hidden at scale 0 and shifted by `offset`; after `delay` it grows along the scale curve and moves home.
    void Pop(Object* part, float delay, glm::vec2 offset);

    Handle<VTLocalizedText> _title;
    Handle<VTLocalizedText> _info;
    Handle<VTLocalizedText> _tipTitle1;
    Handle<VTLocalizedText> _tipTitle2;
    Handle<VTLocalizedText> _tipTitle3;
    Handle<VTLocalizedText> _tapToContinue;
    Handle<Object> _tipNode1;
    Handle<Object> _tipNode2;
    Handle<Object> _tipNode3;
    Handle<VTImage> _arrow1;
    Handle<VTImage> _arrow2;
    Handle<VTImage> _arrow3;
    Handle<VTRawImageWebp> _letsgo;
};

}  // namespace lb
