/*
 * Brings a code to the form of one capital followed by small letters, so "zHT" becomes "Zht", and
 * looks it up among the default supported languages.
 */
#include "tool/Languages.h"

#include <algorithm>
#include <cctype>

namespace lb::dev {

std::optional<VTLanguageType> OfferedLanguageOfCode(std::string code) {
    if (code.empty()) {
        return std::nullopt;
    }
    // The unsigned char matters: tolower is undefined for negative values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    code[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
    for (VTLanguageType type : VTLanguage::DefaultSupportLanguages()) {
        if (VTLanguage::GetCode(type) == code) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace lb::dev
