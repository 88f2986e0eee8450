#pragma once
// The lookups that texts on screen use: by file tag or name, and with one value filled into "{0}".

#include <string>
#include <string_view>

#include "framework/localization/LocalizedConstant.h"

namespace lb {

class VTLocalizedText {
  public:
    static std::string GetLocalizedString(std::string_view key, LocalizedFileTag tag);
    static std::string GetLocalizedString(std::string_view key, std::string_view fileName);
    static std::string GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag, std::string_view value);
    static std::string GetLocalizedStringFormat(std::string_view key, LocalizedFileTag tag, int value);

    // Fills "{0}" ("{{" and "}}" stand for braces). Any other placeholder or a stray brace leaves the text
    // as it is, reported as bad content.
    static std::string FormatText(std::string_view format, std::string_view value, std::string_view where = {});
    // Arabic is shaped and ordered by the text engine, which keeps texts in logical order; nothing to do here.
    static std::string ShapeArabic(std::string text) { return text; }
};

}  // namespace lb
