#pragma once
// Runs the world's tweens each frame; see Tween.h for making them.

#include <memory>
#include <vector>

#include "engine/time/FrameTime.h"

namespace lb {

class TweenRunner {
  public:
    TweenRunner();
    ~TweenRunner();
    void Advance(const FrameTime& time);
};

}  // namespace lb
