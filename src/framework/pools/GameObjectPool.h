#pragma once
// A pool of scene objects: idle ones wait under a hidden parent, a spawned one is placed by its
// parameters. Recycling ends everything the object owned (timers, tweens, listeners), and each spawn has
// a generation, so that a late return of an earlier use cannot take back the object's next use.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/time/Scheduler.h"
#include "framework/pools/ObjectPoolBase.h"

namespace lb {

class GameObjectPool {
  public:
    using Pool = ObjectPoolBase<Handle<Object>>;
    using ObjectPoolAction = Pool::ObjectPoolAction;
    using NewObjectFunc = Pool::NewObjectFunc;

    GameObjectPool() = default;
    GameObjectPool(NewObjectFunc newObjectFunc, Object* poolParent, int maxCount);
    virtual ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // Switches the parent inactive: idle objects are hidden and disabled there.
    void InitPool(NewObjectFunc newObjectFunc, Object* poolParent, int maxCount);

    virtual Object* Spawn(const std::optional<PoolParams>& params = PoolParams{});
    // Ignored for an object spawned again since `generation` (a stale return), or already idle.
    virtual void Recycle(Object* object, std::optional<std::uint32_t> generation = std::nullopt);
    // Recycles after delay seconds of scaled time, unless the object was recycled or spawned again meanwhile.
    TimerHandle DelayRecycle(Object* object, float delay);
    virtual void Dispose();

    Object* CreateObject(const std::optional<PoolParams>& params);
    bool Release(Object* object);
    int Count() { return _objectPool ? _objectPool->Count() : 0; }
    Pool* ObjectPool() const { return _objectPool.get(); }
    Object* PoolParent() const { return _poolParent.Get(); }
    // How often the object was given out by this pool; 0 for one it never gave out.
    std::uint32_t SpawnGeneration(const Object& object) const;

    ObjectPoolAction SpawnAction;
    ObjectPoolAction RecycleAction;
    ObjectPoolAction ReleaseAction;

  protected:
    virtual void BeforeSpawn(Handle<Object>& object, const std::optional<PoolParams>& params);
    virtual void AfterRecycle(Handle<Object>& object, const std::optional<PoolParams>& params);
    virtual void AfterRelease(Handle<Object>& object, const std::optional<PoolParams>& params);

  private:
    static std::uint64_t Key(const Object& object);

    std::unique_ptr<Pool> _objectPool;
    Handle<Object> _poolParent;
    NewObjectFunc _newObjectFunc;
    std::unordered_map<std::uint64_t, std::uint32_t> _generations;
    // Delayed returns may outlive the pool.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// A pool that copies one template object.
class PrefabObjectPool : public GameObjectPool {
  public:
    PrefabObjectPool(Object* prefab, Object* poolParent, int maxCount);

    Object* Prefab() const { return _prefab.Get(); }

  private:
    Handle<Object> NewObject(const std::optional<PoolParams>& params);

    Handle<Object> _prefab;
};

}  // namespace lb
