/*
 * Plays the two story props, a phone and a found item, as tween sequences on their own nodes. For
 * the phone, Init binds the children and resets their look, ShowAction pops it up and arms the
 * automatic answer, CallAction shrinks it and tells listeners that the talk can start, and
 * DismissAction hides it for reuse. The item follows the same path, but raises its event once it
 * has arrived and destroys itself at the end. Init has to come before ShowAction, because it
 * stores the fit scale used for the later sizes.
 */
#include "rooms/plot/PlotCallNode.h"

#include <fmt/format.h>

#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "rooms/plot/PlotPicture.h"

namespace lb {
namespace {

// Relative turns that sum to zero: the phone leans to -10, back to 0, to -5 and back to 0. Four
// turns of 0.06 s take 0.24 s.
constexpr float kRingDegrees[] = {-10.0f, 10.0f, -5.0f, 5.0f};
constexpr float kRingSeconds = 0.06f;

template <class T>
void BindChild(Object& root, std::string_view path, Handle<T>& handle) {
    // A handle that is already set is kept, so binding again is cheap, and a missing child leaves
    // its handle empty. That is why the methods below test each handle before use.
    if (!handle) {
        if (Object* o = root.Find(path)) {
            handle = &o->GetOrAdd<T>();
        }
    }
}

void BindObject(Object& root, std::string_view path, Handle<Object>& handle) {
    if (!handle) {
        handle = root.Find(path);
    }
}

}  // namespace

void PlotCallNode::Bind() {
    Object& o = GetObject();
    BindChild(o, "Phone", _phone);
    BindChild(o, "Avatar", _avatar);
    BindChild(o, "Title", _title);
    BindChild(o, "CallButton", _callButton);
    BindObject(o, "CallButton/CallAnimation", _callAnimation);
    BindObject(o, "CallingAnimation", _callingAnimation);
    BindChild(o, "CallInfo", _callInfo);
    BindChild(o, "HangUp", _hangUp);
}

void PlotCallNode::Init(std::shared_ptr<PlotStepCfg> step, float fitScale) {
    if (!step || !step->EventCfg) {
        return;
    }
    _step = std::move(step);
    _fitScale = fitScale;
    Bind();
    const PlotEventCfg& event = *_step->EventCfg;
    if (_avatar) {
        _avatar->ReloadWebpTextureSync(PlotPicture::CallAddress(event.CallAvatarID));
        _avatar->GetObject().SetActive(true);
        // CallAction fades these parts out and the node is only hidden after a call, so each alpha
        // is put back to 1 for the next one.
        _avatar->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (_title) {
        _title->SetTextString(
            VTLocalizedText::GetLocalizedString(fmt::format("Nickname_{}", event.CallNameID), LocalizedFileTag::Role));
    }
    if (_callButton) {
        _callButton->SetActive(true);
        // A tap cannot answer while the phone is still popping up; ShowAction enables the button
        // at its end.
        _callButton->SetEnabled(false);
    }
    if (_callAnimation) {
        _callAnimation->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (_callingAnimation) {
        _callingAnimation->SetActive(false);
        _callingAnimation->GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (_callInfo) {
        _callInfo->SetTextString(VTLocalizedText::GetLocalizedString(
            event.EventID == PlotEventID::Calling ? "Call.info_3" : "Call.info_2", LocalizedFileTag::Role));
        _callInfo->SetOpacity(1.0f);
    }
    if (_hangUp) {
        _hangUp->SetActive(false);
    }
}

void PlotCallNode::ShowAction(float delay) {
    const float s = _fitScale;
    SetOpacity(0.0f);
    if (_callAnimation) {
        _callAnimation->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    }
    // Start pose: three quarters of the final size and 540 scaled units low. With a fit scale of
    // 0.8 that is scale 0.6 and y -432.
    SetScale(0.75f * s);
    SetPositionY(-540.0f * s);
    auto sequence = Sequence(this).AppendInterval(delay).Append(FadeTo(&GetObject(), 1.0f, 0.15f).Ease(Ease::OutSine));
    if (_callAnimation) {
        sequence.Join(FadeTo(_callAnimation, 1.0f, 0.15f).Ease(Ease::OutSine));
    }
    sequence.Join(ScaleTo(&GetObject(), s, 0.2f).Ease(Ease::OutSine))
        .Join(MoveYTo(&GetObject(), 0.0f, 0.25f).Ease(Ease::OutBack));
    if (_step && _step->EventCfg && _step->EventCfg->EventID == PlotEventID::IncomingCall) {
        // The phone rings as it starts to shake.
        sequence.Then([] { SoundManager::PlayEffect(SoundEffect::PlotCallRing); });
        for (float degrees : kRingDegrees) {
            sequence.Append(RotateTo(&GetObject(), degrees, kRingSeconds, RotateMode::Relative));
        }
        sequence.Append(RotateTo(&GetObject(), 0.0f, 0.03f));
    }
    // The call can be answered, by tap or by timer, only after the pop-up and any ringing have
    // ended. The reference is kept so that StopAllActions can cancel the pop-up before it arms
    // that timer.
    _showSequence = sequence.Then([this] {
        _showSequence = TweenRef();
        if (_callButton) {
            _callButton->SetEnabled(true);
        }
        _autoAnswer = Timers().After(this, kAutoAnswerSeconds, [this] {
            _autoAnswer = TimerHandle();
            CallAction();
        });
    });
}

void PlotCallNode::CallAction() {
    // A tap can arrive while the two-second timer is running. The timer is stopped first, or it
    // would answer the same call a second time.
    _autoAnswer.Stop();
    _autoAnswer = TimerHandle();
    if (_title) {
        _title->SetTextString(VTLocalizedText::GetLocalizedString("Call.info_1", LocalizedFileTag::Game));
    }
    const float s = _fitScale;
    auto sequence = Sequence(this);
    if (_hangUp) {
        _hangUp->SetActive(true);
        _hangUp->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        sequence.Join(FadeTo(&_hangUp->GetObject(), 1.0f, 0.15f).Ease(Ease::InSine));
    }
    if (_callingAnimation) {
        _callingAnimation->SetActive(true);
        _callingAnimation->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        sequence.Join(FadeTo(_callingAnimation, 1.0f, 0.15f).Ease(Ease::InSine));
    }
    if (_callButton) {
        _callButton->SetEnabled(false);
    }
    if (_callAnimation) {
        sequence.Join(FadeTo(_callAnimation, 0.0f, 0.15f).Ease(Ease::OutSine));
    }
    if (_callInfo) {
        sequence.Join(FadeTo(&_callInfo->GetObject(), 0.0f, 0.15f).Ease(Ease::OutSine));
    }
    if (_avatar) {
        sequence.Join(FadeTo(&_avatar->GetObject(), 0.0f, 0.15f).Ease(Ease::OutSine));
    }
    sequence.Join(ScaleTo(&GetObject(), 0.64f * s, 0.25f).Ease(Ease::InOutSine))
        .Join(MoveYTo(&GetObject(), 80.0f, 0.25f).Ease(Ease::InOutSine));
    // Raised at once, not when the shrink ends, so the dialogue's own delay runs alongside it.
    OnDidCall.Raise();
}

void PlotCallNode::DismissAction() {
    const float s = _fitScale;
    // The fade starts 0.1 s in and lasts 0.2 s, so it ends with the 0.3 s move. Only then is the
    // node deactivated, and PlotLayer reads Active() to tell whether a phone is still up.
    auto sequence = Sequence(this)
                        .Append(MoveYTo(&GetObject(), -480.0f, 0.3f).Ease(Ease::InBack))
                        .Join(ScaleTo(&GetObject(), 0.4f * s, 0.3f).Ease(Ease::InBack))
                        .Insert(0.1f, FadeTo(&GetObject(), 0.0f, 0.2f).Ease(Ease::OutSine));
    if (_callingAnimation) {
        sequence.Insert(0.1f, FadeTo(_callingAnimation, 0.0f, 0.2f).Ease(Ease::OutSine));
    }
    sequence.Then([this] { SetActive(false); });
}

void PlotCallNode::StopAllActions() {
    VTNode::StopAllActions();
    _autoAnswer.Stop();
    _showSequence.Kill();
}

void PlotItemNode::Init(std::shared_ptr<PlotStepCfg> step, float fitScale) {
    if (!step || !step->EventCfg) {
        return;
    }
    _fitScale = fitScale;
    if (!_itemImage) {
        _itemImage = GetObject().Find("ItemImage");
    }
    if (_itemImage) {
        _itemImage->GetOrAdd<VTRawImageWebp>().ReloadWebpTextureSync(PlotPicture::ItemAddress(step->EventCfg->ItemID));
    }
}

void PlotItemNode::ShowAction(float delay) {
    const float s = _fitScale;
    SetOpacity(0.0f);
    SetScale(0.66f * s);
    SetPositionY(-400.0f * s);
    // OnDidShow comes after the slide, so PlotLayer holds the dialogue back until the item is in
    // place.
    Sequence(this)
        .AppendInterval(delay)
        .Append(FadeTo(&GetObject(), 1.0f, 0.3f).Ease(Ease::InSine))
        .Join(ScaleTo(&GetObject(), s, 0.2f).Ease(Ease::OutSine))
        .Join(MoveYTo(&GetObject(), 0.0f, 0.3f).Ease(Ease::OutBack))
        .Then([this] { OnDidShow.Raise(); });
}

void PlotItemNode::DismissAction() {
    const float s = _fitScale;
    // An item view is built for one step, so it is destroyed here, where the phone node is only
    // hidden.
    Sequence(this)
        .Append(MoveYTo(&GetObject(), -480.0f, 0.3f).Ease(Ease::InBack))
        .Join(ScaleTo(&GetObject(), 0.4f * s, 0.3f).Ease(Ease::InBack))
        .Join(FadeTo(&GetObject(), 0.0f, 0.3f).Ease(Ease::InSine))
        .Then([this] { GetObject().Destroy(); });
}

namespace {

const ComponentRegistrar<PlotCallNode> kPlotCallNode("PlotCallNode", [](ComponentFields<PlotCallNode>& f) {
    f.Operation("CallAction", &PlotCallNode::CallAction);
});
const ComponentRegistrar<PlotItemNode> kPlotItemNode("PlotItemNode", [](ComponentFields<PlotItemNode>& f) {
    f.Field("itemImage", &PlotItemNode::SetItemImage);
});

}  // namespace
}  // namespace lb
