/*
 * Turns a record's fields into a VTCodedDictionary of base values, lists and nested dictionaries.
 * A record writes itself through the Encode...ForKey calls, and EncodeDic then hands back the
 * dictionary gathered for it. The concepts below choose the coding of each type at compile time.
 * Containers pass their contents back through BaseOrNested, so lists, dictionaries and records can
 * nest in one another. A nested record is coded by a fresh encoder, which keeps its keys apart
 * from those of the record around it.
 */
#pragma once
// Collects a record's fields under their keys as a coded tree. Null records, empty texts, null list elements and
// numbers that are not finite are left out, so that reading them back gives the reader's default.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/coding/VTCodedValue.h"
#include "data/coding/VTCoding.h"

namespace lb {
class JsonData;
}

namespace lb {

namespace coding_detail {

// Exact types only: a short or an unsigned int matches nothing here and stops the build at the
// static_assert in BaseOrNested instead of being converted silently.
template <typename T>
concept BaseValue = std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string>;

template <typename T>
concept Enumeration = std::is_enum_v<T>;

template <typename T>
concept Record = std::derived_from<T, IVTCoding>;

// Matches smart pointers through get() and raw pointers through the second half. Either kind may
// be null, so code that accepts this concept has to handle null.
template <typename T>
concept RecordPointer = requires(const T& p) {
    { p.get() } -> std::convertible_to<const IVTCoding*>;
}
|| (std::is_pointer_v<T> && std::derived_from<std::remove_cvref_t<std::remove_pointer_t<T>>, IVTCoding>);

// A map has both key_type and mapped_type; a set has only key_type and therefore counts as a List.
template <typename T>
concept Dictionary = requires {
    typename T::key_type;
    typename T::mapped_type;
}
&&std::ranges::range<T>;

// A std::string is a range of characters too; without the exclusion EncodeArrayForKey would accept
// one as a list.
template <typename T>
concept List = std::ranges::range<T> && !Dictionary<T> && !std::same_as<T, std::string>;

template <typename T>
const IVTCoding* RecordOf(const T& pointer) {
    if constexpr (std::is_pointer_v<T>) {
        return pointer;
    } else {
        return pointer.get();
    }
}

void Warn(std::string_view message);

}  // namespace coding_detail

// The static functions build separate values and do not touch an encoder's _encodeDic, so nested
// content can be coded without an instance.
class VTEncoder {
  public:
    void EncodeIntForKey(int32_t value, std::string_view key);
    void EncodeInt64ForKey(int64_t value, std::string_view key);
    void EncodeFloatForKey(float value, std::string_view key);
    void EncodeDoubleForKey(double value, std::string_view key);
    void EncodeBoolForKey(bool value, std::string_view key);
    // Nothing is stored for an empty text.
    void EncodeStringForKey(std::string_view value, std::string_view key);
    // The record's own dictionary, also when empty; nothing for a null record.
    void EncodeObjectForKey(const IVTCoding* record, std::string_view key);
    void EncodeObjectForKey(const IVTCoding& record, std::string_view key) { EncodeObjectForKey(&record, key); }
    template <coding_detail::RecordPointer P>
    void EncodeObjectForKey(const P& record, std::string_view key) {
        // RecordOf returns exactly const IVTCoding*, and for that type the non-template overload
        // is preferred over this template. Passing the derived pointer on instead would select
        // this template again and recurse without end.
        EncodeObjectForKey(coding_detail::RecordOf(record), key);
    }
    // A member kept as it was read (nothing for an empty optional or a JSON null).
    void EncodeJsonForKey(const JsonData* node, std::string_view key);
    template <coding_detail::List L>
    void EncodeArrayForKey(const L& list, std::string_view key) {
        Store(key, VTCodedValue(GetEncodeArray(list)));
    }
    template <coding_detail::Dictionary D>
    void EncodeDictionaryForKey(const D& dictionary, std::string_view key) {
        // Text keys take the path that keeps an empty key; keys of other types must first be
        // turned into text.
        if constexpr (std::same_as<typename D::key_type, std::string>) {
            Store(key, VTCodedValue(GetEncodeStringDictionary(dictionary)));
        } else {
            Store(key, VTCodedValue(GetEncodeDictionary(dictionary)));
        }
    }

    const VTCodedDictionary& EncodeDic() const { return _encodeDic; }

    // A fresh encoder's dictionary after the record encoded itself; nothing for a null record.
    static std::optional<VTCodedDictionary> GetEncodeDictionary(const IVTCoding* record);

    template <coding_detail::List L>
    static VTCodedList GetEncodeArray(const L& list) {
        VTCodedList result;
        for (const auto& element : list) {
            // A dropped element leaves no gap, so later ones move up: the doubles 1.5, NaN, 2.5
            // become a list of two, with 2.5 at index 1. Positions in the result need not match
            // those in the source.
            if (auto value = ToListElement(element)) {
                result.push_back(std::move(*value));
            } else {
                coding_detail::Warn("VTCoder unsupport object found in list!");
            }
        }
        return result;
    }

    // Keys of any base or enumeration type become texts; an entry whose key gives no text is left out.
    template <coding_detail::Dictionary D>
    static VTCodedDictionary GetEncodeDictionary(const D& dictionary) {
        VTCodedDictionary result;
        for (const auto& [key, value] : dictionary) {
            std::optional<std::string> text = KeyText(key);
            // Of the key types KeyText accepts, only enumerations with a one-byte underlying type
            // give no value. The empty check matters for std::string keys when this function is
            // called directly.
            if (!text || text->empty()) {
                coding_detail::Warn("VTEncoder unsupport key found in dictionary!");
                continue;
            }
            AddDictionaryValue(result, std::move(*text), value);
        }
        return result;
    }

    // Text keys are taken unchanged, the empty one included.
    template <coding_detail::Dictionary D>
    requires std::same_as<typename D::key_type, std::string>
    static VTCodedDictionary GetEncodeStringDictionary(const D& dictionary) {
        VTCodedDictionary result;
        for (const auto& [key, value] : dictionary) {
            AddDictionaryValue(result, key, value);
        }
        return result;
    }

    template <typename T>
    static constexpr bool IsBaseType() {
        return coding_detail::BaseValue<T>;
    }
    template <coding_detail::BaseValue T>
    static std::string ConvertBaseTypeToString(const T& value) {
        if constexpr (std::same_as<T, std::string>) {
            return value;
        } else if constexpr (std::same_as<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_floating_point_v<T>) {
            // The overload follows T, so a float is formatted as a float and is not widened to
            // double first.
            return FormatReal(value);
        } else {
            return std::to_string(value);
        }
    }
    // The decimal text of the value's number for 16-, 32- and 64-bit underlying types; nothing for others.
    template <coding_detail::Enumeration E>
    static std::optional<std::string> ConvertEnumToString(E value) {
        using U = std::underlying_type_t<E>;
        // A key from an enumeration over int16_t with value 7 becomes "7", while one over uint8_t
        // gives nothing and GetEncodeDictionary skips its entry with a warning.
        if constexpr (sizeof(U) >= 2) {
            return std::to_string(static_cast<U>(value));
        } else {
            return std::nullopt;
        }
    }
    template <coding_detail::Enumeration E>
    static VTCodedValue ConvertEnumToBaseValue(E value) {
        using U = std::underlying_type_t<E>;
        // Unlike ConvertEnumToString, this accepts one-byte enumerations too; only 8-byte ones
        // need the int64_t form to keep their full width.
        if constexpr (sizeof(U) == 8) {
            return VTCodedValue(static_cast<int64_t>(value));
        } else {
            return VTCodedValue(static_cast<int32_t>(value));
        }
    }

  private:
    void Store(std::string_view key, VTCodedValue value);
    static std::string FormatReal(double value);
    static std::string FormatReal(float value);
    static bool IsFinite(double value);

    // The first matching branch wins, so a record class that is also a range is coded as a record,
    // not as a list. An empty result tells the caller to leave the element out and warn.
    template <typename T>
    static std::optional<VTCodedValue> BaseOrNested(const T& element) {
        if constexpr (coding_detail::BaseValue<T>) {
            if constexpr (std::is_floating_point_v<T>) {
                // Stops NaN and infinity inside lists and dictionaries; a float widens to double
                // for this test, which preserves both.
                if (!IsFinite(element)) {
                    return std::nullopt;
                }
            }
            return VTCodedValue(element);
        } else if constexpr (coding_detail::Record<T>) {
            // The address of an existing element is never null, so the optional is dereferenced
            // without the check that the pointer branch below needs.
            return VTCodedValue(*GetEncodeDictionary(static_cast<const IVTCoding*>(&element)));
        } else if constexpr (coding_detail::RecordPointer<T>) {
            auto dictionary = GetEncodeDictionary(coding_detail::RecordOf(element));
            if (!dictionary) {
                return std::nullopt;
            }
            return VTCodedValue(std::move(*dictionary));
        } else if constexpr (coding_detail::Dictionary<T>) {
            if constexpr (std::same_as<typename T::key_type, std::string>) {
                return VTCodedValue(GetEncodeStringDictionary(element));
            } else {
                return VTCodedValue(GetEncodeDictionary(element));
            }
        } else if constexpr (coding_detail::List<T>) {
            return VTCodedValue(GetEncodeArray(element));
        } else {
            // The condition depends on T, so it fails only when an unsupported type is actually
            // used; a plain false could be rejected even if this branch were never instantiated.
            static_assert(sizeof(T) == 0, "this type cannot be saved: use a base value, record, list or dictionary");
        }
    }

    template <typename T>
    static std::optional<VTCodedValue> ToListElement(const T& element) {
        // Enumerations are accepted as list elements only; BaseOrNested itself has no branch for
        // them.
        if constexpr (coding_detail::Enumeration<T>) {
            return ConvertEnumToBaseValue(element);
        } else {
            return BaseOrNested(element);
        }
    }

    template <typename K>
    static std::optional<std::string> KeyText(const K& key) {
        if constexpr (coding_detail::BaseValue<K>) {
            return ConvertBaseTypeToString(key);
        } else if constexpr (coding_detail::Enumeration<K>) {
            return ConvertEnumToString(key);
        } else {
            static_assert(sizeof(K) == 0, "dictionary keys must be texts, numbers or enumeration values");
        }
    }

    template <typename V>
    static void AddDictionaryValue(VTCodedDictionary& result, std::string key, const V& value) {
        // Only direct values are refused: a dictionary whose values are lists of enumerations
        // still compiles, because the list elements go through ToListElement.
        static_assert(!coding_detail::Enumeration<V>,
                      "enumeration values cannot be dictionary values: store their numbers instead");
        // The key is set only once its value has been coded, so a null record leaves no entry
        // behind, not even an empty one.
        if (auto coded = BaseOrNested(value)) {
            result.Set(std::move(key), std::move(*coded));
        } else {
            coding_detail::Warn("VTEncoder unsupport object found in dictionary!");
        }
    }

    VTCodedDictionary _encodeDic;
};

}  // namespace lb
