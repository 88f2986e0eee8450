/*
 * Keeps a label in step with the game language. Enabling the text subscribes it to language
 * changes and calls Reload, which applies font, sizes, spacing, alignment and gradient, and lastly
 * looks up the string. Init has to record the label's design style before any of this overwrites
 * it, because the values for each language are derived from the design ones. Strings from keys,
 * formats and templates all pass through SetText, which adapts spaces, filters the text and fits
 * the width. The static lookups fetch from VTLocalizedString and can be used without a text
 * object.
 */
#include "framework/localization/VTLocalizedText.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Label.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/TextEffects.h"
#include "framework/text/VTString.h"

namespace lb {

namespace {

// Arabic glyphs are joined, and a gradient cut into bands breaks the joins: Arabic shows the first key's
// colour instead, and the gradient comes back for other languages.
void FixGradientForArabic(Label& text, VTLanguageType language) {
    auto* gradient = text.GetObject().Get<FontGradient>();
    if (!gradient) {
        return;
    }
    if (language == VTLanguageType::Arabic) {
        // A gradient without keys has no colour to lend, so it stays as it is.
        if (!gradient->gradientColor.keys.empty()) {
            gradient->SetEnabled(false);
            text.SetTextColor(gradient->gradientColor.keys.front().color);
        }
    } else if (!gradient->Enabled()) {
        // Reached only when the gradient is off; one that is on leaves the text colour alone. The
        // colour returns to white, not to an earlier value.
        gradient->SetEnabled(true);
        text.SetTextColor(glm::vec4(1.0f));
    }
}

std::string ShapeForLanguage(std::string text) {
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        return VTLocalizedText::ShapeArabic(std::move(text));
    }
    return text;
}

constexpr std::string_view kNoBreakSpace = "\u00a0";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement is never replaced again.
    // "from" must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Only left anchors change; centred and right ones are the same in every language.
TextAnchor Mirrored(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        default:
            return anchor;
    }
}

bool BreaksWithoutSpaces(VTLanguageType language) {
    return language == VTLanguageType::SimpleChinese || language == VTLanguageType::TraditionalChinese ||
           language == VTLanguageType::Japanese || language == VTLanguageType::Thai;
}

}  // namespace

void VTLocalizedText::Init() {
    // The style is recorded once. Reload later writes localized values into the same style, and a
    // second recording would take those for the design.
    if (_didInit) {
        return;
    }
    _didInit = true;
    const TextStyle& style = Text().Style();
    // The fraction is dropped: 24.5 is recorded as 24.
    _designFontSize = static_cast<int>(style.size);
    _designFont = style.font;
    _designBold = style.bold;
    _lineSpacing = style.lineSpacing;
    // Without best fit both bounds stay 0, which Reload takes as nothing to scale.
    if (style.bestFit) {
        _resizeMaxSize = static_cast<int>(style.bestFitMax);
        _resizeMinSize = static_cast<int>(style.bestFitMin);
    }
    // Both start as the anchor the label already has, so ReloadAlignment writes only when a
    // language needs another one.
    _textAlignment = _textAlignmentTemp = style.anchor;
}

void VTLocalizedText::Reload() {
    Init();
    VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    // None means that no language was applied yet. For an unchanged language nothing is done, not
    // even a new lookup; ReloadText does that.
    if (_currentLanguageType != VTLanguageType::None && _currentLanguageType == language) {
        return;
    }
    _currentLanguageType = language;
    // True for languages that break lines at spaces, such as English, and false for the four
    // listed above. SetText reads it, so it is set before ReloadText.
    _lineBreakWithoutSpace = !BreaksWithoutSpaces(language);
    // The language's face; Pango falls back from it glyph by glyph, and the language tag chooses the regional
    // forms of shared characters.
    const LocalizedConstant::FontFace face = LocalizedConstant::GetLocalizedFontFace(language);
    Text().EditStyle([&](TextStyle& s) {
        s.language = VTLanguage::GetLanguageTag(language);
        // An empty family means the design font. Font and weight start from the recorded design,
        // not from the current style, so one language's bold does not stick to the next.
        s.font = *face.family != '\0' ? face.family : _designFont;
        s.bold = _designBold || face.bold;
        // Computed from the recorded bounds, so repeated language changes do not scale an already
        // scaled size.
        if (s.bestFit && _resizeMaxSize > 0) {
            s.bestFitMax = static_cast<float>(LocalizedConstant::GetLocalizedFontSize(language, _resizeMaxSize));
            s.bestFitMin = static_cast<float>(LocalizedConstant::GetLocalizedFontSize(language, _resizeMinSize));
        }
    });
    ReloadFontSize();
    ReloadLineSpacing();
    ReloadAlignment();
    FixGradientForArabic(Text(), language);
    // Last, so that the string is measured for the perfect width with the new font and size.
    ReloadText();
}

void VTLocalizedText::ReloadFontSize() {
    Init();
    VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    // The template's options beside the text win over sizes set by code.
    if (const auto* options = GetObject().Get<VTLocalizedTextOptions>()) {
        if (auto set = options->LocalizedFontSize().find(language); set != options->LocalizedFontSize().end()) {
            SetFontSize(set->second);
            return;
        }
    }
    // After the options comes the size set by code, used as given; only without either is the
    // design size converted for the language.
    auto own = _localizedFontSize.find(language);
    SetFontSize(own != _localizedFontSize.end() ? own->second
                                                : LocalizedConstant::GetLocalizedFontSize(language, _designFontSize));
}

void VTLocalizedText::ReloadLineSpacing() {
    Init();
    VTLanguageType language = VTLanguageManager::CurrentGameLanguage();
    if (const auto* options = GetObject().Get<VTLocalizedTextOptions>()) {
        if (auto set = options->LocalizedLineSpacing().find(language); set != options->LocalizedLineSpacing().end()) {
            SetLineSpacing(set->second);
            return;
        }
    }
    // Same order as for the font size: options, then the value set by code, then the converted
    // design value.
    auto own = _localizedLineSpacing.find(language);
    SetLineSpacing(own != _localizedLineSpacing.end()
                       ? own->second
                       : LocalizedConstant::GetLocalizedLineSpacing(language, _lineSpacing));
}

void VTLocalizedText::ReloadAlignment() {
    bool arabic = VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic;
    // Mirrors the design anchor, never the one last applied, so leaving Arabic restores it.
    // UpperLeft becomes UpperRight in Arabic; back in French the wanted UpperLeft differs from the
    // applied UpperRight and is set again.
    TextAnchor wanted = arabic ? Mirrored(_textAlignment) : _textAlignment;
    if (wanted != _textAlignmentTemp) {
        _textAlignmentTemp = wanted;
        Text().SetAnchor(wanted);
    }
}

void VTLocalizedText::ReloadText() {
    // Without a key the text was set directly, and a reload leaves it alone.
    if (!_localizedKey.empty()) {
        SetText(GetLocalizedString(_localizedKey, _localizedFileTag));
    }
}

void VTLocalizedText::SetText(std::string_view text) {
    // Compares with the stored text, whose spaces are already adapted. An equal text also skips
    // the measuring below.
    if (text == TextString()) {
        return;
    }
    std::string value(text);
    // Works in both directions, since a text may carry the spaces of the language shown before. A
    // no-break space written in the string itself also becomes a plain one here.
    if (_lineBreakWithoutSpace) {
        ReplaceAll(value, kNoBreakSpace, " ");
    } else {
        ReplaceAll(value, " ", kNoBreakSpace);
    }
    CommonUtil::FilterEmoji(value);
    SetTextString(value);
    // Measures the label, so the new string must be in place first.
    ApplyPerfectWidth();
}

void VTLocalizedText::SetLocalizedKey(std::string_view key) {
    _localizedKey = std::string(key);
    ReloadText();
}

void VTLocalizedText::SetLocalizedFileTag(LocalizedFileTag tag) {
    _localizedFileTag = tag;
    ReloadText();
}

void VTLocalizedText::SetLocalized(std::string_view key, LocalizedFileTag tag) {
    // Key and tag are both stored before the one lookup. Setting them one after the other would
    // look up the new key in the old file in between, and could report it as missing.
    _localizedKey = std::string(key);
    _localizedFileTag = tag;
    ReloadText();
}

void VTLocalizedText::SetLocalizedFormat(std::string_view key, LocalizedFileTag tag, int value) {
    SetText(GetLocalizedStringFormat(key, tag, value));
}

void VTLocalizedText::SetLocalizedFormat(std::string_view key, LocalizedFileTag tag, std::string_view value) {
    SetText(GetLocalizedStringFormat(key, tag, value));
}

void VTLocalizedText::SetDesignFontSize(int size) {
    // Needed before the assignment: a later first Init would overwrite the new size with the
    // style's.
    Init();
    _designFontSize = size;
    ReloadFontSize();
}

void VTLocalizedText::SetLocalizedFontSize(VTLanguageType language, int size) {
    // Kept for other languages as well, and picked up when Reload switches to them.
    _localizedFontSize[language] = size;
    if (language == VTLanguageManager::CurrentGameLanguage()) {
        ReloadFontSize();
    }
}

void VTLocalizedText::SetLocalizedLineSpacing(VTLanguageType language, float spacing) {
    _localizedLineSpacing[language] = spacing;
    if (language == VTLanguageManager::CurrentGameLanguage()) {
        ReloadLineSpacing();
    }
}

void VTLocalizedText::SetPerfectWidth(int width) {
    _perfectWidth = width;
    ApplyPerfectWidth();
}

void VTLocalizedText::RebuildLayout() {
    if (!_fitWidth && !_fitHeight) {
        return;
    }
    // Measured once, before either side is set, so the new width does not influence the height
    // used here.
    glm::vec2 preferred = Text().PreferredSize();
    if (_fitWidth) {
        SetWidth(preferred.x);
    }
    if (_fitHeight) {
        SetHeight(preferred.y);
    }
}

void VTLocalizedText::ApplyPerfectWidth() {
    RebuildLayout();
    if (_perfectWidth <= 0) {
        return;
    }
    float wide = Text().PreferredSize().x;
    // With a perfect width of 200, a text 250 wide gets scale 0.8 and one 150 wide gets 1. It is
    // never enlarged, and a shorter text brings a shrunk one back to full size. Any scale set
    // elsewhere is overwritten.
    SetScale(wide > _perfectWidth ? static_cast<float>(_perfectWidth) / wide : 1.0f);
}

void VTLocalizedText::SetOpacity(float opacity) {
    VTText::SetOpacity(opacity);
    SetEffectOpacity(opacity);
}

void VTLocalizedText::SetEffectOpacity(float opacity) {
    // Holds the last value set for both effects together; SetOutlineOpacity and SetShadowOpacity
    // do not change it.
    _effectOpacity = opacity;
    Text().SetOutlineAlpha(opacity);
    Text().SetShadowAlpha(opacity);
}

void VTLocalizedText::SetOutlineOpacity(float opacity) {
    Init();
    if (Text().Style().outline.enabled) {
        Text().SetOutlineAlpha(opacity);
    }
}

void VTLocalizedText::SetShadowOpacity(float opacity) {
    Init();
    if (Text().Style().shadow.enabled) {
        Text().SetShadowAlpha(opacity);
    }
}

void VTLocalizedText::SetOutlineColor(glm::vec4 color) {
    Init();
    if (Text().Style().outline.enabled) {
        Text().EditStyle([&](TextStyle& s) { s.outline.color = color; });
    }
}

void VTLocalizedText::SetShadowColor(glm::vec4 color) {
    Init();
    if (Text().Style().shadow.enabled) {
        Text().EditStyle([&](TextStyle& s) { s.shadow.color = color; });
    }
}

void VTLocalizedText::OnEnable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(kLanguageChangedEvent, this, &VTLocalizedText::LanguageChanged);
    }
    // Also catches up with a language change that happened while the text was disabled and not
    // listening.
    Reload();
}

void VTLocalizedText::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        // Event, object and method match those given to AddListener, so that the centre stops
        // calling this text.
        events->RemoveListener(kLanguageChangedEvent, this, &VTLocalizedText::LanguageChanged);
    }
}

std::string VTLocalizedText::GetLocalizedString(std::string_view key, LocalizedFileTag tag) {
    return GetLocalizedString(key, LocalizedConstant::GetLocalizedFile(tag));
}

std::string VTLocalizedText::GetLocalizedString(std::string_view key, std::string_view fileName) {
    return ShapeForLanguage(VTLocalizedString::Localized(key, fileName));
}

std::string VTLocalizedText::GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag,
                                                      std::string_view value) {
    // Fetched without shaping. When the key is missing, the key itself serves as the format and,
    // having no braces, comes out unchanged.
    const std::string format = VTLocalizedString::Localized(key, LocalizedConstant::GetLocalizedFile(tag));
    // Filled first, so that the shaper sees the whole text.
    return ShapeForLanguage(FormatText(format, value, key));
}

std::string VTLocalizedText::GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag, int value) {
    return GetLocalizedStringFormat(key, tag, VTString::ToString(value));
}

std::string VTLocalizedText::FormatText(std::string_view format, std::string_view value, std::string_view where) {
    std::string out;
    out.reserve(format.size() + value.size());
    // Reads one character at a time and skips the rest of each matched token. "{{{0}}} left" with
    // value "3" gives "{" for the first pair, then "3", then "}" for the last pair: "{3} left".
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            ++i;
        } else if (c == '{' && format.substr(i, 3) == "{0}") {
            // The value is appended without being scanned, so braces inside it stay as they are.
            // "{0}" may occur several times.
            out.append(value);
            i += 2;
        } else if (c == '{' || c == '}') {
            // "{1}" and "{0:N}" end here as well. What was filled so far is dropped and the raw
            // format returned, so an earlier "{0}" shows unfilled too.
            Diagnostics::Report(ProblemKind::BadContent, std::string(where),
                                "not a format string with the one placeholder {0}: " + std::string(format));
            return std::string(format);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {

// Registered while static objects are constructed. The type name is the one Create passes to
// CreateNode, so the two must change together.
const ComponentRegistrar<VTLocalizedText> kVTLocalizedTextComponent(
    "VTLocalizedText", [](ComponentFields<VTLocalizedText>& f) {
        // Fields are bound to setters, not members, so a value from a template acts like a call
        // from code: "key" and "file" look up the string, "perfectWidth" rescales at once.
        f.Field("key", &VTLocalizedText::SetLocalizedKey)
            .Enum("file", &VTLocalizedText::SetLocalizedFileTag,
                  {{"None", LocalizedFileTag::None},
                   {"Common", LocalizedFileTag::Common},
                   {"Game", LocalizedFileTag::Game},
                   {"Booster", LocalizedFileTag::Booster},
                   {"Building", LocalizedFileTag::Building},
                   {"Room", LocalizedFileTag::Room},
                   {"Task", LocalizedFileTag::Task},
                   {"VTDate", LocalizedFileTag::VTDate},
                   {"Plot", LocalizedFileTag::Plot},
                   {"Guide", LocalizedFileTag::Guide},
                   {"Role", LocalizedFileTag::Role},
                   {"Language", LocalizedFileTag::Language},
                   {"Merge", LocalizedFileTag::Merge},
                   {"MergeGuide", LocalizedFileTag::MergeGuide}})
            .Field("text", &VTLocalizedText::SetText)
            .Field("perfectWidth", &VTLocalizedText::SetPerfectWidth)
            .Field("fitWidth", &VTLocalizedText::SetFitWidth)
            .Field("fitHeight", &VTLocalizedText::SetFitHeight);
    });

}  // namespace
}  // namespace lb
