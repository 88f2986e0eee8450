#pragma once
// A stand-alone pool component: copies of one template, made ahead and kept under the pool's object.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class ObjectPool;

// Marks an object with the pool it came from.
class PooledObject final : public Component {
  public:
    Handle<Component> pool;
    ObjectPool* Pool() const;
};

class ObjectPool final : public Component {
  public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;

    // Makes initialSize objects, each parked inactive.
    void Init(std::string prefabFile, int initialSize, int maxSize);
    // An idle object or a new one, active; null without a template. (Hides the component's own
    // GetObject: use Component::GetObject() for the pool's object.)
    Object* GetObject();
    // Parked again, or destroyed when maxSize objects are already idle.
    void ReturnObject(Object* object);
    int IdleCount();

  private:
    Object* Make();

    std::string _prefabFile;
    Handle<Object> _prefabObject;
    int _initialSize = 0;
    int _maxSize = 0;
    std::vector<Handle<Object>> _instances;
};

}  // namespace lb
