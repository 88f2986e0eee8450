#pragma once
// Reads a record's fields back from a parsed node by key. A missing key, a member of another kind or an
// unparsable text gives the caller's default; a number too large for the integer being read throws JsonError,
// which makes the whole file unreadable rather than silently wrong.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"

namespace lb {

namespace coding_detail {
void Warn(std::string_view message);

// An enumeration may declare its members with a function `bool IsDefinedValue(E)` found beside it; without one every
// number is taken as a member.
template <typename E>
bool IsDefinedEnumValue(E value) {
    if constexpr (requires { IsDefinedValue(value); }) {
        return IsDefinedValue(value);
    } else {
        return true;
    }
}
}  // namespace coding_detail

class VTDecoder {
  public:
    explicit VTDecoder(const JsonData* node = nullptr) : _node(node) {}

    const JsonData* Node() const { return _node; }
    // Present when this node is an object with that member, also when the member holds null.
    bool IsContainsKey(std::string_view key) const { return _node && _node->IsContainsKey(key); }

    int32_t DecodeIntForKey(std::string_view key, int32_t defaultValue) const;
    int64_t DecodeInt64ForKey(std::string_view key, int64_t defaultValue) const;
    float DecodeFloatForKey(std::string_view key, float defaultValue) const;
    double DecodeDoubleForKey(std::string_view key, double defaultValue) const;
    bool DecodeBoolForKey(std::string_view key, bool defaultValue) const;
    std::string DecodeStringForKey(std::string_view key, std::string defaultValue) const;

    // A present member gives a new record read from it, whatever kind of node it is.
    template <typename T>
    std::shared_ptr<T> DecodeObjectForKey(std::string_view key, std::shared_ptr<T> defaultValue) const {
        if (!IsContainsKey(key)) {
            return defaultValue;
        }
        return NewRecord<T>(Member(key));
    }
    // For records held by value: a present member replaces `record` with a fresh one read from it.
    template <typename T>
    bool DecodeObjectInto(std::string_view key, T& record) const {
        if (!IsContainsKey(key)) {
            return false;
        }
        record = T();
        record.InitWithCoder(VTDecoder(Member(key)));
        return true;
    }

    template <typename T>
    std::vector<std::shared_ptr<T>> DecodeArrayForKey(std::string_view key,
                                                      std::vector<std::shared_ptr<T>> defaultValue) const {
        if (!IsContainsKey(key)) {
            return defaultValue;
        }
        auto list = TryDecodeArray<T>(Member(key));
        return list ? std::move(*list) : std::move(defaultValue);
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> DecodeArrayObjectForKey(std::string_view key,
                                                            std::vector<std::shared_ptr<T>> defaultValue) const {
        return DecodeArrayForKey<T>(key, std::move(defaultValue));
    }
    std::vector<std::string> DecodeArrayStringForKey(std::string_view key, std::vector<std::string> defaultValue) const;
    template <typename E>
    std::vector<E> DecodeArrayEnumForKey(std::string_view key, std::vector<E> defaultValue) const {
        if (!IsContainsKey(key)) {
            return defaultValue;
        }
        auto list = TryDecodeArrayEnumValue<E>(Member(key));
        return list ? std::move(*list) : std::move(defaultValue);
    }
    // Dictionaries of records with text, 32-bit integer or enumeration keys: any map type whose mapped type is a
    // shared_ptr of a record.
    template <typename Map>
    Map DecodeDictionaryForKey(std::string_view key, Map defaultValue) const {
        if (!IsContainsKey(key)) {
            return defaultValue;
        }
        auto map = TryDecodeDictionary<Map>(Member(key));
        return map ? std::move(*map) : std::move(defaultValue);
    }

    std::optional<VTDecoder> GetDecoderForKey(std::string_view key) const;
    // A copy of the member's node, for a record that writes back members it does not read itself.
    std::optional<JsonData> KeepMemberForKey(std::string_view key) const;
    // Member names read as 32-bit integers, each with a decoder over its value; nothing unless the member is an
    // object.
    std::optional<std::map<int32_t, VTDecoder>> GetDecoderIntDictionary(std::string_view key) const;

    // Value readers; a null node gives the default.
    static int32_t GetIntValue(const JsonData* node, int32_t defaultValue);
    static int64_t GetInt64Value(const JsonData* node, int64_t defaultValue);
    static float GetFloatValue(const JsonData* node, float defaultValue);
    static double GetDoubleValue(const JsonData* node, double defaultValue);
    static bool GetBoolValue(const JsonData* node, bool defaultValue);
    static std::string GetStringValue(const JsonData* node, std::string defaultValue);

    template <typename E>
    static E GetEnumValue(const JsonData* node) {
        static_assert(std::is_enum_v<E>);
        using U = std::underlying_type_t<E>;
        if (!node) {
            return E{};
        }
        if constexpr (std::is_same_v<U, int32_t> || std::is_same_v<U, int64_t>) {
            U number = std::is_same_v<U, int32_t> ? static_cast<U>(GetIntValue(node, 0))
                                                  : static_cast<U>(GetInt64Value(node, 0));
            E value = static_cast<E>(number);
            if (!coding_detail::IsDefinedEnumValue(value)) {
                coding_detail::Warn("VTDecoder GetEnumValue missed enum value!");
                return E{};
            }
            return value;
        } else {
            coding_detail::Warn("VTDecoder unsupport not base type enum value!");
            return E{};
        }
    }

    template <typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> TryDecodeArray(const JsonData* node) {
        const JsonElements* elements = node ? node->TryGetArray() : nullptr;
        if (!elements) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> list;
        list.reserve(elements->size());
        for (const auto& element : *elements) {
            list.push_back(NewRecord<T>(element.get()));
        }
        return list;
    }
    static std::optional<std::vector<std::string>> TryDecodeArrayString(const JsonData* node);
    template <typename E>
    static std::optional<std::vector<E>> TryDecodeArrayEnumValue(const JsonData* node) {
        const JsonElements* elements = node ? node->TryGetArray() : nullptr;
        if (!elements) {
            return std::nullopt;
        }
        std::vector<E> list;
        for (const auto& element : *elements) {
            list.push_back(GetEnumValue<E>(element.get()));
        }
        return list;
    }
    template <typename Map>
    static std::optional<Map> TryDecodeDictionary(const JsonData* node) {
        using Key = typename Map::key_type;
        using Record = typename Map::mapped_type::element_type;
        const JsonMembers* members = node ? node->TryGetObject() : nullptr;
        if (!members) {
            return std::nullopt;
        }
        Map map;
        for (const auto& [name, value] : *members) {
            if constexpr (std::is_same_v<Key, std::string>) {
                map[name] = NewRecord<Record>(value.get());
            } else if constexpr (std::is_same_v<Key, int32_t>) {
                auto number = ParseIntKey(name);
                if (!number) {
                    coding_detail::Warn("VTDecoder unsupport string key convert to int key!");
                    continue;
                }
                map[*number] = NewRecord<Record>(value.get());
            } else {
                static_assert(std::is_enum_v<Key> && std::is_same_v<std::underlying_type_t<Key>, int32_t>,
                              "dictionary keys are texts, 32-bit integers or enumerations over 32-bit integers");
                auto number = ParseIntKey(name);
                if (!number || !coding_detail::IsDefinedEnumValue(static_cast<Key>(*number))) {
                    coding_detail::Warn("VTDecoder unsupport string key convert to enum key!");
                    continue;
                }
                map[static_cast<Key>(*number)] = NewRecord<Record>(value.get());
            }
        }
        return map;
    }
    template <typename Map>
    static std::optional<Map> TryDecodeDictionaryString(const JsonData* node) {
        return TryDecodeDictionary<Map>(node);
    }
    template <typename Map>
    static std::optional<Map> TryDecodeDictionaryInt(const JsonData* node) {
        return TryDecodeDictionary<Map>(node);
    }
    template <typename Map>
    static std::optional<Map> TryDecodeDictionaryEnum(const JsonData* node) {
        return TryDecodeDictionary<Map>(node);
    }

  private:
    const JsonData* Member(std::string_view key) const { return _node ? _node->Find(key) : nullptr; }
    static std::optional<int32_t> ParseIntKey(const std::string& name);

    template <typename T>
    static std::shared_ptr<T> NewRecord(const JsonData* node) {
        auto record = std::make_shared<T>();
        record->InitWithCoder(VTDecoder(node));
        return record;
    }

    const JsonData* _node = nullptr;
};

}  // namespace lb
