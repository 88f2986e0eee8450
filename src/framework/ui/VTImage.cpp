/*
 * Implements the picture and text nodes as thin layers over an engine component that each adds to
 * its own object on first use. Sprites come from the loaded atlases by name or, for VTImage, from
 * a texture at an address, and then pass through SetSprite, which also updates the node's content
 * size. A failed lookup or load keeps the current picture. VTText keeps its own copy of the string
 * and passes style changes to the label. The registrars at the end expose the nodes to templates.
 */
#include "framework/ui/VTImage.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/assets/Texture.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

SpritePtr FindSprite(std::string_view name) {
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().Find(name);
}

// A single picture at an address, as a whole-texture sprite.
SpritePtr LoadSpriteFile(std::string_view address, const char* who) {
    // The quote opened before the address is closed by the ending that each report adds.
    std::string prefix = std::string(who) + " InitWithFileName Fail: file '" + std::string(address);
    // An absent file is reported as a missing asset; one that exists but gives no texture is
    // reported below as bad content.
    if (!Assets::HasInstance() || !Assets::Instance().Exists(address)) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), prefix + "' is not exist");
        return nullptr;
    }
    TexturePtr texture = Assets::Instance().LoadTexture(address);
    if (!texture) {
        Diagnostics::Report(ProblemKind::BadContent, std::string(address), prefix + "' is not sprite");
        return nullptr;
    }
    return WholeTextureSprite(std::move(texture), address);
}

}  // namespace

SpritePtr WholeTextureSprite(TexturePtr texture, std::string_view name) {
    if (!texture) {
        return nullptr;
    }
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = std::string(name);
    frame->pixelRect = {0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    frame->uv = {0.0f, 0.0f, 1.0f, 1.0f};
    // The texture is moved last, because its width and height are read above.
    frame->texture = std::move(texture);
    return frame;
}

// The node is returned even when the name is unknown; it then simply has no picture.
VTImage& VTImage::CreateWithAtlasName(std::string_view sprite, std::string_view name, Object* parent) {
    VTImage& image = Create(name, parent);
    image.InitWithAtlasName(sprite);
    return image;
}

VTImage& VTImage::CreateWithFileName(std::string_view address, std::string_view name, Object* parent) {
    VTImage& image = Create(name, parent);
    image.InitWithFileName(address);
    return image;
}

// Const getters such as Sprite and Opacity come through here too, so merely reading them can add
// the component.
SpriteImage& VTImage::Image() const {
    if (!_image) {
        _image = Handle<SpriteImage>(&GetObject().GetOrAdd<SpriteImage>());
    }
    return *_image;
}

const SpritePtr& VTImage::Sprite() const {
    return Image().Sprite();
}

void VTImage::SetSprite(SpritePtr sprite) {
    SpriteImage& image = Image();
    // Noted before the move, which leaves the pointer null.
    bool has = static_cast<bool>(sprite);
    image.SetSprite(std::move(sprite));
    // Clearing the picture keeps the anchors and the size, so the node holds its place in the
    // layout.
    if (has) {
        Object& object = GetObject();
        object.SetAnchorMax(object.AnchorMin());
        image.SetNativeSize();
        // Read after SetNativeSize, so the content size follows the new sprite and not the
        // previous one.
        SetContentSize(object.SizeDelta());
    }
}

void VTImage::SetAtlasName(std::string_view name) {
    // The optional tells "never set" from "set to empty", so a first call with an empty name still
    // clears the picture.
    if (_atlasName && *_atlasName == name) {
        return;
    }
    // Recorded before the lookup, so an unknown name is remembered as well and repeating it causes
    // no second search.
    _atlasName = std::string(name);
    if (name.empty()) {
        SetSprite(nullptr);
        return;
    }
    if (SpritePtr sprite = FindSprite(name)) {
        SetSprite(std::move(sprite));
    }
}

float VTImage::Opacity() const {
    return Image().Alpha();
}

void VTImage::SetOpacity(float opacity) {
    Image().SetAlpha(opacity);
}

void VTImage::InitWithFileName(std::string_view address) {
    if (SpritePtr sprite = LoadSpriteFile(address, "VTImage")) {
        SetSprite(std::move(sprite));
    }
}

void VTImage::StopAllActions() {
    VTNode::StopAllActions();
    // Tests the handle instead of calling Image(), so stopping does not add a component. Tweens
    // aimed at the image component are ended here, after the base class has stopped the node's
    // own.
    if (_image) {
        KillTweens(_image.Get());
    }
}

VTSprite& VTSprite::CreateWithAtlasName(std::string_view sprite, std::string_view name, Object* parent) {
    VTSprite& node = Create(name, parent);
    node.InitWithAtlasName(sprite);
    return node;
}

SpriteRenderer& VTSprite::SpriteDisplay() const {
    if (!_spriteRenderer) {
        _spriteRenderer = Handle<SpriteRenderer>(&GetObject().GetOrAdd<SpriteRenderer>());
    }
    return *_spriteRenderer;
}

const SpritePtr& VTSprite::Sprite() const {
    return SpriteDisplay().Sprite();
}

void VTSprite::SetSprite(SpritePtr sprite) {
    if (sprite) {
        // One sprite pixel is one canvas unit, a hundredth of a world unit.
        SetContentSize(sprite->Size() / kCanvasUnitsPerWorldUnit);
    }
    SpriteDisplay().SetSprite(std::move(sprite));
}

void VTSprite::SetAtlasName(std::string_view name) {
    // Unlike VTImage, an empty name keeps the picture here, and no name is remembered, so each
    // call with a name searches the atlases again.
    if (name.empty()) {
        return;
    }
    if (SpritePtr sprite = FindSprite(name)) {
        SetSprite(std::move(sprite));
    }
}

bool VTSprite::FlipX() const {
    return SpriteDisplay().Shape().flipX;
}

void VTSprite::SetFlipX(bool flip) {
    SpriteDisplay().Shape().flipX = flip;
}

bool VTSprite::FlipY() const {
    return SpriteDisplay().Shape().flipY;
}

void VTSprite::SetFlipY(bool flip) {
    SpriteDisplay().Shape().flipY = flip;
}

float VTSprite::Opacity() const {
    return SpriteDisplay().Alpha();
}

void VTSprite::SetOpacity(float opacity) {
    SpriteDisplay().SetAlpha(opacity);
}

void VTSprite::SetSortingLayerName(std::string_view layer) {
    SpriteDisplay().SetSortingLayer(layer);
}

void VTSprite::SetOrder(int order) {
    SpriteDisplay().SetOrder(order);
}

void VTSprite::InitWithAtlasName(std::string_view name) {
    // Templates come through here as well, so a sprite named in one is drawn with the simple type,
    // whatever type the renderer had.
    SpriteDisplay().Shape().type = ImageType::Simple;
    SetAtlasName(name);
}

VTText& VTText::Create(std::string_view text, std::string_view name, Object* parent) {
    VTText& node = CreateNode<VTText>(name, "VTText", parent);
    // Empty text equals the node's initial string, so Init then returns without touching the
    // label.
    node.Init(text);
    return node;
}

// Looked up on each call with no cached handle; a missing label is added, even for a getter.
Label& VTText::Text() const {
    return GetObject().GetOrAdd<Label>();
}

void VTText::SetTextString(std::string_view text) {
    // Compares with the node's own copy, not with what the label holds.
    if (text == _textString) {
        return;
    }
    _textString = std::string(text);
    Text().SetText(_textString);
}

int VTText::FontSize() const {
    // The fraction is cut off: a label size of 23.5 reads as 23.
    return static_cast<int>(Text().Style().size);
}

void VTText::SetFontSize(int size) {
    Text().SetFontSize(static_cast<float>(size));
}

float VTText::LineSpacing() const {
    return Text().Style().lineSpacing;
}

void VTText::SetLineSpacing(float spacing) {
    Text().EditStyle([&](TextStyle& s) { s.lineSpacing = spacing; });
}

const std::string& VTText::FontName() const {
    return Text().Style().font;
}

void VTText::SetFontName(std::string_view font) {
    Text().EditStyle([&](TextStyle& s) { s.font = std::string(font); });
}

HorizontalWrap VTText::HorizontalWrapMode() const {
    return Text().Style().horizontal;
}

void VTText::SetHorizontalWrapMode(HorizontalWrap mode) {
    Text().EditStyle([&](TextStyle& s) { s.horizontal = mode; });
}

VerticalWrap VTText::VerticalWrapMode() const {
    return Text().Style().vertical;
}

void VTText::SetVerticalWrapMode(VerticalWrap mode) {
    Text().EditStyle([&](TextStyle& s) { s.vertical = mode; });
}

void VTText::SetOutline(glm::vec4 color, float width) {
    // Turns the outline on and replaces its colour and width; the offset is carried over from the
    // current style, as the whole effect is assigned at once.
    Text().EditStyle([&](TextStyle& s) { s.outline = {true, color, s.outline.offset, width}; });
}

void VTText::SetOutlineColor(glm::vec4 color) {
    // Changes the colour alone: an outline that is off stays off.
    Text().EditStyle([&](TextStyle& s) { s.outline.color = color; });
}

void VTText::SetShadow(glm::vec4 color, glm::vec2 offset) {
    // The mirror of SetOutline: the shadow is turned on with a new colour and offset, and its
    // width is carried over.
    Text().EditStyle([&](TextStyle& s) { s.shadow = {true, color, offset, s.shadow.width}; });
}

void VTText::SetShadowColor(glm::vec4 color) {
    Text().EditStyle([&](TextStyle& s) { s.shadow.color = color; });
}

const TextEffect& VTText::Outline() const {
    return Text().Style().outline;
}

const TextEffect& VTText::Shadow() const {
    return Text().Style().shadow;
}

float VTText::Opacity() const {
    return Text().Opacity();
}

void VTText::SetOpacity(float opacity) {
    Text().SetOpacity(opacity);
}

namespace {

// These objects are built during static initialization, before main runs. Each binds a template
// field to the method that applies it, so a template value takes the same path as a call from
// code.
const ComponentRegistrar<VTNode> kVTNode("VTNode",
                                         [](ComponentFields<VTNode>& f) { f.Field("tag", &VTNode::SetNodeTag); });
const ComponentRegistrar<VTImage> kVTImage("VTImage", [](ComponentFields<VTImage>& f) {
    f.Field("sprite", &VTImage::InitWithAtlasName);
});
const ComponentRegistrar<VTSprite> kVTSprite("VTSprite", [](ComponentFields<VTSprite>& f) {
    f.Field("sprite", &VTSprite::InitWithAtlasName);
});
const ComponentRegistrar<VTText> kVTText("VTText", [](ComponentFields<VTText>& f) { f.Field("text", &VTText::Init); });

}  // namespace
}  // namespace lb
