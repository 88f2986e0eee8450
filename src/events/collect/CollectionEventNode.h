#pragma once
// The rising counter of collect-event items earned on the board: "+N" beside the event's item grows in where
// the items were earned, floats up and fades. It sits on a pooled effect node; the level scene returns that
// to its pool when the counter is done.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace lb {

class VTText;

class CollectionEventNode final : public Component {
  public:
    static constexpr const char* kCountChild = "Count";
    static constexpr float kStartScale = 0.2f;
    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kFadeInSeconds = 0.1f;
    static constexpr float kRiseStart = 0.2f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kRiseUnits = 150.0f;  // at scale 1
    static constexpr float kFadeOutStart = 0.7f;
    static constexpr float kFadeOutSeconds = 0.5f;

    // Shows "+count" and plays the rise, in real time, at `fitScale` (the board's scale on screen).
    void CollectAction(int count, float fitScale);
    // Stops the rise where it is; the pool takes the node back after.
    void OnRecycle();
    bool IsRunning() const { return _sequence.IsActive(); }

  private:
    Handle<VTText> _countLabel;
    TweenRef _sequence;
};

}  // namespace lb
