#pragma once
// Pieces that follow the game language: per-language font sizes and line spacings beside a localized text,
// a sprite chosen by language (with an English fallback), a packaged picture chosen by language (without
// one: each language ships its own), a per-language position, and left and right swapped for a language read
// from right to left. Each reloads on
// the language event while enabled, and catches up when enabled again after a change.

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTImage.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {

using FontSizeDictionary = std::map<VTLanguageType, int>;
using LineSpacingDictionary = std::map<VTLanguageType, float>;

// Sits beside a VTLocalizedText; its entries win over the text's own per-language values.
class VTLocalizedTextOptions : public Component {
  public:
    const FontSizeDictionary& LocalizedFontSize() const { return _localizedFontSize; }
    FontSizeDictionary& LocalizedFontSize() { return _localizedFontSize; }
    const LineSpacingDictionary& LocalizedLineSpacing() const { return _localizedLineSpacing; }
    LineSpacingDictionary& LocalizedLineSpacing() { return _localizedLineSpacing; }
    // Template form: "Ko:42,Th:40" by language code.
    void SetFontSizes(std::string_view entries);
    void SetLineSpacings(std::string_view entries);

  private:
    FontSizeDictionary _localizedFontSize;
    LineSpacingDictionary _localizedLineSpacing;
};

class VTLocalizedImage : public VTImage {
  public:
    static VTLocalizedImage& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTLocalizedImage>(name, "VTLocalizedImage", parent);
    }
    const std::string& LocalizedAtlas() const { return _localizedAtlas; }
    void SetLocalizedAtlas(std::string_view atlas);
    // Only when the language changed since the last reload.
    void Reload();
    // Always: the language's picture, else the English one.
    void ReloadImage();

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string _localizedAtlas;
    VTLanguageType _currentLanguageType = VTLanguageType::None;
};

// Shows "<base>/<code>.bytes" for the game language, loaded in the background.
class VTLocalizedWebp : public VTRawImageWebp {
  public:
    static VTLocalizedWebp& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTLocalizedWebp>(name, "VTLocalizedWebp", parent);
    }
    const std::string& LocalizedWebp() const { return _localizedWebp; }
    // Stores the base address and reloads, also when it is the same.
    void SetLocalizedWebp(std::string_view address);
    // Always: the current language's picture.
    void ReloadWebp();
    // Only when the language changed since the last reload.
    void Reload();

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string _localizedWebp;
    VTLanguageType _currentLanguageType = VTLanguageType::None;
};

class VTLocalizedPosition : public VTNode {
  public:
    LineSpacingDictionary& PositionX() { return _positionXDic; }
    LineSpacingDictionary& PositionY() { return _positionYDic; }
    void SetDefaultPosition(glm::vec2 position) { _defaultPos = position; }
    void SetPositionsX(std::string_view entries);
    void SetPositionsY(std::string_view entries);
    void Reload();

    void OnEnable() override;
    void OnDisable() override;

  private:
    LineSpacingDictionary _positionXDic;
    LineSpacingDictionary _positionYDic;
    glm::vec2 _defaultPos{0.0f};
    VTLanguageType _currentLanguageType = VTLanguageType::None;
};

// Swaps left and right while the game language reads from right to left (Arabic). `row`: the node's children
// change sides about its centre, so that a row of steps reads from the right (a horizontal layout on the node
// runs the other way instead); `flip`: the node's own picture is turned over (an arrow, a bar that fills);
// `side`: the node itself stands on the other side of its parent (one panel of a popup's row placed by hand).
// Only the placement the node has when it is mirrored is swapped: code that places the children afterwards
// places them itself.
class VTMirrorForArabic : public Component {
  public:
    bool Row() const { return _row; }
    void SetRow(bool row) { _row = row; }
    bool Flip() const { return _flip; }
    // Turns the picture over at once when the node is already mirrored (a component added in code).
    void SetFlip(bool flip);
    bool Side() const { return _side; }
    void SetSide(bool side) { _side = side; }
    bool Mirrored() const { return _mirrored; }
    // Mirrors or restores the node for the current game language.
    void Reload();
    // Puts a child on the other side of its parent: its anchors, pivot and place turned about the parent's middle,
    // as a row mirrors each of its children. Code that lays out a row read from the right uses it on what it makes.
    static void MirrorInParent(Object& child);
    // The direction a row of the current game language runs along x: -1 in Arabic, else 1.
    static float Along();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Swap();
    void FlipNode();
    bool _row = false;
    bool _flip = false;
    bool _side = false;
    bool _mirrored = false;
};

}  // namespace lb
