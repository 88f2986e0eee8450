/*
 * Connects an ObjectPoolBase of object handles to the scene: its callbacks place an object on
 * spawn, clean and reparent it on recycling, and destroy it on release. The idle stack lives in
 * _objectPool, while _generations counts here how often each object was given out. InitPool has to
 * run first; until then Spawn returns null and Recycle does nothing. PrefabObjectPool supplies
 * cloning as the way to make new objects.
 */
#include "framework/pools/GameObjectPool.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Scheduler.h"

namespace lb {

GameObjectPool::GameObjectPool(NewObjectFunc newObjectFunc, Object* poolParent, int maxCount) {
    InitPool(std::move(newObjectFunc), poolParent, maxCount);
}

GameObjectPool::~GameObjectPool() = default;

void GameObjectPool::InitPool(NewObjectFunc newObjectFunc, Object* poolParent, int maxCount) {
    _poolParent = poolParent;
    _newObjectFunc = std::move(newObjectFunc);
    if (poolParent != nullptr) {
        poolParent->SetActive(false);
    }
    // The callbacks go through this to virtual methods, so a subclass's overrides are the ones
    // that run.
    _objectPool = std::make_unique<Pool>(
        maxCount, [this](Handle<Object>& o, const std::optional<PoolParams>& p) { BeforeSpawn(o, p); },
        [this](Handle<Object>& o, const std::optional<PoolParams>& p) { AfterRecycle(o, p); },
        [this](Handle<Object>& o, const std::optional<PoolParams>& p) { AfterRelease(o, p); }, _newObjectFunc);
}

// Slot in the high 32 bits, the object's own generation in the low ones: slot 3 with generation 7
// gives 12884901895. The slot is widened before the shift so that its bits are kept.
std::uint64_t GameObjectPool::Key(const Object& object) {
    return (std::uint64_t{object.SlotIndex()} << 32) | object.Generation();
}

std::uint32_t GameObjectPool::SpawnGeneration(const Object& object) const {
    const auto found = _generations.find(Key(object));
    return found != _generations.end() ? found->second : 0;
}

Object* GameObjectPool::Spawn(const std::optional<PoolParams>& params) {
    if (!_objectPool) {
        return nullptr;
    }
    Handle<Object> object = _objectPool->Spawn(params);
    Object* spawned = object.Get();
    if (spawned != nullptr) {
        // Counted after BeforeSpawn has run, so SpawnAction still sees the count of the previous
        // use. The first spawn makes the entry and sets it to 1.
        ++_generations[Key(*spawned)];
    }
    return spawned;
}

void GameObjectPool::Recycle(Object* object, std::optional<std::uint32_t> generation) {
    if (object == nullptr || object->IsDying() || !_objectPool) {
        return;
    }
    // A return holding generation 1 is dropped once the object is out again as use 2. Without a
    // generation this test is skipped.
    if (generation && *generation != SpawnGeneration(*object)) {
        return;  // this use of the object already ended; a later one must not be cut short
    }
    _objectPool->Recycle(Handle<Object>(object));
}

TimerHandle GameObjectPool::DelayRecycle(Object* object, float delay) {
    if (object == nullptr) {
        return {};
    }
    const std::uint32_t generation = SpawnGeneration(*object);
    Handle<Object> target(object);
    // The timer belongs to the object, not to the pool, so the callback may touch this only while
    // the token can still be locked.
    std::weak_ptr<int> alive = _alive;
    // Owned by the object: recycling it ends the wait, and so does its destruction.
    return object->GetWorld().Timers().After(object, delay, [this, alive, target, generation] {
        if (alive.lock()) {
            Recycle(target.Get(), generation);
        }
    });
}

// ReleaseAction is cleared last because disposing the inner pool still calls it for each idle
// object. Objects that are given out at that time are not touched.
void GameObjectPool::Dispose() {
    if (_objectPool) {
        _objectPool->Dispose();
    }
    _newObjectFunc = nullptr;
    ReleaseAction = nullptr;
}

// Bypasses BeforeSpawn and the count, so a newly made object keeps a SpawnGeneration of 0.
Object* GameObjectPool::CreateObject(const std::optional<PoolParams>& params) {
    return _objectPool ? _objectPool->CreateObject(params).Get() : nullptr;
}

bool GameObjectPool::Release(Object* object) {
    Handle<Object> handle(object);
    return _objectPool ? _objectPool->Release(handle) : true;
}

void GameObjectPool::BeforeSpawn(Handle<Object>& handle, const std::optional<PoolParams>& params) {
    Object* object = handle.Get();
    if (object == nullptr) {
        return;
    }
    if (params) {
        Object* parent = params->parent ? params->parent.Get() : _poolParent.Get();
        object->SetParent(parent, false);
        object->SetWorldPosition(params->position.value_or(glm::vec2(0.0f)));
        const float parentRotation = parent != nullptr ? parent->WorldRotation() : 0.0f;
        // The parent's rotation is taken off so that the sum is the requested one: 90 degrees
        // under a parent at 30 sets 60.
        object->SetRotation(params->rotation.value_or(0.0f) - parentRotation);
    }
    if (SpawnAction) {
        SpawnAction(handle, params);
    }
}

void GameObjectPool::AfterRecycle(Handle<Object>& handle, const std::optional<PoolParams>& params) {
    if (Object* object = handle.Get()) {
        // The use is over: its timers, tweens and listeners end with it.
        object->EndOwnedWork();
        // Hidden by the inactive parent alone; the object's own active flag stays as it was.
        object->SetParent(_poolParent.Get(), false);
    }
    if (RecycleAction) {
        RecycleAction(handle, params);
    }
}

void GameObjectPool::AfterRelease(Handle<Object>& handle, const std::optional<PoolParams>& params) {
    if (Object* object = handle.Get()) {
        // The key is read from the object, so the count is erased before Destroy.
        _generations.erase(Key(*object));
        object->Destroy();
    }
    if (ReleaseAction) {
        ReleaseAction(handle, params);
    }
}

// The factory reads _prefab through this at each creation, so nothing is cloned until a spawn
// finds no idle object.
PrefabObjectPool::PrefabObjectPool(Object* prefab, Object* poolParent, int maxCount) : _prefab(prefab) {
    InitPool([this](const std::optional<PoolParams>& params) { return NewObject(params); }, poolParent, maxCount);
}

Handle<Object> PrefabObjectPool::NewObject(const std::optional<PoolParams>&) {
    Object* prefab = _prefab.Get();
    if (prefab == nullptr) {
        return {};
    }
    // A copy of the engine's own, so letting it go destroys it.
    Object& copy = prefab->Clone(PoolParent());
    copy.SetActive(true);
    return Handle<Object>(&copy);
}

}  // namespace lb
