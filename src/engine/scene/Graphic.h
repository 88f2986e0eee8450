#pragma once
// What draws: a Graphic appends quads to the draw list from its object's placement. Around graphics the
// scene gives order and grouping: canvases, sorting groups, rectangle clips and masks.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace lb {

// Where and how one graphic draws this frame.
struct DrawContext {
    glm::mat3 toScreen{1.0f};  // the object's local units to screen pixels (y down)
    glm::vec4 tint{1.0f};      // inherited opacity in alpha
    std::uint16_t clip = 0;
    std::uint16_t stencil = 0;

    // A quad given in local units (y up): min is the lower-left corner. uv is u0, v0 (top left), u1, v1.
    void AddQuad(DrawList& list, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color, TextureId texture,
                 BlendMode blend = BlendMode::Alpha) const;
    // Any four local corners, in the order top-left, top-right, bottom-right, bottom-left.
    void AddQuad(DrawList& list, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], glm::vec4 color,
                 TextureId texture, BlendMode blend = BlendMode::Alpha) const;
};

// Named sorting layers, drawn in the order defined (the first lowest).
class SortingLayers {
  public:
    SortingLayers() : _names{"Default"} {}
    void Define(std::vector<std::string> names);  // "Default" is kept first when missing
    int IndexOf(std::string_view name) const;     // -1 when unknown
    const std::vector<std::string>& Names() const { return _names; }

  private:
    std::vector<std::string> _names;
};

class Graphic : public Component {
  public:
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    // Whether touches can land on it.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // Order among its siblings in a canvas or sorting group (mostly for world sprites).
    void SetSortingLayer(std::string_view name);
    int SortingLayer() const { return _layer; }
    void SetOrder(int order) { _order = order; }
    int Order() const { return _order; }

    virtual void Draw(const DrawContext& context, DrawList& list) const = 0;
    // The area it covers in local units, for hit tests.
    virtual Rect LocalBounds() const { return GetObject().LocalRect(); }
    virtual bool HitTest(glm::vec2 local) const { return LocalBounds().Contains(local); }

  private:
    glm::vec4 _color{1.0f};
    BlendMode _blend = BlendMode::Alpha;
    int _layer = 0;
    int _order = 0;
    bool _raycastTarget = true;
};

// Gives its subtree one place in the order of its parent group; inside, its children sort by their own
// layers and orders, then by the tree.
class SortGroup : public Component {
  public:
    void SetSortingLayer(std::string_view name);
    int SortingLayer() const { return _layer; }
    void SetOrder(int order) { _order = order; }
    int Order() const { return _order; }

  private:
    int _layer = 0;
    int _order = 0;
};

// A root of user interface: its object gets a layout rectangle as large as the screen in canvas units and
// the scale that puts canvas units into the world. An overlay canvas draws above everything else.
class Canvas final : public SortGroup {
  public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool IsOverlay() const { return _overlay; }
    void SetOverlay(bool overlay) { _overlay = overlay; }
    void Fit(glm::vec2 canvasSize);

  private:
    bool _overlay = false;
    bool _registered = false;
};

// Clips the drawing and the touches of its subtree to its rectangle (on screen, axis-aligned).
class RectClip final : public Component {};

// Its object's graphic becomes a mask: the subtree shows only inside it (or, inverted, only outside it).
class Mask final : public Component {
  public:
    bool ShowsGraphic() const { return _showGraphic; }
    void SetShowsGraphic(bool show) { _showGraphic = show; }
    bool Inverted() const { return _inverted; }
    void SetInverted(bool inverted) { _inverted = inverted; }

  private:
    bool _showGraphic = true;
    bool _inverted = false;
};

// A shade with holes: its object's graphic (a dim over the screen) shows everywhere but under the graphics
// of the ShadeHoles below it, whose soft, rotated sprite edges become the edges of the holes.
class Shade final : public Component {};

class ShadeHole final : public Component {
  public:
    bool ShowsGraphic() const { return _showGraphic; }
    void SetShowsGraphic(bool show) { _showGraphic = show; }

  private:
    bool _showGraphic = false;
};

}  // namespace lb
