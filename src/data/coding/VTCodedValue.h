#pragma once
// The tree a record encodes itself into: integers, floats and doubles (kept apart, since they are written
// differently), truth values, texts, dictionaries that keep their first insertion order, and lists.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lb {

class VTCodedValue;

// A dictionary keeping its keys in the order they were first stored; storing an existing key replaces the value in
// place.
class VTCodedDictionary {
  public:
    using Entry = std::pair<std::string, VTCodedValue>;

    void Set(std::string key, VTCodedValue value);
    const VTCodedValue* Find(std::string_view key) const;
    bool Empty() const;
    size_t Size() const;
    const std::vector<Entry>& Entries() const { return _entries; }

  private:
    std::vector<Entry> _entries;
};

using VTCodedList = std::vector<VTCodedValue>;

class VTCodedValue {
  public:
    enum class Kind { Int, Int64, Float, Double, Bool, String, Dictionary, List };

    VTCodedValue() = default;  // the integer 0
    explicit VTCodedValue(int32_t value) : _kind(Kind::Int), _integer(value) {}
    explicit VTCodedValue(int64_t value) : _kind(Kind::Int64), _integer(value) {}
    explicit VTCodedValue(float value) : _kind(Kind::Float), _real(value) {}
    explicit VTCodedValue(double value) : _kind(Kind::Double), _real(value) {}
    explicit VTCodedValue(bool value) : _kind(Kind::Bool), _integer(value ? 1 : 0) {}
    explicit VTCodedValue(std::string value) : _kind(Kind::String), _text(std::move(value)) {}
    explicit VTCodedValue(VTCodedDictionary value) : _kind(Kind::Dictionary), _dictionary(std::move(value)) {}
    explicit VTCodedValue(VTCodedList value) : _kind(Kind::List), _list(std::move(value)) {}

    Kind GetKind() const { return _kind; }
    int64_t Integer() const { return _integer; }
    double Real() const { return _real; }
    bool Bool() const { return _integer != 0; }
    const std::string& Text() const { return _text; }
    const VTCodedDictionary& Dictionary() const { return _dictionary; }
    const VTCodedList& List() const { return _list; }

  private:
    Kind _kind = Kind::Int;
    int64_t _integer = 0;
    double _real = 0.0;
    std::string _text;
    VTCodedDictionary _dictionary;
    VTCodedList _list;
};

inline bool VTCodedDictionary::Empty() const {
    return _entries.empty();
}
inline size_t VTCodedDictionary::Size() const {
    return _entries.size();
}

// Compact JSON text of a coded tree (no white space). Nothing when the tree nests deeper than the JSON depth limit
// or holds a number that is not finite.
std::optional<std::string> WriteCodedJson(const VTCodedValue& value);
std::optional<std::string> WriteCodedJson(const VTCodedDictionary& dictionary);

class JsonData;
// A parsed node as a coded value, so that members a record does not know yet are written back as they were read.
// JSON nulls are left out.
std::optional<VTCodedValue> ToCodedValue(const JsonData* node);

// A text as a JSON string literal, quotes included, escaped the way save files have always been written.
std::string QuoteJsonText(std::string_view text);

}  // namespace lb
