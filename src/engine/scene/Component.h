#pragma once
// Behaviour and data attached to an object. Its hooks run on the main thread, inside the frame loop:
// create, enable, disable, first frame, update, late update and destroy (the destroy hook runs before the
// destructor). Update and late update run only for components that override them, and only while enabled
// and active, so an idle object costs nothing per frame.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Handle.h"

namespace lb {

class Object;
class World;
class Component;
class Scheduler;

// Maps the objects and components of a cloned subtree to their copies, so that a clone can relink.
class CloneMap {
  public:
    void Add(const Tracked* original, Tracked* copy) { _map[original] = copy; }
    // Points a handle at the copy of its target when the target is inside the cloned subtree.
    template <class T>
    void Remap(Handle<T>& handle) const {
        if (T* target = handle.Get()) {
            if (auto it = _map.find(target); it != _map.end()) {
                handle = Handle<T>(static_cast<T*>(it->second));
            }
        }
    }

  private:
    std::unordered_map<const Tracked*, Tracked*> _map;
};

// What the frame loop needs to know of a component type, taken once from the type.
struct ComponentTraits {
    bool updates = false;
    bool lateUpdates = false;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;

    template <class T>
    static ComponentTraits Of();
};

class Component : public Tracked {
  public:
    Component() = default;
    Component(const Component& other) : Tracked(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& GetObject() const { return *_object; }
    World& GetWorld() const;
    // The world's timers: the one way a component waits (`Timers().After(this, seconds, callback)`).
    Scheduler& Timers() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Removes this component at the end of the frame.
    void Destroy();

    Object* OwnerObject() override { return _object; }
    void EnterCallback() override;
    void LeaveCallback() override;
    bool IsDying() const override;
    std::uint32_t WorkEpoch() const override;

    // Hooks; the scaled frame time is passed to the updates (real time is on World::Time()).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void Update(float deltaSeconds) {}
    virtual void LateUpdate(float deltaSeconds) {}
    virtual void OnDestroy() {}
    // After a clone: point links to nodes of the copied subtree at their copies.
    virtual void OnCloned(const CloneMap& map) {}

  private:
    friend class Object;
    friend class World;
    friend class TemplateBuild;
    friend class DrawOrder;

    void SetRunning(bool running);

    Object* _object = nullptr;
    ComponentTraits _traits;
    int _updateIndex = -1;
    int _lateIndex = -1;
    bool _enabled = true;
    bool _running = false;  // enabled hook delivered and not yet disabled
    bool _started = false;
    bool _removed = false;
    bool _destroyed = false;  // destroy hook delivered
    // The parts this component plays in drawing, found by the draw order on first sight (its type never changes).
    mutable std::int32_t _drawRoles = -1;
};

template <class T>
ComponentTraits ComponentTraits::Of() {
    ComponentTraits traits;
    traits.updates = !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
    traits.lateUpdates = !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
    if constexpr (std::is_copy_constructible_v<T>) {
        traits.clone = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    }
    return traits;
}

}  // namespace lb
