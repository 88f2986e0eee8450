#pragma once
// A strip across its object's rectangle that reveals the object's children only inside it: a shine that
// sweeps over a button, a light band over a title. Tween Position() from 0 to 1 to sweep the band over
// the rectangle, entering fully outside one side and leaving fully outside the other.

#include "engine/scene/Graphic.h"

namespace lb {

class BandMask final : public Graphic {
  public:
    // Degrees of the band's long axis from +x (90 is an upright band moving sideways).
    float Angle() const { return _angle; }
    void SetAngle(float degrees) { _angle = degrees; }
    // Across the band, in local units.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width > 0.0f ? width : 0.0f; }
    // 0: just outside the rectangle on one side; 1: just outside on the other.
    float Position() const { return _position; }
    void SetPosition(float position) { _position = position; }

    void OnCreate() override;
    void Draw(const DrawContext& context, DrawList& list) const override;
    bool HitTest(glm::vec2) const override { return false; }

  private:
    float _angle = 70.0f;
    float _width = 60.0f;
    float _position = 0.5f;
};

}  // namespace lb
