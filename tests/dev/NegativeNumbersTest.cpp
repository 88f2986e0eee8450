/*
 * Feeds lines of a screen dump to NegativeNumbersIn and counts what comes back: one finding where
 * the shown text holds a number below zero, none where it does not. A final dump of several lines
 * pins the order and wording of the findings.
 */
#include <gtest/gtest.h>

#include "monkey/NegativeNumbers.h"

namespace lb::dev {
namespace {

TEST(NegativeNumbers, FindsCountsAndTimesBelowZeroInShownTextsOnly) {
    // Dates, level names such as 3-2 and a lone dash hold a minus that makes no number negative,
    // and off-screen coordinates are not shown text.
    struct Case {
        const char* line;
        bool negative;
    } cases[] = {
        {"text UICanvas/MainLayer/TopUI/CoinPanel/CountLabel 570 82 -5", true},
        {"text UICanvas/MergeRightUI/EnergyPanel/Label 900 80 -3|100", true},
        {"text UICanvas/GameAlert/CEBeginAlert1/Container/Progress/ProgressLabel 949 751 3|-1", true},
        {"text UICanvas/MainLayer/LeftUI/RaceChallengeButton/Time 90 400 00:-12", true},
        {"text UICanvas/GameAlert/Offer/Price 90 400 Only (\xE2\x88\x92"
         "2) left",
         true},
        {"text UICanvas/MainLayer/TopUI/CoinPanel/CountLabel 570 82 1,250", false},
        {"text UICanvas/GameAlert/CEBeginAlert1/Container/Progress/ProgressLabel 949 751 0|40", false},
        {"text UICanvas/GameAlert/Info 960 600 Ends 2027-01-20, level 3-2", false},
        {"text UICanvas/MergeLeftUI/ItemPanel/Sell 700 900 +32", false},
        {"text UICanvas/GameAlert/Help 960 600 Tap - then swipe", false},
        {"text UICanvas/Offscreen/Label -40 -20 12", false},  // placed off the screen, showing a plain count
        {"control UICanvas/MainLayer/TopUI/CoinPanel -5 82", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NegativeNumbersIn(c.line).size(), c.negative ? 1u : 0u) << c.line;
    }
    // Findings keep the dump's order and drop the coordinates; the scene line and the plain 7 add
    // nothing.
    const auto found = NegativeNumbersIn(
        "scene RoomScene\ntext A/LifeLabel 74 74 -1\ntext B/CountLabel 570 82 7\ntext C/Time 1 2 -00:05\n");
    EXPECT_EQ(found, (std::vector<std::string>{"A/LifeLabel: -1", "C/Time: -00:05"}));
}

}  // namespace
}  // namespace lb::dev
