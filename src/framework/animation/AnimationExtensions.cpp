#include "framework/animation/AnimationExtensions.h"

#include "engine/tween/Tweens.h"
#include "framework/core/VTScheduler.h"
#include "framework/labels/VTLabel.h"
#include "framework/localization/VTLocalizedText.h"

namespace lb {
namespace {

// What a running pop-in leaves on its object: the scale it grows to and its tweens, so that a second
// pop-in aims at the same resting scale and replaces the first.
class PopInState final : public Component {
  public:
    float restingScale = 1.0f;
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
        state.restingScale = object.LocalScale().x;
    }
    state.running = true;
    object.SetLocalScale({0.0f, 0.0f, 0.0f});
    return state.restingScale;
}

void GrowTo(Object& object, float resting, TweenRef fade) {
    auto& state = object.GetOrAdd<PopInState>();
    Handle<Object> target(&object);
    Handle<PopInState> own(&state);
    state.fade = fade;
    state.scale = ScaleTo(target, glm::vec2(resting), AnimationExtensions::ShowDuration)
                      .Ease(Ease::OutBack)
                      .RealTime()
                      .OnComplete([own, target, resting] {
                          target->SetLocalScale({resting, resting, resting});
                          if (own) {
                              own->running = false;
                          }
                      });
}

TweenBuilder FadeNode(VTNode& node, float to, float seconds) {
    return FadeTo(Handle<Object>(&node.GetObject()), to, seconds);
}

}  // namespace

void AnimationExtensions::ShowAction(VTNode& node) {
    float resting = BeginPopIn(node.GetObject());
    node.GetOpacityGroup().SetAlpha(0.0f);
    GrowTo(node.GetObject(), resting, FadeNode(node, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime());
}

void AnimationExtensions::DelayShowAction(VTNode& node, float delay) {
    float resting = BeginPopIn(node.GetObject());
    node.GetOpacityGroup().SetAlpha(0.0f);
    Handle<VTNode> target(&node);
    // Owned by the node: a node destroyed during the delay never pops in.
    VTScheduler::PerformCallback(
        &node,
        [target, resting] {
            GrowTo(target->GetObject(), resting,
                   FadeNode(*target, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime());
        },
        delay, true);
}

void AnimationExtensions::DismissAction(VTNode& node) {
    FadeNode(node, 0.0f, DismissDuration).Ease(Ease::OutSine).RealTime();
}

void AnimationExtensions::DelayDismissAction(VTNode& node, float delay) {
    Handle<VTNode> target(&node);
    VTScheduler::PerformCallback(
        &node, [target] { DismissAction(*target); }, delay, true);
}

void AnimationExtensions::ShowAction(VTLocalizedText& text) {
    float resting = BeginPopIn(text.GetObject());
    text.SetOpacity(0.0f);
    GrowTo(text.GetObject(), resting, DOTextFade(text, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime());
}

void AnimationExtensions::DelayShowAction(VTLocalizedText& text, float delay) {
    float resting = BeginPopIn(text.GetObject());
    text.SetOpacity(0.0f);
    Handle<VTLocalizedText> target(&text);
    VTScheduler::PerformCallback(
        &text,
        [target, resting] {
            GrowTo(target->GetObject(), resting,
                   DOTextFade(*target, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime());
        },
        delay, true);
}

void AnimationExtensions::DismissAction(VTLocalizedText& text) {
    DOTextFade(text, 0.0f, DismissDuration).Ease(Ease::OutSine).RealTime();
}

void AnimationExtensions::DelayDismissAction(VTLocalizedText& text, float delay) {
    Handle<VTLocalizedText> target(&text);
    VTScheduler::PerformCallback(
        &text, [target] { DismissAction(*target); }, delay, true);
}

void AnimationExtensions::ShowActionWithMove(VTLocalizedText& text, glm::vec2 moveOffset) {
    glm::vec2 place = text.Position2D();
    text.SetPosition2D(place + moveOffset);
    MoveTo(Handle<Object>(&text.GetObject()), place, ShowDuration).Ease(Ease::OutBack).RealTime();
    text.SetOpacity(0.0f);
    DOTextFade(text, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime();
}

void AnimationExtensions::DelayShowActionWithMove(VTLocalizedText& text, float delay, glm::vec2 moveOffset) {
    glm::vec2 place = text.Position2D();
    text.SetPosition2D(place + moveOffset);
    text.SetOpacity(0.0f);
    Handle<VTLocalizedText> target(&text);
    VTScheduler::PerformCallback(
        &text,
        [target, place] {
            MoveTo(Handle<Object>(&target->GetObject()), place, ShowDuration).Ease(Ease::OutBack).RealTime();
            DOTextFade(*target, 1.0f, ShowFadeDuration).Ease(Ease::OutSine).RealTime();
        },
        delay, true);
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
