#pragma once
// The base of the features' help pages: a title, an information line, up to three tips with arrows between
// them and a tap-to-continue line, which appear one after another. The page takes no input for the 1.2 s
// of its entrance; after that any tap, inside or outside, closes it. Wide pages shrink to the screen.

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class VTLocalizedText;

class HelpAlert : public VTAlertBase {
  public:
    // The entrance is over, and input accepted, this long after the page starts to show (real seconds).
    static constexpr float kShowSeconds = 1.2f;
    static constexpr float kTipPopSeconds = 0.6f;
    static constexpr float kTipFadeSeconds = 0.15f;
    static constexpr float kTipSlideSeconds = 0.3f;

    void Init() override;
    float AlertContainerScale() const override { return _fitScale; }
    void PlayShowAnimation(AlertAnimation animation) override;
    void OnAlertClicked() override { Dismiss(); }
    // Shrinks a container wider than the screen to fit, and stretches its height to keep filling the screen.
    virtual void FitResolution();
    float FitScale() const { return _fitScale; }

    // The tips' growth; without one the pop overshoots a little.
    CurvePtr ScaleCurve;

  protected:
    Handle<VTLocalizedText> _title;
    Handle<VTLocalizedText> _info;
    Handle<VTLocalizedText> _tipTitle1;
    Handle<VTLocalizedText> _tipTitle2;
    Handle<VTLocalizedText> _tipTitle3;
    Handle<VTLocalizedText> _tapToContinue;
    Handle<Object> _tipNode1;
    Handle<Object> _tipNode2;
    Handle<Object> _tipNode3;
    Handle<Object> _arrow1;
    Handle<Object> _arrow2;

    // The steps of the entrance, for pages with parts of their own: the shade in and the sheet at rest; the
    // title, info, tip titles and tap line in turn; input accepted after `seconds` of real time.
    void BeginEntrance();
    void ShowTexts();
    void AcceptInputAfter(float seconds);
    // Hidden at scale 0, `offset` away from its place (its x turned over in Arabic, where the page reads from
    // the right); after `delay` it grows to its scale, fades in and moves home.
    void Pop(const Handle<Object>& part, float delay, glm::vec2 offset);

  private:
    float _fitScale = 1.0f;
    bool _partsBound = false;
};

}  // namespace lb
