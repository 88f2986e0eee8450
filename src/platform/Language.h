#pragma once
// The language the user's system is set to.

#include <string>
#include <string_view>

namespace lb {

struct SystemLocale {
    std::string language;  // ISO 639 code in lower case ("en", "zh", "fil"); empty when unknown
    std::string script;    // ISO 15924 code when known ("Hans", "Hant"); empty otherwise
    std::string region;    // ISO 3166 code in upper case ("CN", "TW"); empty otherwise
};

class Language {
  public:
    virtual ~Language() = default;
    virtual SystemLocale System() const = 0;
};

// Parses "zh_TW.UTF-8", "pt-BR", "sr@latin", "zh-Hant-HK" and the like; "C" and "POSIX" give an empty language.
SystemLocale ParseLocale(std::string_view text);

}  // namespace lb
