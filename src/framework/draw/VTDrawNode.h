#pragma once
// Guide lines for the editors: a straight segment (VTLine) and a polyline of appended lines, rectangles,
// circles and curves (VTDrawNode). Points are in the node's local units. Each drawing call appends to the
// one polyline, so successive shapes are joined; separate shapes need separate nodes.

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "framework/draw/LineRenderer.h"
#include "framework/ui/VTNode.h"

namespace lb {

// What both line nodes share: the renderer, found or made on first use, and its widths and colours.
class VTLineNodeBase : public VTNode {
  public:
    LineRenderer& Renderer();
    void SetLineWidth(float width);
    float StartWidth() { return Renderer().StartWidth(); }
    void SetStartWidth(float width) { Renderer().SetStartWidth(width); }
    float EndWidth() { return Renderer().EndWidth(); }
    void SetEndWidth(float width) { Renderer().SetEndWidth(width); }
    glm::vec4 StartColor() { return Renderer().StartColor(); }
    void SetStartColor(glm::vec4 color) { Renderer().SetStartColor(color); }
    glm::vec4 EndColor() { return Renderer().EndColor(); }
    void SetEndColor(glm::vec4 color) { Renderer().SetEndColor(color); }

  protected:
    virtual void PrepareNewRenderer(LineRenderer&) {}

  private:
    Handle<LineRenderer> _lineRenderer;
};

class VTLine : public VTLineNodeBase {
  public:
    static VTLine& Create(float width, glm::vec2 start, glm::vec2 end, std::string_view name = {},
                          Object* parent = nullptr);
    void Init(float width, glm::vec2 start, glm::vec2 end);
    void SetColor(glm::vec4 color);
    void SetPosition(int index, glm::vec2 position);
};

class VTDrawNode : public VTLineNodeBase {
  public:
    static VTDrawNode& Create(float width, glm::vec4 color, std::string_view name = {}, Object* parent = nullptr);
    void Init(float width, glm::vec4 color);
    void SetLineColor(glm::vec4 color);
    const std::vector<glm::vec3>& Points() const { return _points; }

    void AddPoint(glm::vec2 point);
    void UpdatePositions();
    void DrawLine(glm::vec2 origin, glm::vec2 destination);
    // The four corners; the outline is not closed back to the first.
    void DrawRect(glm::vec2 origin, glm::vec2 destination);
    // segments + 1 points around (the last on the first), angle in radians, then the centre when asked.
    void DrawCircle(glm::vec2 center, float radius, float angle, int segments, bool drawLineToCenter,
                    float scaleX = 1.0f, float scaleY = 1.0f);
    void DrawQuadBezier(glm::vec2 origin, glm::vec2 control, glm::vec2 destination, int segments);
    void DrawCubicBezier(glm::vec2 origin, glm::vec2 control1, glm::vec2 control2, glm::vec2 destination, int segments);
    // The alpha of both colours; their red, green and blue stay.
    void SetOpacity(float opacity) override;

  protected:
    void PrepareNewRenderer(LineRenderer& renderer) override;

  private:
    void Append(glm::vec2 point) { _points.emplace_back(point, 0.0f); }

    std::vector<glm::vec3> _points;
};

}  // namespace lb
