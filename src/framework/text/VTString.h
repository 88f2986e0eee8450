#pragma once
// Numbers to text and back in the invariant culture ("." decimal point, no group separators in output).
// Parsers never fail: an empty, unreadable or out-of-range text gives the caller's default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lb {

class VTString {
  public:
    static std::string ToString(int value);
    static std::string ToString(std::int64_t value);
    // General format: up to 7 significant digits, exponent form only for very large or small magnitudes.
    static std::string ToString(float value);
    // General format with up to 15 significant digits.
    static std::string ToString(double value);
    static std::string ToString(bool value);

    // Every number style is accepted: white space, a leading or trailing sign, parentheses for a negative,
    // "," group separators, a "." decimal point, an exponent and the currency sign. An integer accepts a
    // fraction only when it is all zeros.
    static int IntValue(std::string_view text, int defaultValue = 0);
    static std::int64_t Int64Value(std::string_view text, std::int64_t defaultValue = 0);
    // Also accept "Infinity", "-Infinity" and "NaN"; callers that need a finite value check for it.
    static float FloatValue(std::string_view text, float defaultValue = 0.0f);
    static double DoubleValue(std::string_view text, double defaultValue = 0.0);
    // "true" in any letter case, or exactly "1".
    static bool BoolValue(std::string_view text);

    // The parsers behind the getters: empty when the text does not read as that type.
    static std::optional<std::int64_t> TryParseInt64(std::string_view text);
    static std::optional<int> TryParseInt(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
};

}  // namespace lb
