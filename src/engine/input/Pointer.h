#pragma once
// Pointer events for the user interface. A finger's events go to the nearest object, from the topmost
// graphic under it upwards, that has a PointerHandler; drags go to the nearest that wants drags (a scroll
// view under its buttons). On release: up, then click (when it did not drag and ended over the pressed
// object), then end of drag.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {

class Object;

struct PointerEvent {
    int finger = 0;
    glm::vec2 screen{0.0f};  // pixels, y down
    glm::vec2 world{0.0f};
    glm::vec2 worldDelta{0.0f};  // since the last event of this finger
    glm::vec2 pressWorld{0.0f};
    glm::vec2 pressScreen{0.0f};
    bool interactable = true;  // false under an opacity group that is not interactable
    bool dragging = false;
    Handle<Object> pressed;  // the object that took the press
};

class PointerHandler : public Component {
  public:
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    // Drag events come only to handlers that want them.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
    // The mouse wheel comes only to handlers that want it; delta is in canvas units, y up.
    virtual bool WantsScroll() const { return false; }
    virtual void OnScroll(PointerEvent&, glm::vec2 delta) {}
};

// What one finger is pressing, entering and dragging.
struct PointerState {
    Handle<Object> pressed;
    Handle<Object> dragTarget;
    std::vector<Handle<Object>> hovered;  // the objects with handlers under the finger, innermost first
    bool dragging = false;
    glm::vec2 lastWorld{0.0f};
    glm::vec2 pressWorld{0.0f};
};

}  // namespace lb
