#pragma once
// Touches and keys of the frame, fed by the platform and dispatched by the frame loop.

namespace lb {

class World;

class Input {
  public:
    explicit Input(World& world) : _world(&world) {}
    void Dispatch();

  private:
    World* _world;
};

}  // namespace lb
