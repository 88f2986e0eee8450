#include "engine/ui/Label.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Object.h"
#include "engine/text/TextDraw.h"
#include "engine/ui/TextMeshEffect.h"

namespace lb {
namespace {

// Glyphs are rasterised again only when their size on screen changes by more than this factor, so a
// scale tween does not lay the text out every frame.
constexpr float kRasterTolerance = 1.25f;

glm::mat3 Translate(glm::vec2 t) {
    return glm::mat3(1, 0, 0, 0, 1, 0, t.x, t.y, 1);
}
glm::mat3 Scale(float s) {
    return glm::mat3(s, 0, 0, 0, s, 0, 0, 0, 1);
}

}  // namespace

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

glm::vec2 Label::Box() const {
    const Object& o = GetObject();
    return o.HasRect() ? o.Size() / _unitScale : _box / _unitScale;
}

void Label::Refresh(float pixelsPerUnit) const {
    if (!TextShaper::HasInstance()) {
        _layout.Clear();
        return;
    }
    const glm::vec2 box = Box();
    const bool sharpEnough = _laidPixels > 0.0f && pixelsPerUnit <= _laidPixels * kRasterTolerance &&
                             pixelsPerUnit * kRasterTolerance >= _laidPixels;
    TextShaper& shaper = TextShaper::Instance();
    if (!_dirty && box == _laidBox && sharpEnough && _laidFaces == shaper.FaceGeneration()) {
        return;
    }
    TextStyle style = _style;
    style.box = box;
    style.color.a = 1.0f;  // the opacity is the draw's
    _laidFaces = shaper.FaceGeneration();
    shaper.Shape(_text, style, pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f, _layout);
    const Object& o = GetObject();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        if (auto* effect = dynamic_cast<TextMeshEffect*>(&o.ComponentAt(i)); effect && effect->IsActiveAndEnabled()) {
            effect->ModifyMesh(_layout);
        }
    }
    _laidBox = box;
    _laidPixels = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    _dirty = false;
}

const TextLayout& Label::Layout() const {
    Refresh(_laidPixels > 0.0f ? _laidPixels : 1.0f);
    return _layout;
}

glm::vec2 Label::PreferredSize() const {
    if (!TextShaper::HasInstance()) {
        return glm::vec2(0.0f);
    }
    TextStyle style = _style;
    style.box = Box();
    return TextShaper::Instance().Measure(_text, style) * _unitScale;
}

glm::mat3 Label::TextToScreen(const glm::mat3& toScreen) const {
    const Object& o = GetObject();
    const glm::vec2 centre = o.HasRect() ? o.LocalRect().Center() : glm::vec2(0.0f);
    return toScreen * Translate(centre) * Scale(_unitScale);
}

float Label::PixelsPerUnit(const glm::mat3& textToScreen) const {
    float pixels = glm::length(glm::vec2(textToScreen[0]));
    if (const Object* held = _held.Get()) {
        // The held node's scale now against its rest: what the text's size on screen will be once it is there.
        const float now = std::abs(held->LocalScale().x);
        if (now > 0.0f && _heldScale > 0.0f) {
            pixels *= _heldScale / now;
        }
    }
    return pixels > 0.0f ? pixels : 1.0f;
}

Label::Shaping Label::ShapingUnder(const glm::mat3& toScreen) const {
    Shaping shaping{_text, _style, PixelsPerUnit(TextToScreen(toScreen))};
    shaping.style.box = Box();
    shaping.style.color.a = 1.0f;
    return shaping;
}

void Label::Draw(const DrawContext& context, DrawList& list) const {
    if (_text.empty()) {
        return;
    }
    TextDrawParams params;
    params.toScreen = TextToScreen(context.toScreen);
    if (_laidPixels > 0.0f && glm::length(glm::vec2(params.toScreen[0])) <= 0.0f) {
        // Scaled to nothing (a pop-in before it starts): shows nothing, so it keeps the layout it has rather than
        // being laid out again at a size it never shows.
        return;
    }
    Refresh(PixelsPerUnit(params.toScreen));
    params.tint = Color() * context.tint;
    params.faceAlpha = _style.color.a;
    params.outlineAlpha = _outlineAlpha;
    params.shadowAlpha = _shadowAlpha;
    params.clip = context.clip;
    params.stencil = context.stencil;
    AppendText(_layout, params, list);
}

Rect Label::LocalBounds() const {
    const Object& o = GetObject();
    if (o.HasRect()) {
        return o.LocalRect();
    }
    return Rect{-_box * 0.5f, _box * 0.5f};
}

}  // namespace lb
