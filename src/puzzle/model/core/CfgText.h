#pragma once
// Tolerant text conversions of the level format: readers never fail, they fall back to a default.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

class CfgText {
  public:
    // Splits at every character found in `separators`; empty parts are kept ("a,,b" gives three parts).
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);

    struct Pair {
        std::string key;
        std::string value;
    };
    // The "key=value" items of a list such as "1=2#3=4": the text split at `itemSeparators`, each item at
    // `keySeparators`; an item without a value is left out, and whatever follows a second key separator too.
    static std::vector<Pair> Pairs(std::string_view text, std::string_view itemSeparators,
                                   std::string_view keySeparators);

    // A 32-bit integer in the invariant culture, permissive about white space, sign, thousands separators,
    // a zero fraction and an exponent; the default for empty or unreadable text.
    static int IntValue(std::string_view text, int defaultValue);
    static bool TryIntValue(std::string_view text, int& out);
    static float FloatValue(std::string_view text, float defaultValue);
    // True for "true" in any letter case or "1".
    static bool BoolValue(std::string_view text);

    static std::string ToString(int value) { return std::to_string(value); }
    static std::string Join(const std::vector<std::string>& parts, std::string_view separator);
};

}  // namespace lb
