/*
 * Registers back-key listeners with the dispatcher of the running world and hands presses on to
 * it. Nothing is stored here: each call looks the dispatcher up again, so without a world adding
 * and removing do nothing, the count is 0 and a press is not consumed.
 */
#include "framework/core/VTEventKeyboard.h"

#include "engine/core/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace lb {

namespace {

constexpr const char* kWhere = "VTEventKeyboard";

BackKeyDispatcher* Dispatcher() {
    World* world = World::InstanceOrNull();
    return world != nullptr ? &world->GetInput().BackKey() : nullptr;
}

}  // namespace

void VTEventKeyboard::AddListener(IKeyboardEvent* listener) {
    BackKeyDispatcher* dispatcher = Dispatcher();
    if (listener == nullptr || dispatcher == nullptr) {
        return;
    }
    // IKeyboardEvent and Tracked are unrelated types, so this casts across to another base of the
    // same object. The resulting Tracked pointer is the key under which Contains and
    // RemoveListener find the entry again.
    const auto* owner = dynamic_cast<const Tracked*>(listener);
    if (owner == nullptr) {
        Diagnostics::Report(ProblemKind::Logic, kWhere, "a back-key listener that is not an engine object");
        return;
    }
    // The closure holds a bare pointer; the owner passed beside it is what ties the entry to the
    // listener's life.
    dispatcher->Add(owner, [listener] { return listener->OnKeyBackClicked(); });
}

void VTEventKeyboard::RemoveListener(IKeyboardEvent* listener) {
    BackKeyDispatcher* dispatcher = Dispatcher();
    // The cast of a null listener gives null, so null needs no check of its own.
    if (const auto* owner = dynamic_cast<const Tracked*>(listener); owner != nullptr && dispatcher != nullptr) {
        dispatcher->Remove(owner);
    }
}

bool VTEventKeyboard::Contains(IKeyboardEvent* listener) {
    BackKeyDispatcher* dispatcher = Dispatcher();
    const auto* owner = dynamic_cast<const Tracked*>(listener);
    return owner != nullptr && dispatcher != nullptr && dispatcher->Contains(owner);
}

std::size_t VTEventKeyboard::ListenerCount() {
    BackKeyDispatcher* dispatcher = Dispatcher();
    return dispatcher != nullptr ? dispatcher->Count() : 0;
}

bool VTEventKeyboard::DispatchBackKey() {
    BackKeyDispatcher* dispatcher = Dispatcher();
    return dispatcher != nullptr && dispatcher->Dispatch();
}

}  // namespace lb
