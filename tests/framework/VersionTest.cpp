/*
 * Checks how a version of four number codes is read from text, compared, and saved and loaded as
 * JSON.
 */
#include <gtest/gtest.h>

#include "data/app/VTVersion.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTCodedValue.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {
namespace {

TEST(VTVersionTest, TextReadsPieceByPiece) {
    struct Case {
        const char* text;
        VTVersion expected;
    };
    // Codes that are absent or not numbers read as 0, blanks around a number are ignored, and a
    // fifth piece is dropped.
    const Case cases[] = {
        {"1.18", {1, 18, 0, 0}}, {"1.2.3.4.5", {1, 2, 3, 4}}, {"2.x.1", {2, 0, 1, 0}},
        {"", {0, 0, 0, 0}},      {"1.30.0", {1, 30, 0, 0}},   {" 3 .4", {3, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VTVersion(c.text).IsEqual(c.expected)) << c.text << " read as " << VTVersion(c.text).ToString();
    }
    VTVersion kept(5, 5, 5, 5);
    // SetVersion replaces just the codes its text contains, so the last two keep their 5.
    kept.SetVersion("1.2");
    EXPECT_TRUE(kept.IsEqual(VTVersion(1, 2, 5, 5)));
}

TEST(VTVersionTest, CodesCompareAsNumbers) {
    const VTVersion v("1.18");
    EXPECT_TRUE(v.IsSmallerThan("1.19"));
    EXPECT_TRUE(v.IsHigherThan("1.5"));
    EXPECT_TRUE(VTVersion("1.10").IsHigherThan("1.9"));
    EXPECT_FALSE(v.IsHigherThan("1.18.0.0"));
    EXPECT_FALSE(v.IsSmallerThan("1.18.0.0"));
    EXPECT_TRUE(VTVersion("1.31.0").IsHigherThan("1.30.0"));
    EXPECT_TRUE(VTVersion("1.31.1").IsHigherThan("1.31.0"));

    const VTVersion* none = nullptr;
    EXPECT_TRUE(v.IsHigherThan(none));
    EXPECT_FALSE(v.IsSmallerThan(none));
    EXPECT_FALSE(v.IsEqual(none));
    EXPECT_FALSE(VTVersion().IsHigherThan(none));
    EXPECT_FALSE(VTVersion().IsSmallerThan(none));
}

TEST(VTVersionTest, SavedFormWritesOnlyCodesAboveZero) {
    VTEncoder coder;
    VTVersion(1, 30, 0, 0).EncodeWithCoder(coder);
    EXPECT_EQ(WriteCodedJson(coder.EncodeDic()), R"({"1":1,"2":30})");

    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(R"({"2":31,"4":"7"})", root));
    // The nines show that loading replaces every code: keys 1 and 3 are absent and become 0, and
    // the string "7" is read as a number.
    VTVersion read(9, 9, 9, 9);
    read.InitWithCoder(VTDecoder(root.get()));
    EXPECT_TRUE(read.IsEqual(VTVersion(0, 31, 0, 7)));

    ASSERT_TRUE(JsonData::Parse("{}", root));
    read.InitWithCoder(VTDecoder(root.get()));
    EXPECT_TRUE(read.IsEqual(VTVersion()));
}

}  // namespace
}  // namespace lb
