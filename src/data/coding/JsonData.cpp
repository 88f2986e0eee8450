/*
 * Builds a tree of nodes from JSON text and answers typed reads on it. Parse feeds the nlohmann
 * parser's events to TreeBuilder, which attaches each value to the innermost open container
 * through the same SetMember and Append that other callers use. The TryGet conversions then turn a
 * node's stored kind into the wanted type, and the Json functions put a member or element lookup
 * and a default around them. A failed lookup or conversion gives the default, while a number
 * outside the integer range leaves as JsonError through all these layers.
 */
#include "data/coding/JsonData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "framework/text/NumberText.h"

namespace lb {
namespace {

// An object's lookup table is built when its 12th member arrives; up to 11 members are searched
// one by one.
constexpr size_t kIndexThreshold = 12;

// Builds nodes straight from the parser's events, so that number texts are classified as the format wants and
// nesting is bounded.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
  public:
    // A null becomes an empty pointer rather than a node, so code walking members or elements has
    // to test each pointer.
    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(std::make_unique<JsonData>(value)); }
    bool number_integer(number_integer_t value) override { return AddInteger(value); }
    bool number_unsigned(number_unsigned_t value) override {
        // The parser delivers non-negative integers here. Those above the signed 64-bit maximum
        // are kept as Double at the cost of exact digits: 9223372036854775807 stays a Long,
        // 9223372036854775808 becomes a Double.
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return Add(std::make_unique<JsonData>(static_cast<double>(value)));
        }
        return AddInteger(static_cast<int64_t>(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        return Add(std::make_unique<JsonData>(static_cast<double>(value)));
    }
    bool string(string_t& value) override { return Add(std::make_unique<JsonData>(std::move(value))); }
    // JSON text has no binary values; returning false from an event stops the parse.
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(JsonData::MakeObject()); }
    bool key(string_t& value) override {
        // Held until the value's event arrives. One slot is enough for any nesting: in
        // {"a":{"b":1}} the name "a" is used up when the inner object opens, before "b" is stored.
        _pendingKey = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(JsonData::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        _error = ex.what();
        (void)position;
        return false;
    }

    // Moves the tree out, so it gives the root once, after a successful parse.
    JsonDataPtr TakeRoot() { return std::move(_root); }
    const std::string& Error() const { return _error; }

  private:
    bool AddInteger(int64_t value) {
        // Picks the narrowest kind: 2147483647 becomes an Int node, 2147483648 a Long node.
        if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
            return Add(std::make_unique<JsonData>(static_cast<int32_t>(value)));
        }
        return Add(std::make_unique<JsonData>(value));
    }

    bool Add(JsonDataPtr node) {
        // With no container open the value is the document itself, be it a scalar, a null or the
        // outermost container.
        if (_open.empty()) {
            _root = std::move(node);
            return true;
        }
        JsonData* parent = _open.back();
        if (parent->IsObject()) {
            parent->SetMember(std::move(_pendingKey), std::move(node));
        } else {
            parent->Append(std::move(node));
        }
        return true;
    }

    bool Open(JsonData container) {
        // Checked before the new container is counted: with 99 open the 100th is accepted, with
        // 100 open the next one is refused. The bound also limits the recursion of copying and
        // destroying a parsed tree.
        if (static_cast<int>(_open.size()) >= kMaxJsonDepth) {
            _error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        auto node = std::make_unique<JsonData>(std::move(container));
        // The raw pointer is taken before ownership moves into the tree. It stays valid because
        // the node itself does not move, even when the parent's vector grows.
        JsonData* raw = node.get();
        // Attach first, push second: Add uses the top of the stack as the parent, which must still
        // be the enclosing container.
        Add(std::move(node));
        _open.push_back(raw);
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    JsonDataPtr _root;
    // Path from the root to the innermost open container; the nodes are owned by the tree under
    // _root.
    std::vector<JsonData*> _open;
    std::string _pendingKey;
    std::string _error;
};

// Accepts "1" and "true" in any letter case; other text, such as "0", "yes" or an empty string, is
// false. A String node therefore gives a value here and not the caller's default.
bool ParseBoolText(const std::string& text) {
    if (text == "1") {
        return true;
    }
    if (text.size() != 4) {
        return false;
    }
    std::string lower;
    for (char c : text) {
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return lower == "true";
}

[[noreturn]] void ThrowRange(const char* what) {
    throw JsonError(std::string("JSON number out of range for ") + what);
}

}  // namespace

JsonData::JsonData(std::string text) : _type(JsonType::String), _text(std::move(text)) {}
JsonData::JsonData(int32_t value) : _type(JsonType::Int), _integer(value) {}
JsonData::JsonData(int64_t value) : _type(JsonType::Long), _integer(value) {}
JsonData::JsonData(double value) : _type(JsonType::Double), _double(value) {}
JsonData::JsonData(bool value) : _type(JsonType::Boolean), _boolean(value) {}

JsonData JsonData::MakeObject() {
    JsonData node;
    node._type = JsonType::Object;
    return node;
}

JsonData JsonData::MakeArray() {
    JsonData node;
    node._type = JsonType::Array;
    return node;
}

// Deep copy: each child node is cloned recursively and nulls stay null. The lookup table can be
// copied as it is because it holds positions, not pointers, and the members keep their order.
JsonData::JsonData(const JsonData& other)
    : _type(other._type),
      _text(other._text),
      _integer(other._integer),
      _double(other._double),
      _boolean(other._boolean),
      _index(other._index) {
    _members.reserve(other._members.size());
    for (const auto& [name, value] : other._members) {
        _members.emplace_back(name, value ? std::make_unique<JsonData>(*value) : nullptr);
    }
    _elements.reserve(other._elements.size());
    for (const auto& value : other._elements) {
        _elements.push_back(value ? std::make_unique<JsonData>(*value) : nullptr);
    }
}

JsonData& JsonData::operator=(const JsonData& other) {
    if (this != &other) {
        // The full copy is made before the old content goes. This lets a node be assigned one of
        // its own descendants, and leaves it unchanged if copying runs out of memory.
        JsonData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool JsonData::Parse(std::string_view text, JsonDataPtr& root, std::string* error) {
    root.reset();
    // Exactly 32 MiB, 33554432 bytes, is still accepted. The check precedes parsing, so an
    // oversized text builds no nodes.
    if (text.size() > kMaxJsonBytes) {
        if (error) {
            *error = "larger than " + std::to_string(kMaxJsonBytes) + " bytes";
        }
        return false;
    }
    TreeBuilder builder;
    // The final true asks for strict parsing: anything but whitespace after the first value, as in
    // "{} x", fails the whole document.
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    if (!ok) {
        // The builder's message covers syntax errors and excess depth; the general text stands in
        // when an event stopped the parse without giving a reason.
        if (error) {
            *error = builder.Error().empty() ? "malformed JSON" : builder.Error();
        }
        return false;
    }
    // Handed over only on success; after a failure the partial tree dies with the builder and root
    // stays empty.
    root = builder.TakeRoot();
    return true;
}

bool JsonData::IsContainsKey(std::string_view key) const {
    return IsObject() && FindIndex(key) >= 0;
}

// A default-constructed node has no kind until its first use fixes one. That change is why Keys
// and Item are not const, unlike Find and IsContainsKey.
void JsonData::BecomeObjectIfNone() {
    if (_type == JsonType::None) {
        _type = JsonType::Object;
    }
    if (_type != JsonType::Object) {
        throw JsonError("Instance of JsonData is not a dictionary");
    }
}

std::vector<std::string> JsonData::Keys() {
    BecomeObjectIfNone();
    std::vector<std::string> names;
    names.reserve(_members.size());
    for (const auto& member : _members) {
        names.push_back(member.first);
    }
    return names;
}

const JsonData* JsonData::Item(std::string_view key) {
    BecomeObjectIfNone();
    int index = FindIndex(key);
    // A missing name throws here, where Find returns null, so a null result from Item means that
    // the member exists and holds JSON null.
    if (index < 0) {
        throw JsonError("JsonData has no member " + std::string(key));
    }
    return _members[static_cast<size_t>(index)].second.get();
}

std::optional<int32_t> JsonData::TryGetInt() const {
    switch (_type) {
        case JsonType::String:
            return ParseInt32Text(_text);
        case JsonType::Int:
            return static_cast<int32_t>(_integer);
        case JsonType::Long:
            // Parsed Long nodes lie outside the 32-bit range already, but one built from an
            // int64_t can hold a small value: 5 passes, 3000000000 throws.
            if (_integer < std::numeric_limits<int32_t>::min() || _integer > std::numeric_limits<int32_t>::max()) {
                ThrowRange("a 32-bit integer");
            }
            return static_cast<int32_t>(_integer);
        case JsonType::Double: {
            // An empty result from the rounding becomes an exception, so it is not mistaken for a
            // node of another kind, which gives the default.
            auto rounded = RoundToInt32(_double);
            if (!rounded) {
                ThrowRange("a 32-bit integer");
            }
            return rounded;
        }
        default:
            return std::nullopt;
    }
}

std::optional<int64_t> JsonData::TryGetInt64() const {
    switch (_type) {
        case JsonType::String:
            return ParseInt64Text(_text);
        case JsonType::Int:
        // Both integer kinds share one 64-bit field, so no range check is needed.
        case JsonType::Long:
            return _integer;
        case JsonType::Double: {
            auto rounded = RoundToInt64(_double);
            if (!rounded) {
                ThrowRange("a 64-bit integer");
            }
            return rounded;
        }
        default:
            return std::nullopt;
    }
}

std::optional<float> JsonData::TryGetFloat() const {
    switch (_type) {
        case JsonType::String:
            return ParseFloatText(_text);
        case JsonType::Int:
        case JsonType::Long:
            // Large integers lose digits, as float holds 24 significant bits: 16777217 reads as
            // 16777216.
            return static_cast<float>(_integer);
        case JsonType::Double:
            return static_cast<float>(_double);
        default:
            return std::nullopt;
    }
}

std::optional<double> JsonData::TryGetDouble() const {
    switch (_type) {
        case JsonType::String:
            return ParseDoubleText(_text);
        case JsonType::Int:
        case JsonType::Long:
            return static_cast<double>(_integer);
        case JsonType::Double:
            return _double;
        default:
            return std::nullopt;
    }
}

std::optional<bool> JsonData::TryGetBoolean() const {
    switch (_type) {
        case JsonType::String:
            return ParseBoolText(_text);
        case JsonType::Boolean:
            return _boolean;
        case JsonType::Int:
            return _integer != 0;
        case JsonType::Long:
        case JsonType::Double: {
            // Goes through the 32-bit read, so a Double is rounded before the test for zero, and a
            // value outside that range throws JsonError instead of giving true.
            auto value = TryGetInt();
            return value && *value != 0;
        }
        default:
            return std::nullopt;
    }
}

const std::string* JsonData::TryGetString() const {
    // Points into the node, so it lasts no longer than the node's content. Numbers are not turned
    // into text.
    return _type == JsonType::String ? &_text : nullptr;
}
const JsonMembers* JsonData::TryGetObject() const {
    return _type == JsonType::Object ? &_members : nullptr;
}
const JsonElements* JsonData::TryGetArray() const {
    return _type == JsonType::Array ? &_elements : nullptr;
}

const JsonData* JsonData::Find(std::string_view key) const {
    if (!IsObject()) {
        return nullptr;
    }
    int index = FindIndex(key);
    return index < 0 ? nullptr : _members[static_cast<size_t>(index)].second.get();
}

size_t JsonData::Count() const {
    if (_type == JsonType::Object) {
        return _members.size();
    }
    return _type == JsonType::Array ? _elements.size() : 0;
}

// On an object the index counts members in order of first insertion. An index past the end and a
// stored null both give null; Count tells them apart.
const JsonData* JsonData::At(size_t index) const {
    if (_type == JsonType::Object) {
        return index < _members.size() ? _members[index].second.get() : nullptr;
    }
    if (_type == JsonType::Array) {
        return index < _elements.size() ? _elements[index].get() : nullptr;
    }
    return nullptr;
}

int JsonData::FindIndex(std::string_view key) const {
    // A table that is not empty covers all members, so a miss in it is final. An empty one means
    // the object is still small and is scanned below.
    if (!_index.empty()) {
        auto found = _index.find(std::string(key));
        return found == _index.end() ? -1 : static_cast<int>(found->second);
    }
    for (size_t i = 0; i < _members.size(); ++i) {
        if (_members[i].first == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void JsonData::SetMember(std::string key, JsonDataPtr value) {
    BecomeObjectIfNone();
    int index = FindIndex(key);
    if (index >= 0) {
        // Only the value changes, so the positions in the table stay right. For a repeated name in
        // a file the last value wins: {"a":1,"b":2,"a":3} gives a = 3, still ahead of b.
        _members[static_cast<size_t>(index)].second = std::move(value);
        return;
    }
    _members.emplace_back(std::move(key), std::move(value));
    // The 12th member fills the table with positions 0 to 11, and the 13th adds position 12 alone.
    // The name is read back from the member because key has been moved from. No method removes a
    // single member, so stored positions hold.
    if (!_index.empty()) {
        _index.emplace(_members.back().first, _members.size() - 1);
    } else if (_members.size() >= kIndexThreshold) {
        for (size_t i = 0; i < _members.size(); ++i) {
            _index.emplace(_members[i].first, i);
        }
    }
}

void JsonData::Append(JsonDataPtr value) {
    // The first Append turns an empty node into an array. On an object or a scalar it throws, as
    // SetMember does on an array.
    if (_type == JsonType::None) {
        _type = JsonType::Array;
    }
    if (_type != JsonType::Array) {
        throw JsonError("Instance of JsonData is not a list");
    }
    _elements.push_back(std::move(value));
}

// ---- Json: typed reads with defaults ----

namespace {

const JsonData* MemberOf(const JsonData* jsonDic, std::string_view key) {
    return jsonDic ? jsonDic->Find(key) : nullptr;
}

const JsonData* ElementOf(const JsonData* jsonArray, int arrayIndex) {
    // The sign is tested before the cast, which would turn -1 into a huge index. The kind is
    // tested because At would also answer for an object.
    if (!jsonArray || arrayIndex < 0 || !jsonArray->IsArray()) {
        return nullptr;
    }
    return jsonArray->At(static_cast<size_t>(arrayIndex));
}

template <typename T, typename Getter>
T ValueOr(const JsonData* node, T defaultValue, Getter getter) {
    if (!node) {
        return defaultValue;
    }
    // JsonError is not caught here: a number too large for the target reaches the caller of the
    // Json function, while a node of another kind gives the default.
    auto value = (node->*getter)();
    return value ? static_cast<T>(*value) : defaultValue;
}

std::string StringOr(const JsonData* node, std::string defaultValue) {
    // Only String nodes count: a member holding the number 5 gives the default, not "5".
    const std::string* text = node ? node->TryGetString() : nullptr;
    return text ? *text : std::move(defaultValue);
}

}  // namespace

// The reads by name share one path: MemberOf finds the node or null, and ValueOr converts it. For
// {"n":"7"} the text is parsed as a number, and a missing "n" gives defaultValue.
int32_t Json::TryToGetIntValue(const JsonData* jsonDic, std::string_view key, int32_t defaultValue) {
    return ValueOr(MemberOf(jsonDic, key), defaultValue, &JsonData::TryGetInt);
}
float Json::TryToGetFloatValue(const JsonData* jsonDic, std::string_view key, float defaultValue) {
    return ValueOr(MemberOf(jsonDic, key), defaultValue, &JsonData::TryGetFloat);
}
double Json::TryToGetDoubleValue(const JsonData* jsonDic, std::string_view key, double defaultValue) {
    return ValueOr(MemberOf(jsonDic, key), defaultValue, &JsonData::TryGetDouble);
}
int64_t Json::TryToGetInt64Value(const JsonData* jsonDic, std::string_view key, int64_t defaultValue) {
    return ValueOr(MemberOf(jsonDic, key), defaultValue, &JsonData::TryGetInt64);
}
bool Json::TryToGetBoolValue(const JsonData* jsonDic, std::string_view key, bool defaultValue) {
    return ValueOr(MemberOf(jsonDic, key), defaultValue, &JsonData::TryGetBoolean);
}
std::string Json::TryToGetStringValue(const JsonData* jsonDic, std::string_view key, std::string defaultValue) {
    return StringOr(MemberOf(jsonDic, key), std::move(defaultValue));
}
const JsonData* Json::TryToGetJsonData(const JsonData* jsonDic, std::string_view key) {
    // Null stands for a missing member and for a JSON null alike; IsContainsKey separates the two.
    return MemberOf(jsonDic, key);
}
const JsonElements* Json::TryToGetJsonArray(const JsonData* jsonDic, std::string_view key,
                                            const JsonElements* defaultValue) {
    const JsonData* member = MemberOf(jsonDic, key);
    const JsonElements* elements = member ? member->TryGetArray() : nullptr;
    // An array with no elements is still returned as found; the default replaces only a missing
    // member, a null or another kind. The pointer belongs to the tree, or to the caller for the
    // default.
    return elements ? elements : defaultValue;
}

// The reads by position differ only in the lookup: in an array of three elements, index 3 or -1
// gives defaultValue, as does an object passed in place of an array.
int32_t Json::TryToGetIntValue(const JsonData* jsonArray, int arrayIndex, int32_t defaultValue) {
    return ValueOr(ElementOf(jsonArray, arrayIndex), defaultValue, &JsonData::TryGetInt);
}
float Json::TryToGetFloatValue(const JsonData* jsonArray, int arrayIndex, float defaultValue) {
    return ValueOr(ElementOf(jsonArray, arrayIndex), defaultValue, &JsonData::TryGetFloat);
}
double Json::TryToGetDoubleValue(const JsonData* jsonArray, int arrayIndex, double defaultValue) {
    return ValueOr(ElementOf(jsonArray, arrayIndex), defaultValue, &JsonData::TryGetDouble);
}
int64_t Json::TryToGetInt64Value(const JsonData* jsonArray, int arrayIndex, int64_t defaultValue) {
    return ValueOr(ElementOf(jsonArray, arrayIndex), defaultValue, &JsonData::TryGetInt64);
}
bool Json::TryToGetBoolValue(const JsonData* jsonArray, int arrayIndex, bool defaultValue) {
    return ValueOr(ElementOf(jsonArray, arrayIndex), defaultValue, &JsonData::TryGetBoolean);
}
std::string Json::TryToGetStringValue(const JsonData* jsonArray, int arrayIndex, std::string defaultValue) {
    return StringOr(ElementOf(jsonArray, arrayIndex), std::move(defaultValue));
}
const JsonData* Json::TryToGetJsonData(const JsonData* jsonArray, int arrayIndex) {
    // The node stays owned by the array, so the pointer must not outlive the tree.
    return ElementOf(jsonArray, arrayIndex);
}

}  // namespace lb
