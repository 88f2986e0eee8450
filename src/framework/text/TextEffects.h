#pragma once
// The looks of the game's titles: a colour gradient cut into each character, a bend along an arc, and
// fades of a text's shadow or outline.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMeshEffect.h"

namespace lb {

// Colour keys by time 0..1, evaluated by linear interpolation between neighbours.
struct ColorGradient {
    struct Key {
        glm::vec4 color{1.0f};
        float time = 0.0f;
    };
    std::vector<Key> keys;  // in time order

    glm::vec4 Evaluate(float time) const;
};

// Colours the characters from top to bottom (or left to right), cutting each into bands at the keys.
class FontGradient : public TextMeshEffect {
  public:
    ColorGradient gradientColor;
    bool isVertical = true;
    // Key colours multiply the text's own colours; otherwise they replace them.
    bool isMultiplyTextColor = true;

    void ModifyMesh(TextLayout& layout) override;
    void OnEnable() override { Rebuild(); }
    void OnDisable() override { Rebuild(); }
    // Lays the text out again after a change of the settings.
    void Rebuild();
};

// Bends a one-line text along an arc through its origin whose centre lies the radius below it.
class UITextBend : public TextMeshEffect {
  public:
    Label* Text();
    // The radius in use: the stored radius plus the offset.
    float BendRadius() const { return _bendRadius + _bendOffsetY; }
    void SetBendRadius(float radius);
    float BendOffsetY() const { return _bendOffsetY; }
    void SetBendOffsetY(float offset);

    void ModifyMesh(TextLayout& layout) override;
    void OnEnable() override { Rebuild(); }
    void OnDisable() override { Rebuild(); }

  private:
    void Rebuild();

    float _bendRadius = -1.0f;
    float _bendOffsetY = -1.0f;
    Handle<Label> _text;
};

enum class ShadowKind : std::uint8_t { Shadow, Outline };

// The opacity of a text's shadow or outline colour.
struct ShadowExtend {
    static float GetOpacity(const Label& text, ShadowKind kind);
    static void SetOpacity(Label& text, ShadowKind kind, float alpha);
    // A tween of that alpha owned by the text, so stopping the text's tweens stops it.
    static TweenBuilder DOShadowFade(Label& text, ShadowKind kind, float endValue, float duration);
};

}  // namespace lb
