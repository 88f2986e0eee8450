#include "framework/core/VTEventKeyboard.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/core/Guard.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "framework/core/PersistentService.h"

namespace lb {

VTEventKeyboard* VTEventKeyboard::Instance() {
    return PersistentInstance<VTEventKeyboard>(kObjectName);
}

VTEventKeyboard* VTEventKeyboard::InstanceIn(World& world) {
    return &FindOrCreatePersistent<VTEventKeyboard>(world, kObjectName);
}

void VTEventKeyboard::AddListener(IKeyboardEvent* listener) {
    if (listener == nullptr || Contains(listener)) {
        return;
    }
    auto* tracked = dynamic_cast<Tracked*>(listener);
    if (tracked == nullptr) {
        Diagnostics::Report(ProblemKind::Logic, kObjectName, "a back-key listener that is not an engine object");
        return;
    }
    DropDead();
    _listeners.push_back({listener, Handle<Tracked>(tracked)});
}

void VTEventKeyboard::RemoveListener(IKeyboardEvent* listener) {
    std::erase_if(_listeners, [listener](const Entry& e) { return e.listener == listener; });
}

bool VTEventKeyboard::Contains(IKeyboardEvent* listener) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [listener](const Entry& e) { return e.listener == listener && e.alive.IsLive(); });
}

std::size_t VTEventKeyboard::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return e.alive.IsLive(); }));
}

void VTEventKeyboard::DropDead() {
    std::erase_if(_listeners, [](const Entry& e) { return !e.alive; });
}

bool VTEventKeyboard::DispatchBackKey() {
    // The list is read afresh at each step: a listener may register or unregister others.
    for (std::size_t step = _listeners.size(); step > 0; --step) {
        const std::size_t index = step - 1;
        if (index >= _listeners.size()) {
            continue;
        }
        const Entry entry = _listeners[index];
        if (!entry.alive.IsLive()) {
            continue;
        }
        bool consumed = false;
        Guarded("back key", [&] { consumed = entry.listener->OnKeyBackClicked(); });
        if (consumed) {
            return true;
        }
    }
    return false;
}

}  // namespace lb
