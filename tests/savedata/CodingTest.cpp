/*
 * Pins down the exact JSON text that the encoder side writes and what the decoder side makes of
 * JSON it is given. Two sample records, Leaf and Tree, travel both ways: Text turns a record into
 * a dictionary of coded values and then into JSON, while Read parses JSON and fills a freshly made
 * record from it. Tests of single values drive a coder or decoder directly instead. Where a value
 * is refused with a report, a LogCapture is created before the call so that the message can be
 * counted afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "savedata/LogCapture.h"

namespace lb {
namespace {

// The numbers have gaps, so a test can offer 5 or 7 as a value that no enumerator has.
enum class Colour : int32_t { None = 0, Red = 31, Blue = 32 };
// An enumerator added to Colour has to be added here by hand too, since the language cannot list
// the values of an enum.
bool IsDefinedValue(Colour colour) {
    return colour == Colour::None || colour == Colour::Red || colour == Colour::Blue;
}

// A record in the usual style: a field is written only when it differs from its default.
struct Leaf : IVTCoding {
    int32_t count = 0;
    std::string name;
    void EncodeWithCoder(VTEncoder& coder) const override {
        // Zero and negative counts are both left out, so a Leaf with count -1 would read back into
        // a new record as 0.
        if (count > 0) {
            coder.EncodeIntForKey(count, "1");
        }
        // There is no check here because the coder itself drops an empty text: a Leaf with no name
        // and count 0 is written as {}.
        coder.EncodeStringForKey(name, "2");
    }
    void InitWithCoder(const VTDecoder& decoder) override {
        // The present value is passed as the default, so a member that is absent leaves the field
        // as it was.
        count = decoder.DecodeIntForKey("1", count);
        name = decoder.DecodeStringForKey("2", name);
    }
};

struct Tree : IVTCoding {
    int32_t number = 0;
    int64_t big = 0;
    double real = 0;
    float single = 0;
    bool flag = false;
    // Starts as a real record and not as null, which is why an untouched Tree still writes "f":{}.
    std::shared_ptr<Leaf> leaf = std::make_shared<Leaf>();
    std::vector<std::shared_ptr<Leaf>> leaves;
    // The map sorts by key, so the written order does not depend on the order of insertion.
    std::map<int32_t, std::shared_ptr<Leaf>> byId;
    std::vector<Colour> colours;
    void EncodeWithCoder(VTEncoder& coder) const override {
        // The order of these calls is the order of the members in the text, and each key has to
        // match the one in InitWithCoder. Moving a call changes the bytes that the tests compare.
        coder.EncodeIntForKey(number, "a");
        coder.EncodeInt64ForKey(big, "b");
        coder.EncodeDoubleForKey(real, "c");
        coder.EncodeFloatForKey(single, "d");
        coder.EncodeBoolForKey(flag, "e");
        coder.EncodeObjectForKey(leaf, "f");
        coder.EncodeArrayForKey(leaves, "g");
        coder.EncodeDictionaryForKey(byId, "h");
        coder.EncodeArrayForKey(colours, "i");
    }
    void InitWithCoder(const VTDecoder& decoder) override {
        number = decoder.DecodeIntForKey("a", number);
        big = decoder.DecodeInt64ForKey("b", big);
        real = decoder.DecodeDoubleForKey("c", real);
        single = decoder.DecodeFloatForKey("d", single);
        flag = decoder.DecodeBoolForKey("e", flag);
        leaf = decoder.DecodeObjectForKey("f", leaf);
        leaves = decoder.DecodeArrayForKey("g", leaves);
        byId = decoder.DecodeDictionaryForKey("h", byId);
        // Enumerations have a decode call of their own, although they are written with the same
        // EncodeArrayForKey as the records.
        colours = decoder.DecodeArrayEnumForKey("i", colours);
    }
};

// A refusal by the writer is recorded as a test failure and gives an empty text, so the caller
// goes on without touching an empty optional.
std::string Text(const IVTCoding& record) {
    auto dictionary = VTEncoder::GetEncodeDictionary(&record);
    auto text = WriteCodedJson(*dictionary);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

template <typename T>
std::shared_ptr<T> Read(std::string_view json) {
    JsonDataPtr root;
    // EXPECT is used because the fatal ASSERT macros only work in functions that return void.
    EXPECT_TRUE(JsonData::Parse(json, root));
    auto record = std::make_shared<T>();
    // The decoder is handed a bare pointer, while root keeps ownership of the parsed tree until
    // the record has been filled.
    record->InitWithCoder(VTDecoder(root.get()));
    return record;
}

std::shared_ptr<Leaf> MakeLeaf(int32_t count, std::string name = {}) {
    auto leaf = std::make_shared<Leaf>();
    leaf->count = count;
    leaf->name = std::move(name);
    return leaf;
}

TEST(Coding, WritesTheSaveFormatByteForByte) {
    Tree tree;
    tree.number = -5;
    // Larger than 32 bits can hold, so the value shows that "b" keeps its full width.
    tree.big = 5'000'000'000;
    tree.real = 3;
    tree.single = 2;
    tree.flag = true;
    // Three entries give two objects in the text: the null is skipped and reported, and the
    // entries after it move up by one.
    tree.leaves = {MakeLeaf(1), nullptr, MakeLeaf(0, "x")};
    // Given as 32 before 31 but expected as 31 before 32. The record under 31 has nothing to
    // write, yet its key stays with an empty object.
    tree.byId = {{32, MakeLeaf(2)}, {31, MakeLeaf(0)}};
    tree.colours = {Colour::Red, Colour::Blue};
    test::LogCapture log;
    // A whole double gets ".0" and a whole float does not, hence 3.0 for "c" but 2 for "d".
    EXPECT_EQ(Text(tree), R"({"a":-5,"b":5000000000,"c":3.0,"d":2,"e":true,"f":{},"g":[{"1":1},{"2":"x"}],)"
                          R"("h":{"31":{},"32":{"1":2}},"i":[31,32]})");
    EXPECT_EQ(log.Count("VTCoder unsupport object found in list!"), 1);
}

TEST(Coding, WritesNumbersInTheGeneralFormat) {
    struct Case {
        double real;
        float single;
        const char* expected;
    };
    // A float is cut to seven significant digits, so 123456789 becomes 1.234568E+08 while the same
    // number as a double stays plain and gains ".0". Exponents carry a sign and at least two
    // digits, as in 1E+07.
    const Case cases[] = {
        {1e15, 1e7f, R"({"c":1E+15,"d":1E+07})"},
        {1.5e-5, 0.1f, R"({"c":1.5E-05,"d":0.1})"},
        {0.1, 1.5f, R"({"c":0.1,"d":1.5})"},
        {-2.25, 1.0f / 3.0f, R"({"c":-2.25,"d":0.3333333})"},
        {123456789.0, 123456789.0f, R"({"c":123456789.0,"d":1.234568E+08})"},
    };
    for (const auto& c : cases) {
        // A new coder for each case, so no member of the previous case remains in the text.
        VTEncoder coder;
        coder.EncodeDoubleForKey(c.real, "c");
        coder.EncodeFloatForKey(c.single, "d");
        EXPECT_EQ(WriteCodedJson(coder.EncodeDic()), c.expected);
    }
}

TEST(Coding, EscapesTexts) {
    VTEncoder coder;
    coder.EncodeStringForKey("q\"b\\s/\b\t\n\f\r\x01\x7f\xC3\xA9\xF0\x9F\x98\x80~", "t");
    // Characters beyond ASCII are written as UTF-16 units. The four bytes F0 9F 98 80 are U+1F600;
    // less 0x10000 that leaves 0xF600, whose upper ten bits give D83D and lower ten bits DE00. The
    // slash and the tilde pass unescaped, but 0x7F does not.
    EXPECT_EQ(WriteCodedJson(coder.EncodeDic()), R"({"t":"q\"b\\s/\b\t\n\f\r\u0001\u007F\u00E9\uD83D\uDE00~"})");
    // The escaped text reads back as the original.
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(*WriteCodedJson(coder.EncodeDic()), root));
    EXPECT_EQ(Json::TryToGetStringValue(root.get(), "t"), "q\"b\\s/\b\t\n\f\r\x01\x7f\xC3\xA9\xF0\x9F\x98\x80~");
}

TEST(Coding, KeysKeepTheirFirstPositionAndEmptyValuesAreLeftOut) {
    VTEncoder coder;
    coder.EncodeIntForKey(1, "x");
    coder.EncodeIntForKey(0, "y");
    coder.EncodeStringForKey("", "s");
    coder.EncodeObjectForKey(static_cast<const IVTCoding*>(nullptr), "o");
    coder.EncodeIntForKey(2, "x");
    // Writing "x" again replaces its value and keeps its place ahead of "y". A zero number counts
    // as a value and is written, unlike the empty text and the null record.
    EXPECT_EQ(WriteCodedJson(coder.EncodeDic()), R"({"x":2,"y":0})");
}

TEST(Coding, NumbersThatAreNotFiniteAreLeftOutSoTheFileStaysReadable) {
    test::LogCapture log;
    VTEncoder coder;
    coder.EncodeDoubleForKey(std::numeric_limits<double>::quiet_NaN(), "n");
    coder.EncodeDoubleForKey(std::numeric_limits<double>::infinity(), "i");
    coder.EncodeFloatForKey(-std::numeric_limits<float>::infinity(), "f");
    // Within a list only the bad element goes, so 2.0 moves from index 2 to index 1. For a single
    // value the key disappears with it.
    coder.EncodeArrayForKey(std::vector<double>{1.0, std::nan(""), 2.0}, "l");
    auto text = WriteCodedJson(coder.EncodeDic());
    EXPECT_EQ(text, R"({"l":[1.0,2.0]})");
    EXPECT_FALSE(log.Lines().empty());
    // A tree that holds one anyway is refused by the writer instead of written as unreadable text.
    EXPECT_EQ(WriteCodedJson(VTCodedValue(std::numeric_limits<double>::infinity())), std::nullopt);
}

TEST(Coding, WriterRefusesTreesDeeperThanTheLimit) {
    // The outermost list counts as one level, so nest(1) is [] and nest(3) is [[[]]].
    auto nest = [](int depth) {
        VTCodedValue value(VTCodedList{});
        for (int i = 1; i < depth; ++i) {
            value = VTCodedValue(VTCodedList{value});
        }
        return value;
    };
    // The limit itself is still accepted and one level more is refused, which pins the comparison
    // on both sides.
    EXPECT_TRUE(WriteCodedJson(nest(kMaxJsonDepth)).has_value());
    EXPECT_FALSE(WriteCodedJson(nest(kMaxJsonDepth + 1)).has_value());
}

TEST(Coding, DictionaryKeysOfEveryKind) {
    test::LogCapture log;
    std::map<std::string, int32_t> texts = {{"", 1}, {"k", 2}};
    std::map<Colour, std::string> colours = {{Colour::Red, "r"}, {Colour::Blue, "b"}};
    std::map<int64_t, std::vector<int32_t>> lists = {{-1, {1, 2}}};
    VTEncoder coder;
    coder.EncodeDictionaryForKey(texts, "t");
    coder.EncodeDictionaryForKey(colours, "c");
    coder.EncodeDictionaryForKey(lists, "l");
    // Enumeration keys are written as their numbers, and negative keys keep their sign. An empty
    // text key is kept here.
    EXPECT_EQ(WriteCodedJson(coder.EncodeDic()), R"({"t":{"":1,"k":2},"c":{"31":"r","32":"b"},"l":{"-1":[1,2]}})");
    // Through the general conversion an empty text key is left out.
    auto general = VTEncoder::GetEncodeDictionary(texts);
    EXPECT_EQ(general.Size(), 1u);
    // A single report over the whole test also shows that EncodeDictionaryForKey took the empty
    // key above without complaint.
    EXPECT_EQ(log.Count("VTEncoder unsupport key found in dictionary!"), 1);
}

TEST(Coding, RoundTripsARecordTree) {
    Tree tree;
    tree.number = 7;
    tree.big = -9'000'000'000;
    tree.real = 0.1;
    tree.single = 0.25f;
    tree.leaf = MakeLeaf(4, "leaf");
    tree.leaves = {MakeLeaf(1), MakeLeaf(2)};
    tree.byId = {{5, MakeLeaf(3)}};
    tree.colours = {Colour::Blue};
    auto back = Read<Tree>(Text(tree));
    EXPECT_EQ(back->number, 7);
    EXPECT_EQ(back->big, -9'000'000'000);
    EXPECT_DOUBLE_EQ(back->real, 0.1);
    EXPECT_FLOAT_EQ(back->single, 0.25f);
    EXPECT_EQ(back->leaf->name, "leaf");
    ASSERT_EQ(back->leaves.size(), 2u);
    EXPECT_EQ(back->leaves[1]->count, 2);
    // Checked first because operator[] on the next line would otherwise insert a null record and
    // then follow it.
    ASSERT_EQ(back->byId.count(5), 1u);
    EXPECT_EQ(back->byId[5]->count, 3);
    EXPECT_EQ(back->colours, std::vector<Colour>{Colour::Blue});
    // Comparing the texts covers every written member at once, including those without a check of
    // their own.
    EXPECT_EQ(Text(*back), Text(tree));
}

TEST(Coding, AnEmptyObjectReadsAllDefaults) {
    auto tree = Read<Tree>("{}");
    EXPECT_EQ(tree->number, 0);
    EXPECT_TRUE(tree->leaves.empty());
    // The text is valid JSON, so the parse inside Read succeeds and only the lookup of members
    // finds nothing.
    EXPECT_EQ(Read<Tree>("5")->number, 0);  // not an object: nothing is present
}

TEST(Decoding, IntegerAndTruthReadsFollowTheNodeKind) {
    struct Case {
        const char* json;
        int32_t asInt;
        bool asBool;  // read with default false
    };
    // Fractions go to the nearest integer, and 2.5 goes to 2. A text of digits reads as an
    // integer, but only "1" among these numeric texts reads as true. The literal true is no
    // integer and keeps the default.
    const Case cases[] = {
        {"3.7", 4, true},        {"2.5", 2, true},     {R"("12")", 12, false},  {R"("x")", -1, false},
        {"true", -1, true},      {"1", 1, true},       {R"("TRUE")", -1, true}, {R"("1")", 1, true},
        {R"("yes")", -1, false}, {R"("0")", 0, false}, {R"("")", -1, false},    {"0.4", 0, false},
        {"null", -1, false},
    };
    for (const auto& c : cases) {
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(std::string(R"({"k":)") + c.json + "}", root)) << c.json;
        VTDecoder decoder(root.get());
        // No case converts to -1, so that result shows that the default was used.
        EXPECT_EQ(decoder.DecodeIntForKey("k", -1), c.asInt) << c.json;
        EXPECT_EQ(decoder.DecodeBoolForKey("k", false), c.asBool) << c.json;
    }
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(R"({"o":{},"n":5})", root));
    VTDecoder decoder(root.get());
    // With a default of true the fallback becomes visible, which the default of false in the loop
    // cannot show.
    EXPECT_TRUE(decoder.DecodeBoolForKey("o", true));
    EXPECT_EQ(decoder.DecodeStringForKey("n", "d"), "d");
    EXPECT_EQ(decoder.DecodeIntForKey("missing", 42), 42);
}

TEST(Decoding, ANumberBeyondTheFieldEndsTheRead) {
    // The limit for "a" is 2147483647, so 3e9 is too large even though it is a whole number.
    for (const char* json : {R"({"a":5000000000})", R"({"a":3e9})", R"({"a":-1e300})"}) {
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(json, root));
        Tree tree;
        // The error leaves InitWithCoder at once instead of falling back to the default, so the
        // members after "a" are not read.
        EXPECT_THROW(tree.InitWithCoder(VTDecoder(root.get())), JsonError) << json;
    }
}

TEST(Decoding, NestedRecordsAndCollections) {
    test::LogCapture log;
    auto tree = Read<Tree>(R"({"f":5,"g":{},"h":{"1":{"1":3},"x":{}},"i":[31,7,"32"]})");
    ASSERT_NE(tree->leaf, nullptr);
    EXPECT_EQ(tree->leaf->count, 0);  // a member of another kind still gives a fresh record
    EXPECT_TRUE(tree->leaves.empty());
    ASSERT_EQ(tree->byId.size(), 1u);
    EXPECT_EQ(tree->byId[1]->count, 3);
    // The unknown number 7 keeps its place as None, so the list still has three elements, and the
    // text "32" is accepted as Blue.
    EXPECT_EQ(tree->colours, (std::vector<Colour>{Colour::Red, Colour::None, Colour::Blue}));
    EXPECT_EQ(log.Count("VTDecoder unsupport string key convert to int key!"), 1);
    EXPECT_EQ(log.Count("VTDecoder GetEnumValue missed enum value!"), 1);

    auto withDefault = std::vector<std::shared_ptr<Leaf>>{MakeLeaf(9)};
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(R"({"g":{},"e":[]})", root));
    VTDecoder decoder(root.get());
    // An object where a list is expected counts as absent and gives the default, while an empty
    // list is a real value and replaces it.
    EXPECT_EQ(decoder.DecodeArrayForKey("g", withDefault).size(), 1u);
    EXPECT_TRUE(decoder.DecodeArrayForKey("e", withDefault).empty());
}

TEST(Decoding, EnumerationKeysAndDecoderDictionaries) {
    test::LogCapture log;
    JsonDataPtr root;
    ASSERT_TRUE(JsonData::Parse(R"({"d":{"31":{"1":1},"5":{},"q":{}},"s":["a",1,null]})", root));
    VTDecoder decoder(root.get());
    auto byColour = decoder.DecodeDictionaryForKey("d", std::map<Colour, std::shared_ptr<Leaf>>{});
    ASSERT_EQ(byColour.size(), 1u);
    EXPECT_EQ(byColour[Colour::Red]->count, 1);
    // Two keys are refused for different reasons: "5" is a number without an enumerator, and "q"
    // is no number at all.
    EXPECT_EQ(log.Count("VTDecoder unsupport string key convert to enum key!"), 2);
    auto decoders = decoder.GetDecoderIntDictionary("d");
    ASSERT_TRUE(decoders.has_value());
    // Plain integer keys need no enumerator, so "5" is kept here and only "q" is dropped.
    EXPECT_EQ(decoders->size(), 2u);
    EXPECT_EQ(decoders->at(31).DecodeIntForKey("1", 0), 1);
    EXPECT_FALSE(decoder.GetDecoderIntDictionary("s").has_value());
    EXPECT_FALSE(decoder.GetDecoderForKey("none").has_value());
    // Elements that are not texts become empty strings, so the positions of the others do not
    // shift.
    EXPECT_EQ(decoder.DecodeArrayStringForKey("s", {}), (std::vector<std::string>{"a", "", ""}));
}

}  // namespace
}  // namespace lb
