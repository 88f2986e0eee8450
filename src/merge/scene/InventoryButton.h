#pragma once
// The bag's button on the right HUD side: a tap opens the bag; an item dragged over it opens the bag picture
// above it, which closes again from wherever it had got to when the item leaves, and swallows the item when
// it is dropped. A reminder bounces on it from the bag's opening until the bag has been looked into once.

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"

namespace lb {
class AnimationNode;
}

namespace lb::merge {

class InventoryButton final : public VTButton {
  public:
    static constexpr float kTotalAnimTime = 0.266f;
    static constexpr float kUnitsPerWorld = 100.0f;

    void Init() { Reload(); }
    void Reload();
    // The world point lies on the button (its edge counts as on it).
    bool IsPointerInside(float x, float y) const;
    void StartShowAnimation();
    void CancelShowAnimation();
    void PlayPutInAnimation();

    bool IsReminderShown() const;
    bool IsBackpackShown() const;
    float BackpackScale() const;

  private:
    float ResumeDuration() const;

    Handle<Object> _help;
    Handle<AnimationNode> _animation;
    TweenRef _animationSeq;
    TweenRef _helpBounce;
    float _totalAnimTime = kTotalAnimTime;
    float _currentTime = 0.0f;
};

}  // namespace lb::merge
