#pragma once
// The game's languages: their codes in file and asset names, display names for the tools, the fonts and
// size factors of localized texts, and the language the game speaks now.

#include <string>
#include <string_view>
#include <vector>

namespace lb {

// Posted by name once the game speaks another language; localized texts and pictures reload on it.
inline constexpr std::string_view kLanguageChangedEvent = "CustomEvent_UpdatedLanguage";

// Stored in the application settings by number.
enum class VTLanguageType : int {
    None = 0,
    English = 1,
    SimpleChinese = 2,
    TraditionalChinese = 3,
    French = 4,
    Italian = 5,
    German = 6,
    Spanish = 7,
    Dutch = 8,
    Russian = 9,
    Korean = 10,
    Japanese = 11,
    Hungarian = 12,
    Portuguese = 13,
    Arabic = 14,
    Norwegian = 15,
    Polish = 16,
    Turkish = 17,
    Ukrainian = 18,
    Romanian = 19,
    Bulgarian = 20,
    Thai = 21,
    Vietnamese = 22,
    Indonesian = 23,
    Hindi = 24,
    Filipino = 25,
};

class VTLanguage {
  public:
    // "En", "Zh", "Zht" ...; empty outside the table.
    static std::string GetCode(VTLanguageType language);
    // The enumeration name; a value without one gives its digits.
    static std::string GetName(VTLanguageType language);
    // The tools' label; empty outside the table.
    static std::string GetNameCN(VTLanguageType language);
    // The BCP 47 tag that picks a script's regional forms ("ja", "zh-Hant"); empty outside the table.
    static std::string GetLanguageTag(VTLanguageType language);
    // The languages the game offers by default, in the order of the language list.
    static const std::vector<VTLanguageType>& DefaultSupportLanguages();
};

// Maps the system's locale to a game language: unknown languages give English, and Chinese without a
// script or region gives Traditional Chinese.
VTLanguageType LanguageFromLocale(const std::string& language, const std::string& script, const std::string& region);

// Knows the system language, the offered languages and the language the game speaks.
class VTLanguageManager {
  public:
    VTLanguageManager();

    static VTLanguageManager* Instance();
    static void SetInstance(VTLanguageManager* instance);

    // The game language of the registered manager; English without one.
    static VTLanguageType CurrentGameLanguage();
    static VTLanguageType CurrentSystemLanguage();
    // The system's language as the platform reports it (English without a platform).
    static VTLanguageType GetSystemLanguage();

    // Read once, then kept.
    VTLanguageType SystemLanguage();
    // Without a choice yet: the system language when offered, else English.
    VTLanguageType GameLangauge();
    // A language that is not offered is refused with a warning. A new language reloads the texts at once;
    // saving the choice and announcing it are the caller's.
    void SetGameLangauge(VTLanguageType language);

    const std::vector<VTLanguageType>& SupportLanguages() const { return _supportLanguages; }
    void SetSupportLanguages(std::vector<VTLanguageType> languages) { _supportLanguages = std::move(languages); }
    void SetDefaultSupportLanguages();
    void AddSupportLanguage(VTLanguageType language);
    bool IsSupportLanguage(VTLanguageType language) const;

  private:
    // Texts that name no font take the language's face.
    void ApplyTextFace() const;

    VTLanguageType _systemLanguage = VTLanguageType::None;
    VTLanguageType _gameLanguage = VTLanguageType::None;
    std::vector<VTLanguageType> _supportLanguages;
};

}  // namespace lb
