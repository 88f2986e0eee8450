#pragma once
// A pool of reusable objects: idle ones wait on a stack, the last returned is the next given out, and
// beyond the most kept idle a returned object is let go. Idle entries whose object died meanwhile are
// dropped, never given out.

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"

namespace lb {

class Object;

// Where a spawned object goes. Absent fields default to the pool's parent, the origin and no rotation;
// spawning without parameters leaves the object where it waited.
struct PoolParams {
    Handle<Object> parent;
    std::optional<glm::vec2> position;  // world position
    std::optional<float> rotation;      // world rotation in degrees
};

namespace pool_detail {
template <class T>
bool IsAlive(const T&) {
    return true;
}
template <class U>
bool IsAlive(const Handle<U>& handle) {
    return handle.IsLive();
}
}  // namespace pool_detail

template <class T>
class ObjectPoolBase {
  public:
    using ObjectPoolAction = std::function<void(T&, const std::optional<PoolParams>&)>;
    using NewObjectFunc = std::function<T(const std::optional<PoolParams>&)>;

    ObjectPoolBase(int maxCount, ObjectPoolAction spawnCallback, ObjectPoolAction recycleCallback,
                   ObjectPoolAction releaseCallback, NewObjectFunc newObjectFunc)
        : _maxCount(std::max(0, maxCount)),
          _spawnCallback(std::move(spawnCallback)),
          _recycleCallback(std::move(recycleCallback)),
          _releaseCallback(std::move(releaseCallback)),
          _newObjectFunc(std::move(newObjectFunc)) {
        _instances.reserve(static_cast<std::size_t>(_maxCount));
    }
    virtual ~ObjectPoolBase() = default;

    virtual T Spawn(const std::optional<PoolParams>& params) {
        DropDead();
        T object{};
        if (!_instances.empty()) {
            object = std::move(_instances.back());
            _instances.pop_back();
        } else {
            object = CreateObject(params);
        }
        if (_spawnCallback) {
            _spawnCallback(object, params);
        }
        return object;
    }

    virtual void Recycle(T object) {
        DropDead();
        if (std::find(_instances.begin(), _instances.end(), object) != _instances.end()) {
            return;  // returned twice: taken back once
        }
        if (static_cast<int>(_instances.size()) >= _maxCount) {
            Release(object);
            return;
        }
        _instances.push_back(object);
        if (_recycleCallback) {
            _recycleCallback(_instances.back(), std::nullopt);
        }
    }

    bool Release(T& object) {
        if (_releaseCallback) {
            _releaseCallback(object, std::nullopt);
        }
        return true;
    }

    T CreateObject(const std::optional<PoolParams>& params) { return _newObjectFunc ? _newObjectFunc(params) : T{}; }

    int Count() {
        DropDead();
        return static_cast<int>(_instances.size());
    }
    int MaxCount() const { return _maxCount; }
    bool Contains(const T& object) const {
        return std::find(_instances.begin(), _instances.end(), object) != _instances.end();
    }

    // Lets every idle object go, the top of the stack first, and drops the callbacks.
    virtual void Dispose() {
        if (_releaseCallback) {
            for (auto it = _instances.rbegin(); it != _instances.rend(); ++it) {
                _releaseCallback(*it, std::nullopt);
            }
        }
        _instances.clear();
        _spawnCallback = nullptr;
        _recycleCallback = nullptr;
        _releaseCallback = nullptr;
        _newObjectFunc = nullptr;
    }

  private:
    void DropDead() {
        std::erase_if(_instances, [](const T& object) { return !pool_detail::IsAlive(object); });
    }

    std::vector<T> _instances;
    int _maxCount = 0;
    ObjectPoolAction _spawnCallback;
    ObjectPoolAction _recycleCallback;
    ObjectPoolAction _releaseCallback;
    NewObjectFunc _newObjectFunc;
};

}  // namespace lb
