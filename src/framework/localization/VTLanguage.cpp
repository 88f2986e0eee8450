/*
 * Answers per-language questions (code, tag, names, font, size and spacing factors) from one
 * constant table, and keeps the system language, the game language and the offered list in a
 * manager object. Table lookups go through Row, which gives null for a number without a row, and
 * the caller then falls back to a neutral value. The static Current calls ask the registered
 * manager and still answer without one. Both languages are resolved on first request. The game
 * language then goes to the text shaper as face, weight and tag, and a later change also empties
 * the localized string cache.
 */
#include "framework/localization/VTLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Diagnostics.h"
#include "engine/text/TextShaper.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedString.h"
#include "platform/Platform.h"

namespace lb {

namespace {

// Not owned: SetInstance only stores the pointer. Whoever registers a manager must pass nullptr
// before destroying it, because the static Current calls go through this pointer.
VTLanguageManager* registeredManager = nullptr;

// One language's constants. `size` and `spacing` are factors on the values a text was designed
// with, not absolute values, so 1 changes nothing.
struct LanguageRow {
    // Tells the reader whose row this is; lookups go by position and do not compare it.
    VTLanguageType type;
    const char* name;
    const char* code;
    // Dutch, Hungarian, Norwegian, Polish, Romanian and Bulgarian repeat their code here instead
    // of a Chinese label.
    const char* nameCN;
    const char* font;
    float size;
    float spacing;
};

// Font families of the shipped font files, as the files name themselves.
constexpr const char* kFaceDefault = "PoetsenOne";
constexpr const char* kFaceThai = "Itim";
constexpr int kRegularWeight = 400;
constexpr int kBoldWeight = 700;

// The Arabic, Ukrainian and Vietnamese rows use this factor too, so changing it resizes more than
// the CJK languages.
constexpr float kCjkSize = 0.95f;
constexpr float kThaiSize = 1.2f;
constexpr float kTightSpacing = 0.95f;
constexpr float kUkrainianSpacing = 0.9f;

// Indexed by the language's number minus one.
constexpr std::array<LanguageRow, 25> kLanguages = {{
    {VTLanguageType::English, "English", "En", "英语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::SimpleChinese, "SimpleChinese", "Zh", "简体中文", LocalizedConstant::FontNameZH, kCjkSize,
     kTightSpacing},
    {VTLanguageType::TraditionalChinese, "TraditionalChinese", "Zht", "繁体中文", LocalizedConstant::FontNameZHT,
     kCjkSize, kTightSpacing},
    {VTLanguageType::French, "French", "Fr", "法语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Italian, "Italian", "It", "意大利语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::German, "German", "De", "德语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Spanish, "Spanish", "Es", "西班牙语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Dutch, "Dutch", "Nl", "Nl", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Russian, "Russian", "Ru", "俄语", LocalizedConstant::DefaultFontName, 1, kTightSpacing},
    {VTLanguageType::Korean, "Korean", "Ko", "韩语", LocalizedConstant::FontNameKo, kCjkSize, kTightSpacing},
    {VTLanguageType::Japanese, "Japanese", "Ja", "日语", LocalizedConstant::FontNameJa, kCjkSize, kTightSpacing},
    {VTLanguageType::Hungarian, "Hungarian", "Hu", "Hu", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Portuguese, "Portuguese", "Pt", "葡萄牙语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Arabic, "Arabic", "Ar", "阿拉伯语", LocalizedConstant::FontNameAr, kCjkSize, 1},
    {VTLanguageType::Norwegian, "Norwegian", "No", "No", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Polish, "Polish", "Pl", "Pl", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Turkish, "Turkish", "Tr", "土耳其语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Ukrainian, "Ukrainian", "Uk", "乌克兰语", LocalizedConstant::FontNameUk, kCjkSize,
     kUkrainianSpacing},
    {VTLanguageType::Romanian, "Romanian", "Ro", "Ro", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Bulgarian, "Bulgarian", "Bg", "Bg", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Thai, "Thai", "Th", "泰语", LocalizedConstant::FontNameTh, kThaiSize, kTightSpacing},
    {VTLanguageType::Vietnamese, "Vietnamese", "Vi", "越南语", LocalizedConstant::FontNameVi, kCjkSize, kTightSpacing},
    {VTLanguageType::Indonesian, "Indonesian", "Id", "印度尼西亚语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Hindi, "Hindi", "Hi", "印地语", LocalizedConstant::DefaultFontName, 1, 1},
    {VTLanguageType::Filipino, "Filipino", "Fil", "菲律宾语", LocalizedConstant::DefaultFontName, 1, 1},
}};

// Narrower than the table: 18 of its 25 languages. LanguageOfCode in VTLocalizedNodes.cpp searches
// this list, so a code such as "Hu" is refused in template entries until its language is added
// here. The vector is filled during static initialization, and a manager copies it in its
// constructor, so a manager has to be constructed after that.
const std::vector<VTLanguageType> kDefaultSupportLanguages = {
    VTLanguageType::English,    VTLanguageType::Russian,       VTLanguageType::Portuguese,
    VTLanguageType::Spanish,    VTLanguageType::SimpleChinese, VTLanguageType::TraditionalChinese,
    VTLanguageType::German,     VTLanguageType::Italian,       VTLanguageType::French,
    VTLanguageType::Japanese,   VTLanguageType::Korean,        VTLanguageType::Vietnamese,
    VTLanguageType::Turkish,    VTLanguageType::Thai,          VTLanguageType::Ukrainian,
    VTLanguageType::Indonesian, VTLanguageType::Filipino,      VTLanguageType::Arabic,
};

struct LocaleCode {
    const char* code;
    VTLanguageType type;
};

// Several codes may lead to one language: "in" is the former code of Indonesian, "nb" and "nn" are
// the two written forms of Norwegian, and "tl" is Tagalog. English is left out because it is the
// fallback, and "zh" because LanguageFromLocale settles it before the search.
constexpr LocaleCode kLocaleCodes[] = {
    {"ar", VTLanguageType::Arabic},     {"bg", VTLanguageType::Bulgarian},  {"nl", VTLanguageType::Dutch},
    {"fr", VTLanguageType::French},     {"de", VTLanguageType::German},     {"hu", VTLanguageType::Hungarian},
    {"id", VTLanguageType::Indonesian}, {"in", VTLanguageType::Indonesian}, {"it", VTLanguageType::Italian},
    {"ja", VTLanguageType::Japanese},   {"ko", VTLanguageType::Korean},     {"no", VTLanguageType::Norwegian},
    {"nb", VTLanguageType::Norwegian},  {"nn", VTLanguageType::Norwegian},  {"pl", VTLanguageType::Polish},
    {"pt", VTLanguageType::Portuguese}, {"ro", VTLanguageType::Romanian},   {"ru", VTLanguageType::Russian},
    {"es", VTLanguageType::Spanish},    {"th", VTLanguageType::Thai},       {"tr", VTLanguageType::Turkish},
    {"uk", VTLanguageType::Ukrainian},  {"vi", VTLanguageType::Vietnamese}, {"hi", VTLanguageType::Hindi},
    {"fil", VTLanguageType::Filipino},  {"tl", VTLanguageType::Filipino},
};

// Korean is number 10 and so takes index 9. The rows must therefore stay in the order of the
// enumeration without gaps; a row inserted in the middle would shift the ones after it. The range
// test also turns away None and stray numbers from a cast.
const LanguageRow* Row(VTLanguageType language) {
    const int value = static_cast<int>(language);
    if (value < 1 || value > static_cast<int>(kLanguages.size())) {
        return nullptr;
    }
    return &kLanguages[static_cast<std::size_t>(value - 1)];
}

}  // namespace

// The spelling, capitals included, becomes part of asset addresses such as "<atlas>/Ko.png", so a
// changed code needs renamed assets.
std::string VTLanguage::GetCode(VTLanguageType language) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->code : "";
}

std::string VTLanguage::GetLanguageTag(VTLanguageType language) {
    // The Chinese codes "Zh" and "Zht" do not name a script in tag form, so both are spelled out.
    // For the others the lower-cased code serves: "Ko" gives "ko".
    switch (language) {
        case VTLanguageType::SimpleChinese:
            return "zh-Hans";
        case VTLanguageType::TraditionalChinese:
            return "zh-Hant";
        default:
            break;
    }
    std::string tag = GetCode(language);
    for (char& c : tag) {
        // std::tolower is undefined for negative values other than EOF, which a plain char can
        // hold, hence the cast to unsigned char first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return tag;
}

std::string VTLanguage::GetName(VTLanguageType language) {
    // None has no row, so without this test it would come out as "0", the way an unknown 99 comes
    // out as "99".
    if (language == VTLanguageType::None) {
        return "None";
    }
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->name : std::to_string(static_cast<int>(language));
}

std::string VTLanguage::GetNameCN(VTLanguageType language) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->nameCN : "";
}

const std::vector<VTLanguageType>& VTLanguage::DefaultSupportLanguages() {
    return kDefaultSupportLanguages;
}

// Gives the table's font name. The face handed to the text shaper is chosen separately in
// GetLocalizedFontFace, so changing a language's font can mean changing both.
std::string LocalizedConstant::GetLocalizedFont(VTLanguageType language) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? row->font : DefaultFontName;
}

LocalizedConstant::FontFace LocalizedConstant::GetLocalizedFontFace(VTLanguageType language) {
    // The CJK font assets share their design with the installed Noto CJK faces, which also give each region
    // its glyph forms; the Arabic asset is the installed Noto face. The game's rounded face has only Latin
    // letters and the CJK faces lack Ukrainian and Vietnamese ones, so those alphabets take the base face.
    switch (language) {
        case VTLanguageType::SimpleChinese:
            return {"Noto Sans CJK SC", true};
        case VTLanguageType::TraditionalChinese:
            return {"Noto Sans CJK TC", true};
        case VTLanguageType::Japanese:
            return {"Noto Sans CJK JP", true};
        case VTLanguageType::Korean:
            return {"Noto Sans CJK KR", true};
        case VTLanguageType::Thai:
            return {kFaceThai, false};
        case VTLanguageType::Arabic:
            return {"Noto Sans Arabic", true};
        case VTLanguageType::Russian:
        case VTLanguageType::Bulgarian:
        case VTLanguageType::Ukrainian:
        case VTLanguageType::Vietnamese:
            // An empty FontFace, left at its default members, stands for the base face.
            return {};
        default:
            return {kFaceDefault, false};
    }
}

int LocalizedConstant::GetLocalizedFontSize(VTLanguageType language, int fontSize) {
    const LanguageRow* row = Row(language);
    // A factor of exactly 1 returns the integer untouched, with no trip through float and ceil.
    if (row == nullptr || row->size == 1.0f) {
        return fontSize;
    }
    // The product in float: Thai 50 gives 60.000004 and so 61.
    const float product = static_cast<float>(fontSize) * row->size;
    // Rounds up, so a fraction never costs a whole size: Korean 42 gives about 39.9 and so 40.
    return static_cast<int>(std::ceil(product));
}

// Unlike the font size the result is not rounded: Ukrainian turns 10 into about 9.
float LocalizedConstant::GetLocalizedLineSpacing(VTLanguageType language, float lineSpacing) {
    const LanguageRow* row = Row(language);
    return row != nullptr ? lineSpacing * row->spacing : lineSpacing;
}

// Expects separate subtags in their usual case, "pt" and "BR" rather than "pt-BR", since the
// comparisons are exact.
VTLanguageType LanguageFromLocale(const std::string& language, const std::string& script, const std::string& region) {
    if (language == "zh") {
        // A script outranks the region: "Hans" with "HK" gives Simplified and "Hant" with "CN"
        // Traditional. The region counts only when no script is given, so a bare "TW" ends in
        // Traditional.
        if (script == "Hans" || (script.empty() && (region == "CN" || region == "SG"))) {
            return VTLanguageType::SimpleChinese;
        }
        return VTLanguageType::TraditionalChinese;
    }
    for (const LocaleCode& code : kLocaleCodes) {
        if (language == code.code) {
            return code.type;
        }
    }
    return VTLanguageType::English;
}

VTLanguageManager::VTLanguageManager() {
    // GameLangauge tests the system language against this list, so it must be filled before the
    // first request.
    SetDefaultSupportLanguages();
}

VTLanguageManager* VTLanguageManager::Instance() {
    return registeredManager;
}

void VTLanguageManager::SetInstance(VTLanguageManager* instance) {
    registeredManager = instance;
}

// Not a plain read: the first call may settle the manager's game language and set the text
// shaper's face.
VTLanguageType VTLanguageManager::CurrentGameLanguage() {
    return registeredManager != nullptr ? registeredManager->GameLangauge() : VTLanguageType::English;
}

VTLanguageType VTLanguageManager::CurrentSystemLanguage() {
    // Without a manager the platform is asked on each call, as there is nowhere to keep the
    // answer.
    return registeredManager != nullptr ? registeredManager->SystemLanguage() : GetSystemLanguage();
}

VTLanguageType VTLanguageManager::GetSystemLanguage() {
    if (!Platform::HasInstance()) {
        return VTLanguageType::English;
    }
    const SystemLocale locale = Platform::Instance().GetLanguage().System();
    return LanguageFromLocale(locale.language, locale.script, locale.region);
}

VTLanguageType VTLanguageManager::SystemLanguage() {
    // None means "not read yet". LanguageFromLocale never returns None, so one read is enough, and
    // a system language changed while the game runs is not picked up.
    if (_systemLanguage == VTLanguageType::None) {
        _systemLanguage = GetSystemLanguage();
    }
    return _systemLanguage;
}

VTLanguageType VTLanguageManager::GameLangauge() {
    // The choice is made once. Changing the offered languages afterwards does not revisit it, and
    // English is taken even when the list does not hold it.
    if (_gameLanguage == VTLanguageType::None) {
        const VTLanguageType system = SystemLanguage();
        _gameLanguage = IsSupportLanguage(system) ? system : VTLanguageType::English;
        ApplyTextFace();
    }
    return _gameLanguage;
}

void VTLanguageManager::SetGameLangauge(VTLanguageType language) {
    // Comes before any change, so a refused language leaves the current one, the face and the
    // cached texts as they were.
    if (!IsSupportLanguage(language)) {
        Diagnostics::Log(LogLevel::Warning,
                         "Warning: setGameLanguage failed! Unsupport language! Add to support list first!!!!");
        return;
    }
    // Setting the same language again keeps the string cache. Before any choice the field is None,
    // so an offered language goes through even when it equals the system's.
    if (language == _gameLanguage) {
        return;
    }
    _gameLanguage = language;
    // Reads _gameLanguage, so the assignment has to come first.
    ApplyTextFace();
    // The cached strings belong to the previous language and would otherwise still be handed out.
    VTLocalizedString::ClearCache();
}

void VTLanguageManager::ApplyTextFace() const {
    // Nothing is remembered for later: the shaper must exist before the language is settled or
    // changed for the face to reach it.
    if (!TextShaper::HasInstance()) {
        return;
    }
    const LocalizedConstant::FontFace face = LocalizedConstant::GetLocalizedFontFace(_gameLanguage);
    // The tag goes along with the family because Chinese, Japanese and Korean share code points
    // whose shapes differ by region.
    TextShaper::Instance().SetDefaultFace(
        {face.family, face.bold ? kBoldWeight : kRegularWeight, VTLanguage::GetLanguageTag(_gameLanguage)});
}

void VTLanguageManager::SetDefaultSupportLanguages() {
    _supportLanguages = kDefaultSupportLanguages;
}

// Keeps the list free of duplicates and of None, which the manager reserves for "no choice yet".
// SetSupportLanguages stores its list without these tests.
void VTLanguageManager::AddSupportLanguage(VTLanguageType language) {
    if (language != VTLanguageType::None && !IsSupportLanguage(language)) {
        _supportLanguages.push_back(language);
    }
}

bool VTLanguageManager::IsSupportLanguage(VTLanguageType language) const {
    return std::find(_supportLanguages.begin(), _supportLanguages.end(), language) != _supportLanguages.end();
}

}  // namespace lb
