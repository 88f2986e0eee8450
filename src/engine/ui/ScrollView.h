#pragma once
// A viewport that shows part of a larger content rectangle, dragged by a finger, with inertia and an
// elastic edge. The content is a child rectangle of the viewport (by default the scroll view's own object).

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/input/Pointer.h"

namespace lb {

enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

class ScrollView : public PointerHandler {
  public:
    Event<glm::vec2> OnValueChanged;  // the normalized position, 0..1 on each axis (0 at the left and bottom)
    Event<> OnBeginDragged;
    Event<> OnEndDragged;

    void SetContent(Handle<Object> content) { _content = content; }
    Object* Content() const { return _content.Get(); }
    void SetViewport(Handle<Object> viewport) { _viewport = viewport; }
    Object& Viewport() const;
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Horizontal() const { return _horizontal; }
    void SetVertical(bool on) { _vertical = on; }
    bool Vertical() const { return _vertical; }
    void SetMovementType(MovementType type) { _movement = type; }
    MovementType Movement() const { return _movement; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    void SetDecelerationRate(float rate) { _deceleration = rate; }
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return _dragging; }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    // Moves the content so that it is at this anchored position (clamped when the movement is clamped).
    void SetContentPosition(glm::vec2 anchored);

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    bool WantsScroll() const override { return true; }
    void OnScroll(PointerEvent& event, glm::vec2 delta) override;
    void SetScrollSensitivity(float sensitivity) { _wheelSensitivity = sensitivity; }
    void LateUpdate(float) override;

  private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    Bounds ContentBounds() const;  // in the viewport's space, as large as the view at least
    Bounds ViewBounds() const;
    glm::vec2 Offset(glm::vec2 delta) const;
    glm::vec2 PointerInViewport(const PointerEvent& event) const;
    void KillTweensOfContent();

    Handle<Object> _content;
    Handle<Object> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previous{0.0f};
    bool _hasPrevious = false;
    float _wheelSensitivity = 1.0f;
};

}  // namespace lb
