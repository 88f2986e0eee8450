#pragma once
// Runs the world's tweens each frame, and kills or completes them by owner or all at once.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/time/FrameTime.h"

namespace lb {

class Tween;

class TweenRunner {
  public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Advance(const FrameTime& time);

    // The tweens owned by an object (or one of its components), or by a component alone.
    void Kill(const Tracked* owner, bool complete = false);
    void KillAll(bool complete = false);
    std::size_t Count() const;  // running top-level tweens
    std::size_t CountOf(const Tracked* owner) const;

    // Takes a new tween; it starts on the next frame's tween step (this frame's, when that is still to come).
    Tween* Add(std::unique_ptr<Tween> tween);
    // Hands a top-level tween over to a sequence.
    std::unique_ptr<Tween> Take(Tween& tween);
    void Finish(Tween& tween, bool complete);

  private:
    bool Matches(const Tween& tween, const Tracked* owner) const;
    void Remove(Tween& tween);
    void Step(Tween& tween, float dt);

    std::vector<std::unique_ptr<Tween>> _active;
    bool _dirty = false;
    bool _advancing = false;
};

}  // namespace lb
