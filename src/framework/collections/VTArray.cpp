/*
 * Reads and edits the loose containers. The typed getters of list and map share one path: fetch a
 * copy of the stored value, with the empty value standing for a bad index or unknown key, then
 * hand it to the shared reader, which converts it or falls back to the caller's default. Numbers
 * convert among themselves, text goes through the VTString parsers, and nested containers come
 * back as shared pointers. Edits act on storage that other containers may hold too, so they show
 * in each of them at once.
 */
#include "framework/collections/VTArray.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/random/ExtensionsClass.h"
#include "framework/text/NumberText.h"
#include "framework/text/VTString.h"

namespace lb {

namespace {

// Picks the rounding function by target width at compile time. An empty result means the number
// has no value in that type, and the readers turn it into their default.
template <class Int>
std::optional<Int> RoundToInt(double value) {
    if constexpr (std::is_same_v<Int, int>) {
        return RoundToInt32(value);
    } else {
        return RoundToInt64(value);
    }
}

// Gives an empty result for whatever is not a number, truth values and the empty value included,
// so one value_or in the caller covers both a wrong type and a number out of range.
template <class Int>
std::optional<Int> NumberToInt(const VTValue& value) {
    if (const auto* i = std::get_if<int>(&value)) {
        return RoundToInt<Int>(*i);
    }
    // Compared and cast as integers, without a detour through double, which holds whole numbers
    // exactly only up to 2^53: 9007199254740993 would come back as 9007199254740992. For a 32-bit
    // target, 3000000000 exceeds 2147483647 and gives the empty result instead of wrapping.
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        if (*l < std::numeric_limits<Int>::min() || *l > std::numeric_limits<Int>::max()) {
            return std::nullopt;
        }
        return static_cast<Int>(*l);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return RoundToInt<Int>(static_cast<double>(*f));
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return RoundToInt<Int>(*d);
    }
    return std::nullopt;
}

// Widens int and float exactly; a 64-bit integer beyond 2^53 may be rounded to the nearest double.
std::optional<double> NumberToDouble(const VTValue& value) {
    if (const auto* i = std::get_if<int>(&value)) {
        return static_cast<double>(*i);
    }
    if (const auto* l = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*l);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return static_cast<double>(*f);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d;
    }
    return std::nullopt;
}

// Truth values are left out on purpose of the number family: reading a stored true as an int with
// default 7 gives 7, not 1.
bool IsNumber(const VTValue& value) {
    return std::holds_alternative<int>(value) || std::holds_alternative<std::int64_t>(value) ||
           std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
}

}  // namespace

int VTValueReader::IntValue(const VTValue& value, int defaultValue) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return VTString::IntValue(*text, defaultValue);
    }
    return NumberToInt<int>(value).value_or(defaultValue);
}

std::int64_t VTValueReader::Int64Value(const VTValue& value, std::int64_t defaultValue) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return VTString::Int64Value(*text, defaultValue);
    }
    return NumberToInt<std::int64_t>(value).value_or(defaultValue);
}

float VTValueReader::FloatValue(const VTValue& value, float defaultValue) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return VTString::FloatValue(*text, defaultValue);
    }
    // A stored float is returned as it is; the other number types pass through double and are
    // narrowed once at the end.
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    const auto number = NumberToDouble(value);
    return number ? static_cast<float>(*number) : defaultValue;
}

double VTValueReader::DoubleValue(const VTValue& value, double defaultValue) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return VTString::DoubleValue(*text, defaultValue);
    }
    return NumberToDouble(value).value_or(defaultValue);
}

bool VTValueReader::BoolValue(const VTValue& value, bool defaultValue) {
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // Text decides by itself here: the default plays no part once the value is a text, unlike
        // in the number readers.
        return VTString::BoolValue(*text);
    }
    if (IsNumber(value)) {
        // Truth is tested on the converted whole number, so a fraction is rounded before it is
        // compared with 0. The 64-bit width matters: 4294967296 reads as true, where a 32-bit
        // conversion would fail and give the default.
        const auto number = NumberToInt<std::int64_t>(value);
        return number ? *number != 0 : defaultValue;
    }
    return defaultValue;
}

std::string VTValueReader::StringValue(const VTValue& value, const std::string& defaultValue) {
    return std::visit(
        [&](const auto& stored) -> std::string {
            using T = std::decay_t<decltype(stored)>;
            // The branches are chosen at compile time for each alternative of the variant, so
            // ToString is only instantiated for the four number types. Truth values, nested
            // containers and the empty value end in the default.
            if constexpr (std::is_same_v<T, std::string>) {
                return stored;
            } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                                 std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return VTString::ToString(stored);
            } else {
                return defaultValue;
            }
        },
        value);
}

std::shared_ptr<VTDictionary> VTValueReader::DictionaryValue(const VTValue& value,
                                                             std::shared_ptr<VTDictionary> defaultValue) {
    const auto* stored = std::get_if<std::shared_ptr<VTDictionary>>(&value);
    // A stored null pointer counts as missing. Otherwise the caller gets the stored container
    // itself, not a copy, so its edits change what this value's owner sees.
    return stored != nullptr && *stored ? *stored : defaultValue;
}

std::shared_ptr<VTArray> VTValueReader::ArrayValue(const VTValue& value, std::shared_ptr<VTArray> defaultValue) {
    const auto* stored = std::get_if<std::shared_ptr<VTArray>>(&value);
    return stored != nullptr && *stored ? *stored : defaultValue;
}

VTArray::VTArray() : _list(std::make_shared<List>()) {}

// A null list is replaced by a fresh one, because the other methods dereference the storage
// without a check.
VTArray::VTArray(std::shared_ptr<List> list) : _list(list ? std::move(list) : std::make_shared<List>()) {}

void VTArray::Add(const VTValue& value) {
    if (!std::holds_alternative<std::monostate>(value)) {
        _list->push_back(value);
    }
}

void VTArray::Add(const VTArray* other) {
    if (other != nullptr) {
        // Inserting a vector's own range into itself is undefined, since growth invalidates the
        // source iterators. With the copy, adding [1, 2] to itself gives [1, 2, 1, 2].
        const List copy = *other->_list;  // the other may share this list
        _list->insert(_list->end(), copy.begin(), copy.end());
    }
}

void VTArray::Remove(const VTValue& value) {
    if (std::holds_alternative<std::monostate>(value)) {
        return;
    }
    // Variant equality compares the held type first, so an int 1 does not match a 64-bit 1 or a
    // float 1.0. Nested containers match by pointer, not by content.
    const auto found = std::find(_list->begin(), _list->end(), value);
    if (found != _list->end()) {
        _list->erase(found);
    }
}

void VTArray::RemoveAtIndex(int index) {
    // An index outside the list is ignored. After a removal the later elements move down by one,
    // so a loop that removes by index should run from the back.
    if (index >= 0 && index < Count()) {
        _list->erase(_list->begin() + index);
    }
}

void VTArray::RemoveLast() {
    if (!_list->empty()) {
        _list->pop_back();
    }
}

void VTArray::Clear() {
    _list->clear();
}

void VTArray::Reverse() {
    std::reverse(_list->begin(), _list->end());
}

VTValue VTArray::ObjectAtIndex(int index) const {
    // Returns a copy of the element; a nested container inside it is still the shared one.
    return index >= 0 && index < Count() ? (*_list)[static_cast<std::size_t>(index)] : VTValue{};
}

int VTArray::GetIndex(const VTValue& value) const {
    // Storage passed in from outside may hold empty values, yet a search for one still reports
    // absent.
    if (std::holds_alternative<std::monostate>(value)) {
        return -1;
    }
    // Searches from the back, while Remove takes the first match: in [5, 7, 5] the index of 5 is
    // 2, but Remove(5) leaves [7, 5].
    for (int i = Count() - 1; i >= 0; --i) {
        if ((*_list)[static_cast<std::size_t>(i)] == value) {
            return i;
        }
    }
    return -1;
}

bool VTArray::Contains(const VTValue& value) const {
    return GetIndex(value) >= 0;
}

VTValue VTArray::GetRandomItem() const {
    return ExtensionsClass::GetRandomItem(*_list);
}

int VTArray::TryToGetIntValue(int index, int defaultValue) const {
    // A bad index needs no check here: index 5 in a list of three yields the empty value, which no
    // conversion accepts, so the default comes back.
    return VTValueReader::IntValue(ObjectAtIndex(index), defaultValue);
}
std::int64_t VTArray::TryToGetInt64Value(int index, std::int64_t defaultValue) const {
    return VTValueReader::Int64Value(ObjectAtIndex(index), defaultValue);
}
float VTArray::TryToGetFloatValue(int index, float defaultValue) const {
    return VTValueReader::FloatValue(ObjectAtIndex(index), defaultValue);
}
double VTArray::TryToGetDoubleValue(int index, double defaultValue) const {
    return VTValueReader::DoubleValue(ObjectAtIndex(index), defaultValue);
}
bool VTArray::TryToGetBoolValue(int index, bool defaultValue) const {
    return VTValueReader::BoolValue(ObjectAtIndex(index), defaultValue);
}
std::string VTArray::TryToGetStringValue(int index, const std::string& defaultValue) const {
    return VTValueReader::StringValue(ObjectAtIndex(index), defaultValue);
}
std::shared_ptr<VTDictionary> VTArray::TryToGetDictionaryValue(int index,
                                                               std::shared_ptr<VTDictionary> defaultValue) const {
    return VTValueReader::DictionaryValue(ObjectAtIndex(index), std::move(defaultValue));
}
std::shared_ptr<VTArray> VTArray::TryToGetArrayValue(int index, std::shared_ptr<VTArray> defaultValue) const {
    return VTValueReader::ArrayValue(ObjectAtIndex(index), std::move(defaultValue));
}

VTDictionary::VTDictionary() : _dictionary(std::make_shared<Map>()) {}

VTDictionary::VTDictionary(std::shared_ptr<Map> map) : _dictionary(map ? std::move(map) : std::make_shared<Map>()) {}

void VTDictionary::Set(const VTValue& value, const std::string& key) {
    // Writing to a known key keeps its place in the order; a new key goes to the end.
    if (!std::holds_alternative<std::monostate>(value)) {
        (*_dictionary)[key] = value;
    }
}

void VTDictionary::Set(const VTDictionary* other) {
    if (other == nullptr) {
        return;
    }
    // Copied first because both dictionaries may share one map, which would then be written while
    // it is walked. Merging {b:3, c:4} into {a:1, b:2} gives a:1, b:3, c:4. Empty values in the
    // source are copied too and replace old ones, unlike in the single Set.
    const Map copy = *other->_dictionary;
    for (const auto& [key, value] : copy) {
        (*_dictionary)[key] = value;
    }
}

VTValue VTDictionary::At(const std::string& key) const {
    // Looks up with find, since the map's index operator would insert the missing key.
    const auto found = _dictionary->find(key);
    return found != _dictionary->end() ? found->second : VTValue{};
}

void VTDictionary::RemoveObjectForKey(const std::string& key) {
    // This erase keeps the order of the remaining entries and shifts the later ones, so its cost
    // grows with the map; the map's unordered_erase would be quicker but moves the last entry into
    // the gap.
    _dictionary->erase(key);
}

void VTDictionary::RemoveAllObjects() {
    _dictionary->clear();
}

bool VTDictionary::Contains(const std::string& key) const {
    // Tells a missing key from a stored empty value, which At cannot do.
    return _dictionary->contains(key);
}

int VTDictionary::TryToGetIntValue(const std::string& key, int defaultValue) const {
    // An unknown key takes the same route as a bad list index: At gives the empty value and the
    // reader answers with the default.
    return VTValueReader::IntValue(At(key), defaultValue);
}
std::int64_t VTDictionary::TryToGetInt64Value(const std::string& key, std::int64_t defaultValue) const {
    return VTValueReader::Int64Value(At(key), defaultValue);
}
float VTDictionary::TryToGetFloatValue(const std::string& key, float defaultValue) const {
    return VTValueReader::FloatValue(At(key), defaultValue);
}
double VTDictionary::TryToGetDoubleValue(const std::string& key, double defaultValue) const {
    return VTValueReader::DoubleValue(At(key), defaultValue);
}
bool VTDictionary::TryToGetBoolValue(const std::string& key, bool defaultValue) const {
    return VTValueReader::BoolValue(At(key), defaultValue);
}
std::string VTDictionary::TryToGetStringValue(const std::string& key, const std::string& defaultValue) const {
    return VTValueReader::StringValue(At(key), defaultValue);
}
std::shared_ptr<VTDictionary> VTDictionary::TryToGetDictionaryValue(const std::string& key,
                                                                    std::shared_ptr<VTDictionary> defaultValue) const {
    return VTValueReader::DictionaryValue(At(key), std::move(defaultValue));
}
std::shared_ptr<VTArray> VTDictionary::TryToGetArrayValue(const std::string& key,
                                                          std::shared_ptr<VTArray> defaultValue) const {
    return VTValueReader::ArrayValue(At(key), std::move(defaultValue));
}

}  // namespace lb
