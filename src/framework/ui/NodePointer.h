/*
 * Passes pointer events from the engine to the nodes that want them. The forwarder's five
 * overrides all go through Each, which walks the components of its object in order and calls those
 * that are targets and are active and enabled at that moment.
 */
#pragma once
// Nodes that take touches (buttons, popups) implement NodePointerTarget; a small handler on the same object
// forwards the engine's pointer events to them, so plain nodes never catch touches.

#include "engine/input/Pointer.h"
#include "engine/scene/Object.h"

namespace lb {

// The empty bodies let a node override only the events it needs.
class NodePointerTarget {
  public:
    virtual ~NodePointerTarget() = default;
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
};

class NodePointerForwarder final : public PointerHandler {
  public:
    void OnPointerDown(PointerEvent& e) override {
        Each([&](NodePointerTarget& t) { t.OnPointerDown(e); });
    }
    void OnPointerUp(PointerEvent& e) override {
        Each([&](NodePointerTarget& t) { t.OnPointerUp(e); });
    }
    void OnPointerEnter(PointerEvent& e) override {
        Each([&](NodePointerTarget& t) { t.OnPointerEnter(e); });
    }
    void OnPointerExit(PointerEvent& e) override {
        Each([&](NodePointerTarget& t) { t.OnPointerExit(e); });
    }
    void OnPointerClick(PointerEvent& e) override {
        Each([&](NodePointerTarget& t) { t.OnPointerClick(e); });
    }

  private:
    template <class F>
    void Each(F&& call);
};

template <class F>
void NodePointerForwarder::Each(F&& call) {
    Object& object = GetObject();
    // A target may destroy this object while it handles the event. The handle is tested before
    // each step, ahead of any use of the object, and the count is read anew because a call may
    // also change the list.
    Handle<Object> alive(&object);
    for (std::size_t i = 0; alive && i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        // The target interface is not a Component, so a dynamic_cast is needed to find it from the
        // component's side.
        if (auto* target = dynamic_cast<NodePointerTarget*>(&c); target && c.IsActiveAndEnabled()) {
            call(*target);
        }
    }
}

}  // namespace lb
