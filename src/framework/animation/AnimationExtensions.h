#pragma once
// The two standard motions of a piece of interface, on real time: the pop-in (grows from nothing to its
// resting scale with an overshoot while it fades in) and the fade-out, now or after a delay; plus opacity
// tweens for objects whose opacity lives outside their opacity group.

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"

namespace lb {

class VTNode;
class VTLocalizedText;
class VTLabel;
class VTSprite;
class VTSkeletonGraphic;
class VTSkeletonAnimation;
class VTRawImageWebp;

class AnimationExtensions {
  public:
    static constexpr float ShowDuration = 0.4f;
    static constexpr float ShowFadeDuration = 0.2f;
    static constexpr float DismissDuration = 0.25f;

    // A pop-in that starts while another runs ends at the first one's resting scale, not at the partial one.
    static void ShowAction(VTNode& node);
    static void DelayShowAction(VTNode& node, float delay);
    static void DismissAction(VTNode& node);
    static void DelayDismissAction(VTNode& node, float delay);
    static void ShowAction(VTLocalizedText& text);
    static void DelayShowAction(VTLocalizedText& text, float delay);
    static void DismissAction(VTLocalizedText& text);
    static void DelayDismissAction(VTLocalizedText& text, float delay);
    // An interface skeleton fades through its colour's alpha, a packaged picture through its own opacity.
    static void ShowAction(VTSkeletonGraphic& skeleton);
    static void DelayShowAction(VTSkeletonGraphic& skeleton, float delay);
    static void DismissAction(VTSkeletonGraphic& skeleton);
    static void DelayDismissAction(VTSkeletonGraphic& skeleton, float delay);
    static void ShowAction(VTRawImageWebp& picture);
    static void DelayShowAction(VTRawImageWebp& picture, float delay);
    static void DismissAction(VTRawImageWebp& picture);
    static void DelayDismissAction(VTRawImageWebp& picture, float delay);
    // Slides the text in from its place plus the offset while it fades in; its scale stays.
    static void ShowActionWithMove(VTLocalizedText& text, glm::vec2 moveOffset);
    static void DelayShowActionWithMove(VTLocalizedText& text, float delay, glm::vec2 moveOffset);

    // Opacity tweens with no ease or clock of their own; killing the object's tweens kills them.
    static TweenBuilder DOTextFade(VTLocalizedText& text, float endValue, float duration);
    static TweenBuilder DOTextEffectFade(VTLocalizedText& text, float endValue, float duration);
    static TweenBuilder DOFade(VTRawImageWebp& picture, float endValue, float duration);
    static TweenBuilder DOFade(VTSkeletonAnimation& skeleton, float endValue, float duration);
    static TweenBuilder DoFade(VTLabel& label, float endValue, float duration);
    static TweenBuilder DoFade(VTSprite& sprite, float endValue, float duration);

    // The getter and setter of the two opacity tweens above: the picture's own opacity, the skeleton's alpha.
    static float GetOpacity(const VTRawImageWebp& picture);
    static void SetOpacity(VTRawImageWebp& picture, float opacity);
    static float GetOpacity(const VTSkeletonAnimation& skeleton);
    static void SetOpacity(VTSkeletonAnimation& skeleton, float opacity);
};

}  // namespace lb
