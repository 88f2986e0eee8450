/*
 * Runs pop-ins, fade-outs and slides for nodes, texts, interface skeletons and packaged pictures,
 * and builds the opacity tweens behind them. The public overloads hand their target to one
 * template per motion, which picks the way to hide and fade by the target's type. A pop-in passes
 * through BeginPopIn, HideNow and GrowTo in that order, and the PopInState left on the object ties
 * it to the next one. Delayed motions wait on a real-time timer owned by the target and hold
 * handles, because they run after the call has returned.
 */
#include "framework/animation/AnimationExtensions.h"

#include <vector>

#include "engine/time/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

// What a running pop-in leaves on its object: the scale it grows to and its tweens, so that a second
// pop-in aims at the same resting scale and replaces the first.
class PopInState final : public Component {
  public:
    // Written only when no pop-in is under way. An object resting at 0.8 that is popped in again
    // while its scale is 0.3 still grows to 0.8.
    float restingScale = 1.0f;
    // True from BeginPopIn, through the wait of a delayed pop-in, until the scale tween completes.
    // The end of the fade does not clear it.
    bool running = false;
    TweenRef scale;
    TweenRef fade;
};

// Takes the resting scale (the one of a pop-in under way, else the current X scale) and stops that pop-in.
float BeginPopIn(Object& object) {
    auto& state = object.GetOrAdd<PopInState>();
    if (state.running) {
        state.scale.Kill();
        state.fade.Kill();
    } else {
        // Only X is read and GrowTo applies it to all axes, so an object scaled 0.8 by 1.2 ends at
        // 0.8 by 0.8.
        state.restingScale = object.LocalScale().x;
    }
    state.running = true;
    // Comes after the read above, which would otherwise record 0 as the resting scale.
    object.SetLocalScale({0.0f, 0.0f, 0.0f});
    return state.restingScale;
}

// The texts under a popping-in object keep the size they have at its rest, laid out once and drawn scaled,
// rather than laid out and rasterised again at each size the growth passes through.
void HoldTexts(Object& object, float resting, bool hold) {
    std::vector<Label*> labels;
    object.GetAllInChildren<Label>(labels, true);
    Handle<Object> scaled(&object);
    for (Label* label : labels) {
        if (hold) {
            label->HoldSizeAt(scaled, resting);
        } else {
            label->ReleaseSize();
        }
    }
}

// Takes the fade only to store it, so that the next BeginPopIn can kill it. The fade lasts 0.2 s
// and the growth 0.4 s, so the object is opaque halfway through, and it is the growth that ends
// the pop-in.
void GrowTo(Object& object, float resting, TweenRef fade) {
    auto& state = object.GetOrAdd<PopInState>();
    Handle<Object> target(&object);
    Handle<PopInState> own(&state);
    state.fade = fade;
    HoldTexts(object, resting, true);
    state.scale = ScaleTo(target, glm::vec2(resting), AnimationExtensions::ShowDuration)
                      .Ease(Ease::OutBack)
                      .RealTime()
                      .OnComplete(&state, [own, target, resting] {
                          // The tween's end value has only X and Y, while BeginPopIn zeroed Z too;
                          // this sets the three axes to the exact resting scale.
                          target->SetLocalScale({resting, resting, resting});
                          HoldTexts(*target.Get(), resting, false);
                          if (own) {
                              own->running = false;
                          }
                      });
}

TweenBuilder FadeNode(VTNode& node, float to, float seconds) {
    return FadeTo(Handle<Object>(&node.GetObject()), to, seconds);
}

// How each kind of target hides at once and fades: a node through its opacity group, a text through its
// letters' alpha, an interface skeleton through its colour's alpha, a packaged picture through its own opacity.
void HideNow(VTNode& node) {
    node.GetOpacityGroup().SetAlpha(0.0f);
}
TweenBuilder FadeOf(VTNode& node, float to, float seconds) {
    return FadeNode(node, to, seconds);
}
void HideNow(VTLocalizedText& text) {
    text.SetOpacity(0.0f);
}
TweenBuilder FadeOf(VTLocalizedText& text, float to, float seconds) {
    return AnimationExtensions::DOTextFade(text, to, seconds);
}
void HideNow(VTSkeletonGraphic& skeleton) {
    skeleton.SetOpacity(0.0f);
}
TweenBuilder FadeOf(VTSkeletonGraphic& skeleton, float to, float seconds) {
    Handle<VTSkeletonGraphic> t(&skeleton);
    return FloatTo(
        &skeleton.GetObject(), [t] { return t->Opacity(); },
        [t](const float& a) {
            // Without a graphic the step does nothing. The colour is read again at each step and
            // only its alpha replaced, so a tint set during the fade stays.
            if (lb::SkeletonGraphic* graphic = t->SkeletonGraphic()) {
                glm::vec4 color = graphic->Color();
                color.a = a;
                graphic->SetColor(color);
            }
        },
        to, seconds);
}
void HideNow(VTRawImageWebp& picture) {
    picture.SetLocalOpacity(0.0f);
}
TweenBuilder FadeOf(VTRawImageWebp& picture, float to, float seconds) {
    return AnimationExtensions::DOFade(picture, to, seconds);
}

// HideNow and FadeOf are chosen by T, so a new kind of target needs an overload of both. They must
// be declared above these templates, because argument-dependent lookup on the target's type does
// not search the unnamed namespace.
template <class T>
void PopIn(T& target) {
    const float resting = BeginPopIn(target.GetObject());
    HideNow(target);
    GrowTo(target.GetObject(), resting,
           FadeOf(target, 1.0f, AnimationExtensions::ShowFadeDuration).Ease(Ease::OutSine).RealTime());
}

// The target is shrunk and hidden at once and stays so through the delay; the resting scale is
// captured now because the object's own scale is 0 while it waits. With a delay of 0.5 s the
// target is opaque at 0.7 s and at full size at 0.9 s.
template <class T>
void DelayPopIn(T& target, float delay) {
    const float resting = BeginPopIn(target.GetObject());
    HideNow(target);
    Handle<T> handle(&target);
    // Owned by the target: one destroyed during the delay never pops in.
    target.GetWorld().Timers().After(
        &target, delay,
        [handle, resting] {
            GrowTo(handle->GetObject(), resting,
                   FadeOf(*handle, 1.0f, AnimationExtensions::ShowFadeDuration).Ease(Ease::OutSine).RealTime());
        },
        Clock::Real);
}

// Changes opacity alone: the scale stays, and the object is neither deactivated nor destroyed.
template <class T>
void FadeOut(T& target) {
    FadeOf(target, 0.0f, AnimationExtensions::DismissDuration).Ease(Ease::OutSine).RealTime();
}

// Nothing changes until the timer fires, and the fade starts from the opacity of that moment. A
// delay of 1 s makes the target invisible at 1.25 s.
template <class T>
void DelayFadeOut(T& target, float delay) {
    Handle<T> handle(&target);
    target.GetWorld().Timers().After(
        &target, delay, [handle] { FadeOut(*handle); }, Clock::Real);
}

}  // namespace

void AnimationExtensions::ShowAction(VTNode& node) {
    PopIn(node);
}
void AnimationExtensions::DelayShowAction(VTNode& node, float delay) {
    DelayPopIn(node, delay);
}
void AnimationExtensions::DismissAction(VTNode& node) {
    FadeOut(node);
}
void AnimationExtensions::DelayDismissAction(VTNode& node, float delay) {
    DelayFadeOut(node, delay);
}
void AnimationExtensions::ShowAction(VTLocalizedText& text) {
    PopIn(text);
}
void AnimationExtensions::DelayShowAction(VTLocalizedText& text, float delay) {
    DelayPopIn(text, delay);
}
void AnimationExtensions::DismissAction(VTLocalizedText& text) {
    FadeOut(text);
}
void AnimationExtensions::DelayDismissAction(VTLocalizedText& text, float delay) {
    DelayFadeOut(text, delay);
}
void AnimationExtensions::ShowAction(VTSkeletonGraphic& skeleton) {
    PopIn(skeleton);
}
void AnimationExtensions::DelayShowAction(VTSkeletonGraphic& skeleton, float delay) {
    DelayPopIn(skeleton, delay);
}
void AnimationExtensions::DismissAction(VTSkeletonGraphic& skeleton) {
    FadeOut(skeleton);
}
void AnimationExtensions::DelayDismissAction(VTSkeletonGraphic& skeleton, float delay) {
    DelayFadeOut(skeleton, delay);
}
void AnimationExtensions::ShowAction(VTRawImageWebp& picture) {
    PopIn(picture);
}
void AnimationExtensions::DelayShowAction(VTRawImageWebp& picture, float delay) {
    DelayPopIn(picture, delay);
}
void AnimationExtensions::DismissAction(VTRawImageWebp& picture) {
    FadeOut(picture);
}
void AnimationExtensions::DelayDismissAction(VTRawImageWebp& picture, float delay) {
    DelayFadeOut(picture, delay);
}

// The text must stand at its resting place when this is called, since its current position becomes
// the end of the slide. From (100, 40) with an offset of (0, -30) it jumps to (100, 10) and
// returns to (100, 40), passing it slightly before settling because of OutBack.
void AnimationExtensions::ShowActionWithMove(VTLocalizedText& text, glm::vec2 moveOffset) {
    glm::vec2 place = text.Position2D();
    text.SetPosition2D(place + moveOffset);
    MoveTo(Handle<Object>(&text.GetObject()), place, ShowDuration).Ease(Ease::OutBack).RealTime();
    text.SetOpacity(0.0f);
    DOTextFade(text, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime();
}

// The text waits out the delay transparent and already displaced, so its place is captured by
// value before the shift.
void AnimationExtensions::DelayShowActionWithMove(VTLocalizedText& text, float delay, glm::vec2 moveOffset) {
    glm::vec2 place = text.Position2D();
    text.SetPosition2D(place + moveOffset);
    text.SetOpacity(0.0f);
    Handle<VTLocalizedText> target(&text);
    text.GetWorld().Timers().After(
        &text, delay,
        [target, place] {
            MoveTo(Handle<Object>(&target->GetObject()), place, ShowDuration).Ease(Ease::OutBack).RealTime();
            DOTextFade(*target, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime();
        },
        Clock::Real);
}

TweenBuilder AnimationExtensions::DOTextFade(VTLocalizedText& text, float endValue, float duration) {
    Handle<VTLocalizedText> t(&text);
    return FloatTo(
        &text.GetObject(), [t] { return t->Opacity(); }, [t](const float& a) { t->SetOpacity(a); }, endValue, duration);
}

TweenBuilder AnimationExtensions::DOTextEffectFade(VTLocalizedText& text, float endValue, float duration) {
    Handle<VTLocalizedText> t(&text);
    return FloatTo(
        &text.GetObject(), [t] { return t->EffectOpacity(); }, [t](const float& a) { t->SetEffectOpacity(a); },
        endValue, duration);
}

float AnimationExtensions::GetOpacity(const VTRawImageWebp& picture) {
    return picture.LocalOpacity();
}
void AnimationExtensions::SetOpacity(VTRawImageWebp& picture, float opacity) {
    picture.SetLocalOpacity(opacity);
}
float AnimationExtensions::GetOpacity(const VTSkeletonAnimation& skeleton) {
    return skeleton.Opacity();
}
void AnimationExtensions::SetOpacity(VTSkeletonAnimation& skeleton, float opacity) {
    skeleton.SetOpacity(opacity);
}

// Pop-ins and fade-outs of pictures run through this tween, while HideNow sets the local opacity
// directly; both must act on the same value for a pop-in to fade from 0.
TweenBuilder AnimationExtensions::DOFade(VTRawImageWebp& picture, float endValue, float duration) {
    Handle<VTRawImageWebp> t(&picture);
    return FloatTo(
        &picture.GetObject(), [t] { return GetOpacity(*t); }, [t](const float& a) { SetOpacity(*t, a); }, endValue,
        duration);
}

TweenBuilder AnimationExtensions::DOFade(VTSkeletonAnimation& skeleton, float endValue, float duration) {
    Handle<VTSkeletonAnimation> t(&skeleton);
    return FloatTo(
        &skeleton.GetObject(), [t] { return GetOpacity(*t); }, [t](const float& a) { SetOpacity(*t, a); }, endValue,
        duration);
}

TweenBuilder AnimationExtensions::DoFade(VTLabel& label, float endValue, float duration) {
    Handle<VTLabel> t(&label);
    return FloatTo(
        &label.GetObject(), [t] { return t->Opacity(); }, [t](const float& a) { t->SetOpacity(a); }, endValue,
        duration);
}

TweenBuilder AnimationExtensions::DoFade(VTSprite& sprite, float endValue, float duration) {
    Handle<VTSprite> t(&sprite);
    return FloatTo(
        &sprite.GetObject(), [t] { return t->Opacity(); }, [t](const float& a) { t->SetOpacity(a); }, endValue,
        duration);
}

}  // namespace lb
