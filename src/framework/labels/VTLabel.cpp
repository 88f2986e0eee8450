/*
 * Lays a text out as a row of character pictures and keeps the nodes for the next text. In
 * VTLabel, a changed text or spacing leads to UpdateLabel, which hides the old nodes, lets Layout
 * fill and measure the row, and then fits the scale to the wanted width. Layout leaves creating
 * nodes, writing sizes and moving nodes to virtual methods, which VTUILabel and VTSpriteLabel
 * supply for their kinds of node. VTLabelSpriteFrame stands apart: it fills the images found below
 * it and computes no positions. Both wait for OnCreate before they touch any node.
 */
#include "framework/labels/VTLabel.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/ui/SpriteImage.h"
#include "framework/labels/LabelFields.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

// The characters of a UTF-8 text, each as its own UTF-8 bytes; a broken byte stands alone.
std::vector<std::string_view> Characters(std::string_view text) {
    // The views point into the given text, so that string must stay unchanged while the result is
    // in use.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte such as 0x80 matches no pattern and counts as one, which keeps the
        // loop moving.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the text is shortened to the bytes that are left.
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Probes quietly: a character without a picture is laid out as a space.
SpritePtr FindCharacter(const std::string& prefix, std::string_view character) {
    // Without loaded assets no character has a picture, so the callers treat them all as missing.
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().TryFind(prefix + std::string(character));
}

}  // namespace

void VTLabel::SetText(std::string_view text) {
    // A new prefix followed by the same text returns here, and the old pictures stay until
    // something else rebuilds the label.
    if (text == _text) {
        return;
    }
    _text = std::string(text);
    UpdateLabel();
}

void VTLabel::SetIgnoreSpaceCharacter(bool ignore) {
    _ignoreSpaceCharacter = ignore;
    UpdateLabel();
}

void VTLabel::SetSpaceCharacterWidth(float width) {
    _spaceCharacterWidth = width;
    UpdateLabel();
}

void VTLabel::SetCharacterOffset(float offset) {
    _characterOffset = offset;
    UpdateLabel();
}

void VTLabel::SetPerfectWidth(float width) {
    _perfectWidth = width;
    // The row itself does not depend on this width, so the scale alone is worked out again.
    FitScale();
}

void VTLabel::Init() {
    if (_didInit) {
        return;
    }
    // Later calls must not clear the children again, since by then they are the label's own
    // character nodes.
    _didInit = true;
    RemoveAllChildren();
}

void VTLabel::OnCreate() {
    // A template's text is laid out once its tree is complete, replacing the template's stand-in children.
    _created = true;
    if (!_text.empty()) {
        UpdateLabel();
    }
}

void VTLabel::OnCloned(const CloneMap& map) {
    // The copied handles are mapped to the copy's own nodes; otherwise the copy would go on
    // changing the characters of the original.
    for (auto& node : _sprites) {
        map.Remap(node);
    }
}

void VTLabel::UpdateLabel() {
    // Until OnCreate the setters just store their values; OnCreate then does one layout with all
    // of them.
    if (!_created) {
        return;
    }
    Init();
    _utf32Text = _text;
    // All nodes are hidden first and Layout shows those it needs again. Going from "100" to "99"
    // leaves the third node hidden but kept.
    for (auto& node : _sprites) {
        if (node) {
            node->SetActive(false);
        }
    }
    // Layout must come first, because FitScale reads the content width that it sets.
    Layout();
    FitScale();
}

void VTLabel::Layout() {
    if (_utf32Text.empty()) {
        SetWidth(0.0f);
        SetHeight(0.0f);
        SetContentSize({0.0f, 0.0f});
        return;
    }
    _spritePositions.clear();
    float cursor = 0.0f;
    float widest = 0.0f;
    float tallest = 0.0f;
    float total = 0.0f;
    // Counts the pictures, not the characters. It indexes nodes and positions alike, so spaces and
    // line breaks leave no holes in either list.
    std::size_t placed = 0;
    for (std::string_view character : Characters(_utf32Text)) {
        if (character == "\n") {
            continue;
        }
        bool space = character == " ";
        SpritePtr sprite = space ? nullptr : FindCharacter(_prefixString, character);
        if (sprite) {
            VTNode* node = placed < _sprites.size() ? _sprites[placed].Get() : nullptr;
            if (node) {
                node->SetActive(true);
                UpdateSpriteNode(*node, sprite);
            } else {
                node = CreateSpriteNode(sprite);
                // Without a node the character takes no width and no index.
                if (!node) {
                    continue;
                }
                // A character node destroyed from outside is replaced where it stood.
                if (placed < _sprites.size()) {
                    _sprites[placed] = Handle<VTNode>(node);
                } else {
                    _sprites.emplace_back(node);
                }
            }
            float w = node->ContentWidth();
            float h = node->ContentHeight();
            // Stores the picture's centre measured from the row's left edge. Two pictures 20 wide
            // with an offset of 2 get 10 and 32 in a row 42 wide, which the subclasses shift by 21
            // to -11 and 11.
            _spritePositions.emplace_back(cursor + w / 2.0f, 0.0f);
            widest = std::max(widest, w);
            tallest = std::max(tallest, h);
            // The offset is counted before each picture but the first, so the total has no gap at
            // its end, while the cursor already stands past the next gap.
            total += w + (placed > 0 ? _characterOffset : 0.0f);
            cursor += w + _characterOffset;
            ++placed;
        } else if (!_ignoreSpaceCharacter) {
            // With no width set, a space ahead of the first picture advances by 0, as nothing has
            // been measured yet.
            float advance = _spaceCharacterWidth > 0.0f ? _spaceCharacterWidth : widest;
            cursor += advance;
            total += advance + _characterOffset;
        }
    }
    // A strongly negative offset could bring the total below 0, hence the floor. The size is
    // written before the positions because they are centred on the content width.
    UpdateContentSize(std::max(total, 0.0f), tallest);
    UpdateSpritePositions();
}

void VTLabel::FitScale() {
    if (_perfectWidth > 0.0f && ContentWidth() > 0.0f) {
        // With an original scale of 1 and a wanted width of 100, a row of 200 gets 0.5 and a row
        // of 50 keeps 1.
        SetScale(std::min(_originalScale, _perfectWidth / (ContentWidth() * _originalScale)));
    }
}

VTUILabel& VTUILabel::Create(std::string_view prefix, std::string_view name, Object* parent) {
    VTUILabel& label = CreateNode<VTUILabel>(name, "VTUILabel", parent);
    label.SetPrefixString(prefix);
    return label;
}

void VTUILabel::OnCreate() {
    // The base call may lay out the text at once, and that writes widths and anchored positions,
    // so the rectangle has to exist before it.
    GetObject().EnsureRect();
    VTLabel::OnCreate();
}

VTNode* VTUILabel::CreateSpriteNode(const SpritePtr& sprite) {
    VTImage& image = VTImage::Create("VTImage", &GetObject());
    // The letters take no pointer hits, so they do not cover what lies beneath them.
    image.Image().SetRaycastTarget(false);
    image.SetSprite(sprite);
    return &image;
}

void VTUILabel::UpdateSpriteNode(VTNode& node, const SpritePtr& sprite) {
    if (auto* image = dynamic_cast<VTImage*>(&node)) {
        image->SetSprite(sprite);
    }
}

void VTUILabel::UpdateContentSize(float width, float height) {
    SetWidth(width);
    SetHeight(height);
    SetContentSize({width, height});
}

void VTUILabel::UpdateSpritePositions() {
    float half = ContentWidth() / 2.0f;
    const auto& positions = SpritePositions();
    const auto& nodes = CharacterNodes();
    // There can be more nodes than positions, since nodes of a longer earlier text are kept; the
    // surplus ones stay hidden and unmoved.
    for (std::size_t i = 0; i < positions.size() && i < nodes.size(); ++i) {
        if (VTNode* node = nodes[i].Get()) {
            node->SetAnchoredPositionX(positions[i].x - half);
        }
    }
}

VTSpriteLabel& VTSpriteLabel::Create(std::string_view prefix, std::string_view name, Object* parent) {
    VTSpriteLabel& label = CreateNode<VTSpriteLabel>(name, "VTSpriteLabel", parent);
    label.SetPrefixString(prefix);
    return label;
}

void VTSpriteLabel::SetOpacity(float opacity) {
    _opacity = opacity;
    // Hidden nodes are written too, so a longer text that takes them up again shows the same
    // opacity.
    for (const auto& node : CharacterNodes()) {
        if (node) {
            node->SetOpacity(opacity);
        }
    }
}

VTNode* VTSpriteLabel::CreateSpriteNode(const SpritePtr& sprite) {
    VTSprite& node = VTSprite::Create("VTSprite", &GetObject());
    node.SetSprite(sprite);
    return &node;
}

void VTSpriteLabel::UpdateSpriteNode(VTNode& node, const SpritePtr& sprite) {
    if (auto* display = dynamic_cast<VTSprite*>(&node)) {
        display->SetSprite(sprite);
    }
}

void VTSpriteLabel::UpdateContentSize(float width, float height) {
    SetContentSize({width, height});
}

void VTSpriteLabel::UpdateSpritePositions() {
    float half = ContentWidth() / 2.0f;
    const auto& positions = SpritePositions();
    const auto& nodes = CharacterNodes();
    for (std::size_t i = 0; i < positions.size() && i < nodes.size(); ++i) {
        if (VTNode* node = nodes[i].Get()) {
            node->SetPositionX(positions[i].x - half);
        }
    }
}

void VTLabelSpriteFrame::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text = std::string(text);
    UpdateText();
}

void VTLabelSpriteFrame::SetIgnoreSpaceCharacter(bool ignore) {
    _ignoreSpaceCharacter = ignore;
    UpdateText();
}

void VTLabelSpriteFrame::SetSpaceCharacterWidth(float width) {
    _spaceCharacterWidth = width;
    UpdateText();
}

void VTLabelSpriteFrame::UpdateText() {
    if (!_created) {
        return;
    }
    _utf32Text = _text;
    std::vector<VTImage*> images;
    // The images are gathered afresh on each run, with the inactive ones included because the last
    // run may have hidden them. Their order decides which image gets which character.
    GetObject().GetAllInChildren(images, /*includeInactive=*/true);
    for (VTImage* image : images) {
        image->SetActive(false);
    }
    if (_utf32Text.empty()) {
        SetContentSize({0.0f, 0.0f});
        return;
    }
    float widest = 0.0f;
    float tallest = 0.0f;
    std::size_t index = 0;
    for (std::string_view character : Characters(_utf32Text)) {
        bool space = character == " ";
        if (character == "\n" || (space && _ignoreSpaceCharacter)) {
            continue;
        }
        VTImage* image = nullptr;
        if (index < images.size()) {
            image = images[index];
            image->SetActive(true);
            // The image may have stood for a space last time, which left it fully transparent.
            image->SetOpacity(1.0f);
        } else {
            image = &VTImage::Create("VTImage", &GetObject());
        }
        if (!space) {
            SpritePtr sprite = FindCharacter(_prefixString, character);
            image->SetSprite(sprite);
            if (sprite) {
                widest = std::max(widest, image->ContentWidth());
                tallest = std::max(tallest, image->ContentHeight());
            } else {
                // A character without a picture still holds a place, as large as the widest and
                // tallest pictures before it.
                image->SetWidth(widest);
                image->SetHeight(tallest);
            }
        } else {
            // A space uses up an image as well: it is left empty and transparent but given a
            // width, so that the arranging layout keeps the gap.
            image->SetSprite(nullptr);
            image->SetOpacity(0.0f);
            image->SetWidth(_spaceCharacterWidth > 0.0f ? _spaceCharacterWidth : widest);
            image->SetHeight(tallest);
        }
        ++index;
    }
}

const ComponentRegistrar<VTUILabel> kVTUILabel("VTUILabel", [](ComponentFields<VTUILabel>& f) { LabelFields(f); });
const ComponentRegistrar<VTSpriteLabel> kVTSpriteLabel("VTSpriteLabel",
                                                       [](ComponentFields<VTSpriteLabel>& f) { LabelFields(f); });
// This type does not derive from VTLabel and has no offset or fitting setters, so it lists its
// fields itself instead of using LabelFields.
const ComponentRegistrar<VTLabelSpriteFrame> kVTLabelSpriteFrame(
    "VTLabelSpriteFrame", [](ComponentFields<VTLabelSpriteFrame>& f) {
        f.Field("prefix", &VTLabelSpriteFrame::SetPrefixString)
            .Field("text", &VTLabelSpriteFrame::SetText)
            .Field("ignoreSpace", &VTLabelSpriteFrame::SetIgnoreSpaceCharacter)
            .Field("spaceWidth", &VTLabelSpriteFrame::SetSpaceCharacterWidth);
    });

}  // namespace lb
