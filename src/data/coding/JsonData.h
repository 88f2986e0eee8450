#pragma once
// A parsed JSON document as a tree of typed nodes, and the forgiving accessors through which the game reads every
// configuration and save file: a missing member, another kind of node or an unparsable text gives the caller's
// default. Numbers with ".", "e" or "E" become Double nodes, other numbers Int (32-bit) or Long nodes.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lb {

enum class JsonType { None = 0, Object = 1, Array = 2, String = 3, Int = 4, Long = 5, Double = 6, Boolean = 7 };

// A narrowing read of a number outside the target range, or `Keys`/`Item` on a node that holds no members. Readers
// of a whole file treat it as an unreadable file.
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Deepest nesting of objects and arrays that is read or written; deeper documents are refused.
inline constexpr int kMaxJsonDepth = 100;
// Largest document the game reads; its own files are a few kilobytes, and a larger one is damaged or foreign.
inline constexpr size_t kMaxJsonBytes = size_t{32} << 20;

class JsonData;
// A JSON null is a member or element without a node.
using JsonDataPtr = std::unique_ptr<JsonData>;
using JsonMember = std::pair<std::string, JsonDataPtr>;
using JsonMembers = std::vector<JsonMember>;
using JsonElements = std::vector<JsonDataPtr>;

class JsonData {
  public:
    JsonData() = default;
    explicit JsonData(std::string text);
    explicit JsonData(const char* text) : JsonData(std::string(text)) {}
    explicit JsonData(int32_t value);
    explicit JsonData(int64_t value);
    explicit JsonData(double value);
    explicit JsonData(bool value);
    static JsonData MakeObject();
    static JsonData MakeArray();

    JsonData(const JsonData& other);
    JsonData& operator=(const JsonData& other);
    JsonData(JsonData&&) noexcept = default;
    JsonData& operator=(JsonData&&) noexcept = default;

    // Parses a whole document. False for malformed text or nesting beyond kMaxJsonDepth (with a message in
    // `error`); true otherwise, `root` being empty for the text null.
    static bool Parse(std::string_view text, JsonDataPtr& root, std::string* error = nullptr);

    JsonType GetJsonType() const { return _type; }
    bool IsObject() const { return _type == JsonType::Object; }
    bool IsArray() const { return _type == JsonType::Array; }

    // Only an object has keys; a member holding null counts.
    bool IsContainsKey(std::string_view key) const;
    // Member names; an empty node becomes an empty object first. Throws JsonError on other kinds.
    std::vector<std::string> Keys();
    // The member's node (null for a JSON null). Throws JsonError on a missing name or a node without members.
    const JsonData* Item(std::string_view key);

    // Conversions between node kinds: each gives nothing when the node has another kind or the text does not
    // parse, and throws JsonError when a number does not fit the narrower integer.
    std::optional<int32_t> TryGetInt() const;
    std::optional<int64_t> TryGetInt64() const;
    std::optional<float> TryGetFloat() const;
    std::optional<double> TryGetDouble() const;
    std::optional<bool> TryGetBoolean() const;
    const std::string* TryGetString() const;
    const JsonMembers* TryGetObject() const;
    const JsonElements* TryGetArray() const;

    // Member lookup without conversion: null when absent, when it holds null, or when this is not an object.
    const JsonData* Find(std::string_view key) const;
    // Elements or members, depending on the kind; 0 for scalars.
    size_t Count() const;
    const JsonData* At(size_t index) const;

    // Building. SetMember keeps an existing name's position and replaces its value.
    void SetMember(std::string key, JsonDataPtr value);
    void Append(JsonDataPtr value);

  private:
    int FindIndex(std::string_view key) const;
    void BecomeObjectIfNone();

    JsonType _type = JsonType::None;
    std::string _text;
    int64_t _integer = 0;
    double _double = 0.0;
    bool _boolean = false;
    JsonMembers _members;
    JsonElements _elements;
    // Lookup table, kept once an object grows past a handful of members.
    std::unordered_map<std::string, size_t> _index;
};

// Typed reads by member name of an object node or by index into an array node. The default answers a null node,
// another kind, a missing name or index, a null member and a failed conversion.
class Json {
  public:
    static int32_t TryToGetIntValue(const JsonData* jsonDic, std::string_view key, int32_t defaultValue = 0);
    static float TryToGetFloatValue(const JsonData* jsonDic, std::string_view key, float defaultValue = 0);
    static double TryToGetDoubleValue(const JsonData* jsonDic, std::string_view key, double defaultValue = 0);
    static int64_t TryToGetInt64Value(const JsonData* jsonDic, std::string_view key, int64_t defaultValue = 0);
    static bool TryToGetBoolValue(const JsonData* jsonDic, std::string_view key, bool defaultValue = false);
    static std::string TryToGetStringValue(const JsonData* jsonDic, std::string_view key,
                                           std::string defaultValue = {});
    static const JsonData* TryToGetJsonData(const JsonData* jsonDic, std::string_view key);
    static const JsonElements* TryToGetJsonArray(const JsonData* jsonDic, std::string_view key,
                                                 const JsonElements* defaultValue = nullptr);

    static int32_t TryToGetIntValue(const JsonData* jsonArray, int arrayIndex, int32_t defaultValue = 0);
    static float TryToGetFloatValue(const JsonData* jsonArray, int arrayIndex, float defaultValue = 0);
    static double TryToGetDoubleValue(const JsonData* jsonArray, int arrayIndex, double defaultValue = 0);
    static int64_t TryToGetInt64Value(const JsonData* jsonArray, int arrayIndex, int64_t defaultValue = 0);
    static bool TryToGetBoolValue(const JsonData* jsonArray, int arrayIndex, bool defaultValue = false);
    static std::string TryToGetStringValue(const JsonData* jsonArray, int arrayIndex, std::string defaultValue = {});
    static const JsonData* TryToGetJsonData(const JsonData* jsonArray, int arrayIndex);
};

}  // namespace lb
