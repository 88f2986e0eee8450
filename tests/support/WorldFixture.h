#pragma once
// A registered engine world for tests of timers, events and pools, with a helper to run frames.

#include "engine/scene/World.h"

namespace lb::test {

class ScopedWorld {
  public:
    ScopedWorld() { World::SetInstance(&world); }
    ~ScopedWorld() {
        world.DestroyAll();
        World::SetInstance(nullptr);
    }
    ScopedWorld(const ScopedWorld&) = delete;
    ScopedWorld& operator=(const ScopedWorld&) = delete;

    // Runs frames of the given length until `seconds` of real time have passed.
    void Run(float seconds, float frame = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += frame) {
            world.Tick(frame);
        }
    }

    World world;
};

}  // namespace lb::test
