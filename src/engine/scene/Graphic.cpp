/*
 * Turns local quads into screen-space entries of the draw list, resolves sorting layer names to
 * indices, and keeps canvases sized to the screen. A canvas is registered with the screen only
 * between its enable and disable hooks.
 */
#include "engine/scene/Graphic.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

int LayerIndex(const Component& component, std::string_view name) {
    const int index = component.GetWorld().Layers().IndexOf(name);
    if (index < 0) {
        // An unknown name is reported and falls back to index 0, whichever layer was defined
        // first.
        Diagnostics::Report(ProblemKind::BadContent, component.GetObject().Path(),
                            "unknown sorting layer " + std::string(name));
        return 0;
    }
    return index;
}

}  // namespace

void DrawContext::AddQuad(DrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color,
                          TextureId texture, BlendMode blend) const {
    // The corners start at max.y, pairing uv.y with the max.y edge: for min (0,0), max (2,1) and
    // uv (0,0,1,1), corner (0,1) gets uv (0,0).
    const glm::vec2 corners[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    AddQuad(list, corners, uvs, color, texture, blend);
}

void DrawContext::AddQuad(DrawList& list, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
                          TextureId texture, BlendMode blend) const {
    Quad q;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = glm::vec2(toScreen * glm::vec3(corners[i], 1.0f));
        q.uvs[i] = uvs[i];
    }
    q.color = color * tint;
    q.texture = texture;
    q.blend = blend;
    q.clip = clip;
    q.stencil = stencil;
    list.quads.push_back(q);
}

void SortingLayers::Define(std::vector<std::string> names) {
    // {"A"} becomes {"Default", "A"}, so A has index 1; a listed "Default" keeps its place.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
    _names = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Graphic::SetSortingLayer(std::string_view name) {
    // The index is stored, not the name, so layers must be defined before this call.
    _layer = LayerIndex(*this, name);
}

void SortGroup::SetSortingLayer(std::string_view name) {
    _layer = LayerIndex(*this, name);
}

void Canvas::OnCreate() {
    Object& o = GetObject();
    o.EnsureRect();
    o.SetLocalScale({1.0f / kCanvasUnitsPerWorldUnit, 1.0f / kCanvasUnitsPerWorldUnit, 1.0f});
    Fit(GetWorld().Screen().CanvasSize());
}

void Canvas::OnEnable() {
    GetWorld().Screen().AddCanvas(*this);
    _registered = true;
    // Fitted again because the canvas size may have changed while this canvas was unregistered.
    Fit(GetWorld().Screen().CanvasSize());
}

void Canvas::OnDisable() {
    GetWorld().Screen().RemoveCanvas(*this);
    _registered = false;
}

void Canvas::OnDestroy() {
    // OnDisable clears the flag, so a canvas already disabled is not removed twice.
    if (_registered) {
        OnDisable();
    }
}

void Canvas::Fit(glm::vec2 canvasSize) {
    Object& o = GetObject();
    o.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    o.SetPivot(glm::vec2(0.5f));
    o.SetSizeDelta(canvasSize);
    // Only a root canvas is moved to the origin; a nested one keeps its position under its parent.
    if (!o.Parent()) {
        o.SetAnchoredPosition(glm::vec2(0.0f));
    }
}

}  // namespace lb
