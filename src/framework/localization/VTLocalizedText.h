#pragma once
// A text on screen that shows the string of a key and follows the game language: size, line spacing and
// best-fit bounds per language, left alignment mirrored for Arabic, no line breaks at spaces in Chinese,
// Japanese and Thai. Also the lookups that texts use: by file tag or name, and with "{0}" filled in.

#include <map>
#include <string>
#include <string_view>

#include "framework/localization/LocalizedConstant.h"
#include "framework/ui/VTImage.h"

namespace lb {

class VTLocalizedText : public VTText {
  public:
    static VTLocalizedText& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTLocalizedText>(name, "VTLocalizedText", parent);
    }

    const std::string& LocalizedKey() const { return _localizedKey; }
    void SetLocalizedKey(std::string_view key);
    LocalizedFileTag GetLocalizedFileTag() const { return _localizedFileTag; }
    void SetLocalizedFileTag(LocalizedFileTag tag);
    void SetLocalized(std::string_view key, LocalizedFileTag tag);
    // Shows the formatted string; key and tag stay, so a language change shows the plain key again.
    void SetLocalizedFormat(std::string_view key, LocalizedFileTag tag, int value);
    void SetLocalizedFormat(std::string_view key, LocalizedFileTag tag, std::string_view value);
    // Spaces follow the language's line breaking; emoji are dropped.
    void SetText(std::string_view text);
    const std::string& TextValue() const { return TextString(); }

    int DesignFontSize() const { return _designFontSize; }
    void SetDesignFontSize(int size);
    void SetLocalizedFontSize(VTLanguageType language, int size);
    void SetLocalizedLineSpacing(VTLanguageType language, float spacing);
    // Above 0: the text shrinks to fit this width.
    int PerfectWidth() const { return _perfectWidth; }
    void SetPerfectWidth(int width);
    // The rectangle follows the text's preferred width and/or height (a content size fitter).
    void SetFitWidth(bool fit) { _fitWidth = fit; }
    void SetFitHeight(bool fit) { _fitHeight = fit; }
    // Lays the text out now, so that Width()/Height() are current.
    void RebuildLayout();

    // The text's alpha, and with it the outline's and shadow's.
    void SetOpacity(float opacity) override;
    float EffectOpacity() const { return _effectOpacity; }
    void SetEffectOpacity(float opacity);
    // One effect's alpha, or its whole colour; nothing for a text without that effect.
    void SetOutlineOpacity(float opacity);
    void SetShadowOpacity(float opacity);
    void SetOutlineColor(glm::vec4 color);
    void SetShadowColor(glm::vec4 color);

    void Init();
    // For the current language, when it differs from the one last applied.
    void Reload();
    void ReloadText();

    void OnEnable() override;
    void OnDisable() override;

    static std::string GetLocalizedString(std::string_view key, LocalizedFileTag tag);
    static std::string GetLocalizedString(std::string_view key, std::string_view fileName);
    static std::string GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag, std::string_view value);
    static std::string GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag, int value);

    // Fills "{0}" ("{{" and "}}" stand for braces). Any other placeholder or a stray brace leaves the text
    // as it is, reported as bad content.
    static std::string FormatText(std::string_view format, std::string_view value, std::string_view where = {});
    // Arabic is shaped and ordered by the text engine, which keeps texts in logical order; nothing to do here.
    static std::string ShapeArabic(std::string text) { return text; }

  private:
    void ReloadFontSize();
    void ReloadLineSpacing();
    void ReloadAlignment();
    void ApplyPerfectWidth();
    void LanguageChanged() { Reload(); }

    std::string _localizedKey;
    LocalizedFileTag _localizedFileTag = LocalizedFileTag::None;
    int _perfectWidth = 0;
    int _designFontSize = 0;
    std::string _designFont;
    bool _designBold = false;
    float _lineSpacing = 1.0f;
    int _resizeMaxSize = 0;
    int _resizeMinSize = 0;
    TextAnchor _textAlignment = TextAnchor::MiddleCenter;
    TextAnchor _textAlignmentTemp = TextAnchor::MiddleCenter;
    std::map<VTLanguageType, int> _localizedFontSize;
    std::map<VTLanguageType, float> _localizedLineSpacing;
    float _effectOpacity = 1.0f;
    bool _lineBreakWithoutSpace = true;
    bool _fitWidth = false;
    bool _fitHeight = false;
    VTLanguageType _currentLanguageType = VTLanguageType::None;
    bool _didInit = false;
};

}  // namespace lb
