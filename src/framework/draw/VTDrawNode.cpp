/*
 * Both kinds of node draw through a LineRenderer on their own object. VTLine writes its two points
 * straight into it, while VTDrawNode collects points in a list of its own and each shape call ends
 * by copying the whole list over. Curves and circles are sampled into straight pieces as they are
 * appended.
 */
#include "framework/draw/VTDrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lb {

// Tries the cached handle, then a LineRenderer already on the object, and adds one only when both
// fail. PrepareNewRenderer runs only for an added one, so a renderer found on the object keeps its
// settings.
LineRenderer& VTLineNodeBase::Renderer() {
    if (LineRenderer* cached = _lineRenderer.Get()) {
        return *cached;
    }
    LineRenderer* renderer = GetObject().Get<LineRenderer>();
    if (!renderer) {
        renderer = &GetObject().Add<LineRenderer>();
        PrepareNewRenderer(*renderer);
    }
    _lineRenderer = renderer;
    return *renderer;
}

void VTLineNodeBase::SetLineWidth(float width) {
    LineRenderer& r = Renderer();
    r.SetStartWidth(width);
    r.SetEndWidth(width);
}

VTLine& VTLine::Create(float width, glm::vec2 start, glm::vec2 end, std::string_view name, Object* parent) {
    VTLine& line = CreateNode<VTLine>(name, "VTLine", parent);
    line.Init(width, start, end);
    return line;
}

void VTLine::Init(float width, glm::vec2 start, glm::vec2 end) {
    SetLineWidth(width);
    LineRenderer& r = Renderer();
    // The count must come first, because the renderer ignores a position whose index is out of
    // range.
    r.SetPositionCount(2);
    r.SetPosition(0, {start, 0.0f});
    r.SetPosition(1, {end, 0.0f});
}

void VTLine::SetColor(glm::vec4 color) {
    SetStartColor(color);
    SetEndColor(color);
}

void VTLine::SetPosition(int index, glm::vec2 position) {
    Renderer().SetPosition(index, {position, 0.0f});
}

VTDrawNode& VTDrawNode::Create(float width, glm::vec4 color, std::string_view name, Object* parent) {
    VTDrawNode& node = CreateNode<VTDrawNode>(name, "VTDrawNode", parent);
    node.Init(width, color);
    return node;
}

void VTDrawNode::Init(float width, glm::vec4 color) {
    SetLineWidth(width);
    SetLineColor(color);
}

void VTDrawNode::SetLineColor(glm::vec4 color) {
    SetStartColor(color);
    SetEndColor(color);
}

void VTDrawNode::PrepareNewRenderer(LineRenderer& renderer) {
    // With 5 the renderer draws discs of 20 sides at ends and joints.
    renderer.SetCapVertices(5);
    renderer.SetCornerVertices(5);
}

void VTDrawNode::AddPoint(glm::vec2 point) {
    Append(point);
    UpdatePositions();
}

void VTDrawNode::UpdatePositions() {
    // Replaces the renderer's points, so any set on it directly are lost at the next shape call.
    Renderer().SetPositions(_points);
}

void VTDrawNode::DrawLine(glm::vec2 origin, glm::vec2 destination) {
    Append(origin);
    Append(destination);
    UpdatePositions();
}

void VTDrawNode::DrawRect(glm::vec2 origin, glm::vec2 destination) {
    Append(origin);
    // From (0, 0) to (4, 2) the points run (0, 0), (0, 2), (4, 2), (4, 0).
    Append({origin.x, destination.y});
    Append(destination);
    Append({destination.x, origin.y});
    UpdatePositions();
}

void VTDrawNode::DrawCircle(glm::vec2 center, float radius, float angle, int segments, bool drawLineToCenter,
                            float scaleX, float scaleY) {
    // No segments would divide by zero; one is the least circle there is.
    segments = std::max(1, segments);
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i) {
        // The angle turns the starting point before the scales apply, so unequal scales give an
        // ellipse that stays aligned with the axes.
        const float a = step * static_cast<float>(i) + angle;
        Append({center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY});
    }
    if (drawLineToCenter) {
        Append(center);
    }
    UpdatePositions();
}

void VTDrawNode::DrawQuadBezier(glm::vec2 origin, glm::vec2 control, glm::vec2 destination, int segments) {
    // With 2 segments this samples t at 0 and 0.5, where the weights are 0.25, 0.5 and 0.25. The
    // destination is appended exactly after the loop, so rounding in the summed t cannot shift the
    // end. With no segments the loop is skipped and only the destination is added.
    float t = 0.0f;
    for (int i = 0; i < segments; ++i) {
        const float u = 1.0f - t;
        Append(u * u * origin + 2.0f * t * u * control + t * t * destination);
        t += 1.0f / static_cast<float>(segments);
    }
    Append(destination);
    UpdatePositions();
}

void VTDrawNode::DrawCubicBezier(glm::vec2 origin, glm::vec2 control1, glm::vec2 control2, glm::vec2 destination,
                                 int segments) {
    // Sampled like the quadratic curve, with a second control point: at t 0.5 the weights are
    // 0.125, 0.375, 0.375 and 0.125.
    float t = 0.0f;
    for (int i = 0; i < segments; ++i) {
        const float u = 1.0f - t;
        Append(u * u * u * origin + 3.0f * t * u * u * control1 + 3.0f * t * t * u * control2 +
               t * t * t * destination);
        t += 1.0f / static_cast<float>(segments);
    }
    Append(destination);
    UpdatePositions();
}

void VTDrawNode::SetOpacity(float opacity) {
    glm::vec4 start = StartColor();
    glm::vec4 end = EndColor();
    // The alpha is replaced, not multiplied, so a later SetLineColor overrides the opacity with
    // its own alpha.
    start.a = opacity;
    end.a = opacity;
    SetStartColor(start);
    SetEndColor(end);
}

}  // namespace lb
