#pragma once
// Text on a canvas or in the world, in its layout rectangle (or, without one, in a box of its own). It is
// laid out when the text, the style, the box or the scale on screen changes, and drawn from that layout; its
// colour's alpha is applied as it is drawn.

#include <cstdint>
#include <string>

#include "engine/scene/Graphic.h"
#include "engine/text/TextShaper.h"

namespace lb {

class Label : public Graphic {
  public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const TextStyle& Style() const { return _style; }
    // Changes the style through a function; the text is laid out again before it is next drawn.
    template <class F>
    void EditStyle(F&& edit) {
        edit(_style);
        _dirty = true;
    }
    void SetFontSize(float size) {
        EditStyle([&](TextStyle& s) { s.size = size; });
    }
    void SetTextColor(glm::vec4 color) {
        EditStyle([&](TextStyle& s) { s.color = color; });
    }
    void SetAnchor(TextAnchor anchor) {
        EditStyle([&](TextStyle& s) { s.anchor = anchor; });
    }
    // The alpha of the text's colour: it fades the letters (words in a colour of their own and the pictures among
    // them too) as they are drawn, so a fade never lays the text out again. The outline and the shadow keep their
    // own fades.
    float Opacity() const { return _style.color.a; }
    void SetOpacity(float opacity) { _style.color.a = opacity; }
    // Fades of the outline and the shadow, apart from the text's own opacity.
    void SetOutlineAlpha(float alpha) { _outlineAlpha = alpha; }
    void SetShadowAlpha(float alpha) { _shadowAlpha = alpha; }
    float OutlineAlpha() const { return _outlineAlpha; }
    float ShadowAlpha() const { return _shadowAlpha; }
    // For a label without a layout rectangle (world text): the box in local units.
    void SetBox(glm::vec2 box) { _box = box; }
    // Units per style unit: 1 on a canvas; world text takes canvas-sized styles at 0.01.
    void SetUnitScale(float scale) { _unitScale = scale; }
    // While `scaled` (this object or one above it) animates its scale away from `restScale`, the text keeps the
    // size on screen it has at that rest: it is laid out once for it and its glyphs are drawn scaled, instead of
    // being laid out and rasterised again at the sizes the animation passes through.
    void HoldSizeAt(Handle<Object> scaled, float restScale) {
        _held = scaled;
        _heldScale = restScale;
    }
    void ReleaseSize() { _held = {}; }

    // What laying this text out takes where `toScreen` (this object's transform to screen pixels) puts it: the
    // text, its style in its box and the pixels per style unit, as its draw there would shape it. Lets a text be
    // laid out ahead of the first frame that draws it.
    struct Shaping {
        std::string text;
        TextStyle style;
        float pixelsPerUnit = 1.0f;
    };
    Shaping ShapingUnder(const glm::mat3& toScreen) const;

    // The laid-out text (laid out now when needed); empty without a text shaper.
    const TextLayout& Layout() const;
    // The size the text wants in its box, without rasterising.
    glm::vec2 PreferredSize() const;

    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override;

  private:
    glm::vec2 Box() const;
    glm::mat3 TextToScreen(const glm::mat3& toScreen) const;
    float PixelsPerUnit(const glm::mat3& textToScreen) const;
    void Refresh(float pixelsPerUnit) const;

    std::string _text;
    TextStyle _style;
    glm::vec2 _box{0.0f};
    float _unitScale = 1.0f;
    float _outlineAlpha = 1.0f;
    float _shadowAlpha = 1.0f;
    mutable TextLayout _layout;
    mutable glm::vec2 _laidBox{-1.0f};
    mutable float _laidPixels = 0.0f;
    mutable bool _dirty = true;
    mutable std::uint64_t _laidFaces = 0;  // the shaper's face generation it was laid out with
    Handle<Object> _held;
    float _heldScale = 1.0f;
};

}  // namespace lb
