/*
 * Checks how JSON text becomes a tree of nodes, how typed reads treat each kind of node, and how
 * numbers are turned into text. Documents enter through JsonData::Parse, mostly by way of
 * ParseOrFail, and the Json::TryToGet readers then take a value by member name or array index,
 * with a default for a missing or unusable one. Two outcomes are kept apart: text that is no valid
 * number gives the default, while a number node outside the target range throws JsonError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/coding/JsonData.h"
#include "framework/text/NumberText.h"

namespace lb {
namespace {

// A failed parse is recorded but does not stop the caller, which gets root as Parse left it.
// ASSERT_TRUE cannot be used here, because it returns void from a function that has a result.
JsonDataPtr ParseOrFail(std::string_view text) {
    JsonDataPtr root;
    std::string error;
    EXPECT_TRUE(JsonData::Parse(text, root, &error)) << error;
    return root;
}

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonData, ClassifiesNumbersByTheirText) {
    // A point or an exponent makes a Double even when the value is whole, as in 1.0 and 1e2.
    // Otherwise size decides: 5000000000 is above INT32_MAX and becomes Long, and twenty nines
    // exceed 64 bits and become Double instead of failing.
    auto root = ParseOrFail(R"({"i":-7,"l":5000000000,"d":1.0,"e":1e2,"E":2E1,"big":99999999999999999999})");
    EXPECT_EQ(root->Find("i")->GetJsonType(), JsonType::Int);
    EXPECT_EQ(root->Find("l")->GetJsonType(), JsonType::Long);
    EXPECT_EQ(root->Find("d")->GetJsonType(), JsonType::Double);
    EXPECT_EQ(root->Find("e")->GetJsonType(), JsonType::Double);
    EXPECT_EQ(root->Find("E")->GetJsonType(), JsonType::Double);
    EXPECT_EQ(root->Find("big")->GetJsonType(), JsonType::Double);
}

TEST(JsonData, RefusesMalformedAndTooDeepDocuments) {
    JsonDataPtr root;
    for (std::string_view bad : {"", "{", "{\"a\":}", "[1,]", "NaN", "{\"a\":Infinity}", "tru"}) {
        EXPECT_FALSE(JsonData::Parse(bad, root)) << bad;
        EXPECT_EQ(root, nullptr);
    }
    // The limit is inclusive: kMaxJsonDepth nested arrays pass and one more fails.
    EXPECT_TRUE(JsonData::Parse(Nested(kMaxJsonDepth), root));
    std::string error;
    EXPECT_FALSE(JsonData::Parse(Nested(kMaxJsonDepth + 1), root, &error));
    EXPECT_FALSE(error.empty());
    // A document of a million brackets neither overflows the stack nor passes.
    EXPECT_FALSE(JsonData::Parse(Nested(1'000'000), root));
    // Brackets and quotes bring this text to kMaxJsonBytes + 4 at a depth of one, so its size is
    // what gets it refused.
    std::string huge = "[\"" + std::string(kMaxJsonBytes, 'x') + "\"]";
    EXPECT_FALSE(JsonData::Parse(huge, root, &error));
}

TEST(JsonData, NullMemberIsPresentWithoutNode) {
    auto root = ParseOrFail(R"({"n":null,"a":[1,null]})");
    EXPECT_TRUE(root->IsContainsKey("n"));
    EXPECT_EQ(Json::TryToGetJsonData(root.get(), "n"), nullptr);
    EXPECT_EQ(Json::TryToGetIntValue(root.get(), "n", 9), 9);
    EXPECT_EQ(Json::TryToGetStringValue(root.get(), "n", "x"), "x");
    EXPECT_EQ(Json::TryToGetIntValue(root->Find("a"), 1, 9), 9);
    JsonDataPtr null;
    // Parse succeeds here and still leaves a null root, so callers must check the pointer as well
    // as the result.
    EXPECT_TRUE(JsonData::Parse("null", null));
    EXPECT_EQ(null, nullptr);
}

TEST(JsonData, KindsWithoutMembers) {
    auto root = ParseOrFail("[1,2]");
    EXPECT_FALSE(root->IsContainsKey("0"));
    EXPECT_THROW(root->Keys(), JsonError);
    EXPECT_THROW(root->Item("a"), JsonError);
    JsonData empty;
    EXPECT_TRUE(empty.Keys().empty());
    EXPECT_TRUE(empty.IsObject());
    EXPECT_THROW(empty.Item("missing"), JsonError);
}

TEST(JsonData, LargeObjectsKeepOrderAndFindEveryMember) {
    JsonData object = JsonData::MakeObject();
    for (int i = 0; i < 40; ++i) {
        object.SetMember("k" + std::to_string(i), std::make_unique<JsonData>(i));
    }
    // Setting an existing name replaces the value in place: the count stays 40 and "k3" keeps
    // index 3.
    object.SetMember("k3", std::make_unique<JsonData>(300));
    auto keys = object.Keys();
    ASSERT_EQ(keys.size(), 40u);
    EXPECT_EQ(keys[3], "k3");
    EXPECT_EQ(Json::TryToGetIntValue(&object, "k3"), 300);
    EXPECT_EQ(Json::TryToGetIntValue(&object, "k39"), 39);
    JsonData copy = object;
    EXPECT_EQ(Json::TryToGetIntValue(&copy, "k20"), 20);
}

// The json text is pasted unquoted after "v":, so string cases carry their own quotes. An expected
// -1 is the default passed to the read.
struct IntCase {
    const char* json;
    int32_t expected;
};

TEST(JsonAccess, IntegerReadsWithDefault) {
    // Number nodes round halves to the even neighbour: 12.5 gives 12, 13.5 gives 14, -2.5 gives
    // -2. Strings are not rounded, so "7.5" gives the default, but spaces and group commas are
    // accepted, and parentheses or a trailing minus negate.
    const IntCase cases[] = {
        {R"("12")", 12},
        {R"(" 1,200 ")", 1200},
        {"12.5", 12},
        {"13.5", 14},
        {"-2.5", -2},
        {"true", -1},
        {R"("7.0")", 7},
        {R"("7.5")", -1},
        {R"(" (7) ")", -7},
        {R"("5-")", -5},
        {R"("1e3")", 1000},
        {R"("0x10")", -1},
        {R"("")", -1},
        {"[1]", -1},
        {"{}", -1},
        {R"("2147483648")", -1},
        {R"("-2147483648")", INT32_MIN},
        {"2147483647", INT32_MAX},
    };
    for (const auto& c : cases) {
        auto root = ParseOrFail(std::string(R"({"v":)") + c.json + "}");
        EXPECT_EQ(Json::TryToGetIntValue(root.get(), "v", -1), c.expected) << c.json;
    }
}

TEST(JsonAccess, NarrowingOutOfRangeIsAnError) {
    auto root = ParseOrFail(R"({"long":5000000000,"double":3e9,"huge":1e300,"ok":3e9})");
    // The string "2147483648" gives the default in the test above, but a number node that is too
    // large throws, even for a bool read.
    EXPECT_THROW(Json::TryToGetIntValue(root.get(), "long", 0), JsonError);
    EXPECT_THROW(Json::TryToGetIntValue(root.get(), "double", 0), JsonError);
    EXPECT_THROW(Json::TryToGetBoolValue(root.get(), "long", false), JsonError);
    EXPECT_THROW(Json::TryToGetInt64Value(root.get(), "huge", 0), JsonError);
    EXPECT_EQ(Json::TryToGetInt64Value(root.get(), "ok", 0), 3'000'000'000);
    EXPECT_EQ(Json::TryToGetInt64Value(root.get(), "long", 0), 5'000'000'000);
}

TEST(JsonAccess, FloatBoolAndTextReads) {
    auto root = ParseOrFail(R"({"i":3,"t":"2.5","inf":"Infinity","one":1,"s1":"1","True":"True",)"
                            R"("no":"no","empty":"","arr":[],"five":5,"f":"false"})");
    EXPECT_FLOAT_EQ(Json::TryToGetFloatValue(root.get(), "i", 0), 3.0f);
    EXPECT_FLOAT_EQ(Json::TryToGetFloatValue(root.get(), "t", 0), 2.5f);
    EXPECT_TRUE(std::isinf(Json::TryToGetDoubleValue(root.get(), "inf", 0)));
    for (const char* key : {"one", "s1", "True"}) {
        EXPECT_TRUE(Json::TryToGetBoolValue(root.get(), key, false)) << key;
    }
    // The default is true here, so a false result must come from the stored text and not from the
    // fallback.
    for (const char* key : {"no", "empty", "f"}) {
        EXPECT_FALSE(Json::TryToGetBoolValue(root.get(), key, true)) << key;
    }
    EXPECT_TRUE(Json::TryToGetBoolValue(root.get(), "arr", true));
    EXPECT_EQ(Json::TryToGetStringValue(root.get(), "five", "d"), "d");
    EXPECT_EQ(Json::TryToGetJsonArray(root.get(), "five"), nullptr);
    EXPECT_NE(Json::TryToGetJsonArray(root.get(), "arr"), nullptr);
}

TEST(JsonAccess, IndexReadsOutsideTheArrayGiveTheDefault) {
    auto root = ParseOrFail(R"([4,"x"])");
    EXPECT_EQ(Json::TryToGetIntValue(root.get(), 0, -1), 4);
    EXPECT_EQ(Json::TryToGetIntValue(root.get(), -1, -1), -1);
    EXPECT_EQ(Json::TryToGetIntValue(root.get(), 2, -1), -1);
    EXPECT_EQ(Json::TryToGetStringValue(root.get(), 1, ""), "x");
    EXPECT_EQ(Json::TryToGetIntValue(nullptr, 0, -1), -1);
    // An index does not reach a member whose name happens to be that digit.
    auto object = ParseOrFail(R"({"0":1})");
    EXPECT_EQ(Json::TryToGetIntValue(object.get(), 0, -1), -1);
}

TEST(NumberText, GeneralFormat) {
    // The second argument is the number of significant digits. 1E+15 needs 16 digits and so takes
    // the exponent form, while a value of 15 digits stays plain.
    EXPECT_EQ(FormatGeneral(1e15, 15), "1E+15");
    EXPECT_EQ(FormatGeneral(1.5e-5, 15), "1.5E-05");
    EXPECT_EQ(FormatGeneral(0.0001, 15), "0.0001");
    EXPECT_EQ(FormatGeneral(0.1, 15), "0.1");
    EXPECT_EQ(FormatGeneral(123456789012345.0, 15), "123456789012345");
    EXPECT_EQ(FormatGeneral(1.0 / 3.0, 15), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(0.1f, 7), "0.1");
    EXPECT_EQ(FormatGeneral(16777216.0f, 7), "1.677722E+07");
    EXPECT_EQ(FormatGeneral(-0.0, 15), "0");
}

}  // namespace
}  // namespace lb
