#pragma once
// The framework's per-frame services live on root objects of their own name that survive scene loads;
// each is made on first use in the world that asks.

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace lb {

template <class T>
T& FindOrCreatePersistent(World& world, const char* objectName) {
    if (Object* object = world.Find(objectName, true); object != nullptr && !object->IsDying()) {
        if (T* service = object->Get<T>()) {
            return *service;
        }
    }
    Object& object = world.CreateObject(objectName);
    object.SetPersistent(true);
    return object.Add<T>();
}

// The service of the registered world; null when none runs.
template <class T>
T* PersistentInstance(const char* objectName) {
    World* world = World::InstanceOrNull();
    return world != nullptr ? &FindOrCreatePersistent<T>(*world, objectName) : nullptr;
}

}  // namespace lb
