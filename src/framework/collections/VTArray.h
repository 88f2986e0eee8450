/*
 * Declares one variant for loose values, a reader that converts it, and two containers that are
 * thin handles over shared storage. The variant can nest containers because it holds them by
 * shared pointer, and a default-made one is empty, which the getters treat as missing. Copying a
 * container object copies only the handle, so both copies then edit the same elements.
 */
#pragma once
// Loosely typed containers with failure-tolerant typed getters: a list and a text-keyed map of numbers,
// truth values, texts and nested containers. A container built around another's storage shares it.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <tsl/ordered_map.h>

namespace lb {

// Declared ahead because the variant and the containers refer to each other; a shared pointer to
// an incomplete type is enough for the variant.
class VTArray;
class VTDictionary;

using VTValue = std::variant<std::monostate, int, std::int64_t, float, double, bool, std::string,
                             std::shared_ptr<VTArray>, std::shared_ptr<VTDictionary>>;

// Conversions of one loose value, shared by both containers.
class VTValueReader {
  public:
    // Numbers of another type are converted, text is parsed, and whatever fails gives the default.
    static int IntValue(const VTValue& value, int defaultValue);
    static std::int64_t Int64Value(const VTValue& value, std::int64_t defaultValue);
    static float FloatValue(const VTValue& value, float defaultValue);
    static double DoubleValue(const VTValue& value, double defaultValue);
    // The default applies to empty values, containers and numbers that do not convert, not to
    // text.
    static bool BoolValue(const VTValue& value, bool defaultValue);
    static std::string StringValue(const VTValue& value, const std::string& defaultValue);
    static std::shared_ptr<VTDictionary> DictionaryValue(const VTValue& value,
                                                         std::shared_ptr<VTDictionary> defaultValue);
    // Null, like a value of another type, gives the default, which may itself be null.
    static std::shared_ptr<VTArray> ArrayValue(const VTValue& value, std::shared_ptr<VTArray> defaultValue);
};

// Const protects the handle only: a const array still hands out its writable list.
class VTArray {
  public:
    using List = std::vector<VTValue>;

    VTArray();
    // Shares the given list instead of copying it; null starts an empty one.
    explicit VTArray(std::shared_ptr<List> list);

    // Writing through this bypasses Add's filter, so empty values can get in and are counted.
    const std::shared_ptr<List>& GetList() const { return _list; }
    // Signed, so that index checks and the backward search can compare with negative numbers.
    int Count() const { return static_cast<int>(_list->size()); }
    bool Empty() const { return Count() < 1; }

    void Add(const VTValue& value);     // an empty value is ignored
    void Add(const VTArray* other);     // every element, empty ones included
    void Remove(const VTValue& value);  // the first equal element
    void RemoveAtIndex(int index);
    void RemoveLast();
    void Clear();
    // Works in place, so holders of the same list see the new order.
    void Reverse();

    // The empty value outside 0 to count - 1.
    VTValue ObjectAtIndex(int index) const;
    VTValue At(int index) const { return ObjectAtIndex(index); }
    // The last position of an equal element, -1 when absent or empty.
    int GetIndex(const VTValue& value) const;
    bool Contains(const VTValue& value) const;
    VTValue GetRandomItem() const;

    int TryToGetIntValue(int index, int defaultValue = 0) const;
    std::int64_t TryToGetInt64Value(int index, std::int64_t defaultValue = 0) const;
    float TryToGetFloatValue(int index, float defaultValue = 0.0f) const;
    double TryToGetDoubleValue(int index, double defaultValue = 0.0) const;
    bool TryToGetBoolValue(int index, bool defaultValue = false) const;
    std::string TryToGetStringValue(int index, const std::string& defaultValue = {}) const;
    // Without a default the result may be null, so test it before use.
    std::shared_ptr<VTDictionary> TryToGetDictionaryValue(int index,
                                                          std::shared_ptr<VTDictionary> defaultValue = {}) const;
    std::shared_ptr<VTArray> TryToGetArrayValue(int index, std::shared_ptr<VTArray> defaultValue = {}) const;

  private:
    // Not null once constructed; the methods rely on it.
    std::shared_ptr<List> _list;
};

// Keeps keys in insertion order, which a walk over the map follows.
class VTDictionary {
  public:
    using Map = tsl::ordered_map<std::string, VTValue>;

    VTDictionary();
    explicit VTDictionary(std::shared_ptr<Map> map);

    const std::shared_ptr<Map>& GetDictionary() const { return _dictionary; }
    int Count() const { return static_cast<int>(_dictionary->size()); }
    bool Empty() const { return Count() < 1; }

    // An empty value is ignored: the key keeps its old value.
    void Set(const VTValue& value, const std::string& key);
    // Overwrites keys present in both; null is ignored.
    void Set(const VTDictionary* other);
    // Does not insert the key when it is missing.
    VTValue At(const std::string& key) const;
    void RemoveObjectForKey(const std::string& key);
    void Remove(const std::string& key) { RemoveObjectForKey(key); }
    void RemoveAllObjects();
    void Clear() { RemoveAllObjects(); }
    bool Contains(const std::string& key) const;

    int TryToGetIntValue(const std::string& key, int defaultValue = 0) const;
    std::int64_t TryToGetInt64Value(const std::string& key, std::int64_t defaultValue = 0) const;
    float TryToGetFloatValue(const std::string& key, float defaultValue = 0.0f) const;
    double TryToGetDoubleValue(const std::string& key, double defaultValue = 0.0) const;
    bool TryToGetBoolValue(const std::string& key, bool defaultValue = false) const;
    std::string TryToGetStringValue(const std::string& key, const std::string& defaultValue = {}) const;
    std::shared_ptr<VTDictionary> TryToGetDictionaryValue(const std::string& key,
                                                          std::shared_ptr<VTDictionary> defaultValue = {}) const;
    std::shared_ptr<VTArray> TryToGetArrayValue(const std::string& key,
                                                std::shared_ptr<VTArray> defaultValue = {}) const;

  private:
    // Shared with whoever passed it in or fetched it, and not null once constructed.
    std::shared_ptr<Map> _dictionary;
};

}  // namespace lb
