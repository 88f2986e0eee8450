#include "engine/scene/SceneRegistry.h"

#include "engine/scene/World.h"

namespace lb {

namespace {
// Linked at static initialisation and never changed afterwards: the program's list of scenes.
const SceneRegistrar* gScenes = nullptr;
}  // namespace

SceneRegistrar::SceneRegistrar(const char* name, Build build) : _name(name), _build(build), _next(gScenes) {
    gScenes = this;
}

void SceneRegistrar::RegisterAll(World& world) {
    for (const SceneRegistrar* r = gScenes; r; r = r->_next) {
        const Build build = r->_build;
        world.RegisterScene(r->_name, [build](World& w) { build(w); });
    }
}

}  // namespace lb
