#pragma once
// The text files by tag, and the font and size factors that localized texts use per language.

#include <span>
#include <string>

#include "framework/localization/VTLanguage.h"

namespace lb {

// Which text file a key lives in; stored by number in templates.
enum class LocalizedFileTag : int {
    None = 0,
    Common = 1,
    Game = 2,
    Booster = 3,
    Building = 4,
    Room = 5,
    Task = 6,
    VTDate = 7,
    Plot = 8,
    Guide = 9,
    Role = 10,
    Language = 11,
    Merge = 12,
    MergeGuide = 13,
};

class LocalizedConstant {
  public:
    static constexpr const char* CommonLocalizedFileName = "CommonText/CommonText.xml";
    static constexpr const char* GameLocalizedFileName = "GameText/GameText.xml";
    static constexpr const char* BoosterLocalizedFileName = "BoosterText/BoosterText.xml";
    static constexpr const char* BuildingTextFile = "BuildingText/BuildingText.xml";
    static constexpr const char* RoomTextFile = "RoomText/RoomText.xml";
    static constexpr const char* TaskTextFile = "TaskText/TaskText.xml";
    static constexpr const char* VTDateLocalizedFileName = "VTDateText/VTDateText.xml";
    static constexpr const char* PlotTextFile = "PlotText/PlotText.xml";
    static constexpr const char* GuideTextFile = "GuideText/GuideText.xml";
    static constexpr const char* RoleTextFile = "RoleText/RoleText.xml";
    static constexpr const char* VTLanguageLocalizedFileName = "VTLanguageText/VTLanguageText.xml";
    static constexpr const char* MergeTextFile = "MergeText/MergeText.xml";
    static constexpr const char* MergeGuideText = "MergeGuideText/MergeGuideText.xml";

    static constexpr const char* DefaultFontName = "Fonts/PoetsenOne-Regular.ttf";
    static constexpr const char* FontNameZH = "Fonts/SourceHanSansCN-Bold.otf";
    static constexpr const char* FontNameZHT = "Fonts/GenJyuuGothic-Bold.ttf";
    static constexpr const char* FontNameKo = "Fonts/SourceHanSansKR-Bold.otf";
    static constexpr const char* FontNameJa = FontNameZHT;
    static constexpr const char* FontNameTh = "Fonts/Itim-Regular.otf";
    static constexpr const char* FontNameVi = FontNameZHT;
    static constexpr const char* FontNameUk = FontNameZHT;
    static constexpr const char* FontNameAr = "Fonts/NotoSansArabicUI-Bold.ttf";

    // The unlocalized file name of a tag; empty for None and unknown tags.
    static std::string GetLocalizedFile(LocalizedFileTag tag);
    // Every tag with a file, in order.
    static std::span<const LocalizedFileTag> AllFileTags();

    static std::string GetLocalizedFont(VTLanguageType language);
    // The face that a language's font asset stands for: a font family (shipped or installed), bold or not,
    // or none (empty family) for the base face, which covers the Latin, Cyrillic and Vietnamese alphabets.
    struct FontFace {
        const char* family = "";
        bool bold = false;
    };
    static FontFace GetLocalizedFontFace(VTLanguageType language);
    // The size times the language's factor in 32-bit floating point, rounded up.
    static int GetLocalizedFontSize(VTLanguageType language, int fontSize);
    static float GetLocalizedLineSpacing(VTLanguageType language, float lineSpacing);
};

}  // namespace lb
