/*
 * Fixes the exact results of the text, formatting, collection and screenshot helpers, mostly at
 * their edges: rounding ties, overflow, malformed input and multi-byte characters. Most checks are
 * plain calls on static helpers with literal inputs, and the parsers report failure by returning
 * the caller's default. Two tests depend on shared state: the shuffle test seeds the random
 * source, and the screenshot test installs a platform and a global frame source that it has to
 * remove again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "framework/collections/VTArray.h"
#include "framework/random/ExtensionsClass.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/StringUtil.h"
#include "framework/text/VTString.h"
#include "platform/FileSystem.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

TEST(VTStringTest, IntegersAcceptEveryNumberStyleAndFallBackOnAnythingElse) {
    struct Case {
        const char* text;
        int expected;
    };
    // Parentheses and a trailing minus both mean negative, and an exponent is fine if the result
    // is whole. A fraction is refused, not rounded: 12.0 gives 12 but 12.5 gives the default. The
    // literal with the currency sign is split because a hex escape swallows every hex digit after
    // it, so the 5 would otherwise join \xA4.
    const Case cases[] = {
        {"12", 12},
        {"12.0", 12},
        {"12.5", -1},
        {" (7) ", -7},
        {"7-", -7},
        {"+3", 3},
        {"1,234", 1234},
        {",1", -1},
        {"1e3", 1000},
        {"1.5e1", 15},
        {"\xC2\xA4"
         "5",
         5},
        {"", -1},
        {"abc", -1},
        {"2147483647", 2147483647},
        {"2147483648", -1},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"(-1)", -1},
        {"1e", -1},
        {"0.000", 0},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VTString::IntValue(c.text, -1), c.expected) << c.text;
    }
    EXPECT_EQ(VTString::Int64Value("9223372036854775807", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(VTString::Int64Value("-9223372036854775808", 0), std::numeric_limits<std::int64_t>::min());
    // One above the largest value gives the default; it is neither clamped nor wrapped.
    EXPECT_EQ(VTString::Int64Value("9223372036854775808", 5), 5);
    EXPECT_EQ(VTString::Int64Value("1e300", 5), 5);
}

TEST(VTStringTest, FloatsParseLikeNumbersAndOverflowGivesTheDefault) {
    EXPECT_FLOAT_EQ(VTString::FloatValue("1.5", 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(VTString::FloatValue(" -2.5E-1 ", 0.0f), -0.25f);
    EXPECT_FLOAT_EQ(VTString::FloatValue("(1,000.5)", 0.0f), -1000.5f);
    // 1e39 is above the largest float, about 3.4e38, but well within a double, so only the float
    // version falls back.
    EXPECT_FLOAT_EQ(VTString::FloatValue("1e39", 9.0f), 9.0f);
    EXPECT_DOUBLE_EQ(VTString::DoubleValue("1e39", 9.0), 1e39);
    EXPECT_DOUBLE_EQ(VTString::DoubleValue("1e400", 9.0), 9.0);
    EXPECT_DOUBLE_EQ(VTString::DoubleValue(".5", 9.0), 0.5);
    EXPECT_DOUBLE_EQ(VTString::DoubleValue("x1", 9.0), 9.0);
    // NaN is unequal even to itself, so only isnan can check it. Infinity written by name is a
    // value, whereas a number that overflows gives the default.
    EXPECT_TRUE(std::isnan(VTString::DoubleValue("NaN", 0.0)));
    EXPECT_EQ(VTString::DoubleValue("-Infinity", 0.0), -std::numeric_limits<double>::infinity());
}

TEST(VTStringTest, BoolsAndTextOfNumbers) {
    EXPECT_TRUE(VTString::BoolValue("TRUE"));
    EXPECT_TRUE(VTString::BoolValue("1"));
    EXPECT_FALSE(VTString::BoolValue("yes"));
    EXPECT_FALSE(VTString::BoolValue(""));
    // Bools are not trimmed, although the integer and float parsers accept surrounding spaces.
    EXPECT_FALSE(VTString::BoolValue(" 1"));

    EXPECT_EQ(VTString::ToString(3.0), "3");
    EXPECT_EQ(VTString::ToString(0.1f), "0.1");
    EXPECT_EQ(VTString::ToString(1e15), "1E+15");
    EXPECT_EQ(VTString::ToString(1.5e-5), "1.5E-05");
    // Floats are shown with at most 7 significant digits, hence the rounded last 8.
    EXPECT_EQ(VTString::ToString(123456789.0f), "1.234568E+08");
    // The sum is really 0.30000000000000004; rounding to 15 significant digits hides the tail.
    EXPECT_EQ(VTString::ToString(0.1 + 0.2), "0.3");
    EXPECT_EQ(VTString::ToString(std::int64_t{-42}), "-42");
    EXPECT_EQ(VTString::ToString(false), "false");
}

TEST(CommonUtilTest, TimesAndAmountsForDisplay) {
    // With true the hours are left out while they are zero: 3599 is 59 * 60 + 59. One second more
    // brings them back.
    EXPECT_EQ(CommonUtil::TimeFormatting(3599, true), "59:59");
    EXPECT_EQ(CommonUtil::TimeFormatting(3600, true), "01:00:00");
    EXPECT_EQ(CommonUtil::TimeFormatting(59, false), "00:00:59");
    // Hours do not roll over into days: 360000 / 3600 is 100, and the field simply grows to three
    // digits.
    EXPECT_EQ(CommonUtil::TimeFormatting(360000, false), "100:00:00");

    // 90061 = 86400 + 3600 + 60 + 1, one of each unit.
    const auto parts = CommonUtil::TimerNormalize(90061);
    EXPECT_EQ(parts.days, 1);
    EXPECT_EQ(parts.hours, 1);
    EXPECT_EQ(parts.minutes, 1);
    EXPECT_EQ(parts.seconds, 1);

    EXPECT_EQ(CommonUtil::NumberFormatting(1234567), "1 234 567");
    EXPECT_EQ(CommonUtil::NumberFormatting(-1234), "-1 234");
    EXPECT_EQ(CommonUtil::NumberFormatting(999), "999");
    // The smallest value has no positive counterpart in 64 bits, so plain negation before grouping
    // the digits would overflow.
    EXPECT_EQ(CommonUtil::NumberFormatting(std::numeric_limits<std::int64_t>::min()), "-9 223 372 036 854 775 808");
}

TEST(CommonUtilTest, VectorsAndRectanglesFromConfigurationTexts) {
    EXPECT_EQ(CommonUtil::Vector2FromString("1.5,2"), glm::vec2(1.5f, 2.0f));
    EXPECT_EQ(CommonUtil::Vector2FromString("{1.5,2}"), glm::vec2(1.5f, 2.0f));
    // A wrong number of parts discards the whole vector, while a single unreadable part only turns
    // that component into 0, as the next check shows.
    EXPECT_EQ(CommonUtil::Vector2FromString("1,2,3"), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(CommonUtil::Vector2FromString("a,2"), glm::vec2(0.0f, 2.0f));
    EXPECT_EQ(CommonUtil::Vector2FromString(""), glm::vec2(0.0f, 0.0f));

    EXPECT_EQ(CommonUtil::RectFromString("{1,2,3,4}"), (CommonUtil::Rect{1, 2, 3, 4}));
    // A rectangle needs its braces; a vector is read with or without them.
    EXPECT_EQ(CommonUtil::RectFromString("1,2,3,4"), CommonUtil::Rect{});
    EXPECT_EQ(CommonUtil::RectFromString("{1,2,3}"), CommonUtil::Rect{});
}

TEST(CommonUtilTest, HighlightWrapsEveryOddPart) {
    std::string single = "one #mark";
    CommonUtil::TextStringHighLight(single, "#ff0");
    EXPECT_EQ(single, "one #mark");

    // Splitting at the marks gives parts 0 to 3, and parts 1 and 3 are wrapped, the last one
    // without a closing mark. A text with just one mark, as above, stays as it is.
    std::string three = "a#b#c#d";
    CommonUtil::TextStringHighLight(three, "red");
    EXPECT_EQ(three, "a<color=red>b</color>c<color=red>d</color>");
}

TEST(CommonUtilTest, PlainLengthCountsLettersOutsideTags) {
    EXPECT_EQ(CommonUtil::PlainLength("Swap"), 4);
    // Both tags count as nothing, leaving "red ok" with its space: 6.
    EXPECT_EQ(CommonUtil::PlainLength("<color=#ff0000>red</color> ok"), 6);
    EXPECT_EQ(CommonUtil::PlainLength("\xE4\xBA\xA4\xE6\x8D\xA2"), 2) << "two letters of three bytes each";
    EXPECT_EQ(CommonUtil::PlainLength("a < b"), 5) << "an unclosed bracket is text";
}

TEST(CommonUtilTest, EmojiFilterKeepsWhatFontsShow) {
    // Latin, Cyrillic, Turkish and CJK stay; an emoji above U+FFFF, a dingbat, a private-use
    // character, an unassigned code point and a stray byte go.
    std::string text = "Ab\xD0\x96\xC4\xB1\xE4\xB8\xAD\xF0\x9F\x98\x80\xE2\x9C\x82\xEE\x80\x80\xCD\xB8!\xFF";
    // The '!' sits between two dropped items, so its survival shows that filtering carries on
    // after a removal. The byte 0xFF cannot occur in valid UTF-8.
    CommonUtil::FilterEmoji(text);
    EXPECT_EQ(text, "Ab\xD0\x96\xC4\xB1\xE4\xB8\xAD!");
}

TEST(StringUtilTest, EscapesAndByteSizes) {
    EXPECT_EQ(StringUtil::StringToUnicode("A\xC3\xA9"), "\\u0041\\u00E9");
    // A character above U+FFFF takes two UTF-16 units, and each is written as the replacement
    // character, so the original cannot be restored from the escape.
    EXPECT_EQ(StringUtil::StringToUnicode("\xF0\x9F\x98\x80"), "\\uFFFD\\uFFFD");
    EXPECT_EQ(StringUtil::UnicodeToString("\\u0041\\u00E9"), "A\xC3\xA9");
    EXPECT_EQ(StringUtil::UnicodeToString("\\u00zz"), "");

    EXPECT_EQ(StringUtil::BytesToString(512), "512B");
    // 1536 / 1024 is 1.5 and 2560 / 1024 is 2.5, yet both print 2: ties go to the even number.
    // Gigabytes keep a decimal, as the last check shows.
    EXPECT_EQ(StringUtil::BytesToString(1536), "2KB");
    EXPECT_EQ(StringUtil::BytesToString(2560), "2KB");
    EXPECT_EQ(StringUtil::BytesToString(1048576), "1MB");
    EXPECT_EQ(StringUtil::BytesToString(1.5 * 1073741824.0), "1.5GB");
}

TEST(ExtensionsClassTest, ShuffleKeepsElementsAndPicksGiveDefaultsWhenEmpty) {
    test::ScopedRandom random(7);
    std::vector<int> empty;
    ExtensionsClass::Shuffle(empty);
    std::vector<int> one = {4};
    ExtensionsClass::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});

    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    ExtensionsClass::Shuffle(list);
    // Comparing a sorted copy proves that nothing was lost or doubled without tying the test to
    // one particular order.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_EQ(ExtensionsClass::GetRandomItem(empty), 0);
    EXPECT_EQ(ExtensionsClass::GetFrontItem(list), list.front());
    EXPECT_EQ(ExtensionsClass::GetBackItem(list), list.back());
    const std::map<int, std::string> map = {{1, "a"}, {2, "b"}};
    const std::string picked = ExtensionsClass::GetRandomValue(map);
    EXPECT_TRUE(picked == "a" || picked == "b");
}

TEST(VTArrayTest, GettersConvertOrFallBack) {
    VTDictionary dictionary;
    dictionary.Set(2.5, "half");
    dictionary.Set(3.5, "half2");
    dictionary.Set(std::int64_t{1} << 40, "big");
    dictionary.Set(std::string("12"), "text");
    dictionary.Set(true, "flag");
    dictionary.Set(VTValue{}, "text");  // ignored: keeps "12"

    EXPECT_EQ(dictionary.TryToGetIntValue("half"), 2);
    // Halves round to the even neighbour: 2.5 became 2 above, and 3.5 becomes 4 here.
    EXPECT_EQ(dictionary.TryToGetIntValue("half2"), 4);
    // 2^40 does not fit an int, so the default comes back; cutting it to 32 bits would have given
    // a plausible 0.
    EXPECT_EQ(dictionary.TryToGetIntValue("big", -1), -1);
    EXPECT_EQ(dictionary.TryToGetInt64Value("big"), std::int64_t{1} << 40);
    EXPECT_EQ(dictionary.TryToGetIntValue("text"), 12);
    // A bool is not turned into a number, nor into text further down; both getters return the
    // default.
    EXPECT_EQ(dictionary.TryToGetIntValue("flag", 9), 9);
    EXPECT_TRUE(dictionary.TryToGetBoolValue("big"));
    EXPECT_EQ(dictionary.TryToGetStringValue("half"), "2.5");
    EXPECT_EQ(dictionary.TryToGetStringValue("flag", "none"), "none");
    EXPECT_EQ(dictionary.TryToGetArrayValue("text"), nullptr);
    EXPECT_EQ(dictionary.TryToGetFloatValue("missing", 1.5f), 1.5f);

    auto nested = std::make_shared<VTArray>();
    nested->Add(1);
    nested->Add(std::string("x"));
    nested->Add(1);
    nested->Add(VTValue{});
    dictionary.Set(nested, "list");
    EXPECT_EQ(dictionary.TryToGetArrayValue("list"), nested);
    // Four values were added but the empty one was ignored.
    EXPECT_EQ(nested->Count(), 3);
    // The value 1 sits at indexes 0 and 2, and the search reports the last.
    EXPECT_EQ(nested->GetIndex(1), 2);
    EXPECT_EQ(nested->GetIndex(std::int64_t{1}), -1);  // a long is not the same value as an int
    EXPECT_EQ(nested->TryToGetIntValue(9, 5), 5);
    nested->Remove(1);
    EXPECT_EQ(nested->TryToGetStringValue(0), "x");
    nested->RemoveAtIndex(-1);
    // Two elements remain at this point, because Remove took only the first 1 and index -1 was
    // ignored; doubling them gives 4. Walking the live list while appending to it would never
    // reach an end.
    nested->Add(nested.get());  // appending itself doubles it
    EXPECT_EQ(nested->Count(), 4);
}

TEST(CommonUtilTest, AScreenshotIsTheLastFrameAsPngOrJpeg) {
    test::ScopedPlatform platform;
    FileSystem& files = Platform::Instance().Files();
    EXPECT_FALSE(CommonUtil::CaptureScreenshot("/save/shot.png", false));  // no frame to read
    CommonUtil::SetFrameSource([] {
        // Two by two pixels of four bytes each make the 16 bytes.
        return std::optional<FramePixels>(FramePixels{2, 2, std::vector<std::uint8_t>(16, 200)});
    });
    EXPECT_FALSE(CommonUtil::CaptureScreenshot("", false));
    EXPECT_TRUE(CommonUtil::CaptureScreenshot("/save/shot.png", false));
    EXPECT_TRUE(CommonUtil::CaptureScreenshot("/save/shot.jpg", true));
    const auto png = files.Read("/save/shot.png");
    const auto jpg = files.Read("/save/shot.jpg");
    // The source is global and would carry over into later tests. It is cleared before the ASSERT,
    // since a failing ASSERT leaves the test at once.
    CommonUtil::SetFrameSource(nullptr);
    ASSERT_TRUE(png && jpg);
    // A PNG file begins with a non-letter byte, so its name is read from offset 1.
    EXPECT_EQ(png->substr(1, 3), "PNG");
    // A JPEG begins with FF D8. The casts matter where char is signed, as 0xFF would otherwise
    // compare as -1.
    EXPECT_EQ(static_cast<unsigned char>((*jpg)[0]), 0xFFu);
    EXPECT_EQ(static_cast<unsigned char>((*jpg)[1]), 0xD8u);
}

}  // namespace
}  // namespace lb
