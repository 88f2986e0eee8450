/*
 * Slides a side panel between its resting place and a point past its screen edge. HiddenUI has to
 * come first: it records the resting place, and until then ShowUI does nothing.
 */
#include "puzzle/level/hud/LevelPanel.h"

#include "engine/tween/Tweens.h"

namespace lb {

void LevelPanel::SetUIPanelScale(float scale) {
    _scale = scale;
    SetScale2D(scale);
}

void LevelPanel::ShowUI(bool animated) {
    if (!_restKnown) {
        return;
    }
    _shown = true;
    if (animated) {
        MoveAnchoredTo(Handle<Object>(&GetObject()), _rest, kSlideSeconds).Ease(Ease::OutBack).RealTime();
    } else {
        SetAnchoredPosition(_rest);
    }
}

void LevelPanel::HiddenUI(bool animated) {
    // Taken once only, since on a later call the panel may already be out or on its way.
    if (!_restKnown) {
        _rest = AnchoredPosition();
        _restKnown = true;
    }
    _shown = false;
    // At scale 1, a right panel 300 wide moves 500 to the right.
    const glm::vec2 out = _rest + glm::vec2{EdgeSign() * (Width() + 200.0f) * _scale, 0.0f};
    if (animated) {
        MoveAnchoredTo(Handle<Object>(&GetObject()), out, kSlideSeconds).Ease(Ease::InBack).RealTime();
    } else {
        SetAnchoredPosition(out);
    }
}

void LevelPanel::SetEnabled(bool enabled) {
    _enabled = enabled;
    GetOpacityGroup().SetInteractable(enabled);
}

}  // namespace lb
