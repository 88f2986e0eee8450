/*
 * Turns a component's enabled flag, its object's active state and removal into a single running
 * state. SetRunning applies each change: it updates the world's registration first and then calls
 * the enable or disable hook, so a hook sees the new state.
 */
#include "engine/scene/Component.h"

#include "engine/core/Guard.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace lb {

Component::~Component() {
    if (_object && (_updateIndex >= 0 || _lateIndex >= 0)) {
        _object->GetWorld().RegisterRunning(*this, false);
    }
}

World& Component::GetWorld() const {
    return _object->GetWorld();
}

void Component::EnterCallback() {
    _object->EnterCallback();
}

void Component::LeaveCallback() {
    _object->LeaveCallback();
}

Scheduler& Component::Timers() const {
    return _object->GetWorld().Timers();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Before attachment only the flag is stored, since there is no object to run under.
    if (_object) {
        SetRunning(_enabled && !_removed && _object->ActiveInHierarchy() && !_destroyed);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _running;
}

void Component::Destroy() {
    if (_removed || !_object) {
        return;
    }
    // Set before queuing, so a second call returns early and the component is queued once.
    _removed = true;
    _object->GetWorld().QueueDestroy(*this);
}

bool Component::IsDying() const {
    return _removed || _destroyed || !_object || _object->IsDying();
}

std::uint32_t Component::WorkEpoch() const {
    return _object ? _object->WorkEpoch() : 0;
}

void Component::SetRunning(bool running) {
    if (_running == running) {
        return;
    }
    _running = running;
    _object->GetWorld().RegisterRunning(*this, running);
    Handle<Component> alive(this);
    if (running) {
        Guarded("enable hook", [&] { OnEnable(); });
        // OnEnable may destroy or disable this component, so the handle is tested before any
        // member is read.
        if (alive && !_started && _running) {
            _object->GetWorld()._starting.push_back(alive);
        }
    } else {
        Guarded("disable hook", [&] { OnDisable(); });
    }
}

}  // namespace lb
