#pragma once
// Nodes that show one picture or one text: VTImage (an interface picture, chosen by sprite name or loaded
// from an address), VTSprite (its world-space counterpart) and VTText (an interface text with outline and
// shadow). Each holds what it shows by shared ownership.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/text/TextShaper.h"
#include "framework/ui/VTNode.h"

namespace lb {

class Label;
class SpriteImage;
class SpriteRenderer;

// A whole picture as a sprite frame of its own size; null for no texture.
SpritePtr WholeTextureSprite(TexturePtr texture, std::string_view name);

class VTImage : public VTNode {
  public:
    static VTImage& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTImage>(name, "VTImage", parent);
    }
    static VTImage& CreateWithAtlasName(std::string_view sprite, std::string_view name = {}, Object* parent = nullptr);
    static VTImage& CreateWithFileName(std::string_view address, std::string_view name = {}, Object* parent = nullptr);

    void OnCreate() override { GetObject().EnsureRect(); }
    SpriteImage& Image() const;
    const SpritePtr& Sprite() const;
    // Gives the image the sprite's native size (anchors joined) and takes that size as the content size.
    virtual void SetSprite(SpritePtr sprite);
    const std::optional<std::string>& AtlasName() const { return _atlasName; }
    // By name in the loaded atlases; the same name again does nothing, an unknown one keeps the picture.
    virtual void SetAtlasName(std::string_view name);
    // The colour's alpha: the node's opacity group is not used.
    float Opacity() const override;
    void SetOpacity(float opacity) override;
    virtual void InitWithAtlasName(std::string_view name) { SetAtlasName(name); }
    virtual void InitWithFileName(std::string_view address);
    void StopAllActions() override;

  private:
    mutable Handle<SpriteImage> _image;
    std::optional<std::string> _atlasName;
};

class VTSprite : public VTNode {
  public:
    static VTSprite& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTSprite>(name, "VTSprite", parent);
    }
    static VTSprite& CreateWithAtlasName(std::string_view sprite, std::string_view name = {}, Object* parent = nullptr);

    SpriteRenderer& SpriteDisplay() const;
    const SpritePtr& Sprite() const;
    // The content size is the sprite's size in world units.
    virtual void SetSprite(SpritePtr sprite);
    virtual void SetAtlasName(std::string_view name);
    bool FlipX() const;
    void SetFlipX(bool flip);
    bool FlipY() const;
    void SetFlipY(bool flip);
    float Opacity() const override;
    void SetOpacity(float opacity) override;
    // The renderer's own layer and order: no sorting group is made.
    void SetSortingLayerName(std::string_view layer) override;
    void SetOrder(int order) override;
    virtual void InitWithAtlasName(std::string_view name);

  private:
    mutable Handle<SpriteRenderer> _spriteRenderer;
};

class VTText : public VTNode {
  public:
    static VTText& Create(std::string_view text, std::string_view name = {}, Object* parent = nullptr);

    virtual void Init(std::string_view text) { SetTextString(text); }
    const std::string& TextString() const { return _textString; }
    // The same text again does not touch the label.
    void SetTextString(std::string_view text);
    Label& Text() const;
    int FontSize() const;
    void SetFontSize(int size);
    float LineSpacing() const;
    void SetLineSpacing(float spacing);
    const std::string& FontName() const;
    void SetFontName(std::string_view font);
    HorizontalWrap HorizontalWrapMode() const;
    void SetHorizontalWrapMode(HorizontalWrap mode);
    VerticalWrap VerticalWrapMode() const;
    void SetVerticalWrapMode(VerticalWrap mode);
    // The outline and the drop shadow of the label's style.
    void SetOutline(glm::vec4 color, float width);
    void SetOutlineColor(glm::vec4 color);
    void SetShadow(glm::vec4 color, glm::vec2 offset);
    void SetShadowColor(glm::vec4 color);
    const TextEffect& Outline() const;
    const TextEffect& Shadow() const;
    float Opacity() const override;
    void SetOpacity(float opacity) override;
    virtual void UpdateLocalizedFont() {}

  private:
    std::string _textString;
};

}  // namespace lb
