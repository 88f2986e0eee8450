#pragma once
// Texts in the game's own lettering: one picture per character, named prefix + character in the loaded
// atlases, laid out on one line and centred on the node. VTUILabel places interface images, VTSpriteLabel
// world sprites; VTLabelSpriteFrame only fills the images its template arranges.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/SpriteFrame.h"
#include "framework/ui/VTNode.h"

namespace lb {

class VTLabel : public VTNode {
  public:
    const std::string& Text() const { return _text; }
    // A text equal to the current one does not rebuild the label.
    void SetText(std::string_view text);
    const std::string& PrefixString() const { return _prefixString; }
    // Takes effect with the next text.
    void SetPrefixString(std::string_view prefix) { _prefixString = std::string(prefix); }
    bool IgnoreSpaceCharacter() const { return _ignoreSpaceCharacter; }
    void SetIgnoreSpaceCharacter(bool ignore);
    // 0 or less: a space is as wide as the widest character placed before it.
    float SpaceCharacterWidth() const { return _spaceCharacterWidth; }
    void SetSpaceCharacterWidth(float width);
    float CharacterOffset() const { return _characterOffset; }
    void SetCharacterOffset(float offset);
    // Above 0: the label shrinks (never grows past its full scale) to fit this width.
    float PerfectWidth() const { return _perfectWidth; }
    void SetPerfectWidth(float width);
    float OriginalScale() const { return _originalScale; }
    void SetOriginalScale(float scale) { _originalScale = scale; }

    // The first call drops whatever children the template put under the label.
    void Init();
    // Character nodes in placing order, shown or not (kept from text to text).
    const std::vector<Handle<VTNode>>& CharacterNodes() const { return _sprites; }
    const std::vector<glm::vec2>& SpritePositions() const { return _spritePositions; }

    void OnCreate() override;
    void OnCloned(const CloneMap& map) override;

  protected:
    virtual VTNode* CreateSpriteNode(const SpritePtr&) { return nullptr; }
    virtual void UpdateSpriteNode(VTNode&, const SpritePtr&) {}
    virtual void UpdateContentSize(float, float) {}
    virtual void UpdateSpritePositions() {}
    void UpdateLabel();

  private:
    void Layout();
    void FitScale();

    std::string _text;
    std::string _utf32Text;
    std::string _prefixString;
    bool _ignoreSpaceCharacter = false;
    float _spaceCharacterWidth = 0.0f;
    float _characterOffset = 0.0f;
    float _perfectWidth = 0.0f;
    float _originalScale = 1.0f;
    bool _created = false;  // settings from a template wait for its tree to be complete
    bool _didInit = false;
    std::vector<Handle<VTNode>> _sprites;
    std::vector<glm::vec2> _spritePositions;
};

class VTUILabel : public VTLabel {
  public:
    static VTUILabel& Create(std::string_view prefix, std::string_view name = {}, Object* parent = nullptr);
    void OnCreate() override;

  protected:
    VTNode* CreateSpriteNode(const SpritePtr& sprite) override;
    void UpdateSpriteNode(VTNode& node, const SpritePtr& sprite) override;
    void UpdateContentSize(float width, float height) override;
    void UpdateSpritePositions() override;
};

class VTSpriteLabel : public VTLabel {
  public:
    static VTSpriteLabel& Create(std::string_view prefix, std::string_view name = {}, Object* parent = nullptr);
    // Written to every character node; characters made later start opaque until the next write.
    float Opacity() const override { return _opacity; }
    void SetOpacity(float opacity) override;

  protected:
    VTNode* CreateSpriteNode(const SpritePtr& sprite) override;
    void UpdateSpriteNode(VTNode& node, const SpritePtr& sprite) override;
    void UpdateContentSize(float width, float height) override;
    void UpdateSpritePositions() override;

  private:
    float _opacity = 1.0f;
};

// Fills the images of its subtree with one character each; a layout component of the template places them.
class VTLabelSpriteFrame : public VTNode {
  public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    void UpdateText();
    const std::string& PrefixString() const { return _prefixString; }
    void SetPrefixString(std::string_view prefix) { _prefixString = std::string(prefix); }
    bool IgnoreSpaceCharacter() const { return _ignoreSpaceCharacter; }
    void SetIgnoreSpaceCharacter(bool ignore);
    float SpaceCharacterWidth() const { return _spaceCharacterWidth; }
    void SetSpaceCharacterWidth(float width);

    void OnCreate() override { _created = true; }
    void OnStart() override { UpdateText(); }

  private:
    bool _created = false;
    std::string _text;
    std::string _utf32Text;
    std::string _prefixString;
    bool _ignoreSpaceCharacter = false;
    float _spaceCharacterWidth = 0.0f;
};

}  // namespace lb
