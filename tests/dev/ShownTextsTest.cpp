// The gallery's list of strings no picture shows, on label texts alone.

#include <gtest/gtest.h>

#include <algorithm>

#include "gallery/ShownTexts.h"

namespace lb::dev {
namespace {

TEST(ShownTexts, NormalisesMarkupMarksAndBreaks) {
    EXPECT_EQ(NormalisedText("Give up and lose your #ribbons#!"), "Give up and lose your ribbons!");
    EXPECT_EQ(NormalisedText("Give up and lose your <color=#0ac400ff>ribbons</color>!"),
              "Give up and lose your ribbons!");
    EXPECT_EQ(NormalisedText("  Two\\nlines \n\n here "), "Two lines here");
}

// Each label shown against one file's strings: which of them it shows.
TEST(ShownTexts, MatchesWholeLabelsAndLongStringsInsideJoinedOnes) {
    struct Case {
        const char* label;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"Play", {"play"}},
        {"Play on", {}},  // a short string is another label's part, not itself
        {"Level 30", {"level"}},
        {"Level", {}},  // its number missing
        {"3 days left", {"days"}},
        {"You have 3 days left to finish!", {"left"}},  // a long string inside a joined label, a short one not
        {"Finish the race in 3 days and win", {"race"}},
        {"3 days: Finish the race in", {}},  // the parts out of order
        {"Give up now and lose your <color=#0ac400ff>ribbons</color>!", {"ribbons"}},
        {"12", {}},  // a string of placeholders alone shows nowhere
    };
    for (const Case& c : cases) {
        ShownTexts texts({{"GameText", "play", "Play"},
                          {"GameText", "level", "Level {0}"},
                          {"GameText", "days", "{0} days left"},
                          {"GameText", "left", "left to finish!"},
                          {"GameText", "race", "Finish the race in {0} days"},
                          {"GameText", "ribbons", "Give up now and lose your #ribbons#!"},
                          {"GameText", "count", "{0}"}});
        texts.Look(c.label);
        std::vector<std::string> shown;
        const std::vector<ShownTexts::Entry> unseen = texts.Unseen();
        for (const char* key : {"play", "level", "days", "left", "race", "ribbons", "count"}) {
            if (std::none_of(unseen.begin(), unseen.end(),
                             [key](const ShownTexts::Entry& e) { return e.key == key; })) {
                shown.emplace_back(key);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.label;
    }
}

}  // namespace
}  // namespace lb::dev
