#pragma once
// The phone of a story call: it pops up ringing (or dialling), answers by itself after two seconds or on a
// tap, then shrinks away while the talk goes on. PlotItemNode holds up a found thing in the same way.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/PlotCfg.h"

namespace lb {

class VTRawImageWebp;

class PlotCallNode : public VTNode {
  public:
    static constexpr float kAutoAnswerSeconds = 2.0f;

    void Init(std::shared_ptr<PlotStepCfg> step, float fitScale);
    void ShowAction(float delay);
    // Bound to the call button; also runs by itself once the phone has rung.
    void CallAction();
    void DismissAction();
    void StopAllActions() override;

    bool IsAnswerPending() const { return _autoAnswer.IsRunning(); }
    VTButton* CallButton() const { return _callButton.Get(); }
    VTText* Title() const { return _title.Get(); }
    VTText* CallInfo() const { return _callInfo.Get(); }
    VTRawImageWebp* Avatar() const { return _avatar.Get(); }

    Event<> OnDidCall;

  private:
    void Bind();

    float _fitScale = 1.0f;
    std::shared_ptr<PlotStepCfg> _step;
    TimerHandle _autoAnswer;
    TweenRef _showSequence;
    Handle<RawImage> _phone;
    Handle<VTRawImageWebp> _avatar;
    Handle<VTText> _title;
    Handle<VTButton> _callButton;
    Handle<Object> _callAnimation;
    Handle<Object> _callingAnimation;
    Handle<VTText> _callInfo;
    Handle<VTImage> _hangUp;
};

class PlotItemNode : public VTNode {
  public:
    void Init(std::shared_ptr<PlotStepCfg> step, float fitScale);
    void ShowAction(float delay);
    // Ends with the item view's object destroyed.
    void DismissAction();
    void SetItemImage(Handle<Object> image) { _itemImage = std::move(image); }

    Event<> OnDidShow;

  private:
    float _fitScale = 1.0f;
    Handle<Object> _itemImage;
};

}  // namespace lb
