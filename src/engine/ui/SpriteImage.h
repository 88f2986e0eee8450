#pragma once
// Pictures: SpriteImage draws a sprite frame into its layout rectangle (simple, nine-sliced or filled);
// RawImage draws a texture with a UV rectangle; SpriteRenderer draws a frame at its own size in the world.
// Each holds what it shows by shared ownership, so the texture lives while it is displayed.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Graphic.h"

namespace lb {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
// Where a fill starts: Left or Right (horizontal), Bottom or Top (vertical), any for radial.
enum class FillOrigin : std::uint8_t { Bottom, Right, Top, Left };

// How a sprite is laid over a rectangle; shared by SpriteImage and SpriteRenderer.
struct SpriteShape {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool clockwise = true;
    bool flipX = false;
    bool flipY = false;
    bool preserveAspect = false;
    float borderScale = 1.0f;  // local units per sprite pixel at the nine-slice borders
    // Multiplies the sprite's colour: below 1 darkens; above 1 brightens by drawing it again additively.
    float brightness = 1.0f;

    void Append(const DrawContext& context, DrawList& list, const SpriteFrame* frame, Rect rect, glm::vec4 color,
                BlendMode blend) const;

  private:
    void AppendBrightened(const DrawContext& context, DrawList& list, const SpriteFrame* frame, Rect rect,
                          glm::vec4 color, BlendMode blend) const;
};

class SpriteImage : public Graphic {
  public:
    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    void SetNativeSize();
    SpriteShape& Shape() { return _shape; }
    const SpriteShape& Shape() const { return _shape; }
    ImageType Type() const { return _shape.type; }
    void SetType(ImageType type) { _shape.type = type; }
    float FillAmount() const { return _shape.fillAmount; }
    void SetFillAmount(float amount) { _shape.fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    void SetFlip(bool x, bool y) { _shape.flipX = x, _shape.flipY = y; }
    float Brightness() const { return _shape.brightness; }
    void SetBrightness(float brightness) { _shape.brightness = brightness; }

    void OnCreate() override { GetObject().EnsureRect(); }
    void Draw(const DrawContext& context, DrawList& list) const override;

  private:
    SpritePtr _sprite;
    SpriteShape _shape;
};

class RawImage : public Graphic {
  public:
    const TexturePtr& Texture() const { return _texture; }
    void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
    glm::vec4 UvRect() const { return _uv; }  // u0, v0 (top left), u1, v1
    void SetUvRect(glm::vec4 uv) { _uv = uv; }

    void OnCreate() override { GetObject().EnsureRect(); }
    void Draw(const DrawContext& context, DrawList& list) const override;

  private:
    TexturePtr _texture;
    glm::vec4 _uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// A sprite in the world: one sprite pixel is one canvas unit, a hundredth of a world unit; sliced and
// filled shapes take their size from Size().
class SpriteRenderer : public Graphic {
  public:
    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    SpriteShape& Shape() { return _shape; }
    const SpriteShape& Shape() const { return _shape; }
    void SetFlip(bool x, bool y) { _shape.flipX = x, _shape.flipY = y; }
    float Brightness() const { return _shape.brightness; }
    void SetBrightness(float brightness) { _shape.brightness = brightness; }
    // Size in world units for sliced and filled shapes; zero uses the sprite's own.
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }

    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override;

  private:
    SpritePtr _sprite;
    SpriteShape _shape;
    glm::vec2 _size{0.0f};
};

}  // namespace lb
