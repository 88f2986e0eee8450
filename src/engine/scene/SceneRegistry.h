#pragma once
// Scenes register themselves where they are written, so that adding one edits no shared list:
//
//   const SceneRegistrar kRoomScene("RoomScene", [](World& world) { BuildRoomScene(world); });
//
// The application hands every registered scene to its world at start-up.

namespace lb {

class World;

class SceneRegistrar {
  public:
    using Build = void (*)(World&);
    SceneRegistrar(const char* name, Build build);

    // Registers every scene of the program with the world (a later registration of a name wins).
    static void RegisterAll(World& world);

  private:
    const char* _name;
    Build _build;
    const SceneRegistrar* _next = nullptr;
};

}  // namespace lb
