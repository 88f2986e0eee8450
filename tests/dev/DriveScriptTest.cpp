/*
 * Feeds single script lines to ParseDriveLine and date texts to ParseIsoDate, and checks the value
 * or the refusal that comes back. A script line has three outcomes here: a command, no command
 * with the error left empty (blank or comment), or no command with an error message (malformed).
 */
#include <gtest/gtest.h>

#include "drive/DriveScript.h"

namespace lb::dev {
namespace {

TEST(DriveScript, ReadsEveryCommand) {
    // The operands help choose the verb: one word after tap gives TapName, two numbers give TapAt.
    // Outer blanks are dropped, but those inside a text stay.
    struct Case {
        const char* line;
        DriveVerb verb;
        std::vector<double> numbers;
        const char* text;
    } cases[] = {
        {"wait 1.5", DriveVerb::Wait, {1.5}, ""},
        {"  tap PlayButton ", DriveVerb::TapName, {}, "PlayButton"},
        {"tap 960 540", DriveVerb::TapAt, {960, 540}, ""},
        {"drag 1 2 3 4", DriveVerb::Drag, {1, 2, 3, 4}, ""},
        {"type Hello there", DriveVerb::Type, {}, "Hello there"},
        {"back", DriveVerb::Back, {}, ""},
        {"tree", DriveVerb::Tree, {}, ""},
        {"shot out/a b.png", DriveVerb::Shot, {}, "out/a b.png"},
        {"clock +3600", DriveVerb::Clock, {3600}, ""},
        {"restart", DriveVerb::Restart, {}, ""},
        {"kill", DriveVerb::Kill, {}, ""},
        {"level 101", DriveVerb::Level, {101}, ""},
        {"level 6 RowCol Bomb", DriveVerb::Level, {6}, "RowCol Bomb"},
        {"autoplay", DriveVerb::Autoplay, {}, ""},
        {"language Zht", DriveVerb::Language, {}, "Zht"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto command = ParseDriveLine(c.line, 7, &error);
        ASSERT_TRUE(command) << c.line << ": " << error;
        EXPECT_EQ(command->verb, c.verb) << c.line;
        EXPECT_EQ(command->numbers, c.numbers) << c.line;
        EXPECT_EQ(command->text, c.text) << c.line;
        EXPECT_EQ(command->line, 7);
    }
}

TEST(DriveScript, SkipsCommentsAndRefusesBadLines) {
    std::string error;
    EXPECT_FALSE(ParseDriveLine("   ", 1, &error));
    EXPECT_FALSE(ParseDriveLine("# a note", 1, &error));
    // Both calls share one string, so a single look shows that neither wrote to it.
    EXPECT_TRUE(error.empty());
    for (const char* bad :
         {"wait",     "wait -1",  "wait soon", "tap",       "tap a b c", "tap 1 2 3",     "drag 1 2 3",
          "clock 60", "clock +",  "level 0",   "level 2.5", "back now",  "restart 1",     "kill now",
          "fly 3",    "wait nan", "shot",      "type",      "language",  "language Fr De"}) {
        // Without this, the message of the previous bad line would satisfy the check below.
        error.clear();
        EXPECT_FALSE(ParseDriveLine(bad, 3, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(DriveScript, ReadsDates) {
    // One day after the epoch is 24 * 3600 = 86400. The next two dates differ only in the final Z,
    // so a time without it is read as UTC too.
    EXPECT_EQ(ParseIsoDate("1970-01-02"), 86400.0);
    EXPECT_EQ(ParseIsoDate("2023-11-14T22:13:20Z"), 1700000000.0);
    EXPECT_EQ(ParseIsoDate("2023-11-14T22:13:20"), 1700000000.0);
    for (const char* bad : {"", "2023", "2023-13-01", "2023-11-14T25:00:00Z", "2023-11-14 22:13:20", "2023-11-14Tx"}) {
        EXPECT_FALSE(ParseIsoDate(bad)) << bad;
    }
}

}  // namespace
}  // namespace lb::dev
