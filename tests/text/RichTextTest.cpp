/*
 * Checks how ParseRichText parts a marked-up string into plain text, style spans and pictures, and
 * how ParseColor reads colours. StripTags serves to show which tags are recognised, since a
 * rejected one comes back unchanged.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/TextShaper.h"

namespace lb {
namespace {

TEST(RichText, SplitsTagsFromTextWithNestedSpans) {
    RichText rich = ParseRichText("Get <color=#ff0000>10 <size=50><b>coins</b></size></color>!");
    EXPECT_EQ(rich.plain, "Get 10 coins!");
    ASSERT_EQ(rich.spans.size(), 2u);
    // Spans index the plain text, not the source: "10 " is 4 to 7 and "coins" 7 to 12. Unstyled
    // text gets no span, and the size and bold tags share one because no text stands between them.
    EXPECT_EQ(rich.plain.substr(rich.spans[0].begin, rich.spans[0].end - rich.spans[0].begin), "10 ");
    EXPECT_TRUE(rich.spans[0].hasColor);
    EXPECT_EQ(rich.spans[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rich.plain.substr(rich.spans[1].begin, rich.spans[1].end - rich.spans[1].begin), "coins");
    EXPECT_TRUE(rich.spans[1].bold);
    EXPECT_EQ(rich.spans[1].size, 50.0f);
    // The inner span keeps the colour of the tag around it.
    EXPECT_TRUE(rich.spans[1].hasColor);
}

TEST(RichText, UnknownOrBrokenTagsStayText) {
    for (const char* text :
         {"a <i>b</i>", "<color=nope>x", "1 < 2 > 0", "<size=-3>x", "x</b>", "<b", "<color=#12345>"}) {
        EXPECT_EQ(StripTags(text), text) << text;
    }
    EXPECT_EQ(StripTags("<b>x"), "x");  // an unclosed tag styles to the end
}

TEST(RichText, APictureTagStandsInTheLineAsOneCharacter) {
    RichText rich = ParseRichText("<sprite=Kit-Icon-Coin> 900");
    EXPECT_EQ(rich.plain, std::string(kObjectReplacement) + " 900");
    ASSERT_EQ(rich.sprites.size(), 1u);
    EXPECT_EQ(rich.sprites[0].at, 0u);
    EXPECT_EQ(rich.sprites[0].name, "Kit-Icon-Coin");
    // A name that is not plain, or none, stays text.
    for (const char* text : {"<sprite=>", "<sprite=a b>", "<sprite=../x>", "<sprite=x\"y>"}) {
        EXPECT_EQ(StripTags(text), text) << text;
    }
}

TEST(RichText, ColorForms) {
    glm::vec4 c;
    ASSERT_TRUE(ParseColor("#fff", c));
    EXPECT_EQ(c, glm::vec4(1.0f));
    ASSERT_TRUE(ParseColor("#00000080", c));
    // Eight digits carry alpha last: 0x80 is 128 of 255.
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
    // Quotes around the value are accepted.
    ASSERT_TRUE(ParseColor("\"#7A4A22\"", c));
    EXPECT_NEAR(c.r, 0x7a / 255.0f, 1e-6);
    ASSERT_TRUE(ParseColor("yellow", c));
    EXPECT_EQ(c, glm::vec4(1, 1, 0, 1));
    EXPECT_FALSE(ParseColor("#12", c));
    EXPECT_FALSE(ParseColor("#ggg", c));
}

}  // namespace
}  // namespace lb
