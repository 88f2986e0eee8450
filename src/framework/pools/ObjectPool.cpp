/*
 * Keeps idle copies of one template in _instances, gives out the last returned first and clones a
 * new one when none waits. Init has to come first, as it sets the template file and the idle
 * limit. IdleCount also sweeps out handles of dead objects, which is why it runs before an object
 * is taken or the limit is tested.
 */
#include "framework/pools/ObjectPool.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "framework/assets/VTAddressableUtil.h"

namespace lb {

ObjectPool* PooledObject::Pool() const {
    return dynamic_cast<ObjectPool*>(pool.Get());
}

void ObjectPool::Init(std::string prefabFile, int initialSize, int maxSize) {
    _prefabFile = std::move(prefabFile);
    _initialSize = std::max(0, initialSize);
    _maxSize = std::max(0, maxSize);
    // The limit does not cap this loop: sizes 5 and 2 park 5 objects, and returned ones are then
    // destroyed until fewer than 2 are idle.
    for (int i = 0; i < _initialSize; ++i) {
        if (Object* object = Make()) {
            object->SetActive(false);
            _instances.emplace_back(object);
        }
    }
}

Object* ObjectPool::Make() {
    if (!_prefabObject) {
        // Loaded once for the run and copied from then on.
        _prefabObject = Handle<Object>(VTAddressableUtil::LoadPrefab(_prefabFile, true));
        if (!_prefabObject) {
            return nullptr;
        }
    }
    Object& copy = _prefabObject->Clone(&Component::GetObject());
    copy.GetOrAdd<PooledObject>().pool = Handle<Component>(this);
    return &copy;
}

int ObjectPool::IdleCount() {
    std::erase_if(_instances, [](const Handle<Object>& h) { return !h.IsLive(); });
    return static_cast<int>(_instances.size());
}

Object* ObjectPool::GetObject() {
    IdleCount();
    Object* object = nullptr;
    if (!_instances.empty()) {
        object = _instances.back().Get();
        _instances.pop_back();
    } else {
        object = Make();
    }
    if (object != nullptr) {
        object->SetActive(true);
    }
    return object;
}

void ObjectPool::ReturnObject(Object* object) {
    if (object == nullptr || object->IsDying()) {
        return;
    }
    const Handle<Object> handle(object);
    // An object listed twice would be given to two callers.
    if (std::find(_instances.begin(), _instances.end(), handle) != _instances.end()) {
        return;
    }
    if (IdleCount() >= _maxSize) {
        object->Destroy();
        return;
    }
    object->EndOwnedWork();
    object->SetActive(false);
    _instances.push_back(handle);
}

}  // namespace lb
