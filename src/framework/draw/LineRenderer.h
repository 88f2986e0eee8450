#pragma once
// A thin polyline in its node's local units, its width and colour running from the first point to the
// last, with optionally rounded ends and joints.

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Graphic.h"

namespace lb {

class LineRenderer : public Graphic {
  public:
    int PositionCount() const { return static_cast<int>(_points.size()); }
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, glm::vec3 position);
    void SetPositions(const std::vector<glm::vec3>& points) { _points = points; }
    const std::vector<glm::vec3>& Positions() const { return _points; }

    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    glm::vec4 StartColor() const { return _startColor; }
    void SetStartColor(glm::vec4 color) { _startColor = color; }
    glm::vec4 EndColor() const { return _endColor; }
    void SetEndColor(glm::vec4 color) { _endColor = color; }
    // Vertices of the rounding at the ends and at the joints; 0 leaves them square.
    int CapVertices() const { return _capVertices; }
    void SetCapVertices(int count) { _capVertices = count < 0 ? 0 : count; }
    int CornerVertices() const { return _cornerVertices; }
    void SetCornerVertices(int count) { _cornerVertices = count < 0 ? 0 : count; }

    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override;
    bool HitTest(glm::vec2) const override { return false; }

  private:
    void Disc(const DrawContext& context, DrawList& list, glm::vec2 at, float radius, glm::vec4 color,
              int vertices) const;

    std::vector<glm::vec3> _points;
    float _startWidth = 1.0f;
    float _endWidth = 1.0f;
    glm::vec4 _startColor{1.0f};
    glm::vec4 _endColor{1.0f};
    int _capVertices = 0;
    int _cornerVertices = 0;
};

}  // namespace lb
