#include "framework/localization/VTLocalizedText.h"

#include "engine/core/Diagnostics.h"
#include "framework/VTString.h"
#include "framework/localization/VTLocalizedString.h"

namespace lb {

namespace {

std::string ShapeForLanguage(std::string text) {
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        return VTLocalizedText::ShapeArabic(std::move(text));
    }
    return text;
}

}  // namespace

std::string VTLocalizedText::GetLocalizedString(std::string_view key, LocalizedFileTag tag) {
    return GetLocalizedString(key, LocalizedConstant::GetLocalizedFile(tag));
}

std::string VTLocalizedText::GetLocalizedString(std::string_view key, std::string_view fileName) {
    return ShapeForLanguage(VTLocalizedString::Localized(key, fileName));
}

std::string VTLocalizedText::GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag,
                                                      std::string_view value) {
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
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out.push_back('}');
            ++i;
        } else if (c == '{' && format.substr(i, 3) == "{0}") {
            out.append(value);
            i += 2;
        } else if (c == '{' || c == '}') {
            Diagnostics::Report(ProblemKind::BadContent, std::string(where),
                                "not a format string with the one placeholder {0}: " + std::string(format));
            return std::string(format);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace lb
