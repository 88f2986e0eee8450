// The gallery's check for English words on a screen of another language, on texts alone.

#include <gtest/gtest.h>

#include "gallery/EnglishCheck.h"

namespace lb::dev {
namespace {

TEST(EnglishCheck, WordsLeaveOutMarkupPlaceholdersAndOtherScripts) {
    EXPECT_EQ(LatinWords("<color=#FFFD45>Tap</color> {0} coins!"), (std::vector<std::string>{"Tap", "coins"}));
    EXPECT_EQ(LatinWords("Niveau {12} · Éléphant x3"), (std::vector<std::string>{"Niveau", "Éléphant"}));
    EXPECT_EQ(LatinWords("Уровень 5 LoftBook"), (std::vector<std::string>{"LoftBook"}));
    EXPECT_EQ(LatinWords("Tiếng Việt"), (std::vector<std::string>{"Tiếng", "Việt"}));
    // Arabic carries its colour markup turned round.
    EXPECT_EQ(LatinWords(">color=#0ac400ff<120>/color< VIP"), (std::vector<std::string>{"VIP"}));
}

// A word of Latin letters passes when the language's own texts use it or it is one of the game's own names; in a
// language of another script every other such word is English, in one of Latin letters a word of the English texts.
TEST(EnglishCheck, FindsEnglishWordsTheLanguageNeverUses) {
    const std::vector<std::string> english = {"Level {0}", "100 coins", "Buy now"};
    const std::vector<std::string> names = {"LoftBook"};
    const EnglishCheck russian(VTLanguageType::Russian, {"Уровень {0}", "Монеты VIP"}, english, names);
    const EnglishCheck french(VTLanguageType::French, {"Niveau {0}", "Bonus du jour"}, english, names);
    const EnglishCheck none(VTLanguageType::English, {}, english, names);
    struct Case {
        const EnglishCheck* check;
        const char* text;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {&russian, "100 coins", {"coins"}},
        {&russian, "Уровень 5", {}},
        {&russian, "Welcome to LoftBook", {"Welcome", "to"}},  // not of the English texts, yet English
        {&russian, "VIP", {}},                                 // the translation's own word
        {&french, "100 coins", {"coins"}},
        {&french, "Bonus du jour", {}},
        {&french, "Welcome", {}},  // in Latin letters only words of the English texts count
        {&french, "LOFTBOOK Buy", {"Buy"}},
        {&none, "100 coins", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check->EnglishWordsOf(c.text), c.found) << c.text;
    }
}

}  // namespace
}  // namespace lb::dev
